/*
 * Runs the home screen: coins, prices, the buy buttons, page switches, tutorial fingers and the
 * pages that reveal new items. Coins, prices and progress sit in prefs, which the methods read
 * afresh and write back before they refresh texts and buttons. A purchase or a reward changes the
 * price and the board, then AdjustBuyButtons picks the chest button that fits coins, level and
 * free slots. The first tutorial moves through three flags, from buying to merging to dragging.
 * Scene references may be unset, so the small helpers skip a null one.
 */
#include "frame/UIManager.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "ads/AdManager.h"
#include "ads/AnalyticsConstants.h"
#include "ads/EventsManager.h"
#include "ads/RemoteValues.h"
#include "ads/platform/AdManager.h"
#include "engine/Debug.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/Singleton.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UITweens.h"
#include "frame/AudioManager.h"
#include "frame/GameManager.h"
#include "frame/Kelmo.h"
#include "frame/KelmoValuesManager.h"
#include "frame/LocalizationManager.h"
#include "frame/ParmakControl.h"
#include "platform/publisher/Analytics.h"
#include "rewards/DailyRewardController.h"
#include "rewards/IAPUiManager.h"
#include "runner/PlayerController.h"
#include "weapons/Chest.h"
#include "weapons/GunMergePieceRvButtonModel.h"
#include "weapons/NewItemController.h"
#include "weapons/PurchasableItemSO.h"
#include "weapons/SpawnManager.h"
#include "weapons/WeaponManager.h"
#include "weapons/WeaponSkillsSO.h"

engine::Ref<UIManager> UIManager::Instance;

namespace {

// An unset reference is skipped, so callers pass optional scene objects without a test of their
// own.
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }

void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (t) t->SetText(s);
}

int CurrentWeaponIndex() { return WeaponManager::Instance ? WeaponManager::Instance->currentWeapon : 0; }

WeaponSkillsSO* Skills(int weapon) {
    return WeaponManager::Instance ? WeaponManager::Instance->GetWeaponStatusSO(weapon) : nullptr;
}

int StartUpgradeCost() {
    WeaponSkillsSO* s = Skills(0);
    return s ? s->startUpgradeCost : 50;
}

int PriceToBuy(int weapon) {
    WeaponSkillsSO* s = Skills(weapon);
    return s ? s->priceToBuy : 99999;
}

// Weapon 3 gives "pieceCount3". The string is a save key, so a change to it would lose the counts
// already stored.
std::string PieceCountKey(int weapon) { return "pieceCount" + std::to_string(weapon); }

// The scale the object has on entry becomes the end size, so it is read before the zeroing: a
// button at 1.5 grows back to 1.5.
void GrowFromZero(engine::GameObject* go, float duration, engine::Ease ease) {
    if (!go) return;
    engine::Transform* t = go->transform();
    const engine::Vector3 to = t->localScale();
    t->SetLocalScale({0, 0, 0});
    engine::DOScale(t, to, duration).SetEase(ease);
}

}  // namespace

void UIManager::Awake() { engine::ClaimNewest(Instance, this); }

// The coin, level and price texts are filled on both paths. A stored Level of 0 then goes on to
// the battle and returns, so the menu and button setup further down runs from the second level on.
void UIManager::Start() {
    alwaysShowShopButtons = false;
    SpawnManager* board = SpawnManager::Instance.get();
    if (board) board->Init();
    SpawnManager::OnPieceWasAddedRemoved.Add(this, &UIManager::AdjustBuyButtons);
    if (UI::Rvs::GunMergePieceRvButtonModel* rv = pieceRvModel.get())
        rv->OnRvRewarded.Add(this, &UIManager::OnGunMergePieceRewarded);

    AdjustCoinText();
    AdjustLevelText();
    AdjustChestCoinTexts();
    AdjustNextWeaponCoin();
    const int gameLevel = GameManager::Instance ? GameManager::Instance->GameLevel : 0;
    if (gameLevel >= 1 && gameLevel <= 4)
        EventsManager::LogCheckpoint(AnalyticsConstants::ComposeLevelCheckpointId(gameLevel, "MergeSceneLoaded"));

    const int level = engine::Prefs::GetInt("Level", 0);
    if (level + 1 < 2) {
        Show(_tapToPlay, true);
        Invoke("ClickGoBattleWithTutorial", [this] { ClickGoBattleWithTutorial(); }, 0.02f);
        return;
    }
    // The pref is written when the first step ends or the battle hint appears, so the buying
    // finger returns on each start until then.
    if (engine::Prefs::GetInt("Tutorial1Started", 0) == 0) {
        Show(_scaleParmak, true);
        tutorial1Started = true;
    }
    AdjustBuyButtons();
    // Comes before the factory button is shown below, because it may set the pref
    // ShouldShowMetaButton reads; the button then appears in this same start.
    StartMetaTutorialIfDue();

    const bool bar = KelmoValuesManager::BottomBarMenusEnabled();
    Show(defaultMenu, !bar);
    if (BottomBarMenu* menu = bottomBar.get()) menu->Init();
    if (bar && buttonsGroupParent && buttonsOffset) {
        auto* rt = buttonsGroupParent->GetComponent<engine::RectTransform>();
        auto* mark = buttonsOffset->GetComponent<engine::RectTransform>();
        if (rt && mark) rt->SetAnchoredPosition(mark->anchoredPosition());
    }
    Show(inventoryButton, ShouldShowInventoryButton());
    Show(shopButton, ShouldShowShopButton());
    Show(factoryButton, ShouldShowMetaButton());
}

