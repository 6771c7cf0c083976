/*
 * Lights up a pipe door when it opens and turns the runner's pass through it into a weapon
 * upgrade. A bullet that hits the door is only hidden and replaced by a hit effect. A touch by the
 * player closes the whole pipe first and then runs the upgrade, which does nothing unless the door
 * was opened earlier and has not been taken yet.
 */
#include "runner/PipeDoor.h"

#include "ads/AnalyticsConstants.h"
#include "ads/EventsManager.h"
#include "engine/Debug.h"
#include "engine/Prefs.h"
#include "engine/Tween.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "frame/AudioManager.h"
#include "frame/GameManager.h"
#include "runner/EvolveWord.h"
#include "runner/PipeController.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponManager.h"

void PipeDoor::GoOpenDoor() {
    if (engine::Renderer* r = doorRenderer.get(); r && GreenMat) r->SetSharedMaterial(GreenMat);
    IsOpen = true;
    if (engine::Transform* t = label.get()) {
        // Both steps are relative, so the label ends at the scale it started from: 1.0 grows to
        // 1.3 and returns to 1.0 within 0.4 seconds.
        engine::Tweens::NewSequence(t)
            .Append(engine::DOScale(t, engine::Vector3(0.3f), 0.2f).SetRelative().SetEase(engine::Ease::Linear))
            .Append(engine::DOScale(t, engine::Vector3(-0.3f), 0.2f).SetRelative().SetEase(engine::Ease::Linear));
    }
}

void PipeDoor::CloseCollider() {
    if (auto* c = GetComponent<engine::Collider>()) c->SetEnabled(false);
}

void PipeDoor::PlayerTrigger() {
    if (!IsOpen || Taken) return;
    Taken = true;
    if (AudioManager* a = AudioManager::Instance.get()) a->PlaySound("PositiveDoor_SFX");
    ShowUpgradeText(UpgradeCount);
    WeaponManager* wm = WeaponManager::Instance.get();
    WeaponController* weapon = wm ? wm->GetCurrentWeapon() : nullptr;
    if (fullyDoor && UpgradeCount == 3) {
        if (weapon) weapon->SetMax();
        else engine::Debug::LogWarning("PipeDoor: no current weapon to max");
        // This runs from level 81 up, and also when no weapon was found to max.
        if (engine::Prefs::GetInt("Level") > 80) {
            engine::Prefs::SetInt("OpenedOffer", 1);
            engine::Prefs::SetInt("FullyItemOpen", 1);
        }
    } else if (weapon) {
        weapon->UpgradeWeaponTemporary(UpgradeCount);
    } else {
        engine::Debug::LogWarning("PipeDoor: no current weapon to upgrade");
    }
    if (GameManager* gm = GameManager::Instance.get(); gm && gm->GameLevel == 0)
        EventsManager::LogCheckpoint(AnalyticsConstants::ComposeLevelCheckpointId(1, "GunUpgrade"));
}

void PipeDoor::OnTriggerEnter(engine::Collider* other) {
    engine::GameObject* go = other ? other->gameObject() : nullptr;
    if (!go) return;
    if (go->CompareTag("Bullet")) {
        const engine::Vector3 at = go->transform()->position();
        go->SetActive(false);
        if (GameManager* gm = GameManager::Instance.get(); gm && gm->bulletHitDoor) engine::Instantiate(gm->bulletHitDoor, at, engine::Quaternion(1, 0, 0, 0));
        return;
    }
    if (!go->CompareTag("Player")) return;
    PipeController* pipe = pipeController.get();
    // One pipe gives one door: a second door touched in the same step finds the pipe closed.
    if (pipe && pipe->closed()) return;
    // The pipe goes down whether or not this door is open, so walking through a shut door uses up
    // the pipe without an upgrade.
    if (pipe) {
        pipe->GoDown();
        pipe->CloseAllCollider();
    } else {
        CloseCollider();
    }
    PlayerTrigger();
}
