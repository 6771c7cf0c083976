/*
 * Drives the runner through a level: it loads the weapon's stats, steers and moves the body, and
 * fires volleys. StartGame rebuilds Rate and Range from stored part values and adds the weapon's
 * skills; AdjustFireRate and AdjustRangeRate turn them into fireRate and fireRange, the numbers
 * firing uses. Update samples the pointer each frame, and FixedUpdate uses that state to steer,
 * roll the weapon, time the shots and move forward. Shots go through Fire or FireToTarget, which
 * spawn bullets at bulletExitPos and at the copy weapons' muzzle flashes. Nothing moves or fires
 * from the update loops until gameOn is set.
 */
#include "runner/PlayerController.h"

#include <algorithm>
#include <cmath>

#include "ads/AdManager.h"
#include "ads/AnalyticsConstants.h"
#include "ads/EventsManager.h"
#include "engine/Debug.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Singleton.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "frame/AudioManager.h"
#include "frame/GameManager.h"
#include "frame/Kelmo.h"
#include "frame/LocalizationManager.h"
#include "frame/UIManager.h"
#include "platform/haptics/Haptics.h"
#include "platform/publisher/Analytics.h"
#include "runner/BulletController.h"
#include "runner/TargetController.h"
#include "runner/WeaponRecoil.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponManager.h"
#include "weapons/WeaponSkillsSO.h"

engine::Ref<PlayerController> PlayerController::Instance;

namespace {

// Zero Euler angles leave a bullet pointing along world forward, so this marks every shot that
// isn't aimed.
constexpr engine::Vector3 kNoAngles{0, 0, 0};

// Null both when there is no weapon manager and when the manager has no weapon, so each caller
// tests the result.
WeaponController* CurrentWeapon() {
    WeaponManager* m = WeaponManager::Instance.get();
    return m ? m->GetCurrentWeapon() : nullptr;
}

// Euler angles that turn world forward toward a direction; none for a point on top of the exit.
engine::Vector3 AnglesToward(const engine::Vector3& from, const engine::Vector3& to) {
    const engine::Vector3 d = to - from;
    // A look rotation needs a direction, and a near-zero vector has none; this returns before the
    // division by length that such a rotation implies.
    if (glm::length(d) < 0.00001f) return kNoAngles;
    return engine::QuaternionToEuler(engine::LookRotation(d));
}

}  // namespace

void PlayerController::Awake() {
    engine::ClaimNewest(Instance, this);
    // The tank's authored x must be saved here, before Start calls OpenTank, because OpenTank
    // overwrites it with 0 and then slides back to this value.
    if (engine::Transform* tank = TankGO.get()) tankPlaceX_ = tank->localPosition().x;
    // A duration setting of 2 together with a remaining play count grants a double gun for this
    // scene, and each grant uses up one play: a stored 3 becomes 2. The copy weapon itself is
    // built later, once StartGame schedules GoDoubleWeapon.
    if (Kelmo::DoubleGunDuration().value() == 2 && engine::Prefs::GetInt("doubleGunPlayableCount", 0) > 0) {
        doubleWeapon = true;
        engine::Prefs::SetInt("doubleGunPlayableCount", engine::Prefs::GetInt("doubleGunPlayableCount", 0) - 1);
    }
}

void PlayerController::Start() {
    leftHitVector = {0, -10, 0};
    rightHitVector = {0, 10, 0};
    // A placeholder stat so that the two Adjust calls give usable numbers before the run;
    // StartGame replaces it with the sum of the weapon's parts.
    Range = 1;
    AdjustFireRate();
    AdjustRangeRate();
    fireOn = false;
    OpenTank();
}

// Each bound is inclusive: level 10 still gives 50, level 11 gives 100, and anything above 90
// gives 240.
int PlayerController::BoostRateForLevel(int level) {
    if (level <= 10) return 50;
    if (level <= 30) return 100;
    if (level <= 50) return 150;
    if (level <= 70) return 180;
    if (level <= 90) return 210;
    return 240;
}

// Other weapons take the remainder by 4, so index 5 gives look 1 and index 7 gives look 3. A
// negative index can give a negative look (-1 stays -1), which is why StartGame checks the range
// before indexing the flash array.
int PlayerController::LookIndexOf(int weaponIndex) { return weaponIndex == 3 ? 0 : weaponIndex % 4; }

