// The run's pick-ups: the bullet multiplier's fan, the belts, the bonus shot, the dual-weapon
// gate, the pet and weapon pick-ups and the enemy dummy's bullet.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Tween.h"
#include "frame/GameManager.h"
#include "runner/Band.h"
#include "runner/BulletMultiplier.h"
#include "runner/PlayerController.h"
#include "runner/RunPickups.h"
#include "scenes/LevelObjects.h"
#include "scenes/WeaponStand.h"
#include "tests/runner/ShotFixture.h"
#include "weapons/PetData.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Pick-ups are instantiated from the level templates and touched by passing the player's or a
// bullet's collider to their trigger methods. What a touch does shows up in the player's fields,
// the stored preferences, the log or the shared bullet pool. Bullets are recycled objects, so the
// tests count them in the pool by their active state or by their skill asset. Frames are run where
// an effect takes time, and the enemy bullet is stepped by hand.
class PickupTest : public ShotTest {
protected:
    void SetUp() override {
        ShotTest::SetUp();
        {
            engine::BuildScope scope;
            scenes::RegisterLevelTemplates();
            player = scenes::AddPlayer()->GetComponent<PlayerController>();
        }
        Frames(1);
    }
    // Returns null for a name without a template. The default place is 20 ahead of the origin, and
    // the bullets shot in these tests start just in front of it.
    GameObject* Make(const char* name, Vector3 at = {0, 0, 20}) {
        const engine::Template* tpl = engine::Resources::Load(name);
        if (!tpl) return nullptr;
        GameObject* go = engine::Instantiate(*tpl);
        go->transform()->SetPosition(at);
        return go;
    }
    PlayerController* player = nullptr;
};

TEST_F(PickupTest, AMultiplierWithTwoArmsOnMakesTwoBulletsOfThePlayersPower) {
    GameObject* go = Make("BulletMultiplier");
    ASSERT_NE(go, nullptr);
    auto* m = go->GetComponent<BulletMultiplier>();
    // Switching off one arm of three leaves two spawn points in use, and so two bullets.
    m->spawnPoints[1]->parent()->gameObject()->SetActive(false);
    player->Power = 9;
    player->powerBoostCount = 4;
    player->fireRange = 0.5f;
    // The incoming bullet has damage 3 and the player power 9, so the damage found on the new ones
    // tells which of the two they took. The boost count of 4 must not add to it.
    BulletController* incoming = Shoot(3, &plain, {0, 1, 19});
    m->OnTriggerEnter(incoming->gameObject()->GetComponent<engine::Collider>());
    EXPECT_FALSE(incoming->gameObject()->activeSelf());
    int made = 0;
    for (auto& ref : pooler->poolDictionary["Bullet"]) {
        // The incoming bullet went back to the pool inactive, so this leaves the newly made ones.
        if (!ref || !ref->activeSelf()) continue;
        auto* b = ref->GetComponent<BulletController>();
        ++made;
        EXPECT_EQ(b->Damage, 9);
        EXPECT_FALSE(b->multiBullet);
        EXPECT_FLOAT_EQ(b->lifeMaxTime, 0.5f);
        EXPECT_EQ(b->_weaponSkillsSo, m->bulletSo);
    }
    EXPECT_EQ(made, 2);
}

TEST_F(PickupTest, TheFansSpawnPointsStandOutsideItsTriggerAtEveryArmTurn) {
    GameObject* go = Make("BulletMultiplier", {0, 0, 0});
    auto* m = go->GetComponent<BulletMultiplier>();
    auto* box = go->GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size, Vector3(3, 2, 0.5f));
    for (float yaw : {-25.0f, 0.0f, 25.0f}) {
        for (auto& point : m->spawnPoints) {
            point->parent()->SetLocalEulerAngles({0, yaw, 0});
            // Measured from the trigger's centre. The box reaches 0.25 along z, so the last check
            // asks for more than 1.25 in front; a bullet born inside the box could set off the fan
            // again.
            const Vector3 p = point->position() - (box->center + go->transform()->position());
            const bool inside = std::fabs(p.x) <= box->size.x / 2 && std::fabs(p.y) <= box->size.y / 2 && std::fabs(p.z) <= box->size.z / 2 + 0.15f;
            EXPECT_FALSE(inside) << yaw;
            EXPECT_GT(p.z, box->size.z / 2 + 1.0f) << yaw;
        }
    }
}

