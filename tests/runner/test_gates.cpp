// Gates built from the real templates, driven through their own entry points: a bullet-tagged
// collider entering, UpgradeValue, the texts.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/Application.h"
#include "engine/Localization.h"
#include "engine/PrefStore.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Graphic.h"
#include "frame/LocalizationManager.h"
#include "metagame/Tweeners.h"
#include "runner/BulletController.h"
#include "runner/DoorController.h"
#include "runner/DoorParts.h"
#include "scenes/LevelObjects.h"
#include "tests/engine/EngineFixture.h"

namespace {

using Data = LevelItemData::DoorData;

// Gives each test an in-memory preference store, English captions and freshly registered level
// templates. Tests call the gate's methods directly, so a hit needs no moving bullet and no
// physics step.
class GateTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // With a store in memory, the "Level" that a test sets stays out of the real preferences,
        // and TearDown drops it again.
        engine::Prefs::UseStore(std::make_unique<engine::MemoryPrefStore>());
        engine::LocalizationSettings::ResetForTests();
        engine::Application::SetSystemLanguage("en");
        LocalizationManager::Initialize();
        // The scope lasts until SetUp returns, so it covers the registration of the templates and
        // has ended before a test instantiates one.
        engine::BuildScope scope;
        scenes::RegisterLevelTemplates();
    }
    void TearDown() override {
        EngineTest::TearDown();
        // The event is static and outlives a test. Clearing it keeps a later language change from
        // reaching handlers that gates of this test left behind.
        LocalizationManager::OnChangedLocalization.Clear();
        engine::LocalizationSettings::ResetForTests();
        engine::Resources::ClearTemplates();
        engine::Prefs::UseStore(nullptr);
    }
    // Instantiates a template, hands the data to its first DoorController and then runs three
    // frames, so tests see a gate that has already had its updates. The template must be
    // registered and hold a DoorController, as neither is checked here. For "DoubleDoor" the
    // partner is reached through _otherDoor.
    DoorController* Make(const Data& data, const char* tpl = "SingleDoor") {
        engine::GameObject* go = engine::Instantiate(*engine::Resources::Load(tpl));
        auto* door = go->GetComponentInChildren<DoorController>(true);
        door->SetDoor(data);
        Frames(3);
        return door;
    }
    // The bullet has just a tag and a collider. A test that needs a BulletController adds it to
    // the returned collider's object.
    engine::Collider* Bullet() {
        engine::GameObject* b = engine::GameObject::Create("Bullet");
        b->SetTag("Bullet");
        return b->AddComponent<engine::SphereCollider>();
    }
    static std::string Text(const engine::Ref<engine::WorldText>& t) { return t ? t->text : std::string("<none>"); }
    // Tests for other kinds start from this record too and overwrite doorType or the flags they
    // need.
    static Data Rate(int value, float step) {
        Data d;
        d.doorType = DoorType::Rate;
        d.doorValue = value;
        d.doorIncreaseValue = step;
        d.doorCanIncreaseWhenHit = true;
        return d;
    }
};

TEST_F(GateTest, ATimedRateGateReadsItsSecondsFromTheTableOrTheBuiltInCaption) {
    DoorController* door = Make(Rate(10, 1));
    door->isTimedDoor = true;
    door->timeInSecond = 5;
    // The timed fields are changed after SetDoor has run, so the caption has to be redrawn by
    // hand.
    door->AdjustDoor();
    EXPECT_EQ(Text(door->_doorUpText), "FIRERATE\n for 5 seconds");
    // An empty string selects the built-in caption, which joins the number and "second" with no
    // space and no plural.
    door->forXSecondsString.clear();
    door->AdjustDoor();
    EXPECT_EQ(Text(door->_doorUpText), "FIRERATE\n for 5second");
}

struct PowerCase {
    float power;
    const char* shown;
};
class PowerText : public ::testing::TestWithParam<PowerCase> {};
TEST_P(PowerText, ShowsOneDecimalAndASign) { EXPECT_EQ(DoorController::PowerText(GetParam().power), GetParam().shown); }
// -0.0004 rounds to zero and must lose its minus sign, and zero is shown without a decimal while 2
// keeps one. 0.25 lies exactly between two tenths and is expected to take the even digit, 0.2.
INSTANTIATE_TEST_SUITE_P(Gate, PowerText,
                         ::testing::Values(PowerCase{0, "+0"}, PowerCase{-0.0004f, "+0"}, PowerCase{-1.5f, "-1.5"},
                                           PowerCase{2, "+2.0"}, PowerCase{0.25f, "+0.2"}));

