#include "scenes/CharmModels.h"
#include "scenes/FlatMaterials.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "weapons/CharmController.h"
#include "weapons/CharmManager.h"

namespace scenes {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;

namespace {

struct Part {
    PrimitiveType type;
    Vector3 pos;
    Vector3 scale;
    Color color;
    Vector3 euler{0, 0, 0};
};

constexpr Color kRed{0.9f, 0.15f, 0.15f, 1}, kYellow{1, 0.85f, 0.15f, 1}, kOrange{1, 0.5f, 0.1f, 1},
    kWhite{0.95f, 0.95f, 0.95f, 1}, kBlack{0.08f, 0.08f, 0.08f, 1}, kBrown{0.45f, 0.25f, 0.1f, 1},
    kGreen{0.25f, 0.75f, 0.3f, 1}, kGrey{0.55f, 0.55f, 0.6f, 1}, kDark{0.2f, 0.2f, 0.22f, 1},
    kGold{0.95f, 0.75f, 0.2f, 1}, kPink{1, 0.5f, 0.75f, 1}, kBlue{0.2f, 0.55f, 1, 1}, kOlive{0.4f, 0.45f, 0.2f, 1};

// Parts per project index, in the map data's project order; the first part's colour is the icon's.
std::vector<Part> PartsOf(int p) {
    using T = PrimitiveType;
    switch (p) {
        case 0:  // Flag: a red flag on a stick
            return {{T::Cube, {0.06f, 0.07f, 0}, {0.12f, 0.08f, 0.01f}, kRed},
                    {T::Cylinder, {0, 0, 0}, {0.015f, 0.12f, 0.015f}, kBrown}};
        case 1:  // McBlock: a blocky burger
            return {{T::Cube, {0, 0.05f, 0}, {0.2f, 0.05f, 0.2f}, kOrange},
                    {T::Cube, {0, 0, 0}, {0.21f, 0.04f, 0.21f}, kBrown},
                    {T::Cube, {0, -0.02f, 0}, {0.22f, 0.015f, 0.22f}, kGreen},
                    {T::Cube, {0, -0.05f, 0}, {0.2f, 0.04f, 0.2f}, kOrange}};
        case 2:  // Ghost: a white capsule with black eyes
            return {{T::Capsule, {0, 0, 0}, {0.16f, 0.11f, 0.16f}, kWhite},
                    {T::Sphere, {-0.035f, 0.04f, -0.07f}, {0.03f, 0.03f, 0.03f}, kBlack},
                    {T::Sphere, {0.035f, 0.04f, -0.07f}, {0.03f, 0.03f, 0.03f}, kBlack}};
        case 3:  // Pizza: a flat slice with pepperoni
            return {{T::Cylinder, {0, 0, 0}, {0.24f, 0.01f, 0.24f}, kYellow, {90, 0, 0}},
                    {T::Cylinder, {0.04f, 0.03f, -0.012f}, {0.05f, 0.004f, 0.05f}, kRed, {90, 0, 0}},
                    {T::Cylinder, {-0.05f, -0.03f, -0.012f}, {0.05f, 0.004f, 0.05f}, kRed, {90, 0, 0}}};
        case 4:  // Knuckle: a gold bar with four rings
            return {{T::Cube, {0, -0.03f, 0}, {0.22f, 0.05f, 0.04f}, kGold},
                    {T::Sphere, {-0.08f, 0.03f, 0}, {0.055f, 0.055f, 0.04f}, kGold},
                    {T::Sphere, {-0.027f, 0.03f, 0}, {0.055f, 0.055f, 0.04f}, kGold},
                    {T::Sphere, {0.027f, 0.03f, 0}, {0.055f, 0.055f, 0.04f}, kGold},
                    {T::Sphere, {0.08f, 0.03f, 0}, {0.055f, 0.055f, 0.04f}, kGold}};
        case 5:  // Duck: a yellow sphere with an orange beak
            return {{T::Sphere, {0, 0, 0}, {0.2f, 0.2f, 0.2f}, kYellow},
                    {T::Cube, {0, 0, -0.11f}, {0.07f, 0.03f, 0.06f}, kOrange}};
        case 6:  // Dino: a green body with a head and tail
            return {{T::Capsule, {0, -0.02f, 0}, {0.12f, 0.08f, 0.12f}, kGreen},
                    {T::Sphere, {0.08f, 0.07f, 0}, {0.1f, 0.1f, 0.1f}, kGreen},
                    {T::Cube, {-0.1f, -0.05f, 0}, {0.08f, 0.03f, 0.03f}, kGreen}};
        case 7:  // Dice: a white cube with pips
            return {{T::Cube, {0, 0, 0}, {0.18f, 0.18f, 0.18f}, kWhite},
                    {T::Sphere, {0, 0, -0.09f}, {0.04f, 0.04f, 0.01f}, kBlack},
                    {T::Sphere, {0.05f, 0.05f, -0.09f}, {0.03f, 0.03f, 0.01f}, kBlack},
                    {T::Sphere, {-0.05f, -0.05f, -0.09f}, {0.03f, 0.03f, 0.01f}, kBlack}};
        case 8:  // Cat: an orange head with ears
            return {{T::Sphere, {0, 0, 0}, {0.18f, 0.16f, 0.16f}, kOrange},
                    {T::Cube, {-0.05f, 0.09f, 0}, {0.04f, 0.05f, 0.03f}, kOrange, {0, 0, 20}},
                    {T::Cube, {0.05f, 0.09f, 0}, {0.04f, 0.05f, 0.03f}, kOrange, {0, 0, -20}}};
        case 9:  // Basketball: an orange ball with a seam
            return {{T::Sphere, {0, 0, 0}, {0.2f, 0.2f, 0.2f}, kOrange},
                    {T::Cylinder, {0, 0, 0}, {0.205f, 0.004f, 0.205f}, kBlack, {90, 0, 0}}};
        case 10:  // Alien: a green head with big black eyes
            return {{T::Sphere, {0, 0, 0}, {0.17f, 0.21f, 0.17f}, kGreen},
                    {T::Sphere, {-0.04f, 0.02f, -0.07f}, {0.05f, 0.03f, 0.03f}, kBlack},
                    {T::Sphere, {0.04f, 0.02f, -0.07f}, {0.05f, 0.03f, 0.03f}, kBlack}};
        case 11:  // ChocoBomb: a brown bomb with a wick
            return {{T::Sphere, {0, -0.02f, 0}, {0.19f, 0.19f, 0.19f}, kBrown},
                    {T::Cylinder, {0, 0.1f, 0}, {0.02f, 0.03f, 0.02f}, kWhite}};
        case 12:  // Coffee: a white cup with coffee on top
            return {{T::Cylinder, {0, 0, 0}, {0.14f, 0.09f, 0.14f}, kWhite},
                    {T::Cylinder, {0, 0.09f, 0}, {0.12f, 0.005f, 0.12f}, kBrown},
                    {T::Cube, {0.09f, 0, 0}, {0.04f, 0.08f, 0.02f}, kWhite}};
        case 13:  // Helmet: an olive dome with a brim
            return {{T::Sphere, {0, 0.02f, 0}, {0.2f, 0.14f, 0.2f}, kOlive},
                    {T::Cylinder, {0, -0.03f, 0}, {0.24f, 0.01f, 0.24f}, kOlive}};
        case 14:  // Knife: a steel blade with a black handle
            return {{T::Cube, {0, 0.04f, 0}, {0.04f, 0.15f, 0.01f}, kGrey},
                    {T::Cube, {0, -0.08f, 0}, {0.045f, 0.08f, 0.03f}, kBlack}};
        case 15:  // Penguin: a black body with a white belly and an orange beak
            return {{T::Capsule, {0, 0, 0}, {0.13f, 0.1f, 0.13f}, kBlack},
                    {T::Sphere, {0, -0.02f, -0.045f}, {0.09f, 0.13f, 0.05f}, kWhite},
                    {T::Cube, {0, 0.05f, -0.07f}, {0.03f, 0.02f, 0.04f}, kOrange}};
        case 16:  // Gun: a small dark pistol
            return {{T::Cube, {0.02f, 0.03f, 0}, {0.18f, 0.05f, 0.04f}, kDark},
                    {T::Cube, {-0.05f, -0.04f, 0}, {0.05f, 0.1f, 0.04f}, kDark, {0, 0, -12}}};
        case 17:  // Cubelle: a pink cube with a bow
            return {{T::Cube, {0, -0.01f, 0}, {0.16f, 0.16f, 0.16f}, kPink},
                    {T::Sphere, {-0.04f, 0.09f, 0}, {0.06f, 0.04f, 0.03f}, kRed},
                    {T::Sphere, {0.04f, 0.09f, 0}, {0.06f, 0.04f, 0.03f}, kRed}};
        case 18:  // Snowman: two white balls with an orange nose
            return {{T::Sphere, {0, -0.04f, 0}, {0.15f, 0.15f, 0.15f}, kWhite},
                    {T::Sphere, {0, 0.07f, 0}, {0.1f, 0.1f, 0.1f}, kWhite},
                    {T::Cube, {0, 0.07f, -0.06f}, {0.02f, 0.02f, 0.05f}, kOrange}};
        case 19:  // WaterGun: a blue toy gun with an orange tank
            return {{T::Cube, {0, 0.02f, 0}, {0.2f, 0.06f, 0.05f}, kBlue},
                    {T::Cube, {-0.05f, -0.05f, 0}, {0.05f, 0.09f, 0.04f}, kBlue},
                    {T::Sphere, {0.02f, 0.08f, 0}, {0.08f, 0.06f, 0.06f}, kOrange}};
        default:
            return {};
    }
}

GameObject* Child(GameObject& parent, const std::string& name, const Vector3& localPos) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent.transform(), false);
    go->transform()->SetLocalPosition(localPos);
    return go;
}

