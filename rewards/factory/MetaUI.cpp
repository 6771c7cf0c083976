/*
 * Runs the idle yard's interface: coin popups, tapping machines, the level-up panel with its
 * tutorials, and the claim for time spent away. IdleManager turns taps into selection, and the
 * panel's animations lock it through selectedLocked. Coins are credited through
 * factorywallet::Apply, after which AdjustMoneyText redraws the label and may open the level-up
 * tutorial. OfflineEarning compares "LAST_LOGIN" with the clock in Start, fixes the claim there,
 * and pays it in ClikcNoThanks. Its Instance holds the level-up tutorial back while the panel is
 * open.
 */
#include "rewards/factory/MetaUI.h"

#include <cmath>
#include <optional>

#include "ads/platform/AdManager.h"
#include "ads/platform/AdName.h"
#include "ads/platform/CallActivity.h"
#include "engine/DateTime.h"
#include "engine/Debug.h"
#include "engine/Ease.h"
#include "engine/Format.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/StoredTime.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/WallClock.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "frame/ObjectPooler.h"
#include "frame/SettingsPopup.h"
#include "frame/UIManager.h"
#include "rewards/factory/FactoryManager.h"
#include "rewards/factory/FactoryText.h"
#include "runner/CoinExplotion.h"

// ---- CoinPopup ----------------------------------------------------------------------------------

void CoinPopup::Create(float x, float y, int amount) {
    // The amount is credited exactly once, either in the fallback below or in Setup, so a caller
    // must not add it as well.
    ObjectPooler* pooler = ObjectPooler::Instance.get();
    engine::GameObject* go = pooler ? pooler->SpawnFromPoolCanvas("MoneyPopUp", {x, y}) : nullptr;
    CoinPopup* popup = go ? go->GetComponent<CoinPopup>() : nullptr;
    if (!popup) {
        // The coins are the player's even when there is nothing to show them with.
        engine::Debug::Log("CoinPopup: no \"MoneyPopUp\" popup; the coins are credited without it");
        factorywallet::Apply(amount);
        if (::UIManager* hub = ::UIManager::Instance.get()) hub->AdjustCoinText();
        if (Meta::UIManager* ui = Meta::UIManager::Instance.get()) ui->AdjustMoneyText();
        return;
    }
    popup->Setup(amount);
}

// Crediting happens here, at the start of the showing, and does not wait for the animation. Alpha
// is set back to 1 because a reused popup ends its last showing faded out, and the colours are
// copied into the fields that Update fades.
void CoinPopup::Setup(int amount) {
    factorywallet::Apply(amount);
    if (::UIManager* hub = ::UIManager::Instance.get()) hub->AdjustCoinText();
    if (Meta::UIManager* ui = Meta::UIManager::Instance.get()) ui->AdjustMoneyText();
    if (engine::Text* t = _moneyText.get()) {
        t->SetText(std::to_string(amount) + "$");
        engine::Color c = t->color();
        c.a = 1;
        t->SetColor(c);
        textColor = c;
    }
    if (engine::Image* i = _moneyImage.get()) {
        engine::Color c = i->color();
        c.a = 1;
        i->SetColor(c);
        moneyColor = c;
    }
    disappearTimer = 0.5f;
    moveVector = {0, 200, 0};
}

void CoinPopup::Update() {
    const float dt = engine::Time::deltaTime();
    if (auto* rt = gameObject()->GetComponent<engine::RectTransform>())
        rt->SetAnchoredPosition(rt->anchoredPosition() + engine::Vector2(moveVector.x, moveVector.y) * dt);
    // The speed shrinks in proportion to itself, so the popup shoots up and settles: at dt 0.02 it
    // loses 16% a frame, from 200 to 168 and so on.
    moveVector -= moveVector * 8.0f * dt;
    disappearTimer -= dt;
    // Full opacity lasts half a second, then alpha drops by 3 a second, so the popup is gone after
    // roughly 0.83 s. The text's alpha decides when to hide, and it counts down even if there is
    // no label.
    if (disappearTimer >= 0) return;
    textColor.a -= 3 * dt;
    moneyColor.a -= 3 * dt;
    if (engine::Text* t = _moneyText.get()) t->SetColor(textColor);
    if (engine::Image* i = _moneyImage.get()) i->SetColor(moneyColor);
    if (textColor.a < 0) gameObject()->SetActive(false);
}

