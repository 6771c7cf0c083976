/*
 * Registers the plain templates that levels are built from and hands them to the objects that use
 * them. RegisterLevelTemplates fills engine::Resources with flag materials, pickups, a weapon
 * gate, belts, track pieces and theme buildings; AddLevelObjects and AddEnvironmentPool look
 * templates up by name and set them on a registry and a pool. The resource table is the shared
 * state, so the names used for registering and for lookup must agree. Each of the three Add
 * functions first checks one name and registers the whole set if it is absent, so they can be
 * called in either order.
 */
#include "scenes/LevelObjects.h"
#include "scenes/FlatMaterials.h"

#include "scenes/ObstacleTemplates.h"

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldText.h"
#include "runner/Band.h"
#include "runner/BulletMultiplier.h"
#include "runner/DontDestroyPooller.h"
#include "runner/FlagController.h"
#include "runner/LevelDisplays.h"
#include "runner/LevelsDataInGameManager.h"
#include "runner/RunPickups.h"
#include "scenes/MiniGameStage.h"
#include "scenes/PipeStation.h"
#include "scenes/RunnerContent.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;

// The placeholder palette.
constexpr Color kGateBlue{0.25f, 0.55f, 1.0f, 0.55f};
constexpr Color kCoin{1.0f, 0.9f, 0.1f, 1};
constexpr Color kDarkGrey{0.22f, 0.22f, 0.25f, 1};
constexpr Color kBandGreen{0.2f, 0.85f, 0.35f, 1};
constexpr Color kBandRed{0.9f, 0.2f, 0.2f, 1};
constexpr Color kTrack{0.35f, 0.38f, 0.42f, 1};
constexpr Color kSide{0.9f, 0.9f, 0.92f, 1};

// Flag cloth materials the level files name.
constexpr const char* kFlagMaterials[] = {"FlagRed", "FlagBlue", "FlagYellow", "FlagGreen"};
// Paired with kFlagMaterials by index, so a new flag needs an entry at the same place in both
// arrays.
constexpr Color kFlagColors[] = {{0.9f, 0.15f, 0.15f, 1}, {0.2f, 0.4f, 0.95f, 1}, {1, 0.85f, 0.1f, 1}, {0.2f, 0.8f, 0.3f, 1}};

// Makes one coloured primitive under parent. Position and scale are local to the parent, and
// anything later hung under or added to the part takes on its scale, as the belt's trigger in
// BandTemplate shows.
GameObject* Part(GameObject& parent, const std::string& name, PrimitiveType type, const Vector3& localPos,
                 const Vector3& localScale, const Color& color, bool transparent = false) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent.transform(), false);
    go->transform()->SetLocalPosition(localPos);
    go->transform()->SetLocalScale(localScale);
    engine::AddPrimitive(*go, type, FlatMaterial(color, transparent));
    return go;
}

// A holder with no mesh and a scale of 1, so its children can be given in plain units.
GameObject* Empty(GameObject& parent, const std::string& name, const Vector3& localPos = {0, 0, 0}) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent.transform(), false);
    go->transform()->SetLocalPosition(localPos);
    return go;
}

void Label(GameObject& parent, const std::string& text, const Vector3& localPos, float size) {
    GameObject* go = Empty(parent, "Label", localPos);
    auto* t = go->AddComponent<engine::WorldText>();
    t->text = text;
    t->fontSize = size;
    t->bold = true;
}

// Each pillar is 5 high and centred at 2.5, so its foot stands at y = 0 of the root.
void Pillars(GameObject& root, float halfWidth) {
    Part(root, "PillarL", PrimitiveType::Cube, {-halfWidth, 2.5f, 0}, {0.3f, 5, 0.3f}, kDarkGrey);
    Part(root, "PillarR", PrimitiveType::Cube, {halfWidth, 2.5f, 0}, {0.3f, 5, 0.3f}, kDarkGrey);
}

// Builds the four belt kinds from two flags. The display goes on the root, while the scrolling
// band and the trigger go on the belt itself.
void BandTemplate(GameObject& root, bool positive, bool isDouble) {
    auto* display = root.AddComponent<BandDisplay>();
    display->isPositive = positive;
    display->isDouble = isDouble;
    float width = isDouble ? 8.0f : 4.0f;
    GameObject* belt = Part(root, "Belt", PrimitiveType::Cube, {0, 0.03f, 0}, {width, 0.06f, 12}, positive ? kBandGreen : kBandRed);
    auto* band = belt->AddComponent<Band>();
    band->bandUvScrollSpeed = 1.5f;
    band->uvAnimationRate = {0, 1};
    // The strip is thin; the runner's trigger stands 2 high over it (in the strip's scaled space).
    auto* trigger = belt->AddComponent<engine::BoxCollider>();
    trigger->isTrigger = true;
    // The belt's own scale multiplies these values: 33.3 x 0.06 gives a height of 2, and a centre
    // of 16.7 x 0.06 lifts it by 1, so the trigger spans y 0.03 to 2.03. The 1s for x and z become
    // the belt's full width and its length of 12. A change of the belt's thickness must be made in
    // both divisions too.
    trigger->size = {1, 2.0f / 0.06f, 1};
    trigger->center = {0, 1.0f / 0.06f, 0};
}

