/*
 * Builds the track's obstacles in code: gates, dummies, stones, barrels, safes, gift boxes,
 * targets, cannons, barriers and flags. Each builder takes an empty root, hangs primitives,
 * colliders and labels under it, and points the fields of the controller component at those
 * children, so the controllers find their parts by pointer or by child order.
 * RegisterObstacleTemplates stores the builders by name, after the effects and shared materials
 * that they look up. AddDoorManager and SetGateHitEffects prepare the scene side: the first makes
 * the door manager, the second copies the bullet effects into the GameManager.
 */
#include "scenes/ObstacleTemplates.h"
#include "scenes/FlatMaterials.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/Curves.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Cloth.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "frame/GameManager.h"
#include "metagame/Tweeners.h"
#include "runner/CannonController.h"
#include "runner/DoorController.h"
#include "runner/DoorManager.h"
#include "runner/DoorParts.h"
#include "runner/DummyController.h"
#include "runner/FlagController.h"
#include "runner/FlagShotTrigger.h"
#include "runner/GiftBoxController.h"
#include "runner/HitTarget.h"
#include "runner/KasaController.h"
#include "runner/LevelDisplays.h"
#include "runner/TasController.h"
#include "runner/VarilController.h"
#include "scenes/SceneUi.h"
#include "scenes/WorldParts.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;

// The two gate colours have an alpha below 1, which Registered turns into a transparent material;
// the opaque colours further down go to Part directly.
constexpr Color kGateBlue{0.25f, 0.55f, 1.0f, 0.55f};
constexpr Color kGateRed{1.0f, 0.25f, 0.25f, 0.55f};
constexpr Color kGold{1.0f, 0.78f, 0.15f, 1};
constexpr Color kCoin{1.0f, 0.9f, 0.1f, 1};
constexpr Color kStone{0.55f, 0.55f, 0.58f, 1};
constexpr Color kDarkRed{0.45f, 0.08f, 0.08f, 1};
constexpr Color kBarrel{0.85f, 0.12f, 0.1f, 1};
constexpr Color kDummy{1.0f, 0.55f, 0.1f, 1};
constexpr Color kDarkGrey{0.22f, 0.22f, 0.25f, 1};
constexpr Color kWood{0.55f, 0.36f, 0.18f, 1};
constexpr Color kBrick{0.7f, 0.3f, 0.2f, 1};
constexpr Color kConcrete{0.68f, 0.68f, 0.66f, 1};
constexpr Color kMetal{0.5f, 0.55f, 0.6f, 1};
constexpr Color kWhite{1, 1, 1, 1};
// The gate stands at this local height in its holder, the depth its last rock sinks it to.
constexpr float kGateRestY = -6.16f;

using parts::Empty;
using parts::Part;

// Takes a ready material, so that several objects can share one; the builders use Part with a
// plain colour where nothing has to be shared.
GameObject* PartWith(GameObject& parent, const std::string& name, PrimitiveType type, const Vector3& localPos,
                     const Vector3& localScale, std::shared_ptr<engine::Material> material) {
    return Part(parent, name, type, localPos, localScale, std::move(material));
}

engine::WorldText* Label(GameObject& parent, const std::string& name, const std::string& text, const Vector3& localPos,
                         float size) {
    GameObject* go = Empty(parent, name, localPos);
    auto* t = go->AddComponent<engine::WorldText>();
    t->text = text;
    t->fontSize = size;
    t->bold = true;
    return t;
}

// Size and centre are in the object's own space, so its scale applies to them: a unit box on a
// barrier scaled to 6 by 1.5 by 0.5 covers just that barrier.
engine::BoxCollider* Box(GameObject& go, const Vector3& size, const Vector3& center, bool trigger) {
    auto* box = go.AddComponent<engine::BoxCollider>();
    box->size = size;
    box->center = center;
    box->isTrigger = trigger;
    return box;
}

// Gives null both for a null object and for one without a renderer.
engine::Renderer* RendererOf(GameObject* go) { return go ? go->GetComponent<engine::Renderer>() : nullptr; }

// Returns a copy, and an empty template when the name is unknown. Nothing reports the miss, so an
// effect has to be registered before anything that asks for it is built.
engine::Template TemplateOf(const char* name) {
    const engine::Template* t = engine::Resources::Load(name);
    return t ? *t : engine::Template{};
}

// Makes a material that can also be found by name through Material::Find. Transparency follows
// from the alpha: 0.55 gives a see-through gate, 1 an opaque dead dummy.
std::shared_ptr<engine::Material> Registered(const char* name, const Color& c) {
    auto m = std::make_shared<engine::Material>(name);
    m->SetColor(c);
    m->SetTransparent(c.a < 1);
    engine::Material::Register(m);
    return m;
}

// The shared materials of the templates, made once when the templates are registered.
struct Looks {
    std::shared_ptr<engine::Material> blue, red, gold, green, dead;
};
// Filled by RegisterObstacleTemplates. Gate and DummyBody read red, green and dead from here while
// they build, so they must not run before that; blue and gold reach Gate as an argument instead.
Looks looks;

// A one-shot burst of the given colour.
void RegisterEffect(const char* name, const Color& c) {
    // The colour is captured by value because callers pass temporaries, which are gone by the time
    // a stored builder runs.
    engine::Resources::RegisterTemplate(name, [c](GameObject& root) {
        auto* p = root.AddComponent<engine::ParticleSystem>();
        p->main.loop = false;
        p->main.startColor = c;
    });
}

// Every controller starts with an Idle state of length 1, followed by the caller's states with
// their lengths. Transitions are not made here: a caller that wants a trigger to switch the state
// adds one to the result.
std::shared_ptr<engine::AnimatorController> Controller(const char* name, const std::vector<std::pair<std::string, engine::AnimatorParameterType>>& params,
                                                       const std::vector<std::pair<std::string, float>>& states, bool secondLayer = false) {
    auto c = std::make_shared<engine::AnimatorController>(name);
    for (auto& [p, type] : params) c->AddParameter(p, type);
    c->AddState("Idle", 1, true);
    for (auto& [s, len] : states) c->AddState(s, len);
    // The extra layer has index 1, which is the last argument of its UpperIdle state.
    if (secondLayer) {
        c->AddLayer("Upper", 0);
        c->AddState("UpperIdle", 1, true, 1, 1);
    }
    return c;
}

