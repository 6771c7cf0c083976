#pragma once
// The package's global parameters: the events raised when an item unlocks or locks.
#include <memory>

#include "engine/DataAsset.h"
#include "platform/publisher/SavedData.h"

namespace VorlaGames::Internal::MetaSystems {

class MetaParams : public engine::DataAsset {
public:
    static constexpr const char* ResourcePath = "MetaSystems/Meta Params";

    publisher::DataEvent* unlockedEvent = nullptr;
    publisher::DataEvent* lockedEvent = nullptr;

    // The asset of resources/MetaSystems/Meta Params.json; null without the file.
    static MetaParams* Instance();
};

}  // namespace VorlaGames::Internal::MetaSystems
