#pragma once
// The platform edition's loading screen: loads the game's first scene in the background with
// its activation held, shows the progress on a bar and a percent text, then lets it in and adds
// the scene "UI" on top.
#include <memory>

#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace BuildScenes {
inline constexpr int LOADING_SCENE_INDEX = 0;
inline constexpr int MAIN_SCENE_INDEX = 1;
inline constexpr int ROOM_SCENE_INDEX = 2;
}  // namespace BuildScenes

class LoadingScene : public engine::Component {
public:
    static constexpr const char* kTextFormat = "加载中：{0}%";
    static constexpr const char* kOverlayScene = "UI";

    engine::Ref<engine::Slider> progress;
    engine::Ref<engine::Text> progressText;
    float minProgress = 0;
    float loadTime = 0;  // the bar value last shown
    float loadPro = 0;   // the percent last shown

    void Start() override;
    // Starts loading another build index; nothing in the game calls it.
    void loadScene(int sceneIndex);

private:
    engine::Routine Load(int sceneIndex);
    void Show(float bar);
};
