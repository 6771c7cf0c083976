/*
 * Checks the lookup from a placement name to an ad slot against a second, hand-written copy of the
 * table, and the slot enum against its texts. The two tables are compared both ways, so a row
 * missing from either side or mapped to another slot fails. A name outside the table falls back to
 * the banner slot. The enum test walks the values by number, so adding a slot means updating the
 * counts here as well.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ads/platform/AdManager.h"

using ZQTOOL::ADNAME;
using ZQTOOL::AdNameHelp;

namespace {

// The placement table as the game's callers expect it.
const std::vector<std::pair<std::string, ADNAME>>& Expected() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid
    // for the loops that use it.
    static const std::vector<std::pair<std::string, ADNAME>> t = [] {
        std::vector<std::pair<std::string, ADNAME>> v{
            {"NewPetOfferRunner", ADNAME::dj_mfzs},        {"DoubleWeapon", ADNAME::upgrade_dj_mfzs},
            {"TripleWeapon", ADNAME::upgrade_dj_mfzs},     {"dual_weapon", ADNAME::gift_mfzs},
            {"money_pack_1", ADNAME::shop_mfzs},           {"money_pack_2", ADNAME::shop_mfzs},
            {"money_pack_3", ADNAME::shop_mfzs},           {"Skin_Pet", ADNAME::skin_mfzs},
            {"Skin_Store", ADNAME::skin_mfzs},             {"Charm_Store", ADNAME::skin_mfzs},
            {"RewardedChest", ADNAME::box_mfzs},           {"WeaponPartSkin", ADNAME::box_mfzs},
            {"BuyPieceRewarded", ADNAME::item_mfzs},       {"MoreMoneyEarnedOffer", ADNAME::double_mfzs},
            {"TripleWeaponOffer", ADNAME::double_mfzs},    {"DoubleWeaponOffer", ADNAME::double_mfzs},
            {"FullWeaponOffer", ADNAME::double_mfzs},      {"NewPetOffer", ADNAME::double_mfzs},
            {"UpgradeDoorOffer", ADNAME::level_up_mfzs},   {"UpgradePipeOffer", ADNAME::level_up_mfzs},
            {"FullPieceOffer", ADNAME::level_up_mfzs},     {"FactorySpeedUp", ADNAME::fast_mfzs},
            {"Revive", ADNAME::level_fail_mfzs},           {"End_Level_Winning", ADNAME::level_win_mfzs},
            {"Final_Charm", ADNAME::bank_mfz}};
        // These 19 weapon names share one slot; with the 25 rows above they make the 44 the test
        // counts.
        for (const char* w : {"ak47", "aliengun", "awp", "crossrifle", "famas", "fusionrifle", "m4", "magnumrifle",
                              "plasmablaster", "quantum", "raygun", "shotgun", "smg", "spacecannon", "tar41", "tommy",
                              "uzi", "vg82", "xm91"})
            v.emplace_back(std::string("weapon_") + w, ADNAME::buff_mfzs);
        return v;
    }();
    return t;
}

TEST(AdNameHelpTest, EveryPlacementOfTheTableGivesItsSlot) {
    ASSERT_EQ(Expected().size(), 44u);
    for (const auto& [name, slot] : Expected()) EXPECT_EQ(AdNameHelp::GetAdName(name), slot) << name;
    // And the table holds nothing else.
    std::set<std::string> names;
    // The set drops repeats, so 44 means 44 distinct placements. The loop below matches name and
    // slot together, because a known name with a different slot must fail too.
    for (const auto& e : AdNameHelp::Table()) names.insert(e.placement);
    EXPECT_EQ(names.size(), 44u);
    for (const auto& e : AdNameHelp::Table()) {
        bool known = false;
        for (const auto& [name, slot] : Expected()) known = known || (name == e.placement && slot == e.slot);
        EXPECT_TRUE(known) << e.placement;
    }
}

TEST(AdNameHelpTest, AnyOtherNameGivesTheBannerSlot) {
    // Near misses: matching is by exact text, so another case, a trailing space or the bare
    // weapon_ prefix finds no row, and a slot's own text is not a placement name.
    for (const char* name : {"", "revive", "Revive ", "Hot_End_Level_Winning", "Hot_Revive", "CharmOpenInMerge",
                             "DoorRewarded", "NextWeaponOffer", "FireRateRewarded", "IncomeRewarded", "rwww",
                             "weapon_", "level_fail_mfzs"})
        EXPECT_EQ(AdNameHelp::GetAdName(name), ADNAME::banner) << '"' << name << '"';
}

TEST(AdNameHelpTest, SlotTextsRoundTripAndFollowTheEnum) {
    const std::vector<std::pair<ADNAME, std::string>> cases{
        {ADNAME::banner, "banner"},         {ADNAME::load_msg, "load_msg"},   {ADNAME::active_plaqueA, "active_plaqueA"},
        {ADNAME::level_up, "level_up"},     {ADNAME::game_fail, "game_fail"}, {ADNAME::dj_mfzs, "dj_mfzs"},
        {ADNAME::level_win_mfzs, "level_win_mfzs"}, {ADNAME::bank_mfz, "bank_mfz"}, {ADNAME::NONE, "NONE"}};
    for (const auto& [slot, text] : cases) EXPECT_EQ(ZQTOOL::ToString(slot), text);
    EXPECT_EQ(static_cast<int>(ADNAME::NONE), 25);
    std::set<std::string> seen;
    // Number to text and back must return the starting number. Values 0 to 25 give 26 different
    // texts, so two slots sharing a text would leave the set short.
    for (int i = 0; i < ZQTOOL::kAdNameCount; ++i) {
        const std::string text(ZQTOOL::ToString(static_cast<ADNAME>(i)));
        ADNAME back{};
        ASSERT_TRUE(ZQTOOL::TryParseAdName(text, back)) << i;
        EXPECT_EQ(static_cast<int>(back), i);
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), 26u);
    // 26 is one past NONE, the last value, and has no name: the text is empty.
    EXPECT_EQ(ZQTOOL::ToString(static_cast<ADNAME>(26)), "");
    EXPECT_TRUE(ZQTOOL::IsRewardedSlot(ADNAME::dj_mfzs));
    EXPECT_TRUE(ZQTOOL::IsRewardedSlot(ADNAME::bank_mfz));
    EXPECT_FALSE(ZQTOOL::IsRewardedSlot(ADNAME::game_fail));
    EXPECT_FALSE(ZQTOOL::IsRewardedSlot(ADNAME::NONE));
}

}  // namespace
