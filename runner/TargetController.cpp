/*
 * Takes a target from its chain to the pipe in stages. OnHit marks it dead and starts Fly, which
 * moves it to the band and then sets isGoForward; FixedUpdate rides it along until the trigger at
 * the mouth hides it and starts the pipe's follower. The collider is off during the flight, so the
 * mouth is met while riding.
 */
#include "runner/TargetController.h"

#include "engine/Debug.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/physics/Collider.h"
#include "runner/PipeController.h"

namespace {
void SetCollider(engine::Component& c, bool on) {
    if (auto* col = c.GetComponent<engine::Collider>()) col->SetEnabled(on);
}
}  // namespace

void TargetController::OnHit() {
    // A second bullet in the same flight would start it again.
    if (dead) return;
    dead = true;
    SetCollider(*this, false);
    engine::DOShakeRotation(transform(), 0.5f, 90.0f, 5, 5);
    bool allDead = true;
    // The chain goes with the last living target linked to it: with two others, one still alive
    // keeps it up. Empty references do not hold it.
    for (const auto& ref : otherTarget)
        if (const TargetController* t = ref.get(); t && !t->dead) allDead = false;
    if (engine::GameObject* c = chain.get(); c && (otherTarget.empty() || allDead)) c->SetActive(false);
    StartCoroutine(Fly());
}

engine::Routine TargetController::Fly() {
    co_await engine::NextFrame();
    engine::Transform* t = transform();
    const engine::Vector3 p = t->localPosition();
    const engine::Vector3 up{p.x + engine::Random::Range(-2.0f, 2.0f), p.y + engine::Random::Range(3.0f, 6.0f),
                             p.z + static_cast<float>(engine::Random::Range(0, 5))};
    engine::DOLocalMove(t, up, 0.15f);
    // Each wait is at least as long as the move before it, so the moves run one after another:
    // out, down to the band's height, then sideways.
    co_await engine::WaitForSeconds(0.2f);
    engine::DOLocalMoveY(t, kBandY, 0.2f);
    co_await engine::WaitForSeconds(0.2f);
    engine::DOLocalMoveX(t, kBandX, 0.2f);
    co_await engine::WaitForSeconds(0.2f);
    SetCollider(*this, true);
    isGoForward = true;
}

void TargetController::FixedUpdate() {
    if (!isGoForward) return;
    engine::Transform* t = transform();
    // The ride goes against the target's own forward, 2 units in a 0.02 second step.
    t->SetPosition(t->position() - t->forward() * (kRideSpeed * engine::Time::fixedDeltaTime()));
}

void TargetController::OnTriggerEnter(engine::Collider* other) {
    engine::GameObject* go = other ? other->gameObject() : nullptr;
    if (!go || !go->CompareTag("PipeCollider")) return;
    auto* mouth = go->GetComponent<PipeCollider>();
    if (!mouth) return;
    isGoForward = false;
    gameObject()->SetActive(false);
    if (PipeController* pipe = mouth->pipeController.get()) pipe->ActivateSplineFollower();
    else engine::Debug::LogWarning("PipeCollider without a pipe: the target is lost");
}
