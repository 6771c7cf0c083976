#pragma once
// The engine's Java interoperation as the game's SDK bridge sees it (namespace `native`): boxed
// argument values, calls by method name with a typed result, the installed runtime behind them,
// and delivery of a reply text to a named method of a named object.
//
// On a device the runtime is the JNI layer; on the desktop it is DesktopNative. With nothing
// installed the bridge answers every call with its base default.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace native {

// The Java boxes of the bridge's arguments and results. Null stands for a missing object.
enum class JavaType { Null, String, Integer, Long, Boolean, HashMap };

// The result kind a call asks for.
enum class JavaResult { Void, String, Boolean, Int, Long };

struct JavaValue {
    JavaType type = JavaType::Null;
    std::string text;
    std::int64_t number = 0;
    bool flag = false;
    // A java.util.HashMap in the order its entries were put.
    std::vector<std::pair<std::string, std::string>> entries;

    static JavaValue Null() { return {}; }
    static JavaValue String(std::string s);
    static JavaValue Integer(std::int32_t v);
    static JavaValue Long(std::int64_t v);
    static JavaValue Boolean(bool v);
    static JavaValue Map(std::vector<std::pair<std::string, std::string>> entries);

    // "null", "String", "Integer", "Long", "Boolean", "HashMap".
    const char* TypeName() const;
    // Type and value, as the call listings show them: String("cp"), Integer(1), HashMap{a=1}.
    std::string Describe() const;
    bool operator==(const JavaValue&) const = default;
};

using JavaArgs = std::vector<JavaValue>;

const char* JavaResultName(JavaResult r);
// The box a result kind comes back in (Void: Null).
JavaType JavaTypeOf(JavaResult r);

// What the Java side raises: an unknown method, a wrong signature, an exception inside the SDK.
class JavaException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class IJavaRuntime {
public:
    virtual ~IJavaRuntime() = default;
    virtual bool FindClass(std::string_view className) = 0;
    virtual bool HasCurrentActivity() = 0;
    // Both throw JavaException on a failure of the Java side.
    virtual JavaValue CallStatic(std::string_view className, std::string_view method, const JavaArgs& args,
                                 JavaResult result) = 0;
    virtual JavaValue CallActivity(std::string_view method, const JavaArgs& args, JavaResult result) = 0;
};

// The runtime the bridge talks to. Every Install bumps the generation so that callers which
// bound themselves to an earlier runtime bind again.
class JavaRuntime {
public:
    static IJavaRuntime* Current();
    static void Install(std::shared_ptr<IJavaRuntime> runtime);
    static std::uint64_t Generation();
};

// Implemented by components that take native replies. The object is found by name among the
// active objects, like the engine's send-message; true when the method was one of its replies.
class IReplyReceiver {
public:
    virtual ~IReplyReceiver() = default;
    virtual bool OnNativeReply(std::string_view method, const std::string& text) = 0;
};

class ReplyRouter {
public:
    // False (and a warning) when no active object of that name takes the method.
    static bool Deliver(std::string_view objectName, std::string_view method, const std::string& text);
};

}  // namespace native
