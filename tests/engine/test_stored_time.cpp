/*
 * Checks that a time is stored as text with seconds and a zone offset, and that reading it back
 * gives the same instant as local time. The clock is global, so SetUp fixes it at a +08:00 moment
 * and TearDown resets it for the tests that follow.
 */
#include <gtest/gtest.h>

#include "engine/StoredTime.h"
#include "engine/WallClock.h"

using namespace engine;

class StoredTime : public ::testing::Test {
protected:
    void SetUp() override {
        WallClock::SetMode(WallClockMode::Manual);
        ASSERT_TRUE(WallClock::Set("2026-12-31T09:30:00+08:00"));
    }
    void TearDown() override { WallClock::ResetForTests(); }
};

TEST_F(StoredTime, WritesSecondsAndOffsetAndReadsBack) {
    DateTime now = WallClock::Now();
    EXPECT_EQ(ToStoredText(now), "2026-12-31T09:30:00+08:00");
    auto back = FromStoredText(ToStoredText(now));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Ticks(), now.Ticks());
    EXPECT_EQ(ToStoredText(WallClock::UtcNow()), "2026-12-31T01:30:00+00:00");
}

TEST_F(StoredTime, OtherZonesAreReadAsLocalTime) {
    struct Case {
        const char* text;
        const char* local;  // as the local clock shows it (+08:00)
    };
    // The second case crosses midnight: 20:30 at -05:00 is 01:30 UTC the next day, which is 09:30
    // at +08:00.
    const Case cases[] = {
        {"2026-12-31T01:30:00Z", "2026-12-31T09:30:00"},
        {"2026-12-30T20:30:00-05:00", "2026-12-31T09:30:00"},
        {"2026-12-31T09:30:00", "2026-12-31T09:30:00"},  // no zone: local
    };
    for (const auto& c : cases) {
        auto v = FromStoredText(c.text);
        ASSERT_TRUE(v) << c.text;
        EXPECT_EQ(v->ToString("yyyy-MM-ddTHH:mm:ss"), c.local) << c.text;
    }
}

TEST_F(StoredTime, TextThatDoesNotParseIsAbsent) {
    // Covers empty text, month 13, hour 25 and a different date layout.
    for (const char* bad : {"", "yesterday", "2026-13-01T00:00:00+08:00", "31/12/2026", "2026-12-31T25:00:00"})
        EXPECT_FALSE(FromStoredText(bad).has_value()) << bad;
}