// ---- Gates --------------------------------------------------------------------------------------

void Tower(GameObject& gate, DoorController& door, const char* name, const Color& c, float width) {
    GameObject* tower = Empty(gate, name);
    tower->SetActive(false);
    // With a height of 1.5 the centres are at -0.75, -2.25, -3.75 and -5.25. Rocks 1.4 tall leave
    // gaps of 0.1, and the stack reaches from -0.05 down to -5.95, a little less than the 6.16 the
    // gate can rise.
    for (int i = 0; i < 4; ++i) {
        GameObject* rock = Part(*tower, "Rock" + std::to_string(i), PrimitiveType::Cube,
                                {0, -0.75f - door.singleRockHeight * static_cast<float>(i), 0}, {width * 0.6f, 1.4f, 1.2f}, c);
        auto* part = rock->AddComponent<TowerPart>();
        part->hitColor = kWhite;
        part->flashSeconds = 0.2f;
        part->meshRenderers.emplace_back(RendererOf(rock));
    }
    // Callers add one particle template for each tower, so that towerParents and
    // towerPartParticles keep matching indices.
    door.towerParents.emplace_back(tower);
}

// Builds the four kinds of wall that can stand 0.8 in front of a gate, plus their shared health
// bar. The common parent and each kind start inactive, so both have to be switched on for a wall
// to show.
void Walls(GameObject& gate, DoorController& door, float width) {
    GameObject* blocks = Empty(gate, "Blocks");
    blocks->SetActive(false);
    door.blockObject = blocks;
    // The empty entry holds index 0, which puts wood at 1, brick at 2, concrete at 3 and metal at
    // 4. Adding or reordering a kind shifts these numbers.
    door.blockObjects.emplace_back();  // None

    GameObject* wood = Empty(*blocks, "Wood");
    wood->SetActive(false);
    // Planks 0.8 tall at steps of 0.84 are stored from the bottom up; six of them reach from 0.02
    // to 5.02 and so cover the gate's height of 5.
    for (int i = 0; i < 6; ++i)
        door.planks.emplace_back(Part(*wood, "Plank" + std::to_string(i), PrimitiveType::Cube,
                                      {0, 0.42f + 0.84f * static_cast<float>(i), -0.8f}, {width, 0.8f, 0.25f}, kWood));
    door.blockObjects.emplace_back(wood);

    GameObject* brick = Empty(*blocks, "Brick");
    brick->SetActive(false);
    // Stored row by row from the bottom, three to a row, so brick 4 is the middle one of the
    // second row. For a width of 6 the columns are at -2, 0 and 2, each brick 1.95 wide.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 3; ++col)
            door.bricks.emplace_back(Part(*brick, "Brick" + std::to_string(row * 3 + col), PrimitiveType::Cube,
                                          {(static_cast<float>(col) - 1) * width / 3, 0.625f + 1.25f * static_cast<float>(row), -0.8f},
                                          {width / 3 - 0.05f, 1.2f, 0.4f}, kBrick));
    door.blockObjects.emplace_back(brick);

    GameObject* concrete = Empty(*blocks, "Concrete");
    concrete->SetActive(false);
    // Two by two, again from the bottom row up. For a width of 6 the slabs are centred at -1.5 and
    // 1.5, and at heights 1.25 and 3.75.
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 2; ++col)
            door.concretes.emplace_back(Part(*concrete, "Slab" + std::to_string(row * 2 + col), PrimitiveType::Cube,
                                             {(static_cast<float>(col) - 0.5f) * width / 2, 1.25f + 2.5f * static_cast<float>(row), -0.8f},
                                             {width / 2 - 0.05f, 2.45f, 0.5f}, kConcrete));
    door.blockObjects.emplace_back(concrete);

    GameObject* metal = Empty(*blocks, "Metal");
    metal->SetActive(false);
    // Metal is one plate rather than a list of pieces: it turns through the Rotate trigger, and a
    // separate broken version stands ready beside it.
    GameObject* plate = Part(*metal, "Plate", PrimitiveType::Cube, {0, 2.5f, -0.8f}, {width, 5, 0.2f}, kMetal);
    door.metalBlock = plate;
    auto* anim = plate->AddComponent<engine::Animator>();
    auto controller = Controller("MetalWall", {{"Rotate", engine::AnimatorParameterType::Trigger}}, {{"Rotate", 0.3f}});
    // Lets the trigger start the turn from whichever state the plate is in, so a new hit need not
    // wait for Idle.
    controller->AddAnyStateTransition("Rotate").If("Rotate");
    anim->SetController(controller);
    door.metalAnimator = anim;
    // A sibling of the plate, not its child, so the plate can be hidden while the pieces are
    // shown.
    GameObject* destroyed = Empty(*metal, "DestroyedMetal");
    destroyed->SetActive(false);
    GameObject* pieces = Empty(*destroyed, "Pieces");
    // Four columns by two rows: i % 4 picks the column and the whole-number i / 4 the row, so
    // piece 5 is the second from the left in the upper row.
    for (int i = 0; i < 8; ++i)
        Part(*pieces, "Piece" + std::to_string(i), PrimitiveType::Cube,
             {(static_cast<float>(i % 4) - 1.5f) * width / 4, 1.25f + 2.5f * static_cast<float>(i / 4), -0.8f},
             {width / 4 - 0.05f, 2.45f, 0.2f}, kMetal);
    door.destroyedMetal = destroyed;
    door.blockObjects.emplace_back(metal);

    // The fill bar; its holder (the bar's grandparent) hides when the wall falls.
    GameObject* holder = Empty(*blocks, "BarHolder", {0, 5.6f, -1});
    // The canvas is laid out in pixels; this scale turns the bar's 400 by 50 into 4 by 0.5 units.
    holder->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});
    holder->AddComponent<engine::Canvas>()->renderMode = engine::RenderMode::WorldSpace;
    engine::EnsureRectTransform(holder);
    GameObject* back = ui::Element("BarBack", holder, {0, 0}, {400, 50});
    back->AddComponent<engine::Image>()->SetColor(kDarkGrey);
    GameObject* fill = ui::Element("Fill", back, {0, 0}, {400, 50});
    auto* image = fill->AddComponent<engine::Image>();
    image->SetColor(Color(0.3f, 0.9f, 0.35f, 1));
    // A filled image is cut off by its fill amount instead of being resized, so setting a value
    // from 0 to 1 on blockHealthImage is enough to show the health.
    image->type = engine::Image::Type::Filled;
    image->fillMethod = engine::Image::FillMethod::Horizontal;
    image->SetFillAmount(1);
    door.blockHealthImage = image;
}

