/*
 * Turns mission JSON into tier and factory objects and keeps each result in a process-wide cache
 * keyed by asset name. A request looks in the cache first, then reads and parses the file, fills
 * the object through small helpers for rewards, costs and custom data, and stores it. Factories
 * and tier-based costs fetch their tiers through the same tier cache, so one name leads to one
 * shared object while the cache stands. A load that fails is not remembered, so the next request
 * tries the file again.
 */
#include "metagame/MissionAssets.h"

#include <map>

#include "engine/Debug.h"
#include "engine/Json.h"
#include "engine/Resources.h"
#include "frame/LocalizationManager.h"
#include "metagame/CurrencyData.h"
#include "metagame/MetaJson.h"
#include "metagame/MissionUI.h"

namespace VorlaGames::Internal::MetaSystems {

namespace {

using nlohmann::json;

struct Cache {
    std::map<std::string, std::shared_ptr<MissionTier>> tiers;
    std::map<std::string, std::shared_ptr<MissionFactory>> factories;
};
// Built on first use, so a load requested while other statics are still being set up finds the
// maps ready.
Cache& C() {
    static Cache c;
    return c;
}

// A returned value is known to be a JSON object, so callers can look up keys without checking its
// type. Valid JSON with an array or a number at its root is turned away with the same warning as
// text that does not parse.
std::optional<json> ReadAsset(const std::string& name) {
    const std::string path = "MetaSystems/Missions/" + name;
    const auto text = engine::Resources::LoadText(path);
    if (!text) {
        engine::Debug::LogWarning("Missions: no asset " + path);
        return std::nullopt;
    }
    auto parsed = engine::ParseJson(*text);
    if (!parsed || !parsed->is_object()) {
        engine::Debug::LogWarning("Missions: " + path + " does not parse");
        return std::nullopt;
    }
    return parsed;
}

// An absent key is silent and keeps the default. A value that is not a string, or a string not in
// the name list, drops through to the warning and leaves `out` untouched. Matching is exact, so
// "fixed" does not select Fixed.
template <class E>
void ReadEnum(const json& j, const char* key, E& out, std::initializer_list<std::pair<const char*, E>> names,
              const std::string& asset) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (it->is_string())
        for (const auto& [n, v] : names)
            if (*it == n) {
                out = v;
                return;
            }
    metajson::WrongKind(asset, key);
}

// An empty or absent name gives null without a warning, while an unknown name gives null and is
// logged. Another handler class needs its own branch ahead of that warning.
std::shared_ptr<ICurrencyRewardHandler> Handler(const json& j, const std::string& asset) {
    std::string name;
    metajson::Read(j, "handler", name, asset);
    if (name == "SendCurrencyToWallet") return std::make_shared<SendCurrencyToWallet>();
    if (!name.empty()) metajson::WrongKind(asset, "handler");
    return nullptr;
}

std::shared_ptr<CurrencyData> Currency(const json& j, const std::string& asset) {
    std::string name;
    metajson::Read(j, "currency", name, asset);
    return name.empty() ? nullptr : CurrencyData::Load(name);
}

// An object yields a reward even when its currency or handler could not be resolved; those members
// are then null.
std::shared_ptr<MissionReward> Reward(const json& j, const std::string& asset) {
    if (!j.is_object()) return nullptr;
    auto r = std::make_shared<CurrencyMissionReward>();
    r->currency = Currency(j, asset);
    r->handler = Handler(j, asset);
    return r;
}

// The "type" string picks the class to build. A missing type stays empty, matches neither branch
// and is logged like an unknown one.
std::shared_ptr<IMissionCurrencyCost> Cost(const json& j, const std::string& asset) {
    if (!j.is_object()) return nullptr;
    std::string type;
    metajson::Read(j, "type", type, asset);
    if (type == "CostByRemainingObjective") {
        auto c = std::make_shared<CostByRemainingObjective>();
        c->currencyData = Currency(j, asset);
        metajson::Read(j, "costPerObjectiveAmount", c->costPerObjectiveAmount, asset);
        return c;
    }
    if (type == "CostByMissionTier") {
        auto c = std::make_shared<CostByMissionTier>();
        c->currencyData = Currency(j, asset);
        if (auto it = j.find("costPerTiers"); it != j.end() && it->is_array())
            for (const auto& e : *it) {
                CostByMissionTier::Entry entry;
                std::string tier;
                metajson::Read(e, "tier", tier, asset);
                // Uses the shared cache so this pointer equals the one an objective of the same
                // tier holds; a separately built tier would not match by identity. An entry whose
                // tier is unnamed or fails to load is still added, with a null tier.
                entry.tier = tier.empty() ? nullptr : MissionAssets::Tier(tier);
                metajson::Read(e, "cost", entry.cost, asset);
                c->costPerTiers.push_back(std::move(entry));
            }
        return c;
    }
    metajson::WrongKind(asset, "cost type");
    return nullptr;
}

std::shared_ptr<IMissionCustomData> Custom(const json& j, const std::string& asset) {
    if (!j.is_object()) return nullptr;
    auto c = std::make_shared<ChallengeCustomData>();
    metajson::Read(j, "canBeDoubled", c->canBeDoubled, asset);
    metajson::Read(j, "time", c->time, asset);
    if (auto it = j.find("extraTime"); it != j.end()) {
        if (auto curve = metajson::ReadCurve(*it)) c->extraTime = *curve;
        else metajson::WrongKind(asset, "extraTime");
    }
    return c;
}

}  // namespace

