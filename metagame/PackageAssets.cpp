/*
 * Reads asset files as JSON objects and keeps the built assets in one map keyed by path, which
 * holds a reference to each until `Clear`.
 */
#include "metagame/PackageAssets.h"

#include <map>

#include "engine/Resources.h"

namespace VorlaGames::Internal::MetaSystems::PackageAssets {

namespace {
std::map<std::string, std::shared_ptr<engine::DataAsset>>& Cache() {
    // Allocated and not freed, so the map stays usable while other statics are destroyed at exit.
    static auto* cache = new std::map<std::string, std::shared_ptr<engine::DataAsset>>();
    return *cache;
}
}  // namespace

std::shared_ptr<const nlohmann::json> ReadFile(const std::string& path) {
    std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) {
        engine::Debug::LogError("Cannot find the asset " + path);
        return nullptr;
    }
    std::string error;
    std::optional<nlohmann::json> parsed = engine::ParseJson(*text, &error);
    if (!parsed || !parsed->is_object()) {
        engine::Debug::LogWarning("Cannot read the asset " + path + (error.empty() ? "" : " (" + error + ")") +
                                  "; using its defaults");
        // Null means a missing file only; broken or non-object text gives an empty object, so
        // fields keep their defaults.
        return std::make_shared<const nlohmann::json>(nlohmann::json::object());
    }
    return std::make_shared<const nlohmann::json>(std::move(*parsed));
}

std::shared_ptr<engine::DataAsset> Cached(const std::string& path) {
    auto it = Cache().find(path);
    return it == Cache().end() ? nullptr : it->second;
}

void Keep(const std::string& path, std::shared_ptr<engine::DataAsset> asset) { Cache()[path] = std::move(asset); }

// Drops just the cache's references; assets held elsewhere live on.
void Clear() { Cache().clear(); }

}  // namespace VorlaGames::Internal::MetaSystems::PackageAssets
