#pragma once
// The weapon skin models: the full-part offer's model and the part-skin cards.
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class AdjustFullWeapon : public engine::Component {
public:
    static engine::Ref<AdjustFullWeapon> Instance;

    // The localized name of the current weapon's lowest part, read when asked so a drop or a
    // new weapon never leaves it stale ("" without a current weapon).
    std::string partName() const;

    void Awake() override;
    // Every part of the current weapon to its top level, saved.
    void SetMaxPartString();

    // The string-table key of a part index's name.
    static const char* PartNameKey(int partIndex);
};

// One card per part: a button for each skin child of the shown level model, which picks that skin.
class UIWeaponPartSkin : public engine::Component {
public:
    int partIndex = 0;
    engine::Ref<engine::Text> title;
    std::vector<engine::Ref<engine::Button>> buttons;

    // Rebuilds the buttons for the current weapon's part; returns how many there are.
    int Refresh();
    // What a button does: that skin for the shown level of the part.
    void Choose(int skinIndex);

private:
    std::vector<engine::Subscription> clicks_;
};
