/*
 * Builds the end-of-run stage from primitives and hands the created objects to the manager and
 * block components, which hold the behaviour. AddFinalStage registers the block builders,
 * instantiates one inactive block per template, keeps both instance and template in the manager,
 * and then places the end object behind them. Small helpers create children, shapes, triggers and
 * text, so every position is local to its parent. Local +z runs along the track: the blocks stand
 * at z 20, 27 and 34 from the finish. Dummies, gift, coins and display weapons are built inactive.
 */
#include "scenes/FinalStage.h"
#include "scenes/FlatMaterials.h"

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldText.h"
#include "runner/DummyController.h"
#include "runner/FinalManager.h"
#include "runner/FinalParca.h"
#include "runner/FinalWeapon.h"
#include "runner/GiftBoxController.h"
#include "runner/KasaController.h"
#include "runner/PlayerController.h"
#include "runner/TasController.h"
#include "scenes/WeaponModels.h"
#include "weapons/Rotator.h"
#include "weapons/WeaponManager.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;

constexpr Color kPlate{0.95f, 0.95f, 0.97f, 1};
constexpr Color kStone{0.55f, 0.55f, 0.58f, 1};
constexpr Color kCoin{1.0f, 0.9f, 0.1f, 1};
constexpr Color kDummy{1.0f, 0.55f, 0.1f, 1};
constexpr Color kGift{0.9f, 0.25f, 0.55f, 1};
// One colour per safe look, used in the order the looks are stored. The loop in BuildBlock counts
// to a literal 4, so the array and that loop have to change together.
constexpr Color kSafeLooks[4] = {{0.5f, 0.5f, 0.52f, 1}, {1.0f, 0.78f, 0.15f, 1}, {0.2f, 0.7f, 0.35f, 1}, {0.6f, 0.3f, 0.85f, 1}};

// Parenting with false keeps the local transform, so a new child has no rotation and unit scale in
// its parent's frame. A scaled parent scales the offset too.
GameObject* Child(GameObject& parent, const std::string& name, const Vector3& localPos) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent.transform(), false);
    go->transform()->SetLocalPosition(localPos);
    return go;
}

// The scale sits on the object itself, so whatever is parented to a shape inherits it; parts that
// need true sizes go under an unscaled Child holder instead. FlatMaterial returns one shared
// material for equal colours, so changing it through one shape changes the others of that colour.
GameObject* Shape(GameObject& parent, const std::string& name, PrimitiveType type, const Vector3& localPos,
                  const Vector3& scale, const Color& c) {
    GameObject* go = Child(parent, name, localPos);
    go->transform()->SetLocalScale(scale);
    engine::AddPrimitive(*go, type, FlatMaterial(c));
    return go;
}

// The centre is usually half the height, which rests the box on the ground: height 2 with centre 1
// covers y 0 to 2. Each call adds another collider to the object.
engine::BoxCollider* Trigger(GameObject& go, const Vector3& size, const Vector3& center = {0, 0, 0}) {
    auto* col = go.AddComponent<engine::BoxCollider>();
    col->isTrigger = true;
    col->size = size;
    col->center = center;
    return col;
}

engine::WorldText* Text(GameObject& parent, const std::string& name, const std::string& text, const Vector3& localPos, float size) {
    GameObject* go = Child(parent, name, localPos);
    auto* t = go->AddComponent<engine::WorldText>();
    t->text = text;
    t->fontSize = size;
    t->bold = true;
    return t;
}

// A final dummy at x, with its run trigger 4 ahead (towards the player).
DummyController* FinalDummy(GameObject& block, float x) {
    GameObject* go = Child(block, "FinalDummy", {x, 0, 2.5f});
    go->SetTag("DummyNormal");
    auto* dummy = go->AddComponent<DummyController>();
    dummy->isFinalDummy = true;
    // The body's trigger goes off when the dummy dies.
    dummy->bodyCollider = Trigger(*go, {1.2f, 2.0f, 1.2f}, {0, 1, 0});
    go->transform()->SetLocalEulerAngles({0, 180, 0});
    Shape(*go, "Body", PrimitiveType::Capsule, {0, 1, 0}, {1, 1, 1}, kDummy);
    // After the half turn, local z 4 lands at block z 2.5 - 4 = -1.5, so a player coming down the
    // track meets this trigger before the plate at z 0.
    GameObject* run = Child(*go, "RunTrigger", {0, 0, 4});  // the dummy faces the player: +z local is towards it
    run->SetTag("DummyRun");
    Trigger(*run, {2.5f, 2.0f, 1.0f}, {0, 1, 0});
    // Named as the run trigger, so Init keeps it on instead of taking it for a ragdoll part.
    dummy->IsRunable = true;
    dummy->_runTrigger = run;
    go->SetActive(false);
    return dummy;
}

