// The end of a level in the real "BaseLevel": the revive countdown, the win page's plain reward and
// claim, the coin burst and the hand-over to the next level.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/EventsManager.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "frame/CameraController.h"
#include "frame/GameManager.h"
#include "frame/ObjectPooler.h"
#include "frame/UIManager.h"
#include "platform/native/DesktopNative.h"
#include "platform/publisher/AdCard.h"
#include "platform/publisher/Analytics.h"
#include "platform/publisher/Config.h"
#include "rewards/WinUIController.h"
#include "runner/CoinExplotion.h"
#include "runner/FinalManager.h"
#include "runner/FinalParca.h"
#include "runner/PlayerController.h"
#include "runner/ReviewUI.h"
#include "tests/engine/EngineFixture.h"
#include "tests/support/GameScenes.h"

namespace {

// Runs the end of a level in the loaded BaseLevel scene, from the revive, fail and win pages to
// the claim, the coin burst and the next level, with the unlock and rank steps between them. Tests
// write preferences or config first, call Load, then press the page methods and step frames at 60
// a second. Results are read back from preferences, active pages, analytics events and recorded
// native calls. Those stores are shared by the process, so the fixture resets them around each
// test.
struct CoinCase {
    int level;
    int block;
    int coins;
};

// Level 0 pays a flat 25 whatever the block, and levels 1 and 4 pay 100 when no block was reached.
// Level 12 at block 3 gives 195, the base of the best-score win below. The largest int as level
// must stop at the largest int and not wrap round to a negative reward.
TEST(WinReward, PlainRewardByLevelAndBlock) {
    for (CoinCase c : {CoinCase{0, 0, 25}, CoinCase{0, 7, 25}, CoinCase{12, 3, 195}, CoinCase{4, 0, 100}, CoinCase{5, 2, 155},
                       CoinCase{1, 0, 100}, CoinCase{2147483647, 0, 2147483647}})
        EXPECT_EQ(WinUIController::NormalCoinFor(c.level, c.block), c.coins) << c.level << " " << c.block;
}

// The step is taken off the rank and the result is kept between 1 and 999999. So 3 - 5 = -2
// becomes 1, 4000 - 15 gives 3985, and 1200000 - 5 = 1199995 is cut to 999999.
TEST(RankStep, TheRankNeverFallsBelowOne) {
    EXPECT_EQ(UIManager::NextRank(3, 5), 1);
    EXPECT_EQ(UIManager::NextRank(2, 1), 1);
    EXPECT_EQ(UIManager::NextRank(4000, 15), 3985);
    EXPECT_EQ(UIManager::NextRank(1200000, 5), 999999);
}

class EndOfLevelScene : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testsupport::SetUpGameScenes();
        publisher::AdCard::ResetForTests();
        native_ = native::DesktopNative::Install();
        // Taking the events empties the list, so anything reported during set-up is not counted by
        // a test.
        publisher::Analytics::TakeEvents();
    }
    // The scene goes first, while the native runtime is still installed for whatever its objects
    // do on the way out. The runtime is then detached before the fixture drops its own reference.
    void TearDown() override {
        EngineTest::TearDown();
        publisher::AdCard::ResetForTests();
        native::JavaRuntime::Install(nullptr);
        native_.reset();
        testsupport::TearDownGameScenes();
    }
    // May be called several times in one test. EventsManager is created once and outlives scene
    // loads, while hub and stage are read again because each load brings new ones. Preferences
    // that matter at start-up must be set before this call. A failed ASSERT leaves this function
    // and not the calling test.
    void Load() {
        {
            engine::BuildScope scope;
            if (!EventsManager::Instance) engine::DontDestroyOnLoad(engine::GameObject::Create("EventsManager")->AddComponent<EventsManager>()->gameObject());
        }
        engine::SceneManager::LoadSceneNow("BaseLevel");
        Frames(6);
        hub = UIManager::Instance.get();
        stage = FinalManager::Instance.get();
        ASSERT_TRUE(hub && stage && hub->_winUI && hub->_revievObject && hub->_failUI);
    }
    // Reading empties the event list, so the result counts the reports since the previous read. A
    // 0 after a 1 means that nothing new was reported, not that the first report vanished.
    static int EndOfLevelReports() {
        int n = 0;
        for (auto& e : publisher::Analytics::TakeEvents()) n += e.name == "EndOfLevel" ? 1 : 0;
        return n;
    }
    // Counts over the whole record of native calls and removes nothing, so an unchanged total
    // after a second click means that no further ad was opened.
    std::size_t OpenCallsFor(const std::string& slot) const {
        std::size_t count = 0;
        for (const auto& c : native_->CallsOf("openAd"))
            if (!c.args.empty() && c.args[0].text == slot) ++count;
        return count;
    }
    // Shows the win page as the rank step would.
    WinUIController* OpenWinPage() {
        hub->OpenWinUi();
        Frames(60);
        EXPECT_TRUE(hub->_winUI->activeSelf());
        return hub->_winUI->GetComponent<WinUIController>();
    }
    UIManager* hub = nullptr;
    FinalManager* stage = nullptr;
    std::shared_ptr<native::DesktopNative> native_;
};

