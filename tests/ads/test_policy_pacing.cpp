/*
 * Tests when the ad policy lets an interstitial through and what it stores afterwards. A test
 * builds the policy at some level, sets its run time, level or clock, asks for an ad, and looks at
 * what was shown, logged and written to the preferences. Two kinds of pacing are covered: by
 * seconds of run time and, when a level interval is set, by levels passed. The later tests follow
 * the run time over a restart, the removal of a duplicate policy and the ad break's countdown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/StoredTime.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Graphic.h"
#include "frame/UIManager.h"
#include "metagame/DayManager.h"
#include "tests/ads/PolicyFixture.h"

using engine::Prefs;
using Names = std::vector<std::string>;

namespace {

// "No Is Interval" is also the beginning of "No Is Interval Timer". The total is compared only
// with zero, so counting a line twice would do no harm; a test that expects an exact number should
// not use the sum.
const char* kRefusals[] = {"No Is RVInterval Timer", "No Is Interval Timer", "Advertisement watched at that level",
                           "No Is Interval", "Ad is not ready"};

std::size_t RefusalLogs(const engine::LogCapture& log) {
    std::size_t n = 0;
    for (const char* r : kRefusals) n += log.Count(r);
    return n;
}

TEST_F(PolicyTest, TimerModeNeedsTheIntervalOfRunTimeAndStartsItAgain) {
    Build(6);
    engine::LogCapture log;
    ads->RunnerTime = 69.5f;
    ads->CallInterstitial("EndLevelInterstitial");
    EXPECT_TRUE(ShownInterstitials().empty());
    EXPECT_EQ(log.Count("No Is Interval Timer"), 1u);
    // A refusal leaves the run time alone, so the player keeps the 69.5 s already gathered. Only
    // the ad shown at 70 s sets it back to 0, which is why the third call is refused.
    EXPECT_EQ(ads->RunnerTime, 69.5f);

    ads->RunnerTime = 70.0f;
    ads->CallInterstitial("EndLevelInterstitial");
    EXPECT_EQ(ShownInterstitials(), Names{"EndLevelInterstitial"});
    EXPECT_EQ(ads->RunnerTime, 0.0f);
    EXPECT_FALSE(Prefs::HasKey("LastWatchedInterLevel"));  // timer mode stamps no level

    ads->CallInterstitial("EndLevelInterstitial");
    EXPECT_TRUE(ShownInterstitials().empty());
    EXPECT_EQ(log.Count("No Is Interval Timer"), 2u);
}

// The video sets the run time to 0 and raises a flag that swaps the 70 s interval for a 120 s
// cooldown. So 119 s is refused and 120 s passes.
TEST_F(PolicyTest, TimerModeAfterARewardedVideoWaitsTheCooldownThenTheNormalInterval) {
    Build(8);
    ads->RunnerTime = 500.0f;
    RaiseRewarded();
    EXPECT_EQ(Prefs::GetInt("RvWatchedTimer"), 1);
    EXPECT_EQ(Prefs::GetInt("LastWatchedRewardedLevel"), 8);
    EXPECT_EQ(ads->RunnerTime, 0.0f);
    EXPECT_EQ(ads->WatchedRVs(), 1);

    engine::LogCapture log;
    ads->RunnerTime = 119.0f;  // above the normal interval, below the cooldown
    ads->CallInterstitial("AdBreak");
    EXPECT_TRUE(ShownInterstitials().empty());
    EXPECT_EQ(log.Count("No Is RVInterval Timer"), 1u);

    ads->RunnerTime = 120.0f;
    ads->CallInterstitial("AdBreak");
    EXPECT_EQ(ShownInterstitials(), Names{"AdBreak"});
    // The interstitial that ends the cooldown also clears the flag, so the next one needs just 70
    // s again.
    EXPECT_EQ(Prefs::GetInt("RvWatchedTimer"), 0);

    ads->RunnerTime = 70.0f;
    ads->CallInterstitial("AdBreak");
    EXPECT_EQ(ShownInterstitials(), Names{"AdBreak"});
}

// Silent refusals: no-ads owned, or below the first level.
struct SilentCase {
    const char* name;
    int level;
    const char* prefKey;  // set to 1 when not null
};

class SilentRefusal : public PolicyTest, public ::testing::WithParamInterface<SilentCase> {};

TEST_P(SilentRefusal, ShowsNothingAndLogsNothing) {
    Build(GetParam().level);
    // Set after Build, so the policy has to read the purchase at the time of the call and not just
    // when it wakes.
    if (GetParam().prefKey) Prefs::SetInt(GetParam().prefKey, 1);
    engine::LogCapture log;
    // The two values take the refusal through both kinds of pacing, 0 by run time and 2 by levels.
    for (int intervalLevels : {0, 2}) {
        Remote("I_IS_INTERVAL", intervalLevels);
        // 1000 s is beyond both the 70 s interval and the 120 s cooldown, so timing cannot be the
        // cause of the refusal.
        ads->RunnerTime = 1000.0f;
        ads->CallInterstitial("EndLevelInterstitial");
        EXPECT_FALSE(ads->CanShowInterstitial());
    }
    EXPECT_TRUE(ShownInterstitials().empty());
    EXPECT_EQ(RefusalLogs(log), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, SilentRefusal,
                         ::testing::Values(SilentCase{"NoAd", 20, "NoAd"}, SilentCase{"NoAdTimed", 20, "NoAdTimed"},
                                           SilentCase{"BelowFirstLevel", 5, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PolicyTest, FirstLevelFollowsTheRemoteValue) {
    // Level 2 would be too low without this value. 70 s of run time satisfies the timer, so the
    // level is the point under test.
    Remote("I_FIRST_IS", 2);
    Build(2);
    ads->RunnerTime = 70.0f;
    ads->CallInterstitial("EndLevelInterstitial");
    EXPECT_EQ(ShownInterstitials(), Names{"EndLevelInterstitial"});
}

TEST_F(PolicyTest, LevelModeCountsLevelsSinceTheLastInterstitialAndTheLastRewardedVideo) {
    Remote("I_IS_INTERVAL", 2);
    Build(10);
    engine::LogCapture log;
    // No interstitial level is stored yet, so the first request passes and stamps level 10.
    ads->CallInterstitial("EndLevelInterstitial");
    EXPECT_EQ(ShownInterstitials(), Names{"EndLevelInterstitial"});
    EXPECT_EQ(Prefs::GetInt("LastWatchedInterLevel"), 10);

    game->GameLevel = 11;
    // Only one level since the last ad (11 - 10), and two are needed.
    ads->CallInterstitial("EndLevelInterstitial");
    EXPECT_TRUE(ShownInterstitials().empty());
    EXPECT_EQ(log.Count("No Is Interval"), 1u);
    RaiseRewarded();  // at level 11, cooldown 2 levels

    game->GameLevel = 12;
    // The interstitial interval is now met (12 - 10 = 2), but the video was watched at 11, one
    // level ago, and its own cooldown of 2 refuses. At 13 both hold: 13 - 10 = 3 and 13 - 11 = 2.
    ads->CallInterstitial("EndLevelInterstitial");
    EXPECT_TRUE(ShownInterstitials().empty());
    EXPECT_EQ(log.Count("Advertisement watched at that level"), 1u);

    game->GameLevel = 13;
    ads->CallInterstitial("EndLevelInterstitial");
    EXPECT_EQ(ShownInterstitials(), Names{"EndLevelInterstitial"});
    EXPECT_EQ(Prefs::GetInt("LastWatchedInterLevel"), 13);
}

TEST_F(PolicyTest, LevelModeTestsAvailabilityAndKeepsTheLevelWhenNoneIsReady) {
    Remote("I_IS_INTERVAL", 1);
    Build(10);
    publisher::AdCard::SetInterstitialOutcome(publisher::InterstitialOutcome::Unavailable);
    engine::LogCapture log;
    ads->CallInterstitial("ShopExitInter");
    EXPECT_EQ(log.Count("Ad is not ready"), 1u);
    // With no ad shown the level is not stamped, so an ad that becomes ready later is not held
    // back by this attempt.
    EXPECT_FALSE(Prefs::HasKey("LastWatchedInterLevel"));
    EXPECT_FALSE(ads->CanShowInterstitial());
    EXPECT_TRUE(ads->InterCallable());  // the lighter test makes no availability test
}

TEST_F(PolicyTest, PerDayIntervalReplacesTheTimerIntervalWhenEnabled) {
    Prefs::SetString(DayManager::FirstLaunchPrefKey, engine::WallClock::Today().AddDays(-1).TicksText());
    {
        engine::BuildScope scope;
        engine::GameObject::Create("DayManager")->AddComponent<DayManager>();
    }
    Remote("I_TIMER_INTERSTITIAL_DAY_ONE", 10);
    Build(6);
    ads->RunnerTime = 10.0f;
    ads->CallInterstitial("AdBreak");
    EXPECT_TRUE(ShownInterstitials().empty());  // not enabled: 70 s
    EXPECT_FALSE(ads->InterCallable());

    // Switched on without building the policy again. The refusal left the run time at 10 s, so the
    // same request now passes against the day's interval of 10.
    Remote("B_TIMER_INTERSTITIAL_DAY_ENABLE", true);
    ads->CallInterstitial("AdBreak");
    EXPECT_EQ(ShownInterstitials(), Names{"AdBreak"});
}

TEST_F(PolicyTest, CanShowInterstitialInTimerModeMeasuresWallClockSinceTheLastVideo) {
    Build(6);
    EXPECT_TRUE(ads->CanShowInterstitial());  // no video stored: year 1

    RaiseRewarded();
    ads->RunnerTime = 500.0f;  // run time does not count here
    EXPECT_FALSE(ads->CanShowInterstitial());
    // The clock stands at 119 s after the video here and at 120 s after the next step, the same
    // inclusive bound as the run-time cooldown. The 500 s of run time set above make no
    // difference.
    engine::WallClock::Advance(engine::TimeSpan(0, 1, 59));
    EXPECT_FALSE(ads->CanShowInterstitial());
    engine::WallClock::Advance(engine::TimeSpan(0, 0, 1));
    EXPECT_TRUE(ads->CanShowInterstitial());
    EXPECT_TRUE(ShownInterstitials().empty());  // it shows nothing

    // A date that cannot be read must not block ads; the answer is the same as with no stored
    // video.
    Prefs::SetString("LastRvWatchedDate", "not a tick count");
    EXPECT_TRUE(ads->CanShowInterstitial());
}

TEST_F(PolicyTest, RunTimeGrowsOnlyInARunAndSurvivesARestart) {
    Build(6);
    // The flag gates the count: two seconds in a run are added, the second outside it is not.
    ads->InRunner = true;
    engine::Engine::Advance(2.0);
    EXPECT_NEAR(ads->RunnerTime, 2.0f, 0.05f);
    ads->InRunner = false;
    engine::Engine::Advance(1.0);
    EXPECT_NEAR(ads->RunnerTime, 2.0f, 0.05f);

    // The quit message makes the policy write its run time and login time, so it has to come
    // before the engine is reset.
    engine::Engine::SendApplicationQuit();
    EXPECT_NEAR(Prefs::GetFloat("Last_IsTime"), 2.0f, 0.05f);
    auto login = engine::FromStoredText(Prefs::GetString("LAST_LOGIN"));
    ASSERT_TRUE(login.has_value());
    EXPECT_LT((engine::WallClock::Now() - *login).Duration(), engine::TimeSpan(0, 0, 1));  // stored to the second

    // Stands in for a restart: the old policy goes, while the preferences stay and give the new
    // one its run time. The in-run flag is not carried over and starts false.
    engine::Engine::Reset();
    engine::SceneManager::LoadSceneNow("Empty");
    Prefs::SetInt("Level", 9);
    Build(9);
    EXPECT_NEAR(ads->RunnerTime, 2.0f, 0.05f);
    EXPECT_FALSE(ads->InRunner);
    EXPECT_EQ(Prefs::GetInt("SessionLevel"), 9);
}

TEST_F(PolicyTest, ASecondPolicyIsRemovedAndBooksNothing) {
    Build(6);
    AdManager* copy = nullptr;
    {
        engine::BuildScope scope;
        copy = engine::GameObject::Create("AdManager2")->AddComponent<AdManager>();
    }
    // The first policy stays the instance even while the second one still exists.
    EXPECT_EQ(AdManager::Instance.get(), ads);
    RaiseRewarded();  // before the copy's end-of-frame removal
    EXPECT_EQ(ads->WatchedRVs(), 1);
    // The copy is removed at the end of this frame, so its pointer must not be followed
    // afterwards.
    Frames(1);
    EXPECT_EQ(AdManager::Instance.get(), ads);
    (void)copy;
}

// The coffee break drives the hub's "ADBreak" page: shown with its countdown, then hidden after
// the interstitial.
TEST_F(PolicyTest, AdBreakCountsDownOnTheHubPageThenAsksForTheInterstitial) {
    auto* hubGo = engine::GameObject::Create("Canvas");
    auto* hub = hubGo->AddComponent<UIManager>();
    auto* page = engine::GameObject::Create("ADBreak");
    page->transform()->SetParent(hubGo->transform(), false);
    hub->ADBreakAnimator = page->AddComponent<engine::Animator>();
    hub->adBreakText = page->AddComponent<engine::Text>();
    // The page starts inactive, so finding it active later shows that the ad break opened it.
    page->SetActive(false);
    Build(40);
    engine::LogCapture log;
    // With two seconds, the checks fall at 0.3 s (text 2s), 1.7 s (text 1s, no ad yet) and 2.6 s
    // (ad shown). The page is still up then and gone at 3.2 s.
    ads->adBreakDuration = 2;
    ads->RunnerTime = 70.0f;
    ads->StartAdBreak();
    engine::Engine::Advance(0.3);
    EXPECT_TRUE(page->activeSelf());
    EXPECT_EQ(hub->adBreakText->text(), "Break Time In 2s");
    engine::Engine::Advance(1.4);
    EXPECT_EQ(hub->adBreakText->text(), "Break Time In 1s");
    EXPECT_TRUE(ShownInterstitials().empty());
    engine::Engine::Advance(0.9);
    EXPECT_EQ(ShownInterstitials(), Names{"AdBreak"});
    // The interstitial opened and closed: both reached the listener switch (no rig here).
    EXPECT_EQ(log.Count("AdManager: no camera rig; the audio listener stays off"), 1u);
    EXPECT_EQ(log.Count("AdManager: no camera rig; the audio listener stays on"), 1u);
    EXPECT_TRUE(page->activeSelf());  // hidden half a second after the close
    engine::Engine::Advance(0.6);
    EXPECT_FALSE(page->activeSelf());
}

TEST_F(PolicyTest, AdBreakStopsAtOnceWhenNoAdsIsOwned) {
    engine::LogCapture log;
    Build(40);
    // Bought after the policy woke, so the ad break has to look at the preference when it starts.
    // Level 40 and 70 s of run time would otherwise allow an ad.
    Prefs::SetInt("NoAd", 1);
    ads->RunnerTime = 70.0f;
    ads->StartAdBreak();
    engine::Engine::Advance(5.0);
    EXPECT_EQ(log.Count("adBreak"), 0u);
    EXPECT_TRUE(ShownInterstitials().empty());
}

}  // namespace
