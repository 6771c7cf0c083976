/*
 * Turns the main camera into the scene's rig, with a controller, a starting pose, a weapon camera
 * as its child, a listener and run views under the player. Without a main camera nothing is built;
 * without a player all but the run views is. Since the views are children of the player, they move
 * along with it, and the rig keeps their transforms.
 */
#include "scenes/CameraRig.h"

#include <string>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "frame/CameraController.h"
#include "runner/FinalManager.h"
#include "runner/PlayerController.h"
#include "weapons/WeaponManager.h"

namespace scenes {

using engine::GameObject;
using engine::Vector3;

namespace {
// Parenting without keeping the world pose makes the position and pitch set next relative to the
// parent.
GameObject* View(engine::Transform* parent, const std::string& name, const Vector3& localPos, float pitch) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    go->transform()->SetLocalPosition(localPos);
    go->transform()->SetLocalEulerAngles({pitch, 0, 0});
    return go;
}
}  // namespace

void AddCameraRig(GameObject* mainCamera, WeaponManager* stand) {
    if (!mainCamera) {
        engine::Debug::LogWarning("AddCameraRig: no main camera; the scene has no camera rig");
        return;
    }
    if (auto* cam = mainCamera->GetComponent<engine::Camera>()) cam->fieldOfView = 60;
    auto* rig = mainCamera->AddComponent<CameraController>();

    // The home screen opens on the board view.
    if (!stand) stand = engine::FindObjectOfType<WeaponManager>();
    // With no stand or no idle pose, the camera stays where the scene put it.
    if (engine::Transform* idle = stand ? stand->IdleCameraPos.get() : nullptr)
        mainCamera->transform()->SetPositionAndRotation(idle->position(), idle->rotation());

    const int finalWeaponLayer = FinalManager::FinalWeaponLayer();
    // Turns the layer index into a one-bit mask, shared with the weapon camera below so that it
    // draws this layer alone.
    rig->endWeaponLayerMask = 1 << finalWeaponLayer;
    GameObject* weaponCamera = GameObject::Create("WeaponCamera");
    weaponCamera->transform()->SetParent(mainCamera->transform(), false);
    weaponCamera->transform()->SetAsFirstSibling();
    auto* cam = weaponCamera->AddComponent<engine::Camera>();
    // Clearing depth alone keeps the picture already drawn, so the weapon lands on top of it. This
    // relies on the camera's depth of 1 being above the main camera's -1.
    cam->clearFlags = engine::CameraClearFlags::Depth;
    cam->depth = 1;
    cam->cullingMask = rig->endWeaponLayerMask;
    weaponCamera->SetActive(false);
    rig->weaponCamera = weaponCamera;

    engine::AudioListener* listener = mainCamera->GetComponent<engine::AudioListener>();
    // Added only if absent, so the camera does not end up with two listeners.
    if (!listener) listener = mainCamera->AddComponent<engine::AudioListener>();
    rig->audioListener = listener;

    auto* player = engine::FindObjectOfType<PlayerController>();
    if (!player) {
        engine::Debug::LogWarning("AddCameraRig: no player; the rig has no run views");
        return;
    }
    engine::Transform* p = player->transform();
    rig->runnerPos = View(p, "RunnerCameraPos", {0, kRunnerViewY, kRunnerViewZ}, kRunnerViewPitch)->transform();
    // Poses and pitches pair up by index. Entry 0 repeats the runner view's pose as an object of
    // its own; entry 1 sits 8 up and 6 back with a pitch of 40.
    const Vector3 views[3] = {{0, kRunnerViewY, kRunnerViewZ}, {0, 8, -6}, {0, 4.5f, -9}};
    const float pitches[3] = {kRunnerViewPitch, 40, 15};
    for (int i = 0; i < 3; ++i)
        rig->cameraPosArray.push_back(View(p, "CameraPos" + std::to_string(i), views[i], pitches[i])->transform());
}

}  // namespace scenes
