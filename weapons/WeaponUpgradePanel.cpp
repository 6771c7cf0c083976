/*
 * Draws the part badges of the current weapon from two sources. AdjustPart and ShowNextLevel ask
 * the live weapon controller for a part's level, while RedrawFromString rebuilds all four badges
 * from the saved level string and clears the previews.
 */
#include "weapons/WeaponUpgradePanel.h"

#include <algorithm>

#include "engine/Prefs.h"
#include "engine/Singleton.h"
#include "engine/ui/Graphic.h"
#include "frame/LocalizationManager.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponManager.h"

engine::Ref<WeaponUpgradePanel> WeaponUpgradePanel::Instance;

void WeaponUpgradePanel::Awake() { engine::ClaimNewest(Instance, this); }

std::string WeaponUpgradePanel::BadgeText(int level) {
    return level < 0 ? std::string("\xE2\x80\x93") : LocalizationManager::GetLocalizadText("Lv.", level + 1);
}

// Both levels count from 0 and are shown one higher: level 0 with next 2 reads as 1 to 3.
std::string WeaponUpgradePanel::NextLevelText(int level, int next) {
    return BadgeText(level) + " \xE2\x86\x92 " + std::to_string(next + 1);
}

void WeaponUpgradePanel::AdjustPart(int partIndex) {
    if (partIndex < 0 || partIndex > 3) return;
    WeaponManager* m = WeaponManager::Instance.get();
    // Without a manager or a current weapon the part counts as absent.
    WeaponController* w = m ? m->GetCurrentWeapon() : nullptr;
    if (engine::Text* t = badges[static_cast<std::size_t>(partIndex)].get())
        t->SetText(BadgeText(w ? w->PartLevel(partIndex) : -1));
}

void WeaponUpgradePanel::ShowNextLevel(int partIndex, int level) {
    if (partIndex < 0 || partIndex > 3) return;
    WeaponManager* m = WeaponManager::Instance.get();
    WeaponController* w = m ? m->GetCurrentWeapon() : nullptr;
    engine::Text* t = nextLevels[static_cast<std::size_t>(partIndex)].get();
    if (!t) return;
    t->SetColor(engine::Color(0.2f, 0.85f, 0.3f, 1));
    t->SetText(NextLevelText(w ? w->PartLevel(partIndex) : -1, level));
}

void WeaponUpgradePanel::CloseAllNextLevel() {
    for (auto& t : nextLevels)
        if (t) t->SetText("");
}

void WeaponUpgradePanel::RedrawFromString() {
    // The saved index stands in while there is no manager.
    const int weapon = WeaponManager::Instance ? WeaponManager::Instance->currentWeapon
                                               : engine::Prefs::GetInt("CurrentWeapon", 0);
    const std::string s =
        engine::Prefs::GetString(WeaponController::LevelStringKey(weapon), WeaponController::GetDefault());
    for (int p = 0; p < 4; ++p) {
        const char c = p < static_cast<int>(s.size()) ? s[static_cast<std::size_t>(p)] : '0';
        // Saved digits are one above the level: '0' is an absent part (-1), '3' is level 2 and
        // shows as 3. A short string or a non-digit counts as '0'.
        const int digit = c >= '0' && c <= '9' ? c - '0' : 0;
        if (engine::Text* t = badges[static_cast<std::size_t>(p)].get()) t->SetText(BadgeText(digit - 1));
    }
    // A preview left standing would still show the levels from before the redraw.
    CloseAllNextLevel();
}
