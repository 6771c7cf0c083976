// The small components of rewarded buttons and the screen layout: the skip badge, the safe-area
// fit with its strip filler, the shine and the stand-alone rewarded-video service.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "ads/BetterBannerSafeAreaHelper.h"
#include "ads/DummyRewardedVideoService.h"
#include "ads/RewardedEffectController.h"
#include "ads/SkipItUi.h"
#include "engine/PrefStore.h"
#include "engine/Prefs.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "frame/EventManager.h"
#include "tests/engine/EngineFixture.h"

namespace {

// Base for the widget tests. It swaps in a preference store held in memory, so ticket counts
// written by one test cannot reach the next.
class Widgets : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Prefs::UseStore(std::make_unique<engine::MemoryPrefStore>());
    }
    // The base fixture is torn down first, while the memory store and the test's screen are still
    // in place; only then are both put back.
    void TearDown() override {
        EngineTest::TearDown();
        engine::Screen::Reset();
        engine::Prefs::UseStore(nullptr);
    }
    // Creates a UI object that is sure to have a RectTransform. A null parent leaves it at the
    // root.
    static engine::GameObject* Ui(const std::string& name, engine::GameObject* parent = nullptr) {
        engine::GameObject* go = engine::GameObject::Create(name);
        if (parent) go->transform()->SetParent(parent->transform(), false);
        engine::EnsureRectTransform(go);
        return go;
    }
};

// ---- Skip badge ----

