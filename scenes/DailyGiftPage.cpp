/*
 * Builds the daily gift page on the hub's canvas and wires it to a DailyRewardController. The
 * hub's three icons are dressed first, which gives the gift box the button that is bound at the
 * very end to open the page. In between, the panel, tiles and buttons are created and handed to
 * the controller, which is also given its reward tables for seven days. Layout numbers are
 * top-left corners and sizes within a parent, so a parent's size is repeated wherever a child is
 * placed.
 */
#include "scenes/DailyGiftPage.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "frame/UIManager.h"
#include "rewards/DailyRewardController.h"
#include "rewards/IAPUiManager.h"
#include "scenes/SceneUi.h"

namespace scenes {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

const Vector2 kScreen{1080, 1920};

// Taps pass through by default, so a decoration laid over a button does not block it.
engine::Image* Shape(const std::string& name, GameObject* parent, Vector2 parentSize, float x, float y, float w, float h,
                     const Color& c, bool raycast = false) {
    GameObject* go = ui::Place(name, parent, parentSize, x, y, w, h);
    auto* img = go->AddComponent<engine::Image>();
    img->SetColor(c);
    img->raycastTarget = raycast;
    return img;
}

// The centre of a box given by its top-left corner and size inside a parent of size ps.
Vector2 At(Vector2 ps, float x, float y, float w, float h) { return {x + w / 2 - ps.x / 2, ps.y / 2 - y - h / 2}; }

// A gift tile: its picture, name and amount; no shop item behind it.
ProductPanel* Tile(const std::string& name, GameObject* tiles, float x, const Color& picture) {
    const Vector2 size{360, 480};
    // The 800 x 480 repeats the size of the "Tiles" strip made in AddDailyGiftPage; change both
    // together.
    GameObject* go = ui::Place(name, tiles, {800, 480}, x, 0, size.x, size.y);
    go->AddComponent<engine::Image>()->SetColor(Color(0.2f, 0.26f, 0.42f, 1));
    go->GetComponent<engine::Image>()->raycastTarget = false;
    auto* tile = go->AddComponent<ProductPanel>();
    tile->skipRefresh = true;
    tile->iAPImage = Shape("Picture", go, size, 80, 40, 200, 200, picture);
    // Labels take a centre, so At converts the corner: x = 10 + 170 - 180 = 0 and y = 240 - 270 -
    // 40 = -70.
    tile->iApNameText = ui::Label("Name", go, "", At(size, 10, 270, 340, 80), {340, 80}, 44);
    tile->iApCountAmountText = ui::Label("Amount", go, "", At(size, 10, 360, 340, 90), {340, 90}, 60);
    return tile;
}

// Places a sibling of `slot` by its top-left corner and size relative to the slot's own corner.
void PlaceBy(GameObject* go, GameObject* slot, float x, float y, float w, float h) {
    // The result is right only if both objects share a parent and the same anchors, since the
    // slot's anchored position is used as the base.
    auto* rt = go->GetComponent<engine::RectTransform>();
    auto* at = slot->GetComponent<engine::RectTransform>();
    if (!rt || !at) return;
    rt->SetSizeDelta({w, h});
    rt->SetAnchoredPosition(at->anchoredPosition() + At(at->sizeDelta(), x, y, w, h));
}

}  // namespace

void DressDailyGiftIcons(UIManager* hub) {
    GameObject* box = hub->dailyIcon.get();
    GameObject* ring = hub->dailyIconPacks.get();
    GameObject* ribbon = hub->dailyIconSpecial.get();
    if (!box || !ring || !ribbon) return;
    const Vector2 slot{150, 130};
    // Sibling order draws the ring behind the box and the ribbon on it; neither takes a tap.
    ring->transform()->SetSiblingIndex(box->transform()->GetSiblingIndex());
    ribbon->transform()->SetSiblingIndex(box->transform()->GetSiblingIndex() + 1);
    // For a 150 x 130 slot this gives the offset {0, 0}: the ring is centred on the box and stands
    // out by 20 on each side.
    PlaceBy(ring, box, -20, -20, 190, 170);
    auto* glow = ring->AddComponent<engine::Image>();
    glow->SetColor(Color(1, 0.85f, 0.3f, 0.45f));
    glow->raycastTarget = false;

    box->AddComponent<engine::Image>()->SetColor(Color(0.85f, 0.2f, 0.3f, 1));
    box->AddComponent<engine::Button>();
    Shape("BandV", box, slot, 60, 0, 30, 130, Color(1, 0.85f, 0.25f, 1));
    Shape("BandH", box, slot, 0, 45, 150, 30, Color(1, 0.85f, 0.25f, 1));
    Shape("Bow", box, slot, 50, -25, 50, 35, Color(1, 0.85f, 0.25f, 1));

    // The ribbon ends at 92 + 46 = 138, so it hangs 8 below a slot 130 high.
    PlaceBy(ribbon, box, 5, 92, 140, 46);
    auto* band = ribbon->AddComponent<engine::Image>();
    band->SetColor(Color(0.2f, 0.7f, 0.3f, 1));
    band->raycastTarget = false;
    ui::Label("Label", ribbon, "FREE", {0, 0}, {140, 46}, 30);
}

