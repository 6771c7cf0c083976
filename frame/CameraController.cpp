/*
 * Moves one camera rig between poses taken from other objects in the scene. Start picks the run
 * view and subscribes to the game manager's mode events; from then on those events start short
 * tweens, or a follow coroutine for the run. Fixed targets are reached by tweens, the moving run
 * view by a step each frame. Poses and managers are looked up when needed, and a missing one is
 * logged and its step skipped. The reveal flight is a coroutine that takes the rig off its parent,
 * visits the final stage and hands it to the player.
 */
#include "frame/CameraController.h"

#include <string>

#include "engine/CameraShaker.h"
#include "engine/Debug.h"
#include "engine/Ease.h"
#include "engine/Format.h"
#include "engine/Prefs.h"
#include "engine/Singleton.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "frame/GameManager.h"
#include "frame/Kelmo.h"
#include "frame/SettingsPopup.h"
#include "frame/UIManager.h"
#include "platform/haptics/Haptics.h"
#include "runner/FinalManager.h"
#include "runner/PlayerController.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponManager.h"

engine::Ref<CameraController> CameraController::Instance;

namespace {
// Returns null, after logging, when there is no weapon manager or it has no idle pose; callers
// must check before using the view.
engine::Transform* IdleView() {
    WeaponManager* weapons = WeaponManager::Instance.get();
    engine::Transform* view = weapons ? weapons->IdleCameraPos.get() : nullptr;
    if (!view) engine::Debug::LogWarning("CameraController: no board view (WeaponManager.IdleCameraPos); the move is skipped");
    return view;
}
}  // namespace

void CameraController::Awake() { engine::ClaimNewest(Instance, this); }

void CameraController::OnEnable() { active = true; }

void CameraController::OnDisable() { active = false; }

void CameraController::Start() {
    // Done before the mode events are connected, so a run can't start towards a view that is about
    // to be replaced.
    ChooseRunView();
    cameraMain = engine::Camera::main();
    if (transform()->childCount() > 0) weaponCamera = transform()->GetChild(0)->gameObject();
    else engine::Debug::LogWarning("CameraController: the rig has no child; there is no weapon camera");
    if (engine::Transform* view = IdleView()) transform()->SetPosition(view->position());

    if (GameManager* gm = GameManager::Instance.get()) {
        gm->OnGoRun.Add(this, &CameraController::GoRun);
        gm->OnGoInventory.Add(this, &CameraController::GoInventory);
        gm->OnGoIdle.Add(this, &CameraController::GoIdle);
    } else {
        engine::Debug::LogWarning("CameraController: no GameManager; the mode views are not followed");
    }

    // An existing shaker is reused, so one set up on the object keeps its settings; otherwise one
    // is added. Until this has run, Shake gives only the haptic pulse.
    engine::CameraShaker* shaker = GetComponent<engine::CameraShaker>();
    if (!shaker) shaker = gameObject()->AddComponent<engine::CameraShaker>();
    shaker_ = shaker;
}

// Type 0 keeps the scene's runnerPos. Other values index cameraPosArray directly: with three
// filled entries, 2 picks the last one, while 3 or -1 is refused and runnerPos stays.
void CameraController::ChooseRunView() {
    const int type = Kelmo::CameraType().value();
    if (type == 0) return;
    engine::Debug::Log("aaaaaaaa" + std::to_string(type));
    // Remote data may name a view the scene does not have: the scene's own run view stays then.
    if (type < 0 || type >= static_cast<int>(cameraPosArray.size()) || !cameraPosArray[static_cast<std::size_t>(type)]) {
        engine::Debug::LogWarning(engine::Format("CameraController: no camera view {0} of {1}; the run view stays",
                                                 type, cameraPosArray.size()));
        return;
    }
    runnerPos = cameraPosArray[static_cast<std::size_t>(type)];
}

void CameraController::GoIdle() {
    engine::Transform* view = IdleView();
    if (!view) return;
    engine::DOMove(transform(), view->position(), 0.5f);
    engine::DORotateQuaternion(transform(), view->rotation(), 0.5f);
    // The outline is refreshed 0.2 s in, while the 0.5 s move is still under way.
    StartCoroutine(RefreshOutlineLater());
}

