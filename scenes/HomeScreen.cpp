/*
 * Builds the home screen in code: the merge board with its slots, the hub canvas with its pages,
 * buttons and tutorial fingers, and the templates for chests and the upgrade effect. AddBoard
 * comes first, as AddHubCanvas takes its result to link the input blocker to the SpawnManager.
 * AddHubCanvas stores what it makes in the fields of one UIManager and binds the buttons to that
 * hub's methods. BindRevealTexts then finds the reveal pages' texts by object path, so the names
 * given to those labels are a contract between the two functions. Most pages and hints start
 * inactive and wait for other code to show them.
 */
#include "scenes/HomeScreen.h"
#include "scenes/FlatMaterials.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ads/HotRvButtonView.h"
#include "engine/Layers.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Selectable.h"
#include "frame/BottomBarMenu.h"
#include "frame/UIManager.h"
#include "scenes/DailyGiftPage.h"
#include "scenes/MetaSystemsContent.h"
#include "scenes/SceneUi.h"
#include "scenes/WeaponModels.h"
#include "scenes/SettingsTutorials.h"
#include "weapons/Chest.h"
#include "weapons/GunMergePieceRvButtonModel.h"
#include "weapons/NewItemController.h"
#include "weapons/SelectManager.h"
#include "weapons/SpawnManager.h"
#include "weapons/WeaponLayers.h"

namespace scenes {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// Sets the length of the colour table and of the box, outline and icon lists filled per level.
// Raising it calls for another colour below and another PieceIcon sprite for each new level.
constexpr int kChestLevels = 9;
const Color kLevelColors[kChestLevels] = {
    Color(0.6f, 0.6f, 0.62f, 1), Color(0.3f, 0.75f, 0.3f, 1), Color(0.2f, 0.7f, 0.7f, 1),
    Color(0.25f, 0.45f, 0.9f, 1), Color(0.3f, 0.25f, 0.7f, 1),  Color(0.6f, 0.3f, 0.8f, 1),
    Color(0.95f, 0.45f, 0.7f, 1), Color(0.95f, 0.6f, 0.15f, 1), Color(0.9f, 0.2f, 0.2f, 1)};

// Parents first and sets the position afterwards, so localPos counts from the parent's origin
// whatever the reparenting did to the transform.
GameObject* Child(GameObject& parent, const std::string& name, const Vector3& localPos) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent.transform(), false);
    go->transform()->SetLocalPosition(localPos);
    return go;
}

GameObject* Cube(GameObject& parent, const std::string& name, const Vector3& localPos, const Vector3& size,
                 const Color& c, bool transparent = false) {
    // The size goes into the object's own scale, so anything parented to a cube is scaled with it.
    // Give parts that must keep their size an unscaled parent from Child instead.
    GameObject* go = Child(parent, name, localPos);
    go->transform()->SetLocalScale(size);
    engine::AddPrimitive(*go, engine::PrimitiveType::Cube, FlatMaterial(c, transparent));
    return go;
}

// An element placed by its top-left corner and size inside a parent of size `ps` (reference px).
GameObject* Place(const std::string& name, GameObject* parent, Vector2 ps, float x, float y, float w, float h) {
    // Turns a top-left corner with y running down into a centre with y running up. The settings
    // button at 930, 40 with size 110 x 110 on a 1080 x 1920 screen lands at x = 930 + 55 - 540 =
    // 445 and y = 960 - 40 - 55 = 865.
    return ui::Element(name, parent, {x + w / 2 - ps.x / 2, ps.y / 2 - y - h / 2}, {w, h});
}

// The caption is a child named "Label" as large as the button. Callers look it up by that name to
// shift it, and LocalizeLabels matches its English text, so neither can change alone.
engine::Button* MakeButton(const std::string& name, GameObject* parent, Vector2 ps, float x, float y, float w, float h,
                           const Color& c, const std::string& label, int fontSize = 52) {
    GameObject* go = Place(name, parent, ps, x, y, w, h);
    go->AddComponent<engine::Image>()->SetColor(c);
    auto* b = go->AddComponent<engine::Button>();
    ui::Label("Label", go, label, {0, 0}, {w, h}, fontSize);
    return b;
}

// Makes a hidden hint with its caption 70 px below the centre. Unlike Place, pos is the centre
// measured from the parent's centre, with y up.
GameObject* Finger(const std::string& name, GameObject* parent, Vector2 pos, const std::string& text) {
    GameObject* go = ui::Element(name, parent, pos, {110, 110});
    auto* img = go->AddComponent<engine::Image>();
    img->SetColor(Color(1, 0.87f, 0.75f, 0.95f));
    // The hint is drawn over the control it points at, so its image must not take the tap meant
    // for that control.
    img->raycastTarget = false;
    ui::Label("Label", go, text, {0, -70}, {160, 40}, 30);
    go->SetActive(false);
    return go;
}

// A full-screen layer that starts hidden. The veil keeps the default raycast setting, where the
// decorative images in this code switch it off, so an open page can catch touches before they
// reach what lies beneath.
GameObject* Page(const std::string& name, GameObject* canvas, const Color& veil) {
    GameObject* go = ui::Element(name, canvas, {0, 0}, {1080, 1920});
    auto* img = go->AddComponent<engine::Image>();
    img->SetColor(veil);
    go->SetActive(false);
    return go;
}

// The screen point of a slot on the hub canvas, for the fingers (reference px, centre origin).
Vector2 SlotMark(int slot) {
    // Slots count row by row, three to a row, so slot must be 0 to 8. Slot 4 is column 1 of row 1:
    // x = kSlotX[1] * 133 and y = 960 - 992 = -32. The figures are fixed numbers, not taken from
    // the camera, so moving the board or the camera means measuring them again.
    const float rowY[3] = {853, 992, 1164};    // reference y of each row's boxes
    const float rowScale[3] = {120, 133, 149};  // reference px per world unit across each row
    return {kSlotX[slot % 3] * rowScale[slot / 3], 960.0f - rowY[slot / 3]};
}

