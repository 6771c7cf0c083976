/*
 * Checks when the piece button offers a hot video and under which names it requests and counts its
 * videos. The threshold cases set remote values first and then build the model, which picks
 * between the first threshold and the frequency by a stored flag. The last test goes through a
 * regular and then a hot press on one model, with the counters in the preferences carrying the
 * state from one to the other.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/Prefs.h"
#include "tests/ads/HotButtonFixture.h"
#include "weapons/GunMergePieceRvButtonModel.h"

using UI::Rvs::GunMergePieceRvButtonModel;

namespace {

// One case: the remote values, whether the first hot video was already taken, and the threshold
// that must result.
struct ThresholdCase {
    const char* name;
    std::optional<int> first, frequency;  // unset: the remote defaults
    bool firstHotTaken;
    int threshold;
};
// GoogleTest finds this overload by the argument's type and prints the case's name when a test
// fails.
void PrintTo(const ThresholdCase& c, std::ostream* os) { *os << c.name; }

class PieceRvThreshold : public HotButtonTest, public ::testing::WithParamInterface<ThresholdCase> {};

TEST_P(PieceRvThreshold, ComesFromItsRemoteValues) {
    const ThresholdCase& c = GetParam();
    if (c.first) Remote("I_RV_BUYPIECE_HOT_FIRSTTHRESHOLD", *c.first);
    if (c.frequency) Remote("I_RV_BUYPIECE_HOT_FREQUENCY", *c.frequency);
    // The level-complete button's values must not leak into the piece button.
    Remote("I_RV_REWARDMULTIPLIER_HOT_FIRSTTHRESHOLD", 77);
    Remote("I_RV_REWARDMULTIPLIER_HOT_FREQUENCY", 88);
    // The stored flag moves the model from the first threshold to the frequency, so with 4 and 9
    // the result changes from 4 to 9.
    if (c.firstHotTaken) engine::Prefs::SetInt("BuyPieceRewarded_HotRv_FirstThresholdUsed", 1);
    auto* m = MakeModel<GunMergePieceRvButtonModel>();
    EXPECT_EQ(m->RvName(), "BuyPieceRewarded");
    EXPECT_EQ(m->Threshold(), c.threshold);
}

// With no remote values the threshold is -1, whether the first hot video was taken or not.
INSTANTIATE_TEST_SUITE_P(Cases, PieceRvThreshold,
                         ::testing::Values(ThresholdCase{"Defaults", {}, {}, false, -1},
                                           ThresholdCase{"DefaultsAfterFirstHot", {}, {}, true, -1},
                                           ThresholdCase{"First", 4, 9, false, 4},
                                           ThresholdCase{"FrequencyAfterFirstHot", 4, 9, true, 9}),
                         [](const auto& info) { return std::string(info.param.name); });

// The regular video uses the piece slot; the hot one goes under the hot name, and both are
// counted under the piece button's own keys.
TEST_F(HotButtonTest, ThePieceButtonRequestsAndCountsUnderItsOwnName) {
    // With a threshold of 1 the first showing is still regular and the next one is hot, which
    // gives both kinds in two presses.
    Remote("I_RV_BUYPIECE_HOT_FIRSTTHRESHOLD", 1);
    MakeModel<GunMergePieceRvButtonModel>();
    Frames(1);
    EXPECT_EQ(engine::Prefs::GetInt("BuyPieceRewarded_SuggestedTimes"), 1);
    Press();
    EXPECT_EQ(OpenCallsFor("item_mfzs"), 1u);
    EXPECT_EQ(rewards, std::vector<bool>{false});
    Suggest();  // count 1 after the video's showing: hot
    ASSERT_TRUE(model->IsHotRv());
    EXPECT_EQ(model->RvFullPlacementName(), "Hot_BuyPieceRewarded");
    engine::LogCapture log;
    Press();
    EXPECT_TRUE(log.Contains("RewardedName:Hot_BuyPieceRewarded"));
    // The reward reports whether the video was hot: false for the first press, true for the
    // second.
    EXPECT_EQ(rewards, (std::vector<bool>{false, true}));
    EXPECT_EQ(engine::Prefs::GetInt("BuyPieceRewarded_HotRv_FirstThresholdUsed"), 1);
    // The level-complete button's counter must not even exist, as nothing here may count under its
    // key.
    EXPECT_FALSE(engine::Prefs::HasKey("End_Level_Winning_SuggestedTimes"));
}

}  // namespace
