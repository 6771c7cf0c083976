/*
 * Decides when a rewarded-video button turns into a hot offer and counts how often it was
 * suggested. InitButtonState compares the stored count with the threshold, tells the listeners and
 * lets LogSuggestion move the count on. A click goes through AdManager::CallRewarded, and a
 * successful video returns to OnRewarded, which resets the count and sets the button up again.
 */
#include "ads/HotRvButtonModel.h"

#include <climits>

#include "ads/AdManager.h"
#include "ads/RemoteValues.h"
#include "engine/Debug.h"
#include "engine/Prefs.h"
#include "platform/publisher/Pelora.h"

using engine::Prefs;

namespace UI::Rvs {

std::string HotRvButtonModel::RvFullPlacementName() const {
    return _isHotRv ? HOT_PREFIX + RvName() : RvName();
}

int HotRvButtonModel::TimesSuggested() const {
    const int stored = Prefs::GetInt(SuggestedTimesKey(), 0);
    if (stored >= 0) return stored;
    // A negative count would match a negative threshold and make a switched-off offer hot.
    engine::Debug::LogWarning("HotRvButtonModel: negative " + SuggestedTimesKey() + ", counting from 0");
    return 0;
}

void HotRvButtonModel::SetTimesSuggested(int value) { Prefs::SetInt(SuggestedTimesKey(), value); }

// The first threshold holds until a hot offer has been rewarded once; after that the frequency
// takes its place. A hot offer that is shown but not taken does not switch it.
int HotRvButtonModel::Threshold() const {
    return Prefs::GetInt(FirstThresholdUsedKey(), 0) == 1 ? HotRvFrequency() : HotRvFirstThreshold();
}

bool HotRvButtonModel::CanUseRvReward() const {
    if (AdManager* ads = AdManager::Instance.get()) return ads->CanUseRvReward();
    engine::Debug::LogWarning("HotRvButtonModel: no AdManager; " + RvName() + " shows as unavailable");
    return false;
}

void HotRvButtonModel::InitButtonState() {
    // A negative threshold (the remote default -1) switches the hot offer off.
    const int threshold = Threshold();
    // With a threshold of 3, the suggestions at counts 0, 1 and 2 are ordinary and the next one is
    // hot. A threshold of 0 is hot from the start.
    _isHotRv = threshold >= 0 && TimesSuggested() == threshold;
    const bool available = CanUseRvReward();
    engine::Ref<HotRvButtonModel> self(this);
    OnRvButtonStateChanged(_isHotRv, available);
    if (!self) return;  // a listener destroyed the button
    // LogSuggestion reads this field, so it is set first; an unavailable reward is neither logged
    // nor counted.
    _isRewardAvailable = available;
    LogSuggestion();
}

void HotRvButtonModel::LogSuggestion() {
    if (!_isRewardAvailable) return;
    if (AdManager* ads = AdManager::Instance.get()) ads->LogRvSuggested(RvFullPlacementName());
    // A hot offer that was shown restarts the count, taken or not.
    const int times = TimesSuggested();
    // The count stops at INT_MAX, because adding one more would overflow.
    SetTimesSuggested(_isHotRv ? 0 : (times == INT_MAX ? times : times + 1));
}

void HotRvButtonModel::OnRvButtonClicked() {
    AdManager* ads = AdManager::Instance.get();
    if (!ads) {
        engine::Debug::LogWarning("HotRvButtonModel: no AdManager; the video for " + RvFullPlacementName() +
                                  " is not requested");
        return;
    }
    engine::Ref<HotRvButtonModel> self(this);
    const std::string placement = RvFullPlacementName();
    // The callback holds a Ref, not a bare this, because the button may be destroyed while the
    // video plays.
    ads->CallRewarded(placement, [self, placement] {
        if (HotRvButtonModel* model = self.get())
            model->OnRewarded();
        else
            engine::Debug::LogWarning("HotRvButtonModel: the button of " + placement + " was gone when its video ended");
    });
}

void HotRvButtonModel::OnRewarded() {
    // Kept in a local because listeners need the state of the offer just taken, while
    // InitButtonState below works out a new one.
    const bool hot = _isHotRv;
    if (hot) Prefs::SetInt(FirstThresholdUsedKey(), 1);
    SetTimesSuggested(0);
    engine::Ref<HotRvButtonModel> self(this);
    OnRvRewarded(hot);
    if (!self) return;
    InitButtonState();
}

void HotRvButtonModel::RewardedVideoAvailabilityChanged(bool, publisher::AdInfo) {
    const bool available = CanUseRvReward();
    engine::Ref<HotRvButtonModel> self(this);
    OnRvButtonStateChanged(_isHotRv, available);
    // The listeners hear of each report, but only a changed answer goes on to LogSuggestion.
    // Repeated reports of the same state would otherwise raise the count without a new offer.
    if (!self || available == _isRewardAvailable) return;
    _isRewardAvailable = available;
    LogSuggestion();
}

void HotRvButtonModel::OnEnable() {
    publisher::Events::onRewardedVideoAvailabilityChangedEvent.Add(this, &HotRvButtonModel::RewardedVideoAvailabilityChanged);
    // The first enable comes before Start, which makes the first suggestion.
    if (_isInitialized) InitButtonState();
}

void HotRvButtonModel::Start() {
    _isInitialized = true;
    InitButtonState();
}

void HotRvButtonModel::OnDisable() {
    // Matches the Add in OnEnable, so a disabled button gets no reports and a re-enabled one is
    // not added twice.
    publisher::Events::onRewardedVideoAvailabilityChangedEvent.Remove(this, &HotRvButtonModel::RewardedVideoAvailabilityChanged);
}

// Both thresholds default to -1, so this button makes no hot offers until remote values switch
// them on.
int EoLMultiplierRvButtonModel::HotRvFirstThreshold() const {
    return ads::RemoteInt("I_RV_REWARDMULTIPLIER_HOT_FIRSTTHRESHOLD", -1);
}

int EoLMultiplierRvButtonModel::HotRvFrequency() const {
    return ads::RemoteInt("I_RV_REWARDMULTIPLIER_HOT_FREQUENCY", -1);
}

}  // namespace UI::Rvs
