/*
 * Tracks the voices of each audio source and turns them into a list an output device can mix.
 * Sources and listeners enter global lists on construction and leave them on destruction. Once per
 * frame the update hook advances the sources that are active, then submits the remaining voices to
 * the current device. Play, pause and stop only change voice state; time moves in Advance.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Time.h"

namespace engine {

namespace {
std::vector<AudioSource*>& Registry() {
    static std::vector<AudioSource*> all;
    return all;
}

std::vector<AudioListener*>& Listeners() {
    static std::vector<AudioListener*> all;
    return all;
}

std::unique_ptr<AudioOutput>& Device() {
    // Starts with the null device, and SetOutput swaps null for another one, so output() can
    // dereference it without a check.
    static auto* out = new std::unique_ptr<AudioOutput>(std::make_unique<NullAudioOutput>());
    return *out;
}

bool Sounding(const AudioSource* s) {
    return s->gameObject() && !s->gameObject()->IsDestroyPending() && s->isActiveAndEnabled();
}

void EnsureAudioHooks() {
    // Registers the hooks once per process, when the first source is constructed.
    static bool done = false;
    if (done) return;
    done = true;
    Engine::AddSystem(
        EnginePhase::Update,
        [] {
            const double dt = Time::unscaledDeltaTime();
            // Walks a copy, so a change to the registry during the loop cannot invalidate it; a
            // Ref that yields null is skipped.
            std::vector<Ref<AudioSource>> sources(Registry().begin(), Registry().end());
            for (auto& ref : sources)
                if (AudioSource* s = ref.get(); s && Sounding(s)) s->Advance(dt);
            // Submitted after advancing, so voices that ended this frame are already gone.
            Audio::output().Submit(Audio::ActiveVoices(), static_cast<float>(dt));
        },
        110);
    Engine::AddResetHook([] {
        AudioListener::volume = 1.0f;
        AudioListener::pause = false;
    });
}

// A voice ends once it passed the clip's end; a looping main voice wraps instead.
bool StepVoice(AudioVoice& v, double seconds, bool looping) {
    if (!v.clip) return false;
    double len = v.clip->length();
    v.position += seconds;
    // Leaves before fmod would divide by a zero length; a looping empty clip stays alive.
    if (len <= 0) return looping;
    if (v.position < len - 1e-6) return true;
    if (!looping) return false;
    // Keeps the overshoot so loops stay in time: 0.4 s plus 0.25 s in a 0.5 s clip resumes at 0.15
    // s.
    v.position = std::fmod(v.position, len);
    if (v.position > len - 1e-6) v.position = 0;
    return true;
}
}  // namespace

AudioListener::AudioListener() { Listeners().push_back(this); }

AudioListener::~AudioListener() { std::erase(Listeners(), this); }

const std::vector<AudioListener*>& AudioListener::All() { return Listeners(); }

AudioSource::AudioSource() {
    EnsureAudioHooks();
    Registry().push_back(this);
}

AudioSource::~AudioSource() { std::erase(Registry(), this); }

const std::vector<AudioSource*>& AudioSource::All() { return Registry(); }

void AudioSource::Play() {
    // The pause flag covers the whole source, so Play also resumes paused one-shots, even when
    // there is no clip to start.
    paused_ = false;
    if (!clip) {
        main_.reset();
        return;
    }
    // The voice holds its own reference, so assigning another clip to the source does not change
    // what is sounding.
    main_ = AudioVoice{clip, 0.0, 1.0f, false};
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!oneShot) {
        Debug::LogWarning("AudioSource: PlayOneShot without a clip");
        return;
    }
    // Leaves the pause flag alone: a shot added to a paused source waits with the others.
    shots_.push_back({std::move(oneShot), 0.0, volumeScale, true});
}

void AudioSource::Stop() {
    main_.reset();
    shots_.clear();
    paused_ = false;
}

void AudioSource::Pause() {
    // Pausing an idle source does nothing; otherwise a later one-shot would start out frozen.
    if (main_ || !shots_.empty()) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

bool AudioSource::isPlaying() const {
    // The listener's global pause is not considered, so a source held by it still reports playing.
    if (paused_ || !Sounding(this)) return false;
    return main_.has_value() || !shots_.empty();
}

void AudioSource::SetTime(float seconds) {
    if (!main_ || !main_->clip) return;
    main_->position = std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(main_->clip->length()));
}

void AudioSource::OnEnable() {
    // Runs on every enable, not just the first; since disabling stops all voices, the clip starts
    // over.
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Advance(double seconds) {
    if (paused_) return;
    if (AudioListener::pause && !ignoreListenerPause) return;
    // Pitch scales clip time: at pitch 2, 0.1 s moves a voice 0.2 s. A negative pitch counts as 0
    // and holds the position.
    double s = seconds * std::max(pitch, 0.0f);
    if (main_ && !StepVoice(*main_, s, loop)) main_.reset();
    // The predicate both moves and tests a voice, which works because erase_if calls it exactly
    // once per element.
    std::erase_if(shots_, [s](AudioVoice& v) { return !StepVoice(v, s, false); });
}

AudioOutput& Audio::output() { return *Device(); }

void Audio::SetOutput(std::unique_ptr<AudioOutput> out) { Device() = out ? std::move(out) : std::make_unique<NullAudioOutput>(); }

std::vector<MixVoice> Audio::ActiveVoices() {
    std::vector<MixVoice> out;
    bool listening = false;
    for (AudioListener* l : Listeners())
        if (l->gameObject() && !l->gameObject()->IsDestroyPending() && l->isActiveAndEnabled()) listening = true;
    for (AudioSource* s : Registry()) {
        if (!s->isPlaying()) continue;
        if (AudioListener::pause && !s->ignoreListenerPause) continue;
        // Muted or unheard sources stay in the list with gain 0. Source volume 0.5, master 0.8 and
        // shot scale 0.5 give a gain of 0.2.
        float base = (s->mute || !listening) ? 0.0f : s->volume * AudioListener::volume;
        auto add = [&](const AudioVoice& v, bool loop) {
            // The clip pointer is not owning; the source's voice keeps the clip alive, so a device
            // that holds the list longer must account for that.
            out.push_back({v.clip.get(), v.position, base * v.volume, s->pitch, loop, s->spatialBlend, s->transform()->position()});
        };
        if (const AudioVoice* m = s->mainVoice()) add(*m, s->loop);
        for (const AudioVoice& v : s->oneShots()) add(v, false);
    }
    return out;
}

void AudioOutput::MixInto(const std::vector<MixVoice>& voices, float* out, int frames, int channels, int sampleRate) {
    if (!out || frames <= 0 || channels <= 0 || sampleRate <= 0) return;
    for (const MixVoice& v : voices) {
        if (!v.clip || v.gain == 0) continue;
        const double len = v.clip->length();
        // Clip seconds per output frame, which makes the clip's own rate irrelevant: pitch 2 at
        // 48000 Hz steps 1/24000 s.
        const double step = static_cast<double>(v.pitch) / sampleRate;
        double t = v.position;
        for (int f = 0; f < frames; ++f, t += step) {
            if (t >= len) {
                if (!v.loop || len <= 0) break;
                t = std::fmod(t, len);
            }
            for (int c = 0; c < channels; ++c)
                out[f * channels + c] += v.gain * v.clip->SampleAt(t, v.clip->channels() == 1 ? 0 : c);
        }
    }
}

}  // namespace engine
