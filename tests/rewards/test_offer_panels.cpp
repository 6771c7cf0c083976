// The offer panels in the real scene: what each shows, what a claim grants, one answer per panel,
// and the hide that releases the level start.
#include <gtest/gtest.h>

#include <string>

#include "engine/Debug.h"
#include "engine/ui/Graphic.h"
#include "frame/PrefKeys.h"
#include "runner/PlayerController.h"
#include "scenes/OfferPages.h"
#include "tests/rewards/OfferFixture.h"
#include "weapons/WeaponManager.h"
#include "weapons/WeaponSkillsSO.h"

using engine::Prefs;

namespace {

// Loads a level whose start shows a given offer, taps the panel's buttons by path and checks what
// the answer wrote to Prefs, the runner or the weapon manager. The video result is chosen before
// the tap, FinishVideo delivers it, and Settle runs long enough for the panel to close. A claim
// therefore has two separate moments to check: the grant right after the video, and the release of
// the level start after the hide. Tests that loop over cases wipe Prefs first, because a level
// already marked as shown would offer nothing.
class OfferPanels : public OfferScene {
protected:
    // A missing object or text gives a marker holding the path, so a failed comparison names the
    // widget instead of crashing. The marker starts with '<', so checks for a leading '+' fail on
    // it as well.
    std::string TextAt(const std::string& path) const {
        engine::GameObject* go = Find(path);
        auto* t = go ? go->GetComponent<engine::Text>() : nullptr;
        return t ? t->text() : "<missing " + path + ">";
    }
    // A missing button also reads false, so an expected false means something just for a path
    // already proved to exist, for example by an earlier successful Tap.
    bool Interactable(const std::string& path) const {
        engine::Button* b = ButtonAt(path);
        return b && b->interactable();
    }
};

// The card promises a step from +5 to +10, and the claim must store the promised total, 10.
TEST_F(OfferPanels, AMoneyClaimStoresTenAndATapDuringTheCloseAddsNothing) {
    LoadLevel(51);
    ASSERT_EQ(Shown(), "MoneyOffer");
    EXPECT_EQ(TextAt("Offers/MoneyOffer/Card/CurrentMoney"), "+5");
    EXPECT_EQ(TextAt("Offers/MoneyOffer/Card/NextMoney"), "+10");
    publisher::AdCard::SetRewardedOutcome(publisher::RewardedOutcome::Succeed);
    ASSERT_TRUE(Tap("Offers/MoneyOffer/Card/ClaimButton"));
    FinishVideo();
    EXPECT_EQ(Prefs::GetInt("AddMoneyCount", 0), 10);
    // Baseline taken after the paid video, so any further request during the close would show as a
    // higher count.
    const std::size_t videos = OpenCalls();
    // Closing: neither button takes a tap, and a call from code asks for nothing.
    EXPECT_FALSE(Tap("Offers/MoneyOffer/Card/ClaimButton"));
    EXPECT_FALSE(Tap("Offers/MoneyOffer/Card/NoThanks"));
    auto* panel = Find("Offers/MoneyOffer")->GetComponent<NewOfferMoneyClaim>();
    // Calls the handler directly, past the button that no longer takes taps; the panel itself has
    // to refuse a second claim.
    panel->ClickClaimWithRewarded();
    FinishVideo();
    EXPECT_EQ(OpenCalls(), videos);
    EXPECT_EQ(Prefs::GetInt("AddMoneyCount", 0), 10);
    Settle();
    EXPECT_FALSE(Find("Offers/MoneyOffer")->activeSelf());
    EXPECT_FALSE(Manager()->OpennedOffer) << "the hide ran OfferPanelDisabled";
    EXPECT_FALSE(SpawnManager::Instance->isOfferActive);
    // The level is marked as done once the hide has released the start steps, so this is read
    // after Settle.
    EXPECT_EQ(Prefs::GetInt(PrefKeys::OfferByLevelShown(51), 0), 1);
}

// The video is still pending when No thanks is tapped, so that button must still work here, unlike
// after a paid video. The reward then arrives while the panel is closing and must be neither lost
// nor doubled.
TEST_F(OfferPanels, AVideoEndingAfterNoThanksStillPaysOnce) {
    LoadLevel(51);
    publisher::AdCard::SetRewardedOutcome(publisher::RewardedOutcome::Succeed);
    ASSERT_TRUE(Tap("Offers/MoneyOffer/Card/ClaimButton"));
    ASSERT_TRUE(Tap("Offers/MoneyOffer/Card/NoThanks"));
    EXPECT_FALSE(Interactable("Offers/MoneyOffer/Card/ClaimButton"));
    FinishVideo();
    Settle();
    EXPECT_EQ(Prefs::GetInt("AddMoneyCount", 0), 10);
    EXPECT_FALSE(Find("Offers/MoneyOffer")->activeSelf());
}

TEST_F(OfferPanels, AFailedVideoChangesNothingAndLeavesThePanelOpen) {
    LoadLevel(51);
    publisher::AdCard::SetRewardedOutcome(publisher::RewardedOutcome::Fail);
    ASSERT_TRUE(Tap("Offers/MoneyOffer/Card/ClaimButton"));
    FinishVideo();
    Settle();
    // The default of 5 is the starting amount, so this holds both when the key was never written
    // and when it still stores 5.
    EXPECT_EQ(Prefs::GetInt("AddMoneyCount", 5), 5);
    EXPECT_EQ(Shown(), "MoneyOffer");
    // A failed video does not use up the panel's one answer: No thanks still closes it.
    EXPECT_TRUE(Tap("Offers/MoneyOffer/Card/NoThanks"));
    Settle();
    EXPECT_EQ(Shown(), "");
}

TEST_F(OfferPanels, TheFullWeaponClaimMaxesThePartsAndThePreviewIsSkipped) {
    // Created before the load, since the preview message may be logged while the panel is
    // starting.
    engine::LogCapture log;
    LoadLevel(56);
    ASSERT_EQ(Shown(), "FullWeaponOffer");
    Frames(20);
    EXPECT_TRUE(log.Contains("no shop camera; the full-weapon preview is skipped"));
    EXPECT_EQ(TextAt("Offers/FullWeaponOffer/Card/Stats/Power/Current").substr(0, 1), "+");
    // The rate is shown with one decimal. In a text such as "+2.5" the size is 4 and index 2 is
    // the dot; the size check keeps the subtraction from running below zero.
    const std::string next = TextAt("Offers/FullWeaponOffer/Card/Stats/Rate/Next");
    ASSERT_GE(next.size(), 3u);
    EXPECT_EQ(next[next.size() - 2], '.') << next;
    EXPECT_NE(TextAt("Offers/FullWeaponOffer/Card/Text").find('!'), std::string::npos);
    publisher::AdCard::SetRewardedOutcome(publisher::RewardedOutcome::Succeed);
    ASSERT_TRUE(Tap("Offers/FullWeaponOffer/Card/ClaimButton"));
    // The particle starts with the tap and does not wait for the video to end.
    EXPECT_TRUE(Find("Offers/FullWeaponOffer/Card/Preview/BlueParticle")->activeSelf());
    FinishVideo();
    EXPECT_EQ(Prefs::GetString("WeaponLevelString0", ""), "5555");
    Settle();
    EXPECT_EQ(Shown(), "");
    EXPECT_FALSE(Manager()->OpennedOffer);
}

TEST_F(OfferPanels, TheGunClaimsArmTheRunner) {
    struct Case {
        int level;
        const char* panel;
        int duration;
        bool dbl, tri;
        int playable;
    };
    // The duration reaches the playable count for the double gun alone: 1 leaves 0 and 2 leaves 2,
    // while the triple gun leaves 0 even with duration 2. The triple claim also sets doubleWeapon,
    // so code reading that flag sees true for both guns.
    const Case cases[] = {{5, "DoubleWeaponOffer", 1, true, false, 0},
                          {5, "DoubleWeaponOffer", 2, true, false, 2},
                          {7, "TripleWeaponOffer", 2, true, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.panel) + " duration " + std::to_string(c.duration));
        // Two cases use level 5. Without the wipe, the mark from the first would keep the second
        // from showing a panel.
        Prefs::DeleteAll();
        Remote("I_DOUBLE_GUN_DURATION", c.duration);
        LoadLevel(c.level);
        ASSERT_EQ(Shown(), c.panel);
        publisher::AdCard::SetRewardedOutcome(publisher::RewardedOutcome::Succeed);
        ASSERT_TRUE(Tap(Panel(c.panel) + "/Card/ClaimButton"));
        FinishVideo();
        // Read after this pass's load and not kept across passes, as each pass loads a level
        // again.
        PlayerController* player = PlayerController::Instance.get();
        ASSERT_TRUE(player);
        EXPECT_EQ(player->doubleWeapon, c.dbl);
        EXPECT_EQ(player->tripleWeapon, c.tri);
        EXPECT_EQ(Prefs::GetInt("doubleGunPlayableCount", 0), c.playable);
    }
}