TEST_F(PickupTest, ASecondBulletDuringThePulseStillMakesItsFanButKeepsThePulse) {
    GameObject* go = Make("BulletMultiplier");
    auto* m = go->GetComponent<BulletMultiplier>();
    engine::Transform* first = go->transform()->GetChild(0);
    // The resting scale is stored before the first hit, since the pulse changes it from then on.
    const Vector3 rest = first->localScale();
    auto* c1 = Shoot(1, &plain, {0, 1, 19})->gameObject()->GetComponent<engine::Collider>();
    m->OnTriggerEnter(c1);
    EXPECT_TRUE(m->scaling);
    Frames(2);
    auto* c2 = Shoot(1, &plain, {0, 1, 19})->gameObject()->GetComponent<engine::Collider>();
    const int before = ActiveBullets();
    m->OnTriggerEnter(c2);
    // The second bullet is already part of the earlier count. It is used up and three new ones
    // appear, a net gain of two.
    EXPECT_EQ(ActiveBullets(), before - 1 + 3);
    Frames(30);
    EXPECT_FALSE(m->scaling);
    EXPECT_NEAR(first->localScale().x, rest.x, 1e-4f);
}

TEST_F(PickupTest, ABeltGivesItsSpeedOnEntryAndTakesItBackOnExit) {
    GameObject* go = Make("Band", {2, 0, 30});
    auto* band = go->GetComponentInChildren<Band>();
    ASSERT_NE(band, nullptr);
    band->speedChange = 4;
    Frames(1);  // placed after it woke, as the level loader does
    // The id is made of the x and z position, so it would be wrong if it were fixed before the
    // belt was put in its place.
    EXPECT_EQ(band->id, "2/30");
    auto* body = player->GetComponent<engine::Collider>();
    band->OnTriggerEnter(body);
    EXPECT_EQ(player->_extraSpeed, 4.0f);
    band->OnTriggerExit(body);
    EXPECT_EQ(player->_extraSpeed, 0.0f);
    // The texture offset moves with time alone, with no player on the belt.
    const float before = band->uvOffset.y;
    Frames(6);
    EXPECT_GT(band->uvOffset.y, before);
}

TEST_F(PickupTest, WithAPermanentDualGunTheGateIsGoneFromTheRunStart) {
    GameManager* gm = nullptr;
    {
        engine::BuildScope scope;
        gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
    }
    GameObject* gate = Make("DoubleWeaponDoor");
    Frames(1);
    // The preference is set after the gate has already started, so the gate has to look at it when
    // the run begins and not just once at its own start.
    engine::Prefs::SetInt("PermanentDualGun", 1);
    gm->OnGoRun.Invoke();
    EXPECT_FALSE(gate->activeSelf());
}

TEST_F(PickupTest, TheDualWeaponGateStopsBullets) {
    GameObject* gate = Make("DoubleWeaponDoor");
    EXPECT_EQ(gate->tag(), "DoubleWeapon");
    BulletController* b = Shoot(3, &plain, {0, 1, 19.8f});
    gate->GetComponent<DualWeaponKapi>()->OnTriggerEnter(b->gameObject()->GetComponent<engine::Collider>());
    EXPECT_FALSE(b->gameObject()->activeSelf());
}

TEST_F(PickupTest, AnOwnedPetHidesItsPickUpAndAMissingOneOpensTheOffer) {
    ASSERT_NE(scenes::TankPetData(), nullptr);
    EXPECT_EQ(scenes::TankPetData()->id, "Tank");
    // The first pick-up starts while the pet is still locked: it stays visible and marks the offer
    // as openable. The unlock is stored before the second is made, so that one hides.
    GameObject* first = Make("TankCollectable");
    EXPECT_EQ(first->tag(), "Tank");
    Frames(3);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(engine::Prefs::GetInt("NewTankOfferOpenable"), 1);
    engine::Prefs::SetInt("TankisUnlocked", 1);
    GameObject* second = Make("TankCollectable");
    Frames(3);
    EXPECT_FALSE(second->activeSelf());
}

