// The daily gift: the countdown from the last take, the stored take time across restarts and
// zones, bad stored data and bad day tables, the tiles on a locale change; and in the real
// "BaseLevel" the icons, the page's board block and what a take puts on the board and in the wallet.
#include <memory>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/Localization.h"
#include "engine/PrefStore.h"
#include "engine/Prefs.h"
#include "engine/WallClock.h"
#include "engine/ui/Graphic.h"
#include "frame/LocalizationManager.h"
#include "rewards/DailyRewardController.h"
#include "rewards/IAPUiManager.h"
#include "tests/engine/EngineFixture.h"
#include "tests/rewards/RewardsSceneFixture.h"
#include "weapons/SpawnManager.h"

using engine::GameObject;

namespace {

// Stops the clock at a given time, so it moves only when a test moves it. The helper returns void
// because ASSERT_TRUE needs that; a failed assertion leaves this function but not its caller.
void ManualClock(const char* text) {
    engine::WallClock::SetMode(engine::WallClockMode::Manual);
    ASSERT_TRUE(engine::WallClock::Set(text));
}

// Builds a gift page by hand, without the scene. Preferences, clock and locale are static state,
// so SetUp replaces or resets each of them and TearDown undoes it; otherwise one test's take time
// or language would reach the next.
class DailyGift : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Prefs::UseStore(std::make_unique<engine::MemoryPrefStore>());
        engine::WallClock::ResetForTests();
        engine::LocalizationSettings::ResetForTests();
        LocalizationManager::Initialize();
        ManualClock("2027-03-01T20:00:00+08:00");
    }
    void TearDown() override {
        EngineTest::TearDown();
        // Handlers left by this test's pages and tiles are dropped, so a later locale change
        // cannot call into destroyed objects.
        LocalizationManager::OnChangedLocalization.Clear();
        engine::LocalizationSettings::ResetForTests();
        engine::WallClock::ResetForTests();
        engine::Prefs::UseStore(nullptr);
    }
    static engine::Text* TextOn(GameObject* parent, const std::string& name) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        return go->AddComponent<engine::Text>();
    }
    // A page as the scene builds it, shown (as after the gift button): the controller's enable
    // runs at once. Each call is one launch of the game.
    DailyRewardController* Page(int hours = 24) {
        // The old page is destroyed at once, so two controllers do not exist side by side.
        // Preferences and clock carry over, which is what makes a second call act like a restart.
        if (page) engine::DestroyImmediate(page);
        page = GameObject::Create("DailyGiftPage");
        // The page is switched off before the controller is added, so its enable waits until
        // tables, tiles and label are set.
        page->SetActive(false);
        auto* gift = page->AddComponent<DailyRewardController>();
        gift->hour = hours;
        // Both tables are indexed by the number of gifts taken: count 0 pays 100 coins and a level
        // 1 box, count 6 pays 1000 and level 5.
        gift->coinByDay = {100, 150, 200, 300, 400, 500, 1000};
        gift->mergeLevelByDay = {1, 2, 2, 3, 3, 4, 5};
        // The order matters: tile 0 shows the coins and tile 1 the box, and Amount and Name use
        // the same indexes.
        for (const char* name : {"Coins", "Box"}) {
            GameObject* tile = GameObject::Create(name);
            tile->transform()->SetParent(page->transform(), false);
            auto* panel = tile->AddComponent<ProductPanel>();
            panel->iApNameText = TextOn(tile, "Name");
            panel->iApCountAmountText = TextOn(tile, "Amount");
            gift->productPanels.push_back(panel);
        }
        gift->buttonText = TextOn(page, "Label");
        GameObject* dot = GameObject::Create("ReadyDot");
        dot->transform()->SetParent(page->transform(), false);
        gift->dailyReadyIcon = dot->AddComponent<engine::Image>();
        // Switching the page on runs the enable with everything in place, so the labels are ready
        // when Page returns.
        page->SetActive(true);
        return gift;
    }
    static std::string Label(DailyRewardController* g) { return g->buttonText->text(); }
    static std::string Amount(DailyRewardController* g, int tile) {
        return g->productPanels[static_cast<std::size_t>(tile)]->iApCountAmountText->text();
    }
    static std::string Name(DailyRewardController* g, int tile) {
        return g->productPanels[static_cast<std::size_t>(tile)]->iApNameText->text();
    }
    // The page of the current launch, kept so that the next call of Page can remove it.
    GameObject* page = nullptr;
};