// The gold box's look and its rewarded canvas (1 x 0.55 units; the box scales it to 220 on the hub).
void AddGoldLook(GameObject& go, Chest& chest) {
    chest.goldMaterial = FlatMaterial(Color(1, 0.78f, 0.1f, 1));
    GameObject* sparkles = BuildBurst(go, "GoldParticle", Color(1, 0.9f, 0.35f, 1), 6, 0.08f, 0.6f);
    // Turns the burst into a steady glitter: it loops and emits about ten particles a second for
    // as long as the object is active.
    if (auto* ps = sparkles->GetComponent<engine::ParticleSystem>()) {
        ps->main.loop = true;
        ps->main.duration = 1.0f;
        ps->emission.rateOverTime = 10;
        ps->shape.radius = 0.6f;
    }
    sparkles->transform()->SetLocalPosition({0, 0.5f, 0});
    // The spinning ring shows and hides with the sparkles.
    if (engine::Transform* ring = go.transform()->Find("SparkleRing")) {
        // The ring exists because BuildChest calls AddSparkleRing before this function. The
        // sparkles already stand at their final height; moving them after this line would carry
        // the ring along. The ring itself is switched on so that only its new parent decides
        // whether it shows.
        ring->SetParent(sparkles->transform(), true);
        ring->gameObject()->SetActive(true);
    }
    sparkles->SetActive(false);
    chest.goldParticle = sparkles;
    GameObject* pop = BuildBurst(go, "RewardedPopParticle", Color(1, 0.85f, 0.3f, 1), 24, 0.12f, 3.0f);
    pop->transform()->SetLocalPosition({0, 0.5f, 0});
    // Starts inactive, and the chest keeps the pointer to switch it on when the pop is due.
    pop->SetActive(false);
    chest.rewardedPopParticle = pop;

    GameObject* canvas = Child(go, "RewardedCanvas", {0, 0, 0});
    // This canvas is measured in world units, not reference pixels, so every size and offset below
    // it is a fraction of a unit.
    engine::EnsureRectTransform(canvas)->SetSizeDelta({1.0f, 0.55f});
    canvas->AddComponent<engine::Image>()->SetColor(Color(0.1f, 0.45f, 0.85f, 0.95f));
    canvas->AddComponent<engine::Button>()->onClick.Add(&chest, &Chest::RewardButtonClicked);
    GameObject* ring = ui::Element("Fill", canvas, {-0.33f, 0}, {0.4f, 0.4f});
    auto* fill = ring->AddComponent<engine::Image>();
    fill->SetColor(Color(1, 0.85f, 0.2f, 1));
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Radial360;
    fill->fillOrigin = 2;
    // The ring and the video icon lie on top of the canvas's button, so both let the tap through
    // to it.
    fill->raycastTarget = false;
    chest.rewardedFill = fill;
    GameObject* video = ui::Element("VideoIcon", ring, {0, 0}, {0.2f, 0.16f});
    auto* videoImg = video->AddComponent<engine::Image>();
    videoImg->sprite = "VideoIcon";
    videoImg->SetColor(Color(1, 1, 1, 1));
    videoImg->raycastTarget = false;
    engine::Text* label = ui::Label("Label", canvas, "FREE", {0.15f, 0}, {0.62f, 0.45f}, 1);
    // Replaces the size passed to ui::Label just above. At 1 the text would be taller than the
    // whole canvas, which is only 0.55 high.
    label->fontSize = 0.24f;
    // The key is set here by hand because LocalizeLabels only walks the hub canvas, and chests are
    // built from a template outside it.
    label->gameObject()->AddComponent<LocalizedLabel>()->key = "Home_Free";
    canvas->SetActive(false);
    chest.rewardedCanvas = canvas;
    chest.rewardedDuration = 12;
}

