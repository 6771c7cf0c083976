/*
 * Builds the factory hall and yard by code: templates and pools, then manager, camera, canvas,
 * three production areas and four yard machines. BuildMetaLevelScene drives the order, because
 * later steps load templates, attach to the manager and canvas, and take pointers to machines
 * built before them. The small helpers create placed children, coloured shapes and labels, while a
 * Hall value carries the manager, the button root and the packers from area to area. Machines are
 * chained through their prerequisite pointer, so one area's packer leads to the next area's gate.
 * A last pass puts the finished world objects on the factory layer, which the camera's mask
 * includes.
 */
#include "scenes/FactoryScene.h"

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/DataAsset.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Layers.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldText.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "frame/LocalizationManager.h"
#include "frame/ObjectPooler.h"
#include "frame/PoolObject.h"
#include "rewards/factory/BandSystem.h"
#include "rewards/factory/FactoryManager.h"
#include "rewards/factory/MetaUI.h"
#include "rewards/factory/ProductionLine.h"
#include "rewards/factory/YardMachines.h"
#include "runner/CoinExplotion.h"
#include "runner/DoorParts.h"
#include "scenes/MetaSystemsContent.h"
#include "scenes/SceneUi.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector2;
using engine::Vector3;

constexpr const char* kPlateTemplate = "FactoryPlate";
constexpr const char* kMoneyTextTemplate = "FactoryMoneyText";
constexpr const char* kCoinPopupTemplate = "FactoryCoinPopup";
constexpr const char* kBurstCoinTemplate = "FactoryBurstCoin";
constexpr const char* kPartTemplate = "FactoryPart";
constexpr const char* kPlatePool = "FactoryPlatePool";
constexpr const char* kMoneyPool = "FactoryMoneyPool";
// Reference size for all the pixel placement here. Where a position is worked out by hand, a
// top-left pixel (x, y) becomes a centre offset (x - 540, 960 - y), so those sums depend on these
// two numbers.
constexpr Vector2 kCanvas{1080, 1920};
// Height of the belt's upper face. The belt box is centred at half of it and is as tall as it, so
// it stands on the ground, and arms, bodies, stripes and plate end points are measured up from
// here.
constexpr float kBeltTop = 0.5f;

constexpr Color kCoinYellow{1.0f, 0.85f, 0.1f, 1};
constexpr Color kGreen{0.2f, 0.7f, 0.3f, 1};
constexpr Color kBlueButton{0.2f, 0.45f, 0.85f, 1};
constexpr Color kInk{0.12f, 0.12f, 0.16f, 1};
constexpr Color kGreyBox{0.5f, 0.5f, 0.52f, 1};
// The alpha below 1 matters: Shape passes that test on to the material, so the for-sale box asks
// for a different flat material than the opaque grey one.
constexpr Color kForSale{0.3f, 0.55f, 1.0f, 0.45f};
// Indexed in two ways: by the look number of an item on a plate, and by the area number for the
// colour of that area's machines. Both run from 0 to 2, so a fourth area or look needs a fourth
// entry.
const std::array<Color, 3> kProductColors{Color(0.8f, 0.65f, 0.25f, 1), Color(0.85f, 0.2f, 0.2f, 1),
                                          Color(0.25f, 0.7f, 0.3f, 1)};

// The factory draws only its own layer, so objects kept alive from the run scene stay out of view.
constexpr int kFactoryLayer = 21;
constexpr const char* kFactoryLayerName = "Factory";

// Walks the children that exist at the moment of the call. Anything attached afterwards keeps its
// own layer, which is why it runs after building, both for templates and for the finished world.
void OnFactoryLayer(GameObject& root) {
    root.SetLayer(kFactoryLayer);
    for (engine::Transform* child : root.transform()->children()) OnFactoryLayer(*child->gameObject());
}

// A template built on the factory's layer.
void RegisterOnLayer(const std::string& name, std::function<void(GameObject&)> build) {
    // The builder is moved into the registered closure, so it outlives this call and no local of
    // the caller may be captured by reference. Layers are set after it has run, since before that
    // the root has no children to reach.
    engine::Resources::RegisterTemplate(name, [build = std::move(build)](GameObject& root) {
        build(root);
        OnFactoryLayer(root);
    });
}

GameObject* Child(GameObject& parent, const std::string& name, const Vector3& localPos = {0, 0, 0}) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent.transform(), false);
    go->transform()->SetLocalPosition(localPos);
    return go;
}

// The scale is set on the shape itself, so a child added to the returned object works in scaled
// units and has to divide its offsets by that scale.
GameObject* Shape(GameObject& parent, const std::string& name, PrimitiveType type, const Vector3& localPos,
                  const Vector3& scale, const Color& c) {
    GameObject* go = Child(parent, name, localPos);
    go->transform()->SetLocalScale(scale);
    engine::AddPrimitive(*go, type, engine::Material::Flat(c, c.a < 1));
    return go;
}

engine::WorldText* WorldLabel(GameObject& parent, const std::string& name, const std::string& text, const Vector3& at,
                              float size, const Color& c = Color::White()) {
    GameObject* go = Child(parent, name, at);
    auto* t = go->AddComponent<engine::WorldText>();
    t->text = text;
    t->fontSize = size;
    t->color = c;
    t->bold = true;
    return t;
}

// A button placed by its top-left corner in reference pixels, with a centred label.
engine::Button* PlacedButton(const std::string& name, GameObject* parent, Vector2 parentSize, float x, float y, float w,
                             float h, const Color& c, const std::string& key, const std::string& text, int fontSize) {
    GameObject* go = ui::Place(name, parent, parentSize, x, y, w, h);
    go->AddComponent<engine::Image>()->SetColor(c);
    auto* b = go->AddComponent<engine::Button>();
    // An empty key gives a plain label with the literal text, as for the area digits; otherwise
    // the key is used for a localised label and the text is passed along with it.
    if (key.empty()) ui::Label("Label", go, text, {0, 0}, {w, h}, fontSize);
    else ui::LocalLabel("Label", go, key, text, {0, 0}, {w, h}, fontSize);
    return b;
}

// Returns its argument so that it can wrap AddComponent and still be chained. The pointer must not
// be null.
engine::Image* NoInput(engine::Image* image) {
    image->raycastTarget = false;
    return image;
}

// ---- templates ----------------------------------------------------------------------------------

