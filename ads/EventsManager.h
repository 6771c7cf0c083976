#pragma once
// The game's analytics, one persistent object: once-only checkpoints, the new-weapon events with
// the time taken to reach each weapon, and the end-of-level event, all sent to the publisher SDK.
#include <string>

#include "engine/GameObject.h"

class EventsManager : public engine::Component {
public:
    static engine::Ref<EventsManager> Instance;

    // Seconds (scaled) since the last new weapon; kept across launches.
    float NewWeaponCounter = 0;

    void Awake() override;
    void Update() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    // Sends the id once per install, never one containing "CharmPassed". Static: the flag lives
    // in the preferences, so it needs no instance.
    static void LogCheckpoint(const std::string& id);
    // i: the 1-based number of the weapon just reached. Reads the run's weapon copies from the
    // player; without a player it runs with one weapon.
    void OnOpenNewWeapon(int i);
    void LogEndOfLevel(int currentEoLPieceMultiplier, bool weaponUnlocked);

private:
    void SaveCounter() const;
    bool owner_ = false;
};
