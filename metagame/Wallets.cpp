/*
 * Shows currency amounts, flies bursts of icons into a wallet while its amount is credited, and
 * lets a button spend currency. WalletManager builds one wallet per currency and hands it over
 * through SetCurrency; from then on the currency's change event drives the texts and, for
 * currencies that hide at zero, the wallet's visibility. SendCurrency starts one coroutine per
 * icon and a separate one for the credit, so the money never depends on the icons. A shared
 * Pending record makes sure that either the timed credit or CreditAll pays, but not both.
 */
#include "metagame/Wallets.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/Debug.h"
#include "engine/Format.h"
#include "engine/Random.h"
#include "engine/Singleton.h"
#include "engine/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "platform/publisher/SavedData.h"

namespace VorlaGames::Internal::MetaSystems {

namespace {

// A duration of zero or less counts as finished, which avoids a division by zero. The clamp lets
// the last frame overshoot: 0.2 of 0.5 gives 0.4, and 0.6 of 0.5 gives exactly 1, so animations
// end on their target.
float Progress(float t, float duration) { return duration > 0 ? std::clamp(t / duration, 0.0f, 1.0f) : 1.0f; }

// Drops the spaces and adds the suffix: "Soft Coins" becomes "SoftCoinsWallet".
std::string WalletName(const std::string& currency) {
    std::string out;
    for (char c : currency)
        if (c != ' ') out += c;
    return out + "Wallet";
}

}  // namespace

// ---- CurrencyWallet ----

void CurrencyWallet::SetCurrency(std::shared_ptr<CurrencyData> currency) {
    // The old subscription goes first, or the previous currency would keep writing its value into
    // this wallet.
    changed_.Reset();
    _currency = std::move(currency);
    if (!_currency) return;
    if (engine::Image* image = currencyImage.get()) {
        image->sprite = _currency->icon;
        image->SetColor(_currency->iconColor);
    }
    changed_ = _currency->Changed().Subscribe([this](int value) { OnCurrencyChanged(value); });
    // Called by hand so the texts show the current value without waiting for the first change.
    OnCurrencyChanged(_currency->Value());
}

void CurrencyWallet::OnCurrencyChanged(int value) {
    if (engine::Text* text = currencyAmount.get()) text->SetText(std::to_string(value));
    if (engine::Text* text = currentAmountText.get()) text->SetText(std::to_string(value));
    // While switching off the wallet stays as it is asked to be.
    if (!_currency || !_currency->hideIfZero || IsDestroying() || !gameObject()) return;
    // Showing goes through the manager, which looks the wallet up by currency, so the wallet must
    // already be in its map. Without a manager the visibility is left alone.
    if (WalletManager* manager = WalletManager::Instance.get()) manager->ShowWallet(_currency.get(), value > 0);
}

// Projects a screen point onto the plane of the wallet's icon, so flying icons share its depth.
// Without a rect, or when the projection fails, the screen coordinates serve as world coordinates,
// with the icon's z or 0.
engine::Vector3 CurrencyWallet::ScreenToWorld(engine::Vector2 screen) const {
    const engine::Transform* icon = currencyIcon.get();
    const auto* rect = icon ? icon->GetComponent<engine::RectTransform>() : nullptr;
    engine::Vector3 world;
    if (rect && engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(rect, screen, rect->eventCamera(), world))
        return world;
    return {screen.x, screen.y, icon ? icon->position().z : 0};
}

void CurrencyWallet::SendCurrency(int amount, engine::Vector2 screenPosition, engine::Ease scaleEase,
                                  engine::Ease floatEase, engine::Ease sendEase, std::function<void()> onOver) {
    if (!_currency) {
        engine::Debug::LogWarning("CurrencyWallet: no currency to send on " + gameObject()->name());
        return;
    }
    if (!isActiveAndEnabled() || IsDestroying()) {
        _currency->Add(amount);
        if (onOver) onOver();
        return;
    }
    // Icons are decoration and carry no share of the amount: 100 with a maxAmount of 40 flies 40
    // icons, 3 flies 3, and a negative amount flies none while the full amount is still applied.
    const int icons = std::max(0, std::min(amount, maxAmount));
    // Counts the icons that have not finished. It is shared because the coroutines outlive this
    // call.
    auto iconsLeft = std::make_shared<int>(icons);
    for (int i = 0; i < icons; ++i)
        StartCoroutine(FlyIcon(i, icons, screenPosition, scaleEase, floatEase, sendEase, iconsLeft));
    auto pending = std::make_shared<Pending>();
    pending->amount = amount;
    pending->onOver = std::move(onOver);
    pending_.push_back(pending);
    // With the default durations the credit comes at 0.5 s, while the first icon lands at about 1
    // s (0.5 s of burst, then 0.5 s of flight), so the number rises before the icons arrive.
    StartCoroutine(CreditAfter(pending, floatDuration, iconsLeft));
}

engine::Routine CurrencyWallet::CreditAfter(std::shared_ptr<Pending> pending, float seconds,
                                            std::shared_ptr<int> iconsLeft) {
    co_await engine::WaitForSeconds(seconds);
    if (pending->credited) co_return;
    // Marked and removed before Add, because the change may hide the wallet through
    // OnCurrencyChanged, and the CreditAll in OnDisable would then pay the same record again.
    pending->credited = true;
    std::erase(pending_, pending);
    if (_currency) _currency->Add(pending->amount);
    // Waits one frame, not until the icons land. With no icons left the callback runs in the same
    // frame as the credit.
    if (*iconsLeft > 0) co_await engine::NextFrame();
    if (pending->onOver) {
        std::function<void()> done = std::move(pending->onOver);
        done();
    }
}

void CurrencyWallet::CreditAll() {
    // Taken out before the loop, so handlers reached from Add can touch pending_ without
    // disturbing it, and a nested or later CreditAll finds nothing to pay twice.
    std::vector<std::shared_ptr<Pending>> pending = std::move(pending_);
    pending_.clear();
    for (auto& p : pending) {
        if (p->credited) continue;
        p->credited = true;
        p->onOver = nullptr;
        if (_currency) _currency->Add(p->amount);
    }
}

engine::Routine CurrencyWallet::FlyIcon(int index, int count, engine::Vector2 screenPosition, engine::Ease scaleEase,
                                        engine::Ease floatEase, engine::Ease sendEase, std::shared_ptr<int> iconsLeft) {
    // Starts the icons 10 ms apart, so the last of 40 sets off after 0.39 s.
    co_await engine::WaitForSeconds(static_cast<float>(index) * 0.01f);
    const engine::Vector3 from = ScreenToWorld(screenPosition);
    const engine::Vector2 disc = engine::Random::insideUnitCircle();
    // The scatter is measured in screen units before projection: a disc point of (0.5, 0) with a
    // radius of 200 moves the icon 100 to the right.
    const engine::Vector3 dest = ScreenToWorld(screenPosition + disc * floatScreenRadius);
    engine::Template tpl = _currency ? _currency->particleTemplate : engine::Template{};
    // A template that is not set but has a name is looked up by that name.
    if (!tpl && !tpl.name.empty())
        if (const engine::Template* found = engine::Resources::Load(tpl.name)) tpl = *found;
    engine::Transform* parent = currencyParent ? currencyParent.get() : transform();
    engine::GameObject* made = tpl ? publisher::TemplatePool::Get(tpl, parent) : nullptr;
    if (!made) {
        // An icon that could not be made counts as finished, so CreditAfter does not wait a frame
        // for it. Each exit of this routine lowers the counter once.
        --*iconsLeft;
        co_return;
    }
    // Held as a Ref because the icon can be destroyed between frames; it is fetched and checked
    // again after each wait.
    engine::Ref<engine::GameObject> icon = made;
    inFlight_.push_back(icon);
    made->transform()->SetPosition(from);
    made->transform()->SetLocalScale({0, 0, 0});

    // The burst lasts as long as the slower of scaling and floating; the quicker one stays at its
    // end value meanwhile.
    const float burst = std::max(scaleDuration, floatDuration);
    float t = 0;
    while (t < burst) {
        co_await engine::NextFrame();
        t += engine::Time::deltaTime();
        engine::GameObject* go = icon.get();
        if (!go) {
            --*iconsLeft;
            co_return;
        }
        const float s = engine::EaseValue(scaleEase, Progress(t, scaleDuration));
        go->transform()->SetLocalScale({s, s, s});
        const float f = engine::EaseValue(floatEase, Progress(t, floatDuration));
        go->transform()->SetPosition(from + (dest - from) * f);
    }
    if (engine::GameObject* go = icon.get()) {
        const engine::Vector3 start = go->transform()->position();
        t = 0;
        while (t < sendDuration) {
            co_await engine::NextFrame();
            t += engine::Time::deltaTime();
            engine::GameObject* g = icon.get();
            if (!g) break;
            // Read again each frame, so the icon still reaches a wallet that moves during the
            // flight.
            const engine::Vector3 target = currencyIcon ? currencyIcon->position() : transform()->position();
            g->transform()->SetPosition(start + (target - start) * engine::EaseValue(sendEase, Progress(t, sendDuration)));
        }
    }
    Release(icon.get());
    --*iconsLeft;
    // Bouncing for each icon would keep restarting the animation. Of 40 icons only 0, 20 and 39
    // trigger it; a single icon is both first and last and triggers it once.
    if (index == count - 1 || index % 20 == 0) {
        bouncedAfter_.push_back(index);
        // Two bounces at once would both write the icon's scale, so the running one is stopped
        // first.
        StopCoroutine(bounce_);
        bounce_ = StartCoroutine(Bounce());
    }
}

// The icon stays the caller's: it is not tracked in inFlight_ and not returned to the pool here.
// onOver runs only on arrival, so an icon destroyed on the way ends the move silently.
void CurrencyWallet::MoveToWallet(engine::GameObject* icon, float duration, engine::Ease ease,
                                  std::function<void()> onOver) {
    if (!icon || !isActiveAndEnabled()) return;
    StartCoroutine(MoveIcon(icon, duration, ease, std::move(onOver)));
}

engine::Routine CurrencyWallet::MoveIcon(engine::Ref<engine::GameObject> icon, float duration, engine::Ease ease,
                                         std::function<void()> onOver) {
    engine::GameObject* go = icon.get();
    if (!go) co_return;
    const engine::Vector3 start = go->transform()->position();
    float t = 0;
    while (t < duration) {
        co_await engine::NextFrame();
        t += engine::Time::deltaTime();
        engine::GameObject* g = icon.get();
        if (!g) co_return;
        const engine::Vector3 target = currencyIcon ? currencyIcon->position() : transform()->position();
        g->transform()->SetPosition(start + (target - start) * engine::EaseValue(ease, Progress(t, duration)));
    }
    if (onOver) onOver();
}

engine::Routine CurrencyWallet::Bounce() {
    constexpr float kBounce = 0.25f;
    float t = 0;
    while (t < kBounce) {
        co_await engine::NextFrame();
        t += engine::Time::deltaTime();
        // A curve value of 1 gives a scale of 1.25 and a value of 0 gives 1, so the curve's end
        // value decides the size the icon is left at.
        const float s = 1 + 0.25f * bounceCurve.Evaluate(Progress(t, kBounce));
        if (engine::Transform* icon = currencyIcon.get()) icon->SetLocalScale({s, s, s});
    }
}

void CurrencyWallet::Release(engine::GameObject* icon) {
    // Also sweeps out references to icons destroyed elsewhere, which is why a null icon is
    // accepted.
    std::erase_if(inFlight_, [icon](const engine::Ref<engine::GameObject>& r) { return !r || r.get() == icon; });
    if (icon) publisher::TemplatePool::Return(icon);
}

void CurrencyWallet::OnDisable() {
    CreditAll();
    std::vector<engine::Ref<engine::GameObject>> flying = std::move(inFlight_);
    inFlight_.clear();
    for (auto& icon : flying)
        if (engine::GameObject* go = icon.get()) publisher::TemplatePool::Return(go);
    // A bounce cut short here would otherwise leave the icon enlarged.
    if (engine::Transform* icon = currencyIcon.get()) icon->SetLocalScale({1, 1, 1});
}

void CurrencyWallet::OnDestroy() {
    CreditAll();
    changed_.Reset();
}

// ---- WalletManager ----

void WalletManager::Awake() {
    if (!engine::ClaimFirst(Instance, this, engine::DuplicatePolicy::Destroy, false)) return;
    engine::Transform* root = walletsRoot.get();
    if (!root) {
        engine::Debug::LogError("WalletManager: no wallets root");
        return;
    }
    // Collected before destroying, because DestroyImmediate would change the child list while it
    // is being walked.
    std::vector<engine::GameObject*> old;
    for (engine::Transform* child : root->children()) old.push_back(child->gameObject());
    for (engine::GameObject* go : old) engine::DestroyImmediate(go);
    for (const auto& currency : currencies) {
        if (!currency) continue;
        publisher::Persistence::Register(*currency);
        engine::GameObject* go = engine::Instantiate(currencyWalletTemplate, root, false);
        auto* wallet = go ? go->GetComponent<CurrencyWallet>() : nullptr;
        if (!wallet) {
            engine::Debug::LogError("WalletManager: the wallet template has no CurrencyWallet");
            if (go) engine::DestroyImmediate(go);
            continue;
        }
        go->SetName(WalletName(currency->name()));
        // Stored before SetCurrency, which may call ShowWallet at once for a currency that hides
        // at zero; without the entry that lookup would log an error.
        _wallets[currency.get()] = wallet;
        wallet->SetCurrency(currency);
        // showWallet has the last word; a currency that hides at zero stays hidden at zero.
        go->SetActive(currency->showWallet && (!currency->hideIfZero || currency->Value() > 0));
    }
}

void WalletManager::OnDestroy() {
    // A duplicate destroyed by Awake also comes through here and must not clear the reference to
    // the live manager.
    if (Instance.get() == this) Instance = nullptr;
}

CurrencyWallet* WalletManager::GetWallet(const CurrencyData* currency) const {
    auto it = _wallets.find(currency);
    return it == _wallets.end() ? nullptr : it->second.get();
}

void WalletManager::ShowWallet(const CurrencyData* currency, bool show) {
    CurrencyWallet* wallet = GetWallet(currency);
    if (!wallet) {
        engine::Debug::LogError(engine::Format("Cannot find wallet for currency {0}", currency ? currency->name() : ""));
        return;
    }
    if (wallet->gameObject()->activeSelf() != show) wallet->gameObject()->SetActive(show);
}

bool WalletManager::IsWalletVisible(const CurrencyData* currency) const {
    CurrencyWallet* wallet = GetWallet(currency);
    // Looks at the wallet's own active flag, not at that of its parents.
    return wallet && wallet->gameObject()->activeSelf();
}

// ---- UIUseCurrencyButton ----

void UIUseCurrencyButton::SetCurrencyData(std::shared_ptr<MetaSystems::CurrencyData> currency) {
    changed_.Reset();
    currencyData_ = std::move(currency);
    if (currencyData_) changed_ = currencyData_->Changed().Subscribe([this](int) { Refresh(); });
    Refresh();
}

void UIUseCurrencyButton::SetCost(int cost) {
    cost_ = cost;
    Refresh();
}

// Having exactly the cost is enough: with a cost of 50, a value of 50 can be used and 49 cannot.
bool UIUseCurrencyButton::CanBeUsed() const { return currencyData_ && currencyData_->Value() >= cost_; }

void UIUseCurrencyButton::Refresh() {
    const bool usable = CanBeUsed();
    if (engine::Button* b = Button.get()) b->SetInteractable(usable);
    if (engine::Image* icon = currencyIcon.get()) {
        icon->SetEnabled(currencyData_ != nullptr);
        if (currencyData_) {
            icon->sprite = currencyData_->icon;
            icon->SetColor(currencyData_->iconColor);
        }
    }
    if (engine::Text* text = currencyAmount.get()) {
        text->SetEnabled(currencyData_ != nullptr);
        text->SetText(std::to_string(cost_));
    }
    // Raised on each refresh, even when usability did not change.
    UsabilityChanged.Invoke(usable);
}

void UIUseCurrencyButton::OnProductChanged() {
    if (!product) return;
    // Set before the currency, so the refresh inside SetCurrencyData already sees the new cost.
    cost_ = product->cost;
    SetCurrencyData(product->currency);
}

void UIUseCurrencyButton::OnClick() {
    // Checked again here because the button's interactable state is only display, and OnClick is
    // public.
    if (!currencyData_ || currencyData_->Value() < cost_) return;
    // Subtracted in 64 bits, so the difference cannot overflow before Saturate brings it back to
    // int range; 120 minus 50 stores 70. Payment comes before the product is applied and before
    // onUsed.
    currencyData_->SetValue(
        publisher::IntValueAsset::Saturate(static_cast<std::int64_t>(currencyData_->Value()) - cost_));
    if (product) product->Apply(this);
    onUsed.Invoke();
}

void UIUseCurrencyButton::Awake() {
    if (!Button) Button = GetComponent<engine::Button>();
    if (engine::Button* b = Button.get()) b->onClick.Add(this, &UIUseCurrencyButton::OnClick);
    Refresh();
}

void UIUseCurrencyButton::OnDestroy() {
    changed_.Reset();
    if (engine::Button* b = Button.get()) b->onClick.Remove(this, &UIUseCurrencyButton::OnClick);
}

}  // namespace VorlaGames::Internal::MetaSystems
