#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Layers.h"
#include "engine/PrefStore.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "frame/GameManager.h"
#include "frame/KelmoValuesManager.h"
#include "frame/Kontrol.h"
#include "metagame/PlayerAFKManager.h"
#include "platform/publisher/Config.h"
#include "tests/engine/EngineFixture.h"

using publisher::Config;

namespace {

// Stand-ins for the level registry and the environment pool behind the hooks.
struct World {
    std::vector<std::string> calls;
    std::vector<std::pair<int, bool>> assetsLoaded;
    std::vector<int> finalAsked;
    engine::Vector3 finish{1, 2, 100};
    float gateExtra = 0;
    std::vector<engine::Ref<engine::GameObject>> platforms, bands;
    int builds = 0;
    std::vector<int> levelLoaded;
    std::vector<std::pair<int, std::string>> checkpoints;
};

class LevelFlowTest : public EngineTest {
protected:
    static inline World world;

    void SetUp() override {
        EngineTest::SetUp();
        engine::Prefs::UseStore(std::make_unique<engine::MemoryPrefStore>());
        engine::Application::ResetForTests();
        Config::Reset();
        Config::SetReadyMode(publisher::RemoteReady::Never);
        KelmoValuesManager::ResetStatics();
        world = World{};
        GameManager::Hooks& h = GameManager::hooks();
        h = {};
        h.closeEnvironment = [] { world.calls.push_back("close"); };
        h.createEnvironment = [] { world.calls.push_back("create"); };
        h.loadLevelAsset = [](int index, bool ab) -> std::optional<int> {
            world.calls.push_back("asset");
            world.assetsLoaded.push_back({index, ab});
            return 3;
        };
        h.applyEnvironment = [](int env) { world.calls.push_back("theme" + std::to_string(env)); };
        h.addRewardedGate = [](int) {
            world.calls.push_back("gate");
            return world.gateExtra;
        };
        h.finalPosition = [](int index) -> std::optional<engine::Vector3> {
            world.finalAsked.push_back(index);
            return world.finish;
        };
        h.getPlatform = [] {
            world.platforms.push_back(engine::GameObject::Create("Platform"));
            return world.platforms.back().get();
        };
        h.getSingleSideBand = [] {
            world.bands.push_back(engine::GameObject::Create("Band"));
            return world.bands.back().get();
        };
        h.logLevelCheckpoint = [](int level, const std::string& suffix) { world.checkpoints.push_back({level, suffix}); };
        levelSub_ = GameManager::LevelLoaded.Subscribe([](int i) { world.levelLoaded.push_back(i); });

        engine::LayerMask::SetLayerName(8, "Environment");
        engine::Resources::RegisterTemplate("EnvCam", [](engine::GameObject& go) { go.AddComponent<engine::Camera>(); });
        engine::SceneManager::ClearBuildList();
        engine::SceneManager::AddToBuildList("BaseLevel", BuildBase);
        engine::SceneManager::AddToBuildList("Other", BuildBase);
    }
    void TearDown() override {
        levelSub_.Reset();
        EngineTest::TearDown();
        GameManager::hooks() = {};
        Kontrol::FinishedLoading.Clear();
        engine::Resources::ClearTemplates();
        KelmoValuesManager::ResetStatics();
        Config::Reset();
        engine::Application::ResetForTests();
        engine::Prefs::UseStore(nullptr);
    }

    static inline std::vector<int> abLevels;
    static void BuildBase(engine::Scene&) {
        ++world.builds;
        engine::BuildScope scope;
        engine::GameObject* camGo = engine::GameObject::Create("Main Camera");
        camGo->SetTag("MainCamera");
        camGo->AddComponent<engine::Camera>();
        auto* gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        gm->endLine = engine::GameObject::Create("EndLine");
        gm->cameraCopy = *engine::Resources::Load("EnvCam");
        gm->environmentCameraClipDistance = 321;
        gm->abIntLevels = abLevels;
    }
    static GameManager* Play(const char* scene = "BaseLevel") {
        engine::SceneManager::LoadSceneNow(scene);
        Frames(6);  // past the 0.05 s delay
        return GameManager::Instance.get();
    }

