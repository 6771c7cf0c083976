// The ad policy's choices that a wrong branch would change silently: which interstitial unit, which
// placement type a suggestion reports, when the banner goes at a level load, and which interval the
// lighter pacing test reads.
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "metagame/DayManager.h"
#include "tests/ads/PolicyFixture.h"

using engine::Prefs;
using publisher::AdCard;
using publisher::AdPlacementType;
using Names = std::vector<std::string>;

namespace {

// One row of the interstitial table. Each row expects exactly one outcome, so one of opened and
// failed is set and the other is empty.
struct InterstitialCase {
    const char* label;
    std::optional<int> highValueKey;  // I_HIGH_VALUE_AD_IS; unset when empty
    // The remote key alone is not enough: with key 1 and no loaded unit the default one opens.
    bool highValueLoaded;
    bool available;
    // The unit that opened, or none when the show failed.
    std::optional<AdPlacementType> opened;
    // A failure is reported as Default even when the key asks for high value and that unit was
    // loaded, as the "nothing ready" row shows.
    std::optional<AdPlacementType> failed;
};

TEST_F(PolicyTest, TryShowInterstitialPrefersTheHighValueUnitOnlyWhenAskedAndReady) {
    const InterstitialCase cases[] = {
        {"unset", std::nullopt, true, true, AdPlacementType::Default, std::nullopt},
        {"zero", 0, true, true, AdPlacementType::Default, std::nullopt},
        {"one", 1, true, true, AdPlacementType::HighValue, std::nullopt},
        {"any non-zero", 3, true, true, AdPlacementType::HighValue, std::nullopt},
        {"high value not loaded", 1, false, true, AdPlacementType::Default, std::nullopt},
        {"nothing ready", 1, true, false, std::nullopt, AdPlacementType::Default},
    };
    // One policy serves all the rows, so the config, the SDK state and the ad outcome are set anew
    // in each pass of the loop.
    Build(6);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        publisher::Config::Reset();
        // The unset row still needs a ready config, so that it tests a missing value rather than a
        // config that has not arrived.
        if (c.highValueKey) Remote("I_HIGH_VALUE_AD_IS", *c.highValueKey);
        else publisher::Config::MakeReady();
        publisher::Pelora::Reset();  // the policy loads the high-value units once the SDK is ready
        if (c.highValueLoaded) publisher::Pelora::Instance().LoadHighValueInterstitial();
        AdCard::SetInterstitialOutcome(c.available ? publisher::InterstitialOutcome::Show
                                                   : publisher::InterstitialOutcome::Unavailable);
        // Declared before the subscriptions because their lambdas hold references to these
        // vectors; locals are destroyed in reverse order, so the vectors go last.
        std::vector<AdPlacementType> opened, failed;
        auto o = publisher::Events::onInterstitialAdOpenedEvent.Subscribe(
            [&](publisher::AdInfo i) { opened.push_back(i.AdPlacementType); });
        auto f = publisher::Events::onInterstitialAdShowFailedEvent.Subscribe(
            [&](publisher::AdInfo i) { failed.push_back(i.AdPlacementType); });
        ads->TryShowInterstitial("EndLevelInterstitial");
        // An ASSERT rather than an EXPECT, since the next step reads element 0 and must not run on
        // an empty vector.
        ASSERT_EQ(opened.size(), c.opened ? 1u : 0u);
        if (c.opened) {
            EXPECT_EQ(opened[0], *c.opened);
        }
        ASSERT_EQ(failed.size(), c.failed ? 1u : 0u);
        if (c.failed) {
            EXPECT_EQ(failed[0], *c.failed);
        }
        // The ad card's state is static and outlasts the row, so the ad just shown is worked off
        // and taken out before the next one.
        AdCard::Tick(0);
        AdCard::TakeShown();
    }
}

