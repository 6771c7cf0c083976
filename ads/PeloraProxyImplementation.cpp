/*
 * Turns publisher SDK calls and events into the bridge's own terms. Outgoing calls go straight to
 * the SDK singleton. For events, an add method hands the SDK a handler and stores the subscriber
 * beside the resulting Subscription; when the SDK raises the event, a wrapper converts the payload
 * with FromSdk and calls the subscriber. Wrapped events refuse a second add of an equal
 * subscriber, while plain events accept repeats. In both kinds the stored entry owns the SDK
 * registration, so erasing the entry is what ends delivery.
 */
#include "ads/PeloraProxyImplementation.h"

#include "platform/publisher/Pelora.h"

namespace PeloraExtension {
namespace {

// The singleton is looked up on each call and no reference to it is kept in the object, so the
// forwarding methods share no state of their own.
publisher::Pelora& Sdk() { return publisher::Pelora::Instance(); }

// The wrapper is built before the duplicate test, as the SDK side expects a fresh one per add.
template <class H, class SdkEvent, class Wrapper, class Map>
void AddWrapped(Map& map, SdkEvent& sdkEvent, H h, Wrapper wrapper) {
    // The test has to come before Subscribe: an equal subscriber already in the list leaves
    // through the return with nothing registered, so it is still called once per event. Adding A
    // twice gives one entry, and a single remove then ends A's delivery.
    for (const auto& e : map)
        if (e.subscriber == h) return;
    // Moving h is fine here because the wrapper captured its own copy earlier. The entry keeps h
    // only for the equality test on later adds and removes; the SDK calls the wrapper's copy.
    map.push_back({std::move(h), sdkEvent.Subscribe(std::move(wrapper))});
}

// Finds the subscriber by equality and drops its entry. An unknown subscriber, or an empty list,
// changes nothing. The event parameter stays unnamed because the Subscription in the entry already
// knows what to undo.
template <class H, class SdkEvent, class Map>
void RemoveWrapped(Map& map, SdkEvent&, const H& h) {
    for (auto it = map.begin(); it != map.end(); ++it) {
        if (it->subscriber == h) {
            map.erase(it);  // its Subscription takes the SDK handler out
            // Leaving at once is required, since erase invalidates the iterator the loop would
            // step. It also misses nothing: AddWrapped lets in no second equal entry.
            return;
        }
    }
}

// Unwrapped events: every add subscribes again; remove takes out the last matching add.
template <class H, class SdkEvent, class Map>
void AddPlain(Map& map, SdkEvent& sdkEvent, H h) {
    // The lambda must copy h before the next line moves it into the entry. Its generic parameter
    // list lets the same template serve VoidHandler events without arguments and the TextHandler
    // event.
    auto sub = sdkEvent.Subscribe([h](auto... a) { h(a...); });
    map.push_back({std::move(h), std::move(sub)});
}

// Undoes one add, not all of them. After adds of A, B, A, removing A erases the third entry and
// leaves A, B, so A is still called once per event until it is removed again.
template <class H, class SdkEvent, class Map>
void RemovePlain(Map& map, SdkEvent&, const H& h) {
    // Walks backwards by stepping before reading, because end() itself can't be dereferenced. With
    // an empty list begin equals end and the body never runs.
    for (auto it = map.end(); it != map.begin();) {
        --it;
        if (it->subscriber == h) {
            map.erase(it);
            return;
        }
    }
}

// Drops every entry of one list, and with each its Subscription. It therefore works alike for
// wrapped lists and for plain lists that hold the same subscriber several times.
template <class Map, class SdkEvent>
void Unhook(Map& map, SdkEvent&) {
    map.clear();
}

}  // namespace

using publisher::Events;

// Generates the add and remove pair for an event whose payload is one AdInfo. Name serves both as
// the method suffix and as the member of Events, so the two must be spelled alike. The wrapper is
// built in its own statement, so it copies h before h is moved into AddWrapped. Conversion happens
// on each raise, which keeps publisher::AdInfo away from subscribers.
#define WRAP_INFO(Name, MapName)                                                                           \
    void PeloraProxyImplementation::add_##Name(AdInfoHandler h) {                                         \
        auto w = [h](publisher::AdInfo info) { h(FromSdk(info)); };                                        \
        AddWrapped(MapName, Events::Name, std::move(h), std::move(w));                                     \
    }                                                                                                      \
    void PeloraProxyImplementation::remove_##Name(AdInfoHandler h) { RemoveWrapped(MapName, Events::Name, h); }