GameObject* AddDailyGiftPage(UIManager* hub, GameObject* canvas) {
    GameObject* page = ui::Element("DailyGiftPage", canvas, {0, 0}, kScreen);
    page->AddComponent<engine::Image>()->SetColor(Color(0, 0, 0, 0.7f));
    page->SetActive(false);
    auto* gift = page->AddComponent<DailyRewardController>();
    // Must come before the lookup of the box's button below. If an icon is missing it returns
    // early and adds no button.
    DressDailyGiftIcons(hub);

    Shape("Panel", page, kScreen, 90, 460, 900, 1000, Color(0.12f, 0.16f, 0.3f, 1));
    gift->headerText =
        ui::LocalLabel("Header", page, "DailyGift_Title", "DAILY GIFT", At(kScreen, 90, 490, 900, 110), {900, 110}, 80);

    // The strip leaves 140 on each side of the screen; its tiles at 20 and 420 leave margins of 20
    // and a gap of 40.
    GameObject* tiles = ui::Place("Tiles", page, kScreen, 140, 620, 800, 480);
    // The order fixes the indices: coins are panel 0, the box is panel 1.
    gift->productPanels.push_back(Tile("Coins", tiles, 20, Color(1, 0.85f, 0.1f, 1)));
    gift->productPanels.push_back(Tile("Box", tiles, 420, Color(0.6f, 0.6f, 0.62f, 1)));

    GameObject* take = ui::Place("TakeButton", page, kScreen, 240, 1140, 600, 150);
    take->AddComponent<engine::Image>()->SetColor(Color(0.2f, 0.7f, 0.3f, 1));
    gift->buyButton = take->AddComponent<engine::Button>();
    gift->buyButton->onClick.Add(gift, &DailyRewardController::TakeGift);
    engine::Text* label = ui::Label("Label", take, "", {0, 0}, {560, 140}, 52);
    label->enableAutoSizing = true;
    label->fontSizeMin = 24;
    label->fontSizeMax = 52;
    gift->buttonText = label;
    // The dot reaches 565 + 50 = 615 across and starts at -15, so it overhangs the button's top
    // right corner by 15.
    gift->dailyReadyIcon = Shape("ReadyDot", take, {600, 150}, 565, -15, 50, 50, Color(0.95f, 0.15f, 0.15f, 1));

    GameObject* close = ui::Place("CloseButton", page, kScreen, 360, 1320, 360, 110);
    close->AddComponent<engine::Image>()->SetColor(Color(0.85f, 0.3f, 0.25f, 1));
    close->AddComponent<engine::Button>()->onClick.Add(gift, &DailyRewardController::Close);
    ui::LocalLabel("Label", close, "DailyGift_Close", "CLOSE", {0, 0}, {360, 110}, 44);

    gift->hour = 24;
    gift->minute = 0;
    gift->second = 0;
    // The day tables run in parallel and need equal lengths: index 2 stands for 200 coins, box
    // level 2 and "coins_small".
    gift->coinByDay = {100, 150, 200, 300, 400, 500, 1000};
    gift->mergeLevelByDay = {1, 2, 2, 3, 3, 4, 5};
    gift->moneySprite = {"coins_small", "coins_small", "coins_small", "coins_medium",
                         "coins_medium", "coins_medium", "coins_large"};
    // Derived from the levels so that the two cannot disagree: 1, 2, 2 gives box_L1, box_L2,
    // box_L2.
    for (int level : gift->mergeLevelByDay) gift->mergeSprite.push_back("box_L" + std::to_string(level));

    if (engine::GameObject* icon = hub->dailyIcon.get())
        if (auto* b = icon->GetComponent<engine::Button>()) b->onClick.Add(gift, &DailyRewardController::Open);
    hub->dailyRewardController = gift;
    return page;
}

}  // namespace scenes
