// The fake world rank in the real "BaseLevel": the popup after a win, the league page opened from
// the hub and the controller of the next scene.
#include <string>

#include "engine/Debug.h"
#include "engine/Localization.h"
#include "frame/GameManager.h"
#include "frame/LocalizationManager.h"
#include "rewards/leaderboard/Leaderboard.h"
#include "rewards/leaderboard/Popup.h"
#include "tests/rewards/RewardsSceneFixture.h"
#include "weapons/SpawnManager.h"

namespace {

namespace lb = Merivane::FakeLeaderboard::Src;

// Seeds stored state, loads the scene, and then acts through the hub or the page's own buttons, so
// stored keys and live widgets can be compared after each step. Page finds the page's root object,
// PageChild resolves paths below it, and PressPage and Ranking build on that. Locale settings are
// static state shared between tests, which is why they are reset on both sides of a test. Waits
// are counted in frames, so the timing checks depend on the order of the Frames calls.
class LeaderboardScene : public RewardsScene {
protected:
    // The reset has to come before Initialize, or a locale selected by an earlier test could still
    // be in force when the tables are set up.
    void SetUp() override {
        RewardsScene::SetUp();
        engine::LocalizationSettings::ResetForTests();
        LocalizationManager::Initialize();
    }
    // One test switches to "tr"; resetting here keeps that choice from reaching the next fixture.
    void TearDown() override {
        RewardsScene::TearDown();
        engine::LocalizationSettings::ResetForTests();
    }
    // Walks the full object list because the page starts inactive. The parent check accepts just a
    // root object, so a nested object of the same name is passed over. Gives null before a scene
    // with the page is loaded.
    engine::GameObject* Page() const {
        for (engine::GameObject* go : engine::AllGameObjects())
            if (go && go->name() == "LeaderboardPage" && !go->transform()->parent()) return go;
        return nullptr;
    }
    // The path is relative to the page root, as in "Header/Name". A missing page and a missing
    // child both give null, and many callers dereference the result at once, so a renamed child
    // crashes the test there.
    engine::GameObject* PageChild(const std::string& path) const {
        engine::GameObject* page = Page();
        engine::Transform* t = page ? page->transform()->Find(path) : nullptr;
        return t ? t->gameObject() : nullptr;
    }
    // ASSERT_TRUE leaves just this helper: after a missing path the calling test records the
    // failure and carries on.
    void PressPage(const std::string& path) const {
        engine::GameObject* go = PageChild(path);
        ASSERT_TRUE(go) << path;
        go->GetComponent<engine::Button>()->onClick();
    }
    // The same Popup type serves the list inside the page and the popup after a win; isMenu is set
    // on this one.
    lb::UI::Popup* Ranking() const {
        engine::GameObject* go = PageChild("Ranking");
        return go ? go->GetComponent<lb::UI::Popup>() : nullptr;
    }
};

TEST_F(LeaderboardScene, AfterAWinThePopupShowsTheClimbAndTheWinPageOpensOnceItIsHidden) {
    Remote("I_LEADERBOARD_OPEN", 1);
    engine::Prefs::SetInt("Rank", 3805);
    engine::Prefs::SetInt("LastStar", 190);
    Load();
    ASSERT_TRUE(lb::Leaderboard::Instance);
    engine::LogCapture log;
    hub->OpenLeaderBoardUi(false, false);
    // The new rank is read back instead of being written into the test, so the checks hold for
    // whatever climb the call picked. Both keys must agree before a single frame has run.
    const int rank = engine::Prefs::GetInt("Rank", 0);
    EXPECT_EQ(engine::Prefs::GetInt(lb::Leaderboard::PlayerRankKey, 0), rank);
    Frames(1);
    lb::UI::Popup* popup = lb::Leaderboard::Instance->_popup.get();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->gameObject()->name(), "LeaderboardPopup");
    EXPECT_TRUE(popup->gameObject()->activeInHierarchy());
    // Stars mirror the rank: a new rank of 3780, for example, has to leave 220.
    EXPECT_EQ(engine::Prefs::GetInt("LastStar", 0), 4000 - rank);
    EXPECT_EQ(engine::Prefs::GetInt("leagueIndex", 0), 1);
    EXPECT_EQ(log.Count("New League Reached"), 1u);
    EXPECT_FALSE(hub->_winUI->activeSelf());
    // At 60 frames a second, 1.9 s and 0.5 s make 144 frames, and the show's own frame makes 145.
    // The popup is still active here because its scale-out is just due.
    Frames(145);  // the show's frame and 1.9 s, then ToWinUi's 0.5 s
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_FALSE(hub->_winUI->activeSelf());
    // 0.3 s is 18 frames, so 25 leaves a margin of 7.
    Frames(25);  // the 0.3 s scale-out
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    Frames(60);
    EXPECT_TRUE(hub->_winUI->activeSelf());
}

