#pragma once
// A weapon-part box on the merge board: its level, the slot holding it and where it was picked up.
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Tween.h"
#include "weapons/IDropable.h"

namespace engine {
class Camera;
class Image;
class SpriteRenderer;
class Material;
class WorldText;
}  // namespace engine
class SpawnController;

class Chest : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> _boxes, _outlineBoxes;
    engine::Ref<engine::WorldText> _levelText;
    // The level icon: sprite names per level on one sprite renderer.
    std::vector<std::string> _spriteArray;
    engine::Ref<engine::SpriteRenderer> _image;
    int CurrentLevel = 0;
    engine::Ref<SpawnController> CurrentSpawn;
    engine::Vector3 _startPos{0, 0, 0};
    int MaxLevel = 0;
    bool isMax = false;
    bool cantDrag = false;
    float localScaleText = 0.6f;
    bool canCreateHologramOutlines = false;
    engine::Ref<engine::Camera> _camera;

    // The gold box: locked until its video, with a countdown canvas on the hub.
    std::shared_ptr<engine::Material> goldMaterial;
    engine::Ref<engine::GameObject> goldParticle, rewardedPopParticle, rewardedCanvas;
    engine::Ref<engine::Image> rewardedFill;
    float rewardedDuration = 12;
    bool disabling = false;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void StartWithLevel(int level, bool isRewarded);
    void LevelUp();
    // Sets the level to partLevel - 1 as a merge would, without the pop-in or the effect's wait;
    // the lock stays as it is.
    void LevelUpSilent(int partLevel);
    void Select();
    void Drag(engine::Vector3 point);
    // Back to where the box was picked up, selectable again.
    void Drop();
    // Onto a slot; the layer stays as it is.
    void Drop(engine::Transform* dropTransform);
    void ChangeSpawn(SpawnController* spawn);
    // The box's slot becomes empty.
    void ClearSpawn();
    void OpenOutLineWithLevel(int level);
    void CloseOutLineWithLevel(int level);
    void AdjustLevelText();
    void AdjustChestImage();
    // The first hold frame: the part's next-level line on the upgrade panel and its hologram.
    void OpenHologram(int offset);
    // The preview on all four parts.
    void OpenHologram();

    // A gold box (its gold particles show), locked or not.
    bool IsGold() const;
    void RewardButtonClicked();
    void RewardTaken();
    // The countdown is over: the unpaid box goes and its slot is saved empty.
    void DisableObject();
    bool CountdownPaused() const;

private:
    void ApplyLevel(int level, bool silent);
    void StartGold();
    void PlaceRewardedCanvas();
    void ShowLevel(int level, bool on);
    void PopIn();
    void ScaleLabel(float scale);

    engine::Tween countdown_;
};

// One board slot; holds at most one box.
class SpawnController : public engine::Component, public IDropable {
public:
    engine::Ref<Chest> currentChest;
    void AddChest(Chest* chest);
    void ClearChest() { currentChest.reset(); }
    void Clear() { ClearChest(); }
    bool IsEmpty() const { return !currentChest; }
    bool IsFull() const { return !IsEmpty(); }
    Chest* CreateChest(int level, bool isRewardedGold);
    void Drop(Chest* selectedChest, int partIndex) override;

private:
    // A new gold box trades places with the first plain box of the first row.
    void MoveGoldToFirstRow(Chest* gold);
};