TEST_F(GateTest, APowerGateOfMinusOneAndAHalfShowsTheRedFace) {
    Data d;
    d.doorType = DoorType::Power;
    // A power gate takes its number from doorPowerFloat, and the sign of that number picks the
    // face: below zero, negativeDoor is on and positiveDoor is off.
    d.doorPowerFloat = -1.5f;
    DoorController* door = Make(d);
    EXPECT_EQ(Text(door->_doorValueText), "-1.5");
    EXPECT_EQ(Text(door->_doorUpText), "POWER");
    EXPECT_FALSE(door->positiveDoor->activeSelf());
    EXPECT_TRUE(door->negativeDoor->activeSelf());
}

TEST_F(GateTest, AWallOfThirtyFallsAtZeroAndOpensOnTheFourthHit) {
    Data d = Rate(10, 1);
    d.doorBlockType = DoorBlockTypes::Wood;
    d.doorBlockHealth = 30;
    DoorController* door = Make(d);
    // Checked before the loop over the planks further down, which would pass without testing
    // anything if the list were empty.
    ASSERT_EQ(door->_activeBlockObjects.size(), 6u);
    // Each bullet takes 10 off. A health of 0 still counts as a standing wall: the fourth bullet
    // is absorbed as well, and only at -10 do hits reach the gate.
    const float expected[] = {20, 10, 0, -10};
    for (int i = 0; i < 4; ++i) {
        engine::Collider* b = Bullet();
        // In the last round the health is already 0 before this call, and the value must still
        // stay at 10.
        door->UpgradeValue();  // nothing while the wall stands
        door->OnTriggerEnter(b);
        EXPECT_FLOAT_EQ(door->blockHealth, expected[i]) << "hit " << i + 1;
        EXPECT_FALSE(b->gameObject()->activeSelf()) << "the wall absorbs bullet " << i + 1;
        EXPECT_EQ(door->Value(), 10) << "the gate behind the wall keeps its value";
    }
    // Every plank has come off by the hit that left 0.
    for (auto& p : door->_activeBlockObjects) EXPECT_FALSE(p->GetComponent<engine::Rigidbody>()->isKinematic);
    // The wall is now below zero, so both ways in work: UpgradeValue makes 10 into 11, and the
    // next bullet adds the step of 1 for 12.
    door->UpgradeValue();
    EXPECT_EQ(door->Value(), 11);
    engine::Collider* b = Bullet();
    door->OnTriggerEnter(b);
    EXPECT_EQ(door->Value(), 12);
}

TEST_F(GateTest, AWallWithoutHealthFallsApartAtItsFirstHitAndDividesNothing) {
    Data d = Rate(10, 1);
    d.doorBlockType = DoorBlockTypes::Brick;
    d.doorBlockHealth = 0;
    // With a maximum health of 0, a health bar computed as health over maximum would divide by
    // zero. The bar must end at a finite 0 instead.
    DoorController* door = Make(d);
    ASSERT_EQ(door->_maxBlockHealth, 0);
    ASSERT_EQ(door->_activeBlockObjects.size(), 12u);
    door->OnTriggerEnter(Bullet());
    // The frames give the bricks time to come off. Each of the twelve must be counted once in
    // droppedCount.
    Frames(30);
    for (auto& p : door->_activeBlockObjects) EXPECT_FALSE(p->GetComponent<engine::Rigidbody>()->isKinematic);
    EXPECT_EQ(door->droppedCount, 12);
    EXPECT_TRUE(std::isfinite(door->blockHealthImage->fillAmount()));
    EXPECT_FLOAT_EQ(door->blockHealthImage->fillAmount(), 0);
}

TEST_F(GateTest, AMetalWallTurnsOnEveryHitAndBreaksIntoPieces) {
    Data d = Rate(10, 1);
    d.doorBlockType = DoorBlockTypes::Metal;
    d.doorBlockHealth = 10;
    DoorController* door = Make(d);
    // One hit uses up the health of 10. The whole block is switched off and the broken pieces take
    // its place.
    door->OnTriggerEnter(Bullet());
    EXPECT_FALSE(door->metalBlock->activeSelf());
    ASSERT_TRUE(door->destroyedMetal->activeSelf());
    // The pieces have no parent any more, so moving the gate or switching it off does not take
    // them along.
    EXPECT_EQ(door->destroyedMetal->transform()->parent(), nullptr);
}

TEST_F(GateTest, StepsOfTwoPointSevenRaiseARateGateByTwoPerBullet) {
    // The step is cut to a whole number at each hit: 10, 12, 14. Summing the fractions first would
    // give 10 + 5.4, shown as 15.
    DoorController* door = Make(Rate(10, 2.7f));
    engine::Collider* b = Bullet();
    door->OnTriggerEnter(b);
    door->OnTriggerEnter(Bullet());
    EXPECT_EQ(door->Value(), 14);
    EXPECT_EQ(Text(door->_doorValueText), "+14");
    EXPECT_FALSE(b->gameObject()->activeSelf());
}

