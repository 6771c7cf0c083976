/*
 * Runs the headless game through a Driver to check that quest, leaderboard and challenge keys stay
 * out of a normal start, and that skipping a quest with gems settles cost, reward and claim
 * together. The fixture gives each test its own data directory, and a helper turns a failed
 * command into a readable test failure. The quest test reads the balance both from the shared
 * currency asset and from the wallet label, so the data and the UI must agree.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/Driver.h"
#include "app/Game.h"
#include "engine/Debug.h"
#include "engine/Prefs.h"
#include "metagame/CurrencyData.h"
#include "platform/publisher/AdCard.h"
#include "scenes/BuildList.h"

namespace {

namespace fs = std::filesystem;

class MetaProgressSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/ironvale-progress-XXXXXX";
        dir = ::mkdtemp(pattern);
        engine::Debug::SetEcho(false);
    }
    void TearDown() override {
        publisher::AdCard::ResetForTests();
        fs::remove_all(dir);
    }
    app::Options Headless(const std::string& scene = {}) const {
        app::Options options;
        options.headless = true;
        options.quiet = true;
        options.dataDir = dir.string();
        options.scene = scene;
        return options;
    }
    // Reports a refused command with its full reply, then returns the verdict so that the caller's
    // ASSERT_TRUE can end the test. ASSERT macros cannot be used in here, since they return
    // without a value.
    static bool Ok(app::Driver& d, const std::string& cmd) {
        auto r = d.Execute(cmd).json;
        EXPECT_TRUE(r["ok"].get<bool>()) << cmd << ": " << r.dump();
        return r["ok"].get<bool>();
    }
    fs::path dir;
};

// The package's progression lives only in the test scene: the game's own start writes none of its keys.
TEST_F(MetaProgressSceneTest, TheGamesOwnStartWritesNoProgressionKey) {
    app::Game game(Headless(), scenes::RegisterBuildList);
    app::Driver driver(game, [](const std::string&) {});
    std::string error;
    ASSERT_TRUE(game.Start(&error)) << error;
    ASSERT_TRUE(Ok(driver, "until scene BaseLevel 30"));
    // Gives the level time to run after it loads, so that a key written late would be caught too.
    ASSERT_TRUE(Ok(driver, "wait 2"));
    for (const char* key : {"Leaderboard_Save", "Leaderboard_PlayerScore", "QuestsSave", "saved_ChallengeActive",
                            "saved_CurrentShortChallenge", "saved_NextLevelWithChallenge"})
        EXPECT_FALSE(engine::Prefs::HasKey(key)) << key;
    game.Stop(true);
}

// A quest skipped with gems is claimed at once and pays its reward; the cost is what is left.
TEST_F(MetaProgressSceneTest, AQuestSkippedWithGemsIsClaimed) {
    app::Game game(Headless("MetaProgressTest"), scenes::RegisterBuildList);
    app::Driver driver(game, [](const std::string&) {});
    std::string error;
    ASSERT_TRUE(game.Start(&error)) << error;
    ASSERT_TRUE(Ok(driver, "until scene MetaProgressTest 10"));
    ASSERT_TRUE(Ok(driver, "frames 2"));
    // The currency asset is shared by the process: count from what it holds.
    auto gems = VorlaGames::Internal::MetaSystems::CurrencyData::Load("Gems");
    // The grant makes sure the balance covers the skip cost of 20, whatever earlier tests in the
    // process left behind.
    gems->Add(100);
    // Read after the grant, so the sums below contain only the skip and its reward.
    const int start = gems->Value();
    ASSERT_TRUE(Ok(driver, "tap Canvas/QuestsTab"));
    ASSERT_TRUE(Ok(driver, "tap Canvas/TapButton"));
    // "Tap 3 times" at 1/3: 2 of 3 left at 10 gems each.
    EXPECT_EQ(driver.Execute("text Canvas/Quests/Quest0/Skip/SkipGems/Cost").json["value"], "20");
    // The gems cover the cost, so the gem button is the one offered and the video button is
    // hidden.
    EXPECT_EQ(driver.Execute("active Canvas/Quests/Quest0/Skip/SkipRv").json["value"], false);
    ASSERT_TRUE(Ok(driver, "tap Canvas/Quests/Quest0/Skip/SkipGems"));
    ASSERT_TRUE(Ok(driver, "wait 0.6"));
    // With a start of 100 this is 100 - 20 + 30 = 110, the same start + 10 that the wallet label
    // must show.
    EXPECT_EQ(gems->Value(), start - 20 + 30);
    EXPECT_EQ(driver.Execute("text Canvas/Wallets/GemsWallet/Amount").json["value"], std::to_string(start + 10));
    EXPECT_EQ(engine::Prefs::GetInt("Quests_Taps_3_Claimed"), 1);
    // The claimed quest has left its slot, and the next one has moved into row 0.
    EXPECT_EQ(driver.Execute("text Canvas/Quests/Quest0/Info/Name").json["value"], "Tap 5 times");
    game.Stop(true);
}

}  // namespace
