#pragma once
// The desktop stand-in for the SDK's Java layer. It answers a table of method names (the
// bridge class's static methods and the activity's methods) with typed results, records every
// call with its boxed arguments, and sends back later replies the way the real SDK does: queued
// for a named object and method and delivered at the start of a later frame. The result of an ad
// card goes out as the card closes, before the app hears the resume and the focus.
//
// Device identifiers are always "" and cannot be set: the desktop collects nothing of the machine.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/native/JavaInterop.h"
#include "platform/publisher/AdCard.h"

namespace native {

struct NativeCall {
    std::string method;
    JavaArgs args;
    bool onActivity = false;  // an instance call on the activity rather than a static call
    int frame = 0;            // the stand-in's frame counter at the call

    // method(String("cp"), Integer(1))
    std::string Describe() const;
};

struct PendingReply {
    std::string object;
    std::string method;
    std::string text;
    int queuedAt = 0;
};

class DesktopNative : public IJavaRuntime {
public:
    static constexpr const char* kBridgeClass = "com.orvane.game.AndroidBridge";

    DesktopNative();
    ~DesktopNative() override;
    DesktopNative(const DesktopNative&) = delete;
    DesktopNative& operator=(const DesktopNative&) = delete;

    // Creates a stand-in and installs it as the Java runtime.
    static std::shared_ptr<DesktopNative> Install();

    // IJavaRuntime
    bool FindClass(std::string_view className) override;
    bool HasCurrentActivity() override { return activityAvailable_; }
    JavaValue CallStatic(std::string_view className, std::string_view method, const JavaArgs& args,
                         JavaResult result) override;
    JavaValue CallActivity(std::string_view method, const JavaArgs& args, JavaResult result) override;

    // What the Java side offers.
    void SetBridgeClassAvailable(bool on) { bridgeClassAvailable_ = on; }
    void SetActivityAvailable(bool on) { activityAvailable_ = on; }
    bool Knows(std::string_view method) const;
    std::optional<JavaResult> ResultOf(std::string_view method) const;

    // Answers. The value text is read as the method's result kind ("true"/"false", whole numbers,
    // any text); for "initGameConfig" it is the configuration reply. With an argument the answer
    // holds only for calls whose first argument is that text. False for unknown methods, device
    // identifiers and values that do not fit the kind.
    bool SetAnswer(std::string_view method, std::string_view value);
    bool SetAnswer(std::string_view method, std::string_view arg, std::string_view value);
    // The method raises this message from now on (an exception inside the SDK).
    void SetFailure(std::string_view method, std::string message);
    void ClearFailure(std::string_view method);

    // Calls, oldest first.
    const std::vector<NativeCall>& Calls() const { return calls_; }
    std::vector<NativeCall> CallsOf(std::string_view method) const;
    void ClearCalls() { calls_.clear(); }
    const std::vector<std::string>& Toasts() const { return toasts_; }

    // Replies wait for a later frame's EarlyUpdate, then go out in the order they were queued.
    void QueueReply(std::string object, std::string method, std::string text);
    const std::vector<PendingReply>& PendingReplies() const { return pending_; }
    int Frame() const { return frame_; }

    // Clears calls, toasts and waiting replies; answers stay.
    void ClearRecords();

    // The headless driver's commands, words after "native":
    //   calls [METHOD] | set METHOD [ARG] VALUE | reply OBJECT METHOD TEXT | toasts
    // Returns the text to print.
    std::string RunCommand(const std::vector<std::string>& words);

    // The analytics log file in the data folder.
    static std::string AnalyticsPath();

    // Notes from the platform ad layer that only the desktop takes (the device's bridge has no
    // such calls). An "openAd" of "banner" that awaits no result opens the banner strip; one that
    // awaits a result, or comes without a note, shows the rewarded card.
    class AdOpenNote {
    public:
        AdOpenNote(std::string slot, bool awaitsResult);
        ~AdOpenNote();
        AdOpenNote(const AdOpenNote&) = delete;
        AdOpenNote& operator=(const AdOpenNote&) = delete;

    private:
        std::string slot_;
    };
    // A request that awaits a result was refused as not ready before any "openAd".
    static void NoteRefusedNotReady(std::string_view slot);

    // The platform banner strip at the bottom of the screen, from its open until "closeAd". It is
    // 150 px of the 1080 x 1920 reference high; "getBannerHeight" answers that in screen pixels.
    static constexpr int kBannerReferenceHeight = 150;
    static bool BannerShown();
    static int BannerHeightPixels();

    // Native ads ("openYsAd") on screen, oldest first: the SDK draws each over the rectangle it
    // was given, takes no pointer input and sends only the start notice. "closeAd" removes one.
    struct NativeAdView {
        std::string slot;
        publisher::AdPixelRect rect;
        bool operator==(const NativeAdView&) const = default;
    };
    static const std::vector<NativeAdView>& NativeAdsShown();

private:
    struct Entry {
        JavaResult result = JavaResult::Void;
        JavaValue answer;
        std::map<std::string, JavaValue, std::less<>> byArg;
        bool locked = false;
        std::optional<std::string> failure;
        // What a call of the method does besides answering, found from its name at the first call.
        mutable std::int8_t effect = -1;
    };

    JavaValue Call(std::string_view method, const JavaArgs& args, JavaResult result, bool onActivity);
    void Define(std::string method, JavaResult result, JavaValue answer = {});
    std::optional<JavaValue> Parse(const Entry& e, std::string_view value) const;
    void RunEffects(std::string_view method, const JavaArgs& args, const Entry& e);
    void WriteCustomEvent(const JavaArgs& args);
    void EarlyUpdate();

    std::map<std::string, Entry, std::less<>> table_;
    std::vector<NativeCall> calls_;
    std::vector<std::string> toasts_;
    std::vector<PendingReply> pending_;
    bool bridgeClassAvailable_ = true;
    bool activityAvailable_ = true;
    int frame_ = 0;
    int systemId_ = 0;
};

}  // namespace native
