/*
 * Runs a gate that bullets wear down and then grow: a hit is spent first on the rock tower, next
 * on the block wall, and after those on the gate's own value. SetDoor copies a level record into
 * the fields and restarts the object; a set-up coroutine then places the gate, raises it onto its
 * tower and prepares the wall pieces. BulletHit changes the health counters and the value, and
 * AdjustDoor redraws the faces and texts from them, so code that changes the value calls
 * AdjustDoor afterwards. The getters report the value with the share of side bullets taken off.
 * Tween callbacks and delayed work hold Refs and test them, because the gate or a piece may be
 * gone by the time they run.
 */
#include "runner/DoorController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Debug.h"
#include "engine/Format.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UITweens.h"
#include "frame/GameManager.h"
#include "frame/LocalizationManager.h"
#include "metagame/Tweeners.h"
#include "runner/BulletController.h"
#include "runner/DoorParts.h"
#include "runner/ObstacleEffects.h"

namespace {
void Write(const engine::Ref<engine::WorldText>& text, const std::string& value) { obstacle::SetText(text.get(), value); }

// "0.0" in the invariant culture.
std::string OneDecimal(float v) {
    // The largest float prints 39 digits before the point, so 64 characters hold it with its sign,
    // decimal and terminator.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(v));
    return buf;
}

// Points into the GameManager instance, so the result is for immediate use and must not outlive
// the manager. Null means no manager or a block type without an effect; BlowPiece tests for it.
const engine::Template* HitEffect(DoorBlockTypes type) {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return nullptr;
    switch (type) {
        case DoorBlockTypes::Wood: return &gm->bulletHitPlank;
        case DoorBlockTypes::Brick: return &gm->bulletHitBrick;
        case DoorBlockTypes::Concrete: return &gm->bulletHitConcrete;
        case DoorBlockTypes::Metal: return &gm->bulletHitMetal;
        default: return nullptr;
    }
}
}  // namespace

// The fields must be filled before the object is switched on, because enabling can start the
// set-up that reads them. The set-up waits a frame first, so the changes for a first rewarded gate
// at the end of this method are in place before it draws anything.
void DoorController::SetDoor(const LevelItemData::DoorData& data) {
    towerType = data.doorTowerType;
    blockType = data.doorBlockType;
    blockHealth = data.doorBlockHealth;
    hitCountToBreakRock = data.doorHitCountToBreakRock;
    rockHealth = data.doorRockHealth;
    _doorType = data.doorType;
    _value = data.doorValue;
    _scaleValue = data.doorScaleValue;
    doorPowerFloat = data.doorPowerFloat;
    doorIncreaseValue = data.doorIncreaseValue;
    _haraketli = data.doorCanMove;
    RightStart = data.doorRightStart;
    LeftStart = data.doorLeftStart;
    _moveTime = data.doorMoveTime;
    _soruIsareti = data.doorSoruIsareti;
    canIncreaseWhenHit = data.doorCanIncreaseWhenHit;
    isFeverPickup = data.doorIsFeverPickup;
    RewardedDoor = data.doorRewardedDoor;
    RewardedDoorFirst = data.doorRewardedDoorFirst;

    // Off and on again, so the gate restarts from the new settings.
    gameObject()->SetActive(false);
    gameObject()->SetActive(true);
    // Elsewhere the gate's enabling has started the set-up already.
    engine::Scene* scene = gameObject()->scene();
    if (!scene || scene->name().find("Base") != std::string::npos) StartCoroutine(OnEnableSet());

    if (RewardedDoorFirst) {
        if (engine::Transform* t = RewardedText.get()) {
            engine::Vector3 p = t->localPosition();
            t->SetLocalPosition({p.x, 0.5f, p.z});
        }
        if (engine::GameObject* recoil = targetRecoil.get()) {
            recoil->SetActive(false);
            engine::Transform* rt = recoil->transform();
            if (engine::Transform* parent = rt->parent()) {
                // The recoil object may be the last child of its parent, so the next index is
                // checked before it is used.
                int next = rt->GetSiblingIndex() + 1;
                if (next < parent->childCount()) parent->GetChild(next)->gameObject()->SetActive(false);
            }
        }
    }
}

