// The runner's contacts: gates, coins, obstacles and push-back, the final stage's triggers, the end
// of a run, the revive and the new-weapon sequence.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ads/AdManager.h"
#include "ads/EventsManager.h"
#include "engine/Debug.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Tween.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "frame/CameraController.h"
#include "frame/Kelmo.h"
#include "frame/KelmoValuesManager.h"
#include "frame/LocalizationManager.h"
#include "frame/ObjectPooler.h"
#include "frame/UIManager.h"
#include "platform/haptics/Haptics.h"
#include "rewards/MultishootController.h"
#include "runner/DoorController.h"
#include "runner/DoorManager.h"
#include "runner/DummyController.h"
#include "runner/FinalManager.h"
#include "runner/FlagController.h"
#include "runner/CrosshairController.h"
#include "runner/KasaController.h"
#include "runner/MiniGameController.h"
#include "runner/MoneyPopup.h"
#include "runner/ObjectToCanvas.h"
#include "runner/PlayerController.h"
#include "runner/RunPickups.h"
#include "runner/RunNeighbours.h"
#include "runner/TasController.h"
#include "runner/VarilController.h"
#include "weapons/PetManager.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponManager.h"

namespace nb = run_neighbours;

namespace {

// Gives null when there is no weapon manager, so callers test the result before using it.
WeaponController* CurrentWeapon() {
    WeaponManager* m = WeaponManager::Instance.get();
    return m ? m->GetCurrentWeapon() : nullptr;
}

void ColliderOff(engine::Collider* c) {
    if (c) c->SetEnabled(false);
}

// Scales an object to 0 and hides it at the end.
void ShrinkAndHide(engine::GameObject* go, float seconds) {
    if (!go) return;
    // The tween keeps a Ref and resolves it at the end, because the object may be destroyed while
    // it is still shrinking.
    engine::Ref<engine::GameObject> ref(go);
    engine::DOScale(go->transform(), 0.0f, seconds).SetEase(engine::Ease::Linear).OnComplete([ref] {
        if (engine::GameObject* g = ref.get()) g->SetActive(false);
    });
}

// The final manager of a contact: the one above the contact, else the scene's.
FinalManager* FinalOf(engine::Collider* other) {
    // The search starts at the contact's parent, so a contact without a parent goes straight to
    // the scene's manager.
    engine::Transform* parent = other->transform()->parent();
    if (parent)
        if (auto* f = parent->gameObject()->GetComponentInParent<FinalManager>(true)) return f;
    return FinalManager::Instance.get();
}

UIManager* Hub() { return UIManager::Instance.get(); }

// One amount serves both collecting a coin and throwing one away; it is 5 until another value is
// stored.
int AddMoneyCount() { return engine::Prefs::GetInt("AddMoneyCount", 5); }

}  // namespace

