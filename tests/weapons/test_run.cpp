/*
 * Drives a weapon through scale pulses, part upgrades and the hand-over to the run. A test builds
 * the stand, takes its weapon, starts an effect and steps frames to interrupt it or let it end.
 * Stored part levels have to be set before the stand is built, because the weapon starts from
 * them. Much of the checking is that an interrupted effect leaves scales as they were before it.
 */
#include <algorithm>
#include <set>

#include "engine/Random.h"
#include "engine/Tween.h"
#include "weapons/MeshBlendStandIn.h"
#include "tests/weapons/WeaponFixture.h"

namespace {

// Compares each axis within 0.0001, since positions and scales that come out of a tween are rarely
// exact.
void ExpectNear(const engine::Vector3& a, const engine::Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(WeaponTest, TwoOverlappingPulsesEndAtTheScaleFromBefore) {
    BuildStand(0);
    WeaponController* w = Weapon();
    const engine::Vector3 before = w->transform()->localScale();
    w->StartScale();
    Frames(6);
    // The second pulse starts while the first has already changed the scale. Taking that scale as
    // its base would leave the weapon at the wrong size for good.
    w->StartScale();
    Frames(120);
    ExpectNear(w->transform()->localScale(), before);
}

TEST_F(WeaponTest, TheHandOverStopsAPulseAndArmsFireWhenTheMoveEnds) {
    BuildStand(2, false, true);
    WeaponController* w = Weapon();
    w->StartScale();
    Frames(25);  // into the shrink
    w->GoRun();
    EXPECT_FALSE(w->IsScaling());
    EXPECT_EQ(w->transform()->parent(), player->weaponParentTransform.get());
    // Fire is still off 50 frames after the hand-over and on after 70, so the move has to end in
    // between.
    Frames(50);
    EXPECT_FALSE(player->fireOn);
    Frames(20);
    EXPECT_TRUE(player->fireOn);
    engine::Transform* pose = player->weapons[2].get();
    ExpectNear(w->transform()->localPosition(), pose->localPosition());
    ExpectNear(w->transform()->localScale(), pose->localScale());
    EXPECT_EQ(player->bulletExitPos.get(), w->_bulletExitPos[0].get());
}

TEST_F(WeaponTest, TheRunStartingDuringAPartsGrowPutsThePartBack) {
    // One digit per part with the barrel first, so the weapon starts with a barrel at level 1 and
    // nothing else.
    engine::Prefs::SetString("WeaponLevelString1", "1000");
    BuildStand(1, false, true);
    WeaponController* w = Weapon();
    engine::Transform* part = w->_barrelArray[1]->transform();
    ASSERT_EQ(part->localScale(), engine::Vector3(1, 1, 1));
    w->UpgradeBarrel();
    reveal->Exit();
    Frames(15);
    // Makes sure the run really interrupts the grow. Had the part not started yet, the last check
    // would pass without testing anything.
    ASSERT_GT(part->localScale().x, 1.0f);  // into the grow
    w->GoRun();
    Frames(120);
    ExpectNear(part->localScale(), engine::Vector3(1, 1, 1));
}

TEST_F(WeaponTest, TheRunWithoutAPlayerLeavesTheWeaponAtItsScale) {
    BuildStand(2);
    WeaponController* w = Weapon();
    const engine::Vector3 before = w->transform()->localScale();
    w->StartScale();
    Frames(25);
    // The pulse has to be below its starting scale here, so that the end of the test shows the
    // scale being restored.
    ASSERT_LT(w->transform()->localScale().x, before.x);  // into the shrink
    w->GoRun();
    Frames(60);
    EXPECT_FALSE(w->IsScaling());
    ExpectNear(w->transform()->localScale(), before);
}

TEST_F(WeaponTest, RandomUpgradesPickEachPartOnceBeforeRepeating) {
    engine::Prefs::SetString("WeaponLevelString1", "1111");
    BuildStand(1, false, true);
    WeaponController* w = Weapon();
    ASSERT_EQ(w->MaxLevel, 5);
    // A fixed seed makes the picks the same on every run, so a failure can be repeated.
    engine::Random::InitState(42);
    std::set<int> picked;
    for (int i = 0; i < 4; ++i) {
        // The pick is not reported, so the levels before and after the upgrade are compared to
        // find the part that changed.
        std::array<int, 4> before{};
        for (int p = 0; p < 4; ++p) before[static_cast<std::size_t>(p)] = w->PartLevel(p);
        w->UpgradeRandomBlend();
        for (int p = 0; p < 4; ++p)
            if (w->PartLevel(p) != before[static_cast<std::size_t>(p)]) picked.insert(p);
    }
    EXPECT_EQ(picked.size(), 4u);
    for (int p = 0; p < 4; ++p) EXPECT_EQ(w->PartLevel(p), 2);
}

TEST_F(WeaponTest, APartAtTheTopIsNotPickedUntilAllAre) {
    engine::Prefs::SetString("WeaponLevelString1", "6000");
    BuildStand(1, false, true);
    WeaponController* w = Weapon();
    engine::Random::InitState(3);
    // Three missing parts at three picks each make nine, so 12 leaves room and still ends the loop
    // if the top is never reached.
    for (int i = 0; i < 12 && !w->MaxLevelCheck(); ++i) {
        const int barrel = w->CurrentBarrelLevel();
        w->UpgradeRandomBlend();
        // The barrel must stay as it is only while another part can still grow. Once all are at
        // the top, any part may be picked again.
        if (!w->MaxLevelCheck()) {
            EXPECT_EQ(w->CurrentBarrelLevel(), barrel);
        }
    }
    // Missing parts picked become 1, then 3, then the top.
    EXPECT_TRUE(w->MaxLevelCheck());
}

TEST_F(WeaponTest, TheBlendGrowsThePartIntoPlace) {
    engine::Prefs::SetString("WeaponLevelString1", "1000");
    BuildStand(1, false, true);
    WeaponController* w = Weapon();
    ASSERT_TRUE(w->LevelUpWithBlend(0, 2));
    engine::GameObject* skin = w->_barrelArray[2]->transform()->GetChild(0)->gameObject();
    Frames(4);
    auto* blend = skin->GetComponent<MeshBlendStandIn>();
    ASSERT_NE(blend, nullptr);
    // Early in the blend the part is drawn well below full size. At the end the blend weight is 0
    // and the factor is 1.
    EXPECT_LT(blend->DrawFactor(), 0.75f);
    Frames(40);
    EXPECT_FLOAT_EQ(blend->GetBlendShapeWeight(0), 0.0f);
    EXPECT_FLOAT_EQ(blend->DrawFactor(), 1.0f);
    EXPECT_TRUE(w->_barrelArray[2]->activeSelf());
    EXPECT_FALSE(w->_barrelArray[0]->activeSelf());
}

}  // namespace
