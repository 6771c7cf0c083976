#pragma once
// The final stage past the finish line: it lays the numbered blocks from the remote block table or
// the authored health tables, remembers the block reached, keeps the high score and its sign, and
// hands the end of the level to the rank step. It also gives the camera rig the stage's camera pose
// and moves the display weapons to the layer the weapon camera draws.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "runner/FinalHealthsSO.h"
#include "runner/FinalParca.h"
#include "runner/FinalWeaponTasData.h"

namespace engine {
class Camera;
}

struct SegmentConfig {
    FinalPieceType type = FinalPieceType::Regular;
    int health = 0;
    template <class V>
    void Fields(V& v) {
        v("type", type);
        v("health", health);
    }
};

struct FinalSegmentsConfig {
    int weaponIndex = 0;
    int giftBoxCashMultiplier = 1;
    std::vector<SegmentConfig> segments;
    template <class V>
    void Fields(V& v) {
        v("weaponIndex", weaponIndex);
        v("giftBoxCashMultiplier", giftBoxCashMultiplier);
        v("segments", segments);
    }
};

struct FinalSegmentsRemoteConfig {
    std::vector<FinalSegmentsConfig> blocksHpByWeapon;
    template <class V>
    void Fields(V& v) {
        v("blocksHpByWeapon", blocksHpByWeapon);
    }
};

class FinalManager : public engine::Component {
public:
    // One per scene; the newest copy wins.
    static engine::Ref<FinalManager> Instance;
    static constexpr const char* kFinalWeaponLayerName = "Test";
    // Used when no layer carries the name yet.
    static constexpr int kFinalWeaponLayer = 12;
    // Remote block lists longer than this are cut: each block is a scene object.
    static constexpr int kMaxSegments = 200;
    // How far past the last block the end object stands.
    static constexpr float kFinalObjectOffset = 38.5f;

    bool useDummies = false;
    std::vector<FinalHealthsSO> finalHealthsSo;
    // The camera pose of the final stage.
    engine::Ref<engine::Transform> finalCameraPos;
    engine::Ref<engine::Transform> StartPos;
    std::vector<engine::Ref<FinalParca>> _finalParcaPrefabs;
    // The builders of those templates, in the same order: the laid blocks are built from them.
    std::vector<engine::Template> _finalParcaTemplates;
    std::vector<SegmentConfig> _segmentsArray;
    std::vector<engine::Ref<FinalParca>> _finalSegmentsList;
    engine::Ref<FinalParca> currentParca;
    engine::Ref<FinalParca> OldParca;
    bool started = false;
    engine::Ref<engine::Transform> CurrentTebela;
    engine::Ref<engine::GameObject> finalObject;
    // The display weapons, indexed by weapon number; weapon 0's grandparent holds them all.
    std::vector<engine::Ref<engine::GameObject>> _weapons;
    engine::Ref<engine::GameObject> _altTaraf;
    int lastSafeBoxSkinIndex = 0;
    int CurrentEndWeapon = 1;
    engine::Ref<engine::Camera> _mainCam;
    bool cameraFogOpen = false;

    FinalWeaponTasData finalWeaponTasData;
    // Set from the end-of-level blocks configuration; 1 otherwise.
    int GiftBoxCashMultiplier = 1;
    // The enemy skin for weapon numbers above 16, drawn 0..16 when the object is enabled.
    int randomEnemy = 0;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

    // The difficulty table at stored "Level" mod 80 and stored "MaxWeapon".
    float GetMultiplierTas() const;
    float GetMultiplierFlag() const;

    // What the obstacles read; 1 when the scene has no final stage.
    static float MultiplierTas();
    static float MultiplierFlag();
    static int CashMultiplier();

    // Switches every laid block off and lays the stage again.
    void SetupFinal();
    // The player's block contact: a block that is not a gift becomes the block reached.
    void ReachBlock(FinalParca* block);
    int ReachedBlockNumber() const;
    int TotalBlocks(FinalPieceType type) const;
    // The reached block's number; 0 when none was reached.
    int GetCurrentParcaOffset() const;
    bool LookBestScore() const;
    float GetDistance() const;
    // Ends the level: the high score, the end-of-level report and the rank step.
    void AdjustHighScore();
    // The player reached the finish trigger.
    void Action();
    void ChangeMaterials();
    void FinalWeaponScale();
    void WeaponScaleZero();
    void CloseAltTaraf();
    void EndWeaponAnimOpen();
    // Moves the display weapons' holder and everything under it to the layer "Test".
    void ChangeFinalWeaponLayer();
    // No caller: keeps the end object 150 ahead of a player who comes within 150 of it.
    engine::Routine CheckDistance();

    // The layer "Test", named when no layer carries the name yet.
    static int FinalWeaponLayer();
    // The remote block entry for this end weapon; none when the text does not parse or has no entry.
    static std::optional<FinalSegmentsConfig> RemoteSegmentsFor(const std::string& json, int endWeapon);
    // The display weapon of the end weapon; none when every weapon is owned.
    engine::GameObject* EndWeapon() const;

private:
    void LayStage();
    void ChooseSegments();
    engine::Transform* EnvironmentCameraTransform() const;
    float endWeaponScale_ = 1;
    bool endWeaponScaleKnown_ = false;
};