// With no stored take time the gift is ready at once, and the missing take count reads as day
// zero.
TEST_F(DailyGift, FirstLaunchIsReadyWithDayZeroAndADot) {
    DailyRewardController* gift = Page();
    EXPECT_TRUE(gift->IsReady());
    EXPECT_EQ(Label(gift), "FREE GIFT");
    EXPECT_EQ(Amount(gift, 0), "100");
    EXPECT_EQ(Amount(gift, 1), "1 LEVEL");
    EXPECT_EQ(Name(gift, 0), "Coins");
    EXPECT_EQ(Name(gift, 1), "Merge box");
    EXPECT_TRUE(gift->dailyReadyIcon->gameObject()->activeSelf());
}

// A cooldown, the time that passes after the take, and the label expected then.
struct CountdownCase {
    int cooldownHours;
    double after;  // seconds after the take
    const char* label;
};
class Countdown : public DailyGift, public ::testing::WithParamInterface<CountdownCase> {};

// Measured from the take, not from midnight; a cooldown past a day shows its hours part only.
TEST_P(Countdown, CountsDownFromTheTake) {
    const CountdownCase& c = GetParam();
    DailyRewardController* gift = Page(c.cooldownHours);
    gift->TakeGift();
    engine::WallClock::Advance(engine::TimeSpan::FromSeconds(c.after));
    // No frames run in this test, so the label is refreshed by hand after the clock has moved.
    gift->UpdateButtonText();
    EXPECT_EQ(Label(gift), c.label);
    // The dot goes with the ready label. The text is wrapped in a std::string because comparing
    // two character pointers would compare addresses.
    EXPECT_EQ(gift->dailyReadyIcon->gameObject()->activeSelf(), std::string(c.label) == "FREE GIFT");
}
// At 24 hours less one second the label still counts, and at exactly 24 hours the gift is ready,
// so the end of the cooldown is included. With 30 hours, one second after the take, 29:59:59 is
// left; that is one day and 05:59:59, and the day is not shown.
INSTANTIATE_TEST_SUITE_P(Cases, Countdown,
                         ::testing::Values(CountdownCase{24, 1, "Next gift: 23:59:59"},
                                           CountdownCase{24, 4 * 3600, "Next gift: 20:00:00"},  // past midnight
                                           CountdownCase{24, 24 * 3600 - 1, "Next gift: 00:00:01"},
                                           CountdownCase{24, 24 * 3600, "FREE GIFT"},
                                           CountdownCase{30, 1, "Next gift: 05:59:59"}));

// A refused take must not touch the stored time, or each early tap would start the countdown
// afresh. The coin tile shows 150 because the first take has already moved the page to the next
// day.
TEST_F(DailyGift, ATakeWhileNotReadyDoesNothing) {
    DailyRewardController* gift = Page();
    gift->TakeGift();
    const std::string stored = engine::Prefs::GetString("LastGiftTime");
    engine::WallClock::Advance(engine::TimeSpan(1, 0, 0));
    gift->TakeGift();
    EXPECT_EQ(engine::Prefs::GetInt("Coin", 0), 100);
    EXPECT_EQ(engine::Prefs::GetInt("DailyGiftTakeCount", 0), 1);
    EXPECT_EQ(engine::Prefs::GetString("LastGiftTime"), stored);
    EXPECT_EQ(Amount(gift, 0), "150");
}

// The stored time has the zone and whole seconds, and the countdown is the same after a restart.
TEST_F(DailyGift, TheTakeTimeIsStoredToTheSecondAndReadBackTheSame) {
    // The fraction is added before the take, so a stored time that kept or rounded up the 750 ms
    // would show in the checks.
    engine::WallClock::Advance(engine::TimeSpan::FromMilliseconds(750));
    DailyRewardController* gift = Page();
    gift->TakeGift();
    EXPECT_EQ(engine::Prefs::GetString("LastGiftTime"), "2027-03-01T20:00:00+08:00");
    engine::WallClock::Advance(engine::TimeSpan::FromMinutes(10));
    gift->UpdateButtonText();
    const std::string before = Label(gift);
    // The clock stands at 20:10:00.75 and the gift is due at 20:00:00 the next day. That leaves
    // 23:49:59.25, and the fraction is cut off.
    EXPECT_EQ(before, "Next gift: 23:49:59");  // counted from 20:00:00, not 20:00:00.75
    EXPECT_EQ(Label(Page()), before);
}

