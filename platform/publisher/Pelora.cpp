/*
 * Simulates the SDK's ads, banner, consents and tracking in memory. A full-screen show checks
 * availability, sets the shared showing_ flag and opens the ad card; the card's callback clears
 * the flag and raises the closing events. Update runs once a frame, compares availability with
 * what it last reported and raises events for the differences. Tracking calls each build one event
 * and hand it to Analytics. StandIn::Start hooks the per-frame update and resets both the
 * configuration and the SDK before it loads remote values.
 */
#include "platform/publisher/Pelora.h"

#include <cstdlib>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "platform/publisher/AdCard.h"
#include "platform/publisher/Analytics.h"
#include "platform/publisher/Config.h"
#include "platform/publisher/StandIn.h"

namespace publisher {

// The events are listed by hand, so an event added to the hub needs a line here too, or its
// subscribers carry over from one test to the next.
void Events::ClearForTests() {
    onInitialized.Clear();
    onRewardedVideoAdClosedEvent.Clear();
    onRewardedVideoAvailabilityChangedEvent.Clear();
    onRewardedVideoAdStartedEvent.Clear();
    onRewardedVideoAdRewardedEvent.Clear();
    onRewardedVideoAdShowFailedEvent.Clear();
    onRewardedVideoAdClickedEvent.Clear();
    onInterstitialAdReadyEvent.Clear();
    onInterstitialAdLoadFailedEvent.Clear();
    onInterstitialAdShowSucceededEvent.Clear();
    onInterstitialAdShowFailedEvent.Clear();
    onInterstitialAdClickedEvent.Clear();
    onInterstitialAdOpenedEvent.Clear();
    onInterstitialAdClosedEvent.Clear();
    onBannerAdLeftApplicationEvent.Clear();
    onBannerAdScreenDismissedEvent.Clear();
    onBannerAdScreenPresentedEvent.Clear();
    onBannerAdClickedEvent.Clear();
    onBannerAdLoadFailedEvent.Clear();
    onBannerAdLoadedEvent.Clear();
}

// Built on the first call and kept until the program exits, so loaded flags and consents last
// until Reset clears them.
Pelora& Pelora::Instance() {
    static Pelora sdk;
    return sdk;
}

void Pelora::ValidateIntegration() { engine::Debug::Log("Pelora: integration valid (desktop stand-in)"); }

// The answer comes from Config, not from a field here, so Pelora::Reset alone does not change it.
bool Pelora::IsInitialized() const { return Config::initialized(); }

namespace {

// The id wins and the name is the fallback: ("shop", "p7") gives "p7", ("shop", "") gives "shop".
// Only the AdInfo of events uses this; the card and the shown records take the name.
std::string PlacementOf(const std::string& placementName, const std::string& placementId) {
    return placementId.empty() ? placementName : placementId;
}

// Read from the card's settings on each call, so a changed outcome counts from the next check. An
// outcome other than Unavailable counts as on, even one that ends without a reward.
bool RewardedOn() { return AdCard::rewardedOutcome() != RewardedOutcome::Unavailable; }
bool InterstitialOn() { return AdCard::interstitialOutcome() != InterstitialOutcome::Unavailable; }

}  // namespace

// The placement plays no part. showing_ is shared with interstitials, so while either kind is on
// its card both kinds are unavailable.
bool Pelora::IsRewardedVideoAdAvailable(const std::string&) const { return RewardedOn() && !showing_; }
void Pelora::ShowRewardedVideoAd(const std::string& name, const std::string& id) {
    ShowRewarded(name, id, AdPlacementType::Default);
}
// The load completes at once and a show does not use it up; only Reset clears the flag.
void Pelora::LoadHighValueRewardedVideo() { highValueRewardedLoaded_ = true; }
bool Pelora::IsHighValueRewardedVideoAvailable(const std::string& id) const {
    return highValueRewardedLoaded_ && IsRewardedVideoAdAvailable(id);
}
void Pelora::ShowHighValueRewardedVideo(const std::string& name, const std::string& id) {
    // A missing load is reported here; the remaining reasons for refusal are left to ShowRewarded,
    // so a failed call raises one failure event either way.
    if (!highValueRewardedLoaded_) {
        Events::onRewardedVideoAdShowFailedEvent(AdInfo(PlacementOf(name, id), AdType::RewardedVideo, AdPlacementType::HighValue));
        AdCard::RecordShown({"publisher", "rewarded", name, "unavailable"});
        return;
    }
    ShowRewarded(name, id, AdPlacementType::HighValue);
}

// Mirrors the rewarded check, including the shared showing_ flag.
bool Pelora::IsInterstitialAvailable(const std::string&) const { return InterstitialOn() && !showing_; }
void Pelora::ShowInterstitial(const std::string& name, const std::string& id) {
    ShowInter(name, id, AdPlacementType::Default);
}
void Pelora::LoadHighValueInterstitial() { highValueInterstitialLoaded_ = true; }
bool Pelora::IsHighValueInterstitialAvailable(const std::string& id) const {
    return highValueInterstitialLoaded_ && IsInterstitialAvailable(id);
}
void Pelora::ShowHighValueInterstitial(const std::string& name, const std::string& id) {
    if (!highValueInterstitialLoaded_) {
        Events::onInterstitialAdShowFailedEvent(AdInfo(PlacementOf(name, id), AdType::Interstitial, AdPlacementType::HighValue));
        AdCard::RecordShown({"publisher", "interstitial", name, "unavailable"});
        return;
    }
    ShowInter(name, id, AdPlacementType::HighValue);
}

// Both rewarded units end up here and differ only in the type their events carry. A refused show
// raises the failure event and leaves a record, and no card opens.
void Pelora::ShowRewarded(const std::string& name, const std::string& id, AdPlacementType type) {
    const AdInfo info(PlacementOf(name, id), AdType::RewardedVideo, type);
    if (!IsRewardedVideoAdAvailable(id)) {
        Events::onRewardedVideoAdShowFailedEvent(info);
        AdCard::RecordShown({"publisher", "rewarded", name, "unavailable"});
        return;
    }
    // Set before Open because the callback clears it; set afterwards, it could stay true for good
    // if the card answered inside Open.
    showing_ = true;
    // The callback copies info and name, as the reference parameters may be gone when the card
    // closes. The reward uses the name both as placement and as reward, with an amount of 1.
    AdCard::Open({"rewarded", name, "publisher"}, [this, info, name](AdCardResult r) {
        // Cleared before the events, so a listener to the reward or the close can already start
        // the next ad.
        showing_ = false;
        // Only a video watched to the end pays.
        if (r.completed) Events::onRewardedVideoAdRewardedEvent(VideoAdReward(name, name, 1), info);
        // Raised whether or not the video was completed, and after the reward, so a listener to
        // the close already knows if it was paid.
        Events::onRewardedVideoAdClosedEvent(info);
    });
    // The order started, rewarded, closed relies on the card answering after Open has returned.
    Events::onRewardedVideoAdStartedEvent(info);
}

// Follows the same path as ShowRewarded, but the card's result is ignored: an interstitial pays
// nothing, so each ending only raises the closed event.
void Pelora::ShowInter(const std::string& name, const std::string& id, AdPlacementType type) {
    const AdInfo info(PlacementOf(name, id), AdType::Interstitial, type);
    if (!IsInterstitialAvailable(id)) {
        Events::onInterstitialAdShowFailedEvent(info);
        AdCard::RecordShown({"publisher", "interstitial", name, "unavailable"});
        return;
    }
    showing_ = true;
    AdCard::Open({"interstitial", name, "publisher"}, [this, info](AdCardResult) {
        showing_ = false;
        Events::onInterstitialAdClosedEvent(info);
    });
    Events::onInterstitialAdOpenedEvent(info);
    Events::onInterstitialAdShowSucceededEvent(info);
}

// Only notes the request; the next Update marks the banner loaded and raises the event. Two loads
// before that update give one event, with the later placement. Position and colour are not used.
void Pelora::LoadBanner(BannerSize size, BannerPosition, const std::string& placementId, float, float, float, float) {
    bannerSize_ = size;
    bannerPlacement_ = placementId;
    bannerLoadPending_ = true;
}

// A repeated call while the banner is up does nothing, so each showing leaves one record. Without
// an id the placement of the last LoadBanner is recorded.
void Pelora::ShowBanner(const std::string& placementId) {
    if (bannerShown_) return;
    bannerShown_ = true;
    AdCard::RecordShown({"publisher", "banner", placementId.empty() ? bannerPlacement_ : placementId, "shown"});
}

// The loaded flag stays set, so a hidden banner can be shown again without another load.
void Pelora::HideBanner(const std::string&) { bannerShown_ = false; }

// Also cancels a load still waiting for Update, so no loaded event follows. Size and placement
// keep their last values.
void Pelora::DestroyBanner(const std::string&) {
    bannerShown_ = false;
    bannerLoaded_ = false;
    bannerLoadPending_ = false;
}

// Scales the height in dp by the screen's width, so the banner keeps its proportion to that width.
// BANNER on a 1080-pixel-wide screen gives 50 * 1080 / 411.43, about 131 pixels; RECTANGLE gives
// about 656.
float Pelora::GetBannerHeight() const {
    if (!bannerShown_) return 0;
    float dp = 50;
    switch (bannerSize_) {
        case BannerSize::BANNER:
        case BannerSize::SMART: dp = 50; break;
        case BannerSize::LARGE: dp = 90; break;
        case BannerSize::RECTANGLE: dp = 250; break;
    }
    // Density of a 1080-pixel-wide phone (411 dp wide).
    return dp * static_cast<float>(engine::Screen::width()) / 411.43f;
}

// Each of these setters stores its answer for consents() to return; until set, and again after
// Reset, an answer is false.
void Pelora::SetUserIsAboveRequiredAge(bool c) { consents_.aboveRequiredAge = c; }
void Pelora::SetTermsAndConditionsAcceptance(bool c) { consents_.termsAccepted = c; }
void Pelora::SetAnalyticsTrackingConsentGranted(bool c) { consents_.analyticsTracking = c; }
void Pelora::SetTailoredAdsConsentGranted(bool c) { consents_.tailoredAds = c; }

namespace {

// The common start of the tracking events: the type is the same for all, the name tells the kind,
// and the order of dims is part of the event's meaning.
AnalyticsEvent Design(std::string name, std::vector<std::string> dims) {
    AnalyticsEvent e;
    e.type = "design";
    e.name = std::move(name);
    e.dims = std::move(dims);
    return e;
}

}  // namespace

void Pelora::TrackInAppPurchaseEvent(const std::string& productId, const std::string& currencyCode, double unitPrice,
                                     const std::string& transactionId, const std::string& payload, bool restored) {
    AnalyticsEvent e = Design("in_app_purchase", {productId, currencyCode});
    e.value = unitPrice;
    e.attrs["transactionId"] = transactionId;
    e.attrs["payload"] = payload;
    e.attrs["restored"] = restored;
    Analytics::Record(std::move(e));
}

// The amount is recorded as given, without a sign for the direction; only the first dimension
// tells a source from a sink.
void Pelora::TrackResourceEvent(ResourceFlowType flowType, const std::string& currency, float amount,
                                const std::string& itemType, const std::string& itemId) {
    AnalyticsEvent e = Design("resource_event", {ToString(flowType), currency, itemType, itemId});
    e.value = amount;
    Analytics::Record(std::move(e));
}

// The overloads add one dimension per part and do not pad missing ones: Complete, "w1", "l3" with
// score 120 gives the dims Complete, w1, l3 and the value 120.
void Pelora::TrackProgressionEvent(ProgressionStatus status, const std::string& p1, int score) {
    AnalyticsEvent e = Design("progression_event", {ToString(status), p1});
    e.value = score;
    Analytics::Record(std::move(e));
}

void Pelora::TrackProgressionEvent(ProgressionStatus status, const std::string& p1, const std::string& p2, int score) {
    AnalyticsEvent e = Design("progression_event", {ToString(status), p1, p2});
    e.value = score;
    Analytics::Record(std::move(e));
}

void Pelora::TrackProgressionEvent(ProgressionStatus status, const std::string& p1, const std::string& p2,
                                   const std::string& p3, int score) {
    AnalyticsEvent e = Design("progression_event", {ToString(status), p1, p2, p3});
    e.value = score;
    Analytics::Record(std::move(e));
}

void Pelora::TrackErrorEvent(ErrorSeverity severity, const std::string& message) {
    Analytics::Record(Design("error_event", {ToString(severity), message}));
}

// Here the caller's text is the event's own name, where the other methods use a fixed one.
void Pelora::TrackDesignEvent(const std::string& eventName, float eventValue) {
    AnalyticsEvent e = Design(eventName, {});
    e.value = eventValue;
    Analytics::Record(std::move(e));
}

void Pelora::TrackAdEvent(AdAction action, AdType type, const std::string& network, const std::string& placementId) {
    Analytics::Record(Design("ad_event", {ToString(action), ToString(type), network, placementId}));
}

void Pelora::TrackAdRevenue(const AdRevenueData& d) {
    AnalyticsEvent e = Design("ad_revenue", {});
    e.value = d.Revenue;
    // The keys repeat the field names, including the SDK's spelling of AdPlacamentName. Revenue is
    // left out because it is the event's value. A field added to AdRevenueData needs an entry here
    // as well.
    e.attrs = {{"AdPlatform", d.AdPlatform},     {"Currency", d.Currency},
               {"NetworkName", d.NetworkName},   {"AdType", d.AdType},
               {"AdGroupType", d.AdGroupType},   {"ImpressionId", d.ImpressionId},
               {"AdPlacamentName", d.AdPlacamentName}, {"AdUnitId", d.AdUnitId},
               {"AdUnitName", d.AdUnitName},     {"AdGroupId", d.AdGroupId},
               {"AdGroupName", d.AdGroupName},   {"AdGroupPriority", d.AdGroupPriority},
               {"Precision", d.Precision},       {"PlacementId", d.PlacementId}};
    Analytics::Record(std::move(e));
}

// The given name becomes a dimension, not the name of the event; the arguments become attributes
// under their own keys.
void Pelora::TrackAttributionEvent(const std::string& eventName, const std::map<std::string, std::string>& arguments) {
    AnalyticsEvent e = Design("attribution_event", {eventName});
    for (const auto& [k, v] : arguments) e.attrs[k] = v;
    Analytics::Record(std::move(e));
}

void Pelora::Update() {
    const bool rewarded = IsRewardedVideoAdAvailable();
    // The last value starts at -1, which equals neither 0 nor 1, so the first update always
    // reports. A show makes availability drop and its close makes it rise, and each change seen by
    // an update raises an event.
    if (lastRewardedAvailable_ != static_cast<int>(rewarded)) {
        lastRewardedAvailable_ = rewarded;
        Events::onRewardedVideoAvailabilityChangedEvent(rewarded, AdInfo({}, AdType::RewardedVideo, AdPlacementType::Default));
    }
    const bool inter = IsInterstitialAvailable();
    if (lastInterstitialAvailable_ != static_cast<int>(inter)) {
        lastInterstitialAvailable_ = inter;
        // Only a rise is announced; a drop is just remembered, so that the next rise counts as new
        // and raises the ready event again.
        if (inter) Events::onInterstitialAdReadyEvent(AdInfo({}, AdType::Interstitial, AdPlacementType::Default));
    }
    if (bannerLoadPending_) {
        // Both flags change before the event: a listener sees the banner as loaded, and a
        // LoadBanner called from it stays pending for the next frame instead of being wiped.
        bannerLoadPending_ = false;
        bannerLoaded_ = true;
        Events::onBannerAdLoadedEvent(AdInfo(bannerPlacement_, AdType::Banner, AdPlacementType::Default));
    }
}

// Subscribers of Events are kept. The -1 values make the next Update report availability afresh. A
// new field with state needs a line here.
void Pelora::Reset() {
    Pelora& p = Instance();
    p.highValueRewardedLoaded_ = false;
    p.highValueInterstitialLoaded_ = false;
    p.bannerLoaded_ = false;
    p.bannerLoadPending_ = false;
    p.bannerShown_ = false;
    p.bannerSize_ = BannerSize::BANNER;
    p.bannerPlacement_.clear();
    p.lastRewardedAvailable_ = -1;
    p.lastInterstitialAvailable_ = -1;
    p.showing_ = false;
    p.consents_ = {};
}

void StandIn::Start(const StandInSettings& settings) {
    static bool hooked = false;
    // Start may run more than once, but the system is added only the first time; a second one
    // would update the SDK twice per frame.
    if (!hooked) {
        hooked = true;
        engine::Engine::AddSystem(engine::EnginePhase::EarlyUpdate, [] { StandIn::Update(); }, -900);
    }
    // Resetting comes before the file is loaded, as the other order would discard the values just
    // read.
    Config::Reset();
    Pelora::Reset();
    // The file named in the settings wins over the environment variable; with neither, no file is
    // loaded.
    std::string file = settings.remoteConfigFile;
    if (file.empty())
        if (const char* env = std::getenv("IRONVALE_REMOTE_CONFIG")) file = env;
    if (!file.empty()) Config::LoadFile(file);
    Config::SetReadyMode(settings.ready, settings.readySeconds);
}

void StandIn::Update() {
    // Config goes first, so listeners called by the SDK's update see this frame's configuration
    // state.
    Config::Update(engine::Time::unscaledTimeAsDouble());
    Pelora::Instance().Update();
}

}  // namespace publisher