// Fills a template root. The safe flag only chooses the obstacle: one entry goes into either
// _kasaController or _tasController and the other list gets none. Dummies, gift, end mark and sign
// are the same for both.
void BuildBlock(GameObject& root, bool safe) {
    auto* block = root.AddComponent<FinalParca>();
    block->isSafeBox = safe;
    // The plate: the block's trigger, 12 wide, at its front.
    Trigger(root, {12, 3, 0.5f}, {0, 1.5f, 0});
    GameObject* plate = Shape(root, "Plate", PrimitiveType::Cube, {0, 0.05f, 0}, {12, 0.1f, 0.6f}, kPlate);
    block->meshRenderer = plate->GetComponent<engine::MeshRenderer>();
    block->_multiplierText = Text(root, "MultiplierText", "X1", {0, 4.2f, 0}, 1.6f);

    if (safe) {
        GameObject* go = Child(root, "FinalKasa", {0, 0, 2.0f});
        auto* kasa = go->AddComponent<KasaController>();
        kasa->FinalTas = true;
        // The collider is on the holder, not on the looks, so its shape stays the same whichever
        // look is active. It matches the 12 x 3 x 1.5 cubes.
        go->AddComponent<engine::BoxCollider>()->size = {12, 3, 1.5f};
        go->GetComponent<engine::BoxCollider>()->center = {0, 1.5f, 0};
        for (int k = 0; k < 4; ++k) {
            GameObject* look = Shape(*go, "Kasa" + std::to_string(k), PrimitiveType::Cube, {0, 1.5f, 0}, {12, 3, 1.5f}, kSafeLooks[k]);
            // The four looks fill the same space, so just the first starts active.
            look->SetActive(k == 0);
            kasa->_kasaArray.emplace_back(look);
            // The handle is a child of its look and is shown and hidden with it, and _kol has the
            // same index order as _kasaArray. The look's depth scale of 1.5 turns -0.55 into
            // -0.825, just in front of the face at -0.75.
            GameObject* handle = Shape(*look, "Kol", PrimitiveType::Cylinder, {0, 0, -0.55f}, {0.08f, 0.05f, 0.2f}, Color(0.2f, 0.2f, 0.22f, 1));
            handle->transform()->SetLocalEulerAngles({90, 0, 0});
            kasa->_kol.emplace_back(handle->transform());
        }
        block->_kasaController.emplace_back(kasa);
    } else {
        GameObject* go = Child(root, "FinalTas", {0, 0, 2.0f});
        auto* tas = go->AddComponent<TasController>();
        tas->FinalTas = true;
        auto* col = go->AddComponent<engine::BoxCollider>();
        col->size = {12, 3, 1.5f};
        col->center = {0, 1.5f, 0};
        Shape(*go, "Stone", PrimitiveType::Cube, {0, 1.5f, 0}, {12, 3, 1.5f}, kStone);
        for (int i = 0; i < 4; ++i) {
            // Four coins at x -1.5, -0.5, 0.5 and 1.5, centred on the stone and just above its top
            // at y 3.
            GameObject* coin = Shape(*go, "Coin" + std::to_string(i), PrimitiveType::Cylinder,
                                     {-1.5f + 1.0f * static_cast<float>(i), 3.1f, 0}, {0.6f, 0.05f, 0.6f}, kCoin);
            coin->SetActive(false);
            tas->_moneyArray.emplace_back(coin);
        }
        block->_tasController.emplace_back(tas);
    }
    // Three lanes, 4 apart. The run triggers are 2.5 wide, which leaves gaps of 1.5, so one
    // position cannot be inside two of them.
    for (float x : {-4.0f, 0.0f, 4.0f}) block->dummyGameObjects.emplace_back(FinalDummy(root, x));

    // Stands at the same z 2 as the obstacle and would overlap it if both were active, so it
    // starts hidden.
    GameObject* gift = Child(root, "GiftBox", {0, 0, 2.0f});
    gift->SetTag("EoLGiftBox");
    auto* giftCol = gift->AddComponent<engine::BoxCollider>();
    giftCol->size = {3, 3, 3};
    giftCol->center = {0, 1.5f, 0};
    Shape(*gift, "Box", PrimitiveType::Cube, {0, 1.5f, 0}, {3, 3, 3}, kGift);
    gift->AddComponent<GiftBoxController>();
    gift->SetActive(false);
    block->_giftBoxController = gift;

    // At z 5 the mark lies behind the obstacle, which ends at 2.75, and 2 before the next block's
    // plate at 7.
    GameObject* end = Shape(root, "EndMark", PrimitiveType::Cube, {0, 0.06f, 5.0f}, {12, 0.1f, 0.3f}, Color(1, 0.3f, 0.3f, 1));
    end->SetActive(false);
    block->_endTasGo = end;

    // The board is 2.6 wide around x 7.5, so it begins at 6.2, just outside the plate's edge at 6.
    // The texts sit at z -0.1, in front of the board's face at -0.05.
    GameObject* sign = Child(root, "Tabela", {7.5f, 0, 0});
    Shape(*sign, "Post", PrimitiveType::Cylinder, {0, 1.5f, 0}, {0.2f, 1.5f, 0.2f}, Color(0.3f, 0.3f, 0.32f, 1));
    Shape(*sign, "Board", PrimitiveType::Cube, {0, 3.4f, 0}, {2.6f, 1.0f, 0.1f}, Color(0.15f, 0.5f, 0.95f, 1));
    block->_scoreText = Text(*sign, "ScoreText", "0M", {0, 3.4f, -0.1f}, 0.7f);
    Text(*sign, "Caption", "BEST", {0, 4.2f, -0.1f}, 0.4f);
    sign->SetActive(false);
    block->_tabele = sign;
}