// One row of the rewarded table. The key is read more strictly than the interstitial one: 2 gives
// Default here, while 3 still chose the high-value unit there.
struct SuggestionCase {
    const char* label;
    int highValueKey;  // I_HIGH_VALUE_AD_RV
    bool highValueLoaded;
    bool available;
    // Tickets decide in two ways: with any in hand the type is Default even if a high-value video
    // is ready, and one ticket is enough for a suggestion when no video is available.
    int skipTickets;
    const char* type;  // nullptr: nothing is sent
};

TEST_F(PolicyTest, RewardedSuggestionSaysHighValueOnlyForAReadyHighValueVideoWithoutTickets) {
    const SuggestionCase cases[] = {
        {"high value ready", 1, true, true, 0, "HighValue"},
        {"tickets win over high value", 1, true, true, 2, "Default"},
        {"key off", 0, true, true, 0, "Default"},
        {"key must be exactly one", 2, true, true, 0, "Default"},
        {"high value not loaded", 1, false, true, 0, "Default"},
        {"nothing to offer", 1, true, false, 0, nullptr},
        {"only tickets", 1, true, false, 1, "Default"},
    };
    Build(3);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        publisher::Pelora::Reset();
        // Clears earlier events, so the count of one below belongs to this row alone.
        publisher::Analytics::ResetForTests();
        Remote("I_HIGH_VALUE_AD_RV", c.highValueKey);
        if (c.highValueLoaded) publisher::Pelora::Instance().LoadHighValueRewardedVideo();
        AdCard::SetRewardedOutcome(c.available ? publisher::RewardedOutcome::Succeed : publisher::RewardedOutcome::Unavailable);
        // Written in every row, also when 0. Otherwise the 2 tickets of the second row would still
        // be there in the third and would explain its Default.
        Prefs::SetInt("SkipRv", c.skipTickets);
        ads->LogRvSuggested("Revive");
        auto events = publisher::Analytics::TakeEvents();
        if (!c.type) {
            EXPECT_TRUE(events.empty());
            continue;
        }
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].name, "RewardedAdSuggested");
        EXPECT_EQ(events[0].dims, (Names{"Revive", c.type}));
    }
}

// One row of the banner table. The level load takes the banner away in a single row: banner
// allowed, no-ads not owned, banner shown, bottom bar on and not wanting a banner.
struct BannerCase {
    const char* label;
    bool bannerEnabled;   // B_ENABLE_BANNER, read when the policy wakes
    bool noAds;           // "NoAd" owned when the policy wakes
    bool shown;
    bool bottomBar;       // B_BOTTOMBAR_ENABLED
    bool withBottomBar;   // B_BOTTOMBAR_WITHBANNER
    bool hidden;
};

class BannerLevelLoadTest : public PolicyTest, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(BannerLevelLoadTest, ALevelLoadHidesTheBannerOnlyWhenTheBottomBarDoesNotWantIt) {
    const BannerCase& c = GetParam();
    // The remote values and the no-ads purchase go in before Build, because the policy reads some
    // of them when it wakes.
    Remote("B_ENABLE_BANNER", c.bannerEnabled);
    Remote("B_BOTTOMBAR_ENABLED", c.bottomBar);
    Remote("B_BOTTOMBAR_WITHBANNER", c.withBottomBar);
    if (c.noAds) Prefs::SetInt("NoAd", 1);
    Build(5);
    // Set by hand after Build, so the row's starting state holds whatever the policy did on
    // waking. Even the rows with the banner switched off or no-ads owned start as shown.
    ads->IsBannerShown = c.shown;
    std::vector<bool> states;
    // Subscribed after the starting state is set, so the list holds only what the level load
    // causes.
    auto sub = ads->OnBannerStateChanged.Subscribe([&](bool s) { states.push_back(s); });
    GameManager::LevelLoaded(5);
    EXPECT_EQ(ads->IsBannerShown, c.shown && !c.hidden);
    // "bar without banner" ends hidden with one event, false. "not shown" ends hidden too but with
    // no event, since nothing changed.
    EXPECT_EQ(states, c.hidden ? std::vector<bool>{false} : std::vector<bool>{});
}

