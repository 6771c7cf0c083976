#pragma once
// A counter text: an integer tweener that writes its value as decimal digits into a label.
#include "engine/Object.h"
#include "metagame/Tweeners.h"

namespace engine {
class Text;
}

namespace VorlaGames::Internal::MetaSystems {

class IntegerTextTweener : public IntTweener {
public:
    engine::Ref<engine::Text> _text;

    // The label set, else the first one of its object or its children, found once.
    engine::Text* Text();
    void Interpolate(IntTweenData& tween, float progress) override;

private:
    bool searched_ = false;
};

}  // namespace VorlaGames::Internal::MetaSystems
