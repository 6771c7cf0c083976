#pragma once
// A floating damage number in the world that drifts up, swells, shrinks and fades.
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {
class WorldText;
}

class HitPopup : public engine::Component {
public:
    static constexpr const char* PoolName = "HitText";

    engine::Color _normalColor = engine::Color::White();
    engine::Color _critColor = engine::Color::White();
    engine::Ref<engine::WorldText> textMesh;
    float disappearTimer = 0;
    engine::Color textColor = engine::Color::White();
    engine::Vector3 moveVector{0, 0, 0};

    // A "HitText" popup at the position showing the amount; null when the ring gives none.
    static HitPopup* Create(engine::Vector3 position, int damageAmount);
    void Setup(int damageAmount);

    void Update() override;
};
