/*
 * Separates callers that need ads and analytics from the object that supplies them. Callers go
 * through PeloraProxy and see only the narrow IPeloraBridge and IEvents; an implementation derives
 * from PeloraBridge, which joins both with a wider set of operations, and enters the two slots
 * through Inject. Subscriptions are passed as Handler values whose equality lets a removal find an
 * earlier addition, even when the handler was built anew.
 */
#pragma once
// The publisher extension's locator through which the meta-game package reaches ads and analytics:
// `PeloraProxy::Instance()` is the installed bridge, `PeloraProxy::Events()` the installed source
// of ad events. Before any installation both are built-in defaults that report no ads and never
// raise. The bridge has its own records of the same names, members and order as the SDK's.
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/publisher/PeloraTypes.h"

namespace PeloraExtension {

using publisher::AdAction;
using publisher::AdPlacementType;
using publisher::AdType;
using publisher::BannerPosition;
using publisher::BannerSize;
using publisher::ErrorSeverity;
using publisher::ProgressionStatus;
using publisher::ResourceFlowType;

struct AdInfo {
    std::string PlacementId;
    // The type is qualified because the member has the same name; a plain AdType would change its
    // meaning inside the struct and not compile.
    publisher::AdType AdType = publisher::AdType::Undefined;
    publisher::AdPlacementType AdPlacementType = publisher::AdPlacementType::Default;

    AdInfo() = default;
    AdInfo(std::string placementId, publisher::AdType type, publisher::AdPlacementType placementType)
        : PlacementId(std::move(placementId)), AdType(type), AdPlacementType(placementType) {}
    // Compares all three members, so two default-built records are equal.
    bool operator==(const AdInfo&) const = default;
};

// The constructor's order is placement, reward, amount, which differs from the order of the
// members. Each member is initialized from its own parameter, so the declaration order does not
// affect the result.
struct VideoAdReward {
    std::string rewardName;
    int rewardAmount = 0;
    std::string placementName;

    VideoAdReward() = default;
    VideoAdReward(std::string placement, std::string reward, int amount)
        : rewardName(std::move(reward)), rewardAmount(amount), placementName(std::move(placement)) {}
};

// The bridge's own copy of the revenue record, converted by ToSdk before it reaches the SDK. A
// default-built one has zero revenue and empty texts.
struct AdRevenueData {
    std::string AdPlatform;
    std::string Currency;
    double Revenue = 0;
    std::string NetworkName;
    std::string AdType;
    std::string AdGroupType;
    std::string ImpressionId;
    std::string AdPlacamentName;
    std::string AdUnitId;
    std::string AdUnitName;
    std::string AdGroupId;
    std::string AdGroupName;
    std::string AdGroupPriority;
    std::string Precision;
    std::string PlacementId;

    std::string ToString() const;
};

// A subscriber: a target object and a method, or a plain function. Two subscribers are equal when
// they name the same object and method (built again or not); a plain function equals only its copies.
template <class... Args>
class Handler {
public:
    // An empty handler converts to false, does nothing when called, and equals every other empty
    // handler of its type.
    Handler() = default;
    // The target is captured as a raw pointer and not kept alive, so the handler must be removed
    // before the target is destroyed. Only non-const methods returning void with exactly these
    // argument types match.
    template <class C>
    Handler(C* target, void (C::*method)(Args...))
        : fn_([target, method](Args... a) { (target->*method)(a...); }), target_(target), key_(KeyOf(method)) {}
    // Each construction takes a new id, so wrapping the same lambda twice gives two unequal
    // handlers. To unsubscribe later, keep the Handler and pass a copy of it to the remove call.
    explicit Handler(std::function<void(Args...)> fn) : fn_(std::move(fn)), key_("fn#" + std::to_string(NextId())) {}