void RegisterFactoryTemplates() {
    RegisterOnLayer(kPartTemplate, [](GameObject& root) {
        root.transform()->SetLocalScale({0.12f, 0.12f, 0.12f});
        engine::AddPrimitive(root, PrimitiveType::Cylinder, engine::Material::Flat(Color(0.8f, 0.65f, 0.25f, 1)));
    });
    // A plate carries both of its forms at once, the open disc with its items and the closed box.
    // The box starts inactive, so a new plate shows the disc.
    RegisterOnLayer(kPlateTemplate, [](GameObject& root) {
        root.SetTag("Plate");
        auto* plate = root.AddComponent<Plate>();
        auto* box = root.AddComponent<engine::BoxCollider>();
        // With its centre at 0.1 the collider reaches from the plate's origin to 0.2 above it. On
        // a belt at 0.5 that is 0.5 to 0.7, inside the height covered by the packer's trigger.
        box->size = {0.5f, 0.2f, 0.5f};
        box->center = {0, 0.1f, 0};
        GameObject* disc = Shape(root, "Disc", PrimitiveType::Cylinder, {0, 0.02f, 0}, {0.5f, 0.02f, 0.5f},
                                 Color(0.6f, 0.6f, 0.62f, 1));
        plate->plate = disc;
        GameObject* boxed = Shape(root, "Box", PrimitiveType::Cube, {0, 0.2f, 0}, {0.5f, 0.4f, 0.5f}, Color(0.55f, 0.35f, 0.18f, 1));
        boxed->SetActive(false);
        plate->box = boxed;
        // Six places in three columns and two rows: place 0 is at x -0.12, z -0.08 and place 5 at
        // x 0.12, z 0.08. The arm's points use the same grid, so change both together.
        for (int i = 0; i < 6; ++i) {
            const float x = -0.12f + 0.12f * static_cast<float>(i % 3);
            const float z = i < 3 ? -0.08f : 0.08f;
            // The place is a child of the disc, which is scaled by 0.5, 0.02, 0.5. Dividing x and
            // z by 0.5 keeps the grid in real units, and a local y of 1.0 comes out as 0.02 above
            // the disc's centre.
            GameObject* place = Child(*disc, "Place" + std::to_string(i), {x / 0.5f, 1.0f, z / 0.5f});
            // The inverse of the disc's scale: 0.5 * 2, 0.02 * 50 and 0.5 * 2 all give 1, so the
            // item shapes below can be sized in plain units and are not flattened.
            place->transform()->SetLocalScale({2.0f, 50.0f, 2.0f});
            auto* display = place->AddComponent<PlateItemDisplay>();
            // One look per product colour, each with the same three stage shapes. They are pushed
            // in order, so a look's position in the list is also its colour index.
            for (int k = 0; k < 3; ++k) {
                GameObject* look = Child(*place, "Look" + std::to_string(k));
                const Color c = kProductColors[static_cast<std::size_t>(k)];
                Shape(*look, "Stage0", PrimitiveType::Cylinder, {0, 0.03f, 0}, {0.07f, 0.03f, 0.07f}, c);
                Shape(*look, "Stage1", PrimitiveType::Cylinder, {0, 0.06f, 0}, {0.07f, 0.06f, 0.07f}, c);
                Shape(*look, "Stage2", PrimitiveType::Sphere, {0, 0.13f, 0}, {0.06f, 0.06f, 0.06f}, Color(0.6f, 0.6f, 0.6f, 1));
                display->bullets.emplace_back(look);
            }
            plate->placePoints.emplace_back(display);
        }
    });
    RegisterOnLayer(kMoneyTextTemplate, [](GameObject& root) {
        auto* ui = root.AddComponent<NewMoneyUi>();
        ui->moneyText = WorldLabel(root, "Text", "+0", {0, 0, 0}, 0.6f, kCoinYellow);
    });
    // The popup and the burst coin are canvas elements with a RectTransform, so they are
    // registered directly and do not go through the factory layer.
    engine::Resources::RegisterTemplate(kCoinPopupTemplate, [](GameObject& root) {
        auto* rt = engine::EnsureRectTransform(&root);
        rt->SetSizeDelta({220, 80});
        auto* popup = root.AddComponent<CoinPopup>();
        GameObject* icon = ui::Element("Icon", &root, {-70, 0}, {60, 60});
        popup->_moneyImage = NoInput(icon->AddComponent<engine::Image>());
        popup->_moneyImage->SetColor(kCoinYellow);
        popup->_moneyText = ui::Label("Text", &root, "0$", {30, 0}, {150, 80}, 48);
        // With the icon and the text both out of raycasts, a popup floating over a button does not
        // take the press meant for it.
        popup->_moneyText->raycastTarget = false;
    });
    engine::Resources::RegisterTemplate(kBurstCoinTemplate, [](GameObject& root) {
        auto* rt = engine::EnsureRectTransform(&root);
        rt->SetSizeDelta({70, 70});
        NoInput(root.AddComponent<engine::Image>())->SetColor(kCoinYellow);
    });
    // A pool asset names its template by string, so this name and the registered template's name
    // must stay equal.
    engine::Assets::Register<PoolObject>(kPlatePool, [] {
        auto a = std::make_unique<PoolObject>();
        a->poolObject = kPlateTemplate;
        a->count = 100;
        return a;
    });
    engine::Assets::Register<PoolObject>(kMoneyPool, [] {
        auto a = std::make_unique<PoolObject>();
        a->poolObject = kMoneyTextTemplate;
        a->count = 20;
        return a;
    });
}

// The arm's loop: loads 0.05 s in, drops at its end; the packer also lowers onto a plate.
std::shared_ptr<engine::AnimatorController> ArmController(bool packer) {
    auto c = std::make_shared<engine::AnimatorController>(packer ? "PackerArm" : "PlacerArm");
    // Both states take their speed from this one parameter. Its default of 1 keeps the lengths as
    // written, 0.5 s for the loop and 0.4 s for the descent.
    c->AddParameter("speed", engine::AnimatorParameterType::Float, 1);
    engine::AnimatorState& work = c->AddState("Work", 0.5f, true);
    work.speedParameter = "speed";
    work.AddEvent("LoadItems", 0.1f);  // 0.05 s into the 0.5 s loop
    // Event times are fractions of the state, so 1.0 is the end of the loop at 0.5 s. Loading
    // comes before dropping within the same pass.
    work.AddEvent("DropItems", 1.0f);
    if (packer) {
        // The controller has a way out of this state but no transition into it, so it has to be
        // started by name. Once played to its end it falls back to the work loop.
        engine::AnimatorState& down = c->AddState("descendingPiece", 0.4f);
        down.speedParameter = "speed";
        c->AddTransition("descendingPiece", "Work").ExitTime(1);
    }
    c->SetDefaultState("Work");
    return c;
}

// ---- the hall -----------------------------------------------------------------------------------

struct MachineRow {
    // Names the object, the machine id and, behind the area's name, its button group, so it must
    // be unique within an area. The text "placer1" is also tested when the tutorial machine is
    // picked.
    const char* id;
    // Two of these also choose what gets built: isControllerBaseBand makes the belt and
    // isAreaPurchaseItem the gate. A row with neither becomes a machine with an arm.
    bool isFirstPlacer, isControllerBaseBand, startPurchased, isAreaPurchaseItem;
    int countOffset;  // added to 5k; -1 for none
    std::vector<int> prices;
    // Left empty, the machine gets no speed button and its upgrade button moves to the middle.
    std::vector<int> speedPrices;
    // Measured from the area's origin, not from the world's.
    float x;
    // The placers use 0 to 2. The value 4 marks the packer and gives it the lowering arm and the
    // trigger box, while the gate and the belt pass -1 and never read it.
    int itemIndex;
};

// Shared by the whole build. The manager and the button root must be set before the first machine
// is added, since AddMachine uses both without a check; packers grows by one for each area.
struct Hall {
    FactoryManager* manager = nullptr;
    GameObject* buttons = nullptr;
    std::vector<BandSystem*> packers;
};

