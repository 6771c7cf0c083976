#pragma once
// A weapon-part box on the merge board: its level, the slot holding it and where it was picked up.
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "weapons/IDropable.h"

namespace engine {
class WorldText;
}
class SpawnController;

class Chest : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> _boxes, _outlineBoxes;
    engine::Ref<engine::WorldText> _levelText;
    int CurrentLevel = 0;
    engine::Ref<SpawnController> CurrentSpawn;
    engine::Vector3 _startPos{0, 0, 0};
    int MaxLevel = 0;
    bool isMax = false;
    bool cantDrag = false;
    float localScaleText = 0.6f;

    void Start() override;
    void StartWithLevel(int level, bool isRewarded);
    void LevelUp();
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

private:
    void ShowLevel(int level, bool on);
    void PopIn();
    void ScaleLabel(float scale);
};

// One board slot; holds at most one box.
class SpawnController : public engine::Component, public IDropable {
public:
    engine::Ref<Chest> currentChest;
    void AddChest(Chest* chest);
    void ClearChest() { currentChest.reset(); }
    bool IsEmpty() const { return !currentChest; }
    bool IsFull() const { return !IsEmpty(); }
    Chest* CreateChest(int level, bool isRewardedGold);
    void Drop(Chest* selectedChest, int partIndex) override;
};
