/*
 * Turns a bullet's arrival into a short-lived visible shot near the hit point and a hit on the
 * linked banner.
 */
#include "runner/FlagShotTrigger.h"

#include "engine/Debug.h"
#include "engine/Random.h"
#include "engine/physics/Rigidbody.h"
#include "runner/FlagController.h"

void FlagShotTrigger::Action(engine::Vector3 hitPoint) {
    if (_flagHitBullet) {
        const engine::Vector3 at = hitPoint + engine::Vector3(engine::Random::Range(-0.75f, 0.75f), engine::Random::Range(-1.25f, 1.25f), 0);
        if (engine::GameObject* shot = engine::Instantiate(_flagHitBullet, at, engine::Quaternion(1, 0, 0, 0))) {
            if (auto* body = shot->GetComponent<engine::Rigidbody>()) {
                body->velocity = engine::Vector3(0, 0, 75);
                engine::Debug::Log("Firlatti");
            }
            // At 75 units per second the shot covers about 22 units before it goes; the banner's
            // health does not depend on it.
            engine::Destroy(shot, 0.3f);
        }
    }
    if (FlagController* flag = _flag.get()) flag->OnHit();
}