INSTANTIATE_TEST_SUITE_P(Remote, BannerLevelLoadTest,
                         ::testing::Values(BannerCase{"bar without banner", true, false, true, true, false, true},
                                           BannerCase{"bar with banner", true, false, true, true, true, false},
                                           BannerCase{"no bar", true, false, true, false, false, false},
                                           BannerCase{"not shown", true, false, false, true, false, false},
                                           BannerCase{"banner switched off", false, false, true, true, false, false},
                                           BannerCase{"no ads owned", true, true, true, true, false, false}),
                         [](const auto& info) {
                             // GoogleTest does not accept spaces in parameter names, so "no bar"
                             // becomes "nobar". The cast to unsigned char is needed because
                             // isalnum is undefined for negative values.
                             std::string name;
                             for (const char* p = info.param.label; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

TEST_F(PolicyTest, InterCallableKeepsTheTimerIntervalWhileThePerDayIntervalIsOn) {
    // A first launch stored as yesterday makes today day one, the day whose interval is set below.
    // It is stored before the DayManager is created.
    Prefs::SetString(DayManager::FirstLaunchPrefKey, engine::WallClock::Today().AddDays(-1).TicksText());
    {
        engine::BuildScope scope;
        engine::GameObject::Create("DayManager")->AddComponent<DayManager>();
    }
    Remote("B_TIMER_INTERSTITIAL_DAY_ENABLE", true);
    Remote("I_TIMER_INTERSTITIAL_DAY_ONE", 10);
    Build(6);
    // At 10 s the day's value would already allow an ad, so the refusal shows that this test uses
    // the 70 s timer interval. The bound is inclusive: 69.9 fails and 70.0 passes.
    const struct {
        float runTime;
        bool callable;
    } cases[] = {{10.0f, false}, {69.9f, false}, {70.0f, true}};
    for (const auto& c : cases) {
        ads->RunnerTime = c.runTime;
        engine::LogCapture log;
        EXPECT_EQ(ads->InterCallable(), c.callable) << c.runTime;
        EXPECT_EQ(log.Contains("No Is Interval Timer"), !c.callable) << c.runTime;
    }
    // The full test does read the day's value.
    ads->RunnerTime = 10.0f;
    // The same 10 s that InterCallable refused is enough here.
    ads->CallInterstitial("AdBreak");
    EXPECT_EQ(ShownInterstitials(), Names{"AdBreak"});
}

// The day count comes out as -30 and must be paced as day zero, with 100 s, not as day three or
// later, with 10 s.
TEST_F(PolicyTest, AClockSetBackBeforeTheFirstLaunchPacesAsDayZero) {
    // The first launch was stored 30 days after the clock's present time.
    Prefs::SetString(DayManager::FirstLaunchPrefKey, engine::WallClock::Today().AddDays(30).TicksText());
    {
        engine::BuildScope scope;
        engine::GameObject::Create("DayManager")->AddComponent<DayManager>();
    }
    Remote("B_TIMER_INTERSTITIAL_DAY_ENABLE", true);
    Remote("I_TIMER_INTERSTITIAL_DAY_ZERO", 100);
    Remote("I_TIMER_INTERSTITIAL_DAY_THREE_PLUS", 10);
    Build(6);
    // 50 s lies between the two intervals: the later days' 10 s would show an ad here, day zero's
    // 100 s must not.
    ads->RunnerTime = 50.0f;
    ads->CallInterstitial("AdBreak");
    EXPECT_TRUE(ShownInterstitials().empty());
    ads->RunnerTime = 100.0f;
    ads->CallInterstitial("AdBreak");
    EXPECT_EQ(ShownInterstitials(), Names{"AdBreak"});
}

}  // namespace
