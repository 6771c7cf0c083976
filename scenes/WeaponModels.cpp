/*
 * Assembles weapons from cubes, cylinders and spheres at run time and registers two kinds as
 * templates. The builders share one body, one part layout from PlaceOf and one set of holder
 * names: BuildWeaponModel makes the full weapon with its controller, BuildWeaponDisplay a plain
 * model with level 0 parts, and BuildPreviewWeapon either a fully upgraded or an adjustable
 * version. Parts are numbered 0 barrel, 1 magazine, 2 scope, 3 handle, and the holder names,
 * controller fields and preview lists depend on that order. A part's position lies on its "LevelN"
 * object, while scale and rotation lie on the shape beneath.
 */
#include "scenes/WeaponModels.h"
#include "scenes/FlatMaterials.h"

#include <algorithm>
#include <cmath>

#include "engine/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "scenes/CharmModels.h"
#include "weapons/CharmController.h"
#include "weapons/ShopCameraController.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponDefinitions.h"

namespace scenes {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;

namespace {

// Colour of the plain magazine, the "DefaultSarjor" object, which is separate from the levelled
// magazine parts.
constexpr Color kDefaultSarjor{0.22f, 0.22f, 0.24f, 1};
constexpr float kBodyWidth = 0.30f;
constexpr float kBodyHeight = 0.32f;

// Parenting without keeping the world pose makes localPos count from the parent, wherever the
// parent stands.
GameObject* Child(GameObject& parent, const std::string& name, const Vector3& localPos = {0, 0, 0}) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent.transform(), false);
    go->transform()->SetLocalPosition(localPos);
    return go;
}

GameObject* Shape(GameObject& parent, const std::string& name, PrimitiveType type, const Vector3& pos,
                  const Vector3& scale, std::shared_ptr<engine::Material> material, const Vector3& euler = {0, 0, 0}) {
    GameObject* go = Child(parent, name, pos);
    go->transform()->SetLocalScale(scale);
    go->transform()->SetLocalEulerAngles(euler);
    engine::AddPrimitive(*go, type, std::move(material));
    return go;
}

// Where a part's level model sits, and the size of its shape (primitive scale), at a level.
struct PartPlace {
    Vector3 position;
    Vector3 scale;
    PrimitiveType type;
    Vector3 euler;
};

// Sizes grow with the level's scale, and each centre moves by half the size so that the part keeps
// touching the body. At s = 1 the magazine is 0.35 high and centred at y = -0.16 - 0.175 = -0.335,
// which puts its top exactly on the body's underside at -0.16.
PartPlace PlaceOf(int index, int partIndex, int level) {
    const float s = PartLevelScale(level);
    const float half = WeaponBodyLength(index) * 0.5f;
    switch (partIndex) {
        case 0: {  // barrel: a cylinder along +z at the body's front (the unit cylinder is 2 high)
            const float length = 0.5f * s;
            // The 90 degree turn about x lays the cylinder's height along z. Because the unit
            // cylinder is 2 high, its y scale is half the wanted length: 0.25 for a barrel 0.5
            // long.
            return {{0, 0.02f, half + length * 0.5f}, {0.14f * s, length * 0.5f, 0.14f * s}, PrimitiveType::Cylinder, {90, 0, 0}};
        }
        case 1: {  // magazine: under the middle
            const float h = 0.35f * s;
            return {{0, -kBodyHeight * 0.5f - h * 0.5f, 0}, {0.16f, h, 0.22f}, PrimitiveType::Cube, {0, 0, 0}};
        }
        case 2: {  // scope: a cylinder on top
            const float r = 0.07f * s;
            const float length = 0.35f * s;
            // The centre is one radius above the body's top, so the scope rests on it; the x and z
            // scales are diameters, hence 2 * r.
            return {{0, kBodyHeight * 0.5f + r, 0}, {2 * r, length * 0.5f, 2 * r}, PrimitiveType::Cylinder, {90, 0, 0}};
        }
        // Takes index 3 and any other value, so a wrong part index yields a handle and not an
        // error.
        default: {  // handle: a fore-grip under the front
            const float h = 0.3f * s;
            return {{0, -kBodyHeight * 0.5f - h * 0.5f, half - 0.15f}, {0.14f, h, 0.18f}, PrimitiveType::Cube, {0, 0, 0}};
        }
    }
}

const WeaponColors& ColorsOf(int index) {
    // Static, because the function returns a reference that must outlive the call when the index
    // has no definition.
    static const WeaponColors fallback;
    const WeaponDefinition* d = WeaponDefinitions::Get(index);
    return d ? d->colors : fallback;
}

// The first skin material wins if it is set; a missing definition, an empty list or a null entry
// falls back to a flat material in the weapon's main colour.
std::shared_ptr<engine::Material> BodyMaterial(int index) {
    WeaponData* data = WeaponDefinitions::Data(index);
    if (data && !data->skinMaterials.empty() && data->skinMaterials[0]) return data->skinMaterials[0];
    return FlatMaterial(ColorsOf(index).main);
}

