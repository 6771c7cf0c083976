/*
 * Holds the level lists, picks the level to load and adds a rewarded gate beyond the last item of
 * configured levels. LoadLevelLists has to fill the lists before a level is chosen; ChooseLevel
 * tries the A/B list when asked and otherwise goes through NormalLevel with its fallback. The gate
 * methods share a config read once from Kelmo, and AddRvGate edits the record held by
 * CustomLevelData before creating the object from it.
 */
#include "runner/LevelsDataInGameManager.h"

#include "engine/Debug.h"
#include "engine/Format.h"
#include "engine/Json.h"
#include "engine/Random.h"
#include "engine/Singleton.h"
#include "frame/Kelmo.h"

engine::Ref<LevelsDataInGameManager> LevelsDataInGameManager::Instance;

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const std::vector<int>& LevelsDataInGameManager::DefaultAbIntLevels() {
    static const std::vector<int> levels = {12, 15, 18, 23, 27, 31, 36, 42};
    return levels;
}

void LevelsDataInGameManager::Awake() {
    engine::ClaimNewest(Instance, this);
    InitRvGatesConfig();
}

void LevelsDataInGameManager::InitRvGatesConfig() {
    if (_isRvGatesConfigInitialized) return;
    // Set before parsing, so text that fails is not parsed and logged again by later calls.
    _isRvGatesConfigInitialized = true;
    std::string text = Kelmo::RvGateLevels().value();
    RvGatesConfig parsed;
    engine::JsonResult r = engine::FromJson(text, parsed);
    if (!r.parsed) {
        // Text that does not parse counts as the default: no rewarded gates.
        engine::Debug::LogWarning("S_RV_GATE_LEVELS does not parse, no rewarded gates: " + r.error);
        _rvGatesConfig = RvGatesConfig{};
        return;
    }
    // Here the text did parse, so the config is kept even if some fields had the wrong kind.
    if (!r.ok) engine::Debug::LogWarning("S_RV_GATE_LEVELS has fields of the wrong kind, read as defaults");
    _rvGatesConfig = std::move(parsed);
}

// Returns a place in abLevelsData, not a level number. With 12ab missing and 15ab loaded first,
// "15ab" is found at 0. Null entries are passed over.
int LevelsDataInGameManager::GetAbLevel(const std::string& levelName) const {
    for (std::size_t i = 0; i < abLevelsData.size(); ++i) {
        const LevelDataExporter* level = abLevelsData[i].get();
        if (level && level->name() == levelName) return static_cast<int>(i);
    }
    return -1;
}

bool LevelsDataInGameManager::ShouldAddRvGateAtEoL(int levelIndex) {
    InitRvGatesConfig();
    for (const GateData& g : _rvGatesConfig.gates)
        if (g.levelIndex == levelIndex) return true;
    return false;
}

engine::GameObject* LevelsDataInGameManager::AddRvGate(int levelIndex) {
    InitRvGatesConfig();
    CustomLevelData* custom = customLevelData.get();
    if (!custom) {
        engine::Debug::LogWarning("AddRvGate: no CustomLevelData, no rewarded gate");
        return nullptr;
    }
    LevelDataExporter* level = NormalLevel(levelIndex);
    if (!level) {
        engine::Debug::LogWarning(engine::Format("AddRvGate: no level data for {0}, no rewarded gate", levelIndex));
        return nullptr;
    }
    // A reference into the shared record: z, door type and door value are overwritten on this call
    // and stay changed afterwards, while its other settings are used as they stand.
    LevelItemData& gate = custom->rvGateLevelItemData;
    const LevelItemData* last = level->LastItem();
    // A last item at z 180 and a distance of 15 put the gate at 195; a level without items
    // measures from its final position instead.
    float z = last ? last->position.z : level->finalPosition.z;
    gate.position.z = z + custom->rvGateDistanceAfterLastObstacle;

    // A forcedRvGateDraw of 0 or more replaces the random draw and makes the choice repeatable.
    // Draws up to and including 50 give Rate, higher ones Range.
    int draw = forcedRvGateDraw >= 0 ? forcedRvGateDraw : engine::Random::Range(0, 100);
    gate.leftDoorData.doorType = draw <= 50 ? DoorType::Rate : DoorType::Range;

    // Stands when the config has no entry for this level; among duplicate entries the first one
    // wins.
    int value = 10;
    for (const GateData& g : _rvGatesConfig.gates) {
        if (g.levelIndex == levelIndex) {
            value = g.startingValue;
            break;
        }
    }
    gate.leftDoorData.doorValue = value;
    return gate.Create();
}

