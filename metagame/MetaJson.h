#pragma once
// Reading the package's authored assets: a field that is missing keeps its default, one of the
// wrong kind keeps it too and logs the asset and the field.
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Curves.h"
#include "engine/Math.h"

namespace VorlaGames::Internal::MetaSystems::metajson {

void WrongKind(const std::string& asset, const std::string& field);

template <class T>
void Read(const nlohmann::json& obj, const char* key, T& out, const std::string& asset) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return;
    bool ok;
    if constexpr (std::is_same_v<T, bool>) ok = it->is_boolean();
    else if constexpr (std::is_same_v<T, int>)
        ok = it->is_number_integer() && it->get<long long>() >= INT32_MIN && it->get<long long>() <= INT32_MAX;
    else if constexpr (std::is_floating_point_v<T>) ok = it->is_number();
    else if constexpr (std::is_same_v<T, std::string>) ok = it->is_string();
    else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
        ok = it->is_array();
        if (ok)
            for (const auto& e : *it) ok = ok && e.is_string();
    } else static_assert(sizeof(T) == 0, "unsupported field type");
    if (!ok) {
        WrongKind(asset, key);
        return;
    }
    out = it->get<T>();
}

// A colour as [r, g, b] or [r, g, b, a].
void ReadColor(const nlohmann::json& obj, const char* key, engine::Color& out, const std::string& asset);
// A curve as [[time, value], ...] (linear between keys) or {"constant": v}.
std::optional<engine::AnimationCurve> ReadCurve(const nlohmann::json& j);

}  // namespace VorlaGames::Internal::MetaSystems::metajson
