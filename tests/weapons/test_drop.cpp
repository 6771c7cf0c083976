/*
 * Checks what happens to a weapon's four part levels, its stored string and the box when a box is
 * dropped on the weapon stand. Each test stores a level string, builds the stand, makes a box and
 * passes it to the manager, then compares the string written back. A digit is the part's level
 * plus one, with 0 for no part, in the order barrel, magazine, scope, handle. The string has to be
 * stored before BuildStand, because the weapon loads its levels while it is built.
 */
#include "engine/Debug.h"
#include "engine/Layers.h"
#include "platform/publisher/Analytics.h"
#include "tests/weapons/WeaponFixture.h"
#include "weapons/Chest.h"
#include "weapons/SpawnManager.h"
#include "weapons/WeaponLayers.h"

namespace {

class DropTest : public WeaponTest {
protected:
    Chest* MakeBox(int level) {
        engine::GameObject* slotGo = engine::GameObject::Create("Slot");
        slot = slotGo->AddComponent<SpawnController>();
        engine::GameObject* boxGo = engine::GameObject::Create("Box");
        boxGo->transform()->SetPosition({5, 0, 5});
        Chest* box = boxGo->AddComponent<Chest>();
        box->CurrentLevel = level;
        // The start differs from the position (5, 0, 5), so a box that was merely left alone
        // cannot pass WentBack. The slot and the box point at each other, as a drop that succeeds
        // must clear both links.
        box->_startPos = {1, 2, 3};
        box->CurrentSpawn = slot;
        slot->AddChest(box);
        return box;
    }
    static void Mode(int mode) {
        publisher::Config::Set("I_NEW_WEAPON_UPGRADE", mode);
        publisher::Config::MakeReady();
    }
    static bool WentBack(Chest* box) {
        return box->gameObject()->activeSelf() && box->transform()->position() == engine::Vector3(1, 2, 3) &&
               box->gameObject()->layer() == weapons::SelectableLayer();
    }
    SpawnController* slot = nullptr;
};

TEST_F(DropTest, AFreshWeaponTakesItsBarrelFirst) {
    BuildStand(0);
    Chest* box = MakeBox(0);
    publisher::Analytics::TakeEvents();
    // Part 2 is the scope, yet with no part fitted the drop goes to the barrel: level 0 is stored
    // as digit 1, giving "1000".
    manager->Drop(box, 2);
    EXPECT_EQ(Weapon()->CurrentBarrelLevel(), 0);
    EXPECT_EQ(Stored(0), "1000");
    EXPECT_EQ(NewItemController::NewItemOpenedCount(), 1);
    bool sent = false;
    for (const auto& e : publisher::Analytics::TakeEvents())
        if (e.type == "design" && e.name == " Weapon_Barrel_Upgraded:0") {
            sent = true;
            EXPECT_EQ(e.value.value_or(-1), 0);
        }
    EXPECT_TRUE(sent);
    EXPECT_FALSE(box->gameObject()->activeSelf());
}

TEST_F(DropTest, ModeOneTriesOneLevelMoreAndFreesTheSlot) {
    Mode(1);
    engine::Prefs::SetString("WeaponLevelString3", "4433");
    engine::Prefs::SetInt("ThirdLevelTutState", 1);
    BuildStand(3);
    engine::GameObject::Create("SpawnManager")->AddComponent<SpawnManager>();
    int raised = 0;
    engine::Subscription s = SpawnManager::OnPieceWasAddedRemoved.Subscribe([&] { ++raised; });
    Chest* box = MakeBox(2);
    // "4433" means levels 3, 3, 2, 2. The level 2 box equals the lowest part, so mode one aims at
    // level 3 and raises the scope, the first of the two lowest, although part 0 was asked for.
    manager->Drop(box, 0);
    EXPECT_EQ(Weapon()->CurrentScopeLevel(), 3);
    EXPECT_EQ(Stored(3), "4443");
    EXPECT_FALSE(box->gameObject()->activeSelf());
    EXPECT_TRUE(slot->IsEmpty());
    EXPECT_FALSE(box->CurrentSpawn);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(engine::Prefs::GetInt("ThirdLevelTutState"), 2);
}

TEST_F(DropTest, ModeZeroRefusesABoxNotAboveTheLowestPart) {
    engine::Prefs::SetString("WeaponLevelString3", "4433");
    BuildStand(3);
    Chest* box = MakeBox(2);
    // The lowest parts already stand at level 2, and without the extra level of mode one a level 2
    // box gains nothing.
    manager->Drop(box, 0);
    EXPECT_TRUE(WentBack(box));
    EXPECT_FALSE(slot->IsEmpty());
    EXPECT_EQ(Stored(3), "4433");
}

TEST_F(DropTest, AFullWeaponRefusesTheTopBoxInModeOne) {
    Mode(1);
    engine::Prefs::SetString("WeaponLevelString0", "5555");
    BuildStand(0);
    Chest* box = MakeBox(Weapon()->MaxLevel);
    manager->Drop(box, 0);
    EXPECT_TRUE(WentBack(box));
    EXPECT_EQ(Stored(0), "5555");
}

TEST_F(DropTest, ABoxAboveTheTopRaisesThePartToItsTopOnly) {
    engine::Prefs::SetString("WeaponLevelString0", "5554");
    BuildStand(0);
    Chest* box = MakeBox(6);
    // The handle goes from level 3 to 4, the top, not to 6. The second box then finds no part left
    // to raise.
    manager->Drop(box, 0);
    EXPECT_EQ(Stored(0), "5555");
    EXPECT_EQ(Weapon()->CurrentHandleLevel(), 4);
    Chest* again = MakeBox(6);
    manager->Drop(again, 0);
    EXPECT_TRUE(WentBack(again));
    EXPECT_EQ(Stored(0), "5555");
}

TEST_F(DropTest, OtherUpgradeModesSendTheBoxBackWithOneLogLine) {
    for (int mode : {2, -1}) {
        SCOPED_TRACE(mode);
        // Runs the fixture's setup again so that each mode starts afresh; two refused drops per
        // mode must still log once.
        SetUp();
        Mode(mode);
        engine::Prefs::SetString("WeaponLevelString3", "4433");
        BuildStand(3);
        engine::LogCapture log;
        Chest* first = MakeBox(2);
        manager->Drop(first, 0);
        Chest* second = MakeBox(2);
        manager->Drop(second, 0);
        EXPECT_TRUE(WentBack(first));
        EXPECT_TRUE(WentBack(second));
        EXPECT_EQ(log.Count("I_NEW_WEAPON_UPGRADE"), 1u);
        EXPECT_EQ(Stored(3), "4433");
    }
}

TEST_F(DropTest, OneStepOperationsStopAtTheEnds) {
    engine::Prefs::SetString("WeaponLevelString0", "5010");
    BuildStand(0);
    publisher::Analytics::TakeEvents();
    WeaponController* w = Weapon();
    // Barrel 4 is at the top, scope 0 at the bottom and the magazine is absent, so these three
    // calls neither save nor send an event.
    w->UpgradeBarrel();
    w->DowngradeScope();
    w->DowngradeMagazine();
    EXPECT_EQ(Stored(0), "5010");
    EXPECT_TRUE(publisher::Analytics::TakeEvents().empty());
    w->UpgradeScope();
    w->DowngradeBarrel();
    EXPECT_EQ(Stored(0), "4020");
    std::vector<std::string> names;
    for (const auto& e : publisher::Analytics::TakeEvents()) names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{" Weapon_Scope_Upgraded:1", " Weapon_Barrel_Downgraded:3"}));
}

}  // namespace