// One material per colour, shared by every holder.
std::shared_ptr<engine::Material> Flat(const Color& c) {
    static std::vector<std::pair<Color, std::shared_ptr<engine::Material>>> cache;
    for (const auto& [colour, m] : cache)
        if (colour.r == c.r && colour.g == c.g && colour.b == c.b && colour.a == c.a) return m;
    cache.emplace_back(c, FlatMaterial(c));
    return cache.back().second;
}

// Each link is scaled so that the joints' anchor (0, 0.8, 0) lies one link length above it.
constexpr float kLinkLength = 0.12f;
constexpr float kLinkScale = kLinkLength / CharmController::JointAnchor.y;
constexpr int kLinks = 3;

}  // namespace

GameObject* BuildCharmModel(GameObject& parent, int p) {
    const std::vector<Part> parts = PartsOf(p);
    if (parts.empty()) return nullptr;
    const std::string name = CharmCatalog::NameOf(p);
    GameObject* root = Child(parent, name.empty() ? "Charm" + std::to_string(p) : name, {0, 0, 0});
    int i = 0;
    for (const Part& part : parts) {
        GameObject* go = Child(*root, "Part" + std::to_string(i++), part.pos);
        go->transform()->SetLocalScale(part.scale);
        go->transform()->SetLocalEulerAngles(part.euler);
        engine::AddPrimitive(*go, part.type, Flat(part.color));
    }
    return root;
}

