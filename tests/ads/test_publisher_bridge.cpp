/*
 * Checks the layer between the game's ad interface and the publisher platform: a locator that
 * hands out the current bridge, a bridge that forwards to the platform and a void bridge that
 * answers on its own. Platform events are raised directly or by a simulated ad, pass through the
 * bridge's wrappers, which convert platform types to the game's types, and end in a recording
 * listener. The locator, platform events and ad card are static, so the fixture resets them before
 * and after each test. Subscriptions belong to the bridge they were made on, so a bridge must be
 * injected before subscribing through the locator.
 */
#include <gtest/gtest.h>

#include "ads/PeloraProxy.h"
#include "ads/PeloraProxyImplementation.h"
#include "ads/VoidPeloraProxyImplementation.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "platform/publisher/AdCard.h"
#include "platform/publisher/Pelora.h"
#include "platform/publisher/StandIn.h"
#include "tests/engine/EngineFixture.h"

using namespace PeloraExtension;

namespace {

// Records calls in the order they arrive. Handlers are built from a listener's address and a
// method, and two built from the same pair compare equal, which is what the removal tests rely on.
// Only OnOpened and OnRewarded keep the info they were given.
struct Listener {
    std::vector<std::string> seen;
    std::vector<VideoAdReward> rewards;
    std::vector<AdInfo> infos;
    void OnClosed(AdInfo info) { seen.push_back("closed:" + info.PlacementId); }
    void OnOpened(AdInfo info) { seen.push_back("opened:" + info.PlacementId); infos.push_back(info); }
    void OnDisplayed(AdInfo info) { seen.push_back("displayed:" + info.PlacementId); }
    void OnRewarded(VideoAdReward r, AdInfo info) {
        rewards.push_back(r);
        infos.push_back(info);
        seen.push_back("rewarded");
    }
    void OnInit() { seen.push_back("init"); }
};

class PublisherBridgeTest : public EngineTest {
protected:
    // The static state is cleared before the simulated platform starts, so that each test begins
    // without subscriptions or an injected bridge left by an earlier one.
    void SetUp() override {
        EngineTest::SetUp();
        engine::Application::ResetForTests();
        publisher::AdCard::ResetForTests();
        publisher::Events::ClearForTests();
        PeloraProxy::ResetForTests();
        publisher::StandIn::Start({});
    }
    // Undoes the setup with the base fixture last, so the ad state is cleared while the engine
    // fixture is still up.
    void TearDown() override {
        PeloraProxy::ResetForTests();
        publisher::Events::ClearForTests();
        publisher::AdCard::ResetForTests();
        engine::Application::ResetForTests();
        EngineTest::TearDown();
    }
};

}  // namespace

TEST_F(PublisherBridgeTest, LocatorDefaultsReportNoAdsAndNeverRaise) {
    Listener l;
    PeloraProxy::Events().add_onInterstitialAdOpenedEvent(AdInfoHandler(&l, &Listener::OnOpened));
    EXPECT_FALSE(PeloraProxy::Instance().IsRewardedVideoAdAvailable());
    EXPECT_FALSE(PeloraProxy::Instance().IsInterstitialAvailable());
    PeloraProxy::Instance().ShowInterstitial("menu", "id7");
    // The default bridge accepts the request but shows no ad card.
    EXPECT_FALSE(publisher::AdCard::IsHolding());
    // Installing a bridge does not carry the earlier subscription over.
    PeloraProxyImplementation bridge;
    bridge.Inject();
    EXPECT_EQ(&PeloraProxy::Instance(), static_cast<IPeloraBridge*>(&bridge));
    // The same request now goes to the injected bridge. The listener still hears nothing, because
    // its subscription stayed with the default events.
    PeloraProxy::Instance().ShowInterstitial("menu", "id7");
    Frames(1);
    EXPECT_TRUE(l.seen.empty());
    PeloraProxy::InjectImplementation(nullptr);  // ignored
    EXPECT_EQ(&PeloraProxy::Instance(), static_cast<IPeloraBridge*>(&bridge));
}

