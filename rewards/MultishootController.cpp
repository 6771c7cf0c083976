/*
 * Decides which booster buttons a run shows and grants what they offer. Start hooks either
 * GoRunOpen or CheckDouble to the game's OnGoRun event, depending on the saved level; these set
 * the buttons from the player's guns, the Prefs flags and slot readiness. A click goes through
 * Rewarded to the ad policy, whose callback runs the matching grant, while a pet can also be paid
 * for with a SkipPet credit. GoRunOpen keeps the offered pet in lastPet, which the pet click and
 * GrantPet both rely on.
 */
#include "rewards/MultishootController.h"

#include "ads/AdManager.h"
#include "ads/platform/AdManager.h"
#include "engine/Debug.h"
#include "engine/Prefs.h"
#include "engine/Singleton.h"
#include "engine/ui/Graphic.h"
#include "frame/EventManager.h"
#include "frame/GameManager.h"
#include "frame/Kelmo.h"
#include "frame/KelmoValuesManager.h"
#include "runner/PlayerController.h"
#include "weapons/PetManager.h"

using engine::Prefs;

namespace {

// The manager in the scene has priority; the Kelmo value is the fallback when there is none.
// PetIntroduction follows the same rule.
int DoubleGunIntroduction() {
    if (KelmoValuesManager* k = KelmoValuesManager::Instance.get()) return k->double_gun_introduction;
    return Kelmo::DoubleGunIntroduction().value();
}

int PetIntroduction() {
    if (KelmoValuesManager* k = KelmoValuesManager::Instance.get()) return k->pet_introduction;
    return Kelmo::PetIntroduction().value();
}

bool SlotReady(ZQTOOL::ADNAME slot) { return ZQTOOL::AdManager::Instance().IsAdReady(slot); }

// The ad policy's rewarded request; without a policy nothing is asked and nothing granted.
void Rewarded(const char* placement, engine::Ref<MultishootController> self, void (MultishootController::*grant)()) {
    AdManager* ads = AdManager::Instance.get();
    if (!ads) {
        engine::Debug::LogWarning(std::string("MultishootController: no ad policy; ") + placement + " is not requested");
        return;
    }
    // The member pointer lets one helper serve all three offers. The callback tests a Ref, because
    // the controller may be gone when the video ends.
    ads->CallRewarded(placement, [self, grant] {
        if (MultishootController* m = self.get()) (m->*grant)();
    });
}

}  // namespace

void MultishootController::Awake() { engine::ClaimNewest(Instance, this); }

bool MultishootController::GunSlotReady() { return SlotReady(ZQTOOL::ADNAME::upgrade_dj_mfzs); }

void MultishootController::Show(const engine::Ref<engine::GameObject>& button, bool on) {
    if (engine::GameObject* go = button.get()) go->SetActive(on);
}

void MultishootController::Start() {
    const int level = Prefs::GetInt("Level", 0);
    GameManager* game = GameManager::Instance.get();
    // With an introduction value of 3, a saved Level of 2 gives 3 < 3 and takes the CheckDouble
    // branch; Level 3 is the first to get the full offer.
    if (DoubleGunIntroduction() < level + 1) {
        Show(_doubleShootButton, false);
        Show(_tripleShootButton, false);
        if (game) game->OnGoRun.Add(this, &MultishootController::GoRunOpen);
    } else if (game) {
        game->OnGoRun.Add(this, &MultishootController::CheckDouble);
    }
    if (!game) engine::Debug::LogWarning("MultishootController: no game manager; the boosters keep their scene state");
}

void MultishootController::CheckDouble() {
    // Without the permanent dual gun this returns and leaves both buttons as they were.
    if (Prefs::GetInt("PermanentDualGun", 0) != 1) return;
    Show(_doubleShootButton, false);
    Show(_tripleShootButton, GunSlotReady());
}

