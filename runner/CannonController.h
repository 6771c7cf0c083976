#pragma once
// A cannon pair that a target's fall fires: two balls that kill the dummies it is given.
#include <map>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "runner/HitableActionAbstract.h"

namespace engine {
class Animator;
class ParticleSystem;
}
class DummyController;

class Cannon : public engine::Component {
public:
    engine::Ref<engine::Animator> Anim;
    engine::Ref<engine::Transform> HitPoint;
    engine::Ref<engine::Transform> Target;
    // The ball: a copy is made at this object's place for each shot.
    engine::Ref<engine::GameObject> BulletGO;
};

class CannonController : public HitableActionAbstract {
public:
    static constexpr int kBallDamage = 10000;

    std::vector<engine::Ref<Cannon>> _cannons;
    engine::Ref<engine::ParticleSystem> _bombParticle;
    std::vector<engine::Ref<DummyController>> _dummys;
    // Nothing sets it; authored off, the balls kill.
    bool started = false;

    void Action() override;
    void Shot(Cannon* cannon);

private:
    engine::Routine ShotRoutine(engine::Ref<Cannon> cannon);
    std::map<const engine::GameObject*, engine::Vector3> ballHome_;
};