// A new event of this shape takes a row here, a Map<AdInfoHandler> member, and rows in the
// destructor and in WrappedCount. Nothing ties these lists together: a member left out of
// WrappedCount compiles and is simply reported as 0.
WRAP_INFO(onRewardedVideoAdClosedEvent, onRewardedVideoAdClosedEventFunctions)
WRAP_INFO(onRewardedVideoAdStartedEvent, onRewardedVideoAdStartedEventFunctions)
WRAP_INFO(onInterstitialAdShowSucceededEvent, onInterstitialAdShowSucceededEventFunctions)
WRAP_INFO(onInterstitialAdOpenedEvent, onInterstitialAdOpenedEventFunctions)
WRAP_INFO(onInterstitialAdClosedEvent, onInterstitialAdClosedEventFunctions)
WRAP_INFO(onRewardedVideoAdShowFailedEvent, onRewardedVideoAdShowFailedEventFunctions)
WRAP_INFO(onRewardedVideoAdClickedEvent, onRewardedVideoAdClickedEventFunctions)
WRAP_INFO(onInterstitialAdReadyEvent, onInterstitialAdReadyEventFunctions)
WRAP_INFO(onInterstitialAdLoadFailedEvent, onInterstitialAdLoadFailedEventFunctions)
WRAP_INFO(onInterstitialAdShowFailedEvent, onInterstitialAdShowFailedEventFunctions)
WRAP_INFO(onInterstitialAdClickedEvent, onInterstitialAdClickedEventFunctions)
WRAP_INFO(onBannerAdClickedEvent, onBannerAdClickedEventFunctions)
WRAP_INFO(onBannerAdLoadFailedEvent, onBannerAdLoadFailedEventFunctions)
WRAP_INFO(onBannerAdLoadedEvent, onBannerAdLoadedEventFunctions)
#undef WRAP_INFO

void PeloraProxyImplementation::add_onRewardedVideoAvailabilityChangedEvent(AvailabilityHandler h) {
    // Written out by hand because the payload has a bool ahead of the info, which WRAP_INFO can't
    // express. The flag passes through unchanged and only the info is converted.
    auto w = [h](bool available, publisher::AdInfo info) { h(available, FromSdk(info)); };
    AddWrapped(onRewardedVideoAvailabilityChangedEventFunctions, Events::onRewardedVideoAvailabilityChangedEvent,
               std::move(h), std::move(w));
}
// Pass a handler equal to the one added; the wrapper given to the SDK is never compared.
void PeloraProxyImplementation::remove_onRewardedVideoAvailabilityChangedEvent(AvailabilityHandler h) {
    RemoveWrapped(onRewardedVideoAvailabilityChangedEventFunctions, Events::onRewardedVideoAvailabilityChangedEvent, h);
}

void PeloraProxyImplementation::add_onRewardedVideoAdRewardedEvent(RewardedHandler h) {
    // Both payload parts are converted, the reward first, in the order the subscriber takes them.
    auto w = [h](publisher::VideoAdReward reward, publisher::AdInfo info) { h(FromSdk(reward), FromSdk(info)); };
    AddWrapped(registeredRewardedFunctions, Events::onRewardedVideoAdRewardedEvent, std::move(h), std::move(w));
}
// This list's name doesn't follow the event's name as the other wrapped lists do, so WrappedCount
// has to be asked for "registeredRewardedFunctions".
void PeloraProxyImplementation::remove_onRewardedVideoAdRewardedEvent(RewardedHandler h) {
    RemoveWrapped(registeredRewardedFunctions, Events::onRewardedVideoAdRewardedEvent, h);
}

// For events whose arguments need no conversion. Repeated adds each subscribe, so a caller that
// adds a handler twice must also remove it twice.
#define PLAIN(Name, H, List)                                                                              \
    void PeloraProxyImplementation::add_##Name(H h) { AddPlain(List, Events::Name, std::move(h)); }         \
    void PeloraProxyImplementation::remove_##Name(H h) { RemovePlain(List, Events::Name, h); }
PLAIN(onInitialized, VoidHandler, initializedSubscriptions_)
PLAIN(onBannerAdLeftApplicationEvent, VoidHandler, bannerLeftApplicationSubscriptions_)
PLAIN(onBannerAdScreenDismissedEvent, VoidHandler, bannerScreenDismissedSubscriptions_)
PLAIN(onBannerAdScreenPresentedEvent, TextHandler, bannerScreenPresentedSubscriptions_)
#undef PLAIN

