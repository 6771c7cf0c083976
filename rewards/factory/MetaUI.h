#pragma once
// The factory canvas's side of the four-machine yard: the shared level-up panel, the coin label,
// the yard's tutorials, taps on machines, the coin popups, and the offline-earnings panel.
#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"


class CoinPopup : public engine::Component {
public:
    engine::Ref<engine::Text> _moneyText;
    engine::Ref<engine::Image> _moneyImage;
    float disappearTimer = 0;
    engine::Color textColor{1, 1, 1, 1}, moneyColor{1, 1, 1, 1};
    float DISSAPPEAR_TIMER_MAX = 0.5f;
    std::string POPUP_TEXT;
    engine::Vector3 moveVector{0, 0, 0};

    // Credits `amount` at once and shows it rising from (x, y) on the factory canvas.
    static void Create(float x, float y, int amount);
    void Setup(int amount);
    void Update() override;
};

namespace Meta {

class ISelectable {
public:
    virtual ~ISelectable() = default;
    virtual void Select() = 0;
    virtual void Deselect() = 0;
};

class IdleManager : public engine::Component {
public:
    static inline engine::Ref<IdleManager> Instance;
    bool selectedLocked = false;
    bool selected = false;
    ISelectable* selectedObject = nullptr;  // read only during a tap; cleared when its machine goes

    void Awake() override;
    void Start() override;
    void Update() override;
    // The tap at a screen point, as a press there would act.
    void TapAt(const engine::Vector3& screenPoint);

private:
    engine::Ref<engine::Component> selectedComponent_;
};

class UIManager : public engine::Component {
public:
    static inline engine::Ref<UIManager> Instance;

    engine::Ref<engine::Text> _machineText;
    engine::Ref<engine::GameObject> LevelUpPanelGO;
    engine::Ref<engine::Transform> rangeUpgradeTransform, createUpgradeTransform, computerUpgradeTransform,
        wizzardUpgradeTransform;
    engine::Ref<engine::GameObject> OfflineEarning;
    std::function<void()> ClickButtonAction;
    engine::Ref<engine::Text> BuyCoinText;
    bool _tutorialOpen = false;
    engine::Ref<engine::GameObject> _metaTutorial;
    engine::Ref<engine::Text> _coinText;
    bool tutorialLevelUp1 = false;
    engine::Ref<engine::GameObject> levelUpTutorial1;
    bool tutorialLevelUp2 = false;
    engine::Ref<engine::GameObject> levelUpTutorial2;
    engine::Ref<engine::Image> _buttonImage;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OpenLevelUpPanel(engine::Transform* anchor, int index);
    void CloseLevelUpPanel();
    void AdjustMoneyText();
    void ClickButtonUpgrade();
    void ActiveButton();
    void PassiveButton();
    void OpenTutorial();
    void GoRunner() {}

    static engine::Vector2 GetObjectCanvasPos(const engine::Vector3& world);
    static engine::Vector2 RandomPointInAnnulus(const engine::Vector2& origin, float minRadius, float maxRadius);
    static const char* TitleOf(int index);

private:
    engine::Routine StartLater();
    void SetLocked(bool locked);
};

class OfflineEarning : public engine::Component {
public:
    static inline engine::Ref<OfflineEarning> Instance;

    engine::Ref<engine::Text> _normalCoinText;
    engine::Ref<engine::Transform> _normalClaimPos;
    float _claimNormalCount = 0;
    bool ysState = false;
    int offlineDivider = 4;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    void ClikcNoThanks();
    void Finito();
    float GetTotalMachine() const;

private:
    engine::Routine MessageAdLater();
    engine::Routine InterstitialLater();
    void ShowSpeedUpButton();
};

}  // namespace Meta