TEST_F(EndOfLevelScene, ThePagesCarryTheirTextsAndTheBurstItsFan) {
    Load();
    EXPECT_FALSE(hub->_revievObject->activeSelf());
    EXPECT_FALSE(hub->_winUI->activeSelf());
    EXPECT_FALSE(hub->_failUI->activeSelf());
    EXPECT_FALSE(hub->_waeponProgressUI->activeSelf());
    EXPECT_FALSE(hub->alwaysShowNewSkinUi);
    auto* review = hub->_revievObject->GetComponent<ReviewUI>();
    ASSERT_TRUE(review && review->_reviewText);
    EXPECT_EQ(review->_reviewText->text(), "3");
    auto* burst = hub->_winUI->GetComponent<CoinExplotion>();
    ASSERT_TRUE(burst);
    ASSERT_EQ(burst->dagilma.size(), 12u);
    EXPECT_EQ(burst->endPos.get(), hub->moneyImage->transform());
    // The burst flies to the money counter from twelve spread points, none of which may lie below
    // the start. The small negative limit allows for float rounding.
    EXPECT_EQ(burst->easeType, engine::Ease::OutQuad);
    EXPECT_FALSE(burst->meta);
    const engine::Vector3 start = burst->startPos->position();
    for (auto& p : burst->dagilma) {
        const engine::Vector3 d = p->position() - start;
        EXPECT_GE(d.y, -1e-3f);
    }
}

// Read at 130, 190 and 250 frames, the text shows 2, 1 and 0. The page is still open at 0 and
// closes within the next 70 frames with one report. Declining after that must not end the level a
// second time.
TEST_F(EndOfLevelScene, TheCountdownReadsTwoOneZeroAndEndsTheLevelOnce) {
    Load();
    hub->OpenRevievObject();
    auto* review = hub->_revievObject->GetComponent<ReviewUI>();
    Frames(2 * 60 + 10);
    EXPECT_EQ(review->_reviewText->text(), "2");
    Frames(60);
    EXPECT_EQ(review->_reviewText->text(), "1");
    Frames(60);
    EXPECT_EQ(review->_reviewText->text(), "0");
    EXPECT_EQ(EndOfLevelReports(), 0);
    Frames(70);
    EXPECT_FALSE(hub->_revievObject->activeSelf());
    EXPECT_EQ(EndOfLevelReports(), 1);
    review->ClickNoThanks();
    EXPECT_EQ(EndOfLevelReports(), 0);
}

TEST_F(EndOfLevelScene, DecliningAtOneEndsTheLevelOnceAndTheCountdownNotAgain) {
    Load();
    hub->OpenRevievObject();
    auto* review = hub->_revievObject->GetComponent<ReviewUI>();
    Frames(3 * 60 + 10);
    ASSERT_EQ(review->_reviewText->text(), "1");
    review->ClickNoThanks();
    EXPECT_FALSE(hub->_revievObject->activeSelf());
    // Five more seconds go well past the point where the countdown would have ended. One report in
    // total shows that declining stopped it.
    Frames(5 * 60);
    EXPECT_EQ(EndOfLevelReports(), 1);
}

