#pragma once
// The main UI hub of the home screen: the coin counter and the wallet add, the merge-piece buy
// buttons (coins or a rewarded video), the next-weapon buy, the home-screen tutorial fingers and
// the two reveal pages.
#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "frame/BottomBarMenu.h"

namespace engine {
class Button;
class Image;
class Text;
class Animator;
}  // namespace engine
class WeaponSkillsSO;
namespace UI::Rvs {
class GunMergePieceRvButtonModel;
}
class SpawnController;
class DailyRewardController;

class UIManager : public engine::Component {
public:
    static engine::Ref<UIManager> Instance;

    // Page state.
    bool returnSelect = false;
    bool rewardedBuyable = false;
    float buyTime = 0;
    float timeLevel_win = 0;
    bool tutorial1Started = false, tutorial2Started = false, tutorial3Started = false;
    bool showRotateTuto = false;
    bool tutorialMetaStarted = false;
    bool tutorialBuyWeaponButton = false;
    bool isBattlePressed = false;
    bool alwaysShowShopButtons = false;
    bool alwaysShowNewSkinUi = false;
    bool newItemUIButtonClicked = false;
    engine::Ref<engine::GameObject> currentChestButton;
    engine::Ref<engine::GameObject> lastCreated;
    engine::Ref<SpawnController> first, second;

    // Scene data.
    engine::Ref<engine::Text> coinText, levelText;
    engine::Ref<engine::Transform> _coinTransform;
    engine::Ref<engine::GameObject> moneyImage;
    engine::Ref<engine::GameObject> _idlePage, _gameUI, defaultMenu, bottomBarButtons, inventoryPage;
    engine::Ref<BottomBarMenu> bottomBar;
    engine::Ref<engine::GameObject> buttonsGroupParent, buttonsOffset;
    engine::Ref<engine::GameObject> inventoryButton, shopButton, factoryButton, battlePassButton, leaderboardButton;
    engine::Ref<engine::GameObject> buyButton, buyButtonGrey, buyButtonRv;
    engine::Ref<UI::Rvs::GunMergePieceRvButtonModel> pieceRvModel;
    engine::Ref<engine::Text> chestCoinText, chestCoinTextGrey, nextWeaponCoinText;
    engine::Ref<engine::Button> battleButton;
    engine::Ref<engine::GameObject> _tapToPlay, _newItemPage, _newWeaponPage, rewardedParent, _settingsButton;
    engine::Ref<engine::GameObject> iconSkins, dailyIcon, dailyIconPacks, dailyIconSpecial;
    engine::Ref<DailyRewardController> dailyRewardController;
    engine::Ref<engine::GameObject> _scaleParmak, _moveParmak1, _moveParmak1Dark, _moveParmak2, _moveParmak2Dark;
    engine::Ref<engine::GameObject> thirdLevelTutDrop, thirdLevelTutHand, factoryFinger, buyWeaponFinger;
    engine::Ref<engine::GameObject> equipTut, battleTut;
    // The factory tutorial's step on the tab bar, shown instead of factoryFinger while the bar is on.
    engine::Ref<engine::GameObject> bottomBarMetaTutorial;

    // The inventory card.
    engine::Ref<engine::Text> inventoryNameText, unlockText;
    engine::Ref<engine::GameObject> inventoryEquipButton, inventoryBattleButton, skillPanel;
    engine::Ref<engine::Image> powerBar, rateBar, rangeBar, rateExtraBar, rangeExtraBar;
    engine::Ref<engine::Text> powerText, rateText, rangeText, rateExtraText, rangeExtraText, skillText;
    // String-table key of the locked weapon's text; argument 0 is the number of ends still to reach.
    std::string reachedTheEndString = "ReachTheEnd";
    engine::Ref<engine::Animator> ADBreakAnimator;
    engine::Ref<engine::Text> adBreakText;

    void Awake() override;
    void Start() override;
    void Update() override;

    // The wallet.
    void AddCoin(int amount);
    void AdjustCoinText();
    void MoneyScale();
    void ToogleCoin(bool on);
    // "Coin" + amount in 64 bits, saturated to the int range.
    static int SaturatedAdd(int coins, long long amount);

    // Prices and buying.
    int UpdateChestPurchaseCoinText();
    int GetPurchasePrice() const;
    // The price texts, after the first-price rule on the second level.
    void AdjustChestCoinTexts();
    void AdjustBuyButtons();
    void ClickBuyChest();
    void OnGunMergePieceRewarded(bool isHotRv);
    void ClickNewWeapon();
    // Battle start. The battle button takes one press per scene: later presses are ignored.
    void ClickGoBattle();
    void CloseTapToPlay();
    void OpenTapToPlay();
    // The run HUD on: the scene starts with it hidden, and the run mode shows it.
    void RestartAction();
    bool battleStartPressed = false;
    // The run HUD's red flash and the bonus stage's crosshair, hint and coin fly-in.
    engine::Ref<engine::Image> _redScreen;
    engine::Ref<engine::Transform> Crosshair, TapToShotUI;
    std::vector<engine::Ref<engine::GameObject>> moneyPool;
    // Grows the fly-in pool when every icon is busy.
    engine::Template moneyIconTemplate;
    void StartRedScreen();
    void OpenCrosshair(bool scaleEffect = true);
    void CloseCrosshair(bool scaleEffect = true);
    void ToogleTapToShot(bool on);
    void MoveMoneyToCoinPanel();

private:
    engine::Routine GoToBattle();
    engine::GameObject* TakeMoneyIcon();

public:
    void AdjustNextWeaponCoin();

