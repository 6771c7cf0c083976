#pragma once
// The plain JSON reader and writer: records by field name. A record lists its fields once,
//
//     struct Item { int type = 0; std::string name; std::vector<int> arms;
//         template <class V> void Fields(V& v) { v("type", type); v("name", name); v("arms", arms); } };
//
// and FromJson / ToJson do the rest. Reading rules:
//  - a missing field keeps its value (the default); fields in the text the record does not list are ignored;
//  - a value of the wrong kind keeps the field's value and makes the result a soft failure naming the
//    field (badFields), while the rest of the record is still read. Inside a list or map, an element of
//    the wrong kind becomes a default-constructed element, so positions stay as in the text;
//  - null counts as a wrong kind;
//  - integers accept whole numbers written as floats (3.0 reads as 3), not 3.5 nor out-of-range values;
//    floats accept any number in range; bools only true / false; enums read and write their integer;
//  - broken text, or a top-level value of the wrong kind, fails with the target left untouched.
// Supported: bool, integers, float, double, enums, std::string, std::vector<T>, std::map<std::string, T>,
// Vector2 / Vector3 ({"x","y","z"}), Color ({"r","g","b","a"}) and records with Fields.
// Writing keeps the field order; floats are written in their shortest form that reads back equal;
// NaN and infinities have no JSON form and are written as null.
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Math.h"

namespace engine {

struct JsonResult {
    bool ok = true;
    // True when the text was read into the target, perhaps with some badFields.
    bool parsed = true;
    std::string error;
    // Paths of the values of the wrong kind, e.g. "inner.x", "list[2].name".
    std::vector<std::string> badFields;

    explicit operator bool() const { return ok; }
};

// Parses any JSON text; nullopt (and the reason in *error) when it is broken.
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string* error = nullptr);

// The value last read from a data file, kept with the text it came from: every scene build reads
// the same files, and an unchanged text need not be parsed again. Keep only values whose reading
// logged nothing, so a hit behaves exactly as a fresh read.
template <class T>
class TextMemo {
public:
    const T* Find(std::string_view text) const { return value_ && text == text_ ? &*value_ : nullptr; }
    const T& Keep(std::string text, T value) {
        text_ = std::move(text);
        value_ = std::move(value);
        return *value_;
    }

private:
    std::string text_;
    std::optional<T> value_;
};
// Never throws: invalid UTF-8 in strings is replaced.
std::string DumpJson(const nlohmann::ordered_json& value, bool pretty = false);

namespace json_detail {

class ReadContext {
public:
    // Records a value of the wrong kind at the current path; always false, for "return ctx.Fail(...)".
    bool Fail(std::string_view expected, const nlohmann::json& got);
    std::size_t PushField(std::string_view name);
    std::size_t PushIndex(std::size_t index);
    void Pop(std::size_t mark) { path_.resize(mark); }
    const std::vector<std::string>& Bad() const { return bad_; }
    const std::vector<std::string>& Messages() const { return messages_; }

private:
    std::string path_;
    std::vector<std::string> bad_;
    std::vector<std::string> messages_;
};

// Non-template number handling, in Json.cpp.
bool ReadSigned(const nlohmann::json& j, long long lo, long long hi, long long& out);
bool ReadUnsigned(const nlohmann::json& j, unsigned long long hi, unsigned long long& out);
bool ReadDouble(const nlohmann::json& j, double& out);
bool ReadFloat(const nlohmann::json& j, float& out);
nlohmann::ordered_json WriteFloat(float value);
JsonResult Finish(const ReadContext& ctx);
JsonResult Broken(std::string error);

template <class T>
bool ReadValue(const nlohmann::json& j, T& out, ReadContext& ctx);
template <class T>
nlohmann::ordered_json WriteValue(const T& value);

class Reader {
public:
    Reader(const nlohmann::json& object, ReadContext& ctx) : object_(object), ctx_(ctx) {}
    template <class T>
    void operator()(std::string_view name, T& field) {
        auto it = object_.find(name);
        if (it == object_.end()) return;
        std::size_t mark = ctx_.PushField(name);
        ReadValue(*it, field, ctx_);
        ctx_.Pop(mark);
    }

private:
    const nlohmann::json& object_;
    ReadContext& ctx_;
};

class Writer {
public:
    explicit Writer(nlohmann::ordered_json& object) : object_(object) {}
    template <class T>
    void operator()(std::string_view name, const T& field) {
        object_[std::string(name)] = WriteValue(field);
    }

private:
    nlohmann::ordered_json& object_;
};

template <class T>
concept Record = requires(T& t, Reader& r, Writer& w) {
    t.Fields(r);
    t.Fields(w);
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsStringMap : std::false_type {};
template <class T, class C, class A>
struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};

template <class>
inline constexpr bool kUnsupported = false;

// Reads an object through a list of fields; a value that is not an object leaves out untouched.
template <class FieldsFn>
bool ReadObject(const nlohmann::json& j, ReadContext& ctx, FieldsFn&& fields) {
    if (!j.is_object()) {
        ctx.Fail("object", j);
        return false;
    }
    Reader reader(j, ctx);
    fields(reader);
    return true;
}

template <class FieldsFn>
nlohmann::ordered_json WriteObject(FieldsFn&& fields) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    Writer writer(object);
    fields(writer);
    return object;
}

