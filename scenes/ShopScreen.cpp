/*
 * Builds the shop screen under the hub canvas, and separately the object that carries the
 * IAPManager. AddShopScreen puts one IAPUiManager on the screen's root; the helpers hand it their
 * tabs, pages and overlays, so it is the state they share. ItemPanel turns a product id into a
 * panel with tiles and a buy button. Clicks run from a tab to the manager's ChangeMenuState and
 * from a buy button to its own panel. The menu, its pages and the overlays are left hidden.
 * AddSkinShop looks this screen up on the canvas, so it has to be built first.
 */
#include "scenes/ShopScreen.h"

#include <string>
#include <vector>

#include "ads/SkipItUi.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "frame/UIManager.h"
#include "rewards/IAPManager.h"
#include "rewards/IAPUiManager.h"
#include "rewards/ShopItems.h"
#include "scenes/SceneUi.h"
#include "weapons/PurchasableItemSO.h"
#include "weapons/WeaponDefinitions.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using Kind = PurchasableItemSO::PurchasableType;

// The parent size given to Place, which measures x and y from the parent's top left corner.
// Element instead takes an offset from the parent's centre, with y pointing up.
constexpr Vector2 kScreen{1080, 1920};
constexpr float kPanelW = 900, kPanelH = 300, kPanelGap = 30;

// An empty key gives a fixed label, any other key a localized one. The label is no raycast target,
// so a press lands on the image that carries the button. parentSize has to match the parent's real
// size, or the button is placed wrongly.
engine::Button* TextButton(const std::string& name, GameObject* parent, Vector2 parentSize, float x, float y, float w,
                           float h, const Color& c, const std::string& key, const std::string& label, int fontSize) {
    GameObject* go = ui::Place(name, parent, parentSize, x, y, w, h);
    go->AddComponent<engine::Image>()->SetColor(c);
    auto* b = go->AddComponent<engine::Button>();
    if (key.empty()) ui::Label("Label", go, label, {0, 0}, {w - 10, h - 10}, fontSize)->raycastTarget = false;
    else ui::LocalLabel("Label", go, key, label, {0, 0}, {w - 10, h - 10}, fontSize)->raycastTarget = false;
    return b;
}

// A kind without a case of its own gets the grey default, so every kind yields a usable colour.
Color KindTint(Kind k) {
    switch (k) {
        case Kind::Money: return {0.95f, 0.78f, 0.2f, 1};
        case Kind::NoAd: return {0.85f, 0.3f, 0.3f, 1};
        case Kind::DualGun: return {0.55f, 0.4f, 0.9f, 1};
        case Kind::BattlePass: return {0.95f, 0.65f, 0.15f, 1};
        case Kind::SkipRv: return {0.3f, 0.7f, 0.9f, 1};
        default: return {0.6f, 0.65f, 0.7f, 1};
    }
}

// Tiles share a strip 560 wide, centred on x -170. With one tile w is 560 and x is -170; with two,
// w is 280 and the centres are -310 and -30. The strip thus runs from -450, the panel's left edge,
// to 110, which leaves 60 before the buy button's left edge at 170. count must be at least 1,
// since it divides the width.
ProductPanel* Tile(GameObject* panel, int i, int count, Kind kind) {
    const float w = 560.0f / static_cast<float>(count);
    const float x = -170 + (static_cast<float>(i) - (static_cast<float>(count) - 1) / 2.0f) * w;
    GameObject* tile = ui::Element("Tile" + std::to_string(i), panel, {x, -10}, {w - 10, 200});
    auto* p = tile->AddComponent<ProductPanel>();
    GameObject* pic = ui::Element("Picture", tile, {0, 30}, {100, 100});
    p->iAPImage = pic->AddComponent<engine::Image>();
    p->iAPImage->SetColor(KindTint(kind));
    p->iAPImage->raycastTarget = false;
    p->iApNameText = ui::Label("Name", tile, "", {0, -45}, {w - 20, 40}, 28);
    p->iApCountAmountText = ui::Label("Amount", tile, "", {0, -85}, {w - 20, 40}, 30);
    p->skipRefresh = true;
    tile->SetActive(false);
    return p;
}

