/*
 * Fills the hook tables of Kontrol and GameManager with lambdas that call the environment pool,
 * the ad manager and the analytics events. The singletons are looked up when a hook fires, not
 * when ConnectFrame runs, so they may be created later. Where one is missing, the hook logs a
 * warning, does nothing or answers false.
 */
#include "scenes/FrameWiring.h"

#include <string>

#include "ads/AdManager.h"
#include "ads/AnalyticsConstants.h"
#include "ads/EventsManager.h"
#include "engine/Debug.h"
#include "frame/GameManager.h"
#include "frame/Kontrol.h"
#include "runner/DontDestroyPooller.h"
#include "scenes/LevelObjects.h"

namespace scenes {

void ConnectFrame() {
    Kontrol::Hooks& k = Kontrol::hooks();
    k = {};
    k.createEnvironment = [] {
        if (DontDestroyPooller* pool = DontDestroyPooller::Instance.get())
            pool->CreateEnvoirment();
        else
            engine::Debug::LogWarning("Kontrol: no DontDestroyPooller; the environment is not built");
    };
    k.logCheckpoint = [](const std::string& id) { EventsManager::LogCheckpoint(id); };

    GameManager::Hooks& g = GameManager::hooks();
    g = {};
    // Has to follow the reset above, which would wipe whatever this stores in g.
    ConnectLevelFlow(g);
    g.logLevelCheckpoint = [](int level, const std::string& suffix) {
        EventsManager::LogCheckpoint(AnalyticsConstants::ComposeLevelCheckpointId(level, suffix));
    };
    g.canShowInterstitial = [] {
        AdManager* ads = AdManager::Instance.get();
        return ads && ads->CanShowInterstitial();
    };
    g.tryShowInterstitial = [](const std::string& placement) {
        if (AdManager* ads = AdManager::Instance.get()) ads->TryShowInterstitial(placement);
    };
    g.onRunStarted = [] {
        if (AdManager* ads = AdManager::Instance.get()) ads->OnRunStarted();
    };
}

}  // namespace scenes
