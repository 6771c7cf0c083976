#pragma once
// A display weapon of the final stage, and the animation-event hook that opens the new-weapon page.
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/animation/Animator.h"

namespace engine {
class Material;
}

class FinalWeapon : public engine::Component {
public:
    int WeaponOffset = 0;
    engine::Ref<engine::Transform> MainParent;
    bool useCatNoFog = false;
    std::vector<engine::Ref<engine::GameObject>> _mainArray;
    bool _fake = false;
    float localYPos = 0;

    void OnEnable() override;
    // Every mesh of _mainArray takes this material (no caller).
    void AdjustSkin(const std::shared_ptr<engine::Material>& material);
};

// On the display weapons' animator: its event "FinalNewWeaponAction" opens the new-weapon page.
class FinalAction : public engine::Component, public engine::IAnimationEventReceiver {
public:
    void FinalNewWeaponAction();
    void OnAnimationEvent(const std::string& name, const engine::AnimationEvent& event) override;
};

// The end weapon's turntable: turns about y and bobs until the unlock stops the bob.
class FinalRotator : public engine::Component {
public:
    float degreesPerSecond = 40;
    float bobHeight = 0.3f;
    bool moveVertical = true;

    void Start() override;
    void Update() override;

private:
    float baseY_ = 0;
    float phase_ = 0;
};