void DoorController::OnEnable() {
    // The callback captures a Ref instead of the raw pointer, so a language change that reaches a
    // destroyed gate does nothing. OnDisable drops the subscription, which keeps one per enabled
    // gate across the off and on of SetDoor.
    localeChanged_ = LocalizationManager::OnChangedLocalization.Subscribe([self = engine::Ref<DoorController>(this)] {
        if (DoorController* d = self.get()) d->AdjustDoor();
    });
    engine::Scene* scene = gameObject()->scene();
    // This test is the exact opposite of the one in SetDoor: a scene with "Base" in its name, or
    // no scene, is left to SetDoor. Change both together, or a restarted gate runs its set-up
    // twice or not at all. Run twice, it would be raised onto its tower twice.
    if (scene && scene->name().find("Base") == std::string::npos) StartCoroutine(OnEnableSet());
}

void DoorController::OnDisable() { localeChanged_.Reset(); }

// Works in two steps a frame apart: StartSet places the gate and draws it, then the tower and wall
// are prepared. Until this has run, _maxBlockHealth, rocks and _activeBlockObjects do not match
// the new settings that BulletHit relies on.
engine::Routine DoorController::OnEnableSet() {
    co_await engine::NextFrame();
    StartSet();
    co_await engine::NextFrame();
    engine::Transform* t = transform();
    if (towerType != TowerTypes::None) {
        // Lifts the gate by the full height of its tower; 4 rocks of 1.5 raise it by 6. BulletHit
        // takes the same singleRockHeight off for each broken rock, so the two must stay in step.
        t->SetPosition(t->position() + engine::Vector3(0, rockHealth * singleRockHeight, 0));
        brokenIndex = 0;
        const int index = static_cast<int>(towerType);
        // A tower type beyond the list gives an empty Ref and the warning below. The gate is still
        // raised, and BulletHit still counts rockHealth down and lowers it, just with no rocks to
        // hide.
        rockObject = index < static_cast<int>(towerParents.size()) ? towerParents[index] : engine::Ref<engine::GameObject>();
        rocks.clear();
        if (engine::GameObject* parent = rockObject.get()) {
            for (engine::Transform* child : parent->transform()->children()) rocks.emplace_back(child->gameObject());
            // Rocks break from index 0 upwards through brokenIndex, so after the reversal the last
            // child of the parent goes first.
            std::reverse(rocks.begin(), rocks.end());
            parent->SetActive(true);
        } else {
            engine::Debug::LogWarning("DoorController: no tower parent for tower type " + std::to_string(index));
        }
    }
    if (blockType != BlockTypes::None) {
        // Keeps the starting health as the divisor for the share left in BulletHit. It has to be
        // taken before the first hit lowers blockHealth.
        _maxBlockHealth = blockHealth;
        obstacle::Show(blockObject.get(), true);
        const int index = static_cast<int>(blockType);
        if (index < static_cast<int>(blockObjects.size())) obstacle::Show(blockObjects[index].get(), true);
        // Metal has no loose pieces, so its list stays null and _activeBlockObjects ends up empty;
        // BulletHit gives it an animation and a broken model instead.
        const std::vector<engine::Ref<engine::GameObject>>* pieces = nullptr;
        if (blockType == BlockTypes::Wood) pieces = &planks;
        else if (blockType == BlockTypes::Brick) pieces = &bricks;
        else if (blockType == BlockTypes::Concrete) pieces = &concretes;
        _activeBlockObjects.clear();
        if (pieces) {
            for (auto& p : *pieces)
                if (p) _activeBlockObjects.push_back(p);
            // Highest pieces first, since BulletHit drops them from the front of the list and the
            // wall should come down from the top. The stable sort keeps the authored order among
            // pieces of equal height.
            std::stable_sort(_activeBlockObjects.begin(), _activeBlockObjects.end(), [](const auto& x, const auto& y) {
                return x->transform()->position().y > y->transform()->position().y;
            });
            for (auto& p : _activeBlockObjects) {
                p->SetActive(true);
                p->SetTag("MachineTrigger");
                // Kinematic also serves as the mark of a piece still in the wall: BlowPiece clears
                // it, and BulletHit skips pieces whose body is no longer kinematic.
                obstacle::SetKinematic(p.get(), true);
            }
        }
    }
    WriteIncrement();
    StartCoroutine(CheckRotate());
    StartCoroutine(WriteIncrementLater());
}

// Reads doorIncreaseValue again half a second into the play, so a change made after the set-up
// still reaches the text.
engine::Routine DoorController::WriteIncrementLater() {
    co_await engine::WaitForSeconds(0.5f);
    WriteIncrement();
}

