/*
 * Starts the real game headless, brings it into a level through the text driver and opens a
 * rewarded video there. It then checks that the card pauses the application and closes before
 * another frame runs. The test runs with and without an idle timer configured, because that timer
 * also changes the time scale on pause.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "ads/platform/AdManager.h"
#include "app/Driver.h"
#include "app/Game.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "frame/GameManager.h"
#include "platform/publisher/AdCard.h"
#include "scenes/BuildList.h"

namespace {

namespace fs = std::filesystem;

// A rewarded video of the platform ad layer during a run, on the real game in the headless loop.
class AdsHoldTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        // mkdtemp writes the final name into this array, so it has to be writable and not a string
        // literal.
        char pattern[] = "/tmp/ironvale-hold-XXXXXX";
        dir = ::mkdtemp(pattern);
        engine::Debug::SetEcho(false);
    }
    void TearDown() override {
        // A failed ASSERT can leave the test while the card still holds and time is frozen; both
        // are static state that would reach the next test.
        publisher::AdCard::ResetForTests();
        engine::Time::SetTimeScale(1);
        fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_P(AdsHoldTest, ARewardedVideoDuringARunRunsNoFrameUntilItsCardCloses) {
    const bool idleTimerOn = GetParam();
    app::Options options;
    options.headless = true;
    options.quiet = true;
    options.dataDir = dir.string();
    if (idleTimerOn) {
        const fs::path remote = dir / "remote.json";
        // The setting's value is itself JSON inside a string, hence the escaped quotes. The
        // temporary stream closes at the end of the statement, so the file is complete before the
        // game starts.
        std::ofstream(remote) << R"({"S_AFK_IS_CONFIG": "{\"enabled\": true, \"afkTimer\": 5, \"isTimer\": 5}"})";
        options.remoteConfig = remote.string();
    }
    app::Game game(options, scenes::RegisterBuildList);
    app::Driver driver(game, [](const std::string&) {});
    std::string error;
    ASSERT_TRUE(game.Start(&error)) << error;
    ASSERT_TRUE(driver.Execute("until scene BaseLevel 30").json["ok"].get<bool>());
    ASSERT_TRUE(driver.Execute("wait 5").json["ok"].get<bool>());  // the loading bar is gone
    GameManager* gm = GameManager::Instance.get();
    ASSERT_NE(gm, nullptr);
    gm->Running = true;

    const int openedAt = engine::Time::frameCount();
    // No frame has this number, so a callback that never ran cannot pass the comparison below.
    int closedAt = -1;
    bool rewarded = false;
    ZQTOOL::AdManager::Instance().OpenAd(ZQTOOL::ADNAME::upgrade_dj_mfzs, [&](bool ok) {
        rewarded = ok;
        closedAt = engine::Time::frameCount();
    });
    ASSERT_TRUE(publisher::AdCard::IsHolding());
    EXPECT_TRUE(engine::Application::isPaused());
    EXPECT_FALSE(engine::Application::isFocused());
    // The idle timer's own pause and focus handlers freeze the time while the card shows.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), idleTimerOn ? 0.0f : 1.0f);

    // Three frames are asked for, but the card must close before the first: opened at frame 400,
    // it closes at 400 and not 401.
    ASSERT_TRUE(driver.Execute("frames 3").json["ok"].get<bool>());
    EXPECT_EQ(closedAt, openedAt);  // the card closed before any further frame ran
    EXPECT_FALSE(publisher::AdCard::IsHolding());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(rewarded);
    game.Stop(true);
}

INSTANTIATE_TEST_SUITE_P(IdleTimer, AdsHoldTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "On" : "Off"; });

}  // namespace