// The tests run in order and the first match decides, so their order matters for an object that
// fits several of them. Every branch returns on a match except AdBreak, which goes on to the
// remaining tests.
void PlayerController::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->gameObject()) return;
    engine::GameObject* go = other->gameObject();

    if (go->CompareTag("AdBreak")) {
        if (engine::Prefs::GetInt("Level", 0) >= 35 && Kelmo::CoffeeBreak().value() == 1) {
            if (AdManager* ads = AdManager::Instance.get()) ads->StartAdBreak();
            else engine::Debug::Log("AdBreak: no ad manager");
        }
    }

    if (go->CompareTag("Money")) {
        platform::Haptics::Medium();
        // The coin stays active for the 0.1 seconds it takes to shrink, so its collider goes off
        // first and it cannot pay twice.
        ColliderOff(other);
        ShrinkAndHide(go, 0.1f);
        if (UIManager* hub = Hub()) {
            hub->AddCoin(AddMoneyCount());
            hub->MoneyScale();
        }
        OpenMoneyParticle();
        return;
    }

    if (auto* door = go->GetComponent<DoorController>()) {
        platform::Haptics::Medium();
        if (door->RewardedDoor) {
            // The gate is stored before the ad is requested, because the callback carries only the
            // player and CallRewardedDoor finds the gate through this field.
            doorRw = door;
            ColliderOff(other);
            if (door->RewardedDoorFirst) {
                RewardedDoorAction(door);
            } else if (AdManager* ads = AdManager::Instance.get()) {
                engine::Ref<PlayerController> self(this);
                ads->CallRewarded("DoorRewarded", [self] {
                    if (PlayerController* p = self.get()) p->CallRewardedDoor();
                });
            }
            return;
        }
        // A gate with neither a block nor a tower is open from the start. Otherwise its health
        // must have dropped below 0, so a health of exactly 0 still counts as blocked.
        const bool open = (door->blockType == DoorController::BlockTypes::None && door->towerType == DoorController::TowerTypes::None) ||
                          door->blockHealth < 0;
        if (open) {
            ApplyGate(GateEffectOf(*door), false);
            nb::CloseDoor(*door);
            ColliderOff(other);
            // These come after ApplyGate because they work from the Rate and Range it may have
            // changed; ApplyGate does not refresh them itself.
            AdjustRangeRate();
            AdjustFireRate();
            return;
        }
        engine::Ref<DoorController> ref(door);
        const bool seen = std::find(touchedGates_.begin(), touchedGates_.end(), ref) != touchedGates_.end();
        if (!seen) touchedGates_.push_back(ref);
        // TouchGate stands first so that it runs on every contact. With the operands swapped, a
        // gate already in touchedGates_ would no longer be told of the touch. The push itself
        // comes only on the first touch of a gate.
        if (nb::TouchGate(*door) && !seen) PushBack(false);
        return;
    }

    if (go->CompareTag("Final")) {
        platform::Haptics::Medium();
        FinalManager* final = FinalOf(other);
        if (final) nb::FinalChangeMaterials(*final);
        engine::Debug::Log("Final Action");
        CameraController* rig = CameraController::Instance.get();
        engine::Transform* pose = FinalCameraPos.get();
        // The pose is copied in local space, so the camera reaches the same place in the world
        // only while both sit under matching parents.
        if (rig && pose) {
            engine::DOLocalRotateQuaternion(rig->transform(), pose->localRotation(), 0.5f).SetEase(engine::Ease::Linear);
            engine::DOLocalMove(rig->transform(), pose->localPosition(), 0.5f).SetEase(engine::Ease::Linear);
        }
        if (final) nb::FinalAction(*final);
        else engine::Debug::Log("Final: no final manager");
        return;
    }

    if (go->CompareTag("DummyRun")) {
        auto* dummy = go->GetComponentInParent<DummyController>(true);
        if (dummy && dummy->isFinalDummy) {
            // A shot-down dummy's trigger shrinks with it to a point the runner still passes.
            if (dummy->isDead) return;
            // A final dummy ends the run here directly with the fail page. It does not go through
            // EndOfRun, so no revive is offered.
            gameOn = false;
            StartBomb();
            if (UIManager* hub = Hub()) nb::OpenFailUI(*hub);
            return;
        }
        // This test comes after the final dummy's, so the no-fail state does not protect the
        // runner from a final dummy.
        if (isOnFeverNoFail) return;
        ColliderOff(other);
        engine::Transform* parent = go->transform()->parent();
        DummyController* runner = parent ? parent->gameObject()->GetComponent<DummyController>() : nullptr;
        // The component on the direct parent is preferred; the one found by the wider search is
        // only the fallback.
        if (!runner) runner = dummy;
        if (runner) nb::DummyGoRun(*runner);
        return;
    }

    if (go->CompareTag("DummyNormal")) {
        auto* dummy = go->GetComponentInParent<DummyController>(true);
        if (dummy && dummy->isFinalDummy) {
            gameOn = false;
            if (FinalManager* final = FinalManager::Instance.get()) nb::FinalAdjustHighScore(*final);
            return;
        }
        // A dummy that has pushed the runner once is marked below, so that he can get past it
        // instead of being thrown back on each new touch. In the no-fail state the mark is not
        // set.
        if (dummy && nb::DummyCanPassThrough(*dummy)) return;
        platform::Haptics::Medium();
        PushBack(true);
        if (!isOnFeverNoFail) {
            if (dummy) nb::SetDummyCanPassThrough(*dummy);
            if (UIManager* hub = Hub()) hub->StartRedScreen();
        }
        return;
    }

    if (auto* stone = go->GetComponent<TasController>()) {
        if (isOnFeverNoFail) return;
        if (stone->FinalTas) {
            EndOfRun();
            return;
        }
        platform::Haptics::Medium();
        // The first touch pushes the runner back and sets Triggered. When he runs into the same
        // stone again, it is marked as Passed and he goes on without a push.
        if (stone->Triggered) {
            stone->Passed = true;
        } else {
            PushBack(true);
            stone->Triggered = true;
        }
        return;
    }

    if (go->CompareTag("EoLGiftBox") || go->GetComponent<KasaController>()) {
        if (isOnFeverNoFail) return;
        EndOfRun();
        return;
    }

    // There is no no-fail test here, so this contact pushes the runner and costs coins even while
    // isOnFeverNoFail is set.
    if (go->GetComponent<VarilController>()) {
        platform::Haptics::Light();
        PushBack(true);
        return;
    }

    // With a final manager present, each contact that got this far is offered to it. The tests
    // below see the object only when the manager answers false.
    if (FinalManager* final = FinalManager::Instance.get(); final && nb::FinalReachBlock(*final, *go)) {
        platform::Haptics::Light();
        return;
    }

    if (go->CompareTag("Barrier")) {
        platform::Haptics::Medium();
        ColliderOff(other);
        PushBackOnlyMoney();
        return;
    }

    if (go->CompareTag("FinalCameraFar")) {
        // With the setting off, the trigger is still consumed by the return below, but its
        // collider stays on and the fog is left alone.
        if (Kelmo::NewFinal().value() == 1) {
            ColliderOff(other);
            if (FinalManager* final = FinalManager::Instance.get()) nb::FinalOpenCameraFog(*final);
        }
        return;
    }

    if (auto* flag = go->GetComponent<FlagController>()) {
        platform::Haptics::Medium();
        // Running is stopped so that it does not work against the jump 15 units back. It is
        // switched on again only by the tween's completion, after 0.7 seconds.
        run = false;
        nb::FlagStartWind(*flag);
        engine::Ref<PlayerController> self(this);
        engine::DOLocalJump(transform(), transform()->localPosition() + engine::Vector3(0, 0, -15), 3, 1, 0.7f)
            .SetEase(engine::Ease::OutSine)
            .OnComplete([self] {
                if (PlayerController* p = self.get()) p->run = true;
            });
        return;
    }

    if (auto* flags = go->GetComponent<FlagManager>()) {
        nb::FlagsClose(*flags);
        return;
    }

    if (auto* door = go->GetComponent<MiniGameDoor>()) {
        // MiniGameRoutine sets inState, so touching a bonus door again while it is set does not
        // start a second routine.
        if (!inState) StartMiniGame(door);
        return;
    }

    if (go->CompareTag("DoubleWeapon")) {
        platform::Haptics::Medium();
        ColliderOff(other);
        ShrinkAndHide(go, 0.4f);
        GoDoubleWeapon();
        if (WeaponController* w = CurrentWeapon()) w->StartScale();
        // The second weapon is looked up after GoDoubleWeapon has run, and gets the same scale
        // effect as the first if it is there.
        if (engine::GameObject* copy = weapon2.get())
            if (auto* c = copy->GetComponent<WeaponController>()) c->StartScale();
        engine::Ref<PlayerController> self(this);
        Invoke("StartDoubleParticle", [self] { if (auto* p = self.get()) p->StartDoubleParticle(); }, 0.5f);
        if (MultishootController* boosters = MultishootController::Instance.get())
            boosters->CloseDoubleShoot();
        else
            nb::Skipped("MultishootController.CloseDoubleShoot");
        return;
    }

    if (go->CompareTag("Tank")) {
        ColliderOff(other);
        ShrinkAndHide(go, 0.4f);
        OpenTank();
        if (MultishootController* boosters = MultishootController::Instance.get())
            boosters->CloseTankUI();
        else
            nb::Skipped("MultishootController.CloseTankUI");
        engine::Prefs::SetInt("NewTankOfferOpen", 1);
        auto* tank = go->GetComponent<TankCollectable>();
        if (PetManager* pets = PetManager::Instance.get(); pets && tank) pets->EquipPet(tank->petData.get(), true);
        else nb::Skipped("PetManager.EquipPet");
        return;
    }

    if (go->CompareTag("FinalLastTrigger")) {
        // Fever and firing are stopped here because NewWeaponSequence only takes away control and
        // running and leaves canFire as it is.
        StopFeverEffect();
        ColliderOff(other);
        canFire = false;
        StartNewWeaponSequence();
        return;
    }

    if (go->CompareTag("DummyBullet")) {
        PushBack(true);
        go->SetActive(false);
        return;
    }
}

