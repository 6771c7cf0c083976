/*
 * Builds the cosmetic shop in two parts: a 3D preview stage with its own camera, and the UI page
 * with the item lists. AddShopPreview fills a ShopCameraController with weapon, charm and pet
 * models; AddSkinShop fills a ShopManager with tabs, item buttons, stat texts and buy buttons.
 * Item clicks go to the button's ClickedButton, tab clicks to the tab's Clicked, and the shared
 * buy buttons to the manager. Array positions and the offsets stored in the buttons tie the parts
 * together, so loop order matters. AddSkinShop has to run after AddShopScreen, whose SKINS button
 * it binds to open this page.
 */
#include "scenes/SkinShop.h"
#include "scenes/FlatMaterials.h"

#include <string>

#include "ads/SkipItUi.h"
#include "engine/Debug.h"
#include "engine/Math.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "frame/BottomBarMenu.h"
#include "frame/UIManager.h"
#include "rewards/IAPUiManager.h"
#include "scenes/CharmModels.h"
#include "scenes/SceneUi.h"
#include "scenes/WeaponModels.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Mesh.h"
#include "weapons/CharmManager.h"
#include "weapons/PetData.h"
#include "weapons/Rotator.h"
#include "weapons/ShopCameraController.h"
#include "weapons/ShopManager.h"
#include "weapons/WeaponDefinitions.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

constexpr Vector2 kScreen{1080, 1920};
// 150 less than the screen height of 1920, which leaves the lowest strip to the bottom bar.
constexpr float kPageH = 1770;
constexpr Vector2 kPage{1080, kPageH};
// World position of the stage. The models and the camera are its children, so moving it moves the
// whole preview together.
constexpr Vector3 kPreviewAt{0, 200, 0};
constexpr int kSkinCount = 12;
constexpr Color kSlate{0.16f, 0.19f, 0.24f, 1};

// Passing false to SetParent keeps the local transform, so localPos is relative to the parent: the
// camera at {0, 0, -6} ends up at {0, 200, -6} in the world.
GameObject* Child(GameObject& parent, const std::string& name, const Vector3& localPos = {0, 0, 0}) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent.transform(), false);
    go->transform()->SetLocalPosition(localPos);
    return go;
}

// Positions are always measured against kPage, so the parent has to be the page itself or
// something of the same size.
engine::Button* TextButton(const std::string& name, GameObject* parent, float x, float y, float w, float h,
                           const Color& c, const std::string& key, const std::string& label, int fontSize) {
    GameObject* go = ui::Place(name, parent, kPage, x, y, w, h);
    go->AddComponent<engine::Image>()->SetColor(c);
    auto* b = go->AddComponent<engine::Button>();
    if (key.empty()) ui::Label("Label", go, label, {0, 0}, {w - 10, h - 10}, fontSize);
    else ui::LocalLabel("Label", go, key, label, {0, 0}, {w - 10, h - 10}, fontSize);
    return b;
}

// Returns its argument, so an object can be hidden and stored in one statement.
GameObject* Hidden(GameObject* go) {
    go->SetActive(false);
    return go;
}

// The state objects every item button carries, over a 220 x 220 cell.
void AddItemStates(ShopItemButton& b, GameObject* cell) {
    // All state objects start hidden. Equip, Price and Video share one spot at y -80, so only one
    // of them can show without overlap. The item builders call this after adding their picture,
    // which makes the states draw over it.
    GameObject* tick = ui::Element("Tick", cell, {80, 80}, {50, 50});
    tick->AddComponent<engine::Image>()->SetColor(Color(0.2f, 0.85f, 0.3f, 1));
    tick->GetComponent<engine::Image>()->raycastTarget = false;
    ui::Label("Text", tick, "✓", {0, 0}, {50, 50}, 36);
    b._selectedTickObject = Hidden(tick);

    GameObject* equip = ui::Element("Equip", cell, {0, -80}, {200, 50});
    ui::LocalLabel("Text", equip, "Shop_Equip", "EQUIP", {0, 0}, {200, 50}, 30);
    b._equipableObject = Hidden(equip);

    GameObject* price = ui::Element("Price", cell, {0, -80}, {200, 50});
    price->AddComponent<engine::Image>()->SetColor(Color(0.1f, 0.1f, 0.12f, 0.7f));
    price->GetComponent<engine::Image>()->raycastTarget = false;
    b._moneyText = ui::Label("Text", price, "0", {0, 0}, {200, 50}, 30);
    b._moneyBuyableObject = Hidden(price);

    GameObject* video = ui::Element("Video", cell, {0, -80}, {200, 50});
    video->AddComponent<engine::Image>()->SetColor(Color(0.55f, 0.3f, 0.85f, 0.9f));
    video->GetComponent<engine::Image>()->raycastTarget = false;
    ui::LocalLabel("Text", video, "Shop_Free", "FREE", {0, 0}, {200, 50}, 30);
    b._rewaredBuyableObject = Hidden(video);

    // Added last and as large as the cell, so it dims everything below. Its image is no raycast
    // target, so it doesn't take the press from the cell's button. AddPetButtons finds the text
    // inside by the name "Text", which therefore has to stay.
    GameObject* lock = ui::Element("Lock", cell, {0, 0}, {220, 220});
    lock->AddComponent<engine::Image>()->SetColor(Color(0, 0, 0, 0.6f));
    lock->GetComponent<engine::Image>()->raycastTarget = false;
    ui::Label("Text", lock, "", {0, -60}, {210, 60}, 30);
    b._lockedButtonObject = Hidden(lock);
}

