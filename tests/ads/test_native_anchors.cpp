// The native ad anchors on a 540 x 960 screen: the message ad opens once at its anchor and closes
// once, the banner's suppression counter opens or closes the native banner, the banner marker
// waits before it asks, and the desktop stand-in keeps what the native side shows.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ads/platform/YuansHTPanel.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/ui/UI.h"
#include "scenes/ToolKitTemplates.h"
#include "tests/ads/AdLayerFixture.h"

using native::JavaValue;
using publisher::AdCard;
using publisher::InterstitialOutcome;

namespace {

// Gives the tests the real anchor panel from its template and a list of native calls that starts
// empty. Expected calls are compared as text, including the type of each argument, so a number
// sent as another type would fail too.
class AnchorTest : public AdLayerTest {
protected:
    void SetUp() override {
        AdLayerTest::SetUp();
        engine::Screen::SetSize(540, 960);
        // The templates must be registered before the load in the next line, whose result is
        // dereferenced at once.
        scenes::RegisterToolKitTemplates();
        engine::GameObject* go = engine::Instantiate(*engine::Resources::Load(scenes::kAnchorPanelTemplate));
        panel = go->GetComponent<YuansHTPanel>();
        ASSERT_NE(panel, nullptr);
        Sdk();  // the tool kit has its ad manager long before any popup
        // Comes last, so that calls made while the panel and the ad manager start are not counted.
        // The tests compare whole lists and exact counts from here on.
        n->ClearCalls();
    }
    void TearDown() override {
        AdLayerTest::TearDown();
        engine::Screen::Reset();
    }
    std::vector<std::string> Described(const std::string& method) const {
        std::vector<std::string> out;
        for (const auto& c : n->CallsOf(method)) out.push_back(c.Describe());
        return out;
    }
    // The message ad and the banner are both closed through closeAd, so the count has to be made
    // by slot name. The check for empty arguments guards the read of the first one.
    std::size_t ClosesOf(const std::string& slot) const {
        std::size_t count = 0;
        for (const auto& c : n->CallsOf("closeAd"))
            if (!c.args.empty() && c.args[0].text == slot) ++count;
        return count;
    }
    // A shown object of the game's UI carrying a marker.
    template <class T>
    T* Marker(const char* name, bool active = true) {
        // Puts a marker of type T on an object under its own canvas. With active false the object
        // is switched off before the marker is added, so a test can set the marker's fields before
        // it is first enabled; otherwise it takes effect as soon as it is added.
        engine::GameObject* canvas = engine::GameObject::Create("Popup");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::CanvasScaler>();
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetActive(active);
        go->transform()->SetParent(canvas->transform(), false);
        auto* rt = go->AddComponent<engine::RectTransform>();
        // The rectangle hangs from the top left corner: 100 to the right, 200 down, 400 by 600 in
        // canvas units. On this screen a unit is half a pixel, so the banner test expects 200 by
        // 300 pixels at left 50 and top 100.
        rt->SetAnchors({0, 1}, {0, 1});
        rt->SetPivot({0, 1});
        rt->SetAnchoredPosition({100, -200});
        rt->SetSizeDelta({400, 600});
        return go->AddComponent<T>();
    }