int PlayerController::RateFromParts(int weaponIndex) {
    // The stored keys count weapons and parts from 1, so index 0 reads "1Parca1Rate" to
    // "1Parca4Rate". A key that was never saved counts as 0. Parts of 5, 10, 0 and 0 with a
    // "RateLevel" of 3 give 15 + 12 = 27.
    const std::string w = std::to_string(weaponIndex + 1);
    int sum = 0;
    for (int k = 1; k <= 4; ++k) sum += engine::Prefs::GetInt(w + "Parca" + std::to_string(k) + "Rate", 0);
    return sum + 4 * engine::Prefs::GetInt("RateLevel", 0);
}

int PlayerController::RangeFromParts(int weaponIndex) {
    const std::string w = std::to_string(weaponIndex + 1);
    int sum = 0;
    for (int k = 1; k <= 4; ++k) sum += engine::Prefs::GetInt(w + "Parca" + std::to_string(k) + "Range", 0);
    return sum;
}

// Falls back to weapon 0 without a manager, so the part sums and the look index still have a valid
// weapon to work from.
int PlayerController::CurrentWeaponIndex() const {
    WeaponManager* m = WeaponManager::Instance.get();
    return m ? m->currentWeapon : 0;
}

// Must be called after any change to Rate or RateBoostOpen, since firing reads only the resulting
// fireRate. The clamp is written back to Rate and comes before the boost, so the boost is not cut
// by MaxRate: a Rate of 2600 becomes 2500, and with a boost of 240 the curve is read at 2740.
void PlayerController::AdjustFireRate() {
    if (RateBoostOpen) BoostRate = BoostRateForLevel(engine::Prefs::GetInt("Level", 0));
    Rate = std::clamp(Rate, 0, MaxRate);
    fireRate = rateCurve.Evaluate(static_cast<float>(Rate + BoostRate));
}

void PlayerController::AdjustRangeRate() {
    Range = std::clamp(Range, 0, MaxRange);
    BoostRange = RangeBoostOpen ? 50 : 0;
    fireRange = startFireRange + 0.02f + fireRangeMultiplier * static_cast<float>(Range + BoostRange);
}

// Adds to the stats instead of setting them, so a second call with the same skills counts them
// twice. Null is accepted: the stats stay as they are and Fire reads BulletController's default
// skills.
void PlayerController::SetExtraSkills(const WeaponSkillsSO* skills) {
    weaponSkillsSo = skills;
    if (skills) {
        Power += skills->firePower;
        Rate += skills->fireRate;
        Range += skills->fireRange;
    } else {
        engine::Debug::LogWarning("PlayerController: the weapon has no skills; the run keeps its base stats");
    }
    AdjustFireRate();
    AdjustRangeRate();
}

