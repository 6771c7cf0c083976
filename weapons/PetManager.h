#pragma once
// The owner of the pet definitions and the scene's pet models, in the same order: index 0 is the
// placeholder for no pet. It equips one pet at a time and finds the pets to offer by level.
#include <vector>

#include "engine/GameObject.h"
#include "weapons/PetData.h"

class PetManager : public engine::Component {
public:
    static inline engine::Ref<PetManager> Instance;

    std::vector<engine::Ref<PetData>> pets;
    // The scene's pet models, indexed as `pets`.
    std::vector<engine::Ref<engine::GameObject>> tanks;
    // The pet found by CanShowOffer, for the pet offer panel.
    engine::Ref<PetData> lastPetOffer;

    void Awake() override;
    // The one-time move of the earlier tank flag, then the saved pet is shown.
    void OnEnable() override;

    void UnlockPet(int index);
    void UnlockPet(PetData* petData);
    // Hides every model and shows pet `petIndex` unless it is 0; stores it in "SelectedPet"
    // unless for this run only.
    void EquipPet(int petIndex, bool singleUse);
    void EquipPet(PetData* petData, bool singleUse);
    // A locked pet unlocking exactly at "Level" becomes lastPetOffer.
    bool CanShowOffer();
    // The last pet whose unlock level "Level" has reached, when it is still locked.
    PetData* CanShowOfferOnlyLast() const;
    PetData* GetNextUnlockablePet() const { return lastPetOffer.get(); }
    // Pet "LastPetIndex" (none outside the list) and whether it is owned.
    PetData* GetNonPurchasedPet() const;
    bool IsLastOfferPurchased() const;
    // "IsTankOpen" of the earlier scheme becomes "SelectedPet" 1, once ("IsNewPetSet").
    void PetsNewUpdate();

    // The position of a pet in `pets`; -1 when it is not there.
    int IndexOf(const PetData* petData) const;
    // Pet `index`, or null outside the list.
    PetData* GetPet(int index) const;
};
