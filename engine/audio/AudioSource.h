#pragma once
// Sound playback as data. Voices advance in real (unscaled) time once per frame whether or not a
// device listens, so "is it still playing" follows the clip's length over pitch on any machine.
#include <memory>
#include <optional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/audio/AudioClip.h"

namespace engine {

class AudioListener : public Component {
public:
    AudioListener();
    ~AudioListener() override;
    static inline float volume = 1.0f;  // master volume
    static inline bool pause = false;   // pauses every source that does not ignore it
    // Every listener that exists, so the frame's mix need not search the scenes for one.
    static const std::vector<AudioListener*>& All();
};

// One sound playing on a source: the main clip or a one-shot.
struct AudioVoice {
    std::shared_ptr<AudioClip> clip;
    double position = 0;  // seconds into the clip
    float volume = 1;     // scale of this voice (one-shot volume scale), before the source's volume
    bool oneShot = false;
};

class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;
    float spatialBlend = 0.0f;  // 0 flat, 1 positioned in 3D
    bool ignoreListenerPause = false;

    // Restarts the clip from the beginning.
    void Play();
    // Plays a clip on top of whatever this source plays, without cutting it.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);
    // Stops the clip and the one-shots.
    void Stop();
    void Pause();
    void UnPause();

    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Seconds into the main clip.
    float time() const { return main_ ? static_cast<float>(main_->position) : 0.0f; }
    void SetTime(float seconds);

    const std::vector<AudioVoice>& oneShots() const { return shots_; }
    const AudioVoice* mainVoice() const { return main_ ? &*main_ : nullptr; }

    void OnEnable() override;
    void OnDisable() override;

    // Moves the voices on by real seconds; the engine calls it each frame.
    void Advance(double seconds);
    static const std::vector<AudioSource*>& All();

private:
    std::optional<AudioVoice> main_;
    std::vector<AudioVoice> shots_;
    bool paused_ = false;
};

// What a device mixes: every sounding voice with its final gain and rate.
struct MixVoice {
    const AudioClip* clip = nullptr;
    double position = 0;  // seconds
    float gain = 1;       // source volume x voice volume x listener volume (0 when muted)
    float pitch = 1;
    bool loop = false;
    float spatialBlend = 0;
    Vector3 position3D{0, 0, 0};
};

// A sound device. The engine hands it the voices once per frame (from the main thread); a real
// device keeps its own copy for its callback thread and mixes with MixInto.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void Submit(const std::vector<MixVoice>& voices, float frameSeconds) = 0;
    virtual const char* name() const = 0;

    // Adds `frames` frames of the voices, starting at their positions, into interleaved `out`.
    static void MixInto(const std::vector<MixVoice>& voices, float* out, int frames, int channels, int sampleRate);
};

// The headless device: takes the voices and plays nothing. The voices still advance.
class NullAudioOutput : public AudioOutput {
public:
    void Submit(const std::vector<MixVoice>& voices, float) override { lastVoiceCount = static_cast<int>(voices.size()); }
    const char* name() const override { return "null"; }
    int lastVoiceCount = 0;
};

class Audio {
public:
    // The device in use (the null one until a front-end sets its own).
    static AudioOutput& output();
    static void SetOutput(std::unique_ptr<AudioOutput> out);
    // The voices a device would mix right now.
    static std::vector<MixVoice> ActiveVoices();
};

}  // namespace engine
