#pragma once
// Sound data: a known length, and samples when they are at hand (generated or read from a WAV).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"

namespace engine {

enum class ToneKind { Sine, Square, Noise };

class AudioClip : public Object {
public:
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);
    // A clip known only by its length (no samples): it plays silently for that long.
    static std::shared_ptr<AudioClip> Silent(std::string name, float seconds, int sampleRate = 44100);
    static std::shared_ptr<AudioClip> Tone(std::string name, float freqHz, float seconds, ToneKind kind = ToneKind::Sine,
                                           int sampleRate = 44100, float amplitude = 0.5f);
    // A 16-bit PCM WAV under resources/ (by name, with or without ".wav"); null and a warning when
    // the file is missing or not such a WAV.
    static std::shared_ptr<AudioClip> LoadWav(std::string_view path);
    // The same from bytes already read.
    static std::shared_ptr<AudioClip> FromWavBytes(std::string name, std::string_view bytes);

    float length() const { return length_; }
    int frequency() const { return sampleRate_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    // Frames (one sample per channel each).
    int samplesCount() const { return frames_; }
    // Interleaved, -1..1; empty for a silent clip.
    const std::vector<float>& samples() const { return samples_; }
    // The sample of a channel at a time in seconds (linear between frames; 0 past the end).
    float SampleAt(double seconds, int channel) const;

    // Named clips, as the sound table refers to them. Find also tries a WAV under resources/.
    static void Register(const std::shared_ptr<AudioClip>& clip);
    static std::shared_ptr<AudioClip> Find(std::string_view name);
    static void ClearRegistry();

private:
    int sampleRate_ = 44100;
    int channels_ = 1;
    int frames_ = 0;
    float length_ = 0;
    std::vector<float> samples_;
};

}  // namespace engine
