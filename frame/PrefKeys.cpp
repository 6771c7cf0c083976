/*
 * Builds preference keys from an index; a changed spelling would orphan values already saved.
 */
#include "frame/PrefKeys.h"

std::string PrefKeys::CharmUnlocked(int charmIndex) { return std::to_string(charmIndex) + "CharmUnlocked"; }

std::string PrefKeys::OfferByLevelShown(int levelIndex) { return "OfferByLevel" + std::to_string(levelIndex); }
