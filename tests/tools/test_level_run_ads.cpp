// The in-process player lets a full-screen ad card close before its next frame, as the driver
// does, so a long run past the periodic interstitial does not go on with the app paused.
#include <gtest/gtest.h>

#include "app/LevelRun.h"
#include "engine/Application.h"
#include "platform/publisher/AdCard.h"

namespace {

TEST(LevelRunAds, AnAdCardClosesBeforeTheNextFrameAndTheAppResumes) {
    app::LevelRunSetup setup;
    setup.level = 1;
    app::LevelRun run(setup);
    ASSERT_TRUE(run.WaitForHome());
    bool closed = false;
    publisher::AdCard::Open({"platform-interstitial", "active_plaqueA", "platform"},
                            [&closed](publisher::AdCardResult) { closed = true; });
    ASSERT_TRUE(publisher::AdCard::IsHolding());
    run.Frame();
    EXPECT_TRUE(closed);
    EXPECT_FALSE(publisher::AdCard::IsHolding());
    EXPECT_FALSE(engine::Application::isPaused());
    EXPECT_TRUE(engine::Application::isFocused());
    publisher::AdCard::ResetForTests();
}

}  // namespace
