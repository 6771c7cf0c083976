#pragma once
// The package's authored assets (currencies, products, unlockables, city items, parameters), each
// read once from its JSON file under resources/MetaSystems/ and shared by everything that names it.
// A missing file or field keeps the defaults (logged); the cache is emptied when the package
// starts again.
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/DataAsset.h"
#include "engine/Debug.h"
#include "engine/Json.h"

namespace VorlaGames::Internal::MetaSystems::PackageAssets {

// The parsed file, or null (logged) when there is none or it cannot be read.
std::shared_ptr<const nlohmann::json> ReadFile(const std::string& path);

std::shared_ptr<engine::DataAsset> Cached(const std::string& path);
void Keep(const std::string& path, std::shared_ptr<engine::DataAsset> asset);
void Clear();

// A field of the asset's file; absent leaves the default, a wrong kind logs and leaves it.
template <class T>
void Field(const nlohmann::json& file, const char* key, T& out, const std::string& path) {
    if (!file.is_object()) return;
    auto it = file.find(key);
    if (it == file.end() || it->is_null()) return;
    T read = out;
    if (engine::FromJsonValue(*it, read))
        out = std::move(read);
    else
        engine::Debug::LogWarning(path + ": '" + key + "' is not readable; using its default");
}

// The asset of that file: cached, else made by `make` from the file (or from nothing when the
// file is missing: `make` gets null) and kept.
template <class T>
std::shared_ptr<T> Load(const std::string& path, const std::function<std::shared_ptr<T>(const nlohmann::json*)>& make) {
    if (auto held = std::dynamic_pointer_cast<T>(Cached(path))) return held;
    std::shared_ptr<const nlohmann::json> file = ReadFile(path);
    std::shared_ptr<T> asset = make(file ? file.get() : nullptr);
    if (asset) Keep(path, asset);
    return asset;
}

}  // namespace VorlaGames::Internal::MetaSystems::PackageAssets
