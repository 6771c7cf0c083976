#include "runner/FinalManager.h"

#include "engine/Debug.h"
#include "engine/Layers.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Singleton.h"

engine::Ref<FinalManager> FinalManager::Instance;

namespace {
void SetLayerBelow(engine::Transform* t, int layer) {
    t->gameObject()->SetLayer(layer);
    for (engine::Transform* child : t->children()) SetLayerBelow(child, layer);
}
}  // namespace

void FinalManager::Awake() { engine::ClaimNewest(Instance, this); }

void FinalManager::OnEnable() { randomEnemy = engine::Random::Range(0, 17); }

float FinalManager::GetMultiplierTas() const {
    return finalWeaponTasData.GetMultiplier(0, engine::Prefs::GetInt("Level", 0) % 80, engine::Prefs::GetInt("MaxWeapon", 0));
}

float FinalManager::GetMultiplierFlag() const { return GetMultiplierTas(); }

float FinalManager::MultiplierTas() {
    FinalManager* f = Instance.get();
    return f ? f->GetMultiplierTas() : 1.0f;
}

float FinalManager::MultiplierFlag() {
    FinalManager* f = Instance.get();
    return f ? f->GetMultiplierFlag() : 1.0f;
}

int FinalManager::CashMultiplier() {
    FinalManager* f = Instance.get();
    return f ? f->GiftBoxCashMultiplier : 1;
}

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