// The end object stands kFinalObjectOffset past the third block's plate: 20 + 2 * 7 = 34, plus the
// offset. As a side effect this fills the manager's _altTaraf and _weapons.
GameObject* BuildFinalObject(GameObject& stage, FinalManager* fm) {
    GameObject* end = Child(stage, "FinalObject", {0, 0, kFinalFirstBlockZ + 2 * kFinalBlockSpacing + FinalManager::kFinalObjectOffset});
    GameObject* base = Shape(*end, "AltTaraf", PrimitiveType::Cylinder, {0, 0.4f, 0}, {5, 0.4f, 5}, Color(0.3f, 0.3f, 0.35f, 1));
    fm->_altTaraf = base;
    GameObject* holder = Child(*end, "Weapons", {0, 0, 0});
    GameObject* rotatorGo = Child(*holder, "Rotator", {0, 3.0f, 0});
    rotatorGo->AddComponent<FinalRotator>();
    rotatorGo->AddComponent<FinalAction>();
    auto controller = std::make_shared<engine::AnimatorController>("FinalWeapon");
    controller->AddParameter("WeaponTrigger", engine::AnimatorParameterType::Trigger);
    controller->AddState("Idle", 1.0f, true);
    controller->AddState("WeaponUnlock", 1.5f).AddEvent("FinalNewWeaponAction", 0.9f);
    // The parameter is matched by name, so this string has to equal the one passed to
    // AddParameter.
    controller->AddAnyStateTransition("WeaponUnlock").If("WeaponTrigger");
    controller->SetDefaultState("Idle");
    rotatorGo->AddComponent<engine::Animator>()->SetController(controller);
    // All weapons share one spot and start inactive. They are added in index order, so _weapons[w]
    // is the one whose WeaponOffset is w.
    for (int w = 0; w < WeaponManager::WeaponCount; ++w) {
        GameObject* weapon = Child(*rotatorGo, "FinalWeapon" + std::to_string(w), {0, 0, 0});
        weapon->transform()->SetLocalScale({2.5f, 2.5f, 2.5f});
        weapon->transform()->SetLocalEulerAngles({0, 90, 0});
        GameObject* body = Child(*weapon, "Main", {0, 0, 0});
        BuildWeaponDisplay(*body, w);
        auto* turn = weapon->AddComponent<Rotator>();
        turn->isFinalGun = true;
        turn->_offset = {0, 1, 0};
        turn->_speed = 30;
        turn->canMoveInY = true;
        // With the key added below, the curve goes from 0 up to 0.1 at time 1 and back to 0 at
        // time 2. Equal ends let it repeat without a jump.
        turn->yCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 0.1f);
        turn->yCurve.AddKey(2, 0);
        auto* fw = weapon->AddComponent<FinalWeapon>();
        fw->WeaponOffset = w;
        fw->MainParent = body->transform();
        weapon->SetActive(false);
        fm->_weapons.emplace_back(weapon);
    }
    // Eight in front of the end weapon, level with it, looking at it.
    GameObject* pose = Child(*end, "NewWeaponCameraPos", {0, 3.0f, -8.0f});
    (void)pose;
    // Reached once every block is broken.
    GameObject* last = Child(*end, "FinalLastTrigger", {0, 0, -6.0f});
    // The box is 1 deep around z -6, 2 past the camera pose at -8 and still short of the weapon.
    last->SetTag("FinalLastTrigger");
    Trigger(*last, {14, 4, 1}, {0, 2, 0});
    return end;
}

}  // namespace