void RegisterKinds() {
    using engine::Resources;
    Resources::RegisterTemplate("DoubleWeaponDoor", [](GameObject& root) {
        // A blue frame; its face is the runner's "DoubleWeapon" trigger and stops bullets.
        root.SetTag("DoubleWeapon");
        root.AddComponent<DualWeaponKapi>();
        auto* trigger = root.AddComponent<engine::BoxCollider>();
        trigger->isTrigger = true;
        // The root isn't scaled, so these are plain units: the trigger covers the panel's 4 x 5
        // face and is 0.5 deep around it.
        trigger->size = {4, 5, 0.5f};
        trigger->center = {0, 2.5f, 0};
        Part(root, "Panel", PrimitiveType::Cube, {0, 2.5f, 0}, {4, 5, 0.1f}, kGateBlue, true);
        Part(root, "Top", PrimitiveType::Cube, {0, 5.1f, 0}, {4.6f, 0.3f, 0.3f}, Color(0.2f, 0.45f, 1, 1));
        Label(root, "x2", {0, 3.2f, -0.2f}, 1.4f);
        // With a thickness of 0.3, pillars at 2.15 run from 2.0 to 2.3. They meet the panel's edge
        // at 2.0 and end level with the top bar, which is 4.6 wide.
        Pillars(root, 2.15f);
    });

    RegisterPipeTemplates();

    RegisterMiniGameTemplates();
    Resources::RegisterTemplate("BonusPickup", [](GameObject& root) {
        root.AddComponent<BonusPickup>()->bulletSkiLlSo = BonusShotSkills();
        auto* trigger = root.AddComponent<engine::SphereCollider>();
        trigger->isTrigger = true;
        trigger->radius = 1;
        trigger->center = {0, 1.2f, 0};
        Part(root, "Orb", PrimitiveType::Sphere, {0, 1.2f, 0}, {1, 1, 1}, Color(0.2f, 0.9f, 1, 1));
    });
    Resources::RegisterTemplate("Money", [](GameObject& root) {
        root.AddComponent<MoneyDisplay>();
        // A cylinder's axis is y, so the flat disc is turned by 90 degrees about x to stand
        // upright with its faces along z.
        Part(root, "Coin", PrimitiveType::Cylinder, {0, 1, 0}, {0.9f, 0.06f, 0.9f}, kCoin)->transform()->SetLocalEulerAngles({90, 0, 0});
    });
    Resources::RegisterTemplate("TankCollectable", [](GameObject& root) {
        root.SetTag("Tank");
        root.AddComponent<TankCollectable>()->petData = TankPetData();
        auto* trigger = root.AddComponent<engine::BoxCollider>();
        trigger->isTrigger = true;
        trigger->size = {2, 2, 2.2f};
        trigger->center = {0, 1, 0};
        Part(root, "Pad", PrimitiveType::Cylinder, {0, 0.05f, 0}, {2.4f, 0.05f, 2.4f}, Color(0.85f, 0.85f, 0.3f, 1));
        Part(root, "Hull", PrimitiveType::Cube, {0, 0.5f, 0}, {1.4f, 0.6f, 2}, Color(0.35f, 0.5f, 0.25f, 1));
        Part(root, "Turret", PrimitiveType::Cube, {0, 1.0f, 0}, {0.8f, 0.4f, 0.8f}, Color(0.3f, 0.45f, 0.2f, 1));
        // The same quarter turn lays the barrel along z; at z = -0.9 it sticks out on the turret's
        // negative side.
        Part(root, "Barrel", PrimitiveType::Cylinder, {0, 1.0f, -0.9f}, {0.15f, 0.6f, 0.15f}, kDarkGrey)
            ->transform()->SetLocalEulerAngles({90, 0, 0});
    });
    Resources::RegisterTemplate("Band", [](GameObject& root) { BandTemplate(root, true, false); });
    Resources::RegisterTemplate("BandDouble", [](GameObject& root) { BandTemplate(root, true, true); });
    Resources::RegisterTemplate("BandNegative", [](GameObject& root) { BandTemplate(root, false, false); });
    Resources::RegisterTemplate("BandNegativeDouble", [](GameObject& root) { BandTemplate(root, false, true); });
    RegisterObstacleTemplates();
    Resources::RegisterTemplate("BulletMultiplier", [](GameObject& root) {
        auto* m = root.AddComponent<BulletMultiplier>();
        m->rangePercent = 100;
        m->bulletSo = MultiplierBulletSkills();
        m->canSingleRotate = false;
        // 3 wide, 2 high, 0.5 deep; the arms' spawn points stand 1.5 ahead of its front face, so
        // a fan's bullets never enter it.
        auto* trigger = root.AddComponent<engine::BoxCollider>();
        trigger->isTrigger = true;
        trigger->size = {3, 2, 0.5f};
        trigger->center = {0, 1, 0};
        Part(root, "Base", PrimitiveType::Cylinder, {0, 0.1f, 0}, {2.4f, 0.1f, 2.4f}, Color(0.95f, 0.6f, 0.2f, 1));
        for (int i = 0; i < 3; ++i) {
            // The arms stand at x = -1, 0 and 1. They are unscaled holders, so the thin tube's
            // scale doesn't reach the spawn point beside it.
            GameObject* arm = Empty(root, "Arm" + std::to_string(i), {-1.0f + static_cast<float>(i), 1, 0});
            Part(*arm, "Tube", PrimitiveType::Cylinder, {0, 0, 0.9f}, {0.25f, 0.6f, 0.25f}, kDarkGrey)
                ->transform()->SetLocalEulerAngles({90, 0, 0});
            // 0.25 is half the trigger's depth, its front face, and 1.5 is the clearance ahead of
            // it, so the point lies at z = 1.75. A deeper trigger needs the first number raised
            // with it.
            GameObject* point = Empty(*arm, "SpawnPoint", {0, 0, 0.25f + 1.5f});
            // One spawn point per arm, from left to right. The "x3" label is fixed text, so it has
            // to be changed together with the number of arms.
            m->spawnPoints.push_back(point->transform());
        }
        Label(root, "x3", {0, 2.2f, 0}, 0.8f);
    });
}