void PlayerController::StartGame() {
    // The home view keeps the runner by the weapon stand; the run happens on the track, whose top
    // is y = 0, with the body (2 high) standing on it.
    {
        engine::Vector3 p = transform()->position();
        p.y = 1.0f;
        transform()->SetPosition(p);
    }
    gameOn = true;
    control = true;
    run = true;
    // The managers are optional here; without one its step is skipped or a stored value is used,
    // so the run still starts.
    if (AdManager* ads = AdManager::Instance.get()) ads->InRunner = true;
    startCoin = engine::Prefs::GetInt("Coin", 0);

    GameManager* gm = GameManager::Instance.get();
    const int gameLevel = gm ? gm->GameLevel : engine::Prefs::GetInt("Level", 0);
    if (gameLevel >= 1 && gameLevel <= 3) StartCoroutine(LoadedCheckpoint(gameLevel));

    // The flash has to be chosen before AdjustFireParticle, which places whatever _fireParticle
    // points to. An index outside the array leaves the earlier flash in use.
    bulletColor = LookIndexOf(CurrentWeaponIndex());
    if (bulletColor >= 0 && bulletColor < static_cast<int>(_fireParticleArray.size()))
        _fireParticle = _fireParticleArray[static_cast<std::size_t>(bulletColor)];
    if (WeaponController* w = CurrentWeapon()) w->fireParticle = _fireParticle;
    AdjustFireParticle();

    // Assignment drops whatever Rate held before, including the value from Start. The charm bonus
    // and, at the end of this method, the weapon's skills are added on top, so they have to come
    // after it. Power is only added to here, never reset.
    Rate = RateFromParts(CurrentWeaponIndex());
    const int charm = engine::Prefs::GetInt("SelectedCharm", 0);
    if (charm > 0) Rate += engine::Random::Range(20, 30);
    Range = RangeFromParts(CurrentWeaponIndex());
    if (charm > 0) {
        Range += engine::Random::Range(15, 20);
        Power += charm;
    }
    AdjustFireRate();
    AdjustRangeRate();
    // The delayed calls hold a Ref and test it when they run, instead of keeping the raw pointer
    // for up to a second.
    engine::Ref<PlayerController> self(this);
    Invoke("SetBlendParticleToWeaponController", [self] { if (auto* p = self.get()) p->SetBlendParticleToWeaponController(); }, 0.9f);

    if (engine::Prefs::GetInt("PermanentDualGun", 0) == 1) doubleWeapon = true;
    auto goDouble = [self] { if (auto* p = self.get()) p->GoDoubleWeapon(); };
    // The first two branches schedule the double weapon only when there is no triple; with both
    // flags set, the block below schedules the two itself. This way GoDoubleWeapon is queued once
    // per start, and the triple follows it by 0.01 seconds.
    if (engine::Prefs::GetInt("DoubleGunSecond", 0) > 0) {
        doubleWeapon = true;
        if (!tripleWeapon) Invoke("GoDoubleWeapon", goDouble, 1.0f);
    } else if (doubleWeapon && !tripleWeapon) {
        Invoke("GoDoubleWeapon", goDouble, 1.0f);
    }
    if (tripleWeapon && doubleWeapon) {
        Invoke("GoDoubleWeapon", goDouble, 1.0f);
        Invoke("GoTripleWeapon", [self] { if (auto* p = self.get()) p->GoTripleWeapon(); }, 1.01f);
    }

    const int level = engine::Prefs::GetInt("Level", 0);
    publisher::Analytics::LevelStarted(level + 1);
    engine::Debug::Log("Open Start = " + std::to_string(level + 1));
    WeaponController* w = CurrentWeapon();
    // Has to stay after Rate and Range are assigned from the parts, or the skill bonuses would be
    // overwritten. It also recomputes fireRate and fireRange with those bonuses included.
    SetExtraSkills(w ? w->weaponSkillsSo : nullptr);
}

// The id uses the level counted from 1, so a gameLevel of 1 is logged as level 2, matching the
// level + 1 that StartGame sends to analytics.
engine::Routine PlayerController::LoadedCheckpoint(int gameLevel) {
    co_await engine::WaitForSecondsRealtime(0.5f);
    EventsManager::LogCheckpoint(AnalyticsConstants::ComposeLevelCheckpointId(gameLevel + 1, "Loaded"));
}

void PlayerController::ChangeWeapon(int weaponIndex) {
    if (WeaponManager* m = WeaponManager::Instance.get()) m->RunnerChangeWeapon(weaponIndex);
    else engine::Debug::LogWarning("ChangeWeapon: no weapon manager");
}

// Only hides the copies. weapon2 and weapon3 stay set, so later GoDoubleWeapon and GoTripleWeapon
// calls see a copy and do not build another.
void PlayerController::CloseCopyWeapons() {
    if (engine::GameObject* w = weapon2.get()) w->SetActive(false);
    if (engine::GameObject* w = weapon3.get()) w->SetActive(false);
}

void PlayerController::AdjustFireParticle() {
    engine::ParticleSystem* p = _fireParticle.get();
    engine::Transform* exit = bulletExitPos.get();
    if (!p || !exit) return;
    engine::Transform* t = p->transform();
    // The flash is first snapped onto the bullet exit, then handed to an ancestor up to three
    // levels higher with its world placement kept. It thus starts exactly at the muzzle but no
    // longer hangs from the exit itself. The climb stops early at the root of a shallower
    // hierarchy.
    t->SetParent(exit, false);
    t->SetLocalPosition({0, 0, 0});
    engine::Transform* up = exit;
    for (int i = 0; i < 3 && up->parent(); ++i) up = up->parent();
    t->SetParent(up, true);
}