// One panel named by its item's id; null (logged by the catalog) when the item has no file.
IAPUiPanel* ItemPanel(GameObject* page, const std::string& productID, float y) {
    // Callers place rows by index, so a null return leaves an empty row and doesn't move the
    // others up.
    PurchasableItemSO* item = ShopItems::Get(productID);
    if (!item) return nullptr;
    GameObject* go = ui::Element(productID, page, {0, y}, {kPanelW, kPanelH});
    go->AddComponent<engine::Image>()->SetColor(Color(0.16f, 0.2f, 0.32f, 1));
    auto* panel = go->AddComponent<IAPUiPanel>();
    panel->purchasableItemSo = item;
    panel->noUpdateAfterCreate = true;
    panel->offerHeaderText = ui::Label("Header", go, item->OfferHeader(), {-170, 115}, {540, 50}, 36);
    // A bundle gets one tile for each of its items, and one tile even when its list is empty,
    // which also keeps Tile's division valid. Any other kind has exactly one tile.
    const int tiles = item->purchasableType == Kind::Bundle ? std::max<int>(1, static_cast<int>(item->bundleItems.size())) : 1;
    const Kind tileKind = item->purchasableType == Kind::Bundle ? Kind::Money : item->purchasableType;
    for (int i = 0; i < tiles; ++i) {
        Kind k = tileKind;
        // A bundle's tile takes the tint of the item it stands for; when that item isn't found, it
        // keeps the Money tint chosen above.
        if (item->purchasableType == Kind::Bundle && static_cast<std::size_t>(i) < item->bundleItems.size())
            if (PurchasableItemSO* part = ShopItems::Get(item->bundleItems[static_cast<std::size_t>(i)])) k = part->purchasableType;
        panel->productPanels.emplace_back(Tile(go, i, tiles, k));
    }
    GameObject* buy = ui::Element("BuyButton", go, {300, -20}, {260, 130});
    buy->AddComponent<engine::Image>()->SetColor(Color(0.2f, 0.7f, 0.3f, 1));
    panel->buyButton = buy->AddComponent<engine::Button>();
    panel->buyButton->onClick.Add(panel, &IAPUiPanel::PurchaseButtonClicked);
    panel->buyButtonText = ui::Label("Label", buy, "", {0, 0}, {250, 120}, 40);
    panel->buyButtonText->raycastTarget = false;
    return panel;
}

// Row centres are 330 apart, going down. With the top of 530 used by AddPages, rows 0 to 3 lie at
// 530, 200, -130 and -460; the last one ends at -610, inside the page's lower edge at -700.
float RowY(int row, float top) { return top - static_cast<float>(row) * (kPanelH + kPanelGap); }

// Each page fills the same rect and starts hidden, so showing two at once would stack them.
GameObject* Page(const std::string& name, GameObject* pages) {
    GameObject* page = ui::Element(name, pages, {0, 0}, {1080, 1400});
    page->SetActive(false);
    return page;
}

void AddTabs(IAPUiManager& shop, GameObject* menu) {
    GameObject* tabs = ui::Place("Tabs", menu, kScreen, 0, 220, 1080, 130);
    const char* names[3] = {"Bundles", "Weapons", "Money"};
    const char* keys[3] = {"Shop_Bundles", "Shop_Weapons", "Shop_Coins"};
    const char* labels[3] = {"BUNDLES", "WEAPONS", "COINS"};
    // The state passed to ChangeMenuState isn't the tab's index: tabs 0, 1 and 2 send 0, 2 and 3,
    // so no tab sends 1. A change in the order of the tabs has to be made in all four arrays.
    const int states[3] = {0, 2, 3};
    for (int i = 0; i < 3; ++i) {
        const float x = 40 + 340.0f * static_cast<float>(i);
        engine::Button* tab = TextButton(names[i], tabs, {1080, 130}, x, 10, 320, 110, Color(0.25f, 0.3f, 0.45f, 1),
                                         keys[i], labels[i], 40);
        const int state = states[i];
        // The click holds a Ref and asks it again on each press, so it does nothing once the
        // manager can't be reached.
        engine::Ref<IAPUiManager> owner(&shop);
        tab->onClick.Add(&shop, [owner, state] {
            if (IAPUiManager* s = owner.get()) s->ChangeMenuState(state);
        });
        // The selected look has the same rect as its tab and comes later among the siblings, so it
        // covers the tab while shown.
        GameObject* selected = ui::Place(std::string(names[i]) + "Selected", tabs, {1080, 130}, x, 10, 320, 110);
        selected->AddComponent<engine::Image>()->SetColor(Color(0.95f, 0.6f, 0.15f, 1));
        ui::LocalLabel("Label", selected, keys[i], labels[i], {0, 0}, {310, 100}, 40)->raycastTarget = false;
        selected->SetActive(false);
        // Both lists are filled in the same pass: one index means the same tab in each, and that
        // pairing has to stay.
        shop.enabledButtons.emplace_back(tab->gameObject());
        shop.disabledButtons.emplace_back(selected);
    }
}

