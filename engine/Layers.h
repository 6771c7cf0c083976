#pragma once
// Named layers (0-31) and layer masks, as physics queries and cameras use them.
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
public:
    // Built-in names: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI".
    static std::string LayerToName(int layer);
    static int NameToLayer(std::string_view name);  // -1 when unknown
    static void SetLayerName(int layer, std::string name);
    static int GetMask(std::initializer_list<std::string_view> names);

    static constexpr int Everything = ~0;
    static constexpr int DefaultRaycastLayers = ~(1 << 2);
    static constexpr bool Contains(int mask, int layer) { return layer >= 0 && layer < 32 && (mask & (1 << layer)) != 0; }
};

}  // namespace engine
