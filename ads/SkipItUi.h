#pragma once
// The skip-ticket badge on a rewarded button: how many videos the player may skip, for this
// button's kind of reward or in general.
#include <vector>

#include "engine/GameObject.h"

namespace engine {
class Text;
}

enum class SkipType { None = 0, Skin = 1, Pet = 2, Piece = 3 };

class SkipItUi : public engine::Component {
public:
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Text> countText;
    bool activeState = false;
    // Button variants set in the scene; the badge does not use them.
    engine::Ref<engine::GameObject> greenButton, adButton, grayedButton, _attachedButtonObject;
    bool doNotCloseWhenZero = false;
    // Icons by SkipType.
    std::vector<engine::Ref<engine::GameObject>> skipTypeObjects;
    SkipType skipType = SkipType::None;

    void OnEnable() override;
    void OnDisable() override;

    void UpdateText();
    void OnButtonStateChanged(bool isAdButton);

private:
    void ShowOnlyIcon(int index);
};
