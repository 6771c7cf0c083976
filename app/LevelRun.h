#pragma once
// One level of the game played headless in this process: an in-memory prefs store, a fixed seed,
// no driver, the game booted to the level's home screen, the run started, autoplay steering it to
// its end, and the pages after it passed through to the next level's home screen. The level test
// and the benchmarks use it; the game never includes it.
#include <functional>
#include <memory>
#include <string>

#include "app/Autoplay.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
}
class UIManager;

namespace native {
class DesktopNative;
}

namespace app {

struct LevelRunSetup {
    // The stored "Level" and "sname" (the level file's index, 0-140).
    int level = 0;
    // The level's A/B file (I_NEW_LEVELS 1).
    bool abVariant = false;
    unsigned seed = 1;
    // Runs on the fresh prefs before the boot: the player's strength for the level, say.
    std::function<void()> beforeBoot;
    // Where the analytics log goes; empty: a fresh temporary folder, removed at the end.
    std::string dataDir;
};

// How a run ended.
enum class RunEnd {
    None,       // still running when the time was up
    Revive,     // the revive page
    HighScore,  // the high-score road: the rank step and the win page
    NewWeapon,  // every block broken: the new-weapon sequence
    Fail,       // the fail page
};
const char* RunEndName(RunEnd end);

struct RunOutcome {
    RunEnd end = RunEnd::None;
    // The player had reached the final stage when the run ended.
    bool inFinalStage = false;
    // The block reached (1 = the first) and the stage's blocks; 0 when none was reached.
    int block = 0;
    int blocks = 0;
    // Game seconds from the run's start to its end (or to the time limit).
    double seconds = 0;
    float endLineZ = 0;
};

class LevelRun {
public:
    explicit LevelRun(const LevelRunSetup& setup);
    ~LevelRun();
    LevelRun(const LevelRun&) = delete;
    LevelRun& operator=(const LevelRun&) = delete;

    // Steps until the level's home screen (or tap-to-play) is ready for the first tap. A level above
    // the start-up's limit of 120 is loaded as the level flow would, which is how players reach it.
    bool WaitForHome(double seconds = 30);
    // Taps "TAP TO PLAY" on the first level, else "BATTLE", and turns autoplay on.
    bool StartRun();
    // Plays until the run ends (the revive page, the rank step, the new-weapon sequence, the fail
    // page) or the game seconds run out.
    RunOutcome PlayToEnd(double seconds);
    // From the run's end: declines the revive, equips the new weapon, waits on the win page and
    // claims, until the next level's home screen shows. False when a page never came.
    bool FinishLevel(double seconds = 60);

    // The time limit the level test gives a run: the end line's z / 10 + 40 game seconds.
    static double TimeLimitFor(float endLineZ) { return endLineZ / 10.0 + 40.0; }
    float EndLineZ() const;

    // One frame: autoplay's input, then the engine's step.
    void Frame();

private:
    bool StepUntil(const std::function<bool()>& done, double seconds);
    bool TapButton(const char* page, const char* button);
    // Steps until the page's button with the text can be tapped and stood still for a frame.
    engine::GameObject* WaitSteady(engine::Ref<engine::GameObject> UIManager::*page, const char* text, double seconds);
    // Waits for it so, then taps it.
    bool TapSteady(engine::Ref<engine::GameObject> UIManager::*page, const char* text, double seconds);
    bool AnswerOffers();
    Autoplay autoplay_;
    int level_ = 0;
    std::string dataDir_;
    bool ownDataDir_ = false;
    std::shared_ptr<native::DesktopNative> native_;
};

}  // namespace app
