#include "weapons/PetManager.h"

#include <string>

#include "engine/Debug.h"
#include "engine/Prefs.h"
#include "engine/Singleton.h"

void PetManager::Awake() { engine::ClaimNewest(Instance, this); }

int PetManager::IndexOf(const PetData* petData) const {
    for (std::size_t i = 0; i < pets.size(); ++i)
        if (petData && pets[i].get() == petData) return static_cast<int>(i);
    return -1;
}

void PetManager::UnlockPet(int index) {
    if (index < 0 || index >= static_cast<int>(pets.size()) || !pets[static_cast<std::size_t>(index)]) {
        engine::Debug::LogWarning("PetManager: no pet " + std::to_string(index) + " to unlock");
        return;
    }
    pets[static_cast<std::size_t>(index)]->UnLock();
}

void PetManager::UnlockPet(PetData* petData) {
    if (!petData) {
        engine::Debug::LogWarning("PetManager: no pet to unlock");
        return;
    }
    petData->UnLock();
}

void PetManager::EquipPet(int petIndex, bool singleUse) {
    if (petIndex < 0 || petIndex >= static_cast<int>(pets.size())) {
        // A stored index from an older list must not pick a model that is not there.
        engine::Debug::LogWarning("PetManager: no pet " + std::to_string(petIndex) + " to equip; nothing changes");
        return;
    }
    for (auto& model : tanks)
        if (engine::GameObject* go = model.get()) go->SetActive(false);
    if (petIndex != 0 && petIndex < static_cast<int>(tanks.size()))
        if (engine::GameObject* go = tanks[static_cast<std::size_t>(petIndex)].get()) go->SetActive(true);
    if (!singleUse) engine::Prefs::SetInt("SelectedPet", petIndex);
}

void PetManager::EquipPet(PetData* petData, bool singleUse) {
    const int index = IndexOf(petData);
    if (index < 0) {
        engine::Debug::LogWarning("PetManager: the pet to equip is not in the list; nothing changes");
        return;
    }
    EquipPet(index, singleUse);
}

bool PetManager::CanShowOffer() {
    const int level = engine::Prefs::GetInt("Level", 0);
    for (auto& ref : pets) {
        PetData* pet = ref.get();
        // The placeholder stands for no pet and is never offered.
        if (!pet || pet->isDefault) continue;
        if (pet->levelToUnlock == level && !pet->IsUnlocked()) {
            lastPetOffer = pet;
            return true;
        }
    }
    return false;
}

PetData* PetManager::CanShowOfferOnlyLast() const {
    PetData* last = nullptr;
    for (const auto& ref : pets) {
        PetData* pet = ref.get();
        if (pet && !pet->isDefault && pet->CanUnlock()) last = pet;
    }
    return last && !last->IsUnlocked() ? last : nullptr;
}
