// The weapon's calls into the runner's player, the analytics and the tool kit's cached prefs.
#include "weapons/WeaponLinks.h"

#include <algorithm>

#include "ads/EventsManager.h"
#include "ads/platform/ZqPrefsCache.h"
#include "engine/Debug.h"
#include "engine/Prefs.h"
#include "engine/Tween.h"
#include "engine/render/Outline.h"
#include "runner/PlayerController.h"
#include "weapons/NewItemController.h"
#include "weapons/PurchasableItemSO.h"
#include "weapons/Rotator.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponManager.h"

namespace weapons {

bool RunnerIsRunning() {
    PlayerController* p = PlayerController::Instance.get();
    // The instance test comes first, so a scene without a runner counts as not running.
    return p && p->gameOn;
}

void OpenNewWeaponAnalytics(int weaponNumber) {
    if (EventsManager* e = EventsManager::Instance.get()) e->OnOpenNewWeapon(weaponNumber);
}

void AdjustPlayerPower() {
    if (PlayerController* p = PlayerController::Instance.get()) p->AdjustPower();
}

void BlendParticleStart() {
    if (PlayerController* p = PlayerController::Instance.get()) p->BlendParticleStart();
}

}  // namespace weapons

int PurchasableItemSO::AdCounter() const { return ZQTOOL::ZqPrefsCache::GetInt(AdCounterPrefKey(), 0); }

void PurchasableItemSO::SetAdCounter(int value) const { ZQTOOL::ZqPrefsCache::SetInt(AdCounterPrefKey(), value); }

// The gain goes onto the live runner's totals, so each call adds to what earlier calls gave.
// Without a runner nothing is stored for later.
void NewItemController::SetExtraPartValues(int partIndex, int partLevel) {
    PlayerController* player = PlayerController::Instance.get();
    if (!player) return;
    const auto [range, rate] = RunGain(CurrentWeaponIndex(), partIndex, partLevel);
    player->Range += range;
    // While MaxWeapon is 3 or lower the rate gain is tripled, so 4 becomes 12; the range gain is
    // not.
    player->Rate += engine::Prefs::GetInt("MaxWeapon", 0) <= 3 ? rate * 3 : rate;
    // These calls come after both totals have changed, so they work from the new values.
    player->AdjustFireRate();
    player->AdjustRangeRate();
}

void WeaponController::GoRun() { GoRunWith(1.0f, 1.0f, 0.3f, true); }

void WeaponController::GoRunWhileRunner() { GoRunWith(0.5f, 0.5f, 0.2f, false); }

void WeaponController::GoRunWith(float moveSeconds, float rotateSeconds, float scaleSeconds, bool log) {
    if (log) engine::Debug::Log("Burda");
    // A rotator left on would keep turning the weapon against the rotation tween below.
    if (auto* rotator = GetComponent<Rotator>()) rotator->SetEnabled(false);
    StartCoroutine(DelayOutline(true));
    if (auto* outline = GetComponent<engine::Outline>()) outline->SetEnabled(false);
    // A pulse's grow-back would fight the hand-over's scale tween.
    StopPulses();
    // Earlier tweens on this transform go before the new ones start, or two would write the same
    // pose.
    engine::Tweens::Kill(transform());
    PlayerController* player = PlayerController::Instance.get();
    if (!player || !player->weaponParentTransform) {
        engine::Debug::LogWarning("GoRun: no player to hand the weapon to");
        return;
    }
    // Keeping the world pose lets the weapon glide from where it stands to the hand pose, which is
    // local to this parent.
    transform()->SetParent(player->weaponParentTransform.get(), true);
    const int w = currentWeapon;
    engine::Transform* pose =
        w >= 0 && w < static_cast<int>(player->weapons.size()) ? player->weapons[static_cast<std::size_t>(w)].get() : nullptr;
    if (pose) {
        engine::Ref<PlayerController> runner(player);
        engine::DOLocalMove(transform(), pose->localPosition(), moveSeconds).OnComplete([runner] {
            // Firing opens only when the move has ended, and the runner is looked up again because
            // it may be gone by then.
            if (PlayerController* p = runner.get()) p->fireOn = true;
        });
        engine::DOLocalRotateQuaternion(transform(), pose->localRotation(), rotateSeconds);
        engine::DOScale(transform(), pose->localScale(), scaleSeconds);
    } else {
        engine::Debug::LogWarning("GoRun: no hand pose for weapon " + std::to_string(w));
    }
    // Exit 0 belongs to barrel level -1, so level 2 uses entry 3. An index past the list leaves
    // the runner's present exit in place.
    const int exit = currentBarrelLevel + 1;
    if (exit >= 0 && exit < static_cast<int>(_bulletExitPos.size())) player->bulletExitPos = _bulletExitPos[static_cast<std::size_t>(exit)];
    player->AdjustFireParticle();
}
