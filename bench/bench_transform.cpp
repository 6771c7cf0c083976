// World-pose reads and writes on deep hierarchies: 2,000 leaves 6 levels deep (20 chains of five
// ancestors, 100 leaves under each).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace {

using namespace engine;

// The pointers are not owned here. Each benchmark uses them only before its closing Engine::Reset.
struct Deep {
    std::vector<Transform*> roots;
    std::vector<Transform*> leaves;
};

// Starts from a reset engine and a newly loaded scene, so objects from an earlier benchmark do not
// add to the work.
Deep BuildDeep() {
    Debug::SetEcho(false);
    Engine::Reset();
    SceneManager::ClearBuildList();
    SceneManager::AddToBuildList("BenchTransform", [](Scene&) {});
    SceneManager::LoadSceneNow("BenchTransform");
    Deep d;
    for (int c = 0; c < 20; ++c) {
        Transform* t = GameObject::Create("Root")->transform();
        t->SetLocalPosition({static_cast<float>(c), 0, 0});
        d.roots.push_back(t);
        // t walks down the chain and ends at the deepest Level, the shared parent of the next 100
        // leaves. The four levels add up to a 60 degree turn and a scale of 1.1^4, about 1.46, so
        // a leaf's world position depends on rotation and scale as well as offsets.
        for (int level = 1; level < 5; ++level) {
            Transform* k = GameObject::Create("Level")->transform();
            k->SetParent(t, false);
            k->SetLocalPosition({0, 1, 0});
            k->SetLocalEulerAngles({0, 15, 0});
            k->SetLocalScale({1.1f, 1.1f, 1.1f});
            t = k;
        }
        for (int i = 0; i < 100; ++i) {
            Transform* leaf = GameObject::Create("Leaf")->transform();
            leaf->SetParent(t, false);
            leaf->SetLocalPosition({static_cast<float>(i) * 0.1f, 0, 1});
            d.leaves.push_back(leaf);
        }
    }
    return d;
}

// Nothing moves between reads.
void BM_Transform_Position2000Deep(benchmark::State& state) {
    Deep d = BuildDeep();
    for (auto _ : state) {
        // Summing gives every read a use, and DoNotOptimize then keeps the sum from being dropped.
        Vector3 sum(0);
        for (Transform* t : d.leaves) sum += t->position();
        benchmark::DoNotOptimize(sum);
    }
    Engine::Reset();
}
BENCHMARK(BM_Transform_Position2000Deep);

// Every root moves before the reads, so every leaf's world pose is stale.
void BM_Transform_Position2000DeepRootsMoved(benchmark::State& state) {
    Deep d = BuildDeep();
    float x = 0;
    for (auto _ : state) {
        // x keeps changing so that the roots are not handed the position they already hold.
        x += 0.01f;
        for (Transform* r : d.roots) r->SetLocalPosition({x, 0, 0});
        Vector3 sum(0);
        for (Transform* t : d.leaves) sum += t->position();
        benchmark::DoNotOptimize(sum);
    }
    Engine::Reset();
}
BENCHMARK(BM_Transform_Position2000DeepRootsMoved);

// World-space writes on the leaves (each inverts the parent's pose).
void BM_Transform_SetPosition2000Deep(benchmark::State& state) {
    Deep d = BuildDeep();
    float x = 0;
    for (auto _ : state) {
        x += 0.01f;
        // All leaves aim for one world point, but the chains have different roots, so the local
        // positions differ between chains.
        for (Transform* t : d.leaves) t->SetPosition({x, 1, 2});
        // Makes the compiler treat the writes as observable, since nothing reads them back here.
        benchmark::ClobberMemory();
    }
    Engine::Reset();
}
BENCHMARK(BM_Transform_SetPosition2000Deep);

}  // namespace
