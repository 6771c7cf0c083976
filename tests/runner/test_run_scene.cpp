// A run in the real "BaseLevel": the weapon reaches the hand, the runner goes forward, fires at the
// curve's interval and follows a drag.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "frame/GameManager.h"
#include "frame/ObjectPooler.h"
#include "runner/BulletController.h"
#include "runner/PlayerController.h"
#include "scenes/RunnerContent.h"
#include "tests/engine/EngineFixture.h"
#include "tests/support/GameScenes.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponManager.h"

namespace {

class RunScene : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testsupport::SetUpGameScenes();
        engine::Prefs::SetInt("Level", 3);
        engine::Prefs::SetInt("sname", 3);
        engine::SceneManager::LoadSceneNow("BaseLevel");
        Frames(6);
        gm = GameManager::Instance.get();
        player = PlayerController::Instance.get();
        pooler = ObjectPooler::Instance.get();
    }
    void TearDown() override {
        EngineTest::TearDown();
        testsupport::TearDownGameScenes();
    }
    // Fixed steps of 0.02 s, one per frame.
    static void Steps(int n) { engine::Engine::StepFrames(n, 0.02f); }
    int FlyingBullets() const {
        int n = 0;
        for (auto& ref : pooler->poolDictionary["Bullet"]) n += ref && ref->activeSelf() ? 1 : 0;
        return n;
    }
    GameManager* gm = nullptr;
    PlayerController* player = nullptr;
    ObjectPooler* pooler = nullptr;
};

TEST_F(RunScene, TheRunnerTakesItsWeaponGoesForwardFiresAndSteers) {
    ASSERT_NE(gm, nullptr);
    ASSERT_NE(player, nullptr);
    ASSERT_NE(pooler, nullptr);
    EXPECT_EQ(player->Power, scenes::kStartPower);
    EXPECT_FLOAT_EQ(player->_forwardSpeed, scenes::kForwardSpeed);
    gm->GoRunner();
    player->StartGame();
    EXPECT_TRUE(player->gameOn && player->control && player->run);
    // The run is on the track, whose top and every record stand at y = 0.
    EXPECT_FLOAT_EQ(player->transform()->position().y, 1.0f);
    EXPECT_FALSE(player->fireOn);
    EXPECT_EQ(FlyingBullets(), 0);

    // The hand-over takes 1 s.
    Steps(45);
    EXPECT_FALSE(player->fireOn);
    Steps(10);
    ASSERT_TRUE(player->fireOn);
    WeaponController* weapon = WeaponManager::Instance->GetCurrentWeapon();
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(weapon->transform()->parent(), player->weaponParentTransform.get());
    ASSERT_NE(player->weaponSkillsSo, nullptr);
    EXPECT_FLOAT_EQ(player->fireRate, player->rateCurve.Evaluate(static_cast<float>(player->Rate + player->BoostRate)));

    // Volleys at the curve's interval: a volley once the timer passes fireRate, counted in steps.
    const float z0 = player->transform()->position().z;
    // The timer grows by a step until it passes fireRate; the step after that fires and resets it.
    int stepsPerVolley = 1;
    for (float t = 0; !(t > player->fireRate); t += 0.02f) ++stepsPerVolley;
    EXPECT_GE(stepsPerVolley, 4);  // the curve's floor, 0.05 s
    std::vector<int> volleys;
    int fired = 0;
    for (int i = 0; i < stepsPerVolley * 5; ++i) {
        const float before = player->fireTime;
        Steps(1);
        if (player->fireTime == 0.0f && before > 0.0f) volleys.push_back(i);
        fired = std::max(fired, FlyingBullets());
    }
    ASSERT_GE(volleys.size(), 4u);
    for (std::size_t k = 1; k < volleys.size(); ++k) EXPECT_EQ(volleys[k] - volleys[k - 1], stepsPerVolley) << k;
    EXPECT_GT(fired, 0);
    // Forward at 10 units a second.
    const float seconds = 0.02f * static_cast<float>(stepsPerVolley * 5);
    EXPECT_NEAR(player->transform()->position().z - z0, scenes::kForwardSpeed * seconds, 0.05f);

    // A drag to the right moves the runner right, within the track.
    const float x0 = player->transform()->position().x;
    engine::Input::FeedPointerDown({540, 700});
    Steps(2);
    engine::Input::FeedPointerMove({700, 700});
    Steps(2);
    engine::Input::FeedPointerUp({700, 700});
    Steps(1);
    const float moved = player->transform()->position().x - x0;
    EXPECT_NEAR(moved, 160 * 0.02f * player->_swipeSpeed, 0.05f);
    EXPECT_LE(player->transform()->position().x, PlayerController::TrackHalfWidth);
}

}  // namespace
