// The win page's claims in the real scene: one claim per page, the multiplied video that pays the
// frozen amount or nothing, the free claim of the first level and the hot list from the remote.
#include <gtest/gtest.h>

#include <string>

#include "ads/HotRvButtonModel.h"
#include "engine/ui/Graphic.h"
#include "rewards/WinUIController.h"
#include "runner/CoinExplotion.h"
#include "tests/rewards/RewardsSceneFixture.h"

namespace {

constexpr const char* kSecond = "WinPage/SecondPage/";

class WinClaims : public RewardsScene {
protected:
    // The win page after its reveal.
    WinUIController* OpenWinPage() {
        hub->OpenWinUi();
        Frames(60 + 160);
        auto* w = hub->_winUI->GetComponent<WinUIController>();
        EXPECT_TRUE(w && w->_secondPage->activeSelf());
        return w;
    }
    // Presses a claim button whether or not the view shows it; refused when not interactable.
    bool Press(const std::string& name) {
        engine::Button* b = ButtonAt(std::string(kSecond) + name);
        if (!b || !b->interactable()) return false;
        b->onClick();
        return true;
    }
    bool Interactable(const std::string& name) {
        engine::Button* b = ButtonAt(std::string(kSecond) + name);
        return b && b->interactable();
    }
    static int Collected() {
        int n = 0;
        for (const auto& e : publisher::Analytics::TakeEvents()) n += e.name.find("RewardsCollected") != std::string::npos;
        return n;
    }
};

TEST_F(WinClaims, AMultipliedVideoFreezesTheAmountAndPaysItFromTheMultiplyButton) {
    engine::Prefs::SetInt("Level", 3);
    Load();
    WinUIController* win = OpenWinPage();
    ASSERT_TRUE(win);
    publisher::Analytics::TakeEvents();
    publisher::AdCard::SetRewardedOutcome(publisher::RewardedOutcome::Succeed);
    ASSERT_TRUE(Press("MultiplyButton/Regular"));
    const int frozen = win->rewardedCoin;
    EXPECT_GT(frozen, 0);
    EXPECT_FALSE(Interactable("ClaimButton"));
    EXPECT_FALSE(Press("ClaimButton"));
    EXPECT_EQ(OpenCallsFor("level_win_mfzs"), 1u);
    FinishVideo();
    auto* burst = CoinExplotion::Instance.get();
    ASSERT_TRUE(burst);
    EXPECT_TRUE(burst->pasif);
    EXPECT_EQ(burst->money, frozen);
    EXPECT_EQ(win->rewardedCoin, frozen);
    // From the multiply button, not from the plain claim.
    const engine::Vector3 from = burst->startPos->position(), want = win->_rewardCoinStartPos->position();
    EXPECT_NEAR(from.x, want.x, 1e-3f);
    EXPECT_NEAR(from.y, want.y, 1e-3f);
    EXPECT_GT(from.y, win->_normalCoinStartPos->position().y);
    EXPECT_EQ(Collected(), 1);
    // Paid: no claim of the page takes a press any more.
    Frames(30);
    for (const char* b : {"ClaimButton", "MultiplyButton/Regular", "MultiplyButton/Hot", "FreeButton"}) EXPECT_FALSE(Interactable(b)) << b;
}

TEST_F(WinClaims, AFailedVideoPaysNothingAndOpensThePlainClaimAgain) {
    engine::Prefs::SetInt("Level", 3);
    Load();
    WinUIController* win = OpenWinPage();
    publisher::AdCard::SetRewardedOutcome(publisher::RewardedOutcome::Fail);
    ASSERT_TRUE(Press("MultiplyButton/Regular"));
    const int frozen = win->rewardedCoin;
    FinishVideo();
    Frames(10);
    auto* burst = CoinExplotion::Instance.get();
    ASSERT_TRUE(burst);
    EXPECT_FALSE(burst->pasif);
    EXPECT_EQ(Collected(), 0);
    EXPECT_TRUE(Interactable("ClaimButton"));
    // The marker stays stopped: a second try asks for the same amount.
    Frames(60);
    EXPECT_EQ(win->rewardedCoin, frozen);
    ASSERT_TRUE(Press("ClaimButton"));
    EXPECT_TRUE(burst->pasif);
    EXPECT_EQ(burst->money, win->normalCoin);
}

TEST_F(WinClaims, ThePlainClaimLocksTheMultipliedOnesAndOpensGameWinOnce) {
    engine::Prefs::SetInt("Level", 3);
    Load();
    WinUIController* win = OpenWinPage();
    ASSERT_TRUE(Press("ClaimButton"));
    for (const char* b : {"ClaimButton", "MultiplyButton/Regular", "MultiplyButton/Hot", "FreeButton"}) EXPECT_FALSE(Interactable(b)) << b;
    EXPECT_EQ(OpenCallsFor("level_win_mfzs"), 0u);
    // Pressed anyway (the lock is the buttons'), a multiplied claim still asks for nothing.
    win->ClickRewardedButton();
    win->ClickNormalFreeButton();
    win->ClickNormalClaim();
    Frames(70);
    EXPECT_EQ(OpenCallsFor("game_win"), 1u);
    EXPECT_EQ(OpenCallsFor("level_win_mfzs"), 0u);
    EXPECT_EQ(CoinExplotion::Instance->money, win->normalCoin);
}

TEST_F(WinClaims, TheFirstLevelsFreeClaimPaysTheMultipliedAmountWithoutAnAd) {
    engine::Prefs::SetInt("Level", 0);
    Load();
    WinUIController* win = OpenWinPage();
    EXPECT_EQ(win->normalCoin, 25);
    EXPECT_TRUE(Find(std::string(kSecond) + "FreeButton")->activeSelf());
    EXPECT_FALSE(Find(std::string(kSecond) + "MultiplyButton")->activeSelf());
    publisher::AdCard::TakeShown();
    ASSERT_TRUE(Press("FreeButton"));
    EXPECT_GE(win->rewardedCoin, 50);
    EXPECT_EQ(win->_rewardedNormalCoinText->text(), "+" + std::to_string(win->rewardedCoin));
    EXPECT_EQ(CoinExplotion::Instance->money, win->rewardedCoin);
    Frames(30);
    EXPECT_EQ(OpenCalls(), 0u);
    EXPECT_TRUE(publisher::AdCard::TakeShown().empty());
}

TEST_F(WinClaims, AHotFirstThresholdOfZeroPutsTheHotBarAndListInUse) {
    Remote("I_RV_REWARDMULTIPLIER_HOT_FIRSTTHRESHOLD", 0);
    Remote("S_RV_REWARDMULTIPLIER_HOT_MULTIPLIERS", "3_3_3_3_3_3_3");
    engine::Prefs::SetInt("Level", 3);
    Load();
    WinUIController* win = OpenWinPage();
    EXPECT_TRUE(win->hotMultiplierBar->activeSelf());
    EXPECT_FALSE(win->defaultMultiplierBar->activeSelf());
    EXPECT_EQ(win->multipliersArray, (std::vector<int>{3, 3, 3, 3, 3, 3, 3}));
    EXPECT_EQ(win->_rewardedCoinText.get(), win->hotRvCoinText.get());
    EXPECT_EQ(win->rewardedCoin, 3 * win->normalCoin);
    EXPECT_EQ(win->hotRvCoinText->text(), "+" + std::to_string(3 * win->normalCoin));
    EXPECT_FLOAT_EQ(win->_multiplierTextTransformArray[3]->fontSizeMax, 48 * 1.38f);
}

}  // namespace
