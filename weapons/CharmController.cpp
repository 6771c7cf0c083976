/*
 * Shows the selected charm model on a jointed holder and plays a timed reveal for a newly opened
 * one. The stored selection uses 0 for no charm and counts models from 1, while the model array
 * counts from 0. Awake and OnEnable register the holder in Instance and in WeaponManager's
 * currentCharm, and OnDestroy withdraws it. ForceOpenCharm resets models and joints and then
 * starts Reveal, which lends the charm to the player's transform, brings it back and passes the
 * page to ShakeAllWeapons.
 */
#include "weapons/CharmController.h"

#include <string>

#include "engine/Debug.h"
#include "engine/Ease.h"
#include "engine/Prefs.h"
#include "engine/Tween.h"
#include "engine/animation/Animator.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "frame/DirectorLightt.h"
#include "frame/GameManager.h"
#include "runner/PlayerController.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponManager.h"
#include "weapons/WeaponProgressUIPage.h"

namespace {

int SelectedCharm() { return engine::Prefs::GetInt("SelectedCharm", 0); }

void SetKinematic(engine::HingeJoint* j, bool on) {
    if (auto* rb = j->GetComponent<engine::Rigidbody>()) rb->isKinematic = on;
}

}  // namespace

// Tries the current weapon's own charm first, then the manager's currentCharm, then the last
// registered Instance. The result can be null.
CharmController* CharmController::Current() {
    if (WeaponManager* wm = WeaponManager::Instance.get()) {
        if (WeaponController* w = wm->GetCurrentWeapon())
            if (CharmController* own = w->charmController.get()) return own;
        if (CharmController* c = wm->currentCharm.get()) return c;
    }
    return Instance.get();
}

void CharmController::SetUpObjectActive(bool on) {
    if (engine::Transform* up = _upObject.get()) up->gameObject()->SetActive(on);
}

void CharmController::Awake() {
    PlayerController* player = PlayerController::Instance.get();
    // While gameOn is set, a new holder hides its top object and leaves here without claiming
    // currentCharm or hiding the previous holder.
    if (player && player->gameOn) {
        SetUpObjectActive(false);
        return;
    }
    if (CharmController* previous = Instance.get(); previous && previous != this) previous->SetUpObjectActive(false);
    Instance = this;
    if (WeaponManager* wm = WeaponManager::Instance.get()) wm->currentCharm = this;
}

void CharmController::ShowModel(int p) {
    if (p < 0 || p >= static_cast<int>(_charmsArray.size()) || !_charmsArray[static_cast<std::size_t>(p)]) {
        // A stored selection from another catalogue must not pick a model that is not there.
        engine::Debug::LogWarning("CharmController: no charm model " + std::to_string(p) + "; none shows");
        return;
    }
    _charmsArray[static_cast<std::size_t>(p)]->SetActive(true);
}

void CharmController::HideModel(int p) {
    if (p < 0 || p >= static_cast<int>(_charmsArray.size())) return;
    if (engine::GameObject* go = _charmsArray[static_cast<std::size_t>(p)].get()) go->SetActive(false);
}

void CharmController::OnEnable() {
    openedCharm = SelectedCharm();
    // Fills currentCharm only when it is empty, whereas Awake overwrites it.
    if (WeaponManager* wm = WeaponManager::Instance.get(); wm && !wm->currentCharm) {
        wm->currentCharm = this;
        engine::Debug::Log("CharmController: " + gameObject()->name());
    }
    Instance = this;
    // ForceOpenCharm sets this flag before it activates the object. Without this return, a stored
    // selection of 0 would switch the holder straight off again, and any other would show its
    // model beside the revealed one.
    if (GameManager* gm = GameManager::Instance.get(); gm && gm->canForceOpenCharm) return;
    if (openedCharm == 0) {
        gameObject()->SetActive(false);
        return;
    }
    SetUpObjectActive(true);
    // From stored number to array index: a selection of 3 shows _charmsArray[2].
    --openedCharm;
    ShowModel(openedCharm);
}

void CharmController::Start() { StartCoroutine(KeepAnchors()); }

void CharmController::OnDestroy() {
    // Each reference is cleared only if it still points here, so a newer holder's registration
    // survives the destruction of an older one.
    if (WeaponManager* wm = WeaponManager::Instance.get(); wm && wm->currentCharm.get() == this) wm->currentCharm = nullptr;
    if (Instance.get() == this) Instance = nullptr;
}

// Once 0.8 seconds have passed, the anchors are rewritten every 0.3 seconds, so a different value
// set elsewhere lasts only until the next pass.
engine::Routine CharmController::KeepAnchors() {
    co_await engine::WaitForSeconds(0.8f);
    for (;;) {
        for (auto& ref : joints)
            if (engine::HingeJoint* j = ref.get()) {
                j->anchor = JointAnchor;
                j->connectedAnchor = {0, 0, 0};
            }
        co_await engine::WaitForSeconds(0.3f);
    }
}

void CharmController::RefreshCharm() {
    // Must come before openedCharm is overwritten, since that field tells which model to hide.
    HideModel(openedCharm);
    openedCharm = SelectedCharm();
    if (openedCharm == 0) {
        gameObject()->SetActive(false);
        return;
    }
    --openedCharm;
    ShowModel(openedCharm);
}

void CharmController::CloseUpObject() { SetUpObjectActive(false); }
void CharmController::OpenUpObject() { SetUpObjectActive(true); }
void CharmController::DestoyAll() { SetUpObjectActive(false); }

