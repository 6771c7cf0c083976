#pragma once
// Where Prefs keep their values. Each key holds one typed value (int, float or string); setting a
// key with another type replaces it. A typed read of a key stored with another type gives the
// caller's default: no conversions between int, float and string. Main thread only.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

enum class PrefType { None, Int, Float, String };

using PrefValue = std::variant<int, float, std::string>;

class PrefStore {
public:
    virtual ~PrefStore() = default;

    virtual int GetInt(std::string_view key, int defaultValue) const = 0;
    virtual float GetFloat(std::string_view key, float defaultValue) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;

    virtual PrefType TypeOf(std::string_view key) const = 0;
    bool HasKey(std::string_view key) const { return TypeOf(key) != PrefType::None; }
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    virtual void Flush() = 0;

    // False when the store could not do its job and runs on in memory (see SqlitePrefStore).
    virtual bool ok() const { return true; }
};

// Values in memory only: the store of tests, and the fallback when the file cannot be used.
class MemoryPrefStore : public PrefStore {
public:
    int GetInt(std::string_view key, int defaultValue) const override;
    float GetFloat(std::string_view key, float defaultValue) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;
    void SetInt(std::string_view key, int value) override { Put(key, PrefValue(value)); }
    void SetFloat(std::string_view key, float value) override { Put(key, PrefValue(value)); }
    void SetString(std::string_view key, std::string_view value) override {
        Put(key, PrefValue(std::string(value)));
    }
    PrefType TypeOf(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override { values_.clear(); }
    void Flush() override {}

    void Put(std::string_view key, PrefValue value);
    std::size_t Count() const { return values_.size(); }
    const auto& Entries() const { return values_; }

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    const PrefValue* Find(std::string_view key) const;

    std::unordered_map<std::string, PrefValue, KeyHash, std::equal_to<>> values_;
};

// One SQLite file, one row per key. Every Set is its own autocommit statement, so a value is on
// disk (in the WAL) once Set returns and survives the process being killed. Reads come from a cache
// loaded at open. If the file cannot be opened or read, the store logs a warning, leaves the file
// as it is (whatever could be read stays readable) and keeps new values in memory for this run;
// ok() then reports false. Rows it cannot read (unknown type, bad value) are skipped with a warning.
class SqlitePrefStore : public PrefStore {
public:
    explicit SqlitePrefStore(const std::string& path);
    ~SqlitePrefStore() override;
    SqlitePrefStore(const SqlitePrefStore&) = delete;
    SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

    int GetInt(std::string_view key, int defaultValue) const override { return cache_.GetInt(key, defaultValue); }
    float GetFloat(std::string_view key, float defaultValue) const override {
        return cache_.GetFloat(key, defaultValue);
    }
    std::string GetString(std::string_view key, std::string_view defaultValue) const override {
        return cache_.GetString(key, defaultValue);
    }
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    PrefType TypeOf(std::string_view key) const override { return cache_.TypeOf(key); }
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    // Each Set is already committed; this checkpoints the WAL into the main file.
    void Flush() override;

    bool ok() const override { return db_ != nullptr; }
    const std::string& Path() const { return path_; }

private:
    bool Open();
    bool Load();
    void Close();
    bool Step(sqlite3_stmt* stmt, const char* what, std::string_view key);
    void Write(std::string_view key, const PrefValue& value);

    std::string path_;
    MemoryPrefStore cache_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
};

}  // namespace engine
