#include <gtest/gtest.h>

#include "app/AdCardOverlay.h"
#include "engine/Application.h"
#include "engine/ui/UI.h"
#include "platform/publisher/AdCard.h"
#include "tests/engine/EngineFixture.h"

using publisher::AdCard;

class AdCardOverlayTest : public EngineTest {
protected:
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
    int OpenRewarded() {
        return AdCard::Open({"rewarded", "Hot_Offer", "publisher"}, [this](publisher::AdCardResult r) { results.push_back(r); });
    }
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
    EXPECT_EQ(engine::GameObject::Find("AdCardCanvas/Card"), nullptr);  // hidden again
}

TEST_F(AdCardOverlayTest, WatchedToTheEndPaysAndTheCardNeverEndsByItself) {
    OpenRewarded();
    AdCard::Tick(10.0);  // in the window only Close ends a card
    EXPECT_TRUE(AdCard::IsHolding());
    app::AdCardOverlay::Sync();
    EXPECT_EQ(Countdown(), "Done");
    app::AdCardOverlay::Click(CloseCentre());
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].completed);
    EXPECT_FALSE(engine::Application::isPaused());
}
