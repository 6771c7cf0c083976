#pragma once
// The final stage past the finish line. So far what the camera rig uses: the stage's camera pose
// and the layer move that lets the weapon camera draw the display weapons on their own.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "runner/FinalWeaponTasData.h"

class FinalManager : public engine::Component {
public:
    // One per scene; the newest copy wins.
    static engine::Ref<FinalManager> Instance;
    static constexpr const char* kFinalWeaponLayerName = "Test";
    // Used when no layer carries the name yet.
    static constexpr int kFinalWeaponLayer = 12;

    // The camera pose of the final stage.
    engine::Ref<engine::Transform> finalCameraPos;
    // The display weapons, indexed by weapon number; weapon 0's grandparent holds them all.
    std::vector<engine::Ref<engine::GameObject>> _weapons;

    FinalWeaponTasData finalWeaponTasData;
    // Set from the end-of-level blocks configuration; 1 otherwise.
    int GiftBoxCashMultiplier = 1;
    // The enemy skin for weapon numbers above 16, drawn 0..16 when the object is enabled.
    int randomEnemy = 0;

    void Awake() override;
    void OnEnable() override;

    // The difficulty table at stored "Level" mod 80 and stored "MaxWeapon".
    float GetMultiplierTas() const;
    float GetMultiplierFlag() const;

    // What the obstacles read; 1 when the scene has no final stage.
    static float MultiplierTas();
    static float MultiplierFlag();
    static int CashMultiplier();

    // Moves the display weapons' holder and everything under it to the layer "Test".
    void ChangeFinalWeaponLayer();

    // The layer "Test", named when no layer carries the name yet.
    static int FinalWeaponLayer();
};