// ---- Gates ----

PlayerController::GateEffect PlayerController::GateEffectOf(const DoorController& door) {
    // The gate's values are copied out, so a timed effect can be undone later without the gate
    // object. Without a door manager, maxPower keeps the default it has in GateEffect.
    GateEffect g;
    g.type = door.GetDoorType();
    g.value = door.Value();
    g.powerFloat = door.doorPowerFloat;
    g.scaleValue = door._scaleValue;
    g.power = nb::GatePower(door);
    g.rate = nb::GateRate(door);
    g.range = nb::GateRange(door);
    g.timed = nb::GateTimed(door);
    g.seconds = nb::GateSeconds(door);
    if (DoorManager* manager = DoorManager::Instance.get()) g.maxPower = manager->CurrentMaxPower;
    return g;
}

std::string PlayerController::PowerText(float doorPowerFloat) {
    char buf[32];
    // Whole numbers are shown without decimals and others with one: 2 gives "2" and 2.5 gives
    // "2.5", followed by the localized word. A minus sign comes from the number itself, so the
    // caller adds only the plus.
    if (doorPowerFloat != std::trunc(doorPowerFloat)) std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(doorPowerFloat));
    else std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(doorPowerFloat));
    return std::string(buf) + " " + LocalizationManager::GetLocalizadText("Power");
}

