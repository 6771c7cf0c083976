// Physics step and ray casts in a runner-sized world: 1,700 still gates, blocks and walls along a
// 500-unit track and 300 bullets (kinematic trigger spheres) flying down it at 120 units/s.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <climits>
#include <ctime>
#include <vector>

#include "app/LevelRun.h"

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/physics/Physics.h"
#include "tools/strength/PlayerStrength.h"

using namespace engine;

namespace {

// The transforms belong to the engine's objects, so movers must not be used after Engine::Reset.
// origins and directions run in parallel: index i in both makes one ray.
struct World {
    std::vector<Transform*> movers;
    std::vector<Vector3> origins, directions;
};

// Steps a linear congruential generator, whose unsigned overflow is the intended modulo 2^32, and
// scales the upper 24 bits, which a float holds exactly. If s >> 8 is 8388608, half of 2^24, the
// range -6 to 6 gives 0.
float Uniform(std::uint32_t& s, float lo, float hi) {
    s = s * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
}

// The seed is fixed and passes through every draw, so a build repeats the same sequence. An added
// or removed draw shifts all positions after it and makes timings hard to compare with earlier
// ones.
World Build() {
    Debug::SetEcho(false);
    Engine::Reset();
    World w;
    std::uint32_t seed = 12345;
    for (int i = 0; i < 1700; ++i) {
        auto* go = GameObject::Create("static");
        // Inside braces the calls run from left to right, so x, y and z take successive draws.
        go->transform()->SetPosition({Uniform(seed, -6, 6), Uniform(seed, 0, 3), Uniform(seed, 0, 500)});
        auto* box = go->AddComponent<BoxCollider>();
        // Of the 1,700 objects, 567 become gates, 567 blocks and 566 wall pieces. Only the wall
        // pieces use a fourth draw, for their turn.
        switch (i % 3) {
            case 0:  // a gate
                box->size = {3, 3, 1};
                box->isTrigger = true;
                break;
            case 1: box->size = {1, 1, 1}; break;  // a block
            default:  // a wall piece, turned
                box->size = {2, 1, 0.5f};
                go->transform()->SetEulerAngles({0, Uniform(seed, 0, 90), 0});
                break;
        }
    }
    for (int i = 0; i < 300; ++i) {
        auto* go = GameObject::Create("bullet");
        go->transform()->SetPosition({Uniform(seed, -6, 6), 1.0f, Uniform(seed, 0, 500)});
        auto* s = go->AddComponent<SphereCollider>();
        s->radius = 0.1f;
        s->isTrigger = true;
        // Kinematic, so MoveBullets alone sets where they go and the simulation doesn't push them.
        go->AddComponent<Rigidbody>()->isKinematic = true;
        w.movers.push_back(go->transform());
    }
    for (int i = 0; i < 10000; ++i) {
        w.origins.emplace_back(Uniform(seed, -6, 6), Uniform(seed, 0.2f, 3), Uniform(seed, -10, 490));
        // Rays point mainly down the track: x and y stay small against a z of 1 before
        // normalizing.
        w.directions.push_back(glm::normalize(Vector3(Uniform(seed, -0.2f, 0.2f), Uniform(seed, -0.1f, 0.1f), 1)));
    }
    // The first step over the newly made colliders is taken here, outside the timed loops.
    Physics::Simulate(0.02f);
    return w;
}

void MoveBullets(World& w) {
    for (Transform* t : w.movers) {
        Vector3 p = t->localPosition();
        // 120 units/s over a 0.02 s step is 2.4 units. The 0.02 must match the step given to
        // Simulate, or the speed changes.
        p.z += 120.0f * 0.02f;
        // Wrapping keeps the bullets among the colliders however many iterations run: 499 moves to
        // 501.4 and becomes 1.4.
        if (p.z > 500) p.z -= 500;  // a teleport: not swept
        t->SetLocalPosition(p);
    }
}

void BM_PhysicsStep_2000Colliders_300Moving(benchmark::State& state) {
    World w = Build();
    for (auto _ : state) {
        // Moved before the step so that it has new positions to work on; the move itself is part
        // of the measured time.
        MoveBullets(w);
        Physics::Simulate(0.02f);
    }
    Engine::Reset();
}
BENCHMARK(BM_PhysicsStep_2000Colliders_300Moving)->Unit(benchmark::kMicrosecond);

void BM_PhysicsRaycast_10000Rays(benchmark::State& state) {
    World w = Build();
    int hits = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < w.origins.size(); ++i) {
            RaycastHit hit;
            // The result counts as 0 or 1, and hits runs on over all iterations.
            hits += Physics::Raycast(w.origins[i], w.directions[i], hit, 100.0f);
        }
    }
    // Keeps the compiler from dropping the casts as unused work.
    benchmark::DoNotOptimize(hits);
    // The flags multiply the ray count by the iterations, divide by the time and invert, which
    // leaves seconds per ray. A pass of 5 ms over 10,000 rays shows as 0.5 microseconds.
    state.counters["per_ray"] = benchmark::Counter(static_cast<double>(w.origins.size()),
                                                   benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
    // The 10000 here must equal the number of rays Build makes.
    state.counters["hit_share"] = static_cast<double>(hits) / (static_cast<double>(state.iterations()) * 10000.0);
    Engine::Reset();
}
BENCHMARK(BM_PhysicsRaycast_10000Rays)->Unit(benchmark::kMillisecond);