TEST_F(PublisherBridgeTest, ADestroyedBridgeLeavesTheLocator) {
    {
        VoidPeloraProxyImplementation bridge;
        bridge.Inject();
        // The void bridge reports an interstitial and the default does not, so this one question
        // tells which of them the locator holds.
        EXPECT_TRUE(PeloraProxy::Instance().IsInterstitialAvailable());
    }
    // Back on the default rather than on a dangling object.
    EXPECT_FALSE(PeloraProxy::Instance().IsInterstitialAvailable());
}

TEST_F(PublisherBridgeTest, WrappedEventsSubscribeOnceAndRemoveByEquality) {
    PeloraProxyImplementation bridge;
    Listener l;
    bridge.add_onRewardedVideoAdRewardedEvent(RewardedHandler(&l, &Listener::OnRewarded));
    // An equal rewarded handler that is already registered is not wrapped again, so one event
    // gives one call. The initialised event has no such check: adding its handler twice gives two
    // calls, as the expected list below shows.
    bridge.add_onRewardedVideoAdRewardedEvent(RewardedHandler(&l, &Listener::OnRewarded));
    bridge.add_onInitialized(VoidHandler(&l, &Listener::OnInit));
    bridge.add_onInitialized(VoidHandler(&l, &Listener::OnInit));
    EXPECT_EQ(bridge.WrappedCount("registeredRewardedFunctions"), 1u);
    publisher::Events::onRewardedVideoAdRewardedEvent(publisher::VideoAdReward("Revive", "Coins", 7),
                                                      publisher::AdInfo("p1", publisher::AdType::RewardedVideo,
                                                                        publisher::AdPlacementType::HighValue));
    publisher::Events::onInitialized();
    EXPECT_EQ(l.seen, (std::vector<std::string>{"rewarded", "init", "init"}));
    ASSERT_EQ(l.rewards.size(), 1u);
    // The platform's reward and info reach the listener as the game's own types, so the fields are
    // checked one by one.
    EXPECT_EQ(l.rewards[0].placementName, "Revive");
    EXPECT_EQ(l.rewards[0].rewardName, "Coins");
    EXPECT_EQ(l.rewards[0].rewardAmount, 7);
    EXPECT_EQ(l.infos[0], AdInfo("p1", AdType::RewardedVideo, AdPlacementType::HighValue));
    // A subscriber built again from the same object and method removes the first one's wrapper.
    bridge.remove_onRewardedVideoAdRewardedEvent(RewardedHandler(&l, &Listener::OnRewarded));
    EXPECT_EQ(bridge.WrappedCount("registeredRewardedFunctions"), 0u);
    bridge.remove_onRewardedVideoAdRewardedEvent(RewardedHandler(&l, &Listener::OnRewarded));  // never added: nothing
    l.seen.clear();
    // Raising the event again shows that the platform subscription itself is gone, not just its
    // entry in the bridge's count.
    publisher::Events::onRewardedVideoAdRewardedEvent(publisher::VideoAdReward("Revive", "Coins", 7), publisher::AdInfo());
    EXPECT_TRUE(l.seen.empty());
}

TEST_F(PublisherBridgeTest, ForwardedRewardedVideoPaysOnlyWhenCompleted) {
    PeloraProxyImplementation bridge;
    // Must come before the two subscriptions, which are made through the locator and would
    // otherwise land on the default events.
    bridge.Inject();
    Listener l;
    PeloraProxy::Events().add_onRewardedVideoAdRewardedEvent(RewardedHandler(&l, &Listener::OnRewarded));
    PeloraProxy::Events().add_onRewardedVideoAdClosedEvent(AdInfoHandler(&l, &Listener::OnClosed));
    // The failing video comes first. If a reward from it were delivered late, it would show up in
    // the second round's list as an extra entry.
    for (auto outcome : {publisher::RewardedOutcome::Fail, publisher::RewardedOutcome::Succeed}) {
        l.seen.clear();
        publisher::AdCard::SetRewardedOutcome(outcome);
        bridge.ShowRewardedVideoAd("Revive", "");
        Frames(1);
        // A completed video reports the reward before the close; a failed one reports only the
        // close.
        const std::vector<std::string> want = outcome == publisher::RewardedOutcome::Succeed
                                                  ? std::vector<std::string>{"rewarded", "closed:Revive"}
                                                  : std::vector<std::string>{"closed:Revive"};
        EXPECT_EQ(l.seen, want);
    }
}

