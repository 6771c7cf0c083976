// The fake world rank: names and flags of the rows, the leagues, the controller's show and the
// popup's animation, on the real popup content.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/Time.h"
#include "frame/LocalizationManager.h"
#include "engine/ui/EventSystem.h"
#include "tests/rewards/LeaderboardFixture.h"

namespace {

using lb::UI::Popup;

// ---- names and flags ---------------------------------------------------------------------------

TEST_F(LeaderboardTest, NamesSplitAtEveryLineFeedAndOrdersMapToFixedRows) {
    // The final line feed opens a fourth, empty name; the split does not drop it.
    data->usernamesText = "A\nB\nC\n";
    data->InitializeUsernames();
    EXPECT_EQ(data->_usernames, (std::vector<std::string>{"A", "B", "C", ""}));
    const struct {
        // Order n takes entry n + 1, so 0 gives "B" and 2 gives the empty last entry. Order -1
        // lands on entry 0, and the other orders beyond the list give that first name too.
        int order;
        const char* name;
    } cases[] = {{0, "B"}, {1, "C"}, {2, ""}, {3, "A"}, {-1, "A"}, {-5, "A"}, {7, "A"}};
    for (const auto& c : cases) EXPECT_EQ(data->CreatePlayerInfo(c.order).Username, c.name) << "order " << c.order;
    // Flags follow the same shift: order 0 takes the second flag and -5 the first.
    EXPECT_EQ(data->CreatePlayerInfo(-5).Country, "flags/flag_01");
    EXPECT_EQ(data->CreatePlayerInfo(0).Country, "flags/flag_02");
}

TEST_F(LeaderboardTest, NoFlagsGiveNoCountryAndAMissingNamesFileGivesPlayer) {
    data->countries.clear();
    data->usernamesText.reset();
    engine::LogCapture log;
    EXPECT_EQ(data->CreatePlayerInfo(4).Country, "");
    EXPECT_EQ(data->CreatePlayerInfo().Country, "");
    EXPECT_EQ(data->CreatePlayerInfo().Username, "Player");
    EXPECT_EQ(data->_usernames, (std::vector<std::string>{"Player"}));
    // Three calls above give one message, because the first call fills the list with "Player" and
    // later calls use it.
    EXPECT_EQ(log.Count("no names file"), 1u);
}

TEST_F(LeaderboardTest, TheAuthoredNamesAreOneHundredFiftyTagsWithoutATrailingLineFeed) {
    std::shared_ptr<lb::LeaderBoardData> authored = lb::LeaderBoardData::Load();
    ASSERT_TRUE(authored->usernamesText);
    // A trailing line feed would add an empty name, as the first test shows, and some row would
    // then have no name.
    EXPECT_NE(authored->usernamesText->back(), '\n');
    authored->InitializeUsernames();
    ASSERT_EQ(authored->_usernames.size(), 150u);
    for (const std::string& n : authored->_usernames) {
        EXPECT_FALSE(n.empty());
        // The cast is needed because std::isalnum is undefined for negative values, which a plain
        // char can hold.
        for (char ch : n) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(ch)) || ch == '_') << n;
    }
    EXPECT_EQ(authored->countries.size(), 16u);
    for (const std::string& flag : authored->countries)
        EXPECT_TRUE(engine::Resources::FindFile("sprites/" + flag + ".png")) << flag;
    EXPECT_EQ(authored->PlayerName(), "LeaderboardYou");
    EXPECT_FLOAT_EQ(authored->PopupShowAnimationDuration(), 0.4f);
    EXPECT_EQ(authored->MaxRankStep(), 20);
}