void AddPages(IAPUiManager& shop, GameObject* menu, ImageHoverController& hover) {
    GameObject* pages = ui::Place("Pages", menu, kScreen, 0, 370, 1080, 1400);
    // Half the page height, less half a panel and a margin of 20: 700 - 150 - 20 = 530, the centre
    // of the first row.
    const float top = 700 - kPanelH / 2 - 20;

    GameObject* bundles = Page("Bundles", pages);
    const char* bundleIds[4] = {"starter_bundle", "pro_bundle", "no_ads", "no_ads_24h"};
    // Only real bundles join the hover animation. The test reads the item's kind, not its id, so
    // the no-ads panels stay still unless their items are bundles.
    for (int i = 0; i < 4; ++i)
        if (IAPUiPanel* p = ItemPanel(bundles, bundleIds[i], RowY(i, top)))
            if (p->purchasableItemSo->purchasableType == Kind::Bundle) hover.panels.emplace_back(p);
    shop.bundlesMenu = bundles;

    // Nothing grants the video tickets, so the page holds only its badge.
    GameObject* skip = Page("SkipIt", pages);
    GameObject* badge = ui::Element("SkipBadge", skip, {0, 400}, {300, 100});
    badge->AddComponent<engine::Image>()->SetColor(Color(0.1f, 0.1f, 0.15f, 0.9f));
    auto* skipUi = skip->AddComponent<SkipItUi>();
    skipUi->panel = badge;
    skipUi->countText = ui::Label("Count", badge, "x0", {0, 0}, {280, 90}, 40);
    skipUi->skipType = SkipType::None;
    skipUi->doNotCloseWhenZero = true;
    shop.skipItMenu = skip;

    GameObject* weapons = Page("Weapons", pages);
    GameObject* viewport = ui::Element("Viewport", weapons, {0, 0}, {1080, 1400});
    // Almost clear, but still a graphic, so a drag that starts between two panels has something to
    // hit.
    viewport->AddComponent<engine::Image>()->SetColor(Color(0, 0, 0, 0.01f));
    // The dual weapon comes first, then weapons from 1 up; weapon 0 is never listed. A weapon
    // without an item is dropped here, before the height is computed, and so takes no row.
    std::vector<std::string> ids{"dual_weapon"};
    for (int w = 1; w < WeaponDefinitions::Count; ++w)
        if (PurchasableItemSO* item = WeaponDefinitions::Item(w)) ids.push_back(item->productID);
    // One gap above each panel and one below the last. Five ids give 5 * 330 + 30 = 1680; the
    // content's centre is then at 700 - 840 = -140, which puts its top edge level with the
    // viewport's. The first panel's centre lies at 840 - 30 - 150 = 660 within the content.
    const float contentH = static_cast<float>(ids.size()) * (kPanelH + kPanelGap) + kPanelGap;
    GameObject* content = ui::Element("Content", viewport, {0, 700 - contentH / 2}, {1080, contentH});
    for (std::size_t i = 0; i < ids.size(); ++i)
        ItemPanel(content, ids[i], contentH / 2 - kPanelGap - kPanelH / 2 - static_cast<float>(i) * (kPanelH + kPanelGap));
    auto* scroll = weapons->AddComponent<engine::ScrollRect>();
    scroll->viewport = viewport->GetComponent<engine::RectTransform>();
    scroll->content = content->GetComponent<engine::RectTransform>();
    scroll->horizontal = false;
    shop.weaponsMenu = weapons;

    GameObject* money = Page("Money", pages);
    for (int i = 0; i < 3; ++i) ItemPanel(money, "money_pack_" + std::to_string(i + 1), RowY(i, top));
    shop.moneyMenu = money;
}

}  // namespace

