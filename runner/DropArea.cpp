/*
 * Converts damage into bullets and bullets into filled gates, then pays out a weapon upgrade when
 * the player walks through. Pieces entering the trigger feed IncreaseValue, which works out how
 * many bullets the total damage is worth and leaves the difference in addingCount. A single
 * FillRun coroutine drains that queue, showing one slot at a time and raising _filledGateCount.
 * DropAreaGate reports the player to PlayerTrigger, which compares that count with the gate number
 * once.
 */
#include "runner/DropArea.h"

#include <algorithm>
#include <string>

#include "engine/Debug.h"
#include "engine/Prefs.h"
#include "engine/Tween.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "frame/GameManager.h"
#include "runner/DroppedPiece.h"
#include "runner/EvolveWord.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponManager.h"

namespace {

// An index out of range and an empty reference both give null, so lists may be shorter than the
// gate count and callers need just one test.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)].get() : nullptr;
}

void Show(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

// Both steps are relative and cancel out, so an item returns to whatever scale it started with.
void Pulse(engine::GameObject* go) {
    if (!go) return;
    engine::Transform* t = go->transform();
    engine::Tweens::NewSequence(t)
        .Append(engine::DOScale(t, engine::Vector3(0.1f), 0.2f).SetRelative())
        .Append(engine::DOScale(t, engine::Vector3(-0.1f), 0.2f).SetRelative());
}

void HideBulletWithHit(engine::GameObject* bullet) {
    const engine::Vector3 at = bullet->transform()->position();
    bullet->SetActive(false);
    if (GameManager* gm = GameManager::Instance.get(); gm && gm->bulletHitDoor) engine::Instantiate(gm->bulletHitDoor, at, engine::Quaternion(1, 0, 0, 0));
}

}  // namespace

void DropArea::OnEnable() {
    for (auto& ref : fillingBullets)
        if (FillingBullet* f = ref.get(); f && f->orderIndex == 0) f->gameObject()->SetActive(true);
}

void DropArea::OnTriggerEnter(engine::Collider* other) {
    engine::GameObject* go = other ? other->gameObject() : nullptr;
    if (!go) return;
    if (go->CompareTag("MachineTrigger")) {
        auto* piece = go->GetComponent<DroppedPiece>();
        if (!piece) return;
        // The piece is used up even when IncreaseValue refuses the damage because the station is
        // full.
        IncreaseValue(piece->power);
        if (engine::Animator* a = machineAnimator.get()) a->SetTrigger("Smash");
        go->SetActive(false);
        return;
    }
    // Bullets that reach the station vanish without adding damage; only pieces count.
    if (go->CompareTag("Bullet")) go->SetActive(false);
}

engine::GameObject* DropArea::FirstEmptySlot() const {
    // A slot's own active flag is the record of whether it is taken, so PlaceBullet must activate
    // the slot before the next search.
    for (const auto& ref : bulletsInMagazinePoint)
        if (engine::GameObject* slot = ref.get(); slot && !slot->activeSelf()) return slot;
    return nullptr;
}

void DropArea::IncreaseValue(int v) {
    if (_filledGateCount >= 3 || !FirstEmptySlot()) return;
    // An unset or broken capacity takes no damage rather than dividing by it.
    if (MaxHp <= 0) return;
    if (!tutorialDoor && !firstBulletShown_) {
        firstBulletShown_ = true;
        if (engine::GameObject* m = At(magazines, 0)) {
            m->SetActive(true);
            if (auto* a = m->GetComponent<engine::Animator>()) a->Play("ScaleUp");
        }
    }
    CurrentDamage += v;
    // Kept as a double so that a capacity that does not divide evenly loses nothing: 100 over 24
    // bullets is about 4.17 each.
    const double perBullet = static_cast<double>(MaxHp) / (tutorialDoor ? kTutorialBullets : kNormalBullets);
    const int a = static_cast<int>(static_cast<double>(CurrentDamage) / perBullet);
    if (a <= bulletCount) return;
    // Set rather than added to, because the damage is a running total. With 10 damage per bullet,
    // 37 damage and 1 bullet placed, 2 remain to be added; a run in progress picks up the new
    // number.
    addingCount = a - bulletCount;
    if (!adding) {
        // Raised before the start, so that a run which ends at once still leaves the flag down.
        adding = true;
        StartCoroutine(FillRun());
    }
}

// FillRun passes 1 to 3 here, while the level particles and objects are indexed from 0, so entry 0
// of these lists is never marked.
void DropArea::MarkGate(int index) {
    if (engine::Renderer* pole = At(poles, index); pole && polePassedMaterial) pole->SetSharedMaterial(polePassedMaterial);
    Show(At(enabledSprites, index), true);
    Show(At(disabledSprites, index), false);
}

void DropArea::PlaceBullet(engine::GameObject* slot) {
    engine::Transform* t = slot->transform();
    // The resting height has to be read before the bullet is lifted, as the drop tween ends there.
    const float rest = t->localPosition().y;
    slot->SetActive(true);
    engine::Vector3 p = t->localPosition();
    p.y = bulletDropHeight;
    t->SetLocalPosition(p);
    engine::DOLocalMoveY(t, rest, 0.2f);
    if (tutorialDoor) {
        // After the third gate the count is 3, so the index is held at the last magazine; an empty
        // list gives -1, which At turns into null.
        if (engine::Transform* mag = CamSarjor.get())
            engine::Tweens::NewSequence(mag).Append(engine::DOScale(mag, 1.2f, 0.05f)).Append(engine::DOScale(mag, 1.0f, 0.05f));
    } else if (engine::GameObject* mag = At(magazines, std::min(_filledGateCount, static_cast<int>(magazines.size()) - 1))) {
        if (auto* a = mag->GetComponent<engine::Animator>()) a->Play("Shake");
    }
}