// Shared base of the three item kinds: B needs the background, sprite, colour and button fields
// set here, and a ClickedButton method. The cell's position is left at zero because the list's
// grid lays it out. The builders add the kind's own offset, price and picture afterwards.
template <class B>
B* ItemCell(GameObject* list, const std::string& name) {
    GameObject* cell = ui::Element(name, list, {0, 0}, {220, 220});
    auto* bg = cell->AddComponent<engine::Image>();
    auto* button = cell->AddComponent<engine::Button>();
    auto* b = cell->AddComponent<B>();
    b->_backGroundImage = bg;
    b->_bgSelectedSprite = "shop_item_selected";
    b->_bgUnSelectedSprite = "shop_item";
    bg->SetColor(b->bgUnSelectedColor);
    b->_buyButton = button;
    // Typed as B, so the click calls the ClickedButton of the concrete item kind. It does nothing
    // once the item is gone.
    engine::Ref<B> ref(b);
    button->onClick.Add(b, [ref] {
        if (B* item = ref.get()) item->ClickedButton();
    });
    return b;
}

// One item list: 220 x 220 cells, four to a row, clipped to its rect and scrolled by drag.
GameObject* List(GameObject* page) {
    // Four cells and three gaps make 4 * 220 + 3 * 40 = 1000, exactly the list's width, so a
    // change to cell size, spacing or column count has to keep that sum. The height of 500 shows
    // two full rows (460) and a sliver of the third; the 12 skins need three rows, or 700, and so
    // have to scroll.
    GameObject* list = ui::Place("List", page, kPage, 40, 1060, 1000, 500);
    auto* hit = list->AddComponent<engine::Image>();
    // The nearly clear image does two jobs: it gives drags between the cells a target, and it is
    // the shape the mask clips to. showMaskGraphic keeps it from being drawn.
    hit->SetColor(Color(0, 0, 0, 0.01f));
    list->AddComponent<engine::Mask>()->showMaskGraphic = false;
    auto* grid = list->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {220, 220};
    grid->spacingXY = {40, 20};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 4;
    grid->childAlignment = engine::TextAnchor::UpperLeft;
    list->AddComponent<ShopListScroll>()->grid = grid;
    return list;
}

// The page number is the tab's position: 0 Skins, 1 Charms, 2 Pets, the same order as in
// _pageButtonArray. Tab 0 starts open, which matches AddSkinShop leaving only the skins list
// active.
void AddTabs(ShopManager& shop, GameObject* page) {
    GameObject* tabs = ui::Place("Tabs", page, kPage, 0, 920, 1080, 120);
    const char* names[3] = {"Skins", "Charms", "Pets"};
    const char* keys[3] = {"Shop_Skins", "Shop_Charms", "Shop_Pets"};
    const char* labels[3] = {"SKINS", "CHARMS", "PETS"};
    for (int i = 0; i < 3; ++i) {
        GameObject* go = ui::Place(names[i], tabs, {1080, 120}, 40 + 340.0f * static_cast<float>(i), 0, 320, 120);
        auto* img = go->AddComponent<engine::Image>();
        auto* button = go->AddComponent<engine::Button>();
        ui::LocalLabel("Label", go, keys[i], labels[i], {0, 0}, {310, 110}, 42);
        auto* tab = go->AddComponent<ShopPageButtonContoller>();
        tab->page = i;
        tab->image = img;
        tab->_openButtonSprite = "shop_tab_open";
        tab->_closeButtonSprite = "shop_tab";
        // Called after the image and both sprite names are set, so the look it chooses has them at
        // hand.
        tab->SetOpen(i == 0);
        button->onClick.Add(tab, &ShopPageButtonContoller::Clicked);
        shop._pageButtonArray.emplace_back(tab);
    }
}

