/*
 * Builds object trees in code and wires their pieces into the public fields of the gameplay
 * components that use them. Three builders create and return a root of their own, while
 * AddWeaponPanels hangs its tree on a canvas passed in. Lists indexed by weapon or by part follow
 * one order throughout, so the same index means the same weapon or part in each of them. Much of
 * the content is built inactive or with its renderer off, and becomes visible only when other code
 * switches it on.
 */
#include "scenes/WeaponStand.h"
#include "scenes/FlatMaterials.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Layers.h"
#include "engine/Resources.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldText.h"
#include "frame/LocalizationManager.h"
#include "runner/PlayerController.h"
#include "runner/WeaponRecoil.h"
#include "scenes/PetModels.h"
#include "scenes/RunnerContent.h"
#include "scenes/SceneUi.h"
#include "scenes/WeaponModels.h"
#include "weapons/AdjustFullWeapon.h"
#include "weapons/HitRotateSpin.h"
#include "weapons/NewItemController.h"
#include "weapons/Rotator.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponDefinitions.h"
#include "weapons/WeaponDisplays.h"
#include "weapons/WeaponInfoController.h"
#include "weapons/WeaponLayers.h"
#include "weapons/WeaponManager.h"
#include "weapons/WeaponUpgradePanel.h"

namespace scenes {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;

namespace {

// The position is set after parenting, so it is read in the parent's space and follows the
// parent's later moves, turns and scale.
GameObject* Child(GameObject& parent, const std::string& name, const Vector3& localPos = {0, 0, 0}) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent.transform(), false);
    go->transform()->SetLocalPosition(localPos);
    return go;
}

// A child placed at a world position.
GameObject* ChildAt(GameObject& parent, const std::string& name, const Vector3& worldPos) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent.transform(), false);
    // The world setter runs after parenting, so the parent's own place does not shift the result:
    // under the stand at y -7.6, the idle camera mark still lands at y -1.8.
    go->transform()->SetPosition(worldPos);
    return go;
}

// Each call makes a new material, so recolouring one, such as the plate's, leaves the others
// alone.
std::shared_ptr<engine::Material> OwnMaterial(const std::string& name, const Color& c, bool transparent = false) {
    auto m = std::make_shared<engine::Material>(name);
    m->SetColor(c);
    m->SetTransparent(transparent);
    return m;
}

}  // namespace

