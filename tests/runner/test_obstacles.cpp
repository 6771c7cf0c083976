// Stones, safes, barrels, gift boxes, targets and platforms from the real templates, hit through
// their own entry points.
#include <gtest/gtest.h>

#include <memory>

#include "engine/PrefStore.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldText.h"
#include "frame/UIManager.h"
#include "runner/DummyController.h"
#include "runner/GiftBoxController.h"
#include "runner/HitTarget.h"
#include "runner/KasaController.h"
#include "runner/TasController.h"
#include "runner/VarilController.h"
#include "scenes/LevelObjects.h"
#include "tests/engine/EngineFixture.h"

namespace {

// Obstacles are created from the registered level templates, given health through Init, and then
// hit by calling OnHit or their delayed and blast entry points. Damage lowers the health at once,
// while handles, chests, coins and platform leaves need frames to finish, so many checks come in
// pairs around a wait. The barrel test also depends on physics, which has to fill the barrel's
// lists of neighbours before it breaks.
class Obstacles : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Prefs::UseStore(std::make_unique<engine::MemoryPrefStore>());
        engine::BuildScope scope;
        scenes::RegisterLevelTemplates();
    }
    void TearDown() override {
        EngineTest::TearDown();
        // The template registry and the preference store are global, so both are emptied here to
        // keep one test from affecting the next.
        engine::Resources::ClearTemplates();
        engine::Prefs::UseStore(nullptr);
    }
    // The component may sit on a child, so it is searched for from the root down, and null comes
    // back if the template has none. The position is given to the root, which takes the children
    // along.
    template <class T>
    T* Make(const char* tpl, engine::Vector3 at = {0, 0, 0}) {
        engine::GameObject* go = engine::Instantiate(*engine::Resources::Load(tpl));
        go->transform()->SetPosition(at);
        return go->GetComponentInChildren<T>(true);
    }
    static int ShownCoins(const TasController& s) {
        int n = 0;
        for (auto& c : s._moneyArray) n += c->activeSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(Obstacles, AStoneCracksAtHalfItsHealthAndBreaksAtZero) {
    auto* stone = Make<TasController>("Tas");
    // The coin count is set before Init, because Init decides from it which coins are shown.
    stone->moneyCount = 2;
    stone->Init(true, 10);
    EXPECT_EQ(ShownCoins(*stone), 2);
    // Health goes from 10 to 6, still above the half at 5. The next hit of 2 brings it to 4, which
    // swaps the whole mesh for the cracked one.
    stone->OnHit(4);
    EXPECT_EQ(stone->Health(), 6);
    EXPECT_EQ(stone->_healthText->text, "6");
    EXPECT_FALSE(stone->_kirikTas->activeSelf());
    EXPECT_TRUE(stone->first);
    // The coins came loose at the first hit, as dynamic bodies.
    EXPECT_FALSE(stone->_moneyArray[0]->GetComponent<engine::Rigidbody>()->isKinematic);
    EXPECT_FALSE(stone->_moneyArray[3]->activeSelf());
    stone->OnHit(2);
    EXPECT_TRUE(stone->_kirikTas->activeSelf());
    EXPECT_FALSE(stone->_meshRenderer->enabled());
    // Damage 4 would use up the remaining 4 health, but the stone has already been hit, so the
    // single-bullet check says no. An untouched stone with health equal to the damage gets a yes
    // in the chest test.
    EXPECT_FALSE(stone->TekMermiKontrol(4));
    stone->OnHit(4);
    EXPECT_FALSE(stone->gameObject()->activeSelf());
    // The coins are detached from the stone before it is switched off; as its children they would
    // vanish with it.
    EXPECT_EQ(stone->_moneyTransform->parent(), nullptr);
}

TEST_F(Obstacles, ARecordOfSevenCoinsShowsFour) {
    auto* stone = Make<TasController>("Tas");
    stone->moneyCount = 7;
    stone->Init(true, 10);
    // The stone has room for four coins, and the stored count is cut down as well, not just the
    // display.
    EXPECT_EQ(stone->moneyCount, 4);
    EXPECT_EQ(ShownCoins(*stone), 4);
}

TEST_F(Obstacles, AChestStoneShowsItsChestAndThrowsItWhenItBreaks) {
    auto* stone = Make<TasController>("Tas");
    stone->_kasaliTas = true;
    stone->moneyCount = 3;
    stone->Init(true, 5);
    EXPECT_TRUE(stone->_sandik->activeSelf());
    EXPECT_EQ(ShownCoins(*stone), 0);
    EXPECT_TRUE(stone->TekMermiKontrol(5));
    // The pointer is taken first and followed after the break, when the chest no longer hangs
    // under the stone and hides itself some time later.
    engine::Transform* chest = stone->_sandik->transform();
    stone->OnHit(5);
    EXPECT_FALSE(stone->gameObject()->activeSelf());
    EXPECT_EQ(chest->parent(), nullptr);
    Frames(50);
    EXPECT_FALSE(chest->gameObject()->activeSelf());
}

TEST_F(Obstacles, TheBurstHitBreaksAStoneAtOnceAfterItsDelay) {
    auto* stone = Make<TasController>("Tas");
    stone->Init(true, 40);
    stone->DelayDead();
    // The delay lies between 6 and 12 frames: after the first wait the stone still stands, after
    // the second it is gone, whatever its health.
    Frames(6);
    EXPECT_TRUE(stone->gameObject()->activeSelf());
    Frames(6);
    EXPECT_FALSE(stone->gameObject()->activeSelf());
}

TEST_F(Obstacles, ASafeSpinsItsHandleOnAHitAndJumpsAwayWhenItBursts) {
    auto* safe = Make<KasaController>("Kasa");
    safe->Init(true, 10);
    // Chooses model 3 of the safe, so the handle checked below must be the one with the same
    // index.
    safe->AdjustKasa(3);
    EXPECT_FALSE(safe->_kasaArray[0]->activeSelf());
    EXPECT_TRUE(safe->_kasaArray[3]->activeSelf());
    const engine::Quaternion before = safe->_kol[3]->localRotation();
    safe->OnHit(4);
    EXPECT_EQ(safe->_healthText->text, "6");
    Frames(6);
    EXPECT_NE(safe->_kol[3]->localRotation(), before);
    // 18 frames after the hit the spin is over; five more frames must leave the handle exactly
    // where it is.
    Frames(12);
    const engine::Quaternion settled = safe->_kol[3]->localRotation();
    Frames(5);
    EXPECT_EQ(safe->_kol[3]->localRotation(), settled);
    safe->OnHit(6);
    // The burst safe stays active for its jump, still visible at 20 frames and switched off by 50.
    Frames(20);
    EXPECT_TRUE(safe->gameObject()->activeSelf());
    Frames(30);
    EXPECT_FALSE(safe->gameObject()->activeSelf());
}

TEST_F(Obstacles, ABarrelBreaksTheStonesAndKillsTheLivingDummiesInReach) {
    auto* barrel = Make<VarilController>("Varil");
    // Two hits of 2 against a health of 3 leave 1 and then overshoot, so the barrel has to break
    // below zero too.
    barrel->health = 3;
    auto* stone = Make<TasController>("Tas", {4, 0, 0});
    stone->Init(true, 50);
    auto* farStone = Make<TasController>("Tas", {0, 0, 30});
    farStone->Init(true, 50);
    auto* dummy = Make<DummyController>("Dummy", {-5, 0, 0});
    dummy->canFire = false;
    dummy->Init(true, 20);
    // Its run trigger reaches within 10 of the barrel, its body does not.
    auto* ahead = Make<DummyController>("Dummy", {0, 0, -20});
    ahead->canFire = false;
    ahead->Init(true, 20);
    auto* dead = Make<DummyController>("Dummy", {0, 0, 5});
    dead->canFire = false;
    dead->Init(true, 20);
    // The barrel learns its neighbours from trigger contacts, which need a few physics steps. The
    // near stone and the dummies at distance 5 are listed; the far stone and the dummy 20 away are
    // not.
    Frames(3);
    ASSERT_EQ(barrel->_tasTriggers.size(), 1u);
    ASSERT_EQ(barrel->_dummyTriggers.size(), 2u);
    // Listed alive, dead before the barrel goes.
    dead->VarilHitNoFly(1);
    barrel->OnHit(2);
    EXPECT_EQ(barrel->_healthText->text, "1");
    barrel->OnHit(2);
    EXPECT_FALSE(barrel->gameObject()->activeSelf());
    EXPECT_FALSE(stone->gameObject()->activeSelf());
    EXPECT_TRUE(farStone->gameObject()->activeSelf());
    EXPECT_TRUE(dummy->isDead);
    EXPECT_FALSE(ahead->isDead);
    EXPECT_EQ(dead->_currentHealth, 0);  // skipped: already dead
}

TEST_F(Obstacles, AGiftBoxThatBreaksAtOncePaysItsCoins) {
    auto* ui = engine::GameObject::Create("UI")->AddComponent<UIManager>();
    ASSERT_NE(ui, nullptr);
    auto* gift = Make<GiftBoxController>("GiftBox");
    gift->Init(true, 3, 2);
    gift->OnHit(5);
    EXPECT_EQ(engine::Prefs::GetInt("Coin", 0), 0);  // one frame later
    Frames(2);
    // 5 * 1 * 2 = 10 coins, paid a frame after the break. The second hit arrives while the box is
    // still active and must not pay again.
    EXPECT_EQ(engine::Prefs::GetInt("Coin", 0), 5 * 1 * 2);
    gift->OnHit(5);
    Frames(2);
    EXPECT_EQ(engine::Prefs::GetInt("Coin", 0), 10);
    Frames(60);
    EXPECT_FALSE(gift->gameObject()->activeSelf());
}

TEST_F(Obstacles, ATargetOpensBothPlatformsInOrderAtItsFallAndIgnoresLaterBullets) {
    auto* target = Make<HitTarget>("Target");
    Frames(1);
    ASSERT_EQ(target->_actions.size(), 2u);
    // The target holds its actions through a base type; the casts confirm that both are platforms
    // and give access to their leaves.
    auto* first = dynamic_cast<HitablePlatform*>(target->_actions[0].get());
    auto* second = dynamic_cast<HitablePlatform*>(target->_actions[1].get());
    ASSERT_TRUE(first && second);
    target->OnHit(5);
    // Starting from 12, a hit of 5 leaves 7, and the following hit of 7 ends exactly at zero.
    EXPECT_EQ(target->Health, 7);
    EXPECT_FALSE(target->Deaded);
    target->OnHit(7);
    EXPECT_TRUE(target->Deaded);
    Frames(48);  // the leaves open in 0.7 s
    EXPECT_NEAR(first->_backGO->localEulerAngles().x, 90, 1);
    EXPECT_NEAR(second->_backGO->localEulerAngles().x, 90, 1);
    target->OnHit(5);
    EXPECT_EQ(target->Health, 0);
    // The platforms do not stay open: after this wait the first one has stopped and its leaf is
    // back at 0 degrees.
    Frames(120);
    EXPECT_TRUE(first->stoped);
    EXPECT_NEAR(first->_backGO->localEulerAngles().x, 0, 1);
}

}  // namespace