void LevelsDataInGameManager::LoadLevelLists(const std::vector<int>& abIndices) {
    // Missing files leave null slots here, so an index stays equal to its level number. The A/B
    // list below is packed instead and has to be searched by name.
    levelsData.assign(kLevelCount, nullptr);
    int missing = 0;
    for (int i = 0; i < kLevelCount; ++i) {
        levelsData[static_cast<std::size_t>(i)] = LevelDataExporter::Get(std::to_string(i));
        if (!levelsData[static_cast<std::size_t>(i)]) ++missing;
    }
    if (missing > 0) engine::Debug::LogWarning(engine::Format("{0} level files missing; those levels load level 11", missing));
    abLevelsData.clear();
    for (int index : abIndices) {
        std::string name = std::to_string(index) + "ab";
        if (LevelDataExporter* level = LevelDataExporter::Get(name)) abLevelsData.push_back(level);
        else engine::Debug::LogWarning("A/B level file " + name + " missing; the normal level is used");
    }
}

LevelDataExporter* LevelsDataInGameManager::NormalLevel(int levelIndex) const {
    auto at = [this](int i) -> LevelDataExporter* {
        if (i < 0 || i >= static_cast<int>(levelsData.size())) return nullptr;
        return levelsData[static_cast<std::size_t>(i)].get();
    };
    // Negative indices, indices past the end and null slots all count as missing and lead to the
    // fallback. The result is null only if the fallback is missing too.
    if (LevelDataExporter* level = at(levelIndex)) return level;
    LevelDataExporter* fallback = at(kFallbackLevel);
    engine::Debug::LogWarning(engine::Format("No level data for index {0}; loading level {1}", levelIndex, kFallbackLevel));
    if (!fallback) engine::Debug::LogWarning(engine::Format("No level data for index {0} either", kFallbackLevel));
    return fallback;
}

// For level 12 the variant is looked up as "12ab"; without it the normal level 12 is used.
LevelDataExporter* LevelsDataInGameManager::ChooseLevel(int levelIndex, bool abVariant) const {
    if (abVariant) {
        std::string name = std::to_string(levelIndex) + "ab";
        int ab = GetAbLevel(name);
        if (ab >= 0) return abLevelsData[static_cast<std::size_t>(ab)].get();
        engine::Debug::LogWarning("No A/B level " + name + "; loading the normal level");
    }
    return NormalLevel(levelIndex);
}

// Returns the environment index of the level actually loaded, which may be the fallback's, or
// nullopt when no level was found.
std::optional<int> LevelsDataInGameManager::LoadLevelAsset(int levelIndex, bool abVariant) {
    LevelDataExporter* level = ChooseLevel(levelIndex, abVariant);
    if (!level) return std::nullopt;
    level->LoadLevel();
    engine::Debug::Log("Loaded level:" + level->name());
    return level->environmentIndex;
}

// Returns the extra track length the gate takes up: distances of 15 after the last item and 20
// before the line give 35. It is 0 for a level without a configured gate or when CustomLevelData
// is absent.
float LevelsDataInGameManager::AddRvGateIfConfigured(int levelIndex) {
    if (!ShouldAddRvGateAtEoL(levelIndex)) return 0;
    AddRvGate(levelIndex);
    CustomLevelData* custom = customLevelData.get();
    return custom ? custom->rvGateDistanceAfterLastObstacle + custom->rvGateDistanceBeforeEolLine : 0;
}

std::optional<engine::Vector3> LevelsDataInGameManager::FinalPosition(int levelIndex) const {
    LevelDataExporter* level = NormalLevel(levelIndex);
    if (!level) return std::nullopt;
    return level->finalPosition;
}
