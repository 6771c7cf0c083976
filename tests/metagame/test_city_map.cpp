/*
 * Builds a small map with one building and its label in code, then checks buying, unlocking by
 * video, saving and the delayed hiding and showing. The label starts an unlock, the item's data
 * records it and raises an event, and the building and label switch their faces to match. Tests
 * set the balance on the fixture's shared currency and read the results from object activity and
 * prefs. The last test reads the authored items instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Prefs.h"
#include "metagame/CityMap.h"
#include "tests/metagame/EconomyFixture.h"

namespace {

namespace msn = VorlaGames::Internal::MetaSystems;

class CityMapTest : public metatest::EconomyTest {
protected:
    // Plain pointers into the built scene, for looking only. Destroying root takes the whole tree
    // with it, after which none of them may be used.
    struct Built {
        msn::CityMapManager* manager = nullptr;
        msn::CityMapItem* item = nullptr;
        msn::UICityMapItem* label = nullptr;
        engine::GameObject* locked = nullptr;
        engine::GameObject* unlocked = nullptr;
        engine::GameObject* currencyFace = nullptr;
        engine::GameObject* adsFace = nullptr;
        engine::GameObject* root = nullptr;
    };

    // Created with the fixture object, before SetUp runs, and new for each test. The items from
    // Data share it, so changing its value drives their labels.
    std::shared_ptr<msn::CurrencyData> gems = Currency("Gems");

    std::shared_ptr<msn::CityMapItemData> Data(int price) {
        auto d = std::make_shared<msn::CityMapItemData>();
        d->SetName("Bakery");
        d->currency = gems;
        d->currencyPrice = price;
        // The key is the same on every call, so a second data object finds the unlock that the
        // first one saved.
        d->isUnlocked.SetKey("CityMap_Bakery_Unlocked");
        return d;
    }

    static Built Build(std::shared_ptr<msn::CityMapItemData> data) {
        Built b;
        // Keeps the components from waking until the function returns, so that they find the
        // references filled in below. The order of the assignments inside the scope can therefore
        // follow the tree.
        engine::BuildScope scope;
        b.root = engine::GameObject::Create("Root");
        engine::GameObject* map = engine::GameObject::Create("CityMap");
        map->transform()->SetParent(b.root->transform(), false);
        auto* cityMap = map->AddComponent<msn::CityMap>();
        b.manager = b.root->AddComponent<msn::CityMapManager>();
        b.manager->cityMap = cityMap;
        engine::GameObject* building = engine::GameObject::Create("Bakery");
        building->transform()->SetParent(map->transform(), false);
        b.item = building->AddComponent<msn::CityMapItem>();
        b.item->cityMapItemData = std::move(data);
        b.locked = engine::GameObject::Create("Locked");
        b.locked->transform()->SetParent(building->transform(), false);
        b.unlocked = engine::GameObject::Create("Unlocked");
        b.unlocked->transform()->SetParent(building->transform(), false);
        b.item->lockedItem = b.locked;
        b.item->unlockedItem = b.unlocked;
        // Called once the building hangs under the map with its data and both faces in place.
        cityMap->ReferenceCityMapItems();
        engine::GameObject* label = engine::GameObject::Create("BakeryLabel");
        // The label is a child of the root and not of the map, so it stays active and can still
        // buy while the map is hidden.
        label->transform()->SetParent(b.root->transform(), false);
        b.label = label->AddComponent<msn::UICityMapItem>();
        b.label->cityMapItem = b.item;
        b.currencyFace = engine::GameObject::Create("CurrencyUnlock");
        b.currencyFace->transform()->SetParent(label->transform(), false);
        b.adsFace = engine::GameObject::Create("AdsUnlock");
        b.adsFace->transform()->SetParent(label->transform(), false);
        b.label->currencyUnlock = b.currencyFace;
        b.label->adsUnlock = b.adsFace;
        engine::GameObject* price = engine::GameObject::Create("Price");
        price->transform()->SetParent(b.currencyFace->transform(), false);
        b.label->currencyText = price->AddComponent<engine::Text>();
        return b;
    }
};

TEST_F(CityMapTest, ABalanceEqualToThePriceBuysTheBuilding) {
    // The exact price is the boundary: 100 against 100 is enough and leaves 0.
    gems->SetValue(100);
    Built b = Build(Data(100));
    Frames(1);
    EXPECT_EQ(b.label->currencyText->text(), "100");
    EXPECT_TRUE(b.currencyFace->activeSelf());
    EXPECT_FALSE(b.adsFace->activeSelf());
    EXPECT_TRUE(b.locked->activeSelf());
    b.label->UnlockByCurrency();
    EXPECT_EQ(gems->Value(), 0);
    EXPECT_FALSE(b.currencyFace->activeSelf());
    EXPECT_FALSE(b.adsFace->activeSelf());
    EXPECT_FALSE(b.locked->activeSelf());
    EXPECT_TRUE(b.unlocked->activeSelf());
    EXPECT_EQ(engine::Prefs::GetInt("CityMap_Bakery_Unlocked"), 1);
}

TEST_F(CityMapTest, ATooLowBalanceBuysNothingButAVideoUnlocksForFree) {
    // One below the price, so the label offers the video instead of the purchase.
    gems->SetValue(99);
    Built b = Build(Data(100));
    Frames(1);
    EXPECT_FALSE(b.currencyFace->activeSelf());
    EXPECT_TRUE(b.adsFace->activeSelf());
    int events = 0;
    auto sub = b.item->cityMapItemData->OnItemUnlocked.Subscribe([&] { ++events; });
    int writes = 0;
    // Subscribed after the first frame, so the counter sees only what the purchase attempts do.
    // Even a write of the same balance that raised the change would show.
    auto w = gems->Changed().Subscribe([&](int) { ++writes; });
    b.label->UnlockByCurrency();
    EXPECT_EQ(events, 0);
    EXPECT_EQ(writes, 0);
    EXPECT_TRUE(b.locked->activeSelf());
    b.label->UnlockByRewardedAds();
    EXPECT_EQ(events, 1);
    // The video unlocks without touching the balance, which stays at 99.
    EXPECT_EQ(gems->Value(), 99);
    EXPECT_TRUE(b.unlocked->activeSelf());
}

TEST_F(CityMapTest, TheFacesFollowTheBalanceOnlyWhileLocked) {
    gems->SetValue(10);
    Built b = Build(Data(100));
    Frames(1);
    EXPECT_TRUE(b.adsFace->activeSelf());
    gems->SetValue(100);
    // No frame runs between the change and the check: the label reacts to the balance's change
    // event itself.
    EXPECT_TRUE(b.currencyFace->activeSelf());
    EXPECT_FALSE(b.adsFace->activeSelf());
    gems->SetValue(50);
    EXPECT_FALSE(b.currencyFace->activeSelf());
    EXPECT_TRUE(b.adsFace->activeSelf());
    b.label->UnlockByRewardedAds();
    // 500 would pay for the building five times over, yet neither face returns once it is
    // unlocked.
    gems->SetValue(500);
    EXPECT_FALSE(b.currencyFace->activeSelf());
    EXPECT_FALSE(b.adsFace->activeSelf());
}

TEST_F(CityMapTest, UnlockingAnUnlockedItemWritesAndRaisesAgain) {
    Built b = Build(Data(100));
    Frames(1);
    int events = 0;
    auto sub = b.item->cityMapItemData->OnItemUnlocked.Subscribe([&] { ++events; });
    // Unlocks on the data directly, which asks for no payment; the balance was never set here.
    b.item->cityMapItemData->Unlock();
    engine::Prefs::SetInt("CityMap_Bakery_Unlocked", 7);  // so the second write shows
    b.item->cityMapItemData->Unlock();
    // Unlock has no early exit for an item already unlocked, so listeners must cope with hearing
    // the event again.
    EXPECT_EQ(events, 2);
    EXPECT_EQ(engine::Prefs::GetInt("CityMap_Bakery_Unlocked"), 1);
    EXPECT_FALSE(b.currencyFace->activeSelf());
    EXPECT_FALSE(b.adsFace->activeSelf());
    EXPECT_TRUE(b.unlocked->activeSelf());
}

TEST_F(CityMapTest, ABuildingBoughtWhileTheMapIsHiddenShowsBoughtWhenTheMapReturns) {
    gems->SetValue(100);
    Built b = Build(Data(100));
    Frames(1);
    engine::GameObject* map = b.manager->cityMap->gameObject();
    map->SetActive(false);
    b.label->UnlockByCurrency();
    EXPECT_EQ(gems->Value(), 0);
    // The building was inactive when the unlock was raised, so it must show the saved state on
    // becoming active, without waiting for a frame.
    map->SetActive(true);
    EXPECT_FALSE(b.locked->activeSelf());
    EXPECT_TRUE(b.unlocked->activeSelf());
}

TEST_F(CityMapTest, AShowDoesNotCancelAPendingHide) {
    Built b = Build(Data(100));
    b.manager->onMapShownEvent = &publisher::DataEvent::Named("Test.MapShown");
    b.manager->onMapHiddenEvent = &publisher::DataEvent::Named("Test.MapHidden");
    Frames(1);
    // At 60 frames a second the hide starts at 0 s and the show at 0.2 s. After 36 frames, 0.6 s,
    // the hide has taken effect; the show is due at 0.7 s and has been raised by frame 46. Each
    // call thus runs its own delay, and the events arrive in the order of the calls.
    b.manager->HideMap();
    Frames(12);  // 0.2 s
    EXPECT_TRUE(b.manager->cityMap->gameObject()->activeSelf());
    b.manager->ShowMap();
    Frames(24);  // 0.6 s after the hide
    EXPECT_FALSE(b.manager->cityMap->gameObject()->activeSelf());
    EXPECT_EQ(publisher::DataEvent::RaisedForTests(), std::vector<std::string>{"Test.MapHidden"});
    Frames(10);  // the show's own delay ends 0.5 s after it
    EXPECT_EQ(publisher::DataEvent::RaisedForTests(), (std::vector<std::string>{"Test.MapHidden", "Test.MapShown"}));
}

TEST_F(CityMapTest, AnUnlockSurvivesARebuildAndAFreshStart) {
    // Kept in a variable because the second build must reuse this very object, with the state it
    // holds in memory.
    auto data = Data(100);
    Built b = Build(data);
    Frames(1);
    b.label->UnlockByRewardedAds();
    engine::DestroyImmediate(b.root);
    // The same asset again, as after a scene reload.
    Built again = Build(data);
    Frames(1);
    EXPECT_TRUE(again.unlocked->activeSelf());
    EXPECT_FALSE(again.adsFace->activeSelf());
    // Removes the second scene, so that the last one is alone when it wakes.
    engine::DestroyImmediate(again.root);
    // A fresh asset, as after a new start.
    Built fresh = Build(Data(100));
    Frames(1);
    // This data object was never unlocked itself, so the state can only come from the saved pref.
    EXPECT_TRUE(fresh.unlocked->activeSelf());
    EXPECT_FALSE(fresh.locked->activeSelf());
    EXPECT_EQ(engine::Prefs::GetInt("CityMap_Bakery_Unlocked"), 1);
}

TEST_F(CityMapTest, TheAuthoredItemsHaveTheirPricesAndKeys) {
    struct Case {
        const char* name;
        int price;
        const char* key;
    };
    for (const Case& c : {Case{"Bakery", 100, "CityMap_Bakery_Unlocked"}, Case{"Workshop", 250, "CityMap_Workshop_Unlocked"},
                          Case{"Tower", 600, "CityMap_Tower_Unlocked"}}) {
        auto d = msn::CityMapItemData::Load(c.name);
        EXPECT_EQ(d->CurrencyPrice(), c.price) << c.name;
        EXPECT_EQ(d->isUnlocked.Key(), c.key) << c.name;
        // Guards the next comparison, in which two null currencies would count as equal.
        ASSERT_NE(d->Currency(), nullptr) << c.name;
        // Compares identity, not content: loading the same name must give the same object, or a
        // price would watch a different balance from the one being changed.
        EXPECT_EQ(d->Currency(), msn::CurrencyData::Load("Gems")) << c.name;
    }
}

}  // namespace
