// A pooled bullet: its set-up, flight and looks, the contact rules in their order, the explosion.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/Debug.h"
#include "engine/render/TrailRenderer.h"
#include "frame/GameManager.h"
#include "runner/DoorController.h"
#include "runner/DummyController.h"
#include "runner/FlagController.h"
#include "runner/FlagShotTrigger.h"
#include "runner/KasaController.h"
#include "runner/MiniGameController.h"
#include "runner/MiniGameTargetController.h"
#include "runner/TasController.h"
#include "runner/VarilController.h"
#include "tests/runner/ShotFixture.h"

namespace {

using engine::Vector3;

// Damage 7 shared by 5 shells is 1.4 each: the whole-number Damage drops the fraction and keeps 1,
// while baseDamage holds the exact share.
TEST_F(ShotTest, AShellOfFiveCarriesTheTruncatedShareAndItsExactShare) {
    plain.useShellShot = true;
    plain.shellCount = 5;
    BulletController* b = Shoot(7, &plain);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Damage, 1);
    EXPECT_FLOAT_EQ(b->baseDamage, 1.4f);
}

// With the count taken as 1, the one shell carries the full 6. The first weapon fires twice and
// still logs a single line, and the second weapon logs its own, so the notice is remembered per
// weapon and not once for the whole run.
TEST_F(ShotTest, AShellCountBelowOneCountsAsOneWithOneLogLinePerWeapon) {
    WeaponSkillsSO other;
    plain.useShellShot = other.useShellShot = true;
    plain.shellCount = 0;
    other.shellCount = -2;
    plain.weaponName = "Zero";
    other.weaponName = "Negative";
    engine::LogCapture log;
    BulletController* b = Shoot(6, &plain);
    EXPECT_EQ(b->Damage, 6);
    EXPECT_FLOAT_EQ(b->baseDamage, 6.0f);
    Shoot(6, &plain);
    Shoot(6, &other);
    EXPECT_EQ(log.Count("Weapon Zero: shellCount 0 counts as 1"), 1u);
    EXPECT_EQ(log.Count("Weapon Negative: shellCount -2 counts as 1"), 1u);
}

// One curve height and the whole-number damage that a shot of 10 must show after a single step.
struct CurveCase {
    float value;
    int damage;
};
class DamageCurve : public ShotTest, public ::testing::WithParamInterface<CurveCase> {};

// The curve is flat, so the factor is the same whatever time the bullet has flown. For 0.55 the
// product is 5.5, which truncates to 5.
TEST_P(DamageCurve, TheTimeCurveScalesTheDamageThroughTheCheckedConversion) {
    plain.canDamageDecreaseByTime = true;
    plain.damageMultiplierByDistance = engine::AnimationCurve::Constant(0, 10, GetParam().value);
    BulletController* b = Shoot(10, &plain);
    b->FixedUpdate();
    EXPECT_EQ(b->Damage, GetParam().damage);
}

// The last three cases guard the conversion from float to int, which C++ leaves undefined for NaN
// and for values out of range. Here NaN must give 0, and products such as 10 * 1e30 must stop at
// the int limits.
INSTANTIATE_TEST_SUITE_P(Cases, DamageCurve,
                         ::testing::Values(CurveCase{0.55f, 5}, CurveCase{0.0f, 0},
                                           CurveCase{std::numeric_limits<float>::quiet_NaN(), 0},
                                           CurveCase{1e30f, std::numeric_limits<int>::max()},
                                           CurveCase{-1e30f, std::numeric_limits<int>::min()}));

// lifeTime counts up from zero. The two comparisons pin the ending step: after it the time is past
// 0.5, and one fixed step earlier it was not yet. Ending also has to clear fireOn and stop the
// trail, because the same object is handed out again later.
TEST_F(ShotTest, ABulletEndsInTheFirstStepItsFlownTimePassesItsLifetime) {
    BulletController* b = Shoot(1, &plain, {0, 0, 0}, 0.5f);
    int steps = 0;
    // The cap of 100 steps makes a bullet that never ends fail the checks below instead of hanging
    // the run.
    while (b->gameObject()->activeSelf() && steps < 100) {
        b->FixedUpdate();
        ++steps;
    }
    EXPECT_GT(b->lifeTime, 0.5f);
    EXPECT_LE(b->lifeTime - engine::Time::fixedDeltaTime(), 0.5f);
    EXPECT_FALSE(b->fireOn);
    EXPECT_FALSE(b->_trailRenderer->emitting);
}