namespace Meta {

// ---- IdleManager --------------------------------------------------------------------------------

void IdleManager::Awake() { Instance = this; }

void IdleManager::Start() { engine::QualitySettings::SetQualityLevel(SettingsPopup::QualityLevel()); }

void IdleManager::Update() {
    // selectedComponent_ tells whether selectedObject may still be used. Once it reads null the
    // plain interface pointer is forgotten too, before a tap could call through it.
    if (!selectedComponent_) {
        selectedObject = nullptr;
        selected = false;
    }
    // selectedLocked is set while the level-up panel grows or shrinks, so a tap cannot change the
    // selection halfway through.
    if (!engine::Input::GetMouseButtonDown(0) || selectedLocked) return;
    // A press that the interface takes does not reach the yard.
    if (engine::EventSystem* es = engine::EventSystem::current(); es && es->IsPointerOverGameObject()) return;
    TapAt(engine::Input::mousePosition());
}

// Tapping a machine selects it, and tapping it again, or tapping a collider that is not
// selectable, deselects it. A ray that meets nothing within 100 units changes nothing.
void IdleManager::TapAt(const engine::Vector3& screenPoint) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(cam->ScreenPointToRay(screenPoint), hit, 100.0f)) return;
    engine::GameObject* go = hit.collider ? hit.collider->gameObject() : nullptr;
    ISelectable* target = go ? go->GetComponent<ISelectable>() : nullptr;
    // The stored pointer counts as the current selection only while its component is still there.
    ISelectable* current = selectedComponent_ ? selectedObject : nullptr;
    if (target && target != current) {
        engine::Debug::Log("Secti");
        selected = true;
        target->Select();
        selectedObject = target;
        selectedComponent_ = dynamic_cast<engine::Component*>(target);
    } else if (current) {
        current->Deselect();
        selectedObject = nullptr;
        selectedComponent_ = nullptr;
        selected = false;
    }
}

// ---- UIManager ----------------------------------------------------------------------------------

void UIManager::Awake() { Instance = this; }

void UIManager::OnDestroy() {
    // A newer manager may already be registered, so Instance is cleared only if it is this one.
    if (Instance.get() == this) Instance = nullptr;
}

void UIManager::Start() {
    if (engine::GameObject* panel = OfflineEarning.get()) panel->SetActive(true);
    StartCoroutine(StartLater());
}

engine::Routine UIManager::StartLater() {
    // The tutorial and the first money text wait a frame, so the offline panel switched on in
    // Start is in place before AdjustMoneyText looks at its Instance.
    co_await engine::NextFrame();
    if (engine::Prefs::GetInt("MetaTutorial", 0) == 0) {
        // Set before AdjustMoneyText runs below, which keeps the level-up tutorial from opening on
        // top of this one. The stored 1 makes it a one-time showing.
        _tutorialOpen = true;
        engine::Prefs::SetInt("MetaTutorial", 1);
        if (engine::GameObject* t = _metaTutorial.get()) t->SetActive(true);
    }
    AdjustMoneyText();
}

void UIManager::AdjustMoneyText() {
    if (engine::Text* t = _coinText.get()) {
        // With the conveyor open the label shows its float wallet, in the form the conveyor writes.
        if (FactoryManager::instance) t->SetText(factorytext::F1(engine::Prefs::GetFloat("CoinF", 0)));
        else t->SetText(std::to_string(engine::Prefs::GetInt("Coin", 0)));
    }
    // The level-up tutorial opens once, and only after the first tutorial has been shown and
    // closed, with no offline panel up and at least 400 coins: 399 does nothing, 400 opens it. As
    // this runs after coin changes, a condition that fails now is tried again later.
    if (engine::Prefs::GetInt("LevelUpTutorial", 0) == 0 && !Meta::OfflineEarning::Instance &&
        engine::Prefs::GetInt("MetaTutorial", 0) == 1 && !_tutorialOpen && engine::Prefs::GetInt("Coin", 0) >= 400) {
        engine::Prefs::SetInt("LevelUpTutorial", 1);
        tutorialLevelUp1 = true;
        if (engine::GameObject* t = levelUpTutorial1.get()) t->SetActive(true);
    }
}

const char* UIManager::TitleOf(int index) {
    switch (index) {
        case 0: return "UPGRADE\nMATERIAL MACHINE";
        case 1: return "UPGRADE\nBULLET MACHINE ";
        case 2: return "UPGRADE\nPACKING MACHINE ";
        case 3: return "UPGRADE\nPOLYGON AREA";
        default: return "";
    }
}