// The two outcomes differ: Unavailable leaves the countdown running, while Fail leaves it stopped.
// Ten seconds later the page is still waiting and nothing has been reported, so declining is what
// ends the level, and a second press adds no second report.
TEST_F(EndOfLevelScene, AFailedReviveVideoLeavesThePageWaitingUntilDeclined) {
    Load();
    hub->OpenRevievObject();
    auto* review = hub->_revievObject->GetComponent<ReviewUI>();
    // No video: nothing changes and the count goes on.
    publisher::AdCard::SetRewardedOutcome(publisher::RewardedOutcome::Unavailable);
    Frames(30);
    review->ClickContinueRewardedButton();
    EXPECT_FALSE(review->stopped);
    publisher::AdCard::SetRewardedOutcome(publisher::RewardedOutcome::Fail);
    review->ClickContinueRewardedButton();
    EXPECT_TRUE(review->stopped && review->durdurSayac);
    Frames(10 * 60);
    EXPECT_TRUE(hub->_revievObject->activeSelf());
    EXPECT_EQ(EndOfLevelReports(), 0);
    review->ClickNoThanks();
    review->ClickNoThanks();
    Frames(60);
    EXPECT_EQ(EndOfLevelReports(), 1);
}

// The saved counter of 3 makes this the fourth best-score win. The third segment stands for block
// 3, so at level 12 the plain reward is 195; half as much again is 292.5, cut to 292.
TEST_F(EndOfLevelScene, TheFourthBestScoreWinPaysHalfAgainAndTheClaimStartsTheBurst) {
    engine::Prefs::SetInt("Level", 12);
    engine::Prefs::SetInt("BestScoreSayac", 3);
    Load();
    stage->ReachBlock(stage->_finalSegmentsList[2].get());
    hub->BestScore = true;
    WinUIController* win = OpenWinPage();
    ASSERT_TRUE(win);
    EXPECT_EQ(win->normalCoin, 292);
    EXPECT_EQ(win->_normalCoinText->text(), "+292");
    EXPECT_EQ(win->BestSCoreText->text(), "Best Score");
    EXPECT_EQ(engine::Prefs::GetInt("BestScoreSayac", 0), 4);

    // Game time is frozen, yet the ad opens between 50 and 70 frames after the claim, so that wait
    // does not run on scaled time. The second claim must open no other ad.
    engine::Time::SetTimeScale(0);
    win->ClickNormalClaim();
    auto* burst = CoinExplotion::Instance.get();
    ASSERT_TRUE(burst);
    EXPECT_TRUE(burst->pasif);
    EXPECT_EQ(burst->money, 292);
    Frames(50);
    EXPECT_EQ(OpenCallsFor("game_win"), 0u);
    Frames(20);
    EXPECT_EQ(OpenCallsFor("game_win"), 1u);
    win->ClickNormalClaim();
    Frames(70);
    EXPECT_EQ(OpenCallsFor("game_win"), 1u);
}

TEST_F(EndOfLevelScene, TheBurstCreditsOnceAtTheFirstArrivalThenTheNextLevel) {
    engine::Prefs::SetInt("Level", 3);
    engine::Prefs::SetInt("Coin", 1000);
    engine::Prefs::SetFloat("CoinF", 10.5f);
    Load();
    OpenWinPage();
    auto* burst = CoinExplotion::Instance.get();
    burst->AddMoneyExplotion(burst->startPos->position(), 250);
    // A burst is already under way, so this second request is ignored: the amount stays at 250 and
    // no more than twelve coins are made.
    burst->AddMoneyExplotion(999);
    EXPECT_EQ(burst->money, 250);
    ASSERT_EQ(burst->moneyList.size(), 12u);
    // Nothing before the first coin arrives; all of it once the first has, before the last.
    int f = 0;
    // Steps one frame at a time until the first coin arrives, checking before each step that the
    // balance has not moved. The limit of 120 frames ends the loop if no coin ever arrives. The
    // whole 250 is then credited at once: 1000 becomes 1250 and 10.5 becomes 260.5.
    for (; f < 120 && burst->cikanSayi == 0; ++f) {
        EXPECT_EQ(engine::Prefs::GetInt("Coin", 0), 1000);
        Frames(1);
    }
    ASSERT_GT(burst->cikanSayi, 0);
    EXPECT_LT(burst->cikanSayi, 12);
    EXPECT_EQ(engine::Prefs::GetInt("Coin", 0), 1250);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("CoinF", 0), 260.5f);
    // The other coins arrive within 20 frames and are destroyed, so their references read as
    // empty. The balance must stay at 1250, since later arrivals credit nothing.
    Frames(20);
    EXPECT_EQ(burst->cikanSayi, 12);
    for (auto& coin : burst->moneyList) EXPECT_FALSE(coin);
    EXPECT_EQ(engine::Prefs::GetInt("Coin", 0), 1250);
    Frames(60);
    EXPECT_EQ(engine::Prefs::GetInt("Level", 0), 4);
}