    engine::Subscription levelSub_;
};

struct NextCase {
    int level, sname;
    int expectedLevel, expectedSname;
};

class NextLevelTest : public LevelFlowTest, public ::testing::WithParamInterface<NextCase> {};

TEST_P(NextLevelTest, StoresLevelPlusOneAndWrapsSnameAbove140) {
    const NextCase& c = GetParam();
    engine::Prefs::SetInt("Level", c.level);
    GameManager* gm = Play();
    ASSERT_NE(gm, nullptr);
    engine::Prefs::SetInt("sname", c.sname);  // as a won level advances it
    world.calls.clear();
    gm->NextLevel();
    EXPECT_EQ(engine::Prefs::GetInt("Level"), c.expectedLevel);
    EXPECT_EQ(engine::Prefs::GetInt("sname"), c.expectedSname);
    EXPECT_EQ(world.calls, std::vector<std::string>{"create"});
    Frames(1);
    EXPECT_EQ(world.builds, 2);
    ASSERT_NE(GameManager::Instance.get(), nullptr);
    EXPECT_EQ(GameManager::Instance->GameLevel, c.expectedLevel);
}

INSTANTIATE_TEST_SUITE_P(Counters, NextLevelTest,
                         ::testing::Values(NextCase{5, 5, 6, 5}, NextCase{5, 141, 6, 11}, NextCase{5, 140, 6, 140},
                                           NextCase{0, 0, 1, 0}));

struct SetCase {
    int index;
    int expectedLevel, expectedSname;
    bool reloads;
};

class SetLevelTest : public LevelFlowTest, public ::testing::WithParamInterface<SetCase> {};

TEST_P(SetLevelTest, StoresBothCountersAndReloadsOrIgnoresANegativeIndex) {
    const SetCase& c = GetParam();
    engine::Prefs::SetInt("Level", 7);
    engine::Prefs::SetInt("sname", 9);
    GameManager* gm = Play();
    ASSERT_NE(gm, nullptr);
    std::vector<std::string> warnings;
    const int sink = engine::Debug::AddSink([&](const engine::LogLine& l) {
        if (l.level == engine::LogLevel::Warning) warnings.push_back(l.text);
    });
    gm->SetLevel(c.index);
    engine::Debug::RemoveSink(sink);
    EXPECT_EQ(engine::Prefs::GetInt("Level"), c.expectedLevel);
    EXPECT_EQ(engine::Prefs::GetInt("sname"), c.expectedSname);
    Frames(1);
    EXPECT_EQ(world.builds, c.reloads ? 2 : 1);
    EXPECT_EQ(warnings.size(), c.reloads ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Indices, SetLevelTest,
                         ::testing::Values(SetCase{0, 0, 0, true}, SetCase{200, 200, 200, true}, SetCase{5, 5, 5, true},
                                           SetCase{-1, 7, 9, false}));

TEST_F(LevelFlowTest, SetLevel200BuildsLevelData11AfterTheReload) {
    GameManager* gm = Play();
    gm->SetLevel(200);
    Frames(8);
    ASSERT_FALSE(world.assetsLoaded.empty());
    EXPECT_EQ(world.assetsLoaded.back().first, 11);
    EXPECT_EQ(engine::Prefs::GetInt("Level"), 200);
    EXPECT_EQ(GameManager::Instance->GameLevel, 200);
}

struct SnameCase {
    int stored;
    int built;
};

class LoadLevelSnameTest : public LevelFlowTest, public ::testing::WithParamInterface<SnameCase> {};

TEST_P(LoadLevelSnameTest, WrapsAbove140AndBuildsThatIndex) {
    engine::Prefs::SetInt("sname", GetParam().stored);
    GameManager* gm = Play();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->levelIndex, GetParam().built);
    EXPECT_EQ(engine::Prefs::GetInt("sname"), GetParam().built);
    ASSERT_EQ(world.assetsLoaded.size(), 1u);
    EXPECT_EQ(world.assetsLoaded[0], std::make_pair(GetParam().built, false));
    EXPECT_EQ(world.levelLoaded, std::vector<int>{GetParam().built});
}

INSTANTIATE_TEST_SUITE_P(Sname, LoadLevelSnameTest,
                         ::testing::Values(SnameCase{141, 11}, SnameCase{140, 140}, SnameCase{0, 0}));

TEST_F(LevelFlowTest, BuildsInTheOrderOfTheLevelFlow) {
    Play();
    EXPECT_EQ(world.calls, (std::vector<std::string>{"close", "asset", "theme3", "create", "gate"}));
}

TEST_F(LevelFlowTest, AbVariantOnlyWithNewLevelsAndTheEndLineFromTheNormalLevel) {
    abLevels = {23};
    engine::Prefs::SetInt("sname", 23);
    Config::Set("I_NEW_LEVELS", 1);
    Config::MakeReady();
    Play();
    abLevels = {};
    ASSERT_EQ(world.assetsLoaded.size(), 1u);
    EXPECT_EQ(world.assetsLoaded[0], std::make_pair(23, true));
    EXPECT_EQ(world.finalAsked, std::vector<int>{23});
}

TEST_F(LevelFlowTest, NoAbVariantWithoutNewLevels) {
    abLevels = {23};
    engine::Prefs::SetInt("sname", 23);
    Play();
    abLevels = {};
    ASSERT_EQ(world.assetsLoaded.size(), 1u);
    EXPECT_EQ(world.assetsLoaded[0], std::make_pair(23, false));
}

TEST_F(LevelFlowTest, LaysTheTrackForTheEndLine) {
    GameManager* gm = Play();
    EXPECT_EQ(gm->endLine->transform()->position(), engine::Vector3(1, 2, 100));
    ASSERT_EQ(world.platforms.size(), 10u);
    ASSERT_EQ(world.bands.size(), 10u);
    EXPECT_EQ(world.platforms[0]->transform()->position(), engine::Vector3(0, GameManager::PlatformY, 0));
    EXPECT_FLOAT_EQ(world.platforms[9]->transform()->position().z, 101.25f);
    EXPECT_EQ(world.bands[0]->transform()->position(), engine::Vector3(-8.74f, -9, 0));
    EXPECT_FLOAT_EQ(world.bands[9]->transform()->position().z, 87.525f);
}

TEST_F(LevelFlowTest, ARewardedGateMovesTheEndLineBack) {
    world.gateExtra = 50;
    GameManager* gm = Play();
    EXPECT_FLOAT_EQ(gm->endLine->transform()->position().z, 150.0f);
    EXPECT_EQ(world.platforms.size(), static_cast<std::size_t>(GameManager::PlatformCount(150)));
    EXPECT_EQ(GameManager::PlatformCount(150), 14);
    EXPECT_EQ(GameManager::SideBandCount(150), 15);
}

TEST(LevelTrack, CountsAreTruncatedAndNeverNegative) {
    EXPECT_EQ(GameManager::PlatformCount(100), 10);
    EXPECT_EQ(GameManager::SideBandCount(100), 10);
    EXPECT_EQ(GameManager::PlatformCount(-20), 0);
    EXPECT_EQ(GameManager::SideBandCount(-1), 0);
}

TEST_F(LevelFlowTest, DoesNothingInASceneWithoutBaseInItsName) {
    Play("Other");
    EXPECT_TRUE(world.calls.empty());
    EXPECT_TRUE(world.levelLoaded.empty());
}

struct CameraCase {
    int level;
    bool environmentCameraActive;
};

class CameraSetupTest : public LevelFlowTest, public ::testing::WithParamInterface<CameraCase> {};

TEST_P(CameraSetupTest, EnvironmentCameraOnlyOnTheFirstLevel) {
    engine::Prefs::SetInt("Level", GetParam().level);
    GameManager* gm = Play();
    ASSERT_TRUE(gm->cam);
    EXPECT_EQ(gm->cam->cullingMask & (1 << 8), 0);
    // Without the environment camera the main one clears to the sky.
    EXPECT_EQ(gm->cam->clearFlags, GetParam().environmentCameraActive ? engine::CameraClearFlags::Depth
                                                                       : engine::CameraClearFlags::Skybox);
    EXPECT_FLOAT_EQ(gm->cam->farClipPlane, 115.0f);  // no Android version on the desktop
    EXPECT_FLOAT_EQ(gm->normalCameraClipDistance, 115.0f);
    ASSERT_TRUE(gm->environmentCameraObject);
    ASSERT_TRUE(gm->environmentCamera);
    EXPECT_FLOAT_EQ(gm->environmentCamera->farClipPlane, 321.0f);
    EXPECT_EQ(gm->environmentCameraObject->transform()->parent(), gm->cam->transform());
    EXPECT_EQ(gm->environmentCameraObject->activeSelf(), GetParam().environmentCameraActive);
}

INSTANTIATE_TEST_SUITE_P(Levels, CameraSetupTest, ::testing::Values(CameraCase{0, true}, CameraCase{1, false}));

struct AndroidCase {
    const char* os;
    int version;
    float clip;
};

class AndroidVersionTest : public ::testing::TestWithParam<AndroidCase> {};

TEST_P(AndroidVersionTest, PicksTheFarClipPlane) {
    EXPECT_EQ(GameManager::AndroidVersionOf(GetParam().os), GetParam().version);
    EXPECT_FLOAT_EQ(GameManager::ClipDistanceFor(GameManager::AndroidVersionOf(GetParam().os)), GetParam().clip);
}

INSTANTIATE_TEST_SUITE_P(
    Descriptions, AndroidVersionTest,
    ::testing::Values(AndroidCase{"Android 14.0", 14, 150}, AndroidCase{"Android 13.1 API", 13, 130},
                      AndroidCase{"Android 9.0", 9, 105}, AndroidCase{"Android 12.1", 12, 115},
                      AndroidCase{"Android 15.0", 15, 115}, AndroidCase{"Linux 6.1", 20, 115},
                      AndroidCase{"Android 14", 20, 115}, AndroidCase{"Android OS 14 / API-34 (UP1A.2)", 20, 115}));

TEST_F(LevelFlowTest, ModeEventsAndTheRunFlag) {
    GameManager* gm = Play();
    std::vector<std::string> seen;
    GameManager::hooks().onRunStarted = [&] { seen.push_back("ads"); };
    auto run = gm->OnGoRun.Subscribe([&] { seen.push_back(gm->Running ? "run(running)" : "run"); });
    auto idle = gm->OnGoIdle.Subscribe([&] { seen.push_back("idle"); });
    auto inv = gm->OnGoInventory.Subscribe([&] { seen.push_back("inventory"); });
    EXPECT_FALSE(gm->Running);
    gm->GoIdle();
    gm->GoInventory();
    gm->GoRunner();
    EXPECT_TRUE(gm->Running);
    EXPECT_EQ(seen, (std::vector<std::string>{"idle", "inventory", "run(running)", "ads"}));
}

TEST_F(LevelFlowTest, CheckAbLevel) {
    GameManager* gm = Play();
    EXPECT_FALSE(gm->CheckAbLevel(23));
    gm->abIntLevels = {4, 23};
    EXPECT_TRUE(gm->CheckAbLevel(23));
    EXPECT_FALSE(gm->CheckAbLevel(5));
}

struct CheckpointCase {
    int level;
    std::size_t reported;
};

class LoadedCheckpointTest : public LevelFlowTest, public ::testing::WithParamInterface<CheckpointCase> {};

TEST_P(LoadedCheckpointTest, ReportsLevelOneLoadedOnceOnTheFirstLevel) {
    engine::Prefs::SetInt("Level", GetParam().level);
    Play();
    Kontrol::FinishedLoading();
    Kontrol::FinishedLoading();
    ASSERT_EQ(world.checkpoints.size(), GetParam().reported);
    if (GetParam().reported) {
        EXPECT_EQ(world.checkpoints[0], std::make_pair(1, std::string("Loaded")));
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LoadedCheckpointTest,
                         ::testing::Values(CheckpointCase{0, 1}, CheckpointCase{3, 0}));

TEST_F(LevelFlowTest, StartsTheIdleTimerOnceTheRemoteValuesAreReady) {
    PlayerAFKManager* afk = nullptr;
    {
        engine::BuildScope scope;
        afk = engine::GameObject::Create("AFK")->AddComponent<PlayerAFKManager>();
    }
    std::vector<std::string> shown;
    GameManager::hooks().canShowInterstitial = [] { return true; };
    GameManager::hooks().tryShowInterstitial = [&](const std::string& p) { shown.push_back(p); };
    Config::Set("S_AFK_IS_CONFIG", R"({"enabled":true,"afkTimer":7,"isTimer":3})");
    GameManager* gm = Play();
    EXPECT_FALSE(afk->IsInitialized());
    Config::MakeReady();
    Frames(2);
    ASSERT_TRUE(afk->IsInitialized());
    EXPECT_EQ(afk->InitializeCount(), 1);
    EXPECT_TRUE(afk->Parameters().enabled);
    EXPECT_FLOAT_EQ(afk->Parameters().afkTimer, 7);
    EXPECT_FLOAT_EQ(afk->Parameters().isTimer, 3);
    EXPECT_TRUE(afk->CanShowInterstitial());
    EXPECT_TRUE(afk->CanCount());
    gm->GoRunner();
    EXPECT_FALSE(afk->CanCount());
    EXPECT_TRUE(afk->ShowInterstitial("afk"));
    EXPECT_EQ(shown, std::vector<std::string>{"afk"});
}

TEST_F(LevelFlowTest, OfflineStartsTheIdleTimerAtOnceWithDefaults) {
    PlayerAFKManager* afk = nullptr;
    {
        engine::BuildScope scope;
        afk = engine::GameObject::Create("AFK")->AddComponent<PlayerAFKManager>();
    }
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    Play();
    ASSERT_TRUE(afk->IsInitialized());
    EXPECT_FALSE(afk->Parameters().enabled);
    EXPECT_FALSE(afk->CanShowInterstitial());  // no ad policy connected
}

}  // namespace
