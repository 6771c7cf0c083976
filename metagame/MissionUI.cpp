/*
 * Draws one mission and decides which of its skip and replace buttons to offer. Assigning a
 * mission leads to OnMissionChanged, which redraws from the new mission or clears the view for a
 * null one; the progression display also follows that mission's change event and animates towards
 * the new value. The button component sets prices first, then asks the currency buttons whether
 * they can be used, and only then shows or hides all four. A press only raises events, so carrying
 * out the skip or replacement is up to the listeners. The rest sends reward amounts to a wallet
 * and builds the analytics texts.
 */
#include "metagame/MissionUI.h"

#include <cmath>

#include "ads/PeloraProxy.h"
#include "engine/Debug.h"
#include "engine/Ease.h"
#include "engine/Format.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"
#include "metagame/GameInfo.h"
#include "metagame/MetaServices.h"

namespace VorlaGames::Internal::MetaSystems {

// ---- wallet handler --------------------------------------------------------------------------

void SendCurrencyToWallet::Get(engine::Object* source, const std::shared_ptr<CurrencyData>& currency, int amount) {
    // Without a currency there is nothing to credit, so the amount is dropped with a warning.
    if (!currency) {
        engine::Debug::LogWarning("SendCurrencyToWallet: no currency");
        return;
    }
    WalletManager* manager = WalletManager::Instance.get();
    CurrencyWallet* wallet = manager ? manager->GetWallet(currency.get()) : nullptr;
    // The wallet must exist, be marked visible and be active along with its parents. Failing any
    // of these the amount is credited directly, so the reward does not depend on what is on
    // screen.
    if (!wallet || !manager->IsWalletVisible(currency.get()) || !wallet->gameObject()->activeInHierarchy()) {
        currency->Add(amount);
        return;
    }
    // Default start point, (540, 960) on a 1080 x 1920 screen. It stands when the source is null,
    // is neither a component nor a game object, or has no RectTransform.
    engine::Vector2 point(engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f);
    engine::RectTransform* rt = nullptr;
    if (auto* c = dynamic_cast<engine::Component*>(source)) rt = c->gameObject()->GetComponent<engine::RectTransform>();
    else if (auto* go = dynamic_cast<engine::GameObject*>(source)) rt = go->GetComponent<engine::RectTransform>();
    if (rt) point = rt->GetScreenRect().center();
    wallet->SendCurrency(amount, point, engine::Ease::OutBack, engine::Ease::OutQuad, engine::Ease::InQuad);
}

// ---- displays --------------------------------------------------------------------------------

void UIMissionInfoDisplay::OnMissionChanged(const MissionPtr&, const MissionPtr& mission) {
    if (engine::Text* t = missionName.get()) t->SetText(mission ? mission->Name() : std::string());
    if (engine::Image* i = icon.get()) {
        // The whole icon object is switched off when there is no icon, so the previous mission's
        // picture does not linger.
        const bool has = mission && !mission->Icon().empty();
        i->gameObject()->SetActive(has);
        if (has) i->sprite = mission->Icon();
    }
}

void UIMissionRewardDisplay::OnMissionChanged(const MissionPtr&, const MissionPtr& mission) {
    if (engine::Image* i = icon.get()) {
        // Both the mission and its reward type may be null; either case leaves an empty sprite
        // name.
        MissionReward* r = mission ? mission->RewardType() : nullptr;
        i->sprite = r ? r->Icon() : std::string();
    }
    if (engine::Text* t = amount.get()) {
        const int reward = mission ? mission->Reward() : 0;
        t->SetText(std::to_string(reward));
        // Hides only an amount of exactly 1, and only with the flag set. No mission counts as 0,
        // so the text then shows "0".
        t->gameObject()->SetActive(!(hideAmountIfOne && reward == 1));
    }
}

// Read back from the widget instead of a stored number, so an animation cut short is continued
// from what the player sees. A missing widget reads as 0.
float UIMissionProgressionDisplay::DisplayedValue() const {
    if (mode == Mode::Slider) return slider ? slider->value() : 0.0f;
    return gauge ? gauge->fillAmount() : 0.0f;
}

void UIMissionProgressionDisplay::SetValue(float v) {
    if (mode == Mode::Slider) {
        // Set without notifying, so animation steps do not look like user input to the slider's
        // listeners.
        if (engine::Slider* s = slider.get()) s->SetValueWithoutNotify(v);
    } else if (engine::Image* g = gauge.get()) {
        g->SetFillAmount(v);
    }
}

// Raises one of the two events on each call, even if the state has not changed, so listeners must
// tolerate repeats. No mission counts as not completed.
void UIMissionProgressionDisplay::RaiseState() {
    if (_mission && _mission->IsCompleted()) onCompleted.Invoke();
    else onNotCompleted.Invoke();
}

void UIMissionProgressionDisplay::OnMissionChanged(const MissionPtr& previous, const MissionPtr& mission) {
    // Stopped first, or a running animation would go on writing the old mission's value over the
    // new one. The new value is set at once, without animating between two unrelated missions.
    StopCoroutine(animation_);
    // Removing before adding also keeps a single subscription when the same mission is assigned
    // again.
    if (previous) previous->ProgressionChanged.Remove(this, &UIMissionProgressionDisplay::OnProgressionChanged);
    if (mission) mission->ProgressionChanged.Add(this, &UIMissionProgressionDisplay::OnProgressionChanged);
    SetValue(mission ? mission->ProgressionAmount() : 0.0f);
    if (engine::Text* t = progressionText.get()) t->SetText(mission ? mission->ProgressionInfo() : std::string());
    RaiseState();
}

void UIMissionProgressionDisplay::OnProgressionChanged(IMission*) {
    if (!_mission) return;
    // Only one routine may drive the gauge; two would write competing values each frame.
    StopCoroutine(animation_);
    const float target = _mission->ProgressionAmount();
    // An inactive object takes the target directly. The text shows the final state at once in both
    // cases, while the gauge catches up.
    if (gameObject()->activeInHierarchy()) animation_ = StartCoroutine(Animate(DisplayedValue(), target));
    else SetValue(target);
    if (engine::Text* t = progressionText.get()) t->SetText(_mission->ProgressionInfo());
    RaiseState();
}

engine::Routine UIMissionProgressionDisplay::Animate(float from, float to) {
    float t = 0;
    while (t < AnimationDuration) {
        co_await engine::NextFrame();
        t += engine::Time::deltaTime();
        // Capped at 1 so a long frame cannot overshoot; the last step then writes the target
        // itself, free of rounding error.
        const float p = std::min(t / AnimationDuration, 1.0f);
        const float eased = 1.0f - std::pow(1.0f - p, 4.0f);
        SetValue(p >= 1 ? to : from + (to - from) * eased);
    }
}

void UIMissionProgressionDisplay::OnDestroy() {
    // The mission can outlive this display and must not call back into it.
    if (_mission) _mission->ProgressionChanged.Remove(this, &UIMissionProgressionDisplay::OnProgressionChanged);
    StopCoroutine(animation_);
}

// ---- settings --------------------------------------------------------------------------------

int RemainingCost(float progress, int cost) {
    // nearbyint follows the current rounding mode, by default halves to even: at progress 0.5 a
    // cost of 5 gives 2.5 and so 2, while 7 gives 3.5 and so 4.
    const double v = std::nearbyint((1.0 - static_cast<double>(progress)) * cost);
    // A NaN or infinite progress ends up here and costs 0.
    if (!std::isfinite(v)) return 0;
    // Converting a double outside the int range is undefined, so the value is clamped to that
    // range before the cast.
    return static_cast<int>(std::clamp(v, -2147483648.0, 2147483647.0));
}

namespace {
// Any mode other than Replace is reported as "Skip".
std::string ActionName(MissionSkipMode action) { return action == MissionSkipMode::Replace ? "Replace" : "Skip"; }
// Falls back to level 1 while the services are not initialised or offer no game info.
int Level() {
    IGameInfo* info = MetaServices::IsInitialized() ? MetaServices::GameInfo() : nullptr;
    return info ? info->CurrentLevel() : 1;
}
void Send(const std::string& text) { PeloraExtension::PeloraProxy::Instance().TrackDesignEvent(text, 0); }
}  // namespace

// The group is joined to the id with an underscore, so the text has four colon-separated parts
// either way: "Missions:Skip:Jump:Level_4", or "Missions:Skip:Jump_Daily:Level_4" with group
// Daily.
std::string MissionSettings::AnalyticsText(const std::string& action, const IMission& mission) {
    if (mission.Group().empty()) return engine::Format("{0}:{1}:{2}:Level_{3}", "Missions", action, mission.Id(), Level());
    return engine::Format("{0}:{1}:{2}_{3}:Level_{4}", "Missions", action, mission.Id(), mission.Group(), Level());
}

std::string MissionSettings::AnalyticsCurrencyText(const std::string& action, const CurrencyData* currency, int cost,
                                                   const IMission& mission) {
    // A null currency is reported by the word "null". With Coins at 50 the text reads
    // "Missions:Skip_Coins:50:Jump:Level_4", one part more than the plain form.
    const std::string name = currency ? currency->name() : std::string("null");
    if (mission.Group().empty())
        return engine::Format("{0}:{1}_{2}:{3}:{4}:Level_{5}", "Missions", action, name, cost, mission.Id(), Level());
    return engine::Format("{0}:{1}_{2}:{3}:{4}_{5}:Level_{6}", "Missions", action, name, cost, mission.Id(), mission.Group(),
                          Level());
}

void MissionSettings::Analytics(MissionSkipMode action, const IMission& m) { Send(AnalyticsText(ActionName(action), m)); }
void MissionSettings::AnalyticsRV(MissionSkipMode action, const IMission& m) {
    // The suffix sits inside the action part, as in "Skip_RV", so the number of parts does not
    // change.
    Send(AnalyticsText(ActionName(action) + "_RV", m));
}
void MissionSettings::AnalyticsCurrency(MissionSkipMode action, const CurrencyData* currency, int cost, const IMission& m) {
    Send(AnalyticsCurrencyText(ActionName(action), currency, cost, m));
}

// ---- skip and replace ------------------------------------------------------------------------

void UIMissionSkipAndReplaceButtons::Awake() {
    // Each of the four buttons is optional; one that is not assigned is passed over here and in
    // every refresh.
    if (UIUseCurrencyButton* b = skipWithCurrencyButton.get()) {
        b->UsabilityChanged.Add(this, &UIMissionSkipAndReplaceButtons::OnUsabilityChanged);
        b->onUsed.Add(this, &UIMissionSkipAndReplaceButtons::OnSkipCurrency);
    }
    if (UIUseCurrencyButton* b = replaceWithCurrencyButton.get()) {
        b->UsabilityChanged.Add(this, &UIMissionSkipAndReplaceButtons::OnUsabilityChanged);
        b->onUsed.Add(this, &UIMissionSkipAndReplaceButtons::OnReplaceCurrency);
    }
    if (UIRewardVideoButton* b = skipWithRvButton.get())
        b->onRewardedVideoAdRewardedCallback.Add(this, &UIMissionSkipAndReplaceButtons::OnSkipRv);
    if (UIRewardVideoButton* b = replaceWithRvButton.get())
        b->onRewardedVideoAdRewardedCallback.Add(this, &UIMissionSkipAndReplaceButtons::OnReplaceRv);
}

void UIMissionSkipAndReplaceButtons::OnDestroy() {
    if (UIUseCurrencyButton* b = skipWithCurrencyButton.get()) {
        b->UsabilityChanged.Remove(this, &UIMissionSkipAndReplaceButtons::OnUsabilityChanged);
        b->onUsed.Remove(this, &UIMissionSkipAndReplaceButtons::OnSkipCurrency);
    }
    if (UIUseCurrencyButton* b = replaceWithCurrencyButton.get()) {
        b->UsabilityChanged.Remove(this, &UIMissionSkipAndReplaceButtons::OnUsabilityChanged);
        b->onUsed.Remove(this, &UIMissionSkipAndReplaceButtons::OnReplaceCurrency);
    }
}

void UIMissionSkipAndReplaceButtons::OnMissionChanged(const MissionPtr&, const MissionPtr&) { Refresh(); }

void UIMissionSkipAndReplaceButtons::Show(engine::Component* c, bool on) {
    // Compares the object's own flag, not that of its parents, and skips calls that would change
    // nothing.
    if (c && c->gameObject()->activeSelf() != on) c->gameObject()->SetActive(on);
}

// Each early return leaves the button with the currency and cost it had before.
void UIMissionSkipAndReplaceButtons::SetCurrency(UIUseCurrencyButton* button, IMissionCurrencyCost* cost, bool skip) {
    if (!button || !_mission) return;
    const bool remote = settings && settings->UseMissionsRemoteConfig();
    if (remote && !(skip ? settings->AllowSkipWithCurrency() : settings->AllowReplaceWithCurrency())) return;
    // Needed even when the amount comes from the remote configuration, because the currency is
    // still taken from the mission's own cost.
    if (!cost) return;
    int amount = 0;
    if (remote && settings->IsOverridingCurrencyCosts())
        amount = skip ? settings->GetSkipCostFromRemoteConfig(*_mission) : settings->GetReplaceCostFromRemoteConfig(*_mission);
    else
        amount = cost->GetCost(*_mission);
    button->SetCurrencyData(cost->Currency());
    button->SetCost(amount);
}

void UIMissionSkipAndReplaceButtons::Refresh() {
    // Setting a cost makes the spend button report its usability, which asks for a refresh.
    if (refreshing_) return;
    refreshing_ = true;
    RefreshNow();
    refreshing_ = false;
}

void UIMissionSkipAndReplaceButtons::RefreshNow() {
    UIRewardVideoButton* skipRv = skipWithRvButton.get();
    UIRewardVideoButton* replaceRv = replaceWithRvButton.get();
    UIUseCurrencyButton* skipCur = skipWithCurrencyButton.get();
    UIUseCurrencyButton* replaceCur = replaceWithCurrencyButton.get();
    // A missing, completed or claimed mission offers neither skip nor replace.
    const bool live = _mission && !_mission->IsCompleted() && !_mission->HasBeenClaimed();
    if (!live) {
        Show(skipRv, false);
        Show(replaceRv, false);
        Show(skipCur, false);
        Show(replaceCur, false);
        return;
    }
    const bool remote = settings && settings->UseMissionsRemoteConfig();
    // Set the costs first: whether a currency button can be used depends on them.
    if (_mission->SkipMode() == MissionSkipMode::Skip && _mission->SkipType() != MissionSkipType::RewardVideo)
        SetCurrency(skipCur, _mission->CurrencySkip(), true);
    if (_mission->SkipMode() == MissionSkipMode::Replace) SetCurrency(replaceCur, _mission->CurrencyReplace(), false);

    bool showSkipRv = false, showSkipCur = false;
    if (_mission->SkipMode() == MissionSkipMode::Skip) {
        // A remote ban on paying with currency outranks the mission's own skip type and leaves the
        // video.
        if (remote && !settings->AllowSkipWithCurrency()) showSkipRv = true;
        else if (_mission->SkipType() == MissionSkipType::Both) {
            // With both ways open, currency wins if it can be used and the video is the fallback.
            // A currency-only mission shows its button even when it cannot be used.
            showSkipCur = skipCur && skipCur->CanBeUsed();
            showSkipRv = !showSkipCur;
        } else if (_mission->SkipType() == MissionSkipType::Currency) showSkipCur = true;
        else showSkipRv = true;
    }
    bool showReplaceRv = false, showReplaceCur = false;
    if (_mission->SkipMode() == MissionSkipMode::Replace) {
        // Replacement does not consult the skip type: currency if it is usable and permitted,
        // otherwise the video.
        showReplaceCur = replaceCur && replaceCur->CanBeUsed() && (!remote || settings->AllowReplaceWithCurrency());
        showReplaceRv = !showReplaceCur;
    }
    // All four are set on each pass, so going from a Skip mission to a Replace one also hides the
    // skip pair.
    Show(skipRv, showSkipRv);
    Show(skipCur, showSkipCur);
    Show(replaceRv, showReplaceRv);
    Show(replaceCur, showReplaceCur);
}

// The specific event goes out before the general one; the other three handlers keep the same
// order.
void UIMissionSkipAndReplaceButtons::OnSkipRv() {
    SkippedWithRV.Invoke();
    Skipped.Invoke(MissionSkipType::RewardVideo);
}

void UIMissionSkipAndReplaceButtons::OnSkipCurrency() {
    UIUseCurrencyButton* b = skipWithCurrencyButton.get();
    // Currency and cost are read as the arguments are built, before a listener can assign another
    // mission and reprice the button. Without a button they are null and 0.
    SkippedWithCurrency.Invoke(b ? b->currencyData().get() : nullptr, b ? b->Cost() : 0);
    Skipped.Invoke(MissionSkipType::Currency);
}

void UIMissionSkipAndReplaceButtons::OnReplaceRv() {
    ReplacedWithRV.Invoke();
    Replaced.Invoke(MissionReplaceType::RewardVideo);
}

void UIMissionSkipAndReplaceButtons::OnReplaceCurrency() {
    UIUseCurrencyButton* b = replaceWithCurrencyButton.get();
    ReplacedWithCurrency.Invoke(b ? b->currencyData().get() : nullptr, b ? b->Cost() : 0);
    Replaced.Invoke(MissionReplaceType::Currency);
}

}  // namespace VorlaGames::Internal::MetaSystems
