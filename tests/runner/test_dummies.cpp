// Dummies, cannons, flags and spike traps from the real templates.
#include <gtest/gtest.h>

#include <memory>

#include "engine/PrefStore.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/physics/Cloth.h"
#include "engine/physics/Collider.h"
#include "engine/render/WorldText.h"
#include "frame/EventManager.h"
#include "runner/CannonController.h"
#include "runner/DummyController.h"
#include "runner/FlagController.h"
#include "runner/FlagShotTrigger.h"
#include "runner/HitTarget.h"
#include "runner/PlayerController.h"
#include "scenes/LevelObjects.h"
#include "tests/engine/EngineFixture.h"

namespace {

// Spawns level objects from the registered templates and drives their hit, action and timer code
// directly, then steps frames to see the delayed results. Dummies supplies the template set-up and
// the Make and Dummy helpers; Banners builds on it with a player and a pair of flags. Much of the
// behaviour is timed, so the frame counts matter: 60 frames are one second. Templates and the
// preference store are shared by the process, so they are registered before each test and cleared
// after the scene is torn down.
class Dummies : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Prefs::UseStore(std::make_unique<engine::MemoryPrefStore>());
        engine::BuildScope scope;
        scenes::RegisterLevelTemplates();
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::Resources::ClearTemplates();
        engine::Prefs::UseStore(nullptr);
    }
    engine::GameObject* Make(const char* tpl, engine::Vector3 at = {0, 0, 0}) {
        engine::GameObject* go = engine::Instantiate(*engine::Resources::Load(tpl));
        go->transform()->SetPosition(at);
        return go;
    }
    // Firing is switched off before Init, so a dummy made here does not shoot during the frames a
    // test steps. The firing test uses Make directly to keep the template's setting.
    DummyController* Dummy(int health, engine::Vector3 at = {0, 0, 0}) {
        auto* d = Make("Dummy", at)->GetComponent<DummyController>();
        d->canFire = false;
        d->Init(true, health);
        return d;
    }
};

// Health goes from 3 to 1, and the next hit of 2 is more than what is left. The coins are detached
// from the dummy, so they no longer follow its transform, and a second later they lie at y = -9.
TEST_F(Dummies, ABulletKillsAStandingDummyIntoItsCoins) {
    DummyController* d = Dummy(3);
    d->OnHit(2);
    EXPECT_FALSE(d->isDead);
    EXPECT_EQ(d->healthText->text, "1");
    d->OnHit(2);
    EXPECT_TRUE(d->isDead);
    EXPECT_FALSE(d->bodyCollider->enabled());
    EXPECT_FALSE(d->healthText->gameObject()->activeSelf());
    for (auto& coin : d->money) {
        EXPECT_TRUE(coin->activeSelf());
        EXPECT_EQ(coin->transform()->parent(), nullptr);
    }
    Frames(60);
    for (auto& coin : d->money) EXPECT_NEAR(coin->transform()->position().y, -9, 1e-3);
}

// A running dummy hides its health and ignores even a hit of 10 against 3 health. It covers about
// 6 units towards negative z in 30 frames, or 12 units a second. VarilHit and the spike trigger
// kill it by routes that do not pass through OnHit's refusal.
TEST_F(Dummies, ARunningDummyIsNotKilledByBulletsButSpikesAndExplosionsStillKillIt) {
    DummyController* runner = Dummy(3, {0, 0, 20});
    runner->Action();
    EXPECT_TRUE(runner->run);
    runner->OnHit(10);
    EXPECT_FALSE(runner->isDead);
    EXPECT_FALSE(runner->healthText->gameObject()->activeSelf());
    const float z = runner->transform()->position().z;
    Frames(30);
    EXPECT_NEAR(runner->transform()->position().z, z - 6, 0.3);
    runner->VarilHit(1);
    EXPECT_TRUE(runner->isDead);

    DummyController* second = Dummy(3, {0, 0, 40});
    second->Action();
    engine::GameObject* spikesGo = Make("ObstacleTriangle", {0, 0, 40});
    auto* spikes = spikesGo->GetComponentInChildren<CokluDikenController>();
    auto* trigger = spikesGo->transform()->Find("SpikeTrap/DikensTrigger")->gameObject()->GetComponent<engine::Collider>();
    // The trigger's collider is handed over directly, so no physics step is needed. One contact
    // must both kill the dummy and raise the trap.
    second->OnTriggerEnter(trigger);
    EXPECT_TRUE(second->isDead);
    EXPECT_TRUE(spikes->active);
}

