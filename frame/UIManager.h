#pragma once
// The main UI hub of the home screen. So far the members the weapon uses: the battle button it
// locks during a pulse, the third-level tutorial markers, and the pages and price refresh of a
// reveal. The hub's pages, wallet and buying come with the hub itself.
#include <string>

#include "engine/GameObject.h"

namespace engine {
class Button;
}

class UIManager : public engine::Component {
public:
    static engine::Ref<UIManager> Instance;

    engine::Ref<engine::Button> battleButton;
    engine::Ref<engine::GameObject> thirdLevelTutDrop;
    engine::Ref<engine::GameObject> thirdLevelTutHand;

    void Awake() override;

    // Ends the drag-and-drop tutorial step (the hub's tutorial state).
    void CloseTutorial();
    // The merge-box price for the current weapon, stored in "ChestCoin"; returns it.
    int UpdateChestPurchaseCoinText();
    // The new-part page; the name is not shown by that page.
    void OpenNewItemUI(const std::string& itemName);
    void OpenNewWeaponUI();
};