// The root must have its position before ChildAt is used below: a later move of the root would
// carry those world-placed marks along with it.
GameObject* AddWeaponStand() {
    // The results of these two calls are dropped; they are made so that both layers are named even
    // though only the ground layer is assigned here.
    weapons::GroundLayer();
    weapons::SelectableLayer();
    GameObject* root = GameObject::Create("WeaponManager");
    root->transform()->SetPosition({kStandX, kStandY, kStandZ});
    root->SetLayer(weapons::GroundLayer());
    auto* drop = root->AddComponent<engine::BoxCollider>();
    drop->size = {3.6f, 1.6f, 1.6f};
    auto* m = root->AddComponent<WeaponManager>();

    // The three lists filled here run in parallel: entry i of _weaponArray, weaponDatas and
    // _materialArray belongs to weapon i, so each pass must push exactly one entry to each.
    for (int i = 0; i < WeaponDefinitions::Count; ++i) {
        GameObject* weapon = Child(*root, "Weapon" + std::to_string(i));
        BuildWeaponModel(*weapon, i);
        // Scale and angles go on the weapon's root after the model is built, so they act on the
        // whole model and leave the sizes of its parts as built.
        weapon->transform()->SetLocalScale({2, 2, 2});
        weapon->transform()->SetLocalEulerAngles(Rotator::kDefaultEuler);
        auto* rot = weapon->AddComponent<Rotator>();
        rot->rotateSpeed = 10;
        rot->limitControl = true;
        rot->RotateToDefault = true;
        // Every weapon starts hidden; they all share the stand's origin and would overlap if
        // several were active at once.
        weapon->SetActive(false);
        m->_weaponArray.push_back(weapon->GetComponent<WeaponController>());
        m->weaponDatas.push_back(WeaponDefinitions::Data(i));
        WeaponData* data = WeaponDefinitions::Data(i);
        // A weapon without data or skins still gets a null entry. Skipping it would move the
        // materials of all later weapons down by one index.
        m->_materialArray.push_back(data && !data->skinMaterials.empty() ? data->skinMaterials[0] : nullptr);
    }

    // Both idle marks are world positions. With the stand at (0, -7.6, -4.6), the camera mark is
    // 5.8 above it and 11.6 away along -z.
    GameObject* cameraPos = ChildAt(*root, "IdleCameraPos", {0, -1.8f, -16.2f});
    cameraPos->transform()->SetEulerAngles({40, 0, 0});
    m->IdleCameraPos = cameraPos->transform();
    m->IdleLightTransform = ChildAt(*root, "IdleLight", {0, 2, -8})->transform();

    // The stand's base plate and trim take the current weapon's base colours.
    m->_renderer = OwnMaterial("StandPlate", Color(0.3f, 0.3f, 0.33f, 1));
    // The manager holds the same two materials that are passed to the plate and the trim, which is
    // how it can recolour them without looking up their renderers.
    m->_renderer2 = OwnMaterial("StandTrim", Color(0.5f, 0.5f, 0.55f, 1));
    GameObject* plate = Child(*root, "BasePlate", {0, -0.95f, 0});
    plate->transform()->SetLocalScale({3.2f, 0.08f, 1.6f});
    engine::AddPrimitive(*plate, PrimitiveType::Cylinder, m->_renderer);
    // The trim lies 0.07 lower than the plate and is 0.2 wider and deeper, so it shows as a rim
    // around the plate's foot.
    GameObject* trim = Child(*root, "Trim", {0, -1.02f, 0});
    trim->transform()->SetLocalScale({3.4f, 0.04f, 1.8f});
    engine::AddPrimitive(*trim, PrimitiveType::Cylinder, m->_renderer2);

    // The names and the field addresses are listed in the same part order, so one loop can fill
    // four separately named fields. Reordering one list without the other would give a part the
    // wrong marker.
    static constexpr const char* kMarkers[4] = {"NamluPart", "SarjorPart", "ScopePart", "BombaPart"};
    engine::Ref<WeaponPart>* markers[4] = {&m->namluPart, &m->sarjorPart, &m->scopePart, &m->bombaPart};
    for (int p = 0; p < 4; ++p) {
        GameObject* marker = Child(*root, kMarkers[p]);
        *markers[p] = marker->AddComponent<WeaponPart>();
        marker->AddComponent<HideInRun>();
        // The label is a child of the marker, 0.45 above it, so it follows wherever the marker is
        // moved. The markers themselves start at the stand's origin.
        GameObject* labelGo = Child(*marker, "Label", {0, 0.45f, 0});
        auto* label = labelGo->AddComponent<engine::WorldText>();
        label->fontSize = 0.22f;
        label->bold = true;
        auto* ui = marker->AddComponent<WeaponPartUi>();
        ui->partIndex = p;
        ui->label = label;
    }

    // The filter gets no mesh here and the renderer starts disabled, so the preview draws nothing
    // until it has been given a mesh and its renderer is switched on.
    GameObject* preview = Child(*root, "NextLevelVisual");
    m->nextLevelVisualMaterial = OwnMaterial("NextLevelVisual", Color(0.2f, 1.0f, 0.35f, 0.45f), true);
    m->nextLevelVisualMeshFilter = preview->AddComponent<engine::MeshFilter>();
    auto* previewRenderer = preview->AddComponent<engine::MeshRenderer>();
    previewRenderer->SetSharedMaterial(m->nextLevelVisualMaterial);
    // A see-through shape of alpha 0.45 should not throw a shadow like a solid part.
    previewRenderer->castShadows = false;
    previewRenderer->SetEnabled(false);
    m->nextLevelVisualMeshRenderer = previewRenderer;

    m->saydamMat = OwnMaterial("Saydam", Color(1, 1, 1, 0.35f), true);
    // One hologram per part is pushed in part order, so the index in otherHolograms is the part's
    // index.
    for (int p = 0; p < 4; ++p) {
        GameObject* h = Child(*root, "Hologram" + std::to_string(p));
        h->AddComponent<HideInRun>();
        m->otherHolograms.push_back(h->AddComponent<HologramDisplay>());
    }

    m->_levelUpParticle = BuildBurst(*root, "LevelUpParticle", Color(1, 0.9f, 0.2f, 1), 24, 0.12f, 3.0f)
                              ->GetComponent<engine::ParticleSystem>();
    // Only this burst is reshaped, to a circle of radius 1.2 that spreads its particles around the
    // stand; the other two keep the shape BuildBurst gives them.
    if (auto* ring = m->_levelUpParticle.get()) {
        ring->shape.shapeType = engine::ParticleShapeType::Circle;
        ring->shape.radius = 1.2f;
    }
    m->_weaponUpParticle = BuildBurst(*root, "WeaponUpParticle", Color(1, 0.8f, 0.3f, 1), 60, 0.18f, 5.0f)
                               ->GetComponent<engine::ParticleSystem>();
    m->_weaponPartUpgradeParticle = BuildBurst(*root, "WeaponPartUpgradeParticle", Color(0.6f, 0.9f, 1, 1), 16, 0.1f, 2.0f)
                                        ->GetComponent<engine::ParticleSystem>();

    // A curved arrow of small blocks around the stand, shown after a reveal.
    GameObject* tutorial = Child(*root, "RotateTutorial", {0, 0.2f, -1.1f});
    // All seven blocks are given this one material.
    auto arrow = FlatMaterial(Color(1, 1, 1, 0.9f), true);
    for (int k = 0; k < 7; ++k) {
        // The angle runs from -0.9 to 0.9 radians in steps of 0.3. Block 0 lands near x -1.02, z
        // -0.25, block 3 at x 0, z -0.4 and block 6 near x 1.02, z -0.25, so the arc bulges
        // towards -z, the side of the idle camera. Block 6 is the larger cube that serves as the
        // arrow's head.
        const float a = -0.9f + 0.3f * static_cast<float>(k);
        GameObject* seg = Child(*tutorial, "Arc" + std::to_string(k), {1.3f * std::sin(a), 0, -0.4f * std::cos(a)});
        seg->transform()->SetLocalScale(k == 6 ? Vector3(0.22f, 0.22f, 0.22f) : Vector3(0.12f, 0.06f, 0.12f));
        engine::AddPrimitive(*seg, PrimitiveType::Cube, arrow);
    }
    tutorial->SetActive(false);
    m->RotateTutorial = tutorial;
    return root;
}

