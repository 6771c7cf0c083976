/*
 * Builds economy objects in code, so that tests need no shipped assets for them. Currency supplies
 * data objects, and Wallets puts a manager over them, which makes its wallets from WalletTemplate.
 * SetUp lays the native side over the base fixture and clears the static records, and TearDown
 * takes both away again. Derived fixtures rely on this order and add their own objects on top.
 */
#pragma once
// The package's economy on the desktop stand-in of the native side: the live bridge installed,
// the platform ad layer answering, and small authored pieces (currencies, wallet template).
#include <memory>
#include <string>

#include "ads/platform/AdManager.h"
#include "ads/platform/ZqAdManager.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "metagame/CurrencyData.h"
#include "metagame/MetaServices.h"
#include "metagame/PackageAssets.h"
#include "metagame/UIRewardVideoButton.h"
#include "metagame/Wallets.h"
#include "platform/native/DesktopNative.h"
#include "platform/publisher/AdCard.h"
#include "platform/publisher/SavedData.h"
#include "tests/metagame/MetaFixture.h"

namespace metatest {

class EconomyTest : public MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        native_ = native::DesktopNative::Install();
        publisher::TemplatePool::ClearForTests();
        // Raised events are collected in a static list; leftovers from an earlier test would break
        // tests that compare the whole list.
        publisher::DataEvent::RaisedForTests().clear();
        ms::UIRewardVideoButton::CurrentPlacementName.clear();
    }
    void TearDown() override {
        publisher::TemplatePool::ClearForTests();
        MetaTest::TearDown();
        // The runtime is detached first, so it no longer refers to the native object when the
        // fixture gives up its reference.
        native::JavaRuntime::Install(nullptr);
        native_.reset();
        engine::Resources::ClearTemplates();
    }

    // Makes a new object on each call, even for the same name, so two calls do not share an
    // instance. The icon name follows from the name: "Gems" gets "icon_Gems".
    static std::shared_ptr<ms::CurrencyData> Currency(const std::string& name, bool hideIfZero = false) {
        auto c = std::make_shared<ms::CurrencyData>();
        c->SetName(name);
        c->icon = "icon_" + name;
        c->hideIfZero = hideIfZero;
        c->particleTemplate = engine::Template{"Dot", [](engine::GameObject& go) {
                                                   engine::EnsureRectTransform(&go)->SetSizeDelta({64, 64});
                                                   go.AddComponent<engine::Image>();
                                               }};
        return c;
    }

    // The builder creates the child objects inside the lambda, so each wallet made from the
    // template gets its own icon and amount text.
    static engine::Template WalletTemplate() {
        return {"Wallet", [](engine::GameObject& go) {
                    engine::EnsureRectTransform(&go)->SetSizeDelta({320, 100});
                    auto* wallet = go.AddComponent<ms::CurrencyWallet>();
                    engine::GameObject* icon = engine::GameObject::Create("Icon");
                    icon->transform()->SetParent(go.transform(), false);
                    engine::EnsureRectTransform(icon)->SetSizeDelta({72, 72});
                    wallet->currencyIcon = icon->transform();
                    wallet->currencyImage = icon->AddComponent<engine::Image>();
                    engine::GameObject* amount = engine::GameObject::Create("Amount");
                    amount->transform()->SetParent(go.transform(), false);
                    engine::EnsureRectTransform(amount);
                    wallet->currencyAmount = amount->AddComponent<engine::Text>();
                    // Rises from 0 to 1 at the halfway point and returns to 0, so a bounce ends
                    // where it began.
                    wallet->bounceCurve = engine::AnimationCurve({{0, 0}, {0.5f, 1}, {1, 0}});
                }};
    }

    // A manager over the given currencies; its wallets are made as it wakes.
    static ms::WalletManager* Wallets(std::vector<std::shared_ptr<ms::CurrencyData>> currencies) {
        // Lives until the function returns, which holds back the manager's waking until its root,
        // currencies and template are set. Without it the manager would wake inside AddComponent
        // with those fields still empty.
        engine::BuildScope scope;
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        engine::EnsureRectTransform(canvas);
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* root = engine::GameObject::Create("Wallets");
        root->transform()->SetParent(canvas->transform(), false);
        engine::EnsureRectTransform(root);
        auto* manager = root->AddComponent<ms::WalletManager>();
        manager->walletsRoot = root->transform();
        manager->currencies = std::move(currencies);
        manager->currencyWalletTemplate = WalletTemplate();
        return manager;
    }

    std::size_t OpenCalls() const { return native_->CallsOf("openAd").size(); }
    static Zq::ADManager& Sdk() { return *Zq::ADManager::Instance(); }
    // Builds the ad result as JSON text: slot "a" with result 1 gives
    // {"adName":"a","adResult":1,"ecpm":12}. The slot is inserted without escaping, so it must not
    // contain quotes or backslashes.
    static std::string Result(const std::string& slot, int adResult) {
        return "{\"adName\":\"" + slot + "\",\"adResult\":" + std::to_string(adResult) + ",\"ecpm\":12}";
    }

    // Set in SetUp and released in TearDown, so OpenCalls may be used only between the two.
    std::shared_ptr<native::DesktopNative> native_;
};

}  // namespace metatest