PeloraProxyImplementation::~PeloraProxyImplementation() {
    // The wrappers capture the subscriber and not this object, so they don't depend on its
    // members. Clearing the lists here ends the registrations while the whole object still exists.
    Unhook(onRewardedVideoAdClosedEventFunctions, Events::onRewardedVideoAdClosedEvent);
    Unhook(onRewardedVideoAvailabilityChangedEventFunctions, Events::onRewardedVideoAvailabilityChangedEvent);
    Unhook(onRewardedVideoAdStartedEventFunctions, Events::onRewardedVideoAdStartedEvent);
    Unhook(registeredRewardedFunctions, Events::onRewardedVideoAdRewardedEvent);
    Unhook(onRewardedVideoAdShowFailedEventFunctions, Events::onRewardedVideoAdShowFailedEvent);
    Unhook(onRewardedVideoAdClickedEventFunctions, Events::onRewardedVideoAdClickedEvent);
    Unhook(onInterstitialAdReadyEventFunctions, Events::onInterstitialAdReadyEvent);
    Unhook(onInterstitialAdLoadFailedEventFunctions, Events::onInterstitialAdLoadFailedEvent);
    Unhook(onInterstitialAdShowSucceededEventFunctions, Events::onInterstitialAdShowSucceededEvent);
    Unhook(onInterstitialAdShowFailedEventFunctions, Events::onInterstitialAdShowFailedEvent);
    Unhook(onInterstitialAdClickedEventFunctions, Events::onInterstitialAdClickedEvent);
    Unhook(onInterstitialAdOpenedEventFunctions, Events::onInterstitialAdOpenedEvent);
    Unhook(onInterstitialAdClosedEventFunctions, Events::onInterstitialAdClosedEvent);
    Unhook(onBannerAdClickedEventFunctions, Events::onBannerAdClickedEvent);
    Unhook(onBannerAdLoadFailedEventFunctions, Events::onBannerAdLoadFailedEvent);
    Unhook(onBannerAdLoadedEventFunctions, Events::onBannerAdLoadedEvent);
    // The plain lists may hold equal subscribers several times; clearing takes out every one of
    // those adds.
    Unhook(initializedSubscriptions_, Events::onInitialized);
    Unhook(bannerLeftApplicationSubscriptions_, Events::onBannerAdLeftApplicationEvent);
    Unhook(bannerScreenDismissedSubscriptions_, Events::onBannerAdScreenDismissedEvent);
    Unhook(bannerScreenPresentedSubscriptions_, Events::onBannerAdScreenPresentedEvent);
}

