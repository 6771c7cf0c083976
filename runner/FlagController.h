#pragma once
// A pair of cloth banners across the track; bullets in a banner's shot zone take the player's power
// off its health, and at 0 the cloth tears apart. Also the multi-spike trap that rises under enemies.
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace engine {
class ClothSolver;
class Collider;
class TearableCloth;
class WorldText;
}

class FlagController : public engine::Component {
public:
    engine::Ref<engine::WorldText> _healtText;
    engine::Ref<engine::GameObject> _windObject;
    // The tearable cloth; its renderer takes the record's material.
    engine::Ref<engine::GameObject> _obiCloth;
    engine::Ref<engine::ClothSolver> _obiSolver;
    engine::Ref<engine::Collider> _collider;
    bool killable = true;
    int Health = 0;
    bool started = false;
    float startTime = 0;
    int startingHealth = 0;
    bool onHitting = false;

    void Start() override;
    void Update() override;

    // A bullet through the shot zone.
    void OnHit();
    void StartFlag();
    void StopFlag();
    // The player's contact.
    void StartWind();
    // On the run's start.
    void StartGame();
    // The power a hit takes: the player's Power, 1 while there is no player.
    int HitPower() const;

private:
    engine::TearableCloth* Cloth() const;
    engine::Routine WindRoutine();
    engine::Routine WriteHealthNextFrame();
    void WriteHealth();
};

class FlagManager : public engine::Component {
public:
    // The first is the left banner, the last the right one.
    std::vector<engine::Ref<FlagController>> _flags;

    // The player's contact with the pair's trigger.
    void CloseFlags();
};

class CokluDikenController : public engine::Component {
public:
    engine::Ref<engine::Transform> _dikens;
    engine::Ref<engine::Collider> _coll;
    bool active = false;
    float goBackTime = 0;
    static constexpr float kDownY = -2.5f;

    void Update() override;
    // An enemy stepped on the trap.
    void Hit();
    void GoBack();
    void GoDown();
    void GoUp();
};
