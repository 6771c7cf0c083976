/*
 * Checks the way from a level's text or file to placed objects: text becomes a LevelDataExporter
 * holding LevelItemData records, and each record's Create picks a template through the scene's
 * LevelsDataInGameManager registry and fills in the components. The fixture builds that registry,
 * and its tests swap the level lists, gate configuration and forced draw on it. Create also reads
 * the stored "Level" pref, so a test that depends on the level sets it first. The last test needs
 * no scene and reads the level files directly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/DataAsset.h"
#include "engine/Prefs.h"
#include "engine/PrefStore.h"
#include "engine/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "platform/publisher/Config.h"
#include "runner/Band.h"
#include "runner/BulletMultiplier.h"
#include "runner/DoorController.h"
#include "runner/DontDestroyPooller.h"
#include "runner/DummyController.h"
#include "runner/FlagController.h"
#include "runner/LevelsDataInGameManager.h"
#include "runner/PipeController.h"
#include "runner/TasController.h"
#include "runner/VarilController.h"
#include "scenes/LevelObjects.h"
#include "tests/engine/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using Type = LevelItemData::LevelItemType;

// Each test gets its own registry, prefs store and publisher configuration. Those last two are
// reached through static calls, so they are reset here to keep one test from seeing what another
// wrote.
class LevelLoading : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Prefs go to a store in memory, so the level numbers set by the tests are not kept
        // anywhere after the run.
        engine::Prefs::UseStore(std::make_unique<engine::MemoryPrefStore>());
        publisher::Config::Reset();
        scenes::RegisterLevelTemplates();
        reg = scenes::AddLevelObjects({});
        // The value -1 is none of the draws from 0 to 99 that the gate test forces, so a draw
        // forced earlier cannot carry over.
        reg->forcedRvGateDraw = -1;
    }
    void TearDown() override {
        publisher::Config::Reset();
        engine::Resources::ClearTemplates();
        EngineTest::TearDown();
    }
    // A registry whose normal list holds only the given assets (by index).
    void UseLevels(std::vector<LevelDataExporter*> levels) {
        // The list borrows the assets. The caller keeps them alive for as long as the registry may
        // look at them, and a null entry is allowed and stands for a level without data.
        reg->levelsData.clear();
        for (auto* l : levels) reg->levelsData.push_back(l);
    }
    static void SetRvGates(const std::string& json) {
        publisher::Config::Set("S_RV_GATE_LEVELS", json);
        // The text has to be set before the configuration is marked ready. A registry that has
        // already parsed its gates does not pick up the new text by itself.
        publisher::Config::MakeReady();
    }
    // Points into the scene and is not owned by the fixture. A test that destroys the registry's
    // object must not use it afterwards.
    LevelsDataInGameManager* reg = nullptr;
};

// One row of the template table: setup changes a default record, storedLevel goes into the "Level"
// pref, and the created object must carry the expected name.
struct KindCase {
    const char* label;
    std::function<void(LevelItemData&)> setup;
    int storedLevel;
    const char* expectedTemplate;
};

TEST_F(LevelLoading, EachRecordKindMakesItsTemplateAndIsPlaced) {
    // Some rows fix which flag wins when several are set. A double gate stays "DoubleDoor" even
    // with a money gate on its left, and a dummy marked both piggy and ATM becomes "Atm". The
    // stored level matters for the pipe, which is "PipeTutorial" at level 0 and "Pipe" at level 1.
    const std::vector<KindCase> cases = {
        {"single gate", [](LevelItemData& r) { r.levelItemType = Type::RotatableDoor; }, 1, "SingleDoor"},
        {"money gate", [](LevelItemData& r) { r.levelItemType = Type::RotatableDoor; r.leftDoorData.doorType = DoorType::Money; }, 1, "MoneyDoor"},
        {"double gate", [](LevelItemData& r) { r.levelItemType = Type::RotatableDoor; r.isDoubleDoor = true; r.leftDoorData.doorType = DoorType::Money; }, 1, "DoubleDoor"},
        {"target", [](LevelItemData& r) { r.levelItemType = Type::Target; }, 1, "Target"},
        {"band", [](LevelItemData& r) { r.levelItemType = Type::Band; r.BandIsPositive = true; }, 1, "Band"},
        {"band double", [](LevelItemData& r) { r.levelItemType = Type::Band; r.BandIsPositive = true; r.bandIsDouble = true; }, 1, "BandDouble"},
        {"band negative", [](LevelItemData& r) { r.levelItemType = Type::Band; }, 1, "BandNegative"},
        {"band negative double", [](LevelItemData& r) { r.levelItemType = Type::Band; r.bandIsDouble = true; }, 1, "BandNegativeDouble"},
        {"pipe at level 0", [](LevelItemData& r) { r.levelItemType = Type::Pipe; }, 0, "PipeTutorial"},
        {"pipe at level 1", [](LevelItemData& r) { r.levelItemType = Type::Pipe; }, 1, "Pipe"},
        {"stone", [](LevelItemData& r) { r.levelItemType = Type::Tas; }, 1, "Tas"},
        {"dummy", [](LevelItemData& r) { r.levelItemType = Type::Dummy; }, 1, "Dummy"},
        {"piggy", [](LevelItemData& r) { r.levelItemType = Type::Dummy; r.dummyIsPiggy = true; }, 1, "Piggy"},
        {"atm before piggy", [](LevelItemData& r) { r.levelItemType = Type::Dummy; r.dummyIsPiggy = true; r.dummyIsAtm = true; }, 1, "Atm"},
        {"barrier", [](LevelItemData& r) { r.levelItemType = Type::Obstacle; }, 1, "ObstacleNormal"},
        {"spikes", [](LevelItemData& r) { r.levelItemType = Type::Obstacle; r.ObstacleType = ObstacleDisplay::ObstacleType::SpikeTriangle; }, 1, "ObstacleTriangle"},
        {"mini-game", [](LevelItemData& r) { r.levelItemType = Type::MiniGame; }, 1, "MiniGame"},
        {"bonus pickup", [](LevelItemData& r) { r.levelItemType = Type::BonusPickup; }, 1, "BonusPickup"},
        {"money", [](LevelItemData& r) { r.levelItemType = Type::Money; }, 1, "Money"},
        {"tank", [](LevelItemData& r) { r.levelItemType = Type::TankCollectable; }, 1, "TankCollectable"},
        {"cannon", [](LevelItemData& r) { r.levelItemType = Type::Cannon; }, 1, "Cannon"},
        {"flag", [](LevelItemData& r) { r.levelItemType = Type::Flag; }, 1, "Flag"},
        {"barrel", [](LevelItemData& r) { r.levelItemType = Type::Varil; }, 1, "Varil"},
        {"dual weapon gate", [](LevelItemData& r) { r.levelItemType = Type::DualWeaponDoor; }, 1, "DoubleWeaponDoor"},
        {"bullet multiplier", [](LevelItemData& r) { r.levelItemType = Type::BulletMultiplier; }, 1, "BulletMultiplier"},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Set before Create, because the choice of the pipe template depends on it.
        engine::Prefs::SetInt("Level", c.storedLevel);
        LevelItemData record;
        c.setup(record);
        // None of these values is a usual default, so an object left at its template's own
        // placement fails the checks below.
        record.position = {1.5f, 0.25f, 42};
        record.localEulerAngle = {0, 90, 0};
        record.scale = {2, 2, 2};
        GameObject* go = record.Create();
        ASSERT_NE(go, nullptr);
        EXPECT_EQ(go->name(), c.expectedTemplate);
        Vector3 p = go->transform()->position();
        EXPECT_NEAR(p.x, 1.5f, 1e-4f);
        EXPECT_NEAR(p.z, 42.0f, 1e-4f);
        EXPECT_NEAR(go->transform()->localEulerAngles().y, 90.0f, 1e-3f);
        EXPECT_NEAR(go->transform()->localScale().x, 2.0f, 1e-5f);
    }
}

TEST_F(LevelLoading, UnknownKindAndMissingTemplateCreateNothing) {
    engine::LogCapture log;
    LevelItemData record;
    // Sixteen is one past the last kind, since the kinds run from 0 to 15. Create must return null
    // for it instead of picking some template.
    record.levelItemType = static_cast<Type>(16);
    EXPECT_EQ(record.Create(), nullptr);
    // An empty template stands for a kind that was never registered. Create then logs the kind and
    // returns null, so callers have to expect a null object.
    reg->varil = engine::Template{};
    record.levelItemType = Type::Varil;
    EXPECT_EQ(record.Create(), nullptr);
    EXPECT_TRUE(log.Contains("no template for varil"));
    // The registry is switched off and destroyed, and a frame passes before the next Create. From
    // here on reg is dangling, so the remaining lines use only the record and the log.
    reg->gameObject()->SetActive(false);
    engine::Destroy(reg->gameObject());
    Frames(1);
    record.levelItemType = Type::Target;
    EXPECT_EQ(record.Create(), nullptr);
    EXPECT_TRUE(log.Contains("no LevelsDataInGameManager"));
}

TEST_F(LevelLoading, RecordFieldsReachTheirComponents) {
    engine::Prefs::SetInt("Level", 3);
    LevelItemData gate;
    gate.levelItemType = Type::RotatableDoor;
    gate.isDoubleDoor = true;
    gate.leftDoorData.doorType = DoorType::Rate;
    gate.leftDoorData.doorValue = -7;
    gate.leftDoorData.doorBlockType = DoorBlockTypes::Metal;
    gate.rightDoorData.doorType = DoorType::Power;
    gate.rightDoorData.doorPowerFloat = 1.5f;
    gate.rightDoorData.doorCanMove = true;
    // The search includes inactive children, and the order matters: the left gate's data must land
    // in the first door found and the right gate's in the second. The two sides differ in kind and
    // value, so a swap would show.
    auto doors = gate.Create()->GetComponentsInChildren<DoorController>(true);
    ASSERT_EQ(doors.size(), 2u);
    EXPECT_EQ(doors[0]->_doorType, DoorType::Rate);
    EXPECT_EQ(doors[0]->_value, -7);
    EXPECT_EQ(doors[0]->blockType, DoorBlockTypes::Metal);
    EXPECT_EQ(doors[1]->_doorType, DoorType::Power);
    EXPECT_FLOAT_EQ(doors[1]->doorPowerFloat, 1.5f);
    EXPECT_TRUE(doors[1]->_haraketli);

    LevelItemData dummy;
    dummy.levelItemType = Type::Dummy;
    dummy.dummyMaxHealth = 12.9f;
    dummy.dummyCanStrafe = true;
    auto* d = dummy.Create()->GetComponentInChildren<DummyController>(true);
    ASSERT_NE(d, nullptr);
    // The float health is cut and not rounded: 12.9 gives 12, and the current health starts at the
    // same number as the maximum.
    EXPECT_EQ(d->maxHealth, 12);
    EXPECT_EQ(d->_currentHealth, 12);
    EXPECT_TRUE(d->canStrafe);
    EXPECT_TRUE(d->gameObject()->activeSelf());

    LevelItemData stone;
    stone.levelItemType = Type::Tas;
    stone.tasHealth = 33;
    stone.tasMoneyCount = 9;
    auto* s = stone.Create()->GetComponentInChildren<TasController>(true);
    EXPECT_EQ(s->Health(), 33);
    EXPECT_EQ(s->totalHealth, 33);
    // The record asks for 9 coins but the stone shows at most 4, so both the stored count and the
    // number of active coin objects are 4.
    EXPECT_EQ(s->moneyCount, 4);
    int coinsShown = 0;
    for (auto& c : s->_moneyArray) coinsShown += c->activeSelf() ? 1 : 0;
    EXPECT_EQ(coinsShown, 4);
    EXPECT_FALSE(s->_sandik->activeSelf());
    // The same record is created again with only the chest flag changed, so the chest object being
    // active can come from nothing else.
    stone.tasKasaliTas = true;
    auto* chest = stone.Create()->GetComponentInChildren<TasController>(true);
    EXPECT_TRUE(chest->_kasaliTas);
    EXPECT_TRUE(chest->_sandik->activeSelf());

    LevelItemData pipe;
    pipe.levelItemType = Type::Pipe;
    pipe.pipeTotalHealth = 17;
    EXPECT_EQ(pipe.Create()->GetComponentInChildren<PipeController>(true)->TotalHealth, 17);

    LevelItemData barrel;
    barrel.levelItemType = Type::Varil;
    barrel.varilHealth = 21;
    EXPECT_EQ(barrel.Create()->GetComponentInChildren<VarilController>(true)->health, 21);

    LevelItemData band;
    band.levelItemType = Type::Band;
    band.bandSpeedChange = -2.5f;
    EXPECT_FLOAT_EQ(band.Create()->GetComponentInChildren<Band>(true)->speedChange, -2.5f);

    LevelItemData flag;
    flag.levelItemType = Type::Flag;
    flag.flagLeftHealth = 4;
    flag.flagRightHealth = 9;
    flag.flagLeftMaterial = "FlagGreen";
    flag.flagRightMaterial = "FlagYellow";
    auto* fm = flag.Create()->GetComponentInChildren<FlagManager>(true);
    // The left side fills the front flag and the right side the back one. Different healths and
    // materials on the two sides reveal a mix-up.
    ASSERT_EQ(fm->_flags.size(), 2u);
    EXPECT_EQ(fm->_flags.front()->Health, 4);
    EXPECT_EQ(fm->_flags.back()->Health, 9);
    // The cloth is compared by its shared material, so the flag must use the very material that
    // Find returns for the name and not a copy of it.
    auto clothOf = [](FlagController* f) { return f->_obiCloth->GetComponent<engine::Renderer>()->sharedMaterial(); };
    EXPECT_EQ(clothOf(fm->_flags.front().get()), engine::Material::Find("FlagGreen"));
    EXPECT_EQ(clothOf(fm->_flags.back().get()), engine::Material::Find("FlagYellow"));

    LevelItemData multi;
    multi.levelItemType = Type::BulletMultiplier;
    // The on, off, on pattern ties each switch to its own spawn point, which a uniform pattern
    // would not. What is switched and rotated is the parent of the spawn point, while the list
    // keeps all three entries even when one is off.
    multi.isFirstEnabled = true;
    multi.isSecondEnabled = false;
    multi.isThirdEnabled = true;
    multi.thirdLocalRot = {0, 25, 0};
    auto* m = multi.Create()->GetComponentInChildren<BulletMultiplier>(true);
    ASSERT_EQ(m->spawnPoints.size(), 3u);
    EXPECT_TRUE(m->spawnPoints[0]->parent()->gameObject()->activeSelf());
    EXPECT_FALSE(m->spawnPoints[1]->parent()->gameObject()->activeSelf());
    EXPECT_TRUE(m->spawnPoints[2]->parent()->gameObject()->activeSelf());
    EXPECT_NEAR(m->spawnPoints[2]->parent()->localEulerAngles().y, 25.0f, 1e-3f);
}

TEST_F(LevelLoading, LoadLevelCreatesEveryRecordInListOrder) {
    LevelDataExporter level;
    for (Type t : {Type::Varil, Type::Money, Type::Target}) {
        LevelItemData r;
        r.levelItemType = t;
        level.allLevelItems.push_back(r);
    }
    level.LoadLevel();
    std::vector<std::string> made;
    // Only root objects are compared, because each template may bring children of its own. The
    // registry's object is a root too, so it is left out by name.
    for (GameObject* go : engine::AllGameObjects())
        if (go && !go->transform()->parent() && go->name() != "LevelsData") made.push_back(go->name());
    EXPECT_EQ(made, (std::vector<std::string>{"Varil", "Money", "Target"}));
}

// A forced draw and the gate kind it must give. The cases sit on both sides of the boundary: 50 is
// still a rate gate and 51 is already a range gate.
struct DrawCase {
    int draw;
    DoorType expected;
};

TEST_F(LevelLoading, RvGateStandsBehindTheLastRecordWithDrawnKindAndConfiguredValue) {
    // Level 1 has two entries to show that the first one counts, level 2 has an entry without a
    // starting value, and level 0 has none.
    SetRvGates(R"({"gates":[{"levelIndex":1,"startingValue":15},{"levelIndex":1,"startingValue":99},{"levelIndex":2}]})");
    reg->_isRvGatesConfigInitialized = false;  // the scene's registry read the empty default when it woke
    LevelDataExporter level0, level1, level2;
    auto at = [](float z) {
        LevelItemData r;
        r.levelItemType = Type::Money;
        r.position = {0, 0, z};
        return r;
    };
    // The gate is placed 25 behind the record at 80, which gives 105. The finish at 120 plays no
    // part as long as the level has records.
    level1.allLevelItems = {at(10), at(80), at(40), at(80)};
    level1.finalPosition = {0, 0, 120};
    level0.finalPosition = {0, 0, 60};
    level2.allLevelItems = {at(5)};
    UseLevels({&level0, &level1, &level2});

    EXPECT_TRUE(reg->ShouldAddRvGateAtEoL(1));
    EXPECT_TRUE(reg->ShouldAddRvGateAtEoL(2));
    EXPECT_FALSE(reg->ShouldAddRvGateAtEoL(0));

    for (DrawCase c : {DrawCase{0, DoorType::Rate}, DrawCase{50, DoorType::Rate}, DrawCase{51, DoorType::Range},
                       DrawCase{99, DoorType::Range}}) {
        SCOPED_TRACE(c.draw);
        reg->forcedRvGateDraw = c.draw;
        GameObject* go = reg->AddRvGate(1);
        ASSERT_NE(go, nullptr);
        // AddRvGate writes its result into this one record held by the registry, so each call
        // replaces what the call before left there. The checks therefore follow their own call
        // directly.
        const LevelItemData& authored = reg->customLevelData->rvGateLevelItemData;
        EXPECT_FLOAT_EQ(authored.position.z, 80 + 25.0f);
        EXPECT_EQ(authored.leftDoorData.doorType, c.expected);
        EXPECT_EQ(authored.leftDoorData.doorValue, 15);  // the first entry for the level
        auto* door = go->GetComponentInChildren<DoorController>(true);
        EXPECT_EQ(door->_doorType, c.expected);
        EXPECT_EQ(door->_value, 15);
        EXPECT_TRUE(door->RewardedDoor);
        EXPECT_NEAR(go->transform()->position().z, 105.0f, 1e-4f);
    }
    reg->AddRvGate(0);  // no entry and no records: value 10, behind the finish
    EXPECT_EQ(reg->customLevelData->rvGateLevelItemData.leftDoorData.doorValue, 10);
    // Level 0 has no records, so the distance is counted from its finish: 60 + 25 = 85.
    EXPECT_FLOAT_EQ(reg->customLevelData->rvGateLevelItemData.position.z, 85.0f);
    reg->AddRvGate(2);  // an entry without a starting value
    // An entry that lacks its starting value gives 0. The value 10 applies only when the level has
    // no entry at all.
    EXPECT_EQ(reg->customLevelData->rvGateLevelItemData.leftDoorData.doorValue, 0);
    // Counted from the level's single record at 5: 5 + 25 = 30.
    EXPECT_FLOAT_EQ(reg->customLevelData->rvGateLevelItemData.position.z, 30.0f);

    // The configured level returns 50 and the level without an entry returns 0, so a caller can
    // tell from the number whether a gate was added.
    EXPECT_FLOAT_EQ(reg->AddRvGateIfConfigured(1), 50.0f);
    EXPECT_FLOAT_EQ(reg->AddRvGateIfConfigured(0), 0.0f);
}

TEST_F(LevelLoading, RvGateConfigIsParsedOnceAndBrokenTextMeansNoGates) {
    // The text breaks off in the middle of an object, so it cannot be parsed.
    SetRvGates("{\"gates\":[{\"levelIndex\":3");
    auto* fresh = GameObject::Create("Fresh")->AddComponent<LevelsDataInGameManager>();
    // The flag is up straight after AddComponent, so a new registry reads its configuration as it
    // wakes. Broken text counts as read, which is why the good text set below comes too late for
    // this one.
    EXPECT_TRUE(fresh->_isRvGatesConfigInitialized);
    EXPECT_FALSE(fresh->ShouldAddRvGateAtEoL(3));
    SetRvGates(R"({"gates":[{"levelIndex":3,"startingValue":4}]})");
    EXPECT_FALSE(fresh->ShouldAddRvGateAtEoL(3));  // parsed once per registry
    auto* later = GameObject::Create("Later")->AddComponent<LevelsDataInGameManager>();
    EXPECT_TRUE(later->ShouldAddRvGateAtEoL(3));
    // Three registries exist by now, and the one that woke last is the shared instance.
    EXPECT_EQ(LevelsDataInGameManager::Instance.get(), later);
}

TEST_F(LevelLoading, MissingLevelFallsBackToElevenAndMissingVariantToTheNormalLevel) {
    std::vector<std::unique_ptr<LevelDataExporter>> owned;
    std::vector<LevelDataExporter*> list;
    for (int i = 0; i < 12; ++i) {
        owned.push_back(std::make_unique<LevelDataExporter>());
        owned.back()->SetName(std::to_string(i));
        // Each finish is 100 plus the index, so a finish position tells which level it came from.
        owned.back()->finalPosition = {0, 0, static_cast<float>(100 + i)};
        // Index 5 is null in the list although its asset exists in owned. This makes a hole inside
        // the range, unlike 60 and -1, which lie outside it.
        list.push_back(i == 5 ? nullptr : owned.back().get());
    }
    UseLevels(list);
    auto ab = std::make_unique<LevelDataExporter>();
    ab->SetName("7ab");
    reg->abLevelsData = {ab.get()};

    engine::LogCapture log;
    // A hole, an index past the end and a negative index all lead to level 11, so ChooseLevel must
    // check the range before it reads the list.
    EXPECT_EQ(reg->ChooseLevel(5, false), owned[11].get());
    EXPECT_TRUE(log.Contains("No level data for index 5"));
    EXPECT_EQ(reg->ChooseLevel(60, false), owned[11].get());
    EXPECT_EQ(reg->ChooseLevel(-1, false), owned[11].get());
    // Variants are found by name, the index followed by "ab", and not by their place in the list:
    // "7ab" sits at position 0.
    EXPECT_EQ(reg->ChooseLevel(7, true), ab.get());
    EXPECT_EQ(reg->GetAbLevel("7ab"), 0);
    EXPECT_EQ(reg->GetAbLevel("8ab"), -1);
    // Cleared so that the message checked next can come only from the missing variant. That case
    // falls back to the normal level of the same index, 8, and not to level 11.
    log.Clear();
    EXPECT_EQ(reg->ChooseLevel(8, true), owned[8].get());
    EXPECT_TRUE(log.Contains("No A/B level 8ab"));
    // The finish always comes from the normal list.
    EXPECT_FLOAT_EQ(reg->FinalPosition(7)->z, 107.0f);
    // The finish uses the same fallback: index 5 is a hole, so it is level 11's 100 + 11 = 111.
    EXPECT_FLOAT_EQ(reg->FinalPosition(5)->z, 111.0f);

    // With the fallback level missing too, there is nothing left to choose. The results are null
    // and an empty optional, which callers must handle.
    list[11] = nullptr;
    UseLevels(list);
    EXPECT_EQ(reg->ChooseLevel(5, false), nullptr);
    EXPECT_FALSE(reg->LoadLevelAsset(5, false).has_value());
}

TEST_F(LevelLoading, LevelTextReadsRecordsAndRejectsBrokenText) {
    engine::LogCapture log;
    // Text that is cut off gives no level at all, not a level with the records read so far.
    EXPECT_EQ(LevelDataExporter::FromText("{\"allLevelItems\":[", "x"), nullptr);
    auto level = LevelDataExporter::FromText(
        R"({"environmentIndex":3,"finalPosition":{"x":0,"y":0,"z":90},"allLevelItems":[{"levelItemType":5,"dummyMaxHealth":"lots"},{"levelItemType":13,"varilHealth":6}]})",
        "t");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->environmentIndex, 3);
    ASSERT_EQ(level->allLevelItems.size(), 2u);
    EXPECT_EQ(level->allLevelItems[0].levelItemType, Type::Dummy);
    // A value of the wrong kind costs only its own field, which reads as 0 and is logged. The rest
    // of the record and the barrel after it are still read.
    EXPECT_FLOAT_EQ(level->allLevelItems[0].dummyMaxHealth, 0.0f);
    EXPECT_EQ(level->allLevelItems[1].varilHealth, 6);
    EXPECT_TRUE(log.Contains("wrong kind"));
    // The text is compared after a full round trip, so a field that is written but not read back,
    // or read differently, shows up as a difference.
    auto back = LevelDataExporter::FromText(level->ToText(), "t2");
    EXPECT_EQ(back->ToText(), level->ToText());
}

TEST_F(LevelLoading, DummyHealthIsTruncatedWithoutUndefinedConversions) {
    const struct {
        float health;
        // Casting a float outside the range of int, or a NaN, is undefined in C++, so Create has
        // to test the value before it converts. NaN becomes 0, and values too large or too small
        // stop at the nearest limit: -3.0e9 lies below -2147483648 and gives that minimum.
        int expected;
    } cases[] = {{12.9f, 12},
                 {0.0f, 0},
                 {std::numeric_limits<float>::quiet_NaN(), 0},
                 {3.0e38f, std::numeric_limits<int>::max()},
                 {std::numeric_limits<float>::infinity(), std::numeric_limits<int>::max()},
                 {-3.0e9f, std::numeric_limits<int>::min()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.health);
        LevelItemData r;
        r.levelItemType = Type::Dummy;
        r.dummyMaxHealth = c.health;
        GameObject* go = r.Create();
        ASSERT_NE(go, nullptr);
        auto* dummy = go->GetComponentInChildren<DummyController>(true);
        ASSERT_NE(dummy, nullptr);
        EXPECT_EQ(dummy->maxHealth, c.expected);
        EXPECT_EQ(dummy->_currentHealth, c.expected);
    }
}

TEST(LevelFiles, EveryIndexAndVariantHasAFileOfItsThemeAndAllKindsArePlaced) {
    std::vector<int> kinds(16, 0);
    for (int i = 0; i < LevelsDataInGameManager::kLevelCount; ++i) {
        SCOPED_TRACE(i);
        auto level = LevelDataExporter::FromFile(std::to_string(i));
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->environmentIndex, DontDestroyPooller::ThemeForLevelIndex(i));
        EXPECT_FALSE(level->allLevelItems.empty());
        for (const LevelItemData& r : level->allLevelItems) {
            int k = static_cast<int>(r.levelItemType);
            // This must be an ASSERT, because the kind is used as an index on the next line and a
            // value outside 0 to 15 would write past the vector.
            ASSERT_TRUE(k >= 0 && k < 16);
            ++kinds[static_cast<std::size_t>(k)];
            // Each record stands before the finish, so nothing is placed where the run has already
            // ended.
            EXPECT_LT(r.position.z, level->finalPosition.z);
            EXPECT_LE(std::abs(r.position.x), 8.0f);
        }
    }
    for (int k = 0; k < 16; ++k) EXPECT_GT(kinds[static_cast<std::size_t>(k)], 0) << "kind " << k;
    // Later levels are longer and their stones harder.
    auto stoneHealth = [](int from, int to) {
        // The mean is taken over all stones in the levels from and to inclusive, not over levels,
        // so a level with many stones weighs more. Without stones it is 0, which avoids dividing
        // by zero.
        double sum = 0;
        int n = 0;
        for (int i = from; i <= to; ++i) {
            auto level = LevelDataExporter::FromFile(std::to_string(i));
            for (const LevelItemData& r : level->allLevelItems)
                if (r.levelItemType == Type::Tas) sum += r.tasHealth, ++n;
        }
        return n ? sum / n : 0.0;
    };
    // The stones grow by about 1.2 health per level from a base of 8, so level 130 is near 164 and
    // the middle of levels 1 to 20 near 20.6. A factor of 3 leaves ample room for the spread.
    EXPECT_GT(stoneHealth(120, 140), 3 * stoneHealth(1, 20));
    EXPECT_GT(LevelDataExporter::FromFile("140")->finalPosition.z, LevelDataExporter::FromFile("1")->finalPosition.z);
    for (int i : LevelsDataInGameManager::DefaultAbIntLevels()) {
        auto normal = LevelDataExporter::FromFile(std::to_string(i));
        auto variant = LevelDataExporter::FromFile(std::to_string(i) + "ab");
        ASSERT_NE(variant, nullptr) << i;
        // A variant may change the records but must end at the same place, because the finish
        // position is always taken from the normal level.
        EXPECT_EQ(variant->finalPosition.z, normal->finalPosition.z);
    }
}

}  // namespace