void RegisterTrack() {
    using engine::Resources;
    // The platform's pivot sits 9.3 below its top, as the track is laid at y = -9.299824.
    Resources::RegisterTemplate(kSinglePlatformTemplate, [](GameObject& root) {
        // The floor is 1 thick, so its centre lies 0.5 under the wanted top of 9.299824. Laid at y
        // = -9.299824, the top comes out at 0, the height on which the gates and pickups stand.
        Part(root, "Floor", PrimitiveType::Cube, {0, 9.299824f - 0.5f, 0}, {17, 1, DontDestroyPooller::kPlatformLength}, kTrack);
    });
    // Laid at x = -8.74 and turned half round, so the second strip lands on the other edge.
    Resources::RegisterTemplate(kSingleSideBandTemplate, [](GameObject& root) {
        // After the half turn the strip at local x = 0 stays at -8.74, and the one at -17.48 lands
        // at -8.74 + 17.48 = 8.74. Both are 0.2 shorter than the laying step, which leaves a small
        // gap between pieces.
        Part(root, "Strip", PrimitiveType::Cube, {0, 9.15f, 0}, {0.6f, 0.3f, DontDestroyPooller::kSideBandLength - 0.2f}, kSide);
        Part(root, "StripFar", PrimitiveType::Cube, {-17.48f, 9.15f, 0}, {0.6f, 0.3f, DontDestroyPooller::kSideBandLength - 0.2f}, kSide);
    });
    Resources::RegisterTemplate(kEndLineTemplate, [](GameObject& root) {
        // The line rests just on the floor, from y = 0 to 0.04. Level with the floor, the two
        // surfaces would flicker against each other.
        Part(root, "Line", PrimitiveType::Cube, {0, 0.02f, 0}, {17, 0.04f, 1.5f}, Color(1, 1, 1, 1));
    });
    for (int t = 0; t < LevelSceneData::kThemeCount; ++t) {
        // Grey stands in when a theme has no data, so each theme index still gets a template.
        Color c = Color(0.6f, 0.6f, 0.65f, 1);
        if (LevelSceneData* theme = LevelSceneData::Get(t)) c = theme->buildingColor;
        // The colour is captured by value because the builder outlives this loop. The block is
        // raised by 0.5 so that its base is at the root's y = 0, and scaling the root makes it
        // grow upwards from the ground.
        Resources::RegisterTemplate("EnvBuilding" + std::to_string(t), [c](GameObject& root) {
            Part(root, "Block", PrimitiveType::Cube, {0, 0.5f, 0}, {1, 1, 1}, c);
        });
    }
}

