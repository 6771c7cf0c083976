#pragma once
// A safe of the final stage: four looks, a spinning handle on hit, a jump away when it bursts.
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "runner/IShotable.h"

namespace engine {
class ParticleSystem;
class WorldText;
}

class KasaController : public engine::Component, public IShotable {
public:
    bool FinalTas = false;
    engine::Ref<engine::WorldText> _healthText;
    engine::Vector3 dafaultHal{1, 1, 1};
    engine::Vector3 tasScaleUp{1.3f, 1.3f, 1.3f};
    // Looks 0 grey, 1 gold, 2 green, 3 purple; one is shown.
    std::vector<engine::Ref<engine::GameObject>> _kasaArray;
    // The handle of each look.
    std::vector<engine::Ref<engine::Transform>> _kol;
    int currentKasa = 0;
    float hitTime = 0.2f;
    bool hitting = false;
    engine::Ref<engine::ParticleSystem> _particle;

    int Health() const { return health_; }
    void SetHealth(int h) { health_ = h; }

    // As the stone's, without multiplier, coins or chest.
    void Init(bool isEnabled, int health);
    // Shows look `look` (0..3) in place of the first.
    void AdjustKasa(int look);
    void OnHit(int damage) override;
    void GetCoinOnHit(int) override {}
    void Update() override;
    // A point on a circle of this radius about the origin, in the safe's face plane (x, y).
    static engine::Vector3 RandomPointOnCircleEdge(float radius);

private:
    engine::Routine Burst();
    int health_ = 0;
    bool bursting_ = false;
};
