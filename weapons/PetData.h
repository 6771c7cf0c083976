#pragma once
// A pet's definition (the first one is the tank). Ownership lives in the preference
// `id` + "isUnlocked".
#include <string>

#include "engine/DataAsset.h"

class PetData : public engine::DataAsset {
public:
    std::string id;

    std::string UnlockedKey() const { return id + "isUnlocked"; }
    bool IsUnlocked() const;
};
