#pragma once
// Every buyable thing of the conveyor factory (a belt, a placer, an area gate): its stored state
// and levels, its three looks, its prices and the charges through the factory wallet. A machine
// goes on sale when enough run levels are done, enough machines are bought and its prerequisite,
// if any, is owned.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "rewards/factory/FactoryText.h"

class MachineAreaGroup;

class BandSystem : public engine::Component {
public:
    bool isFirstPlacer = false;
    bool isControllerBaseBand = false;
    bool startPurchased = false;
    std::string machineId;
    int unlockedCountToPurchase = 0;
    int levelToUnlock = 0;
    engine::Ref<BandSystem> neededUpgradeToUnlock;
    engine::Ref<BandSystem> purchaseTooIfPurchased;
    engine::Ref<engine::GameObject> lockedObject, unlockedObject, purchasedObject;
    engine::Ref<MachineAreaGroup> _machineAreaGroup;
    std::vector<int> priceToUpgrade;
    engine::Ref<engine::Text> purchaseText, upgradeText;
    LocalizedString freeString, maxString;
    std::vector<int> priceToSpeedUpgrade;
    engine::Ref<engine::Text> speedUpgradeText;
    bool isAreaPurchaseItem = false;
    engine::Ref<engine::ParticleSystem> particleUpgrade;
    bool tutorialMachine = false;
    engine::Ref<engine::Transform> Tutorial1Hand, Tutorial2Hand;
    bool OnlyDoUnlockOnce = false;
    bool _isScaling = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    int GetState() const;
    int GetLevel() const;
    int GetSpeedLevel() const;
    void Purchase();
    void Unlock();
    void Lock();
    void Upgrade();
    void UpdateState();
    void UpdateUi();
    float GetMultiplier() const;
    void UpgradeEffect();

    void PurchaseButtonPressed();
    void UpgradeButtonPressed();
    void UpgradeSpeed();

    // The stored state, 0 for a value outside 0-2.
    int StoredState() const;
    // A list entry times the area's multiplier, and its whole part for labels and tints.
    float PriceOf(const std::vector<int>& list, int index) const;

private:
    void ShowOnly(engine::GameObject* look);
    void SetArmSpeeds(bool activeOnly);
    void ShowPrice(engine::Text* label, float price);
    void ShowMax(engine::Text* label);
    bool Charge(float price);
    engine::Routine Bounce(engine::Transform* target);
    bool subscribed_ = false;
};

// Tints its button by whether the factory wallet can pay `price`.
class ButtonDisplay : public engine::Component {
public:
    int price = 0;
    bool isMaxed = false;
    engine::Color passiveColor{0.7f, 0.7f, 0.7f, 1};

    void OnEnable() override;
    // The colour the button is heading for now.
    engine::Color TargetColor() const;

private:
    engine::Routine Tint();
};

// Scene markers without behaviour.
class Machine : public engine::Component {
public:
    int machineId = 0;
    int unlockedCountToPurchase = 0;
    int levelToUnlock = 0;
};
class MachineUi : public engine::Component {};

// Keeps a screen-space button over a world point, an offset in reference pixels above it.
class FollowWorldPoint : public engine::Component {
public:
    engine::Ref<engine::Transform> target;
    float pixelsAbove = 140;
    void LateUpdate() override;
};

// A machine's buttons over it: each button shows exactly while the look it belongs to shows.
class LookButtons : public FollowWorldPoint {
public:
    struct Entry {
        engine::Ref<engine::GameObject> button;
        engine::Ref<engine::GameObject> look;
    };
    std::vector<Entry> buttons;
    void LateUpdate() override;
};
