#pragma once
// The publisher extension package's rewarded-video service: its state and the events a video
// raises from the click to the close.
#include <string>

#include "engine/Event.h"

namespace publisher {

class IRewardedVideoService {
public:
    virtual ~IRewardedVideoService() = default;

    virtual bool IsRewardedVideoAdAvailable() const = 0;
    virtual bool IsRewardedVideoAdShowing() const = 0;
    virtual std::string CurrentRewardedVideoAdPlacement() const = 0;

    // True when the video was started.
    virtual bool ShowRewardedVideo(const std::string& placement) = 0;
    virtual void InformAdVideoSuggested(const std::string& placement) = 0;

    engine::Event<const std::string&> OnRewardedVideoAdSuggested;
    engine::Event<const std::string&> OnRewardedVideoAdStarted;
    engine::Event<const std::string&> OnRewardedVideoAdOpened;
    engine::Event<const std::string&> OnRewardedVideoAdClicked;
    engine::Event<const std::string&> OnRewardedVideoAdClosed;
    engine::Event<const std::string&> OnRewardedVideoAdShowFailed;
    // (placement, amount, placement)
    engine::Event<const std::string&, int, const std::string&> OnRewardedVideoAdRewarded;
    engine::Event<bool> OnRewardedVideoAdShowingChanged;
    engine::Event<bool> OnRewardedVideoAvailabilityChanged;
};

}  // namespace publisher