engine::Routine DropArea::FillRun() {
    while (addingCount > 0 && _filledGateCount < 3) {
        engine::GameObject* slot = FirstEmptySlot();
        // Bullets still queued when the slots run out are not placed.
        if (!slot) break;
        ++bulletCount;
        --addingCount;
        if (!tutorialDoor) {
            // The count was raised just above, so gates fill at bullets 8, 16 and 24.
            if (bulletCount % kBulletsPerGate == 0) {
                const int g = _filledGateCount;
                if (engine::ParticleSystem* p = At(levelParticles, g)) p->Play();
                if (g < static_cast<int>(levelObjects.size()))
                    for (auto& item : levelObjects[static_cast<std::size_t>(g)].levelItems) Pulse(item.get());
                _filledGateCount = g + 1;
                if (g == 0 && enableTut && engine::Prefs::GetInt("Level") <= 0) Show(tutHand.get(), true);
                MarkGate(g + 1);
                // Brings in the magazine for the next gate; with three magazines, the last gate
                // finds none.
                if (engine::GameObject* m = At(magazines, g + 1)) {
                    m->SetActive(true);
                    if (auto* a = m->GetComponent<engine::Animator>()) a->Play("ScaleUp");
                }
            }
        } else {
            // The tutorial station fills its first gate at the 11th bullet.
            if (bulletCount % kTutorialBullets == 0) ++_filledGateCount;
            if (_filledGateCount == 1) {
                if (engine::ParticleSystem* p = At(levelParticles, 0)) p->Play();
                if (!levelObjects.empty())
                    for (auto& item : levelObjects[0].levelItems) Pulse(item.get());
                MarkGate(1);
            }
        }
        PlaceBullet(slot);
        // Damage can arrive during this pause, which is why the loop reads addingCount and the
        // free slot afresh each time.
        co_await engine::WaitForSeconds(0.1f);
    }
    adding = false;
}

void DropArea::PlayerTrigger(int n) {
    // The gates share this flag, so touching a second one cannot upgrade again.
    if (_isPlayerTriggered) return;
    _isPlayerTriggered = true;
    Show(tutHand.get(), false);
    for (auto& ref : closed)
        if (engine::GameObject* barrier = ref.get()) engine::DOMove(barrier->transform(), {0, -10, 0}, 0.3f).SetRelative();
    if (engine::Transform* top = ustKisim.get()) engine::DOMoveX(top, -20, 0.5f);
    engine::Debug::Log("YY+" + std::to_string(n) + "/" + std::to_string(_filledGateCount));
    // With two gates filled, walking through gate 2 upgrades by 2, while gate 3 gives nothing; the
    // barriers open either way.
    if (_filledGateCount >= n) {
        ShowUpgradeText(n);
        WeaponManager* wm = WeaponManager::Instance.get();
        WeaponController* weapon = wm ? wm->GetCurrentWeapon() : nullptr;
        // The third gate of a Fulle station calls SetMax in place of the step upgrade. Past level
        // 80 the two prefs are written even if no weapon was found.
        if (Fulle && n == 3) {
            if (weapon) weapon->SetMax();
            if (engine::Prefs::GetInt("Level") > 80) {
                engine::Prefs::SetInt("OpenedOffer", 1);
                engine::Prefs::SetInt("FullyItemOpen", 1);
            }
        } else if (weapon) {
            weapon->UpgradeWeaponTemporary(n);
        } else {
            engine::Debug::LogWarning("DropArea: no current weapon to upgrade");
        }
    }
    for (auto& ref : bulletsInMagazinePoint) {
        engine::GameObject* slot = ref.get();
        // Slots already at or below -10 are left where they are.
        if (slot && slot->transform()->position().y > -10) engine::DOMoveY(slot->transform(), -15, 0.5f);
    }
}

void DropAreaGate::OnTriggerEnter(engine::Collider* other) {
    engine::GameObject* go = other ? other->gameObject() : nullptr;
    if (!go) return;
    if (go->CompareTag("Bullet")) {
        HideBulletWithHit(go);
        return;
    }
    if (!go->CompareTag("Player")) return;
    if (DropArea* area = dropArea.get()) area->PlayerTrigger(doorIndex);
    else engine::Debug::LogWarning("DropAreaGate: no station");
}

// The return value follows the new total at once, while the animator takes a second to reach it.
// Adding 35 to 40 moves Blend to 0.75 and returns false; once at 100, further additions keep
// returning true.
bool FillingBullet::SetValue(float v) {
    fill += v;
    // The tween's owner is the animator, so its getter and setter never outlive it.
    if (engine::Animator* a = animator.get())
        engine::Tweens::To<float>(a, [a] { return a->GetFloat("Blend"); }, [a](float x) { a->SetFloat("Blend", x); }, fill / 100.0f, 1.0f);
    return fill >= 100;
}