// Stopping first makes an effect that is still playing begin again. Null is ignored, so callers
// can pass the flash of a copy weapon that was never built.
void PlayerController::Restart(engine::ParticleSystem* p) {
    if (!p) return;
    p->Stop();
    p->Play();
}

void PlayerController::BlendParticleStart() { Restart(_blendParticleSystem.get()); }

// Parents the shared blend effect to the current weapon so it moves along with it, and gives the
// weapon a reference for StartBlendParticle. Without a weapon or an effect nothing changes.
void PlayerController::SetBlendParticleToWeaponController() {
    WeaponController* w = CurrentWeapon();
    engine::ParticleSystem* blend = _blendParticleSystem.get();
    if (!w || !blend) return;
    blend->transform()->SetParent(w->transform(), true);
    w->blendParticle = blend;
}

void PlayerController::ShowEvolveText(const std::string& text, bool isPositive) {
    if (UIManager* hub = UIManager::Instance.get())
        hub->ShowEvolveText(text, isPositive);
    else
        engine::Debug::Log(std::string("Evolve text without a hub: ") + text);
}

void PlayerController::StartPositiveEffect(const std::string& text) {
    if (AudioManager* a = AudioManager::Instance.get()) a->PlaySound("PositiveDoor_SFX");
    ShowEvolveText(text, true);
    // Stops a negative effect that may still be running, so red and green don't show together
    // after a good pick-up.
    if (engine::ParticleSystem* red = _redParticleSystem.get()) red->Stop();
    Restart(_greenParticleSystem.get());
}

void PlayerController::StartNegativeEffect(const std::string& text) {
    if (AudioManager* a = AudioManager::Instance.get()) a->PlaySound("NegativeDoor_SFX");
    Restart(_redParticleSystem.get());
    ShowEvolveText(text, false);
}

// Slides the tank in from local x = 0 to its authored x within half a second. Each call restarts
// the slide from 0.
void PlayerController::OpenTank() {
    engine::Transform* tank = TankGO.get();
    if (!tank) return;
    tank->gameObject()->SetActive(true);
    engine::Vector3 p = tank->localPosition();
    p.x = 0;
    tank->SetLocalPosition(p);
    engine::DOLocalMoveX(tank, tankPlaceX_, 0.5f).SetEase(engine::Ease::Linear);
}

void PlayerController::SetExtraSpeed(float speed, const std::string& id) {
    // A zero is accepted only from the source that set the current speed. If A sets 3 and then B
    // sets 5, A's later 0 is ignored because lastId is B, and the runner keeps 5 until B clears
    // it. A non-zero speed takes over from any source.
    if (speed == 0 && id != lastId) return;
    _extraSpeed = speed;
    engine::Debug::Log(std::to_string(speed));
    lastId = id;
}

engine::Quaternion PlayerController::ClampRotation(engine::Quaternion q, engine::Vector3 bounds) {
    if (std::fabs(q.w) < 1e-6f) return q;
    // After dividing by w, a component of a single-axis turn equals the tangent of half its angle,
    // which clampAxis converts to degrees and back. With a bound of 15, a 40 degree roll has z =
    // tan(20) = 0.364 and comes out as tan(7.5) = 0.132. The result keeps w = 1 and is not
    // normalised.
    q.x /= q.w;
    q.y /= q.w;
    q.z /= q.w;
    q.w = 1;
    auto clampAxis = [](float& c, float bound) {
        // A bound of 0 means no limit, not a locked axis; FixedUpdate relies on this to limit only
        // the roll.
        if (bound <= 0) return;
        float angle = 2.0f * engine::Mathf::Rad2Deg * std::atan(c);
        angle = std::clamp(angle, -bound, bound);
        c = std::tan(0.5f * engine::Mathf::Deg2Rad * angle);
    };
    clampAxis(q.x, bounds.x);
    clampAxis(q.y, bounds.y);
    clampAxis(q.z, bounds.z);
    return q;
}

// Press and release are caught per frame and kept in press, because FixedUpdate runs on its own
// clock. Recording the pointer at the press makes the first drag step start from the finger, with
// no jump from where the last drag ended.
void PlayerController::Update() {
    if (!gameOn) return;
    if (engine::Input::GetMouseButtonDown(0)) {
        if (control) lastMousePoint = engine::Input::mousePosition();
        press = true;
    }
    if (engine::Input::GetMouseButtonUp(0)) press = false;
    hapticTime += engine::Time::deltaTime();
    GameTime += engine::Time::deltaTime();
}

