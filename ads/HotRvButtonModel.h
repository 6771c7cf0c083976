#pragma once
// A rewarded-video button that from time to time offers a better, "hot" reward. The model counts
// the suggestions of its placement (across launches, in the preference store), decides when the
// offer is hot from two remote thresholds, sends the request through the ad policy and tells its
// views and listeners the state and the result.
#include <string>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "platform/publisher/PeloraTypes.h"

namespace UI::Rvs {

class HotRvButtonModel : public engine::Component {
public:
    static constexpr const char* HOT_PREFIX = "Hot_";

    // (isHotRv, isAvailable), for the views.
    engine::Event<bool, bool> OnRvButtonStateChanged;
    // (isHotRv), raised only after a successful video.
    engine::Event<bool> OnRvRewarded;

    virtual std::string RvName() const = 0;
    virtual int HotRvFirstThreshold() const = 0;
    virtual int HotRvFrequency() const = 0;

    // "Hot_" + RvName while hot, else RvName.
    std::string RvFullPlacementName() const;
    // Suggestions since the last hot one or the last video; a negative stored count reads 0.
    int TimesSuggested() const;
    void SetTimesSuggested(int value);
    // HotRvFrequency once the first hot video was taken, else HotRvFirstThreshold.
    int Threshold() const;

    bool IsHotRv() const { return _isHotRv; }
    bool IsRewardAvailable() const { return _isRewardAvailable; }
    bool IsInitialized() const { return _isInitialized; }

    // The views' buttons call it: the rewarded request of the current placement.
    void OnRvButtonClicked();
    // Recomputes the hot state, tells the views and counts the suggestion.
    void InitButtonState();

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

protected:
    bool _isHotRv = false;
    bool _isRewardAvailable = false;
    bool _isInitialized = false;

private:
    std::string SuggestedTimesKey() const { return RvName() + "_SuggestedTimes"; }
    std::string FirstThresholdUsedKey() const { return RvName() + "_HotRv_FirstThresholdUsed"; }
    // AdManager.CanUseRvReward; false, with a log line, while there is no ad policy.
    bool CanUseRvReward() const;
    void LogSuggestion();
    void OnRewarded();
    void RewardedVideoAvailabilityChanged(bool status, publisher::AdInfo info);
};

// The multiplied claim of the level-complete screen.
class EoLMultiplierRvButtonModel : public HotRvButtonModel {
public:
    std::string RvName() const override { return "End_Level_Winning"; }
    int HotRvFirstThreshold() const override;
    int HotRvFrequency() const override;
};

}  // namespace UI::Rvs