// An unknown name gives an empty template and no error, so a misspelt name shows up only where the
// template is used.
engine::Template TemplateOf(const char* name) {
    const engine::Template* t = engine::Resources::Load(name);
    return t ? *t : engine::Template{};
}

}  // namespace

void RegisterLevelTemplates() {
    for (std::size_t i = 0; i < std::size(kFlagMaterials); ++i) {
        auto m = std::make_shared<engine::Material>(kFlagMaterials[i]);
        m->SetColor(kFlagColors[i]);
        engine::Material::Register(m);
    }
    RegisterRunnerAssets();
    RegisterKinds();
    RegisterTrack();
}

LevelsDataInGameManager* AddLevelObjects(const std::vector<int>& abIntLevels, engine::Transform* parent) {
    // "SingleDoor" stands for the whole set here. If it is present, nothing is registered again
    // and templates put in place earlier are kept.
    if (!engine::Resources::HasTemplate("SingleDoor")) RegisterLevelTemplates();
    GameObject* go = GameObject::Create("LevelsData");
    if (parent) go->transform()->SetParent(parent, false);
    auto* reg = go->AddComponent<LevelsDataInGameManager>();
    reg->doubleDoor = TemplateOf("DoubleDoor");
    reg->singleDoor = TemplateOf("SingleDoor");
    reg->moneyDoor = TemplateOf("MoneyDoor");
    reg->doubleWeaponDoor = TemplateOf("DoubleWeaponDoor");
    reg->dummy = TemplateOf("Dummy");
    reg->atm = TemplateOf("Atm");
    reg->piggy = TemplateOf("Piggy");
    reg->tas = TemplateOf("Tas");
    reg->pipe = TemplateOf("Pipe");
    reg->pipeTutorial = TemplateOf("PipeTutorial");
    reg->target = TemplateOf("Target");
    reg->miniGame = TemplateOf("MiniGame");
    reg->obstacleNormal = TemplateOf("ObstacleNormal");
    reg->obstacleTriangle = TemplateOf("ObstacleTriangle");
    reg->bonusPickup = TemplateOf("BonusPickup");
    reg->money = TemplateOf("Money");
    reg->tankCollectable = TemplateOf("TankCollectable");
    reg->cannon = TemplateOf("Cannon");
    reg->flag = TemplateOf("Flag");
    reg->band = TemplateOf("Band");
    reg->bandDouble = TemplateOf("BandDouble");
    reg->bandNegative = TemplateOf("BandNegative");
    reg->bandNegativeDouble = TemplateOf("BandNegativeDouble");
    reg->varil = TemplateOf("Varil");
    reg->bulletMultiplier = TemplateOf("BulletMultiplier");
    reg->customLevelData = CustomLevelData::Get();
    // The level lists are loaded last, when the registry already holds its templates and the
    // custom level data.
    reg->LoadLevelLists(abIntLevels);
    return reg;
}

DontDestroyPooller* AddEnvironmentPool() {
    if (!engine::Resources::HasTemplate(kSinglePlatformTemplate)) RegisterLevelTemplates();
    GameObject* go = GameObject::Create("DontDestroyPooller");
    auto* pool = go->AddComponent<DontDestroyPooller>();
    pool->singlePlatform = TemplateOf(kSinglePlatformTemplate);
    pool->singleSideBand = TemplateOf(kSingleSideBandTemplate);
    // Both arrays get one entry per theme, even if a theme has no data, so the same index means
    // the same theme in each.
    for (int t = 0; t < LevelSceneData::kThemeCount; ++t) {
        pool->levelSceneDataArray.push_back(LevelSceneData::Get(t));
        pool->singleEnvoirmentItem.push_back(TemplateOf(("EnvBuilding" + std::to_string(t)).c_str()));
    }
    return pool;
}

engine::Transform* AddEndLine(engine::Transform* parent) {
    if (!engine::Resources::HasTemplate(kEndLineTemplate)) RegisterLevelTemplates();
    const engine::Template* tpl = engine::Resources::Load(kEndLineTemplate);
    // Without a template a bare object is made, so there is still a transform to return. The name
    // is set afterwards and is the same on both paths.
    GameObject* go = tpl ? engine::Instantiate(*tpl, parent) : GameObject::Create(kEndLineTemplate);
    go->SetName("EndLine");
    return go->transform();
}

// Passes on the registry's own list, so scene builders can get at it through this header without
// including the registry's class.
const std::vector<int>& DefaultAbIntLevels() {
    return LevelsDataInGameManager::DefaultAbIntLevels();
}

}  // namespace scenes
