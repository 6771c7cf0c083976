#pragma once
// The level-complete reward screen on the win page. So far the plain reward: its amount with the
// best-score bonus, and the plain claim that starts the coin burst.
#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace engine {
class Text;
}

class WinUIController : public engine::Component {
public:
    int normalCoin = 0;
    int rewardedCoin = 0;
    engine::Ref<engine::Text> _normalCoinText;
    engine::Ref<engine::Text> BestSCoreText;
    engine::Ref<engine::Transform> _normalCoinStartPos, _rewardCoinStartPos;

    void Start() override;

    // The plain reward of level index L reaching block `blockMultiplier`.
    static int NormalCoinFor(int level, int blockMultiplier);
    void ClickNormalClaim();
    void LogRewardCollectedCheckpoint();

private:
    engine::Routine GameWinAdLater();
    bool claimed_ = false;
};