void UIManager::AdjustLevelText() { SetText(levelText, "Level " + std::to_string(engine::Prefs::GetInt("Level", 0) + 1)); }

void UIManager::Update() {
    // Time counts only while rewardedBuyable holds. That flag keeps the grey button in place of
    // buyButtonRv; when the delay is over it is cleared and the buttons are picked again.
    if (!rewardedBuyable) return;
    buyTime += engine::Time::deltaTime();
    if (static_cast<double>(buyTime) >= static_cast<double>(Kelmo::BuyPieceRvDelay())) {
        rewardedBuyable = false;
        buyTime = 0;
        AdjustBuyButtons();
    }
}

// The wallet

int UIManager::SaturatedAdd(int coins, long long amount) {
    // Widened before adding, since an int sum past its limit is undefined behaviour. 2147483640
    // plus 100 stops at 2147483647, and a large negative amount stops at INT_MIN.
    const long long sum = static_cast<long long>(coins) + amount;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

void UIManager::AddCoin(int amount) {
    if (PlayerController* pc = PlayerController::Instance.get(); pc && pc->noMoneyGain) return;
    engine::Prefs::SetInt("Coin", SaturatedAdd(engine::Prefs::GetInt("Coin", 0), amount));
    AdjustCoinText();
    if (!GameManager::Instance || !GameManager::Instance->Running) AdjustBuyButtons();
}

void UIManager::AdjustCoinText() { SetText(coinText, std::to_string(engine::Prefs::GetInt("Coin", 0))); }

void UIManager::MoneyScale() {
    if (!moneyImage) return;
    engine::Transform* t = moneyImage->transform();
    // Grows to 1.2 and shrinks back to 1, 0.16 seconds in all. The callback holds a Ref because
    // the icon may be destroyed before the first half ends.
    engine::DOScale(t, 1.2f, 0.08f).SetEase(engine::Ease::Linear).OnComplete([icon = engine::Ref<engine::Transform>(t)] {
        if (icon) engine::DOScale(icon.get(), 1.0f, 0.08f).SetEase(engine::Ease::Linear);
    });
}

void UIManager::ToogleCoin(bool on) {
    if (_coinTransform) _coinTransform->gameObject()->SetActive(on);
}

// Prices and buying

int UIManager::GetPurchasePrice() const {
    const int w = CurrentWeaponIndex();
    return KelmoValuesManager::GetMergePiecePrice(w, engine::Prefs::GetInt(PieceCountKey(w), 0));
}

// Uses the piece count as stored at the time of the call; ClickBuyChest therefore raises the count
// first, so that the new price includes it.
int UIManager::UpdateChestPurchaseCoinText() {
    const int price = GetPurchasePrice();
    engine::Prefs::SetInt("ChestCoin", price);
    AdjustChestCoinTexts();
    return price;
}

// Once, on the level stored as 1, the price is fitted to the wallet so that buying leaves a set
// sum. With a multiplier of 1, p is 9 and 45 coins are kept back: 100 coins make the price 55, and
// 30 coins make it 0. A multiplier of 0.5 gives 4.5, rounded to 4, so 20 are kept. The pref
// FirstChestBuy stops later calls from fitting the price again; they print the stored one.
void UIManager::AdjustChestCoinTexts() {
    if (engine::Prefs::GetInt("Level", 0) == 1 && engine::Prefs::GetInt("FirstChestBuy", 0) == 0) {
        engine::Prefs::SetInt("FirstChestBuy", 1);
        const float p = static_cast<float>(static_cast<double>(Kelmo::PieceMultiplier())) * 45.0f / 5.0f;
        const long long r = std::llrint(static_cast<double>(p));  // halves to even
        // Fewer coins than the rule keeps back would make the price negative.
        const long long price = std::max<long long>(0, static_cast<long long>(engine::Prefs::GetInt("Coin", 0)) - 5 * r);
        engine::Prefs::SetInt("ChestCoin", static_cast<int>(std::min<long long>(price, INT_MAX)));
    }
    const std::string text = std::to_string(engine::Prefs::GetInt("ChestCoin", StartUpgradeCost()));
    SetText(chestCoinText, text);
    SetText(chestCoinTextGrey, text);
}

// At least one button is always on. With price 50, coins 30 and room on the board, level 1 shows
// grey; another level shows grey while rewardedBuyable is set and buyButtonRv once it is cleared.
// A full board shows grey however many coins there are. currentChestButton keeps the choice for
// CloseButtons and OpenButtons, green first, then grey.
void UIManager::AdjustBuyButtons() {
    const int price = engine::Prefs::GetInt("ChestCoin", 50);
    const int coins = engine::Prefs::GetInt("Coin", 0);
    const int level = engine::Prefs::GetInt("Level", 0);
    const bool full = SpawnManager::Instance && SpawnManager::Instance->isAllFilled();
    const bool green = coins >= price && !full;
    const bool grey = full || (coins < price && level == 1) || rewardedBuyable;
    const bool rv = !full && level != 1 && coins < price && !rewardedBuyable;
    Show(buyButton, green);
    Show(buyButtonGrey, grey);
    Show(buyButtonRv, rv);
    currentChestButton = green ? buyButton : grey ? buyButtonGrey : buyButtonRv;
}

// Both a purchase and a reward end the first step, but the checkpoint is logged for the purchase
// alone. The flag test makes later calls do nothing.
void UIManager::EndTutorialStep1(bool checkpoint) {
    if (!tutorial1Started) return;
    engine::Prefs::SetInt("Tutorial1Started", 1);
    Show(_scaleParmak, false);
    Show(_moveParmak1, true);
    Show(_moveParmak1Dark, true);
    tutorial2Started = true;
    tutorial1Started = false;
    if (checkpoint) EventsManager::LogCheckpoint(AnalyticsConstants::BuyNewPieceTutorialCompleted);
}

void UIManager::ClickBuyChest() {
    const int price = engine::Prefs::GetInt("ChestCoin", StartUpgradeCost());
    const int coins = engine::Prefs::GetInt("Coin", 0);
    if (coins < price) return;
    const float now = engine::Time::time();
    // At most one ad in 30 seconds, however fast the player buys; 0 stands for no ad yet, so the
    // first purchase opens one.
    if (timeLevel_win == 0 || now - timeLevel_win >= 30.0f) {
        ZQTOOL::AdManager::Instance().OpenAd(ZQTOOL::ADNAME::level_win);
        timeLevel_win = now;
    }
    const int w = CurrentWeaponIndex();
    const int n = engine::Prefs::GetInt("UpgradeCount", 0);
    // Every third purchase raises the piece count: UpgradeCount goes from 0 to 1, from 1 to 2, and
    // at 2 the count rises and it returns to 0.
    if (n >= 2) {
        engine::Prefs::SetInt(PieceCountKey(w), engine::Prefs::GetInt(PieceCountKey(w), 0) + 1);
        engine::Prefs::SetInt("UpgradeCount", 0);
    } else {
        engine::Prefs::SetInt("UpgradeCount", n + 1);
    }
    const int newPrice = UpdateChestPurchaseCoinText();
    engine::Prefs::SetInt("ChestCoin", newPrice);
    const int left = SaturatedAdd(engine::Prefs::GetInt("Coin", 0), -static_cast<long long>(price));
    engine::Prefs::SetInt("Coin", left);
    // When the next price takes all that is left or more, this starts the delay that Update counts
    // before buyButtonRv is offered.
    rewardedBuyable = newPrice >= left;
    // Coins and rewardedBuyable are stored before this, because the board's added-or-removed event
    // leads to AdjustBuyButtons, which reads both. Without a board the refresh is called directly.
    if (SpawnManager* board = SpawnManager::Instance.get()) {
        board->CreateItem();
        board->OnPieceAddedRemoved();
    } else {
        AdjustBuyButtons();
    }
    AdjustCoinText();
    EndTutorialStep1(true);
}

// No coins are taken, and the piece count rises with each reward, not with every third one as in
// ClickBuyChest.
void UIManager::OnGunMergePieceRewarded(bool isHotRv) {
    UpdateChestPurchaseCoinText();
    const int w = CurrentWeaponIndex();
    engine::Prefs::SetInt(PieceCountKey(w), engine::Prefs::GetInt(PieceCountKey(w), 0) + 1);
    if (SpawnManager* board = SpawnManager::Instance.get()) {
        if (isHotRv) board->CreateItemLevelPlus();
        else board->CreateItem();
        board->OnPieceAddedRemoved();
    }
    AdjustCoinText();
    EndTutorialStep1(false);
}

void UIManager::AdjustNextWeaponCoin() {
    const int text = engine::Prefs::GetInt("NextWeaponCoin", PriceToBuy(1));
    SetText(nextWeaponCoinText, std::to_string(text));
}

void UIManager::ClickNewWeapon() {
    // There is no weapon past the last: nothing is taken for one.
    if (engine::Prefs::GetInt("MaxWeapon", 0) >= WeaponManager::TopWeapon) return;
    const int price = engine::Prefs::GetInt("NextWeaponCoin", PriceToBuy(1));
    const int coins = engine::Prefs::GetInt("Coin", 0);
    if (coins < price) return;
    engine::Prefs::SetInt("Coin", SaturatedAdd(coins, -static_cast<long long>(price)));
    AdjustCoinText();
    if (WeaponManager* wm = WeaponManager::Instance.get()) wm->ClickLevelUp();
    if (tutorialBuyWeaponButton) {
        tutorialBuyWeaponButton = false;
        Show(buyWeaponFinger, false);
    }
    // MaxWeapon is read again after ClickLevelUp, so a raise made there counts: with 3 stored now,
    // the price becomes that of weapon 4. With nothing left to buy, 99999 is stored.
    const int next = engine::Prefs::GetInt("MaxWeapon", 0) + 1;
    const bool none = CurrentWeaponIndex() == 12 || next > WeaponManager::TopWeapon;
    engine::Prefs::SetInt("NextWeaponCoin", none ? 99999 : PriceToBuy(next));
    AdjustNextWeaponCoin();
    AdjustBuyButtons();
}

// Weapon indexes start at 0 and the keys at 1: weapon 0 sums "1Parca1Rate" to "1Parca4Rate". A
// part with nothing stored adds 0.
int UIManager::GetRateWithoutExtra(int w) {
    int sum = 0;
    for (int k = 1; k <= 4; ++k) sum += engine::Prefs::GetInt(std::to_string(w + 1) + "Parca" + std::to_string(k) + "Rate", 0);
    return sum;
}

// Each RateLevel adds 2: parts worth 30 at level 5 give 40. The inventory card uses the sum
// without this addition.
int UIManager::GetRate(int w) { return GetRateWithoutExtra(w) + 2 * engine::Prefs::GetInt("RateLevel", 0); }

int UIManager::GetRange(int w) {
    int sum = 0;
    for (int k = 1; k <= 4; ++k) sum += engine::Prefs::GetInt(std::to_string(w + 1) + "Parca" + std::to_string(k) + "Range", 0);
    return sum;
}

// The stored Level is one below the number on screen: 5 gives 6 > 6 and hides the button, 6 gives
// 7 and shows it.
bool UIManager::ShouldShowInventoryButton() const {
    return engine::Prefs::GetInt("Level", 0) + 1 > 6 || alwaysShowShopButtons;
}

bool UIManager::ShouldShowShopButton() const { return ShouldShowInventoryButton(); }

bool UIManager::ShouldShowMetaButton() { return engine::Prefs::GetInt("MetaIdleTutorial", 0) == 1; }

// Page switches

void UIManager::ClickGoIdle(bool goBattle) {
    Show(_idlePage, true);
    Show(battlePassButton, engine::Prefs::GetInt("Level", 0) > 2);
    Show(inventoryPage, false);
    CloseTutorial();
    if (GameManager* gm = GameManager::Instance.get()) gm->GoIdle();
    if (goBattle) Invoke("ClickGoBattle", [this] { ClickGoBattle(); }, 0.5f);
}

// With no inventory or shop screen yet, the home page stays: hiding it would leave nothing.
void UIManager::ClickGoInventory() { engine::Debug::Log("inventory: not available yet"); }

void UIManager::GoToShop(bool toSkinPage) {
    IAPUiManager* shop = IAPUiManager::Instance.get();
    if (!shop) {
        // Hiding the home page with no shop to show would leave nothing on screen.
        engine::Debug::Log("shop: no shop screen; GoToShop skipped");
        return;
    }
    publisher::Analytics::MenuOpened("IapShop");
    shop->EnableShopMenu(toSkinPage);
    Show(_idlePage, false);
    if (ads::RemoteBool("B_ENABLE_INTERSTITIAL_ON_SHOP_ENTER", false))
        if (AdManager* ads = AdManager::Instance.get()) ads->CallInterstitial("ShopEnterInter");
    returnSelect = true;
}

void UIManager::ClickGoMeta() {
    // Tweens are ended before the load, so none goes on working on objects of the scene being
    // left.
    engine::Tweens::KillAll();
    engine::SceneManager::LoadScene("MetaLevel");
}

void UIManager::OnMenuButtonClicked(MenuType menuType) {
    if (!Shown(_idlePage) && !Shown(inventoryPage)) return;
    switch (menuType) {
        case MenuType::Home: ClickGoIdle(false); break;
        case MenuType::Inventory: ClickGoInventory(); break;
        case MenuType::Shop:
        case MenuType::Skins: GoToShop(menuType == MenuType::Skins); break;
        case MenuType::MetaFactory: ClickGoMeta(); break;
        case MenuType::None: break;
    }
}

// Tutorials

void UIManager::CloseTutorial() {
    // Closing during the dragging step ends it: the checkpoint is logged once, and showRotateTuto
    // waits for CloseNewItemUI to show the rotate hint.
    if (tutorial3Started) {
        showRotateTuto = true;
        EventsManager::LogCheckpoint(AnalyticsConstants::DragPieceTutorialCompleted);
    }
    tutorial3Started = false;
    Show(_scaleParmak, false);
    Show(_moveParmak1, false);
    Show(_moveParmak1Dark, false);
    Show(_moveParmak2, false);
    Show(_moveParmak2Dark, false);
    if (engine::Prefs::GetInt("tutEnded", 0) != 1) Show(equipTut, true);
}

void UIManager::OpenMoveParmak2() {
    Show(_moveParmak1Dark, false);
    tutorial2Started = false;
    Show(_moveParmak2, true);
    Show(_moveParmak2Dark, true);
    EventsManager::LogCheckpoint(AnalyticsConstants::MergePieceTutorialCompleted);
    tutorial3Started = true;
}

void UIManager::ThirdLevelTutorial(SpawnController* firstSlot, SpawnController* secondSlot) {
    first = firstSlot;
    second = secondSlot;
    auto* hand = thirdLevelTutHand ? thirdLevelTutHand->GetComponent<ParmakControl>() : nullptr;
    if (hand && first && second) hand->SetPos(first->transform(), second->transform());
    else engine::Debug::LogWarning("ThirdLevelTutorial: no finger or slot; the finger is not placed");
    Show(thirdLevelTutHand, true);
}

// Needs SetNewChest to have recorded the latest box; without it the finger is still shown, at the
// place it already has.
void UIManager::MoveThirdLevelPartToWeapon() {
    Show(thirdLevelTutHand, false);
    auto* drop = thirdLevelTutDrop ? thirdLevelTutDrop->GetComponent<ParmakControl>() : nullptr;
    if (drop && lastCreated) drop->SetStartdPos(lastCreated->transform());
    else engine::Debug::LogWarning("MoveThirdLevelPartToWeapon: no drop finger or new box; the finger is not placed");
    Show(thirdLevelTutDrop, true);
}

void UIManager::SetNewChest(engine::Transform* t) { lastCreated = t ? t->gameObject() : nullptr; }

// The reveal pages

void UIManager::CloseButtons() {
    Show(currentChestButton, false);
    if (battleButton) battleButton->gameObject()->SetActive(false);
    Show(buttonsGroupParent, false);
}

void UIManager::OpenButtons() {
    Show(buttonsGroupParent, true);
    Show(currentChestButton, true);
    if (battleButton) battleButton->gameObject()->SetActive(true);
    // Coins or free slots may have changed while the page was open, so the choice is made again
    // before the growing starts; otherwise a button no longer chosen could be the one animated.
    AdjustBuyButtons();
    GrowFromZero(currentChestButton.get(), 0.3f, engine::Ease::OutBack);
    GrowFromZero(battleButton ? battleButton->gameObject() : nullptr, 0.3f, engine::Ease::OutBack);
}

engine::Routine UIManager::LevelFailAdLater() {
    // Real time, so the ad still comes when the game's time scale is 0.
    co_await engine::WaitForSecondsRealtime(1.0f);
    ZQTOOL::AdManager::Instance().OpenAd(ZQTOOL::ADNAME::level_fail);
}

void UIManager::OpenNewItemUI(const std::string&) {
    CloseButtons();
    StartCoroutine(LevelFailAdLater());
    if (engine::GameObject* page = _newItemPage.get()) {
        page->SetActive(true);
        page->transform()->SetLocalScale({1, 1, 1});
        // Fades in at full size, so its claim button takes a press from the first frame.
        if (auto* group = page->GetComponent<engine::CanvasGroup>()) {
            // A fade still running would go on writing alpha over the 0 set next, so it is ended
            // first.
            engine::Tweens::Kill(group, true);
            group->SetAlpha(0);
            engine::DOFade(group, 1.0f, 0.3f);
        }
    }
    Invoke("NewItemSound", [] {
        if (AudioManager* a = AudioManager::Instance.get()) a->PlaySound("NewItem_SFX");
    }, 0.3f);
}

engine::Routine UIManager::BattleHintLater() {
    // The player has three seconds to press battle unaided; after that the equip hint gives way to
    // the battle hint, and the pref keeps the buying finger from coming back at the next start.
    co_await engine::WaitForSeconds(3.0f);
    if (isBattlePressed) co_return;
    Show(equipTut, false);
    Show(battleTut, true);
    engine::Prefs::SetInt("Tutorial1Started", 1);
}

void UIManager::CloseNewItemUI() {
    // A second press during the closing animation is ignored. The finish step releases the guard,
    // and it runs at the end of the tween, or at once when there is no page.
    if (newItemUIButtonClicked) return;
    newItemUIButtonClicked = true;
    OpenButtons();
    if (NewItemController* n = NewItemController::Instance.get()) n->Exit();
    if (engine::Prefs::GetInt("battleTutEnded", 0) == 0) StartCoroutine(BattleHintLater());
    if (GameManager::Instance && GameManager::Instance->GameLevel == 1)
        EventsManager::LogCheckpoint(AnalyticsConstants::ItemEquipped);
    // Holds a Ref, since the hub may be destroyed before the tween ends. IsActive is cleared here
    // and not next to Exit, so the controller stays marked active until the page is gone.
    auto finish = [self = engine::Ref<UIManager>(this)] {
        UIManager* ui = self.get();
        if (!ui) return;
        ui->newItemUIButtonClicked = false;
        Show(ui->_newItemPage, false);
        if (NewItemController* n = NewItemController::Instance.get()) n->IsActive = false;
        if (ui->showRotateTuto) {
            ui->showRotateTuto = false;
            if (WeaponManager* wm = WeaponManager::Instance.get()) Show(wm->RotateTutorial, true);
        }
    };
    if (engine::GameObject* page = _newItemPage.get()) {
        engine::Tweens::Kill(page->transform(), true);  // a pop-in still running ends first
        engine::DOScale(page->transform(), 0.0f, 0.3f).SetEase(engine::Ease::InBack).OnComplete(finish);
    } else {
        finish();
    }
}

void UIManager::OpenNewWeaponUI() {
    CloseButtons();
    if (engine::GameObject* page = _newWeaponPage.get()) {
        page->SetActive(true);
        page->transform()->SetLocalScale({0, 0, 0});
        engine::DOScale(page->transform(), 1.0f, 0.8f).SetEase(engine::Ease::InOutBack).OnComplete([] {
            if (AudioManager* a = AudioManager::Instance.get()) a->PlaySound("NewItem_SFX");
        });
    }
}

void UIManager::CloseNewWeaponUI() {
    if (engine::GameObject* page = _newWeaponPage.get()) {
        // An opening still running is completed first; otherwise two tweens would pull the same
        // scale in opposite directions.
        engine::Tweens::Kill(page->transform(), true);
        engine::DOScale(page->transform(), 0.0f, 0.8f).SetEase(engine::Ease::InOutBack).OnComplete(
            [p = engine::Ref<engine::GameObject>(page)] { Show(p, false); });
    }
    ToogleCoin(true);
    // The equip action shows the new model and writes its part string; the board takes input again.
    if (NewItemController* n = NewItemController::Instance.get()) {
        n->Exit();
        n->IsActive = false;
    }
    engine::Prefs::SetInt("showNewWeaponOnStart", 1);
    if (!GameManager::Instance || !GameManager::Instance->Running) {
        OpenButtons();
        return;
    }
    CloseNewWeaponUIInRun();
}

// The coffee break page

void UIManager::SetAdBreakActive(bool on) {
    if (ADBreakAnimator) ADBreakAnimator->gameObject()->SetActive(on);
}

void UIManager::AdBreakTrigger(const std::string& trigger) {
    if (ADBreakAnimator) ADBreakAnimator->SetTrigger(trigger);
}

void UIManager::SetAdBreakText(const std::string& text) { SetText(adBreakText, text); }

void UIManager::RefreshMainCanvas() {
    UIManager* ui = Instance.get();
    if (!ui) {
        engine::Debug::Log("no UI hub: refreshMainCanvas skipped");
        return;
    }
    if (auto* canvas = ui->gameObject()->GetComponent<engine::Canvas>()) {
        canvas->SetEnabled(false);
        canvas->SetEnabled(true);
    }
}

// Viewport coordinates run from 0 to 1 starting at a corner, canvas ones start at the centre. On a
// 1080 by 1920 canvas the viewport point (0.75, 0.5) becomes (270, 0). With no main camera or no
// hub the answer is the centre, (0, 0).
engine::Vector2 UIManager::GetObjectCanvasPos(engine::Vector3 world) {
    engine::Camera* cam = engine::Camera::main();
    UIManager* ui = Instance.get();
    auto* rt = ui ? ui->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
    if (!cam || !rt) return {0, 0};
    const engine::Vector3 vp = cam->WorldToViewportPoint(world);
    const engine::Vector2 size{rt->rect().width, rt->rect().height};
    return {vp.x * size.x - size.x / 2, vp.y * size.y - size.y / 2};
}

// Enable, tutorials and the inventory card

void UIManager::OnEnable() {
    CheckDaily();
    Show(iconSkins, engine::Prefs::GetInt("OneTimeSkinShow", 0) == 0);
    KelmoValuesManager* values = KelmoValuesManager::Instance.get();
    Show(leaderboardButton, values && values->enable_leaderboard);
}

void UIManager::CheckDaily() {
    DailyRewardController* gift = dailyRewardController.get();
    bool ready = false;
    if (gift) {
        gift->Set();
        ready = gift->IsReady();
    } else {
        engine::Debug::Log("no daily gift controller: its icons stay hidden");
    }
    Show(dailyIcon, ready);
    Show(dailyIconPacks, ready);
    Show(dailyIconSpecial, ready);
}

void UIManager::StartMetaTutorialIfDue() {
    const int level = engine::Prefs::GetInt("Level", 0);
    KelmoValuesManager* values = KelmoValuesManager::Instance.get();
    const int introduction = values ? values->meta_factory_introduction : 12;
    // With an introduction of 12, a stored Level of 10 gives 11 and is too early; 11 gives 12 and
    // starts the tutorial. The level stored as 3 is left out whatever the introduction is. The
    // pref is written before the finger opens, so this happens once.
    if (tutorialBuyWeaponButton || level + 1 <= 2 || level == 3 || engine::Prefs::GetInt("MetaIdleTutorial", 0) != 0 ||
        level + 1 < introduction)
        return;
    tutorialMetaStarted = true;
    engine::Prefs::SetInt("MetaIdleTutorial", 1);
    OpenMetaTutorial();
}

void UIManager::OpenMetaTutorial() {
    tutorialMetaStarted = true;
    const bool bar = KelmoValuesManager::BottomBarMenusEnabled();
    Show(bar ? bottomBarMetaTutorial : factoryFinger, true);
}

void UIManager::CloseMetaTutorial() {
    Show(factoryFinger, false);
    Show(bottomBarMetaTutorial, false);
}

void UIManager::OpenBuyWeaponTutorial() { Show(buyWeaponFinger, true); }

void UIManager::CloseBuyWeaponTutorial() { Show(buyWeaponFinger, false); }

// Only hides the fingers; the step flags and prefs stay as they are. Pointers are listed so that
// the references are not copied.
void UIManager::CloseAllTutorial() {
    for (const auto* finger : {&_scaleParmak, &_moveParmak1, &_moveParmak1Dark, &_moveParmak2, &_moveParmak2Dark,
                               &factoryFinger, &bottomBarMetaTutorial, &buyWeaponFinger})
        Show(*finger, false);
}

void UIManager::AdjustWeaponName(const std::string& name) { SetText(inventoryNameText, name); }

std::string UIManager::ReachTheEndText(int remaining) const {
    // With no localisation key the English text is used: 3 gives "Reach The End", a line break and
    // "3 Times".
    if (reachedTheEndString.empty()) return "Reach The End\n" + std::to_string(remaining) + " Times";
    return LocalizationManager::GetLocalizadText(reachedTheEndString, remaining);
}

namespace {
void FillTo(const engine::Ref<engine::Image>& bar, float amount) {
    if (engine::Image* img = bar.get()) {
        // Ends an earlier fill where it stands, so flipping quickly through weapons leaves one
        // tween per bar, moving on from the present fill.
        engine::Tweens::Kill(img, false);
        engine::DOFillAmount(img, amount, 0.2f);
    }
}
std::string Bonus(int value) { return value == 0 ? std::string() : "+" + std::to_string(value); }
}  // namespace

void UIManager::AdjustWeaponData(WeaponSkillsSO* so, int index) {
    if (!so) {
        engine::Debug::LogWarning("AdjustWeaponData: no weapon definition for " + std::to_string(index));
        return;
    }
    const PurchasableItemSO* item = so->purchasableItemSO;
    // A weapon counts as locked while its ad count is below MaxAD; a definition without an item
    // counts as unlocked. Index 7 with MaxWeapon 4 asks for 3 more.
    if (item && item->AdCounter() < item->MaxAD) {
        Show(inventoryBattleButton, false);
        SetText(unlockText, ReachTheEndText(index - engine::Prefs::GetInt("MaxWeapon", 0)));
        if (unlockText) unlockText->gameObject()->SetActive(true);
        Show(inventoryEquipButton, false);
    } else {
        if (unlockText) unlockText->gameObject()->SetActive(false);
        Show(inventoryEquipButton, true);
    }
    Show(inventoryBattleButton, false);

    // Floating point: with whole numbers every bar would read 0.
    const float r = static_cast<float>(so->useFakeValues ? so->fakeRate : so->fireRate);
    const float g = static_cast<float>(so->useFakeValues ? so->fakeRange : so->fireRange);
    const int rateBonus = GetRateWithoutExtra(index);
    const int rangeBonus = GetRange(index);
    FillTo(powerBar, so->fakePower / 12.0f);
    FillTo(rateBar, r / 220.0f);
    FillTo(rangeBar, g / 220.0f);
    // The extra bar carries base plus bonus: a rate of 110 fills 0.5, and a bonus of 40 brings it
    // to 0.7. The two parts use different divisors, 220 and 200.
    FillTo(rateExtraBar, static_cast<float>(rateBonus) / 200.0f + r / 220.0f);
    FillTo(rangeExtraBar, static_cast<float>(rangeBonus) / 200.0f + g / 220.0f);

    SetText(rateText, std::to_string(so->useFakeValues ? so->fakeRate : so->fireRate));
    SetText(rangeText, std::to_string(so->useFakeValues ? so->fakeRange : so->fireRange));
    SetText(powerText, std::to_string(so->firePower));
    SetText(rateExtraText, Bonus(rateBonus));
    SetText(rangeExtraText, Bonus(rangeBonus));

    const std::string skill = so->WeaponSkillText();
    Show(skillPanel, !skill.empty());
    if (!skill.empty()) SetText(skillText, skill);
}

void UIManager::InventoryEquipWeapon(bool) { engine::Debug::Log("inventory: not available yet"); }

void UIManager::InventoryNextWeapon() { engine::Debug::Log("inventory: not available yet"); }

void UIManager::InventoryBackWeapon() { engine::Debug::Log("inventory: not available yet"); }

void UIManager::InventoryExitButton() {
    engine::Debug::Log("inventory: not available yet");
    if (BottomBarMenu* bar = BottomBarMenu::Instance.get()) bar->UpdateBar(MenuType::Home);
    returnSelect = false;
}

// The evolve texts

engine::Text* UIManager::TakeEvolveText() {
    // A text is free when its object is inactive. A new one joins under the parent of the last
    // busy text found, or under the hub when the pool has none. Destroyed entries are passed over
    // and stay in the list.
    engine::Transform* parent = transform();
    for (const engine::Ref<engine::Text>& ref : evolveTextPool) {
        engine::Text* t = ref.get();
        if (!t) continue;
        if (!t->gameObject()->activeSelf()) return t;
        parent = t->transform()->parent();
    }
    // Every text is busy: one more joins the pool, so no text is dropped.
    if (!evolveTextTemplate) {
        engine::Debug::LogWarning("UIManager: no free evolve text and no template to add one; text skipped");
        return nullptr;
    }
    engine::GameObject* go = engine::Instantiate(evolveTextTemplate, parent, false);
    engine::Text* t = go->GetComponent<engine::Text>();
    if (!t) {
        engine::Debug::LogWarning("UIManager: the evolve text template has no text; text skipped");
        engine::Destroy(go);
        return nullptr;
    }
    go->SetActive(false);
    evolveTextPool.emplace_back(t);
    return t;
}

std::string UIManager::EvolveWord() const { return LocalizationManager::GetLocalizadText(evolveString); }

void UIManager::ShowEvolveText(const std::string& text, bool isPositive) {
    engine::Text* label = TakeEvolveText();
    if (!label) return;
    engine::Transform* t = label->transform();
    // Move and scale run on the transform, the fade on the text, so both targets are cleared
    // before reuse.
    engine::Tweens::Kill(t);
    engine::Tweens::Kill(label);
    label->SetText(text);
    // Alpha 1 also undoes the fade to 0 left by the last use.
    label->SetColor(isPositive ? engine::Color(0, 1, 0, 1) : engine::Color(1, 0, 0, 1));
    t->SetLocalPosition({0, -200, 0});
    t->SetLocalScale({1, 1, 1});
    label->gameObject()->SetActive(true);
    engine::DOLocalMoveY(t, t->localPosition().y + 300, 2.0f);
    engine::DOScale(t, 0.7f, 2.0f);
    // The text rises from -200 to 100 in 2 seconds, and 0.6 of delay plus 1.4 of fading ends at
    // the same moment. Switching the object off then gives the text back to the pool.
    engine::DOFade(label, 0.0f, 1.4f).SetDelay(0.6f).OnComplete([self = engine::Ref<engine::Text>(label)] {
        if (self) self->gameObject()->SetActive(false);
    });
}