// Looks a list up by the exact, case-sensitive name of its member. Two different subscribers give
// 2, the same one added twice gives 1. The four plain lists aren't covered, so 0 can mean an empty
// list, a plain list or an unknown name.
std::size_t PeloraProxyImplementation::WrappedCount(const std::string& n) const {
// #MapName turns the member's identifier into the text to compare with, so renaming a member also
// changes the name callers must pass.
#define COUNT(MapName) \
    if (n == #MapName) return MapName.size();
    COUNT(onRewardedVideoAdClosedEventFunctions)
    COUNT(onRewardedVideoAvailabilityChangedEventFunctions)
    COUNT(onRewardedVideoAdStartedEventFunctions)
    COUNT(registeredRewardedFunctions)
    COUNT(onRewardedVideoAdShowFailedEventFunctions)
    COUNT(onRewardedVideoAdClickedEventFunctions)
    COUNT(onInterstitialAdReadyEventFunctions)
    COUNT(onInterstitialAdLoadFailedEventFunctions)
    COUNT(onInterstitialAdShowSucceededEventFunctions)
    COUNT(onInterstitialAdShowFailedEventFunctions)
    COUNT(onInterstitialAdClickedEventFunctions)
    COUNT(onInterstitialAdOpenedEventFunctions)
    COUNT(onInterstitialAdClosedEventFunctions)
    COUNT(onBannerAdClickedEventFunctions)
    COUNT(onBannerAdLoadFailedEventFunctions)
    COUNT(onBannerAdLoadedEventFunctions)
#undef COUNT
    return 0;
}

// This and the calls below pass their arguments on in the same order and return the SDK's answer
// as it is. None checks IsInitialized first; the order of calls is up to the caller.
bool PeloraProxyImplementation::IsRewardedVideoAdAvailable(const std::string& id) { return Sdk().IsRewardedVideoAdAvailable(id); }
void PeloraProxyImplementation::ShowInterstitial(const std::string& name, const std::string& id) { Sdk().ShowInterstitial(name, id); }
bool PeloraProxyImplementation::IsInterstitialAvailable(const std::string& id) { return Sdk().IsInterstitialAvailable(id); }
void PeloraProxyImplementation::TrackDesignEvent(const std::string& name, float value) { Sdk().TrackDesignEvent(name, value); }
void PeloraProxyImplementation::ValidateIntegration() { Sdk().ValidateIntegration(); }
bool PeloraProxyImplementation::IsInitialized() { return Sdk().IsInitialized(); }
void PeloraProxyImplementation::ShowRewardedVideoAd(const std::string& name, const std::string& id) { Sdk().ShowRewardedVideoAd(name, id); }
void PeloraProxyImplementation::LoadBanner(BannerSize size, BannerPosition position, const std::string& id, float r,
                                           float g, float b, float a) {
    Sdk().LoadBanner(size, position, id, r, g, b, a);
}
void PeloraProxyImplementation::ShowBanner(const std::string& id) { Sdk().ShowBanner(id); }
void PeloraProxyImplementation::HideBanner(const std::string& id) { Sdk().HideBanner(id); }
void PeloraProxyImplementation::DestroyBanner(const std::string& id) { Sdk().DestroyBanner(id); }
// The consent setters forward at once and remember nothing, so the value can't be read back from
// the bridge.
void PeloraProxyImplementation::SetUserIsAboveRequiredAge(bool c) { Sdk().SetUserIsAboveRequiredAge(c); }
void PeloraProxyImplementation::SetTermsAndConditionsAcceptance(bool c) { Sdk().SetTermsAndConditionsAcceptance(c); }
void PeloraProxyImplementation::SetAnalyticsTrackingConsentGranted(bool c) { Sdk().SetAnalyticsTrackingConsentGranted(c); }
void PeloraProxyImplementation::SetTailoredAdsConsentGranted(bool c) { Sdk().SetTailoredAdsConsentGranted(c); }
void PeloraProxyImplementation::TrackInAppPurchaseEvent(const std::string& productId, const std::string& currencyCode,
                                                        double unitPrice, const std::string& transactionId,
                                                        const std::string& payload, bool restored) {
    Sdk().TrackInAppPurchaseEvent(productId, currencyCode, unitPrice, transactionId, payload, restored);
}
void PeloraProxyImplementation::TrackResourceEvent(ResourceFlowType flowType, const std::string& currency, float amount,
                                                   const std::string& itemType, const std::string& itemId) {
    Sdk().TrackResourceEvent(flowType, currency, amount, itemType, itemId);
}
// The three overloads differ in how many parts they take, and each calls the SDK overload of the
// same shape. Absent parts are thus left out, not sent as empty strings.
void PeloraProxyImplementation::TrackProgressionEvent(ProgressionStatus s, const std::string& p1, int score) {
    Sdk().TrackProgressionEvent(s, p1, score);
}
void PeloraProxyImplementation::TrackProgressionEvent(ProgressionStatus s, const std::string& p1, const std::string& p2,
                                                      int score) {
    Sdk().TrackProgressionEvent(s, p1, p2, score);
}
void PeloraProxyImplementation::TrackProgressionEvent(ProgressionStatus s, const std::string& p1, const std::string& p2,
                                                      const std::string& p3, int score) {
    Sdk().TrackProgressionEvent(s, p1, p2, p3, score);
}
void PeloraProxyImplementation::TrackErrorEvent(ErrorSeverity severity, const std::string& message) {
    Sdk().TrackErrorEvent(severity, message);
}
void PeloraProxyImplementation::TrackAdEvent(AdAction action, AdType type, const std::string& network,
                                             const std::string& id) {
    Sdk().TrackAdEvent(action, type, network, id);
}
// The data goes through ToSdk, the outward counterpart of the FromSdk conversions used for events.
void PeloraProxyImplementation::TrackAdRevenue(const AdRevenueData& data) { Sdk().TrackAdRevenue(ToSdk(data)); }
void PeloraProxyImplementation::TrackAttributionEvent(const std::string& name,
                                                      const std::map<std::string, std::string>* arguments) {
    // A null pointer becomes an empty map, so the SDK sees no difference between no arguments and
    // none filled in. A map that is given is copied into a temporary that lives until the call
    // returns.
    Sdk().TrackAttributionEvent(name, arguments ? *arguments : std::map<std::string, std::string>{});
}

}  // namespace PeloraExtension
