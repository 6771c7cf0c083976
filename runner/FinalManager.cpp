#include "runner/FinalManager.h"

#include "engine/Debug.h"
#include "engine/Layers.h"
#include "engine/Singleton.h"

engine::Ref<FinalManager> FinalManager::Instance;

namespace {
void SetLayerBelow(engine::Transform* t, int layer) {
    t->gameObject()->SetLayer(layer);
    for (engine::Transform* child : t->children()) SetLayerBelow(child, layer);
}
}  // namespace

void FinalManager::Awake() { engine::ClaimNewest(Instance, this); }

int FinalManager::FinalWeaponLayer() {
    int layer = engine::LayerMask::NameToLayer(kFinalWeaponLayerName);
    if (layer < 0) {
        engine::LayerMask::SetLayerName(kFinalWeaponLayer, kFinalWeaponLayerName);
        layer = kFinalWeaponLayer;
    }
    return layer;
}

void FinalManager::ChangeFinalWeaponLayer() {
    engine::GameObject* weapon = _weapons.empty() ? nullptr : _weapons.front().get();
    engine::Transform* parent = weapon ? weapon->transform()->parent() : nullptr;
    engine::Transform* holder = parent ? parent->parent() : nullptr;
    if (!holder) {
        engine::Debug::LogWarning("FinalManager: no display weapon 0 with a holder; the weapon layer is left as it is");
        return;
    }
    SetLayerBelow(holder, FinalWeaponLayer());
}
