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

GameSave::DataObject& Store() {
    static auto* data = new GameSave::DataObject();
    return *data;
}

// Keys without a value (or values without a key) in a hand-edited file are dropped.
template <class T>
void Pair(GameSave::JsonData<T>& d) {
    const std::size_t n = std::min(d.keys.size(), d.values.size());
    d.keys.resize(n);
    d.values.resize(n);
}

}  // namespace

const std::string& GameSave::DataFilePath() {
    if (_dataFilePath.empty()) _dataFilePath = engine::Application::persistentDataPath() + "/" + FileName;
    return _dataFilePath;
}

void GameSave::Load() {
    _loaded = true;
    DataObject& data = Store();
    data = DataObject{};
    const std::string& path = DataFilePath();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return;  // no file yet: an empty store
    std::ifstream in(path, std::ios::binary);
    if (!in) return;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return;
    DataObject read;
    const engine::JsonResult result = engine::FromJson(text.str(), read);
    if (!result.parsed) {
        // Kept aside, so whatever it held can still be recovered by hand.
        const std::string bad = path + BadSuffix;
        if (std::rename(path.c_str(), bad.c_str()) == 0)
            engine::Debug::LogWarning("GameSave: " + path + " does not parse (" + result.error + "); kept as " + bad +
                                      ", starting empty");
        else
            engine::Debug::LogWarning("GameSave: " + path + " does not parse (" + result.error +
                                      "); starting empty, and it could not be moved aside: " + std::strerror(errno));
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
void GameSave::SetBool(const std::string& key, bool value) { SetInt(key, value ? 1 : 0); }
void GameSave::SetFloat(const std::string& key, float value) {
    Loaded().floatData.Set(key, value);
    needsSave = true;
}
void GameSave::SetString(const std::string& key, const std::string& value) {
    Loaded().stringData.Set(key, value);
    needsSave = true;
}

int GameSave::GetInt(const std::string& key, int defaultValue) {
    const auto& d = Loaded().intData;
    if (int i = d.IndexOfKey(key); i >= 0) return d.values[static_cast<std::size_t>(i)];
    return engine::Prefs::HasKey(key) ? engine::Prefs::GetInt(key, defaultValue) : defaultValue;
}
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
    if (needsSave && _timeSinceLastSave >= _autoSaveInterval) {
        Save();
        _timeSinceLastSave = 0;
    }
}

void GameSave::OnApplicationPause(bool paused) {
    if (paused) Save();
}

void GameSave::OnApplicationQuit() { Save(); }

}  // namespace VorlaGames::Internal::MetaSystems
