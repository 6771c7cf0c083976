/*
 * Runs one shooting round against a target. Enable or SetDifficulty prepares the models, then
 * Started opens the panel and launches Countdown, which begins to accept hits after half a second.
 * From there the clock and OnHit race: whichever ends the round first sets dead, calls
 * DestroyTarget and tells the stage, through FailAction or WinAction. Both read started and dead,
 * so the loser of the race finds the round closed and does nothing more.
 */
#include "runner/MiniGameTargetController.h"

#include <algorithm>
#include <cstdio>

#include "engine/Debug.h"
#include "engine/Prefs.h"
#include "engine/Singleton.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldText.h"
#include "frame/ObjectPooler.h"
#include "runner/DoorParts.h"
#include "runner/MiniGameController.h"

engine::Ref<MiniGameTargetController> MiniGameTargetController::Instance;

namespace {

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.get()) g->SetActive(on);
}

void Restart(const engine::Ref<engine::ParticleSystem>& p) {
    if (engine::ParticleSystem* ps = p.get()) {
        ps->Stop();
        ps->Play();
    }
}

}  // namespace

void MiniGameTargetController::Awake() { engine::ClaimNewest(Instance, this); }

// The health held at this moment becomes the full amount that the fill bar and the damage stages
// are measured against, so Health must be set before Start and not yet reduced.
void MiniGameTargetController::Start() { MaxHealth = Health; }

std::string MiniGameTargetController::ClockText(int seconds) {
    char buf[16];
    // The clamp keeps the number at two digits, so the text fits the buffer: 7 gives "00:07" and
    // -1 gives "00:00".
    std::snprintf(buf, sizeof buf, "00:%02d", std::clamp(seconds, 0, 99));
    return buf;
}

// The lowest band is tested first. With a maximum of 20 a third is 6, so 12 is still stage 0, 11
// down to 6 are stage 1, and 5 or less is stage 2.
int MiniGameTargetController::StageOf(int health, int maxHealth) {
    const int third = maxHealth / 3;
    if (health < third) return 2;
    if (health < 2 * third) return 1;
    return 0;
}

void MiniGameTargetController::Enable(MiniGameType kind, MiniGameDifficulty difficulty) {
    for (auto& o : doorSprites) Show(o, true);
    for (auto& o : extraObjectsToEnable) Show(o, true);
    SetDifficulty(kind, difficulty);
}

void MiniGameTargetController::SetDifficulty(MiniGameType kind, MiniGameDifficulty difficulty) {
    for (auto& t : targets) Show(t, false);
    const auto d = static_cast<std::size_t>(difficulty);
    // A difficulty beyond the list leaves every root hidden.
    if (d < targets.size()) Show(targets[d], true);
    MiniGameController* stage = miniGameController.get();
    engine::Transform* hit = stage ? stage->HitPointTransform.get() : nullptr;
    auto* animator = hit ? hit->gameObject()->GetComponent<engine::Animator>() : nullptr;
    if (!animator) return;
    animator->SetInteger("State", static_cast<int>(kind));
    animator->SetTrigger("ChangeState");
}

void MiniGameTargetController::Started() {
    Show(canvasTest, true);
    AdjustFill();
    StartCoroutine(Countdown());
}

engine::Routine MiniGameTargetController::Countdown() {
    remaingTime = kSeconds;
    if (engine::WorldText* t = timeText.get()) t->SetText(ClockText(remaingTime));
    firsted = engine::Prefs::GetInt("FirstShot", 0);
    // Hits in this first half second are dropped, because OnHit needs started.
    co_await engine::WaitForSeconds(0.5f);
    started = true;
    for (;;) {
        // A win during the wait ends the loop here, before the time check could also report a
        // failure.
        if (dead) co_return;
        if (remaingTime <= 0) {
            started = false;
            dead = true;
            DestroyTarget();
            if (MiniGameController* stage = miniGameController.get()) stage->FailAction();
            co_return;
        }
        // The text is written before the decrement, so it runs from "00:10" to "00:01" and the
        // failure comes one second after that. Until the first shot ever, firsted is 0 and the
        // clock stays at ten.
        if (firsted > 0) {
            if (engine::WorldText* t = timeText.get()) t->SetText(ClockText(remaingTime));
            --remaingTime;
        }
        // Every round waits, also while a first-time player's clock stands still.
        co_await engine::WaitForSeconds(1.0f);
    }
}

