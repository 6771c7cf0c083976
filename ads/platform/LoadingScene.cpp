/*
 * Start resets the display and launches the Load coroutine, which polls the background operation
 * once per frame and passes each value to Show. Show stores the bar value and percent, then
 * updates whichever widgets are set.
 */
#include "ads/platform/LoadingScene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Debug.h"
#include "engine/Format.h"
#include "engine/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

void LoadingScene::Start() {
    if (engine::Slider* bar = progress.get()) bar->SetValue(0);
    if (engine::Text* text = progressText.get()) text->SetText(engine::Format(kTextFormat, 0));
    loadScene(BuildScenes::ROOM_SCENE_INDEX);
}

void LoadingScene::loadScene(int sceneIndex) { StartCoroutine(Load(sceneIndex)); }

void LoadingScene::Show(float bar) {
    loadTime = bar;
    // Rounds down, so a bar of 0.456 reads 45.
    loadPro = std::floor(bar * 100);
    if (engine::Slider* slider = progress.get()) slider->SetValue(loadTime);
    if (engine::Text* text = progressText.get())
        text->SetText(engine::Format(kTextFormat, static_cast<int>(loadPro)));
}

engine::Routine LoadingScene::Load(int sceneIndex) {
    std::shared_ptr<engine::AsyncOperation> op = engine::SceneManager::LoadSceneAsync(sceneIndex);
    // Ending here leaves the display as it was, at 0 when called from Start.
    if (!op) {
        engine::Debug::LogError("LoadingScene: no scene at build index " + std::to_string(sceneIndex));
        co_return;
    }
    op->allowSceneActivation = false;
    while (op->progress() < 0.9f) {
        // Progress 0.5 shows as 0.45; the floor of 0.05 keeps the bar visible at the beginning.
        Show(std::max(0.05f, op->progress() * 0.9f));
        co_await engine::EndOfFrame();
    }
    Show(0.95f);
    // Activation waits two frame ends, giving the 95% a chance to be drawn first.
    co_await engine::EndOfFrame();
    co_await engine::EndOfFrame();
    engine::Debug::Log(engine::Format("GOTO SCENE {0}", sceneIndex));
    op->allowSceneActivation = true;
    engine::SceneManager::LoadScene(kOverlayScene, engine::LoadSceneMode::Additive);
}