// Builds one complete gate: trigger, normal face, rewarded face, towers and walls. Only the
// positive panel uses the given material; the negative one is red and the rewarded one green on
// every gate. The returned controller lets DoubleDoor link its two gates.
DoorController* Gate(GameObject& root, const std::string& name, float x, float width, const std::shared_ptr<engine::Material>& face) {
    // The holder is raised by 6.16 and the gate lowered by the same amount, so the gate starts
    // level with the root. Moving its local height from -6.16 up to 0 therefore lifts it by 6.16,
    // clear of the towers below.
    GameObject* holder = Empty(root, name, {x, -kGateRestY, 0});
    GameObject* gate = Empty(*holder, "Door", {0, kGateRestY, 0});
    auto* door = gate->AddComponent<DoorController>();
    // A trigger, so the runner passes through the gate instead of being stopped. It sits on the
    // gate itself and moves up and down with it.
    Box(*gate, {width, 5, 0.6f}, {0, 2.5f, 0}, true);
    door->_moneyIncreaseValue = 2;
    door->_leftXOffset = -3;
    door->_rightXOffset = 3;
    door->HitIncreaseValue = 5;
    // Must be set before the Tower calls below, which space their rocks by it.
    door->singleRockHeight = 1.5f;
    door->_rvDoorHitVfx = TemplateOf("RvDoorHitVfx");

    // Child 0 is the face the shake moves.
    GameObject* faceGo = Empty(*gate, "Face");
    // The normal and the rewarded face are siblings, each with its own panels and labels, so a
    // gate changes its look by switching one off and the other on.
    GameObject* normal = Empty(*faceGo, "NormalDoor");
    door->NormalDoorGO = normal;
    GameObject* positive = PartWith(*normal, "Positive", PrimitiveType::Cube, {0, 2.5f, 0}, {width, 5, 0.2f}, face);
    door->positiveDoor = positive;
    door->_meshRenderer = RendererOf(positive);
    // In the same place and of the same size as the positive panel, so only one of the two should
    // be active at a time.
    GameObject* negative = PartWith(*normal, "Negative", PrimitiveType::Cube, {0, 2.5f, 0}, {width, 5, 0.2f}, looks.red);
    negative->SetActive(false);
    door->negativeDoor = negative;
    door->_doorValueText = Label(*normal, "Value", "+10", {0, 2.8f, -0.2f}, 1.6f);
    door->_doorUpText = Label(*normal, "Caption", "", {0, 4.3f, -0.2f}, 0.6f);
    engine::WorldText* increment = Label(*normal, "Increment", "", {0, 1.1f, -0.2f}, 0.5f);
    door->incrementText = increment;
    // Shares its position with the value label and starts hidden; it is a picture to show in place
    // of the number.
    GameObject* sprite = Part(*normal, "MultiplierSprite", PrimitiveType::Quad, {0, 2.8f, -0.2f}, {1.6f, 1.6f, 1}, kWhite);
    sprite->SetActive(false);
    door->_multiplierSprite = sprite;

    GameObject* rewarded = Empty(*faceGo, "RewardedFace");
    rewarded->SetActive(false);
    door->RewardedDoorGO = rewarded;
    {
        // Up 15 % in 0.08 s and back in 0.12 s, linear, once per play (a looping play never ends).
        namespace meta = VorlaGames::Internal::MetaSystems;
        // The tweener is on the rewarded face, so its panel, labels and chains all grow and shrink
        // together, without touching the normal face.
        auto* shake = rewarded->AddComponent<meta::ScaleTweener>();
        const engine::AnimationCurve linear = engine::AnimationCurve::Linear(0, 0, 1, 1);
        shake->_animations.emplace_back(0.08f, linear, Vector3(1, 1, 1), Vector3(1.15f, 1.15f, 1.15f));
        shake->_animations.emplace_back(0.12f, linear, Vector3(1.15f, 1.15f, 1.15f), Vector3(1, 1, 1));
        shake->_loopType = meta::TweenLoopTypes::None;
        door->_scaleTweener = shake;
    }
    door->RewardedUpDoorText = Label(*rewarded, "RewardedCaption", "", {0, 4.3f, -0.3f}, 0.6f);
    engine::WorldText* rewardedText = Label(*rewarded, "RewardedText", "", {0, 2.8f, -0.3f}, 1.4f);
    // Only the transform is kept here, unlike the captions, whose fields hold the text component
    // itself.
    door->RewardedText = rewardedText->transform();
    door->RewardedIncrementText = Label(*rewarded, "RewardedIncrement", "", {0, 1.1f, -0.3f}, 0.5f);
    // The pivot is at the gate's top edge, and its panel hangs 2.5 below it, so turning the pivot
    // swings the panel like a sign hung from above. The chains must stay the next child after it.
    GameObject* recoilGo = Empty(*rewarded, "TargetRecoil", {0, 5, 0});
    auto* recoil = recoilGo->AddComponent<TargetRecoil>();
    recoil->snappiness = 8;
    recoil->returnSpeed = 3;
    recoil->Ads = true;
    PartWith(*recoilGo, "Panel", PrimitiveType::Cube, {0, -2.5f, 0}, {width, 5, 0.2f}, looks.green);
    door->targetRecoil = recoilGo;
    // The sibling after the recoil: the chains it hangs on.
    GameObject* chains = Empty(*rewarded, "Chains", {0, 5, 0});
    // One chain on each side, a third of the width from the middle: at -2 and 2 for a gate 6 wide.
    for (float side : {-1.0f, 1.0f}) {
        GameObject* chain = Part(*chains, side < 0 ? "ChainL" : "ChainR", PrimitiveType::Cylinder, {side * width / 3, 1, 0},
                                 {0.08f, 1, 0.08f}, kDarkGrey);
        auto* spin = chain->AddComponent<ZincirSpin>();
        spin->maxX = 15;
        spin->maxY = -15;
    }
    GameObject* items = Empty(*rewarded, "RewardedItems");
    // Three panels in the same place, of which only the last starts active.
    for (int i = 0; i < 3; ++i)
        PartWith(*items, "Item" + std::to_string(i), PrimitiveType::Cube, {0, 2.5f, 0.05f}, {width, 5, 0.05f},
                 looks.green)
            ->SetActive(i == 2);
    door->rewardedItemParent = items->transform();
    door->normalItemParent = normal->transform();

    // Index 0 means no tower in both lists, so brick, crystal and stone are 1, 2 and 3. Each tower
    // must be added together with its burst, in the same order.
    door->towerParents.emplace_back();  // None
    door->towerPartParticles.emplace_back();
    Tower(*gate, *door, "TowerBrick", kBrick, width);
    door->towerPartParticles.push_back(TemplateOf("TowerBurstBrick"));
    Tower(*gate, *door, "TowerCrystal", Color(0.55f, 0.85f, 1, 1), width);
    door->towerPartParticles.push_back(TemplateOf("TowerBurstCrystal"));
    Tower(*gate, *door, "TowerStone", kStone, width);
    door->towerPartParticles.push_back(TemplateOf("TowerBurstStone"));
    Walls(*gate, *door, width);
    return door;
}

