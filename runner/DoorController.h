#pragma once
// A gate: its kind and value, the growth when shot, the rock tower and block wall that bullets
// must break first, the sliding, the timed and rewarded variants, and the texts on its faces.
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "runner/DoorType.h"
#include "runner/LevelItemData.h"

namespace engine {
class Animator;
class Collider;
class Image;
class Renderer;
class WorldText;
}
class TargetRecoil;
namespace VorlaGames::Internal::MetaSystems {
class ScaleTweener;
}

class DoorController : public engine::Component {
public:
    using TowerTypes = DoorTowerTypes;
    using BlockTypes = DoorBlockTypes;

    DoorType _doorType = DoorType::Power;
    int _value = 0;
    float doorPowerFloat = 0;
    float _scaleValue = 0;
    bool _soruIsareti = false;
    engine::Ref<engine::WorldText> _doorValueText;
    engine::Ref<engine::WorldText> _doorUpText;
    engine::Ref<engine::GameObject> positiveDoor;
    engine::Ref<engine::GameObject> negativeDoor;
    engine::Ref<engine::Renderer> _meshRenderer;
    engine::Ref<engine::Renderer> _meshUpRenderer;
    engine::Ref<engine::GameObject> _multiplierSprite;
    engine::Ref<engine::GameObject> NormalDoorGO;
    bool canIncreaseWhenHit = false;
    float doorIncreaseValue = 0;
    int _moneyIncreaseValue = 2;
    engine::Ref<engine::WorldText> incrementText;
    int multiHitCount = 0;
    // Bullets raise the value through UpgradeValue.
    bool _bonusDoor = false;
    bool isFeverPickup = false;
    // The balancing keeps this gate's authored amount.
    bool ValueChangeable = false;
    bool isTimedDoor = false;
    float timeInSecond = 0;
    bool _haraketli = false;
    bool RightStart = false;
    bool LeftStart = false;
    float _moveTime = 0;
    float _leftXOffset = -3;
    float _rightXOffset = 3;
    engine::Ref<DoorController> _otherDoor;

    TowerTypes towerType = TowerTypes::None;
    // Indexed by tower type (entry 0 unused).
    std::vector<engine::Ref<engine::GameObject>> towerParents;
    std::vector<engine::Template> towerPartParticles;
    engine::Ref<engine::GameObject> rockObject;
    std::vector<engine::Ref<engine::GameObject>> rocks;
    float singleRockHeight = 1.5f;
    int hitCountToBreakRock = 0;
    int _currentHitCount = 0;
    float rockHealth = 0;
    int brokenIndex = 0;
    engine::Tween a;

    BlockTypes blockType = BlockTypes::None;
    float blockHealth = 0;
    float _maxBlockHealth = 0;
    engine::Ref<engine::GameObject> blockObject;
    // Indexed by block type (entry 0 unused).
    std::vector<engine::Ref<engine::GameObject>> blockObjects;
    std::vector<engine::Ref<engine::GameObject>> planks, bricks, concretes;
    std::vector<engine::Ref<engine::GameObject>> _activeBlockObjects;
    engine::Ref<engine::GameObject> metalBlock;
    engine::Ref<engine::GameObject> destroyedMetal;
    engine::Ref<engine::Animator> metalAnimator;
    engine::Ref<engine::Image> blockHealthImage;
    int droppedCount = 0;
    bool isTouched = false;
    float explosionForce = 15, explosionRandomInSphereDistance = 1, upwardsMultiplier = 1;
    float lastExplosionForce = 20, lastExplosionRandomInSphereDistance = 2, lastUpwardsMultiplier = 2;
    bool isBlocked = false;
    bool isBricks = false;

    bool RewardedDoor = false;
    bool RewardedDoorFirst = false;
    engine::Ref<engine::GameObject> RewardedDoorGO;
    engine::Ref<engine::WorldText> RewardedUpDoorText;
    // Authored on the rewarded-gate template: the caption moved up for a first rewarded gate and
    // the recoil object hidden with the sibling after it.
    engine::Ref<engine::Transform> RewardedText;
    engine::Ref<engine::WorldText> RewardedIncrementText;
    int HitIncreaseValue = 5;
    engine::Ref<engine::GameObject> targetRecoil;
    engine::Template _rvDoorHitVfx;
    // The rewarded face's shake: it plays once per hit and lets the next shake in at its end.
    engine::Ref<VorlaGames::Internal::MetaSystems::ScaleTweener> _scaleTweener;
    engine::Ref<engine::Transform> rewardedItemParent;
    engine::Ref<engine::Transform> normalItemParent;

    // Localization keys of the captions; an empty one uses the built-in caption.
    std::string powerString = "Power", fireRateString = "FireRate", fireRangeString = "FireRange", rangeString = "Range",
                multiplierString = "Multiplier", forXSecondsString = "ForXSeconds";
    bool canShake = false;

    DoorType GetDoorType() const { return _doorType; }
    int Value() const { return _value; }
    void SetValue(int v) { _value = v; }
    float DoorIncreaseValue() const { return doorIncreaseValue; }

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider* other) override;

    // Takes a level record's settings and restarts the gate (its object off and on again).
    void SetDoor(const LevelItemData::DoorData& data);
    float GetPower() const;
    float GetRate() const;
    float GetRange() const;
    // One step up, from a bullet on a bonus gate.
    void UpgradeValue();
    // Redraws the texts and faces.
    void AdjustDoor();
    void CloseDoor();
    void CloseOtherDoorCollider();
    void AdjustRewardedFriend();
    void ShakeDoor();
    void GoLeft();
    void GoRight();
    void WaitAndDisablePiece(engine::GameObject* piece);
    void AdjustOldVariablesToEnum();
    // A bullet's contact: the bullet object and whether it is a side bullet of a double or triple
    // weapon (the trigger reads it from the bullet).
    void BulletHit(engine::GameObject* bullet, bool multiBullet);

    // The caption and number as AdjustDoor writes them (read by tests and the window).
    static std::string PowerText(float power);

private:
    engine::Routine OnEnableSet();
    engine::Routine CheckRotate();
    engine::Routine WriteIncrementLater();
    engine::Routine DisablePieceLater(engine::Ref<engine::GameObject> piece);
    void StartSet();
    void WriteIncrement();
    void BlowPiece(engine::GameObject* piece, float force, float sphere, float upwards);
    std::string Caption(const std::string& key, const char* fallback) const;
    TargetRecoil* Recoil() const;
    void SpawnEffect(const engine::Template& tpl, engine::Vector3 at) const;
    engine::Subscription localeChanged_;
    engine::Vector3 restScale_{1, 1, 1};
};
