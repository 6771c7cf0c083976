/*
 * Declares the popup together with the two interfaces it is steered by: one supplies the showing
 * rules, the other stops and resumes play. The popup owns one object of each and asks them anew at
 * each check, so a changed setting counts from the next check on. A default for the gameplay side
 * is created with the popup, but config starts null, and until one is set no rule passes. The
 * static members outlive a single popup, so they carry over when it is created again.
 */
#pragma once
// The no-internet popup: covers the game with a no-connection panel when the device is offline, at
// moments chosen by its check modes, with a try-again button that checks again after 1 s of real
// time and an optional close button; it may stop the gameplay's time while open. It exists only
// when the remote value "I_FORCED_INTERNET_OPEN" is not 0.
#include <memory>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace VorlaGames::Internal::MetaSystems {

// Powers of two, so modes combine as bits: Once | Level is 1 | 4 = 5.
enum class ForceInternetPopupCheckMode { None = 0, Once = 1, Timer = 2, Level = 4 };
constexpr ForceInternetPopupCheckMode operator|(ForceInternetPopupCheckMode a, ForceInternetPopupCheckMode b) {
    return static_cast<ForceInternetPopupCheckMode>(static_cast<int>(a) | static_cast<int>(b));
}
// True when the two share a bit: for a set of 5, Timer gives 5 & 2 = 0 and fails, Level gives 5 &
// 4 = 4 and passes. Asking for None answers false for each set.
constexpr bool HasFlag(ForceInternetPopupCheckMode set, ForceInternetPopupCheckMode flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}

// StartAtLevel is the lowest level at which a rule may pass. CheckTimer counts seconds of unscaled
// time since the last opening, LevelsInterval counts levels since the stored one. Enabled is read
// in Awake as well, where it decides whether the object stays active.
class IForceInternetPopupConfig {
public:
    virtual ~IForceInternetPopupConfig() = default;
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool v) = 0;
    virtual int StartAtLevel() const = 0;
    virtual void SetStartAtLevel(int v) = 0;
    virtual bool ForceStableConnection() const = 0;
    virtual void SetForceStableConnection(bool v) = 0;
    virtual bool ShowAtLaunch() const = 0;
    virtual void SetShowAtLaunch(bool v) = 0;
    virtual ForceInternetPopupCheckMode CheckMode() const = 0;
    virtual void SetCheckMode(ForceInternetPopupCheckMode v) = 0;
    virtual bool StopGameplay() const = 0;
    virtual void SetStopGameplay(bool v) = 0;
    virtual int CheckTimer() const = 0;
    virtual void SetCheckTimer(int v) = 0;
    virtual int LevelsInterval() const = 0;
    virtual void SetLevelsInterval(int v) = 0;
};

// Off until enabled. With the other defaults an offline player sees the popup from level 2 on, a
// single time, and without a close button. checkTimer and levelsInterval have no effect until
// checkMode contains Timer or Level.
class DefaultForceInternetPopupConfig : public IForceInternetPopupConfig {
public:
    bool enabled = false;
    int startAtLevel = 2;
    bool forceStableConnection = true;
    bool showAtLaunch = true;
    ForceInternetPopupCheckMode checkMode = ForceInternetPopupCheckMode::Once;
    bool stopGameplay = false;
    int checkTimer = 30;
    int levelsInterval = 1;

    bool Enabled() const override { return enabled; }
    void SetEnabled(bool v) override { enabled = v; }
    int StartAtLevel() const override { return startAtLevel; }
    void SetStartAtLevel(int v) override { startAtLevel = v; }
    bool ForceStableConnection() const override { return forceStableConnection; }
    void SetForceStableConnection(bool v) override { forceStableConnection = v; }
    bool ShowAtLaunch() const override { return showAtLaunch; }
    void SetShowAtLaunch(bool v) override { showAtLaunch = v; }
    ForceInternetPopupCheckMode CheckMode() const override { return checkMode; }
    void SetCheckMode(ForceInternetPopupCheckMode v) override { checkMode = v; }
    bool StopGameplay() const override { return stopGameplay; }
    void SetStopGameplay(bool v) override { stopGameplay = v; }
    int CheckTimer() const override { return checkTimer; }
    void SetCheckTimer(int v) override { checkTimer = v; }
    int LevelsInterval() const override { return levelsInterval; }
    void SetLevelsInterval(int v) override { levelsInterval = v; }
};