void BuildBody(GameObject& mainParent, int index) {
    auto body = BodyMaterial(index);
    const float length = WeaponBodyLength(index);
    Shape(mainParent, "Body", PrimitiveType::Cube, {0, 0, 0}, {kBodyWidth, kBodyHeight, length}, body);
    // The stock is 0.4 long and centred 0.2 behind the body's rear face, so the two meet without a
    // gap.
    Shape(mainParent, "Stock", PrimitiveType::Cube, {0, -0.03f, -length * 0.5f - 0.2f}, {0.22f, 0.26f, 0.4f}, body);
}

}  // namespace

// Brightens a colour by lifting its largest channel by dv and scaling the others alike, which
// keeps the hue. (0.5, 0.25, 0) with dv = 0.03 gives k = 0.53 / 0.5 = 1.06 and so (0.53, 0.265,
// 0). Black has no ratio to scale and becomes a grey of value dv; alpha is kept.
Color RaiseValue(const Color& c, float dv) {
    const float mx = std::max({c.r, c.g, c.b});
    if (mx <= 0) return Color(dv, dv, dv, c.a);
    const float target = std::clamp(mx + dv, 0.0f, 1.0f);
    const float k = target / mx;
    return Color(std::min(c.r * k, 1.0f), std::min(c.g * k, 1.0f), std::min(c.b * k, 1.0f), c.a);
}

// Applies only the scale and rotation from PlaceOf. The parent must already stand at the matching
// position, as the "LevelN" objects do, or the shape appears at the weapon's centre.
GameObject* BuildPartShape(GameObject& parent, int index, int partIndex, int level, const Color& color,
                           const std::string& name) {
    const PartPlace place = PlaceOf(index, partIndex, level);
    GameObject* go = Child(parent, name, {0, 0, 0});
    go->transform()->SetLocalScale(place.scale);
    go->transform()->SetLocalEulerAngles(place.euler);
    engine::AddPrimitive(*go, place.type, FlatMaterial(color));
    return go;
}

GameObject* BuildBurst(GameObject& parent, const std::string& name, const Color& color, int count, float size, float speed) {
    GameObject* go = Child(parent, name);
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->main.loop = false;
    // Nothing is emitted until someone plays the system; it then sends out one burst of count
    // particles, as the steady rate is zero.
    ps->main.playOnAwake = false;
    ps->main.duration = 0.6f;
    ps->main.startLifetime = 0.6f;
    ps->main.startSpeed = speed;
    ps->main.startSize = size;
    ps->main.startColor = color;
    ps->emission.rateOverTime = 0;
    ps->emission.SetBursts({{0, count, 1, 0.01f}});
    ps->shape.shapeType = engine::ParticleShapeType::Sphere;
    ps->shape.radius = 0.1f;
    return go;
}

void BuildWeaponModel(GameObject& root, int index) {
    root.SetName("Weapon" + std::to_string(index));
    WeaponSkillsSO* skills = WeaponDefinitions::Skills(index);
    // Without a skills asset the models are built up to the general limit, so each reachable level
    // still has one.
    const int levels = skills ? skills->maxPieceLevel : WeaponDefinitions::MaxPieceLevelLimit;
    const WeaponColors& colors = ColorsOf(index);

    auto* w = root.AddComponent<WeaponController>();
    w->weaponSkillsSo = skills;
    w->currentWeapon = index;

    GameObject* mainParent = Child(root, "MainParent");
    BuildBody(*mainParent, index);
    w->MainParent = mainParent->transform();

    // Must follow the part numbering, since holders[part] is filled with the holder whose models
    // PlaceOf lays out for that part.
    engine::Ref<engine::Transform>* holders[4] = {&w->NamluParent, &w->SarjorParent, &w->ScopeParent, &w->BombsParent};
    for (int part = 0; part < 4; ++part) {
        GameObject* holder = Child(root, kPartHolderNames[part]);
        *holders[part] = holder->transform();
        for (int level = 0; level < levels; ++level) {
            const PartPlace place = PlaceOf(index, part, level);
            GameObject* model = Child(*holder, "Level" + std::to_string(level), place.position);
            // Skin1 gets lighter by 0.03 a level, so level 2 is raised by 0.06; Skin2 keeps the
            // same colour at each level.
            BuildPartShape(*model, index, part, level, RaiseValue(colors.accent, 0.03f * static_cast<float>(level)), "Skin1");
            BuildPartShape(*model, index, part, level, colors.complement, "Skin2");
            // All levels start hidden, which leaves the bare body with the default magazine until
            // a level is switched on.
            model->SetActive(false);
        }
    }

    const float half = WeaponBodyLength(index) * 0.5f;
    GameObject* sarjor = Shape(root, "DefaultSarjor", PrimitiveType::Cube, {0, -kBodyHeight * 0.5f - 0.125f, 0},
                               {0.14f, 0.25f, 0.2f}, FlatMaterial(kDefaultSarjor));
    w->_defaultSarjor = sarjor;

    GameObject* exits = Child(root, "BulletExits");
    // Entry 0 is the body's front, for a weapon without a barrel; entry level + 1 is the tip of
    // that level's barrel. PlaceOf uses the same 0.5 * scale for the barrel's length, so change
    // both together or shots leave from the wrong spot.
    w->_bulletExitPos.push_back(Child(*exits, "Exit0", {0, 0.02f, half})->transform());
    for (int level = 0; level < levels; ++level)
        w->_bulletExitPos.push_back(
            Child(*exits, "Exit" + std::to_string(level + 1), {0, 0.02f, half + 0.5f * PartLevelScale(level)})->transform());

    GameObject* fever = Shape(root, "FeverObject", PrimitiveType::Sphere, {0, 0, 0}, {2.4f, 2.4f, 2.4f},
                              FlatMaterial(Color(1.0f, 0.55f, 0.1f, 0.35f), true));
    fever->SetActive(false);
    w->FeverObject = fever;
    w->blendParticle = BuildBurst(root, "BlendParticle", Color(1, 1, 1, 1), 12, 0.08f, 1.5f)->GetComponent<engine::ParticleSystem>();
    w->fireParticle =
        BuildBurst(root, "FireParticle", Color(1, 0.9f, 0.2f, 1), 6, 0.1f, 2.0f)->GetComponent<engine::ParticleSystem>();

    w->charmController = BuildCharmHolder(root, WeaponBodyLength(index), kBodyHeight);

    root.AddComponent<engine::Outline>();
}