// Builds one chest that carries the look of every level at once, each box and outline inactive.
// The lists _boxes, _outlineBoxes and _spriteArray are parallel: index k means the same level in
// all of them, so they must be filled in the same order and to the same length.
void BuildChest(GameObject& go) {
    go.SetName("Chest");
    go.SetLayer(weapons::SelectableLayer());
    // Must come before AddGoldLook, which finds the ring by name and moves it under the gold
    // sparkles.
    AddSparkleRing(go);
    auto* chest = go.AddComponent<Chest>();
    auto* col = go.AddComponent<engine::BoxCollider>();
    // One collider serves all the crate sizes, so picking does not change with the level. With the
    // centre below it spans y from -0.3 to 0.7 around the chest's origin.
    col->size = {1.2f, 1.0f, 1.2f};
    // Low enough that a ray to a slot's centre meets that slot's box before the box in front of it.
    col->center = {0, 0.2f, 0};
    for (int k = 0; k < kChestLevels; ++k) {
        // Crates grow by 0.04 per level, from 0.9 at index 0 to 1.22 at index 8. Placing the
        // centre at s / 2 keeps every one standing on y = 0.
        const float s = 0.9f + 0.04f * static_cast<float>(k);
        GameObject* box = Cube(go, "Level" + std::to_string(k), {0, s / 2, 0}, {s, s, s}, kLevelColors[k]);
        box->SetActive(false);
        chest->_boxes.push_back(box);
        // The holder stays unscaled, so the crate and the shell can each take their own size. Hung
        // under a scaled cube, the shell's size would be multiplied twice.
        GameObject* outline = Child(go, "Outline" + std::to_string(k), {0, s / 2, 0});
        Cube(*outline, "Crate", {0, 0, 0}, {s, s, s}, kLevelColors[k]);
        // The shell is 12% larger than the crate and shares its centre, so it shows as a pale rim
        // on all sides, 0.054 wide at index 0. It needs the transparent material for its alpha of
        // 0.35 to count.
        Cube(*outline, "Shell", {0, 0, 0}, {s * 1.12f, s * 1.12f, s * 1.12f}, Color(1, 1, 1, 0.35f), true);
        outline->SetActive(false);
        chest->_outlineBoxes.push_back(outline);
    }
    // The level icon lies on the crate's lid.
    GameObject* icon = Child(go, "Icon", {0, 0.93f, 0});
    // Turned a quarter about x, so the sprite lies flat instead of standing upright.
    icon->transform()->SetLocalEulerAngles({90, 0, 0});
    auto* iconRenderer = icon->AddComponent<engine::SpriteRenderer>();
    iconRenderer->size = {0.45f, 0.45f};
    iconRenderer->color = Color(1, 1, 1, 0.8f);
    chest->_image = iconRenderer;
    // The names run from PieceIcon0 to PieceIcon8, the same series the rewarded buy button lists
    // for its piece icons.
    for (int k = 0; k < kChestLevels; ++k) chest->_spriteArray.push_back("PieceIcon" + std::to_string(k));
    GameObject* labelParent = Child(go, "LabelParent", {0, 1.4f, 0});
    labelParent->transform()->SetLocalScale({0.6f, 0.6f, 0.6f});
    GameObject* label = Child(*labelParent, "LevelText", {0, 0, 0});
    auto* text = label->AddComponent<engine::WorldText>();
    text->fontSize = 0.6f;
    text->bold = true;
    chest->_levelText = text;
    // The same 0.6 as the scale of LabelParent above; change the two together.
    chest->localScaleText = 0.6f;
    AddGoldLook(go, *chest);
}

void BuildUpgradeVfx(GameObject& go) {
    go.SetName("Upgrade_VFX");
    auto* sparks = go.AddComponent<engine::ParticleSystem>();
    (void)sparks;
    GameObject* ring = Child(go, "Ring", {0, 0, 0});
    // Flattens the cylinder to 0.02, so it reads as a thin disc lying on the ground plane, 1.4
    // across in scale.
    ring->transform()->SetLocalScale({1.4f, 0.02f, 1.4f});
    engine::AddPrimitive(*ring, engine::PrimitiveType::Cylinder, FlatMaterial(Color(1, 1, 1, 0.6f), true));
}

// The order is shared with the tables in TabData and with the tab index in the bottom bar. The
// names also build the sprite names, so renaming one changes which icons are asked for.
constexpr const char* kTabNames[5] = {"Home", "Inventory", "Shop", "Skins", "MetaFactory"};

// The tabs' data assets: their names, unlock levels and icons.
const BottomBarButtonData* TabData(int i) {
    // Built once on the first call and kept until the program ends, so the plain pointers handed
    // to the tab buttons stay valid even if the canvas is built again. The index is not checked
    // and must be 0 to 4.
    static const auto tabs = [] {
        std::vector<std::unique_ptr<BottomBarButtonData>> v;
        const MenuType types[4] = {MenuType::Home, MenuType::Inventory, MenuType::Shop, MenuType::Skins};
        const char* keys[5] = {"Menu_Home", "Menu_Inventory", "Menu_Shop", "Menu_Skins", "Menu_Factory"};
        const int levels[4] = {1, 7, 7, 7};
        for (int k = 0; k < 5; ++k) {
            // The last tab uses the factory's derived type, held through a pointer to the base.
            // The arrays of types and levels have only four entries, which is why k < 4 is tested
            // before each is read. For k = 4 the result is MetaFactory, unlock level 12, with the
            // icons TabMetaFactory and TabMetaFactoryLocked.
            auto d = k < 4 ? std::make_unique<BottomBarButtonData>() : std::make_unique<BottomBarFactoryButtonData>();
            d->menuType = k < 4 ? types[k] : MenuType::MetaFactory;
            d->buttonName = keys[k];
            d->unlockLevel = k < 4 ? levels[k] : 12;
            d->iconAvailable = std::string("Tab") + kTabNames[k];
            d->iconUnavailable = std::string("Tab") + kTabNames[k] + "Locked";
            v.push_back(std::move(d));
        }
        return v;
    }();
    return tabs[static_cast<std::size_t>(i)].get();
}

// The string-table entries of the home screen's fixed labels, by their English text.
constexpr std::pair<const char*, const char*> kLabelKeys[] = {
    {"BUY PART", "Home_BuyPart"},     {"FREE PART", "Home_FreePart"},     {"FREE PART +1", "Home_FreePartPlus"},
    {"NO VIDEO", "Home_NoVideo"},     {"NEW WEAPON", "Home_NewWeapon"},   {"BATTLE", "Home_Battle"},
    {"NEW PART", "Home_NewPart"},     {"RATE", "Home_Rate"},              {"RANGE", "Range"},
    {"POWER", "Power"},               {"CLAIM", "Home_Claim"},            {"EQUIP", "Home_Equip"},
    {"TAP TO PLAY", "Home_TapToPlay"}, {"DRAG", "Finger_Drag"},           {"TAP", "Finger_Tap"},
    {"NEW", "Home_New"},              {"BAG", "Home_Bag"},                {"SHOP", "Home_Shop"},
    {"FACTORY", "Home_Factory"},      {"PASS", "Home_Pass"},              {"RANK", "Home_Rank"},
    {"LOCK", "Home_Lock"},            {"FREE", "Home_Free"},              {"BACK", "Home_Back"},
    {"SKILL", "Home_Skill"}};

