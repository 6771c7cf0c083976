/*
 * Holds small trigger and timer components that share no state with one another. The pick-ups act
 * on the player through PlayerController and latch a flag so a second contact does nothing, while
 * the others switch themselves off by flight time, a stored setting or a pet's unlock state.
 */
#include "runner/RunPickups.h"

#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/physics/Collider.h"
#include "engine/render/TrailRenderer.h"
#include "frame/GameManager.h"
#include "runner/BulletController.h"
#include "runner/PlayerController.h"
#include "weapons/PetData.h"

void BonusPickup::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->CompareTag("Player") || taken_) return;
    // Latched before the shrink, because the trigger can still be entered during the 0.3 seconds
    // it takes.
    taken_ = true;
    if (PlayerController* p = PlayerController::Instance.get()) p->PowerUpSingleShot(bulletSkiLlSo);
    engine::Ref<engine::GameObject> self(gameObject());
    engine::DOScale(transform(), 0.0f, 0.3f).OnComplete([self] {
        if (engine::GameObject* g = self.get()) g->SetActive(false);
    });
}

// Needed for every flight: disabling the object clears fireOn, and the age must restart at zero or
// a reused bullet would expire early.
void DummyBullet::EnableDummyBullet() {
    fireOn = true;
    lifeTime = 0;
    if (engine::TrailRenderer* t = trail.get()) t->emitting = true;
}

void DummyBullet::FixedUpdate() {
    if (!fireOn) return;
    const float step = engine::Time::fixedDeltaTime();
    lifeTime += step;
    engine::Transform* t = transform();
    t->SetPosition(t->position() + t->forward() * (bulletSpeed * step));
    // Age is tested after the move, so the last step is still flown. With 0.02 second steps and a
    // limit of 0.05, the bullet switches off on the third step, at 0.06.
    if (lifeTime > lifeMaxTime) {
        if (engine::TrailRenderer* tr = trail.get()) tr->emitting = false;
        gameObject()->SetActive(false);
    }
}

void DualWeaponKapi::Start() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    engine::Ref<engine::GameObject> self(gameObject());
    // The setting is read when the run starts rather than here, so a change made in between still
    // counts.
    gm->OnGoRun.Add(this, [self] {
        engine::GameObject* go = self.get();
        if (go && engine::Prefs::GetInt("PermanentDualGun", 0) == 1) go->SetActive(false);
    });
}

void DualWeaponKapi::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->gameObject()->GetComponent<BulletController>()) return;
    const engine::Vector3 at = other->transform()->position();
    other->gameObject()->SetActive(false);
    GameManager* gm = GameManager::Instance.get();
    if (gm && gm->bulletHitDoor) engine::Instantiate(gm->bulletHitDoor, at, engine::Quaternion(1, 0, 0, 0));
}

void TankCollectable::Start() { StartCoroutine(CheckUnlocked()); }

engine::Routine TankCollectable::CheckUnlocked() {
    co_await engine::NextFrame();
    PetData* pet = petData.get();
    // A missing pet counts as locked: the object stays and the offer flag is stored.
    if (pet && pet->IsUnlocked()) gameObject()->SetActive(false);
    else engine::Prefs::SetInt("NewTankOfferOpenable", 1);
}

void PickupWeapon::OnEnable() {
    for (auto& ref : weapons)
        if (engine::GameObject* g = ref.get()) g->SetActive(false);
    // An index outside the list is allowed and leaves all looks hidden.
    if (weaponIndex >= 0 && weaponIndex < static_cast<int>(weapons.size()))
        if (engine::GameObject* g = weapons[static_cast<std::size_t>(weaponIndex)].get()) g->SetActive(true);
}

void PickupWeapon::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->CompareTag("Player") || picked) return;
    // The object stays active after shrinking to nothing, so this flag is what prevents a second
    // weapon change.
    picked = true;
    if (PlayerController* p = PlayerController::Instance.get()) p->ChangeWeapon(weaponIndex);
    engine::DOScale(transform(), 0.0f, 0.1f);
}
