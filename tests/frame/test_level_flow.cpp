/*
 * Plays GameManager's level flow in a small engine world: preferences and remote values are stored
 * first, a scene is loaded, a few frames run, and the cases then look at the level that was built.
 * The fixture puts up the long-lived environment pool and ad manager once per test, while
 * BuildBase builds the main scene again at every load. Results are read from the log, the pool's
 * lists, the stored counters Level and sname, and the index announced by LevelLoaded. Settings
 * that BuildBase reads must be in place before Play.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "ads/AnalyticsConstants.h"
#include "engine/Application.h"
#include "engine/DataAsset.h"
#include "engine/Debug.h"
#include "engine/Layers.h"
#include "engine/PrefStore.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "frame/GameManager.h"
#include "frame/KelmoValuesManager.h"
#include "frame/Kontrol.h"
#include "metagame/PlayerAFKManager.h"
#include "platform/publisher/AdCard.h"
#include "platform/publisher/Analytics.h"
#include "platform/publisher/Config.h"
#include "platform/publisher/Pelora.h"
#include "runner/DontDestroyPooller.h"
#include "runner/LevelDataExporter.h"
#include "runner/LevelDisplays.h"
#include "runner/LevelSceneData.h"
#include "runner/LevelsDataInGameManager.h"
#include "scenes/LevelObjects.h"
#include "tests/engine/EngineFixture.h"

using publisher::Config;

namespace {

// The authored test levels: every index ends at (1, 2, 100) in theme 3 with one coin at z = 40;
// the A/B variant of 23 ends at (1, 2, 300) in theme 5.
constexpr int kTheme = 3;
constexpr int kAbTheme = 5;
const engine::Vector3 kFinish{1, 2, 100};
// The two finishes differ in z and the two themes differ in number, so a test can tell which level
// asset supplied the end line and which supplied the fog.
const engine::Vector3 kAbFinish{1, 2, 300};

std::unique_ptr<LevelDataExporter> TestLevel(int theme, engine::Vector3 finish) {
    auto level = std::make_unique<LevelDataExporter>();
    level->environmentIndex = theme;
    level->finalPosition = finish;
    LevelItemData coin;
    coin.levelItemType = LevelItemData::LevelItemType::Money;
    coin.position = {0, 0, 40};
    level->allLevelItems.push_back(coin);
    return level;
}

// Factories replace the level files for this process, so the cases never depend on what the
// level generator wrote. Registered once: the themes read with them are costly to read again.
void RegisterTestLevels() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    for (int i = 0; i < LevelsDataInGameManager::kLevelCount; ++i)
        engine::Assets::Register<LevelDataExporter>("levels/" + std::to_string(i),
                                                    [] { return TestLevel(kTheme, kFinish); });
    engine::Assets::Register<LevelDataExporter>("levels/23ab", [] { return TestLevel(kAbTheme, kAbFinish); });
    engine::Assets::UnloadAll();
}

// The main scene with the real managers: camera, level registry, end line and game manager. The
// first scene's persistent services (environment pool, ad policy) are built by the fixture.
class LevelFlowTest : public EngineTest {
protected:
    // Switches for BuildBase, static because it is a static function with no fixture at hand.
    // SetUp restores them, and a test changes them before Play, since they are read while the
    // scene is built.
    static inline std::vector<int> abLevels;
    static inline bool withRegistry = true;
    static inline int builds = 0;

    // Puts the process-wide state back to a known start, then subscribes to LevelLoaded before a
    // scene is loaded so that no announcement is missed.
    void SetUp() override {
        EngineTest::SetUp();
        engine::Prefs::UseStore(std::make_unique<engine::MemoryPrefStore>());
        engine::Application::ResetForTests();
        ResetPublisher();
        // Set after ResetPublisher, which also resets Config. Remote values then stay unready
        // until a case calls Config::MakeReady, which the idle timer case depends on.
        Config::SetReadyMode(publisher::RemoteReady::Never);
        publisher::AdCard::ResetForTests();
        KelmoValuesManager::ResetStatics();
        RegisterTestLevels();
        scenes::RegisterLevelTemplates();
        abLevels = {};
        withRegistry = true;
        builds = 0;
        levelSub_ = GameManager::LevelLoaded.Subscribe([this](int i) { levelLoaded.push_back(i); });

        engine::LayerMask::SetLayerName(8, "Environment");
        engine::Resources::RegisterTemplate("EnvCam", [](engine::GameObject& go) { go.AddComponent<engine::Camera>(); });
        {
            // Made here and not in BuildBase, so a reload keeps the same pool; the check that
            // track pieces are reused depends on that.
            engine::BuildScope scope;
            pool = scenes::AddEnvironmentPool();
            ads = engine::GameObject::Create("AdManager")->AddComponent<AdManager>();
        }
        engine::SceneManager::ClearBuildList();
        engine::SceneManager::AddToBuildList("BaseLevel", BuildBase);
        // Other uses the same builder, so its scene differs from BaseLevel in name alone.
        engine::SceneManager::AddToBuildList("Other", BuildBase);
    }
    // The subscription goes first, as its callback writes into this fixture. The static events and
    // stores are cleared after the engine fixture has been torn down.
    void TearDown() override {
        levelSub_.Reset();
        EngineTest::TearDown();
        Kontrol::FinishedLoading.Clear();
        engine::Resources::ClearTemplates();
        KelmoValuesManager::ResetStatics();
        publisher::AdCard::ResetForTests();
        ResetPublisher();
        engine::Application::ResetForTests();
        engine::Prefs::UseStore(nullptr);
    }
    static void ResetPublisher() {
        publisher::Events::ClearForTests();
        Config::Reset();
        publisher::Pelora::Reset();
        publisher::Analytics::ResetForTests();
    }

    // Runs once per scene load, so builds is 2 after one reload. The GameManager's fields are
    // filled while the BuildScope is still open, and the registry is left out when withRegistry is
    // false.
    static void BuildBase(engine::Scene&) {
        ++builds;
        engine::BuildScope scope;
        engine::GameObject* camGo = engine::GameObject::Create("Main Camera");
        camGo->SetTag("MainCamera");
        camGo->AddComponent<engine::Camera>();
        if (withRegistry) scenes::AddLevelObjects(abLevels);
        auto* gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        gm->endLine = scenes::AddEndLine()->gameObject();
        gm->cameraCopy = *engine::Resources::Load("EnvCam");
        gm->environmentCameraClipDistance = 321;
        gm->abIntLevels = abLevels;
        for (int t = 0; t < LevelSceneData::kThemeCount; ++t) gm->LevelSceneDatas.push_back(LevelSceneData::Get(t));
    }
    // Loads the scene and runs it past the build delay. The result can be null, and it belongs to
    // the loaded scene: after a reload, read GameManager::Instance again.
    GameManager* Play(const char* scene = "BaseLevel") {
        engine::SceneManager::LoadSceneNow(scene);
        Frames(6);  // past the 0.05 s delay
        return GameManager::Instance.get();
    }
    // The level assets built, by name, in order.
    static std::vector<std::string> LoadedLevels(const engine::LogCapture& log) {
        std::vector<std::string> out;
        // rfind from position 0 can match only at the start, which makes it a prefix test. The
        // prefix is 13 characters long, so "Loaded level:23ab" gives "23ab".
        for (const auto& l : log.Lines())
            if (l.text.rfind("Loaded level:", 0) == 0) out.push_back(l.text.substr(13));
        return out;
    }
    // Pieces that were switched off stay in the pool's lists, so a list's size counts what was
    // made and this counts what is in use. Empty references are skipped.
    static std::vector<engine::GameObject*> Active(const std::vector<engine::Ref<engine::GameObject>>& list) {
        std::vector<engine::GameObject*> out;
        for (const auto& r : list)
            if (r && r->activeInHierarchy()) out.push_back(r.get());
        return out;
    }
    static std::vector<std::string> Checkpoints() {
        std::vector<std::string> out;
        for (const auto& e : publisher::Analytics::AllEvents())
            if (e.type == "checkpoint") out.push_back(e.name);
        return out;
    }

    DontDestroyPooller* pool = nullptr;
    AdManager* ads = nullptr;
    std::vector<int> levelLoaded;
    engine::Subscription levelSub_;
};

struct NextCase {
    int level, sname;
    int expectedLevel, expectedSname;
};

class NextLevelTest : public LevelFlowTest, public ::testing::WithParamInterface<NextCase> {};

// NextLevel adds one to Level but leaves sname alone unless it is above 140. The checks before
// Frames(1) show what NextLevel did itself; the new scene is built in that frame.
TEST_P(NextLevelTest, StoresLevelPlusOneAndWrapsSnameAbove140) {
    const NextCase& c = GetParam();
    engine::Prefs::SetInt("Level", c.level);
    GameManager* gm = Play();
    ASSERT_NE(gm, nullptr);
    // It has to be stored after Play: loading a level wraps 141 to 11 on its own, and NextLevel
    // would then not meet the high value.
    engine::Prefs::SetInt("sname", c.sname);  // as a won level advances it
    // Cleared so that the true expected below can come only from NextLevel.
    pool->SetEnvironmentCreated(false);
    gm->NextLevel();
    EXPECT_EQ(engine::Prefs::GetInt("Level"), c.expectedLevel);
    EXPECT_EQ(engine::Prefs::GetInt("sname"), c.expectedSname);
    // The pool builds the environment of the new level data before the reload.
    EXPECT_TRUE(pool->EnvironmentCreated());
    EXPECT_EQ(pool->envoirmentOffset, DontDestroyPooller::ThemeForLevelIndex(c.expectedSname));
    Frames(1);
    EXPECT_EQ(builds, 2);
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

// Level and sname start at 7 and 9, different so that a swapped or skipped write shows. For -1
// both stay, one warning is logged and no reload follows. 200 is stored as it is, since wrapping
// is left to the load.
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
    // Removed before the next frame, so warnings from the reload do not count and the sink does
    // not outlive the list it writes to.
    engine::Debug::RemoveSink(sink);
    EXPECT_EQ(engine::Prefs::GetInt("Level"), c.expectedLevel);
    EXPECT_EQ(engine::Prefs::GetInt("sname"), c.expectedSname);
    Frames(1);
    EXPECT_EQ(builds, c.reloads ? 2 : 1);
    EXPECT_EQ(warnings.size(), c.reloads ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Indices, SetLevelTest,
                         ::testing::Values(SetCase{0, 0, 0, true}, SetCase{200, 200, 200, true}, SetCase{5, 5, 5, true},
                                           SetCase{-1, 7, 9, false}));

// 200 lands on level data 11, as a stored 141 does, so the wrap is a jump to a fixed index and not
// a subtraction. Level keeps 200. The log opens after the first Play, so the level built there is
// not in the list.
TEST_F(LevelFlowTest, SetLevel200BuildsLevelData11AfterTheReload) {
    GameManager* gm = Play();
    engine::LogCapture log;
    gm->SetLevel(200);
    Frames(8);
    EXPECT_EQ(LoadedLevels(log), std::vector<std::string>{"11"});
    EXPECT_EQ(engine::Prefs::GetInt("Level"), 200);
    EXPECT_EQ(GameManager::Instance->GameLevel, 200);
}

struct SnameCase {
    int stored;
    int built;
};

class LoadLevelSnameTest : public LevelFlowTest, public ::testing::WithParamInterface<SnameCase> {};

// Loading writes the wrapped value back: a stored 141 becomes 11 in sname, in levelIndex, in the
// asset name and in the announcement. 140 is still left as it is.
TEST_P(LoadLevelSnameTest, WrapsAbove140AndBuildsThatIndex) {
    engine::Prefs::SetInt("sname", GetParam().stored);
    engine::LogCapture log;
    GameManager* gm = Play();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->levelIndex, GetParam().built);
    EXPECT_EQ(engine::Prefs::GetInt("sname"), GetParam().built);
    EXPECT_EQ(LoadedLevels(log), std::vector<std::string>{std::to_string(GetParam().built)});
    EXPECT_EQ(levelLoaded, std::vector<int>{GetParam().built});
}

INSTANTIATE_TEST_SUITE_P(Sname, LoadLevelSnameTest,
                         ::testing::Values(SnameCase{141, 11}, SnameCase{140, 140}, SnameCase{0, 0}));

// Each step of the build is done on the real pool, registry and theme when the level is announced.
TEST_F(LevelFlowTest, BuildsTheLevelItsThemeAndItsEnvironmentBeforeAnnouncingIt) {
    // A known colour to start from, so that fog left by an earlier test cannot pass for the one
    // this level should set.
    engine::RenderSettings::fogColor = engine::Color(0, 1, 0, 1);
    engine::LogCapture log;
    struct AtAnnounce {
        std::vector<std::string> loaded;
        engine::Color fog;
        bool environment = false;
        std::size_t platforms = 0, bands = 0, coins = 0, doorSkips = 0;
    } at;
    // The values are copied inside the callback, at the moment of the announcement. Checks made
    // after Play alone could not tell whether a step had finished before or after it.
    auto sub = GameManager::LevelLoaded.Subscribe([&](int) {
        at.loaded = LoadedLevels(log);
        at.fog = engine::RenderSettings::fogColor;
        at.environment = pool->EnvironmentCreated();
        at.platforms = Active(pool->singlePlatformList).size();
        at.bands = Active(pool->singleSideBandList).size();
        at.coins = engine::FindObjectsOfType<MoneyDisplay>().size();
        at.doorSkips = log.Count("GameManager: no DoorManager; the gates keep their authored amounts");
    });
    Play();
    EXPECT_EQ(at.loaded, std::vector<std::string>{"0"});
    EXPECT_EQ(at.fog, LevelSceneData::Get(kTheme)->fogColor);
    EXPECT_TRUE(at.environment);
    EXPECT_EQ(pool->envoirmentOffset, DontDestroyPooller::ThemeForLevelIndex(0));
    EXPECT_EQ(at.platforms, 10u);
    EXPECT_EQ(at.bands, 10u);
    EXPECT_EQ(at.coins, 1u);
    EXPECT_EQ(at.doorSkips, 1u);
    EXPECT_EQ(levelLoaded, std::vector<int>{0});
}

// The old track is switched off before the new one is laid, so a reload reuses the same pieces.
TEST_F(LevelFlowTest, AReloadClosesTheOldTrackAndReusesItsPieces) {
    GameManager* gm = Play();
    ASSERT_EQ(pool->singlePlatformList.size(), 10u);
    gm->NextLevel();
    Frames(6);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(pool->singlePlatformList.size(), 10u);
    EXPECT_EQ(Active(pool->singlePlatformList).size(), 10u);
    EXPECT_EQ(pool->singleSideBandList.size(), 10u);
    // The same index is announced twice, since NextLevel raises Level but leaves sname at 0.
    EXPECT_EQ(levelLoaded, (std::vector<int>{0, 0}));
}

// The variant needs both the index in the list and I_NEW_LEVELS set. Its content is built, which
// the theme 5 fog shows, while the end line stands at the normal level's z of 100 and not at the
// variant's 300.
TEST_F(LevelFlowTest, AbVariantOnlyWithNewLevelsAndTheEndLineFromTheNormalLevel) {
    abLevels = {23};
    engine::Prefs::SetInt("sname", 23);
    Config::Set("I_NEW_LEVELS", 1);
    Config::MakeReady();
    engine::LogCapture log;
    GameManager* gm = Play();
    EXPECT_EQ(LoadedLevels(log), std::vector<std::string>{"23ab"});
    EXPECT_EQ(engine::RenderSettings::fogColor, LevelSceneData::Get(kAbTheme)->fogColor);
    EXPECT_EQ(gm->endLine->transform()->position(), kFinish);
}

TEST_F(LevelFlowTest, NoAbVariantWithoutNewLevels) {
    abLevels = {23};
    engine::Prefs::SetInt("sname", 23);
    engine::LogCapture log;
    Play();
    EXPECT_EQ(LoadedLevels(log), std::vector<std::string>{"23"});
}

TEST_F(LevelFlowTest, LaysTheTrackForTheEndLine) {
    GameManager* gm = Play();
    EXPECT_EQ(gm->endLine->transform()->position(), kFinish);
    const auto platforms = Active(pool->singlePlatformList);
    const auto bands = Active(pool->singleSideBandList);
    ASSERT_EQ(platforms.size(), 10u);
    ASSERT_EQ(bands.size(), 10u);
    EXPECT_EQ(platforms[0]->transform()->position(), engine::Vector3(0, GameManager::PlatformY, 0));
    // Ten platforms have nine gaps, and 101.25 / 9 gives a step of 11.25. The last band is at
    // 87.525, a step of 9.725, so the two rows do not line up piece by piece.
    EXPECT_FLOAT_EQ(platforms[9]->transform()->position().z, 101.25f);
    EXPECT_EQ(bands[0]->transform()->position(), engine::Vector3(-8.74f, -9, 0));
    EXPECT_FLOAT_EQ(bands[9]->transform()->position().z, 87.525f);
}

// The finish at 100 moves by 25 to the gate and 25 more to the end line, which gives 150. The
// platforms are laid for the moved line, 14 instead of 10.
TEST_F(LevelFlowTest, ARewardedGateMovesTheEndLineBack) {
    Config::Set("S_RV_GATE_LEVELS", R"({"gates":[{"levelIndex":0,"startingValue":30}]})");
    Config::MakeReady();
    GameManager* gm = Play();
    // The authored gate asset stands 25 behind the last record and 25 before the end line.
    EXPECT_FLOAT_EQ(gm->endLine->transform()->position().z, 150.0f);
    EXPECT_EQ(Active(pool->singlePlatformList).size(), static_cast<std::size_t>(GameManager::PlatformCount(150)));
    EXPECT_EQ(GameManager::PlatformCount(150), 14);
    EXPECT_EQ(GameManager::SideBandCount(150), 15);
}

// These are static functions of a distance, so no engine fixture is needed. A finish behind the
// start gives zero; a negative count would turn into a huge number when cast to std::size_t, as
// the gate test does.
TEST(LevelTrack, CountsAreTruncatedAndNeverNegative) {
    EXPECT_EQ(GameManager::PlatformCount(100), 10);
    EXPECT_EQ(GameManager::SideBandCount(100), 10);
    EXPECT_EQ(GameManager::PlatformCount(-20), 0);
    EXPECT_EQ(GameManager::SideBandCount(-1), 0);
}

TEST_F(LevelFlowTest, DoesNothingInASceneWithoutBaseInItsName) {
    engine::LogCapture log;
    Play("Other");
    EXPECT_TRUE(LoadedLevels(log).empty());
    EXPECT_TRUE(pool->singlePlatformList.empty());
    EXPECT_FALSE(pool->EnvironmentCreated());
    EXPECT_TRUE(levelLoaded.empty());
}

// A main scene without its registry, and no pool: each missing manager skips its steps with one
// line, and the level is still announced.
TEST_F(LevelFlowTest, MissingRegistryAndPoolSkipTheirStepsWithOneLineEach) {
    withRegistry = false;
    // Destroyed at once, before Play, so that the pool is gone when the level is built.
    engine::DestroyImmediate(pool->gameObject());
    engine::LogCapture log;
    Play();
    EXPECT_EQ(log.Count("No LevelsDataInGameManager; the level steps are skipped"), 1u);
    EXPECT_EQ(log.Count("No DontDestroyPooller; the environment steps are skipped"), 1u);
    EXPECT_TRUE(LoadedLevels(log).empty());
    EXPECT_EQ(levelLoaded, std::vector<int>{0});
}

struct CameraCase {
    int level;
    bool environmentCameraActive;
};

class CameraSetupTest : public LevelFlowTest, public ::testing::WithParamInterface<CameraCase> {};

// The environment camera object is made on both levels and is merely switched off on the later
// one, so it is asserted to exist before its active state is compared.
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

// A version is recognised when Android is followed directly by major.minor: "Android 13.1 API"
// gives 13. The other texts give 20, as for "Android 14" without a dot or for words between the
// name and the number. 20 takes the same 115 as versions 12 and 15; 14, 13 and 9 have distances of
// their own.
INSTANTIATE_TEST_SUITE_P(
    Descriptions, AndroidVersionTest,
    ::testing::Values(AndroidCase{"Android 14.0", 14, 150}, AndroidCase{"Android 13.1 API", 13, 130},
                      AndroidCase{"Android 9.0", 9, 105}, AndroidCase{"Android 12.1", 12, 115},
                      AndroidCase{"Android 15.0", 15, 115}, AndroidCase{"Linux 6.1", 20, 115},
                      AndroidCase{"Android 14", 20, 115}, AndroidCase{"Android OS 14 / API-34 (UP1A.2)", 20, 115}));

// The run start shows the banner the ad policy held back, after the run event.
TEST_F(LevelFlowTest, ModeEventsAndTheRunFlag) {
    GameManager* gm = Play();
    ads->IsLoadedBannerPending = true;
    std::vector<std::string> seen;
    auto banner = ads->OnBannerStateChanged.Subscribe([&](bool shown) { seen.push_back(shown ? "banner" : "no banner"); });
    // The callback looks at Running as the event fires, so "run(running)" proves that the flag was
    // set first. The shared list records the order across the four events.
    auto run = gm->OnGoRun.Subscribe([&] { seen.push_back(gm->Running ? "run(running)" : "run"); });
    auto idle = gm->OnGoIdle.Subscribe([&] { seen.push_back("idle"); });
    auto inv = gm->OnGoInventory.Subscribe([&] { seen.push_back("inventory"); });
    EXPECT_FALSE(gm->Running);
    gm->GoIdle();
    gm->GoInventory();
    gm->GoRunner();
    EXPECT_TRUE(gm->Running);
    EXPECT_TRUE(ads->IsBannerShown);
    EXPECT_EQ(seen, (std::vector<std::string>{"idle", "inventory", "run(running)", "banner"}));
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

// The event is raised twice, so a second report would show up as a count of 2. Level counts from 0
// while the checkpoint is named for level 1; a stored Level of 3 reports nothing.
TEST_P(LoadedCheckpointTest, ReportsLevelOneLoadedOnceOnTheFirstLevel) {
    engine::Prefs::SetInt("Level", GetParam().level);
    Play();
    Kontrol::FinishedLoading();
    Kontrol::FinishedLoading();
    const std::vector<std::string> sent = Checkpoints();
    ASSERT_EQ(sent.size(), GetParam().reported);
    if (GetParam().reported) {
        EXPECT_EQ(sent[0], AnalyticsConstants::ComposeLevelCheckpointId(1, "Loaded"));
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LoadedCheckpointTest,
                         ::testing::Values(CheckpointCase{0, 1}, CheckpointCase{3, 0}));

// The idle timer asks the real ad policy: from level 6 on, with no rewarded video watched, an
// interstitial may show.
TEST_F(LevelFlowTest, StartsTheIdleTimerOnceTheRemoteValuesAreReady) {
    PlayerAFKManager* afk = nullptr;
    {
        engine::BuildScope scope;
        afk = engine::GameObject::Create("AFK")->AddComponent<PlayerAFKManager>();
    }
    engine::Prefs::SetInt("Level", 6);
    Config::Set("S_AFK_IS_CONFIG", R"({"enabled":true,"afkTimer":7,"isTimer":3})");
    GameManager* gm = Play();
    // The timer's values are set but Config is not ready, so the start has to wait; starting now
    // would use the default, which has enabled false.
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
    // Empties the record of shown ads, so that the later call returns just what was shown from
    // here on.
    publisher::AdCard::TakeShown();
    EXPECT_TRUE(afk->ShowInterstitial("afk"));
    publisher::AdCard::Tick(0);
    std::vector<std::string> shown;
    for (const auto& s : publisher::AdCard::TakeShown())
        if (s.sdk == "publisher" && s.kind == "interstitial") shown.push_back(s.placement);
    EXPECT_EQ(shown, std::vector<std::string>{"afk"});
}

TEST_F(LevelFlowTest, OfflineStartsTheIdleTimerAtOnceWithDefaults) {
    PlayerAFKManager* afk = nullptr;
    {
        engine::BuildScope scope;
        afk = engine::GameObject::Create("AFK")->AddComponent<PlayerAFKManager>();
    }
    // With no connection the start does not wait for remote values: the timer is initialised
    // although Config is not made ready in this test, and its parameters keep the default, enabled
    // false.
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    Play();
    ASSERT_TRUE(afk->IsInitialized());
    EXPECT_FALSE(afk->Parameters().enabled);
    EXPECT_FALSE(afk->CanShowInterstitial());  // level 1 is below the first interstitial level
}

}  // namespace