// halfWidth is where the pillars' centres go. They are 0.3 thick, so 3.15 puts their inner sides
// at 3.0, flush with a gate 6 wide.
void Pillars(GameObject& root, float halfWidth) {
    Part(root, "PillarL", PrimitiveType::Cube, {-halfWidth, 2.5f, 0}, {0.3f, 5, 0.3f}, kDarkGrey);
    Part(root, "PillarR", PrimitiveType::Cube, {halfWidth, 2.5f, 0}, {0.3f, 5, 0.3f}, kDarkGrey);
}

// ---- Dummies ------------------------------------------------------------------------------------

engine::AnimationCurve ShieldCurve() {
    const float t[] = {15, 40, 80, 140}, v[] = {3, 5, 8, 12};
    std::vector<engine::Keyframe> keys;
    for (int i = 0; i < 4; ++i) {
        const float in = i > 0 ? (v[i] - v[i - 1]) / (t[i] - t[i - 1]) : 0;
        const float out = i < 3 ? (v[i + 1] - v[i]) / (t[i + 1] - t[i]) : 0;
        // The end keys have a neighbour on one side only and use that slope for both tangents.
        keys.emplace_back(t[i], v[i], i > 0 ? in : out, i < 3 ? out : in);
    }
    return engine::AnimationCurve(keys);
}

// Builds what all the dummy kinds share; callers then set their own flags on the returned
// controller. The collider is the same for each shape, 2 tall and 0.55 in radius, so changing
// bodyScale alters the look but not what can be hit.
DummyController* DummyBody(GameObject& root, const Color& c, PrimitiveType shape, const Vector3& bodyScale, bool armed) {
    auto* d = root.AddComponent<DummyController>();
    auto* body = root.AddComponent<engine::Rigidbody>();
    // Kinematic and without gravity, so the body stays where it is put and moves only when code
    // moves it.
    body->isKinematic = true;
    body->useGravity = false;
    auto* coll = root.AddComponent<engine::CapsuleCollider>();
    coll->center = {0, 1, 0};
    coll->height = 2;
    coll->radius = 0.55f;
    root.SetTag("DummyNormal");
    d->bodyCollider = coll;
    GameObject* model = Part(root, "Body", shape, {0, bodyScale.y, 0}, bodyScale, c);
    // The body is the first entry; an armed dummy adds its rifle as the second.
    d->_renderers.emplace_back(RendererOf(model));
    d->staticModel = model;
    if (armed) {
        GameObject* rifle = Part(root, "Rifle", PrimitiveType::Cube, {0.45f, 1.1f, 0.5f}, {0.12f, 0.12f, 0.9f}, kDarkGrey);
        d->rifleModel = rifle->transform();
        d->_renderers.emplace_back(RendererOf(rifle));
    }
    d->healthText = Label(root, "Health", "10", {0, 2.6f, 0}, 0.6f);
    GameObject* death = Empty(root, "DeathParticles", {0, 1, 0});
    auto* burst = death->AddComponent<engine::ParticleSystem>();
    burst->main.loop = false;
    // Kept inactive, so the burst cannot play before the dummy dies; activating the object is what
    // lets it run.
    death->SetActive(false);
    d->deathParticleSystem = death;
    d->onHitParticleSystem = TemplateOf("DummyHitVfx");
    d->onHitdeathParticleSystem = TemplateOf("DummyHitVfx");
    d->_targetMaterial = looks.dead;
    auto* anim = root.AddComponent<engine::Animator>();
    using P = engine::AnimatorParameterType;
    // The parameters and states only get their names here. No transitions are added, unlike for
    // the metal wall, the gift box and the cannons.
    anim->SetController(Controller("Dummy",
                                   {{"Hit", P::Trigger}, {"HitBlend", P::Trigger}, {"HitBlendFloat", P::Float}, {"RunForward", P::Bool},
                                    {"Strafe", P::Bool}, {"StrafeX", P::Float}, {"Dead", P::Bool}, {"Fire", P::Trigger}},
                                   {{"Hit", 0.3f}, {"Run", 0.6f}, {"Dead", 1}}, true));
    d->_anim = anim;
    // The coins are made with the dummy and wait hidden inside its body, so none has to be created
    // when they are thrown.
    for (int i = 0; i < 3; ++i) {
        GameObject* coin = Part(root, "Coin" + std::to_string(i), PrimitiveType::Cylinder, {0, 1, 0}, {0.6f, 0.05f, 0.6f}, kCoin);
        coin->SetTag("Money");
        Box(*coin, {1, 1, 1}, {0, 0, 0}, true);
        coin->SetActive(false);
        d->money.emplace_back(coin);
    }
    d->moneyThrowHeight = 3;
    d->moneyjumpCount = 1;
    d->moneyJumpDuration = 0.6f;
    d->shieldHealth = ShieldCurve();
    // The shield's case, visor and health canvas are separate objects that all start hidden, so
    // showing a shielded dummy means activating each of them.
    GameObject* shieldCase = Part(root, "ShieldCase", PrimitiveType::Cube, {0, 1.1f, -0.7f}, {1.4f, 1.8f, 0.1f}, Color(0.4f, 0.7f, 1, 0.5f));
    shieldCase->SetActive(false);
    d->shieldCase = shieldCase;
    GameObject* visor = Part(root, "ShieldVisor", PrimitiveType::Cube, {0, 1.8f, -0.6f}, {0.8f, 0.3f, 0.1f}, Color(0.3f, 0.3f, 0.4f, 1));
    visor->SetActive(false);
    d->shieldVisor = visor;
    GameObject* shieldCanvas = Empty(root, "ShieldCanvas", {0, 3.1f, 0});
    d->shieldHealthText = Label(*shieldCanvas, "ShieldHealth", "", {0, 0, 0}, 0.5f);
    shieldCanvas->SetActive(false);
    d->shieldCanvas = shieldCanvas;
    return d;
}

