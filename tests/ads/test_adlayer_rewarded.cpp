#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "tests/ads/AdLayerFixture.h"

using publisher::AdCard;
using publisher::RewardedOutcome;
using ZQTOOL::ADNAME;

namespace {

// Keeps every answer in order rather than just the last, so a missing or repeated callback shows
// up as a wrong length. The callback captures this, so the object must be alive and unmoved when
// an answer arrives.
struct Answers {
    std::vector<bool> got;
    std::function<void(bool)> Callback() {
        return [this](bool ok) { got.push_back(ok); };
    }
};

TEST_F(AdLayerTest, NotReadySlotCallsBackFalseOnceAndOpensNothing) {
    AdCard::SetRewardedOutcome(RewardedOutcome::Unavailable);
    Answers a;
    Ads().OpenAd(ADNAME::level_fail_mfzs, a.Callback());
    // Checked before any frame runs: the refusal is given inside OpenAd. The three frames after it
    // would expose a late second answer.
    EXPECT_EQ(a.got, std::vector<bool>{false});
    Frames(3);
    EXPECT_EQ(a.got, std::vector<bool>{false});
    EXPECT_EQ(CallsOf("isAdReady"), 1u);
    EXPECT_EQ(CallsOf("openAd"), 0u);
    EXPECT_FALSE(engine::AudioListener::pause);
    EXPECT_FALSE(AdCard::IsHolding());
}

// The reply decides: only result 0 pays; audio is paused from the open until the reply.
struct ReplyCase {
    int adResult;
    bool paid;
};

class RewardedReply : public AdLayerTest, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(RewardedReply, ReadySlotOpensPausesAudioAndTheReplyDecides) {
    AdCard::SetHoldSeconds(1000);  // the card stays up; the reply below is the native side's
    Answers a;
    Ads().OpenAd(ADNAME::level_fail_mfzs, a.Callback());
    EXPECT_TRUE(a.got.empty());
    EXPECT_EQ(OpenCallsFor("level_fail_mfzs"), 1u);
    EXPECT_TRUE(engine::AudioListener::pause);
    Sdk().VideoCallBack(Result("level_fail_mfzs", GetParam().adResult));
    // Both the answer and the audio change happen inside VideoCallBack, as no frame runs in
    // between. Results 1, -1 and 7 all count as unpaid, so a result is not read as a plain true or
    // false.
    EXPECT_EQ(a.got, std::vector<bool>{GetParam().paid});
    EXPECT_FALSE(engine::AudioListener::pause);
    // A second result for the slot reaches nobody.
    Sdk().VideoCallBack(Result("level_fail_mfzs", 0));
    EXPECT_EQ(a.got.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Results, RewardedReply,
                         ::testing::Values(ReplyCase{0, true}, ReplyCase{1, false}, ReplyCase{-1, false},
                                           ReplyCase{7, false}));

// The ad layer must give back the audio state it found, not simply switch the pause off. With the
// flag already true before the open, clearing it after the reply would start sound the game had
// silenced.
TEST_F(AdLayerTest, AudioPausedBeforeTheAdStaysPausedAfterIt) {
    engine::AudioListener::pause = true;
    AdCard::SetHoldSeconds(1000);
    Answers a;
    Ads().OpenAd(ADNAME::box_mfzs, a.Callback());
    Sdk().VideoCallBack(Result("box_mfzs", 0));
    EXPECT_EQ(a.got, std::vector<bool>{true});
    EXPECT_TRUE(engine::AudioListener::pause);
}

// Through the stand-in's card: the outcome setting decides, and the card's reply comes back.
TEST_F(AdLayerTest, TheCardsOutcomeComesBackAsTheVideoResult) {
    for (auto [outcome, paid] : {std::pair{RewardedOutcome::Succeed, true}, std::pair{RewardedOutcome::Fail, false}}) {
        AdCard::SetRewardedOutcome(outcome);
        Answers a;
        Ads().OpenAd(ADNAME::bank_mfz, a.Callback());
        EXPECT_TRUE(AdCard::IsHolding());
        // With no long hold set, three frames are enough for the card to finish and send its
        // reply.
        Frames(3);
        EXPECT_EQ(a.got, std::vector<bool>{paid});
        EXPECT_FALSE(engine::AudioListener::pause);
        EXPECT_FALSE(AdCard::IsHolding());
    }
    // An unknown placement goes to the banner slot and is answered like any other.
    AdCard::SetRewardedOutcome(RewardedOutcome::Succeed);
    Answers hot;
    Ads().OpenAd(ZQTOOL::AdNameHelp::GetAdName("Hot_Revive"), hot.Callback());
    Frames(3);
    EXPECT_EQ(hot.got, std::vector<bool>{true});
    EXPECT_EQ(OpenCallsFor("banner"), 1u);
}

// Requests wait per slot. A second one for a waiting slot gets false at once and must not replace
// the first caller's callback, which still receives the later result; a different slot opens
// normally.
TEST_F(AdLayerTest, SecondRequestWhileOneIsPendingIsRefusedAtOnce) {
    AdCard::SetHoldSeconds(1000);
    Answers first, second;
    Ads().OpenAd(ADNAME::shop_mfzs, first.Callback());
    Ads().OpenAd(ADNAME::shop_mfzs, second.Callback());
    EXPECT_EQ(second.got, std::vector<bool>{false});
    EXPECT_TRUE(first.got.empty());
    EXPECT_EQ(OpenCallsFor("shop_mfzs"), 1u);
    Sdk().VideoCallBack(Result("shop_mfzs", 0));
    EXPECT_EQ(first.got, std::vector<bool>{true});
    EXPECT_EQ(second.got, std::vector<bool>{false});
    // Once answered, the slot takes a new request.
    Answers third;
    Ads().OpenAd(ADNAME::shop_mfzs, third.Callback());
    EXPECT_EQ(OpenCallsFor("shop_mfzs"), 2u);
    EXPECT_TRUE(third.got.empty());
    // Another slot is not held up by the first.
    Answers other;
    Ads().OpenAd(ADNAME::skin_mfzs, other.Callback());
    EXPECT_EQ(OpenCallsFor("skin_mfzs"), 1u);
}

TEST_F(AdLayerTest, AdDebugMakesEverySlotReadyAndEveryVideoSucceedWithoutNativeAdCalls) {
    ASSERT_TRUE(n->SetAnswer("IsPingCe", "true"));
    // Runs over the whole enum, so even the banner and NONE report ready in this mode.
    for (int i = 0; i < ZQTOOL::kAdNameCount; ++i) EXPECT_TRUE(Ads().IsAdReady(static_cast<ADNAME>(i))) << i;
    Answers a;
    Ads().OpenAd(ADNAME::level_win_mfzs, a.Callback());
    // Both requests share one record, and two answers before any frame show that neither waited
    // for a video.
    Ads().OpenAd(ADNAME::dj_mfzs, a.Callback());
    EXPECT_EQ(a.got, (std::vector<bool>{true, true}));
    Ads().OpenAd(ADNAME::game_win);
    Ads().OpenAd(ADNAME::banner);
    Frames(2);
    EXPECT_EQ(CallsOf("isAdReady"), 0u);
    EXPECT_EQ(CallsOf("openAd"), 0u);
    EXPECT_FALSE(AdCard::IsHolding());
    EXPECT_FALSE(engine::AudioListener::pause);
}

TEST_F(AdLayerTest, MalformedOrEmptyVideoCallBackIsLoggedAndIgnored) {
    AdCard::SetHoldSeconds(1000);
    Answers a;
    Ads().OpenAd(ADNAME::item_mfzs, a.Callback());
    // The inputs cover empty text, plain text, cut-off JSON, JSON that is not an object, and a
    // valid object followed by extra text. None may end the wait, since the real result can still
    // come.
    for (const char* bad : {"", "not json", "{\"adName\":\"item_mfzs\",", "[0]", "\"item_mfzs\"",
                            "{\"adName\":\"item_mfzs\"}#a#b#c#d#e"}) {
        // A new capture for each input, so a warning from an earlier one cannot satisfy this
        // check.
        engine::LogCapture log;
        Sdk().VideoCallBack(bad);
        EXPECT_TRUE(a.got.empty()) << bad;
        bool warned = false;
        for (const auto& l : log.Lines()) warned = warned || l.level == engine::LogLevel::Warning;
        EXPECT_TRUE(warned) << bad;
        EXPECT_TRUE(Sdk().IsWaiting("item_mfzs")) << bad;
    }
    // Wrongly typed fields keep their defaults: a text result is no success.
    Sdk().VideoCallBack("{\"adName\":\"item_mfzs\",\"adResult\":\"0\"}");
    // The adName was readable, so the reply still finds its slot and ends the wait. The text "0"
    // is not converted to the number 0, so the caller is not paid.
    EXPECT_EQ(a.got, std::vector<bool>{false});
    EXPECT_FALSE(engine::AudioListener::pause);
}

// No callback is passed here, yet the slot still waits for its result, because that result is what
// brings the audio back.
TEST_F(AdLayerTest, InterstitialOpensWithItsCardAndRepliesSoAudioComesBack) {
    Ads().OpenAd(ADNAME::game_win);
    EXPECT_EQ(OpenCallsFor("game_win"), 1u);
    EXPECT_TRUE(engine::AudioListener::pause);
    Frames(3);
    EXPECT_FALSE(engine::AudioListener::pause);
    EXPECT_FALSE(Sdk().IsWaiting("game_win"));
    // Not ready: skipped, nothing opens.
    AdCard::SetInterstitialOutcome(publisher::InterstitialOutcome::Unavailable);
    Ads().OpenAd(ADNAME::game_fail);
    EXPECT_EQ(OpenCallsFor("game_fail"), 0u);
    EXPECT_FALSE(engine::AudioListener::pause);
}

TEST_F(AdLayerTest, ReadyPollSendsOneReadyEventPerPoll) {
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Ads().IsAdReady(ADNAME::fast_mfzs));
    int events = 0;
    // The same native method can carry other events, so only calls whose first argument is the
    // ready event count. Three polls must give three: repeats are not merged.
    for (const auto& c : n->CallsOf("TJCustomEvent"))
        if (!c.args.empty() && c.args[0].text == "ad_video_ready") ++events;
    EXPECT_EQ(events, 3);
    AdCard::SetRewardedOutcome(RewardedOutcome::Unavailable);
    EXPECT_FALSE(Ads().IsAdReady(ADNAME::fast_mfzs));
}

}  // namespace

namespace {

// The slot is ready but the open itself fails natively, so no result will ever arrive. The layer
// has to answer false by itself, at once, or the caller would hang with the audio muted.
TEST_F(AdLayerTest, AnOpenThatReachesNoNativeSideAnswersFalseAndGivesTheAudioBack) {
    n->SetFailure("openAd", "java.lang.IllegalStateException: no ad view");
    Answers a;
    Ads().OpenAd(ADNAME::double_mfzs, a.Callback());
    EXPECT_EQ(a.got, std::vector<bool>{false});
    EXPECT_FALSE(engine::AudioListener::pause);
    EXPECT_FALSE(Sdk().IsWaiting("double_mfzs"));
    // The slot is not held: once the native side works again the next request opens.
    n->ClearFailure("openAd");
    Ads().OpenAd(ADNAME::double_mfzs, a.Callback());
    Frames(3);
    EXPECT_EQ(a.got, (std::vector<bool>{false, true}));
}

}  // namespace