void DoorController::WriteIncrement() {
    if (engine::WorldText* t = incrementText.get()) {
        t->SetText(engine::ToText(doorIncreaseValue));
        if (doorIncreaseValue < 0) t->color = engine::Color(1, 0, 0, 1);
    }
}

// Keeps the gate facing positive z by a half turn whenever its forward points the other way,
// tested about 25 times a second. The loop has no exit of its own, so the wait is what hands
// control back to the engine.
engine::Routine DoorController::CheckRotate() {
    while (true) {
        engine::Transform* t = transform();
        if (t->forward().z < 0) t->Rotate({0, 180, 0}, true);
        co_await engine::WaitForSeconds(0.04f);
    }
}

void DoorController::StartSet() {
    if (_haraketli) {
        engine::Transform* t = transform();
        // RightStart wins if both flags are set, LeftStart alone means left, and with neither a
        // random draw decides.
        const bool startRight = RightStart || (!LeftStart && engine::Random::Range(0, 2) == 1);
        engine::Vector3 p = t->position();
        if (startRight) {
            t->SetPosition({_rightXOffset, p.y, p.z});
            GoLeft();
        } else {
            t->SetPosition({_leftXOffset, p.y, p.z});
            GoRight();
        }
    }
    if (RewardedDoor) {
        obstacle::Show(RewardedDoorGO.get(), true);
        obstacle::Show(NormalDoorGO.get(), false);
        if (DoorController* other = _otherDoor.get()) other->AdjustRewardedFriend();
        // The stored level must be above 80: at 80 an authored 10 stays 10, at 81 it becomes 20.
        // This comes before AdjustDoor so that the doubled number is the one drawn.
        if (engine::Prefs::GetInt("Level", 0) > 80) _value *= 2;
        Write(RewardedIncrementText, std::to_string(HitIncreaseValue));
    }
    AdjustDoor();
    // Shakes stay locked until the gate has been placed and drawn.
    canShake = true;
}

// GoLeft and GoRight start each other on completion, which makes the endless slide between the two
// offsets. Each leg takes the full _moveTime, and the chain ends when the Ref finds the gate gone.
// The tween drives x alone, leaving y free for the tower drops.
void DoorController::GoLeft() {
    engine::Ref<DoorController> self(this);
    engine::DOMoveX(transform(), _leftXOffset, _moveTime).SetEase(engine::Ease::Linear).OnComplete([self] {
        if (DoorController* d = self.get()) d->GoRight();
    });
}

void DoorController::GoRight() {
    engine::Ref<DoorController> self(this);
    engine::DOMoveX(transform(), _rightXOffset, _moveTime).SetEase(engine::Ease::Linear).OnComplete([self] {
        if (DoorController* d = self.get()) d->GoLeft();
    });
}

std::string DoorController::Caption(const std::string& key, const char* fallback) const {
    if (key.empty()) return fallback;
    return LocalizationManager::GetLocalizadText(key);
}

// Values within 0.001 of zero count as zero, which hides float residue from repeated additions:
// -0.0005 gives "+0", 1.5 gives "+1.5" and -2 gives "-2.0". AdjustDoor uses the same lower limit
// to pick the face, so the sign and the face agree.
std::string DoorController::PowerText(float power) {
    if (power < -0.001f) return OneDecimal(power);
    if (power <= 0.001f) return "+0";
    return "+" + OneDecimal(power);
}