void CharmController::ForceOpenCharm(int charmIndex, WeaponProgressUIPage* page) {
    if (PlayerController* player = PlayerController::Instance.get()) player->CloseCopyWeapons();
    for (auto& model : _charmsArray)
        if (engine::GameObject* go = model.get()) go->SetActive(false);
    for (auto& ref : joints) {
        engine::HingeJoint* j = ref.get();
        if (!j) continue;
        j->useSpring = false;
        j->anchor = JointAnchor;
        j->connectedAnchor = {0, 0, 0};
        if (auto* rb = j->GetComponent<engine::Rigidbody>()) {
            rb->drag = 3;
            rb->angularDrag = 1;
            rb->isKinematic = true;
        }
    }
    if (GameManager* gm = GameManager::Instance.get()) gm->canForceOpenCharm = true;
    gameObject()->SetActive(true);
    engine::Debug::Log(gameObject()->name());
    CharmController* runner = this;
    // The object can stay inactive after SetActive(true) if a parent is inactive, and a coroutine
    // needs an active one. The reveal then runs on another holder, with that holder's own models
    // and joints.
    if (!gameObject()->activeInHierarchy()) runner = engine::FindObjectOfType<CharmController>();
    if (!runner) {
        engine::Debug::LogWarning("CharmController: no active charm holder; the reveal is skipped");
        return;
    }
    runner->StartCoroutine(runner->Reveal(charmIndex, page));
}

// A full run takes about 3.2 seconds (0.5 + 0.9 + 0.5 + 0.8 + 0.5). The page is held as a Ref
// because it may be destroyed in that time.
engine::Routine CharmController::Reveal(int charmIndex, engine::Ref<WeaponProgressUIPage> page) {
    revealing_ = true;
    if (DirectorLightt* light = DirectorLightt::Instance.get()) {
        engine::Transform* lt = light->transform();
        engine::Tweens::Kill(lt);
        engine::DOLocalMove(lt, lightPos, 0.1f);
        engine::DOLocalRotate(lt, lightEuler, 0.1f);
    }
    PlayerController* player = PlayerController::Instance.get();
    if (player)
        if (engine::Transform* r = player->_rotateableWeapon.get()) r->SetLocalEulerAngles({0, 0, 0});

    engine::Transform* up = _upObject.get();
    if (!up || !player) {
        engine::Debug::LogWarning("CharmController: no top anchor or no player; the charm only shows");
        ShowModel(charmIndex);
        revealing_ = false;
        // The shortcut still makes the closing ShakeAllWeapons call, so the page gets its
        // follow-up without the animation.
        if (WeaponManager* wm = WeaponManager::Instance.get()) wm->ShakeAllWeapons(page.get());
        co_return;
    }
    engine::Ref<engine::Transform> upRef(up);
    engine::Ref<engine::Transform> playerT(player->transform());
    engine::Ref<engine::Transform> holder(transform());
    // The pose is saved in local space before the reparenting below; the closing tweens return to
    // it once up is a child of holder.
    const engine::Vector3 rememberedPos = up->localPosition();
    const engine::Quaternion rememberedRot = up->localRotation();
    up->gameObject()->SetActive(true);
    up->SetLocalPosition(revealStartPos);
    up->SetParent(playerT.get(), true);
    // Reparenting removes the child from this transform, so index 0 is always the next one and the
    // loop ends when none are left.
    while (transform()->childCount() > 0) {
        engine::Transform* child = transform()->GetChild(0);
        child->SetPosition(up->position());
        child->SetParent(playerT.get(), true);
    }
    for (auto& ref : joints)
        if (engine::HingeJoint* j = ref.get()) {
            j->transform()->SetPosition(up->position());
            SetKinematic(j, false);
        }
    ShowModel(charmIndex);
    co_await engine::WaitForSeconds(0.5f);

    // The anchor can be destroyed during a wait, so it is tested again before use.
    if (!upRef) co_return;
    upRef->SetLocalPosition(revealEnterPos);
    engine::DOLocalMove(upRef.get(), revealPeakPos, 0.9f);
    // Both tweens last 0.9 seconds, so awaiting the rotation covers the move as well.
    co_await engine::DOLocalRotate(upRef.get(), revealPeakEuler, 0.9f);
    co_await engine::WaitForSeconds(0.5f);

    if (PlayerController* p = PlayerController::Instance.get())
        if (engine::Animator* spin = p->hitRotate.get()) spin->SetEnabled(true);
    co_await engine::WaitForSeconds(0.8f);

    if (!upRef) co_return;
    upRef->SetParent(holder.get(), true);
    // Kinematic joints parented to up travel back rigidly with it instead of swinging behind.
    for (auto& ref : joints)
        if (engine::HingeJoint* j = ref.get()) {
            j->transform()->SetParent(upRef.get(), true);
            SetKinematic(j, true);
        }
    engine::Tweens::Kill(upRef.get());
    engine::DOLocalRotateQuaternion(upRef.get(), rememberedRot, 0.3f).SetEase(engine::Ease::Linear);
    // The move is awaited because it is the longer tween: the rotation is done after 0.3 seconds,
    // the move after 0.5.
    co_await engine::DOLocalMove(upRef.get(), rememberedPos, 0.5f).SetEase(engine::Ease::Linear);

    for (auto& ref : joints)
        if (engine::HingeJoint* j = ref.get()) {
            // With the charm back in place, the joints return to the holder and to physics, so
            // they can swing again.
            j->transform()->SetParent(transform(), true);
            SetKinematic(j, false);
        }
    revealing_ = false;
    if (WeaponManager* wm = WeaponManager::Instance.get()) wm->ShakeAllWeapons(page.get());
}