// The gameplay flag is told from outside through SetIsInGameplay, not measured. Stop comes once at
// an opening that the timer caused during gameplay and is paired with Resume in Close; UpdatePause
// comes on each frame while the popup is open and the flag is set.
class IForceInternetPopupStopGameplayBehaviour {
public:
    virtual ~IForceInternetPopupStopGameplayBehaviour() = default;
    virtual bool IsInGameplay() const = 0;
    virtual void SetIsInGameplay(bool v) = 0;
    virtual void Stop() = 0;
    virtual void Resume() = 0;
    virtual void UpdatePause() = 0;
};

class DefaultStopGameplayBehaviour : public IForceInternetPopupStopGameplayBehaviour {
public:
    bool IsInGameplay() const override { return isInGameplay_; }
    void SetIsInGameplay(bool v) override { isInGameplay_ = v; }
    void Stop() override;
    // Back to 1, not to the scale before: a 0 left by an ad's pause must not stay.
    void Resume() override;
    void UpdatePause() override;

private:
    // The popup's Awake turns this on when it has a config, so a game with menus has to clear it
    // there itself.
    bool isInGameplay_ = false;
};

class UIForceInternetPopup : public engine::Component {
public:
    // The first popup to pass Awake; later ones destroy themselves while it lives. Empty again
    // after its OnDestroy.
    static inline engine::Ref<UIForceInternetPopup> Instance;
    // Static, so a popup created again in the same run does not get a second launch chance.
    static inline bool _openedAtLaunch = false;

    static constexpr const char* HasShownAtLeastOnceKey = "ForceInternet_HasShownAtLeastOnce";
    static constexpr const char* TryAgainCountKey = "ForceInternet_TryAgainCount";
    static constexpr const char* PreviousShownLevelKey = "ForceInternet_PreviousShownLevel";
    static constexpr float TryAgainWaitSeconds = 1.0f;

    // Scene-set.
    std::vector<engine::Ref<engine::GameObject>> content;
    // This panel and the checking panel take turns: TryAgain swaps them for the wait and back, and
    // SetVisible returns to this one.
    engine::Ref<engine::GameObject> noConnectionPanel;
    engine::Ref<engine::GameObject> checkingConnectionPanel;
    // Hidden while ForceStableConnection is on, which leaves a successful try as the player's way
    // out.
    engine::Ref<engine::GameObject> closeButton;
    bool dontDestroyOnLoad = false;
    // Editor-only connection simulation.
    bool simulateConnectionLostInEditor = true;
    // Counts only in the Linux editor with the simulation on; then false means connected, whatever
    // the real network does.
    bool connectionLost = false;
    // May be null: SetVisible then shows the close button, and a try closes the popup in either
    // case.
    std::unique_ptr<IForceInternetPopupConfig> config;
    std::unique_ptr<IForceInternetPopupStopGameplayBehaviour> stopGameplayBehaviour =
        std::make_unique<DefaultStopGameplayBehaviour>();
    // Holds back Update, and with it the timer and the open time, until loading ends.
    // OnEnteredLevel does not look at it.
    bool loadingBarOpen = false;

    IForceInternetPopupConfig* Config() const { return config.get(); }
    IForceInternetPopupStopGameplayBehaviour* StopGameplayBehaviour() const { return stopGameplayBehaviour.get(); }
    static int HasShownAtLeastOnce();
    static int TryAgainCount();
    static int PreviousShownLevel();

    bool IsOpened() const;
    bool IsConnected() const;
    bool CanShowGlobal() const;
    bool CanShowOnce() const;
    bool CanShowLevel() const;
    bool CanShowTimer() const;
    int CurrentLevel() const { return _currentLevel; }
    float TimeOpened() const { return _timeOpened; }

    void OnEnteredLevel(int level);
    void OnCloseClicked();
    void OnTryAgainClicked();
    // Connected: hides the content and answers true; else opens the popup (once) and answers false.
    bool CheckInternet();
    void Close();
    void SetVisible(bool visible);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine TryAgain();

    int _currentLevel = 0;
    // Length of the current or last opening in seconds. It keeps its value after Close and returns
    // to 0 at the next opening.
    float _timeOpened = 0;
    // Starts at 0, so the first timer popup comes no sooner than CheckTimer seconds after loading.
    // It is held at 0 while the popup is open.
    float _elapsedTimeSinceLastOpening = 0;
    // Remembers that this opening stopped play, so that Close does not touch the time scale for
    // one that did not.
    bool _stopGameplayWhenOpened = false;
    engine::Subscription loadingFinished_;
};

}  // namespace VorlaGames::Internal::MetaSystems
