#include "weapons/HitRotateSpin.h"

#include <cmath>

#include "engine/animation/Animator.h"

void HitRotateSpin::LateUpdate() {
    engine::Animator* animator = GetComponent<engine::Animator>();
    const bool spinning = animator && animator->enabled() && animator->GetCurrentAnimatorStateInfo(0).IsName(SpinState);
    engine::Transform* t = transform();
    if (!spinning) {
        // Back to where the spin began, so the hit shakes and the reveal find it straight.
        if (rest_) t->SetLocalRotation(*rest_);
        rest_.reset();
        return;
    }
    if (!rest_) rest_ = t->localRotation();
    const float turns = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    const float degrees = 360.0f * (turns - std::floor(turns));
    t->SetLocalRotation(*rest_ * glm::angleAxis(glm::radians(degrees), engine::Vector3(0, 1, 0)));
}
