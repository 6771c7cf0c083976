#pragma once
// The upgrade pipe station: shot targets ride a conveyor into the pipe, travel its path as a bulge
// and stack up; at one, two and three thirds of its capacity the three doors ahead open, and
// running through an open door upgrades the weapon for the run.
#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "engine/Tween.h"

namespace engine {
class Animator;
class Material;
class MeshDeformer;
class Renderer;
class SplineFollower;
class SplinePath;
class SpherifyDeformer;
class WorldText;
}  // namespace engine

class PipeDoor;
class DeformerDisplay;

class PipeController : public engine::Component {
public:
    // The tutorial pipe has no level look-up.
    bool TutoPipe = false;
    engine::Ref<engine::Animator> _anim;
    engine::Ref<engine::Transform> _whellHand;
    std::vector<engine::Ref<PipeDoor>> pipeDoorArray;
    engine::Ref<engine::Transform> _testTransform;
    // Points of the stack; the last is its base.
    std::vector<engine::Ref<engine::Transform>> targetPositions;
    float _yIncreaseValue = 0.5f;
    engine::Ref<engine::SplinePath> splinePath;
    engine::Ref<engine::MeshDeformer> deformable;
    engine::Template pipeDeformer;
    int deformerPoolCount = 0;
    std::vector<engine::Ref<DeformerDisplay>> deformSplineFollowers;
    std::vector<std::shared_ptr<engine::Material>> levelMaterials;
    engine::Ref<engine::Renderer> deformableMeshRenderer;
    // Authored capacity (scaled when the pipe starts).
    int TotalHealth = 0;
    float currentAnimBlend = 0;
    float targetAnimBlend = 0;
    float increaseValue = 0;
    int addCount = 0;
    bool first1 = false, first2 = false, first3 = false;
    std::vector<std::shared_ptr<engine::Material>> matArray;
    engine::Ref<engine::WorldText> door1Text, door2Text, door3Text;
    engine::Ref<engine::Renderer> pipeMesh;
    // Three wheel variants; the shown one's second child is the wheel that turns.
    std::vector<engine::Ref<engine::GameObject>> levelHandArray;

    void Start() override;

    // The capacity the pipe plays with: the balanced authored one, within 3..999.
    static int ScaledCapacity(int authored, double balancing);

    void AdjustPipeLevel();
    void AddTarget(int power);
    void DropTargetModel(engine::GameObject* model);
    void ActivateSplineFollower();
    void CheckDoor();
    void CloseAllCollider();
    void GoDown();
    bool closed() const { return closed_; }

    DeformerDisplay* CreateNewDeformer();
    DeformerDisplay* GetDeformer();
    void StartGoTarget();

private:
    DeformerDisplay* MakeDeformer();
    engine::Routine GoTarget();
    engine::Tween blendTween_;
    bool closed_ = false;
};

// The pipe's mouth: a target that touches it enters the pipe.
class PipeCollider : public engine::Component {
public:
    engine::Ref<PipeController> pipeController;
};

// One bulge moving through the pipe with the model it carries.
class DeformerDisplay : public engine::Component {
public:
    engine::Ref<PipeController> pipeController;
    engine::Ref<engine::GameObject> targetModel;
    engine::Ref<engine::SplineFollower> splineFollower;
    engine::Ref<engine::SpherifyDeformer> spherifyDeformer;
    bool isFinished = false;

    // Bound to the follower's end-of-path event.
    void OnEndReached();
};
