/*
 * Raises every part of the current weapon to its top level and builds the buttons that pick a
 * part's skin. Both components ask WeaponManager for the current weapon on each call and keep no
 * pointer to it, so a weapon change is seen on the next call. Indexes 1, 2 and 3 mean magazine,
 * scope and handle in each switch, and other values fall through to the barrel. A card has its
 * buttons once Refresh has run, and their clicks lead to Choose.
 */
#include "weapons/AdjustFullWeapon.h"

#include "engine/Debug.h"
#include "engine/Singleton.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "frame/LocalizationManager.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponManager.h"
#include "weapons/WeaponSkillsSO.h"

engine::Ref<AdjustFullWeapon> AdjustFullWeapon::Instance;

const char* AdjustFullWeapon::PartNameKey(int partIndex) {
    switch (partIndex) {
        case 1: return "Part_Magazine";
        case 2: return "Part_Scope";
        case 3: return "Part_Handle";
        default: return "Part_Barrel";
    }
}

void AdjustFullWeapon::Awake() { engine::ClaimNewest(Instance, this); }

std::string AdjustFullWeapon::partName() const {
    WeaponManager* m = WeaponManager::Instance.get();
    WeaponController* w = m ? m->GetCurrentWeapon() : nullptr;
    if (!w) return "";
    return LocalizationManager::GetLocalizadText(PartNameKey(w->GetLowestPart()));
}

void AdjustFullWeapon::SetMaxPartString() {
    WeaponManager* m = WeaponManager::Instance.get();
    WeaponController* w = m ? m->GetCurrentWeapon() : nullptr;
    if (!w) {
        engine::Debug::LogWarning("SetMaxPartString: no current weapon to raise");
        return;
    }
    const int top = w->MaxLevel;
    // All four levels are set before the single AdjustLevel call, so it never works on a
    // half-raised weapon.
    w->currentBarrelLevel = w->currentMagazineLevel = w->currentScopeLevel = w->currentHandleLevel = top;
    w->AdjustLevel();
}

namespace {
WeaponController* Current() {
    WeaponManager* m = WeaponManager::Instance.get();
    return m ? m->GetCurrentWeapon() : nullptr;
}
std::vector<engine::GameObject*> SkinsFor(WeaponController& w, int part, int level) {
    switch (part) {
        case 1: return w.GetMagazineSkins(level);
        case 2: return w.GetScopeSkins(level);
        case 3: return w.GetHandleSkins(level);
        default: return w.GetBarrelSkins(level);
    }
}
}  // namespace

int UIWeaponPartSkin::Refresh() {
    // Old buttons and subscriptions go first, so a card with no current weapon ends up empty and
    // returns 0.
    for (auto& b : buttons)
        if (b) engine::Destroy(b->gameObject());
    buttons.clear();
    clicks_.clear();
    WeaponController* w = Current();
    if (!w) return 0;
    const int level = w->PartLevel(partIndex);
    if (title) title->SetText(LocalizationManager::GetLocalizadText(AdjustFullWeapon::PartNameKey(partIndex)));
    const auto skins = SkinsFor(*w, partIndex, level);
    // The handlers hold a Ref and test it on each click, so they do nothing once the card is gone.
    engine::Ref<UIWeaponPartSkin> self(this);
    for (int j = 0; j < static_cast<int>(skins.size()); ++j) {
        engine::GameObject* go = engine::GameObject::Create("Skin" + std::to_string(j + 1), gameObject()->scene());
        go->transform()->SetParent(transform(), false);
        auto* button = go->AddComponent<engine::Button>();
        clicks_.push_back(button->onClick.Subscribe([self, j] {
            if (UIWeaponPartSkin* card = self.get()) card->Choose(j);
        }));
        buttons.push_back(button);
    }
    return static_cast<int>(buttons.size());
}

void UIWeaponPartSkin::Choose(int skinIndex) {
    WeaponController* w = Current();
    if (!w) return;
    // The level is read at the click, not carried over from Refresh, so the buttons match it only
    // if Refresh has run since the part's level last changed.
    const int level = w->PartLevel(partIndex);
    switch (partIndex) {
        case 1: w->SetSelectedMagazineSkinIndex(level, skinIndex); break;
        case 2: w->SetSelectedScopeSkinIndex(level, skinIndex); break;
        case 3: w->SetSelectedHandleSkinIndex(level, skinIndex); break;
        default: w->SetSelectedBarrelSkinIndex(level, skinIndex); break;
    }
}