TEST_F(PublisherBridgeTest, RevenueRecordIsCopiedFieldByField) {
    AdRevenueData d;
    // Each text field gets its own letter, so two fields swapped in the copy would change the
    // printed text. The revenue of 0.25 prints with six decimals.
    d.AdPlatform = "a"; d.Currency = "b"; d.Revenue = 0.25; d.NetworkName = "c"; d.AdType = "d"; d.AdGroupType = "e";
    d.ImpressionId = "f"; d.AdPlacamentName = "g"; d.AdUnitId = "h"; d.AdUnitName = "i"; d.AdGroupId = "j";
    d.AdGroupName = "k"; d.AdGroupPriority = "l"; d.Precision = "m"; d.PlacementId = "n";
    const publisher::AdRevenueData r = ToSdk(d);
    EXPECT_EQ(r.ToString(), "{AdPlatform=a, Currency=b, Revenue=0.250000, NetworkName=c, AdType=d, AdGroupType=e, "
                            "ImpressionId=f, AdPlacamentName=g, AdUnitId=h, AdUnitName=i, AdGroupId=j, AdGroupName=k, "
                            "AdGroupPriority=l, Precision=m, PlacementId=n}");
}

TEST_F(PublisherBridgeTest, VoidBridgePlaysEveryAdAtOnce) {
    VoidPeloraProxyImplementation bridge;
    Listener l;
    bridge.add_onRewardedVideoAdRewardedEvent(RewardedHandler(&l, &Listener::OnRewarded));
    bridge.add_onRewardedVideoAdRewardedEvent(RewardedHandler(&l, &Listener::OnRewarded));
    bridge.add_onRewardedVideoAdClosedEvent(AdInfoHandler(&l, &Listener::OnClosed));
    // No frame is run in this test: the void bridge calls its handlers before the show call
    // returns.
    bridge.ShowRewardedVideoAd("Revive", "id");
    // Added twice, called twice; no started or closed event.
    EXPECT_EQ(l.seen, (std::vector<std::string>{"rewarded", "rewarded"}));
    // The void bridge uses the placement for both reward names and sets the amount to 1. The info
    // it sends has an empty placement id, unlike the interstitial's below, which carries the
    // placement.
    EXPECT_EQ(l.rewards[0].rewardName, "Revive");
    EXPECT_EQ(l.rewards[0].placementName, "Revive");
    EXPECT_EQ(l.rewards[0].rewardAmount, 1);
    EXPECT_EQ(l.infos[0], AdInfo("", AdType::RewardedVideo, AdPlacementType::Default));

    Listener i;
    bridge.add_onInterstitialAdOpenedEvent(AdInfoHandler(&i, &Listener::OnOpened));
    bridge.add_onInterstitialAdShowSucceededEvent(AdInfoHandler(&i, &Listener::OnDisplayed));
    bridge.add_onInterstitialAdClosedEvent(AdInfoHandler(&i, &Listener::OnClosed));
    std::vector<std::string> logs;
    // The sink captures the local list by reference, so it has to be removed before that list goes
    // out of scope.
    const int sink = engine::Debug::AddSink([&](const engine::LogLine& line) { logs.push_back(line.text); });
    bridge.ShowInterstitial("menu", "id7");
    bridge.TrackDesignEvent("Factory", 2.5f);
    engine::Debug::RemoveSink(sink);
    // Opened, displayed and closed all arrive during the one call, in this order.
    EXPECT_EQ(i.seen, (std::vector<std::string>{"opened:menu", "displayed:menu", "closed:menu"}));
    EXPECT_EQ(i.infos[0], AdInfo("menu", AdType::Interstitial, AdPlacementType::Default));
    EXPECT_EQ(logs, (std::vector<std::string>{"Show interstitial menu", "Design Event : Factory:2.5"}));
    EXPECT_TRUE(bridge.IsRewardedVideoAdAvailable());
    EXPECT_TRUE(bridge.IsInterstitialAvailable("anything"));
    // Remove takes one of the two additions.
    bridge.remove_onRewardedVideoAdRewardedEvent(RewardedHandler(&l, &Listener::OnRewarded));
    // Handlers are held here as a plain list, so an equal handler removes a single entry and the
    // other stays.
    EXPECT_EQ(bridge.onRewardedVideoAdRewardedEvent.Count(), 1u);
}