void AddShopScreen(GameObject* canvas) {
    if (!canvas) {
        engine::Debug::LogWarning("AddShopScreen: no hub canvas; no shop screen");
        return;
    }
    // Appended last, then moved to the bar's sibling index, which pushes the bar one place later
    // so that it draws over the shop. Without a bar the shop stays last. The name "Shop" is what
    // AddSkinShop searches for.
    GameObject* root = ui::Element("Shop", canvas, {0, 0}, kScreen);
    root->GetComponent<engine::RectTransform>()->Stretch();
    if (engine::Transform* bar = canvas->transform()->Find("BottomBar"))
        root->transform()->SetSiblingIndex(bar->GetSiblingIndex());
    auto* shop = root->AddComponent<IAPUiManager>();
    shop->noAdsDefault = ShopItems::Get("no_ads");
    shop->noAdsTimed = ShopItems::Get("no_ads_24h");

    GameObject* menu = ui::Element("Menu", root, {0, 0}, kScreen);
    menu->AddComponent<engine::Image>()->SetColor(Color(0.08f, 0.1f, 0.18f, 1));
    shop->iapShopMenu = menu;
    UIManager* hub = canvas->GetComponent<UIManager>();
    engine::Button* toShop = TextButton("ToShopButton", menu, kScreen, 40, 60, 260, 120, Color(0.95f, 0.6f, 0.15f, 1),
                                        "Home_Shop", "SHOP", 44);
    engine::Button* toSkins = TextButton("ToSkinsButton", menu, kScreen, 320, 60, 260, 120, Color(0.25f, 0.3f, 0.45f, 1),
                                         "", "SKINS", 44);
    shop->toShopButton = toShop;
    // AddSkinShop reaches the SKINS button through this field and leaves it unbound when the field
    // is empty.
    shop->toShopOtherButton = toSkins;
    // The cosmetic shop's builder binds this button to its page.
    engine::Button* exit = TextButton("ExitButton", menu, kScreen, 930, 60, 110, 110, Color(0.7f, 0.2f, 0.2f, 1), "", "X", 60);
    exit->onClick.Add(shop, &IAPUiManager::OnExitClicked);

    AddTabs(*shop, menu);
    auto* hover = menu->AddComponent<ImageHoverController>();
    // Starts and ends at 0 with its peak halfway, so a repeat joins without a jump.
    hover->heightMoveCurve = engine::AnimationCurve({engine::Keyframe(0, 0), engine::Keyframe(0.5f, 1), engine::Keyframe(1, 0)});
    hover->speed = 1.2f;
    hover->heightMultiplier = 12;
    AddPages(*shop, menu, *hover);

    // Created after the pages so that it draws over them. It is no raycast target, so presses pass
    // through to what lies below.
    GameObject* stamp = ui::Element("PurchasedStamp", menu, {0, 200}, {600, 220});
    stamp->AddComponent<engine::Image>()->SetColor(Color(0.2f, 0.75f, 0.3f, 0.95f));
    stamp->GetComponent<engine::Image>()->raycastTarget = false;
    ui::LocalLabel("Label", stamp, "Shop_GotIt", "GOT IT!", {0, 0}, {580, 200}, 80)->raycastTarget = false;
    stamp->SetActive(false);
    shop->purchasedImage = stamp;

    // Last child of the menu, so the dimming covers the stamp, tabs and pages alike.
    GameObject* loading = ui::Element("LoadingImage", menu, {0, 0}, kScreen);
    shop->loadingImage = loading->AddComponent<engine::Image>();
    shop->loadingImage->SetColor(Color(0, 0, 0, 0.5f));
    loading->SetActive(false);
    menu->SetActive(false);

    // A child of the root, not of the menu, so it can be shown while the menu is hidden. Without a
    // UIManager on the canvas it is still built, but no click is bound.
    GameObject* strip = ui::Place("NoAdBannerButton", root, kScreen, 0, 1600, 1080, 90);
    strip->AddComponent<engine::Image>()->SetColor(Color(0.85f, 0.3f, 0.3f, 1));
    ui::LocalLabel("Label", strip, "Shop_RemoveAds", "REMOVE ADS", {0, 0}, {1000, 80}, 44)->raycastTarget = false;
    auto* stripButton = strip->AddComponent<engine::Button>();
    // Opens the shop on its bundles page, where the no-ads items are.
    if (hub) stripButton->onClick.Add(hub, &UIManager::ClickShopButton);
    strip->SetActive(false);
    shop->noAdBannerButton = strip;
}

void AddIAPManager() {
    engine::GameObject::Create("IAPManager")->AddComponent<IAPManager>();
}

}  // namespace scenes
