/*
 * Starts the whole game headless on a fresh data directory and drives it with text commands, to
 * check which unlockable and currency values reach the preferences. The fixture supplies the
 * directory and the options. Each test builds a Game from them, puts a Driver around it, waits for
 * a scene and then compares UI texts with stored values. The wait has to come first, because a
 * scene that is not yet up has no labels to read.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/Driver.h"
#include "app/Game.h"
#include "engine/Debug.h"
#include "engine/Prefs.h"
#include "metagame/MetaServices.h"
#include "platform/publisher/AdCard.h"
#include "scenes/BuildList.h"

namespace {

namespace fs = std::filesystem;

class MetaEconomySceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/ironvale-economy-XXXXXX";
        // mkdtemp replaces the X's in place, so the pattern must be a writable array and not a
        // string literal.
        dir = ::mkdtemp(pattern);
        engine::Debug::SetEcho(false);
    }
    void TearDown() override {
        publisher::AdCard::ResetForTests();
        fs::remove_all(dir);
    }
    // With no scene named the game takes its own start route, which leads to BaseLevel; a name
    // makes it start in that scene.
    app::Options Headless(const std::string& scene = {}) const {
        app::Options options;
        options.headless = true;
        options.quiet = true;
        options.dataDir = dir.string();
        options.scene = scene;
        return options;
    }
    fs::path dir;
};

// The package's unlockables live only in the test scene: the game's own start writes none of
// their keys, and its service asset lists no item.
TEST_F(MetaEconomySceneTest, TheGamesOwnStartWritesNoUnlockableKey) {
    app::Game game(Headless(), scenes::RegisterBuildList);
    app::Driver driver(game, [](const std::string&) {});
    std::string error;
    ASSERT_TRUE(game.Start(&error)) << error;
    ASSERT_TRUE(driver.Execute("until scene BaseLevel 30").json["ok"].get<bool>());
    ASSERT_TRUE(driver.Execute("wait 2").json["ok"].get<bool>());
    // HasKey is stricter than reading the value: a key written with 0 would still fail here.
    for (const char* key : {"Unlockable_Fountain_Progression", "Unlockable_Fountain_Unlocked",
                            "Unlockable_Statue_Progression", "Unlockable_Statue_Unlocked"})
        EXPECT_FALSE(engine::Prefs::HasKey(key)) << key;
    ASSERT_NE(VorlaGames::Internal::MetaSystems::MetaServices::Assets(), nullptr);
    EXPECT_TRUE(VorlaGames::Internal::MetaSystems::MetaServices::Assets()->Items().empty());
    // Stopped inside the test body, while the data directory still exists; TearDown deletes it
    // afterwards.
    game.Stop(true);
}

// The test scene initialises its statue, which is always unlocked, and keeps it over a restart.
TEST_F(MetaEconomySceneTest, TheTestSceneUnlocksItsStatueAndKeepsIt) {
    app::Game game(Headless("MetaEconomyTest"), scenes::RegisterBuildList);
    app::Driver driver(game, [](const std::string&) {});
    std::string error;
    ASSERT_TRUE(game.Start(&error)) << error;
    ASSERT_TRUE(driver.Execute("until scene MetaEconomyTest 10").json["ok"].get<bool>());
    ASSERT_TRUE(driver.Execute("frames 2").json["ok"].get<bool>());
    EXPECT_EQ(engine::Prefs::GetInt("Unlockable_Statue_Unlocked"), 1);
    EXPECT_EQ(engine::Prefs::GetInt("Unlockable_Fountain_Unlocked"), 0);
    EXPECT_EQ(driver.Execute("text Canvas/FountainText").json["value"], "Fountain: locked");
    // 100 gems in, 50 spent on the fountain.
    ASSERT_TRUE(driver.Execute("tap Canvas/GemsButton").json["ok"].get<bool>());
    ASSERT_TRUE(driver.Execute("wait 0.6").json["ok"].get<bool>());
    // The order of the taps matters: the fountain's 50 can only be paid out of the 100 that the
    // first tap grants.
    ASSERT_TRUE(driver.Execute("tap Canvas/SpendButton").json["ok"].get<bool>());
    EXPECT_EQ(driver.Execute("text Canvas/FountainText").json["value"], "Fountain: unlocked");
    EXPECT_EQ(driver.Execute("text Canvas/Wallets/GemsWallet/Amount").json["value"], "50");
    // After a restart the scene has to be awaited again before anything in it can be read.
    ASSERT_TRUE(driver.Execute("restart").json["ok"].get<bool>());
    ASSERT_TRUE(driver.Execute("until scene MetaEconomyTest 10").json["ok"].get<bool>());
    ASSERT_TRUE(driver.Execute("frames 2").json["ok"].get<bool>());
    EXPECT_EQ(engine::Prefs::GetInt("Unlockable_Statue_Unlocked"), 1);
    EXPECT_EQ(engine::Prefs::GetInt("Unlockable_Statue_Progression"), 100);
    EXPECT_EQ(driver.Execute("text Canvas/FountainText").json["value"], "Fountain: unlocked");
    // Still 100 - 50 = 50: the restart neither grants the gems again nor charges for the fountain
    // twice.
    EXPECT_EQ(engine::Prefs::GetInt("Currency_Gems"), 50);
    game.Stop(true);
}

}  // namespace
