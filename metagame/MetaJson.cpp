/*
 * Turns JSON colours and curves into engine values, accepting a value whole or not at all.
 * ReadColor logs a bad value through WrongKind, while ReadCurve returns nothing and leaves the
 * reaction to its caller.
 */
#include "metagame/MetaJson.h"

#include "engine/Debug.h"

namespace VorlaGames::Internal::MetaSystems::metajson {

void WrongKind(const std::string& asset, const std::string& field) {
    engine::Debug::LogWarning(asset + ": " + field + " is missing or of the wrong kind; using the default");
}

// A missing key is silent, but an explicit null is logged because it is not an array.
void ReadColor(const nlohmann::json& obj, const char* key, engine::Color& out, const std::string& asset) {
    auto it = obj.find(key);
    if (it == obj.end()) return;
    if (!it->is_array() || (it->size() != 3 && it->size() != 4)) {
        WrongKind(asset, key);
        return;
    }
    // Components collect here so that a bad one leaves out untouched; alpha stays 1 when three are
    // given.
    float c[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i < it->size(); ++i) {
        if (!(*it)[i].is_number()) {
            WrongKind(asset, key);
            return;
        }
        c[i] = (*it)[i].get<float>();
    }
    out = engine::Color(c[0], c[1], c[2], c[3]);
}

std::optional<engine::AnimationCurve> ReadCurve(const nlohmann::json& j) {
    if (j.is_object()) {
        auto c = j.find("constant");
        if (c == j.end() || !c->is_number()) return std::nullopt;
        return engine::AnimationCurve::Constant(0, 1, c->get<float>());
    }
    if (!j.is_array() || j.empty()) return std::nullopt;
    std::vector<std::pair<float, float>> points;
    for (const auto& k : j) {
        // One malformed point rejects the whole curve.
        if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_number()) return std::nullopt;
        points.emplace_back(k[0].get<float>(), k[1].get<float>());
    }
    std::vector<engine::Keyframe> keys;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Linear segments: each key's tangents are the slopes of its neighbouring segments.
        float in = 0, out = 0;
        // Points sharing a time keep a tangent of 0, avoiding a division by zero. For (0,0),
        // (1,2), (3,2) the middle key gets 2 coming in and 0 going out.
        if (i > 0 && points[i].first != points[i - 1].first)
            in = (points[i].second - points[i - 1].second) / (points[i].first - points[i - 1].first);
        if (i + 1 < points.size() && points[i + 1].first != points[i].first)
            out = (points[i + 1].second - points[i].second) / (points[i + 1].first - points[i].first);
        keys.emplace_back(points[i].first, points[i].second, in, out);
    }
    return engine::AnimationCurve(std::move(keys));
}

}  // namespace VorlaGames::Internal::MetaSystems::metajson
