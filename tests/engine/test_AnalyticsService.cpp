/*
 * Checks that initializing twice logs a single message, with the static state reset before and
 * after so that it does not carry over between tests.
 */
#include <gtest/gtest.h>

#include "engine/Debug.h"
#include "engine/AnalyticsService.h"

namespace engine {
namespace {

TEST(AnalyticsService, InitializeIsRecordedOnce) {
    AnalyticsService::ResetForTests();
    EXPECT_FALSE(AnalyticsService::IsInitialized());
    LogCapture log;
    AnalyticsService::Initialize();
    AnalyticsService::Initialize();
    EXPECT_TRUE(AnalyticsService::IsInitialized());
    EXPECT_EQ(log.Count("AnalyticsService: initialized"), 1u);
    AnalyticsService::ResetForTests();
}

}  // namespace
}  // namespace engine
