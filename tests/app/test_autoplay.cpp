// The scripted test player: how it scores gates and where it steers.
#include <gtest/gtest.h>

#include <memory>

#include "app/Autoplay.h"
#include "engine/GameObject.h"
#include "engine/PrefStore.h"
#include "engine/Prefs.h"
#include "engine/Screen.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "runner/DoorController.h"
#include "runner/FlagController.h"
#include "runner/PlayerController.h"
#include "runner/VarilController.h"
#include "tests/engine/EngineFixture.h"

namespace {

using engine::Vector3;

class AutoplayTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Prefs::UseStore(std::make_unique<engine::MemoryPrefStore>());
        engine::BuildScope scope;
        player = engine::GameObject::Create("Player")->AddComponent<PlayerController>();
        player->_swipeSpeed = 0.2f;
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::Prefs::UseStore(nullptr);
    }
    DoorController* Gate(DoorType type, int value, Vector3 at) {
        engine::BuildScope scope;
        engine::GameObject* go = engine::GameObject::Create("Gate");
        go->transform()->SetPosition(at);
        go->AddComponent<engine::BoxCollider>()->isTrigger = true;
        auto* d = go->AddComponent<DoorController>();
        d->_doorType = type;
        d->_value = value;
        d->doorPowerFloat = static_cast<float>(value);
        return d;
    }
    PlayerController* player = nullptr;
};

TEST_F(AutoplayTest, GatesScoreByWhatTheyGive) {
    struct Case {
        DoorType type;
        int value;
        float score;
    };
    for (const Case& c : {Case{DoorType::Power, 3, 30}, Case{DoorType::Rate, 25, 25}, Case{DoorType::Range, 10, 8},
                          Case{DoorType::Multiplier, 0, 60}, Case{DoorType::Money, 50, 10}}) {
        DoorController* d = Gate(c.type, c.value, {0, 0, 10});
        EXPECT_FLOAT_EQ(app::Autoplay::GateScore(*d, *player), c.score) << static_cast<int>(c.type);
    }
    DoorController* size = Gate(DoorType::BulletSize, 0, {0, 0, 10});
    size->_scaleValue = 0.25f;
    EXPECT_FLOAT_EQ(app::Autoplay::GateScore(*size, *player), 25);
    player->multiplier = true;
    EXPECT_FLOAT_EQ(app::Autoplay::GateScore(*Gate(DoorType::Multiplier, 0, {0, 0, 10}), *player), 0);
    DoorController* walled = Gate(DoorType::Power, 5, {0, 0, 10});
    walled->blockType = DoorController::BlockTypes::Brick;
    walled->blockHealth = 10;
    EXPECT_FLOAT_EQ(app::Autoplay::GateScore(*walled, *player), 30);
    DoorController* video = Gate(DoorType::Power, 9, {0, 0, 10});
    video->RewardedDoor = true;
    EXPECT_FLOAT_EQ(app::Autoplay::GateScore(*video, *player), 0);
}

TEST_F(AutoplayTest, ItAimsAtTheBetterGateOfTheNearestPairOnly) {
    Gate(DoorType::Power, 1, {-3, 0, 20});
    Gate(DoorType::Power, 4, {3, 0, 20});
    Gate(DoorType::Power, 50, {-3, 0, 35});
    EXPECT_FLOAT_EQ(app::Autoplay::PickTarget(*player), 3);
    // A passed gate (its collider off) no longer counts; one beyond 40 is not seen.
    for (DoorController* d : engine::FindObjectsOfType<DoorController>())
        if (d->transform()->position().z < 30) d->GetComponent<engine::Collider>()->SetEnabled(false);
    EXPECT_FLOAT_EQ(app::Autoplay::PickTarget(*player), -3);
    player->transform()->SetPosition({1, 0, -10});
    EXPECT_FLOAT_EQ(app::Autoplay::PickTarget(*player), 1);
}