// Skin offsets run from 0 to 11 and equal the position in _shopSkinArray. Unlike charms and pets,
// skins get no price here.
void AddSkinButtons(ShopManager& shop, GameObject* list) {
    for (int s = 0; s < kSkinCount; ++s) {
        auto* b = ItemCell<ShopSkinButton>(list, "Skin" + std::to_string(s));
        b->_skinOffset = s;
        b->isFirst = s == 0;
        // Skins 3, 6 and 9 are the rewardable ones. The list is written out, so raising kSkinCount
        // adds none.
        b->_rewardable = s == 3 || s == 6 || s == 9;
        GameObject* sw = ui::Element("Swatch", b->gameObject(), {0, 15}, {150, 150});
        b->swatch = sw->AddComponent<engine::Image>();
        b->swatch->raycastTarget = false;
        // Puts the swatch behind whatever else the cell holds, including the states added next.
        sw->transform()->SetAsFirstSibling();
        AddItemStates(*b, b->gameObject());
        shop._shopSkinArray.emplace_back(b);
    }
}

void AddCharmButtons(ShopManager& shop, GameObject* list) {
    // One button more than there are charms: button 0 is the "X" cell without a charm, and button
    // n stands for charm n - 1. Button 5, for example, shows the image of charm 4, whose model is
    // entry 4 of the preview's _charmArray.
    for (int n = 0; n <= CharmCatalog::Count; ++n) {
        auto* b = ItemCell<ShopCharmButton>(list, "Charm" + std::to_string(n));
        b->_charmOffset = n;
        b->isFirst = n == 0;
        // Every fourth button is rewardable: 4, 8, 12 and so on. The n > 0 test is needed because
        // 0 % 4 is also 0.
        b->_rewardable = n > 0 && n % 4 == 0;
        // Definition takes the button number n, while ImageOf and CharmIconColor take n - 1;
        // mixing them up shifts prices against pictures. Without a definition the button keeps its
        // default price.
        if (const CharmSO* data = CharmCatalog::Definition(n)) b->_moneyCount = data->priceToUnlock;
        GameObject* iconGo = ui::Element("Icon", b->gameObject(), {0, 15}, {130, 130});
        b->icon = iconGo->AddComponent<engine::Image>();
        b->icon->raycastTarget = false;
        // The test for 0 also keeps ImageOf from being called with -1; the colour below is guarded
        // in the same way.
        b->icon->sprite = n == 0 ? "" : CharmCatalog::ImageOf(n - 1).NormalSprite;
        b->icon->SetColor(n == 0 ? Color(0.35f, 0.35f, 0.4f, 1) : CharmIconColor(n - 1));
        if (n == 0) ui::Label("Text", iconGo, "X", {0, 0}, {130, 130}, 70);
        AddItemStates(*b, b->gameObject());
        shop._charmSkinArray.emplace_back(b);
    }
}

void AddPetButtons(ShopManager& shop, GameObject* list) {
    // Here the offset is the pet's index itself, with no extra empty cell. A pet without data
    // still gets its button, with price 0, no sprite and an empty name, so button positions stay
    // equal to pet indices.
    for (int i = 0; i < PetDefinitions::Count; ++i) {
        auto* b = ItemCell<ShopPetButton>(list, "Pet" + std::to_string(i));
        PetData* pet = PetDefinitions::Get(i);
        b->_skinOffset = i;
        b->petData = pet;
        b->isFirst = i == 0;
        b->_rewardable = pet && pet->rewardable;
        b->_moneyCount = pet ? pet->price : 0;
        GameObject* picture = ui::Element("Picture", b->gameObject(), {0, 15}, {150, 150});
        auto* img = picture->AddComponent<engine::Image>();
        img->raycastTarget = false;
        img->sprite = pet ? pet->modelSprite : "";
        img->SetColor(Color(0.55f, 0.6f, 0.5f, 1));
        ui::Label("Name", picture, pet ? pet->id : "", {0, 0}, {150, 50}, 28);
        AddItemStates(*b, b->gameObject());
        // Must follow AddItemStates, which creates the lock. Pets alone keep a handle on the
        // lock's text, so it can be filled later.
        if (auto* lock = b->_lockedButtonObject.get())
            if (engine::Transform* t = lock->transform()->Find("Text")) b->lockedText = t->GetComponent<engine::Text>();
        shop._PetArray.emplace_back(b);
    }
}

