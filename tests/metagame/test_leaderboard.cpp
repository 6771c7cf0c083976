/*
 * Covers the leaderboard from its data to its animated rows: generated and saved opponents, ranks,
 * tiers, and the routines that move the player's row. MakeBoard builds a manager with its tier
 * views, and the test then calls Init for the data alone or Open for a visible board. Opponents
 * and the player's score live in the preferences, so a second board in the same test acts as the
 * next start. Animated tests run a number of frames, at 60 to the second, and look at the rows
 * during or after the movement.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/ui/UI.h"
#include "metagame/LeaderboardManager.h"
#include "scenes/MetaProgressContent.h"
#include "scenes/SceneUi.h"
#include "tests/metagame/MetaFixture.h"

namespace {

namespace ms = VorlaGames::Internal::MetaSystems;
using metatest::MetaTest;

class LeaderboardTest : public MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        // The same seed makes whatever is drawn from engine::Random repeat from run to run.
        engine::Random::InitState(7);
        // The sink captures this and writes to log, so it must be removed before the fixture goes
        // away.
        sink_ = engine::Debug::AddSink([this](const engine::LogLine& l) { log.push_back(l.text); });
    }
    void TearDown() override {
        engine::Debug::RemoveSink(sink_);
        MetaTest::TearDown();
    }
    bool Logged(const std::string& part) const {
        for (const auto& l : log)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    // The manager with `tiers` tier views, the lowest first, on a 1080 x 1920 canvas.
    ms::LeaderboardManager* MakeBoard(int tiers, bool active = true) {
        // Kept in the fixture because tests remove a whole board by destroying its canvas.
        canvas = scenes::ui::MakeCanvas("Canvas", 0);
        engine::GameObject* board = scenes::ui::Element("Board", canvas, {0, 0}, {1080, 1920});
        auto* manager = board->AddComponent<ms::LeaderboardManager>();
        // There is no fifth name, so tiers must not exceed four.
        const char* names[] = {"Bronze", "Silver", "Gold", "Diamond"};
        for (int i = 0; i < tiers; ++i)
            manager->leaderboards.emplace_back(scenes::BuildLeaderboardTier(names[i], board));
        // Done last, when the tiers are attached. Inactive boards are for tests that start with
        // Open.
        board->SetActive(active);
        return manager;
    }

    engine::GameObject* canvas = nullptr;
    std::vector<std::string> log;
    int sink_ = 0;
};

TEST_F(LeaderboardTest, AuthoredGeneratorScoresAndRanks) {
    auto settings = ms::LeaderboardSettings::Load();
    ASSERT_EQ(settings->NumberOfOpponents(), 99);
    // The three points lie on an even slope: 9899 points over 98 steps is about 101 a step, so
    // index 49 is 10000 - 4949.5 = 5050.5, expected as 5051.
    for (auto [index, score] : std::vector<std::pair<int, int>>{{0, 10000}, {49, 5051}, {98, 101}})
        EXPECT_EQ(settings->GetOpponentScore(index), score) << index;

    ms::LeaderboardManager* m = MakeBoard(4);
    m->Init();
    // 99 opponents and the player, which four tiers split into 25 each.
    ASSERT_EQ(m->_rankings.size(), 100u);
    EXPECT_EQ(m->EntriesPerLeaderboard(), 25);
    // A rank is one more than the number of opponents with a higher score. For 500 there are 95 of
    // them, the last at about 505, which gives 96. At 10000 the tie goes to the player, hence rank
    // 1.
    for (auto [score, rank] : std::vector<std::pair<int, int>>{{0, 100}, {500, 96}, {5500, 46}, {10000, 1}})
        EXPECT_EQ(m->GetRank(score), rank) << score;
    // The best 25 are in the last tier; the player starts at the bottom of the first.
    EXPECT_EQ(m->leaderboards[3]->RankRange, std::make_pair(1, 25));
    EXPECT_EQ(m->leaderboards[3]->Rankings.front()->score, 10000);
    EXPECT_EQ(m->leaderboards[0]->RankRange, std::make_pair(76, 100));
    EXPECT_TRUE(m->leaderboards[0]->Rankings.back()->isPlayer);
    EXPECT_EQ(m->Current(), m->leaderboards[0].get());
    // The opponents were saved, without the player, and every flag is a shipped picture.
    auto saved = ms::LeaderboardSaveData::FromJson(engine::Prefs::GetString("Leaderboard_Save"));
    ASSERT_TRUE(saved);
    // The player is left out because that score has a preference of its own,
    // Leaderboard_PlayerScore.
    EXPECT_EQ(saved->rankings.size(), 99u);
    for (const auto& e : saved->rankings) {
        EXPECT_FALSE(e.IsPlayer);
        EXPECT_NE(settings->GetFlag(e.flag), nullptr) << e.flag;
        EXPECT_FALSE(e.name.empty());
    }
}

TEST_F(LeaderboardTest, RankingToStringUsesEnglishOrdinals) {
    // 11, 12 and 13 take "th" in spite of their last digit, and so do 111 and 112; 21, 22 and 101
    // follow the last digit.
    const std::vector<std::pair<int, std::string>> cases = {{1, "1st"},   {2, "2nd"},     {3, "3rd"},    {4, "4th"},
                                                            {11, "11th"}, {12, "12th"},   {13, "13th"},  {21, "21st"},
                                                            {22, "22nd"}, {101, "101st"}, {111, "111th"}, {112, "112th"}};
    for (const auto& [r, text] : cases) EXPECT_EQ(ms::LeaderboardRanking::RankingToString(r), text) << r;
    log.clear();
    EXPECT_EQ(ms::LeaderboardRanking::RankingToString(0), "");
    EXPECT_TRUE(Logged("Ranking is 0 or negative"));
}

TEST_F(LeaderboardTest, ThreeTiersLeaveTheBottomRowOutAndTheIndexAtZero) {
    ms::LeaderboardManager* m = MakeBoard(3);
    m->Init();
    // 100 / 3 rounds down to 33, so the tiers end at rank 99 and the player, at 100, falls outside
    // them.
    EXPECT_EQ(m->EntriesPerLeaderboard(), 33);
    EXPECT_EQ(m->GetPlayerRank(), 100);
    EXPECT_EQ(m->GetLeaderboardByRank(100), nullptr);
    // With no tier found for the rank, the index stays at the lowest tier and does not become
    // invalid.
    EXPECT_EQ(m->currentLeaderboardIndex->Value(), 0);
    EXPECT_TRUE(Logged("rank 100 is in no tier"));
    for (const auto& ref : m->leaderboards)
        for (const auto& row : ref->Rankings) EXPECT_FALSE(row->isPlayer);
}

TEST_F(LeaderboardTest, BrokenOrShortSaveIsReplacedByNewOpponents) {
    struct Case {
        std::string stored;
        // Whether a message naming the preference key is expected.
        bool logged;
    };
    // Readable, but one opponent short of the 99 wanted, so it is replaced without a message.
    ms::LeaderboardSaveData shortSave;
    for (int i = 0; i < 98; ++i) shortSave.rankings.push_back({i + 1, "N", "flag_01", 10 * i, false});
    for (const Case& c : std::vector<Case>{{"{not json", true}, {"{\"rankings\": 5}", true}, {shortSave.ToJson(), false}}) {
        engine::Prefs::SetString("Leaderboard_Save", c.stored);
        log.clear();
        ms::LeaderboardManager* m = MakeBoard(4);
        int initialized = 0;
        // Subscribed before Init, which raises the event; replacing the save must not raise it a
        // second time.
        auto sub = m->Initialized.Subscribe([&] { ++initialized; });
        m->Init();
        EXPECT_EQ(initialized, 1);
        EXPECT_EQ(Logged("Leaderboard_Save"), c.logged) << c.stored;
        auto saved = ms::LeaderboardSaveData::FromJson(engine::Prefs::GetString("Leaderboard_Save"));
        ASSERT_TRUE(saved) << c.stored;
        EXPECT_EQ(saved->rankings.size(), 99u);
        // The short save starts with a score of 0, so 10000 shows that new opponents were
        // generated.
        EXPECT_EQ(saved->rankings.front().score, 10000);
        // Removes this case's board before the next one is built.
        engine::DestroyImmediate(canvas);
    }
}

TEST_F(LeaderboardTest, ASavedBoardIsKeptAndTheSortPutsThePlayerFirstOnEqualScores) {
    ms::LeaderboardManager* first = MakeBoard(4);
    first->Init();
    const std::string stored = engine::Prefs::GetString("Leaderboard_Save");
    engine::DestroyImmediate(canvas);
    Frames(1);

    ms::LeaderboardManager* m = MakeBoard(4);
    m->playerScore = std::make_shared<publisher::SavedValue<int>>("Leaderboard_PlayerScore", 0);
    // Set before Init. With persistence turned off below, Init works with this value instead of a
    // stored one.
    m->playerScore->SetValue(5051);
    m->registerScoreForPersistence = false;  // opponent 49's score
    m->Init();
    // The same text, character for character: a complete save is used and not generated again.
    EXPECT_EQ(engine::Prefs::GetString("Leaderboard_Save"), stored);
    // Opponents 0 to 48 are ahead, which makes the player 50th. The opponent on the same score
    // follows directly; its order number is 50 because those start at 1.
    EXPECT_EQ(m->GetRankOfPlayer(), 50);
    EXPECT_TRUE(m->_rankings[49]->isPlayer);
    EXPECT_EQ(m->_rankings[50]->initialOrder, 50);
    // Two opponents on one score keep their generation order.
    ms::LeaderboardRankingEntry a{3, "A", "", 10, false}, b{4, "B", "", 10, false};
    EXPECT_LT(a.CompareTo(b), 0);
    EXPECT_GT(b.CompareTo(a), 0);
}

TEST_F(LeaderboardTest, AnEqualScoreNeitherAnimatesNorReportsARank) {
    ms::LeaderboardManager* m = MakeBoard(4);
    m->Init();
    std::vector<int> ranks;
    auto sub = m->PlayerRankUpdated.Subscribe([&](int r) { ranks.push_back(r); });
    // The score is 0 already, so neither this nor the refresh has a change to show.
    m->playerScore->SetValue(0);
    m->RefreshScore(nullptr);
    Frames(5);
    EXPECT_TRUE(ranks.empty());
    m->AddScore(500);
    Frames(60 * 5);
    // This single report also proves that the subscription works, which gives the empty list above
    // its meaning.
    EXPECT_EQ(ranks, std::vector<int>{96});
}

TEST_F(LeaderboardTest, TheScoreIsSavedAndReadBackAtTheNextStart) {
    ms::LeaderboardManager* m = MakeBoard(4);
    m->Init();
    m->AddScore(5500);
    // Stored by AddScore itself, with no frame run in between.
    EXPECT_EQ(engine::Prefs::GetInt("Leaderboard_PlayerScore"), 5500);
    engine::DestroyImmediate(canvas);
    Frames(1);
    // A score held in memory before the start never replaces the stored one.
    ms::LeaderboardManager* again = MakeBoard(4);
    again->playerScore = std::make_shared<publisher::SavedValue<int>>("Leaderboard_PlayerScore", 0);
    // Unlike in the test with equal scores, persistence stays on, so Init replaces this 7 with the
    // stored 5500.
    again->playerScore->SetValue(7);
    again->Init();
    EXPECT_EQ(again->Score(), 5500);
    EXPECT_EQ(again->GetPlayerRank(), 46);
    // From the lowest tier up the ranks are 76 to 100, 51 to 75 and 26 to 50, so rank 46 is in the
    // third.
    EXPECT_EQ(again->Current(), again->leaderboards[2].get());
}

TEST_F(LeaderboardTest, ScoreChangesClimbTheRowsAndChangeTiers) {
    // Open makes the board active and starts it; the frames after it let the lists create their
    // cells.
    ms::LeaderboardManager* m = MakeBoard(4, false);
    m->Open();
    Frames(3);
    ms::Leaderboard* bronze = m->leaderboards[0].get();
    ASSERT_TRUE(bronze->gameObject()->activeSelf());
    ASSERT_NE(bronze->GetRanking(bronze->Rankings.back()), nullptr);  // the player's row is in view
    std::vector<int> ranks;
    auto sub = m->PlayerRankUpdated.Subscribe([&](int r) { ranks.push_back(r); });
    int rankUps = 0;
    bronze->onMoveRankUpOver.Add(bronze, [&] { ++rankUps; });

    // 500 points give rank 96, still within this tier's 76 to 100, so the row climbs without a
    // change of tier.
    m->AddScore(500);
    Frames(60 * 5);
    EXPECT_EQ(ranks, std::vector<int>{96});
    EXPECT_EQ(rankUps, 1);
    // The copy of the row that moves in front of the list is hidden again once the move is over.
    EXPECT_FALSE(bronze->inFrontRanking->gameObject()->activeSelf());
    // The rows were refreshed: the player's row is the tier's 21st, with its score.
    EXPECT_TRUE(bronze->Rankings[20]->isPlayer);
    // Looked up again after the move, because refreshed rows can be shown by other cells.
    ms::LeaderboardRanking* cell = bronze->GetRanking(bronze->Rankings[20]);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->scoreText->text(), "500");
    // The label shows the place within the tier, 96 - 75 = 21, not the overall rank.
    EXPECT_EQ(cell->rankingText->text(), "21st");
    EXPECT_EQ(cell->Alpha(), 1.0f);

    // The total is now 5500, rank 46. The player skips Silver and lands in Gold, again at place
    // 21, since 46 - 25 = 21.
    m->AddScore(5000);
    Frames(60 * 6);
    EXPECT_EQ(ranks, (std::vector<int>{96, 46}));
    ms::Leaderboard* gold = m->leaderboards[2].get();
    EXPECT_TRUE(gold->gameObject()->activeSelf());
    EXPECT_FALSE(bronze->gameObject()->activeSelf());
    EXPECT_EQ(m->Current(), gold);
    EXPECT_TRUE(gold->Rankings[20]->isPlayer);
    // Gold must come to rest at the horizontal position of the tier that it replaces.
    EXPECT_FLOAT_EQ(gold->GetComponent<engine::RectTransform>()->anchoredPosition().x,
                    bronze->GetComponent<engine::RectTransform>()->anchoredPosition().x);
}

TEST_F(LeaderboardTest, ARoutineWithoutACellSkipsLoggedAndOpenRunsAPendingGeneration) {
    ms::LeaderboardManager* m = MakeBoard(4, false);
    m->Open();
    Frames(3);
    ms::Leaderboard* diamond = m->leaderboards[3].get();
    diamond->Open(false);
    Frames(3);
    // At the top of the list the 25th row has no cell.
    ASSERT_EQ(diamond->GetRanking(diamond->Rankings[24]), nullptr);
    log.clear();
    // With no cell to animate, the routine has to end by itself; a wait for the cell would still
    // be running after two frames.
    engine::RoutineHandle h = diamond->StartCoroutine(diamond->RefreshRank(diamond->Rankings[24], 0, 10));
    Frames(2);
    EXPECT_FALSE(h.Running());
    EXPECT_TRUE(Logged("no cell shows the row for RefreshRank"));

    // A rebuild while Diamond is inactive, after its start-up ran, leaves a generation pending.
    diamond->Close();
    m->RefreshLeaderboards();
    diamond->GenerateFromData(0, m->_saveData.rankings, 0, 25);
    // Data handed to an inactive view is only held; the Open below is what turns it into cells.
    ASSERT_TRUE(diamond->IsGeneratePending());
    diamond->Open(false);
    Frames(2);
    EXPECT_FALSE(diamond->IsGeneratePending());
    EXPECT_NE(diamond->GetRanking(diamond->Rankings[0]), nullptr);
}

TEST_F(LeaderboardTest, ScrollToRankTakesItsShareOfTheListHeight) {
    ms::LeaderboardManager* m = MakeBoard(4, false);
    m->Open();
    Frames(3);
    ms::Leaderboard* bronze = m->leaderboards[0].get();
    bronze->GoToTop();
    // The time depends on the distance: 0.02 s when the row is already at the top, against 0.48 s
    // from the far end.
    EXPECT_NEAR(bronze->ScrollToRankDuration(bronze->Rankings[0]), 0.02f, 1e-5);
    bronze->GoToBottom();
    EXPECT_NEAR(bronze->ScrollToRankDuration(bronze->Rankings[0]), 0.48f, 1e-5);
    engine::RoutineHandle h = m->StartCoroutine(bronze->ScrollToRank(bronze->Rankings[0]));
    // 35 frames are about 0.58 s, a little more than the 0.48 s needed.
    Frames(35);
    EXPECT_FALSE(h.Running());
    EXPECT_FLOAT_EQ(bronze->scroller->ContentOffset(), 0);
}

TEST_F(LeaderboardTest, MoveRankingWithTheSameRankOnlyCounts) {
    ms::LeaderboardManager* m = MakeBoard(4, false);
    m->Open();
    Frames(3);
    ms::Leaderboard* bronze = m->leaderboards[0].get();
    int rankUps = 0;
    bronze->onMoveRankUpOver.Add(bronze, [&] { ++rankUps; });
    auto player = bronze->Rankings.back();
    // Both ranks are 100 and only the score goes from 0 to 50, so the half-second count is the
    // whole animation and no rank-up is raised.
    engine::RoutineHandle h =
        m->StartCoroutine(bronze->MoveRanking(player, bronze->Rankings[23], 100, 100, 0, 50, true, 2.0f, true));
    Frames(40);
    EXPECT_FALSE(h.Running());
    EXPECT_EQ(rankUps, 0);
    EXPECT_EQ(bronze->GetRanking(player)->scoreText->text(), "50");
    EXPECT_FALSE(bronze->inFrontRanking->gameObject()->activeSelf());
}

TEST_F(LeaderboardTest, GoingUpInViewSlidesTheTargetAndTheCellsBelowIt) {
    ms::LeaderboardManager* m = MakeBoard(4, false);
    m->Open();
    Frames(3);
    ms::Leaderboard* bronze = m->leaderboards[0].get();
    auto player = bronze->Rankings[24];
    auto target = bronze->Rankings[20];
    std::vector<std::pair<ms::LeaderboardRanking*, float>> before;
    // The player's own cell is left out, because it is the one that leaves its place.
    for (ms::LeaderboardRanking* c : bronze->GetRankingsBelowRanking(bronze->GetRanking(target), nullptr))
        if (c->RankingData != player) before.emplace_back(c, c->GetComponent<engine::RectTransform>()->anchoredPosition().y);
    ASSERT_EQ(before.size(), 4u);  // ranks 21 to 24
    // The row just above the target serves as a control: it must not move.
    float upperY = bronze->GetRanking(bronze->Rankings[19])->GetComponent<engine::RectTransform>()->anchoredPosition().y;
    m->StartCoroutine(bronze->MoveRanking(player, target, 100, 96, 0, 500, true, 2.0f, true));
    Frames(80);  // jump, count (0.5 s), scale up (0.25 s), slides (0.5 s); now scaling back
    // A row is 110 high with a gap of 12, so one place down is 122 less in y.
    for (auto [c, y] : before) EXPECT_FLOAT_EQ(c->GetComponent<engine::RectTransform>()->anchoredPosition().y, y - 122) << c->RankingData->visualRanking;
    EXPECT_FLOAT_EQ(bronze->GetRanking(bronze->Rankings[19])->GetComponent<engine::RectTransform>()->anchoredPosition().y, upperY);
    // The scroller is held while cells are away from their normal places, and released when the
    // move is over.
    EXPECT_FALSE(bronze->scroller->updateEnabled);
    Frames(30);
    ASSERT_NE(bronze->GetRanking(player), nullptr);
    EXPECT_TRUE(bronze->scroller->updateEnabled);
}

}  // namespace

namespace {

// The tier view's routines run directly on Bronze, opened at its bottom.
class TierViewTest : public LeaderboardTest {
protected:
    void SetUp() override {
        LeaderboardTest::SetUp();
        m = MakeBoard(4, false);
        m->Open();
        Frames(3);
        bronze = m->leaderboards[0].get();
        bronze->onMoveRankUpOver.Add(bronze, [this] { ++rankUps; });
    }
    // Gives NAN for a row without a cell. NAN equals nothing, so a comparison with it fails unless
    // the caller filters it out.
    float Y(int index) const {
        ms::LeaderboardRanking* c = bronze->GetRanking(bronze->Rankings[static_cast<std::size_t>(index)]);
        return c ? c->GetComponent<engine::RectTransform>()->anchoredPosition().y : NAN;
    }
    ms::LeaderboardManager* m = nullptr;
    ms::Leaderboard* bronze = nullptr;
    int rankUps = 0;
};

TEST_F(TierViewTest, RefreshRankCountsInPlaceAndRaisesNothing) {
    auto player = bronze->Rankings[24];
    // 40 frames are about 0.67 s, enough for the half-second count from 0 to 80.
    engine::RoutineHandle h = bronze->StartCoroutine(bronze->RefreshRank(player, 0, 80));
    Frames(40);
    EXPECT_FALSE(h.Running());
    EXPECT_EQ(bronze->GetRanking(player)->scoreText->text(), "80");
    EXPECT_EQ(rankUps, 0);
}

TEST_F(TierViewTest, GoingDownInViewLandsOneAboveAndSlidesThoseAboveUp) {
    // Indices 15 and 18 are ranks 91 and 94, as this tier starts at rank 76.
    auto from = bronze->Rankings[15];
    auto to = bronze->Rankings[18];
    // Brings the row into view, so that it has a cell to start from.
    bronze->GoToRank(from);
    std::vector<float> before;
    for (int i = 0; i < 25; ++i) before.push_back(Y(i));
    engine::RoutineHandle h = bronze->StartCoroutine(bronze->MoveRanking(from, to, 91, 94, 500, 400, false, 0.5f, true));
    // Jump, count 0.5 s, scale up 0.25 s, scroll 0.5 s, two frames, slides 0.5 s; then scale back.
    Frames(60 * 2);
    for (int i = 0; i < 25; ++i) {
        // Skips the moving row itself and rows that had no cell before or have none now.
        if (i == 15 || std::isnan(before[i]) || std::isnan(Y(i))) continue;
        if (i <= 17) EXPECT_FLOAT_EQ(Y(i), before[i] + 122) << i;  // the cell one above the target and those above
        else EXPECT_FLOAT_EQ(Y(i), before[i]) << i;
    }
    Frames(30);
    EXPECT_FALSE(h.Running());
    EXPECT_EQ(rankUps, 0);  // the score fell
    ms::LeaderboardRanking* playerCell = bronze->GetRanking(from);
    ASSERT_NE(playerCell, nullptr);
    EXPECT_TRUE(bronze->scroller->updateEnabled);
}

TEST_F(TierViewTest, ShowRankingSlidesOnlyTheCellsBelowTheTarget) {
    auto player = m->leaderboards[1]->Rankings[0];  // a row of another tier
    auto to = bronze->Rankings[20];
    bronze->GoToBottom();
    Frames(1);
    // Taken after scrolling to the bottom, since both rows need a cell for their position to be
    // read.
    const float targetY = Y(20);
    const float belowY = Y(21);
    engine::RoutineHandle h = bronze->StartCoroutine(bronze->ShowRanking(player, to, 21, 0.5f, 0, 500, true));
    // Scale up 0.25 s, scroll 0.5 s, a frame, slides 0.5 s; now scaling back, the list still held.
    Frames(85);
    // The motions take 1.25 s and one frame, about 76 frames, so frame 85 falls into the scaling
    // back, before the list is released.
    EXPECT_FALSE(bronze->scroller->updateEnabled);
    EXPECT_FLOAT_EQ(Y(20), targetY);
    EXPECT_FLOAT_EQ(Y(21), belowY - 122);
    Frames(30);
    EXPECT_FALSE(h.Running());
    EXPECT_TRUE(bronze->scroller->updateEnabled);
    // The score went from 0 to 500, and a rise is reported once.
    EXPECT_EQ(rankUps, 1);
    EXPECT_FALSE(bronze->inFrontRanking->gameObject()->activeSelf());
}

TEST_F(TierViewTest, ShowRankingAtTheLastRankLandsOnTheNextCell) {
    auto player = m->leaderboards[1]->Rankings[0];
    auto to = bronze->Rankings[23];
    bronze->GoToBottom();
    Frames(1);
    // The target is the last row but one, so the cell after it is the end of the list.
    ms::LeaderboardRanking* last = bronze->GetRanking(bronze->Rankings[24]);
    ASSERT_NE(last, nullptr);
    // Copied before the routine starts, so later changes to the cell cannot alter what is
    // compared.
    const engine::Vector3 lastPos = last->transform()->position();
    const float y23 = Y(23);
    engine::RoutineHandle h = bronze->StartCoroutine(bronze->ShowRanking(player, to, 24, 0.5f, 600, 500, false));
    Frames(60 * 2);
    EXPECT_FALSE(h.Running());
    const engine::Vector3 landed = bronze->inFrontRanking->transform()->position();
    EXPECT_NEAR(landed.x, lastPos.x, 0.01);
    EXPECT_NEAR(landed.y, lastPos.y, 0.01);
    // The target keeps its place, because the row lands on the cell after it.
    EXPECT_FLOAT_EQ(Y(23), y23);
    EXPECT_EQ(rankUps, 0);  // the score fell
}

}  // namespace

namespace {

TEST_F(TierViewTest, InViewMeansEveryCornerInsideTheViewport) {
    bronze->GoToTop();
    Frames(1);
    // Rows are 110 high, 12 apart, in a 1100 high viewport: row 8 ends at 1086, row 9 at 1208.
    EXPECT_TRUE(bronze->IsInView(bronze->GetRanking(bronze->Rankings[0])));
    // Row i ends at 122 * i + 110. Row 9 begins at 1098 and so shows a sliver of 2 inside the
    // viewport, which is not enough to count as in view.
    EXPECT_TRUE(bronze->IsInView(bronze->GetRanking(bronze->Rankings[8])));
    EXPECT_FALSE(bronze->IsInView(bronze->GetRanking(bronze->Rankings[9])));
    // A row without a cell counts as out of view, so the result of GetRanking can be passed on
    // without a null check.
    EXPECT_FALSE(bronze->IsInView(nullptr));
}

}  // namespace
