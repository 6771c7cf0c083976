// The gates of a real level in "BaseLevel": the level build hands them to the balancer.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Debug.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "frame/GameManager.h"
#include "frame/KelmoValuesManager.h"
#include "runner/DoorController.h"
#include "runner/DoorManager.h"
#include "tests/engine/EngineFixture.h"
#include "tests/support/GameScenes.h"

namespace {

class LevelGates : public EngineTest {
protected:
    // The base fixture comes up before the game scenes. TearDown also runs the base first, so the
    // engine is torn down while the scene support is still in place.
    void SetUp() override {
        EngineTest::SetUp();
        testsupport::SetUpGameScenes();
    }
    void TearDown() override {
        EngineTest::TearDown();
        testsupport::TearDownGameScenes();
    }
    // The prefs are written before the load, so code that reads them while the scene starts sees
    // this level and weapon. The result has one number per gate found: the power float for a power
    // gate, the whole value for the others.
    std::vector<float> Build(int level, int weapon) {
        engine::Prefs::SetInt("Level", level);
        engine::Prefs::SetInt("sname", level);
        engine::Prefs::SetInt("MaxWeapon", weapon);
        engine::SceneManager::LoadSceneNow("BaseLevel");
        Frames(12);
        std::vector<float> amounts;
        for (DoorController* d : engine::FindObjectsOfType<DoorController>())
            amounts.push_back(d->GetDoorType() == DoorType::Power ? d->doorPowerFloat : static_cast<float>(d->Value()));
        return amounts;
    }
};

// One log capture spans both builds, so its count goes from 1 to 2. The two lists must match
// exactly, including the order in which the gates are found.
TEST_F(LevelGates, TheLevelBuildBalancesTheGatesOnceTheTablesAreReadyAndRepeatsOnAReload) {
    KelmoValuesManager::IsInitialized = true;
    engine::LogCapture log;
    std::vector<float> first = Build(40, 4);
    ASSERT_NE(DoorManager::Instance.get(), nullptr);
    EXPECT_EQ(DoorManager::Instance->WeaponLevelDatas.size(), 20u);
    EXPECT_EQ(log.Count("KapiBurda"), 1u);
    ASSERT_FALSE(first.empty());
    ASSERT_NE(GameManager::Instance.get(), nullptr);
    EXPECT_TRUE(GameManager::Instance->bulletHitDoor);
    EXPECT_TRUE(GameManager::Instance->bulletHitConcrete);
    std::vector<float> second = Build(40, 4);
    EXPECT_EQ(log.Count("KapiBurda"), 2u);
    EXPECT_EQ(first, second);
}

// The same twelve frames pass with the flag down and nothing is logged. Raising it must be enough
// within two frames, without loading the scene again.
TEST_F(LevelGates, TheBalancerWaitsForTheTables) {
    KelmoValuesManager::IsInitialized = false;
    engine::LogCapture log;
    Build(40, 4);
    EXPECT_EQ(log.Count("KapiBurda"), 0u);
    KelmoValuesManager::IsInitialized = true;
    Frames(2);
    EXPECT_EQ(log.Count("KapiBurda"), 1u);
}

}  // namespace
