/*
 * Runs one table of preference behaviours against an in-memory store and an SQLite-backed one,
 * then tests what matters for the file: its layout, unreadable rows, damaged files and a killed
 * process. Each table entry pairs an action on a writable store with a check on a const one, so
 * the same check can run again once the SQLite file has been reopened. Tests that touch the disk
 * work inside a temporary directory removed at scope exit. The last tests drive the static facade,
 * whose shared store is reset around each test.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/Prefs.h"

namespace fs = std::filesystem;
using engine::MemoryPrefStore;
using engine::PrefStore;
using engine::PrefType;
using engine::SqlitePrefStore;

namespace {

// Declare it before any store that opens a file inside: locals are destroyed in reverse order, so
// the store closes before its directory is removed.
class TempDir {
public:
    TempDir() {
        // mkdtemp overwrites the X characters in place, so the template has to sit in a mutable,
        // null-terminated buffer.
        std::string tmpl = (fs::temp_directory_path() / "ironvale-prefs-XXXXXX").string();
        char* made = mkdtemp(tmpl.data());
        if (made) path_ = made;
    }
    ~TempDir() {
        // With an error_code, remove_all reports an OS failure through ec instead of throwing, and
        // an exception escaping a destructor would end the process.
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

// Binary mode leaves the bytes untranslated, so two results can be compared for exact equality. A
// file that cannot be opened gives an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// ---- One table of behaviours, run against both stores ----

struct StoreCase {
    // Becomes the tail of the generated test name, so it must be unique in the table and use only
    // letters, digits and underscores.
    const char* name;
    std::function<void(PrefStore&)> act;
    // Runs twice for SQLite, on the store that was written and on a reopened one, so it may rely
    // only on what the store itself returns.
    std::function<void(const PrefStore&)> check;
};

// The quotes and semicolons would end a literal or a statement early if a store pasted this text
// into its SQL instead of binding it.
const std::string kHostileKey = "a'b\"; DROP TABLE x;--";
const std::string kHostileValue = "'); DELETE FROM prefs; --";
// The explicit length is needed: built from the bare literal, the string would stop at the
// embedded zero and hold just "a".
const std::string kNulValue("a\0b", 3);

// Built on the first call and then shared, so an index handed out as a test parameter means the
// same entry in the test body and in the name generator.
const std::vector<StoreCase>& StoreCases() {
    static const std::vector<StoreCase> cases = {
        {"MissingKeysGiveDefaults", [](PrefStore& s) { s.SetInt("other", 3); },
         [](const PrefStore& s) {
             // Zero and nonzero defaults are both tried, because a zero alone could not tell a
             // returned default from a zeroed result.
             EXPECT_EQ(s.GetInt("missing", 0), 0);
             EXPECT_EQ(s.GetInt("missing", 42), 42);
             EXPECT_EQ(s.GetFloat("missing", 0.0f), 0.0f);
             EXPECT_EQ(s.GetFloat("missing", 1.5f), 1.5f);
             EXPECT_EQ(s.GetString("missing", ""), "");
             EXPECT_EQ(s.GetString("missing", "dflt"), "dflt");
             EXPECT_FALSE(s.HasKey("missing"));
             EXPECT_EQ(s.TypeOf("missing"), PrefType::None);
         }},
        {"LastSetWins", [](PrefStore& s) {
             s.SetInt("Coin", 1);
             s.SetInt("Coin", 300);
             s.SetString("Name", "first");
             s.SetString("Name", "second");
         },
         [](const PrefStore& s) {
             EXPECT_EQ(s.GetInt("Coin", 0), 300);
             EXPECT_EQ(s.GetString("Name", ""), "second");
         }},
        {"SettingAnotherTypeReplacesTheValue", [](PrefStore& s) {
             // Each key is written twice with different types, and the second write must replace
             // type and value together. After 5 and then 2.5f, i2f is a float, so GetInt gives its
             // default -1, not 5 or 2.
             s.SetInt("i2f", 5);
             s.SetFloat("i2f", 2.5f);
             s.SetFloat("f2s", 1.25f);
             s.SetString("f2s", "text");
             s.SetString("s2i", "7");
             s.SetInt("s2i", 9);
         },
         [](const PrefStore& s) {
             EXPECT_EQ(s.TypeOf("i2f"), PrefType::Float);
             EXPECT_EQ(s.GetFloat("i2f", 0), 2.5f);
             EXPECT_EQ(s.GetInt("i2f", -1), -1);  // no conversion between types
             EXPECT_EQ(s.TypeOf("f2s"), PrefType::String);
             EXPECT_EQ(s.GetString("f2s", ""), "text");
             EXPECT_EQ(s.GetFloat("f2s", -1), -1);
             EXPECT_EQ(s.TypeOf("s2i"), PrefType::Int);
             EXPECT_EQ(s.GetInt("s2i", 0), 9);
             EXPECT_EQ(s.GetString("s2i", "d"), "d");
             EXPECT_EQ(s.GetFloat("s2i", -1), -1);
         }},
        {"DeleteKeyRemovesOnlyThatKey", [](PrefStore& s) {
             s.SetInt("a", 1);
             s.SetString("b", "two");
             s.DeleteKey("a");
             // Deleting an absent key must also stay quiet: the SQLite run fails if the log holds
             // any "Prefs:" message.
             s.DeleteKey("never-set");
         },
         [](const PrefStore& s) {
             EXPECT_FALSE(s.HasKey("a"));
             EXPECT_EQ(s.GetInt("a", -1), -1);
             EXPECT_TRUE(s.HasKey("b"));
             EXPECT_EQ(s.GetString("b", ""), "two");
         }},
        {"DeleteAllThenSetAgain", [](PrefStore& s) {
             s.SetInt("a", 1);
             s.SetFloat("b", 2);
             s.SetString("c", "3");
             s.DeleteAll();
             s.SetInt("after", 4);
         },
         [](const PrefStore& s) {
             for (const char* k : {"a", "b", "c"}) EXPECT_FALSE(s.HasKey(k)) << k;
             EXPECT_EQ(s.GetInt("after", 0), 4);
         }},
        {"UnicodeKeysAndValues", [](PrefStore& s) {
             s.SetString("ключ_🎯", "Türkçe ışık 日本語 🎯");
             s.SetInt("日本", 77);
             s.SetString("empty", "");
         },
         [](const PrefStore& s) {
             EXPECT_EQ(s.GetString("ключ_🎯", ""), "Türkçe ışık 日本語 🎯");
             EXPECT_EQ(s.GetInt("日本", 0), 77);
             EXPECT_EQ(s.TypeOf("empty"), PrefType::String);
             EXPECT_EQ(s.GetString("empty", "d"), "");
         }},
        {"QuotesAndSqlAreStoredVerbatim", [](PrefStore& s) {
             s.SetInt("keep", 1);
             s.SetString(kHostileKey, kHostileValue);
             s.SetString("nul", kNulValue);
             s.SetInt("", 5);
         },
         [](const PrefStore& s) {
             EXPECT_EQ(s.GetString(kHostileKey, ""), kHostileValue);
             EXPECT_EQ(s.GetInt("keep", 0), 1);
             EXPECT_EQ(s.GetString("nul", ""), kNulValue);
             EXPECT_EQ(s.GetInt("", 0), 5);
             // This is the part of the hostile key before its double quote, so a key cut short
             // there would be found under this name.
             EXPECT_FALSE(s.HasKey("a'b"));
         }},
        {"ExtremeNumbers", [](PrefStore& s) {
             s.SetInt("min", INT_MIN);
             s.SetInt("max", INT_MAX);
             // 0.1f has no exact binary form, so the equality check after reopening passes only if
             // the file keeps enough precision to restore the same float.
             s.SetFloat("tenth", 0.1f);
             s.SetFloat("big", std::numeric_limits<float>::max());
             s.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
             s.SetFloat("negzero", -0.0f);
             s.SetFloat("inf", std::numeric_limits<float>::infinity());
             s.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
         },
         [](const PrefStore& s) {
             EXPECT_EQ(s.GetInt("min", 0), INT_MIN);
             EXPECT_EQ(s.GetInt("max", 0), INT_MAX);
             EXPECT_EQ(s.GetFloat("tenth", 0), 0.1f);
             EXPECT_EQ(s.GetFloat("big", 0), std::numeric_limits<float>::max());
             EXPECT_EQ(s.GetFloat("tiny", 0), std::numeric_limits<float>::denorm_min());
             // -0.0f compares equal to 0.0f, so only the sign bit can show that it was kept. The
             // default of 1 is positive, so a lost key fails too.
             EXPECT_TRUE(std::signbit(s.GetFloat("negzero", 1)));
             EXPECT_EQ(s.GetFloat("inf", 0), std::numeric_limits<float>::infinity());
             // NaN is unequal even to itself, which rules out EXPECT_EQ. SQLite turns a NaN bound
             // as a double into NULL, so this value needs care to survive reopening.
             EXPECT_TRUE(std::isnan(s.GetFloat("nan", 0)));
             EXPECT_EQ(s.TypeOf("nan"), PrefType::Float);
         }},
    };
    return cases;
}

enum class Kind { Memory, Sqlite };
// googletest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// Kind.
void PrintTo(Kind k, std::ostream* os) { *os << (k == Kind::Memory ? "Memory" : "Sqlite"); }

class StoreTable : public ::testing::TestWithParam<std::tuple<Kind, std::size_t>> {};

TEST_P(StoreTable, Case) {
    auto [kind, index] = GetParam();
    const StoreCase& c = StoreCases()[index];
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    if (kind == Kind::Memory) {
        MemoryPrefStore store;
        c.act(store);
        c.check(store);
        return;
    }
    // The capture spans both openings of the file, so a message from loading counts against the
    // test just as one from writing does.
    engine::LogCapture log;
    {
        // The inner scope destroys this store before the path is opened again, so the second check
        // cannot be answered from the first store's memory.
        SqlitePrefStore store(path);
        ASSERT_TRUE(store.ok());
        c.act(store);
        // Both passes run the same check lines, so only the trace tells which pass a failure came
        // from.
        SCOPED_TRACE("before reopening");
        c.check(store);
    }
    // What the cache answered must also be what the file holds.
    SqlitePrefStore reopened(path);
    ASSERT_TRUE(reopened.ok());
    SCOPED_TRACE("after reopening");
    c.check(reopened);
    EXPECT_EQ(log.Count("Prefs:"), 0u);
}

// Combine pairs each kind with each table index, so a new table entry is run against both stores
// with no change here. Names come out like Sqlite_LastSetWins.
INSTANTIATE_TEST_SUITE_P(BothStores, StoreTable,
                         ::testing::Combine(::testing::Values(Kind::Memory, Kind::Sqlite),
                                            ::testing::Range<std::size_t>(0, StoreCases().size())),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param) == Kind::Memory ? "Memory_" : "Sqlite_") +
                                    StoreCases()[std::get<1>(info.param)].name;
                         });

// ---- SQLite specifics ----

TEST(SqlitePrefStore, UsesWalAndOneRowPerKey) {
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    {
        SqlitePrefStore store(path);
        store.SetInt("Coin", 10);
        store.SetInt("Coin", 20);
        store.SetFloat("Volume", 0.5f);
        store.SetString("Name", "x");
        store.Flush();
        EXPECT_EQ(store.Path(), path);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr), SQLITE_OK);
    // WAL mode is recorded in the database file, so a separate connection still reports it after
    // the store has closed.
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
    sqlite3_finalize(stmt);
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs ORDER BY key", -1, &stmt, nullptr), SQLITE_OK);
    std::vector<std::string> rows;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        // sqlite3_column_text converts numbers to text as well, so a row folds into one string
        // such as Coin|int|20. The bytes are copied here because the next step invalidates the
        // pointers.
        rows.push_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))) + "|" +
                       reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)) + "|" +
                       reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2)));
    }
    // Finalize comes before close: sqlite3_close refuses with SQLITE_BUSY while a statement is
    // still outstanding.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    EXPECT_EQ(rows, (std::vector<std::string>{"Coin|int|20", "Name|string|x", "Volume|float|0.5"}));
}

TEST(SqlitePrefStore, UnreadableRowsAreSkippedWithAWarning) {
    TempDir dir;
    // The store is opened and closed once so that the prefs table exists before rows are inserted
    // through a raw connection.
    const std::string path = dir.File("prefs.db");
    { SqlitePrefStore create(path); }
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        // The first row is valid, the second has a type name the store does not accept, and the
        // third claims int but holds text.
        const char* rows[][3] = {{"good", "int", "5"}, {"weird", "bool", "1"}, {"bad", "int", "text"}};
        sqlite3_stmt* stmt = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3)", -1, &stmt,
                                     nullptr),
                  SQLITE_OK);
        for (auto& r : rows) {
            sqlite3_bind_text(stmt, 1, r[0], -1, SQLITE_STATIC);
            sqlite3_bind_text(stmt, 2, r[1], -1, SQLITE_STATIC);
            if (std::string(r[2]) == "text")
                sqlite3_bind_text(stmt, 3, r[2], -1, SQLITE_STATIC);
            else
                sqlite3_bind_int(stmt, 3, std::atoi(r[2]));
            ASSERT_EQ(sqlite3_step(stmt), SQLITE_DONE);
            // A stepped statement must be reset before new values can be bound for the next row.
            sqlite3_reset(stmt);
        }
        sqlite3_finalize(stmt);
        sqlite3_close(db);
    }
    // Capture starts before the store opens, so warnings raised while rows are being loaded are
    // seen.
    engine::LogCapture log;
    SqlitePrefStore store(path);
    EXPECT_TRUE(store.ok());
    EXPECT_EQ(store.GetInt("good", 0), 5);
    EXPECT_FALSE(store.HasKey("weird"));
    EXPECT_FALSE(store.HasKey("bad"));
    EXPECT_TRUE(log.Contains("'weird'"));
    EXPECT_TRUE(log.Contains("'bad'"));
}

struct BadFile {
    const char* name;
    std::function<void(const std::string& path)> make;
};

void PrintTo(const BadFile& f, std::ostream* os) { *os << f.name; }

class SqliteBadFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(SqliteBadFile, KeepsTheDamagedFileAsideAndSavesThisRunsValues) {
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    GetParam().make(path);
    // Recorded before the store opens, since opening may move the file away. The Directory case
    // gives false and has no bytes to remember.
    const bool isFile = fs::is_regular_file(path);
    const std::string before = isFile ? ReadFile(path) : std::string();

    engine::LogCapture log;
    {
        SqlitePrefStore store(path);
        store.SetInt("Coin", 12);
        store.SetString("Name", "n");
        // Setting and then deleting Name sends a removal as well as a write through the
        // replacement database, and both are checked again after reopening.
        store.DeleteKey("Name");
        store.Flush();
        EXPECT_EQ(store.GetInt("Coin", 0), 12);
        EXPECT_FALSE(store.HasKey("Name"));
        if (!isFile) {
            // Nothing to move aside (a folder in the way): this run goes on in memory.
            EXPECT_FALSE(store.ok());
            EXPECT_TRUE(log.Contains("Prefs: cannot use"));
            return;
        }
        EXPECT_TRUE(store.ok());
        EXPECT_TRUE(log.Contains("was damaged"));
    }
    // Both damaged files are non-empty, so a missing .corrupt file, which ReadFile returns as an
    // empty string, fails the comparison.
    EXPECT_EQ(ReadFile(path + ".corrupt"), before);  // kept byte for byte for recovery
    SqlitePrefStore reopened(path);
    EXPECT_TRUE(reopened.ok());
    EXPECT_EQ(reopened.GetInt("Coin", 0), 12);
    EXPECT_FALSE(reopened.HasKey("Name"));
}

INSTANTIATE_TEST_SUITE_P(
    Files, SqliteBadFile,
    ::testing::Values(
        BadFile{"Garbage",
                [](const std::string& p) {
                    std::ofstream(p, std::ios::binary) << std::string(4096, 'x') << "this is not a database";
                }},
        BadFile{"DamagedHeader",
                [](const std::string& p) {
                    std::ofstream out(p, std::ios::binary);
                    // The length of 16 includes the zero byte that ends SQLite's magic string.
                    // With 4080 bytes of 0xff after it, the file is 4096 bytes long: it starts
                    // like a database, but its header fields are nonsense.
                    out.write("SQLite format 3\0", 16);
                    out << std::string(4080, '\xff');
                }},
        BadFile{"Directory", [](const std::string& p) { fs::create_directories(p); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A value whose Set returned must survive the process being killed right after.
TEST(SqlitePrefStore, SurvivesSigkillAfterSet) {
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // With the read end held by the parent alone, the child's next write fails if the parent
        // goes away, instead of blocking on a full pipe.
        close(fds[0]);
        engine::Debug::SetEcho(false);
        SqlitePrefStore store(path);
        // _exit skips the exit handlers and buffered output inherited from the test process. An
        // exit here or below is not a signal death, so the parent's WIFSIGNALED check catches it.
        if (!store.ok()) _exit(3);
        for (int i = 1; i < 10'000'000; ++i) {
            store.SetInt("k", i);
            // Reported only after SetInt has returned, so each number in the pipe is a value the
            // file must already hold.
            if (write(fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(4);
        }
        _exit(0);
    }
    // While the parent kept a write end open, read would never see end of file, and the draining
    // loop after the kill would hang.
    close(fds[1]);
    int last = 0;
    // A read may return fewer bytes than asked, so it loops until a whole int has arrived. End of
    // file or an error gives false and leaves last unchanged.
    auto readOne = [&]() {
        int v = 0;
        std::size_t got = 0;
        while (got < sizeof v) {
            ssize_t n = read(fds[0], reinterpret_cast<char*>(&v) + got, sizeof v - got);
            if (n <= 0) return false;
            got += static_cast<std::size_t>(n);
        }
        last = v;
        return true;
    };
    for (int i = 0; i < 500; ++i) ASSERT_TRUE(readOne()) << "child stopped early";
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    // Drains reports sent before the kill but not yet read, so last ends up as the highest value
    // the child reported.
    while (readOne()) {
    }
    close(fds[0]);

    SqlitePrefStore reopened(path);
    ASSERT_TRUE(reopened.ok());
    // If the last report was 812, the file must hold 812, or 813 when the kill fell between
    // storing and reporting. A lost key reads as 0 and fails the lower bound.
    const int stored = reopened.GetInt("k", 0);
    // The child may have stored one more value than it got to report.
    EXPECT_GE(stored, last);
    EXPECT_LE(stored, last + 1);
}

// ---- The static facade ----

class PrefsFacade : public ::testing::Test {
protected:
    // Resetting on both sides keeps values from an earlier test out and stops this test's store
    // from reaching the next one.
    void SetUp() override { engine::Prefs::UseStore(nullptr); }
    void TearDown() override { engine::Prefs::UseStore(nullptr); }
};

TEST_F(PrefsFacade, WorksWithoutSetUpAndReadsWithoutDefaults) {
    using engine::Prefs;
    EXPECT_EQ(Prefs::GetInt("Coin"), 0);
    EXPECT_EQ(Prefs::GetFloat("Volume"), 0.0f);
    EXPECT_EQ(Prefs::GetString("Name"), "");
    Prefs::SetInt("Coin", 300);
    Prefs::SetFloat("Volume", 0.75f);
    EXPECT_EQ(Prefs::GetInt("Coin"), 300);
    // Volume holds a float, so GetInt returns its default: 0 when none is given, 8 when the caller
    // passes 8.
    EXPECT_EQ(Prefs::GetInt("Volume"), 0);
    EXPECT_EQ(Prefs::GetInt("Volume", 8), 8);
    EXPECT_EQ(Prefs::TypeOf("Volume"), PrefType::Float);
    EXPECT_STREQ(engine::PrefTypeName(Prefs::TypeOf("Volume")), "float");
    EXPECT_STREQ(engine::PrefTypeName(Prefs::TypeOf("Nope")), "none");
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("Coin"));
}

TEST_F(PrefsFacade, OpenFileKeepsValuesAcrossRestarts) {
    using engine::Prefs;
    TempDir dir;
    // The sub folder does not exist yet, so OpenFile has to create it for the test to pass.
    const std::string path = (dir.path() / "sub" / "prefs.db").string();
    ASSERT_TRUE(Prefs::OpenFile(path));
    Prefs::SetInt("Level", 4);
    Prefs::SetString("Lang", "tr");
    Prefs::Save();
    // Dropping the store plays the restart. Level must be gone at this point, which shows that the
    // 4 read later comes from the file and not from memory.
    Prefs::UseStore(nullptr);
    EXPECT_FALSE(Prefs::HasKey("Level"));
    ASSERT_TRUE(Prefs::OpenFile(path));
    EXPECT_EQ(Prefs::GetInt("Level"), 4);
    EXPECT_EQ(Prefs::GetString("Lang"), "tr");
    EXPECT_TRUE(Prefs::Store().ok());
}

}  // namespace