// Shared by plain and rewarded gates. It changes the stats and starts the effects, but the caller
// must refresh range and fire rate afterwards.
void PlayerController::ApplyGate(const GateEffect& gate, bool rewarded) {
    if (engine::Transform* holder = _weaponHitAndRotateParent.get())
        engine::DOLocalRotate(holder, {0, 0, 360}, 0.5f, engine::RotateMode::LocalAxisAdd).SetEase(engine::Ease::OutBack);

    switch (gate.type) {
    case DoorType::Power: {
        const std::string text = PowerText(gate.powerFloat);
        if (gate.powerFloat >= 0) StartPositiveEffect("+" + text);
        else StartNegativeEffect(text);
        // Power never leaves this case below 1: 3 with a gate power of -5 gives 1. Only plain
        // gates are capped: 9 plus 4 with a maxPower of 10 gives 10, while a rewarded gate gives
        // 13. A Power already above the cap is pulled down to it by a plain gate.
        Power = std::max(1, Power + static_cast<int>(gate.power));
        if (!rewarded) Power = std::min(Power, std::max(1, gate.maxPower));
        break;
    }
    case DoorType::Rate:
    case DoorType::Range: {
        const bool rate = gate.type == DoorType::Rate;
        const std::string text =
            std::to_string(gate.value) + " " + LocalizationManager::GetLocalizadText(rate ? "FireRate" : "FireRange");
        // The label and the choice of effect follow value, while the stat below moves by the
        // gate's own rate or range amount. A value of 0 gets the negative effect.
        if (gate.value <= 0) StartNegativeEffect(text);
        else StartPositiveEffect("+" + text);
        // The reference lets one path serve both stats, with the same lower limit of 1.
        int& stat = rate ? Rate : Range;
        stat = std::max(1, stat + static_cast<int>(rate ? gate.rate : gate.range));
        break;
    }
    case DoorType::Multiplier:
        StartPositiveEffect("+ " + LocalizationManager::GetLocalizadText("Multiplier"));
        multiplier = true;
        break;
    case DoorType::BulletSize:
        fireBulletScale += gate.scaleValue;
        break;
    case DoorType::Money: {
        const engine::Vector2 at = ObjectToCanvas::GetObjectCanvasPos(transform()->position() + engine::Vector3(0, 0, 5));
        // Seven popups carry 0 and only the eighth carries the gate's value, so the amount is
        // passed on once.
        for (int i = 0; i < 7; ++i) MoneyPopup::Create(at.x, at.y, 0);
        MoneyPopup::Create(at.x, at.y, gate.value);
        OpenMoneyParticle();
        break;
    }
    }
    if (gate.timed) {
        if (engine::ParticleSystem* p = powerUpParticleSystem.get()) p->Play();
        StartCoroutine(TimedUndo(gate));
    }
}

// Runs when a timed gate's time is up. TimedUndo does nothing after this call, so range and fire
// rate are refreshed here and not by the caller. A money gate has nothing to take back.
void PlayerController::UndoGate(const GateEffect& gate) {
    switch (gate.type) {
    case DoorType::Power:
        // A power below 1 would make bullets heal what they hit.
        Power = std::max(1, Power - gate.value);
        break;
    case DoorType::Rate: Rate -= gate.value; break;
    case DoorType::Range: Range -= gate.value; break;
    case DoorType::Multiplier: multiplier = !multiplier; break;
    case DoorType::BulletSize: fireBulletScale -= gate.scaleValue; break;
    case DoorType::Money: break;
    }
    // The effect is the opposite of the gain or loss that ends: losing a bonus shows as negative,
    // getting rid of a penalty as positive.
    if (gate.value >= 0) StartNegativeEffect("");
    else StartPositiveEffect("");
    AdjustRangeRate();
    AdjustFireRate();
    if (engine::ParticleSystem* p = powerUpParticleSystem.get()) p->Stop();
}

// The gate is taken by value because the coroutine outlives the call that started it; a reference
// would point to a dead object after the wait.
engine::Routine PlayerController::TimedUndo(GateEffect gate) {
    co_await engine::WaitForSeconds(gate.seconds);
    UndoGate(gate);
}

