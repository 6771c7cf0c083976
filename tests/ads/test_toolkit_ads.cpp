// The tool kit's video buttons and icon switch, and its periodic interstitial with the settings it
// reads from the game configuration.
#include <gtest/gtest.h>

#include "ads/platform/AutoPlaque.h"
#include "ads/platform/CoreManager.h"
#include "ads/platform/VideoButtons.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/ui/UI.h"
#include "tests/ads/AdLayerFixture.h"

using publisher::AdCard;

namespace {

class ToolKitAdsTest : public AdLayerTest {
protected:
    void SetUp() override {
        AdLayerTest::SetUp();
        AdCard::SetHoldSeconds(0);
    }
    // Counts reads of the "vlogo" switch alone, since the same native method can be asked for
    // other names. The emptiness test guards the index.
    std::size_t SwitchReads() const {
        std::size_t count = 0;
        for (const auto& c : n->CallsOf("getCustomSwitch"))
            if (!c.args.empty() && c.args[0].text == "vlogo") ++count;
        return count;
    }
    // Converts to frames at 60 per second. Adding 0.5 before the cast rounds to the nearest frame,
    // so a product that falls just under a whole number, such as 245.99 for 4.1 s, still gives
    // 246.
    static void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
};

TEST_F(ToolKitAdsTest, TheIconSwitchIsReadAgainEveryTwoSecondsUntilItHasAValue) {
    // A blank answer counts as no value yet, so the reader goes on asking.
    ASSERT_TRUE(n->SetAnswer("getCustomSwitch", "vlogo", " "));
    IsAdVidieoManager* m = IsAdVidieoManager::Instance();
    m->GetSwitch();
    m->GetSwitch();  // one reader at a time
    EXPECT_EQ(SwitchReads(), 1u);
    // Reads fall at about 0, 2 and 4 seconds, which makes three. The extra 0.1 s keeps the check
    // clear of the boundary.
    Seconds(4.1f);
    EXPECT_EQ(SwitchReads(), 3u);
    EXPECT_TRUE(m->isSwitch) << "icons show until the first answer";
    ASSERT_TRUE(n->SetAnswer("getCustomSwitch", "vlogo", "0"));
    Seconds(2);
    EXPECT_EQ(SwitchReads(), 4u);
    EXPECT_FALSE(m->isSwitch);
    EXPECT_FALSE(m->Reading());
    // Two more periods without a read show that the reader stopped after the first real answer.
    Seconds(4);
    EXPECT_EQ(SwitchReads(), 4u);
}

TEST_F(ToolKitAdsTest, IconsAndTextsReadTheSwitchWhenTheyWake) {
    IsAdVidieoManager* m = IsAdVidieoManager::Instance();
    for (bool on : {true, false}) {
        m->isSwitch = on;
        engine::GameObject* go = engine::GameObject::Create("Label");
        auto* text = go->AddComponent<engine::Text>();
        {
            // The text component is added before the scope opens because the component inside it
            // writes to that text when it wakes.
            engine::BuildScope scope;
            go->AddComponent<VideoImageActive>();
        }
        EXPECT_EQ(text->text(), on ? "观看广告<sprite=\"icon_ads\" name=\"icon_ads\">" : "观看广告");
        engine::GameObject* icon = engine::GameObject::Create("Icon");
        icon->AddComponent<IsAdVideoImage>();
        EXPECT_EQ(icon->activeSelf(), on);
    }
    engine::GameObject* kept = engine::GameObject::Create("Kept");
    auto* text = kept->AddComponent<engine::Text>();
    text->SetText("as set");
    {
        // The scope holds back waking until it closes, so state is already true by then, and the
        // component leaves the text as it was.
        engine::BuildScope scope;
        kept->AddComponent<VideoImageActive>()->state = true;
    }
    EXPECT_EQ(text->text(), "as set");
}

TEST_F(ToolKitAdsTest, AButtonWhoseSlotIsNeverReadyShowsAtScaleOneAndStillFails) {
    AdCard::SetRewardedOutcome(publisher::RewardedOutcome::Unavailable);
    engine::GameObject* go = engine::GameObject::Create("Video");
    // A scale of 2 makes it visible that the button is later shown at exactly 1 and does not get
    // its earlier scale back.
    go->transform()->SetLocalScale({2, 2, 2});
    go->AddComponent<engine::RectTransform>();
    go->AddComponent<engine::Image>();
    go->AddComponent<engine::Button>();
    auto* video = go->AddComponent<IsReadyVideo>();
    video->adName = ZQTOOL::ADNAME::box_mfzs;
    std::vector<bool> results;
    int handled = 0;
    video->callBack = [&](bool ok) { results.push_back(ok); };
    auto sub = video->handler.Subscribe([&] { ++handled; });
    Frames(1);
    EXPECT_EQ(go->transform()->localScale(), (engine::Vector3{0, 0, 0}));
    // One check is about two seconds after the first. The slot is still not ready, but it has no
    // stored value, so the button is shown anyway.
    Seconds(2.05f);
    EXPECT_EQ(go->transform()->localScale(), (engine::Vector3{1, 1, 1}));
    // With the slot's value set, readiness decides again.
    engine::Prefs::SetInt("box_mfzs", 1);
    Seconds(2);
    EXPECT_EQ(go->transform()->localScale(), (engine::Vector3{0, 0, 0}));
    // The press works even at scale zero. The failure reaches callBack once with false, while
    // handler is raised on success only.
    go->GetComponent<engine::Button>()->Press();
    Frames(3);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(handled, 0);
}

TEST_F(ToolKitAdsTest, AReadyButtonKeepsItsScaleAndRaisesTheHandlerOnSuccess) {
    AdCard::SetRewardedOutcome(publisher::RewardedOutcome::Succeed);
    engine::GameObject* go = engine::GameObject::Create("Video");
    go->transform()->SetLocalScale({2, 2, 2});
    go->AddComponent<engine::RectTransform>();
    go->AddComponent<engine::Button>();
    auto* video = go->AddComponent<IsReadyVideo>();
    video->adName = ZQTOOL::ADNAME::box_mfzs;
    int handled = 0;
    auto sub = video->handler.Subscribe([&] { ++handled; });
    Frames(1);
    EXPECT_EQ(go->transform()->localScale(), (engine::Vector3{2, 2, 2}));
    video->OpenVideo();
    // Closes the card as soon as it is held, and gives up after 600 frames, 10 seconds, so a
    // missing callback fails the test and does not hang it.
    for (int i = 0; i < 600 && handled == 0; ++i) {
        if (AdCard::IsHolding()) AdCard::Close(true);
        Frames(1);
    }
    EXPECT_EQ(handled, 1);
}

// --- periodic interstitial ----------------------------------------------------------------------

class PeriodicTest : public ToolKitAdsTest {
protected:
    std::size_t Plaques() const { return OpenCallsFor("active_plaqueA"); }
    void CloseCards() {
        if (AdCard::IsHolding()) AdCard::Close(true);
    }
    // Closes a held card before each frame, so that an interstitial opened by the loop does not
    // stay up for the rest of the run.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
            CloseCards();
            Frames(1);
        }
    }
};

