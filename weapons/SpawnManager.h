#pragma once
// The merge board's manager: announces every change of the boxes on the board.
#include "engine/Event.h"
#include "engine/GameObject.h"

class SpawnManager : public engine::Component {
public:
    static engine::Ref<SpawnManager> Instance;
    static inline engine::Event<> OnPieceWasAddedRemoved;

    void Awake() override;
    void OnPieceAddedRemoved();
    // The highest box level of the board: 4 for the first weapon, 5 for the second, 6 after.
    int GetItemMaxLevel() const;
};