// While locked, IdleManager::Update drops taps. Whoever locks must also arrange the unlock; here
// the end of the panel's tween does it.
void UIManager::SetLocked(bool locked) {
    if (IdleManager* idle = IdleManager::Instance.get()) idle->selectedLocked = locked;
}

void UIManager::OpenLevelUpPanel(engine::Transform* anchor, int index) {
    if (engine::Text* t = _machineText.get()) t->SetText(TitleOf(index));
    engine::GameObject* panel = LevelUpPanelGO.get();
    if (!panel) {
        engine::Debug::Log("Meta.UIManager: no level-up panel; skipped");
        return;
    }
    panel->SetActive(true);
    if (anchor) panel->transform()->SetPosition(anchor->position());
    panel->transform()->SetLocalScale({0, 0, 0});
    SetLocked(true);
    // A closing tween still under way would hide the panel when it finished, so it is killed
    // before the opening one starts. Its unlock may go with it, which is why the new tween unlocks
    // on its own.
    engine::Tweens::Kill(panel->transform());
    engine::Ref<UIManager> self(this);
    engine::DOScale(panel->transform(), 0.9f, 0.5f).SetEase(engine::Ease::OutBack).OnComplete([self] {
        if (UIManager* u = self.get()) u->SetLocked(false);
    });
    // Second step of the level-up tutorial: the hint that pointed to the panel gives way to the
    // one inside it, which ClickButtonUpgrade ends.
    if (tutorialLevelUp1) {
        tutorialLevelUp1 = false;
        tutorialLevelUp2 = true;
        if (engine::GameObject* t = levelUpTutorial1.get()) t->SetActive(false);
        if (engine::GameObject* t = levelUpTutorial2.get()) t->SetActive(true);
    }
}

// The first tutorial is closed even when there is no panel, since AdjustMoneyText waits for
// _tutorialOpen to clear.
void UIManager::CloseLevelUpPanel() {
    if (_tutorialOpen) {
        _tutorialOpen = false;
        if (engine::GameObject* t = _metaTutorial.get()) t->SetActive(false);
    }
    engine::GameObject* panel = LevelUpPanelGO.get();
    if (!panel) return;
    SetLocked(true);
    engine::Tweens::Kill(panel->transform());
    engine::Ref<UIManager> self(this);
    engine::Ref<engine::GameObject> ref(panel);
    // The panel is switched off after it has shrunk, not at once, or the animation would not be
    // seen. Both objects are held as Refs because either may be gone half a second later.
    engine::DOScale(panel->transform(), 0.0f, 0.5f).SetEase(engine::Ease::InOutBack).OnComplete([self, ref] {
        if (UIManager* u = self.get()) u->SetLocked(false);
        if (engine::GameObject* p = ref.get()) p->SetActive(false);
    });
}

// The tutorial step ends on the click itself, whether or not an action is set. An empty
// std::function throws when called, hence the test.
void UIManager::ClickButtonUpgrade() {
    if (tutorialLevelUp2) {
        tutorialLevelUp2 = false;
        if (engine::GameObject* t = levelUpTutorial2.get()) t->SetActive(false);
    }
    if (ClickButtonAction) {
        // The action may replace itself; run a copy.
        std::function<void()> action = ClickButtonAction;
        action();
    }
}

void UIManager::ActiveButton() {
    if (engine::Image* i = _buttonImage.get()) i->SetColor(engine::Color(1, 1, 1, 1));
}

// Only the tint changes; a click still reaches ClickButtonAction, so the action has to decide for
// itself whether the upgrade can be paid.
void UIManager::PassiveButton() {
    if (engine::Image* i = _buttonImage.get()) i->SetColor(engine::Color(0.8962264f, 0.8962264f, 0.8962264f, 1));
}

void UIManager::OpenTutorial() {
    if (engine::GameObject* t = _metaTutorial.get()) t->SetActive(true);
}

void UIManager::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::U) && ZQTOOL::CallActivity::DebugMenu()) {
        factorywallet::Apply(100);
        AdjustMoneyText();
    }
}

void UIManager::OnDisable() { engine::Prefs::SetString("LAST_LOGIN", engine::ToStoredText(engine::WallClock::Now())); }