// Has to run before the templates are loaded by name. The first two names get the same stone
// block; the third gets the safe.
void RegisterFinalStageTemplates() {
    engine::Resources::RegisterTemplate(kFinalBlockTemplates[0], [](GameObject& root) { BuildBlock(root, false); });
    engine::Resources::RegisterTemplate(kFinalBlockTemplates[1], [](GameObject& root) { BuildBlock(root, false); });
    engine::Resources::RegisterTemplate(kFinalBlockTemplates[2], [](GameObject& root) { BuildBlock(root, true); });
}

FinalManager* AddFinalStage(engine::Transform* endLine, engine::Camera* mainCamera) {
    RegisterFinalStageTemplates();
    GameObject* stage = GameObject::Create("FinalManager");
    // With no end line the stage stays unparented, and its positions count from the world origin.
    if (endLine) stage->transform()->SetParent(endLine, false);
    auto* fm = stage->AddComponent<FinalManager>();
    fm->useDummies = false;
    fm->_mainCam = mainCamera;
    fm->StartPos = Child(*stage, "StartPos", {0, 0, 0})->transform();

    GameObject* final = Child(*stage, "Final", {0, 0, 0});
    final->SetTag("Final");
    Trigger(*final, {14, 4, 1}, {0, 2, 0});
    GameObject* far = Child(*stage, "FinalCameraFar", {0, 0, kFinalFirstBlockZ - 10});
    far->SetTag("FinalCameraFar");
    Trigger(*far, {14, 4, 1}, {0, 2, 0});

    // The camera pose of the stage, looking 25 degrees down at the blocks.
    GameObject* cam = Child(*stage, "FinalCameraPos", {0, 9, -14});
    cam->transform()->SetLocalEulerAngles({25, 0, 0});
    fm->finalCameraPos = cam->transform();

    GameObject* blocks = Child(*stage, "Blocks", {0, 0, 0});
    for (int k = 0; k < 3; ++k) {
        // The pointer is used unchecked, which relies on the registration at the top of this
        // function.
        const engine::Template* tpl = engine::Resources::Load(kFinalBlockTemplates[k]);
        GameObject* go = engine::Instantiate(*tpl, blocks->transform(), false);
        go->SetName(std::string(kFinalBlockTemplates[k]) + "Template");
        go->transform()->SetLocalPosition({0, 0, kFinalFirstBlockZ + kFinalBlockSpacing * static_cast<float>(k)});
        go->SetActive(false);
        fm->_finalParcaPrefabs.emplace_back(go->GetComponent<FinalParca>());
        // Pushed together with the prefab above, so index k means the same block in both lists.
        fm->_finalParcaTemplates.push_back(*tpl);
    }
    fm->finalObject = BuildFinalObject(*stage, fm);
    return fm;
}

void AddFailCameraPose(GameObject* player) {
    auto* pc = player ? player->GetComponent<PlayerController>() : nullptr;
    // A null player or one without a PlayerController is left untouched, with no pose object
    // created.
    if (!pc) return;
    // As a child of the player, the pose moves and turns with it.
    GameObject* pose = Child(*player, "FailCamPos", {0, 12, -14});
    pose->transform()->SetLocalEulerAngles({35, 0, 0});
    pc->failCamPos = pose->transform();
}

}  // namespace scenes