TEST_F(LeaderboardTest, SettingsKeepTheirDefaultsForMissingFieldsAndForTextThatDoesNotParse) {
    {
        engine::LogCapture log;
        // Zero and an empty list are values in their own right. They must be kept and not be taken
        // for missing fields, which get their defaults.
        auto d = lb::LeaderBoardData::FromText(std::string(R"({"popupAppearDuration": 0, "countries": []})"));
        EXPECT_FLOAT_EQ(d->PopupShowAnimationDuration(), 0);
        EXPECT_TRUE(d->countries.empty());
        EXPECT_FLOAT_EQ(d->RankCounterAnimationDuration(), 1.5f);
        EXPECT_EQ(d->PopupTitle(), "LeaderboardWorldRank");
        ASSERT_TRUE(d->usernamesText);  // the default names file
        // Leaving fields out is normal for a settings file, so nothing is logged.
        EXPECT_TRUE(log.Lines().empty());
    }
    // Text that does not parse and text that is absent are handled alike: one message that names
    // the file, and the defaults for all the fields checked.
    for (const std::optional<std::string>& text : {std::optional<std::string>("{broken"), std::optional<std::string>()}) {
        engine::LogCapture log;
        auto d = lb::LeaderBoardData::FromText(text);
        EXPECT_EQ(log.Count("leaderboard/data.json"), 1u);
        EXPECT_FLOAT_EQ(d->PopupHideAnimationDuration(), 0.3f);
        EXPECT_EQ(d->MinInitialRank(), 3900);
        EXPECT_EQ(d->countries.size(), 16u);
        EXPECT_FLOAT_EQ(d->RankDownColor().r, 0.9f);
    }
    // A names file outside the resources is refused: no names, so "Player".
    auto outside = lb::LeaderBoardData::FromText(std::string(R"({"usernames": "../../etc/passwd"})"));
    EXPECT_FALSE(outside->usernamesText);
}

// ---- leagues -----------------------------------------------------------------------------------

TEST_F(LeaderboardTest, UpdateLeagueReplacesTheStoredLeagueOnlyOnEntering) {
    lb::Leaderboard* board = AddBoard();
    engine::Prefs::SetInt("leagueIndex", 0);
    engine::LogCapture log;
    // The three star counts cover the three outcomes: 50 stays in the stored league 0, 150 enters
    // league 1, and 900 belongs to no league of this table.
    engine::Prefs::SetInt("LastStar", 50);
    EXPECT_FALSE(board->UpdateLeague());
    EXPECT_TRUE(log.Lines().empty());
    engine::Prefs::SetInt("LastStar", 150);
    EXPECT_TRUE(board->UpdateLeague());
    EXPECT_EQ(engine::Prefs::GetInt("leagueIndex", 0), 1);
    EXPECT_EQ(log.Count("New League Reached"), 1u);
    // The same stars a second time change nothing. The method returns true just for the call that
    // enters the league, so a caller can use the result to start a celebration once.
    EXPECT_FALSE(board->UpdateLeague());
    EXPECT_EQ(log.Count("New League Reached"), 1u);
    // Stars in no league leave it.
    engine::Prefs::SetInt("LastStar", 900);
    EXPECT_FALSE(board->UpdateLeague());
    EXPECT_EQ(engine::Prefs::GetInt("leagueIndex", 0), 1);
}

TEST_F(LeaderboardTest, AStoredLeagueIndexWithNoLeagueReadsAsLeagueZeroUntilTheNextUpdate) {
    lb::Leaderboard* board = AddBoard();
    // No league has the index 9. Reading it logs the bad index and returns league 0, so callers
    // still get a usable league.
    engine::Prefs::SetInt("leagueIndex", 9);
    engine::LogCapture log;
    const lb::LeagueSO* league = board->GetCurrentLeagueSo();
    ASSERT_TRUE(league);
    EXPECT_EQ(league->leagueIndex, 0);
    EXPECT_EQ(log.Count("leagueIndex 9"), 1u);
    engine::Prefs::SetInt("LastStar", 150);
    // An update works from the stars, so it gets past the bad index and stores league 1.
    EXPECT_TRUE(board->UpdateLeague());
    EXPECT_EQ(engine::Prefs::GetInt("leagueIndex", 0), 1);
}

