/*
 * Converts between text and JSON values and supplies the non-template half of the typed reader and
 * writer. The templates push a path segment before each nested value and pass the returned mark to
 * Pop afterwards, so Fail can name the current position. The number readers write their output
 * only on success, so a rejected value leaves it unchanged. Finish or Broken then builds the
 * JsonResult.
 */
#include "engine/Json.h"

#include <charconv>
#include <cstdlib>
#include <string>

namespace engine {

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string* error) {
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

std::string DumpJson(const nlohmann::ordered_json& value, bool pretty) {
    return value.dump(pretty ? 2 : -1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

namespace json_detail {

bool ReadContext::Fail(std::string_view expected, const nlohmann::json& got) {
    std::string where = path_.empty() ? std::string("top level") : path_;
    messages_.push_back(where + ": expected " + std::string(expected) + ", got " + got.type_name());
    // Grows in step with messages_; a top-level failure adds an empty path, so Bad() is non-empty
    // after any failure.
    bad_.push_back(path_);
    return false;
}

std::size_t ReadContext::PushField(std::string_view name) {
    // The old length is the undo mark: adding "name" to "list[2]" returns 7 and gives
    // "list[2].name", which Pop(7) cuts back.
    std::size_t mark = path_.size();
    if (!path_.empty()) path_ += '.';
    path_ += name;
    return mark;
}

std::size_t ReadContext::PushIndex(std::size_t index) {
    std::size_t mark = path_.size();
    path_ += '[';
    path_ += std::to_string(index);
    path_ += ']';
    return mark;
}

namespace {
// A float-typed JSON number counts as an integer when it is whole and in [lo, hi].
bool WholeNumber(double d, double lo, double hiExclusive) {
    return std::isfinite(d) && d == std::trunc(d) && d >= lo && d < hiExclusive;
}
}  // namespace

bool ReadSigned(const nlohmann::json& j, long long lo, long long hi, long long& out) {
    // Must precede the signed test: is_number_integer is also true for unsigned values, and one
    // above the long long range would wrap in get<long long>.
    if (j.is_number_unsigned()) {
        auto v = j.get<unsigned long long>();
        if (v > static_cast<unsigned long long>(hi)) return false;
        out = static_cast<long long>(v);
        return true;
    }
    if (j.is_number_integer()) {
        auto v = j.get<long long>();
        if (v < lo || v > hi) return false;
        out = v;
        return true;
    }
    if (j.is_number_float()) {
        // hi + 1 is a power of two, exact as a double.
        double d = j.get<double>();
        // For hi = 127 the bound is (63 + 1) * 2 = 128, so 127.0 passes and 128.0 fails. Adding 1
        // to hi itself would overflow for the largest long long. The check must precede the cast,
        // which is undefined for values that do not fit.
        if (!WholeNumber(d, static_cast<double>(lo), static_cast<double>(hi / 2 + 1) * 2.0)) return false;
        out = static_cast<long long>(d);
        return true;
    }
    return false;
}

bool ReadUnsigned(const nlohmann::json& j, unsigned long long hi, unsigned long long& out) {
    if (j.is_number_unsigned()) {
        auto v = j.get<unsigned long long>();
        if (v > hi) return false;
        out = v;
        return true;
    }
    if (j.is_number_integer()) return false;  // negative
    if (j.is_number_float()) {
        double d = j.get<double>();
        if (!WholeNumber(d, 0.0, static_cast<double>(hi / 2 + 1) * 2.0)) return false;
        out = static_cast<unsigned long long>(d);
        return true;
    }
    return false;
}

bool ReadDouble(const nlohmann::json& j, double& out) {
    if (!j.is_number()) return false;
    out = j.get<double>();
    return true;
}

bool ReadFloat(const nlohmann::json& j, float& out) {
    double d = 0;
    if (!ReadDouble(j, d)) return false;
    if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
        // Text that rounds to the largest float is still that float; beyond it is out of range.
        if (std::fabs(d) >= 3.4028235677973366e38) return false;
        // As a double, 3.4028235e38 lies slightly above the largest float, so it is clamped here;
        // WriteFloat emits that number for the largest float.
        d = d > 0 ? std::numeric_limits<float>::max() : -std::numeric_limits<float>::max();
    }
    out = static_cast<float>(d);
    return true;
}

nlohmann::ordered_json WriteFloat(float value) {
    if (!std::isfinite(value)) return nullptr;
    // The shortest decimal that reads back as this float, carried as the double nearest to it, so
    // 0.1f is written "0.1" and not "0.10000000149011612".
    char buf[32];
    // to_chars writes no terminator, so one byte is held back for the one strtod needs.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf - 1, value);
    if (ec == std::errc()) {
        *end = '\0';
        double d = std::strtod(buf, nullptr);
        if (static_cast<float>(d) == value) return d;
    }
    return static_cast<double>(value);
}

JsonResult Finish(const ReadContext& ctx) {
    JsonResult result;
    if (ctx.Bad().empty()) return result;
    // parsed stays true, since the rest of the target was still read.
    result.ok = false;
    result.badFields = ctx.Bad();
    result.error = "wrong type: ";
    for (std::size_t i = 0; i < ctx.Messages().size(); ++i) {
        if (i) result.error += "; ";
        result.error += ctx.Messages()[i];
    }
    return result;
}

JsonResult Broken(std::string error) {
    JsonResult result;
    result.ok = false;
    result.parsed = false;
    result.error = std::move(error);
    return result;
}

}  // namespace json_detail
}  // namespace engine
