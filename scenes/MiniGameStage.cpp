/*
 * Assembles the whole shooting mini-game stage from primitives and registers it, together with its
 * coin, as templates. The stage builder adds the controller to the root first, because targets and
 * cards are wired to it as they are built; it then fills the controller's fields with doors,
 * camera and weapon spots, the aim point, scenery, cards and hints. Positions are local to the
 * stage root, with z running along the track. Much of what it builds starts inactive. Difficulties
 * 0 to 2 and target kinds 0 to 4 are array indices throughout, so the constant tables and the
 * controller's lists must keep the same order.
 */
#include "scenes/MiniGameStage.h"

#include <array>
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "runner/DoorParts.h"
#include "runner/HitPointPattern.h"
#include "runner/MiniGameController.h"
#include "runner/MiniGameSignTrigger.h"
#include "runner/MiniGameTargetController.h"
#include "weapons/MeshBlendStandIn.h"
#include "scenes/WorldParts.h"

namespace scenes {

namespace {

using parts::Empty;
using parts::Part;
using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;

// Along the track from the record (the doors' line).
constexpr float kWeaponZ = 12;
constexpr float kAimAhead = 22;
constexpr float kAimHeight = 2;
// 12 + 22 = 34. The targets stand half a unit further on, at 34.5, so the aim point lies just in
// front of them.
constexpr float kAimZ = kWeaponZ + kAimAhead;
// This table and the door colours, door positions and model widths below are indexed by
// difficulty. The index is also cast to MiniGameDifficulty, so the order must follow that enum.
constexpr const char* kDifficultyNames[3] = {"EASY", "MEDIUM", "HARD"};
constexpr Color kDoorColors[3] = {{0.2f, 0.85f, 0.3f, 0.55f}, {1.0f, 0.85f, 0.1f, 0.55f}, {0.95f, 0.2f, 0.2f, 0.55f}};
constexpr float kDoorX[3] = {-4, 0, 4};
// Harder means smaller: the model shrinks from 4 to 2 units, and the centre zone, a third of it,
// shrinks along.
constexpr float kModelWidth[3] = {4, 3, 2};
// Indexed by target kind, like the names below; a new kind needs an entry in both, a shape in
// Model and a higher loop bound in BuildStage.
constexpr int kHealth[5] = {20, 20, 25, 15, 20};
constexpr const char* kKindNames[5] = {"Target", "Animal", "Dummy", "Fruits", "Wheel"};
constexpr Color kCoin{1.0f, 0.9f, 0.1f, 1};

engine::WorldText* Text(GameObject& parent, const std::string& name, const std::string& text, const Vector3& localPos, float size,
                        const Color& c = Color::White()) {
    GameObject* go = Empty(parent, name, localPos);
    auto* t = go->AddComponent<engine::WorldText>();
    t->text = text;
    t->fontSize = size;
    t->bold = true;
    t->color = c;
    return t;
}

// Size and centre are in the object's local space, so the object's own scale multiplies them.
engine::BoxCollider* Trigger(GameObject& go, const Vector3& size, const Vector3& centre) {
    auto* box = go.AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = size;
    box->center = centre;
    return box;
}

// The burst neither loops nor starts by itself; it stays silent until something plays it.
engine::ParticleSystem* Burst(GameObject& parent, const std::string& name, const Vector3& at, const Color& c) {
    GameObject* go = Empty(parent, name, at);
    auto* p = go->AddComponent<engine::ParticleSystem>();
    p->main.loop = false;
    p->main.playOnAwake = false;
    p->main.startColor = c;
    return p;
}

// The model of a kind at a width: a disc, a capsule, a sphere or a wheel.
GameObject* Model(GameObject& parent, const std::string& name, int kind, float w, const std::shared_ptr<engine::Material>& mat) {
    GameObject* go = nullptr;
    switch (kind) {
        case 0:
        case 4:
            // The cylinder's axis is its y, so y is the thickness here, and the quarter turn below
            // points that axis along the track to show the flat face to the weapon. The wheel is
            // twice as thick as the disc.
            go = Part(parent, name, PrimitiveType::Cylinder, {0, 0, 0}, {w, kind == 0 ? 0.2f : 0.4f, w}, mat);
            go->transform()->SetLocalEulerAngles({90, 0, 0});
            break;
        case 1:
        case 2: go = Part(parent, name, PrimitiveType::Capsule, {0, 0, 0}, {w, w * 0.6f, 0.8f}, mat); break;
        default: go = Part(parent, name, PrimitiveType::Sphere, {0, 0, 0}, {w, w, w * 0.5f}, mat); break;
    }
    go->SetTag("MiniGameTarget");
    // Bullets hit the model's box; a unit box in the model's scaled space.
    Trigger(*go, {1, 1, 1}, {0, 0, 0});
    return go;
}

// Builds one target kind with its three difficulty levels, each holding three damage models, plus
// its walls and health panel. The target object, levels, walls and panel all end up inactive, so a
// stage shows no target until one is switched on. Parent is the scenery, which lets everything
// made here sink with it.
MiniGameTargetController* BuildTarget(GameObject& parent, MiniGameController& stage, int kind) {
    GameObject* root = Empty(parent, "Target" + std::to_string(kind), {0, kAimHeight, kAimZ + 0.5f});
    root->SetTag("MiniGameTarget");
    auto* target = root->AddComponent<MiniGameTargetController>();
    target->miniGameController = &stage;
    target->Health = kHealth[kind];
    target->redMat = engine::Material::Flat(Color(0.9f, 0.2f, 0.2f, 1));
    target->greenMat = engine::Material::Flat(Color(0.2f, 0.85f, 0.3f, 1));
    auto* recoil = root->AddComponent<TargetRecoil>();
    recoil->snappiness = 8;
    recoil->returnSpeed = 3;
    target->targetRecoil = recoil;
    Text(*root, "Kind", kKindNames[kind], {0, -2.6f, -0.3f}, 0.5f);

    for (int d = 0; d < 3; ++d) {
        const float w = kModelWidth[d];
        GameObject* level = Empty(*root, kDifficultyNames[d]);
        const char* stageNames[3] = {"Whole", "Cracked", "Broken"};
        for (int s = 0; s < 3; ++s) {
            const float shade = 1.0f - 0.25f * static_cast<float>(s);
            // The three undamaged models share the target's redMat, while each damaged one gets a
            // material of its own, darker by a quarter per stage: red 0.9, then 0.675, then 0.45.
            auto mat = s == 0 ? target->redMat : engine::Material::Flat(Color(0.9f * shade, 0.2f, 0.2f, 1));
            // Each damage stage is also 8 % of the full width narrower; the easy model goes 4,
            // 3.68, 3.36.
            GameObject* m = Model(*level, stageNames[s], kind, w * (1.0f - 0.08f * static_cast<float>(s)), mat);
            if (kind == 0 && s == 0) {
                // Two shapes: the disc swells out, then its rim grows.
                auto* blend = m->AddComponent<MeshBlendStandIn>();
                // Read after Model has set the scale, since the shape changes start from this
                // size.
                blend->baseScale = m->transform()->localScale();
                blend->shapeDeltas = {{0, 1.5f, 0}, {0.1f, 0, 0.1f}};
            }
            // Within a level just the undamaged model is on, so switching the level on shows the
            // target whole.
            if (s > 0) m->SetActive(false);
        }
        // The centre zone, a third of the model, reaching out in front of it so a centre shot meets
        // it before the model.
        GameObject* centre = Empty(*level, "Centre");
        centre->AddComponent<MiniGameScore>()->isCenter = true;
        // The box runs from 3 units in front of the target's centre to 0.5 behind it, z 31.5 to 35
        // along the stage, and is 1.33 wide for the easy level. It hangs on the level and not on a
        // model, so it keeps its size and stays active while the damage models are swapped.
        Trigger(*centre, {w / 3, w / 3, 3.5f}, {0, 0, -1.25f});
        level->SetActive(false);
        // Pushed in difficulty order, so the list index is the difficulty.
        target->targets.emplace_back(level);
    }
    // The stage walls behind the target, one per damage stage, and the broken wall. They and the
    // panel stand beside the target's object, whose recoil turns only the models; the kind in use
    // shows its first wall.
    const Vector3 at = root->transform()->localPosition();
    for (int i = 0; i < 4; ++i) {
        // Grey levels 0.7, 0.55 and 0.4 for the damage stages and 0.3 for the broken wall, which
        // takes index 3.
        const float shade = i < 3 ? 0.7f - 0.15f * static_cast<float>(i) : 0.3f;
        GameObject* wall = Part(parent, std::string(kKindNames[kind]) + (i < 3 ? "Wall" + std::to_string(i) : "WallBroken"),
                                PrimitiveType::Cube, at + Vector3(0, 1, 3), {10, 7, 0.3f}, Color(shade, shade, shade + 0.1f, 1));
        wall->SetActive(false);
        target->_walls[static_cast<std::size_t>(i)] = wall;
    }
    target->extraObjectsToEnable.emplace_back(target->_walls[0]);
    target->changeParticle = Burst(*root, "ChangeParticle", {0, 0, -0.5f}, Color(1, 0.6f, 0.2f, 1));

    GameObject* panel = Empty(parent, std::string(kKindNames[kind]) + "HealthPanel", at + Vector3(0, 3.2f, -0.5f));
    Part(*panel, "Back", PrimitiveType::Cube, {0, 0, 0.05f}, {4, 0.4f, 0.05f}, Color(0.15f, 0.15f, 0.18f, 1));
    // The pivot sits at the bar's left end and the fill is centred 2 units to its right, so
    // scaling the pivot in x grows the bar from the left edge. At 0.5 the fill covers -2 to 0, the
    // left half. It starts at 0, empty.
    GameObject* fillPivot = Empty(*panel, "FillPivot", {-2, 0, 0});
    fillPivot->transform()->SetLocalScale({0, 1, 1});
    Part(*fillPivot, "Fill", PrimitiveType::Cube, {2, 0, 0}, {4, 0.3f, 0.05f}, Color(0.95f, 0.3f, 0.2f, 1));
    target->filledHp = fillPivot->transform();
    // The starting text comes from the controller's own formatter and duration, so it cannot drift
    // from them if the duration changes.
    target->timeText = Text(*panel, "TimeText", MiniGameTargetController::ClockText(MiniGameTargetController::kSeconds),
                            {0, 0.6f, 0}, 0.6f);
    panel->SetActive(false);
    target->canvasTest = panel;
    root->SetActive(false);
    return target;
}

GameObject* BuildAimPoint(GameObject& root) {
    GameObject* aim = Empty(root, "HitPoint", {0, kAimHeight, kAimZ});
    aim->SetTag("Aim");
    auto* sphere = aim->AddComponent<engine::SphereCollider>();
    sphere->isTrigger = true;
    sphere->radius = 0.2f;
    // Kinematic, so gravity and collisions do not move the aim point.
    aim->AddComponent<engine::Rigidbody>()->isKinematic = true;
    auto controller = std::make_shared<engine::AnimatorController>("HitPointController");
    controller->AddParameter("State", engine::AnimatorParameterType::Int);
    controller->AddParameter("ChangeState", engine::AnimatorParameterType::Trigger);
    controller->AddState("Idle", 1, true);
    aim->AddComponent<engine::Animator>()->SetController(controller);
    using S = HitPointPattern::Shape;
    const struct {
        S shape;
        engine::Vector2 size;
        float period;
    } patterns[5] = {{S::Circle, {1.5f, 1.5f}, 2}, {S::SideToSide, {3, 0}, 1.5f}, {S::UpAndDown, {0, 1.5f}, 1.2f},
                     {S::FigureEight, {3, 1.5f}, 2.5f}, {S::Circle, {2, 2}, 1}};
    // All five patterns sit on the same object, and the state number is what tells them apart. It
    // follows the table's order, so inserting a row in the middle renumbers the later ones.
    for (int k = 0; k < 5; ++k) {
        auto* p = aim->AddComponent<HitPointPattern>();
        p->state = k;
        p->shape = patterns[k].shape;
        p->size = patterns[k].size;
        p->period = patterns[k].period;
    }
    Part(*aim, "Dot", PrimitiveType::Sphere, {0, 0, -0.3f}, {0.25f, 0.25f, 0.25f}, Color(1, 0.1f, 0.1f, 1));
    return aim;
}

void BuildCards(GameObject& root, MiniGameController& stage) {
    GameObject* wall = Empty(root, "CardWall", {0, 0, kAimZ});
    stage.cardObject = wall;
    // Must be filled before the top bar is built, which reads one sprite per group from it.
    stage.sprites = {"icon_coin", "icon_gem", "icon_crown"};
    const Color groupColors[3] = {kCoin, {0.3f, 0.8f, 1, 1}, {1, 0.6f, 0.1f, 1}};
    for (int i = 0; i < 9; ++i) {
        // Cards fill rows of three from the bottom left: x is -3, 0 or 3 and y is 1.4, 4 or 6.6.
        // Card 5 has column 2 and row 1, so it lands at (3, 4).
        const float x = -3.0f + 3.0f * static_cast<float>(i % 3);
        const float y = 1.4f + 2.6f * static_cast<float>(i / 3);
        GameObject* card = Empty(*wall, "Card" + std::to_string(i), {x, y, 0});
        // At -90 degrees the card's +x side, which carries the face, points down the track away
        // from the camera, so the card starts with its back showing. Turned to +90, the face's own
        // -90 cancels the turn and the picture looks at the camera straight on.
        card->transform()->SetLocalEulerAngles({0, -90, 0});
        // Thin along its own x, which faces the camera at either turn.
        Part(*card, "Back", PrimitiveType::Cube, {0, 0, 0}, {0.2f, 2.4f, 2.4f}, Color(0.2f, 0.25f, 0.6f, 1));
        Trigger(*card, {0.3f, 2.4f, 2.4f}, {0, 0, 0});
        // The back is 0.2 thick and ends at 0.1, so 0.12 keeps the picture just clear of its
        // surface.
        GameObject* face = Empty(*card, "Face", {0.12f, 0, 0});
        face->transform()->SetLocalEulerAngles({0, -90, 0});
        auto* sr = face->AddComponent<engine::SpriteRenderer>();
        sr->size = {1.8f, 1.8f};
        auto* sign = card->AddComponent<MiniGameSignTrigger>();
        sign->spriteRenderer = sr;
        stage.signTriggers.emplace_back(sign);
    }
    // The top bar: a group element with three slots per group.
    GameObject* bar = Empty(*wall, "TopBar", {0, 9.2f, 0});
    for (int g = 0; g < 3; ++g) {
        GameObject* group = Empty(*bar, "Group" + std::to_string(g), {-3.5f + 3.5f * static_cast<float>(g), 0, 0});
        stage.topUiList.emplace_back(group);
        // A reference to the controller's own list, so the slots pushed below land there. Group 0
        // feeds the first list, 1 the second and 2 the third.
        auto& slots = g == 0 ? stage.firstRewardSpriteRenderers : g == 1 ? stage.secondRewardSpriteRenderers : stage.thirdRewardSpriteRenderers;
        for (int s = 0; s < 3; ++s) {
            GameObject* slot = Empty(*group, "Slot" + std::to_string(s), {-1.0f + 1.0f * static_cast<float>(s), 0, 0});
            auto* sr = slot->AddComponent<engine::SpriteRenderer>();
            sr->sprite = stage.sprites[static_cast<std::size_t>(g)];
            sr->size = {0.8f, 0.8f};
            // Slots start at 30 % of their group's colour: the first group's (1, 0.9, 0.1) becomes
            // (0.3, 0.27, 0.03).
            sr->color = Color(groupColors[g].r * 0.3f, groupColors[g].g * 0.3f, groupColors[g].b * 0.3f, 1);
            slots.emplace_back(sr);
        }
    }
    stage.firstChangeDivider = 50;
    stage.secondChangeDivider = 85;
    stage.prizes = {150, 300, 600};
    wall->SetActive(false);
}

void BuildStage(GameObject& root) {
    auto* stage = root.AddComponent<MiniGameController>();
    stage->currenDifficulty = MiniGameDifficulty::Easy;
    stage->timeUpString = "TimeUp";

    // The three difficulty doors, and the card door 2 further on across the whole track.
    for (int d = 0; d < 3; ++d) {
        GameObject* door = Empty(root, std::string("MiniGameDoor") + kDifficultyNames[d], {kDoorX[d], 0, 0});
        // The index becomes the difficulty by a plain cast.
        door->AddComponent<MiniGameDoor>()->miniGameDifficulty = static_cast<MiniGameDifficulty>(d);
        // Doors stand 4 apart and their triggers are 3.8 wide, which leaves 0.2 between
        // neighbours: someone walking through touches one door, not two, if narrow enough.
        Trigger(*door, {3.8f, 5, 0.5f}, {0, 2.5f, 0});
        Part(*door, "Panel", PrimitiveType::Cube, {0, 2.5f, 0}, {3.8f, 5, 0.1f}, kDoorColors[d]);
        engine::WorldText* label = Text(*door, "DifficultyImage", kDifficultyNames[d], {0, 3.6f, -0.2f}, 0.7f);
        engine::WorldText* coin = Text(*door, "CoinText", "0", {0, 2.4f, -0.2f}, 0.9f, kCoin);
        stage->_doors[static_cast<std::size_t>(d)] = door->transform();
        stage->coinTexts[static_cast<std::size_t>(d)] = coin;
        // The list collects the door labels and coin texts here and the difficulty signs further
        // down; the coloured door panels are not in it.
        stage->closeListOnCardType.emplace_back(label->gameObject());
        stage->closeListOnCardType.emplace_back(coin->gameObject());
    }
    GameObject* cardDoor = Empty(root, "CardDoor", {0, 0, 2});
    cardDoor->AddComponent<MiniGameDoor>()->miniGameDifficulty = MiniGameDifficulty::Easy;
    // The trigger is 17 wide, more than the 13 of the visible panel, so passing beside the panel
    // still meets it. Its near face at z 1.75 lies clear of the difficulty doors' triggers, which
    // end at 0.25.
    Trigger(*cardDoor, {17, 5, 0.5f}, {0, 2.5f, 0});
    Part(*cardDoor, "Panel", PrimitiveType::Cube, {0, 2.5f, 0}, {13, 5, 0.1f}, Color(0.6f, 0.3f, 0.9f, 0.35f));
    stage->cardDoor = cardDoor;

    GameObject* weaponPos = Empty(root, "WeaponPos", {0, 1, kWeaponZ});
    stage->WeaponPosTransform = weaponPos->transform();
    GameObject* cameraPos = Empty(root, "CameraSecondPos", {0, 4, kWeaponZ - 6});
    // Looks from (0, 4, 6) to the aim point (0, 2, 34), a direction of (0, -2, 28), about 4
    // degrees downwards. Both points are local to the root, so the result is a local rotation.
    cameraPos->transform()->SetLocalRotation(engine::LookRotation(Vector3(0, kAimHeight, kAimZ) - Vector3(0, 4, kWeaponZ - 6)));
    stage->CameraSecondPos = cameraPos->transform();
    stage->HitPointTransform = BuildAimPoint(root)->transform();

    // The scenery that sinks when the stage ends, with the five targets on it.
    GameObject* scenery = Empty(root, "Scenery");
    // 26 long around z 26, so it runs from 13 to 39: it begins one unit past the weapon and passes
    // under targets and walls.
    Part(*scenery, "Floor", PrimitiveType::Cube, {0, 0.05f, 26}, {16, 0.1f, 26}, Color(0.4f, 0.3f, 0.55f, 1));
    Part(*scenery, "PostL", PrimitiveType::Cube, {-7.5f, 4, kAimZ + 3}, {0.6f, 8, 0.6f}, Color(0.3f, 0.2f, 0.4f, 1));
    Part(*scenery, "PostR", PrimitiveType::Cube, {7.5f, 4, kAimZ + 3}, {0.6f, 8, 0.6f}, Color(0.3f, 0.2f, 0.4f, 1));
    stage->_downable = scenery;
    for (int d = 0; d < 3; ++d) {
        engine::WorldText* image = Text(*scenery, std::string("Difficulty") + kDifficultyNames[d], kDifficultyNames[d],
                                        {0, 8.2f, kAimZ + 2}, 1.0f, Color(kDoorColors[d].r, kDoorColors[d].g, kDoorColors[d].b, 1));
        image->gameObject()->SetActive(false);
        stage->_difficultyImages[static_cast<std::size_t>(d)] = image->transform();
        stage->closeListOnCardType.emplace_back(image->gameObject());
    }
    // Built in kind order, so the list index is the kind. The cards go under the root instead and
    // do not move with the scenery.
    for (int k = 0; k < 5; ++k) stage->miniGameTargetControllers.emplace_back(BuildTarget(*scenery, *stage, k));
    BuildCards(root, *stage);

    GameObject* coinSpot = Empty(root, "CoinSpot", {0, 1, kWeaponZ + 10});
    coinSpot->SetActive(false);
    stage->moneyObjects.emplace_back(coinSpot);
    // If the coin template is not registered, moneyTemplate keeps its default and the rest of the
    // stage is still built.
    if (const engine::Template* coin = engine::Resources::Load(kMiniGameCoinTemplate)) stage->moneyTemplate = *coin;

    GameObject* hint = Empty(root, "StageTapHint", {0, 6.5f, kWeaponZ + 16});
    // The controller keeps this text as infoText; the card hint's text below is fixed and not
    // stored.
    stage->infoText = Text(*hint, "InfoText", "TAP TO SHOT", {0, 0, 0}, 1.0f);
    hint->SetActive(false);
    stage->_tapToShoot = hint;
    GameObject* cardHint = Empty(root, "StageCardHint", {0, 6.5f, kWeaponZ + 16});
    Text(*cardHint, "InfoText", "TAP THE CARDS", {0, 0, 0}, 1.0f);
    cardHint->SetActive(false);
    stage->_tapToShootCardGame = cardHint;

    GameObject* confetti = Empty(root, "Confetti", {0, 6, kAimZ - 2});
    auto* p = confetti->AddComponent<engine::ParticleSystem>();
    p->main.loop = false;
    p->main.startColor = Color(1, 0.4f, 0.8f, 1);
    // Unlike Burst, this system leaves playOnAwake at its default; the object itself is what is
    // kept off.
    confetti->SetActive(false);
    stage->confetti = confetti;
}

}  // namespace

// Has to run before anything loads the stage or coin template by name. The coin comes first
// because building a stage looks it up.
void RegisterMiniGameTemplates() {
    engine::Resources::RegisterTemplate(kMiniGameCoinTemplate, [](GameObject& root) {
        Part(root, "Disc", PrimitiveType::Cylinder, {0, 0, 0}, {0.9f, 0.06f, 0.9f}, kCoin)->transform()->SetLocalEulerAngles({90, 0, 0});
        Part(root, "Glow", PrimitiveType::Sphere, {0, 0, 0}, {0.5f, 0.5f, 0.5f}, Color(1, 1, 0.6f, 0.4f));
    });
    engine::Resources::RegisterTemplate(kMiniGameTemplate, [](GameObject& root) { BuildStage(root); });
}

}  // namespace scenes