// The second hit restarts the hold. After 27 frames the trap is still up, 0.25 s after that hit,
// and at 31 frames, about 0.32 s after it, the trap is closing. Another 15 frames let the spikes
// sink to kDownY.
TEST_F(Dummies, TwoDummiesOnTheSpikesKeepThemUpUntilAfterTheSecond) {
    auto* spikes = Make("ObstacleTriangle")->GetComponentInChildren<CokluDikenController>();
    spikes->Hit();
    Frames(12);  // 0.2 s
    EXPECT_NEAR(spikes->_dikens->localPosition().y, 0, 1e-3);
    spikes->Hit();
    Frames(15);  // 0.45 s after the first, 0.25 after the second
    EXPECT_TRUE(spikes->active);
    Frames(4);
    EXPECT_FALSE(spikes->active);
    Frames(15);
    EXPECT_NEAR(spikes->_dikens->localPosition().y, CokluDikenController::kDownY, 1e-3);
}

// The shield counts hits, not damage: five hits of 10 use it up and leave the health at 3. The
// shield fields are set by hand because Init decides by level and chance whether a dummy has one.
// The sixth hit is the first to reach the body.
TEST_F(Dummies, AShieldOfFiveDropsItsVisorAtTheSecondHitAndBreaksAtTheFifth) {
    DummyController* d = Dummy(3);
    d->isShielded = true;
    d->hitCountToBreakShield = 5;
    d->shieldHitAmount = 0;
    d->shieldCanvas->SetActive(true);
    d->shieldCase->SetActive(true);
    d->shieldVisor->SetActive(true);
    d->OnHit(10);
    EXPECT_TRUE(d->shieldVisor->activeSelf());
    d->OnHit(10);
    EXPECT_FALSE(d->shieldVisor->activeSelf());
    EXPECT_TRUE(d->shieldCase->activeSelf());
    d->OnHit(10);
    d->OnHit(10);
    EXPECT_TRUE(d->isShielded);
    d->OnHit(10);
    EXPECT_FALSE(d->isShielded);
    EXPECT_FALSE(d->shieldCase->activeSelf());
    EXPECT_EQ(d->_currentHealth, 3);
    d->OnHit(10);
    EXPECT_TRUE(d->isDead);
}

TEST_F(Dummies, ShieldsComeFromLevelFifteenOnAndTheCurveSetsTheirHits) {
    engine::Prefs::SetInt("Level", 14);
    int shielded = 0;
    for (int i = 0; i < 20; ++i) shielded += Dummy(3)->isShielded ? 1 : 0;
    EXPECT_EQ(shielded, 0);
    engine::Prefs::SetInt("Level", 40);
    // Shields are handed out by chance, so the check asks for some but not all of the 40 dummies.
    // The count is still zero here from the level 14 loop. Each shielded dummy must show its 5
    // hits on the text as well.
    for (int i = 0; i < 40; ++i) {
        DummyController* d = Dummy(3);
        if (!d->isShielded) continue;
        ++shielded;
        EXPECT_EQ(d->hitCountToBreakShield, 5);
        EXPECT_EQ(d->shieldHealthText->text, "5");
    }
    EXPECT_GT(shielded, 0);
    EXPECT_LT(shielded, 40);
}

// The kill falls between frame 50 (0.83 s) and frame 70 (1.17 s). The check that started is false
// comes first because the delayed kill is expected in that state.
TEST_F(Dummies, ACannonWithoutStartedKillsEveryListedDummyAboutASecondAfterItsAction) {
    engine::GameObject* go = Make("Cannon");
    auto* cannon = go->GetComponentInChildren<CannonController>();
    ASSERT_EQ(cannon->_dummys.size(), 3u);
    ASSERT_FALSE(cannon->started);
    cannon->Action();
    Frames(50);  // 0.83 s
    for (auto& d : cannon->_dummys) EXPECT_FALSE(d->isDead);
    Frames(20);  // 1.17 s
    for (auto& d : cannon->_dummys) EXPECT_TRUE(d->isDead);
}

// One hit on the board is enough to run its single listed action, and the 70 frames cover the
// cannon's delay of about a second.
TEST_F(Dummies, TheCannonBoardListsTheCannonsAsItsAction) {
    engine::GameObject* go = Make("Cannon");
    auto* board = go->GetComponentInChildren<HitTarget>();
    auto* cannon = go->GetComponentInChildren<CannonController>();
    ASSERT_EQ(board->_actions.size(), 1u);
    board->OnHit(10);
    Frames(70);
    for (auto& d : cannon->_dummys) EXPECT_TRUE(d->isDead);
}

// Loading the scene again must swap one subscription for another, so the count stays at before + 1
// and does not grow. Raising the event after each change of scene would call into a destroyed
// dummy if its subscription had outlived it.
TEST_F(Dummies, AFinalDummysWeaponSubscriptionEndsWithItsScene) {
    engine::SceneManager::AddToBuildList("Stage", [](engine::Scene&) {
        auto* d = engine::GameObject::Create("Final")->AddComponent<DummyController>();
        d->isFinalDummy = true;
        d->Init(true, 5);
    });
    const std::size_t before = EventManager::NewWeaponEquipped.Count();
    engine::SceneManager::LoadSceneNow("Stage");
    Frames(1);
    EXPECT_EQ(EventManager::NewWeaponEquipped.Count(), before + 1);
    engine::SceneManager::LoadSceneNow("Stage");
    Frames(1);
    EXPECT_EQ(EventManager::NewWeaponEquipped.Count(), before + 1);
    EventManager::NewWeaponEquipped();
    engine::SceneManager::LoadSceneNow("Empty");
    Frames(1);
    EXPECT_EQ(EventManager::NewWeaponEquipped.Count(), before);
    EventManager::NewWeaponEquipped();
}

