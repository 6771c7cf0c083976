#pragma once
// The run-start boosters: buttons at the side of the run's screen that offer a second and a third
// gun copy and a locked pet, each for a rewarded video and each shown only while the platform
// slot that pays for it is ready. Pickups on the track hide the matching button.
#include "engine/GameObject.h"
#include "weapons/PetData.h"

namespace engine {
class Image;
}

class MultishootController : public engine::Component {
public:
    static inline engine::Ref<MultishootController> Instance;

    engine::Ref<engine::GameObject> _doubleShootButton, _tripleShootButton, _tankUIButton;
    engine::Ref<engine::Image> tankImage;
    engine::Ref<PetData> lastPet;

    void Awake() override;
    void Start() override;

    void ClickDoubleShootWithRewarded();
    void ClickTripleShootWithRewarded();
    void ClickRobotWithRewarded();

    // The run's pickups and the final stage.
    void CloseDoubleShoot();
    void CloseTankUI();
    void CloseAll();
    // The permanent dual gun was earned.
    void CloseDoubleGunButton();

    // The checks, as the run start and the dual-gun check run them.
    void GoRunOpen();
    void CheckDouble();

    void GrantDouble();
    void GrantTriple();
    void GrantPet();

private:
    static bool GunSlotReady();
    static void Show(const engine::Ref<engine::GameObject>& button, bool on);
};