void AddStatLine(ShopManager& shop, GameObject* page) {
    GameObject* line = ui::Place("Stats", page, kPage, 60, 830, 960, 60);
    const char* names[3] = {"Power", "FireRate", "Range"};
    const char* keys[3] = {"Power", "FireRateLabel", "Range"};
    const char* captions[3] = {"POWER", "FIRE RATE", "RANGE"};
    // Addresses of the manager's fields, so the loop can fill all three. The order has to match
    // the names and captions, or a value appears beside the wrong caption.
    engine::Ref<engine::Text>* values[3] = {&shop.charmPowerText, &shop.charmRateText, &shop.charmRangeText};
    for (int i = 0; i < 3; ++i) {
        // Three columns of 320 fill the line's width of 960, with centres at -320, 0 and 320.
        GameObject* stat = ui::Element(names[i], line, {-320.0f + 320.0f * static_cast<float>(i), 0}, {320, 60});
        // The value is right aligned and ends at -100 + 55 = -45; the caption is left aligned and
        // starts at 65 - 95 = -30. The two meet with a gap of 15, however long the number is.
        engine::Text* value = ui::Label("Value", stat, "", {-100, 0}, {110, 60}, 36);
        value->alignment = engine::TextAnchor::MiddleRight;
        *values[i] = value;
        engine::Text* caption = ui::LocalLabel("Caption", stat, keys[i], captions[i], {65, 0}, {190, 60}, 30);
        caption->alignment = engine::TextAnchor::MiddleLeft;
    }
}

// The buy and video buttons have the same rect, so at most one should be visible; both start
// hidden and are handed to the manager to switch. An x of 290 centres the width of 500 on the
// page: 290 + 500 + 290 = 1080.
void AddSharedButtons(ShopManager& shop, GameObject* page) {
    GameObject* buy = ui::Place("BuyButton", page, kPage, 290, 1590, 500, 150);
    buy->AddComponent<engine::Image>()->SetColor(Color(0.2f, 0.7f, 0.3f, 1));
    auto* buyButton = buy->AddComponent<engine::Button>();
    ui::LocalLabel("Label", buy, "Shop_Buy", "BUY", {0, 30}, {480, 70}, 48);
    shop.moneyText = ui::Label("Price", buy, "0", {0, -35}, {480, 60}, 40);
    buyButton->onClick.Add(&shop, &ShopManager::ClickBuyButton);
    shop._normalBuyButton = Hidden(buy);

    GameObject* video = ui::Place("VideoButton", page, kPage, 290, 1590, 500, 150);
    video->AddComponent<engine::Image>()->SetColor(Color(0.55f, 0.3f, 0.85f, 1));
    auto* videoButton = video->AddComponent<engine::Button>();
    ui::LocalLabel("Label", video, "Shop_Free", "FREE", {0, 0}, {480, 120}, 52);
    videoButton->onClick.Add(&shop, &ShopManager::ClickRewardedButton);
    GameObject* badge = ui::Element("SkipBadge", video, {200, 60}, {140, 60});
    badge->AddComponent<engine::Image>()->SetColor(Color(0.1f, 0.1f, 0.15f, 0.9f));
    badge->GetComponent<engine::Image>()->raycastTarget = false;
    // The component sits on the video button, not on the badge it controls, so hiding the badge
    // leaves the component's own object active.
    auto* skip = video->AddComponent<SkipItUi>();
    skip->panel = badge;
    skip->countText = ui::Label("Count", badge, "x0", {0, 0}, {130, 56}, 32);
    skip->skipType = SkipType::Skin;
    shop._skipItUi = skip;
    shop._rwBuyButton = Hidden(video);
}