// Every fixed label under root follows the selected locale.
void LocalizeLabels(GameObject* root) {
    if (!root) return;
    // Passing true takes in inactive objects too, which matters because most pages are hidden when
    // this runs.
    for (engine::Text* t : root->GetComponentsInChildren<engine::Text>(true))
        for (const auto& [english, key] : kLabelKeys)
            if (t->text() == english && !t->GetComponent<LocalizedLabel>()) {
                // The match is on the exact English text, so a caption reworded in the builders
                // but not in kLabelKeys gets no key here and stays as written, as the "->" arrows
                // do. Equal captions share one key: both the green and the grey BUY PART get
                // Home_BuyPart. Labels that already carry a LocalizedLabel are left alone.
                t->gameObject()->AddComponent<LocalizedLabel>()->key = key;
                break;
            }
}

// A bar that fills sideways and starts empty. Its 520 x 30 matches the track the inventory rows
// put behind it, so a full bar covers the track exactly.
engine::Image* Bar(const std::string& name, GameObject* parent, Vector2 pos, const Color& c) {
    GameObject* go = ui::Element(name, parent, pos, {520, 30});
    auto* img = go->AddComponent<engine::Image>();
    img->SetColor(c);
    img->type = engine::Image::Type::Filled;
    img->fillMethod = engine::Image::FillMethod::Horizontal;
    img->SetFillAmount(0);
    img->raycastTarget = false;
    return img;
}

// The inventory card: name, unlock text, equip and battle, the three bars with their extras, skill.
void AddInventoryCard(UIManager* hub, GameObject* card) {
    // Heights in this card are written as 960 minus the distance from the top of the screen, which
    // gives the centre-origin y that ui::Label and ui::Element expect.
    const Vector2 screen{1080, 1920};
    hub->inventoryNameText = ui::Label("Name", card, "", {0, 960 - 300}, {900, 100}, 70);
    hub->unlockText = ui::Label("UnlockText", card, "", {0, 960 - 1380}, {900, 140}, 48);
    hub->unlockText->gameObject()->SetActive(false);
    const char* rows[3] = {"Power", "Rate", "Range"};
    const char* captions[3] = {"POWER", "RATE", "RANGE"};
    for (int i = 0; i < 3; ++i) {
        // Rows sit 80 px apart, at y = -100, -180 and -260 from the card's centre for i = 0, 1 and
        // 2.
        GameObject* row = ui::Element(std::string(rows[i]) + "Row", card, {0, 960 - (1060.0f + 80.0f * static_cast<float>(i))}, {1000, 60});
        ui::Label("Caption", row, captions[i], {-380, 0}, {220, 60}, 36);
        ui::Panel("Back", ui::Element("Track", row, {40, 0}, {520, 30}), Color(0, 0, 0, 0.4f))->raycastTarget = false;
        // Power has no extra part, so extra and bonus stay null for row 0 and only the rate and
        // range branches store them. The extra bar is made before the main bar at the same spot:
        // later siblings draw on top, so just the stretch beyond the main bar is seen.
        engine::Image* extra = i == 0 ? nullptr : Bar("ExtraBar", row, {40, 0}, Color(0.3f, 0.85f, 0.4f, 1));
        engine::Image* bar = Bar("Bar", row, {40, 0}, Color(1, 0.8f, 0.2f, 1));
        engine::Text* value = ui::Label("Value", row, "", {360, 0}, {120, 60}, 36);
        engine::Text* bonus = i == 0 ? nullptr : ui::Label("Extra", row, "", {450, 0}, {100, 60}, 30);
        if (i == 0) {
            hub->powerBar = bar;
            hub->powerText = value;
        } else if (i == 1) {
            hub->rateBar = bar;
            hub->rateExtraBar = extra;
            hub->rateText = value;
            hub->rateExtraText = bonus;
        } else {
            hub->rangeBar = bar;
            hub->rangeExtraBar = extra;
            hub->rangeText = value;
            hub->rangeExtraText = bonus;
        }
    }
    GameObject* skill = Place("SkillPanel", card, screen, 90, 1290, 900, 70);
    skill->AddComponent<engine::Image>()->SetColor(Color(0, 0, 0, 0.35f));
    skill->GetComponent<engine::Image>()->raycastTarget = false;
    ui::Label("Caption", skill, "SKILL", {-370, 0}, {140, 60}, 30);
    hub->skillText = ui::Label("SkillText", skill, "", {70, 0}, {720, 60}, 30);
    // Hidden until the hub has a skill to show; the text inside goes with it.
    skill->SetActive(false);
    hub->skillPanel = skill;
    engine::Button* equip = MakeButton("EquipButton", card, screen, 140, 1560, 380, 150, Color(0.2f, 0.7f, 0.3f, 1), "EQUIP", 60);
    // A lambda is used because the method takes an argument: false here for equip alone, true for
    // the battle button below. It holds a Ref and tests it before the call, so a click after the
    // hub is gone does nothing.
    equip->onClick.Add(hub, [h = engine::Ref<UIManager>(hub)] {
        if (h) h->InventoryEquipWeapon(false);
    });
    hub->inventoryEquipButton = equip->gameObject();
    engine::Button* battle = MakeButton("BattleButton", card, screen, 560, 1560, 380, 150, Color(0.95f, 0.55f, 0.1f, 1), "BATTLE", 60);
    battle->onClick.Add(hub, [h = engine::Ref<UIManager>(hub)] {
        if (h) h->InventoryEquipWeapon(true);
    });
    hub->inventoryBattleButton = battle->gameObject();
    // Starts hidden, while the equip button starts visible.
    battle->gameObject()->SetActive(false);
}

