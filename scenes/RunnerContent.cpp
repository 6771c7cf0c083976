/*
 * Defines the bullets, hit effects, skill assets and tuning values used during a run. Nothing is
 * spawned here: RegisterRunnerTemplates stores builder functions under names, and each builder
 * later fills the root object it is given. Effects share Burst and differ in what happens when
 * they end: stay, switch off or be destroyed. RunnerRateCurve and SwipeSpeedForScreen are plain
 * calculations that need no registration.
 */
#include "scenes/RunnerContent.h"
#include "scenes/FlatMaterials.h"

#include "scenes/MagazinePieces.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/DataAsset.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"
#include "runner/BulletController.h"
#include "runner/RunPickups.h"
#include "weapons/PetData.h"
#include "weapons/WeaponSkillsSO.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;

// Used both to register the assets and to look them up, so the two sides cannot drift apart.
constexpr const char* kMultiplierSkills = "MultiplierBulletSkills";
constexpr const char* kBonusSkills = "BonusShotSkills";

// The four bullet and muzzle-flash looks by look index.
constexpr Color kLooks[4] = {{1, 0.9f, 0.15f, 1}, {1, 0.55f, 0.1f, 1}, {0.2f, 0.95f, 1, 1}, {1, 0.25f, 0.9f, 1}};

// Parenting with `false` keeps the child's local values, so localPos is an offset from the parent
// wherever the parent stands.
GameObject* Child(GameObject& parent, const std::string& name, const Vector3& localPos = {0, 0, 0}) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent.transform(), false);
    go->transform()->SetLocalPosition(localPos);
    return go;
}

// A one-shot burst on the object itself; it switches itself off (pooled) or destroys itself
// (a copy) once played.
engine::ParticleSystem* Burst(GameObject& go, const Color& c, int count, float size, float speed,
                              engine::ParticleStopAction end) {
    // Lifetime equals duration, so particles born at the start are gone after half a second. Speed
    // therefore sets the reach: 8 units a second gives about 4 units of travel.
    auto* ps = go.AddComponent<engine::ParticleSystem>();
    ps->main.loop = false;
    ps->main.playOnAwake = true;
    ps->main.duration = 0.5f;
    ps->main.startLifetime = 0.5f;
    ps->main.startSpeed = speed;
    ps->main.startSize = size;
    ps->main.startColor = c;
    ps->main.stopAction = end;
    // With the steady rate at zero, the particles come from the single burst at time 0, so `count`
    // is the whole amount.
    ps->emission.rateOverTime = 0;
    ps->emission.SetBursts({{0, count, 1, 0.01f}});
    ps->shape.shapeType = engine::ParticleShapeType::Sphere;
    ps->shape.radius = 0.2f;
    return ps;
}

void BulletTemplate(GameObject& root) {
    root.SetName(kBulletTemplate);
    root.SetTag("Bullet");
    auto* bullet = root.AddComponent<BulletController>();
    // The list index must match the look index in kLooks, so looks are added in order. Look 0
    // starts active; changing the look means switching one child off and another on.
    for (int i = 0; i < 4; ++i) {
        GameObject* look = Child(root, "Look" + std::to_string(i));
        engine::AddPrimitive(*look, PrimitiveType::Sphere, FlatMaterial(kLooks[i]));
        look->SetActive(i == 0);
        bullet->_bulletsColors.push_back(look);
    }
    // The glow is a separate, larger sphere around the look. It starts hidden and is reached
    // through singleBulletEffect.
    GameObject* glow = Child(root, "SingleBulletEffect");
    glow->transform()->SetLocalScale({1.6f, 1.6f, 1.6f});
    engine::AddPrimitive(*glow, PrimitiveType::Sphere, FlatMaterial(Color(1, 1, 1, 0.8f), true));
    glow->SetActive(false);
    bullet->singleBulletEffect = glow;
    auto* trail = root.AddComponent<engine::TrailRenderer>();
    trail->time = 0.15f;
    trail->startWidth = 0.25f;
    trail->endWidth = 0;
    // Starts silent, so a copy that is moved to its firing point does not draw a streak on the way
    // there.
    trail->emitting = false;
    bullet->_trailRenderer = trail;
    auto* sphere = root.AddComponent<engine::SphereCollider>();
    // As a trigger the bullet reports overlaps without pushing what it hits. The kinematic body
    // ignores forces and gravity, so its path is left to code.
    sphere->isTrigger = true;
    sphere->radius = 0.5f;
    auto* body = root.AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
}

