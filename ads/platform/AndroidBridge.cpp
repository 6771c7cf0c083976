/*
 * The public calls all run through Invoke, which renews the binding if needed, chooses the bridge
 * class or the activity, makes the call and checks the type of the answer. Bind stores the
 * runtime, the class name and whether there is an activity, and these hold until the runtime's
 * generation changes. A failure travels as an empty optional, which the typed calls turn into the
 * caller's fallback.
 */
#include "ads/platform/AndroidBridge.h"

#include "engine/Application.h"
#include "engine/Debug.h"

namespace Zq {

void AndroidBridge::OnSingletonInit() { Bind(); }

// Binds again whenever another Java runtime was installed (the desktop driver and tests swap it).
void AndroidBridge::EnsureBound() {
    if (!bound_ || generation_ != native::JavaRuntime::Generation()) Bind();
}

// Resets everything learned from the previous runtime, including the failed methods, so each may
// warn once again after a swap.
void AndroidBridge::Bind() {
    bound_ = true;
    generation_ = native::JavaRuntime::Generation();
    native_ = native::JavaRuntime::Current();
    boundClass_.clear();
    activity_ = false;
    failed_.clear();
    // bound_ is already set, so this message appears once per binding and not on each call.
    if (!native_) {
        engine::Debug::Log("AndroidBridge: no native side, SDK calls answer their base defaults");
        return;
    }
    if (native_->FindClass(kBridgeClass)) {
        boundClass_ = kBridgeClass;
    } else {
        engine::Debug::LogWarning(std::string("AndroidBridge:OnsingletonInit can't find '") + kBridgeClass + "'");
        // If neither class is found the name stays empty, and Invoke sends the static calls to the
        // activity instead.
        if (native_->FindClass(kFallbackClass))
            boundClass_ = kFallbackClass;
        else
            engine::Debug::LogWarning(std::string("AndroidBridge:OnsingletonInit can't find '") + kFallbackClass + "'");
    }
    activity_ = native_->HasCurrentActivity();
    if (!activity_) engine::Debug::LogWarning("AndroidManger curActivity is null ! SDK calls answer their base defaults");
}

void AndroidBridge::FailOnce(std::string_view method, std::string_view why) {
    // Keyed by method name alone: a later failure of the same method stays silent even for a
    // different reason.
    if (!failed_.emplace(method).second) return;
    engine::Debug::LogWarning("AndroidBridge: native call \"" + std::string(method) + "\" failed (" + std::string(why) +
                              "); answering the default");
}

std::optional<JavaValue> AndroidBridge::Invoke(bool activityOnly, std::string_view method, const JavaArgs& args,
                                               native::JavaResult result) {
    EnsureBound();
    // The activity is required for static calls too.
    if (!native_ || !activity_) return std::nullopt;
    try {
        JavaValue v = (activityOnly || boundClass_.empty()) ? native_->CallActivity(method, args, result)
                                                            : native_->CallStatic(boundClass_, method, args, result);
        // The type must match exactly: a Long answer to an Int request counts as a failure and
        // isn't converted. Convert relies on this, since it reads flag, text or number by the
        // requested type alone. Void calls skip the check.
        if (result != native::JavaResult::Void && v.type != native::JavaTypeOf(result)) {
            FailOnce(method, std::string("answered ") + v.TypeName() + " for " + native::JavaResultName(result));
            return std::nullopt;
        }
        return v;
    } catch (const std::exception& e) {
        FailOnce(method, e.what());
    } catch (...) {
        FailOnce(method, "unknown error");
    }
    return std::nullopt;
}

void AndroidBridge::CallFun(std::string_view method, const JavaArgs& args) {
    Invoke(false, method, args, native::JavaResult::Void);
}

bool AndroidBridge::CallFunDelivered(std::string_view method, const JavaArgs& args) {
    // A void call that went through returns some value whatever its type, so having one means
    // delivered.
    return Invoke(false, method, args, native::JavaResult::Void).has_value();
}

void AndroidBridge::CallActivityFun(std::string_view method, const JavaArgs& args) {
    Invoke(true, method, args, native::JavaResult::Void);
}

bool AndroidBridge::RunningOnAndroid() {
    return engine::Application::platform() == engine::RuntimePlatform::Android || native::JavaRuntime::Current();
}

std::optional<JavaValue> AndroidBridge::DicToMap(const std::map<std::string, std::string>* dict) {
    // An absent dictionary gives nothing, which MapArg passes as a Java null; an empty one gives
    // an empty map. This overload lists the pairs in key order, the other in the order of its
    // vector.
    if (!dict || !RunningOnAndroid()) return std::nullopt;
    return JavaValue::Map(StringPairs(dict->begin(), dict->end()));
}

std::optional<JavaValue> AndroidBridge::DicToMap(const StringPairs* dict) {
    if (!dict || !RunningOnAndroid()) return std::nullopt;
    return JavaValue::Map(*dict);
}

}  // namespace Zq
