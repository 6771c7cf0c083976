/*
 * Checks how the weapon manager moves from one weapon to the next, and how it copes with stored
 * numbers out of range, a destroyed model or a missing skin. An advance writes MaxWeapon and
 * CurrentWeapon, shrinks the old model over some frames and, when bought with coins, shows a
 * reveal whose Exit puts the new model on the stand. The offer skips the reveal. Tests therefore
 * store their preferences, build the stand, advance, and run frames before they look at the old
 * model.
 */
#include <functional>

#include "ads/EventsManager.h"
#include "engine/Debug.h"
#include "engine/render/Renderer.h"
#include "tests/weapons/WeaponFixture.h"
#include "weapons/AdjustFullWeapon.h"
#include "weapons/Chest.h"
#include "weapons/PurchasableItemSO.h"

namespace {

class ManagerTest : public WeaponTest {
protected:
    // Added in the top weapon test too, so that its count of zero events is not due to a missing
    // EventsManager.
    void WithAnalytics() { engine::GameObject::Create("EventsManager")->AddComponent<EventsManager>(); }
    // Takes the pending events as it counts, so each call stands for what was sent since the last
    // take.
    static int NewWeaponEvents() {
        int n = 0;
        for (const auto& e : publisher::Analytics::TakeEvents())
            if (e.name == "Weapons") ++n;
        return n;
    }
};

TEST_F(ManagerTest, ANewWeaponForCoinsIsRevealedThenEquippedFresh) {
    // Old parts left under the next weapon's key: equipping it has to replace "2222" with "0000".
    engine::Prefs::SetString("WeaponLevelString1", "2222");
    BuildStand(0);
    WithAnalytics();
    publisher::Analytics::TakeEvents();
    manager->ClickLevelUp();
    EXPECT_EQ(engine::Prefs::GetInt("MaxWeapon"), 1);
    EXPECT_EQ(engine::Prefs::GetInt("CurrentWeapon"), 1);
    EXPECT_GT(NewWeaponEvents(), 0);
    EXPECT_TRUE(reveal->IsActive);
    EXPECT_TRUE(WeaponDefinitions::Item(1)->IsOwned());
    Frames(12);  // the old model's 0.1 s shrink
    EXPECT_FALSE(manager->GetWeaponByIndex(0)->gameObject()->activeSelf());
    // The shrink must give the old model its full scale back once it is hidden, or it would be
    // tiny when shown again.
    EXPECT_EQ(manager->GetWeaponByIndex(0)->transform()->localScale(), engine::Vector3(2, 2, 2));
    reveal->Exit();
    EXPECT_FALSE(reveal->IsActive);
    EXPECT_TRUE(manager->GetWeaponByIndex(1)->gameObject()->activeSelf());
    EXPECT_EQ(Stored(1), "0000");
}

TEST_F(ManagerTest, TheTopWeaponKeepsItsPartsOnEveryAdvance) {
    using Op = std::function<void(WeaponManager&)>;
    // The three ways to advance. Weapon 19 is the last, so each must stay on it, keep "5555" and
    // send no new weapon event.
    const Op ops[] = {[](WeaponManager& m) { m.ClickLevelUp(); }, [](WeaponManager& m) { m.ClickLevelUpFinal(); },
                      [](WeaponManager& m) { m.MultiLevelUp(); }};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        SetUp();
        engine::Prefs::SetInt("MaxWeapon", 19);
        engine::Prefs::SetString("WeaponLevelString19", "5555");
        BuildStand(19);
        WithAnalytics();
        publisher::Analytics::TakeEvents();
        ops[i](*manager);
        // Coins and the final stage reveal the top weapon again; the offer has no reveal.
        if (i < 2) {
            EXPECT_TRUE(reveal->IsActive);
        }
        // Also called after the offer, where no reveal is open; that must leave the weapon as it
        // is.
        reveal->Exit();
        Frames(12);
        EXPECT_EQ(engine::Prefs::GetInt("MaxWeapon"), 19);
        EXPECT_EQ(engine::Prefs::GetInt("CurrentWeapon"), 19);
        EXPECT_EQ(Stored(19), "5555");
        EXPECT_EQ(NewWeaponEvents(), 0);
        EXPECT_FALSE(reveal->IsActive);
        EXPECT_TRUE(manager->GetWeaponByIndex(19)->gameObject()->activeSelf());
    }
}

TEST_F(ManagerTest, ASecondShrinkWithinTheFirstKeepsTheScaleFromBefore) {
    engine::Prefs::SetInt("MaxWeapon", 19);
    BuildStand(19);
    engine::Transform* t = manager->GetWeaponByIndex(19)->transform();
    const engine::Vector3 before = t->localScale();
    manager->MultiLevelUp();
    Frames(3);
    // Makes sure the second advance falls within the first shrink. If it took the half-shrunk
    // scale as the one to restore, the model would end up smaller than before.
    ASSERT_LT(t->localScale().x, before.x);
    manager->MultiLevelUp();
    Frames(20);
    EXPECT_EQ(t->localScale(), before);
    EXPECT_TRUE(manager->GetWeaponByIndex(19)->gameObject()->activeSelf());
}

