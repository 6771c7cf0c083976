/*
 * Runs the offer panels from opening to hiding, with the shared flow in OfferPanel and the
 * particular reward in each subclass's Claim. A claim press asks for a rewarded video, whose
 * callback calls Claim and then Close; a refusal goes straight to Close. Close animates the panel
 * away, calls ClosingExtra and deactivates the object, and OnDisable then tells OfferManager to
 * continue. Most rewards are kept as Prefs counters or handed to the live player, weapon, pet or
 * board objects, which may be absent, so each access checks for null.
 */
#include "rewards/OfferPanels.h"

#include <algorithm>
#include <cstdio>

#include "ads/AdManager.h"
#include "engine/Debug.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "engine/Singleton.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UITweens.h"
#include "frame/Kelmo.h"
#include "frame/LocalizationManager.h"
#include "frame/UIManager.h"
#include "rewards/OfferManager.h"
#include "runner/PipeController.h"
#include "runner/PlayerController.h"
#include "runner/TargetManager.h"
#include "weapons/AdjustFullWeapon.h"
#include "weapons/NewItemController.h"
#include "weapons/PetManager.h"
#include "weapons/SpawnManager.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponInfoController.h"
#include "weapons/WeaponManager.h"
#include "weapons/WeaponSkillsSO.h"

using engine::Prefs;

namespace {

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.get()) t->SetText(value);
}

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.get()) g->SetActive(on);
}

std::string Plus(int value) { return "+" + std::to_string(value); }

std::string PlusOneDecimal(float value) {
    char buf[32];
    // The size limit makes snprintf cut an overlong number instead of writing past the buffer. A
    // value of 33.46 becomes "+33.5".
    std::snprintf(buf, sizeof buf, "+%.1f", static_cast<double>(value));
    return buf;
}

}  // namespace

// ---- the shared panel ----

void OfferPanel::Awake() {
    // Records the authored pose before OfferManager::ShowPanel shrinks and moves the panel.
    // Subclasses that override Awake must call this one, or the panel would open to the defaults
    // of scale 1 and height 0.
    restScale_ = transform()->localScale();
    if (auto* rt = GetComponent<engine::RectTransform>()) restY_ = rt->anchoredPosition().y;
}

void OfferPanel::OnEnable() {
    // The same object can be shown again, so each showing starts unanswered with its buttons
    // working.
    answered_ = false;
    SetButtons(true);
}

void OfferPanel::OnDisable() {
    // Tied to the object being disabled rather than to the buttons, so a panel that hides without
    // an answer also releases the scheduler.
    if (OfferManager* manager = OfferManager::Instance.get()) manager->OfferPanelDisabled();
}

void OfferPanel::SetButtons(bool interactable) {
    for (const auto* b : {&claimButton, &noThanksButton})
        if (engine::Button* button = b->get()) button->SetInteractable(interactable);
}

void OfferPanel::ClickClaimWithRewarded() {
    if (answered_) return;
    // Runs before the ad request, so its effect happens even if no video is available.
    BeforeClaim();
    AdManager* ads = AdManager::Instance.get();
    if (!ads) {
        engine::Debug::LogWarning("OfferPanel: no ad policy; " + placement + " is not requested");
        return;
    }
    engine::Ref<OfferPanel> self(this);
    // The panel stays unanswered until the reward arrives, so a video that fails leaves both
    // buttons usable.
    ads->CallRewarded(placement, [self] {
        // The reward may come after the panel is destroyed; the Ref then gives null and nothing is
        // touched.
        OfferPanel* panel = self.get();
        if (!panel) return;
        // A video that ends after no-thanks still pays; the panel closes only once.
        const bool closing = panel->answered_;
        // Claim runs before Close, so the reward is in place when the panel hides and the
        // scheduler resumes.
        panel->Claim();
        if (!closing) panel->Close(true);
    });
}

