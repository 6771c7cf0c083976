/*
 * Shows a typed ticket count when there is one and the general count otherwise, reading the saved
 * values afresh on each update. While enabled, the badge also updates whenever AdSkipped is
 * raised.
 */
#include "ads/SkipItUi.h"

#include <string>

#include "engine/Prefs.h"
#include "engine/ui/Graphic.h"
#include "frame/EventManager.h"

namespace {

const char* TypedKey(SkipType type) {
    switch (type) {
        case SkipType::Skin: return "SkipSkin";
        case SkipType::Pet: return "SkipPet";
        case SkipType::Piece: return "SkipPiece";
        case SkipType::None: break;
    }
    // Null means no typed count exists, which sends UpdateText to the general one.
    return nullptr;
}

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.get()) g->SetActive(on);
}

}  // namespace

void SkipItUi::OnEnable() {
    // Catches up on changes made while disabled, when AdSkipped wasn't heard.
    UpdateText();
    EventManager::AdSkipped.Add(this, &SkipItUi::UpdateText);
}

void SkipItUi::OnDisable() { EventManager::AdSkipped.Remove(this, &SkipItUi::UpdateText); }

// An index without an icon hides them all.
void SkipItUi::ShowOnlyIcon(int index) {
    for (std::size_t i = 0; i < skipTypeObjects.size(); ++i) Show(skipTypeObjects[i], static_cast<int>(i) == index);
}

void SkipItUi::UpdateText() {
    if (const char* key = TypedKey(skipType)) {
        const int typed = engine::Prefs::GetInt(key, 0);
        // Typed tickets win: Pet with 2 shows icon 2 and "x2", without reading the general count.
        if (typed > 0) {
            Show(panel, true);
            ShowOnlyIcon(static_cast<int>(skipType));
            if (countText) countText->SetText("x" + std::to_string(typed));
            return;
        }
    }
    const int general = engine::Prefs::GetInt("SkipRv", 0);
    Show(panel, general > 0 || doNotCloseWhenZero);
    // General tickets carry the general icon, also on a typed badge with none of its own.
    ShowOnlyIcon(static_cast<int>(SkipType::None));
    if (countText)
        countText->SetText(engine::Prefs::GetInt("UnlimitedSkipRv", 0) == 1 ? std::string("∞") : "x" + std::to_string(general));
}

void SkipItUi::OnButtonStateChanged(bool isAdButton) {
    activeState = isAdButton;
    Show(panel, isAdButton);
}
