#include "engine/PrefStore.h"

#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "engine/Debug.h"

namespace engine {

// ---- MemoryPrefStore ----

const PrefValue* MemoryPrefStore::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

int MemoryPrefStore::GetInt(std::string_view key, int defaultValue) const {
    const PrefValue* v = Find(key);
    const int* i = v ? std::get_if<int>(v) : nullptr;
    return i ? *i : defaultValue;
}

float MemoryPrefStore::GetFloat(std::string_view key, float defaultValue) const {
    const PrefValue* v = Find(key);
    const float* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : defaultValue;
}

std::string MemoryPrefStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const PrefValue* v = Find(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : std::string(defaultValue);
}

PrefType MemoryPrefStore::TypeOf(std::string_view key) const {
    const PrefValue* v = Find(key);
    if (!v) return PrefType::None;
    switch (v->index()) {
        case 0: return PrefType::Int;
        case 1: return PrefType::Float;
        default: return PrefType::String;
    }
}

void MemoryPrefStore::Put(std::string_view key, PrefValue value) {
    auto it = values_.find(key);
    if (it != values_.end())
        it->second = std::move(value);
    else
        values_.emplace(std::string(key), std::move(value));
}

void MemoryPrefStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

// ---- SqlitePrefStore ----

namespace {
constexpr const char* kCreate =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";
constexpr const char* kSelectAll = "SELECT key, type, value FROM prefs";

// The type column holds one of these words.
constexpr std::string_view kTypeInt = "int";
constexpr std::string_view kTypeFloat = "float";
constexpr std::string_view kTypeString = "string";

std::string_view ColumnText(sqlite3_stmt* stmt, int col) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
    int n = sqlite3_column_bytes(stmt, col);
    return p ? std::string_view(p, static_cast<std::size_t>(n)) : std::string_view();
}

int BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    // SQLITE_STATIC: the statement is stepped and its bindings cleared before the text goes away.
    return sqlite3_bind_text64(stmt, index, text.data(), static_cast<sqlite3_uint64>(text.size()), SQLITE_STATIC,
                               SQLITE_UTF8);
}
}  // namespace

SqlitePrefStore::SqlitePrefStore(const std::string& path) : path_(path) {
    if (Open()) return;
    std::string reason = db_ ? sqlite3_errmsg(db_) : "out of memory";
    Close();
    // A damaged file is kept aside for recovery and a fresh store takes its place, holding what
    // could still be read, so this run's progress is saved again.
    std::error_code ec;
    if (std::filesystem::is_regular_file(path_, ec)) {
        const std::string aside = path_ + ".corrupt";
        bool moved = true;
        for (const char* suffix : {"", "-wal", "-shm"}) {
            std::filesystem::path from = path_ + suffix;
            if (!std::filesystem::exists(from, ec)) continue;
            std::filesystem::rename(from, aside + suffix, ec);
            if (ec) moved = false;
        }
        if (moved && Open()) {
            for (const auto& [key, value] : cache_.Entries()) Write(key, value);
            Debug::LogWarning("Prefs: '" + path_ + "' was damaged (" + reason + "); kept it as '" + aside +
                              "' and started a new store");
            return;
        }
        Close();
    }
    Debug::LogWarning("Prefs: cannot use '" + path_ + "' (" + reason + "); values are kept in memory for this run only");
}