void PlayerController::FixedUpdate() {
    if (!gameOn) return;
    const float step = engine::Time::fixedDeltaTime();
    if (control) {
        // Identity is the target whenever no drag is going on, so the weapon levels out after
        // release.
        engine::Quaternion roll{1, 0, 0, 0};
        if (press) {
            const engine::Vector3 pointer = engine::Input::mousePosition();
            difference = pointer - lastMousePoint;
            engine::Transform* t = transform();
            // Steering is relative: only the pointer's movement since the previous step counts, as
            // lastMousePoint is moved up below. A finger held still gives a difference of 0, which
            // also brings the roll target back to level.
            t->Translate(engine::Vector3(1, 0, 0) * (difference.x * step * _swipeSpeed), true);
            engine::Vector3 local = t->localPosition();
            local.x = std::clamp(local.x, -TrackHalfWidth, TrackHalfWidth);
            t->SetLocalPosition(local);
            lastMousePoint = pointer;
            roll = engine::EulerToQuaternion({0, 0, difference.x});
        }
        if (engine::Transform* holder = _rotateableWeapon.get()) {
            // Covers a share of the remaining angle each step, 6% at a step of 0.02 seconds, so
            // the roll eases in and out. The drag difference is used directly as degrees, so a
            // fast swipe can ask for far more than MaxRoll; the clamp holds it to 15 either way.
            const engine::Quaternion toward = glm::slerp(holder->localRotation(), roll, std::clamp(step * 3.0f, 0.0f, 1.0f));
            holder->SetLocalRotation(ClampRotation(toward, {0, 0, MaxRoll}));
        }
        if (fireOn) {
            // Time is added only on steps that don't fire, so volleys lie more than fireRate
            // apart, by at least one step. The timer stands still while fireOn or control is off
            // and resumes from where it was.
            if (fireTime > fireRate) {
                if (rayFireOn) FireToTarget(currentTarget.get());
                else Fire(true);
                fireTime = 0;
            } else {
                fireTime += step;
            }
        }
    }
    // Separate from control, so forward motion can go on while steering and timed firing are
    // suspended.
    if (run) {
        engine::Transform* t = transform();
        t->SetPosition(t->position() + engine::Vector3(0, 0, 1) * (step * (_forwardSpeed + _extraSpeed)));
    }
}

