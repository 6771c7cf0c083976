/*
 * Checks the order of ad events and application notifications around the simulated ad card. Ads
 * are requested through Pelora or opened on AdCard directly, then frames or ticks run until the
 * card closes. A component and the event subscribers write into one shared list of strings, so a
 * single comparison proves how pause, ad and resume events interleave. Other tests cover
 * availability, high-value units, banners and a card opened while another one closes.
 */
#include <gtest/gtest.h>

#include "engine/Application.h"
#include "platform/publisher/AdCard.h"
#include "platform/publisher/Pelora.h"
#include "platform/publisher/StandIn.h"
#include "tests/engine/EngineFixture.h"

using namespace publisher;

namespace {

// One list for all writers keeps their relative order. It is static and outlives each test, so
// SetUp has to clear it.
std::vector<std::string>& Seen() {
    static std::vector<std::string> s;
    return s;
}

// Sees the application notifications the way game components do.
class Watcher : public engine::Component {
public:
    void OnApplicationPause(bool paused) override { Seen().push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { Seen().push_back(focused ? "focus" : "blur"); }
};

class AdsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Application::ResetForTests();
        AdCard::ResetForTests();
        Events::ClearForTests();
        StandIn::Start({});
        // These two handlers pass the application's pause and focus changes on to the engine,
        // which hands them to components such as Watcher.
        handlers_[0] = engine::Application::AddPauseHandler([](bool p) { engine::Engine::SendApplicationPause(p); });
        handlers_[1] = engine::Application::AddFocusHandler([](bool f) { engine::Engine::SendApplicationFocus(f); });
        Seen().clear();
        auto* go = engine::GameObject::Create("Watcher");
        go->AddComponent<Watcher>();
        Frames(1);
        // Clears again after the first frame, so that anything noted while the component was being
        // created does not reach a test's expected list.
        Seen().clear();
        Subscribe();
    }
    void TearDown() override {
        subs_.clear();
        Events::ClearForTests();
        AdCard::ResetForTests();
        engine::Application::ResetForTests();
        EngineTest::TearDown();
    }
    void Subscribe() {
        // Builds a handler that notes the event's label and placement, for example
        // "rv-started:Revive". The label is captured as a pointer, which stays valid because each
        // caller passes a string literal.
        auto log = [](const char* what) { return [what](AdInfo info) { Seen().push_back(std::string(what) + ":" + info.PlacementId); }; };
        subs_.push_back(Events::onRewardedVideoAdStartedEvent.Subscribe(log("rv-started")));
        subs_.push_back(Events::onRewardedVideoAdClosedEvent.Subscribe(log("rv-closed")));
        subs_.push_back(Events::onRewardedVideoAdShowFailedEvent.Subscribe(log("rv-failed")));
        subs_.push_back(Events::onRewardedVideoAdRewardedEvent.Subscribe([](VideoAdReward r, AdInfo info) {
            // A reward named Revive with amount 1 for placement Revive reads
            // "rv-rewarded:Revivex1:Revive".
            Seen().push_back("rv-rewarded:" + r.rewardName + "x" + std::to_string(r.rewardAmount) + ":" + info.PlacementId);
        }));
        subs_.push_back(Events::onInterstitialAdOpenedEvent.Subscribe(log("is-opened")));
        subs_.push_back(Events::onInterstitialAdShowSucceededEvent.Subscribe(log("is-displayed")));
        subs_.push_back(Events::onInterstitialAdClosedEvent.Subscribe(log("is-closed")));
        subs_.push_back(Events::onInterstitialAdShowFailedEvent.Subscribe(log("is-failed")));
    }
    int handlers_[2] = {0, 0};
    std::vector<engine::Subscription> subs_;
};

}  // namespace

