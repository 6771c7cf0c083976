#pragma once
// The magazine gate: damage arrives as pieces that ride a belt into the station's machine, fills
// bullet slots and up to three magazines, and opens three walk-through gates; passing gate n
// upgrades the weapon for the run by n when at least n magazines are full.
#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace engine {
class Animator;
class Collider;
class Material;
class ParticleSystem;
class Renderer;
}  // namespace engine

class FillingBullet;

// The decorations of one gate level.
struct LevelObjects {
    std::vector<engine::Ref<engine::GameObject>> levelItems;
};

class DropArea : public engine::Component {
public:
    // Bullets per full set of three gates, and per gate.
    static constexpr int kNormalBullets = 24;
    static constexpr int kTutorialBullets = 11;
    static constexpr int kBulletsPerGate = 8;

    engine::Ref<engine::Transform> CamSarjor;
    bool tutorialDoor = false;
    // Gate 3 gives the full weapon.
    bool Fulle = false;
    int MaxHp = 0;
    int CurrentDamage = 0;
    bool _isPlayerTriggered = false;
    engine::Ref<engine::Animator> machineAnimator;
    std::vector<engine::Ref<FillingBullet>> fillingBullets;
    std::vector<engine::Ref<engine::GameObject>> bulletsInMagazinePoint;
    std::vector<engine::Ref<engine::GameObject>> magazines;
    int _filledGateCount = 0;
    int bulletCount = 0;
    std::vector<engine::Ref<engine::Renderer>> poles;
    std::shared_ptr<engine::Material> polePassedMaterial;
    std::vector<engine::Ref<engine::GameObject>> enabledSprites;
    std::vector<engine::Ref<engine::GameObject>> disabledSprites;
    std::vector<engine::Ref<engine::GameObject>> closed;
    std::vector<LevelObjects> levelObjects;
    engine::Ref<engine::Transform> ustKisim;
    std::vector<engine::Ref<engine::ParticleSystem>> levelParticles;
    bool adding = false;
    int addingCount = 0;
    bool enableTut = false;
    engine::Ref<engine::GameObject> tutHand;
    float bulletDropHeight = 3;

    void OnEnable() override;
    // A fill run stops with the object; the next damage starts a new one.
    void OnDisable() override { adding = false; }
    void OnTriggerEnter(engine::Collider* other) override;

    void IncreaseValue(int v);
    // Passing gate n (1..3); only the first gate passed counts.
    void PlayerTrigger(int n);

private:
    engine::Routine FillRun();
    void PlaceBullet(engine::GameObject* slot);
    void MarkGate(int index);
    engine::GameObject* FirstEmptySlot() const;
    bool firstBulletShown_ = false;
};

class DropAreaGate : public engine::Component {
public:
    int doorIndex = 1;
    engine::Ref<DropArea> dropArea;

    void OnTriggerEnter(engine::Collider* other) override;
};

// A fill indicator of the station (nothing calls SetValue in the game).
class FillingBullet : public engine::Component {
public:
    int orderIndex = 0;
    engine::Ref<engine::Animator> animator;
    float fill = 0;

    // Adds to the fill; true once it is full.
    bool SetValue(float v);
    float GetFillAmount() const { return 100 - fill; }
};
