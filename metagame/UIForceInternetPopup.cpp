/*
 * Decides when an offline player gets the popup, opens it and closes it again. OnEnteredLevel
 * tests the launch, once and level rules and Update tests the timer; both call CheckInternet,
 * which opens only if IsConnected answers false. The history that the rules need is kept in
 * engine::Prefs, while the time counters live in the object. The close button and a finished
 * TryAgain both leave through Close, which undoes a Stop and reports the time spent. CanShowGlobal
 * compares against _currentLevel, so OnEnteredLevel has to run before a rule with a StartAtLevel
 * above 0 can pass.
 */
#include "metagame/UIForceInternetPopup.h"

#include "ads/PeloraProxy.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Format.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "frame/Kelmo.h"
#include "frame/Kontrol.h"
#include "metagame/MetaServices.h"

namespace VorlaGames::Internal::MetaSystems {
namespace {

constexpr const char* kId = PackageInfo_ForceInternetPopup::Id;

void Track(const std::string& name, float value) { PeloraExtension::PeloraProxy::Instance().TrackDesignEvent(name, value); }

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.get()) g->SetActive(on);
}

}  // namespace

void DefaultStopGameplayBehaviour::Stop() {
    engine::Debug::Log("Stop gameplay");
    engine::Time::SetTimeScale(0);
}

void DefaultStopGameplayBehaviour::Resume() {
    engine::Debug::Log("Resume gameplay");
    engine::Time::SetTimeScale(1);
}

// Repeated on each open frame during gameplay, so a scale that other code raised in the meantime
// goes back to 0.
void DefaultStopGameplayBehaviour::UpdatePause() { engine::Time::SetTimeScale(0); }

int UIForceInternetPopup::HasShownAtLeastOnce() { return engine::Prefs::GetInt(HasShownAtLeastOnceKey, 0); }
int UIForceInternetPopup::TryAgainCount() { return engine::Prefs::GetInt(TryAgainCountKey, 0); }
int UIForceInternetPopup::PreviousShownLevel() { return engine::Prefs::GetInt(PreviousShownLevelKey, 0); }

// Only the first content entry is asked, so it has to be one that SetVisible really shows and
// hides. With an empty list or a dead first entry the popup counts as closed.
bool UIForceInternetPopup::IsOpened() const {
    if (content.empty()) return false;
    engine::GameObject* first = content.front().get();
    return first && first->activeInHierarchy();
}