TEST_F(AutoplayTest, ItAimsAtTheWeakerKillableBanner) {
    engine::BuildScope scope;
    engine::GameObject* pair = engine::GameObject::Create("Flags");
    pair->transform()->SetPosition({0, 0, 15});
    auto* manager = pair->AddComponent<FlagManager>();
    for (float x : {-3.0f, 3.0f}) {
        engine::GameObject* f = engine::GameObject::Create("Flag");
        f->transform()->SetParent(pair->transform(), false);
        f->transform()->SetLocalPosition({x, 0, 0});
        auto* flag = f->AddComponent<FlagController>();
        flag->Health = x < 0 ? 9 : 4;
        manager->_flags.emplace_back(flag);
    }
    EXPECT_FLOAT_EQ(app::Autoplay::PickTarget(*player), 3);
    manager->_flags[1]->killable = false;
    EXPECT_FLOAT_EQ(app::Autoplay::PickTarget(*player), -3);
}

TEST_F(AutoplayTest, ABarrelInTheWayToTheTargetIsAimedAtFirst) {
    auto barrelAt = [](Vector3 at) {
        engine::BuildScope scope;
        engine::GameObject* go = engine::GameObject::Create("Barrel");
        go->transform()->SetPosition(at);
        go->AddComponent<engine::BoxCollider>();
        return go->AddComponent<VarilController>();
    };
    // The runner at x 0 heads for a gate at -2.1 behind a barrel at -3: the barrel first.
    VarilController* barrel = barrelAt({-3, 0, 12});
    EXPECT_FLOAT_EQ(app::Autoplay::ShootBarrelInTheWay(*player, -2.1f), -3);
    // Out of the way (the open lane at +3), behind the runner, or beyond the look-ahead: the target.
    EXPECT_FLOAT_EQ(app::Autoplay::ShootBarrelInTheWay(*player, 3), 3);
    barrel->transform()->SetPosition({-3, 0, -2});
    EXPECT_FLOAT_EQ(app::Autoplay::ShootBarrelInTheWay(*player, -2.1f), -2.1f);
    barrel->transform()->SetPosition({-3, 0, 45});
    EXPECT_FLOAT_EQ(app::Autoplay::ShootBarrelInTheWay(*player, -2.1f), -2.1f);
    // Shot down (switched off), it no longer counts; of two, the nearer one is aimed at.
    barrel->transform()->SetPosition({-3, 0, 12});
    barrel->gameObject()->SetActive(false);
    EXPECT_FLOAT_EQ(app::Autoplay::ShootBarrelInTheWay(*player, -2.1f), -2.1f);
    barrelAt({-1, 0, 20});
    barrelAt({-2, 0, 15});
    EXPECT_FLOAT_EQ(app::Autoplay::ShootBarrelInTheWay(*player, -2.1f), -2);
}

TEST_F(AutoplayTest, ItSteersThroughThePointerAtMostThirtyPixelsAFrame) {
    Gate(DoorType::Power, 5, {4, 0, 20});
    app::Autoplay play;
    play.SetOn(true, app::AutoplayDifficulty::Hard);
    EXPECT_EQ(play.difficulty(), app::AutoplayDifficulty::Hard);
    play.Tick();
    Frames(1);
    EXPECT_FALSE(engine::Input::GetMouseButton(0));  // no run yet: nothing pressed
    player->gameOn = player->control = true;
    const float width = static_cast<float>(engine::Screen::width());
    float last = -1;
    for (int i = 0; i < 200; ++i) {
        play.Tick();
        Frames(1);
        const float px = engine::Input::mousePosition().x;
        if (last >= 0 && engine::Input::GetMouseButton(0)) {
            EXPECT_LE(px - last, 30.001f);
        }
        EXPECT_GE(px, width * 0.1f - 30);
        EXPECT_LE(px, width * 0.9f + 30);
        last = engine::Input::GetMouseButton(0) ? px : -1;
    }
    EXPECT_NEAR(player->transform()->position().x, 4, 0.2f);
    play.SetOn(false);
    Frames(1);
    EXPECT_FALSE(engine::Input::GetMouseButton(0));
}

}  // namespace
