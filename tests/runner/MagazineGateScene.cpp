/*
 * Builds a small playable layout in code: a belt leading into a machine, a rack of bullets and
 * magazines beside the track, and three gates further on. One DropArea ties it together, since the
 * rack's parts are appended to its lists and the gates point back to it. The order of appending
 * matters, because a part's place in its list is its index. The station is therefore made first,
 * then the rack, then the gates.
 */
#include "tests/runner/MagazineGateScene.h"

#include <memory>
#include <string>

#include "engine/DataAsset.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/GameManager.h"
#include "frame/PoolObject.h"
#include "runner/DropArea.h"
#include "runner/DroppedPiece.h"

namespace magazine_scene {

namespace {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;

// The position is local to the parent; with a null parent the object is a root and the position is
// in world space.
GameObject* Empty(GameObject* parent, const std::string& name, const Vector3& at) {
    GameObject* go = GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent->transform(), false);
    go->transform()->SetLocalPosition(at);
    return go;
}

// Flat gets true as its second argument only for an alpha below 1; all the colours passed in this
// file have an alpha of 1.
GameObject* Part(GameObject* parent, const std::string& name, PrimitiveType type, const Vector3& at, const Vector3& scale, const Color& c) {
    GameObject* go = Empty(parent, name, at);
    go->transform()->SetLocalScale(scale);
    engine::AddPrimitive(*go, type, engine::Material::Flat(c, c.a < 1));
    return go;
}

// Every controller gets Idle first and then the named states. The machine's also gets a trigger
// parameter, which here shares its name with the Smash state; without a trigger argument no
// parameter is added.
std::shared_ptr<engine::AnimatorController> Controller(const char* name, std::initializer_list<const char*> states,
                                                       const char* trigger = nullptr) {
    auto c = std::make_shared<engine::AnimatorController>(name);
    if (trigger) c->AddParameter(trigger, engine::AnimatorParameterType::Trigger);
    c->AddState("Idle", 1, true);
    for (const char* s : states) c->AddState(s, 0.3f);
    return c;
}

}  // namespace