bool UIForceInternetPopup::IsConnected() const {
    if (simulateConnectionLostInEditor && engine::Application::platform() == engine::RuntimePlatform::LinuxEditor)
        return !connectionLost;
    return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

// The gate in front of each showing rule. The Once flag also limits the rules it is combined with:
// with Once and Level set, a first opening stores 1 and CanShowLevel fails from then on. The other
// rules rely on this call for their null check of config.
bool UIForceInternetPopup::CanShowGlobal() const {
    if (!config || !config->Enabled() || _currentLevel < config->StartAtLevel()) return false;
    return !HasFlag(config->CheckMode(), ForceInternetPopupCheckMode::Once) || HasShownAtLeastOnce() == 0;
}

bool UIForceInternetPopup::CanShowOnce() const {
    return CanShowGlobal() && HasFlag(config->CheckMode(), ForceInternetPopupCheckMode::Once) &&
           HasShownAtLeastOnce() == 0;
}

bool UIForceInternetPopup::CanShowLevel() const {
    if (!CanShowGlobal() || !HasFlag(config->CheckMode(), ForceInternetPopupCheckMode::Level)) return false;
    const int previous = PreviousShownLevel();
    // A previous level of 0 means no opening is stored yet. With a previous level of 5 and an
    // interval of 3, level 7 gives 2 and fails, level 8 gives 3 and passes. StartAtLevel passes
    // whatever the distance.
    return previous <= 0 || _currentLevel == config->StartAtLevel() || _currentLevel - previous >= config->LevelsInterval();
}

bool UIForceInternetPopup::CanShowTimer() const {
    if (!CanShowGlobal() || !HasFlag(config->CheckMode(), ForceInternetPopupCheckMode::Timer)) return false;
    // With StopGameplay off the timer must not interrupt play. The elapsed time goes on growing
    // meanwhile, so an overdue popup can come on the first frame outside gameplay.
    if (!config->StopGameplay() && stopGameplayBehaviour && stopGameplayBehaviour->IsInGameplay()) return false;
    return _elapsedTimeSinceLastOpening >= static_cast<float>(config->CheckTimer());
}

void UIForceInternetPopup::Awake() {
    // A second popup destroys itself and leaves Instance with the first; a remote value of 0
    // removes even the first.
    if ((Instance && Instance.get() != this) || Kelmo::ForcedInternetOpen().value() == 0) {
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
    if (config) {
        MetaServices::PackageAnalyticsInstalled(kId);
        MetaServices::PackageAnalyticsEnabled(kId, config->Enabled());
        if (stopGameplayBehaviour) stopGameplayBehaviour->SetIsInGameplay(true);
    }
    // An enabled popup keeps its object active and hides just the content, because Update must run
    // to count the timer. A disabled one is switched off whole.
    if (config && config->Enabled())
        SetVisible(false);
    else
        gameObject()->SetActive(false);
    if (Kontrol* kontrol = Kontrol::Instance.get(); kontrol && kontrol->IsLoading) {
        loadingBarOpen = true;
        // The callback holds a Ref instead of a bare this, so a popup gone before loading ends is
        // skipped.
        engine::Ref<UIForceInternetPopup> self(this);
        loadingFinished_ = kontrol->OnLoadingFinished.Subscribe([self] {
            if (UIForceInternetPopup* p = self.get()) p->loadingBarOpen = false;
        });
    }
    if (dontDestroyOnLoad) engine::DontDestroyOnLoad(gameObject());
}

void UIForceInternetPopup::OnDestroy() {
    // A duplicate destroyed in Awake also comes through here and must not clear the first popup's
    // entry.
    if (Instance.get() == this) Instance = nullptr;
    loadingFinished_.Reset();
}

void UIForceInternetPopup::SetVisible(bool visible) {
    // Awake may have switched the whole object off, and content under an inactive object would not
    // appear.
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    for (auto& c : content) Show(c, visible);
    if (!isActiveAndEnabled()) return;
    Show(noConnectionPanel, true);
    Show(checkingConnectionPanel, false);
    Show(closeButton, !(config && config->ForceStableConnection()));
}

void UIForceInternetPopup::Update() {
    if (loadingBarOpen) return;
    // Unscaled time, since Stop sets the scale to 0 and scaled time would stand still while the
    // popup is open.
    const float dt = engine::Time::unscaledDeltaTime();
    if (IsOpened()) {
        _timeOpened += dt;
        _elapsedTimeSinceLastOpening = 0;
        if (stopGameplayBehaviour && stopGameplayBehaviour->IsInGameplay()) stopGameplayBehaviour->UpdatePause();
        return;
    }
    _elapsedTimeSinceLastOpening += dt;
    if (CanShowTimer()) {
        // Must be set before CheckInternet, which reads it to decide on Stop. CanShowTimer lets
        // gameplay through only with StopGameplay on, so the flag follows that setting.
        if (stopGameplayBehaviour && stopGameplayBehaviour->IsInGameplay()) _stopGameplayWhenOpened = true;
        CheckInternet();
    }
}

void UIForceInternetPopup::OnEnteredLevel(int level) {
    // Stored first because the rules below read it.
    _currentLevel = level;
    if (config && ((CanShowGlobal() && config->ShowAtLaunch() && !_openedAtLaunch) || CanShowOnce() || CanShowLevel()))
        CheckInternet();
    // Set whether or not the popup came up: the launch chance belongs to the first level entered.
    // If that is level 1 with StartAtLevel 2, it is used up.
    _openedAtLaunch = true;
}

bool UIForceInternetPopup::CheckInternet() {
    if (IsConnected()) {
        SetVisible(false);
        return true;
    }
    // Keeps one opening from being stored, timed and tracked twice.
    if (IsOpened()) return false;
    SetVisible(true);
    engine::Prefs::SetInt(PreviousShownLevelKey, _currentLevel);
    engine::Prefs::SetInt(HasShownAtLeastOnceKey, 1);
    _elapsedTimeSinceLastOpening = 0;
    engine::Debug::Log("Kapandi");
    if (_stopGameplayWhenOpened && stopGameplayBehaviour) stopGameplayBehaviour->Stop();
    _timeOpened = 0;
    Track("ForceInternet:Opened", 0);
    MetaServices::PackageAnalyticsSuggested(kId, true);
    return false;
}

void UIForceInternetPopup::Close() {
    SetVisible(false);
    if (_stopGameplayWhenOpened && stopGameplayBehaviour) stopGameplayBehaviour->Resume();
    _stopGameplayWhenOpened = false;
    Track("ForceInternet:Closed", 0);
    Track("ForceInternet:TimeSpent", _timeOpened);
    MetaServices::PackageAnalyticsSuggested(kId, false);
}

void UIForceInternetPopup::OnCloseClicked() { Close(); }

void UIForceInternetPopup::OnTryAgainClicked() { StartCoroutine(TryAgain()); }

// A routine of this popup: it ends without closing when the popup goes during the wait.
engine::Routine UIForceInternetPopup::TryAgain() {
    // The count is stored, so it grows over all openings and is not reset by Close.
    const int count = TryAgainCount() + 1;
    engine::Prefs::SetInt(TryAgainCountKey, count);
    Track(engine::Format("{0}:TryAgainCount:Level_{1}", "ForceInternet", _currentLevel), static_cast<float>(count));
    MetaServices::PackageAnalyticsTriggered(kId);
    Show(noConnectionPanel, false);
    Show(checkingConnectionPanel, true);
    // Real time, because a wait on scaled time would not end while the scale is 0.
    co_await engine::WaitForSecondsRealtime(TryAgainWaitSeconds);
    Show(noConnectionPanel, true);
    Show(checkingConnectionPanel, false);
    const bool connected = IsConnected();
    // Without ForceStableConnection a try closes the popup even when still offline; with it, the
    // no-connection panel restored above stays up for another try.
    if (config && config->ForceStableConnection() && !connected) co_return;
    Close();
}

}  // namespace VorlaGames::Internal::MetaSystems