void SqlitePrefStore::Write(std::string_view key, const PrefValue& value) {
    if (!db_) return;
    BindText(upsert_, 1, key);
    if (const int* i = std::get_if<int>(&value)) {
        BindText(upsert_, 2, kTypeInt);
        sqlite3_bind_int(upsert_, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        BindText(upsert_, 2, kTypeFloat);
        sqlite3_bind_double(upsert_, 3, static_cast<double>(*f));
    } else {
        BindText(upsert_, 2, kTypeString);
        BindText(upsert_, 3, std::get<std::string>(value));
    }
    Step(upsert_, "storing", key);
}

SqlitePrefStore::~SqlitePrefStore() { Close(); }

void SqlitePrefStore::Close() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(delete_);
    sqlite3_finalize(deleteAll_);
    upsert_ = delete_ = deleteAll_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool SqlitePrefStore::Open() {
    std::error_code ec;
    auto parent = std::filesystem::path(path_).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);

    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        return false;
    sqlite3_extended_result_codes(db_, 1);
    // Another copy of the game on the same folder (a restart) may hold the write lock for a moment.
    sqlite3_busy_timeout(db_, 2000);

    // A file that is not a database only fails here, at the first read of its header.
    sqlite3_stmt* mode = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &mode, nullptr) != SQLITE_OK) return false;
    int rc = sqlite3_step(mode);
    std::string journal = rc == SQLITE_ROW ? std::string(ColumnText(mode, 0)) : std::string();
    sqlite3_finalize(mode);
    if (rc != SQLITE_ROW) return false;
    if (journal != "wal") Debug::LogWarning("Prefs: journal mode is '" + journal + "', not wal, for '" + path_ + "'");

    if (sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    if (sqlite3_exec(db_, kCreate, nullptr, nullptr, nullptr) != SQLITE_OK) return false;

    const unsigned flags = SQLITE_PREPARE_PERSISTENT;
    if (sqlite3_prepare_v3(db_, kUpsert, -1, flags, &upsert_, nullptr) != SQLITE_OK) return false;
    if (sqlite3_prepare_v3(db_, kDelete, -1, flags, &delete_, nullptr) != SQLITE_OK) return false;
    if (sqlite3_prepare_v3(db_, kDeleteAll, -1, flags, &deleteAll_, nullptr) != SQLITE_OK) return false;
    return Load();
}

bool SqlitePrefStore::Load() {
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db_, kSelectAll, -1, &select, nullptr) != SQLITE_OK) return false;
    int rc;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        std::string key(ColumnText(select, 0));
        std::string_view type = ColumnText(select, 1);
        int storage = sqlite3_column_type(select, 2);
        if (type == kTypeInt && storage == SQLITE_INTEGER) {
            sqlite3_int64 v = sqlite3_column_int64(select, 2);
            if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
                cache_.Put(key, PrefValue(static_cast<int>(v)));
                continue;
            }
        } else if (type == kTypeFloat && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
            double v = sqlite3_column_double(select, 2);
            if (!std::isfinite(v) || std::fabs(v) <= std::numeric_limits<float>::max()) {
                cache_.Put(key, PrefValue(static_cast<float>(v)));
                continue;
            }
        } else if (type == kTypeFloat && storage == SQLITE_NULL) {
            // SQLite stores a NaN as NULL.
            cache_.Put(key, PrefValue(std::numeric_limits<float>::quiet_NaN()));
            continue;
        } else if (type == kTypeString && (storage == SQLITE_TEXT || storage == SQLITE_BLOB)) {
            const auto* p = static_cast<const char*>(sqlite3_column_blob(select, 2));
            int n = sqlite3_column_bytes(select, 2);
            cache_.Put(key, PrefValue(p ? std::string(p, static_cast<std::size_t>(n)) : std::string()));
            continue;
        }
        Debug::LogWarning("Prefs: skipping stored key '" + key + "' with type '" + std::string(type) +
                          "' and an unreadable value");
    }
    sqlite3_finalize(select);
    // On a damaged file, what was read so far stays available for this run.
    return rc == SQLITE_DONE;
}

bool SqlitePrefStore::Step(sqlite3_stmt* stmt, const char* what, std::string_view key) {
    int rc = sqlite3_step(stmt);
    bool done = rc == SQLITE_DONE;
    if (!done)
        Debug::LogWarning(std::string("Prefs: ") + what + " '" + std::string(key) + "' failed: " + sqlite3_errmsg(db_));
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return done;
}

void SqlitePrefStore::SetInt(std::string_view key, int value) {
    cache_.SetInt(key, value);
    Write(key, PrefValue(value));
}

void SqlitePrefStore::SetFloat(std::string_view key, float value) {
    cache_.SetFloat(key, value);
    Write(key, PrefValue(value));
}

void SqlitePrefStore::SetString(std::string_view key, std::string_view value) {
    cache_.SetString(key, value);
    Write(key, PrefValue(std::string(value)));
}

void SqlitePrefStore::DeleteKey(std::string_view key) {
    cache_.DeleteKey(key);
    if (!db_) return;
    BindText(delete_, 1, key);
    Step(delete_, "deleting", key);
}

void SqlitePrefStore::DeleteAll() {
    cache_.DeleteAll();
    if (!db_) return;
    Step(deleteAll_, "deleting", "all keys");
}

void SqlitePrefStore::Flush() {
    if (!db_) return;
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK && rc != SQLITE_BUSY) Debug::LogWarning(std::string("Prefs: save failed: ") + sqlite3_errmsg(db_));
}

}  // namespace engine
