#pragma once
// Small steps the shootable obstacles share: restarting an effect, the hit pulse of a block,
// a rigid body made dynamic or kinematic.
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {
class ParticleSystem;
class WorldText;
}

namespace obstacle {

// Stops and plays again, children included; a missing effect is skipped.
void Restart(engine::ParticleSystem* effect);
// Every particle system on and under the object.
void RestartAll(engine::GameObject* go);
// Up to `up` in 0.1 s, 0.1 s held, back to `rest` in 0.1 s, linear.
void HitPulse(engine::Transform* t, engine::Vector3 rest, engine::Vector3 up);
// Adds a body when there is none.
void SetKinematic(engine::GameObject* go, bool kinematic);
void SetText(engine::WorldText* text, const std::string& value);
// Makes the object shown (true) or hidden; null is skipped.
void Show(engine::GameObject* go, bool on);

}  // namespace obstacle