// StopAction None leaves the object in place and active after the burst, so whoever holds the copy
// can play it again. The values are captured by copy because the builder runs after this call has
// returned.
void RingEffect(const std::string& name, const Color& c, int count, float size, float speed) {
    engine::Resources::RegisterTemplate(name, [name, c, count, size, speed](GameObject& root) {
        root.SetName(name);
        Burst(root, c, count, size, speed, engine::ParticleStopAction::None);
    });
}

// Same burst as RingEffect, but the object destroys itself when done. Callers can spawn a copy and
// forget it, and must not keep a pointer to it.
void CopyEffect(const std::string& name, const Color& c, int count, float size, float speed) {
    engine::Resources::RegisterTemplate(name, [name, c, count, size, speed](GameObject& root) {
        root.SetName(name);
        Burst(root, c, count, size, speed, engine::ParticleStopAction::Destroy);
    });
}

}  // namespace

// Maps a rate value to a number that falls from 0.40 at 0 to 0.05 at 2740, steeply at first and
// then ever more gently. Key positions must rise strictly, since the slopes divide by the distance
// between neighbours.
engine::AnimationCurve RunnerRateCurve() {
    static constexpr float kKeys[][2] = {{0, 0.40f},    {40, 0.32f},  {100, 0.25f}, {200, 0.19f},
                                         {350, 0.14f},  {600, 0.10f}, {1000, 0.07f}, {2740, 0.05f}};
    constexpr int n = static_cast<int>(std::size(kKeys));
    std::vector<engine::Keyframe> keys;
    for (int i = 0; i < n; ++i) {
        // Both tangents follow their segment's slope, so each segment is a straight line.
        const float in = i > 0 ? (kKeys[i][1] - kKeys[i - 1][1]) / (kKeys[i][0] - kKeys[i - 1][0]) : 0.0f;
        // From 0 to 40 the value drops by 0.08, a slope of -0.002, so position 20 gives 0.36. The
        // first key has no segment before it and the last none after it, so those outer slopes are
        // 0.
        const float out = i + 1 < n ? (kKeys[i + 1][1] - kKeys[i][1]) / (kKeys[i + 1][0] - kKeys[i][0]) : 0.0f;
        keys.emplace_back(kKeys[i][0], kKeys[i][1], in, out);
    }
    return engine::AnimationCurve(std::move(keys));
}

// Speed falls as the screen gets wider, so speed times width stays constant: 2160 pixels gives
// half the 1080 value and 540 gives double. A width of zero or less counts as 1080, which avoids
// dividing by zero.
float SwipeSpeedForScreen() {
    const int width = engine::Screen::width();
    return kSwipeSpeedAt1080 * 1080.0f / static_cast<float>(width > 0 ? width : 1080);
}

// Lookup by name, so RegisterRunnerAssets has to run first.
WeaponSkillsSO* MultiplierBulletSkills() { return engine::Assets::Get<WeaponSkillsSO>(kMultiplierSkills); }
WeaponSkillsSO* BonusShotSkills() { return engine::Assets::Get<WeaponSkillsSO>(kBonusSkills); }
// The tank pick-up holds the pet list's tank.
PetData* TankPetData() { return PetDefinitions::Get(1); }

// Registers factories that each hand over a new object. Fields not set here keep the defaults of
// WeaponSkillsSO.
void RegisterRunnerAssets() {
    engine::Assets::Register<WeaponSkillsSO>(kMultiplierSkills, [] {
        auto s = std::make_unique<WeaponSkillsSO>();
        s->bulletScale = 0.3f;
        s->useShellShot = false;
        s->canBulletExplode = false;
        return s;
    });
    engine::Assets::Register<WeaponSkillsSO>(kBonusSkills, [] {
        auto s = std::make_unique<WeaponSkillsSO>();
        // Compared with the multiplier skills, these bullets are larger (0.8 against 0.3) and
        // explode.
        s->bulletScale = 0.8f;
        s->canBulletExplode = true;
        s->explodeRadius = 4;
        s->useExtraEffect = true;
        return s;
    });
}