Color CharmIconColor(int p) {
    const std::vector<Part> parts = PartsOf(p);
    return parts.empty() ? Color(1, 1, 1, 1) : parts.front().color;
}

CharmController* BuildCharmHolder(GameObject& weaponRoot, float bodyLength, float bodyHeight) {
    // Beside the body on the camera's side, so the chain hangs clear of it; holder units are world
    // units on the home stand (the weapon model stands at scale 2).
    GameObject* holder = Child(weaponRoot, "Charms", {-0.2f, bodyHeight * 0.5f + 0.02f, -bodyLength * 0.5f + 0.12f});
    holder->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
    auto* c = holder->AddComponent<CharmController>();
    // The reveal's poses in this scene's units: the runner's space is a hundredth of the poses'
    // original scale, so the charm swings in beside the runner's weapon.
    c->revealStartPos = {-0.39f, 1.14f, 0.53f};
    c->revealEnterPos = {-0.078f, 0.723f, 0.221f};
    c->revealPeakPos = {-0.4832f, 0.98f, 0.62f};

    GameObject* up = Child(*holder, "UpObject", {0, 0, 0});
    GameObject* ring = Child(*up, "Ring", {0, 0, 0});
    ring->transform()->SetLocalScale({0.06f, 0.008f, 0.06f});
    ring->transform()->SetLocalEulerAngles({0, 0, 90});
    engine::AddPrimitive(*ring, PrimitiveType::Cylinder, Flat(kGold));
    auto* upBody = up->AddComponent<engine::Rigidbody>();
    upBody->isKinematic = true;
    upBody->useGravity = false;
    c->_upObject = up->transform();

    engine::Rigidbody* previous = upBody;
    GameObject* last = nullptr;
    for (int i = 0; i < kLinks; ++i) {
        GameObject* link = Child(*holder, "Link" + std::to_string(i), {0, -kLinkLength * static_cast<float>(i + 1), 0});
        link->transform()->SetLocalScale({kLinkScale, kLinkScale, kLinkScale});
        GameObject* mesh = Child(*link, "Mesh", {0, CharmController::JointAnchor.y * 0.5f, 0});
        mesh->transform()->SetLocalScale({0.12f, CharmController::JointAnchor.y * 0.5f, 0.12f});
        engine::AddPrimitive(*mesh, PrimitiveType::Cylinder, Flat(kGrey));
        auto* rb = link->AddComponent<engine::Rigidbody>();
        rb->drag = 3;
        rb->angularDrag = 1;
        rb->mass = 0.2f;
        auto* joint = link->AddComponent<engine::HingeJoint>();
        joint->connectedBody = previous;
        joint->axis = {1, 0, 0};
        joint->anchor = CharmController::JointAnchor;
        joint->autoConfigureConnectedAnchor = false;
        joint->connectedAnchor = {0, 0, 0};
        c->joints.emplace_back(joint);
        previous = rb;
        last = link;
    }
    // The models hang at the chain's end, sized in holder units.
    GameObject* models = Child(*last, "Models", {0, -0.6f, 0});
    models->transform()->SetLocalScale({1 / kLinkScale, 1 / kLinkScale, 1 / kLinkScale});
    for (int p = 0; p < CharmCatalog::Count; ++p) {
        GameObject* model = BuildCharmModel(*models, p);
        if (model) model->SetActive(false);
        c->_charmsArray.emplace_back(model);
    }
    return c;
}

}  // namespace scenes
