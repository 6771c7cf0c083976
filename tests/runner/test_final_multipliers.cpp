// The final stage's difficulty multipliers as the stones, dummies, banners and gift boxes read them.
#include <gtest/gtest.h>

#include <memory>

#include "engine/PrefStore.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "runner/DummyController.h"
#include "runner/FlagController.h"
#include "runner/LevelItemData.h"
#include "runner/LevelsDataInGameManager.h"
#include "scenes/LevelObjects.h"
#include "runner/FinalManager.h"
#include "runner/FinalWeaponTasData.h"
#include "runner/TasController.h"
#include "tests/engine/EngineFixture.h"

namespace {

class Multipliers : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Prefs::UseStore(std::make_unique<engine::MemoryPrefStore>());
        data = FinalWeaponTasData::LoadDefault();
    }
    // The base teardown runs while the test's pref store is still installed; only then is the
    // store dropped.
    void TearDown() override {
        EngineTest::TearDown();
        engine::Prefs::UseStore(nullptr);
    }
    // Takes the tables by value, so a test can pass its own copy and still compare against `data`
    // afterwards. The static getters on FinalManager read 1 until a stage like this exists.
    FinalManager* Stage(FinalWeaponTasData tables) {
        auto* f = engine::GameObject::Create("FinalManager")->AddComponent<FinalManager>();
        f->finalWeaponTasData = std::move(tables);
        return f;
    }
    FinalWeaponTasData data;
};

// Level and weapon are written to the prefs; row and column say which table cell must be read back
// for them.
struct Cell {
    int level;
    int weapon;
    int row;
    int column;
};
class MultiplierCell : public Multipliers, public ::testing::WithParamInterface<Cell> {};

// Stones and flags have separate getters, but both must land on the same cell.
TEST_P(MultiplierCell, ReadsTheRowOfTheLevelAndTheColumnOfTheWeapon) {
    const Cell& c = GetParam();
    ASSERT_EQ(data.DifficultyByLevelForEachGun.size(), 3u);
    engine::Prefs::SetInt("Level", c.level);
    engine::Prefs::SetInt("MaxWeapon", c.weapon);
    FinalManager* stage = Stage(data);
    EXPECT_FLOAT_EQ(stage->GetMultiplierTas(), data.DifficultyByLevelForEachGun[c.row][c.column]);
    EXPECT_FLOAT_EQ(stage->GetMultiplierFlag(), data.DifficultyByLevelForEachGun[c.row][c.column]);
}

// Levels 10, 20 and 79 read rows 0, 1 and 2, while level 90 is back on row 0. Weapons 18 and 19
// lie past the last column and are held at column 17.
INSTANTIATE_TEST_SUITE_P(Final, MultiplierCell,
                         ::testing::Values(Cell{10, 3, 0, 3}, Cell{20, 3, 1, 3}, Cell{79, 3, 2, 3}, Cell{90, 3, 0, 3},
                                           Cell{10, 18, 0, 17}, Cell{10, 19, 0, 17}, Cell{50, 0, 2, 0}));

// Row 1, weapon 1 works out as 1.12 * 1.15 = 1.288. The tolerance of 0.0051 lets the table hold
// this as 1.29, since rounding to two decimals shifts a value by at most 0.005.
TEST_F(Multipliers, TheAuthoredTableFollowsItsRule) {
    for (int r = 0; r < 3; ++r)
        for (int w = 0; w < 18; ++w)
            EXPECT_NEAR(data.DifficultyByLevelForEachGun[r][w], (1 + 0.12 * w) * (r == 0 ? 1.0 : r == 1 ? 1.15 : 1.3), 0.0051) << r << " " << w;
    EXPECT_FLOAT_EQ(data.DifficultyByLevelForEachGun[0][0], 1.0f);
}

// The fallback is 1 and not 0, so health or cash multiplied by it stays unchanged.
TEST_F(Multipliers, AMissingTableAndAMissingStageReadOne) {
    EXPECT_FLOAT_EQ(FinalWeaponTasData{}.GetMultiplier(0, 30, 4), 1.0f);
    EXPECT_FLOAT_EQ(FinalManager::MultiplierTas(), 1.0f);
    EXPECT_FLOAT_EQ(FinalManager::MultiplierFlag(), 1.0f);
    EXPECT_EQ(FinalManager::CashMultiplier(), 1);
}

