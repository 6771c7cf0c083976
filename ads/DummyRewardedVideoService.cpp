/*
 * Plays a whole rewarded video within one call, raising its events in order from clicked to closed
 * with a reward amount of 1.
 */
#include "ads/DummyRewardedVideoService.h"

bool DummyRewardedVideoService::ShowRewardedVideo(const std::string& placement) {
    placement_ = placement;
    // The fields change before the events that report them, so a listener asking the service gets
    // the matching answer.
    available_ = false;
    showing_ = true;
    // Copies: a listener may start another video and change the stored placement.
    const std::string p = placement;
    OnRewardedVideoAdClicked(p);
    OnRewardedVideoAdOpened(p);
    OnRewardedVideoAdStarted(p);
    OnRewardedVideoAdShowingChanged(true);
    OnRewardedVideoAvailabilityChanged(false);
    OnRewardedVideoAdRewarded(p, 1, p);
    OnRewardedVideoAdClosed(p);
    available_ = true;
    showing_ = false;
    OnRewardedVideoAdShowingChanged(false);
    OnRewardedVideoAvailabilityChanged(true);
    return true;
}

void DummyRewardedVideoService::InformAdVideoSuggested(const std::string& placement) { OnRewardedVideoAdSuggested(placement); }
