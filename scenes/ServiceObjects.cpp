/*
 * Turns two JSON tables into pool rings, pool assets and sounds, and creates the objects that use
 * them. ReadTable parses a file into row structs, the Load and Register functions carry the rows
 * over into the runtime types, and the Add functions put components on new objects and fill their
 * fields. AddPools and AddAudio both register the pool assets before looking one up by name, so
 * either can run first or alone.
 */
#include "scenes/ServiceObjects.h"

#include <map>
#include <memory>

#include "engine/DataAsset.h"
#include "engine/Debug.h"
#include "engine/Json.h"
#include "engine/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace scenes {

namespace {

// Fields pairs each JSON key with its member, so a new column needs both a member and a line
// there. The initialisers are the values a bad field falls back to.
struct RingRow {
    std::string objectName;
    std::string objectPrefab;
    int startSpawnAmount = 0;
    bool inCanvas = false;
    template <class V>
    void Fields(V& v) {
        v("objectName", objectName);
        v("objectPrefab", objectPrefab);
        v("startSpawnAmount", startSpawnAmount);
        v("inCanvas", inCanvas);
    }
};

struct AssetRow {
    std::string name;
    std::string poolObject;
    int count = 0;
    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("poolObject", poolObject);
        v("count", count);
    }
};

// Both lists come from the same file: LoadPoolRings reads the rings and RegisterPoolAssets the
// assets.
struct PoolFile {
    std::vector<RingRow> rings;
    std::vector<AssetRow> assets;
    template <class V>
    void Fields(V& v) {
        v("rings", rings);
        v("assets", assets);
    }
};

struct SoundRow {
    std::string name;
    std::string wave = "sine";
    float frequency = 440;
    float seconds = 0.2f;
    float volume = 1;
    float pitch = 1;
    bool looping = false;
    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("wave", wave);
        v("frequency", frequency);
        v("seconds", seconds);
        v("volume", volume);
        v("pitch", pitch);
        v("looping", looping);
    }
};

struct SoundFile {
    std::vector<SoundRow> sounds;
    template <class V>
    void Fields(V& v) {
        v("sounds", sounds);
    }
};

// A missing or unreadable file gives a warning and an empty table, so callers simply loop over
// nothing. The result is a copy, which leaves the remembered table untouched by callers.
template <class T>
T ReadTable(const char* file) {
    T table;
    auto text = engine::Resources::LoadText(file);
    if (!text) {
        engine::Debug::LogWarning(std::string("Services: no ") + file + ".json");
        return table;
    }
    // The map belongs to one T, so two table types never share an entry. A remembered table is
    // looked up by the file's text, not just its name, so changed text is parsed again.
    static std::map<std::string, engine::TextMemo<T>, std::less<>> memos;
    engine::TextMemo<T>& memo = memos[file];
    if (const T* known = memo.Find(*text)) return *known;
    engine::JsonResult r = engine::FromJson(*text, table);
    if (!r.parsed) {
        engine::Debug::LogWarning(std::string("Services: ") + file + ".json is not readable");
        // A fresh table is returned here because the failed parse may have filled part of the
        // other one.
        return T{};
    }
    // Only a table without bad fields is remembered; one with bad fields is parsed again, and
    // warned about again, on each load.
    if (!r.ok) engine::Debug::LogWarning(std::string("Services: ") + file + ".json has bad fields; they keep defaults");
    else memo.Keep(std::move(*text), table);
    return table;
}

// An empty or unknown wave name falls back to a sine without a warning.
engine::ToneKind WaveOf(const std::string& wave) {
    if (wave == "square") return engine::ToneKind::Square;
    if (wave == "noise") return engine::ToneKind::Noise;
    return engine::ToneKind::Sine;
}

}  // namespace

std::vector<ObjectPooler::Pool> LoadPoolRings() {
    std::vector<ObjectPooler::Pool> out;
    // Binding the member to the loop's range keeps the whole temporary table alive until the loop
    // ends.
    for (const RingRow& r : ReadTable<PoolFile>("pools").rings)
        out.push_back({r.objectName, r.objectPrefab, r.startSpawnAmount, r.inCanvas});
    return out;
}

void RegisterPoolAssets() {
    // Both AddPools and AddAudio come through here, so the template is registered only when it is
    // not there yet.
    if (!engine::Resources::HasTemplate(kPooledAudioSourceTemplate)) {
        engine::Resources::RegisterTemplate(kPooledAudioSourceTemplate, [](engine::GameObject& go) {
            go.AddComponent<engine::AudioSource>()->playOnAwake = false;
        });
    }
    for (const AssetRow& row : ReadTable<PoolFile>("pools").assets) {
        if (row.name.empty()) continue;
        // The row is captured by value because the factory may run after the table is gone.
        engine::Assets::Register<PoolObject>(row.name, [row] {
            auto asset = std::make_unique<PoolObject>();
            asset->poolObject = row.poolObject;
            asset->count = row.count;
            return asset;
        });
    }
}

std::vector<Sound> LoadSoundTable() {
    std::vector<Sound> out;
    for (const SoundRow& r : ReadTable<SoundFile>("sounds").sounds) {
        Sound s;
        s.name = r.name;
        // Generated at start: each row's own wave, pitch of note and length.
        s.clip = engine::AudioClip::Tone(r.name, r.frequency, r.seconds, WaveOf(r.wave));
        // The clip is registered as well as stored in the sound, and carries the row's name in
        // both places.
        engine::AudioClip::Register(s.clip);
        s.volume = r.volume;
        s.pitch = r.pitch;
        s.looping = r.looping;
        out.push_back(std::move(s));
    }
    return out;
}

ObjectPooler* AddPools(engine::Transform* canvasParent, bool metaLevel) {
    RegisterPoolAssets();
    auto* pooler = engine::GameObject::Create("ObjectPooler")->AddComponent<ObjectPooler>();
    pooler->pools = LoadPoolRings();
    pooler->metaLevel = metaLevel;
    pooler->canvasParent = canvasParent;
    pooler->dummyBulletPool = engine::Assets::Get<PoolObject>("DummyBulletPool");
    return pooler;
}

AudioManager* AddAudio() {
    RegisterPoolAssets();
    auto* audio = engine::GameObject::Create("AudioManager")->AddComponent<AudioManager>();
    audio->audioSourcePool = engine::Assets::Get<PoolObject>("AudioSourcePool");
    audio->sounds = LoadSoundTable();
    return audio;
}

MobileNotificationsManager* AddNotifications() {
    // Manager and controller share one object; the caller gets the manager and can reach the
    // controller through it.
    engine::GameObject* go = engine::GameObject::Create("MobileNotificationsManager");
    auto* manager = go->AddComponent<MobileNotificationsManager>();
    auto* controller = go->AddComponent<MobileNotificationsController>();
    controller->hour = kNotificationHour;
    controller->minute = kNotificationMinute;
    controller->second = kNotificationSecond;
    return manager;
}

FpsAnalyzer* AddFpsAnalyzer() { return engine::GameObject::Create("FpsAnalyzer")->AddComponent<FpsAnalyzer>(); }

void BuildServicesTestScene(engine::Scene&) {
    // The scope must be declared first and live to the closing brace, so that all the objects are
    // created inside it.
    engine::BuildScope scope;
    AddPools();
    AddAudio();
    AddNotifications();
    AddFpsAnalyzer();
}

}  // namespace scenes
