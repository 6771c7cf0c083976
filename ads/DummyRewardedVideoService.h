#pragma once
// A stand-alone rewarded-video service whose every video succeeds at once. Nothing in the game
// creates one; it stands in where the publisher's extension service is wanted without ads.
#include <string>

#include "platform/publisher/IRewardedVideoService.h"

class DummyRewardedVideoService final : public publisher::IRewardedVideoService {
public:
    bool IsRewardedVideoAdAvailable() const override { return available_; }
    bool IsRewardedVideoAdShowing() const override { return showing_; }
    std::string CurrentRewardedVideoAdPlacement() const override { return placement_; }

    bool ShowRewardedVideo(const std::string& placement) override;
    void InformAdVideoSuggested(const std::string& placement) override;

private:
    bool available_ = true;
    bool showing_ = false;
    std::string placement_;
};
