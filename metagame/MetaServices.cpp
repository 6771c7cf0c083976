/*
 * Builds the package's service root from its JSON asset at start-up and sends package analytics
 * through the installed bridge. Three start-up hooks drive it: registration, then the save store,
 * then Init, which loads the root through Instance and initializes it. Analytics raised before
 * that point wait in a queue that Initialize empties once the bridge is in place. The static state
 * sits behind accessor functions, and wrong fields in the asset are logged and replaced by
 * defaults, so a partly bad file still gives a usable root.
 */
#include "metagame/MetaServices.h"

#include <cctype>
#include <utility>

#include "ads/InternalPeloraProxy.h"
#include "ads/PeloraProxy.h"
#include "engine/Debug.h"
#include "engine/Format.h"
#include "engine/Json.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/StartupHooks.h"
#include "metagame/GameSave.h"
#include "metagame/PackageAssets.h"
#include "platform/publisher/Analytics.h"

namespace VorlaGames::Internal::MetaSystems {
namespace {

using nlohmann::json;

// The package's start-up order: the registry and the save store before the first scene, the
// service root once the first scene's objects have woken.
engine::StartupHook registerHook(engine::StartupPhase::AfterAssembliesLoaded, [] {
    // The reset comes first, so that analytics raised from registration onward are not lost when
    // it clears the queue.
    MetaServices::ResetInstance();
    PackageInfo_AFKTimer::RuntimeRegister();
    PackageInfo_ForceInternetPopup::RuntimeRegister();
});
engine::StartupHook saveStoreHook(engine::StartupPhase::BeforeSceneLoad, [] { GameSave::Create(); });
engine::StartupHook initHook(engine::StartupPhase::AfterSceneLoad, [] { MetaServices::Init(); });

void WrongKind(const std::string& asset, const std::string& field) {
    engine::Debug::LogWarning("Meta Services: '" + field + "' of " + asset + " is not readable; using its default");
}

// The path is a prefix used only for the log, so a bad icon in the third item is reported as
// assets.items[2].icon.
template <class T>
void Read(const json& obj, const char* key, T& out, const std::string& asset, const std::string& path) {
    auto it = obj.find(key);
    if (it == obj.end()) return;
    if (!engine::FromJsonValue(*it, out)) WrongKind(asset, path + key);
}

// Returns null only when the entry is not an object. A bad field inside it is logged and the item
// is still kept.
std::shared_ptr<MetaItem> ReadItem(const json& j, const std::string& asset, const std::string& path) {
    if (!j.is_object()) {
        WrongKind(asset, path);
        return nullptr;
    }
    auto item = std::make_shared<MetaItem>();
    std::string name;
    Read(j, "name", name, asset, path + ".");
    item->SetName(name);
    item->ReadId(j);
    Read(j, "displayName", item->displayName, asset, path + ".");
    Read(j, "icon", item->icon, asset, path + ".");
    Read(j, "iconColor", item->iconColor, asset, path + ".");
    Read(j, "iconMaterial", item->iconMaterial, asset, path + ".");
    Read(j, "description", item->description, asset, path + ".");
    // A missing or null rarity leaves the pointer null; one of the wrong kind is logged and yields
    // a default ItemRarity.
    if (auto r = j.find("rarity"); r != j.end() && !r->is_null()) {
        auto rarity = std::make_shared<ItemRarity>();
        if (r->is_object())
            Read(*r, "label", rarity->label, asset, path + ".rarity.");
        else
            WrongKind(asset, path + ".rarity");
        item->rarity = std::move(rarity);
    }
    Read(j, "hasCustomData", item->hasCustomData, asset, path + ".");
    return item;
}

// The type string picks the class. An explicit null means no game info and is silent, while a
// non-object or an unknown type is logged; both give null, so callers must check.
std::unique_ptr<IGameInfo> ReadGameInfo(const json& j, const std::string& asset) {
    if (j.is_null()) return nullptr;
    std::string type;
    if (j.is_object()) Read(j, "type", type, asset, "gameInfo.");
    if (type == "PreferenceGameInfo") {
        auto info = std::make_unique<PreferenceGameInfo>();
        Read(j, "currentLevelPreferenceKey", info->currentLevelPreferenceKey, asset, "gameInfo.");
        Read(j, "currentLevelOffset", info->currentLevelOffset, asset, "gameInfo.");
        Read(j, "autoTriggerCurrentLevelChanged", info->autoTriggerCurrentLevelChanged, asset, "gameInfo.");
        return info;
    }
    if (type == "MetaGameInfo") {
        auto info = std::make_unique<MetaGameInfo>();
        Read(j, "currentLevelOffset", info->currentLevelOffset, asset, "gameInfo.");
        Read(j, "autoTriggerCurrentLevelChanged", info->autoTriggerCurrentLevelChanged, asset, "gameInfo.");
        return info;
    }
    WrongKind(asset, "gameInfo");
    return nullptr;
}

// For log messages: the file found on disk, or the resource path when the lookup finds none.
std::string AssetFileName() {
    auto path = engine::Resources::FindFile(MetaServices::ResourcePath);
    return path ? *path : std::string(MetaServices::ResourcePath);
}

}  // namespace

void PackageInfo_AFKTimer::RuntimeRegister() { MetaServices::RegisterPackage(PackageInfo(Id, "AFK Timer", "AFKTimer", "1")); }

void PackageInfo_ForceInternetPopup::RuntimeRegister() {
    MetaServices::RegisterPackage(PackageInfo(Id, "Force Internet Popup", "ForceInternet", "5"));
}

// Custom data is initialized only if the flag is set and the object is present.
void MetaItem::Initialize() {
    engine::Debug::Log(engine::Format("Initialize {0} {1}", TypeName(), name()));
    if (hasCustomData && customData) customData->Initialize();
}

void MetaAssets::Initialize() {
    for (auto& item : items)
        if (item) item->Initialize();
}

// Dispose runs while the rest of the root still exists, since members are destroyed after this
// body.
MetaServices::~MetaServices() {
    if (gameInfo) gameInfo->Dispose();
}

// The holder is created on first use and never freed, so it can be reached from static
// initializers in other units and during static destruction at exit. The other accessors below
// follow the same pattern.
std::unique_ptr<MetaServices>& MetaServices::_instance() {
    static auto* held = new std::unique_ptr<MetaServices>();
    return *held;
}

std::unique_ptr<PeloraExtension::InternalPeloraProxy>& MetaServices::_bridge() {
    static auto* held = new std::unique_ptr<PeloraExtension::InternalPeloraProxy>();
    return *held;
}

std::map<std::string, PackageInfo>& MetaServices::Packages() {
    static auto* packages = new std::map<std::string, PackageInfo>();
    return *packages;
}

std::deque<std::function<void()>>& MetaServices::PackageAnalyticsQueue() {
    static auto* queue = new std::deque<std::function<void()>>();
    return *queue;
}

std::unique_ptr<MetaServices> MetaServices::FromJson(const json& file, const std::string& name) {
    auto services = std::make_unique<MetaServices>();
    services->SetName("Meta Services");
    if (!file.is_object()) {
        WrongKind(name, "the asset");
        return services;
    }
    if (auto a = file.find("assets"); a != file.end() && !a->is_null()) {
        // Created before its content is checked: a wrong kind leaves an empty set of assets, while
        // a missing or null field leaves none and makes Assets return null.
        services->assets.emplace();
        auto items = a->is_object() ? a->find("items") : a->end();
        // The kind is tested before items is looked at, because for a non-object items holds just
        // a placeholder iterator.
        if (!a->is_object()) {
            WrongKind(name, "assets");
        } else if (items != a->end() && !items->is_array()) {
            WrongKind(name, "assets.items");
        } else if (items != a->end()) {
            for (std::size_t i = 0; i < items->size(); ++i)
                if (auto item = ReadItem((*items)[i], name, "assets.items[" + std::to_string(i) + "]"))
                    services->assets->items.push_back(std::move(item));
        }
    }
    if (auto g = file.find("gameInfo"); g != file.end()) services->gameInfo = ReadGameInfo(*g, name);
    if (auto r = file.find("rewardVideoService"); r != file.end() && !r->is_null()) {
        if (!r->is_object()) {
            WrongKind(name, "rewardVideoService");
        } else {
            Read(*r, "skipRewardedVideoWithTickets", services->rewardVideoService.skipRewardedVideoWithTickets, name,
                 "rewardVideoService.");
            if (auto t = r->find("rvTickets"); t != r->end() && !t->is_null()) {
                // The ticket currency by name, the same asset the wallets show.
                std::string ticketName;
                if (t->is_string())
                    ticketName = t->get<std::string>();
                else if (t->is_object())
                    Read(*t, "name", ticketName, name, "rewardVideoService.rvTickets.");
                // Reached for an empty name, for an object without one and for any other kind of
                // value; the tickets then keep their default.
                if (ticketName.empty())
                    WrongKind(name, "rewardVideoService.rvTickets");
                else
                    services->rewardVideoService.rvTickets = CurrencyData::Load(ticketName);
            }
        }
    }
    return services;
}

// Loads on the first call and returns the held root afterwards. When the asset is missing nothing
// is stored, so a later call looks again and logs again.
MetaServices* MetaServices::Instance() {
    auto& held = _instance();
    if (held) return held.get();
    const std::optional<std::string> text = engine::Resources::LoadText(ResourcePath);
    if (!text) {
        engine::Debug::LogError(
            "Cannot find Meta Services. Please create one inside Resources/MetaSystems and name it Meta Services");
        return nullptr;
    }
    const std::string file = AssetFileName();
    std::string error;
    std::optional<json> parsed = engine::ParseJson(*text, &error);
    if (!parsed) {
        // The asset is there but damaged: its defaults still install the bridge.
        engine::Debug::LogWarning("Meta Services: cannot read " + file + " (" + error + "); using the defaults");
        // The default root is stored, so damaged text is parsed and reported once, not on each
        // call.
        held = std::make_unique<MetaServices>();
        held->SetName("Meta Services");
        return held.get();
    }
    if (parsed->is_array()) {
        // An array is read as a list of candidates: an empty one counts as a missing asset, and
        // from a longer one the first element is used.
        if (parsed->empty()) {
            engine::Debug::LogError(
                "Cannot find Meta Services. Please create one inside Resources/MetaSystems and name it Meta Services");
            return nullptr;
        }
        if (parsed->size() > 1)
            engine::Debug::LogError(
                "Multiple Meta Services found inside Resources/MetaSystems. You can only use one. The first one found "
                "will be used");
        held = FromJson((*parsed)[0], file);
    } else {
        held = FromJson(*parsed, file);
    }
    return held.get();
}

MetaAssets* MetaServices::Assets() {
    MetaServices* s = Instance();
    return s && s->assets ? &*s->assets : nullptr;
}

IGameInfo* MetaServices::GameInfo() {
    MetaServices* s = Instance();
    return s ? s->gameInfo.get() : nullptr;
}

MetaRewardVideoService* MetaServices::RewardVideoService() {
    MetaServices* s = Instance();
    return s ? &s->rewardVideoService : nullptr;
}

// The first registration of an id wins and repeats are ignored. ResetInstance leaves the registry
// alone, so running the start-up hooks again adds no duplicates.
void MetaServices::RegisterPackage(const PackageInfo& info) {
    auto& packages = Packages();
    if (packages.count(info.Id)) return;
    packages.emplace(info.Id, info);
    engine::Debug::Log(engine::Format("Registered package {0}", info.Id));
}

// Acts as the gate for the analytics methods below: an unknown id is logged and sends nothing. The
// pointer refers to a map node, which stays in place when other packages are added.
const PackageInfo* MetaServices::GetPackageInfo(const std::string& id) {
    auto& packages = Packages();
    auto it = packages.find(id);
    if (it == packages.end()) {
        engine::Debug::LogError(engine::Format("Cannot find package info for id {0}", id));
        return nullptr;
    }
    return &it->second;
}

// Flags live in the preferences and so outlast a session; 0 also stands for one that was never
// written.
int MetaServices::Flag(const std::string& id, const char* suffix) {
    return engine::Prefs::GetInt("PackageAnalytics_" + id + suffix, 0);
}

void MetaServices::SetFlag(const std::string& id, const char* suffix, int value) {
    engine::Prefs::SetInt("PackageAnalytics_" + id + suffix, value);
}

// Reported once per stored preferences, since the flag is never cleared here.
void MetaServices::PackageAnalyticsInstalled(const std::string& id) {
    const PackageInfo* info = GetPackageInfo(id);
    if (!info || Flag(id, "_Installed") != 0) return;
    PackageAnalytics(*info, "Installed");
    SetFlag(id, "_Installed", 1);
}

// Reports the change from off to on, not each call: the calls on, on, off, on send two events.
void MetaServices::PackageAnalyticsEnabled(const std::string& id, bool enabled) {
    const PackageInfo* info = GetPackageInfo(id);
    if (!info) return;
    if (!enabled) {
        SetFlag(id, "_Enabled", 0);
        return;
    }
    if (Flag(id, "_Enabled") != 0) return;
    PackageAnalytics(*info, "Enabled");
    SetFlag(id, "_Enabled", 1);
}

// Unlike Enabled, each call with true sends an event. The stored flag serves
// PackageAnalyticsTriggered, which stays silent until a suggestion has been made.
void MetaServices::PackageAnalyticsSuggested(const std::string& id, bool suggested) {
    const PackageInfo* info = GetPackageInfo(id);
    if (!info) return;
    if (!suggested) {
        SetFlag(id, "_Suggested", 0);
        return;
    }
    PackageAnalytics(*info, "Suggested");
    SetFlag(id, "_Suggested", 1);
}

// Does not clear the flag, so each trigger is counted until the suggestion is withdrawn with
// false.
void MetaServices::PackageAnalyticsTriggered(const std::string& id) {
    const PackageInfo* info = GetPackageInfo(id);
    if (!info || Flag(id, "_Suggested") != 1) return;
    PackageAnalytics(*info, "Triggered");
}

void MetaServices::PackageAnalyticsInteracted(const std::string& id) {
    if (const PackageInfo* info = GetPackageInfo(id)) PackageAnalytics(*info, "Interacted");
}

void MetaServices::PackageAnalytics(const PackageInfo& info, const std::string& eventName) {
    // Captures copies, because the call may run much later from the queue, after the caller's
    // references have gone.
    std::function<void()> send = [info, eventName] {
        // With analytics name "A b", version "2" and event "Enabled" the id becomes
        // "InternalPackage:A_b:2:Enabled".
        PeloraExtension::PeloraProxy::Instance().TrackDesignEvent(
            Sanitize("InternalPackage:" + info.AnalyticsName + ":" + info.Version + ":" + eventName), 0);
    };
    if (_initialized)
        send();
    else
        PackageAnalyticsQueue().push_back(std::move(send));
}

// Absent, empty or all-whitespace text becomes a single underscore, so a part is never blank.
// Otherwise only space characters are replaced: " a b" gives "_a_b", and a tab inside the text
// stays.
std::string MetaServices::Sanitize(const std::optional<std::string>& text) {
    if (!text) return "_";
    bool blank = true;
    for (char c : *text)
        if (!std::isspace(static_cast<unsigned char>(c))) blank = false;
    if (blank) return "_";
    std::string out = *text;
    for (char& c : out)
        if (c == ' ') c = '_';
    return out;
}

void MetaRewardVideoService::SuggestRewardVideo(const std::string& placement,
                                                publisher::AdPlacementType placementType) {
    // The scope object lives until the function returns, so it covers the call below.
    publisher::Analytics::SourceScope scope("package");
    publisher::Analytics::RewardedAdSuggested(placement, placementType);
}

// Drops the root, the loaded package assets and the waiting events, and makes new events queue
// again. The installed bridge stays until the next Initialize replaces it.
void MetaServices::ResetInstance() {
    _initialized = false;
    PackageAssets::Clear();
    _instance().reset();
    PackageAnalyticsQueue().clear();
}

// Without an asset nothing is initialized, and analytics events go on waiting in the queue.
void MetaServices::Init() {
    if (MetaServices* services = Instance()) services->Initialize();
}

// The order matters: the bridge goes in first so that assets, game info and the queued events all
// find it.
void MetaServices::Initialize() {
    engine::Debug::Log("Initialize Meta Services");
    auto bridge = std::make_unique<PeloraExtension::InternalPeloraProxy>();
    bridge->Inject();
    // The bridge of an earlier start goes after the new one is installed, so the locator never
    // falls back to its default in between.
    _bridge() = std::move(bridge);
    engine::Debug::Log("Use internal Pelora proxy as Pelora assembly definition is used");
    if (assets) assets->Initialize();
    if (gameInfo) gameInfo->Initialize();
    auto& queue = PackageAnalyticsQueue();
    while (!queue.empty()) {
        std::function<void()> send = std::move(queue.front());
        // Removed before it is called, so the queue is consistent if the call adds another event.
        queue.pop_front();
        send();
    }
    // Set only after the queue is empty. Until then a newly raised event joins the end of the
    // queue and is sent by the same loop, which keeps events in the order they were raised.
    _initialized = true;
}

}  // namespace VorlaGames::Internal::MetaSystems
