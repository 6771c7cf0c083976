/*
 * Keeps each machine's state and levels in Prefs under keys built from machineId and reads them
 * back on demand, so a change has to be stored before anything is refreshed. Button presses go
 * through Charge first; only a successful payment reaches Purchase, Upgrade or the speed upgrade.
 * Purchase then raises NewMachinePurchased, which makes every subscribed machine run UpdateState,
 * so one purchase can put others on sale. Labels pass their price to the ButtonDisplay on their
 * parent, which polls the wallet value and tints itself, while the follower components place
 * buttons over world points and match them to the looks.
 */
#include "rewards/factory/BandSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/Debug.h"
#include "engine/Prefs.h"
#include "engine/Tween.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "frame/EventManager.h"
#include "rewards/factory/FactoryManager.h"
#include "rewards/factory/ProductionLine.h"

namespace {

// A stored level read inside 0..top; anything else is logged and clamped.
int ClampedLevel(const std::string& key, int top) {
    // The clamp applies only to the returned value; the stored number stays as it is. An empty
    // list arrives as top -1 and is treated as 0.
    const int v = engine::Prefs::GetInt(key, 0);
    if (v < 0) {
        engine::Debug::Log("BandSystem: " + key + " below 0 counts as 0");
        return 0;
    }
    if (v > std::max(top, 0)) {
        engine::Debug::Log("BandSystem: " + key + " beyond its list counts as the top");
        return std::max(top, 0);
    }
    return v;
}

}  // namespace

// The root object's name becomes part of every Prefs key, so renaming the root or changing
// machineId detaches the machine from its saved progress. This must run before any state or level
// is read.
void BandSystem::Awake() { machineId = transform()->root()->gameObject()->name() + machineId; }

void BandSystem::OnEnable() {
    _machineAreaGroup = transform()->root()->gameObject()->GetComponent<MachineAreaGroup>();
    // Subscribing comes before the purchase below because Purchase refreshes this machine's own
    // look only through the event.
    if (!subscribed_) {
        subscribed_ = EventManager::NewMachinePurchased.Add(this, &BandSystem::UpdateState);
    }
    BandSystem* pre = neededUpgradeToUnlock.get();
    if (startPurchased && (!pre || pre->GetState() == 2)) Purchase();
    else UpdateState();
}

void BandSystem::OnDisable() {
    // A disabled machine misses purchase events and catches up in OnEnable.
    if (subscribed_) EventManager::NewMachinePurchased.Remove(this, &BandSystem::UpdateState);
    subscribed_ = false;
}

int BandSystem::StoredState() const {
    const int v = engine::Prefs::GetInt(machineId + "isUnlocked", 0);
    if (v < 0 || v > 2) {
        engine::Debug::Log("BandSystem: " + machineId + "isUnlocked outside 0-2 counts as 0");
        return 0;
    }
    return v;
}

// A start-purchased machine counts as owned once its prerequisite is owned, even before its own
// state is stored. The prerequisite is asked in the same way, so a ring of start-purchased
// machines would recurse without end.
int BandSystem::GetState() const {
    const BandSystem* pre = neededUpgradeToUnlock.get();
    if (startPurchased && (!pre || pre->GetState() == 2)) return 2;
    return StoredState();
}

int BandSystem::GetLevel() const {
    // The size is cast to int before subtracting, so an empty list gives -1 instead of wrapping
    // around. Three prices allow levels 0, 1 and 2.
    return ClampedLevel(machineId + "level", static_cast<int>(priceToUpgrade.size()) - 1);
}

int BandSystem::GetSpeedLevel() const {
    return ClampedLevel(machineId + "speedLevel", static_cast<int>(priceToSpeedUpgrade.size()) - 1);
}

float BandSystem::GetMultiplier() const {
    const MachineAreaGroup* area = _machineAreaGroup.get();
    return area ? area->priceMultiplier : 1.0f;
}

