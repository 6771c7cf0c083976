/*
 * Resolves each layer by its name; a name that no layer carries is first registered on its
 * fallback number, and that number is returned.
 */
#include "weapons/WeaponLayers.h"

#include "engine/Layers.h"

namespace weapons {

namespace {
int Named(const char* name, int fallback) {
    int layer = engine::LayerMask::NameToLayer(name);
    if (layer < 0) {
        engine::LayerMask::SetLayerName(fallback, name);
        layer = fallback;
    }
    return layer;
}
}  // namespace

int GroundLayer() { return Named(kGroundLayerName, kGroundLayer); }
int SelectableLayer() { return Named(kSelectableLayerName, kSelectableLayer); }

}  // namespace weapons
