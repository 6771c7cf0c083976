/*
 * Sends the game's analytics and hooks LoadingAnalytics in before the splash screen. Update counts
 * the seconds towards the next weapon, and OnOpenNewWeapon reports and restarts that count.
 * Checkpoints need no instance, since their sent flags are kept in Prefs under the id itself.
 */
#include "ads/EventsManager.h"

#include "ads/LoadingAnalytics.h"

#include <cmath>

#include "engine/Debug.h"
#include "engine/Prefs.h"
#include "engine/Singleton.h"
#include "engine/StartupHooks.h"
#include "engine/Time.h"
#include "frame/GameManager.h"
#include "platform/publisher/Analytics.h"
#include "runner/PlayerController.h"

using engine::Prefs;

engine::Ref<EventsManager> EventsManager::Instance;

namespace {

constexpr const char* kCounterKey = "NewWeaponCounter";

// Here rather than in its own file: this file is always linked with the game, so the hook stays.
engine::StartupHook loadingAnalyticsHook(engine::StartupPhase::BeforeSplashScreen, [] { LoadingAnalytics::Init(); });

int GameLevel() {
    if (GameManager* gm = GameManager::Instance.get()) return gm->GameLevel;
    return Prefs::GetInt("Level");
}

// Whole seconds, halves to the even neighbour.
long long RoundHalfToEven(double v) {
    // Examples: 2.5 becomes 2, 3.5 becomes 4, and 2.6 becomes 3.
    const double lower = std::floor(v);
    const double diff = v - lower;
    long long n = static_cast<long long>(lower);
    if (diff > 0.5 || (diff == 0.5 && n % 2 != 0)) ++n;
    return n;
}

}  // namespace

void EventsManager::Awake() {
    // A second copy leaves before it is marked as owner, so it neither counts time nor overwrites
    // the saved counter on quit.
    if (Instance && Instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    transform()->SetParent(nullptr);
    engine::ClaimFirst(Instance, this);
    owner_ = true;
    NewWeaponCounter = Prefs::GetFloat(kCounterKey, 0.0f);
    // A NaN would stay NaN through all later additions, and it has no valid conversion to whole
    // seconds.
    if (!std::isfinite(NewWeaponCounter) || NewWeaponCounter < 0) {
        engine::Debug::LogWarning("EventsManager: unreadable NewWeaponCounter, starting from 0");
        NewWeaponCounter = 0;
    }
}

void EventsManager::Update() {
    if (owner_) NewWeaponCounter += engine::Time::deltaTime();
}

void EventsManager::SaveCounter() const { Prefs::SetFloat(kCounterKey, NewWeaponCounter); }

void EventsManager::OnApplicationQuit() {
    if (owner_) SaveCounter();
}

void EventsManager::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

void EventsManager::LogCheckpoint(const std::string& id) {
    // The search covers the whole id, so "Level3CharmPassed" is dropped as well, and no flag is
    // stored for it.
    if (id.find("CharmPassed") != std::string::npos) return;
    if (Prefs::GetInt(id) == 1) return;
    publisher::Analytics::Checkpoint(id);
    Prefs::SetInt(id, 1);
}

void EventsManager::OnOpenNewWeapon(int i) {
    const PlayerController* player = PlayerController::Instance.get();
    const bool tripleWeapon = player && player->tripleWeapon;
    const bool doubleWeapon = player && player->doubleWeapon;
    const std::string weapon = "Weapon" + std::to_string(i);
    // GameLevel counts from 0, so 1 is added for the reported level: a stored 4 is sent as "5".
    publisher::Analytics::DesignEvent("Weapons", {weapon, "ClaimLevel", std::to_string(GameLevel() + 1)});
    publisher::Analytics::DesignEvent("Weapons",
                                      {weapon, "TimeCounter", std::to_string(RoundHalfToEven(NewWeaponCounter))});
    // Triple wins when both flags are set; with neither, no third event is sent.
    if (tripleWeapon)
        publisher::Analytics::DesignEvent("Weapons", {weapon, "Triple"});
    else if (doubleWeapon)
        publisher::Analytics::DesignEvent("Weapons", {weapon, "Double"});
    // Reset only after the time has been reported, so the next weapon is timed from here.
    NewWeaponCounter = 0;
}

void EventsManager::LogEndOfLevel(int currentEoLPieceMultiplier, bool weaponUnlocked) {
    // An unlocked weapon adds one to the reported block: 3 is sent as "4".
    const int shown = weaponUnlocked ? currentEoLPieceMultiplier + 1 : currentEoLPieceMultiplier;
    publisher::Analytics::DesignEvent(
        "EndOfLevel", {"Level" + std::to_string(GameLevel() + 1), "BlockReached", std::to_string(shown)});
}
