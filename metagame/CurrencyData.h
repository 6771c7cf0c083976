#pragma once
// The package's currencies: saved integer values with a wallet look, and the product that costs
// an amount of one.
#include <memory>
#include <string>

#include "engine/Resources.h"
#include "metagame/Products.h"
#include "platform/publisher/SavedData.h"

namespace VorlaGames::Internal::MetaSystems {

class CurrencyData : public publisher::IntValueAsset {
public:
    std::string label;
    std::string icon;  // a sprite name
    engine::Color iconColor = engine::Color::White();
    engine::Template particleTemplate;
    bool showWallet = true;
    bool hideIfZero = false;

    // "MetaSystems/Currencies/<name>", shared by every user; a missing file gives an unsaved
    // currency of that name.
    static std::shared_ptr<CurrencyData> Load(const std::string& name);
};

class CurrencyProductData : public ProductBase {
public:
    std::shared_ptr<CurrencyData> currency;
    int cost = 0;
    static std::shared_ptr<CurrencyProductData> Load(const std::string& name);
};

}  // namespace VorlaGames::Internal::MetaSystems
