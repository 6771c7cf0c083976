#pragma once
// The idle-timer interstitial: after `afkTimer` seconds without a touch a countdown label
// ("Ads in " and the whole seconds left) comes up, and when `isTimer` seconds have run out the
// interstitial "AFK IS" is requested. Any touch cancels the countdown. The manager also freezes
// the time scale while an interstitial or rewarded video is on screen and while the app is paused
// or out of focus. The level flow hands it its settings and ad tests on every load of the main
// scene; the first copy lives for the process.
#include <functional>
#include <string>

#include "ads/PeloraProxy.h"
#include "engine/GameObject.h"
#include "engine/Singleton.h"
#include "engine/ui/Graphic.h"
#include "metagame/PlayerAFKParameters.h"

namespace VorlaGames::Internal::MetaSystems {

class PlayerAFKManager : public engine::Component {
public:
    static inline engine::Ref<PlayerAFKManager> Instance;
    static constexpr const char* Placement = "AFK IS";

    // Scene-set.
    engine::Ref<engine::GameObject> countdownUi;
    engine::Ref<engine::Text> countdownText;

    // canShowInterstitial: whether an interstitial may show now; canCountAfkTimer: whether idle
    // time may count now; showInterstitial: shows one for a placement name. The last call wins.
    void Initialize(PlayerAFKParameters parameters, std::function<bool()> canShowInterstitial,
                    std::function<bool()> canCountAfkTimer, std::function<void(const std::string&)> showInterstitial);

    bool IsInitialized() const { return _initialized; }
    int InitializeCount() const { return initializeCount_; }
    const PlayerAFKParameters& Parameters() const { return parameters; }

    bool IsPaused() const { return _isPaused; }
    void SetIsPaused(bool paused);
    float CurrentAfkTimer() const { return currentAfkTimer; }
    void SetCurrentAfkTimer(float seconds);
    float CurrentIsTimer() const { return currentIsTimer; }
    float RemainingTime() const;
    bool AfkThresholdReached() const { return currentAfkTimer >= parameters.afkTimer; }
    // False without a show callback; else the can-show callback's answer (true without one).
    bool CanShowInterstitial() const;
    // False while the pointer is held or a finger is down; else the can-count callback's answer
    // (true without one).
    bool CanCountAfkTimer() const;
    bool CanCount() const { return CanCountAfkTimer(); }
    // False when no show callback was given.
    bool ShowInterstitial(const std::string& placement) const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

    // Handlers of the bridge's ad events.
    void OnInterstitialOpened(PeloraExtension::AdInfo info);
    void OnInterstitialClosed(PeloraExtension::AdInfo info);
    void OnRewardedVideoStarted(PeloraExtension::AdInfo info);
    void OnRewardedVideoClosed(PeloraExtension::AdInfo info);

private:
    void ResetTimers();
    void HideCountdown();
    bool CountdownShown() const;

    bool _initialized = false;
    bool _isPaused = false;
    bool _needsToSaveTimeScale = true;
    float _savedTimeScale = 1;
    std::string _adsTimerText;
    std::function<bool()> _canShowInterstitial;
    std::function<bool()> _canCountAfkTimer;
    std::function<void(const std::string&)> _showInterstitial;
    float currentAfkTimer = 0;
    float currentIsTimer = 0;
    PlayerAFKParameters parameters;
    int initializeCount_ = 0;

    // The handlers given to the events source, kept to take them off again; each checks that this
    // manager still exists, so one left on a source that is no longer installed does nothing.
    PeloraExtension::AdInfoHandler interstitialOpened_, interstitialClosed_, rewardedStarted_, rewardedClosed_;
    bool subscribed_ = false;
};

}  // namespace VorlaGames::Internal::MetaSystems

// The level flow names it without the package's namespace.
using VorlaGames::Internal::MetaSystems::PlayerAFKManager;
