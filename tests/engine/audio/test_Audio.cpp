/*
 * Checks sound on the manual clock: a test starts sources, steps frames of 1/60 s and reads back
 * the play state, the position and the voices given to the mix. Further tests mix voices into a
 * buffer, load WAV files written to a temporary folder, and compare generated tones. Lengths are
 * chosen so that a clip ends on a known frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "../EngineFixture.h"
#include "engine/Resources.h"
#include "engine/audio/AudioSource.h"

using namespace engine;

namespace {
// The listener is there because voices get a gain of 0 without one that is enabled. With
// playOnAwake off, the clip starts when the test calls Play.
AudioSource* MakeSource() {
    auto* go = GameObject::Create("Sfx");
    go->AddComponent<AudioListener>();
    auto* s = go->AddComponent<AudioSource>();
    s->playOnAwake = false;
    return s;
}

// Builds a WAV file with a 16-byte format chunk and one data chunk. The samples are written as 16
// bits whatever bits says; that argument changes only the header field, which is how a file with
// an unsupported depth is made.
std::string Wav(int channels, int rate, const std::vector<std::int16_t>& samples, int bits = 16) {
    // Low byte first, as RIFF wants: 8000 is 0x1F40 and becomes 40 1F 00 00. Building from a list
    // of chars keeps the zero bytes.
    auto u32 = [](std::uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](std::uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    std::string data;
    for (auto s : samples) data += u16(static_cast<std::uint16_t>(s));
    std::string fmt = u16(1) + u16(static_cast<std::uint16_t>(channels)) + u32(static_cast<std::uint32_t>(rate)) +
                      u32(static_cast<std::uint32_t>(rate * channels * 2)) + u16(static_cast<std::uint16_t>(channels * 2)) +
                      u16(static_cast<std::uint16_t>(bits));
    std::string body = "WAVE" + std::string("fmt ") + u32(16) + fmt + "data" + u32(static_cast<std::uint32_t>(data.size())) + data;
    // The RIFF size counts everything after itself: 36 bytes of tags and headers plus the data.
    // One second of stereo at 8000 Hz has 32000 data bytes, which gives 32036.
    return "RIFF" + u32(static_cast<std::uint32_t>(body.size())) + body;
}
}  // namespace

struct PitchCase {
    float pitch;
    int framesPlaying;  // at 60 fps, for a clip of 0.5 s
};

class AudioPitch : public EngineTest, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(AudioPitch, PlaysForLengthOverPitch) {
    AudioSource* s = MakeSource();
    s->clip = AudioClip::Tone("beep", 440, 0.5f);
    s->pitch = GetParam().pitch;
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    // Stops one frame short, so the two checks pin the end to a single frame and catch a clip that
    // ends early as well as one that ends late.
    Frames(GetParam().framesPlaying - 1);
    EXPECT_TRUE(s->isPlaying());
    Frames(1);
    EXPECT_FALSE(s->isPlaying());
}

// At pitch 1, 0.5 s takes 30 frames; pitch 2 halves that to 15 and pitch 0.5 doubles it to 60.
INSTANTIATE_TEST_SUITE_P(Pitches, AudioPitch, ::testing::Values(PitchCase{1, 30}, PitchCase{2, 15}, PitchCase{0.5f, 60}));

TEST_F(EngineTest, AudioTimeScaleDoesNotSlowSound) {
    AudioSource* s = MakeSource();
    s->clip = AudioClip::Silent("pause", 0.5f);
    Time::SetTimeScale(0);
    s->Play();
    // One frame more than the 30 the clip needs, so it ends although scaled time does not move.
    Frames(31);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(EngineTest, AudioOneShotDoesNotCutTheClip) {
    AudioSource* s = MakeSource();
    s->clip = AudioClip::Silent("music", 2.0f);
    s->loop = true;
    s->Play();
    Frames(30);
    s->PlayOneShot(AudioClip::Silent("hit", 0.25f), 0.5f);
    EXPECT_EQ(s->oneShots().size(), 1u);
    EXPECT_NEAR(s->time(), 0.5f, 1e-3f);
    // The one-shot lasts 15 frames; the 16th leaves room for rounding.
    Frames(16);
    EXPECT_TRUE(s->oneShots().empty());
    Frames(120);  // the loop wraps
    EXPECT_TRUE(s->isPlaying());
    // 30 + 16 + 120 = 166 frames are 2.767 s, which wraps to 0.767 in the 2 s loop.
    EXPECT_NEAR(s->time(), std::fmod(166.0f / 60.0f, 2.0f), 1e-3f);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());

    s->loop = false;
    // Without a clip, isPlaying can be true only because of the one-shot.
    s->clip.reset();
    s->PlayOneShot(AudioClip::Silent("hit", 0.25f));
    EXPECT_TRUE(s->isPlaying());
    Frames(16);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(EngineTest, AudioPauseAllAndPauseOne) {
    AudioSource* a = MakeSource();
    AudioSource* b = MakeSource();
    a->clip = b->clip = AudioClip::Silent("c", 0.5f);
    b->ignoreListenerPause = true;
    a->Play();
    b->Play();
    AudioListener::pause = true;
    Frames(60);
    // The listener's pause holds a source at its position but still counts it as playing, unlike
    // Pause on the source itself below. The other source ignores the pause and runs out, since 60
    // frames are twice its length.
    EXPECT_TRUE(a->isPlaying());
    EXPECT_NEAR(a->time(), 0, 1e-6f);
    EXPECT_FALSE(b->isPlaying());
    EXPECT_TRUE(Audio::ActiveVoices().empty());
    AudioListener::pause = false;
    a->Pause();
    Frames(60);
    EXPECT_FALSE(a->isPlaying());
    a->UnPause();
    EXPECT_TRUE(a->isPlaying());
    // The full 30 frames are needed, because the position stayed at 0 through both pauses.
    Frames(30);
    EXPECT_FALSE(a->isPlaying());
    // The pause flag is static, so it would carry over into later tests if the reset did not clear
    // it.
    Engine::Reset();
    EXPECT_FALSE(AudioListener::pause);
}

TEST_F(EngineTest, AudioVoicesMixWithGain) {
    AudioSource* s = MakeSource();
    s->clip = AudioClip::Tone("sq", 100, 1.0f, ToneKind::Square, 1000, 1.0f);
    s->volume = 0.5f;
    s->Play();
    auto voices = Audio::ActiveVoices();
    ASSERT_EQ(voices.size(), 1u);
    std::vector<float> out(4, 0.0f);
    AudioOutput::MixInto(voices, out.data(), 4, 1, 1000);
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    s->mute = true;
    // Muting keeps the voice in the list and only takes its gain to 0.
    EXPECT_EQ(Audio::ActiveVoices()[0].gain, 0.0f);
    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(EngineTest, AudioWavLoadsAndBrokenFilesFail) {
    // The process id keeps test processes that run side by side out of each other's folder.
    auto dir = std::filesystem::temp_directory_path() / ("ironvale-wav-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "sounds");
    std::string old = Resources::Root();
    Resources::SetRoot(dir.string());
    {
        std::ofstream(dir / "sounds/beep.wav", std::ios::binary) << Wav(2, 8000, std::vector<std::int16_t>(8000 * 2, 16384));
        std::ofstream(dir / "sounds/bad.wav", std::ios::binary) << "RIFF....WAVEjunk";
        std::ofstream(dir / "sounds/eight.wav", std::ios::binary) << Wav(1, 8000, {1, 2, 3, 4}, 8);
    }
    auto clip = AudioClip::LoadWav("sounds/beep");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->sampleRate(), 8000);
    EXPECT_NEAR(clip->length(), 1.0f, 1e-6f);
    // Samples of 16384 out of 32768 read as 0.5, here on the second channel.
    EXPECT_NEAR(clip->SampleAt(0.25, 1), 0.5f, 1e-4f);
    {
        LogCapture log;
        EXPECT_EQ(AudioClip::LoadWav("sounds/bad.wav"), nullptr);
        EXPECT_EQ(AudioClip::LoadWav("sounds/eight"), nullptr);
        EXPECT_EQ(AudioClip::LoadWav("sounds/missing"), nullptr);
        // Each of the three failed loads logs one line.
        EXPECT_EQ(log.Count("AudioClip"), 3u);
    }
    Resources::SetRoot(old);
    std::filesystem::remove_all(dir);
}

// The mix hears a listener only while it is on, and never one that is gone.
TEST_F(EngineTest, AudioMixNeedsALiveListener) {
    GameObject* ear = GameObject::Create("Ear");
    auto* listener = ear->AddComponent<AudioListener>();
    GameObject* go = GameObject::Create("Speaker");
    auto* s = go->AddComponent<AudioSource>();
    s->clip = AudioClip::Tone("sq", 100, 1.0f, ToneKind::Square, 1000, 1.0f);
    s->Play();
    ASSERT_EQ(Audio::ActiveVoices().size(), 1u);
    EXPECT_FLOAT_EQ(Audio::ActiveVoices()[0].gain, 1.0f);
    listener->SetEnabled(false);
    EXPECT_EQ(Audio::ActiveVoices()[0].gain, 0.0f);
    listener->SetEnabled(true);
    EXPECT_FLOAT_EQ(Audio::ActiveVoices()[0].gain, 1.0f);
    // The listener goes with its object, so the mix has to fall silent while the voice itself
    // plays on.
    DestroyImmediate(ear);
    EXPECT_EQ(Audio::ActiveVoices()[0].gain, 0.0f);
}

// Tones are kept per parameters: asking again gives the same clip, any other parameter a new one
// with its own samples.
TEST(AudioClipTone, SameParametersShareOneClip) {
    auto a = AudioClip::Tone("kept", 300, 0.1f, ToneKind::Square, 8000, 0.5f);
    EXPECT_EQ(a, AudioClip::Tone("kept", 300, 0.1f, ToneKind::Square, 8000, 0.5f));
    struct Other {
        std::string name;
        float freq, seconds;
        ToneKind kind;
        int rate;
        float amplitude;
    };
    // Each entry differs from the first tone in one parameter, so a lookup that leaves a parameter
    // out returns the old clip and fails here.
    for (const Other& o : {Other{"other", 300, 0.1f, ToneKind::Square, 8000, 0.5f}, Other{"kept", 301, 0.1f, ToneKind::Square, 8000, 0.5f},
                           Other{"kept", 300, 0.2f, ToneKind::Square, 8000, 0.5f}, Other{"kept", 300, 0.1f, ToneKind::Sine, 8000, 0.5f},
                           Other{"kept", 300, 0.1f, ToneKind::Square, 4000, 0.5f}, Other{"kept", 300, 0.1f, ToneKind::Square, 8000, 1.0f}}) {
        auto b = AudioClip::Tone(o.name, o.freq, o.seconds, o.kind, o.rate, o.amplitude);
        EXPECT_NE(a, b) << o.name << " " << o.freq << " " << o.seconds << " " << o.rate << " " << o.amplitude;
        EXPECT_EQ(b->name(), o.name);
        EXPECT_EQ(b->sampleRate(), o.rate);
        // 0.1 s gives 800 samples at 8000 Hz and 400 at 4000 Hz.
        EXPECT_EQ(b->samplesCount(), static_cast<int>(std::lround(o.seconds * static_cast<float>(o.rate))));
        const float peak = *std::max_element(b->samples().begin(), b->samples().end());
        // A square wave reaches its amplitude exactly, while the samples of a sine may miss the
        // crest, so that one has only an upper bound.
        if (o.kind == ToneKind::Square) EXPECT_FLOAT_EQ(peak, o.amplitude);
        else EXPECT_LE(peak, o.amplitude);
    }
}
