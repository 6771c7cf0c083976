/*
 * Decides when an interstitial may run, hands rewarded requests on, silences the listener while an
 * ad is open and tracks the banner. Awake claims the single instance and hooks the SDK events.
 * After that Update adds run time to RunnerTime, while the rewarded event resets it and writes the
 * preferences that the pacing tests read back. CallInterstitial, CanShowInterstitial and
 * InterCallable share ReadPacing and GameLevel, and use timer mode when the level interval is zero
 * or less, level mode otherwise. The subscriptions capture a bare this, so OnDestroy has to drop
 * them.
 */
#include "ads/AdManager.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "ads/RemoteValues.h"
#include "ads/platform/AdManager.h"
#include "ads/platform/AdName.h"
#include "engine/DateTime.h"
#include "engine/Debug.h"
#include "engine/Format.h"
#include "engine/Prefs.h"
#include "engine/Singleton.h"
#include "engine/StoredTime.h"
#include "engine/Time.h"
#include "engine/WallClock.h"
#include "frame/CameraController.h"
#include "frame/GameManager.h"
#include "frame/UIManager.h"
#include "rewards/IAPUiManager.h"
#include "rewards/factory/FactoryManager.h"
#include "metagame/DayManager.h"
#include "platform/publisher/Analytics.h"
#include "platform/publisher/Pelora.h"

using engine::Prefs;

engine::Ref<AdManager> AdManager::Instance;

namespace {

publisher::Pelora& Sdk() { return publisher::Pelora::Instance(); }

// The level the main scene started with; its preference while no main scene runs.
int GameLevel() {
    if (GameManager* gm = GameManager::Instance.get()) return gm->GameLevel;
    return Prefs::GetInt("Level");
}

// Exactly 1 counts as owned here, and interstitials follow this test. The banner follows NoAdsAny,
// which accepts any nonzero value.
bool NoAdsOwned() { return Prefs::GetInt("NoAd") == 1 || Prefs::GetInt("NoAdTimed") == 1; }
bool NoAdsAny() { return Prefs::GetInt("NoAd") != 0 || Prefs::GetInt("NoAdTimed") != 0; }

// Without a day counter the answer is day 0, so ReadPacing then picks the day-zero interval.
int DaysSinceFirstLaunch() {
    if (DayManager* d = DayManager::Instance()) return d->ElapsedDaysSinceFirstLaunch();
    engine::Debug::LogWarning("AdManager: no day counter in the scene, counting day 0");
    return 0;
}

// The limits for one pacing decision. The level fields apply in level mode and the seconds fields
// in timer mode; intervalLevels also selects the mode, and firstLevel holds in both.
struct Pacing {
    int firstLevel, rvCooldownLevels, intervalLevels, rvCooldownSeconds, intervalSeconds;
};

// The values are read again at each call. The initialisers follow the field order of Pacing, and
// since all fields are int, reordering them would swap limits without a compile error.
Pacing ReadPacing(bool perDayInterval) {
    Pacing p{ads::RemoteInt("I_FIRST_IS", 6), ads::RemoteInt("I_RV_COOLDOWN", 2), ads::RemoteInt("I_IS_INTERVAL", 0),
             ads::RemoteInt("I_RV_COOLDOWNTIMER", 120), ads::RemoteInt("I_IS_INTERVALTIMER", 70)};
    // The per-day value replaces only intervalSeconds; the cooldown after a rewarded video stays
    // the same on all days. Day 1 takes the DAY_ONE value, and day 5 falls to the default branch.
    if (perDayInterval && ads::RemoteBool("B_TIMER_INTERSTITIAL_DAY_ENABLE", false)) {
        switch (DaysSinceFirstLaunch()) {
            case 0: p.intervalSeconds = ads::RemoteInt("I_TIMER_INTERSTITIAL_DAY_ZERO", 70); break;
            case 1: p.intervalSeconds = ads::RemoteInt("I_TIMER_INTERSTITIAL_DAY_ONE", 70); break;
            case 2: p.intervalSeconds = ads::RemoteInt("I_TIMER_INTERSTITIAL_DAY_TWO", 70); break;
            default: p.intervalSeconds = ads::RemoteInt("I_TIMER_INTERSTITIAL_DAY_THREE_PLUS", 70); break;
        }
    }
    return p;
}

bool BottomBarMenusEnabled() { return ads::RemoteBool("B_BOTTOMBAR_ENABLED", false); }
bool ShouldShowBannerWithBottomBar() { return ads::RemoteBool("B_BOTTOMBAR_WITHBANNER", true); }

// The instant of the last rewarded video; year 1 when none is stored or the text is no tick count.
engine::DateTime LastRvWatchedDate() {
    // A missing key reads as "0", which is the same instant as the fallback for unreadable text.
    // The time since then is so long that ordinary second limits are passed.
    auto t = engine::DateTime::FromTicksText(Prefs::GetString("LastRvWatchedDate", "0"), engine::DateTimeKind::Local);
    return t ? *t : engine::DateTime(0, engine::DateTimeKind::Local);
}

}  // namespace