// A machine's three looks, its buttons on the canvas and their labels.
BandSystem* AddMachine(Hall& hall, GameObject& area, int k, const MachineRow& row, int levelToUnlock, float multiplier,
                       BandSystem* prerequisite, const Color& color) {
    // The object stands at the row's x inside the area, so whatever is placed below it is relative
    // to the machine. The belt therefore takes row.x off again to get back to the area's
    // coordinates.
    GameObject* go = Child(area, row.id, {row.x, 0, 0});
    auto* band = go->AddComponent<BandSystem>();
    band->machineId = row.id;
    band->isFirstPlacer = row.isFirstPlacer;
    band->isControllerBaseBand = row.isControllerBaseBand;
    band->startPurchased = row.startPurchased;
    band->isAreaPurchaseItem = row.isAreaPurchaseItem;
    // Numbers the machines in steps of five per area: in area 1 the belt gets 5, the placers 6 to
    // 8 and the packer 9. The gate has the same offset as the belt, 0.
    band->unlockedCountToPurchase = 5 * k + row.countOffset;
    band->levelToUnlock = levelToUnlock;
    // May be null, as for the belt of the first area, which has neither a gate nor an earlier
    // packer before it.
    band->neededUpgradeToUnlock = prerequisite;
    band->priceToUpgrade = row.prices;
    band->priceToSpeedUpgrade = row.speedPrices;
    band->freeString.key = "FactoryFree";
    band->maxString.key = "FactoryMax";
    // The id is turned into a std::string so that the characters are compared, not the two
    // pointers. It holds for one machine of the hall, the first placer of area 0.
    band->tutorialMachine = k == 0 && std::string(row.id) == "placer1";

    const bool isBelt = row.isControllerBaseBand;
    const bool isGate = row.isAreaPurchaseItem;
    // The belt's box is centred at x -1 of the area and is 12 long, so it covers -7 to 5, the same
    // stretch as the spawner's start and end points. The other machines stand behind the belt at z
    // 1.1.
    const Vector3 boxAt = isBelt ? Vector3(-1 - row.x, kBeltTop / 2, 0) : isGate ? Vector3(0, 1, 0) : Vector3(0, kBeltTop + 0.6f, 1.1f);
    const Vector3 boxSize = isBelt ? Vector3(12, kBeltTop, 1.4f) : isGate ? Vector3(14, 2, 4) : Vector3(1, 1.2f, 0.8f);

    // The three looks are siblings below the machine and the band keeps a pointer to each, so it
    // can switch between them without touching its own object.
    GameObject* locked = Child(*go, "Locked");
    Shape(*locked, "Box", PrimitiveType::Cube, boxAt, boxSize, kGreyBox);
    // The text is formatted here with the unlock level and stored as a finished string. The label
    // floats 0.4 above the box; for a placer that is 1.1 + 0.6 + 0.4 = 2.1.
    WorldLabel(*locked, "Label", LocalizationManager::GetLocalizadText("FactoryLocked", levelToUnlock),
               boxAt + Vector3(0, boxSize.y / 2 + 0.4f, 0), 0.45f);
    GameObject* unlocked = Child(*go, "Unlocked");
    Shape(*unlocked, "Box", PrimitiveType::Cube, boxAt, boxSize, kForSale);
    GameObject* purchased = Child(*go, "Purchased");
    band->lockedObject = locked;
    band->unlockedObject = unlocked;
    band->purchasedObject = purchased;

    // Buttons under the canvas, over the machine.
    GameObject* group = ui::Element(area.name() + row.id, hall.buttons, {0, 0}, {10, 10});
    auto* follow = group->AddComponent<LookButtons>();
    // Hangs on the machine and not on one of the looks, so the buttons keep their point on top of
    // the box whichever look is active.
    GameObject* anchor = Child(*go, "ButtonAnchor", boxAt + Vector3(0, boxSize.y / 2, 0));
    follow->target = anchor->transform();
    // Makes one button in this machine's group and ties it to a look through the follower's list.
    // It captures the local variables by reference, so it must not be kept beyond this function.
    auto addButton = [&](const std::string& name, Vector2 at, const std::string& key, const std::string& fallback,
                         GameObject* look) -> std::pair<engine::Button*, engine::Text*> {
        GameObject* b = ui::Element(name, group, at, {150, 96});
        b->AddComponent<engine::Image>()->SetColor(Color::White());
        auto* button = b->AddComponent<engine::Button>();
        b->AddComponent<ButtonDisplay>();
        ui::LocalLabel("Caption", b, key, fallback, {0, 24}, {150, 40}, 26)->SetColor(kInk);
        engine::Text* price = ui::Label("Price", b, "", {0, -18}, {150, 50}, 36);
        price->SetColor(kInk);
        follow->buttons.push_back({b, look});
        return {button, price};
    };
    // Buy belongs to the for-sale look and the upgrade buttons to the purchased one, so Buy can
    // share the centre with a lone Upgrade button.
    auto [buy, buyPrice] = addButton("Buy", {0, 0}, "FactoryBuy", "BUY", unlocked);
    buy->onClick.Add(band, &BandSystem::PurchaseButtonPressed);
    band->purchaseText = buyPrice;
    // A gate is bought once and has a single price, so it gets no upgrade or speed button.
    if (!isGate) {
        const bool hasSpeed = !row.speedPrices.empty();
        // With two buttons the centres are at +50 and -50. At 96 high each, they leave a gap of 4
        // between them; a single button sits at 0.
        auto [up, upPrice] = addButton("Upgrade", {0, hasSpeed ? 50.0f : 0.0f}, "FactoryUpgrade", "UPGRADE", purchased);
        up->onClick.Add(band, &BandSystem::UpgradeButtonPressed);
        band->upgradeText = upPrice;
        if (hasSpeed) {
            auto [speed, speedPrice] = addButton("Speed", {0, -50}, "FactorySpeed", "SPEED", purchased);
            speed->onClick.Add(band, &BandSystem::UpgradeSpeed);
            band->speedUpgradeText = speedPrice;
        }
    }
    GameObject* fx = Child(*purchased, "UpgradeFx", boxAt);
    auto* particles = fx->AddComponent<engine::ParticleSystem>();
    // The effect hangs below the purchased look. Without this it could start on its own when it
    // wakes instead of waiting for an upgrade.
    particles->main.playOnAwake = false;
    band->particleUpgrade = particles;

    if (isBelt) {
        Shape(*purchased, "Belt", PrimitiveType::Cube, boxAt, boxSize, Color(0.18f, 0.18f, 0.2f, 1));
        // Six stripes 2.2 apart, from -6.5 to 4.5 in the area, so all lie on the belt. Each is
        // 0.01 thick and raised by half of that, which rests it on the upper face and avoids
        // flicker between the two surfaces.
        for (int s = 0; s < 6; ++s)
            Shape(*purchased, "Stripe" + std::to_string(s), PrimitiveType::Cube,
                  {-6.5f - row.x + 2.2f * static_cast<float>(s), kBeltTop + 0.005f, 0}, {0.15f, 0.01f, 1.4f},
                  Color(0.35f, 0.35f, 0.38f, 1));
        GameObject* spawnerGo = Child(*purchased, "Spawner");
        auto* spawner = spawnerGo->AddComponent<MachineSpawner>();
        // The start and end are the two ends of the belt box, at the height of its upper face. If
        // the box changes its length, these points and the stripes have to follow.
        spawner->spawnPoint = Child(*purchased, "Start", {-7 - row.x, kBeltTop, 0})->transform();
        spawner->endPoint = Child(*purchased, "End", {5 - row.x, kBeltTop, 0})->transform();
        // Areas are built in order with one belt each, so the position in this list equals the
        // area's index.
        hall.manager->spawnerMachines.emplace_back(spawner);
    } else if (!isGate) {
        Shape(*purchased, "Body", PrimitiveType::Cube, {0, kBeltTop + 0.6f, 1.1f}, {1, 1.2f, 0.8f}, color);
        // Reaches from z -0.1 to 1.2, which joins the body behind the belt to the arm above the
        // belt's middle.
        Shape(*purchased, "Beam", PrimitiveType::Cube, {0, kBeltTop + 1.35f, 0.55f}, {0.3f, 0.2f, 1.3f}, color);
        auto* placer = go->AddComponent<PlacerSystem>();
        placer->itemIndex = row.itemIndex;
        // A starting value: AddArea fills in the amounts for the three placers afterwards, and the
        // packer stays at 0.
        placer->moneyGainFromSinglePiece = 0;
        // Needs the templates to be registered already. If the part is not found, the item is left
        // unset and the machine is still built.
        if (const engine::Template* part = engine::Resources::Load(kPartTemplate)) placer->item = *part;
        GameObject* armGo = Child(*purchased, "Arm", {0, kBeltTop + 1, 0});
        auto* animator = armGo->AddComponent<engine::Animator>();
        animator->SetController(ArmController(row.itemIndex == 4));
        placer->baseAnimator = animator;
        auto* arm = armGo->AddComponent<AnimatedPart>();
        arm->machineSpawner = placer;
        arm->bandSystem = band;
        // The rod runs from the pivot 0.6 forward, so turning the pivot swings it about its rear
        // end. The six points hang on the arm itself and do not turn with it.
        GameObject* pivot = Child(*armGo, "Pivot", {0, 0.3f, 0.45f});
        Shape(*pivot, "Rod", PrimitiveType::Cube, {0, -0.1f, -0.3f}, {0.12f, 0.12f, 0.6f}, Color(0.3f, 0.3f, 0.32f, 1));
        auto* swing = armGo->AddComponent<ArmSwing>();
        swing->animator = animator;
        swing->arm = pivot->transform();
        // The same three by two grid as on the plate, so with a plate centred below the arm, point
        // i is straight above place i.
        for (int i = 0; i < 6; ++i) {
            GameObject* p = Child(*armGo, "Point" + std::to_string(i),
                                  {-0.12f + 0.12f * static_cast<float>(i % 3), -0.2f, i < 3 ? -0.08f : 0.08f});
            arm->points.emplace_back(p);
        }
        if (row.itemIndex == 4) {
            // Centred on the arm at 1.5 and 2 high, the box begins at the belt's upper face and
            // ends at 2.5. It is a trigger, so a plate passes through it and is not stopped.
            auto* trigger = armGo->AddComponent<engine::BoxCollider>();
            trigger->isTrigger = true;
            trigger->size = {1, 2, 1.2f};
            hall.packers.push_back(band);
        }
        // The packer is listed here too. Each area adds four entries in the order placer1,
        // placer2, placer3, packer, so area k starts at index 4 * k.
        hall.manager->placerMachines.emplace_back(placer);
    }
    (void)multiplier;
    return band;
}

