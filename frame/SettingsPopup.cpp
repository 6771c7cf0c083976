/*
 * Links the popup's three toggles to the prefs that keep them and to the haptics, audio and tool
 * kit that act on them. Init loads the prefs into the toggles; from then on the change handlers
 * write the pref and apply the new state at once. Showing the popup during a run freezes game
 * time, and hiding or destroying it gives back the scale saved at that moment. The level-load
 * handler can switch power save on by itself, and does so through the same toggle the player uses.
 */
#include "frame/SettingsPopup.h"

#include <cmath>
#include <string>

#include "ads/platform/CallActivity.h"
#include "ads/platform/CoreManager.h"
#include "ads/platform/PayManager.h"
#include "ads/platform/ZqUIManager.h"
#include "engine/Debug.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/ui/Graphic.h"
#include "frame/AudioManager.h"
#include "frame/FpsAnalyzer.h"
#include "frame/GameManager.h"
#include "frame/KelmoValuesManager.h"
#include "frame/UIManager.h"
#include "frame/UIToggle.h"
#include "platform/haptics/Haptics.h"

namespace {

// The tool kit's music plays unless told otherwise; power save mutes it.
void SetMusicOn(bool musicOn) {
    ZQTOOL::ZqUIManager* ui = ZQTOOL::ZqUIManager::Inst.get();
    if (!ui) {
        engine::Debug::Log("no tool kit panel manager: SetBgmMute skipped");
        return;
    }
    ui->SetBgmMute(musicOn);
}

}  // namespace

int SettingsPopup::QualityLevel() { return engine::Prefs::GetInt("PowerSaveOn", 0) == 1 ? 0 : 1; }

// Haptics and sound are bound before their stored values are set, so a change raised by the load
// already reaches their handlers. Power save is bound after its value is set, so loading does not
// run OnPowerSaveToggled; the last line applies the music state instead, also when there is no
// toggle.
void SettingsPopup::Init() {
    UIToggle* haptics = hapticsToggle.get();
    UIToggle* sound = soundToggle.get();
    UIToggle* powerSave = powerSaveToggle.get();
    if (haptics) haptics->onValueChanged.Add(this, &SettingsPopup::OnHapticsToggled);
    else engine::Debug::LogWarning("SettingsPopup: no haptics toggle");
    if (sound) sound->onValueChanged.Add(this, &SettingsPopup::OnSoundToggled);
    else engine::Debug::LogWarning("SettingsPopup: no sound toggle");
    if (haptics) haptics->SetIsOn(engine::Prefs::GetInt("HapticOn", 1) == 1);
    if (sound) sound->SetIsOn(engine::Prefs::GetInt("SoundOn", 1) == 1);
    const bool saving = engine::Prefs::GetInt("PowerSaveOn", 0) == 1;
    if (powerSave) {
        powerSave->SetIsOn(saving);
        powerSave->onValueChanged.Add(this, &SettingsPopup::OnPowerSaveToggled);
    } else {
        engine::Debug::LogWarning("SettingsPopup: no power-save toggle");
    }
    SetMusicOn(!saving);
}

void SettingsPopup::OnHapticsToggled(bool on) {
    engine::Prefs::SetInt("HapticOn", on ? 1 : 0);
    platform::Haptics::SetEnabled(on);
}

void SettingsPopup::OnSoundToggled(bool on) {
    engine::Prefs::SetInt("SoundOn", on ? 1 : 0);
    AudioManager::soundOn = on;
}

void SettingsPopup::OnPowerSaveToggled(bool on) {
    engine::Prefs::SetInt("PowerSaveOn", on ? 1 : 0);
    SetMusicOn(!on);
}

void SettingsPopup::OnEnable() {
    // Without the pausedTime_ test a second enable would save the 0 set here as the scale to give
    // back.
    if (GameManager* gm = GameManager::Instance.get(); gm && gm->Running && !pausedTime_) {
        timeScale = engine::Time::timeScale();
        engine::Time::SetTimeScale(0);
        pausedTime_ = true;
    }
    if (engine::Text* email = textEmail.get()) email->SetText(ZQTOOL::CallActivity::GetEmial());
    if (engine::GameObject* more = Gdjc.get()) {
        Zq::PayManager* pay = Zq::PayManager::Instance();
        more->SetActive(pay && pay->IsMoreGameBtn());
    }
}

void SettingsPopup::OnDisable() { RestoreTime(); }

void SettingsPopup::OnDestroy() { RestoreTime(); }

// Called from both OnDisable and OnDestroy; clearing the flag makes the second call do nothing.
void SettingsPopup::RestoreTime() {
    if (!pausedTime_) return;
    pausedTime_ = false;
    engine::Time::SetTimeScale(timeScale);
}

void SettingsPopup::OpenMoreGame() {
    if (Zq::PayManager* pay = Zq::PayManager::Instance()) pay->OpenMoreGame();
    else engine::Debug::Log("no channel facade: OpenMoreGame skipped");
}

void SettingsPopup::OnGDPRButtonClicked() {
    if (Zq::CoreManager* core = Zq::CoreManager::Instance()) core->OpenUserAgreementByWeb();
    else engine::Debug::Log("no core facade: OpenUserAgreementByWeb skipped");
}

void SettingsPopup::OnRestorePurchasesButtonClicked() {
    if (Zq::CoreManager* core = Zq::CoreManager::Instance()) core->OpenPrivacyPolicy();
    else engine::Debug::Log("no core facade: OpenPrivacyPolicy skipped");
}

void SettingsPopup::ClosePanel() {
    if (UIManager* ui = UIManager::Instance.get()) ui->returnSelect = false;
}

void SettingsPopup::GameManagerOnLevelLoaded(int levelIndex) {
    // The flag is static, so the skip happens once per process and not once per popup.
    if (!oneLevelHasPassed) {
        oneLevelHasPassed = true;
        return;
    }
    UIToggle* powerSave = powerSaveToggle.get();
    if (!powerSave || powerSave->IsOn()) return;
    FpsAnalyzer* fps = FpsAnalyzer::Instance.get();
    if (!fps || !fps->IsRunning()) return;
    // With a check level of 5, levelIndex 4 gives 5 >= 5 and is skipped; levelIndex 5 is the first
    // one measured.
    if (KelmoValuesManager::PowerSaveCheckLevel() >= levelIndex + 1) return;
    const float average = fps->AverageFrameRate();
    engine::Debug::Log("At level " + std::to_string(levelIndex + 1) + ", Average FPS: " +
                       std::to_string(std::lround(average)));
    // The unrounded average is compared: 29.6 is logged as 30 and still falls below a threshold of
    // 30.
    if (average < static_cast<float>(KelmoValuesManager::PowerSaveFpsThreshold())) {
        engine::Debug::Log("Power Save Mode Auto Enabled");
        powerSave->SetIsOn(true);
    }
}
