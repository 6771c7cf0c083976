// The UI's per-frame costs with 500 elements: 25 panels of 20 buttons in one canvas, plus an
// overlay canvas on top.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/UI.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {

EventSystem* BuildScene(int panels, int perPanel, bool buttons = true) {
    Engine::Reset();
    SceneManager::ClearBuildList();
    SceneManager::AddToBuildList("Bench", [](Scene&) {});
    SceneManager::LoadSceneNow("Bench");
    auto* es = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    auto* canvasGo = GameObject::Create("Canvas");
    canvasGo->AddComponent<Canvas>();
    canvasGo->AddComponent<CanvasScaler>();
    for (int p = 0; p < panels; ++p) {
        auto* panel = GameObject::Create("Panel" + std::to_string(p));
        panel->transform()->SetParent(canvasGo->transform(), false);
        auto* prt = panel->AddComponent<RectTransform>();
        prt->SetAnchors({0, 0}, {1, 1});
        prt->SetSizeDelta({0, 0});
        for (int i = 0; i < perPanel; ++i) {
            auto* b = GameObject::Create("Button");
            b->transform()->SetParent(panel->transform(), false);
            auto* rt = b->AddComponent<RectTransform>();
            rt->SetSizeDelta({200, 80});
            rt->SetAnchoredPosition({static_cast<float>((i % 4) * 220 - 330), static_cast<float>((i / 4) * 100 - 250 + p)});
            b->AddComponent<Image>();
            if (buttons) b->AddComponent<Button>();
        }
    }
    Input::FeedPointerMove({300, 700});  // over one of the buttons, under nothing on top
    Engine::StepFrames(2);
    return es;
}

void BM_UI_EventSystemPass500(benchmark::State& state) {
    EventSystem* es = BuildScene(25, 20);
    detail::UISystem::Refresh();
    for (auto _ : state) {
        es->Route();
        benchmark::DoNotOptimize(es->pointerData().pointerCurrentRaycast);
    }
    state.counters["targets"] = static_cast<double>(detail::UISystem::Hits().size());
    Engine::Reset();
}
BENCHMARK(BM_UI_EventSystemPass500);

// The same pass when the pointer sits where nothing is hit: every target is tested.
void BM_UI_EventSystemPass500Miss(benchmark::State& state) {
    EventSystem* es = BuildScene(25, 20);
    Input::FeedPointerMove({5, 5});
    Engine::StepFrames(1);
    detail::UISystem::Refresh();
    for (auto _ : state) es->Route();
    Engine::Reset();
}
BENCHMARK(BM_UI_EventSystemPass500Miss);

// Layout + placement + flattening the hit list, once per frame.
void BM_UI_Rebuild500(benchmark::State& state) {
    BuildScene(25, 20);
    for (auto _ : state) detail::UISystem::Refresh();
    Engine::Reset();
}
BENCHMARK(BM_UI_Rebuild500);

// The check a frame makes when nothing in the UI changed (the event system and the late pass each
// make one).
void BM_UI_Unchanged500(benchmark::State& state) {
    BuildScene(25, 20);
    detail::UISystem::EnsureFresh();
    const auto passes = detail::UISystem::Passes();
    for (auto _ : state) detail::UISystem::EnsureFresh();
    state.counters["passes"] = static_cast<double>(detail::UISystem::Passes() - passes);
    Engine::Reset();
}
BENCHMARK(BM_UI_Unchanged500);

// The same while an object outside the UI moves every frame, so the element poses are compared.
void BM_UI_Unchanged500OtherMoving(benchmark::State& state) {
    BuildScene(25, 20);
    Transform* other = GameObject::Create("Mover")->transform();
    detail::UISystem::EnsureFresh();
    const auto passes = detail::UISystem::Passes();
    float x = 0;
    for (auto _ : state) {
        other->SetLocalPosition({x += 0.01f, 0, 0});
        detail::UISystem::EnsureFresh();
    }
    state.counters["passes"] = static_cast<double>(detail::UISystem::Passes() - passes);
    Engine::Reset();
}
BENCHMARK(BM_UI_Unchanged500OtherMoving);

// One element moving every frame (a tweened button): the pass runs each time.
void BM_UI_OneMoving500(benchmark::State& state) {
    BuildScene(25, 20);
    Transform* moving = GameObject::Find("Canvas/Panel3")->transform()->GetChild(5);
    detail::UISystem::EnsureFresh();
    float s = 1;
    for (auto _ : state) {
        moving->SetLocalScale({s += 0.001f, 1, 1});
        detail::UISystem::EnsureFresh();
    }
    Engine::Reset();
}
BENCHMARK(BM_UI_OneMoving500);

// A whole engine frame with the 500 buttons (their Update included).
void BM_UI_Frame500(benchmark::State& state) {
    BuildScene(25, 20);
    for (auto _ : state) Engine::Step(1.0f / 60.0f);
    Engine::Reset();
}
BENCHMARK(BM_UI_Frame500);

// A frame where nothing in the UI changes and no element has an Update: what is left is the UI's
// own per-frame work (the event system's pass and the late layout pass).
void BM_UI_FrameStill500(benchmark::State& state) {
    BuildScene(25, 20, false);
    for (auto _ : state) Engine::Step(1.0f / 60.0f);
    Engine::Reset();
}
BENCHMARK(BM_UI_FrameStill500);

// The same frame with no UI at all, the engine's fixed cost to subtract.
void BM_UI_FrameEmpty(benchmark::State& state) {
    BuildScene(0, 0, false);
    for (auto _ : state) Engine::Step(1.0f / 60.0f);
    Engine::Reset();
}
BENCHMARK(BM_UI_FrameEmpty);

}  // namespace