void OfferPanel::ClickNoThanks() {
    if (answered_) return;
    BeforeNoThanks();
    Close(false);
}

// Shared ending for both answers; `claimed` only reaches ClosingExtra, so a subclass can treat a
// refusal differently.
void OfferPanel::Close(bool claimed) {
    // Set before the animation starts, so presses during the closing 0.8 seconds are ignored.
    answered_ = true;
    SetButtons(false);
    engine::Transform* t = transform();
    if (auto* rt = GetComponent<engine::RectTransform>())
        engine::DOAnchorPosY(rt, -static_cast<float>(engine::Screen::height()), 0.6f).SetEase(engine::Ease::OutBack);
    engine::Ref<OfferPanel> self(this);
    // The shrink takes 0.8 seconds and the slide 0.6, so hiding on the shrink's end lets both
    // finish.
    engine::DOScale(t, 0.0f, 0.8f).SetEase(engine::Ease::OutBack).OnComplete([self, claimed] {
        OfferPanel* panel = self.get();
        if (!panel) return;
        // Must come before the object is deactivated, because that step releases the scheduler.
        panel->ClosingExtra(claimed);
        panel->gameObject()->SetActive(false);
    });
}

// ---- the gun panels ----

void GunOfferPanel::Start() { StartCoroutine(HideFingers()); }

engine::Routine GunOfferPanel::HideFingers() {
    // Waits one frame before it reads the tutorial state of the UIManager.
    co_await engine::NextFrame();
    UIManager* hub = UIManager::Instance.get();
    if (!hub) co_return;
    // The meta tutorial takes precedence; the buy-weapon one is closed only when the first is not
    // running.
    if (hub->tutorialMetaStarted) hub->CloseMetaTutorial();
    else if (hub->tutorialBuyWeaponButton) hub->CloseBuyWeaponTutorial();
}

void GunOfferPanel::ClosingExtra(bool claimed) {
    UIManager* hub = UIManager::Instance.get();
    if (!hub) return;
    // Undoes HideFingers. The meta tutorial returns after either answer, the buy-weapon one only
    // after a refusal.
    if (hub->tutorialMetaStarted) hub->OpenMetaTutorial();
    else if (!claimed && hub->tutorialBuyWeaponButton) hub->OpenBuyWeaponTutorial();
}

void NewOfferDoubleWeaponController::Awake() {
    OfferPanel::Awake();
    engine::ClaimNewest(Instance, this);
}

void NewOfferDoubleWeaponController::Claim() {
    if (PlayerController* player = PlayerController::Instance.get()) player->doubleWeapon = true;
    else engine::Debug::LogWarning("NewOfferDoubleWeaponController: no runner; the double gun is not given");
    // With a configured duration of 2 the gift is also stored in Prefs as a count of 2; with other
    // values it is only set on the current player.
    if (Kelmo::DoubleGunDuration().value() == 2) Prefs::SetInt("doubleGunPlayableCount", 2);
}

void NewOfferTripleWeaponController::Awake() {
    OfferPanel::Awake();
    engine::ClaimNewest(Instance, this);
}

void NewOfferTripleWeaponController::Claim() {
    PlayerController* player = PlayerController::Instance.get();
    if (!player) {
        engine::Debug::LogWarning("NewOfferTripleWeaponController: no runner; the triple gun is not given");
        return;
    }
    // Both flags are set, so a triple gun also counts as a double one wherever doubleWeapon is
    // read.
    player->doubleWeapon = true;
    player->tripleWeapon = true;
}

// ---- the full weapon ----

void NewOfferFullyWepaonController::Awake() {
    OfferPanel::Awake();
    engine::ClaimNewest(Instance, this);
}

void NewOfferFullyWepaonController::Start() { StartCoroutine(ShowRoutine()); }

void NewOfferFullyWepaonController::ShowParticle(bool on) { Show(blueParticle, on); }

