#pragma once
// The one way into the SDK's Java layer: Java methods called by name with boxed arguments and a
// typed result. Every call is guarded here: a failure of the Java side (unknown method, wrong
// signature, exception inside the SDK) is logged once per method and answered with the caller's
// default, so no SDK operation ever throws into the game. Without a native side, or without a
// current activity, every call answers its default (logged once).
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ads/platform/ZqSingleton.h"
#include "platform/native/JavaInterop.h"

namespace Zq {

using JavaArgs = native::JavaArgs;
using JavaValue = native::JavaValue;
using StringPairs = std::vector<std::pair<std::string, std::string>>;

class AndroidBridge : public Extend::ISingleton {
public:
    static constexpr const char* kBridgeClass = "com.orvane.game.AndroidBridge";
    static constexpr const char* kFallbackClass = "com.orvane.zq.ZqBridge";

    static AndroidBridge& Instance() { return Extend::Singleton<AndroidBridge>::Instance(); }
    void OnSingletonInit() override;

    // Static call on the bound bridge class, else an instance call on the activity.
    void CallFun(std::string_view method) { CallFun(method, {}); }
    void CallFun(std::string_view method, const JavaArgs& args);
    // The same, telling whether the call reached a native side without failing, so that a reply
    // may follow.
    bool CallFunDelivered(std::string_view method, const JavaArgs& args);
    // T: bool, std::int32_t, std::int64_t or std::string.
    template <class T>
    T CallFun(std::string_view method, const JavaArgs& args, T fallback = T{}) {
        return Convert<T>(Invoke(false, method, args, ResultOf<T>()), std::move(fallback));
    }

    // Instance calls on the current activity.
    void CallActivityFun(std::string_view method, const JavaArgs& args = {});
    template <class T>
    T CallActivityFun(std::string_view method, const JavaArgs& args = {}, T fallback = T{}) {
        return Convert<T>(Invoke(true, method, args, ResultOf<T>()), std::move(fallback));
    }

    // A java.util.HashMap of the dictionary in its enumeration order; nothing when not running
    // on Android (a native side installed counts as Android) or when the dictionary is absent.
    static std::optional<JavaValue> DicToMap(const std::map<std::string, std::string>* dict);
    static std::optional<JavaValue> DicToMap(const StringPairs* dict);
    // The same as an argument: the map, or a Java null.
    static JavaValue MapArg(const std::optional<JavaValue>& map) { return map ? *map : JavaValue::Null(); }
    static JavaValue MapArg(std::optional<JavaValue>&& map) { return map ? std::move(*map) : JavaValue::Null(); }
    static bool RunningOnAndroid();

    // What the last binding found.
    bool HasNative() const { return native_ != nullptr; }
    bool HasActivity() const { return activity_; }
    const std::string& BoundClass() const { return boundClass_; }

private:
    template <class T>
    static constexpr native::JavaResult ResultOf() {
        if constexpr (std::is_same_v<T, bool>) return native::JavaResult::Boolean;
        else if constexpr (std::is_same_v<T, std::int32_t>) return native::JavaResult::Int;
        else if constexpr (std::is_same_v<T, std::int64_t>) return native::JavaResult::Long;
        else {
            static_assert(std::is_same_v<T, std::string>, "bridge results are bool, int32, int64 or text");
            return native::JavaResult::String;
        }
    }
    template <class T>
    static T Convert(const std::optional<JavaValue>& v, T fallback) {
        if (!v) return fallback;
        if constexpr (std::is_same_v<T, bool>) return v->flag;
        else if constexpr (std::is_same_v<T, std::string>) return v->text;
        else return static_cast<T>(v->number);
    }

    void Bind();
    void EnsureBound();
    std::optional<JavaValue> Invoke(bool activityOnly, std::string_view method, const JavaArgs& args,
                                    native::JavaResult result);
    void FailOnce(std::string_view method, std::string_view why);

    native::IJavaRuntime* native_ = nullptr;
    std::uint64_t generation_ = 0;
    bool bound_ = false;
    bool activity_ = false;
    std::string boundClass_;
    std::set<std::string, std::less<>> failed_;
};

}  // namespace Zq
