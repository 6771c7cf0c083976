/*
 * Keeps typed values in memory, backed by one JSON file. Getters and setters reach the data
 * through Loaded(), which reads the file on the first access; setters then only change memory and
 * raise needsSave. Save writes the whole store, and the component's frame, pause and quit calls
 * decide when that happens. Create has to run before anything is set, as it drops what is in
 * memory.
 */
#include "metagame/GameSave.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/Debug.h"
#include "engine/Prefs.h"
#include "engine/Time.h"

namespace VorlaGames::Internal::MetaSystems {
namespace {

// Allocated once and never deleted, so code that runs during static destruction at exit still
// finds a live object.
GameSave::DataObject& Store() {
    static auto* data = new GameSave::DataObject();
    return *data;
}

// Keys without a value (or values without a key) in a hand-edited file are dropped.
template <class T>
void Pair(GameSave::JsonData<T>& d) {
    // The getters use a key's index to read values, so both lists must have the same length: 3
    // keys and 2 values leave 2 pairs.
    const std::size_t n = std::min(d.keys.size(), d.values.size());
    d.keys.resize(n);
    d.values.resize(n);
}

}  // namespace

const std::string& GameSave::DataFilePath() {
    if (_dataFilePath.empty()) _dataFilePath = engine::Application::persistentDataPath() + "/" + FileName;
    return _dataFilePath;
}

namespace {

// A stored file the store cannot use is kept aside under the next free ".bad" name, so an earlier
// kept copy is never overwritten and whatever it held can still be recovered by hand.
void MoveAside(const std::string& path, const std::string& why) {
    std::string bad = path + GameSave::BadSuffix;
    std::error_code ec;
    // With .bad and .bad.1 already there, the loop stops at .bad.2.
    for (int n = 1; std::filesystem::exists(bad, ec) && n < 1000; ++n)
        bad = path + GameSave::BadSuffix + "." + std::to_string(n);
    if (std::rename(path.c_str(), bad.c_str()) == 0)
        engine::Debug::LogWarning("GameSave: " + path + " " + why + "; kept as " + bad + ", starting empty");
    else
        engine::Debug::LogWarning("GameSave: " + path + " " + why + "; starting empty, and it could not be moved aside: " +
                                  std::strerror(errno));
}

// A save killed half-way leaves its temporary file beside the target; the target itself is whole.
void RemoveLeftoverTemporaries(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path target(path);
    const std::string prefix = target.filename().string() + ".tmp-";
    for (const auto& entry : std::filesystem::directory_iterator(target.parent_path(), ec))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) std::filesystem::remove(entry.path(), ec);
}

}  // namespace

void GameSave::Load() {
    // Set first, so a missing or unusable file also counts as loaded and is not read again on each
    // access.
    _loaded = true;
    DataObject& data = Store();
    data = DataObject{};
    const std::string& path = DataFilePath();
    RemoveLeftoverTemporaries(path);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return;  // no file yet: an empty store
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    if (!in || in.bad()) {
        // Saving over it would lose what it holds.
        MoveAside(path, "cannot be read");
        return;
    }
    // Parsed into a separate object, so a text that fails half-way leaves the store empty rather
    // than partly filled.
    DataObject read;
    const engine::JsonResult result = engine::FromJson(text.str(), read);
    if (!result.parsed) {
        MoveAside(path, "does not parse (" + result.error + ")");
        return;
    }
    Pair(read.intData);
    Pair(read.floatData);
    Pair(read.stringData);
    data = std::move(read);
}

GameSave::DataObject& GameSave::Loaded() {
    if (!_loaded) Load();
    return Store();
}

const GameSave::DataObject& GameSave::Data() { return Loaded(); }

void GameSave::SetInt(const std::string& key, int value) {
    Loaded().intData.Set(key, value);
    needsSave = true;
}
// Bools share the int section: GetInt reads a stored true as 1, and a later SetInt on the same key
// replaces it.
void GameSave::SetBool(const std::string& key, bool value) { SetInt(key, value ? 1 : 0); }
void GameSave::SetFloat(const std::string& key, float value) {
    Loaded().floatData.Set(key, value);
    needsSave = true;
}
void GameSave::SetString(const std::string& key, const std::string& value) {
    Loaded().stringData.Set(key, value);
    needsSave = true;
}

