#pragma once
// The bonus stage's controller: one per scene, the last to wake wins. It picks the stage's kind when
// it starts, takes the player in at a door, runs the card game and pays the prize.
#include <array>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "runner/MiniGameTypes.h"

namespace engine {
class SpriteRenderer;
class WorldText;
}  // namespace engine
class MiniGameTargetController;
class MiniGameSignTrigger;

class MiniGameController : public engine::Component {
public:
    static engine::Ref<MiniGameController> Instance;
    // Where the card game's swipe handler keeps the aim point (local position).
    static constexpr float kSwipeMinX = -4.25f, kSwipeMaxX = 4.25f, kSwipeMinY = -1.8f, kSwipeMaxY = 6.29f;

    MiniGameType miniGameType = MiniGameType::Target;
    // One per non-card kind, indexed by the kind; the one in use.
    std::vector<engine::Ref<MiniGameTargetController>> miniGameTargetControllers;
    engine::Ref<MiniGameTargetController> minigameTargetController;

    engine::Ref<engine::GameObject> cardObject;
    std::vector<engine::Ref<engine::GameObject>> closeListOnCardType;
    engine::Ref<engine::GameObject> cardDoor, confetti, _downable;
    std::vector<engine::Ref<engine::GameObject>> topUiList;

    engine::Ref<engine::Transform> WeaponPosTransform, CameraSecondPos, HitPointTransform;
    std::array<engine::Ref<engine::Transform>, 3> _doors, _difficultyImages;
    engine::Ref<engine::WorldText> infoText;
    engine::Ref<engine::GameObject> _tapToShoot, _tapToShootCardGame;

    MiniGameDifficulty currenDifficulty = MiniGameDifficulty::Easy;
    std::array<int, 3> coin{0, 0, 0};
    std::array<engine::Ref<engine::WorldText>, 3> coinTexts;
    // The stage's prize, paid once by the first coin of the fly-in to reach the counter.
    int currentCoint = 0;
    bool claimed = false;
    bool isStarted = false;
    bool isEnded = false;

    // The card game.
    std::array<std::string, 3> sprites;
    std::array<int, 3> hitCounts{0, 0, 0};
    std::array<int, 3> prizes{0, 0, 0};
    std::vector<engine::Ref<MiniGameSignTrigger>> signTriggers;
    int winIndex = 0;
    std::vector<engine::Ref<engine::SpriteRenderer>> firstRewardSpriteRenderers, secondRewardSpriteRenderers,
        thirdRewardSpriteRenderers;
    int firstChangeDivider = 50;
    int secondChangeDivider = 85;
    // Element 0 marks where the payout coins start; the copies are built from moneyTemplate.
    std::vector<engine::Ref<engine::GameObject>> moneyObjects;
    engine::Template moneyTemplate;
    static constexpr int kPayoutCoins = 20;
    // Where the coins land, above the stage floor.
    static constexpr float kCoinLandingHeight = 0.3f;

    // String-table key of the failure text.
    std::string timeUpString = "TimeUp";

    void Awake() override;
    void Start() override;
    void Update() override;

    // The kind of this stage from the stored counters (and their update).
    static MiniGameType ChooseKind();
    // The prizes of the three doors at a stored "Level".
    static std::array<int, 3> PrizesForLevel(int level);
    // The card group of a roll in 0..99.
    int GroupOf(int roll) const;

    void OnEnterArea(MiniGameDifficulty difficulty);
    void GetSign(MiniGameSignTrigger* sign);
    void WinAction();
    void FailAction();
    void CloseTutorial();
    void SetType(MiniGameType type);
    void SetTargetPos(engine::Vector3 point);
    void CollectChildObjects(int difficulty);
    void TopUiAnim();
    void ScaleEffect(engine::Transform* t);
    // Moves the aim point by half the swipe per second, kept inside the stage; nothing calls it.
    void OnSwipe(engine::Vector2 delta);

private:
    engine::Routine CardWinSequence();
    engine::Routine RewardWait();
    engine::Routine BlendTargetShapes(engine::Ref<engine::GameObject> model, bool both);
    void FlyCoin(engine::GameObject* templ);
    std::vector<engine::Ref<engine::SpriteRenderer>>* SlotsOf(int group);
};

// A walk-through difficulty door of the bonus stage; bullets are absorbed there.
class MiniGameDoor : public engine::Component {
public:
    MiniGameDifficulty miniGameDifficulty = MiniGameDifficulty::Easy;
};

// The centre zone of a bonus-stage target: the aim point inside it turns the target green.
class MiniGameScore : public engine::Component {
public:
    bool isCenter = false;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
};
