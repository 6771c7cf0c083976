// The gate balancer on plain gates: which branch runs, the shares it hands out, its seeded repeat.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/PrefStore.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "frame/KelmoValuesManager.h"
#include "platform/publisher/Config.h"
#include "runner/DoorController.h"
#include "runner/DoorManager.h"
#include "tests/engine/EngineFixture.h"

namespace {

// Balances hand-placed gates under a chosen progress and checks the amounts, steps and power
// ceiling that SetDoors leaves on them. The tests follow one path: Progress writes the saved
// level, weapon and play count, Gate places the gates, then manager->SetDoors() rewrites them in
// place. Both inputs must be ready before SetDoors runs. Preferences and remote config are
// process-wide state, so the fixture replaces them before each test and clears them afterwards.
// The file test at the end uses no fixture and drives the table loader through a temporary
// directory.
class Balancing : public EngineTest {
protected:
    // The Kelmo object is inactive while its component is added, so autoInit is already false when
    // the object becomes active. IsInitialized is then set by hand in place of that start-up. The
    // size check stops a test early if the default table does not hold its 20 rows, since tests
    // index it by weapon.
    void SetUp() override {
        EngineTest::SetUp();
        engine::Prefs::UseStore(std::make_unique<engine::MemoryPrefStore>());
        publisher::Config::Reset();
        auto* kelmoGo = engine::GameObject::Create("Kelmo");
        kelmoGo->SetActive(false);
        kelmo = kelmoGo->AddComponent<KelmoValuesManager>();
        kelmo->autoInit = false;
        kelmoGo->SetActive(true);
        KelmoValuesManager::IsInitialized = true;
        manager = engine::GameObject::Create("DoorManager")->AddComponent<DoorManager>();
        manager->WeaponLevelDatas = DoorManager::LoadDefaultWeaponLevelDatas();
        ASSERT_EQ(manager->WeaponLevelDatas.size(), 20u);
    }
    void TearDown() override {
        EngineTest::TearDown();
        publisher::Config::Reset();
        engine::Prefs::UseStore(nullptr);
    }
    // Three of the values go to preferences, but the unlock count lives on the weapon's own data,
    // so a test sets both sides together. The weapon must exist in weaponDataList: at() throws on
    // an index past its end.
    void Progress(int level, int weapon, int plays, int unlockCount) {
        engine::Prefs::SetInt("Level", level);
        engine::Prefs::SetInt("MaxWeapon", weapon);
        engine::Prefs::SetInt("PlayCountAfterLastWeapon", plays);
        kelmo->weaponDataList.weapons.at(static_cast<std::size_t>(weapon)).playCountToUnlockWeapon = unlockCount;
    }
    // Power gates hold a float and are written directly. The other types go through SetValue as an
    // int, so a fractional amount would be cut: 20.7 becomes 20.
    DoorController* Gate(DoorType type, float amount, float step) {
        auto* d = engine::GameObject::Create("Gate")->AddComponent<DoorController>();
        d->_doorType = type;
        if (type == DoorType::Power) d->doorPowerFloat = amount;
        else d->SetValue(static_cast<int>(amount));
        d->doorIncreaseValue = step;
        return d;
    }
    KelmoValuesManager* kelmo = nullptr;
    DoorManager* manager = nullptr;
};

// The log line identifies the branch, and the lone Power gate may land up to 2 either side of
// SecondMinPower. This share leaves CurrentMaxPower at kNoMaxPower, unlike the small share, which
// sets a ceiling.
TEST_F(Balancing, AnUnlockCountOfOneTakesTheSecondShareWithoutDividingByZero) {
    Progress(40, 4, 0, 1);
    DoorController* power = Gate(DoorType::Power, 1, 0.1f);
    engine::LogCapture log;
    manager->SetDoors();
    const WeaponLevelEditorData& d = manager->WeaponLevelDatas[4];
    EXPECT_TRUE(log.Contains("Second " + std::to_string(d.SecondMinPower) + " Power verdi"));
    EXPECT_GE(power->doorPowerFloat, d.SecondMinPower - 2.0f);
    EXPECT_LE(power->doorPowerFloat, d.SecondMinPower + 2.0f);
    EXPECT_EQ(manager->CurrentMaxPower, DoorManager::kNoMaxPower);
}

TEST_F(Balancing, AWeaponWithoutBalancingDataKeepsTheAuthoredAmounts) {
    Progress(40, 4, 0, 10);
    // Four rows cover weapons 0 to 3, so weapon 4 is the first index past the end.
    manager->WeaponLevelDatas.resize(4);
    DoorController* power = Gate(DoorType::Power, 1.5f, 0.1f);
    DoorController* rate = Gate(DoorType::Rate, 20, 2);
    engine::LogCapture log;
    manager->SetDoors();
    EXPECT_TRUE(log.Contains("no balancing data for weapon 4"));
    EXPECT_FLOAT_EQ(power->doorPowerFloat, 1.5f);
    EXPECT_EQ(rate->Value(), 20);
}

// The order of the gates matters. The first keeps its step of 3, the second goes from 5 to 3 and
// then to 1 because a three came before it, and the third keeps 2.
TEST_F(Balancing, OnlyALaterRateStepOfExactlyThreeBecomesOne) {
    Progress(40, 4, 30, 10);
    DoorController* a = Gate(DoorType::Rate, 10, 3);
    DoorController* b = Gate(DoorType::Rate, 10, 5);  // clamped to 3, then a later three
    DoorController* c = Gate(DoorType::Rate, 10, 2);
    manager->SetDoors();
    EXPECT_FLOAT_EQ(a->doorIncreaseValue, 3);
    EXPECT_FLOAT_EQ(b->doorIncreaseValue, 1);
    EXPECT_FLOAT_EQ(c->doorIncreaseValue, 2);
}

TEST_F(Balancing, TheSameProgressGivesTheSameAmountsOnEveryLoad) {
    Progress(40, 5, 3, 12);
    auto build = [this] {
        std::vector<DoorController*> gates = {Gate(DoorType::Power, 1, 0.3f), Gate(DoorType::Power, 2, 0.1f),
                                              Gate(DoorType::Power, -1, 0.1f), Gate(DoorType::Rate, 10, 2),
                                              Gate(DoorType::Rate, 15, 1), Gate(DoorType::Range, 10, 1),
                                              Gate(DoorType::Range, -10, 1)};
        return gates;
    };
    auto first = build();
    engine::Random::InitState(1234);
    manager->SetDoors();
    std::vector<float> amounts;
    for (auto* g : first) amounts.push_back(g->GetDoorType() == DoorType::Power ? g->doorPowerFloat : static_cast<float>(g->Value()));
    // The first seven gates are destroyed at once, so the second SetDoors shares its totals among
    // seven gates again and not among fourteen.
    for (auto* g : first) engine::DestroyImmediate(g->gameObject());
    auto second = build();
    // The global generator starts from another seed than before the first load. Equal amounts
    // therefore show that the shares depend on the saved progress and not on the random state left
    // by other code.
    engine::Random::InitState(98765);
    manager->SetDoors();
    for (std::size_t i = 0; i < second.size(); ++i) {
        DoorController* g = second[i];
        EXPECT_FLOAT_EQ(g->GetDoorType() == DoorType::Power ? g->doorPowerFloat : static_cast<float>(g->Value()), amounts[i]) << i;
    }
    // The negative Power gate stays negative, at most -1; the positive shares sum to the total.
    EXPECT_LE(amounts[2], -1);
    // Index 6 is the Range gate authored at -10; a re-rolled negative Range gate must not rise
    // above -10.
    EXPECT_LE(amounts[6], -10);
}

struct GateCase {
    int weapon;
    int level;
    int openLevel;  // the remote unlock level of the next weapon
    bool runs;
};
class BalancingBranch : public Balancing, public ::testing::WithParamInterface<GateCase> {};

TEST_P(BalancingBranch, RunsOnlyWhereTheProgressAllows) {
    const GateCase& c = GetParam();
    static const char* keys[] = {"I_WEAPONONEOPENLEVEL", "I_WEAPONTWOOPENLEVEL", "I_WEAPONTHREEOPENLEVEL", "I_WEAPONFOUROPENLEVEL"};
    // The keys cover weapons 0 to 3. Weapon 5 has none, so its cases turn on the level alone: 20
    // does not run and 34 does. For weapon 2 at level 50, an unlock level of 0 or 60 blocks the
    // balancer and 40 lets it run.
    if (c.weapon < 4) publisher::Config::Set(keys[c.weapon], c.openLevel);
    publisher::Config::MakeReady();
    Progress(c.level, c.weapon, 0, 10);
    DoorController* rate = Gate(DoorType::Rate, 7, 1);
    manager->SetDoors();
    // The gate is authored at 7, so a changed value is the sign that the balancer ran.
    EXPECT_EQ(rate->Value() != 7, c.runs);
}

INSTANTIATE_TEST_SUITE_P(Gate, BalancingBranch,
                         ::testing::Values(GateCase{2, 50, 0, false}, GateCase{2, 50, 60, false}, GateCase{2, 50, 40, true},
                                           GateCase{5, 20, 0, false}, GateCase{5, 34, 0, true}));

// With no positive gate beside them the two types differ: Rate keeps its -15, while Range gets a
// new value that is still -10 or lower.
TEST_F(Balancing, NegativeRateGatesAloneKeepTheirValuesAndRangeGatesAloneAreReRolled) {
    Progress(40, 4, 30, 10);
    DoorController* rate = Gate(DoorType::Rate, -15, 1);
    DoorController* range = Gate(DoorType::Range, -15, 1);
    manager->SetDoors();
    EXPECT_EQ(rate->Value(), -15);
    EXPECT_NE(range->Value(), -15);
    EXPECT_LE(range->Value(), -10);
}

TEST_F(Balancing, TheSmallShareSetsThePowerCeiling) {
    Progress(40, 4, 2, 10);  // h = 5, c = 2
    Gate(DoorType::Power, 1, 0.1f);
    manager->SetDoors();
    const WeaponLevelEditorData& d = manager->WeaponLevelDatas[4];
    EXPECT_EQ(manager->CurrentMaxPower, d.WeaponMaxPower + 4);
}

// The fixed seed makes the split repeatable. Float rounding can move the sum slightly, hence the
// tolerance of 0.001 around 12.5; a count of one must return the whole total as its single share.
TEST_F(Balancing, FindNumbersWithSumAddsUpToTheTotal) {
    engine::Random::InitState(7);
    for (int count : {1, 2, 5}) {
        std::vector<float> n = DoorManager::FindNumbersWithSum(count, 12.5f);
        ASSERT_EQ(n.size(), static_cast<std::size_t>(count));
        float sum = 0;
        for (float v : n) sum += v;
        EXPECT_NEAR(sum, 12.5f, 1e-3);
    }
}

// The table is kept between loads while its file reads the same: each load still follows the file.
TEST(WeaponLevelFile, EachLoadReadsTheFileAsItStandsThen) {
    const auto dir = std::filesystem::temp_directory_path() / "ironvale-weapon-level-file";
    std::filesystem::create_directories(dir);
    auto write = [&](const std::string& text) { std::ofstream(dir / "WeaponLevelDatas.json", std::ios::trunc) << text; };
    auto row = [](int start) { return "{\"StartLevel\": " + std::to_string(start) + ", \"WeaponMaxPower\": 40}"; };
    engine::Resources::SetRoot(dir.string());
    struct Step {
        std::string text;
        std::vector<int> starts;  // StartLevel of each row read; none for an unreadable file
    };
    // Repeated texts exercise the kept table, and changed texts must replace it. After a good
    // read, a broken file has to give no rows instead of the earlier ones, also on its second
    // load, and a good file afterwards has to be read again.
    const std::vector<Step> steps = {
        {"{\"WeaponLevelDatas\": [" + row(3) + "]}", {3}},
        {"{\"WeaponLevelDatas\": [" + row(3) + "]}", {3}},
        {"{\"WeaponLevelDatas\": [" + row(3) + ", " + row(9) + "]}", {3, 9}},
        {"{\"WeaponLevelDatas\": [", {}},
        {"{\"WeaponLevelDatas\": [", {}},
        {"{\"WeaponLevelDatas\": [{\"StartLevel\": \"three\"}]}", {}},
        {"{\"WeaponLevelDatas\": [" + row(3) + "]}", {3}},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        write(steps[i].text);
        std::vector<int> starts;
        for (const WeaponLevelEditorData& d : DoorManager::LoadDefaultWeaponLevelDatas()) starts.push_back(d.StartLevel);
        EXPECT_EQ(starts, steps[i].starts) << "load " << i;
    }
    // A missing file gives no rows, although a table was read from it just before.
    std::filesystem::remove(dir / "WeaponLevelDatas.json");
    EXPECT_TRUE(DoorManager::LoadDefaultWeaponLevelDatas().empty());
    engine::Resources::SetRoot("");
    std::filesystem::remove_all(dir);
    EXPECT_EQ(DoorManager::LoadDefaultWeaponLevelDatas().size(), 20u);
}

}  // namespace