// Redraws from the current fields and leaves the value alone, so it can be called after a hit or a
// language change. A rewarded gate gets its own face written first and then passes through the
// common part as well.
void DoorController::AdjustDoor() {
    if (RewardedDoor) {
        if (_doorType == DoorType::Rate) {
            Write(RewardedUpDoorText, Caption(fireRateString, "FIRERATE"));
            if (engine::Transform* t = RewardedText.get())
                obstacle::SetText(t->GetComponent<engine::WorldText>(), "+" + std::to_string(_value));
        } else if (_doorType == DoorType::Range) {
            Write(RewardedUpDoorText, Caption(fireRangeString, "FIRERANGE"));
            if (engine::Transform* t = RewardedText.get())
                obstacle::SetText(t->GetComponent<engine::WorldText>(), "+" + std::to_string(_value));
        }
    }
    bool positive = _value >= 0;
    // Starts from the text already shown, so a type without a case below, such as Money, keeps its
    // authored caption.
    std::string caption = _doorUpText ? _doorUpText->text : std::string();
    switch (_doorType) {
        case DoorType::Power:
            caption = Caption(powerString, "POWER");
            // The power lives in doorPowerFloat, so the sign taken from _value above does not
            // apply to this type.
            positive = doorPowerFloat >= -0.001f;
            break;
        case DoorType::Rate: caption = Caption(fireRateString, "FIRERATE"); break;
        case DoorType::Range: caption = Caption(rangeString, "RANGE"); break;
        case DoorType::Multiplier: {
            caption = Caption(multiplierString, "MULTIPLIER");
            if (engine::Renderer* r = _meshRenderer.get()) {
                if (auto green = engine::Material::Find("GreenDoor")) r->SetSharedMaterial(green);
                else engine::Debug::LogWarning("DoorController: no material GreenDoor");
            }
            // A multiplier shows a sprite in place of its number, which is why the number is not
            // written for it at the end.
            if (engine::WorldText* t = _doorValueText.get()) t->gameObject()->SetActive(false);
            obstacle::Show(_multiplierSprite.get(), true);
            break;
        }
        default: break;
    }
    obstacle::Show(positiveDoor.get(), positive);
    obstacle::Show(negativeDoor.get(), !positive);
    if (isTimedDoor) {
        if (forXSecondsString.empty())
            caption += "\n for " + engine::ToText(timeInSecond) + "second";
        else
            caption += "\n " + LocalizationManager::GetLocalizadText(forXSecondsString, engine::ToText(timeInSecond));
    }
    if (_doorType == DoorType::Multiplier || _doorType == DoorType::Power || _doorType == DoorType::Rate ||
        _doorType == DoorType::Range || isTimedDoor)
        Write(_doorUpText, caption);
    std::string number = _doorType == DoorType::Power ? PowerText(doorPowerFloat)
                                                       : (_value >= 0 ? "+" + std::to_string(_value) : std::to_string(_value));
    // Masks the number only; the positive or negative face chosen above still shows the sign.
    if (_soruIsareti) number = "???";
    if (_doorType != DoorType::Multiplier) Write(_doorValueText, number);
}

// BulletHit adds doorIncreaseValue for side bullets too and counts them in multiHitCount, so the
// product removes their part. With 3.0 shown, a step of 0.5 and 2 side hits, the result is 2.0.
float DoorController::GetPower() const { return doorPowerFloat - doorIncreaseValue * static_cast<float>(multiHitCount); }

float DoorController::GetRate() const {
    const float rate = static_cast<float>(_value) - doorIncreaseValue * static_cast<float>(multiHitCount);
    // A rewarded gate's rate is held within 0 to 400, so 430 is returned as 400; a normal gate may
    // return a negative rate.
    return RewardedDoor ? std::clamp(rate, 0.0f, 400.0f) : rate;
}

float DoorController::GetRange() const { return static_cast<float>(_value) - doorIncreaseValue * static_cast<float>(multiHitCount); }

void DoorController::UpgradeValue() {
    // The value cannot grow while a wall stands, the same condition under which BulletHit spends a
    // bullet on the wall.
    if (blockType != BlockTypes::None && blockHealth >= 0) return;
    if (_doorType == DoorType::Power)
        doorPowerFloat += doorIncreaseValue;
    else if (RewardedDoor)
        _value += HitIncreaseValue;
    else
        _value += 1;
    AdjustDoor();
}

void DoorController::CloseOtherDoorCollider() {
    if (DoorController* other = _otherDoor.get())
        if (auto* c = other->GetComponent<engine::BoxCollider>()) c->SetEnabled(false);
}

// Takes the pair away together. The partner's collider goes off first, so it cannot be triggered
// while both sink 8 units in 0.07 seconds. One completion callback switches off both objects, and
// it holds Refs because either may be destroyed before the tween ends.
void DoorController::CloseDoor() {
    CloseOtherDoorCollider();
    engine::Ref<DoorController> otherRef = _otherDoor;
    engine::Ref<engine::GameObject> self(gameObject());
    engine::Transform* t = transform();
    engine::DOMoveY(t, t->position().y - 8, 0.07f).SetEase(engine::Ease::Linear).OnComplete([self, otherRef] {
        if (DoorController* o = otherRef.get()) o->gameObject()->SetActive(false);
        if (engine::GameObject* g = self.get()) g->SetActive(false);
    });
    if (DoorController* other = _otherDoor.get()) {
        engine::Transform* ot = other->transform();
        engine::DOMoveY(ot, ot->position().y - 8, 0.07f).SetEase(engine::Ease::Linear);
    }
}

