// The level build of the real "BaseLevel" scene with the environment pool of "Start".
#include <gtest/gtest.h>

#include <memory>

#include "tests/support/GameScenes.h"
#include "engine/DataAsset.h"
#include "engine/Debug.h"
#include "engine/PrefStore.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "frame/GameManager.h"
#include "platform/publisher/Config.h"
#include "runner/DontDestroyPooller.h"
#include "runner/LevelDataExporter.h"
#include "runner/LevelSceneData.h"
#include "scenes/BuildList.h"
#include "scenes/LevelObjects.h"
#include "tests/engine/EngineFixture.h"

namespace {

// Loads the level scene over a pool that exists beforehand, then inspects the manager, the render
// settings and the pool's pieces.
class LevelBuild : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        pool = testsupport::SetUpGameScenes();
    }
    void TearDown() override {
        EngineTest::TearDown();
        testsupport::TearDownGameScenes();
    }
    // Both preferences must be stored before the scene loads, as the build picks its level from
    // them. The result is null if the scene produced no manager, so tests assert it before use.
    GameManager* Build(int level, int sname) {
        engine::Prefs::SetInt("Level", level);
        engine::Prefs::SetInt("sname", sname);
        engine::SceneManager::LoadSceneNow("BaseLevel");
        Frames(6);  // past the level build's 0.05 s delay
        return GameManager::Instance.get();
    }
    // Pieces that the build did not lay out stay inactive in the pool, and empty references are
    // skipped, so the sum is the length of the track in pieces.
    int ActivePlatforms() const {
        int n = 0;
        for (auto& r : pool->singlePlatformList) n += r && r->activeInHierarchy() ? 1 : 0;
        return n;
    }
    int ActiveSideBands() const {
        int n = 0;
        for (auto& r : pool->singleSideBandList) n += r && r->activeInHierarchy() ? 1 : 0;
        return n;
    }
    engine::Ref<DontDestroyPooller> pool;
};

TEST_F(LevelBuild, WithoutTheEnvironmentCameraTheMainCameraClearsToTheThemesSky) {
    GameManager* gm = Build(5, 5);
    ASSERT_NE(gm, nullptr);
    ASSERT_TRUE(gm->environmentCameraObject);
    EXPECT_FALSE(gm->environmentCameraObject->activeSelf());
    EXPECT_EQ(gm->cam->clearFlags, engine::CameraClearFlags::Skybox);
    // The theme is looked up through the level's own record, so the test keeps working if level 5
    // is given another theme.
    const LevelSceneData* theme = LevelSceneData::Get(LevelDataExporter::Get("5")->environmentIndex);
    ASSERT_NE(theme, nullptr);
    EXPECT_EQ(engine::RenderSettings::skyColor, theme->skyColor);
    EXPECT_TRUE(engine::RenderSettings::fog);
    EXPECT_EQ(engine::RenderSettings::fogColor, theme->fogColor);
    EXPECT_EQ(engine::RenderSettings::customReflection, theme->cubemap);
    // Two empty names would be equal too, so the comparison above proves something only if the
    // theme names a cubemap.
    EXPECT_FALSE(theme->cubemap.empty());
}

TEST_F(LevelBuild, TheFirstLevelKeepsTheEnvironmentCameraAndADepthClear) {
    GameManager* gm = Build(0, 0);
    ASSERT_NE(gm, nullptr);
    EXPECT_TRUE(gm->environmentCameraObject->activeSelf());
    EXPECT_EQ(gm->cam->clearFlags, engine::CameraClearFlags::Depth);
}

TEST_F(LevelBuild, ANegativeSnameWrapsToElevenAndTheBuildingsFollowItsTheme) {
    engine::LogCapture log;
    // Level and sname differ on purpose: the index of 11 comes from the wrapped sname, not from
    // level 30. The log capture starts first because the lines are written during the build.
    GameManager* gm = Build(30, -5);
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(engine::Prefs::GetInt("sname"), GameManager::SnameRestart);
    EXPECT_EQ(gm->levelIndex, 11);
    EXPECT_TRUE(log.Contains("Loaded level:11"));
    EXPECT_FALSE(log.Contains("No level data for index"));
    const int theme = LevelDataExporter::Get("11")->environmentIndex;
    EXPECT_EQ(pool->envoirmentOffset, theme);
    EXPECT_EQ(engine::RenderSettings::fogColor, LevelSceneData::Get(theme)->fogColor);
}

TEST_F(LevelBuild, AHugeFinishLaysNoMoreThanTheCap) {
    LevelDataExporter* level = LevelDataExporter::Get("7");
    ASSERT_NE(level, nullptr);
    // The test relies on the build receiving this same record from Get, so the change has to come
    // before Build.
    level->finalPosition.z = 1.0e6f;  // no file can hold it: the loader's bounds stop it at 10,000
    engine::LogCapture log;
    Build(7, 7);
    EXPECT_EQ(ActivePlatforms(), GameManager::MaxTrackPieces);
    EXPECT_EQ(ActiveSideBands(), GameManager::MaxTrackPieces);
    EXPECT_TRUE(log.Contains("capped at 4000"));
}

TEST_F(LevelBuild, TheSceneGivesTheManagerItsThemesTrackPiecesAndGlass) {
    GameManager* gm = Build(5, 5);
    ASSERT_NE(gm, nullptr);
    // The loop below indexes by theme number, so a shorter list has to end the test here.
    ASSERT_EQ(gm->LevelSceneDatas.size(), static_cast<std::size_t>(LevelSceneData::kThemeCount));
    for (int t = 0; t < LevelSceneData::kThemeCount; ++t)
        EXPECT_EQ(gm->LevelSceneDatas[static_cast<std::size_t>(t)].get(), LevelSceneData::Get(t)) << t;
    EXPECT_TRUE(gm->singlePlatform);
    EXPECT_TRUE(gm->singleSideBand);
    ASSERT_NE(gm->glassMaterial, nullptr);
    EXPECT_LT(gm->glassMaterial->color().a, 1.0f);
}

}  // namespace