engine::Routine NewOfferFullyWepaonController::ShowRoutine() {
    co_await engine::NextFrame();
    // The shop's preview camera is not in the game yet.
    engine::Debug::Log("NewOfferFullyWepaonController: no shop camera; the full-weapon preview is skipped");
    ShowParticle(false);
    const PlayerController* player = PlayerController::Instance.get();
    const int power = player ? player->Power : 0;
    SetText(currentPower, Plus(power));
    // The power text shows the same number on both sides; only rate and range are shown as rising.
    SetText(nextPower, Plus(power));
    const NewItemController* items = NewItemController::Instance.get();
    const int rate = items ? items->GetTotalRate() : 0;
    const int range = items ? items->GetTotalRange() : 0;
    const WeaponManager* weapons = WeaponManager::Instance.get();
    // Without a WeaponManager the saved index stands in, so the figures can still be worked out.
    const int current = weapons ? weapons->currentWeapon : Prefs::GetInt("CurrentWeapon", 0);
    // Keeps the factor between 1 and 4: weapon 0 gives 1, weapon 2 gives 3, weapon 7 gives 4.
    const int m = std::clamp(current + 1, 1, 4);
    SetText(currentRate, Plus(rate));
    // The shown gain is random and is not passed on to Claim. With rate 20 and m 2 it lies between
    // 13 and 22, so the text reads from "+33.0" to about "+42.0".
    SetText(nextRate, PlusOneDecimal(static_cast<float>(rate) + engine::Random::Range(6.5f, 11.0f) * static_cast<float>(m)));
    SetText(currentRange, Plus(range));
    SetText(nextRange, PlusOneDecimal(static_cast<float>(range) + engine::Random::Range(6.5f, 11.0f) * static_cast<float>(m)));
    co_await engine::WaitForSeconds(0.2f);
    const AdjustFullWeapon* full = AdjustFullWeapon::Instance.get();
    if (!full) engine::Debug::Log("NewOfferFullyWepaonController: no AdjustFullWeapon; the part name is left out");
    // Without AdjustFullWeapon an empty part name is passed, so the label is still set.
    if (engine::Text* t = partNameText.get(); t && !partNameString.empty())
        t->SetText(LocalizationManager::GetLocalizadText(partNameString, full ? full->partName() : std::string()));
}

// ShowRoutine hid the particle for the showing; either answer brings it back, here before the
// video is requested.
void NewOfferFullyWepaonController::BeforeClaim() { ShowParticle(true); }

void NewOfferFullyWepaonController::BeforeNoThanks() { ShowParticle(true); }

void NewOfferFullyWepaonController::Claim() {
    WeaponManager* weapons = WeaponManager::Instance.get();
    WeaponController* weapon = weapons ? weapons->GetCurrentWeapon() : nullptr;
    if (weapon) weapon->SetMaxWeapon();
    else engine::Debug::LogWarning("NewOfferFullyWepaonController: no current weapon; the parts stay as they are");
    // Runs even when no current weapon was found, since the item levels belong to a separate
    // controller.
    if (NewItemController* items = NewItemController::Instance.get()) items->SetMaxPartLevel();
    // Comes after both level changes, so the info display is adjusted against the new state.
    if (WeaponInfoController* info = WeaponInfoController::Instance.get()) {
        info->AdjustRate(0);
        info->AdjustRange(0);
    }
}

void NewOfferFullyWepaonController::ClosingExtra(bool) {
    engine::Debug::Log("NewOfferFullyWepaonController: no shop camera; the preview close is skipped");
}

// ---- more money ----

void NewOfferMoneyClaim::Awake() {
    OfferPanel::Awake();
    engine::ClaimNewest(Instance, this);
}

void NewOfferMoneyClaim::Start() {
    // The default of 5 must match the one in Claim, or a player with no saved count would see
    // another amount than the one stored. A first offer shows "+5" and "+10".
    const int count = Prefs::GetInt("AddMoneyCount", 5);
    SetText(currentMoneyText, Plus(count));
    SetText(nextMoneyText, Plus(count + 5));
}