// Turns a world point into a position measured from the canvas centre. On a 1080 by 1920 canvas,
// viewport (0.75, 0.5) is (810, 960), and taking off half the size gives (270, 0). The fixed size
// serves when the interface has no usable rect; without a camera the centre is returned.
engine::Vector2 UIManager::GetObjectCanvasPos(const engine::Vector3& world) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return {0, 0};
    engine::Vector2 size(1080, 1920);
    if (UIManager* ui = Instance.get())
        if (auto* rt = ui->gameObject()->GetComponent<engine::RectTransform>()) {
            const engine::Rect r = rt->rect();
            if (r.width > 0 && r.height > 0) size = {r.width, r.height};
        }
    const engine::Vector3 vp = cam->WorldToViewportPoint(world);
    return engine::Vector2(vp.x * size.x, vp.y * size.y) - size * 0.5f;
}

// The random point in the circle supplies just a direction: (0.3, 0.4) has length 0.5 and becomes
// (0.6, 0.8), which a radius of 50 turns into an offset of (30, 40). A point almost at the centre
// has no direction and would divide by nearly zero, so the origin is returned.
engine::Vector2 UIManager::RandomPointInAnnulus(const engine::Vector2& origin, float minRadius, float maxRadius) {
    const float radius = engine::Random::Range(minRadius, maxRadius);
    const engine::Vector2 d = engine::Random::insideUnitCircle();
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    if (len <= 0.00001f) return origin;
    return origin + (d / len) * radius;
}

// ---- OfflineEarning -----------------------------------------------------------------------------

namespace {

// How long ago a stored date was, as a difference of absolute times; none when it does not read.
std::optional<engine::TimeSpan> SinceStored(const std::string& text) {
    const auto parsed = engine::DateTime::ParseWithOffset(text);
    if (!parsed) return std::nullopt;
    // The stored offset brings the time to UTC, so 12:00 at +03:00 counts as 09:00 and a change of
    // time zone does not alter the time away. Text without an offset is taken as local time. The
    // result is negative when the stored moment lies ahead of the clock, and Start then treats it
    // as under 30 s.
    const engine::TimeSpan offset = parsed->offset ? *parsed->offset : engine::WallClock::UtcOffset();
    const engine::DateTime utc = parsed->clock - offset;
    const engine::DateTime now = engine::WallClock::UtcNow();
    return engine::TimeSpan::FromTicks(now.Ticks() - utc.Ticks());
}

// Keeps the divisions that use the result from dividing by zero or turning a claim negative.
int SafeDivider(int divider) {
    if (divider > 0) return divider;
    engine::Debug::Log("OfflineEarning: offlineDivider " + std::to_string(divider) + " counts as 1");
    return 1;
}

float StoredRate() {
    const float v = engine::Prefs::GetFloat("PerSecond", 0);
    if (!std::isfinite(v) || v < 0) {
        engine::Debug::Log("OfflineEarning: stored PerSecond is not a rate; it counts as 0");
        return 0;
    }
    return v;
}

engine::Routine OpenExtraFailLater() {
    co_await engine::WaitForSecondsRealtime(1.0f);
    ZQTOOL::AdManager::Instance().OpenAd(ZQTOOL::ADNAME::extra_fail);
}

void StoreNow() { engine::Prefs::SetString("LAST_LOGIN", engine::ToStoredText(engine::WallClock::Now())); }

}  // namespace

void OfflineEarning::OnEnable() {
    Instance = this;
    // ysState is set after the start without harm, as the routine first reads it a second later.
    StartCoroutine(MessageAdLater());
    ysState = true;
}

engine::Routine OfflineEarning::MessageAdLater() {
    co_await engine::WaitForSecondsRealtime(1.0f);
    // A panel closed within that second has cleared ysState, so the ad does not appear after its
    // panel has gone.
    if (ysState) factoryads::SetMessageAd(true);
}

void OfflineEarning::OnDisable() {
    if (Instance.get() == this) Instance = nullptr;
    factoryads::SetMessageAd(false);
    ysState = false;
}

void OfflineEarning::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

// The best rate per second cut down for time away: 12 with a divider of 4 gives 3. Start uses it
// to see whether there is anything to claim.
float OfflineEarning::GetTotalMachine() const {
    const float rate = StoredRate();
    engine::Debug::Log("per sec / " + engine::ToText(rate));
    const float out = rate / static_cast<float>(SafeDivider(offlineDivider));
    engine::Debug::Log("per sec / " + engine::ToText(out));
    return out;
}

