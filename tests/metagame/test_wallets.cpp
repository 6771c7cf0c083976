#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/Prefs.h"
#include "engine/ui/Selectable.h"
#include "metagame/Wallets.h"
#include "tests/metagame/EconomyFixture.h"

namespace {

namespace msn = VorlaGames::Internal::MetaSystems;
using engine::Ease;

class WalletsTest : public metatest::EconomyTest {};

TEST_F(WalletsTest, ASendFlies40IconsCreditsTheAmountOnceAtHalfASecondAndBouncesThrice) {
    auto gems = Currency("Gems");
    msn::WalletManager* manager = Wallets({gems});
    msn::CurrencyWallet* wallet = manager->GetWallet(gems.get());
    ASSERT_NE(wallet, nullptr);
    EXPECT_EQ(wallet->gameObject()->name(), "GemsWallet");
    std::vector<int> changes;
    auto sub = gems->Changed().Subscribe([&](int v) { changes.push_back(v); });
    bool over = false;
    wallet->SendCurrency(100, {540, 960}, Ease::OutBack, Ease::OutQuad, Ease::InQuad, [&] { over = true; });
    Frames(27);  // 0.45 s
    EXPECT_EQ(wallet->IconsInFlight(), 40);
    EXPECT_TRUE(changes.empty());
    Frames(4);  // 0.52 s
    EXPECT_EQ(changes, std::vector<int>{100});
    Frames(60);
    EXPECT_TRUE(over);
    EXPECT_EQ(changes, std::vector<int>{100});
    EXPECT_EQ(wallet->IconsInFlight(), 0);
    EXPECT_EQ(wallet->BouncedAfter(), (std::vector<int>{0, 20, 39}));
    EXPECT_EQ(publisher::TemplatePool::Idle("Dot"), 40u);
    EXPECT_EQ(wallet->currencyAmount->text(), "100");
}

TEST_F(WalletsTest, AWalletDestroyedWhileIconsFlyStillCreditsWhatWasSent) {
    auto gems = Currency("Gems");
    msn::WalletManager* manager = Wallets({gems});
    msn::CurrencyWallet* wallet = manager->GetWallet(gems.get());
    bool over = false;
    wallet->SendCurrency(100, {540, 960}, Ease::OutBack, Ease::OutQuad, Ease::InQuad, [&] { over = true; });
    Frames(18);  // 0.3 s
    engine::Destroy(wallet->gameObject());
    Frames(2);
    EXPECT_EQ(gems->Value(), 100);
    Frames(60);
    EXPECT_EQ(gems->Value(), 100);
    EXPECT_FALSE(over);
}

TEST_F(WalletsTest, AWalletHiddenAtZeroTakesASendAtOnceAndShows) {
    auto tickets = Currency("RV Tickets", true);
    msn::WalletManager* manager = Wallets({tickets});
    msn::CurrencyWallet* wallet = manager->GetWallet(tickets.get());
    ASSERT_NE(wallet, nullptr);
    EXPECT_EQ(wallet->gameObject()->name(), "RVTicketsWallet");
    EXPECT_FALSE(manager->IsWalletVisible(tickets.get()));
    wallet->SendCurrency(2, {540, 960}, Ease::OutBack, Ease::OutQuad, Ease::InQuad);
    EXPECT_EQ(tickets->Value(), 2);
    EXPECT_TRUE(manager->IsWalletVisible(tickets.get()));
    EXPECT_EQ(wallet->IconsInFlight(), 0);
    tickets->SetValue(0);
    EXPECT_FALSE(manager->IsWalletVisible(tickets.get()));
}

TEST_F(WalletsTest, AWalletStartsShownOnlyWhenAskedForAndNotHiddenAtZero) {
    const struct {
        bool showWallet, hideIfZero;
        int balance;
        bool shown;
    } cases[] = {
        {true, false, 0, true},  {true, true, 0, false},  {true, true, 5, true},
        {false, false, 5, false}, {false, true, 5, false}, {false, true, 0, false},
    };
    for (const auto& c : cases) {
        auto tickets = Currency("RV Tickets", c.hideIfZero);
        tickets->showWallet = c.showWallet;
        tickets->SetValue(c.balance);
        msn::WalletManager* manager = Wallets({tickets});
        EXPECT_EQ(manager->IsWalletVisible(tickets.get()), c.shown)
            << "showWallet " << c.showWallet << ", hideIfZero " << c.hideIfZero << ", balance " << c.balance;
        engine::DestroyImmediate(manager->gameObject()->transform()->parent()->gameObject());
        engine::Prefs::DeleteAll();
    }
}

TEST_F(WalletsTest, ShowingACurrencyWithoutAWalletLogsIt) {
    msn::WalletManager* manager = Wallets({Currency("Gems")});
    auto other = Currency("Stars");
    engine::LogCapture log;
    manager->ShowWallet(other.get(), true);
    EXPECT_TRUE(log.Contains("Cannot find wallet for currency Stars"));
}

TEST_F(WalletsTest, ASecondManagerStandsDown) {
    msn::WalletManager* first = Wallets({Currency("Gems")});
    Wallets({Currency("Gems")});
    Frames(1);
    EXPECT_EQ(msn::WalletManager::Instance.get(), first);
}

class RecordingProduct : public msn::CurrencyProductData {
public:
    std::vector<std::string>* journal = nullptr;
    void Apply(msn::ProductContainerBase*) override { journal->push_back("Apply"); }
};

TEST_F(WalletsTest, TheSpendButtonTakesItsCostOnlyWhenItCanBePaid) {
    auto gems = Currency("Gems");
    gems->SetValue(9);
    std::vector<std::string> journal;
    auto product = std::make_shared<RecordingProduct>();
    product->journal = &journal;
    product->currency = gems;
    product->cost = 10;
    msn::UIUseCurrencyButton* spend = nullptr;
    {
        engine::BuildScope scope;
        engine::GameObject* go = engine::GameObject::Create("Spend");
        engine::EnsureRectTransform(go);
        go->AddComponent<engine::Image>();
        go->AddComponent<engine::Button>();
        spend = go->AddComponent<msn::UIUseCurrencyButton>();
        spend->SetProduct(product);
        engine::GameObject* label = engine::GameObject::Create("Price");
        label->transform()->SetParent(go->transform(), false);
        spend->currencyAmount = label->AddComponent<engine::Text>();
    }
    spend->onUsed.Add(spend, [&] { journal.push_back("onUsed"); });
    spend->UsabilityChanged.Add(spend, [&](bool usable) { journal.push_back(usable ? "usable" : "unusable"); });
    spend->Refresh();
    EXPECT_FALSE(spend->Button->interactable());
    EXPECT_EQ(spend->currencyAmount->text(), "10");
    journal.clear();
    spend->Button->Press();
    spend->OnClick();
    EXPECT_EQ(gems->Value(), 9);
    EXPECT_TRUE(journal.empty());

    gems->SetValue(10);
    EXPECT_TRUE(spend->Button->interactable());
    journal.clear();
    spend->Button->Press();
    EXPECT_EQ(gems->Value(), 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"unusable", "Apply", "onUsed"}));
    EXPECT_FALSE(spend->Button->interactable());
}

TEST_F(WalletsTest, AddingToAFullBalanceStaysFull) {
    auto gems = Currency("Gems");
    gems->SetValue(INT_MAX);
    gems->Add(1);
    EXPECT_EQ(gems->Value(), INT_MAX);
}

TEST_F(WalletsTest, TheManagerRegistersItsCurrenciesSoTheirBalanceIsKept) {
    engine::Prefs::SetInt("Currency_Gems", 40);
    auto gems = msn::CurrencyData::Load("Gems");
    ASSERT_EQ(gems->saved.Key(), "Currency_Gems");
    Wallets({gems});
    EXPECT_EQ(gems->Value(), 40);
    gems->Add(5);
    EXPECT_EQ(engine::Prefs::GetInt("Currency_Gems"), 45);
}

}  // namespace
