/*
 * Moves the engine clock by hand in small frames and checks that the level_up cool-down and
 * QxToolTimeManager's one-shot delay run on real seconds, so a time scale of zero does not stop
 * them, and that an engine reset ends the cool-down.
 */
#include <gtest/gtest.h>

#include "ads/platform/QxToolTimeManager.h"
#include "engine/Time.h"
#include "tests/ads/AdLayerFixture.h"

using ZQTOOL::ADNAME;

namespace {

TEST_F(AdLayerTest, LevelUpOpensAtZeroNotAtTenAgainAtThirtyOneRealSecondsAtTimeScaleZero) {
    engine::Time::SetTimeScale(0);
    Ads().OpenAd(ADNAME::level_up);
    EXPECT_EQ(OpenCallsFor("level_up"), 1u);
    EXPECT_TRUE(Ads().plaqueTime());
    engine::Engine::Advance(10.0, 0.25f);
    Ads().OpenAd(ADNAME::level_up);
    EXPECT_EQ(OpenCallsFor("level_up"), 1u);
    // The refused call at 10 s must not restart the wait: if it did, the open at 31 s would come
    // only 21 s after it and be refused.
    engine::Engine::Advance(19.0, 0.25f);  // 29 s
    Ads().OpenAd(ADNAME::level_up);
    EXPECT_EQ(OpenCallsFor("level_up"), 1u);
    engine::Engine::Advance(2.0, 0.25f);  // 31 s
    EXPECT_FALSE(Ads().plaqueTime());
    Ads().OpenAd(ADNAME::level_up);
    EXPECT_EQ(OpenCallsFor("level_up"), 2u);
    // Other interstitial slots have no cool-down.
    Frames(2);
    Ads().OpenAd(ADNAME::level_win);
    Frames(2);
    Ads().OpenAd(ADNAME::level_win);
    EXPECT_EQ(OpenCallsFor("level_win"), 2u);
}

TEST_F(AdLayerTest, RealTimeDelayIgnoresTheTimeScale) {
    engine::Time::SetTimeScale(0);
    int called = 0;
    ZQTOOL::QxToolTimeManager::Instance()->CallBackTimeOne(30.0f, [&] { ++called; });
    // The 30 s delay is still waiting at 29.5 s and has fired by 30.5 s; the further 60 s show
    // that it does not repeat.
    engine::Engine::Advance(29.5, 0.25f);
    EXPECT_EQ(called, 0);
    engine::Engine::Advance(1.0, 0.25f);
    EXPECT_EQ(called, 1);
    engine::Engine::Advance(60.0, 0.5f);
    EXPECT_EQ(called, 1);
    // An empty action is allowed.
    ZQTOOL::QxToolTimeManager::Instance()->CallBackTimeOne(1.0f, {});
    engine::Engine::Advance(2.0, 0.5f);
}

TEST_F(AdLayerTest, ResetEndsTheCoolDown) {
    Ads().OpenAd(ADNAME::level_up);
    EXPECT_TRUE(Ads().plaqueTime());
    engine::Engine::Reset();
    EXPECT_FALSE(Ads().plaqueTime());
}

}  // namespace
