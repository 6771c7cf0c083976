/*
 * Jumps an enabled piece to the belt and, once the landing callback sets isPlacedToBand, moves it
 * along its own forward axis each frame.
 */
#include "runner/DroppedPiece.h"

#include "engine/Time.h"
#include "engine/Tween.h"

void DroppedPiece::OnEnable() {
    isPlacedToBand = false;
    engine::Transform* t = transform();
    // Ends any tween left from an earlier use.
    engine::Tweens::Kill(t);
    const engine::Vector3 to{kBeltX, kBeltY, t->position().z};
    engine::DOJump(t, to, 3, 1, jumpToBandDuration).OnComplete([self = engine::Ref<DroppedPiece>(this)] {
        if (self) self->isPlacedToBand = true;
    });
}

void DroppedPiece::Update() {
    if (!isPlacedToBand) return;
    engine::Transform* t = transform();
    t->SetPosition(t->position() + t->forward() * (moveSpeed * engine::Time::deltaTime()));
}
