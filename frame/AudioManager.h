#pragma once
// Short named sounds. Each row's own source holds its settings; PlaySound copies them onto a free
// pooled source, so one sound can overlap itself. The pooled source goes back to the pool once its
// clip has had time to finish.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "frame/PoolObject.h"

struct Sound {
    std::string name;
    std::shared_ptr<engine::AudioClip> clip;
    bool looping = false;
    float volume = 1.0f;
    float pitch = 1.0f;
    engine::Ref<engine::AudioSource> audioSource;  // made when the manager wakes
};

class AudioManager : public engine::Component {
public:
    static engine::Ref<AudioManager> Instance;
    // Process-wide; written by the settings.
    static inline bool soundOn = true;

    // Template: an object with an AudioSource.
    engine::Ref<PoolObject> audioSourcePool;
    std::vector<Sound> sounds;

    // Seconds a pooled source stays taken after its clip's length.
    static constexpr float kReleaseSlack = 0.5f;

    void Awake() override;
    void OnEnable() override;

    void PlaySound(std::string_view name);
    // These act on the row's own source, not on the pooled copies PlaySound starts.
    void StopSound(std::string_view soundName);
    bool CheckIfSoundPlaying(std::string_view soundName);
    void AddSounds(std::vector<Sound> rows);

private:
    Sound* Find(std::string_view name);
    void GiveSource(Sound& row);
    static void LogNotFound(std::string_view name);
    bool owner_ = false;
};
