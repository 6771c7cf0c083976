#include <gtest/gtest.h>

#include "app/AdCardOverlay.h"
#include "engine/Prefs.h"
#include "engine/PrefStore.h"
#include "engine/Screen.h"
#include "engine/ui/EventSystem.h"
#include "platform/native/DesktopNative.h"
#include "engine/Application.h"
#include "engine/ui/UI.h"
#include "platform/publisher/AdCard.h"
#include "tests/engine/EngineFixture.h"

using publisher::AdCard;

class AdCardOverlayTest : public EngineTest {
protected:
    // Application and AdCard are reset before the overlay is installed, so it starts with no card
    // and no pause left from another test.
    void SetUp() override {
        EngineTest::SetUp();
        engine::Application::ResetForTests();
        AdCard::ResetForTests();
        app::AdCardOverlay::Install();
    }
    void TearDown() override {
        AdCard::ResetForTests();
        engine::Application::ResetForTests();
        EngineTest::TearDown();
    }
    // The callback keeps a pointer to the fixture, so the card must be gone before the fixture is;
    // the reset in TearDown sees to that.
    int OpenRewarded() {
        return AdCard::Open({"rewarded", "Hot_Offer", "publisher"}, [this](publisher::AdCardResult r) { results.push_back(r); });
    }
    // Without a card the point lies outside the window, so a click there can't hit something by
    // chance.
    static engine::Vector2 CloseCentre() {
        auto* close = engine::GameObject::Find("AdCardCanvas/Card/CloseButton");
        return close ? close->GetComponent<engine::RectTransform>()->GetScreenRect().center() : engine::Vector2{-1, -1};
    }
    static std::string Countdown() {
        auto* go = engine::GameObject::Find("AdCardCanvas/Card/Countdown");
        return go ? go->GetComponent<engine::Text>()->text() : "";
    }
    std::vector<publisher::AdCardResult> results;
};

// The card starts at 3 s. After a tick of 1 s there are 2 s left, so Close ends it with completed
// false.
TEST_F(AdCardOverlayTest, ClosingBeforeTheCountdownEndsIsAFailure) {
    OpenRewarded();
    app::AdCardOverlay::Sync();
    ASSERT_NE(engine::GameObject::Find("AdCardCanvas/Card"), nullptr);
    EXPECT_EQ(Countdown(), "3");
    AdCard::Tick(1.0);
    app::AdCardOverlay::Click({5, 5});  // beside the button: nothing
    EXPECT_TRUE(AdCard::IsHolding());
    app::AdCardOverlay::Click(CloseCentre());
    EXPECT_FALSE(AdCard::IsHolding());
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].completed);
    // No Sync is called after the click, so Click itself has to take the card off the canvas.
    EXPECT_EQ(engine::GameObject::Find("AdCardCanvas/Card"), nullptr);  // hidden again
}

TEST_F(AdCardOverlayTest, WatchedToTheEndPaysAndTheCardNeverEndsByItself) {
    OpenRewarded();
    AdCard::Tick(10.0);  // in the window only Close ends a card
    EXPECT_TRUE(AdCard::IsHolding());
    // Tick moves only the card's clock; the label changes with Sync.
    app::AdCardOverlay::Sync();
    EXPECT_EQ(Countdown(), "Done");
    app::AdCardOverlay::Click(CloseCentre());
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].completed);
    EXPECT_FALSE(engine::Application::isPaused());
}

// The platform banner: a strip along the bottom, 75 window pixels at 540 x 960, that lets every
// tap through to what lies under it and pauses nothing.
TEST_F(AdCardOverlayTest, ThePlatformBannerIsAStripAtTheBottomThatTakesNoTaps) {
    // Gives the test an in-memory store, so nothing is read from or written to saved settings.
    engine::Prefs::UseStore(std::make_unique<engine::MemoryPrefStore>());
    auto stand = native::DesktopNative::Install();
    engine::Screen::SetSize(540, 960);
    // Something of the game's under the strip.
    engine::GameObject* ui = engine::GameObject::Create("GameUi");
    ui->AddComponent<engine::RectTransform>();
    ui->AddComponent<engine::Canvas>();
    ui->AddComponent<engine::CanvasScaler>();
    engine::GameObject* button = engine::GameObject::Create("Button");
    button->transform()->SetParent(ui->transform(), false);
    // Stretched over the whole screen, so the button also lies under the centre of the strip.
    button->AddComponent<engine::RectTransform>()->Stretch();
    button->AddComponent<engine::Image>();
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();

    // What the ad layer does for a banner: an "openAd" that awaits no result.
    {
        // The note has to be alive while openAd is called; false tells the stand that no result is
        // awaited.
        const native::DesktopNative::AdOpenNote note("banner", false);
        stand->CallStatic(native::DesktopNative::kBridgeClass, "openAd", {native::JavaValue::String("banner")},
                          native::JavaResult::Void);
    }
    Frames(2);
    auto* strip = engine::GameObject::Find("AdCardCanvas/BannerStrip");
    ASSERT_NE(strip, nullptr);
    // Lays out the canvases now, since the rectangle is read straight away.
    engine::Canvas::ForceUpdateCanvases();
    const engine::Rect r = strip->GetComponent<engine::RectTransform>()->GetScreenRect();
    EXPECT_NEAR(r.y, 0, 0.5);
    EXPECT_NEAR(r.height, 75, 0.5);
    EXPECT_NEAR(r.width, 540, 0.5);
    EXPECT_FALSE(AdCard::IsHolding());
    EXPECT_FALSE(engine::Application::isPaused());
    // The first hit is the topmost one. If the strip took taps, it would come before the button.
    const auto hits = engine::EventSystem::current()->RaycastAll(r.center());
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front()->name(), "Button");

    stand->CallStatic(native::DesktopNative::kBridgeClass, "closeAd", {native::JavaValue::String("banner")},
                      native::JavaResult::Void);
    Frames(1);
    EXPECT_EQ(engine::GameObject::Find("AdCardCanvas/BannerStrip"), nullptr);  // hidden again
    engine::Screen::Reset();
    // The runtime lets go of the stand before it is destroyed, so no pointer to a dead object
    // stays behind.
    native::JavaRuntime::Install(nullptr);
    stand.reset();
    engine::Prefs::UseStore(nullptr);
}