// The only kind that gets a rifle and that may run and fire; the piggy and the cash machine use
// the bare body.
void ArmedDummy(GameObject& root) {
    DummyController* d = DummyBody(root, kDummy, PrimitiveType::Capsule, {1, 1, 1}, true);
    d->IsRunable = true;
    d->canFire = true;
    d->fireDelayInSec = 1.0f;
    d->walkDurationInSecond = 1.5f;
    d->xLimit = 4;
    d->waitDurationAtSides = 0.8f;
    // Ahead of the dummy, on the player's side (the records turn dummies to face the player).
    GameObject* run = Empty(root, "DummyRun", {0, 1, 15});
    run->SetTag("DummyRun");
    Box(*run, {12, 4, 1}, {0, 0, 0}, true);
    d->_runTrigger = run;
}

// ---- Stones, barrels, safes, gifts --------------------------------------------------------------

void Stone(GameObject& root) {
    auto* stone = root.AddComponent<TasController>();
    Box(root, {2.5f, 2.5f, 2.5f}, {0, 1.25f, 0}, false);
    GameObject* model = Empty(root, "Model", {0, 1.25f, 0});
    stone->_tasTransform = model->transform();
    GameObject* block = Part(*model, "Stone", PrimitiveType::Cube, {0, 0, 0}, {2.5f, 2.5f, 2.5f}, kStone);
    stone->_meshRenderer = RendererOf(block);
    // Slightly smaller than the whole stone and inside it, so it stays out of sight even if both
    // are active; the whole block has to be hidden for it to show.
    GameObject* cracked = Part(*model, "Cracked", PrimitiveType::Cube, {0, -0.1f, 0}, {2.4f, 2.2f, 2.4f}, Color(0.45f, 0.45f, 0.48f, 1));
    cracked->SetActive(false);
    stone->_kirikTas = cracked;
    GameObject* money = Empty(root, "Money", {0, 2.6f, 0});
    stone->_moneyTransform = money->transform();
    // A row of four hidden coins just above the stone, at -0.75, -0.25, 0.25 and 0.75.
    for (int i = 0; i < 4; ++i) {
        GameObject* coin = Part(*money, "Coin" + std::to_string(i), PrimitiveType::Cylinder, {-0.75f + 0.5f * static_cast<float>(i), 0, 0},
                                {0.4f, 0.03f, 0.4f}, kCoin);
        coin->SetTag("Money");
        Box(*coin, {1, 1, 1}, {0, 0, 0}, true);
        // Kinematic, so the coins float above the stone instead of dropping.
        coin->AddComponent<engine::Rigidbody>()->isKinematic = true;
        coin->SetActive(false);
        stone->_moneyArray.emplace_back(coin);
    }
    // At 2.85 and 0.7 tall, the chest's underside is at 2.5, exactly on top of the stone.
    GameObject* chest = Part(root, "Sandik", PrimitiveType::Cube, {0, 2.85f, 0}, {1, 0.7f, 0.7f}, kGold);
    chest->SetActive(false);
    stone->_sandik = chest;
    GameObject* confetti = Empty(root, "Confeti", {0, 2.5f, 0});
    auto* c = confetti->AddComponent<engine::ParticleSystem>();
    c->main.loop = false;
    // Keeps the confetti still when the stone appears; it has to be started by a call.
    c->main.playOnAwake = false;
    stone->_confeti = c;
    stone->_healthText = Label(root, "Health", "10", {0, 1.25f, -1.3f}, 0.9f);
    // Gives dark red at 0 and the stone's own grey at 1, opaque throughout.
    stone->colorChange = engine::Gradient({{kDarkRed, 0}, {kStone, 1}}, {{1, 0}, {1, 1}});
    stone->canMoveDown = false;
}

void Barrel(GameObject& root) {
    auto* barrel = root.AddComponent<VarilController>();
    // As tall as a stone: the volley flies 2 above the track and must meet it, or the barrel,
    // which pushes the runner back at every touch, would bar its lane for good.
    Box(root, {1.4f, 2.5f, 1.4f}, {0, 1.25f, 0}, false);
    Part(root, "Barrel", PrimitiveType::Cylinder, {0, 1.25f, 0}, {1.2f, 1.25f, 1.2f}, kBarrel);
    barrel->_healthText = Label(root, "Health", "10", {0, 3.0f, 0}, 0.7f);
    GameObject* bomb = Empty(root, "Bomb", {0, 1, 0});
    auto* p = bomb->AddComponent<engine::ParticleSystem>();
    p->main.loop = false;
    p->main.playOnAwake = false;
    barrel->_bombParticle = p;
}

