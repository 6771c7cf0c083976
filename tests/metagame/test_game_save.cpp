/*
 * Checks the key-value save kept in game_data.json: how reads fall back to the preferences, when
 * changes reach the disk, and what happens to damaged, blocked or interrupted files. Changes stay
 * in memory and raise needsSave until the ten-second mark, a pause, a quit or a direct Save writes
 * them. Tests that plant a file call Create again, so that the store starts over from it.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "engine/Json.h"
#include "metagame/GameSave.h"
#include "tests/metagame/MetaFixture.h"

namespace {

using metatest::ms::GameSave;
namespace fs = std::filesystem;

class GameSaveTest : public metatest::MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        // Comes after the base set-up, which provides the dir_ that the save is written to.
        GameSave::Create();
    }
    fs::path File() const { return dir_ / "game_data.json"; }
    // Returns the whole file unchanged; a missing file gives an empty string, so a search in it
    // fails the test without stopping the program.
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void AdvanceTo(double seconds) { engine::Engine::Advance(seconds - engine::Time::unscaledTimeAsDouble()); }
    static std::vector<std::string> Members(const std::string& text) {
        std::vector<std::string> out;
        // The ordered type keeps the order of the text. Plain nlohmann::json sorts its keys and
        // would put floatData before intData.
        auto j = nlohmann::ordered_json::parse(text);
        for (auto it = j.begin(); it != j.end(); ++it) out.push_back(it.key());
        return out;
    }
};

TEST_F(GameSaveTest, BoolsAreIntsAndThePreferenceStoreAnswersUntilTheFileHoldsTheKey) {
    GameSave::SetBool("Music", true);
    EXPECT_EQ(GameSave::GetInt("Music"), 1);
    EXPECT_TRUE(GameSave::GetBool("Music"));
    engine::Prefs::SetInt("Coins", 40);
    engine::Prefs::SetString("Name", "old");
    // The preference 40 wins over the default 7; the default counts only when neither store has
    // the key.
    EXPECT_EQ(GameSave::GetInt("Coins", 7), 40);
    EXPECT_TRUE(GameSave::GetBool("Coins"));
    EXPECT_EQ(GameSave::GetString("Name"), "old");
    EXPECT_TRUE(GameSave::HasKey("Coins"));
    EXPECT_FALSE(GameSave::HasKey("Nothing"));
    EXPECT_EQ(GameSave::GetFloat("Nothing", 2.5f), 2.5f);
    // Writes go to the save alone. From here its 90 hides the preference, which still holds 40.
    GameSave::SetInt("Coins", 90);
    EXPECT_EQ(GameSave::GetInt("Coins"), 90);
    EXPECT_EQ(engine::Prefs::GetInt("Coins"), 40);
}

TEST_F(GameSaveTest, SettingAnExistingKeyKeepsItsPosition) {
    GameSave::SetInt("a", 1);
    GameSave::SetInt("b", 2);
    GameSave::SetInt("c", 3);
    // Overwrites the value in place. Keys and values are parallel lists, so index 0 must stay "a"
    // in both.
    GameSave::SetInt("a", 10);
    GameSave::SetFloat("a", 0.5f);  // a section of its own
    EXPECT_EQ(GameSave::Data().intData.keys, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(GameSave::Data().intData.values, (std::vector<int>{10, 2, 3}));
    EXPECT_EQ(GameSave::Data().floatData.keys, std::vector<std::string>{"a"});
}

TEST_F(GameSaveTest, ChangesWithinTenSecondsAreWrittenOnceAtTheFirstFrameAfterThem) {
    AdvanceTo(2);
    GameSave::SetInt("x", 1);
    AdvanceTo(5);
    GameSave::SetInt("x", 2);
    // The changes at 2 s and 5 s share one write at 10 s: the period runs from the start, not from
    // the last change.
    AdvanceTo(9.98);
    EXPECT_FALSE(fs::exists(File()));
    EXPECT_TRUE(GameSave::needsSave);
    AdvanceTo(10.0);
    ASSERT_TRUE(fs::exists(File()));
    EXPECT_FALSE(GameSave::needsSave);
    EXPECT_NE(Read(File()).find("\"x\""), std::string::npos);
    // With the file gone, an unneeded write at the 20 s mark would show up as a new one.
    fs::remove(File());
    AdvanceTo(25);
    EXPECT_FALSE(fs::exists(File()));  // nothing changed since
}

TEST_F(GameSaveTest, AFileThatDoesNotParseIsKeptAsideAndReplacedAtTheNextPause) {
    { std::ofstream(File()) << "not json"; }
    GameSave::Create();
    engine::LogCapture log;
    // This first read loads the file, so the capture opened after Create still sees the message.
    EXPECT_EQ(GameSave::GetInt("anything", 5), 5);
    EXPECT_TRUE(GameSave::Data().intData.keys.empty());
    EXPECT_EQ(Read(dir_ / "game_data.json.bad"), "not json");
    EXPECT_EQ(log.Count("kept as"), 1u);
    Frames(1);
    engine::Application::SetPaused(true);
    const std::string text = Read(File());
    // Empty sections are written too, and in this order.
    EXPECT_EQ(Members(text), (std::vector<std::string>{"intData", "floatData", "stringData"}));
    GameSave::DataObject read;
    ASSERT_TRUE(engine::FromJson(text, read));
    EXPECT_TRUE(read.intData.keys.empty() && read.floatData.keys.empty() && read.stringData.keys.empty());
    EXPECT_NE(text.find('\n'), std::string::npos);  // indented
}

// A second damaged file never replaces the copy kept of the first; a save killed half-way leaves
// a temporary file that the next start removes.
TEST_F(GameSaveTest, KeptCopiesAreNumberedAndLeftoverTemporariesGo) {
    { std::ofstream(dir_ / "game_data.json.bad") << "first"; }
    { std::ofstream(dir_ / "game_data.json.tmp-123-0") << "{\"intData\""; }
    { std::ofstream(File()) << "second"; }
    GameSave::Create();
    // With the .bad name taken, the second damaged file moves on to .bad.1.
    EXPECT_EQ(GameSave::GetInt("anything", 5), 5);
    EXPECT_EQ(Read(dir_ / "game_data.json.bad"), "first");
    EXPECT_EQ(Read(dir_ / "game_data.json.bad.1"), "second");
    EXPECT_FALSE(fs::exists(dir_ / "game_data.json.tmp-123-0"));
}

TEST_F(GameSaveTest, AFailedWriteIsLoggedKeepsTheChangeAndIsTriedAgainAtTheNextPause) {
    GameSave::SetInt("kept", 3);
    // The save cannot replace its file: a folder stands in the way (this works for every user,
    // where a read-only folder does not stop root).
    fs::create_directory(File());
    // For an ordinary user this also prevents the creation of any new file in the folder.
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    engine::LogCapture log;
    Frames(1);
    engine::Application::SetPaused(true);
    EXPECT_EQ(log.Count("GameSave: the save was not written"), 1u);
    EXPECT_TRUE(GameSave::needsSave);
    EXPECT_EQ(GameSave::GetInt("kept"), 3);

    // Permissions come back first, since removing an entry needs write access to its folder.
    fs::permissions(dir_, fs::perms::owner_all);
    fs::remove(File());
    // Unpausing makes the next call a new pause, which is what triggers another try.
    engine::Application::SetPaused(false);
    engine::Application::SetPaused(true);
    EXPECT_FALSE(GameSave::needsSave);
    EXPECT_NE(Read(File()).find("\"kept\""), std::string::npos);
    EXPECT_EQ(log.Count("GameSave: the save was not written"), 1u);
    // No temporary file is left beside it.
    for (const auto& e : fs::directory_iterator(dir_))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

TEST_F(GameSaveTest, ResetEmptiesBothStoresAndTheNextPauseWritesEmptySections) {
    engine::Prefs::SetInt("Level", 4);
    GameSave::SetString("s", "v");
    // Puts "s" on disk, so the empty section read at the end shows that the pause rewrote the
    // file.
    GameSave::Save();
    GameSave::Reset();
    EXPECT_FALSE(engine::Prefs::HasKey("Level"));
    EXPECT_FALSE(GameSave::HasKey("s"));
    Frames(1);
    engine::Application::SetPaused(true);
    GameSave::DataObject read;
    ASSERT_TRUE(engine::FromJson(Read(File()), read));
    EXPECT_TRUE(read.stringData.keys.empty());
}

TEST_F(GameSaveTest, QuittingWritesTheFile) {
    GameSave::SetInt("q", 1);
    Frames(1);
    engine::Application::Quit();
    EXPECT_NE(Read(File()).find("\"q\""), std::string::npos);
}

TEST_F(GameSaveTest, AKilledWriterLeavesAFileThatParses) {
    // 2000 values of 200 characters make over 400,000 characters, so that a kill has a good chance
    // of landing inside a write.
    for (int i = 0; i < 2000; ++i) GameSave::SetString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
    // Saved once before the fork, so a complete file exists even if the child dies before
    // finishing its first save.
    ASSERT_TRUE(GameSave::Save());
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child must never leave this block, or it would run the rest of the tests as a second
    // process.
    if (child == 0) {
        // Saves over and over until killed.
        for (int n = 0;; ++n) {
            GameSave::SetInt("round", n);
            GameSave::Save();
        }
    }
    ::usleep(150 * 1000);
    ::kill(child, SIGKILL);
    // Waiting for the child also makes sure that it has stopped writing before the file is read.
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    GameSave::DataObject read;
    const engine::JsonResult result = engine::FromJson(Read(File()), read);
    EXPECT_TRUE(result) << result.error;
    // Holds for whichever save was the last to finish, since the rounds change one integer and
    // leave the strings alone.
    EXPECT_EQ(read.stringData.keys.size(), 2000u);
}

}  // namespace
