#pragma once
// The idle factory's hall: the float wallet while the factory is open, the earnings of every
// second and the best rate, the rewarded speed-up, the offer after the offline claim, the areas
// the camera may visit, and the way back to the run. `instance` is set exactly while the factory
// scene runs; other folders read it to tell the factory from the run.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Graphic.h"
#include "frame/PoolObject.h"
#include "rewards/factory/ProductionLine.h"
#include "engine/ui/EventSystem.h"
#include "rewards/factory/FactoryText.h"


class FactoryManager : public engine::Component {
public:
    static inline FactoryManager* instance = nullptr;

    engine::Ref<PoolObject> platePool;
    std::vector<engine::Ref<engine::GameObject>> bullets;
    std::vector<engine::Ref<MachineSpawner>> spawnerMachines;
    std::vector<engine::Ref<PlacerSystem>> placerMachines;
    engine::Ref<engine::Text> coinText;
    engine::Ref<engine::Text> perSecText;
    LocalizedString perSecString;
    float perSecMoney = 0;
    float lastPerSecMoney = 0;
    engine::Ref<PoolObject> moneyPool;
    engine::Ref<engine::GameObject> offlineMoney;
    engine::Ref<engine::Transform> startingAreaPoint;
    std::vector<engine::Ref<engine::Transform>> endingPoints;
    int areaCount = 0;
    std::vector<engine::Ref<engine::GameObject>> bulletButtons;
    std::vector<engine::Ref<engine::Transform>> movePoints;
    engine::Ref<engine::Camera> _camera;
    float animationSpeedMultiplier = 0.25f;
    bool canPlayParticle = false;
    int startCoin = 0, endCoin = 0;
    float time = 0;
    engine::Ref<engine::GameObject> offerObject;
    engine::Ref<engine::GameObject> rewardedButton;
    LocalizedString remainingSecondsButtonString;
    engine::Ref<engine::Text> buttonText;
    int hour = 0, minute = 0, second = 60;
    float currentExtraSpeed = 1;
    float extraSpeedValue = 2;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The only way the conveyor factory spends or adds coins; false (nothing changed) for a spend
    // the wallet cannot pay.
    bool ChangeMoney(bool isAdding, float amount);
    void AddMoney(const engine::Vector3& position, float money);
    void IncreaseAreaCount();
    engine::Vector3 GetEndingPoint() const;
    std::string MoneyPerSecString() const { return factorytext::F1(lastPerSecMoney); }
    void UpdateSpeeds();
    void ShowOfferV();

    void MoveToArea(int index);
    void RewardButtonClicked();
    void CloseOffer();
    void GoRunner();
    void RewardTaken();

private:
    engine::Routine PerSecond();
    engine::Routine Countdown();
    engine::Routine OfferLater();
    void ShowCoinF();
    engine::RoutineHandle countdown_;
    engine::RoutineHandle offer_;
};

// The floating "+money" text of an earning, back in its pool when it has faded.
class NewMoneyUi : public engine::Component {
public:
    engine::Ref<engine::WorldText> moneyText;

    void NewMoneyAdded(const engine::Vector3& position, float money);
};

// Dragging the view over the bought areas.
class FactoryCamera : public engine::Component {
public:
    bool isDragging = false;
    engine::Vector3 dragStartPosition{0, 0, 0};
    engine::Vector3 dragCurrentPosition{0, 0, 0};
    float dragSpeed = 2;
    float dragSpeedX = 2;
    float dragSpeedY = 1;

    void Update() override;
    // Where a drag from `start` to `current` over `deltaTime` aims the rig, inside the visitable area.
    engine::Vector3 DragTarget(const engine::Vector3& start, const engine::Vector3& current, float deltaTime) const;
};

// The first-visit hand: gone for good once the player lets go over it.
class FactoryTutorial : public engine::Component, public engine::IPointerEnterHandler, public engine::IPointerExitHandler {
public:
    bool tutorialEnded = false;
    engine::Ref<engine::GameObject> handIcon;
    bool isInside = false;

    void OnEnable() override;
    void Update() override;
    void PointerEnter(bool inside) { isInside = inside; }
    void OnPointerEnter(engine::PointerEventData&) override { PointerEnter(true); }
    void OnPointerExit(engine::PointerEventData&) override { PointerEnter(false); }
};