void AdManager::Awake() {
    // The copy returns before it hooks anything and keeps owner_ false, which turns its OnEnable,
    // Update, pause and quit handlers into no-ops until it is gone.
    if (Instance && Instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    transform()->SetParent(nullptr);
    engine::ClaimFirst(Instance, this);
    // OnEnable subscribes the reward handler only when this is set, so Awake has to run before it.
    owner_ = true;

    using publisher::Events;
    availabilitySub_ = Events::onRewardedVideoAvailabilityChangedEvent.Subscribe(
        [this](bool status, publisher::AdInfo info) { RewardedVideoAvailabilityChangedEvent(status, info); });
    interOpenedSub_ = Events::onInterstitialAdOpenedEvent.Subscribe([this](publisher::AdInfo i) { OnAdOpened(i); });
    rewardedStartedSub_ = Events::onRewardedVideoAdStartedEvent.Subscribe([this](publisher::AdInfo i) { OnAdOpened(i); });
    interClosedSub_ = Events::onInterstitialAdClosedEvent.Subscribe([this](publisher::AdInfo i) { OnAdClosed(i); });
    rewardedClosedSub_ = Events::onRewardedVideoAdClosedEvent.Subscribe([this](publisher::AdInfo i) { OnAdClosed(i); });

    // Both kinds of high-value ad are loaded ahead of need. If the SDK is not up yet, the same two
    // loads wait for its initialized event.
    if (Sdk().IsInitialized()) {
        Sdk().LoadHighValueRewardedVideo();
        Sdk().LoadHighValueInterstitial();
    } else {
        initializedSub_ = Events::onInitialized.Subscribe([this] {
            Sdk().LoadHighValueRewardedVideo();
            Sdk().LoadHighValueInterstitial();
        });
    }

    // Tested once, at start: with the banner switched off or a no-ads preference set, this object
    // does not listen for level loads at all.
    if (ads::RemoteBool("B_ENABLE_BANNER", true) && !NoAdsAny())
        levelLoadedSub_ = GameManager::LevelLoaded.Subscribe([this](int level) { GameManagerOnLevelLoaded(level); });

    Prefs::SetInt("SessionLevel", Prefs::GetInt("Level"));
    RunnerTime = Prefs::GetFloat("Last_IsTime", 0.0f);
    // A NaN would survive each addition in Update and fail each >= test, so no interstitial would
    // pass the timer again. A negative value would stretch the wait.
    if (!std::isfinite(RunnerTime) || RunnerTime < 0) {
        engine::Debug::LogWarning("AdManager: unreadable Last_IsTime, starting from 0");
        RunnerTime = 0;
    }
    engine::Debug::Log("Day = " + std::to_string(DaysSinceFirstLaunch()));
}

// Only the kept instance books rewards: a copy that is being destroyed must not count them twice.
void AdManager::OnEnable() {
    if (!owner_) return;
    rewardedSub_ = publisher::Events::onRewardedVideoAdRewardedEvent.Subscribe(
        [this](publisher::VideoAdReward r, publisher::AdInfo i) { OnRewardedVideoAdRewardedEvent(r, i); });
}

// While the component is disabled a finished video is not booked. The subscriptions made in Awake
// stay until OnDestroy.
void AdManager::OnDisable() { rewardedSub_.Reset(); }

void AdManager::Update() {
    if (owner_ && InRunner) RunnerTime += engine::Time::deltaTime();
}

// Runs on quit only. A pause stores just the run time, so LAST_LOGIN holds the moment of the last
// orderly quit.
void AdManager::SaveState() const {
    Prefs::SetFloat("Last_IsTime", RunnerTime);
    Prefs::SetString("LAST_LOGIN", engine::ToStoredText(engine::WallClock::Now()));
}

// A phone may end a paused app without a quit, so the run time is kept at every pause too.
void AdManager::OnApplicationPause(bool paused) {
    if (owner_ && paused) Prefs::SetFloat("Last_IsTime", RunnerTime);
}

void AdManager::OnApplicationQuit() {
    if (owner_) SaveState();
}

// The handlers go with the destruction, not with the memory released at the end of the frame.
void AdManager::OnDestroy() {
    for (engine::Subscription* sub : {&initializedSub_, &availabilitySub_, &interOpenedSub_, &rewardedStartedSub_,
                                      &interClosedSub_, &rewardedClosedSub_, &rewardedSub_, &levelLoadedSub_})
        sub->Reset();
    // A duplicate being destroyed must not clear the pointer to the kept instance.
    if (Instance.get() == this) Instance = nullptr;
}

// Repeats the whole pacing test and then shows the ad, so callers need not ask CanShowInterstitial
// first. State is written only on the paths that request an ad.
void AdManager::CallInterstitial(const std::string& InterstitialName) {
    if (NoAdsOwned()) return;
    const Pacing p = ReadPacing(true);
    const int level = GameLevel();
    if (level < p.firstLevel) return;

    // With the default values this timer branch is the one in use. After an interstitial the next
    // passes at 70 seconds of run time; a rewarded video in between restarts the clock and raises
    // the limit to 120.
    if (p.intervalLevels <= 0) {
        // The flag is set by a rewarded video and cleared by the first interstitial after it, so
        // the longer cooldown applies once and the normal interval returns.
        if (Prefs::GetInt("RvWatchedTimer") != 0) {
            if (RunnerTime < static_cast<float>(p.rvCooldownSeconds)) {
                engine::Debug::Log("No Is RVInterval Timer");
                return;
            }
            // The clock restarts with the request itself; timer mode does not ask the SDK whether
            // an ad is loaded.
            RunnerTime = 0;
            TryShowInterstitial(InterstitialName);
            Prefs::SetInt("RvWatchedTimer", 0);
        } else if (RunnerTime >= static_cast<float>(p.intervalSeconds)) {
            RunnerTime = 0;
            TryShowInterstitial(InterstitialName);
        } else {
            engine::Debug::Log("No Is Interval Timer");
        }
        return;
    }

    // With a cooldown of 2 and a rewarded video at level 10, level 11 is refused and level 12 gets
    // past this test.
    if (level < p.rvCooldownLevels + Prefs::GetInt("LastWatchedRewardedLevel")) {
        engine::Debug::Log("Advertisement watched at that level");
        return;
    }
    // With an interval of 3 and the last interstitial at level 10, levels 11 and 12 are refused
    // and 13 passes.
    if (level < p.intervalLevels + Prefs::GetInt("LastWatchedInterLevel")) {
        engine::Debug::Log("No Is Interval");
        return;
    }
    // Tested before the level is stored, so a missing ad does not use up the interval and a later
    // call at the same level may still succeed.
    if (!Sdk().IsInterstitialAvailable()) {
        engine::Debug::Log("Ad is not ready");
        return;
    }
    // Once stored, a second call at this level is refused, because the interval is at least 1 in
    // this branch.
    Prefs::SetInt("LastWatchedInterLevel", level);
    TryShowInterstitial(InterstitialName);
}

// Example for timer mode with the default limits: 100 seconds after a rewarded video the answer is
// false while RvWatchedTimer is set, since 120 are needed, and true once it is cleared, since 70
// are enough.
bool AdManager::CanShowInterstitial() const {
    if (NoAdsOwned()) return false;
    const Pacing p = ReadPacing(true);
    const int level = GameLevel();
    if (level < p.firstLevel) return false;

    if (p.intervalLevels <= 0) {
        // If the device clock was set back past the stored instant, the difference is negative and
        // fails any positive limit.
        const double seconds = (engine::WallClock::Now() - LastRvWatchedDate()).TotalSeconds();
        if (Prefs::GetInt("RvWatchedTimer") != 0) return seconds >= p.rvCooldownSeconds;
        if (seconds >= p.intervalSeconds) return true;
        engine::Debug::Log("No Is Interval Timer");
        return false;
    }
    // The same limits as in CallInterstitial, turned from refusals into conditions. The SDK is
    // asked last, only when the levels already allow an ad.
    return level >= p.rvCooldownLevels + Prefs::GetInt("LastWatchedRewardedLevel") &&
           level >= p.intervalLevels + Prefs::GetInt("LastWatchedInterLevel") && Sdk().IsInterstitialAvailable();
}

// Uses the common interval, not the per-day one, and tests neither the no-ads preferences nor the
// SDK. AdBreakInterstitial adds the no-ads test itself, and CallInterstitial decides again with
// the per-day interval, so true here does not promise an ad.
bool AdManager::InterCallable() const {
    const Pacing p = ReadPacing(false);
    const int level = GameLevel();
    if (level < p.firstLevel) return false;

    if (p.intervalLevels <= 0) {
        if (Prefs::GetInt("RvWatchedTimer") != 0) {
            if (RunnerTime >= static_cast<float>(p.rvCooldownSeconds)) return true;
            engine::Debug::Log("No Is RVInterval Timer");
            return false;
        }
        if (RunnerTime >= static_cast<float>(p.intervalSeconds)) return true;
        engine::Debug::Log("No Is Interval Timer");
        return false;
    }
    if (level < p.rvCooldownLevels + Prefs::GetInt("LastWatchedRewardedLevel")) {
        engine::Debug::Log("Advertisement watched at that level");
        return false;
    }
    if (level < p.intervalLevels + Prefs::GetInt("LastWatchedInterLevel")) {
        engine::Debug::Log("No Is Interval");
        return false;
    }
    return true;
}

// Does no pacing and writes no pacing state, so a direct caller passes over the level and timer
// limits. The ordinary ad is the fallback when the high-value one is switched off or not loaded.
void AdManager::TryShowInterstitial(const std::string& placementName) {
    if (ads::RemoteInt("I_HIGH_VALUE_AD_IS", 0) != 0 && Sdk().IsHighValueInterstitialAvailable())
        Sdk().ShowHighValueInterstitial(placementName);
    else
        Sdk().ShowInterstitial(placementName);
}

void AdManager::TryShowRewardedVideo(const std::string& placementName) {
    if (ads::RemoteInt("I_HIGH_VALUE_AD_RV", 0) != 0 && Sdk().IsHighValueRewardedVideoAvailable())
        Sdk().ShowHighValueRewardedVideo(placementName);
    else
        Sdk().ShowRewardedVideoAd(placementName);
}

void AdManager::CallRewarded(const std::string& RewardedName, std::function<void()> rewardedAction) {
    engine::Debug::LogError("RewardedName:" + RewardedName);
    const ZQTOOL::ADNAME slot = ZQTOOL::AdNameHelp::GetAdName(RewardedName);
    // The action is moved into the callback, which may outlive this call, so whatever the action
    // captures has to stay valid until the video ends. An empty action is accepted and simply not
    // run.
    ZQTOOL::AdManager::Instance().OpenAd(slot, [action = std::move(rewardedAction)](bool success) {
        if (success && action) action();
    });
}

bool AdManager::HasSkipRvTickets() const {
    return Prefs::GetInt("SkipRv") > 0 || Prefs::GetInt("UnlimitedSkipRv") == 1;
}

int AdManager::WatchedRVs() const { return Prefs::GetInt("WatchedRVs", 0); }
void AdManager::SetWatchedRVs(int value) { Prefs::SetInt("WatchedRVs", value); }

// One source is enough. A skip ticket makes the reward usable even when no video is loaded.
bool AdManager::CanUseRvReward() const {
    const bool hv = ads::RemoteInt("I_HIGH_VALUE_AD_RV", 0) == 1 && Sdk().IsHighValueRewardedVideoAvailable();
    return hv || Sdk().IsRewardedVideoAdAvailable() || HasSkipRvTickets();
}

// Reports an offer only when the player could take it up. With a high-value video loaded and no
// ticket it is logged as HighValue; a ticket turns the same offer into Default.
void AdManager::LogRvSuggested(const std::string& placementName) {
    const bool hv = ads::RemoteInt("I_HIGH_VALUE_AD_RV", 0) == 1 && Sdk().IsHighValueRewardedVideoAvailable();
    const bool rv = Sdk().IsRewardedVideoAdAvailable();
    const bool t = HasSkipRvTickets();
    if (!rv && !hv && !t) return;
    publisher::Analytics::RewardedAdSuggested(
        placementName, hv && !t ? publisher::AdPlacementType::HighValue : publisher::AdPlacementType::Default);
}

void AdManager::StartAdBreak() { StartCoroutine(AdBreakInterstitial()); }

engine::Routine AdManager::AdBreakInterstitial() {
    co_await engine::NextFrame();
    // Asked before the panel opens, so no countdown starts for an ad that the pacing already rules
    // out.
    if (!InterCallable() || NoAdsOwned()) co_return;
    // The UI hub is looked up again at each step, because it may go away during the waits and a
    // pointer kept across them could dangle.
    auto setText = [](int seconds) {
        if (UIManager* ui = UIManager::Instance.get()) ui->SetAdBreakText("Break Time In " + std::to_string(seconds) + "s");
    };
    if (UIManager* ui = UIManager::Instance.get()) {
        ui->SetAdBreakActive(true);
        ui->AdBreakTrigger("Show");
    }
    setText(adBreakDuration);
    co_await engine::WaitForSeconds(0.5f);
    // The first number is set before the half-second wait and again here, so a duration of 3 shows
    // 3, 2, 1 over 3.5 seconds. A duration of zero or less skips the loop and goes on to the
    // interstitial.
    for (int i = adBreakDuration; i > 0; --i) {
        setText(i);
        co_await engine::WaitForSeconds(1.0f);
    }
    if (UIManager* ui = UIManager::Instance.get()) ui->AdBreakTrigger("Close");
    CallInterstitial("AdBreak");
    // The panel stays active for half a second after the Close trigger and is switched off only
    // then.
    co_await engine::WaitForSeconds(0.5f);
    if (UIManager* ui = UIManager::Instance.get()) ui->SetAdBreakActive(false);
}

void AdManager::RewardedVideoAvailabilityChangedEvent(bool status, publisher::AdInfo) {
    // Stored before the event is raised, so a listener that reads the field sees the new value.
    AdsIsAvaible = status;
    OnRewardedAdAvaibleChanged(status);
}

void AdManager::OnAdOpened(publisher::AdInfo) { SetAudioListener(false); }

void AdManager::OnAdClosed(publisher::AdInfo) { SetAudioListener(true); }

void AdManager::SetAudioListener(bool on) {
    if (CameraController* rig = CameraController::Instance.get()) rig->SetAudioListenerState(on);
    else engine::Debug::Log(std::string("AdManager: no camera rig; the audio listener stays ") + (on ? "on" : "off"));
}

void AdManager::OnRewardedVideoAdRewardedEvent(publisher::VideoAdReward reward, publisher::AdInfo info) {
    // Factory videos count here too; only the pacing below leaves them out.
    SetWatchedRVs(WatchedRVs() + 1);
    // The factory's own videos leave the run's pacing and the sound alone.
    const bool inFactory = FactoryManager::instance != nullptr;
    if (!inFactory) {
        // Feeds both modes: the level is for level mode, the flag and the clock for timer mode.
        // The clock must restart along with the flag, or 200 seconds of earlier run time would
        // pass the 120-second cooldown at once.
        Prefs::SetInt("LastWatchedRewardedLevel", GameLevel());
        Prefs::SetInt("RvWatchedTimer", 1);
        RunnerTime = 0;
    }
    // Written as tick text because LastRvWatchedDate parses that form. Factory videos set it too,
    // so they move the wall-clock test of CanShowInterstitial.
    Prefs::SetString("LastRvWatchedDate", engine::WallClock::Now().TicksText());
    engine::Debug::Log(engine::Format("Video reward completed: {0}. Placement ID : {1}", reward.rewardName,
                                      info.PlacementId));
    if (!inFactory) SetAudioListener(true);
}

void AdManager::GameManagerOnLevelLoaded(int) {
    ads::RemoteInt("I_BANNER_MIN_LEVEL", 1);  // read as the game always has; it decides nothing
    // The banner gives way only when the bottom bar menus are on and set to run without it. The
    // flag changes before the event because listeners such as BetterBannerSafeAreaHelper read it
    // there.
    if (IsBannerShown && BottomBarMenusEnabled() && !ShouldShowBannerWithBottomBar()) {
        Sdk().HideBanner();
        IsBannerShown = false;
        OnBannerStateChanged(false);
    }
}

void AdManager::OnBannerAdLoadedEvent(publisher::AdInfo) {
    if (NoAdsAny()) return;
    // A loaded banner shows at once unless the bottom bar menus exclude it; then it is only marked
    // as pending, and OnRunStarted shows it.
    if (!BottomBarMenusEnabled() || ShouldShowBannerWithBottomBar()) {
        ShowBanner();
        IsLoadedBannerPending = false;
    } else {
        IsLoadedBannerPending = true;
    }
}

void AdManager::ShowBanner() {
    Sdk().ShowBanner();
    // Set before the event: the layout helper answers the event by reading this flag and asking
    // for the banner height.
    IsBannerShown = true;
    OnBannerStateChanged(true);
    const bool running = GameManager::Instance && GameManager::Instance->Running;
    // With the bottom bar menus on, the shop's button is shown only during a run; without them it
    // comes with the banner.
    if (IAPUiManager* shop = IAPUiManager::Instance.get()) shop->SetNoAdBannerButton(!BottomBarMenusEnabled() || running);
}

void AdManager::OnRunStarted() {
    if (IsLoadedBannerPending) ShowBanner();
}

// Destroys the banner, unlike the level-loaded handler, which only hides it. Listeners are told
// last, when the flag is already false.
void AdManager::CloseBannerAd() {
    if (IAPUiManager* shop = IAPUiManager::Instance.get()) shop->SetNoAdBannerButton(false);
    IsBannerShown = false;
    Sdk().DestroyBanner();
    OnBannerStateChanged(false);
}

float AdManager::GetBannerHeight() {
    try {
        // A height of 350 comes back as 300, and 120 is unchanged.
        return std::min(Sdk().GetBannerHeight(), 300.0f);
    } catch (const std::exception& e) {
        engine::Debug::LogWarning(std::string("AdManager: banner height unavailable: ") + e.what());
        return 200.0f;
    }
}
