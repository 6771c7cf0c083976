/*
 * Checks the scenery around the track: which theme a level index gives, how many pieces a track
 * end asks for, how pooled pieces are reused, when buildings are rebuilt, and which fog and sky
 * settings a theme writes. The plain tests run static functions over tables of cases. The fixture
 * tests share one pool and an in-memory pref store, both made anew in SetUp, and choose the level
 * through the "sname" pref. Pieces taken with the Get calls stay in use until CloseAll switches
 * them off, and the next calls then start again from the front of the list.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "engine/Debug.h"
#include "engine/Prefs.h"
#include "engine/PrefStore.h"
#include "engine/Resources.h"
#include "engine/render/RenderSettings.h"
#include "frame/GameManager.h"
#include "runner/DontDestroyPooller.h"
#include "runner/LevelSceneData.h"
#include "scenes/LevelObjects.h"
#include "tests/engine/EngineFixture.h"

namespace {

using engine::GameObject;

class Environment : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Prefs::UseStore(std::make_unique<engine::MemoryPrefStore>());
        scenes::RegisterLevelTemplates();
        pool = scenes::AddEnvironmentPool();
    }
    void TearDown() override {
        engine::Resources::ClearTemplates();
        EngineTest::TearDown();
    }
    int ActiveBuildings() const {
        int n = 0;
        // An entry can be a ref whose object is gone, so it is tested before use. A building under
        // an inactive parent is not counted either.
        for (auto& r : pool->singleEnvoirmentList) n += (r && r->activeInHierarchy()) ? 1 : 0;
        return n;
    }
    DontDestroyPooller* pool = nullptr;
};

struct ThemeCase {
    int levelDataIndex;
    int theme;
};

// Indices 1 to 10 share theme 0, 11 to 20 theme 1, and so on for 14 themes, after which they start
// over. For 152, (152 - 1) / 10 = 15 and 15 % 14 = 1. Index 0 also gives theme 0.
TEST(EnvironmentTheme, LevelDataIndexGivesItsTheme) {
    for (ThemeCase c : {ThemeCase{0, 0}, ThemeCase{1, 0}, ThemeCase{10, 0}, ThemeCase{11, 1}, ThemeCase{20, 1},
                        ThemeCase{21, 2}, ThemeCase{131, 13}, ThemeCase{140, 13}, ThemeCase{141, 0}, ThemeCase{152, 1}})
        EXPECT_EQ(DontDestroyPooller::ThemeForLevelIndex(c.levelDataIndex), c.theme) << c.levelDataIndex;
}

struct TrackCase {
    float end;
    int platforms;
    int sideBands;
};

// The two counts differ near zero: an end of 0 gives one platform but no side band, and the first
// band appears between 9.7 and 9.725. NaN and negative ends give no pieces. 3.0e9 and 1.0e38 do
// not fit a 32-bit int, where a bare cast from float is undefined.
TEST(EnvironmentTrack, PieceCountsFollowTheLevelsEndUpToTheCap) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float end;
        int platforms, sideBands;
        bool capped;
    } cases[] = {
        {100, 10, 10, false},     {97.5f, 10, 10, false}, {0, 1, 0, false},        {-20, 0, 0, false},
        {9.7f, 2, 0, false},      {9.725f, 2, 1, false},  {300, 28, 30, false},    {nan, 0, 0, false},
        {-inf, 0, 0, false},      {44985, 4000, 4000, true}, {3.0e9f, 4000, 4000, true}, {inf, 4000, 4000, true},
        {1.0e38f, 4000, 4000, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.end);
        // A new capture for each case keeps a cap message from an earlier row from satisfying this
        // one.
        engine::LogCapture log;
        EXPECT_EQ(GameManager::PlatformCount(c.end), c.platforms);
        EXPECT_EQ(GameManager::SideBandCount(c.end), c.sideBands);
        EXPECT_EQ(log.Contains("capped at 4000"), c.capped);
    }
}

TEST_F(Environment, TrackPiecesComeFromThePoolAndAreReusedInPoolOrder) {
    // Nothing is released inside the loop, so ten calls must produce ten separate pieces of each
    // kind.
    for (int i = 0; i < 10; ++i) {
        ASSERT_NE(pool->GetPlatform(), nullptr);
        ASSERT_NE(pool->GetSingleSideBand(), nullptr);
    }
    ASSERT_EQ(pool->singlePlatformList.size(), 10u);
    ASSERT_EQ(pool->singleSideBandList.size(), 10u);
    for (std::size_t i = 0; i < 10; ++i) {
        EXPECT_NEAR(pool->singlePlatformList[i]->transform()->eulerAngles().y, 180.0f, 1e-2f);
        EXPECT_NEAR(pool->singleSideBandList[i]->transform()->eulerAngles().y, 180.0f, 1e-2f);
    }
    GameObject* first = pool->singlePlatformList[0].get();
    pool->CloseAll();
    for (auto& r : pool->singlePlatformList) EXPECT_FALSE(r->activeSelf());
    for (auto& r : pool->singleSideBandList) EXPECT_FALSE(r->activeSelf());
    EXPECT_EQ(pool->GetPlatform(), first);
    // The ten platforms are free again, so 19 calls reuse 10 and add 9. Without this call the one
    // taken just above would still be in use.
    pool->CloseAll();
    for (int i = 0; i < 19; ++i) pool->GetPlatform();  // more than any before: the pool grows
    EXPECT_EQ(pool->singlePlatformList.size(), 19u);
    EXPECT_EQ(pool->singlePlatformList[0].get(), first);
}

TEST_F(Environment, BuildingsFollowEachLevelsTheme) {
    engine::Prefs::SetInt("sname", 5);
    pool->CreateEnvoirment();
    EXPECT_TRUE(pool->EnvironmentCreated());
    EXPECT_EQ(pool->envoirmentOffset, 0);
    int theme0 = static_cast<int>(LevelSceneData::Get(0)->environmentObjectPositions.size());
    ASSERT_GT(theme0, 0);
    EXPECT_EQ(ActiveBuildings(), theme0);
    // Copies the refs, because the pool's own list holds the new theme's buildings by the time the
    // old ones are checked.
    std::vector<engine::Ref<GameObject>> first = pool->singleEnvoirmentList;

    engine::Prefs::SetInt("sname", 9);  // same theme: nothing is rebuilt
    pool->CreateEnvoirment();
    EXPECT_EQ(pool->singleEnvoirmentList.size(), first.size());
    EXPECT_EQ(pool->singleEnvoirmentList[0].get(), first[0]);

    engine::Prefs::SetInt("sname", 25);  // theme 2, even though the flag was set before
    pool->CreateEnvoirment();
    EXPECT_EQ(pool->envoirmentOffset, 2);
    const LevelSceneData* theme2 = LevelSceneData::Get(2);
    EXPECT_EQ(ActiveBuildings(), static_cast<int>(theme2->environmentObjectPositions.size()));
    EXPECT_EQ(pool->singleEnvoirmentList[0]->name(), "EnvBuilding2");
    engine::Vector3 p = pool->singleEnvoirmentList[0]->transform()->position();
    EXPECT_NEAR(p.z, theme2->environmentObjectPositions[0].z, 1e-3f);
    // The old buildings are checked a frame later, once their destruction has gone through.
    Frames(1);
    for (auto& old : first) EXPECT_FALSE(old);  // the old theme's are gone
}

TEST_F(Environment, ThemeSetsFogAndSky) {
    LevelSceneData theme;
    theme.fogMode = 1;
    theme.fogStart = 12;
    theme.fogEnd = 140;
    theme.fogColor = {0.1f, 0.2f, 0.3f, 1};
    theme.skyColor = {0.9f, 0.8f, 0.7f, 1};
    theme.SetEnvironment();
    EXPECT_TRUE(engine::RenderSettings::fog);
    EXPECT_EQ(engine::RenderSettings::fogMode, engine::FogMode::Linear);
    EXPECT_FLOAT_EQ(engine::RenderSettings::fogStartDistance, 12);
    EXPECT_FLOAT_EQ(engine::RenderSettings::fogEndDistance, 140);
    EXPECT_EQ(engine::RenderSettings::fogColor, theme.fogColor);
    EXPECT_EQ(engine::RenderSettings::skyColor, theme.skyColor);
    // Mode 3 works by density, so the end distance of 140 written under mode 1 must stay as it
    // was.
    theme.fogMode = 3;
    theme.fogDensity = 0.05f;
    theme.SetEnvironment();
    EXPECT_FLOAT_EQ(engine::RenderSettings::fogDensity, 0.05f);
    EXPECT_FLOAT_EQ(engine::RenderSettings::fogEndDistance, 140);
    // The render settings are static and would otherwise carry over into the next test.
    engine::RenderSettings::Reset();
}

TEST_F(Environment, FirstPoolSurvivesAndLaterCopiesDestroyThemselves) {
    // Gives the first pool a frame to settle in as Instance before a second one exists.
    Frames(1);
    DontDestroyPooller* second = scenes::AddEnvironmentPool();
    // The object is watched through a Ref, since the raw component pointer must not be used once
    // the copy has destroyed itself.
    engine::Ref<GameObject> secondObject = second->gameObject();
    Frames(1);
    EXPECT_EQ(DontDestroyPooller::Instance.get(), pool);
    EXPECT_FALSE(secondObject);
}

}  // namespace
