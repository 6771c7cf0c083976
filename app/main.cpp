// The game's entry point: the window (once it exists) or the headless loop.
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameAnalytics.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/WallClock.h"
#include "scenes/BuildList.h"

namespace {

struct Options {
    bool headless = false;
    std::optional<long> frames;
    std::string dataDir;
    std::string scene;
    std::string lang;
    std::optional<unsigned> seed;
};

void Usage() {
    std::cout << "usage: ironvale [--headless] [--frames N] [--data-dir DIR] [--scene NAME] [--lang CODE] [--seed N]\n";
}

bool ParseNumber(const std::string& text, long& out) {
    try {
        std::size_t used = 0;
        out = std::stol(text, &used);
        return used == text.size() && out >= 0;
    } catch (...) {
        return false;
    }
}

std::optional<Options> Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) {
                std::cerr << "ironvale: " << a << " needs a value\n";
                return std::nullopt;
            }
            return std::string(argv[++i]);
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            auto v = value();
            long n = 0;
            if (!v || !ParseNumber(*v, n)) return std::nullopt;
            o.frames = n;
        } else if (a == "--data-dir") {
            auto v = value();
            if (!v) return std::nullopt;
            o.dataDir = *v;
        } else if (a == "--scene") {
            auto v = value();
            if (!v) return std::nullopt;
            o.scene = *v;
        } else if (a == "--lang") {
            auto v = value();
            if (!v) return std::nullopt;
            o.lang = *v;
        } else if (a == "--seed") {
            auto v = value();
            long n = 0;
            if (!v || !ParseNumber(*v, n)) return std::nullopt;
            o.seed = static_cast<unsigned>(n);
        } else if (a == "--help" || a == "-h") {
            Usage();
            std::exit(0);
        } else {
            std::cerr << "ironvale: unknown option " << a << "\n";
            return std::nullopt;
        }
    }
    return o;
}

volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

}  // namespace

int main(int argc, char** argv) {
    auto options = Parse(argc, argv);
    if (!options) {
        Usage();
        return 2;
    }
    std::error_code ec;
    engine::Resources::SetExecutableDir(std::filesystem::weakly_canonical(std::filesystem::path(argv[0]), ec).parent_path().string());
    if (!options->dataDir.empty()) engine::Application::SetDataPath(options->dataDir);
    if (!options->lang.empty()) engine::Application::SetSystemLanguage(options->lang);
    if (options->seed) engine::Random::InitState(*options->seed);
    // Headless runs count time from the engine's frames, so they repeat exactly.
    if (options->headless) engine::WallClock::SetMode(engine::WallClockMode::Manual);

    const std::string prefsPath = (std::filesystem::path(engine::Application::persistentDataPath()) / "prefs.db").string();
    if (!engine::Prefs::OpenFile(prefsPath)) engine::Debug::LogWarning("Prefs: running without a saved store");

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    engine::GameAnalytics::Initialize();
    scenes::RegisterBuildList();
    engine::Engine::Boot(options->scene);

    const float frame = 1.0f / 60.0f;
    if (options->frames) {
        for (long i = 0; i < *options->frames && !engine::Application::IsQuitRequested() && !g_stop; ++i) engine::Engine::Step(frame);
    } else {
        if (!options->headless) std::cout << "ironvale: no window yet, running headless (Ctrl+C quits)\n";
        auto next = std::chrono::steady_clock::now();
        auto last = next;
        while (!engine::Application::IsQuitRequested() && !g_stop) {
            auto now = std::chrono::steady_clock::now();
            float dt = std::chrono::duration<float>(now - last).count();
            last = now;
            engine::Engine::Step(dt);
            int fps = engine::Application::targetFrameRate() > 0 ? engine::Application::targetFrameRate() : 60;
            next += std::chrono::microseconds(1000000 / fps);
            std::this_thread::sleep_until(next);
        }
    }
    if (!engine::Application::IsQuitRequested()) engine::Application::Quit();
    engine::Prefs::Save();
    engine::Engine::Reset();
    return 0;
}