// No points means no coins, so no arrival could trigger the credit; it has to happen inside the
// call. The integer balance goes from 40 to 140, while CoinF starts unset and ends at 100. The
// next level must still follow.
TEST_F(EndOfLevelScene, ABurstWithNoSpreadPointsCreditsAtOnceAndGoesOn) {
    engine::Prefs::SetInt("Level", 2);
    engine::Prefs::SetInt("Coin", 40);
    Load();
    OpenWinPage();
    auto* burst = CoinExplotion::Instance.get();
    burst->dagilma.clear();
    burst->AddMoneyExplotion(burst->startPos->position(), 100);
    EXPECT_EQ(engine::Prefs::GetInt("Coin", 0), 140);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("CoinF", 0), 100.0f);
    Frames(60);
    EXPECT_EQ(engine::Prefs::GetInt("Level", 0), 3);
}

TEST_F(EndOfLevelScene, TheCharmPageTakesOverWhenANewLookIsDue) {
    engine::Prefs::SetInt("Level", 2);
    Load();
    OpenWinPage();
    // Set after the win page has opened and before the burst ends, since the choice between the
    // charm page and the next level comes after the burst. The level staying at 2 shows that the
    // next one was not started.
    hub->alwaysShowNewSkinUi = true;
    auto* burst = CoinExplotion::Instance.get();
    burst->dagilma.clear();
    burst->AddMoneyExplotion(10);
    Frames(60);
    EXPECT_TRUE(hub->_waeponProgressUI->activeSelf());
    EXPECT_FALSE(hub->_winUI->activeSelf());
    EXPECT_EQ(engine::Prefs::GetInt("Level", 0), 2);
}

// The first call decides the outcome. The repeated win and the later fail change nothing, so sname
// goes from 4 to 5 once and not to 6, and the play count rises by one.
TEST_F(EndOfLevelScene, TheWinOrTheFailShowsOnceAndTheWinCountsTheLevel) {
    engine::Prefs::SetInt("sname", 4);
    Load();
    hub->OpenWinUi();
    hub->OpenWinUi();
    hub->OpenFailUI();
    Frames(60);
    EXPECT_TRUE(hub->_winUI->activeSelf());
    EXPECT_FALSE(hub->_failUI->activeSelf());
    EXPECT_EQ(engine::Prefs::GetInt("sname", 0), 5);
    EXPECT_EQ(engine::Prefs::GetInt("PlayCountAfterLastWeapon", 0), 1);
}

TEST_F(EndOfLevelScene, TryAgainReloadsTheSameLevel) {
    engine::Prefs::SetInt("Level", 6);
    engine::Prefs::SetInt("sname", 6);
    Load();
    hub->OpenFailUI();
    Frames(60);
    ASSERT_TRUE(hub->_failUI->activeSelf());
    hub->ClickTryAgain();
    Frames(6);
    // After the reload hub still holds the old address. It is compared here and not followed,
    // because the object behind it went with the old scene. Both saved counters stay at 6, as a
    // retry does not advance the level.
    EXPECT_NE(UIManager::Instance.get(), hub);
    EXPECT_EQ(engine::Prefs::GetInt("Level", 0), 6);
    EXPECT_EQ(engine::Prefs::GetInt("sname", 0), 6);
}

