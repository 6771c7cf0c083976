// Results that never come, requests made while one is out, the banner slot, and the order in
// which the game hears an ad's end.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "tests/ads/AdLayerFixture.h"

using publisher::AdCard;
using publisher::RewardedOutcome;
using ZQTOOL::ADNAME;

namespace {

struct Answers {
    std::vector<bool> got;
    std::function<void(bool)> Callback() {
        return [this](bool ok) { got.push_back(ok); };
    }
};

// A native side that takes every call, reports every slot ready and never answers.
class SilentNative : public native::IJavaRuntime {
public:
    std::vector<std::string> calls;
    bool FindClass(std::string_view) override { return true; }
    bool HasCurrentActivity() override { return true; }
    native::JavaValue CallStatic(std::string_view, std::string_view method, const native::JavaArgs&,
                                 native::JavaResult result) override {
        return Answer(method, result);
    }
    native::JavaValue CallActivity(std::string_view method, const native::JavaArgs&,
                                   native::JavaResult result) override {
        return Answer(method, result);
    }

private:
    native::JavaValue Answer(std::string_view method, native::JavaResult result) {
        calls.emplace_back(method);
        switch (result) {
            case native::JavaResult::Void: return native::JavaValue::Null();
            case native::JavaResult::Boolean: return native::JavaValue::Boolean(method == "isAdReady");
            case native::JavaResult::Int: return native::JavaValue::Integer(0);
            case native::JavaResult::Long: return native::JavaValue::Long(0);
            case native::JavaResult::String: return native::JavaValue::String("");
        }
        return native::JavaValue::Null();
    }
};

bool Warned(const engine::LogCapture& log, const std::string& part) {
    for (const auto& l : log.Lines())
        if (l.level == engine::LogLevel::Warning && l.text.find(part) != std::string::npos) return true;
    return false;
}

// Focus changes at given seconds after the open, and when the request must be given up.
struct GiveUpCase {
    const char* name;
    std::vector<std::pair<double, bool>> focus;  // (seconds after the open, focused)
    std::optional<double> givenUpAt;             // none: still waiting at the end
};

void PrintTo(const GiveUpCase& c, std::ostream* os) { *os << c.name; }

class GiveUp : public AdLayerTest, public ::testing::WithParamInterface<GiveUpCase> {};

TEST_P(GiveUp, AnUnansweredRewardedRequestIsGivenUpOnceAndFreesItsSlot) {
    const GiveUpCase& c = GetParam();
    native::JavaRuntime::Install(std::make_shared<SilentNative>());
    Answers a;
    Ads().OpenAd(ZQTOOL::AdNameHelp::GetAdName("DoorRewarded"), a.Callback());
    ASSERT_TRUE(Sdk().IsWaiting("banner"));
    ASSERT_TRUE(engine::AudioListener::pause);
    const double opened = engine::Time::unscaledTimeAsDouble();
    std::size_t next = 0;
    std::optional<double> answeredAt;
    while (engine::Time::unscaledTimeAsDouble() - opened < 200) {
        const double t = engine::Time::unscaledTimeAsDouble() - opened;
        while (next < c.focus.size() && c.focus[next].first <= t)
            engine::Application::SetFocused(c.focus[next++].second);
        Frames(1);
        if (!a.got.empty() && !answeredAt) answeredAt = engine::Time::unscaledTimeAsDouble() - opened;
    }
    if (!c.givenUpAt) {
        EXPECT_TRUE(a.got.empty());
        EXPECT_TRUE(Sdk().IsWaiting("banner"));
        EXPECT_TRUE(engine::AudioListener::pause);
        return;
    }
    ASSERT_TRUE(answeredAt);
    EXPECT_GE(*answeredAt, *c.givenUpAt - 1e-6);
    EXPECT_LE(*answeredAt, *c.givenUpAt + 0.05);
    EXPECT_EQ(a.got, std::vector<bool>{false});
    EXPECT_FALSE(Sdk().IsWaiting("banner"));
    EXPECT_FALSE(engine::AudioListener::pause);
    // A reply after that is logged and ignored: never a second answer.
    engine::LogCapture log;
    Sdk().VideoCallBack(Result("banner", 0));
    EXPECT_EQ(a.got, std::vector<bool>{false});
    EXPECT_TRUE(Warned(log, "given up"));
    // The slot takes the next request.
    Answers b;
    Ads().OpenAd(ADNAME::banner, b.Callback());
    EXPECT_TRUE(b.got.empty());
    EXPECT_TRUE(Sdk().IsWaiting("banner"));
    Sdk().VideoCallBack(Result("banner", 0));
    EXPECT_EQ(b.got, std::vector<bool>{true});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GiveUp,
    ::testing::Values(GiveUpCase{"NoFocusChange", {}, 60.0},
                      GiveUpCase{"FocusBack", {{10, false}, {20, true}}, 23.0},
                      GiveUpCase{"FocusBackLate", {{1, false}, {100, true}}, 103.0},
                      GiveUpCase{"FocusLostTwice", {{10, false}, {20, true}, {21, false}, {50, true}}, 53.0},
                      GiveUpCase{"StillInTheBackground", {{10, false}}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// The stand-in's card goes away without a reply (its stand-in dropped it): the game regains
// focus, and 3 s later the request is given up instead of muting the game for good.
TEST_F(AdLayerTest, ACardThatClosesWithoutAReplyIsGivenUpThreeSecondsAfterTheFocusComesBack) {
    AdCard::SetHoldSeconds(1000);
    Answers a;
    Ads().OpenAd(ZQTOOL::AdNameHelp::GetAdName("DoorRewarded"), a.Callback());
    ASSERT_TRUE(AdCard::IsHolding());
    AdCard::ResetForTests();  // gone, undelivered
    engine::Application::SetPaused(false);
    engine::Application::SetFocused(true);
    engine::Engine::Advance(2.9);
    EXPECT_TRUE(a.got.empty());
    EXPECT_TRUE(engine::AudioListener::pause);
    engine::Engine::Advance(0.2);
    EXPECT_EQ(a.got, std::vector<bool>{false});
    EXPECT_FALSE(engine::AudioListener::pause);
    engine::Engine::Advance(600);
    EXPECT_EQ(a.got, std::vector<bool>{false});
    // Later requests on the slot open again.
    Answers b;
    Ads().OpenAd(ADNAME::banner, b.Callback());
    EXPECT_EQ(OpenCallsFor("banner"), 2u);
    Frames(3);
    EXPECT_EQ(b.got, std::vector<bool>{true});
}

TEST_F(AdLayerTest, AnInterstitialWhileOneIsOutOpensTooAndOneResultAnswersBoth) {
    AdCard::SetHoldSeconds(1000);
    Ads().OpenAd(ADNAME::level_win);
    Ads().OpenAd(ADNAME::level_win);
    EXPECT_EQ(OpenCallsFor("level_win"), 2u);
    EXPECT_TRUE(Sdk().IsWaiting("level_win"));
    Sdk().VideoCallBack(Result("level_win", 0));
    EXPECT_FALSE(Sdk().IsWaiting("level_win"));
    EXPECT_FALSE(engine::AudioListener::pause);
    // Rewarded requests are still refused while one is out.
    Answers first, second;
    Ads().OpenAd(ADNAME::shop_mfzs, first.Callback());
    Ads().OpenAd(ADNAME::shop_mfzs, second.Callback());
    EXPECT_EQ(OpenCallsFor("shop_mfzs"), 1u);
    EXPECT_EQ(second.got, std::vector<bool>{false});
}

TEST_F(AdLayerTest, TheBannerIsAStripThatHoldsNothingAndReportsItsHeight) {
    AdCard::TakeShown();
    EXPECT_EQ(Sdk().GetBannerHeight(), 0);
    Ads().OpenAd(ADNAME::banner);
    Ads().OpenAd(ADNAME::banner);  // already shown: one entry
    EXPECT_FALSE(AdCard::IsHolding());
    EXPECT_FALSE(engine::Application::isPaused());
    EXPECT_TRUE(engine::Application::isFocused());
    EXPECT_FALSE(engine::AudioListener::pause);
    EXPECT_FALSE(Sdk().IsWaiting("banner"));
    EXPECT_TRUE(native::DesktopNative::BannerShown());
    // The native call itself is as on a device: one argument.
    ASSERT_EQ(n->CallsOf("openAd").size(), 2u);
    EXPECT_EQ(n->CallsOf("openAd")[0].Describe(), "openAd(String(\"banner\"))");
    EXPECT_EQ(Sdk().GetBannerHeight(), 150);
    engine::Screen::SetSize(540, 960);
    EXPECT_EQ(Sdk().GetBannerHeight(), 75);
    engine::Screen::Reset();
    Frames(3);
    const auto shown = AdCard::TakeShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].sdk, "platform");
    EXPECT_EQ(shown[0].kind, "banner");
    EXPECT_EQ(shown[0].placement, "banner");
    EXPECT_EQ(shown[0].outcome, "shown");
    // A rewarded request on the same slot is still a card with its result.
    Answers a;
    Ads().OpenAd(ZQTOOL::AdNameHelp::GetAdName("Hot_Door"), a.Callback());
    EXPECT_TRUE(AdCard::IsHolding());
    ASSERT_TRUE(AdCard::Current());
    EXPECT_EQ(AdCard::Current()->request.kind, "platform-rewarded");
    Frames(3);
    EXPECT_EQ(a.got, std::vector<bool>{true});
    EXPECT_TRUE(native::DesktopNative::BannerShown());
    Ads().CloseAd(ADNAME::banner);
    EXPECT_FALSE(native::DesktopNative::BannerShown());
    EXPECT_EQ(Sdk().GetBannerHeight(), 0);
}

// As on the publisher's path: the result, then the resume, then the focus.
TEST_F(AdLayerTest, ThePlatformResultComesBeforeTheResumeAndTheFocus) {
    std::vector<std::string> heard;
    engine::Application::AddPauseHandler([&](bool p) { heard.push_back(p ? "pause" : "resume"); });
    engine::Application::AddFocusHandler([&](bool f) { heard.push_back(f ? "focus" : "blur"); });
    for (auto [outcome, paid] : {std::pair{RewardedOutcome::Succeed, true}, std::pair{RewardedOutcome::Fail, false}}) {
        AdCard::SetRewardedOutcome(outcome);
        heard.clear();
        Ads().OpenAd(ADNAME::bank_mfz, [&heard](bool ok) { heard.push_back(ok ? "paid" : "not paid"); });
        Frames(3);
        EXPECT_EQ(heard, (std::vector<std::string>{"pause", "blur", paid ? "paid" : "not paid", "resume", "focus"}));
    }
    heard.clear();
    Ads().OpenAd(ADNAME::game_win);
    Frames(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"pause", "blur", "resume", "focus"}));
    EXPECT_FALSE(Sdk().IsWaiting("game_win"));
    EXPECT_FALSE(engine::AudioListener::pause);
}

