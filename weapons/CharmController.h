#pragma once
// The charm holder under a weapon model: a top anchor, a chain of hinged links and one model per
// charm (by project index), of which at most the equipped one shows. It also plays the reveal of
// a newly earned charm on the charm page.
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace engine {
class HingeJoint;
}
class WeaponProgressUIPage;

class CharmController : public engine::Component {
public:
    static inline engine::Ref<CharmController> Instance;

    engine::Ref<engine::Transform> _upObject;
    std::vector<engine::Ref<engine::GameObject>> _charmsArray;
    std::vector<engine::Ref<engine::HingeJoint>> joints;
    int openedCharm = 0;

    // The reveal's poses of the top anchor (scene data): where it starts in the holder, then in the
    // player's space where it enters and where it swings to.
    engine::Vector3 revealStartPos{-39, 114, 53};
    engine::Vector3 revealEnterPos{-7.8f, 72.3f, 22.1f};
    engine::Vector3 revealPeakPos{-48.32f, 98, 62};
    engine::Vector3 revealPeakEuler{0.93f, 44.92f, -36.93f};
    // The scene light's pose during the reveal.
    engine::Vector3 lightPos{8.28f, 22.73f, -14.34f};
    engine::Vector3 lightEuler{50, -23.313f, 0};

    static constexpr engine::Vector3 JointAnchor{0, 0.8f, 0};

    // The holder of the current weapon; else the manager's current charm, else Instance.
    static CharmController* Current();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    // Shows the model of "SelectedCharm" (none for 0) after hiding the shown one.
    void RefreshCharm();
    // The reveal of project index charmIndex on the charm page.
    void ForceOpenCharm(int charmIndex, WeaponProgressUIPage* page);
    void CloseUpObject();
    void OpenUpObject();
    void DestoyAll();
    void GoRun() {}

    // True while a reveal routine runs on this holder.
    bool Revealing() const { return revealing_; }

private:
    void SetUpObjectActive(bool on);
    // Shows model p; out of range shows none and logs.
    void ShowModel(int p);
    void HideModel(int p);
    engine::Routine KeepAnchors();
    engine::Routine Reveal(int charmIndex, engine::Ref<WeaponProgressUIPage> page);
    bool revealing_ = false;
};