TEST_F(EndOfLevelScene, WithTheLeaderboardOnAndNoPopupTheRankIsStoredAndTheWinOpens) {
    publisher::Config::Set("I_LEADERBOARD_OPEN", 1);
    publisher::Config::MakeReady();
    Load();
    hub->OpenLeaderBoardUi(false, true);
    const int rank = engine::Prefs::GetInt("Rank", 0);
    // The step taken off the rank varies, so the stored rank is held to ten allowed values, 3981
    // to 3990. The win page then opens without a further call.
    EXPECT_GE(rank, 3981);
    EXPECT_LE(rank, 3990);
    Frames(90);
    EXPECT_TRUE(hub->_winUI->activeSelf());
}

TEST_F(EndOfLevelScene, ABonusLevelThatDoesNotExistChangesNothing) {
    engine::Prefs::SetInt("CurrentBonusLevel", 3);
    Load();
    hub->ClickGoBonusLevel();
    Frames(3);
    // The same hub instance shows that no scene was loaded, since a load would have brought a new
    // one.
    EXPECT_EQ(UIManager::Instance.get(), hub);
}

}  // namespace

namespace {

// With the game running, closing the page does more than hide it: it sets showNewWeaponOnStart,
// stores a new rank and goes on to the win page by itself. Config must be ready before Load for
// the rank step to take part.
TEST_F(EndOfLevelScene, ClosingTheNewWeaponPageInARunTakesTheRankStepWithANewWeapon) {
    publisher::Config::Set("I_LEADERBOARD_OPEN", 1);
    publisher::Config::MakeReady();
    Load();
    GameManager::Instance->Running = true;
    hub->OpenNewWeaponUI();
    Frames(60);
    hub->CloseNewWeaponUI();
    EXPECT_EQ(engine::Prefs::GetInt("showNewWeaponOnStart", 0), 1);
    const int rank = engine::Prefs::GetInt("Rank", 0);
    EXPECT_GE(rank, 3981);
    EXPECT_LE(rank, 3990);
    Frames(90);
    EXPECT_FALSE(hub->_newWeaponPage->activeSelf());
    EXPECT_TRUE(hub->_winUI->activeSelf());
}

}  // namespace

namespace {

// Weapon 19 is the last of the 20 rows, so there is no further one to unlock. The saved level
// string must come through unchanged, while the pages still have to follow one another up to the
// win.
TEST_F(EndOfLevelScene, WithEveryWeaponOwnedTheUnlockAnimationLeadsThroughThePagesToTheWin) {
    engine::Prefs::SetInt("MaxWeapon", 19);
    engine::Prefs::SetInt("CurrentWeapon", 19);
    engine::Prefs::SetString("WeaponLevelString19", "5555");
    Load();
    GameManager::Instance->Running = true;
    stage->FinalWeaponScale();
    stage->CloseAltTaraf();
    // The display weapons' animator raises the page event 0.9 into its 1.5 s state.
    stage->EndWeaponAnimOpen();
    // Nine tenths of 1.5 s is 1.35 s, or 81 frames. The page must therefore be closed at frame 75
    // and open at frame 90.
    Frames(75);
    EXPECT_FALSE(hub->_newWeaponPage->activeSelf());
    Frames(15);
    ASSERT_TRUE(hub->_newWeaponPage->activeSelf());
    Frames(60);
    hub->CloseNewWeaponUI();
    Frames(90);
    EXPECT_TRUE(hub->_winUI->activeSelf());
    EXPECT_EQ(engine::Prefs::GetString("WeaponLevelString19", ""), "5555");
    EXPECT_EQ(engine::Prefs::GetInt("showNewWeaponOnStart", 0), 1);
}

// The offset is local to the player, so the view moves along with it: 14 units back on z and some
// way up.
TEST_F(EndOfLevelScene, TheFailViewStandsAboveAndBehindThePlayer) {
    Load();
    PlayerController* player = PlayerController::Instance.get();
    ASSERT_TRUE(player && player->failCamPos);
    EXPECT_EQ(player->failCamPos->parent(), player->transform());
    EXPECT_FLOAT_EQ(player->failCamPos->localPosition().z, -14.0f);
    EXPECT_GT(player->failCamPos->localPosition().y, 0.0f);
}

}  // namespace