// The same instant in another zone: the gift comes neither early nor late.
TEST_F(DailyGift, AZoneChangeKeepsTheTimeLeft) {
    Page()->TakeGift();
    engine::WallClock::Advance(engine::TimeSpan(2, 0, 0));
    // The instant is saved and set again after the offset changes, so only the zone differs and no
    // time passes.
    const engine::DateTime instant = engine::WallClock::UtcNow();
    engine::WallClock::SetUtcOffset(engine::TimeSpan(3, 0, 0));
    engine::WallClock::Set(instant);
    // The take was at 12:00 UTC and it is now 14:00 UTC, or 17:00 in the new zone, so 22 hours are
    // left. Comparing the local hours 17 and 20 without their offsets would give 27.
    EXPECT_EQ(Label(Page()), "Next gift: 22:00:00");
}

// A clock set back behind the take holds the gift back.
TEST_F(DailyGift, AClockSetBackDelaysTheGift) {
    Page()->TakeGift();
    // The clock now reads 18:00, two hours before the stored take. The page is built again, so the
    // result comes from the stored time.
    engine::WallClock::Advance(-engine::TimeSpan(2, 0, 0));
    DailyRewardController* gift = Page();
    EXPECT_FALSE(gift->IsReady());
    EXPECT_EQ(Label(gift), "Next gift: 02:00:00");  // 26 h left, hours part only
}

// A stored take time, whether the gift is then ready, and how many log lines the text may cause.
struct StoredCase {
    const char* text;
    bool ready;
    int logLines;
};
class StoredTime : public DailyGift, public ::testing::WithParamInterface<StoredCase> {};

// Text that does not parse counts as never taken, with one line however often it is read.
TEST_P(StoredTime, DecidesReadiness) {
    const StoredCase& c = GetParam();
    engine::Prefs::SetString("LastGiftTime", c.text);
    // Capturing starts before the page is built, because enabling it can already read the stored
    // time.
    engine::LogCapture log;
    DailyRewardController* gift = Page();
    // Two more reads of the same text, which must not add log lines.
    gift->Set();
    gift->Set();
    EXPECT_EQ(gift->IsReady(), c.ready);
    EXPECT_EQ(log.Count("LastGiftTime"), static_cast<std::size_t>(c.logLines));
}
// The clock stands at 20:00 on 1 March. A take at 20:00 the day before is exactly 24 hours old and
// ready; one at 19:00 the same day is an hour old and is not. A time in 2099 parses, so it holds
// the gift back without a log line.
INSTANTIATE_TEST_SUITE_P(Cases, StoredTime,
                         ::testing::Values(StoredCase{"garbage", true, 1}, StoredCase{"2099-01-02T20:00:00+08:00", false, 0},
                                           StoredCase{"2027-02-28T20:00:00+08:00", true, 0},
                                           StoredCase{"2027-03-01T19:00:00+08:00", false, 0}));

// After the last day the last entry repeats.
TEST_F(DailyGift, TheEighthAndLaterGiftsRepeatTheLastDay) {
    // Seven gifts taken would point at an eighth entry, one past the end, so the last one is used:
    // 1000 coins and level 5. The take raises the count to 8, and the amount stays the same.
    engine::Prefs::SetInt("DailyGiftTakeCount", 7);
    DailyRewardController* gift = Page();
    EXPECT_EQ(Amount(gift, 0), "1000");
    EXPECT_EQ(Amount(gift, 1), "5 LEVEL");
    gift->TakeGift();
    EXPECT_EQ(engine::Prefs::GetInt("Coin", 0), 1000);
    EXPECT_EQ(Amount(gift, 0), "1000");
}

TEST_F(DailyGift, ANegativeTakeCountIsDayZeroWithOneLine) {
    engine::Prefs::SetInt("DailyGiftTakeCount", -4);
    engine::LogCapture log;
    DailyRewardController* gift = Page();
    EXPECT_EQ(Amount(gift, 0), "100");
    gift->TakeGift();
    EXPECT_EQ(engine::Prefs::GetInt("Coin", 0), 100);
    // The take counts on from day zero, so 1 is stored and not -3, and the bad value is gone after
    // one gift.
    EXPECT_EQ(engine::Prefs::GetInt("DailyGiftTakeCount"), 1);
    EXPECT_EQ(log.Count("DailyGiftTakeCount"), 1u);
}

