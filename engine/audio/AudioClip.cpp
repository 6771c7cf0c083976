/*
 * Builds sound clips from a bare length, a generated waveform or 16-bit PCM WAV data, and reads
 * their samples back by time. The factories end in the same constructor, which derives the frame
 * count and length from the samples. File loading finds and reads the bytes, then hands them to
 * the WAV parser, which returns null with a warning on bad input. Two process-wide stores share
 * clips: a registry by name, filled by registration and by successful lookups, and a separate
 * cache of generated tones.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <tuple>

#include "engine/Debug.h"
#include "engine/Math.h"
#include "engine/Resources.h"

namespace engine {

namespace {
// Allocated once and not deleted, so the map stays usable during static destruction. std::less<>
// lets Find search with a string_view without building a string.
std::map<std::string, std::shared_ptr<AudioClip>, std::less<>>& Library() {
    static auto* lib = new std::map<std::string, std::shared_ptr<AudioClip>, std::less<>>;
    return *lib;
}

// Reads little-endian: bytes 44 AC 00 00 (hex) give 44100. The cast to unsigned char stops bytes
// from 0x80 up from sign-extending into the higher bits. The caller must make sure all four bytes
// exist.
std::uint32_t U32(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
std::uint16_t U16(std::string_view b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}
}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : Object(std::move(name)), sampleRate_(std::max(sampleRate, 1)), channels_(std::clamp(channels, 1, 2)), samples_(std::move(samples)) {
    // Whole frames only: 5 samples in stereo count as 2 frames. The clamps above keep both
    // divisors at least 1.
    frames_ = static_cast<int>(samples_.size() / static_cast<std::size_t>(channels_));
    length_ = static_cast<float>(frames_) / static_cast<float>(sampleRate_);
}

std::shared_ptr<AudioClip> AudioClip::Silent(std::string name, float seconds, int sampleRate) {
    auto c = std::make_shared<AudioClip>(std::move(name), sampleRate, 1, std::vector<float>{});
    // The constructor saw no samples and set a length of 0, so length and frame count are written
    // afterwards. At 44100 Hz, 0.5 s gives 22050 frames while samples_ stays empty.
    c->length_ = std::max(seconds, 0.0f);
    c->frames_ = static_cast<int>(std::lround(c->length_ * static_cast<float>(c->sampleRate_)));
    return c;
}

std::shared_ptr<AudioClip> AudioClip::Tone(std::string name, float freqHz, float seconds, ToneKind kind, int sampleRate, float amplitude) {
    // Clamped before the key is built, so rates of 0 and 1 share one cache entry.
    sampleRate = std::max(sampleRate, 1);
    // The sound table makes the same tones at every level load: generated once per parameters.
    using Key = std::tuple<std::string, float, float, ToneKind, int, float>;
    static auto* made = new std::map<Key, std::shared_ptr<AudioClip>>;
    // The key takes its own copy of the name, because name is moved into the clip further down.
    // Callers with equal parameters get the same clip object, not a copy.
    Key key{name, freqHz, seconds, kind, sampleRate, amplitude};
    if (auto it = made->find(key); it != made->end()) return it->second;
    auto frames = static_cast<std::size_t>(std::lround(std::max(seconds, 0.0f) * static_cast<float>(sampleRate)));
    std::vector<float> s(frames);
    // A fixed, nonzero start makes each noise clip repeat the same sequence; the xorshift steps
    // below would stay at zero forever if started there.
    std::uint32_t noise = 0x12345678u;
    for (std::size_t i = 0; i < frames; ++i) {
        double t = static_cast<double>(i) / sampleRate;
        // Position within the current cycle, as a fraction of it; the square wave is high for the
        // first half.
        double phase = std::fmod(t * freqHz, 1.0);
        float v = 0;
        switch (kind) {
            case ToneKind::Sine: v = static_cast<float>(std::sin(2.0 * Mathf::PI * phase)); break;
            case ToneKind::Square: v = phase < 0.5 ? 1.0f : -1.0f; break;
            case ToneKind::Noise:
                noise ^= noise << 13;
                noise ^= noise >> 17;
                noise ^= noise << 5;
                // Dividing by 2^31 maps the 32-bit value to 0..2, and subtracting 1 centres it on
                // -1..1.
                v = static_cast<float>(noise) / 2147483648.0f - 1.0f;
                break;
        }
        s[i] = v * amplitude;
    }
    auto clip = std::make_shared<AudioClip>(std::move(name), sampleRate, 1, std::move(s));
    made->emplace(std::move(key), clip);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromWavBytes(std::string name, std::string_view b) {
    auto fail = [&](const char* why) -> std::shared_ptr<AudioClip> {
        Debug::LogWarning("AudioClip: '" + name + "' is not a usable WAV (" + why + ")");
        return nullptr;
    };
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") return fail("no RIFF/WAVE header");
    int channels = 0, rate = 0, bits = 0, format = 0;
    std::string_view data;
    bool haveData = false;
    std::size_t at = 12;
    // Walks the chunks, each an 8-byte header and a body, skipping unknown ids. The checks on
    // format and data wait until after the loop, so the two chunks may come in either order.
    while (at + 8 <= b.size()) {
        std::string_view id = b.substr(at, 4);
        std::uint32_t size = U32(b, at + 4);
        std::size_t body = at + 8;
        // Compared with the bytes left rather than by adding to body, so a huge size cannot
        // overflow the sum.
        if (size > b.size() - body) {
            // A truncated data chunk still holds what was written; anything else is broken.
            if (id != "data") return fail("chunk runs past the end");
            size = static_cast<std::uint32_t>(b.size() - body);
        }
        if (id == "fmt ") {
            if (size < 16) return fail("short format chunk");
            format = U16(b, body);
            channels = U16(b, body + 2);
            rate = static_cast<int>(U32(b, body + 4));
            bits = U16(b, body + 14);
        } else if (id == "data") {
            data = b.substr(body, size);
            haveData = true;
        }
        // Chunks are padded to an even size: a 3-byte body starting at 20 puts the next header at
        // 24.
        at = body + size + (size & 1u);
    }
    if (format == 0) return fail("no format chunk");
    if (format != 1 || bits != 16) return fail("not 16-bit PCM");
    if (channels < 1 || channels > 2) return fail("unsupported channel count");
    // A stored rate above the int range turns negative in the cast and is refused here too.
    if (rate <= 0) return fail("bad sample rate");
    if (!haveData) return fail("no data chunk");
    std::size_t count = data.size() / 2;
    // Drops an incomplete last frame: 7 bytes of stereo hold 3 samples, of which 2 are kept.
    count -= count % static_cast<std::size_t>(channels);
    std::vector<float> s(count);
    // The cast to int16_t restores the sign; -32768 becomes -1.0 and 16384 becomes 0.5.
    for (std::size_t i = 0; i < count; ++i) s[i] = static_cast<float>(static_cast<std::int16_t>(U16(data, i * 2))) / 32768.0f;
    return std::make_shared<AudioClip>(std::move(name), rate, channels, std::move(s));
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(std::string_view path) {
    std::string name(path);
    auto file = Resources::FindFile(name);
    // The name is tried as given first; the extension is added only when it is not already there.
    if (!file && (name.size() < 4 || name.compare(name.size() - 4, 4, ".wav") != 0)) file = Resources::FindFile(name + ".wav");
    if (!file) {
        Debug::LogWarning("AudioClip: no sound file '" + name + "' under resources");
        return nullptr;
    }
    // Binary mode keeps the platform from translating line-end bytes inside the samples.
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        Debug::LogWarning("AudioClip: cannot read '" + name + "'");
        return nullptr;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    std::string bytes = ss.str();
    std::string clipName = name;
    // The directory goes first, so a dot in a folder name cannot cut the clip name: "sfx/hit.wav"
    // becomes "hit".
    if (auto slash = clipName.find_last_of('/'); slash != std::string::npos) clipName = clipName.substr(slash + 1);
    if (auto dot = clipName.find_last_of('.'); dot != std::string::npos) clipName = clipName.substr(0, dot);
    return FromWavBytes(clipName, bytes);
}

float AudioClip::SampleAt(double seconds, int channel) const {
    // A silent clip has frames but no samples, so the empty test must come before any indexing.
    // Negative times must leave before the cast to an unsigned index.
    if (samples_.empty() || seconds < 0 || channel < 0) return 0.0f;
    // A channel past the last one reads the last, so asking a mono clip for channel 1 gives its
    // only channel.
    channel = std::min(channel, channels_ - 1);
    double f = seconds * sampleRate_;
    auto i = static_cast<std::size_t>(f);
    if (i >= static_cast<std::size_t>(frames_)) return 0.0f;
    float a = samples_[i * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(channel)];
    // The last frame fades towards 0 instead of reading past the end. At 10 Hz, 0.25 s falls at
    // 2.5, halfway between frames 2 and 3.
    float b = i + 1 < static_cast<std::size_t>(frames_) ? samples_[(i + 1) * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(channel)] : 0.0f;
    float t = static_cast<float>(f - static_cast<double>(i));
    return a + (b - a) * t;
}

void AudioClip::Register(const std::shared_ptr<AudioClip>& clip) {
    // A clip registered under a name already taken replaces the earlier one; null is ignored.
    if (clip) Library()[clip->name()] = clip;
}

std::shared_ptr<AudioClip> AudioClip::Find(std::string_view name) {
    auto it = Library().find(name);
    if (it != Library().end()) return it->second;
    auto clip = LoadWav(name);
    // Stored under the requested name, which may differ from the clip's own: "sfx/hit" stays the
    // key for a clip named "hit". Failures are not stored, so each later request tries the file
    // again.
    if (clip) Library()[std::string(name)] = clip;
    return clip;
}

// Drops only the registry's references; clips held elsewhere live on, and the tone cache is
// untouched.
void AudioClip::ClearRegistry() { Library().clear(); }

}  // namespace engine