namespace {

TEST_F(EndOfLevelScene, TheRunHoldsTheCoffeeBreakTriggerAndTenThrownCoins) {
    Load();
    engine::GameObject* adBreak = engine::GameObject::FindWithTag("AdBreak");
    ASSERT_TRUE(adBreak);
    EXPECT_FLOAT_EQ(adBreak->transform()->position().z, 20.0f);
    ASSERT_TRUE(ObjectPooler::Instance);
    auto ring = ObjectPooler::Instance->poolDictionary.find("ThrowMoney");
    ASSERT_NE(ring, ObjectPooler::Instance->poolDictionary.end());
    int coins = 0;
    // Empty references in the ring are skipped, so the ten counted are coins that exist.
    for (auto& ref : ring->second) coins += ref ? 1 : 0;
    EXPECT_EQ(coins, 10);
    EXPECT_TRUE(engine::Resources::HasTemplate("MoneyGet_VFX"));
}

}  // namespace

namespace {

struct InterCase {
    int level;
    int coffeeBreak;
    int placement;
    bool asked;
};

// In these cases the interstitial is asked for when the placement is 1, but with the coffee break
// on, level 40 is passed over while 34 is not. With it off, level 50 is asked. Placement 2 is not
// asked even at level 34.
TEST_F(EndOfLevelScene, TheBurstAsksForTheEndLevelInterstitialOnlyByItsRule) {
    for (InterCase c : {InterCase{40, 1, 1, false}, InterCase{34, 1, 1, true}, InterCase{50, 0, 1, true}, InterCase{34, 0, 2, false}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " coffee break " + std::to_string(c.coffeeBreak) + " placement " +
                     std::to_string(c.placement));
        publisher::Config::Set("I_COFFEE_BREAK", c.coffeeBreak);
        publisher::Config::Set("I_IS_PLACEMENT", c.placement);
        publisher::Config::MakeReady();
        engine::Prefs::SetInt("Level", 2);
        // Each win fills a quarter of the charm bar; a full one would open the charm page instead.
        engine::Prefs::DeleteKey("CurrentProgress");
        Load();
        OpenWinPage();
        // The rule reads "Level" when the step comes.
        engine::Prefs::SetInt("Level", c.level);
        auto* burst = hub->_winUI->GetComponent<CoinExplotion>();
        burst->dagilma.clear();
        int asked = 0;
        // The request is recognised by its log line. The sink holds a reference to asked, which
        // lives for one pass of the loop, so it must be removed before the pass ends.
        const int sink = engine::Debug::AddSink([&asked](const engine::LogLine& l) {
            asked += l.text.find("EndLevelInterstitial") != std::string::npos ? 1 : 0;
        });
        burst->AddMoneyExplotion(10);
        Frames(50);
        engine::Debug::RemoveSink(sink);
        EXPECT_EQ(asked, c.asked ? 1 : 0);
        // The level goes up by one in every case, so the step to the next level does not depend on
        // whether the ad was asked for.
        EXPECT_EQ(engine::Prefs::GetInt("Level", 0), c.level + 1);
    }
}

}  // namespace

