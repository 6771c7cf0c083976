#pragma once
// Preference keys that more than one part of the game must spell alike.
#include <string>

class PrefKeys {
public:
    // "3CharmUnlocked" for index 3; a negative index keeps its sign.
    static std::string CharmUnlocked(int charmIndex);
    // "OfferByLevel12" for level 12.
    static std::string OfferByLevelShown(int levelIndex);
};