// One coloured primitive of a pet's look, placed in the slot's local space. Cylinders stand along
// y, so barrels and cannons pass {90, 0, 0} to lie along z, and their y scale then sets the
// length.
void Part(GameObject& parent, const std::string& name, engine::PrimitiveType type, const Vector3& pos, const Vector3& scale,
          const Color& c, const Vector3& euler = {0, 0, 0}) {
    GameObject* go = Child(parent, name, pos);
    go->transform()->SetLocalScale(scale);
    go->transform()->SetLocalEulerAngles(euler);
    engine::AddPrimitive(*go, type, FlatMaterial(c));
}

// A preview look per pet id, as the run's pets look.
void BuildPetLook(GameObject& slot, const std::string& id) {
    using P = engine::PrimitiveType;
    // The id has to match exactly, including case; an unknown one adds no parts and leaves the
    // slot empty. A new pet therefore needs a branch here to be seen in the preview.
    const Color grey(0.55f, 0.57f, 0.6f, 1), dark(0.25f, 0.27f, 0.3f, 1);
    if (id == "Tank") {
        const Color green(0.2f, 0.35f, 0.18f, 1);
        Part(slot, "Hull", P::Cube, {0, 0.2f, 0}, {0.8f, 0.35f, 1.1f}, green);
        Part(slot, "Turret", P::Cylinder, {0, 0.45f, 0}, {0.45f, 0.1f, 0.45f}, green);
        Part(slot, "Barrel", P::Cylinder, {0, 0.45f, 0.5f}, {0.1f, 0.3f, 0.1f}, dark, {90, 0, 0});
    } else if (id == "Drone") {
        Part(slot, "Disc", P::Cylinder, {0, 0.5f, 0}, {0.8f, 0.08f, 0.8f}, grey);
        // The bits of k choose the corner: even k goes to +x and odd to -x, while 0 and 1 go to +z
        // and 2 and 3 to -z. That gives each of the four corners one rotor.
        for (int k = 0; k < 4; ++k) {
            const float x = k % 2 == 0 ? 0.45f : -0.45f, z = k < 2 ? 0.45f : -0.45f;
            Part(slot, "Rotor" + std::to_string(k), P::Cylinder, {x, 0.58f, z}, {0.3f, 0.02f, 0.3f}, dark);
        }
    } else if (id == "Robot") {
        Part(slot, "Body", P::Capsule, {0, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, Color(0.92f, 0.92f, 0.95f, 1));
        Part(slot, "CannonL", P::Cylinder, {-0.35f, 0.5f, 0.2f}, {0.1f, 0.25f, 0.1f}, dark, {90, 0, 0});
        Part(slot, "CannonR", P::Cylinder, {0.35f, 0.5f, 0.2f}, {0.1f, 0.25f, 0.1f}, dark, {90, 0, 0});
    } else if (id == "Turret") {
        Part(slot, "Base", P::Cylinder, {0, 0.3f, 0}, {0.6f, 0.3f, 0.6f}, grey);
        Part(slot, "Barrel", P::Cylinder, {0, 0.55f, 0.6f}, {0.1f, 0.6f, 0.1f}, dark, {90, 0, 0});
    } else if (id == "Mech") {
        Part(slot, "Box", P::Cube, {0, 0.8f, 0}, {0.7f, 0.5f, 0.6f}, Color(0.45f, 0.5f, 0.62f, 1));
        Part(slot, "LegL", P::Cube, {-0.22f, 0.3f, 0}, {0.15f, 0.6f, 0.15f}, dark);
        Part(slot, "LegR", P::Cube, {0.22f, 0.3f, 0}, {0.15f, 0.6f, 0.15f}, dark);
    }
}

// The holder starts inactive and so do the models put in it. A model shows only when both its
// holder and the model itself are active.
GameObject* Holder(GameObject& root, const std::string& name) {
    GameObject* h = Child(root, name);
    h->SetActive(false);
    return h;
}

}  // namespace