TEST_F(OfferPanels, TheFullBoardPieceFollowsTheSecondWeapon) {
    for (int maxWeapon : {0, 3}) {
        SCOPED_TRACE(maxWeapon);
        Prefs::DeleteAll();
        Prefs::SetInt("MaxWeapon", maxWeapon);
        LoadLevel(10);
        ASSERT_EQ(Shown(), "FullPieceOffer");
        auto* p = Find("Offers/FullPieceOffer")->GetComponent<NewOfferFullLv>();
        // levelParca counts from zero and the text from one: MaxWeapon 0 gives 0 and a '1', while
        // MaxWeapon 3 gives 1 and a '2'.
        EXPECT_EQ(p->levelParca, maxWeapon > 0 ? 1 : 0);
        EXPECT_NE(TextAt("Offers/FullPieceOffer/Card/Text").find(maxWeapon > 0 ? '2' : '1'), std::string::npos);
    }
}

// Looks wrap while level numbers keep rising. With a count of 2 the current look is 2 and the next
// is (2 + 1) % 3 = 0, yet the texts go on from 3.
TEST_F(OfferPanels, ThePipePanelCyclesItsThreeLooks) {
    Prefs::SetInt("UpgradePipeCount", 2);
    LoadLevel(12);
    ASSERT_EQ(Shown(), "UpgradePipeOffer");
    auto* p = Find("Offers/UpgradePipeOffer")->GetComponent<NewOfferUpgradePipe>();
    EXPECT_EQ(p->currentLevelImage->sprite, "pipe_look_2");
    EXPECT_EQ(p->nextLevelImage->sprite, "pipe_look_0");
    // Joining the labels checks the three in order with one comparison: the count of 2 starts the
    // current row at 3 and the next row at 4.
    std::string now, next;
    for (int i = 0; i < 3; ++i) {
        now += p->currentTextArray[static_cast<std::size_t>(i)]->text();
        next += p->nextTextArray[static_cast<std::size_t>(i)]->text();
    }
    EXPECT_EQ(now, "345");
    EXPECT_EQ(next, "456");
    publisher::AdCard::SetRewardedOutcome(publisher::RewardedOutcome::Succeed);
    ASSERT_TRUE(Tap("Offers/UpgradePipeOffer/Card/ClaimButton"));
    FinishVideo();
    EXPECT_EQ(Prefs::GetInt("UpgradePipeCount", 0), 3);
}