struct BadgeCase {
    const char* name;
    SkipType type;
    // Ticket counts written to the preferences before the badge is built.
    int skipPet, skipRv, unlimited;
    bool keep;
    bool shown;
    // The text and the icon are compared only when shown is true, so the hidden rows just hold an
    // empty text and 0.
    const char* text;
    int icon;  // the one icon shown
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
// instead of its raw bytes.
void PrintTo(const BadgeCase& c, std::ostream* os) { *os << c.name; }

class SkipBadge : public Widgets, public ::testing::WithParamInterface<BadgeCase> {
protected:
    // Builds a button with a panel, a count and four icons, and keeps the badge in the member that
    // the checks read. The badge's fields are filled before a test runs a frame.
    SkipItUi* MakeBadge(SkipType type, bool keep, bool active = true) {
        engine::BuildScope scope;
        engine::GameObject* button = Ui("Button");
        button->SetActive(active);
        badge = button->AddComponent<SkipItUi>();
        badge->skipType = type;
        badge->doNotCloseWhenZero = keep;
        badge->panel = Ui("Panel", button);
        badge->countText = Ui("Count", badge->panel.get())->AddComponent<engine::Text>();
        // The position in this list is the icon's index in the cases: 0 is T and 2 is P.
        for (const char* l : {"T", "S", "P", "C"}) badge->skipTypeObjects.emplace_back(Ui(l, badge->panel.get()));
        return badge;
    }
    // Returns the index of the one active icon, -1 when none is active and -2 when there are
    // several. With icons 0 and 2 active, shown goes from -1 to 0 and then to -2, where it stays,
    // since only -1 can be replaced by an index.
    int OnlyIcon() const {
        int shown = -1;
        for (std::size_t i = 0; i < badge->skipTypeObjects.size(); ++i)
            if (badge->skipTypeObjects[i]->activeSelf()) shown = shown == -1 ? static_cast<int>(i) : -2;
        return shown;
    }
    SkipItUi* badge = nullptr;
};

TEST_P(SkipBadge, ShowsTheTicketsOfItsKindOrTheGeneralOnes) {
    const BadgeCase& c = GetParam();
    engine::Prefs::SetInt("SkipPet", c.skipPet);
    engine::Prefs::SetInt("SkipRv", c.skipRv);
    engine::Prefs::SetInt("UnlimitedSkipRv", c.unlimited);
    MakeBadge(c.type, c.keep);
    Frames(1);
    EXPECT_EQ(badge->panel->activeSelf(), c.shown);
    if (c.shown) {
        EXPECT_EQ(badge->countText->text(), c.text);
        EXPECT_EQ(OnlyIcon(), c.icon);
    }
}

// A pet badge with 2 pet tickets shows x2 and its own icon 2; with none of its own but 4 general
// ones it shows x4 and the general icon 0. Unlimited skips alone do not open the badge unless it
// is told to stay, and then the text is the infinity sign. With no tickets it is hidden.
INSTANTIATE_TEST_SUITE_P(Cases, SkipBadge,
                         ::testing::Values(BadgeCase{"PetTickets", SkipType::Pet, 2, 0, 0, false, true, "x2", 2},
                                           BadgeCase{"General", SkipType::None, 0, 3, 0, false, true, "x3", 0},
                                           BadgeCase{"UnlimitedHidden", SkipType::None, 0, 0, 1, false, false, "", 0},
                                           BadgeCase{"UnlimitedKept", SkipType::None, 0, 0, 1, true, true, "∞", 0},
                                           BadgeCase{"None", SkipType::None, 0, 0, 0, false, false, "", 0},
                                           BadgeCase{"PetBadgeGeneralTickets", SkipType::Pet, 0, 4, 0, false, true, "x4", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A plain test on the parameterised fixture, so it must not call GetParam.
TEST_F(SkipBadge, RefreshesOnASkippedAdOnlyWhileEnabled) {
    engine::Prefs::SetInt("SkipPet", 2);
    MakeBadge(SkipType::Pet, false);
    Frames(1);
    EXPECT_EQ(badge->countText->text(), "x2");
    engine::Prefs::SetInt("SkipPet", 1);
    EventManager::AdSkipped();
    // The text changes inside the event call, with no frame in between.
    EXPECT_EQ(badge->countText->text(), "x1");
    badge->gameObject()->SetActive(false);
    engine::Prefs::SetInt("SkipPet", 5);
    EventManager::AdSkipped();
    // A disabled badge ignores the event, so the old x1 stays although 5 is stored. Enabling it
    // again reads the 5 at once.
    EXPECT_EQ(badge->countText->text(), "x1");
    badge->gameObject()->SetActive(true);
    EXPECT_EQ(badge->countText->text(), "x5");
    // The button's state wins over the tickets: the panel closes with 5 still stored.
    badge->OnButtonStateChanged(false);
    EXPECT_FALSE(badge->panel->activeSelf());
    EXPECT_FALSE(badge->activeState);
}

// ---- Safe area ----

struct FitCase {
    const char* name;
    BannerPosition position;
    bool covering;
    bool banner;
    bool ignoreBottomSafeArea;
    // Expected lower and upper anchor, as fractions of the screen height.
    float bottom, top;
};
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class SafeAreaFit : public Widgets, public ::testing::WithParamInterface<FitCase> {};

// A 1500 px screen with insets of 0.05 at the bottom and the top, a 150 px banner.
TEST_P(SafeAreaFit, TheAnchorsKeepClearOfTheUnsafeStripsAndTheBanner) {
    const FitCase& c = GetParam();
    // The helper stands alone, without a game object, because Compute works from its arguments and
    // the settings made here.
    BetterBannerSafeAreaHelper fit;
    fit.bannerPosition = c.position;
    fit.bannerDisplaysOnTopOfSafeArea = c.covering;
    fit.ignoreBottomSafeArea = c.ignoreBottomSafeArea;
    // The safe area starts at 75 and is 1350 high, so the insets end at 75/1500 = 0.05 and
    // 1425/1500 = 0.95. The banner takes 150/1500 = 0.10.
    const auto a = fit.Compute(engine::Rect(0, 75, 1000, 1350), 1500, c.banner, 150);
    EXPECT_NEAR(a.bottom, c.bottom, 1e-5f);
    EXPECT_NEAR(a.top, c.top, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SafeAreaFit,
    ::testing::Values(FitCase{"BottomCovering", BannerPosition::BOTTOM, true, true, false, 0.10f, 0.95f},
                      FitCase{"BottomAdding", BannerPosition::BOTTOM, false, true, false, 0.15f, 0.95f},
                      FitCase{"TopCovering", BannerPosition::TOP, true, true, false, 0.05f, 0.90f},
                      FitCase{"TopAdding", BannerPosition::TOP, false, true, false, 0.05f, 0.85f},
                      FitCase{"NoBanner", BannerPosition::BOTTOM, true, false, false, 0.05f, 0.95f},
                      FitCase{"IgnoreBottomSafeArea", BannerPosition::BOTTOM, true, false, true, 0.0f, 0.95f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Widgets, TheFitChangesOnlyTheVerticalAnchorsRefitsOnABannerChangeAndTheFillerFollows) {
    engine::Screen::SetSize(1000, 1500);
    engine::Screen::SetSafeArea(engine::Rect(0, 75, 1000, 1350));
    AdManager* ads = nullptr;
    engine::RectTransform *page = nullptr, *fill = nullptr;
    {
        engine::BuildScope scope;
        ads = engine::GameObject::Create("AdManager")->AddComponent<AdManager>();
        engine::GameObject* canvas = Ui("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* p = Ui("Page", canvas);
        page = p->GetComponent<engine::RectTransform>();
        // Uneven anchors, size and position, so that the checks can tell what the fit overwrites
        // from what it keeps.
        page->SetAnchors({0.1f, 0.3f}, {0.9f, 0.6f});
        page->SetSizeDelta({40, 40});
        page->SetAnchoredPosition({12, 30});
        p->AddComponent<BetterBannerSafeAreaHelper>();
        engine::GameObject* f = Ui("Fill", canvas);
        fill = f->GetComponent<engine::RectTransform>();
        auto* filler = f->AddComponent<BannerSafeAreaFiller>();
        filler->bannerSafeAreaRectTransform = page;
    }
    Frames(2);
    EXPECT_NEAR(page->anchorMin().y, 0.05f, 1e-5f);
    EXPECT_NEAR(page->anchorMax().y, 0.95f, 1e-5f);
    // The horizontal anchors keep their values.
    EXPECT_FLOAT_EQ(page->anchorMin().x, 0.1f);
    EXPECT_FLOAT_EQ(page->anchorMax().x, 0.9f);
    // Size and position are zeroed so that the page's rectangle is exactly the one its anchors
    // span.
    EXPECT_EQ(page->sizeDelta(), engine::Vector2(0, 0));
    EXPECT_EQ(page->anchoredPosition(), engine::Vector2(0, 0));
    EXPECT_EQ(page->pivot(), engine::Vector2(0.5f, 0.5f));
    // The filler covers the strip under the page, from the screen's bottom edge up to the page's
    // lower anchor, over the full width.
    EXPECT_EQ(fill->anchorMin(), engine::Vector2(0, 0));
    EXPECT_NEAR(fill->anchorMax().y, 0.05f, 1e-5f);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 1.0f);

    // A new safe area is taken at the next banner change; the filler follows in the same frame.
    engine::Screen::SetSafeArea(engine::Rect(0, 150, 1000, 1200));
    // The page is refitted during this call: 150/1500 = 0.10 and 1350/1500 = 0.90. The filler is
    // checked only after the next frame.
    ads->OnBannerStateChanged(false);
    EXPECT_NEAR(page->anchorMin().y, 0.10f, 1e-5f);
    EXPECT_NEAR(page->anchorMax().y, 0.90f, 1e-5f);
    Frames(1);
    EXPECT_NEAR(fill->anchorMax().y, 0.10f, 1e-5f);
}

// No size or safe area is set here, so the test relies on the screen defaults that the fixture's
// TearDown restores for later tests.
TEST_F(Widgets, WithTheWholeScreenSafeAndNoBannerTheFitIsTheWholeCanvas) {
    engine::RectTransform* page = nullptr;
    {
        engine::BuildScope scope;
        engine::GameObject* p = Ui("Page");
        page = p->GetComponent<engine::RectTransform>();
        page->Stretch();
        p->AddComponent<BetterBannerSafeAreaHelper>();
    }
    Frames(1);
    EXPECT_EQ(page->anchorMin(), engine::Vector2(0, 0));
    EXPECT_EQ(page->anchorMax(), engine::Vector2(1, 1));
    // Zero offsets on both corners mean that no margin is left between page and canvas.
    EXPECT_EQ(page->offsetMin(), engine::Vector2(0, 0));
    EXPECT_EQ(page->offsetMax(), engine::Vector2(0, 0));
}

// ---- Shine ----

class Shine : public Widgets {
protected:
    // Points button and shine at newly built objects on each call, so later checks refer to the
    // latest pair. The bar is a child of the button and sweeps from -300 to 260.
    void Make(bool parentHasMask) {
        engine::BuildScope scope;
        button = Ui("Button");
        button->GetComponent<engine::RectTransform>()->SetSizeDelta({400, 150});
        if (parentHasMask) button->AddComponent<engine::RectMask2D>();
        engine::GameObject* bar = Ui("Shine", button);
        shine = bar->AddComponent<RewardedEffectController>();
        shine->StartX = -300;
        shine->EndX = 260;
    }
    engine::GameObject* button = nullptr;
    RewardedEffectController* shine = nullptr;
};

TEST_F(Shine, AMaskIsAddedOnlyToAParentWithoutOne) {
    Make(false);
    Frames(1);
    EXPECT_TRUE(button->GetComponent<engine::Mask>());
    Make(true);
    Frames(1);
    // The RectMask2D already clips the bar, so no second mask is added.
    EXPECT_FALSE(button->GetComponent<engine::Mask>());
    EXPECT_TRUE(button->GetComponent<engine::RectMask2D>());
}

TEST_F(Shine, PulsesAfterEveryThirdSweepAndStopsAfterTheRunningSweepWhenDisabled) {
    Make(false);
    int sweeps = 0, pulses = 0;
    bool pulsing = false;
    int lastCount = 0;
    // Runs one frame and looks for changes. A new count means that a sweep ended; the count runs
    // 1, 2, 0, so it may return to 0 only on sweeps 3, 6, 9 and 12. A pulse is counted once, when
    // the scale first rises above 1.01, not on each frame it stays there.
    auto step = [&] {
        Frames(1);
        if (shine->count != lastCount) {
            ++sweeps;
            lastCount = shine->count;
            if (lastCount == 0) {
                EXPECT_EQ(sweeps % 3, 0);
            }
        }
        const bool big = button->transform()->localScale().x > 1.01f;
        if (big && !pulsing) ++pulses;
        pulsing = big;
    };
    // Each sweep takes 2 to 3 s, so twelve come within 40 s.
    for (int f = 0; f < 60 * 40 && sweeps < 12; ++f) step();
    ASSERT_EQ(sweeps, 12);
    // The last pulse starts 0.1 s after its sweep and lasts 0.4 s; no sweep ends that soon.
    for (int f = 0; f < 40; ++f) step();
    EXPECT_EQ(sweeps, 12);
    // Twelve sweeps with a pulse after each third one make four. The last is seen only because of
    // the 40 extra frames, about 0.67 s at 60 frames a second, which outlast its 0.5 s.
    EXPECT_EQ(pulses, 4);
    EXPECT_NEAR(button->transform()->localScale().x, 1.0f, 1e-3f);
}

TEST_F(Shine, DisablingEndsTheLoopAfterTheRunningSweep) {
    Make(false);
    // Into the first sweep's move: the bar has left its start.
    Frames(61);
    // After 61 frames the bar is still waiting at its start, so the loop below steps on until it
    // has moved by more than one unit.
    ASSERT_FLOAT_EQ(shine->transform()->localPosition().x, -300);
    int f = 0;
    for (; f < 60 * 4 && shine->transform()->localPosition().x <= -299; ++f) Frames(1);
    // Reaching the limit of 240 frames would mean that the bar never moved, and the rest of the
    // test would prove nothing.
    ASSERT_LT(f, 60 * 4);
    shine->SetEnabled(false);
    EXPECT_FALSE(shine->active);
    // Long enough for the running move to finish: the sweep is still counted and the bar ends at
    // 260 instead of stopping halfway.
    Frames(70);
    EXPECT_EQ(shine->count, 1);
    EXPECT_FLOAT_EQ(shine->transform()->localPosition().x, 260);
    // Five seconds is longer than the longest sweep, so a loop still alive would have raised the
    // count.
    Frames(60 * 5);
    EXPECT_EQ(shine->count, 1);
    EXPECT_FLOAT_EQ(shine->transform()->localPosition().x, 260);
}

// ---- Stand-alone rewarded video ----

TEST(DummyRewardedVideo, RaisesItsEventsInOrderAndEndsAvailable) {
    // Needs no engine fixture: the service raises its events within the call, without frames. It
    // is declared before the subscriptions, which are therefore destroyed first.
    DummyRewardedVideoService service;
    std::vector<std::string> seen;
    std::vector<engine::Subscription> subs;
    // Subscribes a recorder that writes the event's name and placement, and adds ":showing" if the
    // service reports a running ad at that very moment.
    auto on = [&](engine::Event<const std::string&>& e, const char* name) {
        subs.push_back(e.Subscribe([&seen, name, &service](const std::string& p) {
            seen.push_back(std::string(name) + ":" + p + (service.IsRewardedVideoAdShowing() ? ":showing" : ""));
        }));
    };
    on(service.OnRewardedVideoAdClicked, "clicked");
    on(service.OnRewardedVideoAdOpened, "opened");
    on(service.OnRewardedVideoAdStarted, "started");
    on(service.OnRewardedVideoAdClosed, "closed");
    on(service.OnRewardedVideoAdSuggested, "suggested");
    subs.push_back(service.OnRewardedVideoAdShowingChanged.Subscribe(
        [&seen](bool b) { seen.push_back(std::string("showing:") + (b ? "true" : "false")); }));
    subs.push_back(service.OnRewardedVideoAvailabilityChanged.Subscribe(
        [&seen](bool b) { seen.push_back(std::string("available:") + (b ? "true" : "false")); }));
    subs.push_back(service.OnRewardedVideoAdRewarded.Subscribe([&seen](const std::string& a, int n, const std::string& b) {
        seen.push_back("rewarded:" + a + ":" + std::to_string(n) + ":" + b);
    }));
    EXPECT_TRUE(service.IsRewardedVideoAdAvailable());
    EXPECT_TRUE(service.ShowRewardedVideo("p"));
    // The service already reports a running ad when the click is raised, though the change to
    // showing is announced only after the start. The flag is still set at the close and drops just
    // before showing:false. The reward carries the placement on both sides of its amount, 1, and
    // availability returns last.
    EXPECT_EQ(seen, (std::vector<std::string>{"clicked:p:showing", "opened:p:showing", "started:p:showing", "showing:true",
                                              "available:false", "rewarded:p:1:p", "closed:p:showing", "showing:false",
                                              "available:true"}));
    EXPECT_TRUE(service.IsRewardedVideoAdAvailable());
    EXPECT_FALSE(service.IsRewardedVideoAdShowing());
    // The placement stays readable after the ad has ended.
    EXPECT_EQ(service.CurrentRewardedVideoAdPlacement(), "p");
    seen.clear();
    service.InformAdVideoSuggested("q");
    // A suggestion raises just its own event, without the showing mark, since no ad is running.
    EXPECT_EQ(seen, std::vector<std::string>{"suggested:q"});
}

}  // namespace