TEST_F(LeaderboardScene, TheLeaguePageShowsTheStoredLeagueItsTabsAndTheRankingAroundTheStoredRank) {
    engine::Prefs::SetInt("Rank", 3790);
    engine::Prefs::SetInt("LastStar", 210);
    engine::Prefs::SetInt("leagueIndex", 1);
    Load();
    ASSERT_TRUE(Page());
    EXPECT_FALSE(Page()->activeSelf());
    hub->leaderboardButton->GetComponent<engine::Button>()->onClick();
    ASSERT_TRUE(Page()->activeSelf());
    EXPECT_EQ(PageChild("Header/Name")->GetComponent<engine::Text>()->text(), "Silver");
    EXPECT_EQ(PageChild("Header/Badge")->GetComponent<engine::Image>()->sprite, "leaderboard/league_silver");
    // Kept for the check after closing: an open page blocks merge input, and closing it must
    // release that.
    engine::GameObject* blocker = SpawnManager::Instance->mergeInputBlocker.get();
    ASSERT_TRUE(blocker);
    EXPECT_TRUE(blocker->activeSelf());

    lb::UI::Popup* ranking = Ranking();
    ASSERT_TRUE(ranking && ranking->isMenu);
    // The stored rank sits in the last row with 25 places above it, so index 0 shows 3790 - 25 =
    // 3765.
    ASSERT_EQ(ranking->allLeaders.size(), 26u);
    EXPECT_EQ(ranking->allLeaders[25]->placeCounter->label->text(), "#3790");
    EXPECT_EQ(ranking->allLeaders[0]->placeCounter->label->text(), "#3765");
    // Looking at the page must not store a player rank; the path after a win does.
    EXPECT_FALSE(engine::Prefs::HasKey(lb::Leaderboard::PlayerRankKey));

    auto tab = [this](const char* name) { return PageChild(name)->GetComponent<engine::RectTransform>()->anchoredPosition(); };
    // The chosen tab sits at -265 and the other at -300. Leagues is pressed first, so the second
    // row also proves the way back.
    const struct {
        const char* press;
        bool rankingShown;
        float rankingY, leaguesY;
    } switches[] = {{"LeaguesTab", false, -300, -265}, {"RankingTab", true, -265, -300}};
    for (const auto& s : switches) {
        PressPage(s.press);
        EXPECT_FLOAT_EQ(tab("RankingTab").x, -562.5f);
        EXPECT_FLOAT_EQ(tab("RankingTab").y, s.rankingY) << s.press;
        EXPECT_FLOAT_EQ(tab("LeaguesTab").x, 562.5f);
        EXPECT_FLOAT_EQ(tab("LeaguesTab").y, s.leaguesY) << s.press;
        EXPECT_EQ(PageChild("Ranking")->activeSelf(), s.rankingShown);
        EXPECT_EQ(PageChild("Leagues")->activeSelf(), !s.rankingShown);
    }

    // Leaves the page on Leagues, which gives the last check of this test its meaning: reopening
    // returns to Ranking.
    PressPage("LeaguesTab");
    for (int i = 0; i < 6; ++i) {
        engine::GameObject* row = PageChild("Leagues/League" + std::to_string(i));
        ASSERT_TRUE(row);
        auto* item = row->GetComponent<lb::LeagueUiItem>();
        EXPECT_FLOAT_EQ(item->layoutElement->preferredHeight, i == 1 ? 150.0f : 100.0f) << i;
        EXPECT_EQ(item->spriteSelected->activeSelf(), i == 1);
        if (i == 1) {
            EXPECT_EQ(item->startingCount->text(), "210");
        }
    }

    PressPage("CloseButton");
    EXPECT_FALSE(Page()->activeSelf());
    EXPECT_FALSE(blocker->activeSelf());

    // League names and the player's name follow the locale.
    ASSERT_TRUE(LocalizationManager::SetSelectedLocale("tr"));
    hub->leaderboardButton->GetComponent<engine::Button>()->onClick();
    EXPECT_EQ(PageChild("Header/Name")->GetComponent<engine::Text>()->text(), "G\xC3\xBCm\xC3\xBC\xC5\x9F");
    EXPECT_EQ(ranking->allLeaders[25]->username->text(), "SEN");
    EXPECT_TRUE(PageChild("Ranking")->activeSelf());
}

TEST_F(LeaderboardScene, AStoredLeagueWithNoLeagueShowsTheFirstOnThePage) {
    engine::Prefs::SetInt("leagueIndex", 17);
    Load();
    // Capturing starts after Load, so the count covers just the message from opening the page.
    engine::LogCapture log;
    hub->leaderboardButton->GetComponent<engine::Button>()->onClick();
    EXPECT_EQ(PageChild("Header/Name")->GetComponent<engine::Text>()->text(), "Bronze");
    EXPECT_EQ(log.Count("leagueIndex 17"), 1u);
}

TEST_F(LeaderboardScene, AfterNextLevelTheNewScenesControllerIsTheInstance) {
    Load();
    lb::Leaderboard* first = lb::Leaderboard::Instance.get();
    ASSERT_TRUE(first);
    GameManager::Instance->NextLevel();
    Frames(6);
    lb::Leaderboard* next = lb::Leaderboard::Instance.get();
    ASSERT_TRUE(next);
    // hub still holds the pointer from the first scene, so it is compared by address and not
    // dereferenced.
    EXPECT_NE(UIManager::Instance.get(), hub);
    EXPECT_EQ(engine::FindObjectsOfType<lb::Leaderboard>(true).size(), 1u);
    // Sharing a scene with the new UIManager shows that the controller did not survive from the
    // scene before.
    EXPECT_EQ(next->gameObject()->scene(), UIManager::Instance->gameObject()->scene());
}

}  // namespace
