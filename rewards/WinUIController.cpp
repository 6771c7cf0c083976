#include "rewards/WinUIController.h"

#include <cmath>

#include "ads/AnalyticsConstants.h"
#include "ads/EventsManager.h"
#include "ads/platform/AdManager.h"
#include "engine/Debug.h"
#include "engine/Math.h"
#include "engine/Prefs.h"
#include "engine/ui/Graphic.h"
#include "frame/GameManager.h"
#include "frame/UIManager.h"
#include "runner/CoinExplotion.h"
#include "runner/FinalManager.h"

int WinUIController::NormalCoinFor(int level, int blockMultiplier) {
    if (level == 0) return 25;
    // In 64 bits: a damaged stored level must not overflow the reward.
    const long long coins = static_cast<long long>(level / 5) * 25 + 15LL * blockMultiplier + 100;
    return engine::Mathf::SaturateToInt(static_cast<double>(coins));
}

void WinUIController::Start() {
    const int level = engine::Prefs::GetInt("Level", 0);
    const int block = FinalManager::Instance ? FinalManager::Instance->GetCurrentParcaOffset() : 0;
    normalCoin = NormalCoinFor(level, block);
    if (UIManager* hub = UIManager::Instance.get(); hub && hub->BestScore) {
        const int wins = engine::Prefs::GetInt("BestScoreSayac", 0) + 1;
        engine::Prefs::SetInt("BestScoreSayac", wins);
        if (wins >= 4) {
            normalCoin = engine::Mathf::SaturateToInt(std::trunc(static_cast<double>(normalCoin) * 1.5));
            if (BestSCoreText) BestSCoreText->SetText("Best Score");
        }
    }
    if (_normalCoinText) _normalCoinText->SetText("+" + std::to_string(normalCoin));
}

void WinUIController::ClickNormalClaim() {
    // The burst takes one amount per level; a second press must not ask for a second advert.
    if (claimed_) return;
    claimed_ = true;
    CoinExplotion* burst = CoinExplotion::Instance.get();
    if (burst && _normalCoinStartPos) burst->AddMoneyExplotion(_normalCoinStartPos->position(), normalCoin);
    else if (burst) burst->AddMoneyExplotion(normalCoin);
    else engine::Debug::LogWarning("WinUIController: no coin burst; the claim is not paid");
    LogRewardCollectedCheckpoint();
    StartCoroutine(GameWinAdLater());
}

engine::Routine WinUIController::GameWinAdLater() {
    co_await engine::WaitForSecondsRealtime(1.0f);
    ZQTOOL::AdManager::Instance().OpenAd(ZQTOOL::ADNAME::game_win);
}

void WinUIController::LogRewardCollectedCheckpoint() {
    const int n = (GameManager::Instance ? GameManager::Instance->GameLevel : 0) + 1;
    if (n <= 4) EventsManager::LogCheckpoint(AnalyticsConstants::ComposeLevelCheckpointId(n, "RewardsCollected"));
}