std::shared_ptr<MissionTier> MissionAssets::Tier(const std::string& name) {
    auto& tiers = C().tiers;
    if (auto it = tiers.find(name); it != tiers.end()) return it->second;
    auto file = ReadAsset(name);
    if (!file) return nullptr;
    auto tier = std::make_shared<MissionTier>();
    tier->SetName(name);
    // Starts as the asset name, so a file without "displayName" uses its own name as the lookup
    // key.
    std::string key = name;
    metajson::Read(*file, "displayName", key, name);
    // The display name is a string-table key.
    tier->displayName = LocalizationManager::GetLocalizadText(key);
    // Stored after the text is resolved, so later calls return this same object with the text
    // found at first load.
    tiers[name] = tier;
    return tier;
}

std::shared_ptr<MissionFactory> MissionAssets::Factory(const std::string& name) {
    auto& factories = C().factories;
    if (auto it = factories.find(name); it != factories.end()) return it->second;
    auto file = ReadAsset(name);
    if (!file) return nullptr;
    const json& j = *file;
    auto f = std::make_shared<EventCounterMissionFactory>();
    f->SetName(name);
    std::string label;
    metajson::Read(j, "formattedLabel", label, name);
    // A string-table key, resolved once here.
    f->formattedLabel = label.empty() ? label : LocalizationManager::GetLocalizadText(label);
    metajson::Read(j, "icon", f->icon, name);
    metajson::Read(j, "eventToCount", f->eventToCount, name);
    metajson::Read(j, "group", f->group, name);
    metajson::Read(j, "rewardPerCount", f->rewardPerCount, name);
    metajson::Read(j, "rewardAmount", f->rewardAmount, name);
    metajson::Read(j, "hasCustomData", f->hasCustomData, name);
    ReadEnum(j, "rewardMode", f->rewardMode,
             {{"PerObjectiveAmount", MissionFactory::MissionRewardMode::PerObjectiveAmount},
              {"Fixed", MissionFactory::MissionRewardMode::Fixed}},
             name);
    ReadEnum(j, "skipMode", f->skipMode,
             {{"None", MissionSkipMode::None}, {"Skip", MissionSkipMode::Skip}, {"Replace", MissionSkipMode::Replace}}, name);
    ReadEnum(j, "skipType", f->skipType,
             {{"RewardVideo", MissionSkipType::RewardVideo}, {"Currency", MissionSkipType::Currency}, {"Both", MissionSkipType::Both}},
             name);
    ReadEnum(j, "replaceType", f->replaceType,
             {{"RewardVideo", MissionReplaceType::RewardVideo},
              {"Currency", MissionReplaceType::Currency},
              {"Both", MissionReplaceType::Both}},
             name);
    if (auto it = j.find("objectives"); it != j.end() && it->is_array()) {
        for (const auto& o : *it) {
            if (!o.is_object()) {
                metajson::WrongKind(name, "objectives");
                continue;
            }
            MissionObjective obj;
            metajson::Read(o, "objective", obj.objective, name);
            std::string tier;
            metajson::Read(o, "tier", tier, name);
            // An objective without a tier name, or whose tier cannot be loaded, is kept with a
            // null tier.
            obj.tier = tier.empty() ? nullptr : Tier(tier);
            f->objectives.push_back(std::move(obj));
        }
    }
    // An absent key leaves the member at its default, whereas a present value that is not an
    // object makes the helper return null.
    if (auto it = j.find("reward"); it != j.end()) f->reward = Reward(*it, name);
    if (auto it = j.find("skipWithCurrency"); it != j.end()) f->skipWithCurrency = Cost(*it, name);
    if (auto it = j.find("replaceWithCurrency"); it != j.end()) f->replaceWithCurrency = Cost(*it, name);
    if (auto it = j.find("customData"); it != j.end()) f->customData = Custom(*it, name);
    // Cached last, once the fields are read, so a lookup by name cannot find a half-filled
    // factory. Loading tiers along the way changes the other map and does not disturb this one.
    factories[name] = f;
    return f;
}

// Objects still held elsewhere stay alive, but a tier loaded afterwards is a new object and no
// longer compares equal to the old one.
void MissionAssets::ClearForTests() {
    C().tiers.clear();
    C().factories.clear();
}

}  // namespace VorlaGames::Internal::MetaSystems