TEST_F(ManagerTest, StepsWithoutTheCurrentModelSkipAndLog) {
    struct Case {
        const char* log;
        std::function<void(WeaponManager&)> op;
    };
    const Case cases[] = {
        {"Drop: no model for weapon 0",
         [](WeaponManager& m) {
             Chest* box = engine::GameObject::Create("Box")->AddComponent<Chest>();
             box->_startPos = {1, 2, 3};
             m.Drop(box, 0);
             // The box goes to its start position even though there is no weapon to take it.
             EXPECT_EQ(box->transform()->position(), engine::Vector3(1, 2, 3));
         }},
        {"AdjustSkin: no model for weapon 0", [](WeaponManager& m) { m.AdjustSkin(); }},
        {"SetMaxPartString: no current weapon",
         [](WeaponManager&) { engine::GameObject::Create("Full")->AddComponent<AdjustFullWeapon>()->SetMaxPartString(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.log);
        SetUp();
        engine::Prefs::SetString("WeaponLevelString0", "1000");
        BuildStand(0);
        engine::Destroy(Weapon()->gameObject());
        // The destroyed model is gone once a frame has run, and the steps below need Weapon() to
        // be null.
        Frames(1);
        ASSERT_EQ(Weapon(), nullptr);
        // Opened after the build and the destroy, so that the count covers the step alone.
        engine::LogCapture log;
        c.op(*manager);
        EXPECT_EQ(log.Count(c.log), 1u);
        EXPECT_EQ(Stored(0), "1000");
    }
}

TEST_F(ManagerTest, ANullSkinLeavesTheMaterialsAndLogs) {
    BuildStand(3);
    auto* body = Weapon()->_mainArray[0]->GetComponent<engine::MeshRenderer>();
    const auto material = body->sharedMaterial();
    // Without a material to begin with, the comparison after the null skin would prove nothing.
    ASSERT_NE(material, nullptr);
    engine::LogCapture log;
    Weapon()->AdjustSkin(nullptr);
    EXPECT_EQ(body->sharedMaterial(), material);
    EXPECT_EQ(log.Count("no skin material"), 1u);
}

TEST_F(ManagerTest, TheOfferSkipsTwoWeaponsAndOwnsBoth) {
    engine::Prefs::SetInt("MaxWeapon", 5);
    BuildStand(5);
    EXPECT_FALSE(WeaponDefinitions::Item(6)->IsOwned());
    manager->MultiLevelUp();
    // From 5 the offer goes to 7. Weapon 6 is passed over but still becomes owned, and 8 does not.
    EXPECT_EQ(engine::Prefs::GetInt("MaxWeapon"), 7);
    EXPECT_EQ(engine::Prefs::GetInt("CurrentWeapon"), 7);
    EXPECT_FALSE(reveal->IsActive);
    EXPECT_TRUE(manager->GetWeaponByIndex(7)->gameObject()->activeSelf());
    EXPECT_TRUE(WeaponDefinitions::Item(6)->IsOwned());
    EXPECT_TRUE(WeaponDefinitions::Item(7)->IsOwned());
    EXPECT_FALSE(WeaponDefinitions::Item(8)->IsOwned());
    EXPECT_EQ(Stored(7), "0000");
    Frames(12);
    EXPECT_FALSE(manager->GetWeaponByIndex(5)->gameObject()->activeSelf());
}

TEST_F(ManagerTest, AStoredMaxWeaponPastTheLastIsSetBack) {
    engine::Prefs::SetInt("MaxWeapon", 23);
    engine::Prefs::SetInt("CurrentWeapon", 4);
    {
        engine::BuildScope scope;
        // BuildStand is not used here, so the fixture's manager has to be set by hand.
        manager = scenes::AddWeaponStand()->GetComponent<WeaponManager>();
    }
    Frames(1);
    EXPECT_EQ(engine::Prefs::GetInt("MaxWeapon"), 19);
    // The current weapon moves as well: the stored 4 is valid by itself, yet it is replaced by the
    // last weapon, 19.
    EXPECT_EQ(engine::Prefs::GetInt("CurrentWeapon"), 19);
    EXPECT_TRUE(manager->GetWeaponByIndex(19)->gameObject()->activeSelf());
}

TEST_F(ManagerTest, AStoredSkinOutsideTheWeaponsSkinsReadsAsZero) {
    for (int stored : {12, -1}) {
        SCOPED_TRACE(stored);
        SetUp();
        engine::Prefs::SetInt("0SelectedSkin", stored);
        // Opened before the build because the skin is first read there. AdjustSkin reads it again,
        // and the two reads together must log once.
        engine::LogCapture log;
        BuildStand(0);
        WeaponData* data = WeaponDefinitions::Data(0);
        EXPECT_EQ(manager->_renderer->color(), data->skinMaterials[0]->color());
        manager->AdjustSkin();
        auto* body = Weapon()->_mainArray[0]->GetComponent<engine::MeshRenderer>();
        EXPECT_EQ(body->sharedMaterial(), data->skinMaterials[0]);
        EXPECT_EQ(log.Count("0SelectedSkin"), 1u);
    }
}

TEST_F(ManagerTest, AStoredSkinPaintsTheWeapon) {
    engine::Prefs::SetInt("3SelectedSkin", 4);
    BuildStand(3);
    auto* body = Weapon()->_mainArray[0]->GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(body->sharedMaterial(), WeaponDefinitions::Data(3)->skinMaterials[4]);
}

}  // namespace
