/*
 * Turns hits on a cloth banner into lost health and wakes its cloth solver for them, then drives a
 * spike trap with a similar idle timer. A hit that leaves health starts the solver and restarts a
 * 3 second countdown that Update runs; one that uses the health up sets the cloth to tear and
 * closes the banner to further hits. FlagManager stops a group of banners and hides it, and the
 * trap rises on a hit and sinks once hits stop.
 */
#include "runner/FlagController.h"

#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/physics/Cloth.h"
#include "engine/physics/Collider.h"
#include "engine/render/WorldText.h"
#include "frame/GameManager.h"
#include "runner/ObstacleEffects.h"
#include "runner/PlayerController.h"

namespace {
void SetSolver(engine::ClothSolver* solver, bool on) {
    if (solver) solver->SetEnabled(on);
}
}  // namespace

engine::TearableCloth* FlagController::Cloth() const {
    engine::GameObject* go = _obiCloth.get();
    return go ? go->GetComponent<engine::TearableCloth>() : nullptr;
}

void FlagController::Start() {
    killable = true;
    startingHealth = Health;
    SetSolver(_obiSolver.get(), false);
    if (GameManager* gm = GameManager::Instance.get()) gm->OnGoRun.Add(this, [this] { StartGame(); });
    WriteHealth();
}

void FlagController::StartGame() {
    // The flag multiplier after level 80 is applied by the level loader, where the health is set,
    // so a second run event cannot apply it twice.
    StartCoroutine(WriteHealthNextFrame());
}

// Writes the label a frame later, so a Health change made by another handler of the run event is
// already in it.
engine::Routine FlagController::WriteHealthNextFrame() {
    co_await engine::NextFrame();
    WriteHealth();
}

void FlagController::WriteHealth() { obstacle::SetText(_healtText.get(), std::to_string(Health)); }

int FlagController::HitPower() const {
    PlayerController* player = PlayerController::Instance.get();
    return player ? player->Power : 1;
}

void FlagController::OnHit() {
    // killable turns false with the final blow, so bullets still arriving cannot schedule StopFlag
    // again.
    if (!killable) return;
    Health -= HitPower();
    if (Health <= 0) {
        if (!onHitting) StartFlag();
        killable = false;
        if (engine::TearableCloth* cloth = Cloth()) {
            cloth->tearResistanceMultiplier = 0;
            cloth->tearRate = 30;
        }
        Invoke("StopFlag", [this] { StopFlag(); }, 3.0f);
        // The collider and the label go at once, while the cloth object stays to tear.
        if (engine::Collider* c = _collider.get()) c->SetEnabled(false);
        if (engine::WorldText* t = _healtText.get()) t->gameObject()->SetActive(false);
    } else {
        WriteHealth();
        if (!started) {
            started = true;
            StartFlag();
        }
        // Hits less than 3 seconds apart keep the cloth moving: with hits at 0 and 2 seconds,
        // Update stops the solver at about 5.
        startTime = 0;
    }
    onHitting = true;
}

void FlagController::Update() {
    if (!started) return;
    startTime += engine::Time::deltaTime();
    if (startTime >= 3.0f) {
        started = false;
        StopFlag();
    }
}

void FlagController::StartFlag() { SetSolver(_obiSolver.get(), true); }

void FlagController::StopFlag() { SetSolver(_obiSolver.get(), false); }

void FlagController::StartWind() { StartCoroutine(WindRoutine()); }

// Tearing is off for about 0.7 seconds and the wind object shows for the first 0.2, so the gust
// cannot rip the cloth. The cloth is looked up again after the waits because it may be gone by
// then.
engine::Routine FlagController::WindRoutine() {
    co_await engine::NextFrame();
    if (engine::TearableCloth* cloth = Cloth()) cloth->tearingEnabled = false;
    obstacle::Show(_windObject.get(), true);
    co_await engine::WaitForSeconds(0.2f);
    obstacle::Show(_windObject.get(), false);
    co_await engine::WaitForSeconds(0.5f);
    if (engine::TearableCloth* cloth = Cloth()) cloth->tearingEnabled = true;
}

void FlagManager::CloseFlags() {
    for (auto& f : _flags)
        if (FlagController* flag = f.get()) flag->StopFlag();
    gameObject()->SetActive(false);
}

void CokluDikenController::Hit() {
    // The first hit starts the rise and later ones just reset the timer, so the trap sinks once
    // more than 0.3 seconds pass without a hit.
    if (!active) {
        active = true;
        if (engine::Transform* d = _dikens.get()) engine::DOLocalMoveY(d, 0, 0.2f).SetEase(engine::Ease::Linear);
    }
    goBackTime = 0;
}

void CokluDikenController::Update() {
    if (!active) return;
    goBackTime += engine::Time::deltaTime();
    if (goBackTime > 0.3f) {
        active = false;
        goBackTime = 0;
        GoBack();
    }
}

void CokluDikenController::GoBack() {
    if (engine::Transform* d = _dikens.get()) engine::DOLocalMoveY(d, kDownY, 0.2f).SetEase(engine::Ease::Linear);
}

// GoDown and GoUp start each other on completion: 1 second down, 2 seconds waiting, 1 second up,
// and again. The callbacks check self, so the cycle ends when the component is gone.
void CokluDikenController::GoDown() {
    engine::Transform* d = _dikens.get();
    if (!d) return;
    engine::Ref<CokluDikenController> self(this);
    engine::DOLocalMoveY(d, kDownY, 1).SetEase(engine::Ease::Linear).OnComplete([self] {
        if (CokluDikenController* c = self.get()) c->GoUp();
    });
}

void CokluDikenController::GoUp() {
    engine::Transform* d = _dikens.get();
    if (!d) return;
    engine::Ref<CokluDikenController> self(this);
    engine::DOLocalMoveY(d, 0, 1).SetDelay(2).SetEase(engine::Ease::Linear).OnComplete([self] {
        if (CokluDikenController* c = self.get()) c->GoDown();
    });
}