    YuansHTPanel* panel = nullptr;
};

// After the slot come width, height, left and top in pixels. Here 45 + 450 + 45 = 540, so the ad
// is centred across the screen, and it ends at 750 + 175 = 925, above the lower edge at 960.
const std::string kDownOpen =
    "openYsAd(String(\"load_msg\"), Integer(450), Integer(175), Integer(45), Integer(750), Integer(1))";
// The banner's slot at its left anchor: 120 by 120 pixels, flush with the left edge, 500 from the
// top.
const std::string kLeftBannerOpen =
    "openYsAd(String(\"mini_video\"), Integer(120), Integer(120), Integer(0), Integer(500), Integer(1))";

TEST_F(AnchorTest, OneMessageAdAtATimeAtTheFirstAnchorAskedFor) {
    // The panel keeps one flag for the message ad, not one per anchor or a count. The first
    // request sets it and decides the place, and the next is dropped without a native call.
    panel->SetYuans(true, YUANSTYPE::DOWN);
    panel->SetYuans(true, YUANSTYPE::UP);  // a second popup: ignored
    EXPECT_EQ(Described("openYsAd"), std::vector<std::string>{kDownOpen});
    EXPECT_TRUE(panel->yuansState);

    // A close does not compare anchors: UP closes the ad opened at DOWN. The second close finds
    // the flag already cleared and sends nothing, so there is a single closeAd.
    panel->SetYuans(false, YUANSTYPE::UP);  // the first to close closes it for both
    panel->SetYuans(false, YUANSTYPE::DOWN);
    EXPECT_EQ(Described("closeAd"), std::vector<std::string>{"closeAd(String(\"load_msg\"))"});
    EXPECT_FALSE(panel->yuansState);

    panel->SetYuans(true, YUANSTYPE::UP);  // closed, it opens again
    // Two in total, since the calls were not cleared: the first opening and this one.
    EXPECT_EQ(CallsOf("openYsAd"), 2u);
}

struct AnchorCase {
    YUANSTYPE type;
    const char* call;
};

void PrintTo(const AnchorCase& c, std::ostream* os) { *os << c.call; }

class MessageAnchors : public AnchorTest, public ::testing::WithParamInterface<AnchorCase> {};

// A new panel per case, so the one request is the first and is not dropped.
TEST_P(MessageAnchors, EachAnchorReachesTheNativeSideInScreenPixels) {
    panel->SetYuans(true, GetParam().type);
    EXPECT_EQ(Described("openYsAd"), std::vector<std::string>{GetParam().call});
}

// The numbers can be checked against the 540 pixel width: UP leaves 20 on both sides of 500, LEFT
// starts at 0, and RIGHT ends at 390 + 150 = 540. The DOWN case stores just a pointer into
// kDownOpen, which is a constant at namespace scope and so outlives the cases.
INSTANTIATE_TEST_SUITE_P(
    Template, MessageAnchors,
    ::testing::Values(
        AnchorCase{YUANSTYPE::UP,
                   "openYsAd(String(\"load_msg\"), Integer(500), Integer(150), Integer(20), Integer(80), Integer(1))"},
        AnchorCase{YUANSTYPE::DOWN, kDownOpen.c_str()},
        AnchorCase{YUANSTYPE::LEFT,
                   "openYsAd(String(\"load_msg\"), Integer(150), Integer(250), Integer(0), Integer(350), Integer(1))"},
        AnchorCase{YUANSTYPE::RIGHT,
                   "openYsAd(String(\"load_msg\"), Integer(150), Integer(250), Integer(390), Integer(350), Integer(1))"}));

// The counter starts at 1, so the banner stays closed until something releases that first
// suppression. The tests below that add a marker to a fresh panel therefore expect 2, not 1.
TEST_F(AnchorTest, TheTemplateStartsSuppressedAndTakesNoTaps) {
    EXPECT_EQ(panel->HtNumber(), 1);
    EXPECT_FALSE(panel->HTState());
    EXPECT_EQ(panel->htType, HTTYPE::LEFT);
    EXPECT_EQ(YuansHTPanel::Instance.get(), panel);
    auto* canvas = panel->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->sortingOrder, 9000);
    EXPECT_FALSE(engine::ResolveGroups(panel->Yuans[1]->gameObject()).blocksRaycasts);
    EXPECT_EQ(panel->gameObject()->scene(), engine::SceneManager::PersistentScene());
}

// The banner's suppression counter.
enum class CounterAction { EnableMonoHT, DisableAutoMonoHT, Release, AddThenRelease };

// One change of the counter, with what it sends. Above zero the banner is closed again at each
// change, even if it was closed already; at zero it is asked for, and with its slot not ready that
// shows as a wait instead of an opening.
struct CounterCase {
    const char* name;
    int before;
    CounterAction action;
    int after;
    std::size_t bannerCloses;
    bool waitsForBanner;
};

void PrintTo(const CounterCase& c, std::ostream* os) { *os << c.name; }

