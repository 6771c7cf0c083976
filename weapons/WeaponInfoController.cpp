/*
 * Shows the current weapon's fire rate and range as bars with numbers, taking totals and maxima
 * from the stat controller. Without that controller or the weapon manager, the adjusting calls
 * leave the display as it was.
 */
#include "weapons/WeaponInfoController.h"

#include "engine/Singleton.h"
#include "engine/ui/Graphic.h"
#include "weapons/NewItemController.h"
#include "weapons/WeaponManager.h"

engine::Ref<WeaponInfoController> WeaponInfoController::Instance;

void WeaponInfoController::Awake() { engine::ClaimNewest(Instance, this); }

namespace {
// A value of 30 with a maximum of 120 fills 0.25 of the bar. A maximum of 0 gives an empty bar and
// avoids the division, which is the path a reset takes.
void Fill(engine::Image* bar, engine::Text* text, int value, int max) {
    if (bar) bar->SetFillAmount(max > 0 ? static_cast<float>(value) / static_cast<float>(max) : 0.0f);
    if (text) text->SetText(std::to_string(value));
}
}  // namespace

void WeaponInfoController::AdjustRate(int offset) {
    NewItemController* stats = NewItemController::Instance.get();
    WeaponManager* m = WeaponManager::Instance.get();
    if (!stats || !m) return;
    Fill(rateBar.get(), rateText.get(), stats->GetTotalRate() + offset, stats->GetMaxRate(m->currentWeapon));
}

void WeaponInfoController::AdjustRange(int offset) {
    NewItemController* stats = NewItemController::Instance.get();
    WeaponManager* m = WeaponManager::Instance.get();
    if (!stats || !m) return;
    Fill(rangeBar.get(), rangeText.get(), stats->GetTotalRange() + offset, stats->GetMaxRange(m->currentWeapon));
}

void WeaponInfoController::ResetInfo() {
    Fill(rateBar.get(), rateText.get(), 0, 0);
    Fill(rangeBar.get(), rangeText.get(), 0, 0);
}

void WeaponInfoController::AdjustInfoOnInventory() {
    AdjustRate(0);
    AdjustRange(0);
}