TEST_F(GateTest, FeverPickupsAndFixedGatesLetBulletsThrough) {
    Data fever = Rate(10, 1);
    // Rate leaves doorCanIncreaseWhenHit on, so here the pickup flag has to win over it. In both
    // cases the bullet must stay active as well as the value unchanged.
    fever.doorIsFeverPickup = true;
    Data fixed = Rate(10, 1);
    fixed.doorCanIncreaseWhenHit = false;
    for (const Data& d : {fever, fixed}) {
        DoorController* door = Make(d);
        engine::Collider* b = Bullet();
        door->OnTriggerEnter(b);
        EXPECT_EQ(door->Value(), 10);
        EXPECT_TRUE(b->gameObject()->activeSelf());
    }
}

TEST_F(GateTest, MoneyAndPowerGatesStepByTheirOwnAmounts) {
    Data money = Rate(10, 1);
    money.doorType = DoorType::Money;
    DoorController* m = Make(money, "MoneyDoor");
    m->OnTriggerEnter(Bullet());
    // The money gate rises by 2 although its record asks for a step of 1.
    EXPECT_EQ(m->Value(), 12);

    Data power;
    power.doorType = DoorType::Power;
    power.doorPowerFloat = 1.0f;
    power.doorIncreaseValue = 0.2f;
    power.doorCanIncreaseWhenHit = true;
    DoorController* p = Make(power);
    p->OnTriggerEnter(Bullet());
    EXPECT_FLOAT_EQ(p->doorPowerFloat, 1.2f);
    EXPECT_EQ(Text(p->_doorValueText), "+1.2");
}

TEST_F(GateTest, TheBonusGatesOwnStepThroughUpgradeValue) {
    DoorController* plain = Make(Rate(10, 3));
    // UpgradeValue does not use the record's step of 3 on a rate gate: a plain one gains 1, a
    // rewarded one gains 5.
    plain->UpgradeValue();
    EXPECT_EQ(plain->Value(), 11);
    EXPECT_EQ(Text(plain->_doorValueText), "+11");

    Data rewarded = Rate(10, 3);
    rewarded.doorRewardedDoor = true;
    DoorController* rv = Make(rewarded);
    rv->UpgradeValue();
    EXPECT_EQ(rv->Value(), 15);

    Data power;
    power.doorType = DoorType::Power;
    power.doorPowerFloat = 2;
    power.doorIncreaseValue = 0.1f;
    DoorController* p = Make(power);
    p->UpgradeValue();
    EXPECT_FLOAT_EQ(p->doorPowerFloat, 2.1f);

    Data multiplier;
    multiplier.doorType = DoorType::Multiplier;
    // A multiplier gate shows its sprite in place of the number, so the value text is switched
    // off.
    DoorController* mul = Make(multiplier);
    EXPECT_EQ(Text(mul->_doorUpText), "MULTIPLIER");
    EXPECT_TRUE(mul->_multiplierSprite->activeSelf());
    EXPECT_FALSE(mul->_doorValueText->gameObject()->activeSelf());
    EXPECT_EQ(mul->_meshRenderer->sharedMaterial()->name(), "GreenDoor");
}

TEST_F(GateTest, TheRewardedGateShakesAgainAtTheHitAfterItsTweenerEnds) {
    Data d = Rate(10, 1);
    d.doorRewardedDoor = true;
    DoorController* door = Make(d);
    ASSERT_TRUE(door->canShake);
    ASSERT_TRUE(door->_scaleTweener);
    engine::Transform* face = door->RewardedDoorGO->transform();
    // The resting scale is copied before the first hit, as the shake changes the transform it
    // comes from.
    const engine::Vector3 rest = face->localScale();
    door->OnTriggerEnter(Bullet());
    EXPECT_EQ(door->Value(), 15);
    // canShake is the lock on the shake: a hit clears it, and it comes back when the tween ends.
    // The value still grows by 5 at each hit, whether or not a shake starts.
    EXPECT_FALSE(door->canShake);
    Frames(3);
    EXPECT_GT(face->localScale().x, rest.x);
    door->OnTriggerEnter(Bullet());  // a hit during the shake does not start another
    EXPECT_EQ(door->Value(), 20);
    Frames(10);  // 0.22 s after the first hit
    EXPECT_TRUE(door->canShake);
    // A few more frames show that the lock stays open and that the face is back at its exact
    // resting size, before the next hit proves that the shake can start again.
    Frames(5);
    EXPECT_TRUE(door->canShake);
    EXPECT_FLOAT_EQ(face->localScale().x, rest.x);
    door->OnTriggerEnter(Bullet());
    EXPECT_FALSE(door->canShake);
    Frames(3);
    EXPECT_GT(face->localScale().x, rest.x);
}