TEST_F(LeaderboardTest, LeaguesFilesThatDoNotParseOrLackFieldsFallBackToTheBuiltInTable) {
    const std::vector<lb::LeagueSO> builtIn = lb::LeagueSO::Defaults();
    ASSERT_EQ(builtIn.size(), 6u);
    // One text is cut short, one is an empty array and one is an object where an array is
    // expected. All three are treated as not parsing, so an empty table never reaches the leagues.
    for (const char* text : {"{", "[]", "{\"a\":1}"}) {
        engine::LogCapture log;
        const std::vector<lb::LeagueSO> leagues = lb::LeagueSO::Parse(text, "leagues.json");
        EXPECT_EQ(leagues.size(), 6u) << text;
        EXPECT_EQ(log.Count("does not parse"), 1u) << text;
    }
    // Missing fields are filled by position from the built-in table: the first row keeps the name
    // "LeagueBronze", and the second keeps the minimum of 200 while its given name "X" is used.
    const std::vector<lb::LeagueSO> partial = lb::LeagueSO::Parse(R"([{"maxScore": 50}, {"leagueName": "X"}])", "leagues.json");
    ASSERT_EQ(partial.size(), 2u);
    EXPECT_EQ(partial[0].maxScore, 50);
    EXPECT_EQ(partial[0].leagueName, "LeagueBronze");
    EXPECT_EQ(partial[1].minScore, 200);
    EXPECT_EQ(partial[1].leagueName, "X");
    // The authored file is the built-in table.
    const std::vector<lb::LeagueSO> authored = lb::LeagueSO::Load();
    // The sizes must match before the loop, which uses the same index in both tables.
    ASSERT_EQ(authored.size(), builtIn.size());
    for (std::size_t i = 0; i < builtIn.size(); ++i) {
        EXPECT_EQ(authored[i].minScore, builtIn[i].minScore);
        EXPECT_EQ(authored[i].maxScore, builtIn[i].maxScore);
        EXPECT_EQ(authored[i].leagueName, builtIn[i].leagueName);
        EXPECT_TRUE(engine::Resources::FindFile("sprites/" + authored[i].sprite + ".png")) << authored[i].sprite;
    }
}

// ---- the controller's show ---------------------------------------------------------------------

TEST_F(LeaderboardTest, ShowStoresAndFlushesTheRankAndShowsTheTemplateCopyOneFrameLater) {
    lb::Leaderboard* board = AddBoard();
    {
        // The league page's menu popup does not serve an animated show.
        engine::BuildScope scope;
        engine::GameObject* menu = engine::GameObject::Create("Menu");
        menu->SetActive(false);
        menu->AddComponent<Popup>()->isMenu = true;
    }
    int calls = 0;
    board->Show(3990, 3985, [&calls] { ++calls; });
    // No frame has run yet, so the new rank is stored and flushed by Show() itself. Closing the
    // game during the animation therefore does not lose the climb.
    EXPECT_EQ(engine::Prefs::GetInt(lb::Leaderboard::PlayerRankKey, 0), 3985);
    EXPECT_EQ(flushes, 1);
    Popup* popup = board->_popup.get();
    ASSERT_TRUE(popup);
    EXPECT_FALSE(popup->isMenu);
    EXPECT_EQ(popup->gameObject()->name(), "LeaderboardPopup");
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_FALSE(popup->playerItemContainer->activeSelf());  // reset, not shown yet
    // The panel starts at scale zero, so the popup can be active for this frame without showing
    // rows that are not filled yet.
    EXPECT_FLOAT_EQ(popup->popup->localScale().x, 0);
    // The scene had no event system, so exactly one was added along with the popup.
    EXPECT_EQ(engine::FindObjectsOfType<engine::EventSystem>(true).size(), 1u);
    Frames(1);
    EXPECT_TRUE(popup->playerItemContainer->activeSelf());
    // On a climb the player's new rank stands in the third row, with two better ranks above it.
    EXPECT_EQ(RankOf(popup->allLeaders[2].get()), 3985);
    EXPECT_EQ(calls, 0);
}

TEST_F(LeaderboardTest, AnEventSystemIsCopiedOnlyWhenThereIsNone) {
    lb::Leaderboard* board = AddBoard();
    AddPopup(12);
    {
        // The scene brings its own event system and popup here, so Show() has nothing to add and
        // both counts stay at one.
        engine::BuildScope scope;
        engine::GameObject::Create("Input")->AddComponent<engine::EventSystem>();
    }
    board->Show(10, 5, nullptr);
    Frames(1);
    EXPECT_EQ(engine::FindObjectsOfType<engine::EventSystem>(true).size(), 1u);
    // The popup in the scene serves; no copy is made.
    EXPECT_EQ(engine::FindObjectsOfType<Popup>(true).size(), 1u);
}