TEST_F(OfferPanels, TheGatePanelShowsItsLevelPairAndCountsTheClaim) {
    for (int count : {0, 1}) {
        SCOPED_TRACE(count);
        Prefs::DeleteAll();
        Prefs::SetInt("UpgradeDoorCount", count);
        LoadLevel(9);
        ASSERT_EQ(Shown(), "UpgradeDoorOffer");
        // Each count has its own pair of objects, so the check also covers the one that must stay
        // hidden: at count 1, CurrentLevel0 is off and NextLevel1 is on.
        EXPECT_EQ(Find("Offers/UpgradeDoorOffer/Card/CurrentLevel0")->activeSelf(), count == 0);
        EXPECT_EQ(Find("Offers/UpgradeDoorOffer/Card/NextLevel1")->activeSelf(), count == 1);
        publisher::AdCard::SetRewardedOutcome(publisher::RewardedOutcome::Succeed);
        ASSERT_TRUE(Tap("Offers/UpgradeDoorOffer/Card/ClaimButton"));
        FinishVideo();
        EXPECT_EQ(Prefs::GetInt("UpgradeDoorCount", 0), count + 1);
    }
}

TEST_F(OfferPanels, ThePetClaimUnlocksAndEquipsTheOfferedPet) {
    // The pet must be set up before the load, because the level start decides then whether it has
    // a pet to offer.
    PetAt(6);
    LoadLevel(6);
    ASSERT_EQ(Shown(), "PetOffer");
    publisher::AdCard::SetRewardedOutcome(publisher::RewardedOutcome::Succeed);
    ASSERT_TRUE(Tap("Offers/PetOffer/Card/ClaimButton"));
    FinishVideo();
    // Unlocking and equipping are separate effects: the pet's own state, its stored open flag and
    // the stored selection must change together.
    EXPECT_TRUE(pet_->IsUnlocked());
    EXPECT_EQ(Prefs::GetInt("IsTankOpen", 0), 1);
    EXPECT_EQ(Prefs::GetInt("SelectedPet", 0), 1);
}