    void operator()(Args... args) const {
        // Without this test, calling an empty std::function would throw std::bad_function_call.
        if (fn_) fn_(args...);
    }
    explicit operator bool() const { return static_cast<bool>(fn_); }
    // std::function cannot be compared with another one, so target and key stand in for it. The
    // target is compared as a plain address: one object passed through two base classes at
    // different offsets gives unequal handlers.
    bool operator==(const Handler& o) const { return target_ == o.target_ && key_ == o.key_; }

private:
    // A pointer to member has no standard conversion to an integer or text, so its raw bytes
    // become the key. Their number depends on the platform and the class, hence sizeof(M).
    template <class M>
    static std::string KeyOf(M method) {
        std::string k(sizeof(M), '\0');
        std::memcpy(k.data(), &method, sizeof(M));
        return k;
    }
    static std::uint64_t NextId() {
        // Atomic, so handlers built on different threads get different ids. Each Handler
        // instantiation has its own counter: "fn#1" can exist for both AdInfoHandler and
        // VoidHandler, but those are distinct types and are never compared.
        static std::atomic<std::uint64_t> next{1};
        return next++;
    }

    std::function<void(Args...)> fn_;
    // Used for identity only; the call itself goes through the pointer captured in fn_. Null for
    // plain functions, which differ by key alone.
    const void* target_ = nullptr;
    std::string key_;
};

using AdInfoHandler = Handler<AdInfo>;
using AvailabilityHandler = Handler<bool, AdInfo>;
using RewardedHandler = Handler<VideoAdReward, AdInfo>;
using VoidHandler = Handler<>;
using TextHandler = Handler<std::string>;

// The meta-game package's interface.
class IMetaServicesPeloraProxy {
public:
    virtual ~IMetaServicesPeloraProxy() = default;
    // Installs this object in the locator as bridge and then as events source.
    virtual void Inject() = 0;
};

// The part of a bridge that PeloraProxy::Instance() exposes. A caller needing more, such as
// showing a rewarded video, must hold a PeloraBridge.
class IPeloraBridge {
public:
    virtual ~IPeloraBridge() = default;
    // The default argument belongs to this declaration, not to the overrides. A call through a
    // derived type whose override omits it has to pass the placement.
    virtual bool IsRewardedVideoAdAvailable(const std::string& placementId = {}) = 0;
    virtual void ShowInterstitial(const std::string& placementName, const std::string& placementId) = 0;
    virtual bool IsInterstitialAvailable(const std::string& placementId = {}) = 0;
    virtual void TrackDesignEvent(const std::string& eventName, float eventValue) = 0;
};

// The events reachable through PeloraProxy::Events(). Each remove call needs a handler equal to
// the one added: the same object and method, or a copy of the same plain-function handler.
class IEvents {
public:
    virtual ~IEvents() = default;
    virtual void add_onRewardedVideoAdClosedEvent(AdInfoHandler h) = 0;
    virtual void remove_onRewardedVideoAdClosedEvent(AdInfoHandler h) = 0;
    virtual void add_onRewardedVideoAvailabilityChangedEvent(AvailabilityHandler h) = 0;
    virtual void remove_onRewardedVideoAvailabilityChangedEvent(AvailabilityHandler h) = 0;
    virtual void add_onRewardedVideoAdStartedEvent(AdInfoHandler h) = 0;
    virtual void remove_onRewardedVideoAdStartedEvent(AdInfoHandler h) = 0;
    virtual void add_onRewardedVideoAdRewardedEvent(RewardedHandler h) = 0;
    virtual void remove_onRewardedVideoAdRewardedEvent(RewardedHandler h) = 0;
    virtual void add_onInterstitialAdShowSucceededEvent(AdInfoHandler h) = 0;
    virtual void remove_onInterstitialAdShowSucceededEvent(AdInfoHandler h) = 0;
    virtual void add_onInterstitialAdOpenedEvent(AdInfoHandler h) = 0;
    virtual void remove_onInterstitialAdOpenedEvent(AdInfoHandler h) = 0;
    virtual void add_onInterstitialAdClosedEvent(AdInfoHandler h) = 0;
    virtual void remove_onInterstitialAdClosedEvent(AdInfoHandler h) = 0;
};

// Every implementation of the bridge: the three interfaces, then its own operations.
class PeloraBridge : public IMetaServicesPeloraProxy, public IPeloraBridge, public IEvents {
public:
    // Takes the object out of the locator. It runs after the destructors of derived classes, so
    // during those the object is still installed.
    ~PeloraBridge() override;
    void Inject() override;

