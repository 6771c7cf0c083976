/*
 * Plays the engine's voices through an SDL device, with two threads sharing one voice list. Submit
 * builds a new list and swaps it in, while SDL's audio thread enters through Callback and has
 * Render mix a copy and move the playheads on. The mutex guards only the list, so mixing never
 * holds up Submit. Open fills in the rate and channel count before it starts the device, because
 * Render divides by both.
 */
#include "frontend/SdlAudio.h"

#include <cmath>
#include <cstring>
#include <unordered_map>

#include "engine/Debug.h"

namespace frontend {

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Debug::Log(std::string("audio: no audio subsystem (") + SDL_GetError() + "); sound is off");
        return nullptr;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    if (!driver || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "disk") == 0) {
        // The subsystem is already up here, so each failing exit from this point has to quit it
        // once.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudioOutput> out(new SdlAudioOutput());
    SDL_AudioSpec want{}, have{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioOutput::Callback;
    want.userdata = out.get();
    // Only the frequency may differ from the request; SDL converts the rest, so Render can count
    // on float samples.
    out->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (!out->device_) {
        engine::Debug::Log(std::string("audio: no device (") + SDL_GetError() + "); sound is off");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    out->rate_ = have.freq;
    out->channels_ = have.channels;
    SDL_PauseAudioDevice(out->device_, 0);
    return out;
}

SdlAudioOutput::~SdlAudioOutput() {
    if (device_) {
        // Closing comes first: it ends the callback, which still uses the mutex and the voice list
        // of this object.
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudioOutput::Submit(const std::vector<engine::MixVoice>& voices, float frameSeconds) {
    // The sources hold the clips; keep a reference so a source destroyed now cannot pull the
    // samples from under the callback.
    std::unordered_map<const engine::AudioClip*, std::shared_ptr<engine::AudioClip>> owners;
    for (engine::AudioSource* s : engine::AudioSource::All()) {
        if (const engine::AudioVoice* m = s->mainVoice(); m && m->clip) owners.emplace(m->clip.get(), m->clip);
        for (const engine::AudioVoice& v : s->oneShots())
            if (v.clip) owners.emplace(v.clip.get(), v.clip);
    }
    std::vector<Voice> next;
    next.reserve(voices.size());
    for (const engine::MixVoice& v : voices) {
        auto it = owners.find(v.clip);
        // A voice whose clip no source holds any more is dropped, as nothing could keep its
        // samples alive.
        if (it == owners.end()) continue;
        next.push_back({v, it->second});
    }
    // At 60 frames a second the limit is 0.15 s; at 10 it grows to 0.3 s.
    const double tolerance = std::max(0.15, 3.0 * static_cast<double>(frameSeconds));
    std::lock_guard<std::mutex> lock(mutex_);
    // A voice the device already plays keeps its own playhead unless the engine jumped it.
    std::vector<bool> taken(voices_.size(), false);
    for (Voice& n : next) {
        for (std::size_t i = 0; i < voices_.size(); ++i) {
            // Each old playhead is claimed once, so two voices of one clip keep separate
            // positions.
            if (taken[i] || voices_[i].mix.clip != n.mix.clip) continue;
            double ahead = voices_[i].mix.position - n.mix.position;
            const double len = n.mix.clip->length();
            // Measures the short way round the loop: in a 2 s clip, 0.05 against 1.95 gives 0.1
            // and not -1.9.
            if (n.mix.loop && len > 0) ahead = std::remainder(ahead, len);
            if (std::fabs(ahead) < tolerance) {
                n.mix.position = voices_[i].mix.position;
                taken[i] = true;
                break;
            }
        }
    }
    // The old list is freed after the lock is released, since next was declared before it.
    voices_.swap(next);
}

void SdlAudioOutput::Render(float* out, int frames) {
    std::memset(out, 0, sizeof(float) * static_cast<std::size_t>(frames) * channels_);
    std::vector<engine::MixVoice> mix;
    std::vector<std::shared_ptr<engine::AudioClip>> keep;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        mix.reserve(voices_.size());
        keep.reserve(voices_.size());
        for (const Voice& v : voices_) {
            mix.push_back(v.mix);
            keep.push_back(v.keep);
        }
    }
    AudioOutput::MixInto(mix, out, frames, channels_, rate_);
    for (int i = 0; i < frames * channels_; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
    std::lock_guard<std::mutex> lock(mutex_);
    for (Voice& v : voices_) {
        // 1024 frames at 48000 Hz and pitch 1 add about 0.021 s. Submit may have swapped the list
        // since the copy, so the current one is advanced.
        v.mix.position += static_cast<double>(frames) * v.mix.pitch / rate_;
        const double len = v.mix.clip->length();
        if (v.mix.loop && len > 0 && v.mix.position >= len) v.mix.position = std::fmod(v.mix.position, len);
    }
}

void SdlAudioOutput::Callback(void* user, Uint8* stream, int len) {
    auto* self = static_cast<SdlAudioOutput*>(user);
    // SDL gives the length in bytes: 8192 bytes of stereo floats are 1024 frames.
    const int frames = len / static_cast<int>(sizeof(float)) / self->channels_;
    self->Render(reinterpret_cast<float*>(stream), frames);
}

bool InstallSdlAudio() {
    auto out = SdlAudioOutput::Open();
    if (!out) return false;
    engine::Audio::SetOutput(std::move(out));
    return true;
}

}  // namespace frontend
