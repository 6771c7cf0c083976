/*
 * Checks the wallets, area count, earning rate and speed-up of FactoryManager, and the drag limits
 * that FactoryCamera takes from it. Money is held in two Prefs, CoinF with its fraction and Coin
 * as a whole number, and ChangeMoney writes both. Opening the hall resets CoinF from Coin, so a
 * test that needs a certain CoinF writes it after MakeHall. Switching the hall object off closes
 * the visit, which sends the closing events and stores the login date.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/render/Camera.h"
#include "frame/EventManager.h"
#include "tests/rewards/FactoryFixture.h"

namespace {

// coinF is the wallet before the call, and the two After fields are what both Prefs must hold
// after it.
struct WalletCase {
    const char* name;
    float coinF;
    bool adding;
    float amount;
    bool paid;
    float coinFAfter;
    int coinAfter;
};

class ChangeMoneyRule : public FactoryTest, public ::testing::WithParamInterface<WalletCase> {};

TEST_P(ChangeMoneyRule, MovesBothWalletsOrNeither) {
    const WalletCase& c = GetParam();
    FactoryManager* f = MakeHall();
    // Written after MakeHall, since opening would replace it with the value of Coin.
    engine::Prefs::SetFloat("CoinF", c.coinF);
    // No paid row ends with 7, so a Coin still at 7 shows that a refused spend left it alone.
    engine::Prefs::SetInt("Coin", 7);
    EXPECT_EQ(f->ChangeMoney(c.adding, c.amount), c.paid);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("CoinF"), c.coinFAfter);
    EXPECT_EQ(engine::Prefs::GetInt("Coin"), c.coinAfter);
}

// An earning is added whole: 10.4 + 0.4 gives 10.8 and Coin 10, and Coin stops at 2147483647 while
// CoinF goes on. A spend must be covered in full but takes only the whole part: 150.7 is refused
// at 150.5, and at 151 it takes 150 and leaves 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChangeMoneyRule,
    ::testing::Values(WalletCase{"AddSaturatesTheIntWallet", 2147483000.0f, true, 10000, true, 2147493000.0f, 2147483647},
                      WalletCase{"AddKeepsTheFraction", 10.4f, true, 0.4f, true, 10.8f, 10},
                      WalletCase{"SpendAllLeavesZero", 150, false, 150, true, 0, 0},
                      WalletCase{"SpendAboveTheFloatIsRefused", 150.5f, false, 150.7f, false, 150.5f, 7},
                      WalletCase{"SpendTakesTheWholePart", 151, false, 150.7f, true, 1, 1},
                      WalletCase{"FreeSpendAlwaysPays", 0, false, 0, true, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// CoinF goes 10.4, 10.8, 11.2, 11.6, 12.0 and Coin is its whole part each time. Cutting every
// earning to an integer on its own would leave Coin at 10.
TEST_F(FactoryTest, SmallEarningsAddUpInTheFloatWallet) {
    FactoryManager* f = MakeHall();
    engine::Prefs::SetFloat("CoinF", 10);
    std::vector<int> coins;
    for (int i = 0; i < 5; ++i) {
        f->ChangeMoney(true, 0.4f);
        coins.push_back(engine::Prefs::GetInt("Coin"));
    }
    EXPECT_EQ(coins, (std::vector<int>{10, 10, 11, 11, 12}));
    EXPECT_EQ(f->coinText->text(), "12.0");
}

// The stored 0.9 is dropped because Coin is the wallet that counts at opening.
TEST_F(FactoryTest, OpeningResetsTheFloatWalletFromCoin) {
    engine::Prefs::SetInt("Coin", 10);
    engine::Prefs::SetFloat("CoinF", 10.9f);
    FactoryManager* f = MakeHall();
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("CoinF"), 10.0f);
    EXPECT_EQ(f->coinText->text(), "10");
    EXPECT_EQ(FactoryManager::instance, f);
    const auto events = publisher::Analytics::TakeEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "Factory_Enter");
}

TEST_F(FactoryTest, ClosingSendsTheFourFactoryEventsAndTheLoginDate) {
    engine::Prefs::SetInt("Level", 3);
    engine::Prefs::SetInt("Coin", 500);
    FactoryManager* f = MakeHall();
    f->ChangeMoney(false, 120);
    Frames(30);
    // Throws away what opening sent, so the count of four below covers closing alone.
    publisher::Analytics::TakeEvents();
    f->gameObject()->SetActive(false);
    EXPECT_EQ(FactoryManager::instance, nullptr);
    const auto events = publisher::Analytics::TakeEvents();
    ASSERT_EQ(events.size(), 4u);
    const std::vector<std::string> what{"StartCoin", "EndCoin", "EarnedCoin", "Duration"};
    // Opened with 500 and closed with 380, hence -120 earned; 30 frames make about half a second.
    const std::vector<double> score{500, 380, -120, 0.5};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(events[i].name, "Factory");
        ASSERT_EQ(events[i].dims.size(), 2u);
        EXPECT_EQ(events[i].dims[0], "Level3");
        EXPECT_EQ(events[i].dims[1], what[i]);
        ASSERT_TRUE(events[i].value.has_value());
        // The duration is summed from frames, so it gets a wider tolerance than the coin values.
        EXPECT_NEAR(*events[i].value, score[i], i == 3 ? 0.05 : 1e-4);
    }
    EXPECT_EQ(engine::Prefs::GetString("LAST_LOGIN"), "2026-03-10T12:00:00+00:00");
}

// A hall with one start point, three end points and three hidden area buttons, plus a camera rig
// placed between the first two areas.
class AreaTest : public FactoryTest {
protected:
    void SetUp() override {
        FactoryTest::SetUp();
        f = MakeHall();
        engine::BuildScope scope;
        auto point = [](engine::Vector3 p) {
            engine::GameObject* go = engine::GameObject::Create("Point");
            go->transform()->SetPosition(p);
            return go->transform();
        };
        f->startingAreaPoint = point({0, 20, -22});
        // The end points lie at x 0, 28 and 56. The first shares its x with the start point, so
        // with one area there is no room to drag sideways.
        for (int k = 0; k < 3; ++k) f->endingPoints.emplace_back(point({28.0f * k, 20, -14}));
        for (int i = 1; i <= 3; ++i) {
            engine::GameObject* b = engine::GameObject::Create("Area" + std::to_string(i));
            b->SetActive(false);
            f->bulletButtons.emplace_back(b);
        }
        rig = engine::GameObject::Create("Rig")->AddComponent<FactoryCamera>();
        rig->transform()->SetPosition({14, 20, -18});
    }
    FactoryManager* f = nullptr;
    FactoryCamera* rig = nullptr;
};

// The huge drags run into the limits: a negative one stops at the last open area's end point, a
// positive one at the start point. The height stays at 20 both ways.
TEST_F(AreaTest, OneMoreAreaShowsItsButtonsAndWidensTheDrag) {
    // Before: only the first area can be visited.
    EXPECT_FLOAT_EQ(rig->DragTarget({0, 0, 0}, {-100000, -100000, 0}, 1.0f / 60).x, 0.0f);
    f->IncreaseAreaCount();
    std::vector<bool> shown;
    for (auto& b : f->bulletButtons) shown.push_back(b->activeSelf());
    EXPECT_EQ(shown, (std::vector<bool>{true, true, false}));
    const engine::Vector3 far = rig->DragTarget({0, 0, 0}, {-100000, -100000, 0}, 1.0f / 60);
    EXPECT_FLOAT_EQ(far.x, 28.0f);
    EXPECT_FLOAT_EQ(far.z, -14.0f);
    const engine::Vector3 near = rig->DragTarget({0, 0, 0}, {100000, 100000, 0}, 1.0f / 60);
    EXPECT_FLOAT_EQ(near.x, 0.0f);
    EXPECT_FLOAT_EQ(near.z, -22.0f);
    EXPECT_FLOAT_EQ(near.y, 20.0f);
}

// Four steps go past the three points and three buttons. The end point stays at the last one, x
// 56, and the button that does not exist is logged instead of being reached for.
TEST_F(AreaTest, AnAreaCountBeyondThePointsUsesTheLastAndSkipsMissingButtons) {
    engine::LogCapture log;
    for (int i = 0; i < 4; ++i) f->IncreaseAreaCount();
    EXPECT_FLOAT_EQ(f->GetEndingPoint().x, 56.0f);
    EXPECT_TRUE(log.Contains("no area button 4"));
}

// 9 would beat the stored 2.5, but it was earned with extra speed. lastPerSecMoney shows that the
// rate was sampled all the same and only the record was held back.
TEST_F(FactoryTest, TheBestRateIsKeptOnlyAtNormalSpeed) {
    FactoryManager* f = MakeHall();
    Frames(1);
    f->perSecMoney = 2.5f;
    Frames(60);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("PerSecond"), 2.5f);
    EXPECT_EQ(f->MoneyPerSecString(), "2.5");
    f->currentExtraSpeed = 2;
    f->perSecMoney = 9;
    Frames(60);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("PerSecond"), 2.5f);
    EXPECT_FLOAT_EQ(f->lastPerSecMoney, 9.0f);
}

// 0.5 is also above -4, so the stored result alone would not prove the check; the log line does.
TEST_F(FactoryTest, ABadStoredRateCountsAsNone) {
    engine::Prefs::SetFloat("PerSecond", -4);
    FactoryManager* f = MakeHall();
    engine::LogCapture log;
    Frames(1);
    f->perSecMoney = 0.5f;
    Frames(60);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("PerSecond"), 0.5f);
    EXPECT_TRUE(log.Contains("PerSecond is not a rate"));
}

// Three seconds are about 180 frames: the speed is still doubled after 150 and back to 1 after
// 190. SpeedChanged is raised once at each end.
TEST_F(FactoryTest, TheSpeedUpRunsForItsSecondsThenRestoresTheSpeed) {
    FactoryManager* f = MakeHall();
    f->second = 3;
    int raised = 0;
    engine::GameObject* probe;
    {
        engine::BuildScope scope;
        probe = engine::GameObject::Create("Probe");
    }
    EventManager::SpeedChanged.Add(probe, [&] { ++raised; });
    f->RewardTaken();
    EXPECT_FLOAT_EQ(f->currentExtraSpeed, 2.0f);
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(engine::Prefs::GetString("purchaseDateFactoryReward").empty());
    Frames(150);
    EXPECT_FLOAT_EQ(f->currentExtraSpeed, 2.0f);
    Frames(40);
    EXPECT_FLOAT_EQ(f->currentExtraSpeed, 1.0f);
    EXPECT_EQ(raised, 2);
}

}  // namespace