void PlayerController::RewardedDoorAction(DoorController* door) {
    if (!door) return;
    GateEffect g = GateEffectOf(*door);
    // Passing true skips the power cap. Closing the gate and refreshing the stats happen here
    // because the contact handler returns early for rewarded gates.
    ApplyGate(g, true);
    nb::CloseDoor(*door);
    AdjustRangeRate();
    AdjustFireRate();
}

// The gate may be destroyed while the ad is showing. In that case nothing is applied and the loss
// is only logged.
void PlayerController::CallRewardedDoor() {
    if (DoorController* door = doorRw.get()) RewardedDoorAction(door);
    else engine::Debug::Log("CallRewardedDoor: the gate is gone");
}

// ---- Push-back and coins ----

void PlayerController::PushBack(bool dropMoney) {
    // While isPushed is set, a further push is ignored completely, including its coin loss. Two
    // timers are at work: running resumes when the 0.3 second move ends, while isPushed is cleared
    // after pushDelayInSecond.
    if (isPushed) return;
    run = false;
    engine::Ref<PlayerController> self(this);
    engine::DOMoveZ(transform(), -10, 0.3f).SetRelative().OnComplete([self] {
        if (PlayerController* p = self.get()) p->run = true;
    });
    if (dropMoney) ThrowMoney();
    isPushed = true;
    Invoke("ResetPush", [self] { if (PlayerController* p = self.get()) p->isPushed = false; }, pushDelayInSecond);
}

// Costs coins without moving the runner. It shares isPushed with PushBack, so either one blocks
// the other until the delay has passed.
void PlayerController::PushBackOnlyMoney() {
    if (isPushed) return;
    isPushed = true;
    ThrowMoney();
    engine::Ref<PlayerController> self(this);
    Invoke("ResetPush", [self] { if (PlayerController* p = self.get()) p->isPushed = false; }, pushDelayInSecond);
}

void PlayerController::ThrowMoney() {
    if (engine::Transform* holder = _weaponHitAndRotateParent.get()) {
        engine::Ref<engine::Transform> ref(holder);
        engine::DOShakeRotation(holder, 0.3f, 30, 5, 30).OnComplete([ref] {
            // The shake may end slightly off, so the holder is set back to the identity rotation;
            // otherwise a small tilt could remain.
            if (engine::Transform* t = ref.get()) t->SetLocalRotation({1, 0, 0, 0});
        });
    }
    const int add = AddMoneyCount();
    ObjectPooler* pooler = ObjectPooler::Instance.get();
    // At most five coins are thrown, and the wallet is read again for each. With 12 coins and an
    // amount of 5, two are thrown and 2 coins remain.
    for (int i = 0; i < 5; ++i) {
        // Only a coin the wallet can pay for is thrown, so a raised amount never takes it below 0.
        if (engine::Prefs::GetInt("Coin", 0) < add || add <= 0) break;
        // With noMoneyGain set the coins still fly but the wallet is not charged, so a wallet that
        // can pay for one coin lets all five go.
        if (!noMoneyGain) {
            engine::Prefs::SetInt("Coin", engine::Prefs::GetInt("Coin", 0) - add);
            if (UIManager* hub = Hub()) hub->AdjustCoinText();
        }
        engine::GameObject* coin = pooler ? pooler->SpawnFromPool("ThrowMoney", transform()->position(), {1, 0, 0, 0}) : nullptr;
        if (!coin) continue;
        auto* c = coin->GetComponent<engine::Collider>();
        // The collider stays off during the flight and comes back on landing, so the coin cannot
        // be picked up again at the moment it leaves the runner.
        ColliderOff(c);
        coin->transform()->SetLocalScale({2, 2, 2});
        // The landing point lies 20 to 30 units ahead and up to 5 to either side, so a thrown coin
        // lands in front of the runner.
        const engine::Vector3 end = coin->transform()->position() +
                                    engine::Vector3(engine::Random::Range(-5.0f, 5.0f), 0, engine::Random::Range(20.0f, 30.0f));
        engine::Ref<engine::Collider> cref(c);
        engine::DOJump(coin->transform(), end, 6, 1, 0.4f).SetEase(engine::Ease::Linear).OnComplete([cref] {
            if (engine::Collider* col = cref.get()) col->SetEnabled(true);
        });
        engine::DORotate(coin->transform(), {0, engine::Random::Range(0.0f, 179.0f), 0}, 0.3f);
    }
}

void PlayerController::OpenMoneyParticle() {
    const engine::Template* vfx = engine::Resources::Load("MoneyGet_VFX");
    engine::Transform* at = _moneyTransform.get();
    if (!vfx || !at) return;
    engine::Instantiate(*vfx, at->position(), at->rotation());
}

