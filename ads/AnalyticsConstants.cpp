/*
 * Builds per-level checkpoint ids: level 12 with "Loaded" gives "Level12Loaded".
 */
#include "ads/AnalyticsConstants.h"

std::string AnalyticsConstants::ComposeLevelCheckpointId(int lvlNum, std::string_view suffix) {
    return std::string(Level_Composite) + std::to_string(lvlNum) + std::string(suffix);
}
