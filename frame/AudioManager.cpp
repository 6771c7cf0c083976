/*
 * Plays sounds by name through a pool of reusable sources. Awake claims the single instance and
 * gives each row a source of its own; OnEnable then fills the pool, and does so only for the
 * owner, so Awake has to run first. PlaySound finds a row, borrows an inactive pooled object,
 * copies the settings over and lets a tween switch the object off again.
 */
#include "frame/AudioManager.h"

#include "engine/Debug.h"
#include "engine/Singleton.h"
#include "engine/Tween.h"

engine::Ref<AudioManager> AudioManager::Instance;

void AudioManager::Awake() {
    // A second manager removes itself and does nothing more (it would refill the shared pool).
    owner_ = engine::ClaimFirst(Instance, this, engine::DuplicatePolicy::Destroy, false);
    if (!owner_) return;
    for (Sound& row : sounds) GiveSource(row);
}

void AudioManager::GiveSource(Sound& row) {
    auto* source = gameObject()->AddComponent<engine::AudioSource>();
    source->clip = row.clip;
    source->volume = row.volume;
    source->pitch = row.pitch;
    source->playOnAwake = false;
    source->loop = row.looping;
    row.audioSource = source;
}

void AudioManager::OnEnable() {
    if (!owner_) return;
    if (PoolObject* pool = audioSourcePool.get()) pool->SpawnPool();
    else engine::Debug::LogWarning("AudioManager: no source pool; sounds will not play");
}

void AudioManager::LogNotFound(std::string_view name) {
    engine::Debug::LogWarning("Sound: " + std::string(name) + "not found!");
}

// Linear search in list order, so the first row wins when two share a name. The result points into
// the vector and is valid only until sounds grows.
Sound* AudioManager::Find(std::string_view name) {
    for (Sound& row : sounds)
        if (row.name == name) return &row;
    return nullptr;
}

void AudioManager::PlaySound(std::string_view name) {
    // Tested before the lookup, so a muted call does not warn about an unknown name.
    if (!soundOn) return;
    Sound* row = Find(name);
    if (!row) {
        LogNotFound(name);
        return;
    }
    PoolObject* pool = audioSourcePool.get();
    engine::GameObject* go = pool ? pool->GetNonActive() : nullptr;
    engine::AudioSource* source = go ? go->GetComponent<engine::AudioSource>() : nullptr;
    if (!source) {
        engine::Debug::LogWarning("AudioManager: no free source for " + std::string(name));
        return;
    }
    // The row's own source is preferred, so a volume or pitch changed on it at run time applies to
    // the next play. The row's values serve when there is no such source.
    const engine::AudioSource* settings = row->audioSource.get();
    source->clip = settings ? settings->clip : row->clip;
    source->volume = settings ? settings->volume : row->volume;
    source->pitch = settings ? settings->pitch : row->pitch;
    go->SetActive(true);
    // A one-shot does not cut another clip on that source.
    source->PlayOneShot(source->clip);
    // A 1.2 second clip holds its source for 1.7 seconds; without a clip just the 0.5 slack
    // remains.
    const float hold = (source->clip ? source->clip->length() : 0.0f) + kReleaseSlack;
    // The move is only the timer that hands the source back; it dies with the source's object.
    engine::DOMove(go->transform(), engine::Vector3(0, 0, 0), hold).OnComplete([go] { go->SetActive(false); });
}

void AudioManager::StopSound(std::string_view soundName) {
    Sound* row = Find(soundName);
    if (!row) {
        LogNotFound(soundName);
        return;
    }
    if (engine::AudioSource* s = row->audioSource.get()) s->Stop();
}

bool AudioManager::CheckIfSoundPlaying(std::string_view soundName) {
    Sound* row = Find(soundName);
    if (!row) {
        LogNotFound(soundName);
        return false;
    }
    const engine::AudioSource* s = row->audioSource.get();
    return s && s->isPlaying();
}

void AudioManager::AddSounds(std::vector<Sound> rows) {
    // The row's pitch is copied too, so an added row sounds as authored.
    for (Sound& row : rows) GiveSource(row);
    // The sources are made before this loop because it moves the rows away.
    for (Sound& row : rows) sounds.push_back(std::move(row));
}