TEST_F(GateTest, ARewardedRateGateGivesAtMostFourHundredAndDoublesAfterLevelEighty) {
    Data d = Rate(450, 1);
    d.doorRewardedDoor = true;
    DoorController* door = Make(d);
    // The cap applies to what the gate gives: 450 is cut to 400.
    EXPECT_FLOAT_EQ(door->GetRate(), 400);
    // Set before the second gate is made. 81 is the first level past eighty, where 30 becomes 60.
    engine::Prefs::SetInt("Level", 81);
    Data late = Rate(30, 1);
    late.doorRewardedDoor = true;
    EXPECT_EQ(Make(late)->Value(), 60);
}

TEST_F(GateTest, SideBulletsAreTakenOffTheEffect) {
    DoorController* door = Make(Rate(10, 2));
    for (bool side : {true, true, false}) {
        engine::Collider* b = Bullet();
        b->gameObject()->AddComponent<BulletController>()->multiBullet = side;
        door->OnTriggerEnter(b);
    }
    // All three bullets raise the value by 2, from 10 to 16, but the two side bullets are counted
    // and taken off the rate: 16 - 2 * 2 = 12.
    EXPECT_EQ(door->multiHitCount, 2);
    EXPECT_EQ(door->Value(), 16);
    EXPECT_FLOAT_EQ(door->GetRate(), 12);
}

TEST_F(GateTest, ARockTowerTakesItsHitsPerRockThenSinksAndLetsTheGateGrow) {
    Data d = Rate(10, 1);
    d.doorTowerType = DoorTowerTypes::Stone;
    d.doorRockHealth = 2;
    d.doorHitCountToBreakRock = 2;
    DoorController* door = Make(d);
    ASSERT_TRUE(door->rockObject);
    ASSERT_EQ(door->rocks.size(), 4u);
    const float raised = door->transform()->localPosition().y;
    // The tower holds the gate 3 units above its usual height of -6.16, and the gate comes down
    // once the last rock is broken.
    EXPECT_NEAR(raised, -6.16f + 3.0f, 1e-4);
    // Two hits per rock; the hit that breaks the last rock goes on to the gate.
    for (int hit = 1; hit <= 4; ++hit) {
        engine::Collider* b = Bullet();
        door->OnTriggerEnter(b);
        // Half a second per hit lets the rocks and the gate finish moving before the next bullet
        // and before the height is read.
        Frames(30);
        EXPECT_FALSE(b->gameObject()->activeSelf()) << hit;
        EXPECT_EQ(door->Value(), hit < 4 ? 10 : 11) << hit;
    }
    EXPECT_EQ(door->rockHealth, 0);
    EXPECT_EQ(door->towerType, DoorTowerTypes::None);
    EXPECT_NEAR(door->transform()->localPosition().y, -6.16f, 1e-3);
    EXPECT_FALSE(door->rocks[0]->activeSelf());
    EXPECT_FALSE(door->rocks[1]->activeSelf());
    door->OnTriggerEnter(Bullet());
    EXPECT_EQ(door->Value(), 12);
}

TEST_F(GateTest, AMovingGateCrossesBetweenItsTwoOffsets) {
    Data d = Rate(10, 1);
    d.doorCanMove = true;
    d.doorRightStart = true;
    d.doorMoveTime = 2;
    DoorController* door = Make(d);
    Frames(60);  // 1 s: half way to the left
    // Make has already run three frames, so the gate is slightly past the middle. The tolerance of
    // 0.3 absorbs that, and also the turn at the far end, which these frames just pass.
    EXPECT_NEAR(door->transform()->position().x, 0, 0.3);
    Frames(62);
    EXPECT_NEAR(door->transform()->position().x, -3, 0.3);
}

TEST_F(GateTest, ALanguageChangeRedrawsTheCaption) {
    DoorController* door = Make(Rate(10, 1));
    // No frame is run and AdjustDoor is not called: the gate itself reacts to the change while the
    // locale is being set.
    ASSERT_TRUE(LocalizationManager::SetSelectedLocale("tr"));
    EXPECT_EQ(Text(door->_doorUpText), "ATEŞ HIZI");
}

TEST_F(GateTest, PassingMovesBothGatesDownAndSwitchesThemOff) {
    DoorController* left = Make(Rate(10, 1), "DoubleDoor");
    DoorController* right = left->_otherDoor.get();
    ASSERT_NE(right, nullptr);
    left->CloseDoor();
    // Checked before any frame runs: the partner's collider must be off at once, or the runner
    // could touch the second gate as well. The objects themselves go off a few frames later.
    EXPECT_FALSE(right->GetComponent<engine::BoxCollider>()->enabled());
    Frames(10);
    EXPECT_FALSE(left->gameObject()->activeSelf());
    EXPECT_FALSE(right->gameObject()->activeSelf());
}

}  // namespace