    static int GetRate(int w);
    static int GetRateWithoutExtra(int w);
    static int GetRange(int w);

    // Start step 10's tests.
    bool ShouldShowInventoryButton() const;
    bool ShouldShowShopButton() const;
    static bool ShouldShowMetaButton();

    // Page switches.
    void ClickGoIdle(bool goBattle);
    void ClickGoInventory();
    void ClickGoMeta();
    void GoToShop(bool toSkinPage);
    void OnMenuButtonClicked(MenuType menuType);

    // Tutorials.
    void CloseTutorial();
    void OpenMoveParmak2();
    void ThirdLevelTutorial(SpawnController* firstSlot, SpawnController* secondSlot);
    void MoveThirdLevelPartToWeapon();
    void SetNewChest(engine::Transform* t);

    // The reveal pages and the home buttons around them.
    void OpenNewItemUI(const std::string& itemName);
    void CloseNewItemUI();
    void OpenNewWeaponUI();
    void CloseNewWeaponUI();
    void CloseButtons();
    void OpenButtons();

    // The ad policy's coffee break page.
    void SetAdBreakActive(bool on);
    void AdBreakTrigger(const std::string& trigger);
    void SetAdBreakText(const std::string& text);

    // Daily-gift icons, new-skins icon and leaderboard button, each time the hub is enabled.
    void OnEnable() override;
    // The three daily icons show exactly when the gift is ready.
    void CheckDaily();

    // The home tutorials' hints.
    void OpenMetaTutorial();
    void CloseMetaTutorial();
    void OpenBuyWeaponTutorial();
    void CloseBuyWeaponTutorial();
    void CloseAllTutorial();

    // The inventory card.
    void AdjustWeaponName(const std::string& name);
    void AdjustWeaponData(WeaponSkillsSO* so, int index);
    // The locked weapon's text: the localized entry, or the plain form when the key is empty.
    std::string ReachTheEndText(int remaining) const;
    // The default menu's shop button.
    void ClickShopButton() { GoToShop(false); }
    // The card's equip and battle buttons forward to the inventory.
    void InventoryEquipWeapon(bool goBattleAfterEquip);
    void InventoryNextWeapon();
    void InventoryBackWeapon();
    // The inventory's exit, then the tab bar back on Home.
    void InventoryExitButton();
    // Bound to a button; does nothing.
    void RestartLevel() {}

    // Switches the hub's canvas off and on again (after the loading screen).
    static void RefreshMainCanvas();

    // A world position as a point of the hub canvas's local space (centre origin).
    static engine::Vector2 GetObjectCanvasPos(engine::Vector3 world);

    // The floating evolve texts of the run: all hidden at start; when every one is busy a new one
    // is built from the template.
    std::vector<engine::Ref<engine::Text>> evolveTextPool;
    engine::Template evolveTextTemplate;
    void ShowEvolveText(const std::string& text, bool isPositive);
    // String-table key of the word in the run's upgrade texts ("+2 UPGRADE").
    std::string evolveString = "Evolve";
    std::string EvolveWord() const;

private:
    // The factory tutorial, once, from the level that introduces the factory.
    void StartMetaTutorialIfDue();
    engine::Text* TakeEvolveText();
    void EndTutorialStep1(bool checkpoint);
    void ClickGoBattleWithTutorial();
    void AdjustLevelText();
    engine::Routine LevelFailAdLater();
    engine::Routine BattleHintLater();

    // ---- The end of a level: revive, rank step, win and fail pages, the next level ----
public:
    engine::Ref<engine::GameObject> _winUI, _failUI, _waeponProgressUI, _upgradeSystem, _revievObject;
    // Set when the win or the fail page was asked for: each scene shows one of them, once.
    bool winUI = false;
    // The last rank step was for a new best score.
    bool BestScore = false;

    void OpenRevievObject();
    void OpenLeaderBoardUi(bool isBestScore, bool isNewWeaponUnlocked);
    void ToWinUi();
    void OpenWinUi();
    void OpenFailUI();
    void NextLevel();
    void ClickNextLevelButton() { NextLevel(); }
    void OpenWeaponProgress();
    // The new-weapon claim: the hub canvas draws through the camera rig's camera, 6.71 in front of
    // it, and the rig's weapon camera then draws the claimed weapon over the page.
    void ChangeRenderCanvasForNewWeapon();
    static constexpr float kNewWeaponPlaneDistance = 6.71f;
    void CloseUpgradePage();
    void ClickGoBonusLevel();
    // The fail page's button: the same level again.
    void ClickTryAgain();
    // The rank-step change of a rank by d: at most 999999, at least 1.
    static int NextRank(int oldRank, int d);
    // The slide-in of a page: up from one screen height below, growing from scale 0.
    static void SlideIn(engine::GameObject* page, std::function<void()> onSlideEnd = {});

private:
    void CloseNewWeaponUIInRun();
    engine::Routine WinLater();
    engine::Routine FailLater();
};