TEST_F(PeriodicTest, TheConfigurationSetsThePeriodAndOneLoopStartsPerAnswer) {
    // "cp" is the interstitial period and "jg" the gem one, both in seconds.
    ASSERT_TRUE(n->SetAnswer("getConfigValue", "cp", "30"));
    ASSERT_TRUE(n->SetAnswer("getConfigValue", "jg", "45"));
    GetWebManager* web = GetWebManager::Instance();
    web->Init();
    // A second native reply finds nobody waiting: still one loop.
    n->QueueReply("Zq.CoreManager", "GetGameConfigCallBack", "0");
    Frames(3);
    AutoPlaqueManager* plaque = AutoPlaqueManager::Instance();
    EXPECT_TRUE(web->IsResult);
    EXPECT_EQ(plaque->IsPlaqueTime, 30);
    EXPECT_EQ(plaque->IsGemPlaqueTime, 45);
    EXPECT_EQ(plaque->Loops(), 1);
    // With the three frames above, this reaches about 29.55 s, just short of the period of 30. One
    // more second crosses it, and another 30 crosses the next at 60.
    Run(29.5f);
    EXPECT_EQ(Plaques(), 0u);
    Run(1);
    EXPECT_EQ(Plaques(), 1u);
    Run(30);
    EXPECT_EQ(Plaques(), 2u) << "whatever the game is doing";
}

TEST_F(PeriodicTest, AFailedReplyKeepsSixtySecondsAndStillStartsTheLoop) {
    // "1" is a failed reply, where "0" is a successful one. The "cp" value of 30 is offered as
    // well, to show that it is not applied after a failure.
    ASSERT_TRUE(n->SetAnswer("initGameConfig", "1"));
    ASSERT_TRUE(n->SetAnswer("getConfigValue", "cp", "30"));
    GetWebManager::Instance()->Init();
    Frames(3);
    EXPECT_FALSE(GetWebManager::Instance()->IsResult);
    EXPECT_EQ(AutoPlaqueManager::Instance()->IsPlaqueTime, 60);
    EXPECT_EQ(AutoPlaqueManager::Instance()->Loops(), 1);
    Run(59);
    EXPECT_EQ(Plaques(), 0u);
    Run(1.5f);
    EXPECT_EQ(Plaques(), 1u);
}

