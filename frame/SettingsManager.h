#pragma once
// The settings button: opens the settings popup and loads its stored states one frame after start.
// The older pair of haptics and sound buttons (`buttonGroup`) is kept, though nothing opens it.
#include <string>

#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace engine {
class Animator;
class Image;
}  // namespace engine
class SettingsPopup;

class SettingsManager : public engine::Component {
public:
    engine::Ref<engine::Animator> settingAnim;
    engine::Ref<engine::Image> hapticImage, soundImage;
    std::string HapticOnSprite, HapticOffSprite, SoundOnSprite, SoundOffSprite;
    engine::Ref<SettingsPopup> settingsPopup;
    bool HapticOn = true, SoundOn = true, status = false;
    engine::Ref<engine::GameObject> buttonGroup;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ClickButton();
    void ChangeStateButtonGroup(bool isOpen);
    void HapticToogle();
    void SoundToogle();
    void AdjustSprite();
    void GameManagerOnLevelLoaded(int levelIndex);

private:
    engine::Routine InitAfterFirstFrame();
};
