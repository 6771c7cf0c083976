/*
 * Builds and prints the tagged values that cross the Java boundary, holds the one installed
 * runtime, and carries reply texts back to components. Each factory sets the type tag and the
 * field that goes with it, and Describe picks the field to read by that tag. Callers reach the
 * runtime through Current and compare Generation to notice a replacement.
 */
#include "platform/native/JavaInterop.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"

namespace native {

JavaValue JavaValue::String(std::string s) {
    JavaValue v;
    v.type = JavaType::String;
    v.text = std::move(s);
    return v;
}
// Shares the number field with Long, so the tag alone tells Integer(1) from Long(1), and the two
// compare unequal.
JavaValue JavaValue::Integer(std::int32_t i) {
    JavaValue v;
    v.type = JavaType::Integer;
    v.number = i;
    return v;
}
JavaValue JavaValue::Long(std::int64_t l) {
    JavaValue v;
    v.type = JavaType::Long;
    v.number = l;
    return v;
}
JavaValue JavaValue::Boolean(bool b) {
    JavaValue v;
    v.type = JavaType::Boolean;
    v.flag = b;
    return v;
}
JavaValue JavaValue::Map(std::vector<std::pair<std::string, std::string>> e) {
    JavaValue v;
    v.type = JavaType::HashMap;
    v.entries = std::move(e);
    return v;
}

const char* JavaValue::TypeName() const {
    switch (type) {
        case JavaType::Null: return "null";
        case JavaType::String: return "String";
        case JavaType::Integer: return "Integer";
        case JavaType::Long: return "Long";
        case JavaType::Boolean: return "Boolean";
        case JavaType::HashMap: return "HashMap";
    }
    return "null";
}

// Text goes out unescaped, so a quote inside a string appears as it is. Entries a=1 and b=2 give
// HashMap{a=1, b=2}; an empty map gives HashMap{}.
std::string JavaValue::Describe() const {
    switch (type) {
        case JavaType::Null: return "null";
        case JavaType::String: return "String(\"" + text + "\")";
        case JavaType::Integer: return "Integer(" + std::to_string(number) + ")";
        case JavaType::Long: return "Long(" + std::to_string(number) + ")";
        case JavaType::Boolean: return flag ? "Boolean(true)" : "Boolean(false)";
        case JavaType::HashMap: {
            std::string out = "HashMap{";
            for (std::size_t i = 0; i < entries.size(); ++i) {
                if (i) out += ", ";
                out += entries[i].first + "=" + entries[i].second;
            }
            return out + "}";
        }
    }
    return "null";
}

const char* JavaResultName(JavaResult r) {
    switch (r) {
        case JavaResult::Void: return "void";
        case JavaResult::String: return "String";
        case JavaResult::Boolean: return "boolean";
        case JavaResult::Int: return "int";
        case JavaResult::Long: return "long";
    }
    return "void";
}

JavaType JavaTypeOf(JavaResult r) {
    switch (r) {
        case JavaResult::Void: return JavaType::Null;
        case JavaResult::String: return JavaType::String;
        case JavaResult::Boolean: return JavaType::Boolean;
        case JavaResult::Int: return JavaType::Integer;
        case JavaResult::Long: return JavaType::Long;
    }
    return JavaType::Null;
}

namespace {
struct RuntimeSlot {
    std::shared_ptr<IJavaRuntime> runtime;
    std::uint64_t generation = 0;
};
// Built on first use, so a call from another file's static initialiser still finds a constructed
// slot.
RuntimeSlot& Slot() {
    static RuntimeSlot s;
    return s;
}
}  // namespace

// Borrowed pointer, null while nothing is installed. A later Install may destroy the runtime
// behind it.
IJavaRuntime* JavaRuntime::Current() { return Slot().runtime.get(); }
// The generation rises even when the same runtime, or null, is installed.
void JavaRuntime::Install(std::shared_ptr<IJavaRuntime> runtime) {
    Slot().runtime = std::move(runtime);
    ++Slot().generation;
}
std::uint64_t JavaRuntime::Generation() { return Slot().generation; }

// Components are asked in list order and the first to return true ends the search; disabled ones
// are passed over.
bool ReplyRouter::Deliver(std::string_view objectName, std::string_view method, const std::string& text) {
    engine::GameObject* go = engine::GameObject::Find(objectName);
    if (go) {
        for (const auto& c : go->components()) {
            auto* receiver = dynamic_cast<IReplyReceiver*>(c.get());
            if (receiver && c->enabled() && receiver->OnNativeReply(method, text)) return true;
        }
    }
    // Covers both a missing object and one whose components all declined.
    engine::Debug::LogWarning("native reply: no receiver for " + std::string(objectName) + "." + std::string(method) +
                              "; dropped");
    return false;
}

}  // namespace native