// Call before anything loads these templates or reads the skill assets. The names are lookup keys,
// so a name changed here must change wherever it is loaded.
void RegisterRunnerTemplates() {
    RegisterRunnerAssets();

    engine::Resources::RegisterTemplate(kBulletTemplate, BulletTemplate);
    RegisterDroppedPieceTemplate();
    RingEffect("KutuHitVfx", Color(0.6f, 0.6f, 0.62f, 1), 8, 0.12f, 3);
    RingEffect("KutuHitBuyuk_VFX", Color(0.55f, 0.55f, 0.58f, 1), 20, 0.25f, 5);
    // The next four share count, size and speed and differ in colour alone.
    RingEffect("1GriKasaHit_VFX", Color(0.6f, 0.6f, 0.65f, 1), 10, 0.15f, 3);
    RingEffect("2GoldKasaHit_VFX", Color(1, 0.8f, 0.2f, 1), 10, 0.15f, 3);
    RingEffect("3YesilKasaHit_VFX", Color(0.3f, 0.85f, 0.35f, 1), 10, 0.15f, 3);
    RingEffect("4MorKasaHit_VFX", Color(0.6f, 0.3f, 0.9f, 1), 10, 0.15f, 3);
    engine::Resources::RegisterTemplate("TargetDecal", [](GameObject& root) {
        root.SetName("TargetDecal");
        GameObject* mark = Child(root, "Mark");
        // A very flat cylinder turned by 90 degrees about x, which makes a thin round mark facing
        // along z. The turn is on the child, so the root can be placed and rotated freely.
        mark->transform()->SetLocalScale({0.35f, 0.01f, 0.35f});
        mark->transform()->SetLocalEulerAngles({90, 0, 0});
        engine::AddPrimitive(*mark, PrimitiveType::Cylinder, FlatMaterial(Color(0.1f, 0.1f, 0.1f, 1)));
    });
    // Pooled by its asset: the first copy not in use is taken, so it switches itself off.
    engine::Resources::RegisterTemplate(kBulletExplodeTemplate, [](GameObject& root) {
        root.SetName(kBulletExplodeTemplate);
        // Burst returns the system so its default radius of 0.2 can be widened to 0.6 here, which
        // starts the particles over a larger ball.
        Burst(root, Color(1, 0.55f, 0.1f, 1), 30, 0.35f, 8, engine::ParticleStopAction::Disable)->shape.radius = 0.6f;
    });
    CopyEffect(kBulletHitTargetTemplate, Color(1, 1, 1, 1), 12, 0.15f, 4);
    CopyEffect(kBulletVfxTargetTemplate, Color(1, 0.85f, 0.3f, 1), 16, 0.2f, 5);
    CopyEffect(kBulletHitDoorTemplate, Color(0.3f, 0.55f, 1, 1), 12, 0.15f, 4);

    // Faces -z, toward the runner: the dummy places it at its rifle and sets no rotation.
    engine::Resources::RegisterTemplate(kDummyBulletTemplate, [](GameObject& root) {
        root.SetName(kDummyBulletTemplate);
        root.SetTag("DummyBullet");
        root.transform()->SetLocalEulerAngles({0, 180, 0});
        auto* bullet = root.AddComponent<DummyBullet>();
        // At full speed for its whole life a shot covers 30 * 2 = 60 units.
        bullet->bulletSpeed = 30;
        bullet->lifeMaxTime = 2;
        GameObject* look = Child(root, "Look");
        look->transform()->SetLocalScale({0.3f, 0.3f, 0.3f});
        engine::AddPrimitive(*look, PrimitiveType::Sphere, FlatMaterial(Color(0.9f, 0.15f, 0.1f, 1)));
        auto* trail = root.AddComponent<engine::TrailRenderer>();
        trail->time = 0.2f;
        trail->startWidth = 0.2f;
        trail->startColor = Color(0.95f, 0.15f, 0.1f, 1);
        // Same red as the start but with zero alpha, so the tail fades out without changing hue.
        trail->endColor = Color(0.95f, 0.15f, 0.1f, 0);
        trail->emitting = false;
        bullet->trail = trail;
        auto* sphere = root.AddComponent<engine::SphereCollider>();
        sphere->isTrigger = true;
        // The collider is on the root, so the 0.3 scale of "Look" does not shrink it.
        sphere->radius = 0.2f;
    });
}

}  // namespace scenes