// The root stays where it is created, and everything visible is placed by world position around y
// 100, far above the stand, so the reveal camera's subjects stand apart from the home scene.
GameObject* AddNewItemController() {
    GameObject* root = GameObject::Create("NewItemController");
    auto* c = root->AddComponent<NewItemController>();
    c->multiplierCurve = WeaponDefinitions::MultiplierCurve();
    c->multiplierFakeCurve = WeaponDefinitions::MultiplierFakeCurve();
    // Items and names are parallel lists by weapon index. A weapon without a skills record gets an
    // empty name, which keeps the later names in place.
    for (int i = 0; i < WeaponDefinitions::Count; ++i) {
        c->_purchasableItemSoArray.push_back(WeaponDefinitions::Item(i));
        WeaponSkillsSO* s = WeaponDefinitions::Skills(i);
        c->_weaponNameArray.push_back(s ? s->weaponName : std::string());
    }

    GameObject* camGo = ChildAt(*root, "RevealCamera", {0, 100, 0});
    auto* cam = camGo->AddComponent<engine::Camera>();
    // The rectangle is in fractions of the screen: it covers x 0.1 to 0.9 and y 0.38 to 0.72. The
    // higher depth draws it after cameras of lower depth, and the solid colour fills the rectangle
    // behind the model.
    cam->depth = 5;
    cam->rect = engine::Rect(0.1f, 0.38f, 0.8f, 0.34f);
    cam->clearFlags = engine::CameraClearFlags::SolidColor;
    cam->backgroundColor = Color(0.16f, 0.2f, 0.26f, 1);
    // While this object is inactive its camera does not render, so the reveal window stays off the
    // screen.
    camGo->SetActive(false);
    c->_camera = camGo;

    // The displays stand 4 in front of the camera (it looks along +z).
    const Vector3 front{0, 100, 4};
    // Holder fields, model lists and names share the part order, so index p picks the same part in
    // all three.
    engine::Ref<GameObject>* holders[4] = {&c->_namluParent, &c->_sarjorParent, &c->_scopeParent, &c->_bombsParent};
    NewItemController::Models* models[4] = {&c->_namluArray, &c->_sarjorArray, &c->_scopeArray, &c->_bombsArray};
    static constexpr const char* kHolders[4] = {"NamluDisplay", "SarjorDisplay", "ScopeDisplay", "BombsDisplay"};
    const Color shown(0.85f, 0.85f, 0.9f, 1);
    for (int p = 0; p < 4; ++p) {
        GameObject* holder = ChildAt(*root, kHolders[p], front);
        holder->transform()->SetLocalScale({3, 3, 3});
        holder->transform()->SetLocalEulerAngles({0, 270, 0});
        // All the level models of a part stand on the same spot, and the index in the part's list
        // is the level. A model shows only when both it and its holder are active, so a caller has
        // to switch on the two of them and hide the level shown before.
        for (int level = 0; level < WeaponDefinitions::MaxPieceLevelLimit; ++level) {
            GameObject* model = BuildPartShape(*holder, 0, p, level, RaiseValue(shown, 0.0f), "Level" + std::to_string(level));
            model->SetActive(false);
            models[p]->push_back(model);
        }
        holder->SetActive(false);
        *holders[p] = holder;
    }
    // This parent stands where the part holders stand, so a weapon and a part should not be shown
    // together. As with the parts, both the parent and the chosen display must be active.
    GameObject* weapons = ChildAt(*root, "WeaponsParent", front);
    for (int i = 0; i < WeaponDefinitions::Count; ++i) {
        GameObject* display = Child(*weapons, "WeaponDisplay" + std::to_string(i));
        BuildWeaponDisplay(*display, i);
        display->transform()->SetLocalScale({1.4f, 1.4f, 1.4f});
        // The same quarter-turn view as the part holders, with a further tilt of -9 degrees about
        // z.
        display->transform()->SetLocalEulerAngles({0, 270, -9});
        display->SetActive(false);
        c->_weaponArray.push_back(display);
    }
    weapons->SetActive(false);
    c->_weaponsParent = weapons;
    GameObject* particle = BuildBurst(*root, "RevealParticle", Color(1, 0.9f, 0.4f, 1), 30, 0.12f, 3.0f);
    // BuildBurst takes no position, so the burst is moved to the displays afterwards; otherwise it
    // would play away from what the camera sees.
    particle->transform()->SetPosition(front);
    particle->SetActive(false);
    c->_particle = particle;
    return root;
}