TEST_F(PeriodicTest, PeriodValues) {
    struct Case {
        const char* cp;
        int period;
    };
    // Zero is accepted as a period, while a negative number or text that is no number leaves the
    // current one. Blanks around the number are ignored.
    for (const Case c : {Case{"0", 0}, Case{"-5", 60}, Case{"abc", 60}, Case{" 45 ", 45}}) {
        // Reset for each case, so that an expected 60 means "left alone" and not a value carried
        // over from the case before.
        AutoPlaqueManager::Instance()->IsPlaqueTime = 60;
        ASSERT_TRUE(n->SetAnswer("getConfigValue", "cp", c.cp));
        GetWebManager::Instance()->SetAdPlaqueTime();
        EXPECT_EQ(AutoPlaqueManager::Instance()->IsPlaqueTime, c.period) << c.cp;
    }
}

TEST_F(PeriodicTest, APeriodOfZeroStopsTheInterstitialAndPausedTimeDoesNotCount) {
    AutoPlaqueManager* plaque = AutoPlaqueManager::Instance();
    // The loop is started with a period of zero and goes on running without opening anything.
    // Setting 20 later takes effect without another StartLoop.
    plaque->IsPlaqueTime = 0;
    plaque->StartLoop();
    Run(120);
    EXPECT_EQ(Plaques(), 0u);
    plaque->IsPlaqueTime = 20;
    Run(10);
    engine::Time::SetTimeScale(0);
    Run(10);
    engine::Time::SetTimeScale(1);
    // Only scaled time counts: 10 + 0 + 9.5 = 19.5 s, short of 20. The next second crosses it.
    Run(9.5f);
    EXPECT_EQ(Plaques(), 0u) << "the paused 10 s moved it 10 s later";
    Run(1);
    EXPECT_EQ(Plaques(), 1u);
}

TEST_F(PeriodicTest, AnInterstitialThatIsNotReadyIsSkipped) {
    AdCard::SetInterstitialOutcome(publisher::InterstitialOutcome::Unavailable);
    AutoPlaqueManager* plaque = AutoPlaqueManager::Instance();
    plaque->IsPlaqueTime = 5;
    plaque->StartLoop();
    // Two periods pass, at 5 and 10 seconds. A missed opening is neither counted nor fatal to the
    // loop, which is still the only one.
    Run(11);
    EXPECT_FALSE(AdCard::IsHolding());
    EXPECT_EQ(Plaques(), 0u) << "skipped while not ready";
    EXPECT_EQ(plaque->Loops(), 1);
}

// First() is true while "FIRST" is 0 or absent, so an empty store reads as the first time.
// SetFirst(false) stores 1.
TEST_F(PeriodicTest, FirstIsTheInvertedPreference) {
    AutoPlaqueManager* plaque = AutoPlaqueManager::Instance();
    EXPECT_TRUE(plaque->First());
    plaque->SetFirst(false);
    EXPECT_EQ(engine::Prefs::GetInt("FIRST"), 1);
    EXPECT_FALSE(plaque->First());
    plaque->SetFirst(true);
    EXPECT_EQ(engine::Prefs::GetInt("FIRST"), 0);
}

TEST_F(PeriodicTest, HttpConfigKeepsHthd) {
    ASSERT_TRUE(n->SetAnswer("getConfigValue", "hthd", "9"));
    engine::GameObject* go = engine::GameObject::Create("HttpConfig");
    auto* config = go->AddComponent<HttpConfig>();
    EXPECT_EQ(HttpConfig::Instance.get(), config);
    Frames(3);
    EXPECT_EQ(config->Hthd(), 9);
    // An answer that is not a number must not overwrite the 9 read before.
    ASSERT_TRUE(n->SetAnswer("getConfigValue", "hthd", "x"));
    // Created only now, so the count below covers the second fetch alone.
    engine::LogCapture log;
    config->OnFetched(true);
    EXPECT_EQ(config->Hthd(), 9);
    EXPECT_EQ(log.Count("hthd"), 2u);
}

TEST(WholeNumbers, SignsBlanksAndRange) {
    struct Case {
        const char* text;
        // nullopt keeps "not a number" apart from a real 0.
        std::optional<int> value;
    };
    // Parsing is all or nothing: "12a" is refused whole, where atoi would give 12. Outer blanks
    // and a single sign are allowed. The two ends of the 32-bit range are accepted, and a number
    // beyond them gives no value and is not clamped.
    const std::vector<Case> cases{{"12", 12},   {" +12 ", 12}, {"-3", -3},       {"12a", std::nullopt},
                                  {"", std::nullopt}, {"99999999999", std::nullopt}, {"+-3", std::nullopt},
                                  {"2147483647", 2147483647}, {"-2147483648", INT32_MIN}, {" ", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(ParseWholeNumber(c.text), c.value) << c.text;
}

}  // namespace
