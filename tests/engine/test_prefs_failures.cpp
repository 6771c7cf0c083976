// The prefs file under failures: locks, read-only files and folders, a full disk, damage at launch
// and while running. Conditions root would ignore (file modes) are made by the fault VFS.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "FaultVfs.h"
#include "engine/Debug.h"
#include "engine/PrefStore.h"

namespace fs = std::filesystem;
using engine::SqlitePrefStore;

namespace {

class TempDir {
public:
    TempDir() {
        std::string tmpl = (fs::temp_directory_path() / "ironvale-prefs-XXXXXX").string();
        if (mkdtemp(tmpl.data())) path_ = tmpl;
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

constexpr int kKeys = 600;
std::string KeyName(int i) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "Key%05d", i);
    return buf;
}
std::string ValueOf(int i) { return "value-" + KeyName(i) + std::string(32, 'v'); }

// A store as a player leaves it: kKeys keys, closed cleanly (all of it in the main file).
void MakeStore(const std::string& path) {
    SqlitePrefStore store(path);
    ASSERT_TRUE(store.ok());
    for (int i = 0; i < kKeys; ++i) store.SetString(KeyName(i), ValueOf(i));
}

// Keys that still hold exactly what MakeStore wrote.
int KeptKeys(const engine::PrefStore& store) {
    int kept = 0;
    for (int i = 0; i < kKeys; ++i) kept += store.GetString(KeyName(i), "") == ValueOf(i);
    return kept;
}

// A manual clock for the lock wait and the retry spacing, and another process's lock on the file.
class Env {
public:
    Env() { testvfs::Current() = {}; }
    ~Env() {
        Release();
        testvfs::Current() = {};
    }
    Env(const Env&) = delete;
    Env& operator=(const Env&) = delete;