// Reads the count again instead of reusing the shown one, so it adds 5 to whatever is stored at
// that moment.
void NewOfferMoneyClaim::Claim() { Prefs::SetInt("AddMoneyCount", Prefs::GetInt("AddMoneyCount", 5) + 5); }

// ---- the full board ----

void NewOfferFullLv::Awake() {
    OfferPanel::Awake();
    engine::ClaimNewest(Instance, this);
}

void NewOfferFullLv::Start() {
    int argument = 1;
    // Chooses which piece Claim will add. With "MaxWeapon" at 0 it is level index 0 with text
    // argument 1; from 1 on it is index 1 with argument 2 and the second sprite. The index counts
    // from 0 and the text from 1.
    if (Prefs::GetInt("MaxWeapon", 0) <= 0) {
        levelParca = 0;
    } else {
        levelParca = 1;
        argument = 2;
        if (engine::Image* img = ParcaImage.get()) img->sprite = level2Sprite;
    }
    if (engine::Text* t = offerText.get(); t && !offerString.empty())
        t->SetText(LocalizationManager::GetLocalizadText(offerString, argument));
}

void NewOfferFullLv::Claim() {
    // Relies on Start having set levelParca, so the piece added is the one the panel shows.
    if (SpawnManager* board = SpawnManager::Instance.get()) board->AddFullLvl(levelParca);
    else engine::Debug::LogWarning("NewOfferFullLv: no merge board; the pieces are not added");
}

// ---- a new pet ----

void NewOfferPetController::Awake() {
    OfferPanel::Awake();
    engine::ClaimNewest(Instance, this);
}

void NewOfferPetController::OnEnable() {
    // The base call resets the answer and the buttons; without it a panel shown a second time
    // would ignore its presses.
    OfferPanel::OnEnable();
    PetManager* pets = PetManager::Instance.get();
    if (!pets) {
        engine::Debug::LogWarning("NewOfferPetController: no pet manager; no pet is offered");
        return;
    }
    // Taken anew on each showing and kept, so Claim gives the pet whose picture was shown even if
    // the manager's last offer changes meanwhile.
    petDataToOffer = pets->lastPetOffer;
    PetData* pet = petDataToOffer.get();
    if (!pet) return;
    if (engine::Image* img = petImage.get()) img->sprite = pet->modelSprite;
    // Stores the pet's position in the manager's list, not an id, so the saved value depends on
    // the order of that list.
    for (std::size_t i = 0; i < pets->pets.size(); ++i)
        if (pets->pets[i].get() == pet) Prefs::SetInt("LastPetIndex", static_cast<int>(i));
}

void NewOfferPetController::Claim() {
    Prefs::SetInt("IsTankOpen", 1);
    if (PlayerController* player = PlayerController::Instance.get()) player->OpenTank();
    PetData* pet = petDataToOffer.get();
    PetManager* pets = PetManager::Instance.get();
    if (!pet || !pets) {
        engine::Debug::LogWarning("NewOfferPetController: no pet or pet manager; the pet is not given");
        return;
    }
    // The pet is unlocked before it is equipped.
    pets->UnlockPet(pet);
    pets->EquipPet(pet, false);
}

// ---- the gate upgrade ----

void NewOfferUpgradeDoor::Start() {
    const int count = Prefs::GetInt("UpgradeDoorCount", 0);
    // There are two picture pairs: count 0 shows the first, any other count the second.
    const std::size_t shown = count == 0 ? 0 : 1;
    for (std::size_t i = 0; i < 2; ++i) {
        Show(currentLevelArray[i], i == shown);
        Show(nextLevelArray[i], i == shown);
    }
    // Past the second upgrade there is nothing to offer: the panel goes at once.
    if (count > 1) gameObject()->SetActive(false);
}

