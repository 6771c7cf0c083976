#pragma once
// The final stage past the finish line. So far what the camera rig uses: the stage's camera pose
// and the layer move that lets the weapon camera draw the display weapons on their own.
#include <string>
#include <vector>

#include "engine/GameObject.h"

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

    void Awake() override;

    // Moves the display weapons' holder and everything under it to the layer "Test".
    void ChangeFinalWeaponLayer();

    // The layer "Test", named when no layer carries the name yet.
    static int FinalWeaponLayer();
};