TEST_F(DailyGift, EmptyTablesPayNothingWithOneLineEach) {
    DailyRewardController* gift = Page();
    // The tables are emptied after the page was enabled, so UpdateProducts is called to bring the
    // tiles up to date.
    gift->coinByDay.clear();
    gift->mergeLevelByDay.clear();
    engine::LogCapture log;
    gift->UpdateProducts();
    EXPECT_EQ(Amount(gift, 0), "0");
    EXPECT_EQ(Amount(gift, 1), "");
    // The take still goes through: it pays no coins but advances the count, so an empty table does
    // not hold the player on one day.
    gift->TakeGift();
    EXPECT_EQ(engine::Prefs::GetInt("Coin", 0), 0);
    EXPECT_EQ(engine::Prefs::GetInt("DailyGiftTakeCount"), 1);
    // The tables are read for the tiles and again for the take, yet each may log only once.
    EXPECT_EQ(log.Count("coinByDay"), 1u);
    EXPECT_EQ(log.Count("mergeLevelByDay"), 1u);
}

// A level from the day table and the level that BoxLevelOfDay makes of it.
struct ClampCase {
    int level, shown;
};
class BoxLevel : public DailyGift, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(BoxLevel, IsClampedToTheBoardsLevels) {
    DailyRewardController* gift = Page();
    // A single entry is enough, because the page stands at day zero and reads the first one.
    gift->mergeLevelByDay = {GetParam().level};
    EXPECT_EQ(gift->BoxLevelOfDay(), GetParam().shown);
}
// The valid range is 1 to 9: 0 and -3 are raised to 1, 12 is lowered to 9, and both ends stay as
// they are.
INSTANTIATE_TEST_SUITE_P(Cases, BoxLevel,
                         ::testing::Values(ClampCase{0, 1}, ClampCase{-3, 1}, ClampCase{1, 1}, ClampCase{9, 9},
                                           ClampCase{12, 9}));

// The gift re-labels both tiles itself; a tile without an item leaves its labels alone.
TEST_F(DailyGift, ALocaleChangeRelabelsBothTiles) {
    DailyRewardController* gift = Page();
    // Nothing is refreshed by hand after this call, so the new texts show that the controller
    // reacts to the locale change itself.
    ASSERT_TRUE(LocalizationManager::SetSelectedLocale("tr"));
    EXPECT_EQ(Name(gift, 0), "Para");
    EXPECT_EQ(Name(gift, 1), "Birle\u015ftirme kutusu");
    EXPECT_EQ(Amount(gift, 1), "1 SEV\u0130YE");
    EXPECT_EQ(Label(gift), "\u00dcCRETS\u0130Z HED\u0130YE");
    ASSERT_TRUE(LocalizationManager::SetSelectedLocale("zh-CN"));
    EXPECT_EQ(Name(gift, 0), "\u91d1\u5e01");
    EXPECT_EQ(Amount(gift, 1), "1 \u7ea7");
}

TEST_F(DailyGift, ATileWithoutAnItemSkipsItsOwnRefresh) {
    GameObject* go = GameObject::Create("Tile");
    auto* tile = go->AddComponent<ProductPanel>();
    tile->iApNameText = TextOn(go, "Name");
    tile->iApNameText->SetText("kept");
    ASSERT_TRUE(LocalizationManager::SetSelectedLocale("tr"));
    EXPECT_EQ(tile->iApNameText->text(), "kept");
}

// ---- In the real scene ----

class DailyGiftScene : public RewardsScene {
protected:
    void SetUp() override {
        RewardsScene::SetUp();
        engine::LocalizationSettings::ResetForTests();
        LocalizationManager::Initialize();
        engine::WallClock::ResetForTests();
        ManualClock("2027-03-01T20:00:00+08:00");
        engine::Prefs::SetInt("Level", 2);
        // Starting from 0 coins lets the tests compare the wallet directly with the day's payment.
        engine::Prefs::SetInt("Coin", 0);
    }
    void TearDown() override {
        RewardsScene::TearDown();
        engine::LocalizationSettings::ResetForTests();
        engine::WallClock::ResetForTests();
    }
    // Looks at the whole chain of parents, so an active object under a hidden page counts as not
    // shown. A path that finds nothing counts as not shown too.
    bool Shown(const std::string& path) const {
        GameObject* go = Find(path);
        return go && go->activeInHierarchy();
    }
    bool IconsShown() const {
        return Shown("Home/RightColumn/DailyGiftButton") && Shown("Home/RightColumn/DailyGiftPacks") &&
               Shown("Home/RightColumn/DailyGiftSpecial");
    }
    // This is not the opposite of IconsShown: with one or two of the three icons showing, both are
    // false.
    bool IconsHidden() const {
        return !Shown("Home/RightColumn/DailyGiftButton") && !Shown("Home/RightColumn/DailyGiftPacks") &&
               !Shown("Home/RightColumn/DailyGiftSpecial");
    }
};

