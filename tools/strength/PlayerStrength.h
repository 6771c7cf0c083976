#pragma once
// The strength a player has at a level when the economy runs its default course: the weapon the
// default unlock play counts have given by then, and its parts' level. The level generator sizes
// its healths against it, and the level test and the benchmarks play each level at it.
#include <string>

namespace strength {

struct PlayerStrength {
    int weapon = 0;
    // The level every part of the weapon stands at.
    int partLevel = 0;
    // The level the weapon was unlocked at.
    int startLevel = 0;
    // The weapon's part-level string ("WeaponLevelString<weapon>"), one digit per part.
    std::string partLevels() const;
};

// For the stored "Level" (0 = the first level). The weapon is the last one whose unlock play
// count is used up by the levels before; its parts stand at min(the weapon's top part level,
// (level - startLevel) / 2).
PlayerStrength StrengthAt(int level);

// Writes the strength into the stored prefs: "MaxWeapon", "CurrentWeapon" and the weapon's
// part-level string.
void StoreStrength(const PlayerStrength& s);

}  // namespace strength
