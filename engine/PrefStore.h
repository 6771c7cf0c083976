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
#include <unordered_set>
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

    // False while values wait in memory because the file cannot be written (see SqlitePrefStore).
    virtual bool ok() const { return true; }
};

// Values in memory only: the store of tests, and of a game before a file is opened.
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

// One SQLite file (WAL mode), one row per key. Every Set is its own autocommit statement, so a
// value is on disk (in the WAL) once Set returns and survives the process being killed. Reads come
// from a cache loaded at open. A new file is made in full under a temporary name and then linked into
// place, so a kill during the first launch never leaves a half-made store.
//
// Damage is only what the database reports (corrupt, not a database), an empty file, or a log whose
// file is missing. Then every row the file still yields is salvaged (the table's b-tree read from its
// root with the log's last committed pages applied; unreadable subtrees, free pages and older log
// frames are never used), the file and its -wal and -shm go aside as "prefs.db.corrupt" (later ones
// ".corrupt.1", ".corrupt.2", ...; the five newest are kept) and a fresh store gets the rows. Bit
// damage the database cannot see is not detected.
//
// Any other failure (a lock still held after 3 s at open, a read-only file or folder, a full disk, an
// I/O error, a folder in the way) leaves the file untouched: what can be read is read (without SQLite
// where SQLite cannot), values are kept in memory with one warning, and ok() is false. Each later
// save tries again, at most every 10 s; once the file takes writes, the keys this session changed are
// written, the cache takes the file's other values, and ok() is true again. A write that fails after
// a good open is kept the same way; one that finds the file damaged is handled like a damaged open,
// with everything the session holds going to the fresh store.
// Rows it cannot read (unknown type, bad value) are skipped with a warning.
class SqlitePrefStore : public PrefStore {
public:
    // Seams for tests: the SQLite VFS to open files through (null: the default one), and the
    // monotonic clock (seconds) and sleep behind the lock wait and the retry spacing.
    struct Options {
        const char* vfs = nullptr;
        std::function<double()> clock;
        std::function<void(double seconds)> sleep;
    };

    static constexpr double kOpenLockWait = 3.0;   // seconds a locked store is waited for at open
    static constexpr double kWriteLockWait = 2.0;  // seconds a write waits for another writer
    static constexpr double kRetrySpacing = 10.0;  // seconds between attempts to write again
    static constexpr int kKeptCopies = 5;          // damaged copies kept beside the store

    explicit SqlitePrefStore(const std::string& path) : SqlitePrefStore(path, Options{}) {}
    SqlitePrefStore(const std::string& path, Options options);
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
    // Each Set is already committed; this checkpoints the WAL into the main file, or, while values
    // wait in memory, tries to write them.
    void Flush() override;

    bool ok() const override { return db_ != nullptr && !pending_; }
    const std::string& Path() const { return path_; }

private:
    enum class OpenResult { Ok, Damaged, Failed };
    using Rows = MemoryPrefStore;

    OpenResult Open(double lockWait, Rows& rows, std::string& reason);
    OpenResult OpenFailure(int rc, std::string& reason, const std::string& what);
    bool CreateFresh(std::string& reason);
    void GiveSideFilesTheFileMode();
    bool Load(Rows& rows, int& rc);
    void Close(bool checkpoint);
    void ReadWithoutWriting(Rows& rows);
    void RecoverFromDamage(const std::string& reason, Rows& readSoFar);
    bool MoveAside(std::string& aside);
    void Written(std::string_view key, int rc);
    void MarkDirty(std::string_view key);
    void StartPending(const std::string& reason);
    void Retry();
    int WriteBack(const Rows& merged);
    int WriteRow(std::string_view key, const PrefValue& value);
    int StepStatement(sqlite3_stmt* stmt);
    double Now() const;
    static int OnBusy(void* self, int count);

    std::string path_;
    Options options_;
    MemoryPrefStore cache_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;

    // The lock wait: an absolute deadline at open, a per-wait budget for writes.
    double busyDeadline_ = 0;
    double busyBudget_ = 0;
    bool busyFixedDeadline_ = false;

    // True when the cache holds everything the file held (plus this session's changes).
    bool cacheComplete_ = false;
    bool readAll_ = false;  // the last open read every row
    // Values waiting in memory: the changed keys (absent from the cache when deleted), or all of it.
    bool pending_ = false;
    bool replaceAll_ = false;
    std::unordered_set<std::string> dirty_;
    double lastAttempt_ = 0;
};

}  // namespace engine
