#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ads/HotRvButtonModel.h"
#include "engine/Debug.h"
#include "engine/Prefs.h"
#include "tests/ads/HotButtonFixture.h"

using publisher::AdCard;
using publisher::RewardedOutcome;
using UI::Rvs::EoLMultiplierRvButtonModel;

namespace {

constexpr const char* kCount = "End_Level_Winning_SuggestedTimes";
constexpr const char* kUsed = "End_Level_Winning_HotRv_FirstThresholdUsed";

struct CadenceCase {
    const char* name;
    std::optional<int> first, frequency;  // unset: the remote defaults
    std::optional<int> storedCount;
    // After the start: s shows the button again, v takes a video, x a failed one, r relaunches.
    const char* steps;
    const char* hotFlags;  // of every state raised, in order
    int count;
    bool usedWritten;
    std::vector<bool> rewards;
};
void PrintTo(const CadenceCase& c, std::ostream* os) { *os << c.name; }

class HotCadence : public HotButtonTest, public ::testing::WithParamInterface<CadenceCase> {};

TEST_P(HotCadence, FollowsTheThresholds) {
    const CadenceCase& c = GetParam();
    if (c.first) Remote("I_RV_REWARDMULTIPLIER_HOT_FIRSTTHRESHOLD", *c.first);
    if (c.frequency) Remote("I_RV_REWARDMULTIPLIER_HOT_FREQUENCY", *c.frequency);
    if (c.storedCount) engine::Prefs::SetInt(kCount, *c.storedCount);
    MakeModel<EoLMultiplierRvButtonModel>();
    Frames(1);
    for (const char* s = c.steps; *s; ++s) {
        switch (*s) {
            case 's': Suggest(); break;
            case 'v': AdCard::SetRewardedOutcome(RewardedOutcome::Succeed); Press(); break;
            case 'x': AdCard::SetRewardedOutcome(RewardedOutcome::Fail); Press(); break;
            case 'r':
                engine::DestroyImmediate(button);
                MakeModel<EoLMultiplierRvButtonModel>();
                Frames(1);
                break;
        }
    }
    const std::string flags = TakeHotFlags();
    EXPECT_EQ(flags, c.hotFlags);
    EXPECT_EQ(engine::Prefs::GetInt(kCount, -100), c.count);
    EXPECT_EQ(engine::Prefs::HasKey(kUsed), c.usedWritten);
    if (c.usedWritten) {
        EXPECT_EQ(engine::Prefs::GetInt(kUsed), 1);
    }
    EXPECT_EQ(rewards, c.rewards);
    // The reward was usable at every showing, so each one is logged, hot ones under the hot name.
    const auto suggested = TakeSuggested();
    ASSERT_EQ(suggested.size(), flags.size());
    for (std::size_t i = 0; i < flags.size(); ++i)
        EXPECT_EQ(suggested[i], flags[i] == 'T' ? "Hot_End_Level_Winning" : "End_Level_Winning") << i;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HotCadence,
    ::testing::Values(
        // Never hot; the count still grows, and a regular video restarts it.
        CadenceCase{"OffByDefault", {}, {}, {}, "ssvs", "FFFFF", 2, false, {false}},
        // Suggestions 1 and 2 regular, 3 hot; after the video the re-initialisation is the first
        // suggestion and the sixth is hot again.
        CadenceCase{"FirstTwoThenFive", 2, 5, {}, "ssvsssss", "FFTFFFFFT", 0, true, {true}},
        CadenceCase{"FirstThreeIsTheFourth", 3, -1, {}, "sss", "FFFT", 0, false, {}},
        CadenceCase{"ZeroMakesEveryOneHot", 0, 0, {}, "ss", "TTT", 0, false, {}},
        // A hot offer that was shown and declined restarts the count.
        CadenceCase{"DeclinedHotRestarts", 1, -1, {}, "sss", "FTFT", 0, false, {}},
        CadenceCase{"FailedRegularVideoKeepsTheCount", {}, {}, {}, "ssx", "FFF", 3, false, {}},
        CadenceCase{"FailedHotVideoWritesNothing", 1, 5, {}, "sx", "FT", 0, false, {}},
        CadenceCase{"CountKeptAcrossLaunches", 2, -1, {}, "srs", "FFTF", 1, false, {}},
        // A damaged negative count must not meet the switched-off threshold -1.
        CadenceCase{"NegativeStoredCountReadsZero", {}, {}, -1, "s", "FF", 2, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HotButtonTest, AHotVideoIsRequestedUnderTheHotPlacement) {
    Remote("I_RV_REWARDMULTIPLIER_HOT_FIRSTTHRESHOLD", 0);
    MakeModel<EoLMultiplierRvButtonModel>();
    Frames(1);
    ASSERT_TRUE(model->IsHotRv());
    EXPECT_EQ(model->RvFullPlacementName(), "Hot_End_Level_Winning");
    engine::LogCapture log;
    Press();
    EXPECT_TRUE(log.Contains("RewardedName:Hot_End_Level_Winning"));
    EXPECT_EQ(rewards, std::vector<bool>{true});
}

TEST_F(HotButtonTest, OnlyAUsableRewardCountsAsASuggestion) {
    AdCard::SetRewardedOutcome(RewardedOutcome::Unavailable);
    MakeModel<EoLMultiplierRvButtonModel>();
    Frames(1);
    ASSERT_EQ(states.size(), 1u);
    EXPECT_FALSE(states[0].available);
    EXPECT_FALSE(model->IsRewardAvailable());
    EXPECT_FALSE(engine::Prefs::HasKey(kCount));
    EXPECT_TRUE(TakeSuggested().empty());

    struct Step {
        RewardedOutcome outcome;
        bool raised;
        int count;
    };
    // A change of availability is told to the views; a change of the usable state is logged and counted.
    for (const Step& s : {Step{RewardedOutcome::Succeed, true, 1}, Step{RewardedOutcome::Succeed, true, 1},
                          Step{RewardedOutcome::Unavailable, false, 1}, Step{RewardedOutcome::Succeed, true, 2}}) {
        states.clear();
        AdCard::SetRewardedOutcome(s.outcome);
        RaiseAvailability(s.raised);
        ASSERT_EQ(states.size(), 1u);
        EXPECT_EQ(states[0].available, s.raised);
        EXPECT_EQ(engine::Prefs::GetInt(kCount), s.count);
    }
    EXPECT_EQ(TakeSuggested().size(), 2u);
}

TEST_F(HotButtonTest, AvailabilityIsHeardOnlyWhileEnabled) {
    MakeModel<EoLMultiplierRvButtonModel>();
    Frames(1);
    states.clear();
    button->SetActive(false);
    RaiseAvailability(true);
    EXPECT_TRUE(states.empty());
    button->SetActive(true);
    ASSERT_EQ(states.size(), 1u);  // the showing itself
    RaiseAvailability(true);
    EXPECT_EQ(states.size(), 2u);
}

TEST_F(HotButtonTest, WithoutAdPolicyItShowsUnavailableAndRequestsNothing) {
    {
        engine::BuildScope scope;
        button = engine::GameObject::Create("RvButton");
        model = button->AddComponent<EoLMultiplierRvButtonModel>();
        Listen(model);
    }
    engine::LogCapture log;
    Frames(1);
    ASSERT_EQ(states.size(), 1u);
    EXPECT_FALSE(states[0].available);
    EXPECT_TRUE(log.Contains("HotRvButtonModel: no AdManager; End_Level_Winning shows as unavailable"));
    model->OnRvButtonClicked();
    AdCard::Tick(0);
    Frames(3);
    EXPECT_TRUE(log.Contains("the video for End_Level_Winning is not requested"));
    EXPECT_EQ(CallsOf("openAd"), 0u);
    EXPECT_TRUE(rewards.empty());
}

TEST_F(HotButtonTest, AButtonGoneBeforeItsVideoEndsIsSkipped) {
    MakeModel<EoLMultiplierRvButtonModel>();
    Frames(1);
    AdCard::SetHoldSeconds(1000);  // the answer below is the native side's
    model->OnRvButtonClicked();
    ASSERT_EQ(OpenCallsFor("level_win_mfzs"), 1u);
    engine::DestroyImmediate(button);
    engine::LogCapture log;
    Sdk().VideoCallBack(Result("level_win_mfzs", 0));
    EXPECT_TRUE(log.Contains("the button of End_Level_Winning was gone when its video ended"));
    EXPECT_TRUE(rewards.empty());
    EXPECT_FALSE(engine::Prefs::HasKey(kUsed));
    EXPECT_EQ(engine::Prefs::GetInt(kCount), 1);
}

}  // namespace