// A yaw of 90 degrees turns forward from +z to +x. At speed 100 one fixed step covers 2 units,
// which is where the expected 2.0 comes from.
TEST_F(ShotTest, ABulletFliesAlongItsForwardAndAShellAddsItsSpreadUnnormalised) {
    BulletController* b = Shoot(1, &plain, {0, 0, 0}, 5, 0, {0, 90, 0});
    b->bulletSpeed = 100;
    b->FixedUpdate();
    EXPECT_NEAR(b->transform()->position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(b->transform()->position().z, 0.0f, 1e-4f);
    plain.useShellShot = true;
    plain.shellCone = {0.3f, 0.2f};
    BulletController* s = Shoot(3, &plain, {0, 0, 0}, 5);
    EXPECT_LE(std::fabs(s->randomXY.x), 0.3f);
    EXPECT_LE(std::fabs(s->randomXY.y), 0.2f);
    EXPECT_EQ(s->randomXY.z, 0.0f);
    s->bulletSpeed = 100;
    s->FixedUpdate();
    // The spread is added to the unit forward and the sum is not scaled back to length one, so a
    // spread shell flies slightly faster. At the cone's corner (0.3, 0.2) the step is 2 *
    // sqrt(1.13), about 2.13 units instead of 2.
    const Vector3 expected = 2.0f * (Vector3(0, 0, 1) + s->randomXY);
    EXPECT_NEAR(glm::length(s->transform()->position() - expected), 0.0f, 1e-4f);
}

// Each shot takes another object from the ring, so the three bullets here don't inherit a look
// from one another. The effect object is off for a plain shot and on once useExtraEffect is set.
TEST_F(ShotTest, ALookShowsOnlyThatLookAndTheExtraEffectHidesAnUnchangedLook) {
    BulletController* b = Shoot(1, &plain, {0, 0, 0}, 1, 2);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(b->_bulletsColors[static_cast<std::size_t>(i)]->activeSelf(), i == 2) << i;
    EXPECT_FALSE(b->singleBulletEffect->activeSelf());
    // The next bullet of the ring is fresh (look 0): asked for look 0 it keeps only the effect.
    plain.useExtraEffect = true;
    BulletController* glow = Shoot(1, &plain, {0, 0, 0}, 1, 0);
    ASSERT_NE(glow, b);
    for (auto& look : glow->_bulletsColors) EXPECT_FALSE(look->activeSelf());
    EXPECT_TRUE(glow->singleBulletEffect->activeSelf());
    // A changed look comes back beside it.
    BulletController* changed = Shoot(1, &plain, {0, 0, 0}, 1, 3);
    EXPECT_TRUE(changed->_bulletsColors[3]->activeSelf());
    EXPECT_FALSE(changed->_bulletsColors[0]->activeSelf());
}

// One shot plus 255 more uses up the ring of 256, and the next request wraps round to the first
// bullet. No frame runs in between, so that bullet is still active. Its damage must be the new 9
// and its flown time must be back at zero, or it would end too early.
TEST_F(ShotTest, TheRingHandsOutABulletStillInFlight) {
    const std::size_t size = pooler->poolDictionary["Bullet"].size();
    ASSERT_EQ(size, 256u);
    BulletController* first = Shoot(1, &plain);
    for (std::size_t i = 1; i < size; ++i) Shoot(1, &plain);
    BulletController* reused = Shoot(9, &plain, {0, 0, 0}, 3);
    EXPECT_EQ(reused, first);
    EXPECT_EQ(reused->Damage, 9);
    EXPECT_EQ(reused->lifeTime, 0.0f);
}

// One contact per kind: which rule matched shows in the sound, the pooled effect, whether the
// bullet ended and the damage that reached the target.
class ContactRules : public ShotTest {};

// The contact is delivered by calling OnTriggerEnter directly, so no physics step is needed and
// the outcome depends on the rule alone. 10 health less 3 damage leaves 7, and the second bullet's
// 7 then breaks the stone.
TEST_F(ContactRules, AStoneIsStruckAndTheBreakingHitTakesTheBigEffect) {
    auto* stone = Target<TasController>("Stone");
    stone->SetHealth(10);
    BulletController* b = Shoot(3, &plain);
    b->OnTriggerEnter(ColliderOf(stone));
    EXPECT_EQ(stone->Health(), 7);
    EXPECT_FALSE(b->gameObject()->activeSelf());
    EXPECT_EQ(Played("RockHit_SFX"), 1);
    EXPECT_EQ(Shown("KutuHitVfx"), 1);
    EXPECT_EQ(Shown("KutuHitBuyuk_VFX"), 0);
    ASSERT_EQ(platform::Haptics::Pulses().size(), 1u);
    EXPECT_EQ(platform::Haptics::Pulses()[0], platform::HapticPulse::Light);

    // The big effect marks a stone broken at once; after its first hit a stone breaks with the
    // small one.
    BulletController* last = Shoot(7, &plain, {0, 0, 0});
    last->OnTriggerEnter(ColliderOf(stone));
    EXPECT_EQ(Shown("KutuHitBuyuk_VFX"), 0);
    // The count is 2 because no frame has run since the first hit, so its copy of the effect is
    // still switched on.
    EXPECT_EQ(Shown("KutuHitVfx"), 2);
    EXPECT_EQ(last->_tasController.get(), stone);

    auto* fresh = Target<TasController>("Fresh");
    fresh->SetHealth(7);
    BulletController* breaking = Shoot(7, &plain, {0, 0, 0});
    breaking->OnTriggerEnter(ColliderOf(fresh));
    EXPECT_EQ(Shown("KutuHitBuyuk_VFX"), 1);
    EXPECT_EQ(breaking->_tasController.get(), fresh);
}

// Passed is the state of a stone that the runner has already gone through. The sound still plays,
// but the stone loses no health, no effect appears and the bullet stays active.
TEST_F(ContactRules, APassedStoneSoundsAndLetsTheBulletFlyOn) {
    auto* stone = Target<TasController>("Stone");
    stone->SetHealth(10);
    stone->Passed = true;
    BulletController* b = Shoot(3, &plain);
    b->OnTriggerEnter(ColliderOf(stone));
    EXPECT_TRUE(b->gameObject()->activeSelf());
    EXPECT_EQ(stone->Health(), 10);
    EXPECT_EQ(Played("RockHit_SFX"), 1);
    EXPECT_EQ(Shown("KutuHitVfx") + Shown("KutuHitBuyuk_VFX"), 0);
}

// Looks 0 to 3 pick their own effect, and a look outside that range, here 9, falls back to the
// effect of look 3.
TEST_F(ContactRules, ASafesLookChoosesItsEffect) {
    const char* effects[] = {"1GriKasaHit_VFX", "2GoldKasaHit_VFX", "3YesilKasaHit_VFX", "4MorKasaHit_VFX", "4MorKasaHit_VFX"};
    const int looks[] = {0, 1, 2, 3, 9};
    for (int i = 0; i < 5; ++i) {
        auto* safe = Target<KasaController>("Safe" + std::to_string(i));
        safe->SetHealth(50);
        safe->currentKasa = looks[i];
        // The last two safes share one effect, and earlier copies are still on, so the check
        // compares with the count before the shot instead of expecting 1.
        const int before = Shown(effects[i]);
        BulletController* b = Shoot(4, &plain);
        b->OnTriggerEnter(ColliderOf(safe));
        EXPECT_FALSE(b->gameObject()->activeSelf()) << i;
        EXPECT_EQ(safe->Health(), 46) << i;
        EXPECT_EQ(Shown(effects[i]), before + 1) << i;
    }
    EXPECT_EQ(Played("RockHit_SFX"), 5);
}

// The barrel stands for targets without a rule of their own: 20 less 6 leaves 14 and the bullet
// ends, but the contact plays neither the rock sound nor the door sound.
TEST_F(ContactRules, AnyOtherShootableTakesTheHitAndEndsTheBullet) {
    auto* barrel = Target<VarilController>("Barrel");
    barrel->health = 20;
    BulletController* b = Shoot(6, &plain);
    b->OnTriggerEnter(ColliderOf(barrel));
    EXPECT_EQ(barrel->health, 14);
    EXPECT_FALSE(b->gameObject()->activeSelf());
    EXPECT_EQ(Played("RockHit_SFX") + Played("DoorHit_SFX"), 0);
}

// The bullet meets the zone and not the flag itself. The zone passes the hit on through _flag, so
// that link must be set before the contact. The test asks only that health drops, not by how much.
TEST_F(ContactRules, ABannerIsTriggeredAndTheBulletFliesOn) {
    auto* flag = Target<FlagController>("Flag");
    flag->Health = 5;
    auto* zone = Target<FlagShotTrigger>("Zone");
    zone->_flag = flag;
    BulletController* b = Shoot(3, &plain);
    b->OnTriggerEnter(ColliderOf(zone));
    EXPECT_LT(flag->Health, 5);
    EXPECT_TRUE(b->gameObject()->activeSelf());
}

// A gate's set-up with two outcomes: `ends` says the bullet is switched off, and `raised` says
// that the gate's value moved away from its starting 4.
struct GateCase {
    const char* name;
    bool bonus;
    DoorType type;
    bool fever;
    bool ends;
    bool raised;
};
class GateContact : public ShotTest, public ::testing::WithParamInterface<GateCase> {};

// The door sound is expected in every case, whether or not the gate takes the bullet.
TEST_P(GateContact, AGateSoundsAndOnlyARaisableBonusGateTakesTheBullet) {
    const GateCase c = GetParam();
    auto* gate = Target<DoorController>("Gate");
    gate->_bonusDoor = c.bonus;
    gate->_doorType = c.type;
    gate->isFeverPickup = c.fever;
    gate->_value = 4;
    BulletController* b = Shoot(3, &plain);
    b->OnTriggerEnter(ColliderOf(gate));
    EXPECT_EQ(Played("DoorHit_SFX"), 1);
    EXPECT_EQ(b->gameObject()->activeSelf(), !c.ends);
    EXPECT_EQ(gate->_value != 4, c.raised);
}

// The four cases part the conditions: a gate that is no bonus gate and a bonus multiplier both let
// the bullet through, a bonus rate gate takes it and changes its value, and a bonus gate marked as
// fever pickup takes it but keeps its value.
INSTANTIATE_TEST_SUITE_P(Cases, GateContact,
                         ::testing::Values(GateCase{"plain", false, DoorType::Rate, false, false, false},
                                           GateCase{"bonusMultiplier", true, DoorType::Multiplier, false, false, false},
                                           GateCase{"bonus", true, DoorType::Rate, false, true, true},
                                           GateCase{"bonusFever", true, DoorType::Rate, true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The board carries just the tag, while the hit is counted on the separate stage object. Before
// the start the contact leaves no trace, so the same bullet is still flying and can be used for
// the second half.
TEST_F(ContactRules, TheBonusStageTargetLetsBulletsPassUntilItStarts) {
    auto* stage = Target<MiniGameTargetController>("Stage");
    stage->Health = stage->MaxHealth = 20;
    auto* board = Target<engine::BoxCollider>("Board");
    board->gameObject()->SetTag("MiniGameTarget");
    BulletController* b = Shoot(3, &plain);
    b->OnTriggerEnter(board);
    EXPECT_TRUE(b->gameObject()->activeSelf());
    EXPECT_EQ(Played("RockHit_SFX"), 0);
    EXPECT_EQ(stage->count, 0);

    stage->started = true;
    engine::LogCapture log;
    b->OnTriggerEnter(board);
    EXPECT_FALSE(b->gameObject()->activeSelf());
    EXPECT_EQ(Played("RockHit_SFX"), 1);
    EXPECT_EQ(log.Count("Hedefe Vurdu"), 1u);
    EXPECT_EQ(Shown("TargetDecal"), 1);
    EXPECT_EQ(stage->count, 1);
}

// The stage counts both hits, hence 2 at the end. The game type decides only about the decal: none
// for Fruits, one for Target.
TEST_F(ContactRules, TheCentreZoneLeavesNoDecalInTheFruitStage) {
    auto* stage = Target<MiniGameTargetController>("Stage");
    stage->Health = stage->MaxHealth = 20;
    stage->started = true;
    auto* game = Target<MiniGameController>("Game");
    auto* centre = Target<MiniGameScore>("Centre");
    game->miniGameType = MiniGameType::Fruits;
    Shoot(3, &plain)->OnTriggerEnter(ColliderOf(centre));
    EXPECT_EQ(Shown("TargetDecal"), 0);
    game->miniGameType = MiniGameType::Target;
    Shoot(3, &plain)->OnTriggerEnter(ColliderOf(centre));
    EXPECT_EQ(Shown("TargetDecal"), 1);
    EXPECT_EQ(stage->count, 2);
}

// The wall has a collider but neither a tag nor a target component, so no rule matches and there
// is no haptic pulse either.
TEST_F(ContactRules, SomethingElseLetsTheBulletFlyOn) {
    auto* wall = Target<engine::BoxCollider>("Wall");
    BulletController* b = Shoot(3, &plain);
    b->OnTriggerEnter(wall);
    EXPECT_TRUE(b->gameObject()->activeSelf());
    EXPECT_TRUE(platform::Haptics::Pulses().empty());
}

// The pool is removed before the shot, so the lookup for the effect finds nothing. Damage, sound
// and the bullet's end must not depend on it.
TEST_F(ContactRules, AMissingEffectPoolSkipsTheEffectOnly) {
    pooler->poolDictionary.erase("KutuHitVfx");
    auto* stone = Target<TasController>("Stone");
    stone->SetHealth(10);
    BulletController* b = Shoot(3, &plain);
    b->OnTriggerEnter(ColliderOf(stone));
    EXPECT_EQ(stone->Health(), 7);
    EXPECT_FALSE(b->gameObject()->activeSelf());
    EXPECT_EQ(Played("RockHit_SFX"), 1);
}

// Adds a game manager that holds the pool of explosion effects, and a second skill set with a
// blast radius of 4. `plain` stays without an explosion.
class Explosion : public ShotTest {
protected:
    void SetUp() override {
        ShotTest::SetUp();
        {
            engine::BuildScope scope;
            gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
            gm->bulletExplodePool = engine::Assets::Get<PoolObject>("BulletExplodePool");
        }
        exploding.canBulletExplode = true;
        exploding.explodeRadius = 4;
    }
    // Reads the pool through the game manager, so it may be called only while bulletExplodePool is
    // set.
    int Bursts() {
        int n = 0;
        for (auto& ref : gm->bulletExplodePool->spawnedPool) n += ref && ref->activeSelf() ? 1 : 0;
        return n;
    }
    GameManager* gm = nullptr;
    WeaponSkillsSO exploding;
};

// The blast starts near z 9.5. The neighbour 2 units to the side is within the radius of 4, the
// one 20 units away is not. The struck stone ends at 90 and not 80, so the splash must leave out
// the target that took the direct hit.
TEST_F(Explosion, AStruckStoneIsDamagedOnceAndANeighbourGetsTheSplash) {
    auto* struck = Target<TasController>("Struck", {0, 0, 10});
    auto* near = Target<TasController>("Near", {2, 0, 10});
    auto* far = Target<TasController>("Far", {20, 0, 10});
    for (auto* s : {struck, near, far}) s->SetHealth(100);
    // The targets were just placed and no step has run, so their positions are pushed to the
    // physics by hand before the blast searches for colliders.
    engine::Physics::SyncTransforms();
    BulletController* b = Shoot(10, &exploding, {0, 0, 9.5f});
    b->OnTriggerEnter(ColliderOf(struck));
    EXPECT_EQ(struck->Health(), 90);
    EXPECT_EQ(near->Health(), 90);
    EXPECT_EQ(far->Health(), 100);
    EXPECT_FALSE(b->gameObject()->activeSelf());
    // The direct hit's small effect, and the neighbour's splash (it survives 7, so the big one).
    EXPECT_EQ(Shown("KutuHitVfx"), 1);
    EXPECT_EQ(Shown("KutuHitBuyuk_VFX"), 1);
    EXPECT_EQ(Bursts(), 1);
}

// A dummy is not left out of the blast as a stone is: 100 less 10 for the hit and 10 for the
// splash gives 80.
TEST_F(Explosion, ADummyStruckDirectlyIsHitThenCaughtByTheBlast) {
    auto* dummy = Target<DummyController>("Dummy", {0, 0, 10});
    dummy->Init(true, 100);
    engine::Physics::SyncTransforms();
    Shoot(10, &exploding, {0, 0, 9.5f})->OnTriggerEnter(ColliderOf(dummy));
    EXPECT_EQ(dummy->_currentHealth, 80);

    exploding.useExtraEffect = true;
    Shoot(10, &exploding, {0, 0, 9.5f})->OnTriggerEnter(ColliderOf(dummy));
    // Two more hits of 10 would leave 60, so the death comes from useExtraEffect and not from the
    // damage.
    EXPECT_TRUE(dummy->isDead);
}

// Both safes lose 5 once, from 30 to 25, so a missing pool costs only the burst and the struck
// safe is again left out of the splash. The single rock sound belongs to the direct hit, as the
// splash adds none.
TEST_F(Explosion, WithoutTheExplosionPoolTheBlastStillDamages) {
    gm->bulletExplodePool = nullptr;
    auto* safe = Target<KasaController>("Safe", {0, 0, 10});
    auto* other = Target<KasaController>("Other", {1, 0, 10});
    safe->SetHealth(30);
    other->SetHealth(30);
    engine::Physics::SyncTransforms();
    Shoot(5, &exploding, {0, 0, 9.5f})->OnTriggerEnter(ColliderOf(safe));
    EXPECT_EQ(safe->Health(), 25);
    EXPECT_EQ(other->Health(), 25);
    EXPECT_EQ(Played("RockHit_SFX"), 1);
    EXPECT_EQ(Shown("KutuHitVfx"), 1);  // the other safe's splash
}

}  // namespace