// Builds the runner from the outside in: body and physics first, then the nested weapon
// transforms, the weapon templates, the camera marks and the effects. PlayerController is added
// early because each later step fills one of its fields.
GameObject* AddPlayer() {
    GameObject* player = GameObject::Create("Player");
    player->SetTag("Player");
    player->transform()->SetPosition({0, -8.3f, 0});
    GameObject* body = Child(*player, "Body");
    engine::AddPrimitive(*body, PrimitiveType::Capsule, FlatMaterial(Color(0.2f, 0.45f, 0.95f, 1)));
    auto* capsule = player->AddComponent<engine::CapsuleCollider>();
    capsule->radius = 0.5f;
    capsule->height = 2;
    // A trigger: the kinematic runner must meet solid stones, slabs and safes as contacts too.
    capsule->isTrigger = true;
    // Kinematic and without gravity, so the physics step neither pushes nor drops the player; its
    // movement has to come from code.
    auto* rb = player->AddComponent<engine::Rigidbody>();
    rb->isKinematic = true;
    rb->useGravity = false;
    auto* pc = player->AddComponent<PlayerController>();
    pc->_forwardSpeed = kForwardSpeed;
    pc->_swipeSpeed = SwipeSpeedForScreen();
    pc->Power = kStartPower;
    pc->rateCurve = RunnerRateCurve();
    pc->pushDelayInSecond = kPushDelayInSecond;
    pc->_shotLayer = engine::LayerMask::DefaultRaycastLayers;
    pc->_targetLayer = engine::LayerMask::DefaultRaycastLayers;

    // Roll while steering > spin and shake on hits > recoil kick, then the hand's poses.
    GameObject* rotateable = Child(*player, "RotateableWeapon", {0.35f, 1.0f, 0.5f});
    // Each motion has a transform of its own in this chain, so roll, shake and recoil add up
    // instead of overwriting one another's rotation. Merging two levels would make their writers
    // compete.
    pc->_rotateableWeapon = rotateable->transform();
    GameObject* hitParent = Child(*rotateable, "WeaponHitAndRotateParent");
    pc->_weaponHitAndRotateParent = hitParent->transform();
    auto* hitRotate = hitParent->AddComponent<engine::Animator>();
    // The charm reveal's spin: one looping state, one turn in 1.5 s, turned by HitRotateSpin.
    auto spin = std::make_shared<engine::AnimatorController>("HitRotate");
    spin->AddState(HitRotateSpin::SpinState, HitRotateSpin::TurnSeconds, true);
    spin->SetDefaultState(HitRotateSpin::SpinState);
    hitRotate->SetController(spin);
    hitParent->AddComponent<HitRotateSpin>();
    // The default state loops, so an enabled animator would turn the weapon from the start. It
    // stays disabled until the spin is wanted.
    hitRotate->SetEnabled(false);
    pc->hitRotate = hitRotate;
    GameObject* holder = Child(*hitParent, "WeaponParent");
    pc->weaponParentTransform = holder->transform();
    auto* recoil = holder->AddComponent<WeaponRecoil>();
    recoil->recoilX = -4;
    recoil->recoilY = 1;
    recoil->recoilZ = 1;
    recoil->snappiness = 6;
    recoil->returnSpeed = 2;
    GameObject* poses = Child(*holder, "WeaponPoses");
    // The poses are empty transforms listed by pose index. Their scale of 0.55 shrinks a weapon
    // parented to one without changing the weapon's own model.
    for (int i = 0; i < PlayerController::WeaponPoseCount; ++i) {
        GameObject* pose = Child(*poses, "Pose" + std::to_string(i));
        pose->transform()->SetLocalScale({0.55f, 0.55f, 0.55f});
        pc->weapons.push_back(pose->transform());
    }
    for (int i = 0; i < WeaponDefinitions::Count; ++i) {
        const std::string name = "WeaponCopy" + std::to_string(i);
        // The check keeps a second AddPlayer call from registering the same name again. The
        // builder captures i by value because it can run long after this loop has ended, when a
        // reference to i would dangle.
        if (!engine::Resources::HasTemplate(name))
            engine::Resources::RegisterTemplate(name, [i](GameObject& go) { BuildWeaponModel(go, i); });
        // A failed load still pushes an empty template, so weaponCopyTemplates keeps one entry per
        // weapon and its indices stay true.
        const engine::Template* tpl = engine::Resources::Load(name);
        pc->weaponCopyTemplates.push_back(tpl ? *tpl : engine::Template{});
    }

    GameObject* tank = Child(*player, "TankGO", {kTankPlaceX, 0, 0});
    pc->TankGO = tank->transform();
    AddPets(*tank);
    // These three marks get no offset here, so they start at the player's origin and move with the
    // player.
    pc->FinalCameraPos = Child(*player, "FinalCameraPos")->transform();
    pc->NewWeaponCameraPos = Child(*player, "NewWeaponCameraPos")->transform();
    pc->failCamPos = Child(*player, "failCamPos")->transform();
    pc->_moneyTransform = Child(*player, "MoneyTransform", {0, 1.5f, 1})->transform();

    // Keeps only the particle system, since the fields below refer to that and not to its object.
    // It captures the player by reference, which holds because it is called only inside this
    // function.
    auto burst = [&](const char* name, const Color& c, int count, float size, float speed) {
        return BuildBurst(*player, name, c, count, size, speed)->GetComponent<engine::ParticleSystem>();
    };
    pc->_blendParticleSystem = burst("BlendParticle", Color(1, 1, 1, 1), 16, 0.08f, 2.0f);
    pc->_greenParticleSystem = burst("GreenParticle", Color(0.2f, 0.95f, 0.35f, 1), 20, 0.12f, 3.0f);
    pc->_redParticleSystem = burst("RedParticle", Color(1, 0.2f, 0.2f, 1), 20, 0.12f, 3.0f);
    pc->_feverRuzgar = burst("FeverRuzgar", Color(0.6f, 0.9f, 1, 1), 30, 0.1f, 6.0f);
    pc->_feverBomb = burst("FeverBomb", Color(1, 0.5f, 0.1f, 1), 40, 0.3f, 8.0f);
    pc->powerUpParticleSystem = burst("PowerUpParticle", Color(1, 0.95f, 0.4f, 1), 24, 0.12f, 2.5f);
    GameObject* powerShot = Child(*player, "PowerShotVfx");
    // Hidden in two ways: the object is inactive and its scale is zero, so showing it takes both
    // activation and growth.
    powerShot->transform()->SetLocalScale({0, 0, 0});
    engine::AddPrimitive(*powerShot, PrimitiveType::Sphere, FlatMaterial(Color(0.4f, 0.95f, 1, 0.5f), true));
    powerShot->SetActive(false);
    pc->powerShotVfx = powerShot;
    // Unlike the bursts above, this one is stored as an object and starts inactive, so it must be
    // activated before it can play.
    GameObject* bomb = BuildBurst(*player, "BombParticle", Color(1, 0.4f, 0.1f, 1), 60, 0.4f, 10.0f);
    bomb->SetActive(false);
    pc->BombParticle = bomb;
    static constexpr Color kFlashes[4] = {{1, 0.9f, 0.15f, 1}, {1, 0.55f, 0.1f, 1}, {0.2f, 0.95f, 1, 1}, {1, 0.25f, 0.9f, 1}};
    // The temporary string behind c_str() lives until the whole call has finished, long enough for
    // BuildBurst to take the name.
    for (int i = 0; i < 4; ++i)
        pc->_fireParticleArray.push_back(burst(("FireParticle" + std::to_string(i)).c_str(), kFlashes[i], 6, 0.1f, 2.0f));
    // The loop above has just pushed four entries, so index 0 exists; it is the starting flash
    // until another is chosen.
    pc->_fireParticle = pc->_fireParticleArray[0];
    return player;
}

