#include "scenes/FlatMaterials.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace scenes {

namespace {

struct Key {
    std::uint32_t r, g, b, a;
    bool transparent;
    bool operator==(const Key&) const = default;
};

struct KeyHash {
    std::size_t operator()(const Key& k) const {
        std::uint64_t h = (std::uint64_t{k.r} * 0x9E3779B97F4A7C15ull) ^ k.g;
        h = (h * 0x9E3779B97F4A7C15ull) ^ k.b;
        h = (h * 0x9E3779B97F4A7C15ull) ^ k.a;
        return static_cast<std::size_t>((h * 0x9E3779B97F4A7C15ull) ^ (k.transparent ? 1u : 0u));
    }
};

}  // namespace

std::shared_ptr<engine::Material> FlatMaterial(const engine::Color& c, bool transparent) {
    // Material::Flat hands out the first material it made for an equal colour, and never drops
    // one, so the answer for the same bits never changes. NaN equals nothing there: pass through.
    if (std::isnan(c.r) || std::isnan(c.g) || std::isnan(c.b) || std::isnan(c.a)) return engine::Material::Flat(c, transparent);
    // -0 and 0 are equal colours with other bits.
    auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f == 0.0f ? 0.0f : f); };
    static auto* memo = new std::unordered_map<Key, std::shared_ptr<engine::Material>, KeyHash>;
    const Key key{bits(c.r), bits(c.g), bits(c.b), bits(c.a), transparent};
    auto it = memo->find(key);
    if (it != memo->end()) return it->second;
    auto m = engine::Material::Flat(c, transparent);
    memo->emplace(key, m);
    return m;
}

}  // namespace scenes