TEST_F(DailyGiftScene, TheIconsOpenThePageWhichTakesTheGiftAndBlocksTheBoard) {
    Load();
    ASSERT_TRUE(hub->dailyRewardController);
    EXPECT_TRUE(IconsShown());
    EXPECT_FALSE(Shown("DailyGiftPage"));
    ASSERT_TRUE(Tap("Home/RightColumn/DailyGiftButton"));
    EXPECT_TRUE(Shown("DailyGiftPage"));
    // The flag is set while the page is open, which keeps the board from reacting behind it, and
    // closing the page clears it.
    EXPECT_TRUE(hub->returnSelect);
    // The board is a text of nine digits, one per slot, where 0 is empty. The default stands in
    // when no board has been stored yet.
    const std::string before = engine::Prefs::GetString("ChestLevelString", "000000000");
    ASSERT_TRUE(Tap("DailyGiftPage/TakeButton"));
    EXPECT_EQ(engine::Prefs::GetInt("Coin"), 100);
    EXPECT_EQ(engine::Prefs::GetString("LastGiftTime"), "2027-03-01T20:00:00+08:00");
    const std::string after = engine::Prefs::GetString("ChestLevelString");
    ASSERT_EQ(after.size(), 9u);
    // The first empty slot is found in the old text, so the check holds whatever the scene has put
    // on the board.
    const std::size_t slot = before.find('0');
    ASSERT_NE(slot, std::string::npos);
    // Day zero gives a box of level 1, written as the digit 1.
    EXPECT_EQ(after[slot], '1');
    EXPECT_TRUE(IconsHidden());
    ASSERT_TRUE(Tap("DailyGiftPage/CloseButton"));
    EXPECT_FALSE(Shown("DailyGiftPage"));
    EXPECT_FALSE(hub->returnSelect);
    // The hub enabled again before the cooldown: the icons stay off.
    hub->gameObject()->SetActive(false);
    hub->gameObject()->SetActive(true);
    EXPECT_TRUE(IconsHidden());
    engine::WallClock::Advance(engine::TimeSpan(24, 0, 0));
    // The icons are checked when the hub is enabled, so it is switched off and on again after the
    // clock has moved.
    hub->gameObject()->SetActive(false);
    hub->gameObject()->SetActive(true);
    EXPECT_TRUE(IconsShown());
}

TEST_F(DailyGiftScene, AFullBoardStillPaysTheCoinsAndAdvancesTheDay) {
    // No slot is 0, so the box has nowhere to go. The coins of count 3, which are 300, are still
    // paid, the count goes to 4 and the board text stays the same.
    engine::Prefs::SetString("ChestLevelString", "111111111");
    engine::Prefs::SetInt("DailyGiftTakeCount", 3);
    Load();
    hub->dailyRewardController->Open();
    ASSERT_TRUE(Tap("DailyGiftPage/TakeButton"));
    EXPECT_EQ(engine::Prefs::GetInt("Coin"), 300);
    EXPECT_EQ(engine::Prefs::GetInt("DailyGiftTakeCount"), 4);
    EXPECT_EQ(engine::Prefs::GetString("ChestLevelString"), "111111111");
}

// The day's box level, 1-based on the page, lands 0-based on the board.
TEST_F(DailyGiftScene, TheBoxOfTheDayLandsInTheFirstEmptySlot) {
    // Slots 0 and 1 are taken, so the box goes to index 2. Count 6 is the last day with level 5
    // and 1000 coins, which turns the text into "115000000".
    engine::Prefs::SetString("ChestLevelString", "110000000");
    engine::Prefs::SetInt("DailyGiftTakeCount", 6);
    Load();
    hub->dailyRewardController->Open();
    EXPECT_EQ(Find("DailyGiftPage/Tiles/Box/Amount")->GetComponent<engine::Text>()->text(), "5 LEVEL");
    ASSERT_TRUE(Tap("DailyGiftPage/TakeButton"));
    EXPECT_EQ(engine::Prefs::GetString("ChestLevelString"), "115000000");
    EXPECT_EQ(engine::Prefs::GetInt("Coin"), 1000);
}

}  // namespace