// On false, out is untouched (the caller keeps its default).
template <class T>
bool ReadValue(const nlohmann::json& j, T& out, ReadContext& ctx) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) return ctx.Fail("bool", j);
        out = j.get<bool>();
        return true;
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        long long v = 0;
        if (!ReadSigned(j, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), v))
            return ctx.Fail("integer", j);
        out = static_cast<T>(v);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        unsigned long long v = 0;
        if (!ReadUnsigned(j, std::numeric_limits<T>::max(), v)) return ctx.Fail("unsigned integer", j);
        out = static_cast<T>(v);
        return true;
    } else if constexpr (std::is_same_v<T, float>) {
        if (!ReadFloat(j, out)) return ctx.Fail("number", j);
        return true;
    } else if constexpr (std::is_same_v<T, double>) {
        if (!ReadDouble(j, out)) return ctx.Fail("number", j);
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> v{};
        if (!ReadValue(j, v, ctx)) return false;
        out = static_cast<T>(v);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) return ctx.Fail("string", j);
        out = j.get_ref<const std::string&>();
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) return ctx.Fail("array", j);
        T list;
        list.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            typename T::value_type element{};
            std::size_t mark = ctx.PushIndex(i);
            ReadValue(j[i], element, ctx);
            ctx.Pop(mark);
            list.push_back(std::move(element));
        }
        out = std::move(list);
        return true;
    } else if constexpr (IsStringMap<T>::value) {
        if (!j.is_object()) return ctx.Fail("object", j);
        T map;
        for (auto it = j.begin(); it != j.end(); ++it) {
            typename T::mapped_type element{};
            std::size_t mark = ctx.PushField(it.key());
            ReadValue(it.value(), element, ctx);
            ctx.Pop(mark);
            map.emplace(it.key(), std::move(element));
        }
        out = std::move(map);
        return true;
    } else if constexpr (std::is_same_v<T, Vector2>) {
        return ReadObject(j, ctx, [&](auto& v) { v("x", out.x); v("y", out.y); });
    } else if constexpr (std::is_same_v<T, Vector3>) {
        return ReadObject(j, ctx, [&](auto& v) { v("x", out.x); v("y", out.y); v("z", out.z); });
    } else if constexpr (std::is_same_v<T, Color>) {
        return ReadObject(j, ctx, [&](auto& v) { v("r", out.r); v("g", out.g); v("b", out.b); v("a", out.a); });
    } else if constexpr (Record<T>) {
        return ReadObject(j, ctx, [&](Reader& v) { out.Fields(v); });
    } else {
        static_assert(kUnsupported<T>, "this type has no JSON form: give it Fields or use a supported type");
        return false;
    }
}

template <class T>
nlohmann::ordered_json WriteValue(const T& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_integral_v<T> || std::is_same_v<T, double> ||
                  std::is_same_v<T, std::string>) {
        return nlohmann::ordered_json(value);
    } else if constexpr (std::is_same_v<T, float>) {
        return WriteFloat(value);
    } else if constexpr (std::is_enum_v<T>) {
        return nlohmann::ordered_json(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (IsVector<T>::value) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const auto& element : value) list.push_back(WriteValue(static_cast<const typename T::value_type&>(element)));
        return list;
    } else if constexpr (IsStringMap<T>::value) {
        nlohmann::ordered_json map = nlohmann::ordered_json::object();
        for (const auto& [key, element] : value) map[key] = WriteValue(element);
        return map;
    } else if constexpr (std::is_same_v<T, Vector2>) {
        return WriteObject([&](Writer& v) { v("x", value.x); v("y", value.y); });
    } else if constexpr (std::is_same_v<T, Vector3>) {
        return WriteObject([&](Writer& v) { v("x", value.x); v("y", value.y); v("z", value.z); });
    } else if constexpr (std::is_same_v<T, Color>) {
        return WriteObject([&](Writer& v) { v("r", value.r); v("g", value.g); v("b", value.b); v("a", value.a); });
    } else if constexpr (Record<T>) {
        // Fields is one non-const template for reading and writing; the Writer only reads the fields.
        return WriteObject([&](Writer& v) { const_cast<T&>(value).Fields(v); });
    } else {
        static_assert(kUnsupported<T>, "this type has no JSON form: give it Fields or use a supported type");
        return {};
    }
}

}  // namespace json_detail

// Reads an already parsed value; the same rules as FromJson, without the parse step.
template <class T>
JsonResult FromJsonValue(const nlohmann::json& value, T& out) {
    json_detail::ReadContext ctx;
    // Only a top level of the wrong kind returns false (inner ones are recorded and skipped); then
    // nothing was read.
    if (!json_detail::ReadValue(value, out, ctx)) return json_detail::Broken(ctx.Messages().back());
    return json_detail::Finish(ctx);
}

template <class T>
JsonResult FromJson(std::string_view text, T& out) {
    std::string error;
    std::optional<nlohmann::json> parsed = ParseJson(text, &error);
    if (!parsed) return json_detail::Broken(std::move(error));
    return FromJsonValue(*parsed, out);
}

template <class T>
nlohmann::ordered_json ToJsonValue(const T& value) {
    return json_detail::WriteValue(value);
}

template <class T>
std::string ToJson(const T& value, bool pretty = false) {
    return DumpJson(json_detail::WriteValue(value), pretty);
}

}  // namespace engine