class Counter : public AnchorTest, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(Counter, TheBannerOpensExactlyWhenNoSuppressionIsLeft) {
    const CounterCase& c = GetParam();
    // Makes the request to open visible as a wait, so that it can be checked before any native ad
    // is shown.
    AdCard::SetInterstitialOutcome(InterstitialOutcome::Unavailable);  // the banner is not ready yet
    MonoHT* marker = nullptr;
    if (c.action == CounterAction::DisableAutoMonoHT) {
        // A popup with an auto-releasing suppression that is showing.
        panel->htNumber = c.before - 1;
        // Created switched off, because isAuto has to be set before the marker is enabled.
        // Enabling it adds one suppression, which is why the counter was set one lower: 1 becomes
        // 2 for the case that starts at 2.
        marker = Marker<MonoHT>("Popup", false);
        marker->isAuto = true;
        marker->gameObject()->SetActive(true);
        ASSERT_EQ(panel->htNumber, c.before);
        // Showing the popup has changed the counter and so sent a close of its own, which must not
        // be counted for the action below.
        n->ClearCalls();
    }
    // Sets the start value directly, without a change of state, so this line itself neither opens
    // nor closes the banner.
    panel->htNumber = c.before;
    switch (c.action) {
        case CounterAction::EnableMonoHT: Marker<MonoHT>("Popup"); break;
        case CounterAction::DisableAutoMonoHT: marker->gameObject()->SetActive(false); break;
        case CounterAction::Release: panel->SetHTState(true); break;
        // Two changes in a row, as when a panel is shown and hidden again: 1 becomes 2 and then 1.
        // Neither value is zero, so both send a close and nothing waits.
        case CounterAction::AddThenRelease:
            panel->SetHTState(false);
            panel->SetHTState(true);
            break;
    }
    EXPECT_EQ(panel->HtNumber(), c.after);
    EXPECT_EQ(ClosesOf("mini_video"), c.bannerCloses);
    EXPECT_EQ(Sdk().IsWaitingForReady("mini_video"), c.waitsForBanner);
    EXPECT_EQ(CallsOf("openYsAd"), 0u);

    // Once the slot is ready, a waiting banner opens at the left anchor; no other does.
    AdCard::SetInterstitialOutcome(InterstitialOutcome::Show);
    // A little over a second of game time, enough for a waiting request to look at the slot again
    // and open. For the cases that do not wait, the same time shows that a ready slot alone opens
    // nothing.
    Frames(70);
    EXPECT_EQ(Described("openYsAd"), c.waitsForBanner ? std::vector<std::string>{kLeftBannerOpen}
                                                      : std::vector<std::string>{});
    EXPECT_FALSE(Sdk().IsWaitingForReady("mini_video"));
}

// ZeroThenReleased stays at 0 instead of going to -1, so a surplus release cannot cancel a later
// suppression. MinusOneThenMarkerShown adds one and arrives at 0, where the banner is asked for
// although a suppression was just added: the result of the change counts, not its direction.
INSTANTIATE_TEST_SUITE_P(
    Table, Counter,
    ::testing::Values(CounterCase{"OneThenMarkerShown", 1, CounterAction::EnableMonoHT, 2, 1, false},
                      CounterCase{"TwoThenAutoMarkerHidden", 2, CounterAction::DisableAutoMonoHT, 1, 1, false},
                      CounterCase{"ZeroThenReleased", 0, CounterAction::Release, 0, 0, true},
                      CounterCase{"MinusOneThenMarkerShown", -1, CounterAction::EnableMonoHT, 0, 0, true},
                      CounterCase{"OneThenExitPanelShownAndHidden", 1, CounterAction::AddThenRelease, 1, 2, false}),
    [](const auto& info) { return std::string(info.param.name); });

// isAuto is left at its default here. The marker adds its suppression when shown, 1 + 1 = 2, and
// hiding it changes neither the counter nor the native side, so someone else has to release it.
TEST_F(AnchorTest, AMarkerWithoutAutoKeepsItsSuppressionWhenHidden) {
    auto* marker = Marker<MonoHT>("Popup");
    ASSERT_EQ(panel->HtNumber(), 2);
    n->ClearCalls();
    marker->gameObject()->SetActive(false);
    EXPECT_EQ(panel->HtNumber(), 2);
    EXPECT_EQ(CallsOf("closeAd"), 0u);
}

