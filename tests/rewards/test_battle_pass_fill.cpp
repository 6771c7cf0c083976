// The battle pass: the home fill worked out at a level start, what it stores before any point
// lands, the welcome row, the claims and the pass data file.
#include <gtest/gtest.h>

#include <vector>

#include "ads/platform/ZqPrefsCache.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/ui/UIBurst.h"
#include "frame/EventManager.h"
#include "rewards/BattlePassManager.h"
#include "tests/rewards/RewardsSceneFixture.h"

namespace {

// Targets for the 32 pass levels, with level n at index n - 1. The first and the 31st are chosen
// by the test, since the cases start on those levels; 47 is filler large enough that a small carry
// does not fill the next level too.
std::vector<int> Targets(int first, int last) {
    std::vector<int> t(32, 47);
    t[0] = first;
    t[30] = last;
    t[31] = 250;
    return t;
}

// `draws` scripts the batch sizes in order, and the want fields hold the state after the whole
// fill. A filled row carries the number of the pass level that was completed.
struct FillCase {
    int passLevel, score;
    std::vector<int> draws;
    int wantLevel, wantScore;
    std::vector<int> wantRows;
    std::size_t wantBatches;
};

TEST(BattlePassFill, WorksOutTheWholeFillAtOnce) {
    // Level 1 needs 50 here. 10 + 12 gives 22 and stays; 45 + 12 gives 57, leaving 7 for level 2;
    // 38 + 12 is exactly 50, so level 2 starts at 0 and the second draw brings it to 10. On level
    // 31, which needs 60, 57 + 8 gives 65: the row fills and the score stays at 60 instead of
    // becoming 5.
    const std::vector<FillCase> cases = {
        {1, 10, {12}, 1, 22, {}, 1},
        {1, 45, {12}, 2, 7, {1}, 1},      // the carry goes to the next pass level
        {1, 38, {12, 10}, 2, 10, {1}, 2},  // ending exactly full draws another batch
        {31, 60 - 3, {8}, 32, 60, {31}, 1},  // the last row drops its carry
    };
    for (const FillCase& c : cases) {
        std::size_t next = 0;
        auto fill = BattlePassManager::ComputeFill(Targets(50, 60), c.passLevel, c.score, [&] {
            // at() throws when more batches are drawn than the case lists, which fails the test;
            // the batch count below catches too few.
            return c.draws.at(next++);
        });
        EXPECT_EQ(fill.passLevel, c.wantLevel) << c.score;
        EXPECT_EQ(fill.score, c.wantScore) << c.score;
        EXPECT_EQ(fill.filledRows, c.wantRows) << c.score;
        EXPECT_EQ(fill.batches.size(), c.wantBatches) << c.score;
    }
}

TEST(BattlePassFill, CompletePassAddsNothing) {
    // The callback would offer 10 points, so the empty batch list shows that level 32 takes none.
    auto fill = BattlePassManager::ComputeFill(Targets(50, 60), 32, 250, [] { return 10; });
    EXPECT_EQ(fill.passLevel, 32);
    EXPECT_TRUE(fill.batches.empty());
}

TEST(BattlePassData, ShortOrBrokenFilesAreRefused) {
    BattlePassData d;
    EXPECT_FALSE(BattlePassData::Parse("{not json", d));
    // Well-formed JSON, but with one target and no rows.
    EXPECT_FALSE(BattlePassData::Parse(R"({"levelMaxArray":[40],"rows":[]})", d));
    auto text = engine::Resources::LoadText("battlepass/pass");
    ASSERT_TRUE(text);
    // `d` has already been through two refused parses, so the exact sizes checked below also show
    // that nothing from them is left in it.
    ASSERT_TRUE(BattlePassData::Parse(*text, d));
    const BattlePassData built = BattlePassData::BuiltIn();
    ASSERT_EQ(d.levelMaxArray, built.levelMaxArray);
    // Must be an assertion: the loop reads rows 0 to 31 and would run past the end of a shorter
    // table.
    ASSERT_EQ(d.rows.size(), 32u);
    EXPECT_EQ(d.levelMaxArray[30], 250);
    EXPECT_EQ(d.levelMaxArray[31], 250);
    for (std::size_t r = 0; r < 32; ++r) {
        EXPECT_EQ(d.rows[r].free.type, built.rows[r].free.type) << r;
        EXPECT_EQ(d.rows[r].free.amount, built.rows[r].free.amount) << r;
        EXPECT_EQ(d.rows[r].gold.type, built.rows[r].gold.type) << r;
        EXPECT_NE(d.rows[r].gold.type, static_cast<int>(RewardsType::skipitTicket)) << r;
    }
    EXPECT_EQ(d.rows[15].gold.type, static_cast<int>(RewardsType::noAds));
    EXPECT_TRUE(d.rows[15].hasGoldAlt);
    EXPECT_EQ(d.rows[15].goldAlt.amount, 3000);
}

class BattlePassScene : public RewardsScene {
protected:
    void LoadAt(int level) {
        // The flag has to be set before the scene loads, because the manager's object is already
        // shown or hidden by the time Load returns.
        Remote("I_BATTLE_PASS_OPEN", 1);
        engine::Prefs::SetInt("Level", level);
        Load();
    }
    BattlePassManager* Pass() const { return BattlePassManager::Instance.get(); }
};

TEST_F(BattlePassScene, FirstWakeWritesTheWelcomeRow) {
    LoadAt(3);
    ASSERT_TRUE(Pass());
    EXPECT_TRUE(Pass()->gameObject()->activeInHierarchy());
    EXPECT_EQ(engine::Prefs::GetInt("CurrentPassLevel", 0), 1);
    // In these keys 1 stands for a cell that is reached but unclaimed; claiming it stores 2. Row 0
    // is open on both tracks from the start, before any pass level is filled.
    EXPECT_EQ(engine::Prefs::GetInt("OpennedPass0", 0), 1);
    EXPECT_EQ(engine::Prefs::GetInt("OpennedPass0Golden", 0), 1);
    EXPECT_EQ(Pass()->level, 1);
    ASSERT_TRUE(Find("Home/RightColumn/BattlePass/BattlePassButton"));
}

TEST_F(BattlePassScene, FeatureOffHidesThePassButTheLevelIndexMoves) {
    Remote("I_BATTLE_PASS_OPEN", 0);
    engine::Prefs::SetInt("Level", 5);
    Load();
    ASSERT_TRUE(Pass());
    EXPECT_FALSE(Pass()->gameObject()->activeSelf());
    // Called on an inactive object: the level is still recorded as handled, but no points are
    // added.
    Pass()->AddProgress();
    EXPECT_EQ(engine::Prefs::GetInt("LastProgressLevel", 0), 5);
    EXPECT_EQ(engine::Prefs::GetInt("CurrentPassScore", 0), 0);
}

TEST_F(BattlePassScene, PointsAreStoredBeforeAnyParticleLandsAndSurviveTheScene) {
    engine::Prefs::SetInt("CurrentPassLevel", 1);
    engine::Prefs::SetInt("CurrentPassScore", 35);
    LoadAt(7);
    // Seeded after the load, so random draws made while the scene starts cannot shift the batch
    // size.
    engine::Random::InitState(1);
    Pass()->AddProgress();
    const int level = engine::Prefs::GetInt("CurrentPassLevel", 0);
    const int score = engine::Prefs::GetInt("CurrentPassScore", 0);
    const int added = Pass()->addingCount;
    EXPECT_GE(added, 8);
    // Target 40: 35 + a batch of 8 to 16 fills row 1 and carries the rest.
    EXPECT_EQ(level, 2);
    // The carry is between 3 (35 + 8 - 40) and 11 (35 + 16 - 40), so the checks hold for whichever
    // batch is drawn.
    EXPECT_EQ(score, 35 + added - 40);
    EXPECT_EQ(engine::Prefs::GetInt("OpennedPass1", 0), 1);
    EXPECT_EQ(engine::Prefs::GetInt("OpennedPass1Golden", 0), 1);
    EXPECT_EQ(engine::Prefs::GetInt("LastProgressLevel", 0), 7);
    // Leaves the scene right after the points were added, without waiting for the particles. The
    // score must not depend on them landing.
    engine::SceneManager::LoadSceneNow("Empty");
    Frames(2);
    EXPECT_EQ(engine::Prefs::GetInt("CurrentPassScore", 0), score);
    // The same level adds nothing on the next load.
    Load();
    // This is a new manager in a reloaded scene, so what stops a second award for level 7 is the
    // stored LastProgressLevel, not a field of the old object.
    Pass()->AddProgress();
    EXPECT_EQ(engine::Prefs::GetInt("CurrentPassScore", 0), score);
    EXPECT_EQ(Pass()->addingCount, 0);
}

TEST_F(BattlePassScene, CellsClaimOnceAndTheGoldenTrackNeedsThePass) {
    LoadAt(3);
    Frames(2);
    // Read after the load, so the sums below count only what the claims pay.
    const int coins = engine::Prefs::GetInt("Coin", 0);
    ASSERT_TRUE(Tap("Home/RightColumn/BattlePass/BattlePassButton"));
    Frames(90);
    EXPECT_TRUE(Find("BattlePassPage")->activeSelf());
    // Both pointers are used to the end of the test, so the purchase has to refresh these cells in
    // place; rebuilding the rows would leave them dangling.
    auto* free = Find("BattlePassPage/Scroll/Rows/Row0/FreeCell")->GetComponent<RewardButton>();
    auto* gold = Find("BattlePassPage/Scroll/Rows/Row0/GoldCell")->GetComponent<RewardButton>();
    ASSERT_TRUE(Tap("BattlePassPage/Scroll/Rows/Row0/FreeCell"));
    EXPECT_EQ(engine::Prefs::GetInt("OpennedPass0", 0), 2);
    EXPECT_TRUE(Find("BattlePassPage/ClaimItemPage")->activeSelf());
    ASSERT_TRUE(Tap("BattlePassPage/ClaimItemPage/TapToContinue"));
    // Neither click may pay: the free cell is already claimed and the golden one is still locked.
    // The total therefore stays at the first claim's 100 coins.
    free->ClickButton();
    gold->ClickButton();
    EXPECT_EQ(engine::Prefs::GetInt("Coin", 0), coins + 100);
    EXPECT_EQ(engine::Prefs::GetInt("OpennedPass0Golden", 0), 1);
    // The refused click on the locked cell still has a visible effect.
    EXPECT_TRUE(gold->ClickedGO->activeSelf());
    Pass()->OnBattlePassPurchased(0);
    EXPECT_EQ(engine::Prefs::GetInt("PassBuy", 0), 1);
    EXPECT_TRUE(gold->claimable);
    EXPECT_TRUE(free->TickGO->activeSelf());
    gold->ClickButton();
    EXPECT_EQ(engine::Prefs::GetInt("OpennedPass0Golden", 0), 2);
    // 100 from the free cell plus 300 from the golden one.
    EXPECT_EQ(engine::Prefs::GetInt("Coin", 0), coins + 400);
}

TEST_F(BattlePassScene, TheParticlesShowTheStoredPointsOnTheHomeBar) {
    engine::Prefs::SetInt("CurrentPassLevel", 1);
    // A single batch adds at most 16, so the score ends at 26 or less and the bar stays on the
    // target of 40 throughout.
    engine::Prefs::SetInt("CurrentPassScore", 10);
    LoadAt(7);
    Frames(2);
    engine::Random::InitState(1);
    Pass()->AddProgress();
    const int score = engine::Prefs::GetInt("CurrentPassScore", 0);
    ASSERT_GT(Pass()->pointParticles->inFlight(), 0);
    // The store already holds the new score while the label still shows the old one; the label
    // catches up as the particles land.
    EXPECT_EQ(Pass()->progressingText->text(), "10/40");
    Frames(120);
    EXPECT_EQ(Pass()->pointParticles->inFlight(), 0);
    EXPECT_EQ(Pass()->progressingText->text(), std::to_string(score) + "/40");
    // Any scaling of the key image during the landing must have ended at its normal size.
    EXPECT_FLOAT_EQ(Pass()->keyImage->localScale().x, 1.0f);
}

TEST_F(BattlePassScene, TheGoldPanelsLastVideoOpensTheGoldenTrack) {
    LoadAt(3);
    Frames(2);
    // Nine videos are already counted, so the one watched below completes the set.
    ZQTOOL::ZqPrefsCache::SetInt("battle_pass_goldTARNHOLME_2", 9);
    ASSERT_TRUE(Tap("Home/RightColumn/BattlePass/BattlePassButton"));
    Frames(90);
    ASSERT_TRUE(Tap("BattlePassPage/ActivateButton"));
    Frames(2);
    ASSERT_TRUE(Tap("BattlePassPage/GoldPassPanel/BuyButton"));
    FinishVideo();
    EXPECT_EQ(engine::Prefs::GetInt("PassBuy", 0), 1);
    EXPECT_FALSE(Find("BattlePassPage/ActivateButton")->activeSelf());
    ASSERT_TRUE(Tap("BattlePassPage/GoldPassPanel/CloseButton"));
    auto* gold = Find("BattlePassPage/Scroll/Rows/Row0/GoldCell")->GetComponent<RewardButton>();
    EXPECT_TRUE(gold->claimable);
}

TEST_F(BattlePassScene, TicketGrantRaisesAdSkippedOnce) {
    int raised = 0;
    auto sub = EventManager::AdSkipped.Subscribe([&] { ++raised; });
    RewardsScriptable ticket;
    ticket.type = static_cast<int>(RewardsType::skipitTicket);
    ticket.amount = 2;
    BattlePassManager::Grant(ticket);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(engine::Prefs::GetInt("SkipRv", 0), 2);
    RewardsScriptable dual;
    dual.type = static_cast<int>(RewardsType::doubleWeapon);
    dual.amount = 2;
    // A negative remainder counts as zero. The amount 2 adds 120 seconds, so the result is 120 and
    // not 90.
    engine::Prefs::SetInt("DoubleGunSecond", -30);
    BattlePassManager::Grant(dual);
    EXPECT_EQ(engine::Prefs::GetInt("DoubleGunSecond", 0), 120);
    // Still 1: granting the weapon boost does not raise the ticket event.
    EXPECT_EQ(raised, 1);
}

}  // namespace
