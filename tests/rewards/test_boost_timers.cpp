// The run boosts: their time is spent only in a run and stored back when the timers' object is
// disabled; and the season clock on the battle-pass page.
#include <gtest/gtest.h>

#include "engine/DateTime.h"
#include "engine/StoredTime.h"
#include "engine/WallClock.h"
#include "engine/ui/Graphic.h"
#include "rewards/BoostController.h"
#include "runner/PlayerController.h"
#include "tests/rewards/RewardsSceneFixture.h"

namespace {

TEST(BoostText, DropsWholeHours) {
    EXPECT_EQ(BoostController::TimeText(120), "2m0s");
    // 3700 s is 1 h 1 m 40 s and the hour is left out of the text. Fractions of a second are cut,
    // so 24.5 reads as 24.
    EXPECT_EQ(BoostController::TimeText(3700), "1m40s");
    EXPECT_EQ(BoostController::TimeText(24.5f), "0m24s");
}

TEST(BoostPower, ByLevel) {
    // The pairs sit on both sides of the steps, whose upper level is inclusive: 10 still gives 5
    // while 11 gives 10, and 120 gives 35 while 121 gives 40.
    const std::pair<int, int> cases[] = {{1, 5}, {10, 5}, {11, 10}, {40, 15}, {45, 20}, {80, 25}, {100, 30}, {120, 35}, {121, 40}};
    for (auto [level, want] : cases) EXPECT_EQ(BoostController::PowerBoostForLevel(level), want) << level;
}

class BoostScene : public RewardsScene {};

TEST_F(BoostScene, TimeHoldsOutsideARunAndIsStoredOnDisable) {
    engine::Prefs::SetInt("Level", 45);
    engine::Prefs::SetInt("RateBoost", 30);
    engine::Prefs::SetInt("PowerBoost", 120);
    Load();
    BoostController* boosts = BoostController::Instance.get();
    PlayerController* player = PlayerController::Instance.get();
    ASSERT_TRUE(boosts && player);
    boosts->OnGoRun();
    EXPECT_TRUE(player->RateBoostOpen);
    // Level 45 gives 20, as in the table above.
    EXPECT_EQ(player->powerBoostCount, 20);
    EXPECT_TRUE(boosts->RateBoost->activeSelf());
    player->gameOn = false;
    // Three seconds of frames outside a run must cost nothing.
    Frames(180);
    EXPECT_FLOAT_EQ(boosts->RateTime, 30.0f);
    player->gameOn = true;
    Frames(130);
    // 130 frames at 60 a second spend about 2.17 s, leaving 27.83 s.
    EXPECT_NEAR(boosts->RateTime, 30.0f - 130.0f / 60.0f, 0.02f);
    player->gameOn = false;
    // Disabling the object is what stores the remaining time. Whole seconds are kept and the rest
    // is cut: 27.83 becomes 27, and 117.83 becomes 117.
    boosts->gameObject()->SetActive(false);
    EXPECT_EQ(engine::Prefs::GetInt("RateBoost", 0), 27);
    EXPECT_EQ(engine::Prefs::GetInt("PowerBoost", 0), 117);
}

TEST_F(BoostScene, EndedBoostSwitchesTheRunnerOff) {
    engine::Prefs::SetInt("RangeBoost", 1);
    Load();
    BoostController* boosts = BoostController::Instance.get();
    PlayerController* player = PlayerController::Instance.get();
    ASSERT_TRUE(boosts && player);
    boosts->OnGoRun();
    EXPECT_TRUE(player->RangeBoostOpen);
    player->gameOn = true;
    // 70 frames are about 1.17 s, enough to use up the single stored second.
    Frames(70);
    player->gameOn = false;
    EXPECT_FALSE(boosts->RangeOpen);
    EXPECT_FALSE(player->RangeBoostOpen);
    EXPECT_EQ(player->BoostRange, 0);
    EXPECT_FALSE(boosts->RangeBoost->activeSelf());
    // The timers' object is still enabled here, so the end of a boost is stored without waiting
    // for a disable. The default -1 tells a stored 0 from a missing key.
    EXPECT_EQ(engine::Prefs::GetInt("RangeBoost", -1), 0);
}

class SeasonClock : public EngineTest {
protected:
    // Returns what the clock shows after one frame with the given start stored; an empty string
    // leaves the key untouched. The label is assigned before that frame because the clock writes
    // into it.
    std::string ClockAt(const std::string& stored) {
        engine::WallClock::Set(engine::DateTime(2027, 1, 10, 12, 0, 0));
        if (!stored.empty()) engine::Prefs::SetString("BattlePassStartDate", stored);
        engine::GameObject* go = engine::GameObject::Create("Clock");
        auto* text = go->AddComponent<engine::Text>();
        auto* clock = go->AddComponent<ClockController>();
        clock->geriSayimText = text;
        Frames(1);
        return text->text();
    }
    static std::string Shifted(double hours) {
        return engine::ToStoredText(engine::WallClock::Now() + engine::TimeSpan::FromHours(hours));
    }
};

TEST_F(SeasonClock, ReadsTheSeasonLeft) {
    // Shifted reads the wall clock before ClockAt gets to set it, so the instant must already be
    // fixed here.
    engine::WallClock::Set(engine::DateTime(2027, 1, 10, 12, 0, 0));
    // A season lasts 30 days from its start. A start 29 days and 5 hours ago leaves 19 hours, and
    // one exactly 30 days ago already shows the end text. Without the clamp, the start 24 hours
    // ahead would read 31 days.
    const std::pair<double, std::string> cases[] = {
        {24, "30d 00h"},            // a start ahead counts as now
        {-(29 * 24 + 5), "0d 19h"},
        {-30 * 24, "S\u00fcre doldu!"},
    };
    for (const auto& [hours, want] : cases) {
        engine::Prefs::DeleteAll();
        EXPECT_EQ(ClockAt(Shifted(hours)), want) << hours;
    }
}

TEST_F(SeasonClock, UnreadableStartIsRewrittenWithNow) {
    EXPECT_EQ(ClockAt("garbage"), "30d 00h");
    // The bad text is replaced by one that parses, so the next reading has a real start to count
    // from.
    EXPECT_TRUE(engine::FromStoredText(engine::Prefs::GetString("BattlePassStartDate")));
}

}  // namespace