TEST_F(PickupTest, ABonusPickUpFiresOneBonusBulletThenRearms) {
    GameObject* orb = Make("BonusPickup");
    auto* bonus = orb->GetComponent<BonusPickup>();
    ASSERT_NE(bonus->bulletSkiLlSo, nullptr);
    // The bonus bullet needs a point to leave from, and this bare object supplies it.
    engine::GameObject* exit = GameObject::Create("Exit");
    player->bulletExitPos = exit->transform();
    player->Power = 5;
    player->powerBoostCount = 1;
    player->fireOn = true;
    bonus->OnTriggerEnter(player->GetComponent<engine::Collider>());
    // Normal fire stops inside the trigger call and comes back once the bonus shot is done. The
    // second touch comes in between and must not add a second bullet.
    EXPECT_FALSE(player->fireOn);
    EXPECT_TRUE(player->_doSingleBonusShot);
    bonus->OnTriggerEnter(player->GetComponent<engine::Collider>());
    Frames(90);
    EXPECT_TRUE(player->fireOn);
    EXPECT_FALSE(player->_doSingleBonusShot);
    EXPECT_FALSE(orb->activeSelf());
    int made = 0;
    for (auto& ref : pooler->poolDictionary["Bullet"]) {
        // Matches by skill asset and not by active state, because the bonus bullet may already
        // have ended within the 90 frames.
        if (!ref || ref->GetComponent<BulletController>()->_weaponSkillsSo != bonus->bulletSkiLlSo) continue;
        ++made;
        EXPECT_EQ(ref->GetComponent<BulletController>()->Damage, 11);
        EXPECT_TRUE(ref->GetComponent<BulletController>()->canExplode);
    }
    EXPECT_EQ(made, 1);
}

TEST_F(PickupTest, AWeaponPickUpTouchedTwiceChangesTheWeaponOnce) {
    GameObject* go = GameObject::Create("Pickup");
    auto* pick = go->AddComponent<PickupWeapon>();
    pick->weaponIndex = 4;
    engine::LogCapture log;
    pick->OnTriggerEnter(player->GetComponent<engine::Collider>());
    pick->OnTriggerEnter(player->GetComponent<engine::Collider>());
    // There is no weapon manager in this scene, so a weapon change is recognised by the message it
    // logs; one message means one attempt.
    EXPECT_EQ(log.Count("ChangeWeapon: no weapon manager"), 1u);
    EXPECT_TRUE(pick->picked);
}

TEST_F(PickupTest, ADummyBulletFliesTowardTheRunnerAndEndsAfterItsLifetime) {
    PoolObject* pool = engine::Assets::Get<PoolObject>("DummyBulletPool");
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->count, 32);
    GameObject* go = pool->GetNonActive();
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->tag(), "DummyBullet");
    auto* bullet = go->GetComponent<DummyBullet>();
    go->transform()->SetPosition({0, 1, 40});
    go->SetActive(true);
    bullet->EnableDummyBullet();
    for (int i = 0; i < 10; ++i) bullet->FixedUpdate();
    // Ten fixed steps of 0.02 s are 0.2 s, and at speed 30 the bullet moves 6 units, from 40 to
    // 34.
    EXPECT_NEAR(go->transform()->position().z, 40 - 30 * 0.2f, 1e-3f);
    EXPECT_NEAR(go->transform()->position().x, 0, 1e-4f);
    int steps = 10;
    // The upper bound keeps the test from looping forever if the bullet never switches itself off.
    while (go->activeSelf() && steps < 500) {
        bullet->FixedUpdate();
        ++steps;
    }
    EXPECT_GT(bullet->lifeTime, 2.0f);
    // Two seconds are 100 steps of 0.02 s. The life time must exceed 2, so one more step is
    // allowed.
    EXPECT_LE(steps, 101);
}

}  // namespace
