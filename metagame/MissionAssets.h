#pragma once
// The package's authored mission assets, read from resources/MetaSystems/Missions/ as JSON and
// shared by name for the whole process (tiers are compared by identity). A missing or broken file
// is logged and gives no asset; a field of the wrong kind keeps its default (logged).
#include <memory>
#include <string>

#include "metagame/Missions.h"

namespace VorlaGames::Internal::MetaSystems {

class MissionAssets {
public:
    static std::shared_ptr<MissionTier> Tier(const std::string& name);
    static std::shared_ptr<MissionFactory> Factory(const std::string& name);
    static void ClearForTests();
};

}  // namespace VorlaGames::Internal::MetaSystems
