#pragma once
// A screen effect for a collected reward: icons burst around an origin, then fly one by one to a
// target; a callback marks the last one sent, and the icons go back to the pool a second later.
#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Resources.h"

namespace engine {
class RectTransform;
}

namespace VorlaGames::Internal::Utilities {

class UI_RewardParticles : public engine::Component {
public:
    engine::Template iconTemplate;
    std::string _sprite;
    float _radius = 0;
    int _amount = 0;
    int _amountPerParticle = 0;
    int _maxParticlesAmount = 0;
    engine::Ref<engine::RectTransform> _origin;
    engine::Ref<engine::RectTransform> _target;

    void Spawn(std::function<void()> onParticlesReachedEnd = nullptr);
    void Spawn(int amount, std::function<void()> onParticlesReachedEnd);
    void SetSprite(std::string sprite) { _sprite = std::move(sprite); }
    void SetOrigin(engine::RectTransform* rect) { _origin = rect; }
    void SetTarget(engine::RectTransform* rect) { _target = rect; }

    // Icon count for the current amounts.
    int IconCount() const;

private:
    engine::Routine SpawnRoutine(std::function<void()> onParticlesReachedEnd);
};

}  // namespace VorlaGames::Internal::Utilities

namespace VorlaGames::Internal::MetaSystems::UIExtensions {
// The rectangle is taken as centred on its anchored position; edges count as inside.
bool ContainsPoint(const engine::RectTransform* rect, engine::Vector2 point);
}  // namespace VorlaGames::Internal::MetaSystems::UIExtensions
