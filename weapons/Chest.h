#pragma once
// A weapon-part box on the merge board: its level, the slot holding it and where it was picked up.
#include "engine/GameObject.h"
#include "engine/Math.h"

class SpawnController;

class Chest : public engine::Component {
public:
    int CurrentLevel = 0;
    engine::Ref<SpawnController> CurrentSpawn;
    engine::Vector3 _startPos{0, 0, 0};

    // Back to where the box was picked up, selectable again.
    void Drop();
    // The box's slot becomes empty.
    void ClearSpawn();
};

// One board slot; holds at most one box.
class SpawnController : public engine::Component {
public:
    engine::Ref<Chest> currentChest;
    void AddChest(Chest* chest);
    void ClearChest() { currentChest.reset(); }
    bool IsEmpty() const { return !currentChest; }
};
