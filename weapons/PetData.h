#pragma once
// A pet's definition (the first one is the tank). Ownership lives in the preference
// `id` + "isUnlocked".
#include <string>

#include "engine/DataAsset.h"

class PetData : public engine::DataAsset {
public:
    std::string id;
    // The level from which the pet may be offered or bought.
    int levelToUnlock = 0;
    // The placeholder entry that stands for no pet.
    bool isDefault = false;
    // The shop and offer picture, by sprite name.
    std::string modelSprite;

    std::string UnlockedKey() const { return id + "isUnlocked"; }
    bool IsUnlocked() const;
    void UnLock() const;
    // "Level" has reached levelToUnlock.
    bool CanUnlock() const;
};
