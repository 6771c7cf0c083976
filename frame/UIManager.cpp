#include "frame/UIManager.h"

#include "engine/Debug.h"
#include "engine/Prefs.h"
#include "engine/Singleton.h"

engine::Ref<UIManager> UIManager::Instance;

void UIManager::Awake() { engine::ClaimNewest(Instance, this); }

// The hub's tutorial steps, pages and piece prices are not built yet: these log the step they skip.
void UIManager::CloseTutorial() { engine::Debug::Log("UIManager: no tutorial to close yet"); }

int UIManager::UpdateChestPurchaseCoinText() {
    engine::Debug::Log("UIManager: no piece price yet");
    return engine::Prefs::GetInt("ChestCoin", 0);
}

void UIManager::OpenNewItemUI(const std::string& itemName) {
    engine::Debug::Log("UIManager: no new-item page yet for " + itemName);
}

void UIManager::OpenNewWeaponUI() { engine::Debug::Log("UIManager: no new-weapon page yet"); }
