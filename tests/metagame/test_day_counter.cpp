/*
 * Drives DayManager through first launches, later launches and clock changes, using a hand-set
 * wall clock and an in-memory preference store. Tests set the clock first, then call Place or
 * Relaunch, and read the counts straight away without running a frame. What passes from one launch
 * to the next is the stored first-launch date, since Relaunch rebuilds the scene and the counter.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/PrefStore.h"
#include "engine/Scene.h"
#include "engine/WallClock.h"
#include "metagame/DayManager.h"
#include "tests/engine/EngineFixture.h"

using engine::TimeSpan;
using engine::WallClock;

namespace {

class DayTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A new store per test, so a first-launch date written by one test cannot be read by the
        // next.
        engine::Prefs::UseStore(std::make_unique<engine::MemoryPrefStore>());
        WallClock::SetMode(engine::WallClockMode::Manual);
        // With no offset, local midnight is UTC midnight, so the timestamps below fall on the day
        // they spell out.
        WallClock::SetUtcOffset(TimeSpan(0, 0, 0));
    }
    void TearDown() override {
        // The base class is torn down first, while the manual clock and the memory store are still
        // in place.
        EngineTest::TearDown();
        WallClock::ResetForTests();
        engine::Prefs::UseStore(nullptr);
    }
    static DayManager* Place() {
        // The scope lasts until the return value is computed, so the component is added inside it.
        engine::BuildScope scope;
        return engine::GameObject::Create("DayManager")->AddComponent<DayManager>();
    }
    // A later launch: the scene and its counter are rebuilt, the preferences stay.
    static DayManager* Relaunch() {
        // Pointers from an earlier Place are stale after this.
        engine::Engine::Reset();
        engine::SceneManager::LoadSceneNow("Empty");
        return Place();
    }
};

TEST_F(DayTest, FirstLaunchIsDayOneOfWeekOneAndStoresLocalMidnight) {
    WallClock::Set("2026-03-10T15:30:00+00:00");
    // Opened before Place, because the day line is logged while the counter is being placed.
    engine::LogCapture log;
    DayManager* d = Place();
    EXPECT_EQ(d->ElapsedDaysSinceFirstLaunch(), 0);
    EXPECT_EQ(d->TotalDays(), 1);
    EXPECT_EQ(d->CurrentWeek(), 1);
    EXPECT_EQ(d->CurrentDay(), 1);
    EXPECT_EQ(engine::Prefs::GetString(DayManager::FirstLaunchPrefKey), WallClock::Today().TicksText());
    EXPECT_TRUE(log.Contains("Days since first launch: 0, current week: 1, current day: 1"));
}

TEST_F(DayTest, MinutesAcrossMidnightAreOneDayApart) {
    WallClock::Set("2026-03-10T23:58:00+00:00");
    DayManager* d = Place();
    EXPECT_EQ(d->ElapsedDaysSinceFirstLaunch(), 0);
    // 23:58 plus four minutes is 00:02 on the next date: calendar days are counted, not spans of
    // 24 hours.
    WallClock::Advance(TimeSpan(0, 4, 0));
    d = Relaunch();
    EXPECT_EQ(d->ElapsedDaysSinceFirstLaunch(), 1);
    EXPECT_EQ(d->CurrentDay(), 2);
}

TEST_F(DayTest, TheFirstLaunchDateIsWrittenOnceAndOnlyReadAfterwards) {
    WallClock::Set("2026-03-10T08:00:00+00:00");
    Place();
    const std::string stored = engine::Prefs::GetString(DayManager::FirstLaunchPrefKey);
    // Seven days on is the eighth day, which is day 1 of week 2.
    WallClock::Advance(TimeSpan(7, 0, 0, 0));
    DayManager* d = Relaunch();
    EXPECT_EQ(engine::Prefs::GetString(DayManager::FirstLaunchPrefKey), stored);
    EXPECT_EQ(d->ElapsedDaysSinceFirstLaunch(), 7);
    EXPECT_EQ(d->CurrentWeek(), 2);
    EXPECT_EQ(d->CurrentDay(), 1);
}

TEST_F(DayTest, AClockSetBackBeforeTheFirstLaunchCountsAsTheFirstDay) {
    const struct {
        const char* now;
    } cases[] = {{"2026-03-07T20:00:00+00:00"}, {"2026-02-08T08:00:00+00:00"}, {"0001-01-01T00:00:00+00:00"}};
    for (const auto& c : cases) {
        // Without a stored date, the launch on March 10 below counts as a first launch again.
        engine::Prefs::DeleteAll();
        WallClock::Set("2026-03-10T08:00:00+00:00");
        Relaunch();
        WallClock::Set(c.now);
        // Opened only now, since the March 10 launch logs the same text and would satisfy the
        // check.
        engine::LogCapture log;
        DayManager* d = Relaunch();
        EXPECT_EQ(d->ElapsedDaysSinceFirstLaunch(), 0) << c.now;
        EXPECT_EQ(d->TotalDays(), 1) << c.now;
        EXPECT_EQ(d->CurrentWeek(), 1) << c.now;
        EXPECT_EQ(d->CurrentDay(), 1) << c.now;
        EXPECT_TRUE(log.Contains("Days since first launch: 0, current week: 1, current day: 1")) << c.now;
    }
}

TEST_F(DayTest, UnreadableStoredDateCountsFromToday) {
    WallClock::Set("2026-03-10T08:00:00+00:00");
    engine::Prefs::SetString(DayManager::FirstLaunchPrefKey, "03/01/2026");
    engine::LogCapture log;
    DayManager* d = Place();
    EXPECT_EQ(d->ElapsedDaysSinceFirstLaunch(), 0);
    EXPECT_EQ(engine::Prefs::GetString(DayManager::FirstLaunchPrefKey), WallClock::Today().TicksText());
    EXPECT_EQ(log.Count("DayManager"), 1u);
}

TEST_F(DayTest, SimulateEndOfDayMovesEveryValueOnByOneDay) {
    WallClock::Set("2026-03-10T08:00:00+00:00");
    DayManager* d = Place();
    for (int i = 0; i < 7; ++i) d->SimulateEndOfDay();
    EXPECT_EQ(d->ElapsedDaysSinceFirstLaunch(), 7);
    EXPECT_EQ(d->CurrentWeek(), 2);
    // The clock has not moved, so the seven days must come from the preferences and not from the
    // old object.
    EXPECT_EQ(Relaunch()->ElapsedDaysSinceFirstLaunch(), 7);
}

TEST_F(DayTest, InstanceFindsThePlacedCounterAndIsNullWithoutOne) {
    EXPECT_EQ(DayManager::Instance(), nullptr);
    EXPECT_EQ(DayManager::Instance(), nullptr);
    DayManager* first = Place();
    DayManager* second = Place();  // wakes while one is registered: kept, not registered
    Frames(1);
    EXPECT_EQ(DayManager::Instance(), first);
    EXPECT_TRUE(second->gameObject()->activeSelf());
}

}  // namespace