// A value in the store wins over a preference of the same key; the default is used when neither
// has it.
int GameSave::GetInt(const std::string& key, int defaultValue) {
    const auto& d = Loaded().intData;
    if (int i = d.IndexOfKey(key); i >= 0) return d.values[static_cast<std::size_t>(i)];
    return engine::Prefs::HasKey(key) ? engine::Prefs::GetInt(key, defaultValue) : defaultValue;
}
// Only numbers above 0 count as true, so a stored -1 reads as false.
bool GameSave::GetBool(const std::string& key, bool defaultValue) {
    const auto& d = Loaded().intData;
    if (int i = d.IndexOfKey(key); i >= 0) return d.values[static_cast<std::size_t>(i)] > 0;
    return engine::Prefs::HasKey(key) ? engine::Prefs::GetInt(key, 0) > 0 : defaultValue;
}
float GameSave::GetFloat(const std::string& key, float defaultValue) {
    const auto& d = Loaded().floatData;
    if (int i = d.IndexOfKey(key); i >= 0) return d.values[static_cast<std::size_t>(i)];
    return engine::Prefs::HasKey(key) ? engine::Prefs::GetFloat(key, defaultValue) : defaultValue;
}
std::string GameSave::GetString(const std::string& key, const std::string& defaultValue) {
    const auto& d = Loaded().stringData;
    if (int i = d.IndexOfKey(key); i >= 0) return d.values[static_cast<std::size_t>(i)];
    return engine::Prefs::HasKey(key) ? engine::Prefs::GetString(key, defaultValue) : defaultValue;
}

bool GameSave::HasKey(const std::string& key) {
    const DataObject& d = Loaded();
    return engine::Prefs::HasKey(key) || d.intData.IndexOfKey(key) >= 0 || d.floatData.IndexOfKey(key) >= 0 ||
           d.stringData.IndexOfKey(key) >= 0;
}

bool GameSave::Save() {
    // Going through Loaded() matters here: a save before the first access reads the file first
    // instead of replacing it with an empty store.
    const std::string text = engine::ToJson(Loaded(), true);
    std::string error;
    if (!engine::WriteFileAtomically(DataFilePath(), text, &error)) {
        engine::Debug::LogWarning("GameSave: the save was not written (" + error + "); trying again later");
        return false;
    }
    engine::Prefs::Save();
    needsSave = false;
    return true;
}

void GameSave::Reset() {
    engine::Prefs::DeleteAll();
    DataObject& d = Loaded();
    d.intData.DeleteAll();
    d.floatData.DeleteAll();
    d.stringData.DeleteAll();
}

void GameSave::Create() {
    _loaded = false;
    Store() = DataObject{};
    _dataFilePath.clear();
    _timeSinceLastSave = 0;
    needsSave = false;
    engine::GameObject* go = engine::GameObject::Create("GameSave");
    go->AddComponent<GameSave>();
    engine::DontDestroyOnLoad(go);
}

void GameSave::LateUpdate() {
    _timeSinceLastSave += engine::Time::unscaledDeltaTime();
    // The timer also runs while nothing is dirty: a change 3 s after the last timed save waits
    // about 7 s, one after 12 s goes out at the next check. A failed write restarts the timer too,
    // so the next try comes 10 s later and not every frame.
    if (needsSave && _timeSinceLastSave >= _autoSaveInterval) {
        Save();
        _timeSinceLastSave = 0;
    }
}

// Saves without looking at needsSave, since a paused app may be ended by the system with no quit
// call.
void GameSave::OnApplicationPause(bool paused) {
    if (paused) Save();
}

void GameSave::OnApplicationQuit() { Save(); }

}  // namespace VorlaGames::Internal::MetaSystems
