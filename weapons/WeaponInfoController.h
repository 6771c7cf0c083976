#pragma once
// The two stat bars of the home screen, fire rate and range, each with its number; their full
// length is the weapon's bar maximum.
#include "engine/GameObject.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class WeaponInfoController : public engine::Component {
public:
    static engine::Ref<WeaponInfoController> Instance;

    engine::Ref<engine::Image> rateBar, rangeBar;
    engine::Ref<engine::Text> rateText, rangeText;

    void Awake() override;
    void Start() override { AdjustInfoOnInventory(); }

    void AdjustRate(int offset);
    void AdjustRange(int offset);
    void ResetInfo();
    void AdjustInfoOnInventory();
};
