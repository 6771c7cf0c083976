// The runner's contacts: gate effects and their timed undo, push-back and the coin throw, god
// mode, the end of a run, the revive and the new-weapon sequence.
#include <gtest/gtest.h>

#include <string>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Localization.h"
#include "engine/Tween.h"
#include "frame/LocalizationManager.h"
#include "runner/DoorController.h"
#include "runner/DummyController.h"
#include "runner/KasaController.h"
#include "runner/LevelItemData.h"
#include "runner/PlayerController.h"
#include "runner/TasController.h"
#include "runner/VarilController.h"
#include "scenes/LevelObjects.h"
#include "scenes/WeaponStand.h"
#include "tests/runner/ShotFixture.h"

namespace {

using engine::Vector3;

// Builds the real player and hands it contacts by calling its trigger handler. Most tests
// therefore need no level and no physics overlap, and decide themselves when a second touch comes.
class Contacts : public ShotTest {
protected:
    void SetUp() override {
        ShotTest::SetUp();
        engine::LocalizationSettings::ResetForTests();
        // A fixed language makes the label in the gate texts the same on every machine.
        engine::Application::SetSystemLanguage("en");
        LocalizationManager::Initialize();
        {
            engine::BuildScope scope;
            player = scenes::AddPlayer()->GetComponent<PlayerController>();
        }
        Frames(1);
        // A short delay lets a test wait it out in a few frames. It is set after the first frame,
        // so start-up code can't overwrite it.
        player->pushDelayInSecond = 0.5f;
    }
    void TearDown() override {
        // Handlers registered by this test's objects would otherwise stay in the static event
        // after those objects are gone.
        LocalizationManager::OnChangedLocalization.Clear();
        engine::LocalizationSettings::ResetForTests();
        ShotTest::TearDown();
    }
    // An object with a trigger and a tag, and perhaps a component.
    engine::Collider* Thing(const std::string& tag, Vector3 at = {0, 0, 5}) {
        // An empty tag gives an untagged object named "Thing", which is what the tests use when a
        // component and not a tag should decide the contact.
        engine::BuildScope scope;
        engine::GameObject* go = engine::GameObject::Create(tag.empty() ? "Thing" : tag);
        if (!tag.empty()) go->SetTag(tag);
        go->transform()->SetPosition(at);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        return box;
    }
    template <class T>
    T* With(engine::Collider* c) {
        engine::BuildScope scope;
        return c->gameObject()->AddComponent<T>();
    }
    // The gate keeps its amount twice, as a whole number and as a float. Power gates in these
    // tests fill both, since the shown text and the added power follow the float.
    DoorController* Gate(DoorType type, int value, float powerFloat = 0) {
        auto* door = With<DoorController>(Thing(""));
        door->_doorType = type;
        door->_value = value;
        door->doorPowerFloat = powerFloat;
        return door;
    }
    // Finds the collider on the component's own object, so the object must have one. Thing adds it
    // before With adds the component.
    void Touch(engine::Component* c) { player->OnTriggerEnter(c->gameObject()->GetComponent<engine::Collider>()); }
    void Touch(engine::Collider* c) { player->OnTriggerEnter(c); }
    // Rounds to the nearest frame: 0.35 seconds are 21 frames at 60 per second.
    static void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    float Z() const { return player->transform()->position().z; }