TEST_F(LeaderboardTest, TheOwnClimbNeverGoesBelowRankOneAndGetRankDrawsWhileNothingIsStored) {
    lb::Leaderboard* board = AddBoard();
    AddPopup(12);
    // The rank is drawn at random, so several draws are checked against the range 3900 to 3999.
    for (int i = 0; i < 20; ++i) {
        const int r = board->GetRank();
        EXPECT_GE(r, 3900);
        EXPECT_LT(r, 4000);
    }
    // Drawing leaves the key unset. A rank is saved by Show() or Reset(), not by asking for it.
    EXPECT_FALSE(engine::Prefs::HasKey(lb::Leaderboard::PlayerRankKey));
    engine::Prefs::SetInt(lb::Leaderboard::PlayerRankKey, 3);
    // This overload chooses the new rank itself. From rank 3 the result is held at 1, so no rank
    // of zero or below is stored.
    board->Show(nullptr);
    EXPECT_EQ(engine::Prefs::GetInt(lb::Leaderboard::PlayerRankKey, 0), 1);
    // Reset() stores a fresh starting rank, where GetRank() above just returned one.
    board->Reset();
    EXPECT_GE(engine::Prefs::GetInt(lb::Leaderboard::PlayerRankKey, 0), 3900);
}

TEST_F(LeaderboardTest, WithoutAnyPopupTheClimbEndsAtOnceSoTheWinFlowGoesOn) {
    lb::Leaderboard* board = AddBoard();
    // The template is emptied and no popup is added to the scene, so Show() can neither find one
    // nor copy one.
    board->leaderBoardPopup = engine::Template{};
    int calls = 0;
    board->Show(50, 40, [&calls] { ++calls; });
    Frames(2);
    EXPECT_EQ(calls, 1);
    // Adding 10 makes a call from Hide() easy to tell from a second call of the first callback.
    // Without a popup, Hide() does not call back.
    board->Hide([&calls] { calls += 10; });
    EXPECT_EQ(calls, 1);
}

// ---- the popup ---------------------------------------------------------------------------------

struct PopupCase {
    // `playerRow` counts from 0 at the top and is the row that ends up holding `newRank`.
    int oldRank, newRank, rows, playerRow;
    std::vector<int> ranksFromTop;  // of the first rows
    // Rows whose rank would be zero or less; their objects are switched off.
    std::vector<int> hiddenRows;
    // An unchanged rank counts as up, as the 30 -> 30 case shows.
    bool up;
};

// GoogleTest finds this function through the type's namespace and uses it to print the parameter;
// otherwise a failure would list the raw bytes of the struct.
void PrintTo(const PopupCase& c, std::ostream* os) { *os << c.oldRank << " -> " << c.newRank << " in " << c.rows << " rows"; }

class PopupTable : public LeaderboardTest, public ::testing::WithParamInterface<PopupCase> {};