// Works without the UI page: it returns the stage's root, with every model registered in the
// controller on that root. Each array is filled in index order, so an entry's position is its
// weapon, charm or pet number.
GameObject* AddShopPreview() {
    GameObject* root = GameObject::Create("ShopPreview");
    root->transform()->SetPosition(kPreviewAt);
    auto* c = root->AddComponent<ShopCameraController>();

    GameObject* camGo = Child(*root, "ShopCamera", {0, 0, -6});
    auto* cam = camGo->AddComponent<engine::Camera>();
    // Draws after cameras of lower depth, so the window lies over their picture.
    cam->depth = 3;
    // A part of the screen, counted from the bottom left. On a screen 1920 high it spans 0.53 to
    // 0.88 of the height, or about 230 to 902 from the top, which fits the gap the page leaves
    // between its two bands. Changing one means changing the other.
    cam->rect = engine::Rect(0.05f, 0.53f, 0.9f, 0.35f);
    cam->clearFlags = engine::CameraClearFlags::SolidColor;
    cam->backgroundColor = kSlate;
    c->_camera = camGo;

    GameObject* weapons = Holder(*root, "Weapons");
    GameObject* full = Holder(*root, "WeaponsFull");
    // Each weapon is built twice, with the last argument false and then true, and stored in two
    // arrays under the same index. Only the first version gets a Rotator; the full one keeps a
    // fixed pose.
    for (int w = 0; w < WeaponDefinitions::Count; ++w) {
        GameObject* preview = Child(*weapons, "PreviewWeapon" + std::to_string(w));
        BuildPreviewWeapon(*preview, w, false);
        preview->transform()->SetLocalScale({2.5f, 2.5f, 2.5f});
        // The same default angles the Rotator class defines, so the model starts in the class's
        // own default pose.
        preview->transform()->SetLocalEulerAngles(Rotator::kDefaultEuler);
        auto* rot = preview->AddComponent<Rotator>();
        rot->_offset = {0, 1, 0};
        rot->_speed = 20;
        rot->limitControl = true;
        rot->RotateToDefault = true;
        preview->SetActive(false);
        c->_weaponArray.emplace_back(preview);

        GameObject* fullWeapon = Child(*full, "WeaponFull" + std::to_string(w));
        BuildPreviewWeapon(*fullWeapon, w, true);
        fullWeapon->transform()->SetLocalScale({2.5f, 2.5f, 2.5f});
        fullWeapon->transform()->SetLocalEulerAngles(Rotator::kDefaultEuler);
        fullWeapon->SetActive(false);
        c->_weaponFullArray.emplace_back(fullWeapon);
    }
    c->_weaponParent = weapons;
    c->_weaponFullParent = full;
    GameObject* charms = Holder(*root, "Charms");
    // Counts the charms themselves, without the empty choice, so entry p belongs to charm button p
    // + 1.
    for (int p = 0; p < CharmCatalog::Count; ++p) {
        GameObject* slot = Child(*charms, "Charm" + std::to_string(p));
        slot->transform()->SetLocalScale({3, 3, 3});
        BuildCharmModel(*slot, p);
        slot->SetActive(false);
        c->_charmArray.emplace_back(slot);
    }
    c->_charmParent = charms;
    // The pets' looks without their logic.
    GameObject* pets = Holder(*root, "Pets");
    for (int i = 0; i < PetDefinitions::Count; ++i) {
        GameObject* slot = Child(*pets, "Pet" + std::to_string(i));
        slot->transform()->SetLocalScale({2, 2, 2});
        // The barrels and cannons point along +z, away from the camera at z -6. A turn of 210
        // degrees is 180 plus 30: the front comes round to the camera (cos 210 is about -0.87) and
        // stands slightly to one side.
        slot->transform()->SetLocalEulerAngles({0, 210, 0});
        // A pet without data still leaves an empty slot in the array, so later pets keep their
        // index.
        if (const PetData* pet = PetDefinitions::Get(i)) BuildPetLook(*slot, pet->id);
        slot->SetActive(false);
        c->_petArray.emplace_back(slot);
    }
    c->_petParent = pets;

    GameObject* blue = BuildBurst(*root, "BlueParticle", Color(0.25f, 0.55f, 1, 1), 40, 0.15f, 4.0f);
    blue->SetActive(false);
    c->blueParticle = blue;
    return root;
}