// Builds one area and links its machines in buying order. previousPacker is the last machine of
// the area before, or null for the first, and it becomes the gate's prerequisite.
GameObject* AddArea(Hall& hall, int k, BandSystem* previousPacker) {
    static const std::array<float, 3> kMultiplier{1, 1.5f, 2.5f};
    // Read as area first, then placer: the second placer of area 1 earns 1.5 for a piece.
    static const std::array<std::array<float, 3>, 3> kMoney{{{0.25f, 0.5f, 0.75f}, {0.75f, 1.5f, 2.25f}, {2, 4, 6}}};
    static const std::array<int, 3> kUnlock{1, 16, 26};
    GameObject* area = GameObject::Create("Area" + std::to_string(k));
    // The spacing of 28 is repeated in the camera's ending and move points and must match them. A
    // floor covers x -9 to 11 of its area, which leaves 8 free before the next one.
    area->transform()->SetPosition({28.0f * static_cast<float>(k), 0, 0});
    auto* group = area->AddComponent<MachineAreaGroup>();
    group->groupIndex = k;
    group->moveDurationByLevel = {12, 10, 8.5f, 7, 6};
    // Equal to the first entry of the list above, the duration at the lowest level. The spawn
    // delay is taken from the same 12: 12 * 0.045 = 0.54.
    group->moveDuration = 12;
    group->delayToSpawnPlate = 12 * 0.045f;
    // The factor is stored on the group, while the prices in the rows below are handed over as
    // they are written.
    group->priceMultiplier = kMultiplier[static_cast<std::size_t>(k)];
    Shape(*area, "Floor", PrimitiveType::Cube, {1, -0.05f, 0}, {20, 0.1f, 9}, Color(0.42f, 0.44f, 0.47f, 1));
    GameObject* drops = Child(*area, "DropPoints");
    // Six rows of four give 24 points past the belt's end at 5. Row 5, column 3 is Drop23 at x
    // 8.5, z 2.5.
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 4; ++c)
            group->dropPoints.emplace_back(Child(*drops, "Drop" + std::to_string(r * 4 + c),
                                                 {5.5f + static_cast<float>(c), 0, -2.5f + static_cast<float>(r)}));
    const Color color = kProductColors[static_cast<std::size_t>(k)];
    const std::vector<int> speed{40, 80, 160, 320, 0};
    // Stays null in the first area, so its belt has no prerequisite and, being marked as purchased
    // from the start, opens the hall.
    BandSystem* gate = nullptr;
    if (k > 0)
        gate = AddMachine(hall, *area, k, {"gate", false, false, false, true, 0, {k == 1 ? 1200 : 2400}, {}, 0, -1},
                          kUnlock[static_cast<std::size_t>(k)], group->priceMultiplier, previousPacker, color);
    // From here each machine takes the one before it as its prerequisite: gate, belt, three
    // placers, packer. The calls must stay in this order, because each needs the pointer returned
    // by the last.
    BandSystem* belt = AddMachine(hall, *area, k, {"belt", false, true, true, false, 0, {30, 60, 120, 240, 0}, {}, 0, -1},
                                  kUnlock[static_cast<std::size_t>(k)], group->priceMultiplier, gate, color);
    BandSystem* p1 = AddMachine(hall, *area, k, {"placer1", true, false, false, false, 1, {0, 25, 50, 100, 200, 0}, speed, -5, 0},
                                kUnlock[static_cast<std::size_t>(k)], group->priceMultiplier, belt, color);
    BandSystem* p2 = AddMachine(hall, *area, k, {"placer2", true, false, false, false, 2, {60, 60, 120, 240, 480, 0}, speed, -2.5f, 1},
                                kUnlock[static_cast<std::size_t>(k)], group->priceMultiplier, p1, color);
    BandSystem* p3 = AddMachine(hall, *area, k, {"placer3", true, false, false, false, 3, {150, 150, 300, 600, 1200, 0}, speed, 0, 2},
                                kUnlock[static_cast<std::size_t>(k)], group->priceMultiplier, p2, color);
    AddMachine(hall, *area, k, {"packer", false, false, false, false, 4, {200}, {}, 2.5f, 4},
               kUnlock[static_cast<std::size_t>(k)], group->priceMultiplier, p3, color);
    int i = 0;
    // The amounts are set after building, since MachineRow has no field for them. The index
    // advances along the list p1, p2, p3, so that order has to match the columns of kMoney.
    for (BandSystem* placer : {p1, p2, p3})
        if (auto* ps = placer->gameObject()->GetComponent<PlacerSystem>())
            ps->moneyGainFromSinglePiece = kMoney[static_cast<std::size_t>(k)][static_cast<std::size_t>(i++)];
    return area;
}