void PlayerController::Fire(bool canDoubleFire) {
    // Limits vibration for fast weapons: with a delay of 0.2 seconds, volleys 0.1 apart buzz on
    // about every second one. hapticTime is advanced in Update and starts at the default delay, so
    // the first volley buzzes.
    if (hapticTime >= hapticDelay) {
        platform::Haptics::Light();
        hapticTime = 0;
    }
    if (WeaponRecoil* recoil = WeaponRecoil::Instance.get()) recoil->RecoilFire();
    Restart(_fireParticle.get());
    if (tripleWeapon) {
        Restart(_fireParticle3.get());
        Restart(_fireParticle2.get());
    } else if (doubleWeapon) {
        Restart(_fireParticle2.get());
    }
    bulletColor = LookIndexOf(CurrentWeaponIndex());

    engine::Transform* exit = bulletExitPos.get();
    if (!exit) {
        engine::Debug::LogWarning("Fire: no bullet exit; the volley is skipped");
        return;
    }
    const engine::Vector3 from = exit->position();
    // The defaults serve only the checks in this method; the bullets are still given
    // weaponSkillsSo itself, which may be null.
    const WeaponSkillsSO& skills = weaponSkillsSo ? *weaponSkillsSo : BulletController::DefaultSkills();
    if (skills.useShellShot) {
        // Each pellet carries a third of Power, rounded down but at least 1, plus the full boost.
        // Power 10 with a boost of 2 gives 3 + 2 = 5 per pellet.
        const int pellet = (Power <= 2 ? 1 : Power / 3) + powerBoostCount;
        const int shells = BulletController::ShellCountOf(skills);
        for (int i = 0; i < shells; ++i)
            BulletController::CreateBullet(pellet, from, kNoAngles, fireRange, bulletColor, weaponSkillsSo, fireBulletScale, false);
    } else if (_doSingleBonusShot) {
        // The charged shot doubles Power but not the boost, so Power 10 with a boost of 2 hits for
        // 22, and it takes its skills from the bonus, not the weapon.
        BulletController::CreateBullet(powerBoostCount + 2 * Power, from, kNoAngles, fireRange, bulletColor, _lastBonusSo,
                                       3 * fireBulletScale, false);
    } else {
        BulletController::CreateBullet(powerBoostCount + Power, from, kNoAngles, fireRange, bulletColor, weaponSkillsSo,
                                       fireBulletScale, false);
    }
    // Copy weapons deal a third of Power, at least 1, and get no boost: Power 10 gives 3. Their
    // bullets start at the copy's own flash, so a copy that could not be built fires nothing.
    const int copyDamage = std::max(1, Power / 3);
    if (tripleWeapon)
        if (engine::ParticleSystem* p = _fireParticle3.get())
            BulletController::CreateBullet(copyDamage, p->transform()->position(), kNoAngles, fireRange, bulletColor,
                                           weaponSkillsSo, fireBulletScale, true);
    if (doubleWeapon)
        if (engine::ParticleSystem* p = _fireParticle2.get())
            BulletController::CreateBullet(copyDamage, p->transform()->position(), kNoAngles, fireRange, bulletColor,
                                           weaponSkillsSo, fireBulletScale, true);
    // Two more full-damage bullets leave the main exit, turned 10 degrees to each side.
    if (multiplier) {
        BulletController::CreateBullet(Power + powerBoostCount, from, leftHitVector, fireRange, bulletColor, weaponSkillsSo,
                                       fireBulletScale, false);
        BulletController::CreateBullet(Power + powerBoostCount, from, rightHitVector, fireRange, bulletColor, weaponSkillsSo,
                                       fireBulletScale, false);
    }
    if (canDoubleFire) {
        const int r = engine::Random::Range(0, 100);
        // A roll of 0 passes even a chance of 0, so canFireDouble is what really switches the
        // extra volley off.
        if (skills.doubleFireChance >= static_cast<float>(r) && skills.canFireDouble) StartCoroutine(DelayedFire(skills.doubleFireDelay));
    }
}

engine::Routine PlayerController::DelayedFire(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    // Passing false keeps the extra volley from rolling for another one, which could otherwise
    // chain without end. Stats are read now, after the wait, not when the first volley was fired.
    Fire(false);
}

// The aimed volley used while rayFireOn is set. Only the main bullet turns toward the target;
// copies shoot straight ahead, and here they deal full damage instead of a third. A null target
// makes the main bullet go straight too. Shell, bonus and double-fire rules are not applied.
void PlayerController::FireToTarget(TargetController* target) {
    if (WeaponRecoil* recoil = WeaponRecoil::Instance.get()) recoil->RecoilFire();
    Restart(_fireParticle.get());
    if (tripleWeapon) {
        Restart(_fireParticle3.get());
        Restart(_fireParticle2.get());
    } else if (doubleWeapon) {
        Restart(_fireParticle2.get());
    }
    bulletColor = LookIndexOf(CurrentWeaponIndex());
    engine::Transform* exit = bulletExitPos.get();
    if (!exit) return;
    const engine::Vector3 from = exit->position();
    const engine::Vector3 angles = target ? AnglesToward(from, target->transform()->position()) : kNoAngles;
    const int damage = Power + powerBoostCount;
    BulletController::CreateBullet(damage, from, angles, fireRange, bulletColor, weaponSkillsSo, fireBulletScale, false);
    if (tripleWeapon)
        if (engine::ParticleSystem* p = _fireParticle3.get())
            BulletController::CreateBullet(damage, p->transform()->position(), kNoAngles, fireRange, bulletColor, weaponSkillsSo,
                                           fireBulletScale, false);
    if (doubleWeapon)
        if (engine::ParticleSystem* p = _fireParticle2.get())
            BulletController::CreateBullet(damage, p->transform()->position(), kNoAngles, fireRange, bulletColor, weaponSkillsSo,
                                           fireBulletScale, false);
}

