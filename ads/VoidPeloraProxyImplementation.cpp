/*
 * Plays the bridge without showing an ad. Show calls raise the bridge's own events from within the
 * call, so subscribers can run before it returns, and tracking calls become lines in the debug
 * log. Placement ids are ignored by the availability and show calls.
 */
#include "ads/VoidPeloraProxyImplementation.h"

#include "engine/Debug.h"
#include "engine/Format.h"

namespace PeloraExtension {

// The answer is whatever the field holds, the same for every placement, while interstitials always
// count as available.
bool VoidPeloraProxyImplementation::IsRewardedVideoAdAvailable(const std::string&) { return _isRewardedVideoAdAvailable; }
bool VoidPeloraProxyImplementation::IsInterstitialAvailable(const std::string&) { return true; }

void VoidPeloraProxyImplementation::ShowRewardedVideoAd(const std::string& placementName, const std::string&) {
    // Showing a rewarded video grants the reward straight away, and this is the only event raised.
    // The placement name fills both text values of the reward, with 1 as the last argument; the
    // AdInfo is built without that name.
    onRewardedVideoAdRewardedEvent.Raise(VideoAdReward(placementName, placementName, 1),
                                         AdInfo({}, AdType::RewardedVideo, AdPlacementType::Default));
}

void VoidPeloraProxyImplementation::ShowInterstitial(const std::string& placementName, const std::string&) {
    engine::Debug::Log(engine::Format("Show interstitial {0}", placementName));
    // One info, carrying the placement name, serves all three events. They are raised as opened,
    // show succeeded, closed, so a subscriber that resumes on closed has already had the other
    // two.
    const AdInfo info(placementName, AdType::Interstitial, AdPlacementType::Default);
    onInterstitialAdOpenedEvent.Raise(info);
    onInterstitialAdShowSucceededEvent.Raise(info);
    onInterstitialAdClosedEvent.Raise(info);
}

void VoidPeloraProxyImplementation::TrackResourceEvent(ResourceFlowType flowType, const std::string& currency,
                                                       float amount, const std::string& itemType,
                                                       const std::string& itemId) {
    engine::Debug::Log(engine::Format("Resource Event : {0}:{1}:{2}:{3}:{4}", publisher::ToString(flowType), currency,
                                      amount, itemType, itemId));
}

// The overloads log one, two or three parts with the score always last, so the number of fields in
// the line tells which was called.
void VoidPeloraProxyImplementation::TrackProgressionEvent(ProgressionStatus status, const std::string& p1, int score) {
    engine::Debug::Log(engine::Format("Progression Event : {0}:{1}:{2}", publisher::ToString(status), p1, score));
}

void VoidPeloraProxyImplementation::TrackProgressionEvent(ProgressionStatus status, const std::string& p1,
                                                          const std::string& p2, int score) {
    engine::Debug::Log(engine::Format("Progression Event : {0}:{1}:{2}:{3}", publisher::ToString(status), p1, p2, score));
}

void VoidPeloraProxyImplementation::TrackProgressionEvent(ProgressionStatus status, const std::string& p1,
                                                          const std::string& p2, const std::string& p3, int score) {
    engine::Debug::Log(
        engine::Format("Progression Event : {0}:{1}:{2}:{3}:{4}", publisher::ToString(status), p1, p2, p3, score));
}

void VoidPeloraProxyImplementation::TrackErrorEvent(ErrorSeverity severity, const std::string& message) {
    engine::Debug::Log(engine::Format("Error Event : {0}:{1}", publisher::ToString(severity), message));
}

void VoidPeloraProxyImplementation::TrackDesignEvent(const std::string& eventName, float eventValue) {
    engine::Debug::Log(engine::Format("Design Event : {0}:{1}", eventName, eventValue));
}

void VoidPeloraProxyImplementation::TrackAdEvent(AdAction action, AdType type, const std::string& network,
                                                 const std::string& placementId) {
    engine::Debug::Log(engine::Format("Ad Event : {0}:{1}:{2}:{3}", publisher::ToString(action), publisher::ToString(type),
                                      network, placementId));
}

void VoidPeloraProxyImplementation::TrackAdRevenue(const AdRevenueData& data) {
    engine::Debug::Log(engine::Format("Ad Revenue : {0}", data.ToString()));
}

void VoidPeloraProxyImplementation::TrackAttributionEvent(const std::string& eventName,
                                                          const std::map<std::string, std::string>* arguments) {
    // Null and empty arguments stay distinguishable in the log: null gives the name alone, an
    // empty map gives the name followed by "{}".
    if (!arguments) {
        engine::Debug::Log("Attribution Event : " + eventName);
        return;
    }
    std::string text = "{";
    for (const auto& [k, v] : *arguments) {
        // The text starts as a lone brace, so a size above 1 means a pair is already in it. The
        // separator therefore goes before every pair but the first, as in {a=1, b=2}; std::map
        // yields the pairs in key order.
        if (text.size() > 1) text += ", ";
        text += k + "=" + v;
    }
    text += "}";
    engine::Debug::Log(engine::Format("Attribution Event : {0}:{1}", eventName, text));
}

}  // namespace PeloraExtension