// Called on the partner by a rewarded gate during its set-up. It redirects _meshRenderer to the
// third child of the rewarded item, the renderer AdjustDoor recolours for a multiplier. With fewer
// than three children, or no renderer on the third, the old one stays.
void DoorController::AdjustRewardedFriend() {
    engine::Transform* parent = rewardedItemParent.get();
    if (!parent || parent->childCount() < 3) {
        engine::Debug::LogWarning("DoorController: the rewarded partner has no third item; its face is kept");
        return;
    }
    if (auto* r = parent->GetChild(2)->gameObject()->GetComponent<engine::Renderer>()) _meshRenderer = r;
}

TargetRecoil* DoorController::Recoil() const {
    engine::GameObject* go = targetRecoil.get();
    return go ? go->GetComponent<TargetRecoil>() : nullptr;
}

// canShake is a lock: hits that land during a shake start no second one, though BulletHit still
// counts them. The tween callbacks release it, and each early return after the lock is taken must
// release it too, or the gate would stop shaking for good.
void DoorController::ShakeDoor() {
    if (!canShake) return;
    canShake = false;
    if (RewardedDoor) {
        auto* tweener = _scaleTweener.get();
        if (!tweener) {
            engine::Debug::LogWarning("DoorController: the rewarded gate has no scale tweener; no shake");
            canShake = true;
            return;
        }
        engine::Ref<DoorController> self(this);
        tweener->Play([self] {
            if (DoorController* d = self.get()) d->canShake = true;
        }, VorlaGames::Internal::MetaSystems::TweenLoopTypes::None);
        return;
    }
    if (transform()->childCount() == 0) {
        canShake = true;
        return;
    }
    engine::Transform* first = transform()->GetChild(0);
    engine::Ref<DoorController> self(this);
    engine::DOShakeScale(first, 0.2f, 0.2f, 2, 90).OnKill([self] {
        if (DoorController* d = self.get()) d->canShake = true;
    });
    // Runs for the same 0.2 seconds as the scale shake, whose callback releases the lock for both.
    engine::DOShakeRotation(first, 0.2f, 2.0f, 2, 90);
}

// An unset template is skipped, so callers need not test it. The spawned effect is destroyed after
// 3 seconds.
void DoorController::SpawnEffect(const engine::Template& tpl, engine::Vector3 at) const {
    if (!tpl) return;
    if (engine::GameObject* fx = engine::Instantiate(tpl, at, engine::Quaternion(1, 0, 0, 0))) engine::Destroy(fx, 3);
}

void DoorController::WaitAndDisablePiece(engine::GameObject* piece) {
    if (piece) StartCoroutine(DisablePieceLater(engine::Ref<engine::GameObject>(piece)));
}

// The piece is looked up again after each wait, since it can be destroyed during the 3 seconds or
// the 0.4 second shrink. It is switched off rather than destroyed.
engine::Routine DoorController::DisablePieceLater(engine::Ref<engine::GameObject> piece) {
    co_await engine::WaitForSeconds(3);
    engine::GameObject* p = piece.get();
    if (!p) co_return;
    engine::Tween shrink = engine::DOScale(p->transform(), engine::Vector3(0, 0, 0), 0.4f);
    co_await shrink;
    if (engine::GameObject* still = piece.get()) still->SetActive(false);
}

// Turns a wall piece into free debris. The piece must not be null; both loops in BulletHit check
// that first.
void DoorController::BlowPiece(engine::GameObject* piece, float force, float sphere, float upwards) {
    engine::Transform* t = piece->transform();
    if (const engine::Template* fx = HitEffect(blockType)) SpawnEffect(*fx, t->position());
    // Detached with its world position kept, so the debris no longer follows the gate when it
    // slides or sinks.
    t->SetParent(nullptr, true);
    auto* body = piece->GetComponent<engine::Rigidbody>();
    if (!body) body = piece->AddComponent<engine::Rigidbody>();
    // Besides letting physics move the piece, this marks it as already dropped for the later
    // passes in BulletHit.
    body->isKinematic = false;
    // The blast starts about one unit behind the piece on positive z, so the debris tends to fly
    // towards negative z. A larger sphere value scatters the directions more.
    const engine::Vector3 from = t->position() + engine::Vector3(0, 0, 1) + engine::Random::insideUnitSphere() * sphere;
    body->AddExplosionForce(force, from, 10, upwards, engine::ForceMode::Impulse);
    WaitAndDisablePiece(piece);
}

