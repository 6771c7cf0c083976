/*
 * Calling Initialize twice sets the flag and logs a single line, with resets at both ends because
 * the flag outlives the test.
 */
#include <gtest/gtest.h>

#include "engine/Debug.h"
#include "engine/GameAnalytics.h"

namespace engine {
namespace {

TEST(GameAnalytics, InitializeIsRecordedOnce) {
    GameAnalytics::ResetForTests();
    EXPECT_FALSE(GameAnalytics::IsInitialized());
    LogCapture log;
    GameAnalytics::Initialize();
    GameAnalytics::Initialize();
    EXPECT_TRUE(GameAnalytics::IsInitialized());
    EXPECT_EQ(log.Count("GameAnalytics: initialized"), 1u);
    GameAnalytics::ResetForTests();
}

}  // namespace
}  // namespace engine
