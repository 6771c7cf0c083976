/*
 * Checks what the hall offers after time away: the offline panel with its amount, or the speed-up
 * button. A test stores PerSecond and LAST_LOGIN and moves the manual clock first, then Open
 * builds the hall and Frames lets it start. The amount is the rate times the seconds away, capped
 * at 1200, divided by the divider. The later tests follow the two ads tied to the panel, each
 * opening one second after its trigger.
 */
#include <gtest/gtest.h>

#include <string>

#include "ads/platform/YuansHTPanel.h"
#include "engine/Debug.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/WallClock.h"
#include "engine/ui/Graphic.h"
#include "platform/publisher/Analytics.h"
#include "rewards/factory/FactoryManager.h"
#include "rewards/factory/MetaUI.h"
#include "scenes/ToolKitTemplates.h"
#include "tests/ads/AdLayerFixture.h"

namespace {

class OfflineTest : public AdLayerTest {
protected:
    void SetUp() override {
        AdLayerTest::SetUp();
        publisher::Analytics::ResetForTests();
        // A manual clock at offset zero makes the stored dates exact strings that the tests can
        // compare.
        engine::WallClock::SetMode(engine::WallClockMode::Manual);
        engine::WallClock::SetUtcOffset(engine::TimeSpan(0, 0, 0));
        engine::WallClock::Set("2026-03-10T12:00:00+00:00");
    }
    // Clock, screen and event list are static, so whatever a test leaves in them would reach the
    // next one.
    void TearDown() override {
        AdLayerTest::TearDown();
        publisher::Analytics::ResetForTests();
        engine::WallClock::ResetForTests();
        engine::Screen::Reset();
    }
    // The hall with its speed-up button and the panel, which shows itself when the hall opens.
    void Open(int divider) {
        engine::BuildScope scope;
        engine::GameObject* hall = engine::GameObject::Create("Hall");
        f = hall->AddComponent<FactoryManager>();
        button = engine::GameObject::Create("SpeedUpButton");
        f->rewardedButton = button;
        engine::GameObject* panelGo = engine::GameObject::Create("OfflinePanel");
        panel = panelGo->AddComponent<Meta::OfflineEarning>();
        panel->offlineDivider = divider;
        panel->_normalCoinText = engine::GameObject::Create("Amount")->AddComponent<engine::Text>();
        // Hidden before the hall opens, so a Shown() that is true later comes from the opening.
        panelGo->SetActive(false);
        f->offlineMoney = panelGo;
    }
    // The whole ticks the manual clock moves in the first frame, before the panel starts.
    static constexpr std::int64_t kFirstFrameTicks = 166666;
    // Away for exactly `seconds` when the panel starts.
    void AwayFor(double seconds) {
        engine::Prefs::SetString("LAST_LOGIN", "2026-03-10T12:00:00+00:00");
        // To be called before Open. The first frame adds back the ticks taken off here, about 1/60
        // second, so 600 means exactly 600 when the panel reads the clock. The one-minute row
        // needs that precision.
        engine::WallClock::Advance(
            engine::TimeSpan::FromTicks(engine::TimeSpan::FromSeconds(seconds).Ticks() - kFirstFrameTicks));
    }
    bool Shown() const { return panel->gameObject()->activeSelf(); }
    std::string Amount() const { return panel->_normalCoinText->text(); }