// The reward comes before the close event, and both fall between pause and resume. An early close
// differs just by the absent reward. With no ad available no card opens, so the application is not
// paused and the failure is the sole event.
TEST_F(AdsTest, LifeCycleEventsComeInTheOrderOfARealSdk) {
    struct Case {
        RewardedOutcome outcome;
        std::vector<std::string> events;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {RewardedOutcome::Succeed,
         {"pause", "blur", "rv-started:Revive", "rv-rewarded:Revivex1:Revive", "rv-closed:Revive", "resume", "focus"},
         "completed"},
        {RewardedOutcome::Fail, {"pause", "blur", "rv-started:Revive", "rv-closed:Revive", "resume", "focus"}, "closed-early"},
        {RewardedOutcome::Unavailable, {"rv-failed:Revive"}, "unavailable"},
    };
    for (const Case& c : cases) {
        Seen().clear();
        AdCard::SetRewardedOutcome(c.outcome);
        Pelora::Instance().ShowRewardedVideoAd("Revive");
        Frames(2);
        EXPECT_EQ(Seen(), c.events) << ToString(c.outcome);
        // Taking the list also empties it, which is why each round finds exactly one entry, even
        // for the ad that could not be shown.
        auto shown = AdCard::TakeShown();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].kind, "rewarded");
        EXPECT_EQ(shown[0].sdk, "publisher");
        EXPECT_EQ(shown[0].placement, "Revive");
        EXPECT_EQ(shown[0].outcome, c.shown);
    }
}

TEST_F(AdsTest, InterstitialOpensDisplaysAndClosesAroundTheCard) {
    // The events carry the second argument, "id7", as their placement, not "menu".
    Pelora::Instance().ShowInterstitial("menu", "id7");
    EXPECT_TRUE(AdCard::IsHolding());
    Frames(1);
    EXPECT_FALSE(AdCard::IsHolding());
    EXPECT_EQ(Seen(), (std::vector<std::string>{"pause", "blur", "is-opened:id7", "is-displayed:id7", "is-closed:id7",
                                                "resume", "focus"}));
    Seen().clear();
    AdCard::SetInterstitialOutcome(InterstitialOutcome::Unavailable);
    EXPECT_FALSE(Pelora::Instance().IsInterstitialAvailable());
    Pelora::Instance().ShowInterstitial("menu", "id7");
    // No frame runs between the call and this check, so the failure has to be raised inside the
    // call itself.
    EXPECT_EQ(Seen(), std::vector<std::string>{"is-failed:id7"});
    EXPECT_FALSE(AdCard::IsHolding());
}

TEST_F(AdsTest, ClosingEarlyInTheWindowDoesNotPay) {
    AdCard::SetInteractive(true);
    // The first round closes the card unwatched and must not pay; the second closes it watched and
    // must.
    for (bool watched : {false, true}) {
        Seen().clear();
        Pelora::Instance().ShowRewardedVideoAd("Revive");
        Frames(5);  // in the window only the player closes the card
        ASSERT_TRUE(AdCard::IsHolding());
        AdCard::Close(watched);
        const bool paid = std::find(Seen().begin(), Seen().end(), "rv-rewarded:Revivex1:Revive") != Seen().end();
        EXPECT_EQ(paid, watched);
    }
}

TEST_F(AdsTest, HeldCardLetsNoGameTimePassAndNotifiesAroundIt) {
    AdCard::SetHoldSeconds(2);
    // Lets game time and the frame count move off their starting values, so that the later
    // equality checks compare against real progress.
    Frames(30);
    const double gameTime = engine::Time::timeAsDouble();
    const int frame = engine::Time::frameCount();
    std::vector<std::string> order;
    Pelora::Instance().ShowRewardedVideoAd("Revive");
    ASSERT_TRUE(AdCard::IsHolding());
    // The driver's loop: while the card holds it only ticks the card with real time.
    double real = 0;
    int rounds = 0;
    // The round limit ends the loop even if the card never closes; the check after it then fails
    // instead of the test hanging.
    while (AdCard::IsHolding() && rounds < 1000) {
        AdCard::Tick(0.05);
        real += 0.05;
        ++rounds;
    }
    EXPECT_FALSE(AdCard::IsHolding());
    // Forty ticks of 0.05 make 2 s, but rounding in the sums may call for one more. The tolerance
    // allows just that extra tick.
    EXPECT_NEAR(real, 2.0, 0.051);
    // Exact equality is right here, since ticking the card must not run a frame or add to game
    // time.
    EXPECT_EQ(engine::Time::timeAsDouble(), gameTime);
    EXPECT_EQ(engine::Time::frameCount(), frame);
    EXPECT_EQ(Seen(), (std::vector<std::string>{"pause", "blur", "rv-started:Revive", "rv-rewarded:Revivex1:Revive",
                                                "rv-closed:Revive", "resume", "focus"}));
}