TEST_F(Multipliers, EveryPlainStoneTakesTheStoneMultiplierAtAnyLevelAndAFinalStoneKeepsItsHealth) {
    // With a single row and a single cell, level 3 and level 90 both read 2.0, and a multiplied
    // health of 11 shows up as 22.
    FinalWeaponTasData doubled;
    doubled.LevelByLevelIndex = {{0}};
    doubled.DifficultyByLevelForEachGun = {{2.0f}};
    Stage(doubled);
    for (int level : {3, 90}) {
        engine::Prefs::SetInt("Level", level);
        auto* stone = engine::GameObject::Create("Stone")->AddComponent<TasController>();
        stone->Init(true, 11);
        EXPECT_EQ(stone->Health(), 22) << level;
        auto* finalStone = engine::GameObject::Create("FinalStone")->AddComponent<TasController>();
        // Set before Init, because Init works out the health and has to know already that this
        // stone is exempt.
        finalStone->FinalTas = true;
        finalStone->Init(true, 11);
        EXPECT_EQ(finalStone->Health(), 11) << level;
    }
}

// The limit is exclusive: at level 80 a health of 7 stays 7, at 81 it becomes 14. Plain stones
// have no such limit and are multiplied at level 3 too.
TEST_F(Multipliers, AfterLevelEightyAPlainDummyTakesTheMultiplierAndAFinalDummyKeepsItsOwn) {
    FinalWeaponTasData doubled;
    doubled.LevelByLevelIndex = {{0}};
    doubled.DifficultyByLevelForEachGun = {{2.0f}};
    Stage(doubled);
    engine::Prefs::SetInt("Level", 80);
    auto* early = engine::GameObject::Create("Early")->AddComponent<DummyController>();
    early->Init(true, 7);
    EXPECT_EQ(early->_currentHealth, 7);
    engine::Prefs::SetInt("Level", 81);
    auto* plain = engine::GameObject::Create("Plain")->AddComponent<DummyController>();
    plain->Init(true, 7);
    EXPECT_EQ(plain->maxHealth, 14);
    EXPECT_EQ(plain->_currentHealth, 14);
    auto* finalDummy = engine::GameObject::Create("Final")->AddComponent<DummyController>();
    finalDummy->isFinalDummy = true;
    finalDummy->Init(true, 7);
    EXPECT_EQ(finalDummy->_currentHealth, 7);
}

// The record's left health goes to the front flag and its right health to the back one. At level
// 81 they read 60 and 40, at level 80 still 30 and 20.
TEST_F(Multipliers, TheLoaderGivesBannersTheFlagMultiplierOnceAfterLevelEighty) {
    FinalWeaponTasData doubled;
    doubled.LevelByLevelIndex = {{0}};
    doubled.DifficultyByLevelForEachGun = {{2.0f}};
    Stage(doubled);
    {
        engine::BuildScope scope;
        scenes::RegisterLevelTemplates();
        scenes::AddLevelObjects({});
    }
    LevelItemData record;
    record.levelItemType = LevelItemData::LevelItemType::Flag;
    record.flagLeftHealth = 30;
    record.flagRightHealth = 20;
    for (int level : {80, 81}) {
        engine::Prefs::SetInt("Level", level);
        auto* manager = record.Create()->GetComponent<FlagManager>();
        Frames(2);
        manager->_flags.front()->StartGame();
        // Started twice on purpose: a multiplier applied on each start would give 30 * 2 * 2 = 120
        // in place of 60.
        manager->_flags.front()->StartGame();
        const int k = level > 80 ? 2 : 1;
        EXPECT_EQ(manager->_flags.front()->Health, 30 * k) << level;
        EXPECT_EQ(manager->_flags.back()->Health, 20 * k) << level;
    }
    // The fixture's TearDown does not clear templates, so the ones registered above are removed
    // here.
    engine::Resources::ClearTemplates();
}

}  // namespace
