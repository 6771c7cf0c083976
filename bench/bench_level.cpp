// Whole levels played headless in this process with autoplay, from the battle to the win page's
// claim and the next level's home screen: game seconds per wall second, and the busiest frame's
// logic and physics (component updates, routines, tweens, fixed steps with their contacts; no UI
// layout or rendering). On levels 0 and 70 and on the level file with the most records.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <ctime>
#include <string>
#include <vector>

#include "app/LevelRun.h"
#include "engine/Engine.h"
#include "engine/Event.h"
#include "engine/Json.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "runner/LevelsDataInGameManager.h"
#include "tools/strength/PlayerStrength.h"

namespace {

using Clock = std::chrono::steady_clock;

// This thread's CPU seconds: on a busy machine the wall clock also counts other processes' turns.
double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The level file with the most records.
int BusiestLevel() {
    static const int busiest = [] {
        int best = 0;
        std::size_t most = 0;
        for (int L = 0; L < LevelsDataInGameManager::kLevelCount; ++L) {
            auto text = engine::Resources::LoadText("levels/" + std::to_string(L));
            if (!text) continue;
            auto json = engine::ParseJson(*text);
            if (!json || !json->contains("allLevelItems") || !(*json)["allLevelItems"].is_array()) continue;
            const std::size_t n = (*json)["allLevelItems"].size();
            if (n > most) {
                most = n;
                best = L;
            }
        }
        return best;
    }();
    return busiest;
}

int LevelOf(const benchmark::State& state) {
    const int which = static_cast<int>(state.range(0));
    return which < 0 ? BusiestLevel() : which;
}

struct Played {
    bool ok = false;
    double gameSeconds = 0;
    double wallSeconds = 0;
    // Of the wall time: from the run's end through the pages to the next level's home screen.
    double finishWallSeconds = 0;
    double cpuSeconds = 0;
    // The run alone, from the battle to its end: game and CPU seconds.
    double runGameSeconds = 0;
    double runCpuSeconds = 0;
};

// Boots the level (not timed), then plays from the battle to the next level's home screen.
Played PlayLevel(int level, const std::function<void()>& beforePlay = {}, const std::function<void()>& atRunEnd = {}) {
    Played p;
    app::LevelRunSetup setup;
    setup.level = level;
    setup.beforeBoot = [level] { strength::StoreStrength(strength::StrengthAt(level)); };
    app::LevelRun run(setup);
    if (!run.WaitForHome()) return p;
    if (beforePlay) beforePlay();
    const double game0 = engine::Time::timeAsDouble();
    const auto wall0 = Clock::now();
    const double cpu0 = CpuSeconds();
    const bool started = run.StartRun();
    const app::RunOutcome out = started ? run.PlayToEnd(app::LevelRun::TimeLimitFor(run.EndLineZ())) : app::RunOutcome{};
    p.runGameSeconds = engine::Time::timeAsDouble() - game0;
    p.runCpuSeconds = CpuSeconds() - cpu0;
    if (atRunEnd) atRunEnd();
    const auto finish0 = Clock::now();
    p.ok = started && out.end != app::RunEnd::None && run.FinishLevel();
    // The home screen shows in the frame that builds the next level; the one after starts its parts.
    if (p.ok) run.Frame();
    p.finishWallSeconds = std::chrono::duration<double>(Clock::now() - finish0).count();
    p.wallSeconds = std::chrono::duration<double>(Clock::now() - wall0).count();
    p.cpuSeconds = CpuSeconds() - cpu0;
    p.gameSeconds = engine::Time::timeAsDouble() - game0;
    return p;
}

void BM_LevelGameSpeed(benchmark::State& state) {
    const int level = LevelOf(state);
    double game = 0, wall = 0, finish = 0, cpu = 0, runGame = 0, runCpu = 0;
    bool ok = true;
    for (auto _ : state) {
        const Played p = PlayLevel(level);
        runGame += p.runGameSeconds;
        runCpu += p.runCpuSeconds;
        ok = ok && p.ok;
        game += p.gameSeconds;
        wall += p.wallSeconds;
        finish += p.finishWallSeconds;
        cpu += p.cpuSeconds;
        state.SetIterationTime(p.wallSeconds);
    }
    if (!ok) state.SkipWithError("the level did not play through to the next home screen");
    state.counters["level"] = level;
    state.counters["game_s"] = game / static_cast<double>(state.iterations());
    state.counters["game_s_per_wall_s"] = wall > 0 ? game / wall : 0;
    state.counters["game_s_per_cpu_s"] = cpu > 0 ? game / cpu : 0;
    state.counters["finish_wall_ms"] = 1000 * finish / static_cast<double>(state.iterations());
    state.counters["run_game_s_per_cpu_s"] = runCpu > 0 ? runGame / runCpu : 0;
}
BENCHMARK(BM_LevelGameSpeed)->Arg(0)->Arg(70)->Arg(-1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// Marks the frame's logic: from the first early system (before the new components' Start and the
// fixed steps) to the last late-update system (before UI layout and rendering). A scene built at
// the frame's end (the next level's load) counts to that frame: from the last end-of-frame system
// to the scene's loaded call, which takes in the old scene's destruction and the new one's build
// with its Awake calls. In this thread's CPU time: on a shared machine the wall clock would also
// count the turns of other processes.
class FrameTimer {
public:
    FrameTimer() {
        begin_ = engine::Engine::AddSystem(engine::EnginePhase::EarlyUpdate, [this] {
            start_ = CpuSeconds();
            inFrame_ = true;
        }, INT_MIN);
        end_ = engine::Engine::AddSystem(engine::EnginePhase::LateUpdate, [this] {
            if (armed_) frames_.push_back((CpuSeconds() - start_) * 1000.0);
        }, INT_MAX);
        tail_ = engine::Engine::AddSystem(engine::EnginePhase::EndOfFrame, [this] {
            tailStart_ = CpuSeconds();
            inFrame_ = false;
        }, INT_MAX);
        loaded_ = engine::SceneManager::sceneLoaded.Subscribe([this](engine::Scene*, engine::LoadSceneMode) {
            // A load inside the frame's logic is in its time already.
            if (!armed_ || inFrame_ || frames_.empty()) return;
            frames_.back() += (CpuSeconds() - tailStart_) * 1000.0;
            loads_.push_back(frames_.size() - 1);
        });
    }
    ~FrameTimer() {
        engine::Engine::RemoveSystem(begin_);
        engine::Engine::RemoveSystem(end_);
        engine::Engine::RemoveSystem(tail_);
    }
    void Arm() { armed_ = true; }
    // Frames up to here were the run's; the rest are the pages and the next level's load.
    void MarkRunEnd() { runFrames_ = frames_.size(); }
    std::size_t runFrames() const { return runFrames_; }
    std::vector<double>& frames() { return frames_; }
    // The frames that built a scene at their end.
    const std::vector<std::size_t>& loads() const { return loads_; }

private:
    int begin_ = 0, end_ = 0, tail_ = 0;
    engine::Subscription loaded_;
    bool armed_ = false;
    bool inFrame_ = false;
    std::size_t runFrames_ = 0;
    double start_ = 0, tailStart_ = 0;
    std::vector<double> frames_;
    std::vector<std::size_t> loads_;
};

void BM_LevelBusiestFrame(benchmark::State& state) {
    const int level = LevelOf(state);
    std::vector<double> all;
    double runMax = 0, worstAt = 0, runWorstAt = 0, loadMax = 0, startMax = 0, loads = 0;
    bool ok = true;
    for (auto _ : state) {
        FrameTimer timer;
        const Played p = PlayLevel(level, [&timer] { timer.Arm(); }, [&timer] { timer.MarkRunEnd(); });
        ok = ok && p.ok;
        const std::vector<double>& f = timer.frames();
        for (std::size_t i = 0; i < f.size(); ++i) {
            if (i < timer.runFrames() && f[i] > runMax) {
                runMax = f[i];
                runWorstAt = static_cast<double>(i) / 60.0;
            }
            if (f[i] >= *std::max_element(f.begin(), f.end())) worstAt = static_cast<double>(i) / 60.0;
        }
        // The next level's load: the last scene built after the run, and the frame after it,
        // which starts the new scene's components.
        for (std::size_t i : timer.loads()) {
            if (i < timer.runFrames()) continue;
            loads += 1;
            loadMax = std::max(loadMax, f[i]);
            if (i + 1 < f.size()) startMax = std::max(startMax, f[i + 1]);
        }
        all.insert(all.end(), timer.frames().begin(), timer.frames().end());
        const double worst = timer.frames().empty() ? 0 : *std::max_element(timer.frames().begin(), timer.frames().end());
        state.SetIterationTime(worst / 1000.0);
    }
    if (!ok) state.SkipWithError("the level did not play through to the next home screen");
    if (ok && loads == 0) state.SkipWithError("no scene was built after the run: the next level's load went unmeasured");
    std::sort(all.begin(), all.end());
    state.counters["level"] = level;
    state.counters["frames"] = static_cast<double>(all.size());
    state.counters["max_ms"] = all.empty() ? 0 : all.back();
    state.counters["run_max_ms"] = runMax;
    state.counters["worst_frame_at_s"] = worstAt;
    state.counters["run_worst_frame_at_s"] = runWorstAt;
    state.counters["load_frame_ms"] = loadMax;
    state.counters["load_next_frame_ms"] = startMax;
    state.counters["loads"] = loads / static_cast<double>(state.iterations());
    state.counters["p99_ms"] = all.empty() ? 0 : all[std::min(all.size() - 1, all.size() * 99 / 100)];
    state.counters["mean_ms"] = [&] {
        double sum = 0;
        for (double f : all) sum += f;
        return all.empty() ? 0 : sum / static_cast<double>(all.size());
    }();
}
BENCHMARK(BM_LevelBusiestFrame)->Arg(0)->Arg(70)->Arg(-1)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3);

}  // namespace
