// 500 running tweens on transforms, driven by the engine's tween pass and, for comparison, by
// tweeny doing the same work: half move a local position, half scale, each step writes the value.
#include <benchmark/benchmark.h>
#include <tweeny/tweeny.h>

#include <cstdint>
#include <vector>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Tween.h"

namespace {

using namespace engine;

// Both variants use this count, so their times compare directly.
constexpr int kTweens = 500;

// Returns plain pointers to objects in the loaded scene. The caller must be done with them before
// it calls Engine::Reset.
std::vector<Transform*> BuildTransforms() {
    Debug::SetEcho(false);
    Engine::Reset();
    SceneManager::ClearBuildList();
    SceneManager::AddToBuildList("BenchTweens", [](Scene&) {});
    SceneManager::LoadSceneNow("BenchTweens");
    std::vector<Transform*> out;
    for (int i = 0; i < kTweens; ++i) out.push_back(GameObject::Create("Tweened")->transform());
    return out;
}

using Tweeny3 = tweeny::tween<float, float, float>;

// Arg 0: the engine's tweens; arg 1: tweeny.
void BM_Tweens500(benchmark::State& state) {
    std::vector<Transform*> ts = BuildTransforms();
    if (state.range(0) == 0) {
        // Even indices move and odd ones scale, 250 of each. The tweeny branch splits them the
        // same way.
        for (int i = 0; i < kTweens; ++i) {
            Transform* t = ts[static_cast<std::size_t>(i)];
            if (i % 2 == 0)
                DOLocalMove(t, Vector3(static_cast<float>(i), 1, 2), 1000).SetLoops(-1, LoopType::Yoyo);
            else
                DOScale(t, 2.0f, 1000).SetLoops(-1, LoopType::Restart).SetEase(Ease::InOutSine);
        }
        // These untimed frames are matched by three untimed steps in the other branch.
        Engine::StepFrames(3);
        // Only the tween pass is timed, not a whole engine frame.
        for (auto _ : state) Tweens::Update();
        state.counters["tweens"] = Tweens::PlayingCount();
    } else {
        // tweeny steps each tween and the loop writes its value: no callback in between.
        struct Driven {
            // Each entry pairs a tween with the transform it drives, and `position` picks the
            // setter that receives its three floats.
            Tweeny3 tween;
            Transform* t;
            bool position;
        };
        std::vector<Driven> tweens;
        tweens.reserve(kTweens);
        for (int i = 0; i < kTweens; ++i) {
            Transform* t = ts[static_cast<std::size_t>(i)];
            if (i % 2 == 0) {
                // tweeny is given explicit start values, so the current pose is read here.
                Vector3 p = t->localPosition();
                // With 16 units per step, a duration of 1,000,000 takes 62,500 steps to run out.
                tweens.push_back({tweeny::from(p.x, p.y, p.z)
                                      .to(static_cast<float>(i), 1.0f, 2.0f)
                                      .during(1000000)
                                      .via(tweeny::easing::quadraticOut),
                                  t, true});
            } else {
                Vector3 s = t->localScale();
                tweens.push_back(
                    {tweeny::from(s.x, s.y, s.z).to(2.0f, 2.0f, 2.0f).during(1000000).via(tweeny::easing::sinusoidalInOut), t,
                     false});
            }
        }
        auto step = [&tweens] {
            for (auto& d : tweens) {
                // The cast selects the overload that advances by an amount of time; a float would
                // be taken as a share of the whole tween. The true suppresses tweeny's callbacks.
                const auto& v = d.tween.step(static_cast<std::int32_t>(16), true);
                if (d.position)
                    d.t->SetLocalPosition(Vector3(v[0], v[1], v[2]));
                else
                    d.t->SetLocalScale(Vector3(v[0], v[1], v[2]));
            }
        };
        // Untimed, like the engine branch's StepFrames(3).
        for (int f = 0; f < 3; ++f) step();
        for (auto _ : state) step();
        state.counters["tweens"] = static_cast<double>(tweens.size());
    }
    Engine::Reset();
}
// The argument name makes the two runs show up as tweeny:0 and tweeny:1.
BENCHMARK(BM_Tweens500)->Arg(0)->Arg(1)->ArgNames({"tweeny"})->Unit(benchmark::kMicrosecond);

}  // namespace
