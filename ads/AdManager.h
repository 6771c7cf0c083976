#pragma once
// The game's ad policy, one persistent object: paces the publisher's interstitials by levels or by
// seconds spent in runs, sends every rewarded request to the platform ad layer (the caller's action
// runs only after a successful video), keeps the rewarded bookkeeping on the publisher SDK's
// rewarded event, and keeps the publisher banner's state.
//
// Remote values are read through ads/RemoteValues.h. A call on a neighbour that is not in the game
// yet (the factory, the camera rig, the UI hub, the shop) is skipped with one log line.
#include <functional>
#include <string>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "platform/publisher/PeloraTypes.h"

class AdManager : public engine::Component {
public:
    static engine::Ref<AdManager> Instance;

    engine::Event<bool> OnRewardedAdAvaibleChanged;
    engine::Event<bool> OnBannerStateChanged;

    bool AdsIsAvaible = false;
    // A win clears it, a failed run does not: run time keeps counting on the screens after a
    // failed run until the next win.
    bool InRunner = false;
    // Seconds in runs since the last interstitial or rewarded video; kept across launches.
    float RunnerTime = 0;
    // Seconds of the ad-break countdown.
    int adBreakDuration = 3;
    bool IsBannerShown = false;
    bool IsLoadedBannerPending = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    // Paced interstitial; a refusal is only logged.
    void CallInterstitial(const std::string& InterstitialName);
    // The same test without effects. Timer mode measures wall-clock time since the last
    // rewarded video; it tests the SDK's interstitial availability only in level mode.
    bool CanShowInterstitial() const;
    // Pacing by levels or run time alone; logs why when false.
    bool InterCallable() const;
    // Shows an interstitial now (the high-value one when asked for and loaded).
    void TryShowInterstitial(const std::string& placementName);
    void TryShowRewardedVideo(const std::string& placementName);
    // Rewarded video on the platform ad layer; rewardedAction runs only after a successful video.
    void CallRewarded(const std::string& RewardedName, std::function<void()> rewardedAction);

    void LogRvSuggested(const std::string& placementName);
    bool CanUseRvReward() const;
    bool HasSkipRvTickets() const;
    int WatchedRVs() const;
    void SetWatchedRVs(int value);

    // The ad-break countdown, ending in the interstitial "AdBreak". StartAdBreak runs it on this
    // object, so it cannot outlive the policy.
    engine::Routine AdBreakInterstitial();
    void StartAdBreak();

    void ShowBanner();
    void OnRunStarted();
    void CloseBannerAd();
    // The SDK banner's height capped at 300; 200 when the SDK fails.
    static float GetBannerHeight();

    // Handlers of the publisher SDK's events and of the level-loaded event.
    void RewardedVideoAvailabilityChangedEvent(bool status, publisher::AdInfo info);
    void OnAdOpened(publisher::AdInfo info);
    void OnAdClosed(publisher::AdInfo info);
    void OnRewardedVideoAdRewardedEvent(publisher::VideoAdReward reward, publisher::AdInfo info);
    // The camera rig's listener: off while an ad plays.
    void SetAudioListener(bool on);
    void OnBannerAdLoadedEvent(publisher::AdInfo info);
    void GameManagerOnLevelLoaded(int level);

private:
    void SaveState() const;
    bool owner_ = false;
    engine::Subscription initializedSub_, availabilitySub_, interOpenedSub_, rewardedStartedSub_, interClosedSub_,
        rewardedClosedSub_, rewardedSub_, levelLoadedSub_;
};
