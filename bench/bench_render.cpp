/*
 * Measures how long one frame of a fixed, busy scene takes to draw offscreen. BM_RenderFrame opens
 * the GL context first, then BuildRenderScene fills the engine's global scene. No engine step runs
 * inside the timed loop, so each pass draws the same state again. The renderer's counts are
 * published after the loop, and the engine and screen are reset last because their state is
 * global.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UI.h"
#include "frontend/Offscreen.h"

namespace {

using namespace engine;

// 1,000 lit primitives in fog, 100 UI panels and 50 labels on a 540 x 960 screen.
void BuildRenderScene() {
    Debug::SetEcho(false);
    Engine::Reset();
    SceneManager::ClearBuildList();
    // The name has to be in the build list before it is loaded. The callback is empty, as the code
    // below creates the objects.
    SceneManager::AddToBuildList("Bench", [](Scene&) {});
    SceneManager::LoadSceneNow("Bench");
    Screen::SetSize(540, 960);
    auto* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->transform()->SetPosition({0, 6, -12});
    camGo->transform()->SetRotation(EulerToQuaternion({20, 0, 0}));
    camGo->AddComponent<Camera>()->clearFlags = CameraClearFlags::Skybox;
    auto* sun = GameObject::Create("Sun");
    sun->transform()->SetRotation(EulerToQuaternion({50, -30, 0}));
    sun->AddComponent<Light>();
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::Linear;
    RenderSettings::fogStartDistance = 10;
    RenderSettings::fogEndDistance = 60;
    const PrimitiveType kinds[] = {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Cylinder, PrimitiveType::Capsule};
    const Color colors[] = {Color::Red(), Color(0.2f, 0.4f, 1, 1), Color::Gray(), Color(1, 0.8f, 0.1f, 1), Color(1, 0.5f, 0.1f, 1)};
    for (int i = 0; i < 1000; ++i) {
        auto* go = GameObject::Create("P");
        // A grid 20 wide and 50 deep: i = 25 is column 5, row 1, so x = (5 - 10) * 1.2 = -6 and z
        // = 1.2. The last row lies at z = 58.8, about 71 from the camera along z and past the
        // fog's end at 60.
        go->transform()->SetPosition({static_cast<float>(i % 20 - 10) * 1.2f, 0.5f, static_cast<float>(i / 20) * 1.2f});
        go->transform()->SetLocalScale(Vector3(0.6f));
        // The flag is true for i = 0, 10, 20 and so on, which are all red and alternate between
        // cube and cylinder.
        AddPrimitive(*go, kinds[i % 4], Material::Flat(colors[i % 5], i % 10 == 0));
    }
    auto* canvasGo = GameObject::Create("Canvas");
    canvasGo->AddComponent<Canvas>();
    canvasGo->AddComponent<CanvasScaler>();
    for (int i = 0; i < 100; ++i) {
        auto* go = GameObject::Create("Panel");
        go->transform()->SetParent(canvasGo->transform(), false);
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetSizeDelta({200, 80});
        // Five columns by 20 rows: i = 7 is column 2, row 1, giving (0, -810). Steps of 210 and 90
        // leave a gap of 10 between panels of 200 x 80.
        rt->SetAnchoredPosition({static_cast<float>(i % 5) * 210 - 420, static_cast<float>(i / 5) * 90 - 900});
        go->AddComponent<Image>()->SetColor(Color(0.1f, 0.1f, 0.2f, 0.8f));
        if (i < 50) {
            auto* label = GameObject::Create("Label");
            label->transform()->SetParent(go->transform(), false);
            label->AddComponent<RectTransform>()->Stretch();
            auto* t = label->AddComponent<Text>();
            t->SetText("Coin " + std::to_string(i * 37));
            t->fontSize = 36;
            t->bold = true;
            t->alignment = TextAnchor::MiddleCenter;
        }
    }
    Engine::StepFrames(2);
}

// The video driver is set before Init, and the 0 keeps a value already present in the environment.
void BM_RenderFrame(benchmark::State& state) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    frontend::OffscreenRenderer r;
    std::string error;
    if (!r.Init(540, 960, &error)) {
        state.SkipWithError(("no GL context: " + error).c_str());
        return;
    }
    BuildRenderScene();
    // One frame is drawn untimed, so any first-draw work stays out of the result.
    r.Render();
    r.Finish();
    for (auto _ : state) {
        r.Render();
        r.Finish();
    }
    // Read before Shutdown, while the renderer is still up.
    state.counters["draw_calls"] = r.renderer().stats().drawCalls;
    state.counters["instances"] = r.renderer().stats().meshInstances;
    state.counters["ui_quads"] = r.renderer().stats().uiQuads;
    state.SetLabel(r.glRenderer());
    r.Shutdown();
    Engine::Reset();
    Screen::Reset();
}
// Wall-clock time also counts time spent waiting, which CPU time would miss.
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