// The default menu's page buttons.
void BindDefaultMenu(UIManager* hub) {
    // Reads the buttons back from the hub's fields, so it has to run after AddHubCanvas has filled
    // them. An unset field or an object without a Button is passed over without a message.
    auto bind = [hub](const engine::Ref<GameObject>& go, void (UIManager::*method)()) {
        if (auto* b = go ? go->GetComponent<engine::Button>() : nullptr) b->onClick.Add(hub, method);
    };
    bind(hub->inventoryButton, &UIManager::ClickGoInventory);
    bind(hub->shopButton, &UIManager::ClickShopButton);
    bind(hub->factoryButton, &UIManager::ClickGoMeta);
}

}  // namespace

// Registers the builder functions, not finished objects: each fills in the GameObject it is
// handed. This must run before anything asks for "Chest" or "Upgrade_VFX" by name.
void RegisterHomeTemplates() {
    weapons::SelectableLayer();
    engine::Resources::RegisterTemplate("Chest", BuildChest);
    engine::Resources::RegisterTemplate("Upgrade_VFX", BuildUpgradeVfx);
}

GameObject* AddBoard() {
    const int ground = weapons::GroundLayer();
    GameObject* root = GameObject::Create("Board");
    auto* spawn = root->AddComponent<SpawnManager>();
    auto* select = root->AddComponent<SelectManager>();
    // Both masks are bit sets, not layer numbers: a layer of 8 would give 1 << 8 = 256. The plate
    // and the slots are all put on this layer, so a ray filtered by the mask can meet either.
    select->_zeminLayerMask = 1 << ground;
    select->_spawnLayerMask = 1 << ground;
    select->dropOffset = 0.7f;
    GameObject* plate = Cube(*root, "BoardPlate", {0, kPlateY, kPlateZ}, {5.4f, 0.1f, 5.4f}, Color(0.2f, 0.24f, 0.3f, 1));
    plate->SetLayer(ground);
    plate->AddComponent<engine::BoxCollider>();
    for (int i = 0; i < SpawnManager::SlotCount; ++i) {
        const Color c = i < 3 ? Color(0.45f, 0.5f, 0.58f, 1) : Color(0.34f, 0.38f, 0.45f, 1);
        // Column is i % 3 and row is i / 3, so slot 5 is column 2 of row 1, the numbering SlotMark
        // uses as well. The plate's top is at kPlateY + 0.05, and a slot 0.08 thick centred at
        // kPlateY + 0.09 rests exactly on it.
        GameObject* slot = Cube(*root, "Slot" + std::to_string(i), {kSlotX[i % 3], kPlateY + 0.09f, kSlotZ[i / 3]},
                                {1.5f, 0.08f, 1.5f}, c);
        slot->SetLayer(ground);
        slot->AddComponent<engine::BoxCollider>();
        // Slots are appended in index order, so the position in _spawnArray is the slot number.
        // Reordering the loop would detach the tutorial fingers from the slots they mark.
        spawn->_spawnArray.push_back(slot->AddComponent<SpawnController>());
    }
    return root;
}