// Does nothing on a null canvas. The badges and bars fall back to the canvas itself when it has no
// child named Home.
void AddWeaponPanels(GameObject* canvas) {
    if (!canvas) return;
    // The badges and bars belong to the home page, so they go with it.
    engine::Transform* homeT = canvas->transform()->Find("Home");
    GameObject* home = homeT ? homeT->gameObject() : canvas;
    GameObject* panelGo = ui::Element("UpgradePanel", home, {0, 745}, {1000, 90});
    auto* panel = panelGo->AddComponent<WeaponUpgradePanel>();
    static constexpr const char* kBadges[4] = {"Barrel", "Magazine", "Scope", "Handle"};
    for (int p = 0; p < 4; ++p) {
        // The centres fall at -375, -125, 125 and 375. Badges 240 wide leave gaps of 10 and stay
        // inside the panel's width of 1000.
        const float x = -375.0f + 250.0f * static_cast<float>(p);
        GameObject* badge = ui::Element(kBadges[p], panelGo, {x, 0}, {240, 90});
        ui::Panel("Back", badge, Color(0, 0, 0, 0.35f));
        panel->badges[static_cast<std::size_t>(p)] = ui::Label("Level", badge, "", {0, 10}, {220, 60}, 44);
        panel->nextLevels[static_cast<std::size_t>(p)] = ui::Label("NextLevel", badge, "", {0, -27}, {220, 34}, 30);
    }

    GameObject* infoGo = ui::Element("InfoPanel", home, {0, 650}, {1040, 60});
    auto* info = infoGo->AddComponent<WeaponInfoController>();
    // Only the sign of y is used: 28 puts the row at x -265 and -28 puts it at 265. At scale 0.55
    // a row 900 wide takes 495, so the two span 17.5 to 512.5 on either side of the centre and fit
    // the 1040 panel. The image and number are handed back through the reference parameters.
    auto bar = [&](const std::string& name, const char* captionKey, float y, engine::Ref<engine::Image>& fill, engine::Ref<engine::Text>& number) {
        // Fire rate on the left, range on the right, in one row under the badges.
        GameObject* row = ui::Element(name, infoGo, {y > 0 ? -265.0f : 265.0f, 0}, {900, 50});
        row->transform()->SetLocalScale({0.55f, 0.55f, 1});
        ui::Label("Caption", row, LocalizationManager::GetLocalizadText(captionKey), {-330, 0}, {220, 50}, 30);
        ui::Panel("Back", ui::Element("Track", row, {60, 0}, {520, 30}), Color(0, 0, 0, 0.4f));
        // Same place and size as the track but created after it, so the bar is drawn on top. A
        // horizontal fill from 0 to 1 then uncovers it without resizing.
        GameObject* fillGo = ui::Element("Fill", row, {60, 0}, {520, 30});
        engine::Image* img = fillGo->AddComponent<engine::Image>();
        img->SetColor(Color(1, 0.8f, 0.2f, 1));
        img->type = engine::Image::Type::Filled;
        img->fillMethod = engine::Image::FillMethod::Horizontal;
        img->SetFillAmount(0);
        fill = img;
        number = ui::Label("Value", row, "0", {390, 0}, {120, 50}, 30);
    };
    bar("FireRate", "FireRateLabel", 28, info->rateBar, info->rateText);
    bar("Range", "Range", -28, info->rangeBar, info->rangeText);

    // Parented to the canvas and not to the home page, so hiding the home page does not switch
    // these components off.
    GameObject* skins = ui::Element("WeaponSkinModels", canvas, {0, 0}, {10, 10});
    skins->AddComponent<AdjustFullWeapon>();
    // The part-skin cards belong to the shop's pages; until then they wait hidden.
    GameObject* cards = ui::Element("PartSkinCards", skins, {0, 0}, {1000, 600});
    for (int p = 0; p < 4; ++p) {
        // The cards stand at y 225, 75, -75 and -225; a height of 140 leaves gaps of 10 within the
        // 600 high holder.
        GameObject* card = ui::Element(std::string("Card") + kBadges[p], cards, {0, 225.0f - 150.0f * p}, {1000, 140});
        auto* c = card->AddComponent<UIWeaponPartSkin>();
        c->partIndex = p;
        c->title = ui::Label("Title", card, "", {-380, 0}, {220, 60}, 34);
    }
    cards->SetActive(false);
}

}  // namespace scenes