engine::Routine CameraController::RefreshOutlineLater() {
    co_await engine::WaitForSeconds(0.2f);
    WeaponManager* weapons = WeaponManager::Instance.get();
    if (WeaponController* weapon = weapons ? weapons->GetCurrentWeapon() : nullptr) weapon->RefreshOutline();
    else engine::Debug::LogWarning("CameraController: no current weapon; its outline is not refreshed");
}

void CameraController::GoInventory() {
    engine::Debug::Log("InventoryManager not built yet: InventoryCameraTransform skipped");
}

void CameraController::GoRun() {
    engine::Transform* view = runnerPos.get();
    if (!view) {
        engine::Debug::LogWarning("CameraController: no run view; the rig stays where it is");
    } else {
        // Only the rotation is a tween. The position target travels with the player, so a tween to
        // a fixed point would end behind it; FollowRoutine closes that gap instead.
        engine::DORotateQuaternion(transform(), view->rotation(), 0.5f).SetEase(engine::Ease::Linear);
        StartCoroutine(FollowRoutine());
    }
    // Started outside the branch, so the quality level is applied about 0.2 s into the run even
    // when there is no run view.
    StartCoroutine(SetQualityLater());
}

engine::Routine CameraController::SetQualityLater() {
    co_await engine::WaitForSeconds(0.1f);
    co_await engine::WaitForSeconds(0.1f);
    engine::QualitySettings::SetQualityLevel(QualityLevel());
}

int CameraController::QualityLevel() { return SettingsPopup::QualityLevel(); }

engine::Routine CameraController::FollowRoutine() {
    co_await engine::NextFrame();
    engine::Transform* view = runnerPos.get();
    if (!view) co_return;
    // With the rig under the view's own parent, both local positions are in the same frame, so the
    // parent's motion doesn't disturb the approach. The rig stays there after the loop ends and
    // goes on travelling with the player.
    transform()->SetParent(view->parent(), true);
    while (true) {
        // Read again each frame because the view may have gone away during the wait.
        view = runnerPos.get();
        if (!view) co_return;
        // The approach slows as it nears the view and would not reach it exactly, so 0.1 units
        // counts as arrived.
        if (glm::length(transform()->position() - view->position()) <= 0.1f) co_return;
        // At 60 frames per second k is 0.05, so each frame closes 5% of the gap, and a gap of 3
        // units takes about 67 frames. A frame of a third of a second or longer is clamped to 1
        // and lands on the view instead of overshooting.
        const float k = engine::Mathf::Clamp01(engine::Time::deltaTime() * 3.0f);
        const engine::Vector3 at = transform()->localPosition();
        transform()->SetLocalPosition(at + (view->localPosition() - at) * k);
        co_await engine::NextFrame();
    }
}

void CameraController::FailAction() {
    PlayerController* player = PlayerController::Instance.get();
    engine::Transform* view = player ? player->failCamPos.get() : nullptr;
    if (!view) {
        engine::Debug::LogWarning("CameraController: no fail view (PlayerController.failCamPos); the fail move is skipped");
        return;
    }
    // The view's local pose is used as the rig's local pose, so the result matches failCamPos when
    // both hang under the same parent. The turn ends 0.2 s before the move.
    engine::DOLocalMove(transform(), view->localPosition(), 0.6f).SetEase(engine::Ease::Linear);
    engine::DOLocalRotateQuaternion(transform(), view->localRotation(), 0.4f).SetEase(engine::Ease::Linear);
}

void CameraController::Shake() {
    // Comes before the shaker check, so the pulse is felt even when there is nothing to shake.
    platform::Haptics::Medium();
    engine::CameraShaker* shaker = shaker_.get();
    if (!shaker) {
        engine::Debug::LogWarning("CameraController: no camera shake yet; the shake is skipped");
        return;
    }
    shaker->ShakeOnce(4, 4, 0.1f, 1.0f);
}

