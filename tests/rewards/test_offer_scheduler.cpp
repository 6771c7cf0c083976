// The level-start offer scheduler in the real scene: which panel a level start shows, the pending
// flags, the wait on every way a panel hides, and the timed no-ads clock.
#include <gtest/gtest.h>

#include <string>

#include "engine/DateTime.h"
#include "engine/Debug.h"
#include "frame/PrefKeys.h"
#include "tests/rewards/OfferFixture.h"

using engine::Prefs;

namespace {

// Checks how a level start turns schedule lists into one offer. A scan sets pending flags in
// Prefs, the start shows a panel and uses up its flag, and the remaining start steps wait until
// that panel is hidden. A mark stored per level stops the sequence from running again, so loops
// wipe Prefs between cases. Most tests go through LoadLevel, while one restarts the coroutine by
// hand and another calls the scan directly with small lists of its own.
class OfferScheduler : public OfferScene {};

struct LevelCase {
    int level;
    // An empty name goes with a null flag and stands for a level start with no offer.
    const char* panel;
    const char* flag;  // the flag the panel used up, or null
};

TEST_F(OfferScheduler, EachLevelShowsItsScheduledPanel) {
    const LevelCase cases[] = {
        {51, "MoneyOffer", "MoneyOfferOpen"},       {52, "UpgradePipeOffer", "UpgradePipeOpen"},
        {56, "FullWeaponOffer", "FullyItemOpen"},   {59, "UpgradeDoorOffer", "UpgradeDoorOpen"},
        {60, "FullPieceOffer", "FullLevelPieceOpen"}, {53, "", nullptr},
        {54, "", nullptr},                          {55, "", nullptr},
        {57, "", nullptr},                          {5, "DoubleWeaponOffer", "DoubleWeaponOfferOpen"},
        {7, "TripleWeaponOffer", "TripleWeaponOfferOpen"}, {58, "DoubleWeaponOffer", "DoubleWeaponOfferOpen"},
    };
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(c.level);
        // Drops the level marks, pending flags and OpenedOffer of the previous case, each of which
        // could change what this level shows.
        Prefs::DeleteAll();
        LoadLevel(c.level);
        EXPECT_EQ(Shown(), c.panel);
        // OpenedOffer stays at 1 after the panel's own flag has been used up, so it records that a
        // list matched and not that something is pending.
        EXPECT_EQ(Prefs::GetInt("OpenedOffer", 0), c.flag ? 1 : 0);
        if (c.flag) {
            EXPECT_EQ(Prefs::GetInt(c.flag, 0), 0) << "a shown panel uses its flag up";
        }
        // Covers the other flags too: a level must not leave a second offer waiting for a later
        // start.
        for (const char* flag : OfferManager::kFlags) EXPECT_EQ(Prefs::GetInt(flag, 0), 0) << flag;
    }
}

// Flags left from earlier are honoured on a level without a schedule, but one start shows one
// panel. Money comes before the pipe, whose flag stays set for a later start.
TEST_F(OfferScheduler, ThePendingMoneyFlagShowsFirstAndThePipeWaits) {
    Prefs::SetInt("MoneyOfferOpen", 1);
    Prefs::SetInt("UpgradePipeOpen", 1);
    LoadLevel(53);
    EXPECT_EQ(Shown(), "MoneyOffer");
    EXPECT_EQ(Prefs::GetInt("MoneyOfferOpen", 0), 0);
    EXPECT_EQ(Prefs::GetInt("UpgradePipeOpen", 0), 1);
    EXPECT_EQ(Prefs::GetInt("OpenedOffer", 0), 0) << "no list matched 53";
}

// The pet offer goes ahead of the pending flags and must not consume them, or those offers would
// be lost.
TEST_F(OfferScheduler, APetUnlockingAtTheLevelLeavesEveryFlag) {
    Prefs::SetInt("MoneyOfferOpen", 1);
    Prefs::SetInt("UpgradePipeOpen", 1);
    PetAt(6);
    LoadLevel(6);
    EXPECT_EQ(Shown(), "PetOffer");
    EXPECT_EQ(Prefs::GetInt("MoneyOfferOpen", 0), 1);
    EXPECT_EQ(Prefs::GetInt("UpgradePipeOpen", 0), 1);
    EXPECT_EQ(Prefs::GetInt("LastPetIndex", 0), 1);
}

// The same level as the pet test but without PetAt, so the pending money flag is reached.
TEST_F(OfferScheduler, WithNoPetManagerThereIsNoPetOffer) {
    Prefs::SetInt("MoneyOfferOpen", 1);
    LoadLevel(6);
    EXPECT_EQ(Shown(), "MoneyOffer");
}

