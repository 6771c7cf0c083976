#pragma once
// The merge board's manager: loads and saves the nine slots as "ChestLevelString", creates boxes
// and announces every change of the boxes on the board.
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

class SpawnController;

class SpawnManager : public engine::Component {
public:
    static constexpr int SlotCount = 9;
    static engine::Ref<SpawnManager> Instance;
    static inline engine::Event<> OnPieceWasAddedRemoved;

    std::vector<engine::Ref<SpawnController>> _spawnArray;
    engine::Ref<engine::GameObject> mergeInputBlocker;
    bool isOfferActive = false;

    void Awake() override;
    void OnPieceAddedRemoved();

    // The stored board text read safely: at most nine characters, anything but a digit is an
    // empty slot. `clean` is false when the text had to be read that way.
    static std::vector<int> ParseBoard(const std::string& text, bool* clean);

    void Init();
    void CreateItem();
    void CreateItemLevelPlus();
    void AddByLevel(int level);
    // Every empty slot, in slot order, gets a box of that level.
    void AddFullLvl(int level);
    // The gold-box routine of a level start (one frame later).
    void SpawnGoldPiece();
    // A locked gold box of the top box level in the first empty slot; not saved.
    void AddGoldPiece();
    // The battle hint of a board without a pair, on the levels that ask for it.
    void CheckCanMerge();
    int GetItemMaxLevel() const;
    bool isAllFilled() const;
    // True when some slot is empty.
    bool CheckCreateItem() const { return !isAllFilled(); }
    void AdjustSpawnString();
    void OpenOutLineWithLevel(int level);
    void CloseOutLineWithLevel(int level);
    void CheckThirdLevelTutorial();

private:
    SpawnController* FirstEmpty() const;
    bool HasPair() const;
    engine::Routine GoldPieceRoutine();
    engine::Routine MergeHintRoutine();

    engine::RoutineHandle lastRoutine;
};
