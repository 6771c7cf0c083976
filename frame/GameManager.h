#pragma once
// The main scene's level flow: it builds the level from its level-data index, sets up the
// cameras, starts the idle timer, owns the level counters "Level" and "sname", and announces the
// three modes of play.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Ease.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "frame/PoolObject.h"
#include "runner/LevelSceneData.h"

namespace engine {
class Camera;
class Material;
}

class GameManager : public engine::Component {
public:
    // The newest copy wins: every load of the main scene brings its own.
    static engine::Ref<GameManager> Instance;

    // Raised at the end of each level build with the level-data index.
    static inline engine::Event<int> LevelLoaded;

    static constexpr int SnameLimit = 140;
    static constexpr int SnameRestart = 11;
    // Above the limit, or negative (never written by the game: a damaged or edited store).
    static constexpr bool SnameNeedsWrap(int sname) { return sname > SnameLimit || sname < 0; }
    static constexpr float PlatformLength = 11.25f;
    static constexpr float PlatformY = -9.299824f;
    static constexpr float SideBandLength = 9.725f;
    static constexpr float SideBandX = -8.74f;
    static constexpr float SideBandY = -9.0f;
    // "Level" as read at wake (0-based).
    int GameLevel = 0;
    // The level-data index of this scene ("sname" after its wrap).
    int levelIndex = 0;
    // Set when a run starts; only a reload of the scene clears it.
    bool Running = false;
    // Nothing sets it; the start-up controller waits while it is true.
    bool LevelLoading = false;

    engine::Event<> OnGoRun;
    engine::Event<> OnGoIdle;
    engine::Event<> OnGoInventory;

    // Level-data indices that have an A/B variant.
    std::vector<int> abIntLevels;
    engine::Ref<engine::GameObject> endLine;
    engine::Ref<engine::GameObject> currentLevel;
    engine::Ref<engine::Camera> cam;
    // The environment camera, copied once per scene.
    engine::Template cameraCopy;
    engine::Ref<engine::GameObject> environmentCameraObject;
    engine::Ref<engine::Camera> environmentCamera;
    float normalCameraClipDistance = 0;
    float environmentCameraClipDistance = 1000;
    engine::Ref<PoolObject> bulletExplodePool;
    // Hit effects copied where a bullet strikes a pipe target, a bonus-stage door or the
    // dual-weapon gate.
    engine::Template bulletHitTarget;
    engine::Template bulletVFXTarget;
    engine::Template bulletHitDoor;
    engine::Ref<PoolObject> droppedPiecePool;
    // Bullet hit effects on the gates' walls.
    engine::Template bulletHitMetal, bulletHitPlank, bulletHitBrick, bulletHitConcrete;
    int levelToLoad = 0;

    // Environment themes, indexed by a level asset's environmentIndex.
    std::vector<engine::Ref<LevelSceneData>> LevelSceneDatas;

    // Scene-set values read by other parts of the game.
    float kuculmesure = 0.2f;
    float buyumesure = 0.2f;
    engine::Ease kuculmeEase = engine::Ease::Linear;
    engine::Ease buyumeEase = engine::Ease::Linear;
    int maxPieceLevel = 0;
    bool useAbLevelsForTest = false;
    std::shared_ptr<engine::Material> glassMaterial;
    // Shader names; the window's renderer has one flat shader and may ignore them.
    std::string noFogShader, noFogCatShader, weaponNormalShader, weaponOutlineShader, noFogFinalWeaponCamera;
    bool changeShaderOnEnable = false;
    engine::Template singlePlatform;
    engine::Template singleSideBand;
    bool isMovingMergePiece = false;
    bool canForceOpenCharm = false;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    void LoadLevel();
    void NextLevel();
    void SetLevel(int levelIndex);
    void LoadSelectedLevel() { SetLevel(levelToLoad); }
    void GoRunner();
    void GoIdle();
    void GoInventory();
    bool CheckAbLevel(int level) const;
    // The Android major version of the operating-system description, 20 when unreadable.
    static int CheckAndroidVersion();
    static int AndroidVersionOf(std::string_view operatingSystem);
    // The main camera's far clip plane for an Android major version.
    static float ClipDistanceFor(int androidVersion);
    void OpenRateUs() {}

    // Track pieces a level ending at z = end needs: (end + 15) / 11.25 platforms and end / 9.725
    // side bands, truncated; none for a negative end or NaN. A broken finish never asks for more
    // than MaxTrackPieces of either (capped with a log line).
    static constexpr int MaxTrackPieces = 4000;
    static int PlatformCount(float end);
    static int SideBandCount(float end);

    engine::Routine DelayLoadLevel();
    engine::Routine StartRoutine();
    engine::Routine ReviewGooglePlay();
    engine::Routine Delay60Fps();

private:
    void OnFinishedLoading();
    void SetupCameras();
    engine::Event<>::HandlerId finishedLoadingId_ = 0;
};
