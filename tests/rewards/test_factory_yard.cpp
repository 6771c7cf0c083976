/*
 * Tests the yard machine, the coin popups, the money text and tap selection on small objects built
 * by hand. SetUp() provides a pooled popup and a canvas with a UIManager, and Machine() adds a
 * machine with two prices and three looks. The parts share their state through Prefs, so tests
 * seed the wallet and levels there and run two frames before judging. Where MakeHall() has made a
 * FactoryManager, "Coin" and "CoinF" move together; without it popups change "Coin" alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "frame/ObjectPooler.h"
#include "rewards/factory/MetaUI.h"
#include "rewards/factory/YardMachines.h"
#include "tests/rewards/FactoryFixture.h"

namespace {

class YardTest : public FactoryTest {
protected:
    void SetUp() override {
        FactoryTest::SetUp();
        // Registered before the pooler is built, because the pool below refers to this template by
        // name.
        engine::Resources::RegisterTemplate("TestCoinPopup", [](engine::GameObject& root) {
            engine::EnsureRectTransform(&root);
            auto* p = root.AddComponent<CoinPopup>();
            p->_moneyText = root.AddComponent<engine::Text>();
        });
        // The scope stays open to the end of SetUp(), so the fields assigned after each
        // AddComponent() are in place before it closes.
        engine::BuildScope scope;
        auto* pooler = engine::GameObject::Create("ObjectPooler")->AddComponent<ObjectPooler>();
        pooler->metaLevel = true;
        pooler->pools = {{"MoneyPopUp", "TestCoinPopup", 3, true}};
        engine::GameObject* canvas = engine::GameObject::Create("FactoryCanvas");
        ui = canvas->AddComponent<Meta::UIManager>();
        ui->_coinText = engine::GameObject::Create("CoinText")->AddComponent<engine::Text>();
    }
    void TearDown() override {
        // Templates are registered by name outside the test object, so they are dropped here and
        // do not carry over into the next test.
        engine::Resources::ClearTemplates();
        FactoryTest::TearDown();
    }
    // Builds a machine whose saved level is `level`. The value -2 means that nothing is stored,
    // which gives a machine not yet bought; 0 to 2 are bought levels. `unlockLevel` is the run
    // level from which the machine can be bought.
    Meta::PcMachine* Machine(int level, int unlockLevel = 11) {
        // Stored before the component exists, so the machine finds its level when it starts.
        if (level > -2) engine::Prefs::SetInt("PcMachineLevel", level);
        engine::BuildScope scope;
        engine::GameObject* go = engine::GameObject::Create("PcMachine");
        go->AddComponent<engine::BoxCollider>()->size = {2.4f, 2, 2.4f};
        auto* m = go->AddComponent<Meta::PcMachine>();
        // One price for each step between looks: level 0 to 1 costs 100, and level 1 to 2 costs
        // 400.
        m->_buyMoneys = {100, 400};
        m->Level = unlockLevel;
        m->coinLevel = 5;
        m->_dots = engine::GameObject::Create("Dots");
        m->_reactToLevelGO = engine::GameObject::Create("Notice");
        m->_buyButtonGO = engine::GameObject::Create("Buy");
        // Three looks make level 2 the top one, which the tests of the final level, the doubled
        // popup and the clamp rely on.
        for (int i = 0; i < 3; ++i) {
            Meta::PCLevels l;
            l.EnvoirmentGO = engine::GameObject::Create("Look" + std::to_string(i));
            l.EnvoirmentGO->transform()->SetParent(go->transform(), false);
            m->_levels.push_back(l);
        }
        return m;
    }
    Meta::UIManager* ui = nullptr;
};

TEST_F(YardTest, OneWalletUnderBothLayouts) {
    FactoryManager* f = MakeHall();
    engine::Prefs::SetInt("Coin", 100);
    engine::Prefs::SetFloat("CoinF", 100.5f);
    Meta::PcMachine* m = Machine(0);
    Frames(2);
    CoinPopup::Create(0, 0, 5);
    EXPECT_EQ(engine::Prefs::GetInt("Coin"), 105);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("CoinF"), 105.5f);
    f->ChangeMoney(true, 0.5f);
    EXPECT_EQ(engine::Prefs::GetInt("Coin"), 106);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("CoinF"), 106.0f);
    m->LevelUp();
    EXPECT_EQ(m->currentLevel, 1);
    EXPECT_EQ(engine::Prefs::GetInt("Coin"), 6);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("CoinF"), 6.0f);
    // With the conveyor's wallet in use the text has one decimal; the next test expects whole
    // coins.
    EXPECT_EQ(ui->_coinText->text(), "6.0");
}

// MakeHall() is not called here, so there is no FactoryManager. Three popups of 5 raise "Coin"
// from 40 to 55 while "CoinF" keeps its 3.5.
TEST_F(YardTest, WithoutTheConveyorOnlyCoinMoves) {
    engine::Prefs::SetInt("Coin", 40);
    engine::Prefs::SetFloat("CoinF", 3.5f);
    Frames(2);
    for (int i = 0; i < 3; ++i) CoinPopup::Create(0, 0, 5);
    EXPECT_EQ(engine::Prefs::GetInt("Coin"), 55);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("CoinF"), 3.5f);
    EXPECT_EQ(ui->_coinText->text(), "55");
}

TEST_F(YardTest, TheTopLevelIsFinal) {
    engine::Prefs::SetInt("Coin", 10000);
    Meta::PcMachine* m = Machine(2);
    Frames(2);
    EXPECT_TRUE(m->closed);
    // The wallet could pay either price, so the refusal comes from the level and not from a lack
    // of coins.
    m->LevelUp();
    EXPECT_EQ(m->currentLevel, 2);
    EXPECT_EQ(engine::Prefs::GetInt("PcMachineLevel"), 2);
    EXPECT_EQ(engine::Prefs::GetInt("Coin"), 10000);
}

TEST_F(YardTest, BuyingIsFreeAndLevelsCostTheirPrice) {
    engine::Prefs::SetInt("Level", 11);
    engine::Prefs::SetInt("Coin", 150);
    Meta::PcMachine* m = Machine(-2);
    Frames(2);
    // `closed` holds before the purchase as well as at the top level; at level 0, where a next
    // step exists, it is false.
    EXPECT_TRUE(m->closed);
    EXPECT_TRUE(m->_buyButtonGO->activeSelf());
    // The first call is the purchase: it moves the machine to level 0 and leaves the 150 coins
    // alone. The second call is the first to charge, 150 - 100 = 50.
    m->LevelUp();
    EXPECT_EQ(m->currentLevel, 0);
    EXPECT_EQ(engine::Prefs::GetInt("Coin"), 150);
    EXPECT_FALSE(m->closed);
    m->LevelUp();
    EXPECT_EQ(m->currentLevel, 1);
    EXPECT_EQ(engine::Prefs::GetInt("Coin"), 50);
    m->LevelUp();  // 400 is more than the wallet holds
    EXPECT_EQ(m->currentLevel, 1);
    EXPECT_EQ(engine::Prefs::GetInt("Coin"), 50);
}

struct NoticeCase {
    int level;
    bool notice;
};

class UnlockNotice : public YardTest, public ::testing::WithParamInterface<NoticeCase> {};

// The unlock level is 10 here. A run level of 9 shows the notice and 10 itself already shows the
// buy button, so the bound is inclusive and the two objects are never shown together.
TEST_P(UnlockNotice, ShowsTheNoticeUntilTheRunLevel) {
    engine::Prefs::SetInt("Level", GetParam().level);
    Meta::PcMachine* m = Machine(-2, 10);
    Frames(2);
    EXPECT_EQ(m->_reactToLevelGO->activeSelf(), GetParam().notice);
    EXPECT_EQ(m->_buyButtonGO->activeSelf(), !GetParam().notice);
}

INSTANTIATE_TEST_SUITE_P(Levels, UnlockNotice, ::testing::Values(NoticeCase{9, true}, NoticeCase{10, false}));

TEST_F(YardTest, PopupsDoubleAtTheTopLevel) {
    Meta::PcMachine* m = Machine(0);
    Frames(2);
    EXPECT_EQ(m->CoinsPerProduct(), 5);
    // The level is written directly, which is enough because CoinsPerProduct() works from the
    // current value. The base of 5 is the `coinLevel` set in Machine().
    m->currentLevel = 1;
    EXPECT_EQ(m->CoinsPerProduct(), 5);
    m->currentLevel = 2;
    EXPECT_EQ(m->CoinsPerProduct(), 10);
}

TEST_F(YardTest, AStoredLevelOutsideTheRangeIsClamped) {
    // Capturing starts before the machine is built, so a message from its start is caught.
    engine::LogCapture log;
    Meta::PcMachine* m = Machine(9);
    Frames(2);
    EXPECT_EQ(m->currentLevel, 2);
    EXPECT_TRUE(log.Contains("outside -1..2 is clamped"));
}

TEST_F(YardTest, TheLevelUpTutorialWaitsForFourHundredCoins) {
    engine::Prefs::SetInt("MetaTutorial", 1);
    ui->levelUpTutorial1 = engine::GameObject::Create("Hand1");
    // Switched off first, so that finding it active later proves that the UIManager turned it on.
    ui->levelUpTutorial1->SetActive(false);
    engine::Prefs::SetInt("Coin", 399);
    Frames(2);
    EXPECT_FALSE(ui->tutorialLevelUp1);
    engine::Prefs::SetInt("Coin", 400);
    // Writing Prefs does not by itself update the interface; this call refreshes the text and
    // checks the 400 coin limit.
    ui->AdjustMoneyText();
    EXPECT_TRUE(ui->tutorialLevelUp1);
    EXPECT_TRUE(ui->levelUpTutorial1->activeSelf());
    EXPECT_EQ(engine::Prefs::GetInt("LevelUpTutorial"), 1);
}

// Taps: a second machine takes the panel over; the selected one again, or nothing selectable, closes it.
struct Probe : engine::Component, Meta::ISelectable {
    int selects = 0, deselects = 0;
    void Select() override { ++selects; }
    void Deselect() override { ++deselects; }
};

TEST_F(YardTest, TapsSelectAndDeselect) {
    engine::GameObject* cam;
    Meta::IdleManager* idle;
    Probe *a, *b;
    {
    // The scope covers the camera and both probes and closes before the first frame runs.
    engine::BuildScope scope;
    cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>();
    idle = cam->AddComponent<Meta::IdleManager>();
    auto make = [](float x) {
        engine::GameObject* go = engine::GameObject::Create("Probe");
        // The unit boxes stand three apart at the same depth, so they do not overlap and each tap
        // can hit just one of them.
        go->transform()->SetPosition({x, 0, 10});
        go->AddComponent<engine::BoxCollider>()->size = {1, 1, 1};
        return go->AddComponent<Probe>();
    };
    a = make(0);
    b = make(3);
    }
    Frames(2);
    engine::Camera* c = cam->GetComponent<engine::Camera>();
    auto at = [&](engine::Vector3 w) { return c->WorldToScreenPoint(w); };
    idle->TapAt(at({0, 0, 10}));
    // Taking over does not deselect the previous probe: `a` still has no Deselect() call after
    // this tap.
    idle->TapAt(at({3, 0, 10}));
    EXPECT_EQ(a->selects, 1);
    EXPECT_EQ(a->deselects, 0);
    EXPECT_EQ(b->selects, 1);
    idle->TapAt(at({3, 0, 10}));
    EXPECT_EQ(b->deselects, 1);
    EXPECT_FALSE(idle->selected);
    // Nothing is selected any more at this point, so the total of one Deselect() below is still
    // the one from `b`.
    idle->TapAt(at({30, 0, 10}));  // nothing hit: nothing happens
    EXPECT_EQ(a->deselects + b->deselects, 1);
}

}  // namespace
