/*
 * Walks the default weapon table to turn a level number into a weapon and a part level, then
 * writes that result to the prefs under the chosen weapon's index.
 */
#include "tools/strength/PlayerStrength.h"

#include <algorithm>

#include "engine/Prefs.h"
#include "frame/BalancingTables.h"
#include "weapons/WeaponDefinitions.h"

namespace strength {

namespace {

constexpr int kParts = 4;

int TopPartLevel(int weapon) {
    const WeaponSkillsSO* skills = WeaponDefinitions::Skills(weapon);
    const int levels = skills ? skills->maxPieceLevel : WeaponDefinitions::MaxPieceLevelLimit;
    // Part levels start at 0, so 5 levels give a top of 4; the cap of 9 keeps each part to one
    // digit in partLevels().
    return std::clamp(levels - 1, 0, 9);
}

}  // namespace

std::string PlayerStrength::partLevels() const { return std::string(kParts, static_cast<char>('0' + partLevel)); }

PlayerStrength StrengthAt(int level) {
    const balancing::WeaponDataList table = balancing::DefaultWeaponDataList();
    PlayerStrength s;
    int start = 0;
    const int last = static_cast<int>(table.weapons.size()) - 1;
    for (int w = 0; w < last; ++w) {
        // Each weapon costs at least one level. With counts 3 and 5, level 4 passes 3, stops
        // before 8 and gives weapon 1.
        const int next = start + std::max(1, table.weapons[static_cast<std::size_t>(w)].playCountToUnlockWeapon);
        if (level < next) break;
        start = next;
        s.weapon = w + 1;
    }
    s.startLevel = start;
    s.partLevel = std::clamp((level - start) / 2, 0, TopPartLevel(s.weapon));
    return s;
}

void StoreStrength(const PlayerStrength& s) {
    engine::Prefs::SetInt("MaxWeapon", s.weapon);
    engine::Prefs::SetInt("CurrentWeapon", s.weapon);
    engine::Prefs::SetString("WeaponLevelString" + std::to_string(s.weapon), s.partLevels());
}

}  // namespace strength