// A null board is accepted; the canvas is then complete except that no SpawnManager receives the
// input blocker.
GameObject* AddHubCanvas(GameObject* board) {
    const Vector2 screen{1080, 1920};
    GameObject* canvas = ui::MakeCanvas("Canvas", 0);
    auto* hub = canvas->AddComponent<UIManager>();

    GameObject* coin = Place("CoinCounter", canvas, screen, 40, 40, 360, 110);
    coin->AddComponent<engine::Image>()->SetColor(Color(0, 0, 0, 0.35f));
    coin->GetComponent<engine::Image>()->raycastTarget = false;
    GameObject* icon = ui::Element("CoinIcon", coin, {-125, 0}, {90, 90});
    auto* iconImg = icon->AddComponent<engine::Image>();
    iconImg->SetColor(Color(1, 0.85f, 0.1f, 1));
    iconImg->raycastTarget = false;
    hub->coinText = ui::Label("CoinText", coin, "", {45, 0}, {250, 100}, 64);
    hub->_coinTransform = coin->transform();
    hub->moneyImage = icon;
    hub->levelText = ui::Label("LevelText", canvas, "", {0, 960 - 95}, {420, 90}, 60);

    GameObject* home = ui::Element("Home", canvas, {0, 0}, screen);
    hub->_idlePage = home;
    GameObject* menu = ui::Element("DefaultMenu", home, {0, 0}, screen);
    hub->defaultMenu = menu;
    hub->inventoryButton = MakeButton("InventoryButton", menu, screen, 20, 400, 150, 130, Color(0.25f, 0.4f, 0.7f, 1), "BAG", 36)->gameObject();
    hub->shopButton = MakeButton("ShopButton", menu, screen, 20, 540, 150, 130, Color(0.25f, 0.4f, 0.7f, 1), "SHOP", 36)->gameObject();
    hub->factoryButton = MakeButton("FactoryButton", menu, screen, 20, 680, 150, 130, Color(0.25f, 0.4f, 0.7f, 1), "FACTORY", 30)->gameObject();
    // Coordinates are relative to the 150 x 130 shop button, so the badge fills its top-right
    // corner: x from 90 to 150, y from 0 to 40.
    GameObject* skins = Place("NewSkins", hub->shopButton.get(), {150, 130}, 90, 0, 60, 40);
    skins->AddComponent<engine::Image>()->SetColor(Color(0.9f, 0.2f, 0.2f, 1));
    skins->GetComponent<engine::Image>()->raycastTarget = false;
    ui::Label("Label", skins, "NEW", {0, 0}, {60, 40}, 22);
    hub->iconSkins = skins;

    GameObject* right = ui::Element("RightColumn", home, {0, 0}, screen);
    hub->battlePassButton = MakeButton("BattlePassButton", right, screen, 910, 400, 150, 130, Color(0.6f, 0.35f, 0.8f, 1), "PASS", 36)->gameObject();
    hub->leaderboardButton = MakeButton("LeaderboardButton", right, screen, 910, 540, 150, 130, Color(0.6f, 0.35f, 0.8f, 1), "RANK", 36)->gameObject();
    hub->dailyIcon = Place("DailyGiftButton", right, screen, 910, 680, 150, 130);
    hub->dailyIconPacks = Place("DailyGiftPacks", right, screen, 910, 680, 150, 130);
    hub->dailyIconSpecial = Place("DailyGiftSpecial", right, screen, 910, 680, 150, 130);
    // The daily gift variants occupy the same rectangle, so all start off and whichever applies
    // can be shown alone.
    for (auto* g : {hub->dailyIcon.get(), hub->dailyIconPacks.get(), hub->dailyIconSpecial.get()}) g->SetActive(false);
    Place("CharmOffer", right, screen, 910, 820, 150, 130);

    GameObject* buttons = Place("Buttons", home, screen, 0, 1590, 1080, 170);
    hub->buttonsGroupParent = buttons;
    // The size of the button group, passed as the parent size so that the positions below count
    // from the group's corner and not the screen's.
    const Vector2 bs{1080, 170};
    engine::Button* buy = MakeButton("BuyButton", buttons, bs, 40, 0, 330, 170, Color(0.2f, 0.7f, 0.3f, 1), "BUY PART", 48);
    // Lifts the caption to leave room for the price line at y = -40; the grey twin has the same
    // layout, so swapping them does not move the text.
    buy->transform()->Find("Label")->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 35});
    hub->chestCoinText = ui::Label("Price", buy->gameObject(), "", {20, -40}, {200, 60}, 44);
    ui::Label("CoinIcon", buy->gameObject(), "$", {-80, -40}, {50, 50}, 40);
    buy->onClick.Add(hub, &UIManager::ClickBuyChest);
    hub->buyButton = buy->gameObject();
    engine::Button* grey = MakeButton("BuyButtonGrey", buttons, bs, 40, 0, 330, 170, Color(0.45f, 0.45f, 0.45f, 1), "BUY PART", 48);
    grey->transform()->Find("Label")->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 35});
    hub->chestCoinTextGrey = ui::Label("Price", grey->gameObject(), "", {20, -40}, {200, 60}, 44);
    grey->SetInteractable(false);
    hub->buyButtonGrey = grey->gameObject();
    // The hub's refresh shows the one that applies; until then only the green one stands.
    grey->gameObject()->SetActive(false);

    // Shares the rectangle of the green and grey buy buttons. The three are alternatives for one
    // place, and this one also starts hidden.
    GameObject* rvGo = Place("BuyButtonRv", buttons, bs, 40, 0, 330, 170);
    auto* rvModel = rvGo->AddComponent<UI::Rvs::GunMergePieceRvButtonModel>();
    auto* rvView = rvGo->AddComponent<UI::Rvs::GunMergePieceRvButtonView>();
    rvView->model = rvModel;
    engine::Button* regular = MakeButton("Regular", rvGo, {330, 170}, 0, 0, 330, 170, Color(0.2f, 0.55f, 0.85f, 1), "FREE PART", 46);
    // The cast to the base makes the object and the method pointer name the same class for Add.
    // The regular and the hot button call the same method, so the model and not the button decides
    // what a click gives.
    regular->onClick.Add(static_cast<UI::Rvs::HotRvButtonModel*>(rvModel), &UI::Rvs::HotRvButtonModel::OnRvButtonClicked);
    engine::Button* hot = MakeButton("Hot", rvGo, {330, 170}, 0, 0, 330, 170, Color(0.95f, 0.45f, 0.15f, 1), "FREE PART +1", 42);
    hot->onClick.Add(static_cast<UI::Rvs::HotRvButtonModel*>(rvModel), &UI::Rvs::HotRvButtonModel::OnRvButtonClicked);
    GameObject* hotIcon = ui::Element("HotIcon", hot->gameObject(), {0, -50}, {50, 50});
    rvView->hotRvRewardIcon = hotIcon->AddComponent<engine::Image>();
    rvView->hotRvRewardIcon->raycastTarget = false;
    engine::Button* none = MakeButton("Unavailable", rvGo, {330, 170}, 0, 0, 330, 170, Color(0.4f, 0.4f, 0.4f, 1), "NO VIDEO", 46);
    none->SetInteractable(false);
    rvView->regularRvButton = regular->gameObject();
    rvView->hotRvButton = hot->gameObject();
    rvView->unavailableRvButton = none->gameObject();
    // Of the three looks only Regular is left active, so that is what appears if the parent is
    // shown before the view has chosen.
    hot->gameObject()->SetActive(false);
    none->gameObject()->SetActive(false);
    for (int k = 0; k < kChestLevels; ++k) rvView->pieceIcons.push_back("PieceIcon" + std::to_string(k));
    hub->buyButtonRv = rvGo;
    rvGo->SetActive(false);
    hub->pieceRvModel = rvModel;

    engine::Button* weaponBuy = MakeButton("WeaponBuyButton", buttons, bs, 390, 15, 300, 140, Color(0.3f, 0.3f, 0.75f, 1), "NEW WEAPON", 40);
    weaponBuy->transform()->Find("Label")->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 30});
    hub->nextWeaponCoinText = ui::Label("NextWeaponCoin", weaponBuy->gameObject(), "", {0, -35}, {260, 50}, 40);
    weaponBuy->onClick.Add(hub, &UIManager::ClickNewWeapon);
    engine::Button* battle = MakeButton("BattleButton", buttons, bs, 710, 0, 330, 170, Color(0.95f, 0.55f, 0.1f, 1), "BATTLE", 60);
    hub->battleButton = battle;
    battle->onClick.Add(hub, &UIManager::ClickGoBattle);

    // An empty element the size of the button group, exactly one group height above it (1590 -
    // 1420 = 170).
    GameObject* offset = Place("ButtonsOffset", home, screen, 0, 1420, 1080, 170);
    hub->buttonsOffset = offset;

    // Finger positions repeat the buttons' geometry by hand. The x of -335 is the middle of
    // BuyButton, 40 + 165 - 540, and the 335 of BattleTut is the middle of BattleButton, 710 + 165
    // - 540. Move a button and its finger has to be moved too.
    hub->_scaleParmak = Finger("TapFinger", home, {-335, 960 - 1640}, "TAP");
    hub->_moveParmak1 = Finger("MoveFinger1", home, SlotMark(0), "DRAG");
    hub->_moveParmak1Dark = Finger("MoveFinger1Dark", home, SlotMark(1), "DRAG");
    hub->_moveParmak2 = Finger("MoveFinger2", home, SlotMark(1), "DRAG");
    hub->_moveParmak2Dark = Finger("MoveFinger2Dark", home, {0, 960 - 560}, "DRAG");
    hub->thirdLevelTutHand = Finger("ThirdLevelFinger", home, SlotMark(0), "DRAG");
    hub->thirdLevelTutDrop = Finger("DropFinger", home, {0, 960 - 560}, "DRAG");
    hub->factoryFinger = Finger("FactoryFinger", home, {-300, 960 - 745}, "TAP");
    hub->buyWeaponFinger = Finger("BuyWeaponFinger", home, {0, 960 - 1640}, "TAP");
    hub->equipTut = Finger("EquipTut", home, {0, 960 - 560}, "TAP");
    hub->battleTut = Finger("BattleTut", home, {335, 960 - 1640}, "TAP");

    hub->_settingsButton = Place("SettingsButton", canvas, screen, 930, 40, 110, 110);

    GameObject* bar = Place("BottomBar", canvas, screen, 0, 1770, 1080, 150);
    bar->AddComponent<engine::Image>()->SetColor(Color(0.1f, 0.12f, 0.2f, 1));
    auto* menuBar = bar->AddComponent<BottomBarMenu>();
    for (int i = 0; i < 5; ++i) {
        const BottomBarButtonData* data = TabData(i);
        // Five tabs of 216 px fill the 1080 px bar, so tab 4 starts at 864. Adding a tab means a
        // new width here as well as new entries in TabData.
        GameObject* tab = Place(kTabNames[i], bar, {1080, 150}, 216.0f * static_cast<float>(i), 0, 216, 150);
        auto* tb = tab->AddComponent<BottomBarButton>();
        tb->buttonData = data;
        tb->background = ui::Panel("Background", tab, Color(0.1f, 0.16f, 0.35f, 1));
        GameObject* iconGo = ui::Element("Icon", tab, {0, 25}, {80, 80});
        tb->icon = iconGo->AddComponent<engine::Image>();
        tb->icon->SetColor(Color(0.85f, 0.9f, 1, 1));
        tb->icon->raycastTarget = false;
        tb->nameTextField = ui::Label("Label", tab, "", {0, -45}, {210, 50}, 34);
        GameObject* lock = ui::Element("Lock", tab, {70, 45}, {44, 44});
        auto* lockImg = lock->AddComponent<engine::Image>();
        lockImg->SetColor(Color(0.2f, 0.2f, 0.2f, 1));
        lockImg->raycastTarget = false;
        ui::Label("Label", lock, "LOCK", {0, 0}, {60, 30}, 16);
        lock->SetActive(false);
        tb->lockedIcon = lock;
        tb->button = tab->AddComponent<engine::Button>();
        tb->button->onClick.Add(tb, &BottomBarButton::OnClick);
        menuBar->buttons.push_back(tb);
    }
    // The whole bar is switched off once its tabs are built, so showing it is a single call on the
    // object kept in bottomBarButtons.
    bar->SetActive(false);
    hub->bottomBarButtons = bar;
    hub->bottomBar = menuBar;

    // Pages: each leaves the reveal camera's window (x 108-972, y 538-1190) free.
    GameObject* item = Page("NewItemPage", canvas, Color(0, 0, 0, 0.01f));
    // The veil's alpha of 0.01 leaves the reveal behind the page visible while the page still has
    // a full-screen image.
    hub->_newItemPage = item;
    item->AddComponent<engine::CanvasGroup>();
    ui::Label("Title", item, "NEW PART", {0, 960 - 450}, {800, 120}, 90);
    struct Pair {
        const char* caption;
        const char* cur;
        const char* next;
        float y;
    };
    // The Current and Next names are the object names BindRevealTexts searches for; a renamed
    // entry would leave its text unbound. The y values are distances from the top, so 1260 becomes
    // -300.
    const Pair pairs[3] = {{"", "CurrentLevel", "NextLevel", 1260}, {"RATE", "CurrentRate", "NextRate", 1340}, {"RANGE", "CurrentRange", "NextRange", 1420}};
    for (int i = 0; i < 3; ++i) {
        const float y = 960 - pairs[i].y;
        // Tests the first character, so a row without a caption gets no caption label, only its
        // two values and the arrow.
        if (*pairs[i].caption) ui::Label(std::string(pairs[i].caption) + "Caption", item, pairs[i].caption, {-330, y}, {220, 70}, 44);
        ui::Label(pairs[i].cur, item, "", {-90, y}, {220, 70}, 50);
        ui::Label(std::string(pairs[i].cur) + "Arrow", item, "->", {60, y}, {80, 70}, 50);
        ui::Label(pairs[i].next, item, "", {220, y}, {220, 70}, 50);
    }
    engine::Button* claim = MakeButton("ClaimButton", item, screen, 340, 1560, 400, 150, Color(0.2f, 0.7f, 0.3f, 1), "CLAIM", 64);
    claim->onClick.Add(hub, &UIManager::CloseNewItemUI);

    GameObject* weaponPage = Page("NewWeaponPage", canvas, Color(0, 0, 0, 0.01f));
    hub->_newWeaponPage = weaponPage;
    ui::Label("WeaponName", weaponPage, "", {0, 960 - 420}, {900, 110}, 80);
    const char* stats[3][3] = {{"POWER", "CurrentPower", "NextPower"}, {"RATE", "CurrentRate", "NextRate"}, {"RANGE", "CurrentRange", "NextRange"}};
    for (int i = 0; i < 3; ++i) {
        // Rows are 70 px apart here, at y = -280, -350 and -420, all below the window kept free
        // for the reveal camera.
        const float y = 960 - (1240.0f + 70.0f * static_cast<float>(i));
        ui::Label(std::string(stats[i][0]) + "Caption", weaponPage, stats[i][0], {-330, y}, {220, 64}, 40);
        ui::Label(stats[i][1], weaponPage, "", {-90, y}, {220, 64}, 46);
        ui::Label(std::string(stats[i][1]) + "Arrow", weaponPage, "->", {60, y}, {80, 64}, 46);
        ui::Label(stats[i][2], weaponPage, "", {220, y}, {220, 64}, 46);
    }
    ui::Label("SkillText", weaponPage, "", {0, 960 - 1470}, {900, 80}, 36);
    engine::Button* equip = MakeButton("EquipButton", weaponPage, screen, 340, 1560, 400, 150, Color(0.2f, 0.7f, 0.3f, 1), "EQUIP", 64);
    equip->onClick.Add(hub, &UIManager::CloseNewWeaponUI);

    GameObject* tap = Page("TapToPlay", canvas, Color(0, 0, 0, 0.6f));
    ui::Label("Label", tap, "TAP TO PLAY", {0, 0}, {900, 160}, 96);
    // The button sits on the page itself, so a tap anywhere on the screen closes it.
    tap->AddComponent<engine::Button>()->onClick.Add(hub, &UIManager::CloseTapToPlay);
    hub->_tapToPlay = tap;

    GameObject* inventory = Page("Inventory", canvas, Color(0.1f, 0.12f, 0.2f, 0.95f));
    hub->inventoryPage = inventory;
    AddInventoryCard(hub, inventory);
    // Shares the canvas with the hub but has no veil of its own, and stays off while the home
    // screen is in use.
    GameObject* gameUi = ui::Element("GameUI", canvas, {0, 0}, screen);
    gameUi->SetActive(false);
    hub->_gameUI = gameUi;

    GameObject* adBreak = Page("ADBreak", canvas, Color(0, 0, 0, 0.7f));
    auto* animator = adBreak->AddComponent<engine::Animator>();
    hub->ADBreakAnimator = animator;
    hub->adBreakText = ui::Label("Text", adBreak, "", {0, 0}, {900, 140}, 72);

    GameObject* rewarded = ui::Element("RewardedParent", canvas, {0, 0}, screen);
    hub->rewardedParent = rewarded;

    GameObject* blocker = Place("MergeInputBlocker", canvas, screen, 0, 780, 1080, 560);
    // Fully transparent, yet still a raycast target, so while active it swallows touches without
    // being seen. It covers y from 780 to 1340, which takes in the slot rows at 853, 992 and 1164.
    blocker->AddComponent<engine::Image>()->SetColor(Color(0, 0, 0, 0));
    blocker->SetActive(false);
    if (board)
        if (auto* spawn = board->GetComponent<SpawnManager>()) spawn->mergeInputBlocker = blocker;
    AddDailyGiftPage(hub, canvas);
    BindDefaultMenu(hub);
    // Comes last, because labels added after this pass would get no key. The daily gift page is
    // built before it so that its labels are covered as well.
    LocalizeLabels(canvas);
    return canvas;
}

