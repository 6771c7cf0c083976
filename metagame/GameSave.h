#pragma once
// The package's typed key-value store kept in "game_data.json" in the data folder, beside the
// preference store, whose values it falls back to. Values change in memory; the file is written at
// most every 10 s of real time while something changed, on every pause and at quit. All state is
// static; the persistent object "GameSave" only receives the frame, pause and quit calls.
//
// The file is replaced atomically, so a kill or a full disk leaves the old file or the new one. A
// failed write is logged and the store stays dirty for the next try; a file that does not parse
// is kept as "game_data.json.bad" and the store starts empty.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Json.h"

namespace VorlaGames::Internal::MetaSystems {

class GameSave : public engine::Component {
public:
    static constexpr const char* FileName = "game_data.json";
    static constexpr const char* BadSuffix = ".bad";

    template <class T>
    struct JsonData {
        std::vector<std::string> keys;
        std::vector<T> values;

        template <class V>
        void Fields(V& v) {
            v("keys", keys);
            v("values", values);
        }
        int IndexOfKey(const std::string& key) const {
            for (std::size_t i = 0; i < keys.size(); ++i)
                if (keys[i] == key) return static_cast<int>(i);
            return -1;
        }
        void Set(const std::string& key, T value) {
            const int i = IndexOfKey(key);
            if (i >= 0) {
                values[static_cast<std::size_t>(i)] = std::move(value);
                return;
            }
            keys.push_back(key);
            values.push_back(std::move(value));
        }
        T Load(const std::string& key, T defaultValue) const {
            const int i = IndexOfKey(key);
            return i >= 0 ? values[static_cast<std::size_t>(i)] : defaultValue;
        }
        void DeleteAll() {
            keys.clear();
            values.clear();
        }
    };

    struct DataObject {
        JsonData<int> intData;
        JsonData<float> floatData;
        JsonData<std::string> stringData;

        template <class V>
        void Fields(V& v) {
            v("intData", intData);
            v("floatData", floatData);
            v("stringData", stringData);
        }
    };

    static constexpr float _autoSaveInterval = 10;
    static inline bool needsSave = false;

    static void SetInt(const std::string& key, int value);
    static void SetBool(const std::string& key, bool value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static bool GetBool(const std::string& key, bool defaultValue = false);
    static float GetFloat(const std::string& key, float defaultValue = 0);
    static std::string GetString(const std::string& key, const std::string& defaultValue = {});
    static bool HasKey(const std::string& key);

    // False when the file could not be written; the store then stays dirty.
    static bool Save();
    // Deletes every preference and empties the three sections; no page, key or command reaches it.
    static void Reset();
    // Start-up hook before the first scene: forgets loaded data and makes the persistent object.
    static void Create();

    static const DataObject& Data();
    static const std::string& DataFilePath();

    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    static DataObject& Loaded();
    static void Load();

    static inline float _timeSinceLastSave = 0;
    static inline std::string _dataFilePath;
    static inline bool _loaded = false;
};

}  // namespace VorlaGames::Internal::MetaSystems