// Four looks of the same size lie in one place, and only the first starts active. _kasaArray and
// _kol are filled together, so an index gives a look and its own handle.
void Safe(GameObject& root) {
    auto* safe = root.AddComponent<KasaController>();
    Box(root, {2.5f, 2.5f, 2.5f}, {0, 1.25f, 0}, false);
    // Within this function the name hides the shared materials of the same name.
    const Color looks[] = {kStone, kGold, Color(0.2f, 0.7f, 0.35f, 1), Color(0.55f, 0.3f, 0.8f, 1)};
    for (int i = 0; i < 4; ++i) {
        GameObject* look = Part(root, "Look" + std::to_string(i), PrimitiveType::Cube, {0, 1.25f, 0}, {2.5f, 2.5f, 2.5f}, looks[i]);
        look->SetActive(i == 0);
        // A child of the scaled cube, so its numbers are multiplied by 2.5: -0.55 puts it 1.375 in
        // front of the centre, just beyond the face at 1.25.
        GameObject* handle = Part(*look, "Handle", PrimitiveType::Cylinder, {0, 0, -0.55f}, {0.3f, 0.05f, 0.3f}, kDarkGrey);
        handle->transform()->SetLocalEulerAngles({90, 0, 0});
        safe->_kasaArray.emplace_back(look);
        safe->_kol.emplace_back(handle->transform());
    }
    safe->_healthText = Label(root, "Health", "10", {0, 1.25f, -1.3f}, 0.9f);
    GameObject* burst = Empty(root, "Burst", {0, 1.25f, 0});
    auto* p = burst->AddComponent<engine::ParticleSystem>();
    p->main.loop = false;
    p->main.playOnAwake = false;
    safe->_particle = p;
}

void Gift(GameObject& root) {
    auto* gift = root.AddComponent<GiftBoxController>();
    Part(root, "Gift", PrimitiveType::Cube, {0, 1, 0}, {2, 2, 2}, Color(0.9f, 0.2f, 0.5f, 1));
    // The collider is kept in a field as well, so the controller can reach it without searching.
    gift->_collider = Box(root, {2, 2, 2}, {0, 1, 0}, false);
    gift->_healthText = Label(root, "Health", "10", {0, 1, -1.1f}, 0.9f);
    auto* anim = root.AddComponent<engine::Animator>();
    auto controller = Controller("GiftBox", {{"Explode", engine::AnimatorParameterType::Trigger}}, {{"Explode", 0.8f}});
    controller->AddAnyStateTransition("Explode").If("Explode");
    anim->SetController(controller);
    gift->_animator = anim;
}

// ---- Targets, platforms, cannons ----------------------------------------------------------------

HitablePlatform* Platform(GameObject& root, const std::string& name, float z) {
    GameObject* go = Empty(root, name, {0, 0, z});
    auto* platform = go->AddComponent<HitablePlatform>();
    auto leaf = [&](const char* leafName, float offset) {
        // The hinge sits at the offset and the plate half of it back towards the middle. For
        // Front, -2 puts the hinge at -2 and the plate's centre at -1, so the plate covers -2 to
        // 0; Back covers 0 to 2.
        GameObject* hinge = Empty(*go, leafName, {0, 0, offset});
        GameObject* plate = Empty(*hinge, "Plate", {0, 0, -offset / 2});
        plate->transform()->SetLocalScale({8, 0.2f, std::abs(offset)});
        auto* r = engine::AddPrimitive(*plate, PrimitiveType::Cube, FlatMaterial(kDarkGrey));
        r->SetSharedMaterials({FlatMaterial(kDarkGrey), FlatMaterial(kMetal), FlatMaterial(kDarkGrey),
                               FlatMaterial(kWhite)});
        return hinge->transform();
    };
    platform->_frontGO = leaf("Front", -2);
    platform->_backGO = leaf("Back", 2);
    return platform;
}

// Builds the post and the board that is shot at. What a hit sets off is left to the caller, who
// appends to _actions; the list takes both platforms and a cannon controller.
HitTarget* Board(GameObject& root, int health) {
    Part(root, "Post", PrimitiveType::Cylinder, {0, 1, 0}, {0.15f, 1, 0.15f}, kDarkGrey);
    GameObject* boardGo = Empty(root, "Board", {0, 2.4f, 0});
    auto* target = boardGo->AddComponent<HitTarget>();
    target->_collider = Box(*boardGo, {1.8f, 1.8f, 0.3f}, {0, 0, 0}, true);
    // Both discs are turned by 90 degrees so that their flat ends face along the track. The
    // bull's-eye sits 0.06 nearer the runner, or the white face would cover it.
    Part(*boardGo, "Face", PrimitiveType::Cylinder, {0, 0, 0}, {1.8f, 0.08f, 1.8f}, kWhite)->transform()->SetLocalEulerAngles({90, 0, 0});
    Part(*boardGo, "Bull", PrimitiveType::Cylinder, {0, 0, -0.06f}, {0.7f, 0.08f, 0.7f}, kGateRed)->transform()->SetLocalEulerAngles({90, 0, 0});
    // The label and the Health field both come from the parameter, so they agree from the start.
    target->_healthText = Label(*boardGo, "Health", std::to_string(health), {0, 1.3f, 0}, 0.6f);
    target->Health = health;
    target->recoilX = -20;
    target->recoilY = 5;
    target->recoilZ = 5;
    target->snappiness = 8;
    target->returnSpeed = 3;
    return target;
}