float BandSystem::PriceOf(const std::vector<int>& list, int index) const {
    // An index outside the list costs 0, so callers check the list or the level before charging.
    if (index < 0 || index >= static_cast<int>(list.size())) return 0;
    return static_cast<float>(list[static_cast<std::size_t>(index)]) * GetMultiplier();
}

void BandSystem::Purchase() {
    // Counted only when the stored state really changes, so a start-purchased machine counts once.
    if (StoredState() != 2) {
        // State and count are written before the event because the listeners read both to decide
        // whether they go on sale.
        engine::Prefs::SetInt(machineId + "isUnlocked", 2);
        engine::Prefs::SetInt("purchasedMachineCount", engine::Prefs::GetInt("purchasedMachineCount", 0) + 1);
    }
    EventManager::NewMachinePurchased();
    if (tutorialMachine)
        if (engine::Transform* hand = Tutorial2Hand.get()) hand->gameObject()->SetActive(true);
    // The partner is bought without a charge. Since this machine's state is already stored as 2,
    // two machines naming each other stop after one purchase each.
    if (BandSystem* partner = purchaseTooIfPurchased.get())
        if (partner->StoredState() != 2) partner->Purchase();
    if (isControllerBaseBand)
        if (MachineAreaGroup* area = _machineAreaGroup.get()) area->ChangeSpeed(GetLevel());
    if (isFirstPlacer) SetArmSpeeds(false);
}

void BandSystem::Unlock() {
    // UpdateState calls this for a locked machine and is entered again from here; the stored 1
    // sends that second pass to the on-sale branch.
    engine::Prefs::SetInt(machineId + "isUnlocked", 1);
    UpdateState();
}

// Only the stored value changes. The look stays until the next UpdateState, which may unlock the
// machine again if its conditions hold.
void BandSystem::Lock() { engine::Prefs::SetInt(machineId + "isUnlocked", 0); }

void BandSystem::ShowOnly(engine::GameObject* look) {
    // A null look hides all three objects.
    for (engine::GameObject* go : {lockedObject.get(), unlockedObject.get(), purchasedObject.get()})
        if (go) go->SetActive(go == look);
}

void BandSystem::SetArmSpeeds(bool activeOnly) {
    const int s = GetSpeedLevel();
    // The level itself is the speed: level 3 passes 3.0 to each arm.
    for (AnimatedPart* arm : gameObject()->GetComponentsInChildren<AnimatedPart>(!activeOnly)) arm->SetSpeed(static_cast<float>(s));
}

void BandSystem::UpdateState() {
    const int state = GetState();
    if (state == 2) {
        ShowOnly(purchasedObject.get());
        FactoryManager* f = FactoryManager::instance;
        // The flag is set only when a manager was there to count the area, so a refresh without
        // one leaves the counting to a later refresh.
        if (isAreaPurchaseItem && !OnlyDoUnlockOnce && f) {
            f->IncreaseAreaCount();
            OnlyDoUnlockOnce = true;
        }
        if (f && f->canPlayParticle && !isControllerBaseBand)
            if (engine::ParticleSystem* p = particleUpgrade.get()) {
                p->gameObject()->SetActive(true);
                p->Play();
            }
        if (isFirstPlacer) SetArmSpeeds(false);
        UpdateUi();
    } else if (state == 1) {
        ShowOnly(unlockedObject.get());
        const float price = PriceOf(priceToUpgrade, 0);
        if (engine::Text* label = purchaseText.get()) {
            if (priceToUpgrade.empty() || priceToUpgrade[0] == 0) ShowPrice(label, 0);
            else ShowPrice(label, price);
        }
        if (tutorialMachine)
            if (engine::Transform* hand = Tutorial1Hand.get()) hand->gameObject()->SetActive(true);
    } else {
        ShowOnly(lockedObject.get());
        const BandSystem* pre = neededUpgradeToUnlock.get();
        // A levelToUnlock of 5 is met once the stored Level reaches 4. All three conditions must
        // hold together.
        if (engine::Prefs::GetInt("Level", 0) >= levelToUnlock - 1 &&
            engine::Prefs::GetInt("purchasedMachineCount", 0) >= unlockedCountToPurchase && (!pre || pre->GetState() == 2))
            Unlock();
    }
}