// ---- the yard -----------------------------------------------------------------------------------

template <class M>
M* AddYardMachine(GameObject* yard, GameObject* labels, const std::string& name, float x, const Color& color, int level,
                  std::vector<int> prices, float hitTime, int coinLevel) {
    // Shared setup for the yard machines. M must derive from Meta::YardMachine and have the fields
    // set here; whatever is special to a machine is added by AddYard afterwards.
    GameObject* go = Child(*yard, name, {x, 0, 0});
    auto* box = go->AddComponent<engine::BoxCollider>();
    // A box 2.4 wide standing on the ground. The machines are 3 apart, so neighbouring boxes leave
    // a gap of 0.6 and a ray hits one machine at a time from above.
    box->size = {2.4f, 2, 2.4f};
    box->center = {0, 1, 0};
    M* m = go->AddComponent<M>();
    m->Level = level;
    m->_buyMoneys = std::move(prices);
    m->HitTime = hitTime;
    m->coinLevel = coinLevel;
    m->currentLevel = 0;
    GameObject* dots = Shape(*go, "Dots", PrimitiveType::Cube, {0, 0.02f, 0}, {2.2f, 0.02f, 2.2f}, Color(0.75f, 0.75f, 0.75f, 0.6f));
    dots->SetActive(false);
    m->_dots = dots;
    // A point above the machine that the label and the buy frame both follow, so moving it moves
    // both.
    m->_coinCenter = Child(*go, "CoinCenter", {0, 2.2f, 0})->transform();

    // The label frame and the buy button live on the canvas, over the machine.
    GameObject* frame = ui::Element(name + "Label", labels, {0, 0}, {300, 110});
    auto* follow = frame->AddComponent<FollowWorldPoint>();
    follow->target = m->_coinCenter;
    follow->pixelsAbove = 40;
    GameObject* plate = ui::Element("Plate", frame, {0, 0}, {300, 110});
    NoInput(plate->AddComponent<engine::Image>())->SetColor(Color(0, 0, 0, 0.45f));
    m->_levelText = ui::Label("Text", plate, "", {0, 0}, {300, 110}, 34);
    m->_levelText->raycastTarget = false;
    frame->SetActive(false);
    // The follower sits on this outer frame, which stays active. The button and the level notice
    // inside it start hidden and can be switched separately without stopping the follower.
    GameObject* buyFrame = ui::Element(name + "Buy", labels, {0, 0}, {10, 10});
    auto* buyFollow = buyFrame->AddComponent<FollowWorldPoint>();
    buyFollow->target = m->_coinCenter;
    buyFollow->pixelsAbove = 40;
    GameObject* buy = ui::Element("BuyButton", buyFrame, {0, 0}, {220, 100});
    buy->AddComponent<engine::Image>()->SetColor(kGreen);
    // The cast makes the target's type match the class that declares LevelUp, so one line serves
    // all four machine types.
    buy->AddComponent<engine::Button>()->onClick.Add(static_cast<Meta::YardMachine*>(m), &Meta::YardMachine::LevelUp);
    ui::LocalLabel("Label", buy, "FactoryBuy", "BUY", {0, 0}, {220, 100}, 40)->raycastTarget = false;
    buy->SetActive(false);
    m->_buyButtonGO = buy;
    GameObject* notice = ui::Element("LevelNotice", buyFrame, {0, 0}, {260, 80});
    NoInput(notice->AddComponent<engine::Image>())->SetColor(Color(0, 0, 0, 0.5f));
    ui::Label("Label", notice, LocalizationManager::GetLocalizadText("FactoryLocked", level), {0, 0}, {260, 80}, 36)
        ->raycastTarget = false;
    notice->SetActive(false);
    m->_reactToLevelGO = notice;
    (void)color;
    return m;
}

// Three looks of growing height, each with its environment and belt.
template <class L>
std::vector<L> YardLooks(GameObject* machine, const Color& color, bool belt) {
    // Fills a list of level structs with hidden shapes, so that a machine can show the one for its
    // level. The structs differ in their fields, and the checks below adapt to that at compile
    // time.
    std::vector<L> out;
    const std::array<float, 3> heights{1.2f, 1.5f, 1.8f};
    for (int i = 0; i < 3; ++i) {
        const float h = heights[static_cast<std::size_t>(i)];
        // The empty braces give the fields their default values, so those that are not filled here
        // can still be set by the caller, as is done for the rod and the bag.
        L l{};
        GameObject* env = Shape(*machine, "Look" + std::to_string(i), PrimitiveType::Cube, {0, h / 2, 0.3f}, {1.6f, h, 1.2f}, color);
        env->SetActive(false);
        // Assigned if L has a field of this name. For a type without it the line is dropped at
        // compile time and the shape is still made.
        if constexpr (requires { l.EnvoirmentGO; }) l.EnvoirmentGO = env;
        if (belt) {
            GameObject* b = Shape(*machine, "Belt" + std::to_string(i), PrimitiveType::Cube, {0, 0.1f, -0.8f}, {0.6f, 0.2f, 1.2f},
                                  Color(0.2f, 0.2f, 0.22f, 1));
            b->SetActive(false);
            if constexpr (requires { l.BantGO; }) l.BantGO = b;
            // A child of the belt, so it is hidden with it and measured in the belt's scale. 0.55
            // * 0.2 puts it 0.11 above the belt's centre, and at 0.02 thick it rests on the upper
            // face at 0.10.
            GameObject* stripe = Shape(*b, "Stripe", PrimitiveType::Cube, {0, 0.55f, 0}, {1.02f, 0.1f, 0.1f}, Color(0.9f, 0.8f, 0.2f, 1));
            (void)stripe;
        }
        out.push_back(l);
    }
    return out;
}