// The marker makes its request while it is being added, without a frame in between, and hiding its
// object sends the close just as directly.
TEST_F(AnchorTest, TheMessageMarkerOpensAtDownWhileShown) {
    auto* marker = Marker<MonoYuans>("Offer");
    EXPECT_EQ(Described("openYsAd"), std::vector<std::string>{kDownOpen});
    marker->gameObject()->SetActive(false);
    EXPECT_EQ(ClosesOf("load_msg"), 1u);
    EXPECT_FALSE(panel->yuansState);
}

TEST_F(AnchorTest, MarkersWithoutThePanelSkipTheirStep) {
    engine::Destroy(panel->gameObject());
    // Destroy takes effect with the frame, so the instance is gone after it and not before. The
    // calls are cleared next, so that whatever the panel sent while going away does not count.
    Frames(1);
    ASSERT_FALSE(YuansHTPanel::Instance);
    n->ClearCalls();
    auto* yuans = Marker<MonoYuans>("Offer");
    auto* ht = Marker<MonoHT>("Exit");
    // Set so that hiding this marker would release a suppression as well. Both the showing and the
    // hiding step then meet the missing panel.
    ht->isAuto = true;
    yuans->gameObject()->SetActive(false);
    ht->gameObject()->SetActive(false);
    EXPECT_TRUE(n->Calls().empty());
}

// The banner over a marker's own rectangle: 1.5 s of game time after it shows.
TEST_F(AnchorTest, TheBannerMarkerAsksAfterItsDelayOverItsOwnRectangle) {
    Marker<OpenIsHT>("Shop");
    // The frames run at 60 to the second, so 84 end just short of the delay of 1.5 s. The 12 after
    // them make 96, or 1.6 s, just past it.
    Frames(84);  // 1.4 s
    EXPECT_EQ(CallsOf("openYsAd"), 0u);
    Frames(12);
    EXPECT_EQ(Described("openYsAd"),
              std::vector<std::string>{
                  "openYsAd(String(\"mini_video\"), Integer(200), Integer(300), Integer(50), Integer(100), Integer(1))"});
}

enum class HideBy { Object, Component };

// Runs the same checks for the two ways a marker goes out of use, its object switched off or just
// the component disabled. The delay and the wait for the slot have to end in both.
class BannerMarkerHidden : public AnchorTest, public ::testing::WithParamInterface<HideBy> {
protected:
    void Hide(OpenIsHT* m) {
        if (GetParam() == HideBy::Object) m->gameObject()->SetActive(false);
        else m->SetEnabled(false);
    }
};

TEST_P(BannerMarkerHidden, WithinItsDelayItNeverOpens) {
    auto* marker = Marker<OpenIsHT>("Shop");
    // One second, so the delay of 1.5 s is still running when the marker is hidden.
    Frames(60);
    Hide(marker);
    // The close is sent on hiding even though the banner had not opened yet.
    EXPECT_EQ(ClosesOf("mini_video"), 1u);
    // Three more seconds, well past the moment at which the delay would have ended.
    Frames(180);
    EXPECT_EQ(CallsOf("openYsAd"), 0u);
    EXPECT_FALSE(Sdk().IsWaitingForReady("mini_video"));
}

