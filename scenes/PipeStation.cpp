/*
 * Builds the upgrade pipe's station from primitives and a generated tube mesh, and registers it as
 * templates. Station puts the PipeController on the root first, since Doors and PipeBody then
 * store their objects in it, while TargetSet fills the TargetManager's list. The conveyor, pipe
 * mouth, path and stack are placed from shared constants, so that the pieces meet. The bulge
 * template has to be registered before a station is built, because PipeBody looks it up at that
 * moment.
 */
#include "scenes/PipeStation.h"
#include "scenes/FlatMaterials.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/SplinePath.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshDeformer.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldText.h"
#include "runner/PipeController.h"
#include "runner/PipeDoor.h"
#include "runner/PipeMaterialAdjust.h"
#include "runner/SideBandManager.h"
#include "runner/TargetController.h"
#include "runner/TargetManager.h"
#include "scenes/WorldParts.h"

namespace scenes {

namespace {

using parts::Empty;
using parts::Part;
using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;

// The two door colours have an alpha below 1, so the track behind a door stays visible through its
// panel.
constexpr Color kClosedDoor{0.85f, 0.25f, 0.2f, 0.55f};
constexpr Color kOpenDoor{0.2f, 0.9f, 0.35f, 0.6f};
constexpr Color kDark{0.22f, 0.22f, 0.25f, 1};
constexpr Color kChain{0.55f, 0.55f, 0.6f, 1};
constexpr Color kTargetRed{0.9f, 0.15f, 0.15f, 1};
constexpr Color kTargetWhite{1, 1, 1, 1};
// Grey, blue and gold: the looks of pipe levels 0..2.
constexpr Color kLevelColors[] = {{0.55f, 0.57f, 0.6f, 1}, {0.25f, 0.5f, 0.95f, 1}, {1.0f, 0.78f, 0.2f, 1}};

// The conveyor in the station's space: the targets' sets stand this high, so the band height of
// the targets' flight lands 1 above the track.
constexpr float kSetParentY = 9.229836f;
constexpr float kBandTop = 1.0f;
// The belt, the mouth and the first three path points share this x; change it here and they move
// together.
constexpr float kBandX = -8.66f;
// The belt is 32 long and centred on z -26, so it runs from -10 back to -42 and passes under the
// mouth at -40.
constexpr float kMouthZ = -40;
// The stack and the end of the path both use this z and the x below, so what travels the path
// arrives above the stack.
constexpr float kStackZ = -4;
constexpr float kStackX = -6.8f;

engine::WorldText* Label(GameObject& parent, const std::string& text, const Vector3& localPos, float size) {
    GameObject* go = Empty(parent, "Label", localPos);
    auto* t = go->AddComponent<engine::WorldText>();
    t->text = text;
    t->fontSize = size;
    t->bold = true;
    return t;
}

// The position in the returned list is the pipe level, 0 to 2.
std::vector<std::shared_ptr<engine::Material>> LevelMaterials() {
    std::vector<std::shared_ptr<engine::Material>> out;
    for (const Color& c : kLevelColors) out.push_back(FlatMaterial(c));
    return out;
}

// A tube of rings along the path's samples, in the path object's space.
std::shared_ptr<engine::Mesh> TubeAlong(const engine::SplinePath& path, float radius) {
    // The tube has 49 rings of 12 vertices, 588 in all, because 48 segments need a ring at both
    // ends. The ends are left open.
    auto mesh = std::make_shared<engine::Mesh>("PipeTube");
    constexpr int kRings = 48, kSides = 12;
    const float length = path.Length();
    for (int i = 0; i <= kRings; ++i) {
        const float d = length * static_cast<float>(i) / kRings;
        // The path answers in world space, whereas mesh vertices are local, so each centre is
        // converted back into the path object's space.
        const Vector3 centre = path.transform()->InverseTransformPoint(path.PointAtDistance(d));
        const Vector3 ahead = path.HeadingAtDistance(d);
        // Side and up span the plane across the heading, and the ring is drawn in that plane.
        // Where the path runs straight up or down the cross product vanishes and normalizing it
        // would give NaN, so the x axis stands in.
        Vector3 side = glm::cross(Vector3(0, 1, 0), ahead);
        if (glm::length(side) < 1e-4f) side = Vector3(1, 0, 0);
        side = glm::normalize(side);
        const Vector3 up = glm::normalize(glm::cross(ahead, side));
        for (int s = 0; s < kSides; ++s) {
            const float a = 6.2831853f * static_cast<float>(s) / kSides;
            mesh->vertices.push_back(centre + radius * (std::cos(a) * side + std::sin(a) * up));
            mesh->uv.emplace_back(static_cast<float>(s) / kSides, static_cast<float>(i) / kRings);
        }
    }
    for (int i = 0; i < kRings; ++i)
        for (int s = 0; s < kSides; ++s) {
            // Corners a and b lie on this ring, c and d straight ahead of them on the next. The
            // modulo closes the circle: for i = 0 and s = 11 they are 11, 0, 23 and 12. The vertex
            // order decides which way the faces point, so keep it when editing.
            const int a = i * kSides + s, b = i * kSides + (s + 1) % kSides, c = a + kSides, d = b + kSides;
            mesh->triangles.insert(mesh->triangles.end(), {a, c, b, b, c, d});
        }
    // Normals are worked out from the triangles, so this has to follow the index loop.
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

// Creates three doors at x -4, 0 and 4. Each is 3.6 wide, which leaves gaps of 0.4 between their
// triggers. They are worth +1, +2 and +3 from left to right, and only the last is marked
// fullyDoor.
void Doors(GameObject& root, PipeController& pipe) {
    const auto green = FlatMaterial(kOpenDoor, true);
    for (int i = 0; i < 3; ++i) {
        GameObject* go = Empty(root, "PipeDoor" + std::to_string(i), {-4.0f + 4.0f * static_cast<float>(i), 0, 0});
        auto* door = go->AddComponent<PipeDoor>();
        door->GreenMat = green;
        door->fullyDoor = i == 2;
        door->UpgradeCount = i + 1;
        door->pipeController = &pipe;
        auto* trigger = go->AddComponent<engine::BoxCollider>();
        // As a trigger the box reports the contact without blocking whoever runs through.
        trigger->isTrigger = true;
        trigger->size = {3.6f, 5, 0.6f};
        trigger->center = {0, 2.5f, 0};
        GameObject* panel = Part(*go, "Panel", PrimitiveType::Cube, {0, 2.5f, 0}, {3.6f, 5, 0.1f}, kClosedDoor);
        door->doorRenderer = panel->GetComponent<engine::Renderer>();
        Part(*go, "Top", PrimitiveType::Cube, {0, 5.1f, 0}, {3.9f, 0.3f, 0.3f}, kDark);
        // The label stands 0.2 before the panel on the side the runner comes from, so the panel
        // does not cover it.
        engine::WorldText* label = Label(*go, "+" + std::to_string(i + 1), {0, 3.2f, -0.2f}, 1.4f);
        door->label = label->transform();
        (i == 0 ? pipe.door1Text : i == 1 ? pipe.door2Text : pipe.door3Text) = label;
        // Doors are appended from left to right, so an index in pipeDoorArray matches the door's
        // number and its label field.
        pipe.pipeDoorArray.emplace_back(door);
    }
}

// One set of chained targets in rows from 30 to 12 before the doors, hung in pairs.
void TargetSet(GameObject& setsRoot, TargetManager& manager, int index, int count) {
    GameObject* parent = Empty(setsRoot, "TargetSet" + std::to_string(index), {0, kSetParentY, 0});
    // Only the first set starts visible; the sets overlap in space, so two active ones would mix
    // their targets.
    parent->SetActive(index == 0);
    TargetLevel level;
    level.levelParent = parent;
    constexpr int kPerRow = 4;
    // Rounds up so that a partly filled row still counts: 11 targets make 3 rows and 14 make 4.
    const int rows = (count + kPerRow - 1) / kPerRow;
    const float lanes[kPerRow] = {-5, -1.7f, 1.7f, 5};
    TargetController* pairFirst = nullptr;
    GameObject* pairChain = nullptr;
    for (int n = 0; n < count; ++n) {
        const int row = n / kPerRow, col = n % kPerRow;
        // Spreads the rows evenly from -30 to -12, so 3 rows stand at -30, -21 and -12. A single
        // row takes the middle, which also avoids dividing by rows - 1 = 0.
        const float z = rows > 1 ? -30.0f + 18.0f * static_cast<float>(row) / static_cast<float>(rows - 1) : -21.0f;
        // Odd rows shift half a lane, so rows behind are not hidden behind the first.
        const float x = lanes[col] + (row % 2 == 1 ? (col < 2 ? 0.8f : -0.8f) : 0.0f);
        // The set's parent is raised by kSetParentY, so subtracting it here leaves the target 2.2
        // above the station's floor.
        const float y = 2.2f - kSetParentY;
        GameObject* go = Empty(*parent, "Target" + std::to_string(n), {x, y, z});
        go->transform()->SetLocalScale({1, 1, 1});
        auto* target = go->AddComponent<TargetController>();
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->size = {1.4f, 1.4f, 0.6f};
        // The body is kinematic and free of gravity, so a target hangs where it is placed until
        // code moves it, yet still takes part in trigger contacts.
        auto* body = go->AddComponent<engine::Rigidbody>();
        body->isKinematic = true;
        body->useGravity = false;
        Part(*go, "Ring", PrimitiveType::Cylinder, {0, 0, 0}, {1.3f, 0.08f, 1.3f}, kTargetRed)->transform()->SetLocalEulerAngles({90, 0, 0});
        // The white disc is moved toward the runner and is slightly thicker than the ring, so it
        // stands out in front instead of flickering in the same plane.
        Part(*go, "Bull", PrimitiveType::Cylinder, {0, 0, -0.05f}, {0.6f, 0.09f, 0.6f}, kTargetWhite)->transform()->SetLocalEulerAngles({90, 0, 0});
        // The outline is wider than the ring, 1.45 against 1.3, and sits behind it, so just its
        // rim shows.
        GameObject* outline = Part(*go, "Outline", PrimitiveType::Cylinder, {0, 0, 0.05f}, {1.45f, 0.05f, 1.45f}, kDark);
        outline->transform()->SetLocalEulerAngles({90, 0, 0});
        target->OutlineGO = outline;
        level.targets.emplace_back(target);
        // Even numbers open a pair and get the chain; the following odd number joins it. Rows hold
        // four, an even number, so a pair never spans two rows. With 11 targets the last one, n =
        // 10, has a chain but no partner, and its otherTarget list stays empty.
        if (n % 2 == 0) {
            // A chain from the bar down to the pair.
            pairChain = Part(*parent, "Chain" + std::to_string(n / 2), PrimitiveType::Cube, {x, 4.0f - kSetParentY, z + 0.2f},
                             {0.08f, 3.4f, 0.08f}, kChain);
            level.chains.emplace_back(pairChain);
            pairFirst = target;
            target->chain = pairChain;
        } else {
            // Both targets of a pair hold the same chain and refer to each other, so either can
            // reach its partner.
            target->chain = pairChain;
            target->otherTarget.emplace_back(pairFirst);
            if (pairFirst) pairFirst->otherTarget.emplace_back(target);
        }
    }
    // The position in this list is the set's number only if the sets are added in index order,
    // starting at 0. The level is moved, so it must not be used afterwards.
    manager._targetList.push_back(std::move(level));
}

void PipeBody(GameObject& root, PipeController& pipe) {
    const auto levels = LevelMaterials();
    pipe.matArray = levels;
    pipe.levelMaterials = LevelMaterials();

    // The conveyor beside the track, back to the pipe mouth.
    GameObject* band = Empty(root, "SideBand", {kBandX, 0, -26});
    band->AddComponent<SideBandManager>();
    Part(*band, "Belt", PrimitiveType::Cube, {0, kBandTop - 0.6f, 0}, {1.2f, 0.2f, 32}, kDark);
    GameObject* mouth = Empty(root, "PipeCollider", {kBandX, kBandTop, kMouthZ});
    mouth->SetTag("PipeCollider");
    // The mouth's collider component needs the pipe to report to, so the link is set as soon as it
    // is added.
    mouth->AddComponent<PipeCollider>()->pipeController = &pipe;
    auto* mouthBox = mouth->AddComponent<engine::BoxCollider>();
    mouthBox->isTrigger = true;
    mouthBox->size = {2.4f, 3, 4};
    Part(*mouth, "Mouth", PrimitiveType::Cylinder, {0, 0.5f, 0}, {2.2f, 0.8f, 2.2f}, kLevelColors[0])
        ->transform()->SetLocalEulerAngles({90, 0, 0});

    // The path: up from the mouth to 4 above the track, along the side and down onto the stack.
    GameObject* pathGo = Empty(root, "PipePath");
    auto* path = pathGo->AddComponent<engine::SplinePath>();
    // The first point is the mouth's position and the last is StackTop's, 2.6 above the stack's
    // origin. Moving either object means moving its end of the path too. The points must be in
    // place before TubeAlong samples them below.
    path->points = {{kBandX, kBandTop, kMouthZ}, {kBandX, 3, -31}, {kBandX, 4, -20}, {-8.2f, 4, -10}, {-7.4f, 4, -6}, {kStackX, 2.6f, kStackZ}};
    pipe.splinePath = path;

    // The tube is an unshifted child of the path object, so vertices computed in the path's space
    // land exactly on the path.
    GameObject* tube = Empty(*pathGo, "PipeTube");
    auto* filter = tube->AddComponent<engine::MeshFilter>();
    filter->SetSharedMesh(TubeAlong(*path, 0.6f));
    auto* tubeRenderer = tube->AddComponent<engine::MeshRenderer>();
    tubeRenderer->SetSharedMaterials({FlatMaterial(Color(0.3f, 0.75f, 0.4f, 1)), levels[0]});
    pipe.deformable = tube->AddComponent<engine::MeshDeformer>();
    pipe.deformableMeshRenderer = tubeRenderer;

    // The stack at the doors' left, its hopper and the curtain that rises with it.
    GameObject* stack = Empty(root, "Stack", {kStackX, 0, kStackZ});
    GameObject* top = Empty(*stack, "StackTop", {0, 2.6f, 0});
    GameObject* base = Empty(*stack, "StackBase", {0, 0.4f, 0});
    // The order matters to whoever indexes this list: the top is entry 0 and the base entry 1.
    pipe.targetPositions = {top->transform(), base->transform()};
    GameObject* hopper = Part(*stack, "Hopper", PrimitiveType::Cube, {0, 1.4f, 0.9f}, {1.8f, 2.8f, 0.1f}, kLevelColors[0]);
    pipe.pipeMesh = hopper->GetComponent<engine::Renderer>();
    auto* adjust = Part(*stack, "Frame", PrimitiveType::Cube, {0, 0.05f, 0}, {2.2f, 0.1f, 2.2f}, kLevelColors[0])->AddComponent<PipeMaterialAdjust>();
    // Each Next slot holds the material that the following level's Mat slot starts from, so the
    // frame goes from grey to blue to gold without a jump in between.
    adjust->level1MatNext = levels[0];
    adjust->level2Mat = levels[0];
    adjust->level2MatNext = levels[1];
    adjust->level3Mat = levels[1];
    adjust->level3MatNext = levels[2];
    auto controller = std::make_shared<engine::AnimatorController>("PipeCurtain");
    // The controller has a single looping state and no transitions, so CurtainBlend is a value to
    // be set and read, not a switch between states.
    controller->AddParameter("CurtainBlend", engine::AnimatorParameterType::Float);
    controller->AddState("Idle", 1, true);
    auto* anim = stack->AddComponent<engine::Animator>();
    anim->SetController(controller);
    pipe._anim = anim;

    // Three wheel variants above the stack; the second child of each is the wheel.
    for (int k = 0; k < 3; ++k) {
        GameObject* variant = Empty(*stack, "Wheel" + std::to_string(k), {0, 3.6f, 0});
        variant->SetActive(k == 0);
        // The axle must be created before the wheel, since the wheel is found as the second child.
        Part(*variant, "Axle", PrimitiveType::Cube, {0, 0, 0}, {0.2f, 0.2f, 0.6f}, kDark);
        // The wheel grows with the level, from 1.4 to 1.6 to 1.8 across, and takes that level's
        // colour.
        GameObject* wheel = Part(*variant, "Wheel", PrimitiveType::Cylinder, {0, 0, -0.2f}, {1.4f + 0.2f * k, 0.1f, 1.4f + 0.2f * k},
                                 kLevelColors[k]);
        wheel->transform()->SetLocalEulerAngles({90, 0, 0});
        pipe.levelHandArray.emplace_back(variant);
        // Starts on the wheel of the variant that is active at first.
        if (k == 0) pipe._whellHand = wheel->transform();
    }
    // Load returns null if the bulge template is not registered; the station is then still built,
    // with pipeDeformer left at its default.
    if (const engine::Template* bulge = engine::Resources::Load(kPipeBulgeTemplate)) pipe.pipeDeformer = *bulge;
}

// The flag goes to the controller and also selects the sets: one of 6 targets for the tutorial,
// otherwise 8, 11 and 14, so later sets ask for more shots.
void Station(GameObject& root, bool tutorial) {
    auto* pipe = root.AddComponent<PipeController>();
    pipe->TutoPipe = tutorial;
    pipe->_yIncreaseValue = 0.5f;
    Doors(root, *pipe);
    GameObject* sets = Empty(root, "Targets");
    auto* manager = sets->AddComponent<TargetManager>();
    if (tutorial) {
        TargetSet(*sets, *manager, 0, 6);
    } else {
        TargetSet(*sets, *manager, 0, 8);
        TargetSet(*sets, *manager, 1, 11);
        TargetSet(*sets, *manager, 2, 14);
    }
    PipeBody(root, *pipe);
}

}  // namespace

void RegisterPipeTemplates() {
    using engine::Resources;
    Resources::RegisterTemplate(kPipeBulgeTemplate, [](GameObject& root) {
        auto* display = root.AddComponent<DeformerDisplay>();
        auto* follower = root.AddComponent<engine::SplineFollower>();
        follower->followSpeed = 25;
        display->splineFollower = follower;
        auto* bulge = root.AddComponent<engine::SpherifyDeformer>();
        // The bulge's radius of 0.8 is larger than the tube's 0.6, so the wall visibly swells as
        // it passes, while the target model, 0.5 in radius, fits inside.
        bulge->radius = 0.8f;
        display->spherifyDeformer = bulge;
        // The end event calls back into the display on the same object, so listener and follower
        // live and die together.
        follower->onEndReached.Add(display, &DeformerDisplay::OnEndReached);
        GameObject* model = Part(root, "TargetModel", PrimitiveType::Cylinder, {0, 0, 0}, {1.0f, 0.08f, 1.0f}, kTargetRed);
        display->targetModel = model;
    });
    Resources::RegisterTemplate(kPipeTemplate, [](GameObject& root) { Station(root, false); });
    Resources::RegisterTemplate(kPipeTutorialTemplate, [](GameObject& root) { Station(root, true); });
}

}  // namespace scenes
