/*
 * Checks how the ad policy treats rewarded videos, the camera rig's audio listener and the banner.
 * Each test calls Build before it touches the policy object, then sets preferences or the
 * simulated platform's outcome and drives the policy by a request, a raised platform event or a
 * direct call. The answer to a rewarded request comes later, from ticking the ad card and running
 * frames or from a hand-made native reply, so the tests count granted actions once it has arrived.
 * Preferences and platform events are shared state, which is why expectations also cover keys that
 * must stay unset.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/audio/AudioSource.h"
#include "frame/CameraController.h"
#include "frame/GameManager.h"
#include "frame/KelmoValuesManager.h"
#include "rewards/IAPUiManager.h"
#include "rewards/factory/FactoryManager.h"
#include "tests/ads/PolicyFixture.h"

using publisher::AdCard;
using publisher::RewardedOutcome;

namespace {

// One platform result and whether the action must run for it; the name becomes the test's suffix.
struct RewardedCase {
    const char* name;
    RewardedOutcome outcome;
    bool paid;
};

class CallRewardedOutcome : public PolicyTest, public ::testing::WithParamInterface<RewardedCase> {};

// The action runs only after a successful video, never at the request.
TEST_P(CallRewardedOutcome, RunsTheActionOnlyAfterASuccessfulVideo) {
    Build(3);
    AdCard::SetRewardedOutcome(GetParam().outcome);
    engine::LogCapture log;
    int granted = 0;
    ads->CallRewarded("RewardedChest", [&] { ++granted; });
    EXPECT_TRUE(log.Contains("RewardedName:RewardedChest"));
    EXPECT_EQ(granted, 0);
    AdCard::Tick(0);
    Frames(3);
    EXPECT_EQ(granted, GetParam().paid ? 1 : 0);
    // RewardedChest is served by the box_mfzs slot. A failed video still opened that slot once,
    // while an unavailable one never reaches it, so this count tells the two unpaid cases apart.
    EXPECT_EQ(OpenCallsFor("box_mfzs"), GetParam().outcome == RewardedOutcome::Unavailable ? 0u : 1u);
    // The platform layer's results leave the policy's bookkeeping alone.
    EXPECT_EQ(ads->WatchedRVs(), 0);
    EXPECT_FALSE(engine::Prefs::HasKey("RvWatchedTimer"));
}

INSTANTIATE_TEST_SUITE_P(Outcomes, CallRewardedOutcome,
                         ::testing::Values(RewardedCase{"Succeed", RewardedOutcome::Succeed, true},
                                           RewardedCase{"Fail", RewardedOutcome::Fail, false},
                                           RewardedCase{"Unavailable", RewardedOutcome::Unavailable, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PolicyTest, ANameOutsideTheTableOpensTheBannerSlotAndPaysOnlyOnSuccess) {
    Build(3);
    AdCard::SetHoldSeconds(1000);  // the replies below are the native side's
    int granted = 0;
    // This name has no slot of its own, so the request falls back to the slot called banner.
    ads->CallRewarded("Hot_BuyPieceRewarded", [&] { ++granted; });
    EXPECT_EQ(OpenCallsFor("banner"), 1u);
    // Result code 1 ends the request without payment and code 0, further down, pays. The final
    // count of 1 also proves that the first action was dropped with its failed request: had it
    // stayed pending, the later success would have brought the count to 2.
    Sdk().VideoCallBack(Result("banner", 1));
    EXPECT_EQ(granted, 0);
    ads->CallRewarded("Hot_BuyPieceRewarded", [&] { ++granted; });
    Sdk().VideoCallBack(Result("banner", 0));
    EXPECT_EQ(granted, 1);
}

TEST_F(PolicyTest, NoAdsDoesNotStopRewardedRequests) {
    Build(3);
    // Set to 1 before the request, so the policy already sees the no-ads state when CallRewarded
    // runs.
    engine::Prefs::SetInt("NoAd", 1);
    int granted = 0;
    ads->CallRewarded("Revive", [&] { ++granted; });
    AdCard::Tick(0);
    Frames(3);
    EXPECT_EQ(granted, 1);
}

// A camera rig whose listener starts in the given state.
engine::AudioListener* AddRig(bool listenerOn) {
    engine::BuildScope scope;
    engine::GameObject* go = engine::GameObject::Create("Main Camera");
    auto* listener = go->AddComponent<engine::AudioListener>();
    // The policy reaches the listener through the camera controller; without this link the rig
    // would count as missing.
    go->AddComponent<CameraController>()->audioListener = listener;
    listener->SetEnabled(listenerOn);
    return listener;
}

// Outside the factory a rewarded video books the run's pacing and gives the sound back.
TEST_F(PolicyTest, RewardedEventOutsideTheFactoryCountsAndRestartsThePacing) {
    Build(7);
    // Starts switched off, so the last check passes only if the event itself turned the listener
    // on.
    engine::AudioListener* listener = AddRig(false);
    // A value other than zero makes the reset to 0 visible.
    ads->RunnerTime = 33.0f;
    engine::LogCapture log;
    RaiseRewarded("FactorySpeedUp");
    EXPECT_EQ(ads->WatchedRVs(), 1);
    EXPECT_EQ(ads->RunnerTime, 0.0f);
    EXPECT_EQ(engine::Prefs::GetInt("RvWatchedTimer"), 1);
    // The level recorded is the one given to Build, here 7.
    EXPECT_EQ(engine::Prefs::GetInt("LastWatchedRewardedLevel"), 7);
    EXPECT_EQ(engine::Prefs::GetString("LastRvWatchedDate"), engine::WallClock::Now().TicksText());
    EXPECT_TRUE(Skipped(log).empty());
    EXPECT_TRUE(listener->enabled());
}

// While the factory runs its videos count but leave the run's pacing and the listener alone.
TEST_F(PolicyTest, RewardedEventInTheFactoryLeavesTheRunPacing) {
    Build(7);
    engine::AudioListener* listener = AddRig(false);
    {
        engine::BuildScope scope;
        engine::GameObject::Create("Factory")->AddComponent<FactoryManager>();
    }
    // The live instance is what marks the factory as running. Without it this would be the same
    // setup as the previous test, with the opposite expectations.
    ASSERT_NE(FactoryManager::instance, nullptr);
    ads->RunnerTime = 33.0f;
    RaiseRewarded("FactorySpeedUp");
    EXPECT_EQ(ads->WatchedRVs(), 1);
    EXPECT_EQ(ads->RunnerTime, 33.0f);
    EXPECT_FALSE(engine::Prefs::HasKey("RvWatchedTimer"));
    EXPECT_FALSE(engine::Prefs::HasKey("LastWatchedRewardedLevel"));
    // The date is written in both cases; only the pacing keys and the run timer depend on the
    // factory.
    EXPECT_EQ(engine::Prefs::GetString("LastRvWatchedDate"), engine::WallClock::Now().TicksText());
    EXPECT_FALSE(listener->enabled());
}

// The event points at one of the static platform events and is not owned; listening is the
// listener's expected state after the event was raised.
struct ListenerCase {
    const char* name;
    engine::Event<publisher::AdInfo>* event;
    bool listening;
};

class AudioListenerOnAdEvents : public PolicyTest, public ::testing::WithParamInterface<ListenerCase> {
protected:
    // The same interstitial info is sent for the rewarded events too, so the event raised, not the
    // ad type inside the info, decides which way the listener goes.
    void Raise() {
        (*GetParam().event)(publisher::AdInfo("p", publisher::AdType::Interstitial, publisher::AdPlacementType::Default));
    }
};

// An opening ad switches the rig's listener off, a closing one on again.
TEST_P(AudioListenerOnAdEvents, SwitchesTheListenerOfTheCameraRig) {
    Build(3);
    // Starts in the opposite state to the expected one, so an event that did nothing would fail
    // the test.
    engine::AudioListener* listener = AddRig(!GetParam().listening);
    engine::LogCapture log;
    Raise();
    EXPECT_EQ(listener->enabled(), GetParam().listening);
    EXPECT_TRUE(Skipped(log).empty());
}

// A scene without the rig (the factory) skips the switch with one line.
TEST_P(AudioListenerOnAdEvents, WithoutTheRigLeavesTheListenerAlone) {
    Build(3);
    engine::LogCapture log;
    Raise();
    // The common prefix must appear exactly once, and the next check reads the word after it: a
    // closing event reports "stays on", an opening one "stays off".
    EXPECT_EQ(log.Count("AdManager: no camera rig; the audio listener stays "), 1u);
    EXPECT_EQ(log.Count(GetParam().listening ? "stays on" : "stays off"), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Events, AudioListenerOnAdEvents,
    ::testing::Values(ListenerCase{"InterstitialOpened", &publisher::Events::onInterstitialAdOpenedEvent, false},
                      ListenerCase{"RewardedStarted", &publisher::Events::onRewardedVideoAdStartedEvent, false},
                      ListenerCase{"InterstitialClosed", &publisher::Events::onInterstitialAdClosedEvent, true},
                      ListenerCase{"RewardedClosed", &publisher::Events::onRewardedVideoAdClosedEvent, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PolicyTest, SuggestionIsSentOnlyWithSomethingToOfferAndSaysWhichKind) {
    Build(3);
    // With no video available and no skip tickets there is nothing to offer, so the first
    // suggestion must send nothing. Two tickets in SkipRv are enough to make an offer possible
    // although the video is still unavailable.
    AdCard::SetRewardedOutcome(RewardedOutcome::Unavailable);
    ads->LogRvSuggested("Revive");
    EXPECT_FALSE(ads->CanUseRvReward());
    engine::Prefs::SetInt("SkipRv", 2);
    EXPECT_TRUE(ads->CanUseRvReward());
    ads->LogRvSuggested("Revive");
    auto events = publisher::Analytics::TakeEvents();
    // Two suggestions were logged but one event is expected, which shows that the first was held
    // back.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "RewardedAdSuggested");
    EXPECT_EQ(events[0].dims, (std::vector<std::string>{"Revive", "Default"}));
}

TEST_F(PolicyTest, BannerHeightIsCappedAndTheBannerStateIsReported) {
    Build(3);
    std::vector<bool> states;
    auto sub = ads->OnBannerStateChanged.Subscribe([&](bool s) { states.push_back(s); });
    EXPECT_LE(AdManager::GetBannerHeight(), 300.0f);
    engine::LogCapture log;
    // Set by hand to stand for a banner that loaded before the run; starting the run then shows
    // it.
    ads->IsLoadedBannerPending = true;
    ads->OnRunStarted();
    EXPECT_TRUE(ads->IsBannerShown);
    ads->CloseBannerAd();
    EXPECT_FALSE(ads->IsBannerShown);
    // One report for showing and one for closing, in that order and without repeats.
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
    // Without a shop screen there is no no-ads strip to set, and nothing is skipped.
    EXPECT_TRUE(Skipped(log).empty());
}

TEST_F(PolicyTest, TheShopsNoAdsStripFollowsTheBanner) {
    Build(3);
    engine::GameObject* strip = nullptr;
    {
        engine::BuildScope scope;
        auto* shop = engine::GameObject::Create("Shop")->AddComponent<IAPUiManager>();
        strip = engine::GameObject::Create("NoAdBannerButton");
        strip->SetActive(false);
        shop->noAdBannerButton = strip;
    }
    ASSERT_TRUE(IAPUiManager::Instance);
    engine::LogCapture log;
    ads->ShowBanner();
    // Not in a run: the strip shows only while the tab bar is off.
    EXPECT_EQ(strip->activeSelf(), !KelmoValuesManager::BottomBarMenusEnabled());
    // Switched off again so that the next ShowBanner has to turn the strip on itself. In a run the
    // tab bar no longer matters.
    strip->SetActive(false);
    if (GameManager* gm = GameManager::Instance.get()) {
        gm->Running = true;
        ads->ShowBanner();
        EXPECT_TRUE(strip->activeSelf());
    }
    // Forced on first, so that closing the banner is what hides it.
    strip->SetActive(true);
    ads->CloseBannerAd();
    EXPECT_FALSE(strip->activeSelf());
    EXPECT_TRUE(Skipped(log).empty());
}

}  // namespace
