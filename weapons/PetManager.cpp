/*
 * Keeps one pet model visible at a time and answers which pet to offer. Enabling it first converts
 * the older preference, then shows the stored selection without saving it again. Equipping goes
 * through the index form of EquipPet, which switches the models and may store the choice. Offer
 * queries compare the "Level" preference with each pet's unlock level, while ownership is read
 * from the pet itself.
 */
#include "weapons/PetManager.h"

#include <string>

#include "engine/Debug.h"
#include "engine/Prefs.h"
#include "engine/Singleton.h"

void PetManager::Awake() { engine::ClaimNewest(Instance, this); }

void PetManager::OnEnable() {
    // Must come before "SelectedPet" is read, because it may write that value.
    PetsNewUpdate();
    if (pets.empty()) {
        for (auto& model : tanks)
            if (engine::GameObject* go = model.get()) go->SetActive(false);
        return;
    }
    int selected = engine::Prefs::GetInt("SelectedPet", 0);
    if (selected < 0 || selected >= static_cast<int>(pets.size())) {
        engine::Debug::LogWarning("PetManager: stored \"SelectedPet\" " + std::to_string(selected) +
                                  " is not in the pet list; no pet is shown");
        // Index 0 hides every model, and the unusable preference stays stored as it was.
        selected = 0;
    }
    // Shown without writing the preference again.
    EquipPet(selected, true);
}

void PetManager::PetsNewUpdate() {
    // Once the flag is set, later calls change nothing, so a player's newer choice isn't
    // overwritten by the old tank flag.
    if (engine::Prefs::GetInt("IsNewPetSet", 0) != 0) return;
    if (engine::Prefs::GetInt("IsTankOpen", 0) == 1) engine::Prefs::SetInt("SelectedPet", 1);
    engine::Prefs::SetInt("IsNewPetSet", 1);
}

PetData* PetManager::GetPet(int index) const {
    if (index < 0 || index >= static_cast<int>(pets.size())) return nullptr;
    return pets[static_cast<std::size_t>(index)].get();
}

// Goes by the stored index alone and doesn't check ownership, so the pet returned may already be
// unlocked.
PetData* PetManager::GetNonPurchasedPet() const {
    const int index = engine::Prefs::GetInt("LastPetIndex", 0);
    PetData* pet = GetPet(index);
    if (!pet)
        engine::Debug::LogWarning("PetManager: stored \"LastPetIndex\" " + std::to_string(index) +
                                  " is not in the pet list; no pet");
    return pet;
}

bool PetManager::IsLastOfferPurchased() const {
    PetData* pet = GetNonPurchasedPet();
    return pet && pet->IsUnlocked();
}

int PetManager::IndexOf(const PetData* petData) const {
    // A null argument matches nothing, even if the list holds an empty reference.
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
    // Tested before any model is hidden, so a refused index leaves the current pet on show.
    if (petIndex < 0 || petIndex >= static_cast<int>(pets.size())) {
        // A stored index from an older list must not pick a model that is not there.
        engine::Debug::LogWarning("PetManager: no pet " + std::to_string(petIndex) + " to equip; nothing changes");
        return;
    }
    for (auto& model : tanks)
        if (engine::GameObject* go = model.get()) go->SetActive(false);
    // The model list may be shorter than the pet list. Such a pet shows no model, but its index
    // can still be stored below.
    if (petIndex != 0 && petIndex < static_cast<int>(tanks.size()))
        if (engine::GameObject* go = tanks[static_cast<std::size_t>(petIndex)].get()) go->SetActive(true);
    if (!singleUse) engine::Prefs::SetInt("SelectedPet", petIndex);
}

// Finds the index first, so the pet must be the very object held in the list; a copy with the same
// id is refused.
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
        // Needs an exact match: a pet with unlock level 10 is found at level 10 but not at 11. The
        // first match in list order wins, and without one lastPetOffer keeps its earlier value.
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
        // "Last" means last in list order, not the highest unlock level.
        if (pet && !pet->isDefault && pet->CanUnlock()) last = pet;
    }
    // Only that one pet is considered. If unlock levels run 5, 10, 16 and "Level" is 17, an owned
    // third pet gives null even while the second is locked.
    return last && !last->IsUnlocked() ? last : nullptr;
}