// Places a target board in front, a cannon on either side and three dummies 14 units further
// along. The pieces meet in the CannonController, which holds the cannons, the dummies and the
// explosion, and which the board holds as its action.
void CannonTemplate(GameObject& root) {
    HitTarget* board = Board(root, 10);
    GameObject* controllerGo = Empty(root, "Cannons");
    auto* controller = controllerGo->AddComponent<CannonController>();
    controller->started = false;
    GameObject* bomb = Empty(root, "Bomb", {0, 1, 14});
    auto* p = bomb->AddComponent<engine::ParticleSystem>();
    p->main.loop = false;
    p->main.playOnAwake = false;
    controller->_bombParticle = p;
    // Looked up by name when the cannon obstacle is built, so "Dummy" has to be registered by
    // then. If it is missing, plain empty objects take the dummies' places and _dummys stays
    // empty.
    const engine::Template* dummy = engine::Resources::Load("Dummy");
    for (float x : {-3.0f, 0.0f, 3.0f}) {
        GameObject* d = dummy && *dummy ? engine::Instantiate(*dummy, root.transform()) : Empty(root, "Dummy");
        d->transform()->SetLocalPosition({x, 0, 14});
        if (auto* dc = d->GetComponent<DummyController>()) {
            // Gives these dummies a fixed health of 10, the same as the board's.
            dc->SetHealth(10);
            controller->_dummys.emplace_back(dc);
        }
    }
    for (float x : {-7.0f, 7.0f}) {
        GameObject* cannonGo = Part(root, x < 0 ? "CannonL" : "CannonR", PrimitiveType::Cylinder, {x, 1, 0}, {0.9f, 1.2f, 0.9f}, kDarkGrey);
        auto* cannon = cannonGo->AddComponent<Cannon>();
        auto* anim = cannonGo->AddComponent<engine::Animator>();
        auto c = Controller("Cannon", {{"Hit", engine::AnimatorParameterType::Trigger}}, {{"Hit", 0.4f}});
        c->AddAnyStateTransition("Hit").If("Hit");
        anim->SetController(c);
        cannon->Anim = anim;
        // The aim points are at -3 and 3, on the two outer dummies; the left cannon aims at the
        // left one and the right cannon at the right one.
        GameObject* target = Empty(root, x < 0 ? "TargetL" : "TargetR", {x < 0 ? -3.0f : 3.0f, 0.5f, 14});
        cannon->Target = target->transform();
        // The ball belongs to the root and not to the cannon, so the cannon's own animation does
        // not drag it along. It waits hidden above the barrel.
        GameObject* ball = Part(root, x < 0 ? "BallL" : "BallR", PrimitiveType::Sphere, {x, 2.2f, 0}, {0.6f, 0.6f, 0.6f}, kDarkGrey);
        ball->SetActive(false);
        cannon->BulletGO = ball;
        cannon->HitPoint = cannonGo->transform();
        controller->_cannons.emplace_back(cannon);
    }
    // Without this link, hitting the board would not reach the cannons.
    board->_actions.emplace_back(controller);
}

// ---- Flags and spikes ---------------------------------------------------------------------------

void Banner(GameObject& root, FlagManager& manager, const std::string& name, float x, const char* material) {
    GameObject* flagGo = Empty(root, name, {x, 0, 0});
    auto* flag = flagGo->AddComponent<FlagController>();
    flag->_obiSolver = flagGo->AddComponent<engine::ClothSolver>();
    // The pole stands just outside the cloth, whose left edge is 3 from the centre.
    Part(*flagGo, "Pole", PrimitiveType::Cylinder, {-3.05f, 2.75f, 0}, {0.15f, 2.75f, 0.15f}, kDarkGrey);
    GameObject* clothGo = PartWith(*flagGo, "Cloth", PrimitiveType::Cube, {0, 5.5f, 0}, {1, 1, 1}, engine::Material::Find(material));
    auto* cloth = clothGo->AddComponent<engine::TearableCloth>();
    cloth->width = 6;
    cloth->height = 5;
    cloth->tearResistanceMultiplier = 1000;
    // The cloth and the flag controller must refer to the same solver, the one on the flag's root.
    cloth->solver = flag->_obiSolver;
    flag->_obiCloth = clothGo;
    // One wind object, off at first, is shared by the controller and the cloth, so switching it
    // affects both.
    GameObject* wind = Empty(*flagGo, "Wind", {0, 3, -1});
    wind->SetActive(false);
    flag->_windObject = wind;
    cloth->windObject = wind;
    // The shot zone is an object of its own and does not move with the cloth. It covers the
    // cloth's 6 by 5, from 0.5 to 5.5 in height, and passes hits to the flag through
    // FlagShotTrigger.
    GameObject* zone = Empty(*flagGo, "ShotZone", {0, 3, 0});
    flag->_collider = Box(*zone, {6, 5, 0.4f}, {0, 0, 0}, true);
    auto* shot = zone->AddComponent<FlagShotTrigger>();
    shot->_flag = flag;
    shot->_flagHitBullet = TemplateOf("FlagHitBullet");
    flag->_healtText = Label(*flagGo, "Health", "10", {0, 3, -0.3f}, 1.0f);
    manager._flags.emplace_back(flag);
}

}  // namespace

