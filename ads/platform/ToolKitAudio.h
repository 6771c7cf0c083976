#pragma once
// The tool kit's own sound player, apart from the game's named sounds: AudioManager maps sound
// kinds to the audio sources set up in its scene, MonoAudio plays one kind when it starts, and
// AudioSave keeps one on/off switch per kind in the preference store (0 or absent: on). The
// music's switch decides whether all audio of the app is paused.
#include <map>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"

namespace engine {
class AudioSource;
}

namespace ZQTOOL {

enum class AudioType {
    BGM, CLICK_BTN, SOTRE_BUY, STORE_SWITCH, GAME_RANDOM, GAME_MOVE, GAME_HIT, GAME_SKINS, GAME_PHOTO, GAME_WIN,
    GAME_LOSE, MONEY_COLLECT, PROGRESS_UP, GAME_SWITCH, GAME_SCORE, LEVEL_WIN, LEVEL_LOSE, GAME_DANCE
};
inline constexpr int kAudioTypeCount = 18;

// "BGM", "CLICK_BTN", ...; also the kind's preference key.
std::string_view ToString(AudioType type);

class AudioItem : public engine::Component {
public:
    AudioType M_audioType = AudioType::BGM;
    // The source on the same object, looked up on first read.
    engine::AudioSource* audioSource();

private:
    engine::Ref<engine::AudioSource> _audio;
};

class AudioSave {
public:
    static bool GetAudio(AudioType type);
    // Toggles the kind's switch, then applies the music switch.
    static void SetAudio(AudioType type);
    // Pauses all audio when the music is switched off, resumes it otherwise.
    static void ApplyMusicSwitch();
};

class AudioManager : public engine::Component {
public:
    static inline engine::Ref<AudioManager> Instance;

    std::vector<engine::Ref<AudioItem>> m_audioSource;
    std::map<AudioType, engine::Ref<engine::AudioSource>> audioSource;

    void Awake() override;
    void Start() override;
    // Plays the kind's source from the start whatever its switch; a kind without one logs.
    void OpenAudio(AudioType type);
    void SetAudioMute() { AudioSave::ApplyMusicSwitch(); }
};

class MonoAudio : public engine::Component {
public:
    AudioType m_audioType = AudioType::CLICK_BTN;
    void Start() override;
};

}  // namespace ZQTOOL
