#pragma once
// A card of the bonus stage's card game: a bullet turns it, and its first turn asks the stage for a
// group to show.
#include <string>

#include "engine/GameObject.h"

namespace engine {
class SpriteRenderer;
}

class MiniGameSignTrigger : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    bool _isHit = false;
    // The group shown; -1 until it is turned.
    int index = -1;

    void Awake() override;
    void OnTriggerEnter(engine::Collider* other) override;

    void SetSpriteRenderer(const std::string& sprite, int newIndex);
    // The winners pulse, the others close.
    void Shake();
    void Close();
};
