/*
 * Loads the package's parameters through PackageAssets and resolves the two event names to event
 * objects.
 */
#include "metagame/MetaParams.h"

#include <string>

#include "engine/Resources.h"
#include "metagame/PackageAssets.h"

namespace VorlaGames::Internal::MetaSystems {

MetaParams* MetaParams::Instance() {
    // Checked before the load, so a missing file gives null and callers must allow for it.
    if (!engine::Resources::FindFile(ResourcePath)) return nullptr;
    std::shared_ptr<MetaParams> params =
        PackageAssets::Load<MetaParams>(ResourcePath, [](const nlohmann::json* file) {
            auto p = std::make_shared<MetaParams>();
            p->SetName("Meta Params");
            if (!file) return p;
            std::string unlocked, locked;
            PackageAssets::Field(*file, "unlockedEvent", unlocked, ResourcePath);
            PackageAssets::Field(*file, "lockedEvent", locked, ResourcePath);
            // An absent or empty name leaves the pointer null, meaning no event is configured.
            if (!unlocked.empty()) p->unlockedEvent = &publisher::DataEvent::Named(unlocked);
            if (!locked.empty()) p->lockedEvent = &publisher::DataEvent::Named(locked);
            return p;
        });
    return params.get();
}

}  // namespace VorlaGames::Internal::MetaSystems