void PlayerController::StartBomb() {
    if (engine::GameObject* bomb = BombParticle.get()) bomb->SetActive(true);
    if (engine::Transform* holder = _weaponHitAndRotateParent.get()) holder->gameObject()->SetActive(false);
}

// Stops the two particle systems that AfterRevive starts and hides the weapon's fever object. It
// does not touch isOnFeverNoFail, which GoLife clears by its own timer.
void PlayerController::StopFeverEffect() {
    if (WeaponController* w = CurrentWeapon())
        if (engine::GameObject* fever = w->FeverObject.get()) fever->SetActive(false);
    if (engine::ParticleSystem* p = _feverRuzgar.get()) p->Stop();
    if (engine::ParticleSystem* p = _feverBomb.get()) p->Stop();
}

// ---- The end of a run ----

void PlayerController::EndOfRun() {
    // gameOn guards against several end contacts in a row: the first one clears it, and later ones
    // neither offer a revive nor settle the score again.
    if (!gameOn) return;
    platform::Haptics::Medium();
    gameOn = false;
    engine::Debug::Log("Game Time = " + std::to_string(static_cast<int>(GameTime)));
    engine::Debug::Log("Fire Power = " + std::to_string(Power));
    engine::Debug::Log("Fire Rate = " + std::to_string(Rate));
    engine::Debug::Log("Fire Range = " + std::to_string(Range));
    // The difference can be negative, since ThrowMoney lowers the stored coins during the run.
    engine::Debug::Log("InGameEarning = " + std::to_string(engine::Prefs::GetInt("Coin", 0) - startCoin));
    // Either the revive page opens or the high score is settled, never both in one call. firstFail
    // makes CanRevive refuse the next time, so a second end goes on to the score.
    if (CanRevive()) {
        firstFail = true;
        PauseGame();
    } else if (FinalManager* final = FinalManager::Instance.get()) {
        nb::FinalAdjustHighScore(*final);
    } else {
        engine::Debug::Log("End of run: no final manager; the high score is not settled");
    }
}

bool PlayerController::CanRevive() const {
    if (firstFail) return false;
    const FinalManager* final = FinalManager::Instance.get();
    const std::vector<int> table = KelmoValuesManager::ReviveBlocksBeforeWeapon();
    const int endWeapon = final ? std::max(0, nb::FinalEndWeapon(*final)) : 0;
    // The end weapon picks the entry, and weapons past the table use its last one: with 4 entries,
    // weapon 6 reads index 3. An empty table counts as 0.
    const int v = table.empty() ? 0 : table[static_cast<std::size_t>(std::min<int>(endWeapon, static_cast<int>(table.size()) - 1))];
    const int level = engine::Prefs::GetInt("Level", 0);
    // An entry below 1 turns the distance rule off. The revive then depends on level 5 or higher
    // and on the final manager's best score test, and is refused without a manager.
    if (v < 1) return level >= 5 && final && nb::FinalLookBestScore(*final);
    const int total = final ? nb::FinalRegularBlocks(*final) : 0;
    const int reached = final ? nb::FinalReachedBlock(*final) : 0;
    const int remaining = total - reached;
    engine::Debug::Log("Total Regular Blocks: " + std::to_string(total) + ", Reached blocks number: " + std::to_string(reached) +
                       ", Remaining blocks before end: " + std::to_string(remaining));
    // The revive is for runs that end close to the goal. With an entry of 3 and 20 blocks,
    // reaching 18 leaves 2 and allows it, while reaching 16 leaves 4 and does not. Without a final
    // manager the remainder is 0, so only the level decides.
    return remaining <= v && level >= KelmoValuesManager::ReviveFirstLevel();
}

void PlayerController::PauseGame() {
    // Set here as well as in EndOfRun, so a direct call to PauseGame also uses up the one revive.
    firstFail = true;
    if (UIManager* hub = Hub()) nb::OpenRevievObject(*hub);
    else engine::Debug::Log("PauseGame: no UI hub; the revive page is skipped");
}

int PlayerController::RevivedRate(int rate) {
    // Lower rates get the larger boost: 200 becomes 350, while 400 becomes 520. The fraction is
    // dropped, and 1600 would give 2080 but is held at 2000.
    const double r = rate < 300 ? rate * 1.75 : rate * 1.3;
    return std::clamp(static_cast<int>(r), 0, 2000);
}

