#pragma once
// The game's preference store: int, float and string values by key. A read without a default gives
// 0, 0.0f or "". A read of a key stored with another type gives the default too (GetInt on a float
// key is 0, GetFloat on an int key is 0.0f): values are never converted between types.
// Until a store is chosen, values live in memory, so tests need no set-up.
#include <memory>
#include <string>
#include <string_view>

#include "engine/PrefStore.h"

namespace engine {

class Prefs {
public:
    static void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
    static int GetInt(std::string_view key) { return Store().GetInt(key, 0); }
    static int GetInt(std::string_view key, int defaultValue) { return Store().GetInt(key, defaultValue); }
    static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
    static float GetFloat(std::string_view key) { return Store().GetFloat(key, 0.0f); }
    static float GetFloat(std::string_view key, float defaultValue) { return Store().GetFloat(key, defaultValue); }
    static void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
    static std::string GetString(std::string_view key) { return Store().GetString(key, ""); }
    static std::string GetString(std::string_view key, std::string_view defaultValue) {
        return Store().GetString(key, defaultValue);
    }
    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    static void Save() { Store().Flush(); }
    static PrefType TypeOf(std::string_view key) { return Store().TypeOf(key); }

    // Replaces the store (the old one is closed); null goes back to a fresh in-memory store.
    static void UseStore(std::unique_ptr<PrefStore> store);
    // Opens (or creates) a SQLite prefs file. False when it cannot be written for now: values are then
    // kept in memory and written once it can be (see SqlitePrefStore).
    static bool OpenFile(const std::string& path);
    static PrefStore& Store();
};

// "int", "float", "string", or "none".
const char* PrefTypeName(PrefType type);

}  // namespace engine
