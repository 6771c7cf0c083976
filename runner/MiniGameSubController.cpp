/*
 * Switches on a bonus stage's doors and extras, leaves only the target whose index equals the
 * difficulty shown, then passes the kind to the animator on the stage's hit point.
 */
#include "runner/MiniGameSubController.h"

#include "engine/animation/Animator.h"
#include "runner/MiniGameController.h"

void MiniGameSubController::Enable(MiniGameType kind, MiniGameDifficulty difficulty) {
    for (auto& o : doorSprites)
        if (o) o->SetActive(true);
    for (auto& o : extraObjectsToEnable)
        if (o) o->SetActive(true);
    const auto d = static_cast<std::size_t>(difficulty);
    for (std::size_t i = 0; i < targets.size(); ++i)
        if (targets[i]) targets[i]->SetActive(i == d);
    MiniGameController* stage = miniGameController.get();
    engine::Transform* hit = stage ? stage->HitPointTransform.get() : nullptr;
    auto* animator = hit ? hit->gameObject()->GetComponent<engine::Animator>() : nullptr;
    if (!animator) return;
    // Set before the trigger, so a transition it fires can already read the new kind.
    animator->SetInteger("State", static_cast<int>(kind));
    animator->SetTrigger("ChangeState");
}