void NewOfferUpgradeDoor::Claim() {
    // The counter is stored before the targets are told to adjust, so a target that reads it sees
    // the new level.
    Prefs::SetInt("UpgradeDoorCount", Prefs::GetInt("UpgradeDoorCount", 0) + 1);
    for (TargetManager* target : engine::FindObjectsOfType<TargetManager>()) target->AdjustLevel();
}

// ---- the pipe upgrade ----

void NewOfferUpgradePipe::Start() {
    const int c = Prefs::GetInt("UpgradePipeCount", 0);
    // Wraps any index onto the three sprites. The added 3 matters for negative values, where C++
    // gives a negative remainder: -1 becomes 2 instead of reading before the array.
    const auto spriteAt = [this](int i) { return LevelSprites[static_cast<std::size_t>(((i % 3) + 3) % 3)]; };
    if (engine::Image* img = currentLevelImage.get()) img->sprite = spriteAt(c);
    if (engine::Image* img = nextLevelImage.get()) img->sprite = spriteAt(c + 1);
    // The texts keep counting while the sprites repeat. With a count of 4 the current side shows
    // sprite 1 and the numbers 5, 6, 7, and the next side sprite 2 with 6, 7, 8.
    for (std::size_t i = 0; i < 3; ++i) {
        SetText(currentTextArray[i], std::to_string(c + static_cast<int>(i) + 1));
        SetText(nextTextArray[i], std::to_string(c + static_cast<int>(i) + 2));
    }
}

void NewOfferUpgradePipe::Claim() {
    // As with the gates, the count is saved before the pipes in the scene adjust to it.
    Prefs::SetInt("UpgradePipeCount", Prefs::GetInt("UpgradePipeCount", 0) + 1);
    for (PipeController* pipe : engine::FindObjectsOfType<PipeController>()) pipe->AdjustPipeLevel();
}

// ---- the next weapon ----

void NewOfferNextWeaponController::Awake() {
    OfferPanel::Awake();
    engine::ClaimNewest(Instance, this);
}

void NewOfferNextWeaponController::Start() { StartCoroutine(ShowRoutine()); }

engine::Routine NewOfferNextWeaponController::ShowRoutine() {
    // Waits one frame before it looks up the WeaponManager and its current weapon.
    co_await engine::NextFrame();
    WeaponManager* weapons = WeaponManager::Instance.get();
    if (!weapons) {
        engine::Debug::LogWarning("NewOfferNextWeaponController: no weapon manager; the stats stay empty");
        co_return;
    }
    const int w = weapons->currentWeapon;
    const WeaponSkillsSO* now = weapons->GetWeaponStatusSO(w);
    // Compares with the weapon two steps ahead: from weapon 1 the right-hand side shows weapon 3.
    const WeaponSkillsSO* next = weapons->GetWeaponStatusSO(w + 2);
    // Both definitions are needed before any text is written, so the panel does not show half a
    // comparison. Near the end of the weapon list there may be none two ahead.
    if (!now || !next) {
        engine::Debug::LogWarning("NewOfferNextWeaponController: no weapon definition two ahead; the stats stay empty");
        co_return;
    }
    SetText(currentPower, Plus(now->firePower));
    SetText(nextPower, Plus(next->firePower));
    SetText(currentRate, Plus(now->fakeRate));
    SetText(nextRate, Plus(next->fakeRate));
    SetText(currentRange, Plus(now->fakeRange));
    SetText(nextRange, Plus(next->fakeRange));
}

void NewOfferNextWeaponController::Claim() {
    // The step itself is left to the manager; the figures read in ShowRoutine play no part in it.
    if (WeaponManager* weapons = WeaponManager::Instance.get()) weapons->MultiLevelUp();
    else engine::Debug::LogWarning("NewOfferNextWeaponController: no weapon manager; the weapon stays");
}
