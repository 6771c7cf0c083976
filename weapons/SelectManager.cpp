/*
 * Carries one box at a time over the merge board. Update drives three steps: Press finds a box by
 * ray and keeps it in selectedChest, Hold moves it while the button is down, and Release hands it
 * to the slot or weapon beneath it, or calls the box's own Drop when there is none. The selected
 * flag links the steps, so Hold and Release run only after a Press that picked a box.
 * GameManager's isMovingMergePiece is set by Press and cleared by Release.
 */
#include "weapons/SelectManager.h"

#include "engine/Debug.h"
#include "engine/Layers.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "frame/CameraController.h"
#include "frame/GameManager.h"
#include "frame/UIManager.h"
#include "weapons/Chest.h"
#include "weapons/NewItemController.h"
#include "weapons/SpawnManager.h"
#include "weapons/WeaponManager.h"
#include "weapons/WeaponUpgradePanel.h"

namespace {

constexpr float kRayLength = 100.0f;

engine::Vector2 Pointer() {
    const engine::Vector3 p = engine::Input::mousePosition();
    return {p.x, p.y};
}

}  // namespace

void SelectManager::Start() {
    if (!cam) cam = engine::Camera::main();
}

bool SelectManager::CanPick(const Chest& box) {
    if (box.cantDrag) return false;
    if (NewItemController* n = NewItemController::Instance.get(); n && n->IsActive) return false;
    if (UIManager* ui = UIManager::Instance.get(); ui && ui->returnSelect) return false;
    return true;
}

void SelectManager::Update() {
    if (UIManager* ui = UIManager::Instance.get(); ui && ui->returnSelect) return;
    if (engine::Input::GetMouseButtonDown(0)) {
        // While the camera rig is switched off the whole frame waits.
        if (CameraController* rig = CameraController::Instance.get(); rig && !rig->active) return;
        Press();
    }
    if (selected) Hold();
    // Tested after Press and Hold, so a press and release that arrive in the same frame still run
    // all three steps in order.
    if (selected && engine::Input::GetMouseButtonUp(0)) Release();
}

void SelectManager::Press() {
    engine::Camera* c = cam.get();
    if (!c) return;
    // A press that a UI element takes never reaches the board.
    if (engine::EventSystem* es = engine::EventSystem::current(); es && es->Pick(Pointer())) return;
    engine::RaycastHit hit;
    // No layer mask here, unlike in Hold and Release: the box itself must be the nearest hit
    // within the ray length, and anything in front of it blocks the pick.
    if (!engine::Physics::Raycast(c->ScreenPointToRay(engine::Input::mousePosition()), hit, kRayLength))
        return;
    engine::GameObject* go = hit.gameObject();
    Chest* box = go ? go->GetComponent<Chest>() : nullptr;
    if (!box || !CanPick(*box)) return;
    selected = true;
    if (SpawnManager* m = SpawnManager::Instance.get()) m->OpenOutLineWithLevel(box->CurrentLevel);
    box->Select();
    selectedChest = box;
    box->canCreateHologramOutlines = true;
    if (GameManager* gm = GameManager::Instance.get()) gm->isMovingMergePiece = true;
}

void SelectManager::Hold() {
    engine::Camera* c = cam.get();
    Chest* box = selectedChest.get();
    if (!c || !box) return;
    engine::RaycastHit hit;
    // A ray that misses the ground layer leaves the box where the last hit put it.
    if (engine::Physics::Raycast(c->ScreenPointToRay(engine::Input::mousePosition()), hit, kRayLength, _zeminLayerMask))
        box->Drag(hit.point);
}

void SelectManager::Release() {
    // The selection is cleared before any drop call; the rest of the method works on the local box
    // pointer.
    selected = false;
    Chest* box = selectedChest.get();
    selectedChest.reset();
    WeaponManager* wm = WeaponManager::Instance.get();
    SpawnManager* board = SpawnManager::Instance.get();
    if (box) {
        if (board) board->CloseOutLineWithLevel(box->CurrentLevel);
        engine::Camera* c = cam.get();
        engine::RaycastHit hit;
        IDropable* target = nullptr;
        if (c) {
            // The target is what lies under the box, not under the pointer: with the default
            // dropOffset of 0.7, a box at height 1.0 is probed through the screen position of the
            // point at height 0.3.
            const engine::Vector3 below = box->transform()->position() + engine::Vector3(0, -dropOffset, 0);
            const engine::Vector3 screen = c->WorldToScreenPoint(below);
            if (engine::Physics::Raycast(c->ScreenPointToRay(screen), hit, kRayLength, _zeminLayerMask) && hit.gameObject()) {
                if (auto* slot = hit.gameObject()->GetComponent<SpawnController>()) target = slot;
                else if (auto* weapon = hit.gameObject()->GetComponent<WeaponManager>()) target = weapon;
            }
        }
        // Null for a weapon target, so the slot checks below do not apply and the weapon takes the
        // box directly.
        auto* slot = dynamic_cast<SpawnController*>(target);
        if (!target) {
            box->Drop();
        } else if (slot && slot->currentChest && slot->currentChest->cantDrag) {
            engine::Debug::Log("yy on reward");
            box->Drop();
        } else {
            if (slot && slot->IsEmpty()) engine::Debug::Log("yy normal");
            target->Drop(box, wm ? wm->lastPartIndex : 0);
        }
    }
    // From here on the cleanup runs even when the box has gone in the meantime.
    if (wm) wm->lastSelectedIndex = -1;
    if (board) board->AdjustSpawnString();
    if (wm) wm->CloseVisualObject();
    if (WeaponUpgradePanel* panel = WeaponUpgradePanel::Instance.get()) panel->CloseAllNextLevel();
    if (GameManager* gm = GameManager::Instance.get()) gm->isMovingMergePiece = false;
}