void BindRevealTexts(GameObject* canvas, GameObject* newItemGo) {
    auto* nic = newItemGo ? newItemGo->GetComponent<NewItemController>() : nullptr;
    // Does nothing if the canvas, the object or its NewItemController is missing, so it can only
    // bind once both have been built.
    if (!canvas || !nic) return;
    auto text = [canvas](const char* path) -> engine::Text* {
        // A path that finds nothing yields a null text and no error, so a misspelt name shows up
        // only as a field left null.
        engine::Transform* t = canvas->transform()->Find(path);
        return t ? t->GetComponent<engine::Text>() : nullptr;
    };
    // The page name is part of the path because both pages have labels called CurrentRate,
    // NextRate, CurrentRange and NextRange; the bare name would not tell them apart.
    nic->_currentLevelText = text("NewItemPage/CurrentLevel");
    nic->_nextLevelText = text("NewItemPage/NextLevel");
    nic->_currentRateText = text("NewItemPage/CurrentRate");
    nic->_nextRateText = text("NewItemPage/NextRate");
    nic->_currentRangeText = text("NewItemPage/CurrentRange");
    nic->_nextRangeText = text("NewItemPage/NextRange");
    nic->_weaponText = text("NewWeaponPage/WeaponName");
    nic->_weaponCurrentPowerText = text("NewWeaponPage/CurrentPower");
    nic->_weaponNextPowerText = text("NewWeaponPage/NextPower");
    nic->_weaponCurrentRateText = text("NewWeaponPage/CurrentRate");
    nic->_weaponNextRateText = text("NewWeaponPage/NextRate");
    nic->_weaponCurrentRangeText = text("NewWeaponPage/CurrentRange");
    nic->_weaponNextRangeText = text("NewWeaponPage/NextRange");
    nic->_weaponSkillText = text("NewWeaponPage/SkillText");
}

}  // namespace scenes