void MultishootController::GoRunOpen() {
    PlayerController* player = PlayerController::Instance.get();
    // A missing player counts as having neither gun, so the double offer is the one considered.
    const bool hasDouble = player && player->doubleWeapon;
    const bool hasTriple = player && player->tripleWeapon;
    if (!hasDouble) {
        Show(_doubleShootButton, GunSlotReady());
    } else {
        Show(_doubleShootButton, false);
        Show(_tripleShootButton, !hasTriple && GunSlotReady());
    }
    // Runs after the choice above so that it can override it: an owner of the permanent dual gun
    // is never offered the double again.
    if (Prefs::GetInt("PermanentDualGun", 0) == 1) {
        Show(_doubleShootButton, false);
        Show(_tripleShootButton, GunSlotReady());
    }
    const int level = Prefs::GetInt("Level", 0);
    // With a pet introduction value of 5, a saved Level of 5 stops here and 6 is the first to go
    // on. The pet button is not touched by this return.
    if (PetIntroduction() >= level) return;
    PetManager* pets = PetManager::Instance.get();
    if (!pets) {
        engine::Debug::Log("MultishootController: no pet manager; the pet button stays hidden");
        Show(_tankUIButton, false);
        return;
    }
    PetData* pet = pets->CanShowOfferOnlyLast();
    if (pet && !pet->IsUnlocked()) {
        // Stored before the button shows, because the click does nothing without a pet in lastPet.
        lastPet = pet;
        Show(_tankUIButton, SlotReady(ZQTOOL::ADNAME::dj_mfzs));
        if (engine::Image* img = tankImage.get()) img->sprite = pet->modelSprite;
        return;
    }
    Show(_tankUIButton, false);
}

void MultishootController::ClickDoubleShootWithRewarded() {
    Rewarded("DoubleWeapon", engine::Ref<MultishootController>(this), &MultishootController::GrantDouble);
}

void MultishootController::ClickTripleShootWithRewarded() {
    Rewarded("TripleWeapon", engine::Ref<MultishootController>(this), &MultishootController::GrantTriple);
}

void MultishootController::ClickRobotWithRewarded() {
    if (!lastPet) {
        engine::Debug::LogWarning("MultishootController: no pet on offer; the pet button does nothing");
        return;
    }
    // A SkipPet credit replaces the video. With 2 credits, 1 is left in Prefs and the pet is
    // granted at once, with no request to the ad policy.
    if (Prefs::GetInt("SkipPet", 0) <= 0) {
        Rewarded("NewPetOfferRunner", engine::Ref<MultishootController>(this), &MultishootController::GrantPet);
        return;
    }
    Prefs::SetInt("SkipPet", Prefs::GetInt("SkipPet", 0) - 1);
    GrantPet();
    EventManager::AdSkipped();
}

void MultishootController::GrantDouble() {
    if (Kelmo::DoubleGunDuration().value() == 2) Prefs::SetInt("doubleGunPlayableCount", 1);
    if (PlayerController* player = PlayerController::Instance.get()) player->GoDoubleWeapon();
    else engine::Debug::LogWarning("MultishootController: no runner; the double gun is not given");
    Show(_doubleShootButton, false);
    // The triple offer takes the place of the double, provided the slot is ready at this moment.
    Show(_tripleShootButton, GunSlotReady());
}

void MultishootController::GrantTriple() {
    if (PlayerController* player = PlayerController::Instance.get()) player->GoTripleWeapon();
    else engine::Debug::LogWarning("MultishootController: no runner; the triple gun is not given");
    Show(_doubleShootButton, false);
    Show(_tripleShootButton, false);
}

void MultishootController::GrantPet() {
    Prefs::SetInt("IsTankOpen", 1);
    PetData* pet = lastPet.get();
    // Unlocking comes before equipping, so the pet is owned even when no pet manager is there to
    // equip it.
    if (pet) pet->UnLock();
    if (PetManager* pets = PetManager::Instance.get()) pets->EquipPet(pet, false);
    else engine::Debug::LogWarning("MultishootController: no pet manager; the pet is owned but not equipped");
    if (PlayerController* player = PlayerController::Instance.get()) player->OpenTank();
    Show(_tankUIButton, false);
}

void MultishootController::CloseDoubleShoot() {
    Show(_doubleShootButton, false);
    // A saved Level of 9 leaves the triple button as it is; from 10 on, the button follows the
    // slot.
    if (Prefs::GetInt("Level", 0) > 9) Show(_tripleShootButton, GunSlotReady());
}

void MultishootController::CloseTankUI() { Show(_tankUIButton, false); }

// PurchaseDone calls this when the permanent dual gun is earned. Unlike CloseDoubleShoot, it
// leaves the triple button alone.
void MultishootController::CloseDoubleGunButton() { Show(_doubleShootButton, false); }

// Hides the buttons only; lastPet keeps its pet.
void MultishootController::CloseAll() {
    Show(_tankUIButton, false);
    Show(_doubleShootButton, false);
    Show(_tripleShootButton, false);
}
