#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Selectable.h"
#include "metagame/UIRewardVideoButton.h"
#include "tests/metagame/EconomyFixture.h"

namespace {

namespace msn = VorlaGames::Internal::MetaSystems;

class RewardVideoButtonTest : public metatest::EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        publisher::AdCard::SetHoldSeconds(1000);  // replies below come from the native side
        InitServices();
        // Throws away what start-up sent, so later counts cover only events caused by the test.
        TakeSent();
    }

    struct Parts {
        msn::UIRewardVideoButton* button = nullptr;
        engine::GameObject* video = nullptr;
        engine::GameObject* ticket = nullptr;
        int grants = 0;
    };

    // The grant callback keeps a reference to p, so p must stay where it is for as long as the
    // button can still grant.
    static void Make(Parts& p, const std::string& placement) {
        engine::BuildScope scope;
        engine::GameObject* go = engine::GameObject::Create("Button_" + placement);
        engine::EnsureRectTransform(go);
        go->AddComponent<engine::Image>();
        go->AddComponent<engine::Button>();
        p.video = engine::GameObject::Create("Video");
        p.video->transform()->SetParent(go->transform(), false);
        p.ticket = engine::GameObject::Create("Ticket");
        p.ticket->transform()->SetParent(go->transform(), false);
        p.button = go->AddComponent<msn::UIRewardVideoButton>();
        p.button->placement = placement;
        p.button->rvMode = p.video;
        p.button->skipWithTicketsMode = p.ticket;
        p.button->onRewardedVideoAdRewardedCallback.Add(go, [&p] { ++p.grants; });
    }

    static msn::CurrencyData* Tickets() { return msn::MetaServices::RewardVideoService()->rvTickets.get(); }

    // Reading takes the events out of the queue: each call counts only offers since the previous
    // TakeSent, and events for other placements are dropped with it. The empty check on dims
    // guards the index after it.
    static int Suggested(const std::string& placement) {
        int n = 0;
        for (const auto& s : TakeSent())
            if (s.name == "RewardedAdSuggested" && s.source == "package" && !s.dims.empty() && s.dims[0] == placement)
                ++n;
        return n;
    }
};

TEST_F(RewardVideoButtonTest, TicketsGrantWithoutAdsAndTheVideoFaceComesBackAtZero) {
    Parts p;
    Make(p, "FreeGems");
    Frames(1);
    Tickets()->SetValue(2);
    // No frame runs between setting the balance and this check, so the faces have to switch as
    // part of the change itself.
    EXPECT_FALSE(p.video->activeSelf());
    EXPECT_TRUE(p.ticket->activeSelf());
    p.button->GetComponent<engine::Button>()->Press();
    // Both presses fall before the next frame, so each must take its own ticket right away: 2
    // becomes 1, then 0.
    p.button->GetComponent<engine::Button>()->Press();
    Frames(2);
    EXPECT_EQ(p.grants, 2);
    EXPECT_EQ(Tickets()->Value(), 0);
    EXPECT_EQ(OpenCalls(), 0u);
    EXPECT_TRUE(p.video->activeSelf());
    EXPECT_FALSE(p.ticket->activeSelf());
}

TEST_F(RewardVideoButtonTest, AHiddenVideoFaceWithNoTicketOpensAVideoAndSpendsNothing) {
    Parts p;
    Make(p, "FreeGems");
    Frames(1);
    ASSERT_EQ(Tickets()->Value(), 0);
    p.video->SetActive(false);  // as the enable step leaves it when no ad is ready
    // The hidden video face suggests ticket mode, but the balance decides. Trusting the face would
    // grant for free or push the balance below zero.
    p.button->OnButtonClicked();
    EXPECT_EQ(Tickets()->Value(), 0);
    EXPECT_EQ(p.grants, 0);
    EXPECT_EQ(OpenCalls(), 1u);
    // The reply names the ad slot, not the placement, and a code of 0 means the video was watched.
    // The grant comes only with this reply.
    Sdk().VideoCallBack(Result("banner", 0));
    EXPECT_EQ(p.grants, 1);
}

