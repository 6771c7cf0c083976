#pragma once
// The game's analytics, one persistent object: once-only checkpoints, the new-weapon events with
// the time taken to reach each weapon, and the end-of-level event, all sent to the publisher SDK.
#include <functional>
#include <string>

#include "engine/GameObject.h"

class EventsManager : public engine::Component {
public:
    static engine::Ref<EventsManager> Instance;

    // The runner's extra weapon copies for the current run; set by the runner once it exists.
    // Empty: the player runs with one weapon.
    struct RunnerWeapons {
        bool doubleWeapon = false;
        bool tripleWeapon = false;
    };
    static std::function<RunnerWeapons()>& runnerWeapons();

    // Seconds (scaled) since the last new weapon; kept across launches.
    float NewWeaponCounter = 0;

    void Awake() override;
    void Update() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    // Sends the id once per install, never one containing "CharmPassed". Static: the flag lives
    // in the preferences, so it needs no instance.
    static void LogCheckpoint(const std::string& id);
    // i: the 1-based number of the weapon just reached.
    void OnOpenNewWeapon(int i);
    void LogEndOfLevel(int currentEoLPieceMultiplier, bool weaponUnlocked);

private:
    void SaveCounter() const;
    bool owner_ = false;
};
