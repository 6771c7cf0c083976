// The game's entry point: the window, the plain headless loop, or the scenario driver.
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

#include "app/AdCardOverlay.h"
#include "app/Driver.h"
#include "app/Game.h"
#include "app/Options.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "frontend/Window.h"
#include "scenes/BuildList.h"

namespace {

// A signal handler may portably write this type. RunLoop polls it between frames, so a signal lets
// the current frame finish and the normal shutdown run.
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

// The script's JSON lines own stdout: anything else the process prints there goes to stderr.
FILE* TakeStdoutForJson() {
    // Text already buffered must leave through the real stdout before the descriptor is switched,
    // or it would come out on stderr.
    std::fflush(stdout);
    int fd = ::dup(STDOUT_FILENO);
    if (fd < 0) return stdout;
    FILE* out = ::fdopen(fd, "w");
    // Both failures fall back to the plain stdout. RunScript compares the result with stdout to
    // know whether the stream is its own to close.
    if (!out) {
        ::close(fd);
        return stdout;
    }
    ::dup2(STDERR_FILENO, STDOUT_FILENO);
    return out;
}

// Headless, --screenshot renders the last frame offscreen, as the driver's `screenshot` does.
bool WriteHeadlessScreenshot(const app::Options& options) {
    // No screenshot asked for counts as success, so callers can turn the result straight into an
    // exit code.
    if (options.screenshot.empty()) return true;
    if (frontend::SaveScreenshot(options.screenshot)) return true;
    std::cerr << "ironvale: could not render or write the screenshot " << options.screenshot << "\n";
    return false;
}

// The driver exists before the game boots, so `log` also reports the start-up lines.
int RunScript(app::Game& game, std::istream& script) {
    // Redirected before the driver exists and the game boots, so start-up prints can't mix with
    // the JSON lines.
    FILE* out = TakeStdoutForJson();
    int rc = 0;
    {
        // The driver's callback writes to out, and the inner block destroys the driver before the
        // game stops and out is closed.
        app::Driver driver(game, [out](const std::string& line) {
            std::fwrite(line.data(), 1, line.size(), out);
            std::fputc('\n', out);
            // Flushed per line, so a program reading through a pipe gets each result as it is
            // produced.
            std::fflush(out);
        });
        std::string error;
        if (!game.Start(&error)) {
            std::cerr << "ironvale: " << error << "\n";
            rc = 2;
        } else {
            // With a script, --frames is a number of fixed steps run before its first command,
            // none by default.
            const long warmup = game.options().frames.value_or(0);
            for (long i = 0; i < warmup; ++i) engine::Engine::Step(app::Driver::kFrame);
            rc = driver.Run(script);
            // The screenshot is tried whatever the script returned, as it stands left of the &&.
            // Its failure only turns a 0 into 1 and never hides the driver's own code.
            if (!WriteHeadlessScreenshot(game.options()) && rc == 0) rc = 1;
        }
    }
    game.Stop(true);
    if (out != stdout) std::fclose(out);
    return rc;
}

// Needs a game that main has already started, and stops it itself.
int RunWindow(app::Game& game) {
    const auto& options = game.options();
    app::AdCardOverlay::Install();
    frontend::WindowOptions w;
    if (options.frames) w.maxFrames = *options.frames;
    w.screenshotPath = options.screenshot;
    // The overlay is synced after the tick, so it sees the state that tick left. The captured game
    // is owned by main and outlives the window loop.
    w.hold = [&game](double realSeconds) {
        const bool holding = game.TickAdCard(realSeconds);
        app::AdCardOverlay::Sync();
        return holding;
    };
    w.onHeldClick = [](engine::Vector2 p) { app::AdCardOverlay::Click(p); };
    const int rc = frontend::RunWindow(w);
    // Stopped before rc is examined, so the error returns below don't skip it.
    game.Stop(true);
    if (rc == frontend::kWindowNoDisplay) {
        std::cerr << "ironvale: no display to open the window on; run it with --headless\n";
        return 1;
    }
    if (rc != frontend::kWindowOk) {
        std::cerr << "ironvale: the window could not start (code " << rc << ")\n";
        return 1;
    }
    return 0;
}

// With --frames it runs fixed steps with no sleep, so the machine's speed doesn't change the step
// length. Without it, steps follow real time until a quit request or a signal. Both ways lead to
// the same screenshot and stop.
int RunLoop(app::Game& game) {
    const auto& options = game.options();
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    if (options.frames) {
        for (long i = 0; i < *options.frames && !engine::Application::IsQuitRequested() && !g_stop; ++i)
            engine::Engine::Step(app::Driver::kFrame);
    } else {
        auto next = std::chrono::steady_clock::now();
        auto last = next;
        while (!engine::Application::IsQuitRequested() && !g_stop) {
            auto now = std::chrono::steady_clock::now();
            float dt = std::chrono::duration<float>(now - last).count();
            last = now;
            // A full-screen ad holds the game: its real time runs, the game's does not.
            if (!game.TickAdCard(dt)) engine::Engine::Step(dt);
            // Read anew each frame, so a changed target rate takes effect at once. Zero or less
            // means 60, which gives 1000000 / 60 = 16666 microseconds a frame.
            int fps = engine::Application::targetFrameRate() > 0 ? engine::Application::targetFrameRate() : 60;
            // The deadline moves on from the previous deadline, not from now, so small oversleeps
            // don't add up. After a slow frame it may lie in the past; sleep_until then returns at
            // once until the loop has caught up.
            next += std::chrono::microseconds(1000000 / fps);
            std::this_thread::sleep_until(next);
        }
    }
    // Rendered before Stop, while the game is still up.
    const bool written = WriteHeadlessScreenshot(options);
    game.Stop(true);
    return written ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // argv[0] is the program's own name and is skipped.
    app::ParseResult parsed = app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (parsed.help) {
        std::cout << app::UsageText();
        return 0;
    }
    // Help must be handled first, because options is empty in that case too.
    if (!parsed.options) {
        std::cerr << "ironvale: " << parsed.error << "\n" << app::UsageText();
        return 2;
    }
    const app::Options& options = *parsed.options;
    if (options.quiet) engine::Debug::SetEcho(false);
    for (const std::string& notice : app::NoticesFor(options)) std::cerr << notice << "\n";

    std::error_code ec;
    // A relative argv[0] is resolved against the current folder: "build/ironvale" started in /work
    // gives "/work/build".
    engine::Resources::SetExecutableDir(
        std::filesystem::weakly_canonical(std::filesystem::path(argv[0]), ec).parent_path().string());

    app::Game game(options, scenes::RegisterBuildList);
    if (!options.script.empty()) {
        // A folder opens as a stream on Linux but reads nothing: it is no script either.
        std::ifstream script;
        if (!std::filesystem::is_directory(options.script, ec)) script.open(options.script);
        if (!script.is_open()) {
            std::cerr << "ironvale: cannot read the script " << options.script << "\n";
            return 2;
        }
        // RunScript starts the game itself, after its driver exists, so this path must return
        // before the Start below.
        return RunScript(game, script);
    }
    std::string error;
    if (!game.Start(&error)) {
        std::cerr << "ironvale: " << error << "\n";
        return 2;
    }
    return options.headless ? RunLoop(game) : RunWindow(game);
}
