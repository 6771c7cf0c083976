#pragma once
// The pre-run page: fire-rate and income upgrades bought with coins or a rewarded video. Each
// purchase raises the level, the count by 2 and the next price.
#include <string>
#include <vector>

#include "engine/GameObject.h"

namespace engine {
class Text;
}

class UpgradeSystem : public engine::Component {
public:
    static engine::Ref<UpgradeSystem> Instance;

    engine::Ref<engine::GameObject> _openPowerObject, _closePowerObject, _rewardedPowerObject;
    engine::Ref<engine::GameObject> _openIncomeObject, _closeIncomeObject, _rewardedIncomeObject;
    std::vector<engine::Ref<engine::Text>> _powerCountTextArray, _incomeCountTextArray;
    std::vector<engine::Ref<engine::Text>> _powerPriceTextArray, _incomePriceTextArray;
    bool _buyablePower = false;
    bool _buyableIncome = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void BuyPower();
    void BuyIncome();
    void ClickBuyPowerRewarded();
    void ClickBuyIncomeRewarded();
    void BuyPowerRewarded();
    void BuyIncomeRewarded();
    void GoRunner();
    void Refresh();
    void RefreshAll();

    // What the price grows by when the level becomes `level`.
    static int PriceStep(int level);

private:
    // One upgrade's stored keys.
    struct Keys {
        const char* level;
        const char* price;
        const char* count;
    };
    static constexpr Keys kRate{"RateLevel", "RatePrice", "RateCount"};
    static constexpr Keys kIncome{"IncomeLevel", "IncomePrice", "IncomeCount"};
    static void Raise(const Keys& keys);
    bool BuyWithCoins(const Keys& keys, bool buyable);
    void RefreshOne(const Keys& keys, engine::GameObject* open, engine::GameObject* closedState, engine::GameObject* rewarded, bool& buyable,
                    const std::vector<engine::Ref<engine::Text>>& levelTexts, const std::vector<engine::Ref<engine::Text>>& priceTexts);
};