// Aims at a fixed point with the main weapon alone; copies neither flash nor shoot.
void PlayerController::FireToTarget(engine::Vector3 point) {
    if (WeaponRecoil* recoil = WeaponRecoil::Instance.get()) recoil->RecoilFire();
    Restart(_fireParticle.get());
    bulletColor = LookIndexOf(CurrentWeaponIndex());
    engine::Transform* exit = bulletExitPos.get();
    if (!exit) return;
    const engine::Vector3 from = exit->position();
    BulletController::CreateBullet(Power + powerBoostCount, from, AnglesToward(from, point), fireRange, bulletColor,
                                   weaponSkillsSo, fireBulletScale, false);
}

// Builds a twin of the current weapon and slides it sideways to localX in 0.2 seconds. Both ways
// end with a sibling of the weapon in the same pose: one spawns it as a child and then moves it up
// a level, the other copies the local transform directly. As a sibling it isn't carried along when
// the weapon's own transform moves. Returns null if there is no weapon or no template for its
// index.
engine::GameObject* PlayerController::CopyWeapon(float localX, bool underWeapon) {
    WeaponController* w = CurrentWeapon();
    if (!w) {
        engine::Debug::LogWarning("PlayerController: no current weapon to copy");
        return nullptr;
    }
    const int index = w->currentWeapon;
    if (index < 0 || index >= static_cast<int>(weaponCopyTemplates.size()) || !weaponCopyTemplates[static_cast<std::size_t>(index)]) {
        engine::Debug::LogWarning("PlayerController: no copy template for weapon " + std::to_string(index));
        return nullptr;
    }
    const engine::Template& tpl = weaponCopyTemplates[static_cast<std::size_t>(index)];
    engine::Transform* weapon = w->transform();
    engine::GameObject* copy = nullptr;
    if (underWeapon) {
        copy = engine::Instantiate(tpl, weapon, false);
        copy->transform()->SetLocalPosition({0, 0, 0});
        copy->transform()->SetLocalScale({1, 1, 1});
        copy->transform()->SetLocalRotation({1, 0, 0, 0});
        copy->transform()->SetParent(weapon->parent(), true);
    } else {
        copy = engine::Instantiate(tpl, weapon->parent(), false);
        copy->transform()->SetLocalPosition(weapon->localPosition());
        copy->transform()->SetLocalRotation(weapon->localRotation());
        copy->transform()->SetLocalScale(weapon->localScale());
    }
    copy->SetActive(true);
    engine::DOLocalMoveX(copy->transform(), localX, 0.2f).SetEase(engine::Ease::Linear);
    return copy;
}

void PlayerController::GoDoubleWeapon() {
    ShowEvolveText("+ " + LocalizationManager::GetLocalizadText("DualWeapon"), true);
    // Set even if no copy can be made; _fireParticle2 is then empty and Fire skips the second
    // bullet.
    doubleWeapon = true;
    // A booster, "DoubleGunSecond" and a pick-up may all ask in one run: one copy stands.
    if (weapon2) return;
    if (engine::GameObject* copy = CopyWeapon(-5, true)) {
        weapon2 = copy;
        auto* c = copy->GetComponent<WeaponController>();
        _fireParticle2 = c ? c->fireParticle : engine::Ref<engine::ParticleSystem>();
    }
}

void PlayerController::GoTripleWeapon() {
    ShowEvolveText("+ " + LocalizationManager::GetLocalizadText("TripleWeapon"), true);
    tripleWeapon = true;
    if (weapon3) return;
    // Goes to the opposite side from the double weapon's copy, at +5 against -5, so the main
    // weapon stays in the middle when both exist.
    if (engine::GameObject* copy = CopyWeapon(5, false)) {
        weapon3 = copy;
        auto* c = copy->GetComponent<WeaponController>();
        _fireParticle3 = c ? c->fireParticle : engine::Ref<engine::ParticleSystem>();
    }
}

void PlayerController::StartDoubleParticle() {
    if (WeaponController* w = CurrentWeapon()) w->StartBlendParticle();
    if (engine::GameObject* copy = weapon2.get())
        if (auto* c = copy->GetComponent<WeaponController>()) c->StartBlendParticle();
}

void PlayerController::PowerUpSingleShot(const WeaponSkillsSO* skills) { StartCoroutine(PowerUpSingleShotRoutine(skills)); }