// Checks a move at three points: the layout on the first frame, the scroll shortly after the panel
// has opened, and the state at the end.
TEST_P(PopupTable, RowsArrowAndScrollFollowTheMove) {
    const PopupCase& c = GetParam();
    lb::Leaderboard* board = AddBoard();
    Popup* popup = AddPopup(c.rows);
    int calls = 0;
    board->Show(c.oldRank, c.newRank, [&calls] { ++calls; });
    Frames(1);
    // Fatal, because the loops below index the rows up to `c.rows`.
    ASSERT_EQ(popup->allLeaders.size(), static_cast<std::size_t>(c.rows));
    for (std::size_t i = 0; i < c.ranksFromTop.size(); ++i)
        EXPECT_EQ(RankOf(popup->allLeaders[i].get()), c.ranksFromTop[i]) << "row " << i;
    for (int i = 0; i < c.rows; ++i) {
        const bool hidden = std::find(c.hiddenRows.begin(), c.hiddenRows.end(), i) != c.hiddenRows.end();
        EXPECT_EQ(popup->allLeaders[static_cast<std::size_t>(i)]->gameObject()->activeSelf(), !hidden) << "row " << i;
    }
    lb::UI::Item* target = popup->allLeaders[static_cast<std::size_t>(c.playerRow)].get();
    EXPECT_EQ(RankOf(target), c.newRank);
    // The target row already has the new rank, but its content is hidden while the separate player
    // item stands for the player. At the end the two swap, so the player is not shown twice.
    EXPECT_FALSE(target->content->activeSelf());
    for (int i = 0; i < c.rows; ++i)
        if (i != c.playerRow) {
            EXPECT_TRUE(popup->allLeaders[static_cast<std::size_t>(i)]->content->activeSelf()) << i;
        }
    const std::string arrow = c.up ? "leaderboard/arrow_up" : "leaderboard/arrow_down";
    EXPECT_EQ(popup->playerItem->icon->sprite, arrow);
    EXPECT_EQ(target->icon->sprite, arrow);
    const engine::Color color = c.up ? data->rankUpColor : data->rankDownColor;
    EXPECT_FLOAT_EQ(popup->playerItem->icon->color().r, color.r);
    // The moving item still shows the old rank; its counter reaches the new one during the
    // animation.
    EXPECT_EQ(RankOf(popup->playerItem.get()), c.oldRank);
    // The content starts centred (normalised 0.5); the panel is still scaled to nothing.
    EXPECT_FLOAT_EQ(popup->contentRect->anchoredPosition().y, 0);
    Frames(30);
    // The panel takes 0.4 s, or 24 frames, to open. After 31 frames the scroll has run for about
    // 0.1 s and has hardly left the centre.
    EXPECT_NEAR(popup->scrollView->verticalNormalizedPosition(), 0.5f, 0.05f);
    // 131 frames in all, past the 115 that the whole show takes.
    Frames(100);
    EXPECT_EQ(calls, 1);
    // A normalised position of 1 is the top and 0 the bottom, so a climb scrolls up and a fall
    // scrolls down.
    EXPECT_NEAR(popup->scrollView->verticalNormalizedPosition(), c.up ? 1.0f : 0.0f, 1e-3);
    EXPECT_EQ(Label(popup->playerItem->placeCounter->label), "#" + std::to_string(c.newRank));
    EXPECT_TRUE(target->content->activeSelf());
    EXPECT_FALSE(popup->playerItemContainer->activeSelf());
}

// With 12 rows a climb puts the player in row 2, or higher when fewer than two ranks are better:
// rank 2 is in row 1 and rank 1 in row 0. With 7 rows a fall puts the player in row 4, so rank 45
// has 41 to 47 around it. For rank 4 the top row would be 4 - 4 = 0, which is no rank, and it is
// hidden.
INSTANTIATE_TEST_SUITE_P(Moves, PopupTable,
                         ::testing::Values(PopupCase{5, 1, 12, 0, {1, 2, 3}, {}, true},
                                           PopupCase{6, 2, 12, 1, {1, 2}, {}, true},
                                           PopupCase{60, 50, 12, 2, {48, 49, 50}, {}, true},
                                           PopupCase{30, 30, 12, 2, {28, 29, 30}, {}, true},
                                           PopupCase{40, 45, 7, 4, {41, 42, 43, 44, 45, 46, 47}, {}, false},
                                           PopupCase{2, 4, 7, 4, {0, 1, 2, 3, 4, 5, 6}, {0}, false}));

TEST_F(LeaderboardTest, StarsCountFromTheLastShownOverOnePointNineSecondsAndAreStoredAtOnce) {
    lb::Leaderboard* board = AddBoard(lb::LeagueSO::Defaults());
    Popup* popup = AddPopup(12);
    engine::Prefs::SetInt("LastStar", 3000);
    // The stored league is already the last of the six, so 3100 stars do not enter a new one and
    // the celebration stays off.
    engine::Prefs::SetInt("leagueIndex", 5);
    board->Show(910, 900, nullptr);
    Frames(1);
    // The climb of 10 ranks brings 100 stars. The total is stored on the first frame, while the
    // label still starts from the old 3000.
    EXPECT_EQ(engine::Prefs::GetInt("LastStar", 0), 3100);
    const engine::Ref<engine::Text> stars = popup->playerItem->starCount;
    EXPECT_EQ(Label(stars), "3000");
    // Half of 1.9 s, so an even count stands near 3050.
    Frames(57);  // about 0.95 s
    const int mid = std::stoi(Label(stars));
    EXPECT_GT(mid, 3030);
    EXPECT_LT(mid, 3070);
    // 116 frames have run in all, which is just past the end of the count.
    Frames(58);
    EXPECT_EQ(Label(stars), "3100");
    // Within the league: no celebration.
    EXPECT_FALSE(popup->congText->gameObject()->activeSelf());
    EXPECT_FALSE(popup->confetti->activeSelf());
}

