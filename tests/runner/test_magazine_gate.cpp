// The magazine gate in its test scene: damage to bullets, gates and magazines, the pieces' ride
// into the machine, and the three gates.
#include <gtest/gtest.h>

#include "engine/DataAsset.h"
#include "engine/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "frame/GameManager.h"
#include "frame/PoolObject.h"
#include "runner/DropArea.h"
#include "runner/DroppedPiece.h"
#include "scenes/ServiceObjects.h"
#include "tests/runner/MagazineGateScene.h"
#include "tests/runner/PipeFixture.h"

namespace {

// Ten points of damage make one bullet, eight bullets fill one gate, and a gate pays out only if
// enough gates are filled. The fixture loads the magazine scene on top of the station set-up and
// keeps its DropArea. Tests feed damage in through IncreaseValue, or through pieces riding the
// belt, let time pass while the slots fill, then walk the player into a gate by calling its
// trigger directly. Results are read from the station's counters, the visible slots, the weapon
// and the log.
class MagazineGate : public StationTest {
protected:
    void SetUp() override {
        StationTest::SetUp();
        // The pool assets are registered before the scene loads, so that the scene can find them
        // while it is built. DropArea is looked up after two frames have run.
        scenes::RegisterPoolAssets();
        engine::SceneManager::AddToBuildList(magazine_scene::kName, magazine_scene::Build);
        engine::SceneManager::LoadSceneNow(magazine_scene::kName, engine::LoadSceneMode::Additive);
        Frames(2);
        area = engine::FindObjectOfType<DropArea>();
        ASSERT_TRUE(area);
    }
    // Counts the slots that are really visible, so a test can hold them against bulletCount, which
    // is kept separately.
    int ShownSlots() const {
        int n = 0;
        for (auto& s : area->bulletsInMagazinePoint) n += s->activeSelf() ? 1 : 0;
        return n;
    }
    // Finds a gate by its doorIndex, which runs from 1 to 3 in these tests. It returns null when
    // no gate matches, and the callers use the result unchecked.
    DropAreaGate* Gate(int n) {
        for (DropAreaGate* g : engine::FindObjectsOfType<DropAreaGate>())
            if (g->doorIndex == n) return g;
        return nullptr;
    }
    void Damage(int total) {
        area->IncreaseValue(total);
        // Bullets are placed over time and not inside IncreaseValue, so the counters are final
        // only after this wait.
        Seconds(3.0f);
    }
    DropArea* area = nullptr;
};

TEST_F(MagazineGate, DamageFillsTenPerBulletEightBulletsPerGateAndStopsAtThreeGates) {
    struct Step {
        int damage;
        int bullets;
        int gates;
    };
    // Cumulative damage on one station of MaxHp 240.
    const Step steps[] = {{9, 0, 0}, {1, 1, 0}, {70, 8, 1}, {75, 15, 1}, {5, 16, 2}, {80, 24, 3}, {500, 24, 3}};
    for (const Step& s : steps) {
        Damage(s.damage);
        EXPECT_EQ(area->bulletCount, s.bullets) << "after +" << s.damage;
        EXPECT_EQ(ShownSlots(), s.bullets) << "after +" << s.damage;
        EXPECT_EQ(area->_filledGateCount, s.gates) << "after +" << s.damage;
    }
    // 740 points went in, but the stored damage stops at MaxHp.
    EXPECT_EQ(area->CurrentDamage, 240);
    for (int m = 0; m < 4; ++m) EXPECT_TRUE(area->magazines[static_cast<std::size_t>(m)]->activeSelf()) << m;
    // Gates count from 1, so entry 0 of the poles and sprites belongs to no filled gate; the check
    // after the loop confirms that pole 0 keeps its own material.
    for (int g = 1; g < 4; ++g) {
        EXPECT_EQ(area->poles[static_cast<std::size_t>(g)]->sharedMaterial(), area->polePassedMaterial) << g;
        EXPECT_TRUE(area->enabledSprites[static_cast<std::size_t>(g)]->activeSelf()) << g;
        EXPECT_FALSE(area->disabledSprites[static_cast<std::size_t>(g)]->activeSelf()) << g;
    }
    EXPECT_NE(area->poles[0]->sharedMaterial(), area->polePassedMaterial);
}

TEST_F(MagazineGate, AStationWithoutCapacityIgnoresEveryDamage) {
    // Zero and negative capacity both have to leave the station empty, even for a hit far larger
    // than a normal station could hold.
    for (int maxHp : {0, -240}) {
        area->MaxHp = maxHp;
        for (int v : {10, 240, 100000}) Damage(v);
        EXPECT_EQ(area->bulletCount, 0) << maxHp;
        EXPECT_EQ(area->_filledGateCount, 0) << maxHp;
        EXPECT_EQ(ShownSlots(), 0) << maxHp;
    }
}

TEST_F(MagazineGate, WithTwoGatesFullGateTwoUpgradesTheWeaponByTwo) {
    // 160 points give 16 bullets, which is exactly two full gates.
    Damage(160);
    ASSERT_EQ(area->_filledGateCount, 2);
    const int before = LevelSum(*Weapon());
    Gate(2)->OnTriggerEnter(player);
    EXPECT_EQ(Weapon()->upgradeCount, 2);
    EXPECT_GT(LevelSum(*Weapon()), before);
    EXPECT_TRUE(log.Contains("Evolve text without a hub: +2 UPGRADE"));
    EXPECT_TRUE(log.Contains("YY+2/2"));
    // The barriers drop and the slots fall away; a second gate gives nothing more.
    const float barrierY = area->closed[0]->transform()->position().y;
    Seconds(0.6f);
    EXPECT_NEAR(area->closed[0]->transform()->position().y, barrierY - 10, 1e-3f);
    for (auto& s : area->bulletsInMagazinePoint) EXPECT_NEAR(s->transform()->position().y, -15, 1e-3f);
    // The log count staying at 1 shows that the first gate passed has used up the station's
    // reward.
    Gate(1)->OnTriggerEnter(player);
    EXPECT_EQ(log.Count("Evolve text without a hub"), 1u);
}

TEST_F(MagazineGate, AFillRunCutShortByHidingTheStationResumesWithTheNextDamage) {
    area->IncreaseValue(100);
    Seconds(0.25f);
    area->gameObject()->SetActive(false);
    Frames(1);
    area->gameObject()->SetActive(true);
    // 100 points are worth 10 bullets, but a quarter of a second is too short to place them all.
    // The assertion below makes sure that the run really was interrupted.
    const int placed = area->bulletCount;
    ASSERT_LT(placed, 10);
    area->IncreaseValue(10);
    Seconds(3.0f);
    // 100 + 10 points are worth 11 bullets, so those left over from the cut run are made up too.
    // Eleven is past 8 and below 16, hence one gate.
    EXPECT_EQ(area->bulletCount, 11);
    EXPECT_EQ(area->_filledGateCount, 1);
}

TEST_F(MagazineGate, PassingAGateAboveTheFullCountGivesNothing) {
    Damage(80);
    ASSERT_EQ(area->_filledGateCount, 1);
    const int before = LevelSum(*Weapon());
    // One gate is filled, so gate 2 asks for more than the station has; it gives no smaller reward
    // instead.
    Gate(2)->OnTriggerEnter(player);
    EXPECT_EQ(LevelSum(*Weapon()), before);
    EXPECT_EQ(Weapon()->upgradeCount, 0);
    EXPECT_FALSE(log.Contains("Evolve text"));
}

TEST_F(MagazineGate, TheThirdGateOfAFullStationMaxesTheWeapon) {
    Damage(240);
    Gate(3)->OnTriggerEnter(player);
    EXPECT_TRUE(Weapon()->MaxLevelCheck());
    EXPECT_TRUE(log.Contains("Evolve text without a hub: +3 UPGRADE"));
    // Only past level 80 does it leave the full-weapon offer pending.
    EXPECT_FALSE(engine::Prefs::HasKey("FullyItemOpen"));
}

TEST_F(MagazineGate, PiecesFromThePoolJumpOntoTheBeltAndRideIntoTheMachine) {
    GameManager* gm = GameManager::Instance.get();
    ASSERT_TRUE(gm);
    PoolObject* pool = gm->droppedPiecePool.get();
    ASSERT_TRUE(pool);
    ASSERT_FALSE(pool->spawnedPool.empty());
    for (int i = 0; i < 4; ++i) {
        // A piece is switched on before the next one is requested, otherwise the pool could hand
        // out the same inactive object again.
        engine::GameObject* piece = pool->GetNonActive(20);
        ASSERT_TRUE(piece);
        EXPECT_TRUE(piece->CompareTag("MachineTrigger"));
        piece->transform()->SetPosition({static_cast<float>(i), 1, magazine_scene::kMachineZ - 12});
        piece->SetActive(true);
    }
    // Long enough for the jump to end on the belt, yet short enough that the pieces have not
    // reached the machine.
    Seconds(0.6f);
    for (auto& ref : pool->spawnedPool) {
        if (!ref->activeSelf()) continue;
        EXPECT_TRUE(ref->GetComponent<DroppedPiece>()->isPlacedToBand);
        EXPECT_NEAR(ref->transform()->position().x, DroppedPiece::kBeltX, 1e-3f);
        EXPECT_NEAR(ref->transform()->position().y, DroppedPiece::kBeltY, 1e-3f);
    }
    Seconds(3.0f);
    for (auto& ref : pool->spawnedPool) EXPECT_FALSE(ref->activeSelf());
    // Four pieces of 20 make 80 points, which is 8 bullets and one full gate.
    EXPECT_EQ(area->CurrentDamage, 80);
    EXPECT_EQ(area->_filledGateCount, 1);
}

}  // namespace
