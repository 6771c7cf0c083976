#include "app/Game.h"

#include <chrono>
#include <filesystem>
#include <string_view>
#include <thread>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/AnalyticsService.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/StartupHooks.h"
#include "engine/WallClock.h"
#include "engine/input/Input.h"
#include "platform/http/HttpClient.h"
#include "platform/native/DesktopNative.h"
#include "platform/publisher/AdCard.h"
#include "platform/publisher/StandIn.h"

namespace app {

Game::Game(Options options, std::function<void()> registerScenes)
    : options_(std::move(options)), registerScenes_(std::move(registerScenes)) {}

void Game::ApplyOptions() {
    if (!options_.dataDir.empty()) engine::Application::SetDataPath(options_.dataDir);
    if (!options_.lang.empty()) engine::Application::SetSystemLanguage(options_.lang);
    if (options_.seed) engine::Random::InitState(*options_.seed);
    if (options_.remoteReady == RemoteReadyMode::Offline)
        engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    // Headless runs count time from the engine's frames from a fixed start, so they repeat byte
    // for byte. The clock is set once: a restart keeps the time it reached, as the device's would.
    platform::HttpClient::SetNetworkEnabled(options_.NetworkOn());
    if (options_.headless && engine::WallClock::Mode() != engine::WallClockMode::Manual) {
        engine::WallClock::SetMode(engine::WallClockMode::Manual);
        engine::WallClock::Set(std::string_view(options_.clock.empty() ? kHeadlessClockStart : options_.clock));
    }
}

void Game::OpenPrefs() {
    const std::string path = (std::filesystem::path(engine::Application::persistentDataPath()) / "prefs.db").string();
    // The store logs its own reason and keeps retrying, so the result needs no second line here.
    engine::Prefs::OpenFile(path);
}

bool Game::Start(std::string* error) {
    ApplyOptions();
    if (registerScenes_) registerScenes_();
    if (!options_.scene.empty() && engine::SceneManager::BuildIndexOf(options_.scene) < 0) {
        std::string names;
        for (int i = 0; i < engine::SceneManager::sceneCountInBuildSettings(); ++i)
            names += (i ? ", " : "") + engine::SceneManager::SceneNameByBuildIndex(i);
        if (error) *error = "unknown scene '" + options_.scene + "' (the build list has: " + names + ")";
        return false;
    }
    OpenPrefs();
    // The native side keeps the answers set on it across a restart, as a phone keeps its build's
    // configuration across launches; its calls, toasts and waiting replies start afresh.
    if (!native_) {
        native_ = native::DesktopNative::Install();
    } else {
        native_->ClearRecords();
        native::JavaRuntime::Install(native_);
    }
    engine::AnalyticsService::Initialize();
    // The publisher SDK starts with the app: its remote values arrive afresh each launch.
    publisher::StandInSettings sdk;
    sdk.remoteConfigFile = options_.remoteConfig;
    sdk.ready = options_.remoteReady == RemoteReadyMode::Never     ? publisher::RemoteReady::Never
                : options_.remoteReady == RemoteReadyMode::Offline ? publisher::RemoteReady::Offline
                                                                   : publisher::RemoteReady::AfterDelay;
    sdk.readySeconds = options_.remoteReadySeconds;
    publisher::StandIn::Start(sdk);
    engine::Engine::Boot(options_.scene);
    running_ = true;
    started_ = true;
    return true;
}

bool Game::TickAdCard(double realSeconds) {
    if (!publisher::AdCard::IsHolding()) return false;
    publisher::AdCard::Tick(realSeconds);
    return publisher::AdCard::IsHolding();
}

void Game::HoldWhileAdShows() {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (publisher::AdCard::IsHolding()) {
        const auto now = Clock::now();
        TickAdCard(std::chrono::duration<double>(now - last).count());
        last = now;
        if (publisher::AdCard::IsHolding()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void Game::QuitPath() {
    engine::Application::Quit();
    engine::Application::SetPaused(true);
    engine::Prefs::Save();
}

void Game::Stop(bool graceful) {
    if (!running_) return;
    if (graceful) QuitPath();
    engine::Engine::Reset();
    engine::Input::Reset();
    running_ = false;
}

bool Game::Restart(bool graceful, std::string* error) {
    Stop(graceful);
    // A new process starts with no quit requested, unpaused and focused; Boot wires the engine's
    // handlers again.
    engine::Application::ResetForTests();
    engine::RearmStartupHooks();
    engine::AnalyticsService::ResetForTests();
    // The prefs store is opened afresh, as a new process would.
    engine::Prefs::UseStore(nullptr);
    return Start(error);
}

}  // namespace app