void PlayerController::GoLife() {
    // The no-fail state covers the 0.6 second jump back and about 0.4 seconds after landing, since
    // its timer starts now and runs for 1 second. gameOn returns only in AfterRevive, once the
    // jump is complete.
    isOnFeverNoFail = true;
    run = false;
    engine::Ref<PlayerController> self(this);
    engine::DOJump(transform(), transform()->position() + engine::Vector3(0, 0, -30), 8, 1, 0.6f).OnComplete([self] {
        if (PlayerController* p = self.get()) p->AfterRevive();
    });
    Invoke("EndGodMode", [self] { if (PlayerController* p = self.get()) p->isOnFeverNoFail = false; }, 1.0f);
}

void PlayerController::AfterRevive() {
    gameOn = true;
    run = true;
    Rate = RevivedRate(Rate);
    AdjustFireRate();
    if (engine::ParticleSystem* p = _feverBomb.get()) p->Play();
    if (WeaponController* w = CurrentWeapon()) w->OpenFever();
    if (engine::ParticleSystem* p = _feverRuzgar.get()) p->Play();
    // The jump has ended by now, so this is the landing point. Stones within 25 units of it are
    // dealt with so that the revived runner does not run straight into them.
    const engine::Vector3 at = transform()->position();
    for (TasController* stone : engine::FindObjectsOfType<TasController>())
        if (glm::distance(stone->transform()->position(), at) <= 25.0f) nb::StoneDelayDead(*stone);
}

void PlayerController::StartNewWeaponSequence() { StartCoroutine(NewWeaponSequence()); }

engine::Routine PlayerController::NewWeaponSequence() {
    // Runs in timed steps: the camera moves for 0.5 seconds, the weapon scale step gets another
    // 0.5, and then the weapon screen opens and the level end is logged. The managers are looked
    // up again after each wait, because they may be gone by then.
    engine::Prefs::SetInt("PlayCountAfterLastWeapon", 0);
    control = false;
    run = false;
    isNewWeaponUnlocked = true;
    co_await engine::NextFrame();

    if (engine::Transform* pose = NewWeaponCameraPos.get()) {
        // The world x is set to 0 before the local position is read below, so the camera's target
        // already includes the centring.
        engine::Vector3 p = pose->position();
        p.x = 0;
        pose->SetPosition(p);
        if (CameraController* rig = CameraController::Instance.get()) {
            engine::DOLocalMove(rig->transform(), pose->localPosition(), 0.5f).SetEase(engine::Ease::Linear);
            engine::DOLocalRotateQuaternion(rig->transform(), pose->localRotation(), 0.5f).SetEase(engine::Ease::Linear);
        }
    }
    co_await engine::WaitForSeconds(0.5f);

    if (FinalManager* final = FinalManager::Instance.get()) nb::FinalWeaponScale(*final);
    co_await engine::WaitForSeconds(0.5f);

    if (FinalManager* final = FinalManager::Instance.get()) nb::FinalCloseAltTaraf(*final);
    if (WeaponManager* weapons = WeaponManager::Instance.get()) weapons->ClickLevelUpFinal();
    else engine::Debug::Log("New weapon: no weapon manager");
    if (UIManager* hub = Hub()) {
        hub->ChangeRenderCanvasForNewWeapon();
        hub->ToogleCoin(false);
    }
    if (MultishootController* boosters = MultishootController::Instance.get())
        boosters->CloseAll();
    else
        nb::Skipped("MultishootController.CloseAll");
    // The event receives -1 when there is no final manager to give a segment multiplier.
    int multiplierReached = -1;
    if (FinalManager* final = FinalManager::Instance.get()) {
        nb::FinalCloseAltTaraf(*final);
        multiplierReached = nb::FinalSegmentMultiplier(*final);
    }
    if (EventsManager* events = EventsManager::Instance.get()) events->LogEndOfLevel(multiplierReached, true);
    if (engine::Prefs::GetInt("MaxWeapon", 0) > 3) {
        engine::Prefs::SetInt("CurrentHighScoreParca", 15);
        engine::Prefs::SetFloat("DefaultHighScore", engine::Prefs::GetFloat("HighScore", 0));
    }
}

// ---- The bonus stage ----

void PlayerController::StartMiniGame(MiniGameDoor* door) {
    StartCoroutine(MiniGameRoutine(engine::Ref<MiniGameDoor>(door)));
}