void OfflineEarning::ShowSpeedUpButton() {
    FactoryManager* f = FactoryManager::instance;
    engine::GameObject* b = f ? f->rewardedButton.get() : nullptr;
    if (b) b->SetActive(true);
    else engine::Debug::Log("OfflineEarning: no speed-up button; skipped");
}

// Settles once whether the panel has something to offer. No readable date or under 30 s away hides
// it, and so does a rate of 0; otherwise it scales in and the claim is fixed. `since` is taken
// before "LAST_LOGIN" is overwritten, so the new stamp does not shorten the time being paid.
void OfflineEarning::Start() {
    const std::optional<engine::TimeSpan> since =
        engine::Prefs::HasKey("LAST_LOGIN") ? SinceStored(engine::Prefs::GetString("LAST_LOGIN")) : std::nullopt;
    if (engine::Text* t = _normalCoinText.get()) t->SetText(factorytext::F1(0));
    if (!since) {
        if (engine::Prefs::HasKey("LAST_LOGIN")) engine::Debug::Log("OfflineEarning: LAST_LOGIN does not read; it counts as absent");
        // Gives the next visit a date to count from; this one has nothing to measure.
        StoreNow();
        gameObject()->SetActive(false);
        return;
    }
    const double seconds = since->TotalSeconds();
    const float rate = GetTotalMachine();
    auto scaleIn = [this] {
        transform()->SetLocalScale({0, 0, 0});
        engine::DOScale(transform(), 1.0f, 0.2f).SetEase(engine::Ease::Linear);
    };
    if (seconds < 30) {
        StoreNow();
        gameObject()->SetActive(false);
        ShowSpeedUpButton();
    } else {
        // `check` decides only whether there is anything to pay. Its factors never reach the
        // player, as the amount is worked out separately at the end.
        double check = 0;
        if (seconds > 60) {
            scaleIn();
            const double minutes = since->TotalMinutes();
            check = static_cast<double>(rate) * (minutes < 30 ? minutes * 50 : 700);
        } else {
            scaleIn();
            check = static_cast<double>(rate) * since->Seconds();
        }
        if (check == 0) {
            gameObject()->SetActive(false);
            ShowSpeedUpButton();
            return;
        }
        // Stamped as soon as a claim is granted, so the same time away is not counted again at the
        // next start.
        StoreNow();
    }
    // Pay stops growing after 1200 s. At a best rate of 6 with a divider of 2, ten minutes away
    // give 1800 and three hours give 3600, the same as twenty minutes.
    const double paidSeconds = seconds < 1200 ? seconds : 1200;
    _claimNormalCount = static_cast<float>(static_cast<double>(StoredRate()) * paidSeconds / SafeDivider(offlineDivider));
    if (engine::Text* t = _normalCoinText.get()) t->SetText(factorytext::F1(_claimNormalCount));
}

// Pays the claim and queues what follows it, the offer and the interstitial, but does not close
// the panel; Finito does that.
void OfflineEarning::ClikcNoThanks() {
    if (CoinExplotion* burst = CoinExplotion::Instance.get()) {
        // Only whole coins are paid, so 37.8 gives 37. The range is checked before the cast, as a
        // double beyond the int range has no defined result.
        const double whole = std::trunc(static_cast<double>(_claimNormalCount));
        burst->AddMoneyExplotion(whole > 2147483647.0 ? 2147483647 : (whole < 0 ? 0 : static_cast<int>(whole)));
    } else {
        engine::Debug::Log("OfflineEarning: no coin burst; the claim is skipped");
    }
    FactoryManager* f = FactoryManager::instance;
    if (f) f->ShowOfferV();
    // The interstitial's wait lives with the hall, so hiding the panel does not cancel it.
    engine::Component* owner = f ? static_cast<engine::Component*>(f) : this;
    owner->StartCoroutine(OpenExtraFailLater());
}

// The panel is switched off after shrinking for 0.2 s. That runs OnDisable, which takes the
// message ad down and clears Instance, so AdjustMoneyText may open the level-up tutorial from then
// on.
void OfflineEarning::Finito() {
    engine::Ref<engine::GameObject> self(gameObject());
    engine::DOScale(transform(), 0.0f, 0.2f).SetEase(engine::Ease::Linear).OnComplete([self] {
        if (engine::GameObject* go = self.get()) go->SetActive(false);
    });
}

}  // namespace Meta