void AddSkinShop(GameObject* canvas) {
    if (!canvas) {
        engine::Debug::LogWarning("AddSkinShop: no hub canvas; no cosmetic shop");
        return;
    }
    // Moved to the bar's sibling index below, just as the shop screen was before it. The order
    // becomes Shop, SkinShop, BottomBar, so this page draws over the shop and the bar over both.
    GameObject* page = ui::Place("SkinShop", canvas, kScreen, 0, 0, 1080, kPageH);
    // Under the bottom bar, which keeps its clicks below the page.
    if (engine::Transform* bar = canvas->transform()->Find("BottomBar"))
        page->transform()->SetSiblingIndex(bar->GetSiblingIndex());
    // The preview window (y 230-900) stays open: no background there, so its presses reach the
    // preview's rotators.
    GameObject* top = ui::Place("TopBand", page, kPage, 0, 0, 1080, 230);
    top->AddComponent<engine::Image>()->SetColor(Color(0.08f, 0.1f, 0.18f, 1));
    GameObject* lower = ui::Place("LowerBand", page, kPage, 0, 900, 1080, kPageH - 900);
    lower->AddComponent<engine::Image>()->SetColor(Color(0.08f, 0.1f, 0.18f, 1));

    // Has to exist before the helpers run, since each of them writes into its fields and arrays.
    auto* shop = page->AddComponent<ShopManager>();
    UIManager* hub = canvas->GetComponent<UIManager>();

    engine::Button* toShop = TextButton("ToShopButton", page, 40, 60, 260, 110, Color(0.25f, 0.3f, 0.45f, 1), "Shop_Shop",
                                        "SHOP", 44);
    engine::Button* toSkins = TextButton("ToSkinsButton", page, 320, 60, 260, 110, Color(0.95f, 0.6f, 0.15f, 1),
                                         "Shop_Skins", "SKINS", 44);
    shop->toShopButton = toShop;
    shop->toShopOtherButton = toSkins;
    toShop->onClick.Add(shop, &ShopManager::ClickToShop);
    engine::Button* exit = TextButton("ExitButton", page, 940, 60, 100, 110, Color(0.7f, 0.2f, 0.2f, 1), "", "X", 60);
    exit->onClick.Add(shop, &ShopManager::ExitButton);

    AddStatLine(*shop, page);
    AddTabs(*shop, page);
    // The three lists share one rect, so two of them are hidden right after filling. The skins
    // list stays active and supplies the first _scrollRect, in step with the tab that starts open.
    GameObject* skins = List(page);
    AddSkinButtons(*shop, skins);
    shop->_skinParent = skins;
    shop->_scrollRect = skins->GetComponent<ShopListScroll>();
    GameObject* charms = List(page);
    AddCharmButtons(*shop, charms);
    charms->SetActive(false);
    shop->_charmParent = charms;
    GameObject* pets = List(page);
    AddPetButtons(*shop, pets);
    pets->SetActive(false);
    shop->_petParent = pets;
    AddSharedButtons(*shop, page);
    page->SetActive(false);

    // The shop screen's "SKINS" button: its menu hides and this page opens, the bar on Skins.
    IAPUiManager* iap = nullptr;
    // Finds the shop screen by the name AddShopScreen gives its root. If it, its manager or the
    // button is missing, the page is complete but the SKINS button doesn't open it.
    if (engine::Transform* t = canvas->transform()->Find("Shop")) iap = t->gameObject()->GetComponent<IAPUiManager>();
    engine::Button* other = iap ? iap->toShopOtherButton.get() : nullptr;
    if (!other) {
        engine::Debug::LogWarning("AddSkinShop: no shop screen; its SKINS button is not bound");
        return;
    }
    // The click can outlive this call, so it holds Refs instead of raw pointers. Each one is
    // tested on its own: if the shop's manager is gone, for example, the page still opens and the
    // bar is still updated.
    engine::Ref<GameObject> pageRef(page);
    engine::Ref<IAPUiManager> iapRef(iap);
    engine::Ref<UIManager> hubRef(hub);
    other->onClick.Add(other, [pageRef, iapRef, hubRef] {
        if (IAPUiManager* s = iapRef.get())
            if (engine::GameObject* menu = s->iapShopMenu.get()) menu->SetActive(false);
        if (GameObject* p = pageRef.get()) p->SetActive(true);
        UIManager* h = hubRef.get();
        // The hub's own bar comes first; without a hub, or with none set on it, the shared
        // Instance is used. If that is empty too, only the bar update is skipped.
        BottomBarMenu* bar = h && h->bottomBar ? h->bottomBar.get() : BottomBarMenu::Instance.get();
        if (bar) bar->UpdateBar(MenuType::Skins);
    });
}

}  // namespace scenes