    // The operations from here on are not part of IPeloraBridge and cannot be called through
    // PeloraProxy::Instance().
    virtual void ValidateIntegration() = 0;
    virtual bool IsInitialized() = 0;
    virtual void ShowRewardedVideoAd(const std::string& placementName, const std::string& placementId) = 0;
    virtual void LoadBanner(BannerSize size, BannerPosition position, const std::string& placementId, float r,
                            float g, float b, float a) = 0;
    virtual void ShowBanner(const std::string& placementId) = 0;
    virtual void HideBanner(const std::string& placementId) = 0;
    virtual void DestroyBanner(const std::string& placementId) = 0;
    virtual void SetUserIsAboveRequiredAge(bool consent) = 0;
    virtual void SetTermsAndConditionsAcceptance(bool consent) = 0;
    virtual void SetAnalyticsTrackingConsentGranted(bool consent) = 0;
    virtual void SetTailoredAdsConsentGranted(bool consent) = 0;
    virtual void TrackInAppPurchaseEvent(const std::string& productId, const std::string& currencyCode,
                                         double unitPrice, const std::string& transactionId,
                                         const std::string& payload, bool restored) = 0;
    // How much of this is used is up to the implementation: InternalPeloraProxy reads only the
    // flow type and the item id, and sends nothing for an empty id.
    virtual void TrackResourceEvent(ResourceFlowType flowType, const std::string& currency, float amount,
                                    const std::string& itemType, const std::string& itemId) = 0;
    // Three overloads share this name. A derived class that overrides only some of them hides the
    // others for calls made through its own type, so InternalPeloraProxy overrides all three.
    virtual void TrackProgressionEvent(ProgressionStatus status, const std::string& part1, int score) = 0;
    virtual void TrackProgressionEvent(ProgressionStatus status, const std::string& part1, const std::string& part2,
                                       int score) = 0;
    virtual void TrackProgressionEvent(ProgressionStatus status, const std::string& part1, const std::string& part2,
                                       const std::string& part3, int score) = 0;
    virtual void TrackErrorEvent(ErrorSeverity severity, const std::string& message) = 0;
    virtual void TrackAdEvent(AdAction action, AdType type, const std::string& network,
                              const std::string& placementId) = 0;
    virtual void TrackAdRevenue(const AdRevenueData& data) = 0;
    // Null: no arguments map.
    virtual void TrackAttributionEvent(const std::string& eventName,
                                       const std::map<std::string, std::string>* arguments) = 0;
    // The events from here on are missing from IEvents, so subscribing needs a PeloraBridge. Each
    // pair also has an entry in PELORA_ALL_EVENTS below. A new event needs both: an implementation
    // that generates its overrides from the list would otherwise remain abstract.
    virtual void add_onInitialized(VoidHandler h) = 0;
    virtual void remove_onInitialized(VoidHandler h) = 0;
    virtual void add_onRewardedVideoAdShowFailedEvent(AdInfoHandler h) = 0;
    virtual void remove_onRewardedVideoAdShowFailedEvent(AdInfoHandler h) = 0;
    virtual void add_onRewardedVideoAdClickedEvent(AdInfoHandler h) = 0;
    virtual void remove_onRewardedVideoAdClickedEvent(AdInfoHandler h) = 0;
    virtual void add_onInterstitialAdReadyEvent(AdInfoHandler h) = 0;
    virtual void remove_onInterstitialAdReadyEvent(AdInfoHandler h) = 0;
    virtual void add_onInterstitialAdLoadFailedEvent(AdInfoHandler h) = 0;
    virtual void remove_onInterstitialAdLoadFailedEvent(AdInfoHandler h) = 0;
    virtual void add_onInterstitialAdShowFailedEvent(AdInfoHandler h) = 0;
    virtual void remove_onInterstitialAdShowFailedEvent(AdInfoHandler h) = 0;
    virtual void add_onInterstitialAdClickedEvent(AdInfoHandler h) = 0;
    virtual void remove_onInterstitialAdClickedEvent(AdInfoHandler h) = 0;
    virtual void add_onBannerAdLeftApplicationEvent(VoidHandler h) = 0;
    virtual void remove_onBannerAdLeftApplicationEvent(VoidHandler h) = 0;
    virtual void add_onBannerAdScreenDismissedEvent(VoidHandler h) = 0;
    virtual void remove_onBannerAdScreenDismissedEvent(VoidHandler h) = 0;
    virtual void add_onBannerAdScreenPresentedEvent(TextHandler h) = 0;
    virtual void remove_onBannerAdScreenPresentedEvent(TextHandler h) = 0;
    virtual void add_onBannerAdClickedEvent(AdInfoHandler h) = 0;
    virtual void remove_onBannerAdClickedEvent(AdInfoHandler h) = 0;
    virtual void add_onBannerAdLoadFailedEvent(AdInfoHandler h) = 0;
    virtual void remove_onBannerAdLoadFailedEvent(AdInfoHandler h) = 0;
    virtual void add_onBannerAdLoadedEvent(AdInfoHandler h) = 0;
    virtual void remove_onBannerAdLoadedEvent(AdInfoHandler h) = 0;
};

// Every ad event of the bridge with its handler type, for the implementations to expand.
#define PELORA_ALL_EVENTS(X) \
    X(onRewardedVideoAdClosedEvent, AdInfoHandler) \
    X(onRewardedVideoAvailabilityChangedEvent, AvailabilityHandler) \
    X(onRewardedVideoAdStartedEvent, AdInfoHandler) \
    X(onRewardedVideoAdRewardedEvent, RewardedHandler) \
    X(onInterstitialAdShowSucceededEvent, AdInfoHandler) \
    X(onInterstitialAdOpenedEvent, AdInfoHandler) \
    X(onInterstitialAdClosedEvent, AdInfoHandler) \
    X(onInitialized, VoidHandler) \
    X(onRewardedVideoAdShowFailedEvent, AdInfoHandler) \
    X(onRewardedVideoAdClickedEvent, AdInfoHandler) \
    X(onInterstitialAdReadyEvent, AdInfoHandler) \
    X(onInterstitialAdLoadFailedEvent, AdInfoHandler) \
    X(onInterstitialAdShowFailedEvent, AdInfoHandler) \
    X(onInterstitialAdClickedEvent, AdInfoHandler) \
    X(onBannerAdLeftApplicationEvent, VoidHandler) \
    X(onBannerAdScreenDismissedEvent, VoidHandler) \
    X(onBannerAdScreenPresentedEvent, TextHandler) \
    X(onBannerAdClickedEvent, AdInfoHandler) \
    X(onBannerAdLoadFailedEvent, AdInfoHandler) \
    X(onBannerAdLoadedEvent, AdInfoHandler)

// All members are static and work on one shared pair of slots. The slots are independent: a bridge
// can be installed while events still come from the default, and the reverse.
class PeloraProxy {
public:
    // Looks the slot up on each call. Ask again rather than storing the reference, which keeps
    // naming the old object after another is installed.
    static IPeloraBridge& Instance();
    static IEvents& Events();
    // Replace the held object; null is ignored. The locator does not own what it holds: an
    // installed object that is destroyed takes itself out, and the default answers again.
    static void InjectImplementation(IPeloraBridge* bridge);
    // The locator keeps a raw pointer. An object derived from IEvents or IPeloraBridge but not
    // from PeloraBridge must call Forget itself before it is destroyed.
    static void InjectEventsImplementation(IEvents* events);
    // Takes the object out where it is installed (its destructor does this).
    static void Forget(const void* object);
    // Back to the defaults (their subscribers dropped).
    static void ResetForTests();
};

// Conversions between the SDK's records and the bridge's (values unchanged).
AdInfo FromSdk(const publisher::AdInfo& info);
// Ad info and rewards are converted only from the SDK to the bridge, and revenue only from the
// bridge to the SDK.
VideoAdReward FromSdk(const publisher::VideoAdReward& reward);
publisher::AdRevenueData ToSdk(const AdRevenueData& data);

}  // namespace PeloraExtension
