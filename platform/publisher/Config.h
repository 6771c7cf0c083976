#pragma once
// The publisher SDK's remote configuration: a table of key to JSON value that arrives some time
// after start (from a file of the desktop stand-in), and the four typed value collections the game
// reads it through. Reading never fails: before the table is ready, and for a key it lacks or
// holds with the wrong type, a value reads as its default.
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Event.h"

namespace publisher {

template <class T>
class DvrCollection;

// The observable value of one key. Lives as long as the process; its address is stable.
template <class T>
class Dvr {
public:
    Dvr(std::string key, T defaultValue) : key_(std::move(key)), default_(std::move(defaultValue)) {}
    const std::string& key() const { return key_; }
    const T& defaultValue() const { return default_; }
    // The remote value when the configuration is ready and holds one of this type, else the default.
    T value() const;
    operator T() const { return value(); }
    // Raised when the ready configuration (or `remote set` after it) changes this key's value.
    engine::Event<T> onChanged;

private:
    std::string key_;
    T default_;
};

template <class T>
class DvrCollection {
public:
    // The value for the key, created with the default when absent; the same key always gives the
    // same object (a later default is ignored).
    Dvr<T>& GetOrCreate(const std::string& key, T defaultValue);
    bool Contains(const std::string& key) const { return values_.count(key) != 0; }
    void ClearForTests() { values_.clear(); }
    template <class F>
    void ForEach(F&& f) {
        for (auto& [k, v] : values_) f(*v);
    }

private:
    std::map<std::string, std::unique_ptr<Dvr<T>>> values_;
};

enum class RemoteReady { AfterDelay, Never, Offline };

class Config {
public:
    // False until the remote configuration is ready, then true for the rest of the process.
    static bool initialized();

    static DvrCollection<int>& Ints();
    static DvrCollection<double>& Doubles();
    static DvrCollection<bool>& Booleans();
    static DvrCollection<std::string>& Strings();

    // Start-up of the stand-in. The file is a JSON object of key to value; a missing or malformed
    // file is logged and gives an empty table. Offline also reports no internet to the engine.
    static bool LoadFile(const std::string& path);
    static void SetReadyMode(RemoteReady mode, double delaySeconds = 0.3);
    static RemoteReady readyMode();
    // Game-independent time (unscaled seconds) since start; becomes ready when the delay passed.
    static void Update(double unscaledNow);
    // `remote ready`: ready now, whatever the mode.
    static void MakeReady();
    // `remote set KEY JSON`: replaces one value (applied at once when ready, else on readiness).
    static void Set(const std::string& key, nlohmann::json value);
    // The table as it stands (what becomes or is the remote side).
    static const nlohmann::json& Table();
    // Raw remote value when ready and present, else null.
    static const nlohmann::json* Find(const std::string& key);

    // Back to not ready, an empty table, delay 0.3 s; the typed collections keep their entries
    // (their values read as defaults again).
    static void Reset();
};

// Conversions of a JSON value to the collections' types; false when it does not fit.
bool RemoteAs(const nlohmann::json& v, int& out);
bool RemoteAs(const nlohmann::json& v, double& out);
bool RemoteAs(const nlohmann::json& v, bool& out);
bool RemoteAs(const nlohmann::json& v, std::string& out);

template <class T>
T Dvr<T>::value() const {
    if (const nlohmann::json* v = Config::Find(key_)) {
        T out{};
        if (RemoteAs(*v, out)) return out;
    }
    return default_;
}

template <class T>
Dvr<T>& DvrCollection<T>::GetOrCreate(const std::string& key, T defaultValue) {
    auto it = values_.find(key);
    if (it == values_.end())
        it = values_.emplace(key, std::make_unique<Dvr<T>>(key, std::move(defaultValue))).first;
    return *it->second;
}

}  // namespace publisher
