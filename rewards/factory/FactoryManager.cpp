/*
 * Keeps the conveyor factory's coins in two stored values, the float "CoinF" and its whole part
 * "Coin", and rewrites both on each successful ChangeMoney. AddMoney feeds that wallet and a
 * tally, which PerSecond turns once a second into the shown rate and the stored best rate that
 * offline pay is based on. A rewarded video raises currentExtraSpeed, and Countdown puts it back;
 * both announce the change through UpdateSpeeds. The camera reaches the manager through `instance`
 * to learn how far it may travel. OnEnable has to rebuild "CoinF" before anything is earned, and
 * OnDisable stamps the time that the offline panel later measures from.
 */
#include "rewards/factory/FactoryManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ads/AdManager.h"
#include "ads/platform/CallActivity.h"
#include "engine/Debug.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/StoredTime.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/WallClock.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "frame/EventManager.h"
#include "frame/KelmoValuesManager.h"
#include "frame/PoolObject.h"
#include "platform/publisher/Analytics.h"

namespace {

constexpr double kSpendFloor = 0;
constexpr double kSpendCeiling = 1'000'000'000;

// The whole part of the float wallet. The wallet is stored as a float, so a sum such as 11.6 + 0.4
// reads back a hair under 12; a tolerance well below the shown tenths keeps whole sums whole.
int SaturatedInt(double value) {
    // NaN and minus infinity give 0, plus infinity gives the largest int.
    if (!std::isfinite(value)) return value > 0 ? std::numeric_limits<int>::max() : 0;
    constexpr double kTolerance = 1e-3;
    // The tolerance pushes away from zero before the cut: 11.9996 becomes 12.0006 and gives 12,
    // while 11.9 still gives 11. The limits are compared as doubles before the cast, because
    // casting a double outside the int range is undefined.
    const double t = std::trunc(value + (value >= 0 ? kTolerance : -kTolerance));
    if (t >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (t <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(t);
}

// "PerSecond" as a usable rate: bad stored values count as none.
float StoredBestRate() {
    const float v = engine::Prefs::GetFloat("PerSecond", 0);
    if (!std::isfinite(v) || v < 0) {
        engine::Debug::Log("FactoryManager: stored PerSecond is not a rate; it counts as 0");
        return 0;
    }
    return v;
}

}  // namespace

void FactoryManager::Awake() { instance = this; }

void FactoryManager::OnEnable() {
    instance = this;
    startCoin = engine::Prefs::GetInt("Coin", 0);
    _camera = engine::Camera::main();
    if (PoolObject* pool = moneyPool.get()) pool->SpawnPool();
    if (PoolObject* pool = platePool.get()) pool->SpawnPool();
    // "CoinF" is rebuilt from "Coin" on each enable, so coins moved while the factory was closed
    // count and an old fraction is dropped: a stored 120.7 with "Coin" at 120 starts again at 120.
    // It comes before the offline panel is switched on, because a claim is added on top of
    // "CoinF".
    engine::Prefs::SetFloat("CoinF", static_cast<float>(engine::Prefs::GetInt("Coin", 0)));
    if (engine::Text* t = coinText.get()) t->SetText(factorytext::Plain(engine::Prefs::GetFloat("CoinF", 0)));
    if (engine::GameObject* panel = offlineMoney.get()) panel->SetActive(true);
    canPlayParticle = false;
    StartCoroutine(PerSecond());
    Invoke("CanPlayParticle", [this] { canPlayParticle = true; }, 1.0f);
    publisher::Analytics::DesignEvent("Factory_Enter");
    // The event goes out 0.1 s later, not from inside OnEnable, so its listeners run after the
    // setup here has finished.
    Invoke("RecheckMachines", [] { EventManager::NewMachinePurchased(); }, 0.1f);
    if (engine::GameObject* b = rewardedButton.get()) b->SetActive(false);
}

void FactoryManager::Update() {
    time += engine::Time::deltaTime();
    if (engine::Input::GetKey(engine::KeyCode::U) && ZQTOOL::CallActivity::DebugMenu()) ChangeMoney(true, 500);
}

void FactoryManager::OnDisable() {
    // Another manager may have taken `instance` by now, so it is cleared only while it still
    // points here. From then on factorywallet::Apply moves "Coin" alone.
    if (instance == this) instance = nullptr;
    endCoin = engine::Prefs::GetInt("Coin", 0);
    const std::string level = "Level" + std::to_string(engine::Prefs::GetInt("Level", 0));
    auto send = [&](const char* what, double score) {
        publisher::Analytics::DesignEvent(
            "Factory", publisher::DesignDimensions(level, std::string(what), std::nullopt, std::nullopt, std::nullopt, score));
    };
    send("StartCoin", startCoin);
    send("EndCoin", endCoin);
    // Subtracted as doubles, since the difference of two ints can overflow an int.
    send("EarnedCoin", static_cast<double>(endCoin) - static_cast<double>(startCoin));
    send("Duration", time);
    engine::Debug::Log("Last login setledi");
    engine::Prefs::SetString("LAST_LOGIN", engine::ToStoredText(engine::WallClock::Now()));
}

void FactoryManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// "CoinF" leads and "Coin" follows as its whole part: 100.75 plus 0.5 stores 101.25 and 101. A
// caller that changes "Coin" alone while the factory is open would lose that change at the next
// call here. The sums are made in double, so large wallets lose precision only when stored.
bool FactoryManager::ChangeMoney(bool isAdding, float amount) {
    if (!std::isfinite(amount)) {
        engine::Debug::LogWarning("FactoryManager: a non-finite amount is ignored");
        return false;
    }
    double f = static_cast<double>(engine::Prefs::GetFloat("CoinF", 0));
    if (!std::isfinite(f)) f = 0;
    if (isAdding) {
        const double sum = f + static_cast<double>(amount);
        engine::Prefs::SetInt("Coin", SaturatedInt(sum));
        engine::Prefs::SetFloat("CoinF", static_cast<float>(sum));
    } else {
        // The full amount is tested, but its whole part is taken: from 12.5 a spend of 7.9 leaves
        // 5.5, while a spend of 12.9 is refused. Leaving here keeps both stored values and the
        // label as they were.
        if (static_cast<double>(amount) > f) return false;
        const double left = std::clamp(f - std::trunc(static_cast<double>(amount)), kSpendFloor, kSpendCeiling);
        engine::Prefs::SetFloat("CoinF", static_cast<float>(left));
        engine::Prefs::SetInt("Coin", SaturatedInt(left));
    }
    ShowCoinF();
    return true;
}

void FactoryManager::ShowCoinF() {
    if (engine::Text* t = coinText.get()) t->SetText(factorytext::F1(engine::Prefs::GetFloat("CoinF", 0)));
}

// The coins are tallied and credited before a popup is looked for, so an exhausted pool costs the
// player just the floating text. perSecMoney grows until PerSecond copies and clears it.
void FactoryManager::AddMoney(const engine::Vector3& position, float money) {
    perSecMoney += money;
    ChangeMoney(true, money);
    PoolObject* pool = moneyPool.get();
    engine::GameObject* popup = pool ? pool->GetNonActive() : nullptr;
    if (!popup) return;
    popup->SetActive(true);
    if (NewMoneyUi* ui = popup->GetComponent<NewMoneyUi>()) ui->NewMoneyAdded(position, money);
}

// Button 0 is shown on each call together with the button of the new count: the first area shows 0
// and 1, the second 0 and 2. A count past the list is logged, and areaCount still goes up.
void FactoryManager::IncreaseAreaCount() {
    ++areaCount;
    auto show = [this](int index) {
        if (index >= 0 && index < static_cast<int>(bulletButtons.size())) {
            if (engine::GameObject* b = bulletButtons[static_cast<std::size_t>(index)].get()) b->SetActive(true);
        } else {
            engine::Debug::Log("FactoryManager: no area button " + std::to_string(index) + "; skipped");
        }
    };
    show(0);
    show(areaCount);
}

// The far corner of the area the camera may visit. With three points, a count of 0 gives the first
// and a count of 5 the last; with no points at all the starting point stands in, which leaves the
// camera no room to move.
engine::Vector3 FactoryManager::GetEndingPoint() const {
    if (endingPoints.empty()) {
        engine::Transform* s = startingAreaPoint.get();
        return s ? s->position() : engine::Vector3(0, 0, 0);
    }
    std::size_t i = static_cast<std::size_t>(std::max(areaCount, 0));
    if (i >= endingPoints.size()) {
        engine::Debug::Log("FactoryManager: area count beyond the ending points; the last is used");
        i = endingPoints.size() - 1;
    }
    engine::Transform* t = endingPoints[i].get();
    return t ? t->position() : engine::Vector3(0, 0, 0);
}

void FactoryManager::UpdateSpeeds() { EventManager::SpeedChanged(); }

void FactoryManager::ShowOfferV() {
    // A pending offer is dropped first, so repeated calls restart the five seconds and do not
    // stack offers.
    StopCoroutine(offer_);
    offer_ = StartCoroutine(OfferLater());
}

// The objects are looked up after the wait, because any of them may have gone in the meantime.
engine::Routine FactoryManager::OfferLater() {
    co_await engine::WaitForSeconds(5.0f);
    if (engine::GameObject* o = offerObject.get()) o->SetActive(true);
    factoryads::SetMessageAd(true);
    if (engine::GameObject* b = rewardedButton.get()) b->SetActive(true);
}

// The rewarded button stays visible, so the speed-up can still be taken after the offer is closed.
void FactoryManager::CloseOffer() {
    factoryads::SetMessageAd(false);
    if (engine::GameObject* o = offerObject.get()) o->SetActive(false);
}

void FactoryManager::MoveToArea(int index) {
    if (movePoints.empty() || index < 0) {
        engine::Debug::Log("FactoryManager: no camera position for area " + std::to_string(index) + "; skipped");
        return;
    }
    std::size_t i = static_cast<std::size_t>(index);
    // An index past the list goes to the last position. The empty list was turned away above,
    // where size() - 1 would wrap around.
    if (i >= movePoints.size()) i = movePoints.size() - 1;
    engine::Transform* point = movePoints[i].get();
    engine::Camera* cam = _camera.get();
    if (!point || !cam) return;
    engine::DOMove(cam->transform(), point->position(), 0.2f);
}

void FactoryManager::RewardButtonClicked() {
    AdManager* ads = AdManager::Instance.get();
    if (!ads) {
        engine::Debug::Log("FactoryManager: no ad manager; the speed-up video is skipped");
        return;
    }
    // The video can end after this manager is gone, so the callback holds a Ref and checks it, not
    // a bare `this`.
    engine::Ref<FactoryManager> self(this);
    ads->CallRewarded("FactorySpeedUp", [self] {
        if (FactoryManager* f = self.get()) f->RewardTaken();
    });
}

// currentExtraSpeed has to be set before UpdateSpeeds, since the event carries no value of its
// own. The button is blocked until Countdown ends, which keeps a second video from being started
// during the boost.
void FactoryManager::RewardTaken() {
    if (engine::GameObject* b = rewardedButton.get())
        if (auto* button = b->GetComponent<engine::Button>()) button->SetInteractable(false);
    currentExtraSpeed = extraSpeedValue;
    UpdateSpeeds();
    engine::Prefs::SetString("purchaseDateFactoryReward", engine::ToStoredText(engine::WallClock::Now()));
    // An older countdown would set the speed back to 1 in the middle of the new boost, so it is
    // stopped before a fresh one starts.
    StopCoroutine(countdown_);
    countdown_ = StartCoroutine(Countdown());
}

// Counts down from `second` in a local, so each start begins at the full time: 60 is shown, then
// 59, and after sixty waits the 0 branch restores speed, labels and button. A start value of 0 or
// less goes straight to that branch. The labels are fetched again on each pass because they may
// vanish during a wait.
engine::Routine FactoryManager::Countdown() {
    int s = second;
    for (;;) {
        engine::Text* left = remainingSecondsButtonString.target.get();
        engine::Text* normal = buttonText.get();
        if (s <= 0) {
            if (left) left->gameObject()->SetActive(false);
            if (normal) normal->gameObject()->SetActive(true);
            currentExtraSpeed = 1;
            UpdateSpeeds();
            if (engine::GameObject* b = rewardedButton.get())
                if (auto* button = b->GetComponent<engine::Button>()) button->SetInteractable(true);
            co_return;
        }
        if (left) left->gameObject()->SetActive(true);
        if (normal) normal->gameObject()->SetActive(false);
        remainingSecondsButtonString.arguments = {std::to_string(s)};
        remainingSecondsButtonString.RefreshString();
        co_await engine::WaitForSeconds(1.0f);
        --s;
        remainingSecondsButtonString.arguments = {std::to_string(s)};
        remainingSecondsButtonString.RefreshString();
    }
}

engine::Routine FactoryManager::PerSecond() {
    for (;;) {
        co_await engine::WaitForSeconds(1.0f);
        perSecString.arguments.resize(1);
        lastPerSecMoney = perSecMoney;
        // A boosted second never counts as the best rate, since offline pay would then be based on
        // a speed the player had for a minute. 1.01 leaves room for rounding around the normal
        // speed of 1. A bad stored value reads as 0, so the next unboosted second replaces it.
        if (perSecMoney >= StoredBestRate() && currentExtraSpeed <= 1.01f)
            engine::Prefs::SetFloat("PerSecond", lastPerSecMoney);
        perSecMoney = 0;
        // lastPerSecMoney is what this formats, so it must already hold the finished second;
        // perSecMoney is back at 0 by now.
        perSecString.arguments[0] = MoneyPerSecString();
        perSecString.RefreshString();
    }
}

void FactoryManager::GoRunner() {
    AdManager* ads = AdManager::Instance.get();
    if (KelmoValuesManager::IsOnFactoryExit() && ads && ads->CanShowInterstitial()) ads->TryShowInterstitial("FactoryExit");
    // Tweens are stopped before the scene is replaced, so none goes on working on objects of the
    // old one. The ad above is optional; the scene loads either way.
    engine::Tweens::KillAll();
    engine::SceneManager::LoadScene("BaseLevel");
}

// ---- NewMoneyUi -----------------------------------------------------------------------------------

void NewMoneyUi::NewMoneyAdded(const engine::Vector3& position, float money) {
    engine::WorldText* text = moneyText.get();
    if (!text) return;
    engine::Transform* tt = text->transform();
    // Popups are reused, so tweens of an earlier showing are ended first. The rise belongs to the
    // transform and the fade to the text, hence two kills; a leftover fade would dim or hide the
    // new amount.
    engine::Tweens::Kill(tt);
    engine::Tweens::Kill(text);
    tt->SetLocalPosition({0, 0, 0});
    engine::Color c = text->color;
    c.a = 1;
    text->color = c;
    transform()->SetPosition(position);
    transform()->SetLocalEulerAngles({30, 41, 0});
    text->SetText("+" + factorytext::Plain(money));
    engine::DOLocalMoveY(tt, 0.9f, 1.8f);
    engine::Ref<engine::WorldText> ref(text);
    engine::Ref<engine::GameObject> self(gameObject());
    // The fade lasts as long as the rise, 1.8 s. Its end switches the popup off, which lets the
    // pool's GetNonActive hand it out again.
    engine::Tweens::Value(text, 1.0f, 0.0f, 1.8f, [ref](float a) {
        if (engine::WorldText* w = ref.get()) w->color.a = a;
    }).OnComplete([self] {
        if (engine::GameObject* go = self.get()) go->SetActive(false);
    });
}

// ---- FactoryCamera --------------------------------------------------------------------------------

engine::Vector3 FactoryCamera::DragTarget(const engine::Vector3& start, const engine::Vector3& current, float dt) const {
    // Start minus current makes the view follow the finger like a pulled sheet: 50 units to the
    // right at speed 2 and dt 0.02 move the rig 2 to the left. Screen y becomes ground z, and
    // height is left alone.
    engine::Vector3 move((start.x - current.x) * dragSpeed * dt, 0, (start.y - current.y) * dragSpeed * dt);
    if (engine::Camera* cam = engine::Camera::main()) {
        // Turning by yaw alone keeps the move level however far the camera is tilted down.
        const float yaw = cam->transform()->eulerAngles().y;
        move = engine::EulerToQuaternion({0, yaw, 0}) * move;
    }
    engine::Vector3 target = transform()->position() + move;
    FactoryManager* f = FactoryManager::instance;
    engine::Transform* s = f ? f->startingAreaPoint.get() : nullptr;
    if (s) {
        const engine::Vector3 lo = s->position();
        const engine::Vector3 hi = f->GetEndingPoint();
        // std::clamp needs its lower bound first, and the ending point may lie on either side of
        // the start, so the two corners are sorted per axis. Without a manager or a starting point
        // the target is not limited.
        target.x = std::clamp(target.x, std::min(lo.x, hi.x), std::max(lo.x, hi.x));
        target.z = std::clamp(target.z, std::min(lo.z, hi.z), std::max(lo.z, hi.z));
    }
    return target;
}

// Each frame covers 65% of the way to its target, so a target 2 away moves the rig 1.3. The start
// point then moves up to the current one, so the next frame measures only new finger movement.
// Release is tested after press, so a tap within one frame leaves no drag running.
void FactoryCamera::Update() {
    if (engine::Input::GetMouseButtonDown(0)) {
        isDragging = true;
        dragStartPosition = engine::Input::mousePosition();
    }
    if (engine::Input::GetMouseButtonUp(0)) isDragging = false;
    if (!isDragging) return;
    dragCurrentPosition = engine::Input::mousePosition();
    const engine::Vector3 target = DragTarget(dragStartPosition, dragCurrentPosition, engine::Time::deltaTime());
    const engine::Vector3 here = transform()->position();
    transform()->SetPosition(here + (target - here) * 0.65f);
    dragStartPosition = dragCurrentPosition;
}

// ---- FactoryTutorial ------------------------------------------------------------------------------

void FactoryTutorial::OnEnable() {
    tutorialEnded = engine::Prefs::GetInt("FactoryTutorialEnded", 0) == 1;
    if (tutorialEnded) gameObject()->SetActive(false);
}

// isInside follows the pointer enter and exit handlers, so a release elsewhere does not end the
// hint. The stored 1 makes OnEnable hide it on later visits.
void FactoryTutorial::Update() {
    if (isInside && engine::Input::GetMouseButtonUp(0)) {
        engine::Prefs::SetInt("FactoryTutorialEnded", 1);
        tutorialEnded = true;
        gameObject()->SetActive(false);
    }
}