// Each way a panel goes away releases the level start, and only then do its last steps run.
struct HidePath {
    const char* name;
    int level;
    const char* panel;
    // Written to UpgradeDoorCount for each path; above 1 the gate panel has nothing left to offer
    // and hides on its own.
    int doorCount;
    bool claim;  // else no-thanks; the gate at count 2 hides itself
};

TEST_F(OfferScheduler, TheStartStepsWaitForEveryHidePath) {
    const HidePath paths[] = {
        {"no thanks", 51, "MoneyOffer", 0, false},
        {"paid claim", 52, "UpgradePipeOffer", 0, true},
        {"gate self-hide", 59, "UpgradeDoorOffer", 2, false},
    };
    for (const HidePath& p : paths) {
        SCOPED_TRACE(p.name);
        Prefs::DeleteAll();
        Prefs::SetInt("UpgradeDoorCount", p.doorCount);
        // Set for each path, though just the paid claim plays a video.
        publisher::AdCard::SetRewardedOutcome(publisher::RewardedOutcome::Succeed);
        engine::LogCapture log;
        LoadLevel(p.level);
        const std::string mark = PrefKeys::OfferByLevelShown(p.level);
        if (p.doorCount > 1) {
            // Gone at its first frame, and the offer is used up with it.
            EXPECT_EQ(Shown(), "");
            EXPECT_EQ(Prefs::GetInt("UpgradeDoorOpen", 0), 0);
        } else {
            ASSERT_EQ(Shown(), p.panel);
            // Five seconds without a tap: the wait must end with the hide and not with a timeout.
            Frames(300);
            EXPECT_TRUE(Manager()->OpennedOffer) << "the panel is still up";
            EXPECT_TRUE(SpawnManager::Instance->isOfferActive);
            // Mark and gold-box counter are still 0 here and 1 after the hide, which pins the
            // order of the steps.
            EXPECT_EQ(Prefs::GetInt(mark, 0), 0);
            EXPECT_EQ(Prefs::GetInt("LevelCountGoldNotShowed", 0), 0);
            if (p.claim) {
                ASSERT_TRUE(Tap(Panel(p.panel) + "/Card/ClaimButton"));
                FinishVideo();
            } else {
                ASSERT_TRUE(Tap(Panel(p.panel) + "/Card/NoThanks"));
            }
        }
        Settle();
        EXPECT_EQ(Shown(), "");
        EXPECT_FALSE(Manager()->OpennedOffer);
        EXPECT_FALSE(SpawnManager::Instance->isOfferActive);
        EXPECT_EQ(Prefs::GetInt(mark, 0), 1);
        // The gold-box check ran after the hide: an offer level only counts up.
        EXPECT_EQ(Prefs::GetInt("LevelCountGoldNotShowed", 0), 1);
        // The battle pass took its points after the hide too.
        EXPECT_EQ(Prefs::GetInt("LastProgressLevel", -1), Prefs::GetInt("Level", 0));
    }
}

TEST_F(OfferScheduler, NoMatchStillRunsTheStartStepsAfterAPause) {
    // The mark is still missing right after the load and present 30 frames later, so even a start
    // without a panel runs its last steps with a delay.
    LoadLevel(53);
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(Prefs::GetInt(PrefKeys::OfferByLevelShown(53), 0), 0);
    Frames(30);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::OfferByLevelShown(53), 0), 1);
}

// The mark stops the whole sequence: no panel, no flag used up and no gold-box count.
TEST_F(OfferScheduler, ASecondLoadOfAMarkedLevelRunsNothing) {
    Prefs::SetInt(PrefKeys::OfferByLevelShown(51), 1);
    Prefs::SetInt("MoneyOfferOpen", 1);
    LoadLevel(51);
    Settle();
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(Prefs::GetInt("MoneyOfferOpen", 0), 1);
    EXPECT_EQ(Prefs::GetInt("LevelCountGoldNotShowed", 0), 0);
}

TEST_F(OfferScheduler, AnEmptyPanelFieldLogsAndTheSequenceGoesOn) {
    // With the mark in place the load skips the sequence, which leaves time to empty the panel
    // field before the coroutine is started by hand.
    Prefs::SetInt(PrefKeys::OfferByLevelShown(51), 1);
    LoadLevel(51);
    OfferManager* m = Manager();
    ASSERT_TRUE(m);
    m->_moneyOffer = {};
    // Without the mark, level 51 counts as a first visit again and its schedule matches.
    Prefs::DeleteKey(PrefKeys::OfferByLevelShown(51));
    engine::LogCapture log;
    m->StartCoroutine(m->StartDelay());
    Settle();
    EXPECT_EQ(log.Count("no panel for MoneyOfferOpen"), 1u);
    EXPECT_EQ(Shown(), "");
    // A panel that cannot be shown must not hold up the start: the wait ends and the level is
    // still marked.
    EXPECT_EQ(Prefs::GetInt(PrefKeys::OfferByLevelShown(51), 0), 1);
}

