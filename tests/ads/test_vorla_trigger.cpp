/*
 * Checks that an offer is visible only when a rewarded ad is ready for its placement. Each test
 * sets the outcome on AdCard first, then places the trigger, and reads the result from the
 * object's active state, the log and the analytics events. The check runs when the object is
 * enabled, so showing it again repeats the check.
 */
#include "ads/VorlaAnalyticsTrigger.h"
#include "platform/publisher/Analytics.h"
#include "tests/ads/AdLayerFixture.h"

using publisher::AdCard;
using publisher::RewardedOutcome;

class VorlaTriggerTest : public AdLayerTest {
protected:
    // The scope holds back the trigger's wake-up until RewardedName is set.
    VorlaAnalyticsTrigger* Place(const std::string& placement) {
        engine::GameObject* go = engine::GameObject::Create("Offer");
        engine::BuildScope scope;
        auto* t = go->AddComponent<VorlaAnalyticsTrigger>();
        t->RewardedName = placement;
        return t;
    }
    // TakeEvents empties the queue, so a second call would not see the same events. Searching for
    // "uggest" matches the word with a capital or a small first letter.
    static std::vector<publisher::AnalyticsEvent> Suggested() {
        std::vector<publisher::AnalyticsEvent> out;
        for (auto& e : publisher::Analytics::TakeEvents())
            if (e.type == "offer" || e.name.find("uggest") != std::string::npos) out.push_back(e);
        return out;
    }
};

TEST_F(VorlaTriggerTest, ReadySlotStaysShownAndReportsTheOfferOnce) {
    AdCard::SetRewardedOutcome(RewardedOutcome::Succeed);
    // Throws away events from before the offer, so the count of one is its own.
    publisher::Analytics::TakeEvents();
    engine::LogCapture log;
    auto* t = Place("Hot_Offer");
    Frames(2);
    EXPECT_TRUE(t->gameObject()->activeSelf());
    EXPECT_EQ(Suggested().size(), 1u);
    EXPECT_TRUE(log.Contains("video_state:True"));
}

TEST_F(VorlaTriggerTest, SlotNotReadyHidesTheOfferUntilSomethingShowsIt) {
    AdCard::SetRewardedOutcome(RewardedOutcome::Unavailable);
    engine::LogCapture log;
    auto* t = Place("Hot_Offer");
    Frames(2);
    EXPECT_FALSE(t->gameObject()->activeSelf());
    EXPECT_TRUE(log.Contains("video_state:False"));
    AdCard::SetRewardedOutcome(RewardedOutcome::Succeed);
    // The check happens inside SetActive, with no frame in between.
    t->gameObject()->SetActive(true);  // shown again by its page: checked again
    EXPECT_TRUE(t->gameObject()->activeSelf());
    EXPECT_TRUE(log.Contains("video_state:True"));
}