TEST_F(LeaderboardTest, ANewLeagueSwapsTheBadgeAtOneSecondAndCelebrates) {
    lb::Leaderboard* board = AddBoard(lb::LeagueSO::Defaults());
    Popup* popup = AddPopup(12);
    // 190 stars lie in the bronze league, and the climb carries the total over the 200 where
    // silver begins. No league index is stored, and that reads as 0.
    engine::Prefs::SetInt("LastStar", 190);
    engine::LogCapture log;
    board->Show(3805, 3790, nullptr);
    Frames(1);
    EXPECT_EQ(engine::Prefs::GetInt("leagueIndex", 0), 1);
    EXPECT_EQ(log.Count("New League Reached"), 1u);
    // The new league is stored and the celebration is on, but the badge still shows the old league
    // so that the change can be seen.
    EXPECT_EQ(popup->leagueSprite->sprite, "leaderboard/league_bronze");
    EXPECT_TRUE(popup->congText->gameObject()->activeSelf());
    EXPECT_TRUE(popup->confetti->activeSelf());
    // The checks at 0.9 s and 1.1 s stand on either side of the swap, so neither depends on the
    // exact frame.
    Frames(54);  // 0.9 s
    EXPECT_EQ(popup->leagueSprite->sprite, "leaderboard/league_bronze");
    Frames(12);  // 1.1 s
    EXPECT_EQ(popup->leagueSprite->sprite, "leaderboard/league_silver");
    EXPECT_EQ(Label(popup->newLeagueText), LocalizationManager::GetLocalizadText("LeagueSilver"));
    EXPECT_FLOAT_EQ(popup->congText->transform()->localScale().x, 1.0f);
    Frames(30);
    // The badge is back at its normal size once the swap is over.
    EXPECT_FLOAT_EQ(popup->leagueSprite->transform()->localScale().x, 1.0f);
}

TEST_F(LeaderboardTest, OnCompleteRunsOnceOneFrameAndTheTwoDurationsAfterShow) {
    lb::Leaderboard* board = AddBoard();
    Popup* popup = AddPopup(12);
    int calls = 0;
    board->Show(100, 95, [&calls] { ++calls; });
    // 1 frame + 0.4 s + 1.5 s = 115 frames at 60 per second.
    Frames(112);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(popup->playerItemContainer->activeSelf());
    Frames(5);
    EXPECT_EQ(calls, 1);
    lb::UI::Item* target = popup->allLeaders[2].get();
    // The row takes over the player's look along with its content, so the player still stands out
    // after the moving item is gone.
    EXPECT_EQ(target->GetComponent<engine::Image>()->sprite, popup->playerSprite);
    EXPECT_TRUE(target->content->activeSelf());
    EXPECT_FALSE(popup->playerItemContainer->activeSelf());
    // A long wait shows that the callback does not repeat.
    Frames(200);
    EXPECT_EQ(calls, 1);

    // Hide scales out and then calls back; on a hidden popup nothing is called.
    int hidden = 0;
    board->Hide([&hidden] { ++hidden; });
    // The object stays active while it scales out and is switched off afterwards; switching it off
    // at once would cut the animation short.
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    Frames(20);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    board->Hide([&hidden] { ++hidden; });
    Frames(20);
    EXPECT_EQ(hidden, 1);
}

