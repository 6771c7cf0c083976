/*
 * Shows one home page tip per visit by a stored rotating index and hides the line at low levels.
 */
#include "frame/HintUi.h"

#include <cstddef>

#include "engine/Prefs.h"

void HintUi::OnEnable() {
    if (engine::Prefs::GetInt("Level", 0) <= 5) {
        gameObject()->SetActive(false);
        return;
    }
    int h = engine::Prefs::GetInt("LastHint", 0);
    // Without this, a stored index of -2 would match no message.
    if (h < 0 || h >= kHintCount) h = 0;
    for (std::size_t i = 0; i < hintMessages.size(); ++i)
        if (engine::GameObject* message = hintMessages[i].get()) message->SetActive(static_cast<int>(i) == h);
    engine::Prefs::SetInt("LastHint", (h + 1) % kHintCount);
}