// Has to run before any of these templates is used. Effects and materials come first, since the
// builders look them up by name or read them from looks.
void RegisterObstacleTemplates() {
    using engine::Resources;
    RegisterEffect("BulletHitMetal", Color(0.9f, 0.9f, 0.7f, 1));
    RegisterEffect("BulletHitPlank", kWood);
    RegisterEffect("BulletHitBrick", kBrick);
    RegisterEffect("BulletHitConcrete", kConcrete);
    RegisterEffect("TowerBurstBrick", kBrick);
    RegisterEffect("TowerBurstCrystal", Color(0.55f, 0.85f, 1, 1));
    RegisterEffect("TowerBurstStone", kStone);
    RegisterEffect("RvDoorHitVfx", Color(0.3f, 1, 0.4f, 1));
    RegisterEffect("DummyHitVfx", kDummy);
    RegisterEffect("DummyBlood_VFX", Color(0.8f, 0.1f, 0.1f, 1));
    RegisterEffect("DummyMoney_VFX", kCoin);
    Resources::RegisterTemplate("FlagHitBullet", [](GameObject& root) {
        Part(root, "Shot", PrimitiveType::Sphere, {0, 0, 0}, {0.2f, 0.2f, 0.2f}, kCoin);
        root.AddComponent<engine::Rigidbody>()->useGravity = false;
    });

    // The names are also keys for Material::Find, so a rename has to be made wherever they are
    // looked up.
    looks.blue = Registered("GateBlue", kGateBlue);
    looks.red = Registered("GateRed", kGateRed);
    looks.gold = Registered("GateGold", Color(kGold.r, kGold.g, kGold.b, 0.7f));
    looks.green = Registered("GreenDoor", Color(0.2f, 0.85f, 0.35f, 0.6f));
    looks.dead = Registered("DummyDead", Color(0.35f, 0.33f, 0.32f, 1));
    // Local copies, because a lambda can capture only local variables. They copy the pointer and
    // not the material, so all gates share one material, and changing its colour would change
    // every one of them.
    auto blue = looks.blue;
    auto gold = looks.gold;

    Resources::RegisterTemplate("SingleDoor", [blue](GameObject& root) {
        Gate(root, "Door", 0, 6, blue);
        Pillars(root, 3.15f);
    });
    // Gates 5.5 wide at -3 and 3 cover -5.75 to -0.25 and 0.25 to 5.75, and the pillars' inner
    // sides stand at 5.75 too. The gates are linked to each other only once both exist, so that
    // each can reach its partner.
    Resources::RegisterTemplate("DoubleDoor", [blue](GameObject& root) {
        DoorController* left = Gate(root, "DoorLeft", -3, 5.5f, blue);
        DoorController* right = Gate(root, "DoorRight", 3, 5.5f, blue);
        left->_otherDoor = right;
        right->_otherDoor = left;
        Pillars(root, 5.9f);
    });
    // Built just like the single door; only the material of its positive panel differs.
    Resources::RegisterTemplate("MoneyDoor", [gold](GameObject& root) {
        Gate(root, "Door", 0, 6, gold);
        Pillars(root, 3.15f);
    });

    Resources::RegisterTemplate("Dummy", [](GameObject& root) { ArmedDummy(root); });
    Resources::RegisterTemplate("Piggy", [](GameObject& root) {
        DummyController* d = DummyBody(root, Color(1, 0.6f, 0.7f, 1), PrimitiveType::Sphere, {1.6f, 1.0f, 1.8f}, false);
        d->isPiggy = true;
    });
    Resources::RegisterTemplate("Atm", [](GameObject& root) {
        DummyController* d = DummyBody(root, Color(0.3f, 0.6f, 0.45f, 1), PrimitiveType::Cube, {1.6f, 1.25f, 1.2f}, false);
        d->isAtm = true;
    });

    Resources::RegisterTemplate("Tas", [](GameObject& root) { Stone(root); });
    Resources::RegisterTemplate("Varil", [](GameObject& root) { Barrel(root); });
    Resources::RegisterTemplate("Kasa", [](GameObject& root) { Safe(root); });
    Resources::RegisterTemplate("GiftBox", [](GameObject& root) { Gift(root); });

    Resources::RegisterTemplate("Target", [](GameObject& root) {
        HitTarget* target = Board(root, 12);
        // Each platform is 4 long, so these cover 10 to 14 and 16 to 20, and one hit target acts
        // on both.
        target->_actions.emplace_back(Platform(root, "PlatformA", 12));
        target->_actions.emplace_back(Platform(root, "PlatformB", 18));
    });
    Resources::RegisterTemplate("Cannon", [](GameObject& root) { CannonTemplate(root); });

    Resources::RegisterTemplate("ObstacleNormal", [](GameObject& root) {
        root.AddComponent<ObstacleDisplay>();
        GameObject* barrier = Part(root, "Barrier", PrimitiveType::Cube, {0, 0.75f, 0}, {6, 1.5f, 0.5f}, kDarkGrey);
        barrier->SetTag("Barrier");
        Box(*barrier, {1, 1, 1}, {0, 0, 0}, true);
    });
    // Two hazards in one: a fixed strip of spikes and, 2 units before it, a trap whose spikes
    // start lowered. They have different tags, so code that checks the tag can tell them apart.
    Resources::RegisterTemplate("ObstacleTriangle", [](GameObject& root) {
        root.AddComponent<ObstacleDisplay>()->obstacleType = ObstacleDisplay::ObstacleType::SpikeTriangle;
        GameObject* strip = Empty(root, "SpikeStrip");
        strip->SetTag("Barrier");
        Box(*strip, {5, 0.8f, 0.6f}, {0, 0.4f, 0}, true);
        // Cubes turned by 45 degrees show an edge on top. Half the diagonal of 0.5 is about 0.354,
        // so a centre at 0.35 sets the lower edge on the ground.
        for (int i = 0; i < 5; ++i)
            Part(*strip, "Spike" + std::to_string(i), PrimitiveType::Cube, {-2.0f + static_cast<float>(i), 0.35f, 0}, {0.5f, 0.5f, 0.5f},
                 Color(0.75f, 0.75f, 0.8f, 1))
                ->transform()->SetLocalEulerAngles({0, 0, 45});
        GameObject* trap = Empty(root, "SpikeTrap", {0, 0, -2});
        auto* spikes = trap->AddComponent<CokluDikenController>();
        // The spikes share one parent, so the controller raises or lowers all five by moving a
        // single transform.
        GameObject* block = Empty(*trap, "Dikens", {0, CokluDikenController::kDownY, 0});
        for (int i = 0; i < 5; ++i)
            Part(*block, "Spike" + std::to_string(i), PrimitiveType::Cube, {-2.0f + static_cast<float>(i), 0.3f, 0}, {0.3f, 0.6f, 0.3f},
                 Color(0.75f, 0.75f, 0.8f, 1));
        spikes->_dikens = block->transform();
        // Beside the spike block and not inside it, so the trigger stays at track level while the
        // spikes move.
        GameObject* trigger = Empty(*trap, "DikensTrigger", {0, 0.5f, 0});
        trigger->SetTag("Dikens");
        spikes->_coll = Box(*trigger, {5, 1, 1.5f}, {0, 0, 0}, true);
    });

    Resources::RegisterTemplate("Flag", [](GameObject& root) {
        auto* manager = root.AddComponent<FlagManager>();
        // The pair's trigger, 1 behind the banners: the player reaches it once through them.
        Box(root, {13, 6, 0.5f}, {0, 3, 1}, true);
        // The flags reach from -6.25 to -0.25 and from 0.25 to 6.25, so the 13 wide trigger spans
        // both and the gap between them. The left one is entry 0 of _flags.
        Banner(root, *manager, "FlagLeft", -3.25f, "FlagRed");
        Banner(root, *manager, "FlagRight", 3.25f, "FlagBlue");
    });
}

// Makes an object in the scene rather than a template. It does not look for an existing manager,
// so call it once for each scene.
void AddDoorManager() {
    auto* manager = GameObject::Create("DoorManager")->AddComponent<DoorManager>();
    manager->WeaponLevelDatas = DoorManager::LoadDefaultWeaponLevelDatas();
}

// Call this after RegisterObstacleTemplates: the templates are copied here, and before the
// registration these names would give empty ones without any error.
void SetGateHitEffects(GameManager& gm) {
    gm.bulletHitMetal = TemplateOf("BulletHitMetal");
    gm.bulletHitPlank = TemplateOf("BulletHitPlank");
    gm.bulletHitBrick = TemplateOf("BulletHitBrick");
    gm.bulletHitConcrete = TemplateOf("BulletHitConcrete");
}

}  // namespace scenes
