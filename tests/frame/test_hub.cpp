#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "engine/PrefStore.h"
#include "engine/Prefs.h"
#include "engine/ui/Graphic.h"
#include "frame/UIManager.h"
#include "platform/publisher/Config.h"
#include "tests/engine/EngineFixture.h"

namespace {

class HubTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Prefs::UseStore(std::make_unique<engine::MemoryPrefStore>());
        publisher::Config::Reset();
    }
};

struct FirstPriceCase {
    double multiplier;
    int price;
};
class FirstPrice : public HubTest, public ::testing::WithParamInterface<FirstPriceCase> {};

// On the second level the first price leaves 5 x r coins, r rounded half to even, never below 0.
TEST_P(FirstPrice, LeavesFiveTimesTheRoundedShareAndRunsOnce) {
    publisher::Config::Set("F_PIECE_MULTIPLIER", GetParam().multiplier);
    publisher::Config::MakeReady();
    engine::Prefs::SetInt("Level", 1);
    engine::Prefs::SetInt("Coin", 100);
    auto* hub = engine::GameObject::Create("Canvas")->AddComponent<UIManager>();
    hub->AdjustChestCoinTexts();
    EXPECT_EQ(engine::Prefs::GetInt("ChestCoin"), GetParam().price);
    EXPECT_EQ(engine::Prefs::GetInt("FirstChestBuy"), 1);
    engine::Prefs::SetInt("Coin", 500);
    hub->AdjustChestCoinTexts();
    EXPECT_EQ(engine::Prefs::GetInt("ChestCoin"), GetParam().price);
}

INSTANTIATE_TEST_SUITE_P(Cases, FirstPrice,
                         ::testing::Values(FirstPriceCase{1.0, 55}, FirstPriceCase{1.5, 30}, FirstPriceCase{0.5, 80},
                                           FirstPriceCase{2.5, 0}));

struct AddCase {
    int coins;
    long long amount;
    int expected;
};
class WalletAdd : public ::testing::TestWithParam<AddCase> {};

TEST_P(WalletAdd, SaturatesInsteadOfWrapping) {
    EXPECT_EQ(UIManager::SaturatedAdd(GetParam().coins, GetParam().amount), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, WalletAdd,
                         ::testing::Values(AddCase{10, 5, 15}, AddCase{10, -25, -15}, AddCase{INT_MAX - 3, 10, INT_MAX},
                                           AddCase{INT_MIN + 2, -10, INT_MIN}));

TEST_F(HubTest, AddCoinUpdatesTheWalletAndItsText) {
    engine::Prefs::SetInt("Coin", INT_MAX - 1);
    auto* go = engine::GameObject::Create("Canvas");
    auto* hub = go->AddComponent<UIManager>();
    hub->coinText = engine::GameObject::Create("CoinText")->AddComponent<engine::Text>();
    hub->AddCoin(10);
    EXPECT_EQ(engine::Prefs::GetInt("Coin"), INT_MAX);
    EXPECT_EQ(hub->coinText->text(), std::to_string(INT_MAX));
}

TEST_F(HubTest, RateSumsThePartBonusesAndTwiceTheRateLevel) {
    engine::Prefs::SetInt("1Parca1Rate", 3);
    engine::Prefs::SetInt("1Parca3Rate", 2);
    engine::Prefs::SetInt("RateLevel", 4);
    engine::Prefs::SetInt("2Parca1Rate", 50);  // another weapon's
    EXPECT_EQ(UIManager::GetRate(0), 13);
    EXPECT_EQ(UIManager::GetRateWithoutExtra(0), 5);
    engine::Prefs::SetInt("1Parca2Range", 4);
    engine::Prefs::SetInt("1Parca4Range", 6);
    EXPECT_EQ(UIManager::GetRange(0), 10);
}

}  // namespace