// Charges and fires one bonus shot. With a weapon present, the wait, the shrink and the bounce
// back take 0.2 + 0.6 + 0.1 = 0.9 seconds, and fireOn returns 0.3 seconds after the shot. Clearing
// fireOn keeps the volley timer from firing while _doSingleBonusShot is set, which would spend
// normal volleys as bonus shots.
engine::Routine PlayerController::PowerUpSingleShotRoutine(const WeaponSkillsSO* skills) {
    _lastBonusSo = skills;
    engine::Ref<engine::Transform> weapon;
    if (WeaponController* w = CurrentWeapon()) weapon = w->transform();
    // Saved before the shrink so the last tween can restore the exact size; the weapon Ref is
    // tested again after each wait because it may be gone by then.
    const engine::Vector3 scale = weapon ? weapon->localScale() : engine::Vector3(1, 1, 1);
    fireOn = false;
    _doSingleBonusShot = true;
    if (engine::GameObject* vfx = powerShotVfx.get()) {
        if (weapon) vfx->transform()->SetParent(weapon.get(), true);
        vfx->SetActive(true);
        vfx->transform()->SetLocalScale({0, 0, 0});
        engine::DOScale(vfx->transform(), 7.0f, 0.3f);
        if (engine::Transform* exit = bulletExitPos.get()) vfx->transform()->SetPosition(exit->position());
    }
    co_await engine::WaitForSeconds(0.2f);
    if (weapon) co_await engine::DOScale(weapon.get(), scale * 0.7f, 0.6f).SetEase(engine::Ease::Linear);
    if (weapon) co_await engine::DOScale(weapon.get(), scale, 0.1f).SetEase(engine::Ease::OutBounce);
    Fire(false);
    if (engine::GameObject* vfx = powerShotVfx.get()) {
        engine::Ref<engine::GameObject> shown(vfx);
        // Hidden only once the shrink has ended, so the effect doesn't vanish at full size.
        engine::DOScale(vfx->transform(), 0.0f, 0.3f).OnComplete([shown] {
            if (engine::GameObject* g = shown.get()) g->SetActive(false);
        });
    }
    co_await engine::WaitForSeconds(0.3f);
    _doSingleBonusShot = false;
    fireOn = true;
}

// Chooses between the two kinds of shot in FixedUpdate. The ray reaches fireRange * 120 units, so
// 0.47 seconds looks 56.4 units ahead. A hit on something without a TargetController counts as no
// target. currentTarget keeps its old value then, but is read only while rayFireOn is set.
void PlayerController::RayForwardControl() {
    engine::RaycastHit hit;
    const bool found = engine::Physics::Raycast(transform()->position(), engine::Vector3(0, 0, 1), hit, fireRange * 120.0f,
                                                _targetLayer);
    TargetController* target = found && hit.gameObject() ? hit.gameObject()->GetComponent<TargetController>() : nullptr;
    if (target) {
        rayFireOn = true;
        currentTarget = target;
    } else {
        rayFireOn = false;
    }
}

// A firing loop with its own pace, independent of fireTime. It never ends by itself; while firing
// is off it looks again every 0.1 seconds.
engine::Routine PlayerController::FireContinuously() {
    canFire = true;
    co_await engine::WaitForSeconds(0.1f);
    for (;;) {
        if (fireOn && canFire && gameOn) {
            const WeaponSkillsSO* s = weaponSkillsSo;
            if (s && s->useBurstFire) {
                for (int i = 0; i < s->singleBurstBulletCount; ++i) {
                    Fire(true);
                    co_await engine::WaitForSeconds(s->burstRate);
                }
                // Makes up the time the burst saved over normal fire. Three bullets at a burstRate
                // of 0.1 and a fireRate of 0.4 wait 3 * 0.1 within the burst and then 2 * 0.3 =
                // 0.6 seconds.
                const float pause = static_cast<float>(s->singleBurstBulletCount - 1) * (fireRate - s->burstRate);
                engine::Debug::Log(std::to_string(pause));
                co_await engine::WaitForSeconds(pause);
            } else {
                Fire(true);
                // The volley timer's own interval stands in for the shot delay.
                co_await engine::WaitForSeconds(fireRate);
            }
        } else {
            co_await engine::WaitForSeconds(0.1f);
        }
    }
}