TEST_F(OfferPanels, TheNextWeaponPanelShowsTwoAheadAndSkipsThere) {
    // Level 53 has no scheduled offer, so no other panel is in the way of the one added by hand.
    LoadLevel(53);
    Settle();
    EXPECT_EQ(Find("Offers/NextWeaponOffer"), nullptr) << "the scene holds none";
    engine::GameObject* panel = nullptr;
    {
        // The scope closes with this block, before the panel is activated below.
        engine::BuildScope scope;
        panel = scenes::AddNextWeaponOffer(Find("Offers"));
    }
    ASSERT_TRUE(panel);
    WeaponManager* weapons = WeaponManager::Instance.get();
    ASSERT_TRUE(weapons);
    // Saved before the claim, which changes currentWeapon; the checks afterwards need the old
    // index.
    const int w = weapons->currentWeapon;
    const WeaponSkillsSO* now = weapons->GetWeaponStatusSO(w);
    // The offer jumps two weapons, from 0 to 2 for example, so an entry must exist at w + 2.
    const WeaponSkillsSO* next = weapons->GetWeaponStatusSO(w + 2);
    ASSERT_TRUE(now && next);
    panel->SetActive(true);
    Frames(3);
    auto* c = panel->GetComponent<NewOfferNextWeaponController>();
    EXPECT_EQ(c->currentPower->text(), "+" + std::to_string(now->firePower));
    EXPECT_EQ(c->nextPower->text(), "+" + std::to_string(next->firePower));
    EXPECT_EQ(c->nextRate->text(), "+" + std::to_string(next->fakeRate));
    EXPECT_EQ(c->nextRange->text(), "+" + std::to_string(next->fakeRange));
    publisher::AdCard::SetRewardedOutcome(publisher::RewardedOutcome::Succeed);
    c->claimButton->Press();
    FinishVideo();
    // The claim equips the weapon whose stats were shown, passing over w + 1.
    EXPECT_EQ(weapons->currentWeapon, w + 2);
    Settle();
    EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