void DoorController::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->CompareTag("Bullet")) return;
    // A tagged object without a BulletController still counts as a hit, as an ordinary bullet.
    const BulletController* bullet = other->GetComponent<BulletController>();
    BulletHit(other->gameObject(), bullet && bullet->multiBullet);
}

// Passes the bullet through tower, wall and value in that order. The layer that absorbs it
// switches it off and returns, except that the bullet breaking the last rock goes on to the next
// layer. Fever pickups ignore bullets altogether.
void DoorController::BulletHit(engine::GameObject* bullet, bool multiBullet) {
    if (isFeverPickup || !bullet) return;
    const engine::Vector3 at = bullet->transform()->position();
    GameManager* gm = GameManager::Instance.get();

    if (towerType != TowerTypes::None && rockHealth > 0) {
        _currentHitCount += 1;
        if (gm) SpawnEffect(gm->bulletHitDoor, at + engine::Vector3(0, 0, -2));
        engine::GameObject* firstUp = nullptr;
        // Picks the first rock in breaking order that is still active and above world height -9.5.
        // It receives the colour change, or marks where the break effect appears.
        for (auto& r : rocks)
            if (engine::GameObject* rock = r.get(); rock && rock->activeSelf() && rock->transform()->position().y > -9.5f) {
                firstUp = rock;
                break;
            }
        // With a limit of 3, hits 1 and 2 recolour the rock and hit 3 breaks it. A limit of 0 or 1
        // breaks a rock on each hit.
        if (_currentHitCount < hitCountToBreakRock) {
            if (firstUp)
                if (auto* part = firstUp->GetComponent<TowerPart>()) part->ChangeColor();
        } else {
            _currentHitCount = 0;
            rockHealth -= 1;
            const int index = static_cast<int>(towerType);
            if (firstUp && index < static_cast<int>(towerPartParticles.size()))
                SpawnEffect(towerPartParticles[index], firstUp->transform()->position());
            if (brokenIndex < static_cast<int>(rocks.size())) obstacle::Show(rocks[brokenIndex].get(), false);
            brokenIndex += 1;
            // The previous drop is stopped first, so two tweens do not drive the local height at
            // once.
            a.Kill();
            engine::Transform* t = transform();
            a = engine::DOLocalMoveY(t, t->localPosition().y - singleRockHeight, 0.4f).SetEase(engine::Ease::OutBounce);
        }
        if (rockHealth > 0) {
            bullet->SetActive(false);
            return;
        }
        // The last rock is gone, so the one-rock drop just started is replaced by a drop to the
        // fixed resting height. A gate already at or below -6.2 keeps its tween.
        if (transform()->localPosition().y > -6.2f) {
            a.Kill();
            a = engine::DOLocalMoveY(transform(), -6.16f, 0.4f).SetEase(engine::Ease::OutBounce);
        }
    }
    // Reached with no tower or with none of its health left, so later bullets go straight to the
    // wall or the value.
    towerType = TowerTypes::None;

    if (blockType != BlockTypes::None && blockHealth >= 0) {
        blockHealth -= 10;
        // A wall authored without health counts as fallen: nothing is divided by it.
        const float share = _maxBlockHealth > 0 ? blockHealth / _maxBlockHealth : 0.0f;
        if (engine::Image* bar = blockHealthImage.get()) {
            // Read before the tween below starts, so it is the fill shown before this hit. At 0.1
            // or less the bar's grandparent is hidden.
            const float before = bar->fillAmount();
            engine::DOFillAmount(bar, share, 0.3f);
            if (before <= 0.1f) {
                engine::Transform* p = bar->transform()->parent();
                if (p && p->parent()) p->parent()->gameObject()->SetActive(false);
            }
        }
        bullet->SetActive(false);
        if (blockType == BlockTypes::Metal) {
            if (engine::Animator* anim = metalAnimator.get()) anim->SetTrigger("Rotate");
            if (gm) SpawnEffect(gm->bulletHitMetal, at + engine::Vector3(0, 0, -2.5f));
        } else {
            // The number of pieces that should be down in total, not for this hit alone. With 50
            // health and 12 pieces, the first hit leaves a share of 0.8 and 2.4 rounds to 2; the
            // second leaves 0.6 and 4.8 rounds to 5, so 3 more fall.
            const double dropped = (1.0 - static_cast<double>(share)) * static_cast<double>(_activeBlockObjects.size());
            droppedCount = static_cast<int>(std::nearbyint(dropped));
            // The second limit matters once health drops below zero: a share of -0.2 with 12
            // pieces gives 14, more than the list holds.
            for (int i = 0; i < droppedCount && i < static_cast<int>(_activeBlockObjects.size()); ++i) {
                engine::GameObject* piece = _activeBlockObjects[i].get();
                auto* body = piece ? piece->GetComponent<engine::Rigidbody>() : nullptr;
                if (!piece || (body && !body->isKinematic)) continue;
                BlowPiece(piece, explosionForce, explosionRandomInSphereDistance, upwardsMultiplier);
            }
        }
        if (blockHealth <= 0 || _maxBlockHealth <= 0) {
            if (engine::Image* bar = blockHealthImage.get()) {
                engine::Transform* p = bar->transform()->parent();
                if (p && p->parent()) p->parent()->gameObject()->SetActive(false);
            }
            if (blockType == BlockTypes::Metal) {
                obstacle::Show(metalBlock.get(), false);
                if (engine::GameObject* broken = destroyedMetal.get()) {
                    // The broken model leaves the gate before it is shown, so its parts stay in
                    // the world when the gate moves or is switched off.
                    broken->transform()->SetParent(nullptr, true);
                    broken->SetActive(true);
                    if (broken->transform()->childCount() > 0) {
                        for (engine::Transform* piece : broken->transform()->GetChild(0)->children()) {
                            auto* body = piece->gameObject()->GetComponent<engine::Rigidbody>();
                            if (!body) body = piece->gameObject()->AddComponent<engine::Rigidbody>();
                            body->isKinematic = false;
                            // The random vector has length 3 and the fixed one length 2, so their
                            // sum lies between 1 and 5 and the impulse between 15 and 75, on
                            // average towards negative z.
                            body->AddForce((engine::Vector3(0, 0, -2) + engine::Random::onUnitSphere() * 3.0f) * 15.0f,
                                           engine::ForceMode::Impulse);
                            engine::DOScale(piece, engine::Vector3(0, 0, 0), 0.8f).SetDelay(0.4f);
                        }
                    }
                }
            } else {
                for (auto& ref : _activeBlockObjects) {
                    engine::GameObject* piece = ref.get();
                    auto* body = piece ? piece->GetComponent<engine::Rigidbody>() : nullptr;
                    if (!piece || (body && !body->isKinematic)) continue;
                    BlowPiece(piece, lastExplosionForce, lastExplosionRandomInSphereDistance, lastUpwardsMultiplier);
                }
            }
        }
        // A bullet spent on the wall does not raise the value, even when it brings the wall down.
        return;
    }

    // A gate that does not grow leaves the bullet active, so it can fly on.
    if (!canIncreaseWhenHit) return;
    // Counted before the value rises, so GetPower, GetRate and GetRange can take the side bullets'
    // share off again.
    if (multiBullet) multiHitCount += 1;
    if (RewardedDoor) SpawnEffect(_rvDoorHitVfx, at);
    else if (gm) SpawnEffect(gm->bulletHitDoor, at);
    ShakeDoor();
    if (_doorType == DoorType::Money) {
        _value += _moneyIncreaseValue;
    } else if (_doorType == DoorType::Power) {
        doorPowerFloat += doorIncreaseValue;
    } else if (RewardedDoor) {
        if (TargetRecoil* recoil = Recoil()) recoil->Action();
        _value += HitIncreaseValue;
    } else {
        // The cast drops the fraction towards zero: a step of 2.7 adds 2 and -1.5 takes off 1.
        // Power gates keep the fraction, as their amount is a float.
        _value += static_cast<int>(doorIncreaseValue);
    }
    AdjustDoor();
    bullet->SetActive(false);
}

// Derives the wall type from the two flags and overwrites blockType, so a Concrete or Metal
// setting would be lost. isBricks has no effect unless isBlocked is set.
void DoorController::AdjustOldVariablesToEnum() {
    if (isBlocked && isBricks) blockType = BlockTypes::Brick;
    else if (isBlocked) blockType = BlockTypes::Wood;
    else blockType = BlockTypes::None;
}
