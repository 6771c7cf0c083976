/*
 * Measures one engine frame in a made-up busy scene, first whole and then its tween pass alone.
 * Both benchmarks build the same world before the timed loop and reset the engine after it,
 * because the engine's state is global and would carry over into the next benchmark.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Tween.h"

namespace {

using namespace engine;

// Its update does next to nothing, so the time measured is mostly the cost of calling it.
class Spinner : public Component {
public:
    void Update() override { angle += 0.5f; }
    float angle = 0;
};

class Sleeper : public Component {
public:
    // At 1/60 s a frame this wait lasts about 60 million frames, so the routines stay pending
    // while frames are timed.
    Routine Sleep() { co_await WaitForSeconds(1e6f); }
};

// A busy scene: 2,000 updating components, 500 running tweens and 300 waiting routines.
void BuildWorld() {
    Debug::SetEcho(false);
    Engine::Reset();
    SceneManager::ClearBuildList();
    SceneManager::AddToBuildList("BenchFrame", [](Scene&) {});
    SceneManager::LoadSceneNow("BenchFrame");
    std::vector<GameObject*> objects;
    for (int i = 0; i < 500; ++i) {
        GameObject* go = GameObject::Create("Obj");
        for (int k = 0; k < 4; ++k) go->AddComponent<Spinner>();
        objects.push_back(go);
    }
    for (int i = 0; i < 500; ++i) {
        // Even objects get a move and odd ones a scale, 250 of each, looping so that the load
        // stays constant.
        Transform* t = objects[static_cast<std::size_t>(i)]->transform();
        if (i % 2 == 0)
            DOLocalMove(t, Vector3(static_cast<float>(i), 1, 2), 1000).SetLoops(-1, LoopType::Yoyo);
        else
            DOScale(t, 2.0f, 1000).SetLoops(-1, LoopType::Restart).SetEase(Ease::InOutSine);
    }
    for (int i = 0; i < 300; ++i) {
        auto* s = objects[static_cast<std::size_t>(i)]->AddComponent<Sleeper>();
        s->StartCoroutine(s->Sleep());
    }
    Engine::StepFrames(3);  // past Start and the first tween steps
}

void BM_Frame(benchmark::State& state) {
    BuildWorld();
    for (auto _ : state) Engine::Step(1.0f / 60.0f);
    // Read before Reset clears the world; they show whether the intended load was really running.
    state.counters["tweens"] = Tweens::PlayingCount();
    state.counters["routines"] = static_cast<double>(Routines::Count());
    state.counters["updating"] = static_cast<double>(Engine::UpdateListSize());
    Engine::Reset();
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

// The tween pass alone, for the same 500 tweens.
void BM_FrameTweensOnly(benchmark::State& state) {
    BuildWorld();
    // Called directly, so component updates and routines stay out of the time.
    for (auto _ : state) Tweens::Update();
    Engine::Reset();
}
BENCHMARK(BM_FrameTweensOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
