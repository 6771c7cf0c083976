#pragma once
// The part displays on the home stand: the centre of a level model, the markers that follow the
// current weapon's parts with a world-space level label, and the translucent part previews of the
// drag. All of them hide while a run is on.
#include <memory>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {
class Material;
class Mesh;
class WorldText;
}  // namespace engine

// The centre of a level model's meshes, in world space and in the model's local space.
class CenterCalculator : public engine::Component {
public:
    engine::Vector3 localCenter{0, 0, 0};
    bool calculated = false;
    void Calculate();
    engine::Vector3 WorldCenter() const;
};

// Hides its object while a run is on (the run's start and the home screen's return).
class HideInRun : public engine::Component {
public:
    void Start() override;

private:
    engine::Subscription goRun_, goIdle_;
};

// A marker that follows the centre of a part model every frame.
class WeaponPart : public engine::Component {
public:
    engine::Ref<engine::Transform> target;
    void SetTarget(engine::Transform* t) { target = t; }
    void LateUpdate() override;
};

// The world-space label of a marker: the localized "Lv." with the part level + 1, or nothing for an
// absent part.
class WeaponPartUi : public engine::Component {
public:
    int partIndex = 0;
    engine::Ref<engine::WorldText> label;
    void LateUpdate() override;
    static std::string LabelFor(int level);
};

// A translucent copy of a part model, drawn with the manager's saydamMat.
class HologramDisplay : public engine::Component {
public:
    void SetMesh(engine::Transform* partModel);
    void Clear();
    const std::vector<std::shared_ptr<engine::Mesh>>& meshes() const { return meshes_; }

private:
    std::vector<std::shared_ptr<engine::Mesh>> meshes_;
    std::vector<engine::Ref<engine::GameObject>> copies_;
};