// This thread's CPU seconds: on a shared machine the wall clock also counts other processes' turns.
double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The physics step (with its contact calls) inside a whole played level, from the battle to the
// run's end: CPU ms per game second, and the dearest step. Level 111 has the most records.
void BM_PhysicsInLevel(benchmark::State& state) {
    // The benchmark's argument is the level number itself.
    const int level = static_cast<int>(state.range(0));
    double stepCpu = 0, game = 0, worst = 0, worstAt = 0;
    long steps = 0;
    bool ok = true;
    for (auto _ : state) {
        app::LevelRunSetup setup;
        setup.level = level;
        // Runs during the boot, on the fresh prefs, so the player's strength suits the level
        // before play begins.
        setup.beforeBoot = [level] { strength::StoreStrength(strength::StrengthAt(level)); };
        app::LevelRun run(setup);
        if (!run.WaitForHome()) {
            ok = false;
            break;
        }
        // The world's step is the only fixed-step system: time it from systems on either side.
        double start = 0, game0 = 0;
        bool armed = false;
        // The two extreme orders put these systems first and last in the fixed update. They
        // capture this iteration's locals by reference, so both must be removed before the
        // iteration ends.
        const int before = Engine::AddSystem(EnginePhase::FixedUpdate, [&] { start = CpuSeconds(); }, INT_MIN);
        const int after = Engine::AddSystem(EnginePhase::FixedUpdate, [&] {
            if (!armed) return;
            const double d = CpuSeconds() - start;
            stepCpu += d;
            if (d > worst) {
                worst = d;
                // In game seconds from the start of this iteration's run, so the dearest step can
                // be found again in play.
                worstAt = Time::timeAsDouble() - game0;
            }
            ++steps;
        }, INT_MAX);
        // Set only after the home screen is ready, which leaves the boot's physics steps out of
        // the sums.
        armed = true;
        game0 = Time::timeAsDouble();
        const double cpu0 = CpuSeconds();
        // After one failure ok stays false and the short circuit skips the play in later
        // iterations. An end line at z 500 allows 500 / 10 + 40 = 90 game seconds.
        ok = ok && run.StartRun() && run.PlayToEnd(app::LevelRun::TimeLimitFor(run.EndLineZ())).end != app::RunEnd::None;
        // The reported time is the CPU time of the whole run; the share of physics appears only in
        // the counters below.
        state.SetIterationTime(CpuSeconds() - cpu0);
        game += Time::timeAsDouble() - game0;
        armed = false;
        Engine::RemoveSystem(before);
        Engine::RemoveSystem(after);
    }
    if (!ok) state.SkipWithError("the level did not play to the run's end");
    state.counters["level"] = level;
    state.counters["steps"] = static_cast<double>(steps) / static_cast<double>(state.iterations());
    // For example, 0.3 CPU seconds of steps over 60 game seconds give 5 ms per game second. The
    // guards here and below avoid dividing by zero when nothing was played.
    state.counters["physics_ms_per_game_s"] = game > 0 ? 1000 * stepCpu / game : 0;
    state.counters["step_us"] = steps > 0 ? 1e6 * stepCpu / static_cast<double>(steps) : 0;
    state.counters["worst_step_us"] = 1e6 * worst;
    state.counters["worst_step_at_s"] = worstAt;
}
BENCHMARK(BM_PhysicsInLevel)->Arg(0)->Arg(70)->Arg(111)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