namespace {

// The third key of each "EndOfLevel" report taken since the last call.
std::vector<std::string> BlocksReported() {
    std::vector<std::string> shown;
    for (auto& e : publisher::Analytics::TakeEvents())
        if (e.name == "EndOfLevel" && e.dims.size() == 3) shown.push_back(e.dims[2]);
    return shown;
}

// The reported block is the segment multiplier plus one: 3 is reported as "4", and no block counts
// as -1 and is reported as "0".
TEST_F(EndOfLevelScene, TheNewWeaponSequenceReportsTheBlockReachedOrMinusOne) {
    struct Case {
        int multiplier;  // of the block reached; -1: none
        const char* shown;
    };
    for (const Case& c : {Case{-1, "0"}, Case{3, "4"}}) {
        Load();
        GameManager::Instance->Running = true;
        stage->currentParca = engine::Ref<FinalParca>();
        if (c.multiplier >= 0) {
            FinalParca* block = nullptr;
            // Inactive blocks are searched too, and the first one that is not a gift box is taken.
            // Its multiplier is then overwritten, so it does not matter which block was found.
            for (FinalParca* p : engine::FindObjectsOfType<FinalParca>(true))
                if (!p->IsGiftBox) block = block ? block : p;
            ASSERT_NE(block, nullptr);
            block->segmentMultiplier = c.multiplier;
            stage->currentParca = block;
        }
        auto* player = engine::FindObjectOfType<PlayerController>();
        ASSERT_NE(player, nullptr);
        // Drops what was reported during Load, so the comparison sees the report of the new-weapon
        // sequence alone.
        publisher::Analytics::TakeEvents();
        player->StartNewWeaponSequence();
        Frames(70);
        EXPECT_EQ(BlocksReported(), std::vector<std::string>{c.shown}) << c.multiplier;
    }
}

TEST_F(EndOfLevelScene, TheNewWeaponClaimDrawsTheHubThroughTheRigCameraAndEquipStillTakesItsTap) {
    engine::Prefs::SetInt("Level", 3);  // no tap-to-play page over the others
    engine::Prefs::SetInt("sname", 3);
    Load();
    Frames(300);  // the loading screen
    GameManager::Instance->Running = true;
    auto* canvas = hub->GetComponent<engine::Canvas>();
    CameraController* rig = CameraController::Instance.get();
    ASSERT_TRUE(canvas && rig && rig->weaponCamera);
    auto* equip = hub->_newWeaponPage->GetComponentInChildren<engine::Button>(true);
    ASSERT_NE(equip, nullptr);
    auto* player = engine::FindObjectOfType<PlayerController>();
    ASSERT_NE(player, nullptr);
    player->StartNewWeaponSequence();
    Frames(55);
    EXPECT_EQ(canvas->renderMode, engine::RenderMode::ScreenSpaceOverlay) << "not before the claim step";
    // The page is opened directly after checking that the canvas is still an overlay 55 frames
    // into the sequence. The switch to the rig camera must follow within 15 frames and not come
    // sooner.
    hub->OpenNewWeaponUI();
    Frames(15);
    EXPECT_EQ(canvas->renderMode, engine::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(canvas->worldCamera.get(), rig->GetComponent<engine::Camera>());
    EXPECT_FLOAT_EQ(canvas->planeDistance, 6.71f);
    EXPECT_TRUE(rig->weaponCamera->activeSelf());
    auto* weaponCam = rig->weaponCamera->GetComponent<engine::Camera>();
    EXPECT_GT(weaponCam->depth, rig->GetComponent<engine::Camera>()->depth) << "the claimed weapon draws over the scene";
    Frames(50);
    // The page fills the rig camera's view as it filled the screen: EQUIP is where it was.
    const engine::Rect r = equip->GetComponent<engine::RectTransform>()->GetScreenRect();
    EXPECT_NEAR(r.center().x, 540, 1.0f);
    // Screen y is measured from the bottom here, so a point 1635 down a 1920-high screen lies at
    // 285. A wrong plane distance or camera would move or scale the button away from it.
    EXPECT_NEAR(r.center().y, 1920 - 1635, 1.0f);
    // Picking at the button's centre shows that nothing lies over it. The hit may be a child of
    // the button, such as its label, so the check accepts any descendant.
    engine::GameObject* top = engine::EventSystem::current()->Pick(r.center());
    EXPECT_TRUE(top && top->transform()->IsChildOf(equip->transform())) << (top ? top->name() : "nothing");
    // Press and release are fed in separate frames so that the event system sees a full tap. The
    // preference below is the same one CloseNewWeaponUI sets, which shows that the tap reached
    // EQUIP.
    engine::Input::FeedPointerDown(r.center());
    Frames(1);
    engine::Input::FeedPointerUp(r.center());
    Frames(2);
    EXPECT_EQ(engine::Prefs::GetInt("showNewWeaponOnStart", 0), 1);
}

}  // namespace