void MiniGameTargetController::OnHit(bool center) {
    if (!started || dead) return;
    if (firsted == 0) {
        firsted = 1;
        engine::Prefs::SetInt("FirstShot", 1);
    }
    ++count;
    if (count >= 2)
        if (MiniGameController* stage = miniGameController.get()) stage->CloseTutorial();
    // Health may drop below zero, for example from 3 to -2 on a centre hit; AdjustFill clamps the
    // bar and the test below accepts it.
    Health -= center ? 5 : 1;
    AdjustFill();
    if (TargetRecoil* recoil = targetRecoil.get()) recoil->RecoilFire();
    if (Health <= 0) {
        started = false;
        dead = true;
        DestroyTarget();
        if (MiniGameController* stage = miniGameController.get()) stage->WinAction();
        for (int i = 0; i < 3; ++i) Show(_walls[static_cast<std::size_t>(i)], false);
        // The fourth wall is the broken one. It leaves its parent with its world pose kept, so
        // hiding or moving that parent no longer affects it.
        if (engine::GameObject* broken = _walls[3].get()) {
            broken->transform()->SetParent(nullptr, true);
            broken->SetActive(true);
        }
        return;
    }
    const int stage = StageOf(Health, MaxHealth);
    // Models and walls are swapped only on entering a new damage stage. A centre hit can skip one:
    // with a maximum of 9, going from 7 to 2 leads straight from stage 0 to stage 2.
    if (stage == 0 || stage == current) return;
    current = stage;
    Restart(changeParticle);
    for (std::size_t i = 0; i < targets.size() && i < 3; ++i) Show(targets[i], static_cast<int>(i) == stage);
    for (std::size_t i = 0; i < 3; ++i) Show(_walls[i], static_cast<int>(i) == stage);
}

void MiniGameTargetController::AdjustFill() {
    // The share of damage done: 15 left of 20 gives 0.25. A maximum of zero counts as a full bar
    // and avoids the division.
    fillAmount = MaxHealth > 0 ? std::clamp(1.0f - static_cast<float>(Health) / static_cast<float>(MaxHealth), 0.0f, 1.0f) : 1.0f;
    if (engine::Transform* bar = filledHp.get()) {
        engine::Vector3 s = bar->localScale();
        s.x = fillAmount;
        bar->SetLocalScale(s);
    }
}

void MiniGameTargetController::DestroyTarget() {
    Show(canvasTest, false);
    if (ObjectPooler* pooler = ObjectPooler::Instance.get()) pooler->CloseBullets();
    // Without its collider the target takes no further contacts while the end of the round plays.
    if (auto* c = gameObject()->GetComponent<engine::Collider>()) c->SetEnabled(false);
    Restart(changeParticle);
    for (std::size_t i = 0; i < targets.size() && i < 3; ++i) Show(targets[i], false);
}

void MiniGameTargetController::SetModelsMaterial(const std::shared_ptr<engine::Material>& m) {
    if (!m) return;
    // Inactive children are included, so a stage model that is still hidden already has the right
    // colour when it appears.
    for (auto& t : targets)
        if (engine::GameObject* go = t.get())
            for (auto* r : go->GetComponentsInChildren<engine::Renderer>(true)) r->SetSharedMaterial(m);
}

void MiniGameTargetController::GoGreenMat() { SetModelsMaterial(greenMat); }

void MiniGameTargetController::GoRedMat() { SetModelsMaterial(redMat); }
