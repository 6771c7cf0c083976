/*
 * Builds the pets from primitive shapes and connects them to the components that fire and animate
 * them. AddPets walks the pet list and gives each index a model object; for an armed pet it calls
 * BuildPetModel, which hands the index to one shape builder and returns the muzzle points and
 * flash through PetModelParts. Those pointers are then stored on the PetController, so a builder
 * has to set the muzzle for its pet to have a firing point and a flash. The registered templates
 * go through the same BuildPetModel, which keeps a copied preview and the pet in a run looking
 * alike.
 */
#include "scenes/PetModels.h"

#include <memory>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/animation/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "scenes/WeaponModels.h"
#include "scenes/WorldParts.h"
#include "weapons/PetController.h"
#include "weapons/PetData.h"
#include "weapons/PetManager.h"

namespace scenes {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;
using parts::Empty;
using parts::Part;

namespace {

constexpr Color kFlash{1, 0.9f, 0.15f, 1};
constexpr Color kGunMetal{0.22f, 0.22f, 0.24f, 1};
constexpr float kFlat = 90;  // a cylinder turned to point forward

// A barrel along +z from `base`, with its muzzle point at the tip.
engine::Transform* Barrel(GameObject& parent, const std::string& name, const Vector3& base, float length,
                          float radius, const Color& color) {
    // The cylinder primitive is two units tall at scale 1, so half the length goes into the y
    // scale, and the centre sits half a length ahead of the base. The tank's barrel, with base z
    // 0.15 and length 0.5, is centred at z 0.4 and ends at 0.65.
    GameObject* b = Part(parent, name, PrimitiveType::Cylinder, base + Vector3(0, 0, length / 2),
                         {radius * 2, length / 2, radius * 2}, color);
    b->transform()->SetLocalEulerAngles({kFlat, 0, 0});
    // The exit point hangs on the parent, not on the barrel, so it inherits neither the 90 degree
    // turn nor the uneven scale. It lies 0.05 past the tip, which keeps it outside the barrel
    // mesh.
    return Empty(parent, name + "Exit", base + Vector3(0, 0, length + 0.05f))->transform();
}

void Tank(GameObject& root, PetModelParts& out) {
    const Color green{0.16f, 0.33f, 0.14f, 1};
    Part(root, "Hull", PrimitiveType::Cube, {0, 0.22f, 0}, {0.7f, 0.3f, 0.9f}, green);
    Part(root, "TrackL", PrimitiveType::Cube, {-0.38f, 0.12f, 0}, {0.12f, 0.22f, 0.95f}, kGunMetal);
    Part(root, "TrackR", PrimitiveType::Cube, {0.38f, 0.12f, 0}, {0.12f, 0.22f, 0.95f}, kGunMetal);
    Part(root, "Turret", PrimitiveType::Cube, {0, 0.48f, -0.05f}, {0.42f, 0.22f, 0.45f}, Color(0.2f, 0.4f, 0.18f, 1));
    out.muzzle = Barrel(root, "Barrel", {0, 0.48f, 0.15f}, 0.5f, 0.05f, kGunMetal);
}

void Drone(GameObject& root, PetModelParts& out) {
    const Color grey{0.6f, 0.62f, 0.65f, 1};
    Part(root, "Disc", PrimitiveType::Cylinder, {0, 1.2f, 0}, {0.7f, 0.05f, 0.7f}, grey);
    for (int k = 0; k < 4; ++k) {
        // Parity of k picks the side and its half picks front or back: k = 0 gives (-0.38, -0.38),
        // 1 gives (0.38, -0.38), 2 gives (-0.38, 0.38) and 3 gives (0.38, 0.38).
        const float x = (k % 2 == 0 ? -1.0f : 1.0f) * 0.38f, z = (k < 2 ? -1.0f : 1.0f) * 0.38f;
        Part(root, "Arm" + std::to_string(k), PrimitiveType::Cube, {x / 2, 1.22f, z / 2}, {0.06f, 0.04f, 0.06f}, grey);
        Part(root, "Rotor" + std::to_string(k), PrimitiveType::Cylinder, {x, 1.27f, z}, {0.3f, 0.01f, 0.3f},
             Color(0.15f, 0.15f, 0.17f, 1));
    }
    // In the two-gun models the left gun is the second muzzle and the right one the main muzzle.
    // The main one must be set, because the flash is attached to it.
    out.otherMuzzle = Barrel(root, "GunL", {-0.15f, 1.1f, 0.1f}, 0.3f, 0.035f, kGunMetal);
    out.muzzle = Barrel(root, "GunR", {0.15f, 1.1f, 0.1f}, 0.3f, 0.035f, kGunMetal);
}

void Robot(GameObject& root, PetModelParts& out) {
    const Color white{0.93f, 0.93f, 0.95f, 1};
    Part(root, "Capsule", PrimitiveType::Capsule, {0, 0.5f, 0}, {0.45f, 0.5f, 0.45f}, white);
    Part(root, "Visor", PrimitiveType::Cube, {0, 0.78f, 0.2f}, {0.3f, 0.08f, 0.06f}, Color(0.2f, 0.7f, 1, 1));
    out.otherMuzzle = Barrel(root, "CannonL", {-0.32f, 0.5f, -0.05f}, 0.45f, 0.06f, kGunMetal);
    out.muzzle = Barrel(root, "CannonR", {0.32f, 0.5f, -0.05f}, 0.45f, 0.06f, kGunMetal);
}

void Turret(GameObject& root, PetModelParts& out) {
    const Color steel{0.45f, 0.5f, 0.55f, 1};
    Part(root, "Base", PrimitiveType::Cylinder, {0, 0.2f, 0}, {0.6f, 0.2f, 0.6f}, steel);
    Part(root, "Head", PrimitiveType::Sphere, {0, 0.48f, 0}, {0.36f, 0.3f, 0.36f}, Color(0.38f, 0.42f, 0.47f, 1));
    out.muzzle = Barrel(root, "LongBarrel", {0, 0.5f, 0.1f}, 0.9f, 0.045f, kGunMetal);
}

void Mech(GameObject& root, PetModelParts& out) {
    const Color orange{0.85f, 0.45f, 0.12f, 1};
    Part(root, "LegL", PrimitiveType::Cube, {-0.18f, 0.25f, 0}, {0.12f, 0.5f, 0.14f}, kGunMetal);
    Part(root, "LegR", PrimitiveType::Cube, {0.18f, 0.25f, 0}, {0.12f, 0.5f, 0.14f}, kGunMetal);
    Part(root, "Box", PrimitiveType::Cube, {0, 0.68f, 0}, {0.6f, 0.38f, 0.5f}, orange);
    out.otherMuzzle = Barrel(root, "GunL", {-0.36f, 0.7f, 0}, 0.4f, 0.05f, kGunMetal);
    out.muzzle = Barrel(root, "GunR", {0.36f, 0.7f, 0}, 0.4f, 0.05f, kGunMetal);
}

// The trigger starts Shot from whichever state is current, and the exit time of 1 lets Shot play
// to its end before Idle resumes. Shot takes its length from PetController::ShotDelay, so the
// animation follows that constant when it changes.
std::shared_ptr<engine::AnimatorController> PetAnimator() {
    auto c = std::make_shared<engine::AnimatorController>("PetAnimator");
    c->AddParameter("Shot", engine::AnimatorParameterType::Trigger);
    c->AddState("Idle", 1, true);
    c->AddState("Shot", PetController::ShotDelay);
    c->AddAnyStateTransition("Shot").If("Shot");
    c->AddTransition("Shot", "Idle").ExitTime(1);
    c->SetDefaultState("Idle");
    return c;
}

}  // namespace

// The returned pointers belong to objects under root and are valid only as long as those exist. An
// index without a builder returns them null, so callers test before use.
PetModelParts BuildPetModel(GameObject& root, int index) {
    PetModelParts out;
    switch (index) {
        case 1: Tank(root, out); break;
        case 2: Drone(root, out); break;
        case 3: Robot(root, out); break;
        case 4: Turret(root, out); break;
        case 5: Mech(root, out); break;
        default: return out;
    }
    if (out.muzzle) {
        // The flash is a child of the muzzle point and so moves with the pet's gun.
        out.flash = BuildBurst(*out.muzzle->gameObject(), "MuzzleFlash", kFlash, 8, 0.12f, 1.5f);
        auto* ps = out.flash->GetComponent<engine::ParticleSystem>();
        ps->main.duration = 0.15f;
        ps->main.startLifetime = 0.15f;
        // The second muzzle flashes with the first.
        if (out.otherMuzzle) BuildBurst(*out.flash, "Other", kFlash, 8, 0.12f, 1.5f)->transform()->SetPosition(
            out.otherMuzzle->position());
    }
    return out;
}

void RegisterPetTemplates() {
    // Starts at 1 because index 0 is the empty placeholder, which has no look to copy.
    for (int i = 1; i < PetDefinitions::Count; ++i) {
        const PetData* pet = PetDefinitions::Get(i);
        if (!pet || pet->model.empty() || engine::Resources::HasTemplate(pet->model)) continue;
        const std::string name = pet->model;
        // The index and name are captured by value: the builder runs when the template is used,
        // after this loop's variables are gone.
        engine::Resources::RegisterTemplate(name, [i, name](GameObject& root) {
            root.SetName(name);
            BuildPetModel(root, i);
        });
    }
}

GameObject* AddPets(GameObject& holder) {
    RegisterPetTemplates();
    // The holder is at the runner's middle; the models stand on its feet.
    GameObject* go = Empty(holder, "Pets", {0, -1, 0});
    auto* manager = go->AddComponent<PetManager>();
    const auto controller = PetAnimator();
    // Both manager lists get one entry per index, even for a missing or default pet, so position i
    // means the same pet in pets, tanks and the definitions. Skipping an entry would shift the
    // ones after it.
    for (int i = 0; i < PetDefinitions::Count; ++i) {
        PetData* data = PetDefinitions::Get(i);
        GameObject* model = Empty(*go, data ? data->id : "Pet" + std::to_string(i));
        auto* pet = model->AddComponent<PetController>();
        pet->petData = data;
        manager->pets.emplace_back(data);
        manager->tanks.emplace_back(model);
        // A default pet stops here with no body, muzzle or animator. Index 0 counts as default
        // whatever its data says, and the null test must come before data->isDefault is read.
        if (i == 0 || !data || data->isDefault) {
            pet->isDefaultPet = true;
            continue;
        }
        pet->TimeRate = data->fireRate;
        pet->bulletType = data->bulletType;
        pet->distancePlayer = {-2, 0, 0};
        // The shapes go under their own Body child, so PetRecoil can be given that transform while
        // the model root, which carries the controller, stays separate.
        GameObject* body = Empty(*model, "Body");
        const PetModelParts parts = BuildPetModel(*body, i);
        pet->_bulletExitPos = parts.muzzle;
        // The list's muzzle count decides; a one-muzzle entry fires from the main muzzle only.
        if (data->muzzles >= 2) pet->_bulletExitPosOther = parts.otherMuzzle;
        if (parts.flash) pet->_hitParticle = parts.flash->GetComponent<engine::ParticleSystem>();
        auto* animator = model->AddComponent<engine::Animator>();
        // The pets share one controller, but each has its own Animator, so a shot trigger set on
        // one does not play on the others.
        animator->SetController(controller);
        pet->animator = animator;
        auto* recoil = model->AddComponent<PetRecoil>();
        recoil->animator = animator;
        recoil->body = body->transform();
    }
    return go;
}

}  // namespace scenes