void CameraController::OpenFinalWeaponRender() {
    if (engine::GameObject* cam = weaponCamera.get()) cam->SetActive(true);
    if (FinalManager* stage = FinalManager::Instance.get()) stage->ChangeFinalWeaponLayer();
    else engine::Debug::LogWarning("CameraController: no FinalManager; the display weapons keep their layer");
}

void CameraController::AdjustCameraForNewWeaponClaim() {
    if (FinalManager* stage = FinalManager::Instance.get()) stage->ChangeFinalWeaponLayer();
    else engine::Debug::LogWarning("CameraController: no FinalManager; the display weapons keep their layer");
    engine::Transform* first = transform()->childCount() > 0 ? transform()->GetChild(0) : nullptr;
    if (engine::Camera* cam = first ? first->GetComponent<engine::Camera>() : nullptr) {
        // Clearing depth alone keeps the picture already drawn, so the weapons appear over it; the
        // mask limits this camera to the end weapon layers.
        cam->clearFlags = engine::CameraClearFlags::Depth;
        cam->depth = -0.75f;
        cam->cullingMask = endWeaponLayerMask;
    } else {
        engine::Debug::LogWarning("CameraController: the rig's first child has no camera; the weapon camera is not set");
    }
    // Switched on last, so its first frame already uses the settings above.
    if (engine::GameObject* cam = weaponCamera.get()) cam->SetActive(true);
}

void CameraController::SetCameraState(bool on) {
    if (engine::Camera* cam = cameraMain.get()) cam->SetEnabled(on);
    else engine::Debug::LogWarning("CameraController: no main camera to switch");
}

void CameraController::SetAudioListenerState(bool on) {
    if (engine::AudioListener* listener = audioListener.get()) listener->SetEnabled(on);
}

// Does nothing unless showNewWeaponOnStart is set. The final rotation is not awaited, so the rig
// is still turning for up to 0.6 s after the routine has finished.
engine::Routine CameraController::ShowNextWeapon() {
    if (engine::Prefs::GetInt("showNewWeaponOnStart", 0) == 0) co_return;
    co_await engine::WaitForSeconds(0.1f);
    if (UIManager* ui = UIManager::Instance.get(); ui && ui->_idlePage) ui->_idlePage->SetActive(false);
    else engine::Debug::LogWarning("CameraController: no UIManager home page to hide");
    co_await engine::WaitForSeconds(0.1f);

    // Cleared before the flight begins, so a flight that is cut short is not shown again at the
    // next start.
    engine::Prefs::SetInt("showNewWeaponOnStart", 0);
    engine::Transform* rig = transform();
    // Not awaited, so the turn runs alongside the move on the next line, which takes the same 0.5
    // s.
    engine::DOLocalRotate(rig, {0, 180, 0}, 0.5f);
    co_await engine::DOLocalMove(rig, {0, 52, 100}, 0.5f);

    // Without a parent the rig is not carried along by the player during the world-space flight to
    // the stage.
    rig->SetParent(nullptr, true);
    FinalManager* stageManager = FinalManager::Instance.get();
    engine::Transform* stage = stageManager ? stageManager->finalCameraPos.get() : nullptr;
    if (stage) {
        engine::DORotateQuaternion(rig, stage->rotation(), 0.5f);
        co_await engine::DOMove(rig, stage->position(), 2.0f);
    } else {
        engine::Debug::LogWarning("CameraController: no final stage camera pose; the flight to it is skipped");
    }
    co_await engine::WaitForSeconds(1.0f);

    PlayerController* player = PlayerController::Instance.get();
    engine::Transform* view = runnerPos.get();
    if (!player || !view) {
        engine::Debug::LogWarning("CameraController: no player or run view; the flight back is skipped");
        co_return;
    }
    // Back under the player, the return flight is in the player's local space and keeps its aim if
    // the player moves.
    rig->SetParent(player->transform(), true);
    co_await engine::DOLocalMove(rig, view->localPosition(), 1.0f);
    engine::DOLocalRotateQuaternion(rig, view->localRotation(), 0.6f);
}
