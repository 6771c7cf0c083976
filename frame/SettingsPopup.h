#pragma once
// The settings popup: haptics, sound and power-save toggles kept in the prefs "HapticOn",
// "SoundOn" and "PowerSaveOn" (1 on), the contact line and the platform's agreement, privacy and
// more-games pages. Shown during a run it stops game time, and gives back only a time scale it
// set itself, also when it is destroyed with its scene.
#include "engine/GameObject.h"

namespace engine {
class Text;
}
class UIToggle;

class SettingsPopup : public engine::Component {
public:
    float timeScale = 1;
    engine::Ref<UIToggle> hapticsToggle, soundToggle, powerSaveToggle;
    engine::Ref<engine::GameObject> gdprButton, restorePurchasesButton;
    engine::Ref<engine::Text> textEmail;
    engine::Ref<engine::GameObject> Gdjc;  // the more-games button
    static inline bool oneLevelHasPassed = false;

    // The render quality for a run: 0 in power-save mode, else 1.
    static int QualityLevel();

    // Binds the toggles and loads the stored states; called once by the settings button.
    void Init();
    void OnHapticsToggled(bool on);
    void OnSoundToggled(bool on);
    void OnPowerSaveToggled(bool on);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OpenMoreGame();
    void OnGDPRButtonClicked();
    void OnRestorePurchasesButtonClicked();
    // Gives the merge board its input back.
    void ClosePanel();

    // The automatic power save: from the second level load on, a low average frame rate past the
    // check level turns power save on.
    void GameManagerOnLevelLoaded(int levelIndex);

    bool PausedTime() const { return pausedTime_; }

private:
    void RestoreTime();
    bool pausedTime_ = false;
};
