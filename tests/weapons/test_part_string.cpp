/*
 * Checks how a weapon turns its stored part string into levels and what it writes back. Loading
 * happens while the stand is built, so the string and the log capture come before BuildStand.
 * Levels raised during a run stay in memory, and a reload takes the stored ones again.
 */
#include <array>
#include <optional>

#include "engine/Debug.h"
#include "engine/Random.h"
#include "tests/weapons/WeaponFixture.h"

namespace {

// An empty optional means that no string is stored at all, which is not the same as a short one.
struct StringCase {
    std::optional<std::string> stored;
    std::array<int, 4> levels;  // barrel, magazine, scope, handle
    std::string writtenBack;
    std::size_t logLines;
};

class PartString : public WeaponTest, public ::testing::WithParamInterface<StringCase> {};

TEST_P(PartString, LoadsSafelyAndWritesBackTheCleanString) {
    const StringCase& c = GetParam();
    if (c.stored) engine::Prefs::SetString("WeaponLevelString0", *c.stored);
    engine::LogCapture log;
    BuildStand(0);
    WeaponController* w = Weapon();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->MaxLevel, 4);
    EXPECT_EQ(w->CurrentBarrelLevel(), c.levels[0]);
    EXPECT_EQ(w->CurrentMagazineLevel(), c.levels[1]);
    EXPECT_EQ(w->CurrentScopeLevel(), c.levels[2]);
    EXPECT_EQ(w->CurrentHandleLevel(), c.levels[3]);
    EXPECT_EQ(Stored(0), c.writtenBack);
    EXPECT_EQ(log.Count("bad part-level string"), c.logLines);
}

// A missing string or a short one is filled up with zeros without a log line. In "9x1" the 9 is
// cut to the top digit 5, the x counts as no part and the handle is missing, giving "5010" with
// one line for both faults. "123456" loses its last two digits and also logs once.
INSTANTIATE_TEST_SUITE_P(Weapon0, PartString,
                         ::testing::Values(StringCase{std::nullopt, {-1, -1, -1, -1}, "0000", 0},
                                           StringCase{"12", {0, 1, -1, -1}, "1200", 0},
                                           StringCase{"9x1", {4, -1, 0, -1}, "5010", 1},
                                           StringCase{"123456", {0, 1, 2, 3}, "1234", 1},
                                           StringCase{"0300", {-1, 2, -1, -1}, "0300", 0}));

TEST_F(WeaponTest, OnlyTheLoadedLevelModelOfAPartShows) {
    engine::Prefs::SetString("WeaponLevelString0", "0300");
    BuildStand(0);
    WeaponController* w = Weapon();
    for (int level = 0; level < static_cast<int>(w->_magazineArray.size()); ++level)
        EXPECT_EQ(w->_magazineArray[static_cast<std::size_t>(level)]->activeSelf(), level == 2) << level;
    for (auto& m : w->_barrelArray) EXPECT_FALSE(m->activeSelf());
    EXPECT_FALSE(w->_defaultSarjor->activeSelf());
}

TEST_F(WeaponTest, TheRunsLevelsAreNeverSavedAndTheReloadRestoresThem) {
    engine::Prefs::SetString("WeaponLevelString2", "2130");
    BuildStand(2, false, true);
    WeaponController* w = Weapon();
    // A fixed seed makes the temporary upgrade repeat the same choices on each run.
    engine::Random::InitState(7);
    w->UpgradeWeaponTemporary(3);
    w->SetMax();
    EXPECT_TRUE(w->MaxLevelCheck());
    EXPECT_EQ(Stored(2), "2130");
    // Drops the run's levels and reads "2130" again: levels 1, 0, 2 and no handle.
    w->ReloadWeapon();
    EXPECT_EQ(w->CurrentBarrelLevel(), 1);
    EXPECT_EQ(w->CurrentMagazineLevel(), 0);
    EXPECT_EQ(w->CurrentScopeLevel(), 2);
    EXPECT_EQ(w->CurrentHandleLevel(), -1);
    EXPECT_EQ(Stored(2), "2130");
}

}  // namespace

namespace {

TEST_F(WeaponTest, AWeaponWithoutItsManagerLeavesItsStringAlone) {
    engine::Prefs::SetString("WeaponLevelString5", "7777");
    engine::LogCapture log;
    {
        engine::BuildScope scope;
        engine::GameObject* go = engine::GameObject::Create("Lone");
        scenes::BuildWeaponModel(*go, 5);
    }
    Frames(2);
    // With no manager to load through, the weapon must not write a default over the stored levels.
    EXPECT_EQ(Stored(5), "7777");
    EXPECT_EQ(log.Count("no weapon manager"), 1u);
}

}  // namespace