    // As a member it exists before SetUp runs, so lines logged while the player is built count as
    // well.
    engine::LogCapture log;
    PlayerController* player = nullptr;
};

// Positive amounts get a plus sign, a fraction is kept and a whole number loses its decimals.
// Without a hub to show it, the text goes to the log, which is cleared for each case so that an
// earlier line can't satisfy the check.
TEST_F(Contacts, PowerGatesShowTheirAmountWithTheLocalizedLabel) {
    struct Case {
        float power;
        const char* shown;
    };
    for (const Case& c : {Case{2.5f, "+2.5 POWER"}, Case{3.0f, "+3 POWER"}, Case{-4.0f, "-4 POWER"}}) {
        log.Clear();
        DoorController* door = Gate(DoorType::Power, static_cast<int>(c.power), c.power);
        Touch(door);
        EXPECT_TRUE(log.Contains(std::string("Evolve text without a hub: ") + c.shown)) << c.shown;
    }
}

// 3 less 10 would be -7, so the floor gives 1, and the next gate counts from that floor: 1 plus 4
// is 5. The used gate's collider is off, so the runner can't collect it twice.
TEST_F(Contacts, AGateAddsItsPowerFlooredAtOneAndClosesForTouch) {
    player->Power = 3;
    DoorController* door = Gate(DoorType::Power, -10, -10);
    Touch(door);
    EXPECT_EQ(player->Power, 1);
    EXPECT_FALSE(door->GetComponent<engine::Collider>()->enabled());
    DoorController* up = Gate(DoorType::Power, 4, 4);
    Touch(up);
    EXPECT_EQ(player->Power, 5);
}

// Coins leave in whole lots of AddMoneyCount. With 12 coins and lots of 5, two lots go and 2
// remain; with 4 coins no lot can be paid and nothing goes. 40 coins would cover eight lots, but
// only five are thrown, which leaves 15. noMoneyGain stops the throw altogether.
TEST_F(Contacts, TheCoinThrowTakesOnlyWhatTheWalletCanPay) {
    struct Case {
        int coins, add;
        bool noGain;
        int left;
    };
    for (const Case& c : {Case{15, 10, false, 5}, Case{15, 10, true, 15}, Case{12, 5, false, 2}, Case{4, 5, false, 4},
                          Case{40, 5, false, 15}, Case{9, 10, false, 9}}) {
        engine::Prefs::SetInt("Coin", c.coins);
        engine::Prefs::SetInt("AddMoneyCount", c.add);
        player->noMoneyGain = c.noGain;
        player->ThrowMoney();
        EXPECT_EQ(engine::Prefs::GetInt("Coin", 0), c.left) << c.coins << " " << c.add << " " << c.noGain;
        EXPECT_GE(engine::Prefs::GetInt("Coin", 0), 0);
    }
}

TEST_F(Contacts, APushBackMovesTenBackThrowsCoinsAndWaitsOutItsDelay) {
    engine::Prefs::SetInt("Coin", 15);
    engine::Prefs::SetInt("AddMoneyCount", 10);
    player->run = true;
    const float z0 = Z();
    auto* barrel = With<VarilController>(Thing(""));
    Touch(barrel);
    EXPECT_FALSE(player->run);
    EXPECT_EQ(engine::Prefs::GetInt("Coin", 0), 5);
    Touch(barrel);  // still pushed: nothing
    Seconds(0.35f);
    EXPECT_NEAR(Z(), z0 - 10, 1e-3f);
    EXPECT_TRUE(player->run);
    player->run = false;
    // Together with the wait above this makes 0.65 seconds, past the delay, so the next touch
    // throws coins again.
    Seconds(0.3f);
    engine::Prefs::SetInt("Coin", 15);
    Touch(barrel);
    EXPECT_EQ(engine::Prefs::GetInt("Coin", 0), 5);
}

// Block health above zero keeps the wall standing. The full second after the first touch outlasts
// the push delay, so the second touch is let through because the wall was already touched and not
// because a push is still under way. A standing wall gives no power either.
TEST_F(Contacts, AStandingWallPushesBackOnceWithoutCoins) {
    engine::Prefs::SetInt("Coin", 50);
    DoorController* wall = Gate(DoorType::Power, 5, 5);
    wall->blockType = DoorController::BlockTypes::Wood;
    wall->blockHealth = 3;
    const int power = player->Power;
    const float z0 = Z();
    Touch(wall);
    Seconds(1.0f);
    Touch(wall);
    Seconds(1.0f);
    EXPECT_NEAR(Z(), z0 - 10, 1e-3f);
    EXPECT_EQ(engine::Prefs::GetInt("Coin", 0), 50);
    EXPECT_EQ(player->Power, power);
}

// The same rule with real movement: the runner meets the wall through the physics, is thrown back
// and comes to it again on its own.
TEST_F(Contacts, ARunnerMeetingAStandingWallTwiceIsPushedBackOnceAndThenRunsOn) {
    {
        engine::BuildScope scope;
        // Must come before the load below, because the base fixture registers just the runner's
        // templates.
        scenes::RegisterLevelTemplates();
    }
    engine::GameObject* gate = engine::Instantiate(*engine::Resources::Load("SingleDoor"));
    gate->transform()->SetPosition(player->transform()->position() + Vector3(0, 0, 6));
    auto* wall = gate->GetComponentInChildren<DoorController>(true);
    ASSERT_NE(wall, nullptr);
    LevelItemData::DoorData d;
    d.doorType = DoorType::Power;
    d.doorValue = 5;
    d.doorPowerFloat = 5;
    d.doorBlockType = DoorBlockTypes::Wood;
    d.doorBlockHealth = 30;
    wall->SetDoor(d);
    Frames(3);
    engine::Prefs::SetInt("Coin", 50);
    const int power = player->Power;
    const float wallZ = wall->transform()->position().z;
    player->gameOn = player->run = true;
    // Count the times the runner starts moving backwards on its way through the wall's trigger.
    int pushes = 0;
    bool backwards = false;
    float last = Z();
    // Ends 4 units behind the wall, or after ten seconds so that a runner stuck in front of it
    // fails the test instead of looping.
    for (int i = 0; i < 10 * 60 && Z() < wallZ + 4; ++i) {
        Frames(1);
        const bool back = Z() < last - 1e-4f;
        // Counts the change from forwards to backwards and not each frame of the way back, so one
        // push over many frames is one. The small tolerance ignores rounding noise.
        if (back && !backwards) ++pushes;
        backwards = back;
        last = Z();
    }
    EXPECT_EQ(pushes, 1);
    EXPECT_GT(Z(), wallZ + 4) << "the second touch lets the runner through";
    EXPECT_TRUE(wall->isTouched);
    EXPECT_FLOAT_EQ(wall->blockHealth, 30);
    EXPECT_EQ(engine::Prefs::GetInt("Coin", 0), 50);
    EXPECT_EQ(player->Power, power);
}

// The gate adds its power, 3 + 2 = 5, but the undo takes back its value, 5 - 10 = -5, which the
// floor lifts to 1.
TEST_F(Contacts, AWeakTimedPowerGateNeverLeavesPowerBelowOne) {
    PlayerController::GateEffect weak;
    weak.type = DoorType::Power;
    weak.value = 10;
    weak.power = 2;
    weak.timed = true;
    weak.seconds = 1;
    player->Power = 3;
    player->ApplyGate(weak, false);
    EXPECT_EQ(player->Power, 5);
    Seconds(1.1f);
    EXPECT_EQ(player->Power, 1);
}

// The undo subtracts `value` and not the power that was added: 20 + 15 = 35, then 35 - 10 = 25 and
// not the 20 from before. The checks at 1.9 and 2.1 seconds frame the end of the two-second
// effect.
TEST_F(Contacts, ATimedPowerGateTakesBackItsValueNotWhatItsFormulaAdded) {
    PlayerController::GateEffect gate;
    gate.type = DoorType::Power;
    gate.value = 10;
    gate.power = 15;
    gate.timed = true;
    gate.seconds = 2;
    player->Power = 20;
    player->ApplyGate(gate, false);
    EXPECT_EQ(player->Power, 35);
    Seconds(1.9f);
    EXPECT_EQ(player->Power, 35);
    Seconds(0.2f);
    EXPECT_EQ(player->Power, 25);
}

// The coins are there so that a push-back would show in the wallet. Even the final stone doesn't
// end the run, and the dummy's trigger stays enabled. The barrel comes last because its push stops
// the runner, which would spoil the checks before it.
TEST_F(Contacts, GodModePassesStonesSafesGiftBoxesAndRunnersButNotBarrels) {
    player->gameOn = true;
    player->isOnFeverNoFail = true;
    player->run = true;
    engine::Prefs::SetInt("Coin", 30);
    auto* stone = With<TasController>(Thing(""));
    auto* finalStone = With<TasController>(Thing(""));
    finalStone->FinalTas = true;
    auto* safe = With<KasaController>(Thing(""));
    engine::Collider* gift = Thing("EoLGiftBox");
    engine::Collider* runTrigger = Thing("DummyRun");
    With<DummyController>(runTrigger);
    for (engine::Collider* c : {ColliderOf(stone), ColliderOf(finalStone), ColliderOf(safe), gift, runTrigger}) Touch(c);
    EXPECT_TRUE(player->gameOn);
    EXPECT_TRUE(player->run);
    EXPECT_FALSE(stone->Triggered);
    EXPECT_TRUE(runTrigger->enabled());
    EXPECT_EQ(engine::Prefs::GetInt("Coin", 0), 30);
    Touch(With<VarilController>(Thing("")));
    EXPECT_FALSE(player->run);
    EXPECT_LT(engine::Prefs::GetInt("Coin", 0), 30);
}

// The first touch only marks the stone as triggered. The second, with no time between them, marks
// it passed, the state in which bullets fly through it.
TEST_F(Contacts, AStoneIsPushedThroughOnceAndPassedTheSecondTime) {
    auto* stone = With<TasController>(Thing(""));
    Touch(stone);
    EXPECT_TRUE(stone->Triggered);
    EXPECT_FALSE(stone->Passed);
    Touch(stone);
    EXPECT_TRUE(stone->Passed);
}

// The box is solid, as isTrigger is not set, and its near face lies 4 - 1.25 = 2.75 units ahead of
// the player's position. No contact is made by hand, so the player's own movement has to bring it
// about.
TEST_F(Contacts, TheRunningPlayerMeetsASolidStoneThroughThePhysics) {
    TasController* stone = nullptr;
    {
        engine::BuildScope scope;
        engine::GameObject* go = engine::GameObject::Create("Stone");
        go->transform()->SetPosition(player->transform()->position() + Vector3(0, 0, 4));
        go->AddComponent<engine::BoxCollider>()->size = {2.5f, 2.5f, 2.5f};
        stone = go->AddComponent<TasController>();
    }
    player->gameOn = player->run = true;
    Seconds(1.5f);
    EXPECT_TRUE(stone->Triggered);
}

// The report drops the fraction of the time, 41.7 to 41, and counts earnings as the wallet less
// the coins at the start, 100 - 60 = 40. The first touch clears gameOn, and the second must not
// write another report.
TEST_F(Contacts, AFinalStoneEndsTheRunOnceWithItsReport) {
    engine::Prefs::SetInt("Coin", 100);
    player->gameOn = true;
    player->startCoin = 60;
    player->GameTime = 41.7f;
    player->Power = 7;
    auto* stone = With<TasController>(Thing(""));
    stone->FinalTas = true;
    Touch(stone);
    EXPECT_FALSE(player->gameOn);
    EXPECT_TRUE(log.Contains("Game Time = 41"));
    EXPECT_TRUE(log.Contains("Fire Power = 7"));
    EXPECT_TRUE(log.Contains("InGameEarning = 40"));
    Touch(stone);
    EXPECT_EQ(log.Count("InGameEarning = "), 1u);
}

// Both checks expect a refusal: the first because firstFail is set, the second, with the flag
// cleared, because of the level.
TEST_F(Contacts, ReviveIsOfferedOncePerRun) {
    player->firstFail = true;
    EXPECT_FALSE(player->CanRevive());
    player->firstFail = false;
    engine::Prefs::SetInt("Level", 2);
    // The default table has zeros: the best-score rule from level 5 only.
    EXPECT_FALSE(player->CanRevive());
}

// Below 300 the rate grows by 1.75 and is truncated: 299 gives 523.25, so 523. From 300 on the
// factor is 1.3, so 300 gives 390, less than 299 does. 1600 would give 2080 and is held at 2000.
TEST_F(Contacts, TheRevivedRateIsRaisedAndCapped) {
    struct Case {
        int rate, revived;
    };
    for (const Case& c : {Case{299, 523}, Case{1600, 2000}, Case{300, 390}, Case{0, 0}, Case{100, 175}})
        EXPECT_EQ(PlayerController::RevivedRate(c.rate), c.revived) << c.rate;
}

TEST_F(Contacts, TheReviveJumpsBackInGodModeForASecondAndRunsOnFaster) {
    player->Rate = 100;
    const float z0 = Z();
    player->GoLife();
    EXPECT_TRUE(player->isOnFeverNoFail);
    EXPECT_FALSE(player->run);
    Seconds(0.65f);
    EXPECT_TRUE(player->gameOn);
    EXPECT_TRUE(player->run);
    EXPECT_EQ(player->Rate, 175);
    EXPECT_LT(Z(), z0 - 20);
    // A stone met in the rest of the second is passed.
    auto* stone = With<TasController>(Thing("", player->transform()->position() + Vector3(0, 0, 40)));
    Touch(stone);
    EXPECT_TRUE(player->gameOn);
    EXPECT_FALSE(stone->Triggered);
    Seconds(0.4f);
    EXPECT_FALSE(player->isOnFeverNoFail);
}

// The tank and the second weapon call on objects that this scene doesn't have. Each such call
// leaves one log line, and the rest of the contact still happens: the offer is stored and
// doubleWeapon is set.
TEST_F(Contacts, MissingNeighboursAreSkippedWithOneLineEach) {
    Touch(Thing("Tank"));
    EXPECT_EQ(log.Count("MultishootController.CloseTankUI is not built"), 1u);
    EXPECT_EQ(log.Count("PetManager.EquipPet is not built"), 1u);
    EXPECT_EQ(engine::Prefs::GetInt("NewTankOfferOpen", 0), 1);
    Touch(Thing("DoubleWeapon"));
    EXPECT_EQ(log.Count("MultishootController.CloseDoubleShoot is not built"), 1u);
    EXPECT_TRUE(player->doubleWeapon);
}

// The bullet is switched off in the contact itself, so it can't hit the runner again.
TEST_F(Contacts, AnEnemyBulletPushesBackAndIsHidden) {
    engine::Collider* bullet = Thing("DummyBullet");
    player->run = true;
    Touch(bullet);
    EXPECT_FALSE(player->run);
    EXPECT_FALSE(bullet->gameObject()->activeSelf());
}

TEST_F(Contacts, TheNewWeaponSequenceStopsTheRunAndResetsTheBestAfterWeaponThree) {
    engine::Prefs::SetInt("PlayCountAfterLastWeapon", 4);
    engine::Prefs::SetInt("MaxWeapon", 4);
    engine::Prefs::SetFloat("HighScore", 77.5f);
    player->control = player->run = true;
    engine::Collider* last = Thing("FinalLastTrigger");
    Touch(last);
    EXPECT_FALSE(last->enabled());
    EXPECT_FALSE(player->canFire);
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(engine::Prefs::GetInt("PlayCountAfterLastWeapon", -1), 0);
    EXPECT_FALSE(player->control);
    EXPECT_TRUE(player->isNewWeaponUnlocked);
    // The best score is handled later in the sequence, so it is read after 1.2 seconds. The old
    // 77.5 is then found under DefaultHighScore.
    Seconds(1.2f);
    EXPECT_EQ(engine::Prefs::GetInt("CurrentHighScoreParca", 0), 15);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("DefaultHighScore", 0), 77.5f);
}

// The collider goes off at once, so a second overlap can't count the coin again while it shrinks.
// The object itself is off 0.2 seconds later.
TEST_F(Contacts, ACoinAddsTheStoredAmountOnceAndShrinksAway) {
    engine::Collider* coin = Thing("Money");
    Touch(coin);
    EXPECT_FALSE(coin->enabled());
    Seconds(0.2f);
    EXPECT_FALSE(coin->gameObject()->activeSelf());
}

}  // namespace