void BandSystem::ShowPrice(engine::Text* label, float price) {
    // The label drops the fraction: 25 at a multiplier of 1.5 is 37.5 and shows 37. Only an exact
    // 0 shows the free text, so 0.5 shows 0.
    const int whole = static_cast<int>(std::trunc(price));
    if (whole == 0 && price == 0) label->SetText(freeString.GetLocalizedString());
    else label->SetText(std::to_string(whole));
    if (engine::Transform* parent = label->transform()->parent())
        if (auto* display = parent->gameObject()->GetComponent<ButtonDisplay>()) {
            display->price = whole;
            display->isMaxed = false;
        }
}

void BandSystem::ShowMax(engine::Text* label) {
    label->SetText(maxString.GetLocalizedString());
    // The display's old price can stay, as isMaxed is tested before it.
    if (engine::Transform* parent = label->transform()->parent())
        if (auto* display = parent->gameObject()->GetComponent<ButtonDisplay>()) display->isMaxed = true;
}

void BandSystem::UpdateUi() {
    const int level = GetLevel();
    if (engine::Text* label = upgradeText.get()) {
        // The top level has no further upgrade, so with three prices level 2 shows the max text;
        // an empty list shows it at level 0.
        if (level < static_cast<int>(priceToUpgrade.size()) - 1) ShowPrice(label, PriceOf(priceToUpgrade, level));
        else ShowMax(label);
    }
    if (engine::Text* label = speedUpgradeText.get()) {
        const int s = GetSpeedLevel();
        if (s >= static_cast<int>(priceToSpeedUpgrade.size()) - 1) ShowMax(label);
        else ShowPrice(label, PriceOf(priceToSpeedUpgrade, s));
    }
}

// False means nothing may be granted: callers return before storing any change. Without a manager
// the purchase is refused, not given away.
bool BandSystem::Charge(float price) {
    FactoryManager* f = FactoryManager::instance;
    if (!f) {
        engine::Debug::Log("BandSystem: no factory wallet; " + machineId + " is not charged");
        return false;
    }
    return f->ChangeMoney(false, price);
}

void BandSystem::PurchaseButtonPressed() {
    // Without this check an empty list would price the machine at 0.
    if (priceToUpgrade.empty()) {
        engine::Debug::Log("BandSystem: " + machineId + " has no purchase price; skipped");
        return;
    }
    if (!Charge(PriceOf(priceToUpgrade, 0))) return;
    Purchase();
    UpgradeEffect();
}

void BandSystem::UpgradeButtonPressed() {
    const int level = GetLevel();
    // Tested before charging, because Upgrade does nothing at the top level and the money would
    // already be spent.
    if (level >= static_cast<int>(priceToUpgrade.size()) - 1) return;
    if (!Charge(PriceOf(priceToUpgrade, level))) return;
    if (tutorialMachine)
        if (engine::Transform* hand = Tutorial2Hand.get()) hand->gameObject()->SetActive(false);
    Upgrade();
    UpgradeEffect();
}

// Takes no payment itself; the button handler charges first.
void BandSystem::Upgrade() {
    const int level = GetLevel();
    if (level < static_cast<int>(priceToUpgrade.size()) - 1) {
        engine::Prefs::SetInt(machineId + "level", level + 1);
        if (isControllerBaseBand)
            if (MachineAreaGroup* area = _machineAreaGroup.get()) area->ChangeSpeed(level + 1);
    }
    UpdateUi();
}