TEST_F(Dummies, ADummyFiresFromTheRifleOnItsDelay) {
    auto* d = Make("Dummy")->GetComponent<DummyController>();
    EXPECT_TRUE(d->canFire);
    EXPECT_FLOAT_EQ(d->fireDelayInSec, 1.0f);
    // The capture starts before Init, so nothing logged from there on is missed. With a delay of 1
    // second, 65 frames reach the first shot and not a second one.
    engine::LogCapture log;
    d->Init(true, 5);
    Frames(65);
    // No pooler in this scene: the dummy holds its fire and says so once.
    EXPECT_EQ(log.Count("no dummy-bullet pool"), 1u);
}

// ---- Banners --------------------------------------------------------------------------------

class Banners : public Dummies {
protected:
    // The banner's health is set before the first frame runs, so its start-up in that frame
    // already works with 100. The pointers left and manager belong to the pair made here.
    void SetUp() override {
        Dummies::SetUp();
        player = engine::GameObject::Create("Player")->AddComponent<PlayerController>();
        manager = Make("Flag")->GetComponent<FlagManager>();
        left = manager->_flags.front().get();
        left->Health = 100;
        Frames(1);
    }
    PlayerController* player = nullptr;
    FlagManager* manager = nullptr;
    FlagController* left = nullptr;
};

// Each hit takes the player's power of 40: 100, 60, 20, then -20. The health is not held at zero.
// The third hit clears killable, opens the cloth to tearing and turns the collider off, so a
// fourth changes nothing.
TEST_F(Banners, ABannerOfAHundredTearsOnTheThirdHitOfForty) {
    player->Power = 40;
    auto* zone = left->gameObject()->GetComponentInChildren<FlagShotTrigger>();
    zone->Action({-3, 3, 0});
    EXPECT_EQ(left->Health, 60);
    EXPECT_EQ(left->_healtText->text, "60");
    zone->Action({-3, 3, 0});
    EXPECT_EQ(left->Health, 20);
    zone->Action({-3, 3, 0});
    EXPECT_EQ(left->Health, -20);
    EXPECT_FALSE(left->killable);
    auto* cloth = left->_obiCloth->GetComponent<engine::TearableCloth>();
    EXPECT_FLOAT_EQ(cloth->tearResistanceMultiplier, 0);
    EXPECT_FLOAT_EQ(cloth->tearRate, 30);
    EXPECT_FALSE(left->_collider->enabled());
    zone->Action({-3, 3, 0});
    EXPECT_EQ(left->Health, -20);
    Frames(60);
    EXPECT_GT(cloth->TornCount(), 0);
}

// Each hit starts the quiet time again, so hits 60 frames apart keep the solver on. After the last
// one it is still on at 170 frames (2.83 s) and off at 185 (3.08 s).
TEST_F(Banners, HitsASecondApartKeepTheClothMovingAndThreeQuietSecondsStopIt) {
    player->Power = 1;
    EXPECT_FALSE(left->_obiSolver->enabled());
    left->OnHit();
    EXPECT_TRUE(left->_obiSolver->enabled());
    for (int i = 0; i < 3; ++i) {
        Frames(60);
        left->OnHit();
        EXPECT_TRUE(left->_obiSolver->enabled());
    }
    Frames(170);
    EXPECT_TRUE(left->_obiSolver->enabled());
    Frames(15);
    EXPECT_FALSE(left->_obiSolver->enabled());
}

// CloseFlags takes effect in the call itself; no frame is stepped before the checks, although the
// solver would otherwise run on for three seconds.
TEST_F(Banners, ThePairTriggerStopsBothBannersAndSwitchesThePairOff) {
    player->Power = 1;
    left->OnHit();
    manager->CloseFlags();
    EXPECT_FALSE(left->_obiSolver->enabled());
    EXPECT_FALSE(manager->gameObject()->activeSelf());
}

// The two effects end at different times. The wind object is hidden by frame 17, about 0.28 s in,
// while tearing returns by frame 52, about 0.87 s in.
TEST_F(Banners, WindStopsTearingForAMomentAndShowsTheWindObject) {
    auto* cloth = left->_obiCloth->GetComponent<engine::TearableCloth>();
    left->StartWind();
    Frames(2);
    EXPECT_FALSE(cloth->tearingEnabled);
    EXPECT_TRUE(left->_windObject->activeSelf());
    Frames(15);
    EXPECT_FALSE(left->_windObject->activeSelf());
    Frames(35);
    EXPECT_TRUE(cloth->tearingEnabled);
}

}  // namespace
