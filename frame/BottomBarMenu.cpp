/*
 * Passes taps from the tabs to the UI hub and paints the tabs to match. A tap raises the button's
 * event with its menu type; the bar forwards it to the hub and its own listeners, then redraws the
 * buttons around the new current tab. Taps are heard only after an Init that found the bar
 * enabled. Availability is read from saved values at each redraw, so a newly reached level shows
 * at the next one.
 */
#include "frame/BottomBarMenu.h"

#include "engine/Prefs.h"
#include "engine/Singleton.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "frame/KelmoValuesManager.h"
#include "frame/LocalizationManager.h"
#include "frame/UIManager.h"

// The saved Level counts from zero: a stored 4 means level 5, so a tab with unlock level 5 opens
// then.
bool BottomBarButtonData::IsAvailable() const { return engine::Prefs::GetInt("Level", 0) + 1 >= UnlockLevel(); }

std::string BottomBarButtonData::ButtonName() const { return LocalizationManager::GetLocalizadText(buttonName); }

int BottomBarFactoryButtonData::UnlockLevel() const {
    KelmoValuesManager* k = KelmoValuesManager::Instance.get();
    return k ? k->meta_factory_introduction : unlockLevel;
}

// The tutorial flag alone decides; UnlockLevel only supplies the number shown on the locked tab.
bool BottomBarFactoryButtonData::IsAvailable() const { return engine::Prefs::GetInt("MetaIdleTutorial", 0) == 1; }

void BottomBarButton::OnClick() {
    if (buttonData) OnClickedEvent.Invoke(buttonData->menuType);
}

void BottomBarButton::Init(MenuType current) {
    if (!buttonData) return;
    const bool available = buttonData->IsAvailable();
    if (icon) icon->sprite = available ? buttonData->iconAvailable : buttonData->iconUnavailable;
    if (background) background->SetColor(!available ? bgLocked : buttonData->menuType == current ? bgSelected : bgUnselected);
    if (button) button->SetInteractable(available);
    if (nameTextField)
        nameTextField->SetText(available ? buttonData->ButtonName()
                                         : LocalizationManager::GetLocalizadText(levelToUnlockString) + " " +
                                               std::to_string(buttonData->UnlockLevel()));
    if (lockedIcon) lockedIcon->SetActive(!available);
}

engine::Ref<BottomBarMenu> BottomBarMenu::Instance;

void BottomBarMenu::Awake() { engine::ClaimNewest(Instance, this); }

bool BottomBarMenu::ShouldEnable() const {
    if (!KelmoValuesManager::BottomBarMenusEnabled()) return false;
    UIManager* ui = uiManager.get();
    return UIManager::ShouldShowMetaButton() || (ui && (ui->ShouldShowShopButton() || ui->ShouldShowInventoryButton()));
}

void BottomBarMenu::Init() {
    if (initialized) return;
    uiManager = UIManager::Instance;
    // A refusal returns before initialized is set, so a later Init can still open the bar; after a
    // success the listeners are not added again.
    if (!ShouldEnable()) {
        gameObject()->SetActive(false);
        return;
    }
    initialized = true;
    gameObject()->SetActive(true);
    currentMenu = MenuType::Home;
    for (auto& b : buttons)
        if (b) b->OnClickedEvent.Add(this, &BottomBarMenu::OnButtonClicked);
    Redraw();
}

void BottomBarMenu::OnButtonClicked(MenuType type) {
    if (type == currentMenu) return;
    if (UIManager* ui = uiManager.get()) ui->OnMenuButtonClicked(type);
    OnMenuButtonClicked.Invoke(type);
    // Set after the hub and the listeners have run, so they still find the old tab here unless
    // they call UpdateBar.
    currentMenu = type;
    Redraw();
}

void BottomBarMenu::UpdateBar(MenuType type) {
    currentMenu = type;
    Redraw();
}

void BottomBarMenu::Redraw() {
    for (auto& b : buttons)
        if (b) b->Init(currentMenu);
}
