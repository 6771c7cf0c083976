/*
 * Maps layer numbers 0-31 to names and back through one process-wide table, built on first use. A
 * rename through SetLayerName therefore affects every later lookup and GetMask call.
 */
#include "engine/Layers.h"

namespace engine {

namespace {
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n{};
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
}  // namespace

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= 32) return {};
    return Names()[static_cast<std::size_t>(layer)];
}

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    for (std::size_t i = 0; i < 32; ++i)
        if (Names()[i] == name) return static_cast<int>(i);
    return -1;
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer >= 0 && layer < 32) Names()[static_cast<std::size_t>(layer)] = std::move(name);
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    // Unknown names add no bit; with the built-in names, "Water" and "UI" give 16 | 32 = 48.
    for (auto n : names)
        if (int l = NameToLayer(n); l >= 0) mask |= 1 << l;
    return mask;
}

}  // namespace engine
