#pragma once
// One run of the game on a data folder: applies the options, opens the prefs, boots the first
// scene, and starts again (after the quit path, or as after a crash) without leaving the process.
#include <functional>
#include <memory>
#include <string>

#include "app/Options.h"

namespace native {
class DesktopNative;
}

namespace app {

class Game {
public:
    // registerScenes fills the build list (scenes::RegisterBuildList for the game).
    Game(Options options, std::function<void()> registerScenes);

    // False with the reason when the game cannot start (an unknown first scene).
    bool Start(std::string* error);
    // The quit path: quit notifications, the pause notification, then the prefs are saved.
    void QuitPath();
    // Tears the scenes down; with graceful the quit path runs first.
    void Stop(bool graceful);
    // Stop, then start again with the same options and data folder.
    bool Restart(bool graceful, std::string* error);

    // While a full-screen ad card holds, no game time passes: ticks the card with real elapsed time,
    // sleeping a little per round, until it closes (headless).
    static void HoldWhileAdShows();
    // One round of the same for a loop that must keep running (the window): true while the card holds.
    static bool TickAdCard(double realSeconds);

    const Options& options() const { return options_; }
    bool running() const { return running_; }
    // The phone's native SDK side as this run sees it.
    native::DesktopNative* nativeSide() const { return native_.get(); }

private:
    void ApplyOptions();
    void OpenPrefs();

    Options options_;
    std::function<void()> registerScenes_;
    std::shared_ptr<native::DesktopNative> native_;
    bool running_ = false;
    bool started_ = false;
};

}  // namespace app
