/*
 * Plays one sound per kind and saves each kind's switch. AudioManager publishes itself in Awake
 * and fills its map in Start; MonoAudio then reaches it through Instance, so a sound requested
 * before that Start finds no source.
 */
#include "ads/platform/ToolKitAudio.h"

#include <array>
#include <string>

#include "engine/Debug.h"
#include "engine/Format.h"
#include "engine/Prefs.h"
#include "engine/audio/AudioSource.h"

namespace ZQTOOL {

// Names are indexed by enum value, so both lists must keep the same order. They are also saved
// keys: a respelled name loses its stored switch.
std::string_view ToString(AudioType type) {
    static constexpr std::array<std::string_view, kAudioTypeCount> names{
        "BGM",        "CLICK_BTN", "SOTRE_BUY",   "STORE_SWITCH",  "GAME_RANDOM", "GAME_MOVE",
        "GAME_HIT",   "GAME_SKINS", "GAME_PHOTO", "GAME_WIN",      "GAME_LOSE",   "MONEY_COLLECT",
        "PROGRESS_UP", "GAME_SWITCH", "GAME_SCORE", "LEVEL_WIN",   "LEVEL_LOSE",  "GAME_DANCE"};
    const auto i = static_cast<std::size_t>(type);
    return i < names.size() ? names[i] : std::string_view();
}

engine::AudioSource* AudioItem::audioSource() {
    // A failed lookup is not remembered; the next call tries again.
    if (!_audio) _audio = GetComponent<engine::AudioSource>();
    return _audio.get();
}

bool AudioSave::GetAudio(AudioType type) { return engine::Prefs::GetInt(ToString(type), 0) == 0; }

void AudioSave::SetAudio(AudioType type) {
    // The stored number is inverted: a kind that is on holds 0, so toggling writes 1, and toggling
    // again writes 0.
    engine::Prefs::SetInt(ToString(type), GetAudio(type) ? 1 : 0);
    ApplyMusicSwitch();
}

void AudioSave::ApplyMusicSwitch() { engine::AudioListener::pause = !GetAudio(AudioType::BGM); }

void AudioManager::Awake() {
    Instance = this;
    // Keeps the object, and with it Instance, across scene changes.
    engine::DontDestroyOnLoad(gameObject());
}

void AudioManager::Start() {
    for (const auto& item : m_audioSource) {
        AudioItem* it = item.get();
        if (!it) continue;
        // One source per kind: a repeated kind keeps the first.
        audioSource.emplace(it->M_audioType, it->audioSource());
    }
    AudioSave::ApplyMusicSwitch();
}

void AudioManager::OpenAudio(AudioType type) {
    auto it = audioSource.find(type);
    engine::AudioSource* source = it != audioSource.end() ? it->second.get() : nullptr;
    if (!source) {
        engine::Debug::LogError(engine::Format("列表没有{0}音效", std::string(ToString(type))));
        return;
    }
    source->Play();
}

void MonoAudio::Start() {
    if (AudioManager* m = AudioManager::Instance.get()) m->OpenAudio(m_audioType);
    else engine::Debug::Log("MonoAudio: no tool-kit audio manager; sound skipped");
}

}  // namespace ZQTOOL
