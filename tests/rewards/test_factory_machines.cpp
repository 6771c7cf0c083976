/*
 * Checks how a machine in the hall is locked, put on sale, bought and upgraded, and how its area,
 * price buttons, plate spawner and money popup follow. Visit loads an empty scene, builds a hall
 * and one area, and lets a lambda add machines, so a second Visit in one test is a return to the
 * hall with the same Prefs. Prefs carry the state: a machine's keys are the area name, its id and
 * a suffix, and the wallet is CoinF. A test seeds them before Visit when the machine has to start
 * from them.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Debug.h"
#include "rewards/factory/BandSystem.h"
#include "rewards/factory/ProductionLine.h"
#include "tests/rewards/FactoryFixture.h"

namespace {

// Each Visit sets f, area and group anew, so machine pointers taken in an earlier visit must not
// be used after the next one.
class MachineTest : public FactoryTest {
protected:
    // A visit: the hall and one area root with the given machines built by `fill`.
    template <class F>
    void Visit(F fill) {
        engine::SceneManager::LoadSceneNow("Empty");
        f = MakeHall();
        engine::BuildScope scope;
        // The name is the first part of the Prefs keys that tests spell out, such as
        // Area0beltisUnlocked, so another name would leave those seeds unread.
        area = engine::GameObject::Create("Area0");
        group = area->AddComponent<MachineAreaGroup>();
        group->moveDurationByLevel = {12, 10, 8.5f, 7, 6};
        // The scope is still open here, so fields the lambda sets after Machine() returns, such as
        // levelToUnlock, are in place before it closes.
        fill();
    }
    // Needs the area of a running visit as parent. Entry i of prices is the cost of going up from
    // level i, entry 0 is also the purchase price, and the last entry marks the top: {0, 25, 0}
    // gives levels 0 to 2.
    BandSystem* Machine(const std::string& id, std::vector<int> prices) {
        engine::GameObject* go = engine::GameObject::Create(id);
        go->transform()->SetParent(area->transform(), false);
        auto* b = go->AddComponent<BandSystem>();
        b->machineId = id;
        b->priceToUpgrade = std::move(prices);
        b->freeString.key = "FactoryFree";
        b->maxString.key = "FactoryMax";
        // The first letter of the name picks the field: L fills lockedObject, U unlockedObject,
        // and anything else purchasedObject.
        for (const char* look : {"Locked", "Unlocked", "Purchased"}) {
            engine::GameObject* l = engine::GameObject::Create(look);
            l->transform()->SetParent(go->transform(), false);
            (look[0] == 'L' ? b->lockedObject : look[0] == 'U' ? b->unlockedObject : b->purchasedObject) = l;
        }
        b->purchaseText = Label(go, "Buy");
        b->upgradeText = Label(go, "Upgrade");
        return b;
    }
    // The label must stay a direct child of the button, because tests get from the returned text
    // to its ButtonDisplay through parent().
    static engine::Text* Label(engine::GameObject* parent, const std::string& name) {
        engine::GameObject* button = engine::GameObject::Create(name);
        button->transform()->SetParent(parent->transform(), false);
        button->AddComponent<ButtonDisplay>();
        engine::GameObject* label = engine::GameObject::Create("Price");
        label->transform()->SetParent(button->transform(), false);
        return label->AddComponent<engine::Text>();
    }
    static int Count() { return engine::Prefs::GetInt("purchasedMachineCount"); }

    FactoryManager* f = nullptr;
    engine::GameObject* area = nullptr;
    MachineAreaGroup* group = nullptr;
};

// The first visit buys the belt and stores state 2; the second finds it stored and must leave the
// count at 1.
TEST_F(MachineTest, AStartPurchasedBeltCountsOnceOverVisits) {
    for (int visit = 0; visit < 2; ++visit) {
        BandSystem* belt = nullptr;
        Visit([&] {
            belt = Machine("belt", {30, 60, 120, 240, 0});
            belt->startPurchased = true;
            belt->isControllerBaseBand = true;
        });
        Frames(10);
        EXPECT_EQ(belt->GetState(), 2);
        EXPECT_EQ(engine::Prefs::GetInt("Area0beltisUnlocked"), 2);
        EXPECT_EQ(Count(), 1) << "visit " << visit;
        EXPECT_TRUE(belt->purchasedObject->activeSelf());
        EXPECT_FALSE(belt->lockedObject->activeSelf());
    }
}

// Each machine names the other, so buying a reaches b, which points back to a. The count of 2
// shows that the way back does not buy a again.
TEST_F(MachineTest, AMutualPairIsBoughtOnceEach) {
    BandSystem *a = nullptr, *b = nullptr;
    Visit([&] {
        a = Machine("a", {0, 0});
        b = Machine("b", {0, 0});
    });
    a->purchaseTooIfPurchased = b;
    b->purchaseTooIfPurchased = a;
    a->Purchase();
    EXPECT_EQ(a->GetState(), 2);
    EXPECT_EQ(b->GetState(), 2);
    EXPECT_EQ(Count(), 2);
}

// The price is 101 * 1.5 = 151.5, shown as 151. The wallet has to cover the full 151.5, but only
// 151 is taken, which leaves 0.5.
TEST_F(MachineTest, PricesCarryTheAreaMultiplierAndTheWholePartIsCharged) {
    BandSystem* m = nullptr;
    Visit([&] { m = Machine("placer", {101, 50, 0}); });
    group->priceMultiplier = 1.5f;
    m->Unlock();
    EXPECT_EQ(m->purchaseText->text(), "151");
    auto* display = m->purchaseText->transform()->parent()->gameObject()->GetComponent<ButtonDisplay>();
    EXPECT_EQ(display->price, 151);
    // This covers the 151 on the label but not the 151.5 behind it, so the press must change
    // neither state nor wallet.
    engine::Prefs::SetFloat("CoinF", 151.4f);
    m->PurchaseButtonPressed();
    EXPECT_EQ(m->GetState(), 1);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("CoinF"), 151.4f);
    engine::Prefs::SetFloat("CoinF", 151.5f);
    m->PurchaseButtonPressed();
    EXPECT_EQ(m->GetState(), 2);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("CoinF"), 0.5f);
}

TEST_F(MachineTest, AFreeEntryShowsTheFreeTextAndTheTopLevelIsFinal) {
    BandSystem* m = nullptr;
    Visit([&] { m = Machine("placer1", {0, 25, 0}); });
    m->Unlock();
    EXPECT_EQ(m->purchaseText->text(), m->freeString.GetLocalizedString());
    // An empty wallet proves that the purchase, and the first upgrade after it, really cost
    // nothing.
    engine::Prefs::SetFloat("CoinF", 0);
    m->PurchaseButtonPressed();
    ASSERT_EQ(m->GetState(), 2);
    // Entry 0 is charged again for the upgrade from level 0: here it is free.
    EXPECT_EQ(m->upgradeText->text(), m->freeString.GetLocalizedString());
    m->UpgradeButtonPressed();
    EXPECT_EQ(m->GetLevel(), 1);
    EXPECT_EQ(m->upgradeText->text(), "25");
    // Going up from level 1 takes 25 and leaves 75. The last press finds level 2, whose entry 0
    // means the top and not a free upgrade, so the wallet stays at 75.
    engine::Prefs::SetFloat("CoinF", 100);
    m->UpgradeButtonPressed();
    EXPECT_EQ(m->GetLevel(), 2);
    EXPECT_EQ(m->upgradeText->text(), m->maxString.GetLocalizedString());
    m->UpgradeButtonPressed();
    EXPECT_EQ(m->GetLevel(), 2);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("CoinF"), 75.0f);
    EXPECT_TRUE(m->upgradeText->transform()->parent()->gameObject()->GetComponent<ButtonDisplay>()->isMaxed);
}

// One row of stored values and the state they lead to: 0 is locked, 1 is on sale.
struct UnlockCase {
    const char* name;
    int level;
    int purchases;
    bool prerequisiteOwned;
    int stateAfter;
};

class UnlockRule : public MachineTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(UnlockRule, GoesOnSaleWhenAllThreeConditionsHold) {
    const UnlockCase& c = GetParam();
    // The level test lets the stored value be one short: with levelToUnlock 5, a stored 4 passes
    // and 3 does not.
    engine::Prefs::SetInt("Level", c.level);
    BandSystem *pre = nullptr, *m = nullptr;
    engine::Prefs::SetInt("purchasedMachineCount", c.purchases);
    if (c.prerequisiteOwned) engine::Prefs::SetInt("Area0preisUnlocked", 2);
    Visit([&] {
        pre = Machine("pre", {0});
        // Out of reach by level, so pre counts as owned only when its state was stored as 2 above.
        pre->levelToUnlock = 99;
        m = Machine("m", {10, 0});
        m->levelToUnlock = 5;
        m->unlockedCountToPurchase = 2;
        m->neededUpgradeToUnlock = pre;
    });
    EXPECT_EQ(m->GetState(), c.stateAfter);
}

// Each failing row breaks a single condition; the last one has level and purchases to spare, so
// only the prerequisite can hold it back.
INSTANTIATE_TEST_SUITE_P(Cases, UnlockRule,
                         ::testing::Values(UnlockCase{"AllHold", 4, 2, true, 1}, UnlockCase{"LevelShort", 3, 2, true, 0},
                                           UnlockCase{"PurchasesShort", 4, 1, true, 0},
                                           UnlockCase{"PrerequisiteMissing", 9, 9, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// State 7 reads as 0, level 40 as the top index 2 of a three-entry list, and level -3 as 0.
// levelToUnlock 99 keeps the machine locked, so the 0 cannot be hidden by it going on sale.
TEST_F(MachineTest, BadStoredValuesFallBackAndAreLogged) {
    engine::Prefs::SetInt("Area0misUnlocked", 7);
    engine::Prefs::SetInt("Area0mlevel", 40);
    BandSystem* m = nullptr;
    engine::LogCapture log;
    Visit([&] {
        m = Machine("m", {10, 20, 0});
        m->levelToUnlock = 99;
    });
    EXPECT_EQ(m->StoredState(), 0);
    EXPECT_EQ(m->GetLevel(), 2);
    engine::Prefs::SetInt("Area0mlevel", -3);
    EXPECT_EQ(m->GetLevel(), 0);
    EXPECT_TRUE(log.Contains("outside 0-2 counts as 0"));
    EXPECT_TRUE(log.Contains("beyond its list counts as the top"));
    EXPECT_TRUE(log.Contains("below 0 counts as 0"));
}

// Stored level 2 picks 8.5 from the area's list and a plate delay of 8.5 * 0.045 = 0.3825. One
// upgrade moves it to level 3 and 7.0 at once, without a frame in between.
TEST_F(MachineTest, TheControllingBeltSetsItsAreaSpeed) {
    BandSystem* belt = nullptr;
    engine::Prefs::SetInt("Area0beltlevel", 2);
    Visit([&] {
        belt = Machine("belt", {30, 60, 120, 240, 0});
        belt->startPurchased = true;
        belt->isControllerBaseBand = true;
    });
    EXPECT_FLOAT_EQ(group->moveDuration, 8.5f);
    EXPECT_NEAR(group->delayToSpawnPlate, 8.5f * 0.045f, 1e-5);
    engine::Prefs::SetFloat("CoinF", 1000);
    belt->UpgradeButtonPressed();
    EXPECT_FLOAT_EQ(group->moveDuration, 7.0f);
}

// A wallet equal to the price already counts as enough; a maxed button is grey however much the
// player has.
TEST_F(MachineTest, TheTintFollowsTheWallet) {
    BandSystem* m = nullptr;
    Visit([&] { m = Machine("m", {100, 0}); });
    auto* display = m->purchaseText->transform()->parent()->gameObject()->GetComponent<ButtonDisplay>();
    display->price = 100;
    engine::Prefs::SetFloat("CoinF", 99.9f);
    EXPECT_EQ(display->TargetColor(), engine::Color(0.7f, 0.7f, 0.7f, 1));
    engine::Prefs::SetFloat("CoinF", 100);
    EXPECT_EQ(display->TargetColor(), engine::Color(1, 1, 1, 1));
    display->isMaxed = true;
    EXPECT_EQ(display->TargetColor(), engine::Color(0.7f, 0.7f, 0.7f, 1));
}

}  // namespace

namespace {

// startPurchased does not override a missing prerequisite: the belt stays locked and uncounted
// until gate is bought, and that purchase also makes the belt owned, with no frame run.
TEST_F(MachineTest, AStartPurchasedMachineWaitsForItsPrerequisite) {
    BandSystem *gate = nullptr, *belt = nullptr;
    Visit([&] {
        gate = Machine("gate", {1200});
        gate->levelToUnlock = 99;
        belt = Machine("belt", {30, 0});
        belt->startPurchased = true;
        belt->levelToUnlock = 99;
        belt->neededUpgradeToUnlock = gate;
    });
    EXPECT_EQ(belt->GetState(), 0);
    EXPECT_TRUE(belt->lockedObject->activeSelf());
    EXPECT_EQ(Count(), 0);
    engine::Prefs::SetFloat("CoinF", 1200);
    // Called directly, Unlock puts gate on sale in spite of its levelToUnlock of 99.
    gate->Unlock();
    gate->PurchaseButtonPressed();
    EXPECT_EQ(gate->GetState(), 2);
    EXPECT_EQ(belt->GetState(), 2);
    EXPECT_TRUE(belt->purchasedObject->activeSelf());
}

// The spawner is given no drop points. Both plates must be switched off during the call itself,
// while the message appears for the first one only.
TEST_F(MachineTest, APlateWithNoFreeDropPointGoesBackAtOnceLoggedOnce) {
    MachineSpawner* spawner = nullptr;
    Visit([&] {
        engine::GameObject* go = engine::GameObject::Create("Spawner");
        go->transform()->SetParent(area->transform(), false);
        spawner = go->AddComponent<MachineSpawner>();
    });
    engine::LogCapture log;
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* go;
        {
            engine::BuildScope scope;
            go = engine::GameObject::Create("Plate");
        }
        Plate* plate = go->AddComponent<Plate>();
        spawner->DropToArea(plate);
        EXPECT_FALSE(go->activeSelf());
    }
    int lines = 0;
    for (const auto& l : log.Lines()) lines += l.text.find("no free drop point") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1);
}

// The popup object takes the world position, and its text rises 0.9 in local space while fading.
// It is still active after 60 frames and switched off by 120.
TEST_F(FactoryTest, AnEarningRisesAsPlusMoneyAndGoesBackToItsPool) {
    engine::GameObject* go;
    engine::WorldText* text;
    {
        engine::BuildScope scope;
        go = engine::GameObject::Create("Money");
        engine::GameObject* t = engine::GameObject::Create("Text");
        t->transform()->SetParent(go->transform(), false);
        text = t->AddComponent<engine::WorldText>();
        go->AddComponent<NewMoneyUi>()->moneyText = text;
    }
    go->GetComponent<NewMoneyUi>()->NewMoneyAdded({3, 1, 2}, 0.25f);
    EXPECT_EQ(text->text, "+0.25");
    EXPECT_FLOAT_EQ(text->color.a, 1.0f);
    EXPECT_FLOAT_EQ(go->transform()->position().x, 3.0f);
    Frames(60);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_LT(text->color.a, 0.7f);
    Frames(60);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_NEAR(text->transform()->localPosition().y, 0.9f, 1e-4);
}

}  // namespace
