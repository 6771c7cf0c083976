/*
 * Builds currency and product objects from the package's JSON files, with one Load per type. Each
 * Load forms a path from the asset name and hands PackageAssets a callback that fills a new object
 * from the parsed file, or leaves it with plain defaults when the file pointer is null. A currency
 * product also loads the currency it is priced in, so one call can pull in a second asset.
 */
#include "metagame/CurrencyData.h"

#include "metagame/PackageAssets.h"

namespace VorlaGames::Internal::MetaSystems {

namespace {
// Reads what both product types share. file may be null; ReadId then gets an empty object, so it
// still runs, and the other fields keep their defaults.
void ReadProduct(ProductBase& p, const nlohmann::json* file, const std::string& name, const std::string& path) {
    p.SetName(name);
    if (!file) {
        p.ReadId(nlohmann::json::object());
        return;
    }
    p.ReadId(*file);
    PackageAssets::Field(*file, "displayName", p.displayName, path);
    PackageAssets::Field(*file, "icon", p.icon, path);
}
}  // namespace

std::shared_ptr<CurrencyData> CurrencyData::Load(const std::string& name) {
    const std::string path = "MetaSystems/Currencies/" + name;
    return PackageAssets::Load<CurrencyData>(path, [&](const nlohmann::json* file) {
        auto c = std::make_shared<CurrencyData>();
        c->SetName(name);
        // Set before the null check, so a currency without a file still has its own name as label.
        c->label = name;
        if (!file) {
            c->ReadId(nlohmann::json::object());
            return c;
        }
        c->ReadId(*file);
        std::string key;
        PackageAssets::Field(*file, "key", key, path);
        c->saved.SetKey(key);
        PackageAssets::Field(*file, "label", c->label, path);
        PackageAssets::Field(*file, "icon", c->icon, path);
        PackageAssets::Field(*file, "iconColor", c->iconColor, path);
        std::string particle;
        PackageAssets::Field(*file, "particleTemplate", particle, path);
        if (!particle.empty()) {
            // A template that is not found leaves at least the wanted name in particleTemplate; a
            // found one is copied whole.
            if (const engine::Template* t = engine::Resources::Load(particle))
                c->particleTemplate = *t;
            else
                c->particleTemplate.name = particle;
        }
        PackageAssets::Field(*file, "showWallet", c->showWallet, path);
        PackageAssets::Field(*file, "hideIfZero", c->hideIfZero, path);
        return c;
    });
}

std::shared_ptr<CurrencyProductData> CurrencyProductData::Load(const std::string& name) {
    const std::string path = "MetaSystems/Products/" + name;
    return PackageAssets::Load<CurrencyProductData>(path, [&](const nlohmann::json* file) {
        auto p = std::make_shared<CurrencyProductData>();
        ReadProduct(*p, file, name, path);
        if (!file) return p;
        std::string currency;
        PackageAssets::Field(*file, "currency", currency, path);
        // An empty name leaves the currency pointer null, so users of a product must expect that.
        if (!currency.empty()) p->currency = CurrencyData::Load(currency);
        PackageAssets::Field(*file, "cost", p->cost, path);
        return p;
    });
}

std::shared_ptr<RewardVideoProductData> RewardVideoProductData::Load(const std::string& name) {
    const std::string path = "MetaSystems/Products/" + name;
    return PackageAssets::Load<RewardVideoProductData>(path, [&](const nlohmann::json* file) {
        auto p = std::make_shared<RewardVideoProductData>();
        ReadProduct(*p, file, name, path);
        if (file) PackageAssets::Field(*file, "placementId", p->placementId, path);
        return p;
    });
}

}  // namespace VorlaGames::Internal::MetaSystems