TEST_F(LeaderboardTest, WithoutAScaleInTheRankAndTheScrollStartAtOnce) {
    data->popupAppearDuration = 0;
    lb::Leaderboard* board = AddBoard();
    Popup* popup = AddPopup(12);
    int calls = 0;
    board->Show(100, 95, [&calls] { ++calls; });
    Frames(1);
    EXPECT_FLOAT_EQ(popup->popup->localScale().x, 1.0f);
    // The rank jumps (duration 0) and the scroll has started.
    EXPECT_EQ(Label(popup->playerItem->placeCounter->label), "#95");
    // The scroll lasts 1.5 s, or 90 frames. With no time spent on opening the panel, 93 frames are
    // enough to reach the callback.
    Frames(92);
    EXPECT_EQ(calls, 1);
}

// ---- menu mode ---------------------------------------------------------------------------------

TEST_F(LeaderboardTest, AMenuPopupListsTheSameOpponentsAroundTheStoredRankAndNeverCallsBack) {
    AddBoard();
    Popup* popup = AddPopup(26);
    popup->isMenu = true;
    engine::Prefs::SetInt("Rank", 4010);
    int calls = 0;
    // Called on the popup directly, without the board. In menu mode the list is built within this
    // call, so the rows are checked before any frame runs.
    popup->Show(0, 4010, [&calls] { ++calls; });
    std::vector<std::string> names;
    for (int j = 0; j < 25; ++j) {
        lb::UI::Item* row = popup->allLeaders[static_cast<std::size_t>(j)].get();
        // The player is in the last of the 26 rows, so row j holds rank 4010 - 25 + j: row 0 is
        // 3985 and row 24 is 4009.
        EXPECT_EQ(RankOf(row), 3985 + j);
        // Stars fall by one with each row from 15 at the top; from row 15 down they are held at
        // zero.
        EXPECT_EQ(Label(row->starCount), std::to_string(std::max(0, 15 - j)));
        names.push_back(Label(row->username));
    }
    lb::UI::Item* player = popup->allLeaders[25].get();
    EXPECT_EQ(RankOf(player), 4010);
    EXPECT_EQ(player->GetComponent<engine::Image>()->sprite, popup->playerSprite);
    EXPECT_EQ(player->icon->sprite, "leaderboard/arrow_up");
    // The list rests at the bottom, where the player's row is.
    EXPECT_NEAR(popup->scrollView->verticalNormalizedPosition(), 0.0f, 1e-3);
    popup->gameObject()->SetActive(true);  // a visit: the menu popup shows itself
    popup->gameObject()->SetActive(false);
    popup->gameObject()->SetActive(true);
    // Each activation builds the list again, so equal names show that an opponent's name depends
    // on the rank and not on a new draw.
    for (int j = 0; j < 25; ++j) EXPECT_EQ(Label(popup->allLeaders[static_cast<std::size_t>(j)]->username), names[static_cast<std::size_t>(j)]);
    Frames(200);
    EXPECT_EQ(calls, 0);
    // Looking at the menu is no climb, so no stars are stored.
    EXPECT_FALSE(engine::Prefs::HasKey("LastStar"));
}

TEST_F(LeaderboardTest, AMenuPopupAtRankTenHidesTheRowsOfRankZeroAndBelow) {
    AddBoard();
    Popup* popup = AddPopup(26);
    popup->isMenu = true;
    engine::Prefs::SetInt("Rank", 10);
    // Activating the object is enough here; the menu popup reads the stored rank without a call to
    // Show().
    popup->gameObject()->SetActive(true);
    for (int j = 0; j < 26; ++j) {
        lb::UI::Item* row = popup->allLeaders[static_cast<std::size_t>(j)].get();
        // Row j would hold rank 10 - 25 + j. Row 15 gives 0 and is hidden, and row 16 gives 1 and
        // is the first to be seen.
        EXPECT_EQ(row->gameObject()->activeSelf(), j >= 16) << "row " << j;
        // Row 25 is left out because it belongs to the player and is checked after the loop.
        if (j >= 16 && j < 25) {
            EXPECT_EQ(RankOf(row), j - 15);
        }
    }
    EXPECT_EQ(RankOf(popup->allLeaders[25].get()), 10);
}

// ---- value animation ---------------------------------------------------------------------------