// Carries no controller and no higher levels. Its level 0 parts are left active, so the model is
// complete as soon as it is built.
void BuildWeaponDisplay(GameObject& root, int index) {
    root.SetName("WeaponDisplay" + std::to_string(index));
    const WeaponColors& colors = ColorsOf(index);
    GameObject* mainParent = Child(root, "MainParent");
    BuildBody(*mainParent, index);
    for (int part = 0; part < 4; ++part) {
        GameObject* holder = Child(root, kPartHolderNames[part]);
        const PartPlace place = PlaceOf(index, part, 0);
        GameObject* model = Child(*holder, "Level0", place.position);
        BuildPartShape(*model, index, part, 0, colors.accent, "Skin1");
    }
}

// With full set, the highest level of each part shows and the default magazine is hidden.
// Otherwise the parts start hidden, the default magazine shows, and an AdjustSkiner receives the
// objects to switch.
void BuildPreviewWeapon(GameObject& root, int index, bool full) {
    root.SetName((full ? "WeaponFull" : "PreviewWeapon") + std::to_string(index));
    WeaponSkillsSO* skills = WeaponDefinitions::Skills(index);
    const int levels = skills ? skills->maxPieceLevel : WeaponDefinitions::MaxPieceLevelLimit;
    const WeaponColors& colors = ColorsOf(index);
    GameObject* mainParent = Child(root, "MainParent");
    BuildBody(*mainParent, index);
    AdjustSkiner* skiner = full ? nullptr : root.AddComponent<AdjustSkiner>();
    if (skiner) {
        skiner->weaponIndex = index;
        // MaxLevel is the last valid index, not a count: 10 levels give 9.
        skiner->MaxLevel = levels - 1;
        for (engine::Transform* child : mainParent->transform()->children()) skiner->_mainArray.emplace_back(child->gameObject());
    }
    for (int part = 0; part < 4; ++part) {
        GameObject* holder = Child(root, kPartHolderNames[part]);
        for (int level = 0; level < levels; ++level) {
            const PartPlace place = PlaceOf(index, part, level);
            GameObject* model = Child(*holder, "Level" + std::to_string(level), place.position);
            BuildPartShape(*model, index, part, level, RaiseValue(colors.accent, 0.03f * static_cast<float>(level)), "Skin1");
            model->SetActive(full && level == levels - 1);
            // Levels are added in rising order, so partModels[part][level] is that level's model.
            if (skiner) skiner->partModels[static_cast<std::size_t>(part)].emplace_back(model);
        }
    }
    GameObject* sarjor = Shape(root, "DefaultSarjor", PrimitiveType::Cube, {0, -kBodyHeight * 0.5f - 0.125f, 0},
                               {0.14f, 0.25f, 0.2f}, FlatMaterial(kDefaultSarjor));
    sarjor->SetActive(!full);
    if (skiner) skiner->_defaultSarjor = sarjor;
}

void RegisterWeaponTemplates() {
    for (int i = 0; i < WeaponDefinitions::Count; ++i) {
        // Captures i by value, because the builder runs after this loop has ended.
        engine::Resources::RegisterTemplate("Weapon" + std::to_string(i), [i](GameObject& go) { BuildWeaponModel(go, i); });
        engine::Resources::RegisterTemplate("WeaponDisplay" + std::to_string(i),
                                            [i](GameObject& go) { BuildWeaponDisplay(go, i); });
    }
}

}  // namespace scenes