// The labels element is the canvas parent for the name plates and buy buttons. The yard lies 6 in
// front of the hall's belts and holds its machines as children.
GameObject* AddYard(GameObject* labels) {
    GameObject* yard = GameObject::Create("Yard");
    yard->transform()->SetPosition({0, 0, -6});
    RegisterOnLayer("FactoryYardProduct", [](GameObject& root) {
        root.transform()->SetLocalScale({0.3f, 0.3f, 0.3f});
        engine::AddPrimitive(root, PrimitiveType::Cube, engine::Material::Flat(Color(0.8f, 0.7f, 0.3f, 1)));
    });
    // Loaded right after it is registered and shared by the first three machines. Each of them
    // tests it for null before copying it.
    const engine::Template* product = engine::Resources::Load("FactoryYardProduct");

    auto* pc = AddYardMachine<Meta::PcMachine>(yard, labels, "PcMachine", -4.5f, Color(0.25f, 0.45f, 0.95f, 1), 11, {150, 400}, 3, 2);
    pc->_levels = YardLooks<Meta::PCLevels>(pc->gameObject(), Color(0.25f, 0.45f, 0.95f, 1), true);
    pc->_createPos = Child(*pc->gameObject(), "CreatePos", {0, 0.35f, -0.3f})->transform();
    if (product) pc->_createObject = *product;

    auto* bullet = AddYardMachine<Meta::BulletMachine>(yard, labels, "BulletMachine", -1.5f, Color(0.95f, 0.55f, 0.15f, 1), 14,
                                                       {300, 800}, 2.5f, 3);
    bullet->_bulletLevels = YardLooks<Meta::BulletMachineLevels>(bullet->gameObject(), Color(0.95f, 0.55f, 0.15f, 1), true);
    bullet->_createPos = Child(*bullet->gameObject(), "CreatePos", {0, 0.35f, -0.3f})->transform();
    if (product) bullet->_createObject = *product;

    auto* alc = AddYardMachine<Meta::AlcMachine>(yard, labels, "AlcMachine", 1.5f, Color(0.6f, 0.3f, 0.85f, 1), 18, {600, 1500}, 4, 6);
    auto looks = YardLooks<Meta::AlcLevels>(alc->gameObject(), Color(0.6f, 0.3f, 0.85f, 1), true);
    // The extra shapes are added to the local list, which is copied into the machine after the
    // loop. A change to looks after that copy would not reach the machine.
    for (std::size_t i = 0; i < looks.size(); ++i) {
        GameObject* rod = Shape(*alc->gameObject(), "Rod" + std::to_string(i), PrimitiveType::Cube, {0, 0.016f, -0.6f},
                                {0.15f, 0.6f, 0.15f}, Color(0.3f, 0.3f, 0.3f, 1));
        rod->SetActive(false);
        looks[i].CubukGO = rod;
        GameObject* bag = Shape(*alc->gameObject(), "Bag" + std::to_string(i), PrimitiveType::Cube, {0.5f, 0.3f, -1.0f},
                                {0.35f, 0.45f, 0.25f}, Color(0.5f, 0.35f, 0.2f, 1));
        bag->SetActive(false);
        looks[i].BulletBagGO = bag;
    }
    alc->_levels = looks;
    // One rod for all three levels, so unlike the shapes in the loop it belongs to no level and is
    // left active.
    alc->_bagCubuk = Shape(*alc->gameObject(), "BagRod", PrimitiveType::Cube, {0.5f, 1.66f, -1.0f}, {0.1f, 0.4f, 0.1f},
                           Color(0.3f, 0.3f, 0.3f, 1));
    alc->_createPos = Child(*alc->gameObject(), "CreatePos", {0, 0.35f, 0.2f})->transform();
    // Together with the creation point these run forward along z at one height: 0.2, -0.6, -1.1,
    // -1.3.
    alc->_target1 = Child(*alc->gameObject(), "Target1", {0, 0.35f, -0.6f})->transform();
    alc->_target2 = Child(*alc->gameObject(), "Target2", {0, 0.35f, -1.1f})->transform();
    alc->_target3 = Child(*alc->gameObject(), "Target3", {0, 0.35f, -1.3f})->transform();
    if (product) alc->_createObject = *product;
    RegisterOnLayer("FactoryYardBag", [](GameObject& root) {
        engine::AddPrimitive(root, PrimitiveType::Cube, engine::Material::Flat(Color(0.5f, 0.35f, 0.2f, 1)));
    });
    if (const engine::Template* bag = engine::Resources::Load("FactoryYardBag")) alc->_bagTemplate = *bag;

    auto* range = AddYardMachine<Meta::RangeController>(yard, labels, "RangeController", 4.5f, Color(0.9f, 0.2f, 0.2f, 1), 22,
                                                        {1000, 2500}, 2, 5);
    const std::array<float, 3> heights{1.2f, 1.5f, 1.8f};
    // The gun and the target are empty parents with the recoil on them. The weapons and boards of
    // all levels hang below, so the recoil moves whichever is shown and need not be set up per
    // level.
    GameObject* gun = Child(*range->gameObject(), "Gun", {-0.6f, 0.9f, -0.6f});
    auto* gunRecoil = gun->AddComponent<TargetRecoil>();
    gunRecoil->snappiness = 8;
    gunRecoil->returnSpeed = 3;
    GameObject* target = Child(*range->gameObject(), "Target", {0.6f, 0.9f, 0.8f});
    auto* targetRecoil = target->AddComponent<TargetRecoil>();
    targetRecoil->snappiness = 8;
    targetRecoil->returnSpeed = 3;
    range->_gunTransform = gun->transform();
    range->_gunRecoil = gunRecoil;
    range->_targetRecoil = targetRecoil;
    range->_targetTransform = target->transform();
    range->_targetPos = target->transform();
    for (int i = 0; i < 3; ++i) {
        const float h = heights[static_cast<std::size_t>(i)];
        Meta::RangeMachineLevels l;
        // Weapons grow in length by level, 0.2, 0.4 and 0.6, and the boards in size, 0.6, 0.7 and
        // 0.8.
        l.WeaponGO = Shape(*gun, "Weapon" + std::to_string(i), PrimitiveType::Cube, {0, 0, 0}, {0.2f, 0.2f, 0.2f + 0.2f * i},
                           Color(0.2f, 0.2f, 0.22f, 1));
        l.TargetGO = Shape(*target, "Board" + std::to_string(i), PrimitiveType::Cube, {0, 0, 0}, {0.6f + 0.1f * i, 0.6f + 0.1f * i, 0.08f},
                           Color(1, 1, 1, 1));
        // Half the height of the other machines' bodies, and placed at a quarter of h so that it
        // still stands on the ground: for h 1.2 it is 0.6 high with its centre at 0.3.
        l.EnvoirmentGO = Shape(*range->gameObject(), "Look" + std::to_string(i), PrimitiveType::Cube, {0, h / 4, 0},
                               {2, h / 2, 2}, Color(0.9f, 0.2f, 0.2f, 1));
        // The list holds copies of the references, but they point to the same objects, so
        // switching those off here also hides them for the level struct.
        for (auto& r : {l.WeaponGO, l.TargetGO, l.EnvoirmentGO}) r->SetActive(false);
        range->_rangeLevels.push_back(l);
    }
    RegisterOnLayer("FactoryYardBullet", [](GameObject& root) {
        root.transform()->SetLocalScale({0.08f, 0.08f, 0.08f});
        engine::AddPrimitive(root, PrimitiveType::Sphere, engine::Material::Flat(kCoinYellow));
    });
    if (const engine::Template* b = engine::Resources::Load("FactoryYardBullet")) range->_bulletObject = *b;
    return yard;
}

}  // namespace

