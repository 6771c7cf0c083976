/*
 * Turns the light to a stored pose when the game manager announces a mode. Start connects the run,
 * home and inventory events; the shop pose and the instant home pose have no event here and are
 * called directly. Each change goes through the same transform.
 */
#include "frame/DirectorLightt.h"

#include "engine/Debug.h"
#include "engine/Ease.h"
#include "engine/Singleton.h"
#include "engine/Tween.h"
#include "frame/GameManager.h"

void DirectorLightt::Awake() { engine::ClaimNewest(Instance, this); }

void DirectorLightt::Start() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) {
        engine::Debug::LogWarning("DirectorLightt: no GameManager; the light keeps its pose");
        return;
    }
    gm->OnGoRun.Add(this, &DirectorLightt::GoRun);
    gm->OnGoIdle.Add(this, &DirectorLightt::GoIdle);
    gm->OnGoInventory.Add(this, &DirectorLightt::GoInventory);
}

void DirectorLightt::OnDestroy() {
    // A newer light may already have claimed Instance; it must not be cleared by the old one.
    if (Instance.get() == this) Instance = nullptr;
}

void DirectorLightt::TurnTo(const engine::Vector3& euler) {
    // Ends a turn still in progress, so two tweens don't pull the light towards different poses.
    engine::Tweens::Kill(transform());
    engine::DOLocalRotate(transform(), euler, TurnSeconds).SetEase(engine::Ease::Linear);
}

void DirectorLightt::GoIdle() { TurnTo(homeEuler); }
void DirectorLightt::GoInventory() { TurnTo(homeEuler); }
void DirectorLightt::GoRun() { TurnTo(runEuler); }
void DirectorLightt::GoShop() { TurnTo(shopEuler); }

void DirectorLightt::GoIdleFast() {
    // A running turn would overwrite the pose set below.
    engine::Tweens::Kill(transform());
    transform()->SetLocalEulerAngles(homeEuler);
}
