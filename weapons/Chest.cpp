#include "weapons/Chest.h"

#include "engine/Prefs.h"
#include "engine/Singleton.h"
#include "weapons/SpawnManager.h"
#include "weapons/WeaponLayers.h"
#include "weapons/WeaponManager.h"

void Chest::Drop() {
    transform()->SetPosition(_startPos);
    gameObject()->SetLayer(weapons::SelectableLayer());
}

void Chest::ClearSpawn() {
    if (SpawnController* spawn = CurrentSpawn.get())
        if (spawn->currentChest.get() == this) spawn->ClearChest();
    CurrentSpawn.reset();
}

void SpawnController::AddChest(Chest* chest) { currentChest = chest; }

engine::Ref<SpawnManager> SpawnManager::Instance;

void SpawnManager::Awake() { engine::ClaimNewest(Instance, this); }

void SpawnManager::OnPieceAddedRemoved() {
    if (!OnPieceWasAddedRemoved.Empty()) OnPieceWasAddedRemoved.Invoke();
}

int SpawnManager::GetItemMaxLevel() const {
    const WeaponManager* m = WeaponManager::Instance.get();
    const int current = m ? m->currentWeapon : engine::Prefs::GetInt("CurrentWeapon", 0);
    return current <= 0 ? 4 : (current == 1 ? 5 : 6);
}