    FactoryManager* f = nullptr;
    engine::GameObject* button = nullptr;
    Meta::OfflineEarning* panel = nullptr;
};

// loginMoved tells whether LAST_LOGIN must differ from the date AwayFor stored; amount is read
// only when shown is true.
struct AwayCase {
    const char* name;
    float perSecond;
    int divider;
    double seconds;
    bool shown;
    const char* amount;
    bool loginMoved;
};

class AwayRule : public OfflineTest, public ::testing::WithParamInterface<AwayCase> {};

TEST_P(AwayRule, PaysTheBestRateForTheTimeAwayUpToTwentyMinutes) {
    const AwayCase& c = GetParam();
    engine::Prefs::SetFloat("PerSecond", c.perSecond);
    AwayFor(c.seconds);
    engine::LogCapture log;
    Open(c.divider);
    Frames(2);
    EXPECT_EQ(Shown(), c.shown);
    if (c.shown) {
        EXPECT_EQ(Amount(), c.amount);
        // Panel and speed-up button exclude each other: one is active, the other is not.
        EXPECT_FALSE(button->activeSelf());
    } else {
        EXPECT_TRUE(button->activeSelf());
    }
    const std::string login = engine::Prefs::GetString("LAST_LOGIN");
    EXPECT_EQ(login != "2026-03-10T12:00:00+00:00", c.loginMoved) << login;
    if (c.divider <= 0) {
        EXPECT_TRUE(log.Contains("offlineDivider 0 counts as 1"));
    }
}

// 600 seconds at 3 per second are 1800, halved to 900; 7200 seconds count as 1200 and give 1800.
// Twenty seconds pay nothing yet still move the date, while a rate of zero or below leaves the
// date as it was.
INSTANTIATE_TEST_SUITE_P(
    Cases, AwayRule,
    ::testing::Values(AwayCase{"TenMinutes", 3, 2, 600, true, "900.0", true},
                      AwayCase{"TwoHoursStopsAtTwentyMinutes", 3, 2, 7200, true, "1800.0", true},
                      AwayCase{"FortyFiveSeconds", 3, 2, 45, true, "67.5", true},
                      AwayCase{"TwentySecondsShowsTheSpeedUp", 3, 2, 20, false, "", true},
                      AwayCase{"NoRateLeavesTheDate", 0, 2, 3600, false, "", false},
                      AwayCase{"ExactlyOneMinutePaysNothing", 3, 2, 60, false, "", false},
                      AwayCase{"ADividerOfZeroCountsAsOne", 3, 0, 600, true, "1800.0", true},
                      AwayCase{"ABadRateCountsAsNone", -5, 2, 600, false, "", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Without a stored date neither the panel nor the speed-up button appears, unlike a visit without
// a rate, which shows the button.
TEST_F(OfflineTest, TheFirstVisitShowsNoPanelAndWritesTheDate) {
    Open(4);
    Frames(2);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(button->activeSelf());
    EXPECT_EQ(engine::Prefs::GetString("LAST_LOGIN"), "2026-03-10T12:00:00+00:00");
}

TEST_F(OfflineTest, AnUnreadableDateCountsAsAbsent) {
    // With a good rate stored, only the date can be the reason that no panel shows.
    engine::Prefs::SetFloat("PerSecond", 3);
    engine::Prefs::SetString("LAST_LOGIN", "yesterday-ish");
    engine::LogCapture log;
    Open(4);
    Frames(2);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(engine::Prefs::GetString("LAST_LOGIN"), "2026-03-10T12:00:00+00:00");
    EXPECT_TRUE(log.Contains("LAST_LOGIN does not read"));
}

// 15:00 at +03:00 is 12:00 UTC, so the time away is 600 seconds and 3 * 600 / 2 = 900. Comparing
// local clock readings would be hours off.
TEST_F(OfflineTest, AChangeOfTimeZoneAddsNothing) {
    engine::Prefs::SetFloat("PerSecond", 3);
    // The same instant written in another zone.
    engine::Prefs::SetString("LAST_LOGIN", "2026-03-10T15:00:00+03:00");
    engine::WallClock::SetUtcOffset(engine::TimeSpan(-5, 0, 0));
    engine::WallClock::Advance(engine::TimeSpan::FromTicks(engine::TimeSpan::FromSeconds(600).Ticks() - kFirstFrameTicks));
    Open(2);
    Frames(2);
    EXPECT_EQ(Amount(), "900.0");
}

TEST_F(OfflineTest, TheInterstitialOpensOneRealSecondAfterTheClaimEvenWhenPaused) {
    engine::Prefs::SetFloat("PerSecond", 3);
    AwayFor(600);
    Open(2);
    Frames(2);
    // Drops the ad calls made while the hall opened, so the counts below start from the claim.
    n->ClearCalls();
    engine::Time::SetTimeScale(0);
    panel->ClikcNoThanks();
    // 54 frames are about 0.9 seconds and ten more pass the full second. With the time scale at 0,
    // a wait on game time would not end.
    Frames(54);
    EXPECT_EQ(OpenCallsFor("extra_fail"), 0u);
    Frames(10);
    EXPECT_EQ(OpenCallsFor("extra_fail"), 1u);
    // A second press pays nothing more but asks again.
    panel->ClikcNoThanks();
    Frames(65);
    EXPECT_EQ(OpenCallsFor("extra_fail"), 2u);
}

// Adds the anchor panel whose yuansState tells whether the message ad is open, and stores a visit
// that will show the offline panel.
class MessageAdTest : public OfflineTest {
protected:
    void SetUp() override {
        OfflineTest::SetUp();
        engine::Screen::SetSize(540, 960);
        scenes::RegisterToolKitTemplates();
        // The templates have to be registered before this load can find the anchor panel.
        anchors = engine::Instantiate(*engine::Resources::Load(scenes::kAnchorPanelTemplate))->GetComponent<YuansHTPanel>();
        ASSERT_NE(anchors, nullptr);
        Sdk();
        engine::Prefs::SetFloat("PerSecond", 3);
        AwayFor(600);
    }
    YuansHTPanel* anchors = nullptr;
};

// 50 frames fall short of the second and 65 pass it. Hiding the offline panel closes the ad in the
// same call.
TEST_F(MessageAdTest, OpensOneSecondAfterThePanelShows) {
    Open(2);
    Frames(50);
    EXPECT_FALSE(anchors->yuansState);
    Frames(15);
    EXPECT_TRUE(anchors->yuansState);
    panel->gameObject()->SetActive(false);
    EXPECT_FALSE(anchors->yuansState);
}

// The panel goes after half a second, and the frames that follow run well past the moment the ad
// was due.
TEST_F(MessageAdTest, DoesNotOpenWhenThePanelIsGoneFirst) {
    Open(2);
    Frames(30);
    panel->gameObject()->SetActive(false);
    Frames(60);
    EXPECT_FALSE(anchors->yuansState);
}

}  // namespace