void BuildMetaLevelScene(engine::Scene&) {
    // Has to come first: the pools are fetched by name below, and the arms and the coin burst load
    // their templates while they are being built.
    RegisterFactoryTemplates();
    // Named so that it lasts until the function returns and spans all the wiring below; an unnamed
    // temporary would end on this very line.
    engine::BuildScope scope;
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();

    // The hall's manager first, so every machine finds the open factory when it wakes.
    Hall hall;
    GameObject* hallGo = GameObject::Create("FactoryManager");
    hall.manager = hallGo->AddComponent<FactoryManager>();
    FactoryManager* f = hall.manager;
    f->second = 60;
    f->extraSpeedValue = 2;
    f->animationSpeedMultiplier = 0.25f;
    f->currentExtraSpeed = 1;
    f->areaCount = 0;
    f->platePool = engine::Assets::Get<PoolObject>(kPlatePool);
    f->moneyPool = engine::Assets::Get<PoolObject>(kMoneyPool);

    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    // The same place as MovePoint0. At 20 high and tilted down by 50 degrees, the view's centre
    // meets the ground near z -1.2, between the belts at 0 and the yard at -6.
    cam->transform()->SetPosition({0, 20, -18});
    cam->transform()->SetEulerAngles({50, 0, 0});
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->backgroundColor = Color(0.55f, 0.7f, 0.85f, 1);
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    // Named when it has no name yet, so building the scene again leaves the first name alone.
    if (engine::LayerMask::LayerToName(kFactoryLayer).empty()) engine::LayerMask::SetLayerName(kFactoryLayer, kFactoryLayerName);
    // Layers 21 and 5 are drawn and nothing else. A world object left on another layer would be
    // missing from the picture, hence the layer pass at the end.
    camera->cullingMask = (1 << kFactoryLayer) | (1 << 5);
    cam->AddComponent<FactoryCamera>()->dragSpeed = 2;
    GameObject* sun = GameObject::Create("Directional Light");
    sun->transform()->SetLocalEulerAngles({50, -30, 0});
    auto* light = sun->AddComponent<engine::Light>();
    light->color = Color(1.0f, 0.96f, 0.9f, 1.0f);
    light->intensity = 1.0f;
    cam->AddComponent<Meta::IdleManager>();
    f->startingAreaPoint = Child(*hallGo, "StartingAreaPoint", {0, 20, -22})->transform();
    // The points are added in area order with x at 28 * k, the same spacing as the areas, so index
    // k always stands for area k.
    for (int k = 0; k < 3; ++k) {
        f->endingPoints.emplace_back(Child(*hallGo, "EndingPoint" + std::to_string(k), {28.0f * k, 20, -14})->transform());
        f->movePoints.emplace_back(Child(*hallGo, "MovePoint" + std::to_string(k), {28.0f * k, 20, -18})->transform());
    }

    // The canvas of both layouts.
    GameObject* canvas = ui::MakeCanvas("FactoryCanvas", 0);
    auto* meta = canvas->AddComponent<Meta::UIManager>();
    // The machine buttons and yard labels are made before the counter and the panels, so those
    // come later among the canvas's children.
    hall.buttons = ui::Element("MachineButtons", canvas, {0, 0}, kCanvas);
    GameObject* yardLabels = ui::Element("YardLabels", canvas, {0, 0}, kCanvas);

    GameObject* counter = ui::Place("CoinCounter", canvas, kCanvas, 40, 40, 360, 110);
    NoInput(counter->AddComponent<engine::Image>())->SetColor(Color(0, 0, 0, 0.45f));
    GameObject* coinIcon = ui::Element("CoinIcon", counter, {-130, 0}, {80, 80});
    NoInput(coinIcon->AddComponent<engine::Image>())->SetColor(kCoinYellow);
    engine::Text* coinText = ui::Label("CoinText", counter, "0", {40, 0}, {260, 110}, 60);
    coinText->raycastTarget = false;
    // The manager and the yard's UI share this one text, so the hall and the yard show their coins
    // in the same counter.
    f->coinText = coinText;
    meta->_coinText = coinText;
    engine::Text* perSec = ui::Label("PerSecText", canvas, "", {0, 0}, {360, 60}, 40);
    perSec->raycastTarget = false;
    // Centre offset for a 360 by 60 box whose top-left pixel is (40, 160), just below the counter
    // that ends at 150. It comes to (-320, 770).
    perSec->GetComponent<engine::RectTransform>()->SetAnchoredPosition({40 + 180 - 540, 960 - 160 - 30});
    f->perSecText = perSec;
    f->perSecString.key = "FactoryPerSecond";
    f->perSecString.target = perSec;

    PlacedButton("BackButton", canvas, kCanvas, 40, 1300, 260, 140, kBlueButton, "FactoryBack", "BACK", 56)
        ->onClick.Add(f, &FactoryManager::GoRunner);
    GameObject* areaButtons = ui::Element("AreaButtons", canvas, {0, 0}, kCanvas);
    // The group spans the whole canvas. If its invisible image took input, it would cover the
    // buttons and the world behind it.
    NoInput(areaButtons->AddComponent<engine::Image>())->SetColor(Color(0, 0, 0, 0));
    for (int i = 0; i < 3; ++i) {
        // Starts at 330, 450 and 570, each 110 wide, so they end at 680, short of the speed-up
        // button at 760.
        engine::Button* b = PlacedButton("Area" + std::to_string(i + 1), areaButtons, kCanvas, 330 + 120.0f * i, 1300, 110, 110,
                                         kBlueButton, "", std::to_string(i + 1), 56);
        // The handler keeps a reference that is tested on each click, so a press after the manager
        // is gone does nothing. The index is captured by value, as the loop variable does not
        // outlive the loop.
        engine::Ref<FactoryManager> ref(f);
        b->onClick.Add(b, [ref, i] {
            if (FactoryManager* m = ref.get()) m->MoveToArea(i);
        });
        // The buttons start hidden and are stored in area order, so the manager can show them one
        // by one.
        b->gameObject()->SetActive(false);
        f->bulletButtons.emplace_back(b->gameObject());
    }
    engine::Button* speedUp = PlacedButton("SpeedUpButton", canvas, kCanvas, 760, 1300, 280, 140, kGreen, "", "", 44);
    speedUp->onClick.Add(f, &FactoryManager::RewardButtonClicked);
    // PlacedButton always makes a label, and this button needs two of its own. It must be removed
    // before the new one is added, because both are called "Label" and Find goes by name.
    if (engine::Transform* l = speedUp->transform()->Find("Label")) engine::Destroy(l->gameObject());
    GameObject* video = ui::Element("VideoIcon", speedUp->gameObject(), {-100, 0}, {56, 40});
    NoInput(video->AddComponent<engine::Image>())->SetColor(Color(0.95f, 0.2f, 0.2f, 1));
    engine::Text* normal = ui::LocalLabel("Label", speedUp->gameObject(), "FactorySpeedUp", "SPEED x2", {30, 0}, {210, 140}, 44);
    normal->raycastTarget = false;
    f->buttonText = normal;
    engine::Text* left = ui::Label("Countdown", speedUp->gameObject(), "", {30, 0}, {210, 140}, 44);
    left->raycastTarget = false;
    // The countdown occupies the same box as the normal caption, so one of the two has to be
    // hidden at a time. The caption is visible at the start.
    left->gameObject()->SetActive(false);
    f->remainingSecondsButtonString.key = "FactorySpeedUpLeft";
    f->remainingSecondsButtonString.target = left;
    f->rewardedButton = speedUp->gameObject();

    // The offer after the offline claim.
    GameObject* offer = ui::Place("OfferPanel", canvas, kCanvas, 140, 420, 800, 360);
    offer->AddComponent<engine::Image>()->SetColor(Color(0.1f, 0.15f, 0.3f, 0.95f));
    ui::LocalLabel("Text", offer, "FactoryOffer", "Speed up your factory with a video!", {0, 60}, {760, 160}, 44)->raycastTarget = false;
    // Placed within the panel's own size, not the canvas's: (800 - 250) / 2 = 275 centres it.
    engine::Button* close = PlacedButton("CloseButton", offer, {800, 360}, 275, 230, 250, 100, kGreyBox, "FactoryClose", "CLOSE", 44);
    {
        engine::Ref<FactoryManager> ref(f);
        engine::Ref<GameObject> panel(offer);
        // Both references are tested separately, so the panel still closes if the manager is gone.
        close->onClick.Add(close, [ref, panel] {
            if (FactoryManager* m = ref.get()) m->CloseOffer();
            if (GameObject* p = panel.get()) p->SetActive(false);
        });
    }
    offer->SetActive(false);
    f->offerObject = offer;

    // The shared level-up panel and its anchors.
    GameObject* levelUp = ui::Element("LevelUpPanel", canvas, {0, 0}, {420, 380});
    levelUp->AddComponent<engine::Image>()->SetColor(Color(0.12f, 0.12f, 0.18f, 0.95f));
    meta->_machineText = ui::Label("Title", levelUp, "", {0, 110}, {400, 130}, 36);
    meta->BuyCoinText = ui::Label("Price", levelUp, "0", {0, 10}, {400, 70}, 48);
    GameObject* upButton = ui::Element("UpgradeButton", levelUp, {0, -110}, {300, 110});
    meta->_buttonImage = upButton->AddComponent<engine::Image>();
    upButton->AddComponent<engine::Button>()->onClick.Add(meta, &Meta::UIManager::ClickButtonUpgrade);
    ui::LocalLabel("Label", upButton, "FactoryUpgrade", "UPGRADE", {0, 0}, {300, 110}, 44)->raycastTarget = false;
    levelUp->SetActive(false);
    meta->LevelUpPanelGO = levelUp;
    // Holds pointers to the members, so the loop can fill four separately named fields. The order
    // decides the place from left to right: x -330, -110, 110, 330, all at y 60.
    std::array<engine::Ref<engine::Transform>*, 4> anchors{&meta->computerUpgradeTransform, &meta->wizzardUpgradeTransform,
                                                          &meta->createUpgradeTransform, &meta->rangeUpgradeTransform};
    for (int i = 0; i < 4; ++i)
        *anchors[static_cast<std::size_t>(i)] =
            ui::Element("LevelUpAnchor" + std::to_string(i), canvas, {210 + 220.0f * i - 540, 960 - 900.0f}, {10, 10})->transform();

    // The yard's tutorials take no pointer input.
    GameObject* metaTutorial = ui::Element("MetaTutorial", canvas, {0, -260}, {700, 90});
    NoInput(metaTutorial->AddComponent<engine::Image>())->SetColor(Color(0, 0, 0, 0.45f));
    ui::LocalLabel("Label", metaTutorial, "FactoryDragHint", "DRAG TO LOOK AROUND", {0, 0}, {700, 90}, 40)->raycastTarget = false;
    metaTutorial->SetActive(false);
    meta->_metaTutorial = metaTutorial;
    for (int i = 0; i < 2; ++i) {
        GameObject* hand = ui::Element("LevelUpTutorial" + std::to_string(i + 1), canvas, {0, i == 0 ? -100.0f : -240.0f}, {120, 120});
        NoInput(hand->AddComponent<engine::Image>())->SetColor(Color(1, 1, 1, 0.8f));
        hand->SetActive(false);
        (i == 0 ? meta->levelUpTutorial1 : meta->levelUpTutorial2) = hand;
    }

    // The offline earnings.
    GameObject* offline = ui::Place("OfflinePanel", canvas, kCanvas, 190, 560, 700, 640);
    offline->AddComponent<engine::Image>()->SetColor(Color(0.1f, 0.12f, 0.25f, 0.97f));
    ui::LocalLabel("Title", offline, "FactoryWelcomeBack", "WELCOME BACK!", {0, 220}, {660, 120}, 60)->raycastTarget = false;
    auto* earning = offline->AddComponent<Meta::OfflineEarning>();
    earning->offlineDivider = 4;
    earning->_normalCoinText = ui::Label("Amount", offline, "0.0", {0, 40}, {600, 140}, 90);
    earning->_normalCoinText->raycastTarget = false;
    // The claim button's middle is at 190 + 200 + 150 = 540 and 560 + 500 + 60 = 1120 on the
    // canvas. The coin burst repeats that point by hand.
    engine::Button* claim = PlacedButton("ClaimButton", offline, {700, 640}, 200, 500, 300, 120, kGreen, "FactoryClaim", "CLAIM", 56);
    claim->onClick.Add(earning, &Meta::OfflineEarning::ClikcNoThanks);
    earning->_normalClaimPos = claim->transform();
    offline->SetActive(false);
    // The panel is hidden until needed and known to both the manager and the yard's UI, which hold
    // the same object.
    f->offlineMoney = offline;
    meta->OfflineEarning = offline;

    // The coin burst of the claim: from the claim button to the counter.
    GameObject* burstGo = ui::Element("CoinBurst", canvas, {0, 0}, {10, 10});
    auto* burst = burstGo->AddComponent<CoinExplotion>();
    burst->meta = true;
    // The middle of the claim button as a centre offset, (0, -160). If the offline panel or the
    // button moves, these numbers have to be changed as well.
    const Vector2 claimAt{190 + 350 - 540, 960 - 1120};
    burst->startPos = ui::Element("BurstStart", burstGo, claimAt, {10, 10})->transform();
    for (int i = 0; i < 8; ++i) {
        // Eight points on an ellipse of 180 by 120 around the claim point: i = 0 gives (180, -160)
        // and i = 2 gives (0, -40).
        const float a = 2 * engine::Mathf::PI * static_cast<float>(i) / 8;
        burst->dagilma.emplace_back(
            ui::Element("Spread" + std::to_string(i), burstGo, {claimAt.x + 180 * std::cos(a), claimAt.y + 120 * std::sin(a)}, {10, 10})
                ->transform());
    }
    // Uses the counter's icon itself as the end, so the coins' target follows the counter if that
    // is moved.
    burst->endPos = coinIcon->transform();
    if (const engine::Template* coin = engine::Resources::Load(kBurstCoinTemplate)) burst->moneyPrefab = *coin;

    // The first-visit hand sees the pointer enter; the popups draw above it.
    GameObject* hand = ui::Place("TutorialHand", canvas, kCanvas, 390, 760, 300, 160);
    // Left as a raycast target on purpose, unlike the label on it: without that the pointer would
    // never be seen entering the hand.
    hand->AddComponent<engine::Image>()->SetColor(Color(1, 1, 1, 0.25f));
    ui::LocalLabel("Label", hand, "FactoryDragHint", "DRAG TO LOOK AROUND", {0, 0}, {300, 160}, 30)->raycastTarget = false;
    hand->AddComponent<FactoryTutorial>()->handIcon = hand;

    // The hall and the yard.
    BandSystem* previousPacker = nullptr;
    // Collects the roots of the three areas and the yard for the layer pass. The canvas and the
    // manager are left out and keep their layers.
    std::vector<GameObject*> world;
    for (int k = 0; k < 3; ++k) {
        world.push_back(AddArea(hall, k, previousPacker));
        // AddArea has just added this area's packer to the end of the list, so back() is the
        // machine that the next gate depends on.
        previousPacker = hall.packers.empty() ? nullptr : hall.packers.back();
    }
    world.push_back(AddYard(yardLabels));

    // The coin popups' ring, under the factory canvas.
    auto* pooler = GameObject::Create("ObjectPooler")->AddComponent<ObjectPooler>();
    pooler->metaLevel = true;
    // The popups are requested under the name "MoneyPopUp", while the template has a name of its
    // own. Here the two are tied together, with a pool of 12.
    pooler->pools = {{"MoneyPopUp", kCoinPopupTemplate, 12, true}};
    pooler->canvasParent = canvas->transform();

    // Runs last, when the areas and the yard have all their children; shapes added after this
    // would stay on their old layer and out of the camera's view.
    for (GameObject* go : world) OnFactoryLayer(*go);
}

}  // namespace scenes
