#pragma once
// The explosive barrel: at 0 it breaks the stones and kills the dummies within 10 units.
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "runner/IShotable.h"

namespace engine {
class ParticleSystem;
class WorldText;
}
class DummyController;
class TasController;

class VarilController : public engine::Component, public IShotable {
public:
    static constexpr float kReach = 10.0f;

    int health = 0;
    int totalHealth = 0;
    bool first = false;
    engine::Ref<engine::WorldText> _healthText;
    engine::Ref<engine::ParticleSystem> _bombParticle;
    engine::Vector3 dafaultHal{1, 1, 1};
    engine::Vector3 tasScaleUp{1.15f, 1.15f, 1.15f};
    std::vector<engine::Ref<DummyController>> _dummyTriggers;
    std::vector<engine::Ref<TasController>> _tasTriggers;

    void Start() override;
    void OnHit(int damage) override;
    void GetCoinOnHit(int) override {}
    // Lists the dummies and stones within reach (run one frame after the start).
    void CollectInReach();

private:
    engine::Routine StartLate();
};