void BandSystem::UpgradeSpeed() {
    // A machine without a speed label has no speed upgrade.
    if (!speedUpgradeText) return;
    const int s = GetSpeedLevel();
    if (s >= static_cast<int>(priceToSpeedUpgrade.size()) - 1) return;
    if (!Charge(PriceOf(priceToSpeedUpgrade, s))) return;
    // Stored before SetArmSpeeds, which reads the level back from Prefs.
    engine::Prefs::SetInt(machineId + "speedLevel", s + 1);
    SetArmSpeeds(true);
    UpgradeEffect();
    UpdateUi();
}

void BandSystem::UpgradeEffect() {
    FactoryManager* f = FactoryManager::instance;
    engine::ParticleSystem* p = particleUpgrade.get();
    if (!f || !f->canPlayParticle || !p) return;
    p->gameObject()->SetActive(true);
    // Stopping and clearing first makes a quick second upgrade restart the burst from the
    // beginning.
    p->Stop();
    p->Clear();
    p->Play();
    engine::Transform* parent = p->transform()->parent();
    // A bounce started during another would take the enlarged scale as its rest size and leave the
    // object too big.
    if (_isScaling || !parent || parent->childCount() == 0) return;
    StartCoroutine(Bounce(parent->GetChild(0)));
}

engine::Routine BandSystem::Bounce(engine::Transform* target) {
    // Grows to 1.1 times the rest scale in 0.25 s and returns in 0.3 s, so the flag blocks new
    // bounces for about 0.55 s.
    _isScaling = true;
    const engine::Vector3 rest = target->localScale();
    co_await engine::DOScale(target, rest * 1.1f, 0.25f);
    co_await engine::DOScale(target, rest, 0.3f);
    _isScaling = false;
}

// ---- ButtonDisplay --------------------------------------------------------------------------------

void ButtonDisplay::OnEnable() {
    passiveColor = engine::Color(0.7f, 0.7f, 0.7f, 1);
    StartCoroutine(Tint());
}

engine::Color ButtonDisplay::TargetColor() const {
    if (isMaxed) return passiveColor;
    return engine::Prefs::GetFloat("CoinF", 0) >= static_cast<float>(price) ? engine::Color(1, 1, 1, 1) : passiveColor;
}

engine::Routine ButtonDisplay::Tint() {
    for (;;) {
        co_await engine::WaitForSeconds(0.1f);
        if (auto* image = gameObject()->GetComponent<engine::Image>()) {
            // A new tween starts about every 0.1 s but lasts 0.2 s, so the unfinished one is
            // removed before it can compete for the colour.
            engine::Tweens::Kill(image);
            engine::DOColor(image, TargetColor(), 0.2f);
        }
    }
}

// ---- FollowWorldPoint -----------------------------------------------------------------------------

void FollowWorldPoint::LateUpdate() {
    engine::Transform* t = target.get();
    engine::Camera* cam = engine::Camera::main();
    auto* rt = gameObject()->GetComponent<engine::RectTransform>();
    if (!t || !cam || !rt) return;
    // Viewport coordinates run from 0 to 1 with 0.5 at the centre: x 0.75 becomes 270, and y 0.5
    // becomes just pixelsAbove.
    const engine::Vector3 vp = cam->WorldToViewportPoint(t->position());
    // Reference pixels from the canvas centre (1080 x 1920).
    rt->SetAnchoredPosition({(vp.x - 0.5f) * 1080.0f, (vp.y - 0.5f) * 1920.0f + pixelsAbove});
}

void LookButtons::LateUpdate() {
    FollowWorldPoint::LateUpdate();
    for (const Entry& e : buttons) {
        engine::GameObject* b = e.button.get();
        engine::GameObject* l = e.look.get();
        if (!b) continue;
        // A look under an inactive ancestor counts as hidden, and so does a missing one. The
        // button's own flag is compared, so SetActive runs only on a change.
        const bool show = l && l->activeInHierarchy();
        if (b->activeSelf() != show) b->SetActive(show);
    }
}
