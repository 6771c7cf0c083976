#pragma once
// The package's wallets: one counter per currency, a burst of icons flown into a wallet while the
// amount is credited, and a button that spends a fixed cost of one currency.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/Curves.h"
#include "engine/Ease.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "metagame/CurrencyData.h"
#include "metagame/Products.h"

namespace engine {
class Image;
class Text;
class Button;
}  // namespace engine

namespace VorlaGames::Internal::MetaSystems {

class CurrencyWallet : public engine::Component {
public:
    std::shared_ptr<CurrencyData> _currency;
    engine::Ref<engine::Transform> currencyParent;  // the wallet itself when unset
    engine::Ref<engine::Transform> currencyIcon;
    engine::Ref<engine::Image> currencyImage;
    engine::Ref<engine::Text> currentAmountText;
    engine::Ref<engine::Text> currencyAmount;
    float floatScreenRadius = 200;
    float scaleDuration = 0.5f;
    float floatDuration = 0.5f;
    float sendDuration = 0.5f;
    int maxAmount = 40;
    engine::AnimationCurve bounceCurve;

    const std::shared_ptr<CurrencyData>& Currency() const { return _currency; }
    void SetCurrency(std::shared_ptr<CurrencyData> currency);

    // Flies min(amount, maxAmount) icons from the screen point into the wallet's icon and credits
    // the whole amount after floatDuration. What was sent is never lost: a wallet switched off or
    // destroyed before then credits it at that moment (the on-over call is dropped), and a wallet
    // that is not shown credits it at once, with no icons.
    void SendCurrency(int amount, engine::Vector2 screenPosition, engine::Ease scaleEase, engine::Ease floatEase,
                      engine::Ease sendEase, std::function<void()> onOver = nullptr);
    void MoveToWallet(engine::GameObject* icon, float duration, engine::Ease ease, std::function<void()> onOver);

    // The icons whose arrival bounced the wallet, in order (icon indices of each send).
    const std::vector<int>& BouncedAfter() const { return bouncedAfter_; }
    int IconsInFlight() const { return static_cast<int>(inFlight_.size()); }

    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Pending {
        int amount = 0;
        std::function<void()> onOver;
        bool credited = false;
    };

    void OnCurrencyChanged(int value);
    engine::Vector3 ScreenToWorld(engine::Vector2 screen) const;
    void CreditAll();
    engine::Routine CreditAfter(std::shared_ptr<Pending> pending, float seconds, std::shared_ptr<int> iconsLeft);
    engine::Routine FlyIcon(int index, int count, engine::Vector2 screenPosition, engine::Ease scaleEase,
                            engine::Ease floatEase, engine::Ease sendEase, std::shared_ptr<int> iconsLeft);
    engine::Routine MoveIcon(engine::Ref<engine::GameObject> icon, float duration, engine::Ease ease,
                             std::function<void()> onOver);
    engine::Routine Bounce();
    void Release(engine::GameObject* icon);

    engine::Subscription changed_;
    std::vector<std::shared_ptr<Pending>> pending_;
    std::vector<engine::Ref<engine::GameObject>> inFlight_;
    std::vector<int> bouncedAfter_;
    engine::RoutineHandle bounce_;
};

class WalletManager : public engine::Component {
public:
    static inline engine::Ref<WalletManager> Instance;

    std::vector<std::shared_ptr<CurrencyData>> currencies;
    engine::Ref<engine::Transform> walletsRoot;
    engine::Template currencyWalletTemplate;

    CurrencyWallet* GetWallet(const CurrencyData* currency) const;
    void ShowWallet(const CurrencyData* currency, bool show);
    bool IsWalletVisible(const CurrencyData* currency) const;

    void Awake() override;
    void OnDestroy() override;

private:
    std::map<const CurrencyData*, engine::Ref<CurrencyWallet>> _wallets;
};

class UIUseCurrencyButton : public ProductContainer<CurrencyProductData> {
public:
    engine::Ref<engine::Button> Button;
    engine::Ref<engine::Image> currencyIcon;
    engine::Ref<engine::Text> currencyAmount;
    engine::Event<> onUsed;
    engine::Event<bool> UsabilityChanged;

    const std::shared_ptr<MetaSystems::CurrencyData>& currencyData() const { return currencyData_; }
    void SetCurrencyData(std::shared_ptr<MetaSystems::CurrencyData> currency);
    int Cost() const { return cost_; }
    void SetCost(int cost);

    bool CanBeUsed() const;
    void Refresh();
    void OnProductChanged() override;
    void OnClick();

    void Awake() override;
    void OnDestroy() override;

private:
    std::shared_ptr<MetaSystems::CurrencyData> currencyData_;
    int cost_ = 0;
    engine::Subscription changed_;
};

}  // namespace VorlaGames::Internal::MetaSystems