TEST_F(AdLayerTest, ARewardedRequestRefusedAsNotReadyIsListedAsUnavailable) {
    AdCard::SetRewardedOutcome(RewardedOutcome::Unavailable);
    AdCard::TakeShown();
    // Readiness polls are not requests.
    EXPECT_FALSE(Ads().IsAdReady(ADNAME::level_fail_mfzs));
    EXPECT_TRUE(AdCard::TakeShown().empty());
    Answers a;
    Ads().OpenAd(ADNAME::level_fail_mfzs, a.Callback());
    EXPECT_EQ(a.got, std::vector<bool>{false});
    const auto shown = AdCard::TakeShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].sdk, "platform");
    EXPECT_EQ(shown[0].kind, "platform-rewarded");
    EXPECT_EQ(shown[0].placement, "level_fail_mfzs");
    EXPECT_EQ(shown[0].outcome, "unavailable");
    // A refusal because one is still out is not "not ready".
    AdCard::SetRewardedOutcome(RewardedOutcome::Succeed);
    AdCard::SetHoldSeconds(1000);
    Answers b, c;
    Ads().OpenAd(ADNAME::item_mfzs, b.Callback());
    Ads().OpenAd(ADNAME::item_mfzs, c.Callback());
    EXPECT_EQ(c.got, std::vector<bool>{false});
    EXPECT_TRUE(AdCard::TakeShown().empty());
}

}  // namespace
