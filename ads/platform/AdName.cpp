/*
 * Two constant tables carry the mappings: one gives a slot's text by its enum value, the other a
 * game placement's slot by search. A placement usually passes through both, first GetAdName, then
 * ToString, to reach the text the SDK takes.
 */
#include "ads/platform/AdName.h"

namespace ZQTOOL {

namespace {
// The position is the enum value: index 13 holds "buff_mfzs" and buff_mfzs is 13. A new slot needs
// the same place in both lists and a higher kAdNameCount; a reordered text would silently open
// another slot.
constexpr std::array<std::string_view, kAdNameCount> kSlotNames{
    "banner",        "load_msg",    "active_plaqueA",  "level_up",    "level_win",   "level_fail",
    "extra_win",     "extra_fail",  "game_win",        "game_fail",   "dj_mfzs",     "upgrade_dj_mfzs",
    "gift_mfzs",     "buff_mfzs",   "shop_mfzs",       "skin_mfzs",   "box_mfzs",    "item_mfzs",
    "double_mfzs",   "level_up_mfzs", "extra_mfzs",    "fast_mfzs",   "level_fail_mfzs", "level_win_mfzs",
    "bank_mfz",      "NONE"};

using A = ADNAME;
// Several placements may share a slot. The size 44 is repeated in the type Table() returns, so a
// new row changes both. A size above the number of rows would leave null names, which GetAdName
// must not compare with a string.
constexpr std::array<AdNameHelp::Entry, 44> kPlacements{{
    {"NewPetOfferRunner", A::dj_mfzs},
    {"DoubleWeapon", A::upgrade_dj_mfzs},
    {"TripleWeapon", A::upgrade_dj_mfzs},
    {"dual_weapon", A::gift_mfzs},
    {"weapon_ak47", A::buff_mfzs},
    {"weapon_aliengun", A::buff_mfzs},
    {"weapon_awp", A::buff_mfzs},
    {"weapon_crossrifle", A::buff_mfzs},
    {"weapon_famas", A::buff_mfzs},
    {"weapon_fusionrifle", A::buff_mfzs},
    {"weapon_m4", A::buff_mfzs},
    {"weapon_magnumrifle", A::buff_mfzs},
    {"weapon_plasmablaster", A::buff_mfzs},
    {"weapon_quantum", A::buff_mfzs},
    {"weapon_raygun", A::buff_mfzs},
    {"weapon_shotgun", A::buff_mfzs},
    {"weapon_smg", A::buff_mfzs},
    {"weapon_spacecannon", A::buff_mfzs},
    {"weapon_tar41", A::buff_mfzs},
    {"weapon_tommy", A::buff_mfzs},
    {"weapon_uzi", A::buff_mfzs},
    {"weapon_vg82", A::buff_mfzs},
    {"weapon_xm91", A::buff_mfzs},
    {"money_pack_1", A::shop_mfzs},
    {"money_pack_2", A::shop_mfzs},
    {"money_pack_3", A::shop_mfzs},
    {"Skin_Pet", A::skin_mfzs},
    {"Skin_Store", A::skin_mfzs},
    {"Charm_Store", A::skin_mfzs},
    {"RewardedChest", A::box_mfzs},
    {"WeaponPartSkin", A::box_mfzs},
    {"BuyPieceRewarded", A::item_mfzs},
    {"MoreMoneyEarnedOffer", A::double_mfzs},
    {"TripleWeaponOffer", A::double_mfzs},
    {"DoubleWeaponOffer", A::double_mfzs},
    {"FullWeaponOffer", A::double_mfzs},
    {"NewPetOffer", A::double_mfzs},
    {"UpgradeDoorOffer", A::level_up_mfzs},
    {"UpgradePipeOffer", A::level_up_mfzs},
    {"FullPieceOffer", A::level_up_mfzs},
    {"FactorySpeedUp", A::fast_mfzs},
    {"Revive", A::level_fail_mfzs},
    {"End_Level_Winning", A::level_win_mfzs},
    {"Final_Charm", A::bank_mfz},
}};
}  // namespace

std::string_view ToString(ADNAME name) {
    const int i = static_cast<int>(name);
    // Tested as a signed number before the cast, so negative values are caught as well as 26 and
    // above.
    if (i < 0 || i >= kAdNameCount) return {};
    return kSlotNames[static_cast<std::size_t>(i)];
}

// Writes out only on a match, so the caller's value survives a miss. "NONE" is a match and gives
// ADNAME::NONE with true.
bool TryParseAdName(std::string_view text, ADNAME& out) {
    for (std::size_t i = 0; i < kSlotNames.size(); ++i)
        if (kSlotNames[i] == text) {
            out = static_cast<ADNAME>(i);
            return true;
        }
    return false;
}

ADNAME AdNameHelp::GetAdName(const std::string& name) {
    for (const auto& e : kPlacements)
        if (name == e.placement) return e.slot;
    // No row maps to banner, so this result from here means an unknown placement. It is no
    // rewarded slot: IsRewardedSlot gives false for it, while "Revive" gives level_fail_mfzs, 22,
    // and true.
    return ADNAME::banner;
}

const std::array<AdNameHelp::Entry, 44>& AdNameHelp::Table() { return kPlacements; }

}  // namespace ZQTOOL
