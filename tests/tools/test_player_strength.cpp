// The strength the default economy gives per level: the weapon by the unlock play counts, its parts
// at half the levels played with it, capped at the weapon's top part level.
#include <gtest/gtest.h>

#include <memory>

#include "engine/PrefStore.h"
#include "engine/Prefs.h"
#include "tools/strength/PlayerStrength.h"

namespace {

TEST(PlayerStrength, WeaponAndPartsPerLevel) {
    struct Case {
        int level, weapon, startLevel, partLevel;
    };
    // Unlock counts 8, 10, 12, 12, 16, ...: weapon 1 at level 8, 2 at 18, 5 at 58, 6 at 75.
    const Case cases[] = {
        {0, 0, 0, 0}, {3, 0, 0, 1}, {7, 0, 0, 3}, {8, 1, 8, 0}, {17, 1, 8, 4},
        {18, 2, 18, 0}, {70, 5, 58, 6}, {74, 5, 58, 6}, {75, 6, 75, 0}, {140, 8, 123, 7},
    };
    for (const Case& c : cases) {
        const strength::PlayerStrength s = strength::StrengthAt(c.level);
        EXPECT_EQ(s.weapon, c.weapon) << c.level;
        EXPECT_EQ(s.startLevel, c.startLevel) << c.level;
        EXPECT_EQ(s.partLevel, c.partLevel) << c.level;
    }
}

TEST(PlayerStrength, PartsStopAtTheWeaponsTopLevel) {
    // Weapon 0 has five part levels: by level 7 its parts would be at 3, never past 4.
    for (int level = 0; level < 8; ++level) EXPECT_LE(strength::StrengthAt(level).partLevel, 4) << level;
    // The last weapon is never passed, however far the levels go.
    EXPECT_EQ(strength::StrengthAt(100000).weapon, 19);
}

TEST(PlayerStrength, StoresTheWeaponAndItsPartString) {
    engine::Prefs::UseStore(std::make_unique<engine::MemoryPrefStore>());
    strength::StoreStrength(strength::StrengthAt(17));
    EXPECT_EQ(engine::Prefs::GetInt("MaxWeapon", -1), 1);
    EXPECT_EQ(engine::Prefs::GetInt("CurrentWeapon", -1), 1);
    EXPECT_EQ(engine::Prefs::GetString("WeaponLevelString1"), "4444");
    engine::Prefs::UseStore(nullptr);
}

}  // namespace