TEST_F(RewardVideoButtonTest, AHeldTicketIsSpentEvenWhenTheEnableStepShowedTheVideoFace) {
    Parts p;
    Make(p, "FreeGems");
    Frames(1);
    Tickets()->SetValue(1);
    // Switching off and on runs the enable step again, which picks the face by ad readiness and
    // not by the ticket still held.
    p.button->gameObject()->SetActive(false);
    p.button->gameObject()->SetActive(true);  // an ad is ready, so the video face is back
    Frames(1);
    ASSERT_TRUE(p.video->activeSelf());
    p.button->OnButtonClicked();
    EXPECT_EQ(Tickets()->Value(), 0);
    EXPECT_EQ(p.grants, 1);
    EXPECT_EQ(OpenCalls(), 0u);
}

TEST_F(RewardVideoButtonTest, OnlyThePlacementRequestedLastGrants) {
    Parts a, b;
    Make(a, "DoubleWeapon");  // upgrade_dj_mfzs
    Make(b, "dual_weapon");   // gift_mfzs
    Frames(1);
    a.button->OnButtonClicked();
    // The second click replaces the current placement, so the first request can no longer grant
    // even though its video succeeds.
    b.button->OnButtonClicked();
    ASSERT_EQ(OpenCalls(), 2u);
    // The outdated reply arrives first on purpose: it must neither grant nor use up the request
    // that b is still waiting on.
    Sdk().VideoCallBack(Result("upgrade_dj_mfzs", 0));
    Sdk().VideoCallBack(Result("gift_mfzs", 0));
    EXPECT_EQ(a.grants, 0);
    EXPECT_EQ(b.grants, 1);
    EXPECT_TRUE(msn::UIRewardVideoButton::CurrentPlacementName.empty());
}

TEST_F(RewardVideoButtonTest, AFailedVideoGrantsNothing) {
    Parts p;
    Make(p, "FreeGems");
    Frames(1);
    p.button->OnButtonClicked();
    // Same slot as a successful reply, but with code 1, which counts as a failure.
    Sdk().VideoCallBack(Result("banner", 1));
    EXPECT_EQ(p.grants, 0);
}

TEST_F(RewardVideoButtonTest, AButtonOfferedAgainAfterBeingSwitchedOffReportsAgain) {
    Parts p;
    Make(p, "FreeGems");
    Frames(1);
    EXPECT_EQ(Suggested("FreeGems"), 1);
    p.button->UpdateButtonStatus();
    Frames(5);
    EXPECT_EQ(Suggested("FreeGems"), 0);  // still offered: no second report
    // Being switched off ends the offer, so coming back counts as a new one. The refresh above did
    // not, because the button was on offer throughout.
    p.button->gameObject()->SetActive(false);
    p.button->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_EQ(Suggested("FreeGems"), 1);
}

TEST_F(RewardVideoButtonTest, SetObjectActiveHidesTheButtonWithoutAVideo) {
    publisher::AdCard::SetRewardedOutcome(publisher::RewardedOutcome::Unavailable);
    Parts p;
    Make(p, "FreeGems");
    // Set before the first frame, since that is when the button works out its state and hides
    // itself.
    p.button->buttonDisableMode = msn::ButtonDisableMode::SetObjectActive;
    Frames(1);
    EXPECT_FALSE(p.button->gameObject()->activeSelf());
    EXPECT_EQ(Suggested("FreeGems"), 0);
}

TEST_F(RewardVideoButtonTest, ACanvasGroupThatStopsInteractionTakesTheOfferBack) {
    Parts p;
    Make(p, "FreeGems");
    engine::GameObject* parent = engine::GameObject::Create("Panel");
    engine::EnsureRectTransform(parent);
    // The group sits on the parent and not on the button, so the button has to look up the
    // hierarchy to notice the change.
    auto* group = parent->AddComponent<engine::CanvasGroup>();
    p.button->transform()->SetParent(parent->transform(), false);
    Frames(1);
    EXPECT_EQ(Suggested("FreeGems"), 1);
    group->interactable = false;
    Frames(1);
    // This remembered state is what allows a second report: it must fall to false before the
    // button can be offered anew.
    EXPECT_FALSE(p.button->PrevButtonState);
    group->interactable = true;
    Frames(1);
    EXPECT_EQ(Suggested("FreeGems"), 1);
}

}  // namespace