// The old mark is cleared before the scan. Level 125 shows the clearing alone, and level 120 shows
// that an old mark does not block a new match.
TEST_F(OfferScheduler, LevelsFrom101ClearTheOfferMarkFirst) {
    Prefs::SetInt("OpenedOffer", 1);
    LoadLevel(125);
    EXPECT_EQ(Prefs::GetInt("OpenedOffer", 0), 0) << "125 matches no list";
    Prefs::DeleteAll();
    Prefs::SetInt("OpenedOffer", 1);
    LoadLevel(120);
    EXPECT_EQ(Shown(), "FullPieceOffer");
}

TEST_F(OfferScheduler, RepeatRulesOfTheScan) {
    balancing::OfferList list;
    // A list's position decides which flag it sets, so the order of the add calls below fixes the
    // digits in the expected strings.
    auto add = [&](int canRepeat, int repeat, std::vector<int> levels) {
        balancing::OfferData o{"x", canRepeat, repeat, {}};
        for (int l : levels) o.levels.push_back({l});
        list.offers.push_back(o);
    };
    add(1, 0, {60});   // only its last level
    add(1, -1, {70});  // every level from 70
    add(0, 5, {55});   // never past 50
    add(1, 10, {});    // no entries: never
    struct Case {
        int level;
        int opened;
        std::string flags;
    };
    // Level 95 is 25 past the second list's entry and still matches, as -1 has no end. Level 65 is
    // two steps of 5 past 55, but that list does not match even at 55.
    const Case cases[] = {{60, 1, "1000000"}, {61, 0, "0000000"}, {70, 1, "0100000"}, {95, 1, "0100000"},
                          {55, 0, "0000000"}, {65, 0, "0000000"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Prefs::DeleteAll();
        OfferManager::ScanSchedule(list, c.level);
        std::string flags;
        for (const char* f : OfferManager::kFlags) flags += std::to_string(Prefs::GetInt(f, 0));
        EXPECT_EQ(Prefs::GetInt("OpenedOffer", 0), c.opened);
        EXPECT_EQ(flags, c.flags);
    }
    // Up to 50 every matching list sets its flag.
    Prefs::DeleteAll();
    // Level 12 is the first list's sole entry and the second's last one. Both flags end up set, so
    // the scan does not stop at its first match here.
    balancing::OfferList twice;
    twice.offers = {{"a", 0, 0, {{12}}}, {"b", 1, 10, {{3}, {12}}}};
    OfferManager::ScanSchedule(twice, 12);
    EXPECT_EQ(Prefs::GetInt("TripleWeaponOfferOpen", 0), 1);
    EXPECT_EQ(Prefs::GetInt("DoubleWeaponOfferOpen", 0), 1);
}

TEST_F(OfferScheduler, TheTimedNoAdsEndsAfterItsDay) {
    struct Case {
        const char* name;
        int minutesLater;
        const char* stored;  // null: the real purchase time
        int noAdTimed;
    };
    // 23 * 60 + 59 is 1439 minutes, one short of a day, and keeps the item; exactly 1440 ends it.
    // A missing or unreadable date ends it at once.
    const Case cases[] = {{"23h59", 23 * 60 + 59, nullptr, 1}, {"24h", 24 * 60, nullptr, 0},
                          {"no date", 0, "", 0},            {"garbage", 0, "garbage", 0}};
    const engine::DateTime bought(2027, 1, 2, 10, 0, 0, 0, engine::DateTimeKind::Local);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::DeleteAll();
        // Set again for each case, since the case before has moved the clock on.
        engine::WallClock::Set(bought);
        Prefs::SetInt("NoAdTimed", 1);
        // Null stores the real purchase time in the round-trip format, an empty string leaves the
        // key unwritten, and other text is stored as it is.
        if (!c.stored) Prefs::SetString("purchaseDate" + std::string("no_ads_24h"), bought.ToString("o"));
        else if (*c.stored) Prefs::SetString("purchaseDate" + std::string("no_ads_24h"), c.stored);
        // Time moves before the load because the load is what checks for expiry.
        engine::WallClock::Advance(engine::TimeSpan(0, c.minutesLater, 0));
        LoadLevel(53);
        EXPECT_EQ(Prefs::GetInt("NoAdTimed", 0), c.noAdTimed);
    }
}

}  // namespace