engine::Routine PlayerController::MiniGameRoutine(engine::Ref<MiniGameDoor> door) {
    // The difficulty is read before the first wait, while the door is most likely still there; a
    // missing door counts as Easy.
    const MiniGameDifficulty difficulty = door ? door->miniGameDifficulty : MiniGameDifficulty::Easy;
    canFire = false;
    inState = true;
    co_await engine::NextFrame();
    control = false;
    run = false;
    MiniGameController* stage = MiniGameController::Instance.get();
    if (!stage) {
        // Nothing would ever hand the run back: the door is passed as if it were not there.
        engine::Debug::LogWarning("Bonus door without a stage; the run goes on");
        control = run = canFire = true;
        co_return;
    }
    stage->OnEnterArea(difficulty);
    if (engine::Transform* w = _rotateableWeapon.get()) engine::DOLocalRotate(w, {0, 0, 0}, 0.1f);
    if (engine::Transform* at = stage->WeaponPosTransform.get())
        engine::DOMove(transform(), at->position(), 0.5f).SetEase(engine::Ease::Linear);
    if (engine::Transform* view = stage->CameraSecondPos.get())
        if (CameraController* cam = CameraController::Instance.get()) {
            engine::DOMove(cam->transform(), view->position(), 0.5f).SetEase(engine::Ease::Linear);
            engine::DORotateQuaternion(cam->transform(), view->rotation(), 0.5f).SetEase(engine::Ease::Linear);
        }
    co_await engine::WaitForSeconds(0.7f);
    // The stage is looked up again because it may have been destroyed during the 0.7 second wait.
    stage = MiniGameController::Instance.get();
    if (!stage) {
        LoseMiniGame();
        co_return;
    }
    const bool cards = stage->miniGameType == MiniGameType::BonusCards;
    shotting = true;
    if (!cards)
        if (UIManager* hub = Hub()) hub->OpenCrosshair();
    stage->isStarted = true;
    // Aiming runs once per frame until shotting is cleared or the stage disappears. The hit point
    // is read anew each time, so the weapon follows it as it moves.
    while (shotting) {
        stage = MiniGameController::Instance.get();
        engine::Transform* hit = stage ? stage->HitPointTransform.get() : nullptr;
        if (!hit) {
            // The stage went away while aiming: back to the run.
            engine::Debug::LogWarning("The bonus stage is gone; the run goes on");
            CloseTarget();
            // LoseMiniGame starts its own routine that gives control and running back, so this one
            // can end at once.
            LoseMiniGame();
            co_return;
        }
        const engine::Vector3 point = hit->position();
        // A point less than kMinAimAhead in front of the runner is not aimed at: the holder faces
        // straight ahead and a click fires no shot.
        const bool farEnough = point.z - transform()->position().z >= kMinAimAhead;
        if (engine::Transform* holder = _weaponHitAndRotateParent.get()) {
            // The holder's forward is the barrel's: it turns flat towards the aim point.
            engine::Vector3 d = point - holder->position();
            d.y = 0;
            // A direction of almost no length cannot be turned into a rotation, so straight ahead
            // is used instead.
            if (!farEnough || glm::length(d) < 0.0001f) d = {0, 0, 1};
            holder->SetRotation(engine::LookRotation(d));
        }
        if (engine::Input::GetMouseButtonDown(0)) {
            if (UIManager* hub = Hub()) hub->OpenCrosshair(false);
            if (cards)
                if (CrosshairController* c = CrosshairController::Instance.get()) c->PositionChanged();
            if (farEnough) FireToTarget(point);
        }
        co_await engine::NextFrame();
    }
}

void PlayerController::WinMiniGame(int count) {
    // Firing is allowed at once, while control and running return only at the end of the routine,
    // about half a second later.
    canFire = true;
    StartCoroutine(WinMiniGameRoutine(count));
}

engine::Routine PlayerController::WinMiniGameRoutine(int count) {
    if (UIManager* hub = Hub()) hub->CloseCrosshair();
    co_await engine::WaitForSeconds(0.3f);
    if (WeaponController* w = CurrentWeapon()) w->StartScale();
    co_await engine::WaitForSeconds(0.2f);
    const int rateBefore = Rate;
    if (WeaponController* w = CurrentWeapon())
        for (int i = 0; i < count; ++i) w->UpgradeRandomBlend();
    // However much the random upgrades add to the rate, one win raises it by at most 450: from
    // 600, a result of 1200 is cut to 1050. The fire rate is refreshed after the cut so that it
    // uses the final value.
    Rate = std::min(Rate, rateBefore + 450);
    AdjustFireRate();
    if (CameraController* cam = CameraController::Instance.get()) cam->GoRun();
    control = true;
    run = true;
}

void PlayerController::LoseMiniGame() {
    canFire = true;
    StartCoroutine(LoseMiniGameRoutine());
}

// Returns the run in the same way as a win and after the same total wait, but without any upgrade.
engine::Routine PlayerController::LoseMiniGameRoutine() {
    if (UIManager* hub = Hub()) hub->CloseCrosshair();
    co_await engine::WaitForSeconds(0.5f);
    if (CameraController* cam = CameraController::Instance.get()) cam->GoRun();
    control = true;
    run = true;
}
