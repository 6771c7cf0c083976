#pragma once
// The camera rig of the main scene: it flies between the views of the three modes when the game
// manager announces them, follows the player in the run, gives the fail view, shakes, and flies
// the new-weapon reveal before a run. Its first child is the camera that draws the final weapon.
#include <vector>

#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace engine {
class AudioListener;
class Camera;
class CameraShaker;
}  // namespace engine

class CameraController : public engine::Component {
public:
    // The last one to wake wins.
    static engine::Ref<CameraController> Instance;

    // The run view: a point whose parent moves with the player.
    engine::Ref<engine::Transform> runnerPos;
    // Alternative run views, chosen by the remote value I_CAMERA_TYPE.
    std::vector<engine::Ref<engine::Transform>> cameraPosArray;
    engine::Ref<engine::AudioListener> audioListener;
    // True while the component is enabled; the board's touch input waits while it is false.
    bool active = false;
    engine::Ref<engine::GameObject> weaponCamera;
    int endWeaponLayerMask = 0;
    engine::Ref<engine::Camera> cameraMain;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void GoIdle();
    void GoInventory();
    void GoRun();
    void FailAction();
    void Shake();
    void OpenFinalWeaponRender();
    void AdjustCameraForNewWeaponClaim();
    void SetCameraState(bool on);
    void SetAudioListenerState(bool on);
    // The reveal flight of a newly won weapon, run by the battle start; about 4.8 s.
    engine::Routine ShowNextWeapon();
    engine::Routine FollowRoutine();

    // The settings' quality level: 0 in power-save mode ("PowerSaveOn" 1), else 1.
    static int QualityLevel();

private:
    void ChooseRunView();
    engine::Routine RefreshOutlineLater();
    engine::Routine SetQualityLater();

    engine::Ref<engine::CameraShaker> shaker_;
};
