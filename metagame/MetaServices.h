#pragma once
// The meta-game package's service root: a data asset loaded from the resources
// ("MetaSystems/Meta Services") with the item catalogue, the game-information source and the
// rewarded-video settings, and a static side with the registry of installed packages and the
// package analytics. Package events wait in a queue until the root has initialised; its
// initialisation installs the live publisher bridge.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Math.h"
#include "metagame/CurrencyData.h"
#include "metagame/GameInfo.h"
#include "metagame/PackageInfo.h"
#include "platform/publisher/IdentifiedDataAsset.h"
#include "platform/publisher/PeloraTypes.h"

namespace PeloraExtension {
class InternalPeloraProxy;
}

namespace VorlaGames::Internal::MetaSystems {

class ItemRarity : public engine::DataAsset {
public:
    std::string label;
    const std::string& Label() const { return label; }
};

class IMetaItemCustomData {
public:
    virtual ~IMetaItemCustomData() = default;
    virtual void Initialize() = 0;
};

class MetaItem : public publisher::IdentifiedDataAsset {
public:
    std::string displayName;
    std::string icon;  // a sprite name
    engine::Color iconColor = engine::Color(1, 1, 1, 1);
    std::string iconMaterial;
    std::string description;
    std::shared_ptr<ItemRarity> rarity;
    bool hasCustomData = false;
    std::shared_ptr<IMetaItemCustomData> customData;

    const std::string& Name() const { return displayName; }
    virtual void Initialize();
    template <class T>
    T* TryGetCustomData() const {
        return hasCustomData ? dynamic_cast<T*>(customData.get()) : nullptr;
    }
    // The asset's kind, as the log names it.
    virtual std::string TypeName() const { return "MetaItem"; }
};

class MetaAssets {
public:
    std::vector<std::shared_ptr<MetaItem>> items;
    const std::vector<std::shared_ptr<MetaItem>>& Items() const { return items; }
    void Initialize();
};

class MetaRewardVideoService {
public:
    bool skipRewardedVideoWithTickets = false;
    std::shared_ptr<CurrencyData> rvTickets;

    // Reports that a rewarded video is offered to the player (package analytics).
    static void SuggestRewardVideo(const std::string& placement, publisher::AdPlacementType placementType);
};

class MetaServices : public engine::DataAsset {
public:
    static constexpr const char* ResourcePath = "MetaSystems/Meta Services";

    std::optional<MetaAssets> assets;
    std::unique_ptr<IGameInfo> gameInfo;
    MetaRewardVideoService rewardVideoService;

    ~MetaServices() override;

    // The loaded asset; loads it when none is held. Null (and the error logged) when there is none.
    static MetaServices* Instance();
    static MetaAssets* Assets();
    static IGameInfo* GameInfo();
    static MetaRewardVideoService* RewardVideoService();
    static bool IsInitialized() { return _initialized; }

    static void RegisterPackage(const PackageInfo& info);
    static const PackageInfo* GetPackageInfo(const std::string& id);

    static void PackageAnalyticsInstalled(const std::string& id);
    static void PackageAnalyticsEnabled(const std::string& id, bool enabled);
    static void PackageAnalyticsSuggested(const std::string& id, bool suggested);
    static void PackageAnalyticsTriggered(const std::string& id);
    static void PackageAnalyticsInteracted(const std::string& id);
    static void PackageAnalytics(const PackageInfo& info, const std::string& eventName);
    static std::string Sanitize(const std::optional<std::string>& text);
    static std::size_t QueuedCount() { return PackageAnalyticsQueue().size(); }

    // Start-up hooks: after the code is loaded, and after the first scene has loaded.
    static void ResetInstance();
    static void Init();

    void Initialize();

    // Reads an asset from its file's JSON; fields that are missing or of the wrong kind keep their
    // defaults (each logged).
    static std::unique_ptr<MetaServices> FromJson(const nlohmann::json& file, const std::string& name);

private:
    static std::map<std::string, PackageInfo>& Packages();
    static std::deque<std::function<void()>>& PackageAnalyticsQueue();
    static void SetFlag(const std::string& id, const char* suffix, int value);
    static int Flag(const std::string& id, const char* suffix);

    // Held past the end of main: the engine's tables they reach may already be gone then.
    static std::unique_ptr<MetaServices>& _instance();
    static std::unique_ptr<PeloraExtension::InternalPeloraProxy>& _bridge();
    static inline bool _initialized = false;
};

}  // namespace VorlaGames::Internal::MetaSystems
