// The run-start boosters in the real scene with a fixture pet manager ("Tank" from level 6,
// "Drone" from 20): which buttons a run start shows, the grants, and the pet manager's offers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/BetterBannerSafeAreaHelper.h"
#include "ads/RewardedEffectController.h"
#include "ads/SkipItUi.h"
#include "engine/Debug.h"
#include "engine/DataAsset.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "frame/EventManager.h"
#include "frame/GameManager.h"
#include "rewards/MultishootController.h"
#include "runner/PlayerController.h"
#include "runner/RunPickups.h"
#include "tests/rewards/RewardsSceneFixture.h"
#include "weapons/PetManager.h"

namespace {

// Supplies a pet manager with three pets at fixed places: index 0 is the default placeholder, 1 is
// "Tank" and 2 is "Drone". Tests rely on these indexes, for example when they expect 1 in
// "SelectedPet". The fixture owns the PetData objects, so they must outlive each use the manager
// makes of them.
class PetFixture {
protected:
    void MakePets() {
        placeholder = std::make_unique<PetData>();
        placeholder->id = "NoPet";
        placeholder->isDefault = true;
        tank = std::make_unique<PetData>();
        tank->id = "Tank";
        tank->levelToUnlock = 6;
        tank->modelSprite = "TankIcon";
        drone = std::make_unique<PetData>();
        drone->id = "Drone";
        drone->levelToUnlock = 20;
        drone->modelSprite = "DroneIcon";
        engine::BuildScope scope;
        pets = engine::GameObject::Create("PetManager")->AddComponent<PetManager>();
        // The two lists are filled in step, so a pet and its model share one index. Adding to one
        // without the other would shift the models against the pets.
        for (PetData* p : {placeholder.get(), tank.get(), drone.get()}) {
            pets->pets.emplace_back(p);
            pets->tanks.emplace_back(engine::GameObject::Create(p->id + "Model"));
        }
    }
    // Gives one digit per model in list order, so "010" means that the model of "Tank" alone is
    // active.
    std::string ShownModels() const {
        std::string out;
        for (auto& m : pets->tanks) out += m->activeSelf() ? '1' : '0';
        return out;
    }
    std::unique_ptr<PetData> placeholder, tank, drone;
    PetManager* pets = nullptr;
};

// Runs the boosters in the loaded scene. The order matters: preferences and slot states are set
// first, then Load, then MakePets where a pet is needed, then StartRun, which makes the buttons
// appear.
class Boosters : public RewardsScene, public PetFixture {
protected:
    // Looked up on each call instead of being kept, because some tests load the scene more than
    // once.
    MultishootController* Controller() const { return MultishootController::Instance.get(); }
    // "double", "triple", both or "" for the gun buttons shown.
    std::string Guns() const {
        std::string out;
        if (Controller()->_doubleShootButton->activeSelf()) out += "double";
        // The plus sign goes in only when the double button is already in the text, so both
        // buttons give "double+triple" and the triple one alone gives "triple".
        if (Controller()->_tripleShootButton->activeSelf()) out += out.empty() ? "triple" : "+triple";
        return out;
    }
    // Starts the run and lets two frames pass, so that a test reads the buttons after the start
    // has been handled.
    void StartRun() {
        GameManager::Instance->GoRunner();
        Frames(2);
    }
};

// One starting state and the gun buttons expected from it, in the format of Guns().
struct GunCase {
    const char* name;
    int level;
    int permanentDual;
    bool ready;
    // The slot becomes ready after the run has started, in contrast to ready, which is set before
    // the scene loads.
    bool readyLater;
    // Weapons the player already holds when the run starts.
    bool runnerDouble, runnerTriple;
    const char* guns;
};
// GoogleTest calls this to print the parameter, so a failure shows the case name instead of raw
// bytes.
void PrintTo(const GunCase& c, std::ostream* os) { *os << c.name; }

class BoosterGuns : public Boosters, public ::testing::WithParamInterface<GunCase> {};

TEST_P(BoosterGuns, TheRunStartShowsTheGunButtonsThatApply) {
    const GunCase& c = GetParam();
    engine::Prefs::SetInt("Level", c.level);
    engine::Prefs::SetInt("PermanentDualGun", c.permanentDual);
    SetSlotReady("upgrade_dj_mfzs", c.ready);
    Load();
    ASSERT_TRUE(Controller());
    // No gun button may show before the run starts, even when the slot is ready.
    EXPECT_EQ(Guns(), "");
    PlayerController* player = PlayerController::Instance.get();
    ASSERT_TRUE(player);
    // The player exists only after Load, and the weapon flags have to be in place before StartRun,
    // since the start chooses the buttons from them.
    player->doubleWeapon = c.runnerDouble;
    player->tripleWeapon = c.runnerTriple;
    StartRun();
    if (c.readyLater) {
        SetSlotReady("upgrade_dj_mfzs", true);
        // Sixty frames give a late button time to appear. The case "SlotReadyTooLate" still
        // expects none, so readiness counts at the run start.
        Frames(60);
    }
    EXPECT_EQ(Guns(), c.guns);
}

// Level 5 is the border for the double button: 4 shows nothing and 5 shows it. An owned dual gun
// turns the choice to the triple button at both levels, and so does a double weapon already in
// hand. With both weapons held nothing is left to offer.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoosterGuns,
    ::testing::Values(GunCase{"BeforeTheIntroduction", 4, 0, true, false, false, false, ""},
                      GunCase{"BeforeTheIntroductionOwned", 4, 1, true, false, false, false, "triple"},
                      GunCase{"FromTheIntroduction", 5, 0, true, false, false, false, "double"},
                      GunCase{"FromTheIntroductionOwned", 5, 1, true, false, false, false, "triple"},
                      GunCase{"SlotReadyTooLate", 5, 0, false, true, false, false, ""},
                      GunCase{"DoubleFromAnOffer", 5, 0, true, false, true, false, "triple"},
                      GunCase{"DoubleAndTriple", 5, 0, true, false, true, true, ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct PetCase {
    const char* name;
    int level;
    // True gives the run the fixture's manager; false removes the scene's own, if there is one.
    bool manager;
    bool owned;
    bool ready;
    bool shown;
};
void PrintTo(const PetCase& c, std::ostream* os) { *os << c.name; }

class BoosterPet : public Boosters, public ::testing::WithParamInterface<PetCase> {};

TEST_P(BoosterPet, ThePetButtonOffersTheLastLockedPetWhileItsSlotIsReady) {
    const PetCase& c = GetParam();
    engine::Prefs::SetInt("Level", c.level);
    SetSlotReady("dj_mfzs", c.ready);
    // The gun slot is ready in each case, so only the pet slot varies.
    SetSlotReady("upgrade_dj_mfzs", true);
    Load();
    if (c.manager) {
        MakePets();
    } else if (PetManager* scenePets = PetManager::Instance.get()) {
        // The frame after Destroy lets the removal take effect before the run start looks for a
        // manager.
        engine::Destroy(scenePets->gameObject());
        Frames(1);
    }
    if (c.owned) tank->UnLock();
    // Capturing starts after the setup, so the count below covers the run start and not the
    // loading.
    engine::LogCapture log;
    StartRun();
    engine::GameObject* button = Controller()->_tankUIButton.get();
    EXPECT_EQ(button->activeSelf(), c.shown);
    if (c.shown) {
        EXPECT_EQ(Controller()->tankImage->sprite, "TankIcon");
    }
    // The condition groups as (manager or level below 6), so one log line is expected only when
    // the level is reached and no manager exists. At level 6 without a manager the count is 1; at
    // level 5 the manager is not missed.
    EXPECT_EQ(log.Count("no pet manager"), c.manager || c.level < 6 ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, BoosterPet,
                         ::testing::Values(PetCase{"BeforeTheIntroduction", 5, true, false, true, false},
                                           PetCase{"Locked", 6, true, false, true, true},
                                           PetCase{"Owned", 6, true, true, true, false},
                                           PetCase{"SlotNotReady", 6, true, false, false, false},
                                           PetCase{"NoPetManager", 6, false, false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Boosters, TheDoubleGunLastsAnotherSceneOnlyWithDurationTwo) {
    // Duration 2 runs first, so the second pass also shows that a stored count does not leak from
    // one setting to the other.
    for (int duration : {2, 1}) {
        Remote("I_DOUBLE_GUN_DURATION", duration);
        // Without this the count written in the first pass would still be there and the HasKey
        // check for duration 1 would fail.
        engine::Prefs::DeleteKey("doubleGunPlayableCount");
        engine::Prefs::SetInt("Level", 5);
        Load();
        Controller()->GrantDouble();
        EXPECT_TRUE(PlayerController::Instance->doubleWeapon);
        // With duration 2 the grant stores a count of 1, the one further scene; with duration 1
        // the key must stay absent.
        EXPECT_EQ(engine::Prefs::HasKey("doubleGunPlayableCount"), duration == 2) << duration;
        if (duration == 2) {
            EXPECT_EQ(engine::Prefs::GetInt("doubleGunPlayableCount", 0), 1);
        }
        EXPECT_FALSE(Controller()->_doubleShootButton->activeSelf());
    }
}

// One ticket in "SkipPet" replaces the video: the tap spends it, reports the skip and gives the
// same pet that a video would.
TEST_F(Boosters, APetTicketGrantsThePetWithoutAVideo) {
    engine::Prefs::SetInt("Level", 6);
    engine::Prefs::SetInt("SkipPet", 1);
    Load();
    MakePets();
    StartRun();
    ASSERT_TRUE(Controller()->_tankUIButton->activeSelf());
    int skipped = 0;
    // The handler changes a local by reference, so it must not run after this test has returned.
    EventManager::AdSkipped.Add(pets, [&skipped] { ++skipped; });
    // The calls are compared with the number before the tap, so requests made while loading do not
    // matter.
    const std::size_t before = OpenCalls();
    ASSERT_TRUE(Tap("Boosters/Pet"));
    EXPECT_EQ(OpenCalls(), before);
    // The default of -1 tells a spent ticket, stored as 0, from a key that was removed.
    EXPECT_EQ(engine::Prefs::GetInt("SkipPet", -1), 0);
    EXPECT_EQ(skipped, 1);
    EXPECT_TRUE(tank->IsUnlocked());
    // 1 is the index of "Tank" in the manager's list, not its unlock level.
    EXPECT_EQ(engine::Prefs::GetInt("SelectedPet", 0), 1);
    EXPECT_EQ(engine::Prefs::GetInt("IsTankOpen", 0), 1);
    EXPECT_EQ(ShownModels(), "010");
    EXPECT_FALSE(Controller()->_tankUIButton->activeSelf());
    PlayerController* player = PlayerController::Instance.get();
    // The player's own pet object is checked only where the scene provides one.
    if (player->TankGO) {
        EXPECT_TRUE(player->TankGO->gameObject()->activeSelf());
    }
}

TEST_F(Boosters, AFailedPetVideoChangesNothing) {
    engine::Prefs::SetInt("Level", 6);
    Load();
    MakePets();
    StartRun();
    // The outcome has to be chosen before the tap; FinishVideo then delivers it.
    publisher::AdCard::SetRewardedOutcome(publisher::RewardedOutcome::Fail);
    ASSERT_TRUE(Tap("Boosters/Pet"));
    EXPECT_EQ(OpenCallsFor("dj_mfzs"), 1u);
    FinishVideo();
    EXPECT_FALSE(tank->IsUnlocked());
    // The keys must be absent, not merely 0, because a stored 0 would itself be a selection: the
    // placeholder's index.
    EXPECT_FALSE(engine::Prefs::HasKey("SelectedPet"));
    EXPECT_FALSE(engine::Prefs::HasKey("IsTankOpen"));
    // The button stays after a failure, so the player can try again.
    EXPECT_TRUE(Controller()->_tankUIButton->activeSelf());
}

TEST_F(Boosters, ThePetButtonWithNoPetOnOfferAsksForNothing) {
    engine::Prefs::SetInt("Level", 6);
    Load();
    engine::LogCapture log;
    // Neither MakePets nor StartRun has been called, so no offer was prepared. The handler is
    // called directly because a hidden button could not be tapped.
    Controller()->ClickRobotWithRewarded();
    EXPECT_EQ(OpenCalls(), 0u);
    EXPECT_EQ(log.Count("no pet on offer"), 1u);
    EXPECT_FALSE(engine::Prefs::HasKey("IsTankOpen"));
}

TEST_F(Boosters, TwoTapsBeforeTheResultGiveOneVideoAndOneGrant) {
    engine::Prefs::SetInt("Level", 5);
    SetSlotReady("upgrade_dj_mfzs", true);
    Load();
    StartRun();
    publisher::AdCard::SetRewardedOutcome(publisher::RewardedOutcome::Succeed);
    ASSERT_TRUE(Tap("Boosters/DoubleShoot"));
    // The second click comes while the first video is pending and calls the handler itself, so it
    // reaches the controller whatever the UI does with a tap.
    Controller()->ClickDoubleShootWithRewarded();
    FinishVideo();
    EXPECT_EQ(OpenCallsFor("upgrade_dj_mfzs"), 1u);
    EXPECT_TRUE(PlayerController::Instance->doubleWeapon);
    // The granted double gun leads on to the triple button even at level 5, unlike
    // CloseDoubleShoot, which needs level 10 for that.
    EXPECT_EQ(Guns(), "triple");
}

TEST_F(Boosters, ADoublePickupShowsTheTripleButtonFromLevelTen) {
    // The two levels on either side of the border: closing the double button at 9 leaves no gun
    // button, at 10 it brings the triple one.
    for (int level : {9, 10}) {
        engine::Prefs::SetInt("Level", level);
        SetSlotReady("upgrade_dj_mfzs", true);
        Load();
        Controller()->CloseDoubleShoot();
        EXPECT_EQ(Guns(), level == 10 ? "triple" : "") << level;
    }
}

TEST_F(Boosters, TheWinSlidesTheButtonsAway) {
    engine::Prefs::SetInt("Level", 5);
    Load();
    engine::Transform* group = Controller()->transform();
    // The starting position is read before the win page opens, since the test measures the
    // distance moved and not a fixed place.
    const float x = group->localPosition().x;
    hub->OpenWinUi();
    // Seventy frames let the slide get far enough for the check, which wants more than 400 units
    // to the right.
    Frames(70);
    EXPECT_GT(group->localPosition().x, x + 400);
}

// Tests the manager without the scene. The memory store is installed before the pets are made, so
// unlocks from other tests or from the machine cannot reach them.
class PetOffers : public EngineTest, public PetFixture {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Prefs::UseStore(std::make_unique<engine::MemoryPrefStore>());
        MakePets();
    }
    void TearDown() override {
        // The engine goes down first, so objects that touch the preferences while being destroyed
        // still find the memory store.
        EngineTest::TearDown();
        engine::Prefs::UseStore(nullptr);
    }
};

TEST_F(PetOffers, TheLastReachedPetIsOfferedWhileLocked) {
    engine::Prefs::SetInt("Level", 10);
    EXPECT_EQ(pets->CanShowOfferOnlyLast(), tank.get());
    engine::Prefs::SetInt("Level", 25);
    EXPECT_EQ(pets->CanShowOfferOnlyLast(), drone.get());
    drone->UnLock();
    // "Tank" is still locked here, yet nothing is offered: only the last reached pet counts, and
    // there is no step back to an earlier one.
    EXPECT_EQ(pets->CanShowOfferOnlyLast(), nullptr);
    // The placeholder for no pet is never offered.
    engine::Prefs::SetInt("Level", 3);
    EXPECT_EQ(pets->CanShowOfferOnlyLast(), nullptr);
}

// CanShowOffer wants the exact unlock level, where CanShowOfferOnlyLast accepts later levels too.
// At 7 it is false although "Tank" is still locked.
TEST_F(PetOffers, AnOfferComesOnlyAtAnUnlockLevelOfALockedPet) {
    for (int level = 0; level <= 25; ++level) {
        engine::Prefs::SetInt("Level", level);
        EXPECT_EQ(pets->CanShowOffer(), level == 6 || level == 20) << level;
    }
    // The offer made at level 20 is remembered through the refusals at 21 to 25, and the refused
    // call at level 6 below does not clear it either.
    EXPECT_EQ(pets->lastPetOffer.get(), drone.get());
    tank->UnLock();
    engine::Prefs::SetInt("Level", 6);
    EXPECT_FALSE(pets->CanShowOffer());
    EXPECT_EQ(pets->lastPetOffer.get(), drone.get());
}

// The second argument of EquipPet tells whether the pet is for one run. If so, the model changes
// but "SelectedPet" keeps its value, so the last regular choice returns later.
TEST_F(PetOffers, EquippingShowsOneModelAndStoresItUnlessForOneRun) {
    pets->EquipPet(2, false);
    EXPECT_EQ(ShownModels(), "001");
    EXPECT_EQ(engine::Prefs::GetInt("SelectedPet", -1), 2);
    pets->EquipPet(0, false);
    // Index 0 has a model object as well, but choosing the placeholder leaves all three hidden.
    EXPECT_EQ(ShownModels(), "000");
    EXPECT_EQ(engine::Prefs::GetInt("SelectedPet", -1), 0);
    pets->EquipPet(tank.get(), true);
    EXPECT_EQ(ShownModels(), "010");
    EXPECT_EQ(engine::Prefs::GetInt("SelectedPet", -1), 0);
    // An index from a longer list changes nothing.
    pets->EquipPet(7, false);
    EXPECT_EQ(ShownModels(), "010");
    EXPECT_EQ(engine::Prefs::GetInt("SelectedPet", -1), 0);
    pets->UnlockPet(2);
    EXPECT_TRUE(drone->IsUnlocked());
    // No level is stored in this test, so it reads as 0 and CanUnlock must be false for "Drone",
    // which needs 20. UnlockPet has unlocked it all the same, so it does not depend on the level.
    EXPECT_TRUE(drone->CanUnlock() == (engine::Prefs::GetInt("Level", 0) >= 20));
}

}  // namespace

namespace {

TEST_F(Boosters, TheSceneCarriesTheShinesTheBadgeAndTheSafeAreaFit) {
    engine::Prefs::SetInt("Level", 6);
    Load();
    for (const char* path : {"Boosters/DoubleShoot", "Boosters/TripleShoot", "Boosters/Pet", "WinPage/SecondPage/MultiplyButton/Regular",
                             "WinPage/SecondPage/MultiplyButton/Hot", "WinPage/SecondPage/FreeButton",
                             "Home/Buttons/BuyButtonRv/Regular", "Home/Buttons/BuyButtonRv/Hot"}) {
        engine::GameObject* button = Find(path);
        ASSERT_TRUE(button) << path;
        engine::Transform* bar = button->transform()->Find("Shine");
        ASSERT_TRUE(bar) << path;
        auto* shine = bar->gameObject()->GetComponent<RewardedEffectController>();
        ASSERT_TRUE(shine) << path;
        auto* rt = button->GetComponent<engine::RectTransform>();
        // The shine must end beyond the button's right edge, 60 units past half the width: a
        // button 300 wide needs an end at 210.
        EXPECT_FLOAT_EQ(shine->EndX, rt->sizeDelta().x / 2 + 60) << path;
        EXPECT_FALSE(shine->ScaleObject) << path;
    }
    auto* badge = Find("Boosters/Pet")->GetComponent<SkipItUi>();
    ASSERT_TRUE(badge);
    EXPECT_EQ(badge->skipType, SkipType::Pet);
    EXPECT_FALSE(badge->doNotCloseWhenZero);
    EXPECT_EQ(badge->skipTypeObjects.size(), 4u);
    // The whole screen is safe and no publisher banner shows: the pages keep the whole canvas.
    for (const char* path : {"Home", "GameUI"}) {
        engine::GameObject* page = Find(path);
        ASSERT_TRUE(page && page->GetComponent<BetterBannerSafeAreaHelper>()) << path;
        auto* rt = page->GetComponent<engine::RectTransform>();
        EXPECT_EQ(rt->anchorMin(), engine::Vector2(0, 0)) << path;
        EXPECT_EQ(rt->anchorMax(), engine::Vector2(1, 1)) << path;
        EXPECT_EQ(rt->sizeDelta(), engine::Vector2(0, 0)) << path;
    }
    auto* fill = Find("BannerFill")->GetComponent<engine::RectTransform>();
    // With its upper anchor at 0 the fill stays on the bottom edge of its parent and takes no
    // share of the height.
    EXPECT_FLOAT_EQ(fill->anchorMax().y, 0.0f);
}

}  // namespace

namespace {

// The run's pickups reach the buttons: a double gun at level 10 leaves the triple button, a pet
// pickup hides the pet button and equips its pet for this run only.
TEST_F(Boosters, ThePickupsCloseTheirButtonsAndThePetIsEquippedForTheRun) {
    engine::Prefs::SetInt("Level", 10);
    SetSlotReady("upgrade_dj_mfzs", true);
    Load();
    MakePets();
    StartRun();
    ASSERT_EQ(Guns(), "double");
    ASSERT_TRUE(Controller()->_tankUIButton->activeSelf());
    // Builds a tagged trigger object for a direct call of OnTriggerEnter, so no physics step is
    // needed to bring about the contact.
    auto thing = [](const char* tag) {
        engine::BuildScope scope;
        engine::GameObject* go = engine::GameObject::Create(tag);
        go->SetTag(tag);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        return go;
    };
    PlayerController* player = PlayerController::Instance.get();
    player->OnTriggerEnter(thing("DoubleWeapon")->GetComponent<engine::Collider>());
    EXPECT_EQ(Guns(), "triple");
    engine::GameObject* pickup = thing("Tank");
    engine::Collider* collider = pickup->GetComponent<engine::Collider>();
    {
        engine::BuildScope scope;
        // The pet is assigned in the same scope that adds the component, before the player touches
        // the pickup.
        pickup->AddComponent<TankCollectable>()->petData = tank.get();
    }
    player->OnTriggerEnter(collider);
    EXPECT_FALSE(Controller()->_tankUIButton->activeSelf());
    EXPECT_EQ(ShownModels(), "010");
    // "Tank" is shown but not stored, so the pickup leaves the player's lasting choice alone.
    EXPECT_FALSE(engine::Prefs::HasKey("SelectedPet"));
}

}  // namespace
