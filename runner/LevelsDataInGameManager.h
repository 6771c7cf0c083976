#pragma once
// The level registry of the main scene: one template per record kind, the normal and A/B level
// assets, the rewarded-gate configuration, and the choice of the asset for a level-data index.
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "runner/CustomLevelData.h"
#include "runner/LevelDataExporter.h"

class LevelsDataInGameManager : public engine::Component {
public:
    struct GateData {
        int levelIndex = 0;
        int startingValue = 0;
        template <class V>
        void Fields(V& v) {
            v("levelIndex", levelIndex);
            v("startingValue", startingValue);
        }
    };
    struct RvGatesConfig {
        std::vector<GateData> gates;
        template <class V>
        void Fields(V& v) {
            v("gates", gates);
        }
    };

    // The newest registry wins; set when it wakes.
    static engine::Ref<LevelsDataInGameManager> Instance;

    // Number of level-data indices (0..140) and the index used when a level file is missing.
    static constexpr int kLevelCount = 141;
    static constexpr int kFallbackLevel = 11;
    // The level-data indices the level files carry A/B variants for (the scene's abIntLevels).
    static const std::vector<int>& DefaultAbIntLevels();

    engine::Template doubleDoor, singleDoor, moneyDoor, doubleWeaponDoor;
    engine::Template dummy, atm, piggy;
    engine::Template tas, pipe, pipeTutorial, target, miniGame;
    engine::Template obstacleNormal, obstacleTriangle;
    engine::Template bonusPickup, money, tankCollectable, cannon, flag;
    engine::Template band, bandDouble, bandNegative, bandNegativeDouble;
    engine::Template varil, bulletMultiplier;

    // Indexed by the level-data index; an entry reads null when its file is missing.
    std::vector<engine::Ref<LevelDataExporter>> levelsData;
    std::vector<engine::Ref<LevelDataExporter>> abLevelsData;
    engine::Ref<CustomLevelData> customLevelData;

    RvGatesConfig _rvGatesConfig;
    bool _isRvGatesConfigInitialized = false;

    // Becomes Instance and parses S_RV_GATE_LEVELS.
    void Awake() override;

    // Parses S_RV_GATE_LEVELS once; text that does not parse counts as no gates (logged).
    void InitRvGatesConfig();
    // Index in abLevelsData of the first asset named levelName, or -1.
    int GetAbLevel(const std::string& levelName) const;
    bool ShouldAddRvGateAtEoL(int levelIndex);
    // Moves the authored rewarded-gate record behind the level's last record, draws Rate or Range,
    // sets its value and creates it. Returns the gate object (null when nothing was made).
    engine::GameObject* AddRvGate(int levelIndex);
    // The draw AddRvGate uses (0..99); tests set it to a fixed draw, -1 draws at random.
    int forcedRvGateDraw = -1;

    // Fills levelsData and abLevelsData from resources/levels/: every index 0..140 and the A/B
    // variants of abIndices (found by the name "<index>ab").
    void LoadLevelLists(const std::vector<int>& abIndices);
    // The normal asset at the index; a missing one falls back to index 11 with a log line. Null only
    // when index 11 is missing too.
    LevelDataExporter* NormalLevel(int levelIndex) const;
    // The asset to load for the index: the A/B variant "<index>ab" when asked and present (a
    // missing variant falls back to the normal asset, logged), else NormalLevel.
    LevelDataExporter* ChooseLevel(int levelIndex, bool abVariant) const;

    // The level flow's steps on this registry (GameManager.LoadLevel calls them):
    // loads the chosen asset, logs "Loaded level:" + its name and answers its environment index
    // (none when there is no asset at all);
    std::optional<int> LoadLevelAsset(int levelIndex, bool abVariant);
    // adds the rewarded gate when S_RV_GATE_LEVELS lists the index and answers the extra length
    // of the level (0 without a gate);
    float AddRvGateIfConfigured(int levelIndex);
    // the finish line of the normal asset at the index (after the fallback to 11).
    std::optional<engine::Vector3> FinalPosition(int levelIndex) const;
};