    SqlitePrefStore::Options Options() {
        SqlitePrefStore::Options o;
        o.vfs = testvfs::Name();
        o.clock = [this] { return now_; };
        o.sleep = [this](double s) { Advance(s); };
        return o;
    }
    void Advance(double seconds) {
        now_ += seconds;
        if (holder_ && now_ >= releaseAt_) Release();
    }
    // exclusive: no one else may even read (a connection in exclusive locking mode); otherwise only
    // writes wait (another writer's open transaction).
    void Lock(const std::string& path, double seconds, bool exclusive) {
        ASSERT_EQ(sqlite3_open(path.c_str(), &holder_), SQLITE_OK);
        const char* sql = exclusive ? "PRAGMA locking_mode=EXCLUSIVE; SELECT count(*) FROM prefs;" : "BEGIN IMMEDIATE;";
        ASSERT_EQ(sqlite3_exec(holder_, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(holder_);
        releaseAt_ = now_ + seconds;
    }
    void Release() {
        if (holder_) sqlite3_close(holder_);
        holder_ = nullptr;
    }
    bool Locked() const { return holder_ != nullptr; }

private:
    double now_ = 1000;
    sqlite3* holder_ = nullptr;
    double releaseAt_ = 0;
};

// ---- What a launch under each condition keeps, and what the next two launches keep ----

struct Condition {
    const char* name;
    std::function<void(Env&, const std::string& path)> make;
    std::function<void(Env&, const std::string& path)> lift;
    bool okAtLaunch;
    int minKept, maxKept;     // MakeStore's keys readable at launch, and kept by the next launches
    bool movedAside;          // a copy "prefs.db.corrupt" is made
    const char* warning;      // in the launch's log (null: no "Prefs:" warning at all)
    bool keptIfLastsSession;  // this session's values survive when the cause outlasts the session
};

void Nothing(Env&, const std::string&) {}

void FlipByte(const std::string& path, std::size_t at, unsigned char mask) {
    std::string bytes = ReadFile(path);
    ASSERT_LT(at, bytes.size());
    bytes[at] = static_cast<char>(bytes[at] ^ mask);
    WriteFile(path, bytes);
}

const std::vector<Condition>& Conditions() {
    static const std::vector<Condition> rows = {
        {"Healthy", Nothing, Nothing, true, kKeys, kKeys, false, nullptr, true},
        {"LockedFor1s", [](Env& e, const std::string& p) { e.Lock(p, 1, true); }, Nothing, true, kKeys, kKeys,
         false, nullptr, true},
        // Given up after 3 s; the lock ends at 10 s, within the session, and a later save writes.
        {"LockedFor10s", [](Env& e, const std::string& p) { e.Lock(p, 10, true); },
         [](Env& e, const std::string&) { e.Release(); }, false, kKeys, kKeys, false, "database is locked", true},
        {"ReadOnlyFile", [](Env&, const std::string&) { testvfs::Current().readOnlyFiles = true; },
         [](Env&, const std::string&) { testvfs::Current().readOnlyFiles = false; }, false, kKeys, kKeys, false,
         "read-only", false},
        {"ReadOnlyFolder", [](Env&, const std::string&) { testvfs::Current().noCreate = true; },
         [](Env&, const std::string&) { testvfs::Current().noCreate = false; }, false, kKeys, kKeys, false,
         "cannot use", false},
        {"DiskFull", [](Env&, const std::string&) { testvfs::Current().writeError = SQLITE_FULL; },
         [](Env&, const std::string&) { testvfs::Current().writeError = 0; }, false, kKeys, kKeys, false,
         "cannot use", false},
        {"TruncatedToThreeQuarters",
         [](Env&, const std::string& p) { fs::resize_file(p, fs::file_size(p) * 3 / 4); }, Nothing, true, kKeys / 2,
         kKeys - 1, true, "was damaged", true},
        // A page of the table that no longer reads as one: the database sees it.
        {"BitFlippedPageType", [](Env&, const std::string& p) { FlipByte(p, 2 * 4096, 0xff); }, Nothing, true,
         kKeys / 2, kKeys - 1, true, "was damaged", true},
        // A flipped bit inside a value: the database cannot see it, and neither can the store.
        {"BitFlippedValue",
         [](Env&, const std::string& p) { FlipByte(p, ReadFile(p).find(ValueOf(123)) + 16, 0x01); }, Nothing, true,
         kKeys - 1, kKeys - 1, false, nullptr, true},
        {"ZeroBytes", [](Env&, const std::string& p) { fs::resize_file(p, 0); }, Nothing, true, 0, 0, true,
         "the file is empty", true},
        {"Garbage", [](Env&, const std::string& p) { WriteFile(p, std::string(8192, 'x')); }, Nothing, true, 0, 0,
         true, "not a database", true},
        {"FolderInItsPlace",
         [](Env&, const std::string& p) {
             fs::remove(p);
             fs::create_directory(p);
         },
         [](Env&, const std::string& p) { fs::remove(p); }, false, 0, 0, false, "not a file", false},
        {"FolderInPlaceOfTheLog", [](Env&, const std::string& p) { fs::create_directory(p + "-wal"); },
         [](Env&, const std::string& p) { fs::remove(p + "-wal"); }, false, kKeys, kKeys, false, "cannot use",
         false},
    };
    return rows;
}

enum class Lift { DuringSession, AfterSession };

class LaunchConditions : public ::testing::TestWithParam<std::tuple<std::size_t, Lift>> {};

TEST_P(LaunchConditions, KeepWhatTheFileHolds) {
    const Condition& c = Conditions()[std::get<0>(GetParam())];
    const Lift lift = std::get<1>(GetParam());
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    Env env;
    MakeStore(path);
    c.make(env, path);

    int kept = 0;
    {
        engine::LogCapture log;
        SqlitePrefStore store(path, env.Options());
        SCOPED_TRACE("launch under the condition");
        EXPECT_EQ(store.ok(), c.okAtLaunch);
        kept = KeptKeys(store);
        EXPECT_GE(kept, c.minKept);
        EXPECT_LE(kept, c.maxKept);
        EXPECT_EQ(fs::exists(path + ".corrupt"), c.movedAside);
        if (c.warning) {
            EXPECT_TRUE(log.Contains(c.warning)) << (log.Lines().empty() ? "" : log.Lines().back().text);
        } else {
            EXPECT_EQ(log.Count("Prefs:"), 0u) << log.Lines().front().text;
        }
        EXPECT_EQ(log.Count("Prefs: cannot use"), c.okAtLaunch ? 0u : 1u);

        store.SetString("Session", "s");
        if (lift == Lift::DuringSession) c.lift(env, path);
        env.Advance(SqlitePrefStore::kRetrySpacing + 1);
        store.SetString("Later", "l");
        const bool saved = lift == Lift::DuringSession || c.keptIfLastsSession;
        EXPECT_EQ(store.ok(), saved);
        EXPECT_EQ(log.Count("Prefs: cannot use"), c.okAtLaunch ? 0u : 1u);
    }
    if (lift == Lift::AfterSession) c.lift(env, path);
    const bool sessionKept = lift == Lift::DuringSession || c.keptIfLastsSession;
    for (int launch = 2; launch <= 3; ++launch) {
        SCOPED_TRACE("launch " + std::to_string(launch));
        engine::LogCapture log;
        SqlitePrefStore store(path, env.Options());
        EXPECT_TRUE(store.ok());
        EXPECT_EQ(log.Count("Prefs:"), 0u);
        EXPECT_EQ(KeptKeys(store), kept);
        EXPECT_EQ(store.HasKey("Session"), sessionKept);
        EXPECT_EQ(store.HasKey("Later"), sessionKept);
        EXPECT_EQ(store.HasKey("Second"), launch == 3);
        store.SetString("Second", "2");
    }
}

INSTANTIATE_TEST_SUITE_P(Launches, LaunchConditions,
                         ::testing::Combine(::testing::Range<std::size_t>(0, Conditions().size()),
                                            ::testing::Values(Lift::DuringSession, Lift::AfterSession)),
                         [](const auto& info) {
                             return std::string(Conditions()[std::get<0>(info.param)].name) +
                                    (std::get<1>(info.param) == Lift::DuringSession ? "_LiftedDuring"
                                                                                    : "_LiftedAfter");
                         });

// ---- Writes that fail after a good open ----

struct WriteFailure {
    const char* name;
    std::function<void(Env&, const std::string& path)> make;
    std::function<void(Env&)> lift;
};

void PrintTo(const WriteFailure& f, std::ostream* os) { *os << f.name; }

class FailingWrites : public ::testing::TestWithParam<WriteFailure> {};

TEST_P(FailingWrites, AreKeptAndWrittenOnceTheFileTakesThem) {
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    Env env;
    MakeStore(path);
    engine::LogCapture log;
    {
        SqlitePrefStore store(path, env.Options());
        ASSERT_TRUE(store.ok());
        GetParam().make(env, path);
        store.SetInt("Coin", 10);
        EXPECT_FALSE(store.ok());
        store.SetInt("Coin", 20);
        store.DeleteKey(KeyName(7));
        env.Advance(SqlitePrefStore::kRetrySpacing + 1);
        store.SetInt("Gem", 1);  // tried again and failed again: still one warning
        EXPECT_FALSE(store.ok());
        EXPECT_EQ(log.Count("Prefs: cannot use"), 1u);
        EXPECT_EQ(store.GetInt("Coin", 0), 20);

        GetParam().lift(env);
        store.SetInt("Gem", 2);  // within 10 s of the last try: not yet
        EXPECT_FALSE(store.ok());
        env.Advance(SqlitePrefStore::kRetrySpacing);
        store.Flush();
        EXPECT_TRUE(store.ok());
        store.SetInt("Star", 3);
        EXPECT_TRUE(store.ok());
    }
    EXPECT_EQ(log.Count("Prefs: cannot use"), 1u);
    EXPECT_FALSE(fs::exists(path + ".corrupt"));
    SqlitePrefStore reopened(path);
    EXPECT_TRUE(reopened.ok());
    EXPECT_EQ(reopened.GetInt("Coin", 0), 20);
    EXPECT_EQ(reopened.GetInt("Gem", 0), 2);
    EXPECT_EQ(reopened.GetInt("Star", 0), 3);
    EXPECT_FALSE(reopened.HasKey(KeyName(7)));
    EXPECT_EQ(KeptKeys(reopened), kKeys - 1);
}

INSTANTIATE_TEST_SUITE_P(
    Causes, FailingWrites,
    ::testing::Values(
        WriteFailure{"DiskFull", [](Env&, const std::string&) { testvfs::Current().writeError = SQLITE_FULL; },
                     [](Env&) { testvfs::Current().writeError = 0; }},
        WriteFailure{"WriteError", [](Env&, const std::string&) { testvfs::Current().writeError = SQLITE_IOERR_WRITE; },
                     [](Env&) { testvfs::Current().writeError = 0; }},
        WriteFailure{"LockHeldPastTheBusyTimeout",
                     [](Env& e, const std::string& p) { e.Lock(p, 1e9, false); }, [](Env& e) { e.Release(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Another process wrote while this session waited: once the file takes writes again, only the
// keys this session changed are written, and the cache takes the file's other values.
TEST(SqlitePrefStoreRunning, WritingAgainWritesOnlyTheKeysThisSessionChanged) {
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    Env env;
    MakeStore(path);
    SqlitePrefStore store(path, env.Options());
    ASSERT_TRUE(store.ok());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other,
                           "BEGIN IMMEDIATE; INSERT OR REPLACE INTO prefs VALUES ('Key00003', 'string', 'theirs');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    store.SetString(KeyName(5), "mine");
    EXPECT_FALSE(store.ok());
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    env.Advance(SqlitePrefStore::kRetrySpacing);
    store.Flush();
    EXPECT_TRUE(store.ok());
    EXPECT_EQ(store.GetString(KeyName(3), ""), "theirs");
    EXPECT_EQ(store.GetString(KeyName(5), ""), "mine");
    SqlitePrefStore reopened(path);
    EXPECT_EQ(reopened.GetString(KeyName(3), ""), "theirs");
    EXPECT_EQ(reopened.GetString(KeyName(5), ""), "mine");
    EXPECT_EQ(KeptKeys(reopened), kKeys - 2);
}

// Damage found by a write while running: the file goes aside and the session's values, all of
// them, go to a fresh store.
TEST(SqlitePrefStoreRunning, DamageFoundByAWriteMovesTheFileAsideAndKeepsEverything) {
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    Env env;
    MakeStore(path);
    engine::LogCapture log;
    {
        SqlitePrefStore store(path, env.Options());
        ASSERT_TRUE(store.ok());
        store.SetInt("Coin", 5);
        {
            // Another process empties the log into the file, then the table's root page rots.
            sqlite3* other = nullptr;
            ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(other, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(other);
        }
        std::string bytes = ReadFile(path);
        ASSERT_GT(bytes.size(), 3u * 4096);
        bytes.replace(4096, 4096, std::string(4096, '\x5a'));
        WriteFile(path, bytes);

        store.SetInt("Coin", 6);
        EXPECT_TRUE(log.Contains("was damaged")) << (log.Lines().empty() ? "" : log.Lines().back().text);
        EXPECT_TRUE(store.ok());
        store.SetInt("Gem", 1);
    }
    EXPECT_EQ(ReadFile(path + ".corrupt").substr(4096, 16), std::string(16, '\x5a'));
    SqlitePrefStore reopened(path);
    EXPECT_TRUE(reopened.ok());
    EXPECT_EQ(KeptKeys(reopened), kKeys);
    EXPECT_EQ(reopened.GetInt("Coin", 0), 6);
    EXPECT_EQ(reopened.GetInt("Gem", 0), 1);
}

// ---- Damaged copies ----

TEST(SqlitePrefStoreDamage, EachCopyKeepsItsOwnNameAndTheFiveNewestStay) {
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    for (int i = 0; i < 7; ++i) {
        const std::string mark = "damage " + std::to_string(i);
        WriteFile(path, mark + std::string(4096, 'x'));
        WriteFile(path + "-wal", "log of " + mark);
        engine::LogCapture log;
        SqlitePrefStore store(path);
        EXPECT_TRUE(store.ok());
        store.SetInt("Launch", i);
    }
    auto copy = [&](int n) { return path + ".corrupt" + (n == 0 ? std::string() : "." + std::to_string(n)); };
    for (int n = 0; n < 2; ++n) EXPECT_FALSE(fs::exists(copy(n))) << copy(n);
    for (int n = 2; n < 7; ++n) {
        EXPECT_EQ(ReadFile(copy(n)).substr(0, 8), "damage " + std::to_string(n)) << copy(n);
        EXPECT_EQ(ReadFile(copy(n) + "-wal"), "log of damage " + std::to_string(n)) << copy(n);
    }
    EXPECT_FALSE(fs::exists(copy(7)));
}

TEST(SqlitePrefStoreDamage, FirstCopyIsTheUnnumberedName) {
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    WriteFile(path, std::string(4096, 'x'));
    { SqlitePrefStore store(path); }
    EXPECT_EQ(ReadFile(path + ".corrupt"), std::string(4096, 'x'));
    EXPECT_FALSE(fs::exists(path + ".corrupt.1"));
}

// ---- Salvage ----

TEST(SqlitePrefStoreDamage, TruncationKeepsAtLeastHalfTheKeys) {
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    MakeStore(path);
    fs::resize_file(path, fs::file_size(path) * 3 / 4);
    engine::LogCapture log;
    {
        SqlitePrefStore store(path);
        EXPECT_TRUE(store.ok());
        EXPECT_GE(KeptKeys(store), kKeys / 2);
        EXPECT_TRUE(log.Contains("saved"));
    }
    SqlitePrefStore reopened(path);
    EXPECT_GE(KeptKeys(reopened), kKeys / 2);
}

// Updates and deletes of the first half live in the log; the main file still holds their old rows
// and loses its last quarter. What is salvaged is the newest committed state: no older value and no
// deleted key comes back.
TEST(SqlitePrefStoreDamage, SalvageReadsTheLogAndNeverAnOlderValue) {
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    MakeStore(path);
    const std::string copy = dir.File("copy.db");
    constexpr int kChanged = kKeys / 2;
    {
        SqlitePrefStore store(path);
        for (int i = 0; i < kChanged; ++i) {
            if (i % 3 == 0)
                store.DeleteKey(KeyName(i));
            else
                store.SetString(KeyName(i), "new " + std::to_string(i));
        }
        // The files as a killed process leaves them: the log not yet in the main file.
        fs::copy_file(path, copy);
        fs::copy_file(path + "-wal", copy + "-wal");
    }
    fs::resize_file(copy, fs::file_size(copy) * 3 / 4);
    engine::LogCapture log;
    SqlitePrefStore store(copy);
    EXPECT_TRUE(log.Contains("was damaged"));
    int changed = 0, unchanged = 0;
    for (int i = 0; i < kKeys; ++i) {
        const std::string key = KeyName(i);
        if (i < kChanged && i % 3 == 0) {
            EXPECT_FALSE(store.HasKey(key)) << i;
        } else if (store.HasKey(key)) {
            EXPECT_EQ(store.GetString(key, ""), i < kChanged ? "new " + std::to_string(i) : ValueOf(i)) << i;
            ++(i < kChanged ? changed : unchanged);
        }
    }
    EXPECT_EQ(changed, kChanged * 2 / 3);  // all in the log
    EXPECT_GE(unchanged, (kKeys - kChanged) / 3);
}

// A store whose file is made afresh is never left half-made: the new file appears complete or not
// at all, so a stray empty file is damage, not a new store.
TEST(SqlitePrefStoreDamage, AnEmptyFileIsLoggedAsDamage) {
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    { SqlitePrefStore store(path); }
    EXPECT_GT(fs::file_size(path), 0u);
    WriteFile(path, "");
    engine::LogCapture log;
    SqlitePrefStore store(path);
    EXPECT_TRUE(store.ok());
    EXPECT_TRUE(log.Contains("the file is empty"));
    EXPECT_TRUE(fs::exists(path + ".corrupt"));
}

// A kill while the first file was being made leaves only the half-made temporary: the next launch
// starts a store without taking anything for damage.
TEST(SqlitePrefStoreDamage, AHalfMadeNewFileIsNotTakenForAStore) {
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    WriteFile(path + ".new", "");
    WriteFile(path + ".new-journal", "half");
    engine::LogCapture log;
    {
        SqlitePrefStore store(path);
        EXPECT_TRUE(store.ok());
        store.SetInt("Coin", 1);
    }
    EXPECT_EQ(log.Count("Prefs:"), 0u);
    EXPECT_FALSE(fs::exists(path + ".new"));
    EXPECT_FALSE(fs::exists(path + ".corrupt"));
    SqlitePrefStore reopened(path);
    EXPECT_EQ(reopened.GetInt("Coin", 0), 1);
}

// A log without its file is never paired with a fresh file (its pages would be read into it).
TEST(SqlitePrefStoreDamage, ALogWithoutItsFileGoesAside) {
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    WriteFile(path + "-wal", "a log of some other file");
    engine::LogCapture log;
    {
        SqlitePrefStore store(path);
        EXPECT_TRUE(store.ok());
        store.SetInt("Coin", 1);
    }
    EXPECT_TRUE(log.Contains("its log is there"));
    EXPECT_EQ(ReadFile(path + ".corrupt-wal"), "a log of some other file");
    SqlitePrefStore reopened(path);
    EXPECT_EQ(reopened.GetInt("Coin", 0), 1);
}

// A session on a read-only file can leave the log and the index read-only (SQLite gives them the
// file's mode); once the file is writable again they get its mode back, or no write would succeed.
TEST(SqlitePrefStoreDamage, ALogLeftReadOnlyGetsTheFileModeBack) {
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    MakeStore(path);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    sqlite3_db_config(other, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    ASSERT_EQ(sqlite3_exec(other, "SELECT count(*) FROM prefs", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    for (const char* suffix : {"-wal", "-shm"}) {
        ASSERT_TRUE(fs::exists(path + suffix)) << suffix;
        fs::permissions(path + suffix, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    }
    const fs::perms mode = fs::status(path).permissions();
    SqlitePrefStore store(path);
    EXPECT_TRUE(store.ok());
    for (const char* suffix : {"-wal", "-shm"}) EXPECT_EQ(fs::status(path + suffix).permissions(), mode) << suffix;
}

// Kills at any point, the first launch's making of the file included: the next launch finds an
// intact store (nothing taken for damage) holding every value whose Set returned.
TEST(SqlitePrefStoreKill, AKillAtAnyPointLeavesAnIntactStore) {
    std::mt19937 random(12);
    for (int round = 0; round < 40; ++round) {
        TempDir dir;
        const std::string path = dir.File("prefs.db");
        if (round % 2) MakeStore(path);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            engine::Debug::SetEcho(false);
            int i = 0;
            if (write(fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(4);
            SqlitePrefStore store(path);
            for (i = 1; i < 10'000'000; ++i) {
                store.SetInt("k", i);
                if (write(fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(4);
            }
            _exit(0);
        }
        close(fds[1]);
        int last = 0, v = 0;  // the child may store one more value than it got to report
        ASSERT_EQ(read(fds[0], &v, sizeof v), static_cast<ssize_t>(sizeof v));
        usleep(std::uniform_int_distribution<useconds_t>(0, 20000)(random));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        while (read(fds[0], &v, sizeof v) == static_cast<ssize_t>(sizeof v)) last = v;
        close(fds[0]);

        engine::LogCapture log;
        SqlitePrefStore store(path);
        EXPECT_TRUE(store.ok()) << "round " << round;
        EXPECT_EQ(log.Count("Prefs:"), 0u) << "round " << round << ": " << log.Lines().front().text;
        EXPECT_GE(store.GetInt("k", 0), last) << "round " << round;
        EXPECT_LE(store.GetInt("k", 0), last + 1) << "round " << round;
        if (round % 2) {
            EXPECT_EQ(KeptKeys(store), kKeys) << "round " << round;
        }
    }
}

}  // namespace
