#pragma once
// Sound through an SDL audio device. The engine submits the sounding voices once a frame; the
// device's callback thread mixes its own copy of them (taken under a lock) and moves its own
// playheads on, re-syncing with the engine's positions whenever they drift apart.
#include <SDL2/SDL.h>

#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioSource.h"

namespace frontend {

class SdlAudioOutput final : public engine::AudioOutput {
public:
    // The opened device, or null when there is no real device (no audio subsystem, the dummy or
    // disk driver, or opening failed): the caller then keeps the engine's null output.
    static std::unique_ptr<SdlAudioOutput> Open();
    ~SdlAudioOutput() override;

    void Submit(const std::vector<engine::MixVoice>& voices, float frameSeconds) override;
    const char* name() const override { return "sdl"; }
    int sampleRate() const { return rate_; }
    int channels() const { return channels_; }

    // Mixes `frames` frames into `out` as the callback does (also used by tests).
    void Render(float* out, int frames);

private:
    SdlAudioOutput() = default;
    static void Callback(void* user, Uint8* stream, int len);
    struct Voice {
        engine::MixVoice mix;
        std::shared_ptr<engine::AudioClip> keep;  // the clip stays alive while the callback reads it
    };
    std::mutex mutex_;
    std::vector<Voice> voices_;
    std::vector<float> scratch_;
    SDL_AudioDeviceID device_ = 0;
    int rate_ = 48000;
    int channels_ = 2;
};

// Installs the SDL output as the engine's device when one opens; true when it did.
bool InstallSdlAudio();

}  // namespace frontend
