/*
 * Extends the integer tween: each step lets the base class update Value, then writes it as digits
 * into the label.
 */
#include "metagame/IntegerTextTweener.h"

#include <string>

#include "engine/ui/Graphic.h"

namespace VorlaGames::Internal::MetaSystems {

engine::Text* IntegerTextTweener::Text() {
    if (!_text && !searched_) {
        // A failed search is remembered too, so it is not repeated at each step.
        searched_ = true;
        _text = GetComponentInChildren<engine::Text>(true);
    }
    return _text.get();
}

void IntegerTextTweener::Interpolate(IntTweenData& tween, float progress) {
    IntTweener::Interpolate(tween, progress);
    if (engine::Text* t = Text()) t->SetText(std::to_string(Value));
}

}  // namespace VorlaGames::Internal::MetaSystems
