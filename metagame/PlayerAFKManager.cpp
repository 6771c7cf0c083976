/*
 * Measures how long the player has been idle and, after a visible countdown, asks the game to show
 * an interstitial. Two timers run in sequence: idle time up to `afkTimer`, then the countdown up
 * to `isTimer`. `Awake` claims the single instance and hooks the ad events, and `Update` does
 * nothing until `Initialize` has supplied the parameters and callbacks. Ads, application pauses
 * and focus loss go through `SetIsPaused`, which freezes the time scale and later restores it.
 */
#include "metagame/PlayerAFKManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Debug.h"
#include "engine/Format.h"
#include "engine/Singleton.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "metagame/MetaServices.h"

namespace VorlaGames::Internal::MetaSystems {
namespace {

constexpr const char* kId = PackageInfo_AFKTimer::Id;

// Wraps a member function as an ad handler that holds a reference instead of a bare pointer, so a
// late ad event does nothing once the reference yields null.
template <void (PlayerAFKManager::*Method)(PeloraExtension::AdInfo)>
PeloraExtension::AdInfoHandler Guarded(PlayerAFKManager* self) {
    engine::Ref<PlayerAFKManager> ref(self);
    return PeloraExtension::AdInfoHandler(std::function<void(PeloraExtension::AdInfo)>([ref](PeloraExtension::AdInfo info) {
        if (PlayerAFKManager* m = ref.get()) (m->*Method)(std::move(info));
    }));
}

}  // namespace

void PlayerAFKManager::Awake() {
    // A duplicate leaves here with `subscribed_` unset, so its `OnDestroy` removes no handlers.
    if (!engine::ClaimFirst(Instance, this)) return;
    // The label text is rebuilt each frame of the countdown; the reserved room avoids repeated
    // allocation.
    _adsTimerText.reserve(32);
    HideCountdown();
    // Needed before the first `SetIsPaused(false)`, which writes this value back as the time
    // scale.
    _savedTimeScale = engine::Time::timeScale();

    // Kept as members because removal in `OnDestroy` has to pass the same handlers that were
    // added.
    interstitialOpened_ = Guarded<&PlayerAFKManager::OnInterstitialOpened>(this);
    interstitialClosed_ = Guarded<&PlayerAFKManager::OnInterstitialClosed>(this);
    rewardedStarted_ = Guarded<&PlayerAFKManager::OnRewardedVideoStarted>(this);
    rewardedClosed_ = Guarded<&PlayerAFKManager::OnRewardedVideoClosed>(this);
    PeloraExtension::IEvents& events = PeloraExtension::PeloraProxy::Events();
    events.add_onInterstitialAdOpenedEvent(interstitialOpened_);
    events.add_onInterstitialAdClosedEvent(interstitialClosed_);
    events.add_onRewardedVideoAdStartedEvent(rewardedStarted_);
    events.add_onRewardedVideoAdClosedEvent(rewardedClosed_);
    subscribed_ = true;

    MetaServices::PackageAnalyticsInstalled(kId);
}

void PlayerAFKManager::OnDestroy() {
    // Only the registered instance clears the slot, so destroying a duplicate leaves the real one
    // in place.
    if (Instance.get() == this) Instance = nullptr;
    if (!subscribed_) return;
    subscribed_ = false;
    PeloraExtension::IEvents& events = PeloraExtension::PeloraProxy::Events();
    events.remove_onInterstitialAdOpenedEvent(interstitialOpened_);
    events.remove_onInterstitialAdClosedEvent(interstitialClosed_);
    events.remove_onRewardedVideoAdStartedEvent(rewardedStarted_);
    events.remove_onRewardedVideoAdClosedEvent(rewardedClosed_);
}

void PlayerAFKManager::Initialize(PlayerAFKParameters p, std::function<bool()> canShowInterstitial,
                                  std::function<bool()> canCountAfkTimer,
                                  std::function<void(const std::string&)> showInterstitial) {
    parameters = p;
    _canShowInterstitial = std::move(canShowInterstitial);
    _canCountAfkTimer = std::move(canCountAfkTimer);
    _showInterstitial = std::move(showInterstitial);
    // Starts from the running state, which also arms the saving of the time scale for the next
    // pause.
    SetIsPaused(false);
    ResetTimers();
    MetaServices::PackageAnalyticsEnabled(kId, parameters.enabled);
    if (!parameters.enabled) gameObject()->SetActive(false);
    _initialized = true;
    ++initializeCount_;
}

void PlayerAFKManager::SetIsPaused(bool paused) {
    _isPaused = paused;
    if (paused) {
        HideCountdown();
        ResetTimers();
        // Saves the scale on the first of several overlapping pauses. If an ad opens at scale 1
        // and focus is then lost, the second call would read 0 and save that; the flag keeps the
        // 1. Pauses are not counted, so a single unpause resumes.
        if (_needsToSaveTimeScale) {
            _savedTimeScale = engine::Time::timeScale();
            _needsToSaveTimeScale = false;
            engine::Debug::Log(engine::Format("Saving time scale to {0}", _savedTimeScale));
        }
        engine::Time::SetTimeScale(0);
    } else {
        engine::Time::SetTimeScale(_savedTimeScale);
        _needsToSaveTimeScale = true;
        engine::Debug::Log(engine::Format("Restoring time scale to {0}", _savedTimeScale));
    }
}

void PlayerAFKManager::SetCurrentAfkTimer(float seconds) {
    currentAfkTimer = seconds;
    // Falling below the idle threshold also cancels the countdown, so the next one starts at its
    // full length.
    if (seconds < parameters.afkTimer) currentIsTimer = 0;
}

float PlayerAFKManager::RemainingTime() const { return std::max(parameters.isTimer - currentIsTimer, 0.0f); }

bool PlayerAFKManager::CanShowInterstitial() const {
    // The show callback is required, while a missing `_canShowInterstitial` counts as consent.
    if (!_showInterstitial) return false;
    return _canShowInterstitial ? _canShowInterstitial() : true;
}

bool PlayerAFKManager::CanCountAfkTimer() const {
    // A held button or a touch is activity and overrules the game's own callback.
    if (engine::Input::GetMouseButton(0) || engine::Input::touchCount() > 0) return false;
    return _canCountAfkTimer ? _canCountAfkTimer() : true;
}

bool PlayerAFKManager::ShowInterstitial(const std::string& placement) const {
    if (!_showInterstitial) return false;
    _showInterstitial(placement);
    return true;
}

void PlayerAFKManager::ResetTimers() {
    currentAfkTimer = 0;
    currentIsTimer = 0;
}

void PlayerAFKManager::HideCountdown() {
    if (engine::GameObject* ui = countdownUi.get()) ui->SetActive(false);
}

bool PlayerAFKManager::CountdownShown() const {
    engine::GameObject* ui = countdownUi.get();
    return ui && ui->activeSelf();
}

void PlayerAFKManager::Update() {
    if (!_initialized) return;
    if (_isPaused) {
        ResetTimers();
        return;
    }
    const float scale = engine::Time::timeScale();
    // Real seconds, whatever the slow or fast motion; at time scale 0 the timers hold.
    const float realStep = scale > 0 ? engine::Time::deltaTime() / scale : 0;
    if (CanCountAfkTimer()) {
        if (scale > 0) SetCurrentAfkTimer(currentAfkTimer + realStep);
    } else {
        SetCurrentAfkTimer(0);
    }
    const bool canShow = CanShowInterstitial();
    // Only the countdown is cleared. The idle time stays, so a full countdown begins as soon as
    // showing is possible again.
    if (!canShow) currentIsTimer = 0;

    // With `afkTimer` 10 and `isTimer` 5, the label appears after 10 idle seconds and the ad is
    // requested after about 15.
    if (currentAfkTimer >= parameters.afkTimer && canShow) {
        if (scale > 0) currentIsTimer += realStep;
        if (!CountdownShown()) {
            if (engine::GameObject* ui = countdownUi.get()) ui->SetActive(true);
            MetaServices::PackageAnalyticsSuggested(kId, true);
        }
        _adsTimerText.clear();
        _adsTimerText += "Ads in ";
        // Rounded up, so 0.2 seconds left still reads 1 and 0 is reached only when the time is
        // over.
        _adsTimerText += std::to_string(static_cast<int>(std::ceil(RemainingTime())));
        if (engine::Text* label = countdownText.get()) label->SetText(_adsTimerText);
        if (RemainingTime() <= 0) {
            HideCountdown();
            MetaServices::PackageAnalyticsTriggered(kId);
            MetaServices::PackageAnalyticsSuggested(kId, false);
            // Reset before the request, so the next attempt needs a whole idle period again,
            // whether or not an ad opens.
            ResetTimers();
            engine::Debug::Log(Placement);
            ShowInterstitial(Placement);
        }
    } else if (CountdownShown()) {
        // Reached when the countdown is up but its conditions no longer hold, through player
        // activity or because showing became impossible; both are reported as an interaction.
        HideCountdown();
        MetaServices::PackageAnalyticsInteracted(kId);
        MetaServices::PackageAnalyticsSuggested(kId, false);
    }
}

void PlayerAFKManager::OnApplicationPause(bool paused) {
    // `SetIsPaused(false)` leaves the timers alone, so they are cleared here for the way back as
    // well.
    ResetTimers();
    SetIsPaused(paused);
}

void PlayerAFKManager::OnApplicationFocus(bool focused) {
    ResetTimers();
    // Focus is the inverse of pause, hence the negation.
    SetIsPaused(!focused);
}

void PlayerAFKManager::OnApplicationQuit() { ResetTimers(); }

void PlayerAFKManager::OnInterstitialOpened(PeloraExtension::AdInfo) {
    ResetTimers();
    engine::Debug::Log("AFK IS opened");
    // Holds the game and its idle timers while the ad is open; the closed event releases them.
    SetIsPaused(true);
}

void PlayerAFKManager::OnInterstitialClosed(PeloraExtension::AdInfo) {
    ResetTimers();
    engine::Debug::Log("AFK IS closed");
    SetIsPaused(false);
}

void PlayerAFKManager::OnRewardedVideoStarted(PeloraExtension::AdInfo) {
    ResetTimers();
    engine::Debug::Log("AFK RV started");
    SetIsPaused(true);
}

void PlayerAFKManager::OnRewardedVideoClosed(PeloraExtension::AdInfo) {
    ResetTimers();
    engine::Debug::Log("AFK RV closed");
    SetIsPaused(false);
}

}  // namespace VorlaGames::Internal::MetaSystems