TEST_F(AdsTest, HighValueUnitsNeedALoad) {
    auto& sdk = Pelora::Instance();
    EXPECT_FALSE(sdk.IsHighValueRewardedVideoAvailable());
    // Showing before a load reports a failure for the placement, in the same way as an ordinary
    // unit with no ad.
    sdk.ShowHighValueRewardedVideo("Revive");
    EXPECT_EQ(Seen(), std::vector<std::string>{"rv-failed:Revive"});
    sdk.LoadHighValueRewardedVideo();
    sdk.LoadHighValueInterstitial();
    EXPECT_TRUE(sdk.IsHighValueRewardedVideoAvailable());
    EXPECT_TRUE(sdk.IsHighValueInterstitialAvailable());
    AdInfo got;
    auto sub = Events::onRewardedVideoAdRewardedEvent.Subscribe([&](VideoAdReward, AdInfo info) { got = info; });
    sdk.ShowHighValueRewardedVideo("Revive");
    Frames(1);
    EXPECT_EQ(got.AdPlacementType, AdPlacementType::HighValue);
    EXPECT_EQ(got.AdType, AdType::RewardedVideo);
}

TEST_F(AdsTest, AvailabilityChangesAreRaisedOnTheNextFrame) {
    std::vector<bool> seen;
    auto sub = Events::onRewardedVideoAvailabilityChangedEvent.Subscribe([&](bool a, AdInfo) { seen.push_back(a); });
    // A frame without any change must raise nothing; otherwise the list below would start with an
    // extra entry.
    Frames(1);
    AdCard::SetRewardedOutcome(RewardedOutcome::Unavailable);
    Frames(2);
    // Fail counts as available: the ad can be shown, it just ends without a reward. The change
    // from Unavailable therefore raises true.
    AdCard::SetRewardedOutcome(RewardedOutcome::Fail);
    Frames(1);
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

TEST_F(AdsTest, BannerLoadsShowsAndHides) {
    auto& sdk = Pelora::Instance();
    int loaded = 0;
    auto sub = Events::onBannerAdLoadedEvent.Subscribe([&](AdInfo) { ++loaded; });
    sdk.LoadBanner(BannerSize::BANNER, BannerPosition::BOTTOM, "banner");
    // The load event waits for the next frame, so a caller can still subscribe after asking for
    // the banner.
    EXPECT_EQ(loaded, 0);
    Frames(1);
    EXPECT_EQ(loaded, 1);
    // Loading alone takes up no screen space; the height is non-zero just between show and hide.
    EXPECT_EQ(sdk.GetBannerHeight(), 0.0f);
    sdk.ShowBanner("banner");
    EXPECT_GT(sdk.GetBannerHeight(), 100.0f);
    EXPECT_FALSE(AdCard::IsHolding());  // the banner is no full-screen ad
    sdk.HideBanner("banner");
    EXPECT_EQ(sdk.GetBannerHeight(), 0.0f);
}

// The first card closes in the first frame and its handler opens the second, which has no handler
// of its own. The application must stay paused across the change, so the list holds one pause and
// one resume for two cards.
TEST_F(AdsTest, ACardOpenedFromAResultHandlerKeepsTheAppPaused) {
    AdCard::Open({"platform-rewarded", "dj_mfzs", "platform"}, [](AdCardResult) {
        AdCard::Open({"platform-interstitial", "level_win", "platform"}, nullptr);
    });
    Frames(1);
    EXPECT_TRUE(AdCard::IsHolding());
    EXPECT_TRUE(engine::Application::isPaused());
    Frames(1);
    EXPECT_FALSE(AdCard::IsHolding());
    EXPECT_EQ(Seen(), (std::vector<std::string>{"pause", "blur", "resume", "focus"}));
    EXPECT_EQ(AdCard::TakeShown().size(), 2u);
}
