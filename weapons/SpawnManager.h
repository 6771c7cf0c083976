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
};
