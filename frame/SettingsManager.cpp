/*
 * Connects the settings button, the popup and the stored haptic and sound switches. The
 * preferences are the source of truth: each toggle writes its value there, and AdjustSprite reads
 * both back and passes them to the icons, the haptics and the audio. Behind a remote switch it
 * also starts the frame-rate sampler and forwards level loads to the popup.
 */
#include "frame/SettingsManager.h"

#include "engine/Debug.h"
#include "engine/Prefs.h"
#include "engine/Tween.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Graphic.h"
#include "frame/AudioManager.h"
#include "frame/FpsAnalyzer.h"
#include "frame/GameManager.h"
#include "frame/KelmoValuesManager.h"
#include "frame/SettingsPopup.h"
#include "frame/UIManager.h"
#include "platform/haptics/Haptics.h"

void SettingsManager::Awake() {
    if (engine::Animator* anim = settingAnim.get()) anim->SetBool("isIos", false);
    if (SettingsPopup* popup = settingsPopup.get()) popup->gameObject()->SetActive(false);
    // The automatic power save runs only behind its remote switch.
    if (KelmoValuesManager::UseSettingsPopup())
        GameManager::LevelLoaded.Add(this, &SettingsManager::GameManagerOnLevelLoaded);
}

void SettingsManager::Start() {
    if (KelmoValuesManager::UseSettingsPopup()) {
        if (FpsAnalyzer* fps = FpsAnalyzer::Instance.get()) fps->SetIsRunning(true);
        else engine::Debug::Log("no frame-rate sampler: the automatic power save has no figures");
    }
    StartCoroutine(InitAfterFirstFrame());
}

engine::Routine SettingsManager::InitAfterFirstFrame() {
    // Waiting for the end of the frame lets the other components' Start calls run before the popup
    // loads its settings. The popup is looked up only after the wait, as it may be gone by then.
    co_await engine::EndOfFrame();
    if (SettingsPopup* popup = settingsPopup.get()) popup->Init();
    else engine::Debug::LogWarning("SettingsManager: no settings popup; the stored settings are not loaded");
}

// Removed without asking the remote switch, so a value that changed after Awake cannot leave the
// handler subscribed.
void SettingsManager::OnDestroy() { GameManager::LevelLoaded.Remove(this, &SettingsManager::GameManagerOnLevelLoaded); }

void SettingsManager::ClickButton() {
    if (UIManager* ui = UIManager::Instance.get()) ui->returnSelect = true;
    if (SettingsPopup* popup = settingsPopup.get()) popup->gameObject()->SetActive(true);
    else engine::Debug::LogWarning("SettingsManager: no settings popup to open");
}

void SettingsManager::ChangeStateButtonGroup(bool isOpen) {
    // Only the scale changes: a closed group shrinks to zero over 0.2 s but stays active.
    if (engine::GameObject* group = buttonGroup.get()) engine::DOScale(group->transform(), isOpen ? 1.0f : 0.0f, 0.2f);
}

void SettingsManager::HapticToogle() {
    HapticOn = !HapticOn;
    // Must be written before AdjustSprite, which reloads both flags from the preferences and would
    // otherwise undo the toggle.
    engine::Prefs::SetInt("HapticOn", HapticOn ? 1 : 0);
    AdjustSprite();
}

void SettingsManager::SoundToogle() {
    SoundOn = !SoundOn;
    engine::Prefs::SetInt("SoundOn", SoundOn ? 1 : 0);
    AdjustSprite();
}

// A missing key reads as 1, so both switches are on for a new player; any stored value other than
// 1 means off.
void SettingsManager::AdjustSprite() {
    HapticOn = engine::Prefs::GetInt("HapticOn", 1) == 1;
    SoundOn = engine::Prefs::GetInt("SoundOn", 1) == 1;
    if (engine::Image* img = hapticImage.get()) img->sprite = HapticOn ? HapticOnSprite : HapticOffSprite;
    if (engine::Image* img = soundImage.get()) img->sprite = SoundOn ? SoundOnSprite : SoundOffSprite;
    platform::Haptics::SetEnabled(HapticOn);
    AudioManager::soundOn = SoundOn;
}

void SettingsManager::GameManagerOnLevelLoaded(int levelIndex) {
    // Asked again for each level, so turning the remote switch off also stops a handler that is
    // already subscribed.
    if (!KelmoValuesManager::UseSettingsPopup()) return;
    if (SettingsPopup* popup = settingsPopup.get()) popup->GameManagerOnLevelLoaded(levelIndex);
}