TEST_F(LeaderboardTest, ASecondValueOnTheSameHostStopsTheFirstWhoseCallbacksNeverRun) {
    engine::GameObject* go = nullptr;
    {
        engine::BuildScope scope;
        go = engine::GameObject::Create("Host");
        go->AddComponent<Recorder>();
    }
    Frames(1);
    auto* host = go->GetComponent<Recorder>();
    std::vector<float> first, second;
    int firstDone = 0, secondDone = 0;
    // Runs from 0 to 10 over one second, so it is still under way when the second one starts ten
    // frames later.
    lb::Tween::TwAnimation::Value(*host, 0, 10, [&first](float v) { first.push_back(v); }, 1, 0, [&firstDone] { ++firstDone; });
    Frames(10);
    // This count must not grow after the second animation starts, even though the first had most
    // of its second left.
    const std::size_t seen = first.size();
    lb::Tween::TwAnimation::Value(*host, 5, 6, [&second](float v) { second.push_back(v); }, 0.5f, 0, [&secondDone] { ++secondDone; });
    EXPECT_TRUE(lb::Tween::TwAnimation::Has(*host));
    Frames(120);
    EXPECT_EQ(first.size(), seen);
    EXPECT_EQ(firstDone, 0);
    EXPECT_EQ(secondDone, 1);
    EXPECT_FLOAT_EQ(second.back(), 6);
    // The host's entry is removed when its animation ends, so Has() is false again.
    EXPECT_FALSE(lb::Tween::TwAnimation::Has(*host));

    std::vector<float> once;
    int done = 0;
    // With no duration there is a single update with the end value; the start value 3 is never
    // reported. The completion callback still runs.
    lb::Tween::TwAnimation::Value(*host, 3, 8, [&once](float v) { once.push_back(v); }, 0, 0, [&done] { ++done; });
    Frames(2);
    EXPECT_EQ(once, std::vector<float>{8});
    EXPECT_EQ(done, 1);
}

TEST_F(LeaderboardTest, AnAnimationStartedByOnCompleteLosesItsEntryButStillRuns) {
    engine::GameObject* go = nullptr;
    {
        engine::BuildScope scope;
        go = engine::GameObject::Create("Host");
        go->AddComponent<Recorder>();
    }
    auto* host = go->GetComponent<Recorder>();
    int chained = 0;
    // The update callback may be null. The completion callback starts another animation on the
    // same host, while the first is still being finished.
    lb::Tween::TwAnimation::Value(*host, 0, 1, nullptr, 0.2f, 0, [host, &chained] {
        lb::Tween::TwAnimation::Value(*host, 0, 1, nullptr, 0.2f, 0, [&chained] { ++chained; });
    });
    // 0.2 s is 12 frames, so the first animation is over and the chained one is running. Its entry
    // went away with that of the first, so Has() is false for a host that is still being animated.
    Frames(14);
    EXPECT_FALSE(lb::Tween::TwAnimation::Has(*host));
    Frames(14);
    EXPECT_EQ(chained, 1);
}

TEST_F(LeaderboardTest, ACounterFormatsItsNumberAndCountsInWholeSteps) {
    engine::GameObject* go = nullptr;
    {
        engine::BuildScope scope;
        go = engine::GameObject::Create("Counter");
        engine::EnsureRectTransform(go);
    }
    auto* text = go->AddComponent<engine::Text>();
    auto* counter = go->AddComponent<lb::UI::Counter>();
    counter->label = text;
    counter->format = "#{0}";
    // Sets the number and its text at once, without counting.
    counter->SetCountQuiet(7);
    EXPECT_EQ(text->text(), "#7");
    counter->SetDuration(1);
    counter->SetCount(1);
    // GetCount() gives the target straight away, while the text is still on its way from 7 to 1.
    EXPECT_EQ(counter->GetCount(), 1);
    // After 29 of 60 frames the value is about 7 - 6 * 0.48 = 4.1, which is shown as a whole
    // number.
    Frames(29);
    EXPECT_EQ(text->text(), "#4");
    // 61 frames in all, one more than the count needs.
    Frames(32);
    EXPECT_EQ(text->text(), "#1");
}

}  // namespace