void Build(engine::Scene&) {
    GameObject* gmGo = GameObject::Create("GameManager");
    auto* gm = gmGo->AddComponent<GameManager>();
    // The pool is a shared asset fetched by name, not something built here.
    gm->droppedPiecePool = engine::Assets::Get<PoolObject>("DroppedPiecePool");

    // The machine on the belt's line; pieces ride into it along +z.
    GameObject* station = Empty(nullptr, "DropArea", {DroppedPiece::kBeltX, DroppedPiece::kBeltY, kMachineZ});
    auto* area = station->AddComponent<DropArea>();
    area->MaxHp = 240;
    area->tutorialDoor = false;
    area->Fulle = true;
    area->bulletDropHeight = 3;
    auto* machine = station->AddComponent<engine::BoxCollider>();
    // As a trigger the box reports the pieces that enter it and does not block them.
    machine->isTrigger = true;
    machine->size = {2.5f, 2.5f, 2};
    Part(station, "Machine", PrimitiveType::Cube, {0, 0.5f, 0}, {2, 2, 2}, Color(0.4f, 0.4f, 0.45f, 1));
    auto* smash = station->AddComponent<engine::Animator>();
    smash->SetController(Controller("Machine", {"Smash"}, "Smash"));
    area->machineAnimator = smash;
    // Centred 10 behind the machine and 20 long, the belt runs from 20 units before it up to its
    // centre, the side the pieces come from.
    Part(station, "Belt", PrimitiveType::Cube, {0, -0.3f, -10}, {1.2f, 0.2f, 20}, Color(0.22f, 0.22f, 0.25f, 1));

    // Beside the track: 24 bullet slots in three rows of eight, four magazines, poles and sprites.
    GameObject* rack = Empty(nullptr, "Rack", {-6, 0, kMachineZ + 4});
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i < 8; ++i) {
            // The number in the name equals the list index: row 1, place 3 is Bullet11, at x -0.25
            // and y 1.8. Slots fill a row from left to right, lowest row first.
            GameObject* slot = Part(rack, "Bullet" + std::to_string(row * 8 + i), PrimitiveType::Capsule,
                                    {-1.75f + 0.5f * static_cast<float>(i), 0.6f + 1.2f * static_cast<float>(row), 0}, {0.2f, 0.4f, 0.2f},
                                    Color(1, 0.8f, 0.2f, 1));
            // The slots start hidden, as do the magazines below.
            slot->SetActive(false);
            area->bulletsInMagazinePoint.emplace_back(slot);
        }
    // One controller is shared by the four magazines, while each has an Animator of its own.
    auto magazineLook = Controller("Magazine", {"ScaleUp", "Shake"});
    // Each turn adds one entry to the magazine, pole, enabled and disabled lists, so index m means
    // the same level in all four.
    for (int m = 0; m < 4; ++m) {
        GameObject* mag = Part(rack, "Magazine" + std::to_string(m), PrimitiveType::Cube, {2.5f, 0.6f + 1.2f * static_cast<float>(m), 0},
                               {0.5f, 1, 0.3f}, Color(0.3f, 0.3f, 0.35f, 1));
        mag->AddComponent<engine::Animator>()->SetController(magazineLook);
        mag->SetActive(false);
        area->magazines.emplace_back(mag);
        GameObject* pole = Part(rack, "Pole" + std::to_string(m), PrimitiveType::Cylinder, {3.5f, 1.2f * static_cast<float>(m), 0},
                                {0.2f, 0.6f, 0.2f}, Color(0.5f, 0.5f, 0.5f, 1));
        // The list holds the pole's renderer, not its object; it is there to be found because Part
        // has just added a primitive.
        area->poles.emplace_back(pole->GetComponent<engine::Renderer>());
        GameObject* on = Empty(rack, "Enabled" + std::to_string(m), {4.2f, 1.2f * static_cast<float>(m), 0});
        on->AddComponent<engine::SpriteRenderer>()->sprite = "GateOn";
        on->SetActive(false);
        area->enabledSprites.emplace_back(on);
        // Shares its spot with the Enabled sprite. That one starts inactive and this one active,
        // so the pair first shows GateOff.
        GameObject* off = Empty(rack, "Disabled" + std::to_string(m), {4.2f, 1.2f * static_cast<float>(m), 0});
        off->AddComponent<engine::SpriteRenderer>()->sprite = "GateOff";
        area->disabledSprites.emplace_back(off);
    }
    area->polePassedMaterial = engine::Material::Flat(Color(0.2f, 0.9f, 0.35f, 1));
    for (int g = 0; g < 3; ++g) {
        GameObject* fx = Empty(rack, "GateParticle" + std::to_string(g), {0, 4, 0});
        auto* ps = fx->AddComponent<engine::ParticleSystem>();
        // Keeps the effects from going off as the scene starts; with looping off as well, each
        // play ends by itself.
        ps->main.playOnAwake = false;
        ps->main.loop = false;
        area->levelParticles.emplace_back(ps);
        LevelObjects level;
        level.levelItems.emplace_back(Part(rack, "Deco" + std::to_string(g), PrimitiveType::Sphere, {-2.5f, 0.6f + 1.2f * static_cast<float>(g), 0},
                                           {0.4f, 0.4f, 0.4f}, Color(0.9f, 0.9f, 1, 1)));
        // The entry is moved into the list, so level must not be used after this line.
        area->levelObjects.push_back(std::move(level));
    }
    area->ustKisim = Part(rack, "UstKisim", PrimitiveType::Cube, {0, 4.2f, 0}, {6, 0.3f, 1}, Color(0.3f, 0.3f, 0.35f, 1))->transform();

    // Three gates across the track, each behind its barrier.
    for (int n = 1; n <= 3; ++n) {
        // The gates stand at x -4, 0 and 4. With triggers 3.6 wide, 0.4 is left between
        // neighbours, so two triggers never overlap.
        GameObject* gate = Empty(nullptr, "DropAreaGate" + std::to_string(n), {-4.0f + 4.0f * static_cast<float>(n - 1), 0, kGatesZ});
        auto* g = gate->AddComponent<DropAreaGate>();
        // Door numbers count from 1 while the closed list counts from 0: the barrier of door 1 is
        // closed[0].
        g->doorIndex = n;
        g->dropArea = area;
        auto* trigger = gate->AddComponent<engine::BoxCollider>();
        trigger->isTrigger = true;
        trigger->size = {3.6f, 5, 0.6f};
        // Raises the box by half its height, so it reaches from the ground to 5 and not below the
        // track.
        trigger->center = {0, 2.5f, 0};
        // The barrier covers z -0.6 to -0.4 and the trigger starts at -0.3, so something moving
        // along +z meets the barrier first.
        area->closed.emplace_back(Part(gate, "Barrier", PrimitiveType::Cube, {0, 0.5f, -0.5f}, {3.6f, 1, 0.2f}, Color(0.9f, 0.3f, 0.2f, 1)));
    }
}

}  // namespace magazine_scene