TEST_P(BannerMarkerHidden, WhileItWaitsForTheSlotItsWaitIsCancelled) {
    AdCard::SetInterstitialOutcome(InterstitialOutcome::Unavailable);
    auto* marker = Marker<OpenIsHT>("Shop");
    // At 2.5 s the delay is over and the request has been made, but the slot is not ready. That is
    // the other stage in which a marker can be hidden, and the assertion after it makes sure it
    // was reached.
    Frames(150);
    ASSERT_TRUE(Sdk().IsWaitingForReady("mini_video"));
    Hide(marker);
    EXPECT_FALSE(Sdk().IsWaitingForReady("mini_video"));
    // The slot becomes ready after the marker has gone. A wait that was still alive would now open
    // the banner over a rectangle no longer shown.
    AdCard::SetInterstitialOutcome(InterstitialOutcome::Show);
    Frames(180);
    EXPECT_EQ(CallsOf("openYsAd"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Hiding, BannerMarkerHidden, ::testing::Values(HideBy::Object, HideBy::Component),
                         [](const auto& info) { return info.param == HideBy::Object ? "Object" : "Component"; });

// What the desktop's native side does with a native ad: shows it at the pixels given, tells only
// its start, and takes it down at its close.
TEST_F(AnchorTest, TheStandInShowsANativeAdUntilItsSlotCloses) {
    // Empties the list of shown ads, so that the one entry expected below can only come from this
    // request.
    AdCard::TakeShown();
    panel->SetYuans(true, YUANSTYPE::DOWN);
    using View = native::DesktopNative::NativeAdView;
    // The view lists left, top, width and height, while the call has width and height first: 450,
    // 175, 45, 750 in the call becomes 45, 750, 450, 175 here.
    EXPECT_EQ(native::DesktopNative::NativeAdsShown(), (std::vector<View>{{"load_msg", {45, 750, 450, 175}}}));
    const auto shown = AdCard::TakeShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, "native");
    EXPECT_EQ(shown[0].placement, "load_msg");
    EXPECT_EQ(shown[0].outcome, "shown");
    ASSERT_TRUE(shown[0].rect);
    EXPECT_EQ(*shown[0].rect, (publisher::AdPixelRect{45, 750, 450, 175}));
    ASSERT_EQ(n->PendingReplies().size(), 1u);
    EXPECT_EQ(n->PendingReplies()[0].method, "AdStart");
    // The answer is a flag and the slot joined by "#". It waits in the queue at first and is
    // delivered by the frames that follow, after which the queue must be empty.
    EXPECT_EQ(n->PendingReplies()[0].text, "true#load_msg");
    EXPECT_FALSE(AdCard::IsHolding());  // no card, the game goes on
    EXPECT_FALSE(engine::AudioListener::pause);
    Frames(2);
    EXPECT_TRUE(n->PendingReplies().empty());

    panel->SetYuans(false, YUANSTYPE::DOWN);
    EXPECT_TRUE(native::DesktopNative::NativeAdsShown().empty());
}

// The native side still answers and still records the request, but with "false" and the outcome
// "unavailable", and there is no view. The panel is not told through the call itself.
TEST_F(AnchorTest, AnUnavailableNativeAdIsListedButNotShown) {
    AdCard::SetInterstitialOutcome(InterstitialOutcome::Unavailable);
    AdCard::TakeShown();
    panel->SetYuans(true, YUANSTYPE::DOWN);
    EXPECT_TRUE(native::DesktopNative::NativeAdsShown().empty());
    const auto shown = AdCard::TakeShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].outcome, "unavailable");
    ASSERT_EQ(n->PendingReplies().size(), 1u);
    EXPECT_EQ(n->PendingReplies()[0].text, "false#load_msg");
}

struct ReadyCase {
    const char* slot;
    InterstitialOutcome outcome;
    bool ready;
};

void PrintTo(const ReadyCase& c, std::ostream* os) { *os << c.slot << " " << publisher::ToString(c.outcome); }

class NativeReadiness : public AnchorTest, public ::testing::WithParamInterface<ReadyCase> {};

TEST_P(NativeReadiness, FollowsTheInterstitialSetting) {
    AdCard::SetInterstitialOutcome(GetParam().outcome);
    // Asks the bridge directly, past the ad manager, and expects a real boolean. The fixture sets
    // no answer of its own for the slot here, so the value comes from the interstitial setting.
    EXPECT_EQ(n->CallStatic(native::DesktopNative::kBridgeClass, "isAdReady", {JavaValue::String(GetParam().slot)},
                            native::JavaResult::Boolean),
              JavaValue::Boolean(GetParam().ready));
}

// Both native slots with both outcomes, which shows that they share the one interstitial setting.
INSTANTIATE_TEST_SUITE_P(Slots, NativeReadiness,
                         ::testing::Values(ReadyCase{"load_msg", InterstitialOutcome::Show, true},
                                           ReadyCase{"load_msg", InterstitialOutcome::Unavailable, false},
                                           ReadyCase{"mini_video", InterstitialOutcome::Show, true},
                                           ReadyCase{"mini_video", InterstitialOutcome::Unavailable, false}));

}  // namespace
