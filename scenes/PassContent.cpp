/*
 * Builds the battle pass page with its overlays, its home button and three boost indicators, and
 * wires them to their controllers. AddPassAndBoosts puts the BattlePassManager on a holder under
 * the hub's right column, and the helpers fill its fields as they create each part. One
 * BattlePassData load supplies the rows, each with a free and a gold cell. The page hangs from the
 * canvas rather than the holder, so hiding it leaves the manager's object active.
 */
#include "scenes/PassContent.h"

#include <string>

#include "engine/Debug.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIBurst.h"
#include "frame/UIManager.h"
#include "rewards/BattlePassManager.h"
#include "rewards/BoostController.h"
#include "scenes/SceneUi.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

constexpr Vector2 kScreen{1080, 1920};
// The row object itself is 10 lower than this, which leaves a gap between neighbours.
constexpr float kRowHeight = 220;
constexpr float kTopSpacer = 40;

// An image with pointer hits switched off, so a press goes through it to the button image
// underneath.
engine::Image* Decor(const std::string& name, GameObject* parent, Vector2 at, Vector2 size, const Color& c) {
    GameObject* go = ui::Element(name, parent, at, size);
    auto* img = go->AddComponent<engine::Image>();
    img->SetColor(c);
    img->raycastTarget = false;
    return img;
}

engine::Text* Caption(const std::string& name, GameObject* parent, const std::string& text, Vector2 at, Vector2 size, int fs) {
    engine::Text* t = ui::Label(name, parent, text, at, size, fs);
    t->raycastTarget = false;
    return t;
}

// The button's own image is the pointer target, so it is added even when `c` is transparent. With
// an empty key the label is plain text. Either way the child is named "Label", and AddClaimPage
// and AddGoldPassPanel find it by that name.
engine::Button* Button(const std::string& name, GameObject* parent, Vector2 at, Vector2 size, const Color& c,
                       const std::string& key, const std::string& label, int fs) {
    GameObject* go = ui::Element(name, parent, at, size);
    go->AddComponent<engine::Image>()->SetColor(c);
    auto* b = go->AddComponent<engine::Button>();
    if (key.empty()) Caption("Label", go, label, {0, 0}, size, fs);
    else ui::LocalLabel("Label", go, key, label, {0, 0}, size, fs)->raycastTarget = false;
    return b;
}

// The dark back is added first so that it draws underneath. The filled image on top is returned;
// at fill 0 only the back shows.
engine::Image* Bar(GameObject* parent, Vector2 at, Vector2 size, const Color& fill) {
    Decor("BarBack", parent, at, size, Color(0, 0, 0, 0.45f));
    engine::Image* f = Decor("BarFill", parent, at, size, fill);
    f->type = engine::Image::Type::Filled;
    f->fillMethod = engine::Image::FillMethod::Horizontal;
    f->SetFillAmount(0);
    return f;
}

// One tint for each reward type from 0 to 9; a value outside, such as -1 or 10, gets grey instead
// of reading past the table. AddClaimPage indexes its names the same way, so a new type needs an
// entry in both.
Color TypeTint(int type) {
    static const Color tints[10] = {{1, 0.85f, 0.15f, 1}, {0.55f, 0.55f, 0.9f, 1}, {0.3f, 0.75f, 0.4f, 1},
                                    {0.85f, 0.4f, 0.8f, 1},  {0.9f, 0.25f, 0.2f, 1},  {0.95f, 0.85f, 0.2f, 1},
                                    {0.25f, 0.5f, 0.95f, 1}, {0.9f, 0.9f, 0.9f, 1},   {0.5f, 0.8f, 0.9f, 1},
                                    {0.2f, 0.55f, 0.85f, 1}};
    return type >= 0 && type < 10 ? tints[type] : Color(0.7f, 0.7f, 0.7f, 1);
}

// One reward tile, used for both columns. `alt` may be null, and the cell's alternative reward
// then keeps its default.
RewardButton* Cell(const std::string& name, GameObject* row, float x, bool golden, const RewardsScriptable& reward,
                   const RewardsScriptable* alt) {
    GameObject* go = ui::Element(name, row, {x, 0}, {300, 200});
    go->AddComponent<engine::Image>()->SetColor(golden ? Color(0.55f, 0.42f, 0.1f, 1) : Color(0.22f, 0.27f, 0.36f, 1));
    auto* cell = go->AddComponent<RewardButton>();
    cell->GoldenPassReward = golden;
    cell->rewardsScriptable = reward;
    if (alt) cell->rewardsScriptableAlt = *alt;
    cell->rewardImage = Decor("RewardImage", go, {0, 20}, {120, 120}, TypeTint(reward.type));
    cell->rewardDescription = Caption("Desc", go, reward.ItemDesc, {0, -60}, {280, 50}, 38);
    // The four state objects are made in drawing order, with the unlock hint on top. Only the lock
    // is left active, so a new cell looks locked. None of them takes the pointer, so a press
    // reaches ClickButton whatever state is showing.
    GameObject* claim = Decor("Claim", go, {0, 0}, {300, 200}, Color(0.3f, 0.9f, 0.4f, 0.3f))->gameObject();
    Caption("Label", claim, "!", {120, 70}, {40, 40}, 36);
    GameObject* tick = Decor("Tick", go, {110, 70}, {50, 50}, Color(0.2f, 0.8f, 0.3f, 1))->gameObject();
    Caption("Label", tick, "OK", {0, 0}, {50, 50}, 24);
    GameObject* lock = Decor("Lock", go, {0, 0}, {300, 200}, Color(0, 0, 0, 0.45f))->gameObject();
    Caption("Label", lock, "LOCK", {0, -70}, {200, 40}, 28);
    GameObject* clicked = Decor("Clicked", go, {0, 0}, {280, 80}, Color(0.1f, 0.1f, 0.1f, 0.9f))->gameObject();
    ui::LocalLabel("Label", clicked, "PassUnlockGold", "UNLOCK GOLD", {0, 0}, {280, 80}, 30)->raycastTarget = false;
    cell->ClaimGO = claim;
    cell->TickGO = tick;
    cell->LockGO = lock;
    cell->ClickedGO = clicked;
    claim->SetActive(false);
    tick->SetActive(false);
    clicked->SetActive(false);
    go->AddComponent<engine::Button>()->onClick.Add(cell, &RewardButton::ClickButton);
    return cell;
}

// `y` is the row's centre within the content. The badge covers x -460 to -340, the free cell -290
// to 10 and the gold cell 50 to 350. The level text is the plain index, so the first row reads 0.
void AddRow(GameObject* rows, int r, float y, const BattlePassData::Row& data) {
    GameObject* go = ui::Element("Row" + std::to_string(r), rows, {0, y}, {960, kRowHeight - 10});
    auto* row = go->AddComponent<RewardController>();
    GameObject* badge = Decor("Level", go, {-400, 0}, {120, 120}, Color(0.4f, 0.3f, 0.7f, 1))->gameObject();
    row->levelText = Caption("LevelText", badge, std::to_string(r), {0, 0}, {120, 120}, 56);
    // The number is a child of the badge and scales with it; the bar and the current marker belong
    // to the row and keep their size.
    row->ScaleObject = badge->transform();
    engine::Image* bar = Decor("RowBar", go, {-400, -85}, {16, 0}, Color(0.4f, 0.85f, 0.4f, 1));
    bar->GetComponent<engine::RectTransform>()->SetSizeDelta({120, 16});
    bar->type = engine::Image::Type::Filled;
    bar->fillMethod = engine::Image::FillMethod::Horizontal;
    bar->SetFillAmount(0);
    row->fillableImage = bar;
    GameObject* current = Decor("Current", go, {-400, 75}, {140, 20}, Color(1, 0.85f, 0.2f, 1))->gameObject();
    current->SetActive(false);
    row->currentObjects.emplace_back(current);
    RewardButton* free = Cell("FreeCell", go, -140, false, data.free, nullptr);
    RewardButton* gold = Cell("GoldCell", go, 200, true, data.gold, data.hasGoldAlt ? &data.goldAlt : nullptr);
    // Free comes first and gold second; keep this order for code that reads the list by index.
    row->rewardButtons = {engine::Ref<RewardButton>(free), engine::Ref<RewardButton>(gold)};
}

GameObject* AddClaimPage(GameObject* page, BattlePassManager* pass) {
    engine::Image* bg = ui::Panel("ClaimItemPage", page, Color(0.05f, 0.06f, 0.1f, 0.95f));
    GameObject* go = bg->gameObject();
    ui::LocalLabel("Title", go, "PassYouGot", "YOU GOT", {0, 420}, {900, 120}, 90)->raycastTarget = false;
    auto* view = go->AddComponent<RewardPageController>();
    const char* names[10] = {"PassCoins", "PassPieceTicket", "PassPetTicket", "PassSkinTicket", "PassPowerBoost",
                             "PassFireRateBoost", "PassRangeBoost", "PassNoAds", "PassSkipTicket", "PassDualWeaponTime"};
    // All ten pictures share one spot and start hidden. The index ties tint, name and type
    // together: type 3 is Item3 with "PassSkinTicket", at position 3 in both lists.
    for (int t = 0; t < 10; ++t) {
        engine::Image* img = Decor("Item" + std::to_string(t), go, {0, 120}, {260, 260}, TypeTint(t));
        img->gameObject()->SetActive(false);
        view->ImageItems.emplace_back(img->gameObject());
        view->rewardItemTypeClasses.push_back({t, img->gameObject(), names[t]});
    }
    view->RewardName = Caption("RewardName", go, "", {0, -80}, {900, 90}, 64);
    view->Description = Caption("Description", go, "", {0, -180}, {900, 80}, 56);
    engine::Button* tap = Button("TapToContinue", go, {0, 0}, kScreen, Color(0, 0, 0, 0), "PassTapToContinue",
                                 "TAP TO CONTINUE", 48);
    // The label was made as large as the screen and centred, so moving it by -600 lowers the text
    // while the invisible tap area still covers the whole screen.
    tap->transform()->Find("Label")->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -600});
    tap->onClick.Add(pass, &BattlePassManager::CloseClaimItemPage);
    pass->rewardPage = view;
    pass->ClaimItemPage = go;
    go->SetActive(false);
    return go;
}

void AddGoldPassPanel(GameObject* page, BattlePassManager* pass) {
    engine::Image* veil = ui::Panel("GoldPassPanel", page, Color(0, 0, 0, 0.6f));
    GameObject* go = veil->gameObject();
    Decor("Card", go, {0, 0}, {900, 600}, Color(0.3f, 0.22f, 0.06f, 1));
    Caption("Title", go, "GOLD PASS", {0, 210}, {860, 100}, 72);
    auto* panel = go->AddComponent<GoldPassPanel>();
    // Key and label are empty, so the button starts without a caption; the panel receives the text
    // object as buyButtonText.
    engine::Button* buy = Button("BuyButton", go, {0, -40}, {520, 150}, Color(0.2f, 0.7f, 0.3f, 1), "", "", 56);
    panel->buyButton = buy->gameObject();
    panel->buyButtonText = buy->transform()->Find("Label")->GetComponent<engine::Text>();
    buy->onClick.Add(panel, &GoldPassPanel::PurchaseButtonClicked);
    engine::Button* close = Button("CloseButton", go, {0, -210}, {360, 110}, Color(0.45f, 0.45f, 0.45f, 1), "PassClose",
                                   "CLOSE", 48);
    close->onClick.Add(pass, &BattlePassManager::CloseGoldPassPanel);
    // This field holds the root GameObject, not the component of the same name.
    pass->GoldPassPanel = go;
    go->SetActive(false);
}

// Order matters here: the info, claim and gold pass overlays are added after the list and the
// buttons so that they draw over them. The page itself is switched off last.
void AddPassPage(GameObject* canvas, BattlePassManager* pass, const BattlePassData& data) {
    engine::Image* bg = ui::Panel("BattlePassPage", canvas, Color(0.1f, 0.12f, 0.18f, 1));
    GameObject* page = bg->gameObject();
    pass->MainParent = page;
    ui::LocalLabel("Title", page, "PassTitle", "BATTLE PASS", {0, 840}, {900, 110}, 80)->raycastTarget = false;
    auto* clock = page->AddComponent<ClockController>();
    clock->geriSayimText = Caption("ClockText", page, "", {0, 750}, {600, 70}, 50);
    pass->FillableImage = Bar(page, {0, 660}, {700, 50}, Color(0.95f, 0.75f, 0.15f, 1));
    pass->scoreText = Caption("ScoreText", page, "", {0, 660}, {700, 50}, 40);
    pass->levelText = Caption("LevelText", page, "", {-420, 660}, {100, 100}, 56);

    GameObject* scroll = ui::Element("Scroll", page, {0, -60}, {1000, 1300});
    scroll->AddComponent<engine::RectMask2D>();
    const float height = kTopSpacer + kRowHeight * BattlePassData::kRows;
    // Places the content so that its top meets the viewport's top at 650. If there were ten rows,
    // the height would be 40 + 2200 = 2240, the centre -470 and the top -470 + 1120 = 650.
    GameObject* rows = ui::Element("Rows", scroll, {0, (1300 - height) / 2}, {1000, height});
    auto* sr = scroll->AddComponent<engine::ScrollRect>();
    sr->content = rows->GetComponent<engine::RectTransform>();
    sr->viewport = scroll->GetComponent<engine::RectTransform>();
    sr->horizontal = false;
    sr->movementType = engine::ScrollRect::MovementType::Clamped;
    // An empty spacer over the top 40 units. It is added before the rows, so code that walks the
    // children of rewardsParent meets an entry without a RewardController first.
    ui::Element("Top", rows, {0, height / 2 - kTopSpacer / 2}, {1000, kTopSpacer});
    // Centres count down from the content's top: row 0 lies 40 + 110 = 150 below it, row 1 lies
    // 370 below. The last row's slot ends at the bottom edge, because the height uses the same
    // constants.
    for (int r = 0; r < BattlePassData::kRows; ++r)
        AddRow(rows, r, height / 2 - kTopSpacer - kRowHeight * (static_cast<float>(r) + 0.5f), data.rows[static_cast<std::size_t>(r)]);
    pass->rewardsParent = rows->transform();

    engine::Button* activate = Button("ActivateButton", page, {-250, -820}, {420, 130}, Color(0.85f, 0.65f, 0.1f, 1),
                                      "PassUnlockGold", "UNLOCK GOLD", 46);
    activate->onClick.Add(pass, &BattlePassManager::OpenGoldPassPanel);
    pass->ActivateButton = activate->gameObject();
    engine::Button* info = Button("InfoButton", page, {250, -820}, {130, 130}, Color(0.25f, 0.4f, 0.7f, 1), "", "?", 64);
    info->onClick.Add(pass, &BattlePassManager::OpenInfoPage);
    engine::Button* close = Button("CloseButton", page, {440, 840}, {120, 120}, Color(0.75f, 0.2f, 0.2f, 1), "", "X", 64);
    close->onClick.Add(pass, &BattlePassManager::ClosePage);

    engine::Image* infoPage = ui::Panel("InfoPage", page, Color(0.05f, 0.06f, 0.1f, 0.97f));
    // The page itself is the button, so a tap anywhere on it closes it; the texts on it are kept
    // out of pointer hits.
    infoPage->gameObject()->AddComponent<engine::Button>()->onClick.Add(pass, &BattlePassManager::CloseInfoPage);
    ui::LocalLabel("Rules", infoPage->gameObject(), "PassRules",
                   "Levels earn points; each pass level opens a row; gold rewards need the gold pass.", {0, 100},
                   {900, 600}, 52)
        ->raycastTarget = false;
    GameObject* hint = ui::LocalLabel("TapToContinue", infoPage->gameObject(), "PassTapToContinue", "TAP TO CONTINUE",
                                      {0, -600}, {900, 80}, 48)
                           ->gameObject();
    hint->GetComponent<engine::Text>()->raycastTarget = false;
    pass->InfoPage = infoPage;
    pass->InfoPageTaptoContinue = hint;
    infoPage->gameObject()->SetActive(false);

    AddClaimPage(page, pass);
    AddGoldPassPanel(page, pass);
    page->SetActive(false);
}

// Takes over the hub's existing button: moves it under the pass's object, resizes it and adds the
// key, the progress bar and the claim icon. If the hub or the button is absent, it warns and
// returns with those manager fields and pointParticles unset, and the page is still built.
void AddHomeButton(GameObject* canvas, BattlePassManager* pass) {
    UIManager* hub = canvas->GetComponent<UIManager>();
    engine::GameObject* button = hub ? hub->battlePassButton.get() : nullptr;
    if (!button) {
        engine::Debug::LogWarning("scenes: no BattlePassButton; the pass has no home button");
        return;
    }
    auto* rt = button->GetComponent<engine::RectTransform>();
    // Read before the change of parent and applied again afterwards, 20 lower.
    const Vector2 at = rt->anchoredPosition();
    button->transform()->SetParent(pass->transform(), false);
    rt->SetSizeDelta({150, 170});
    rt->SetAnchoredPosition({at.x, at.y - 20});
    // A button without a label is accepted. Within the button's y -85 to 85, the key covers 15 to
    // 75, the label -30 to 10 and the bar -73 to -37.
    if (engine::Transform* label = button->transform()->Find("Label")) {
        label->GetComponent<engine::RectTransform>()->SetSizeDelta({150, 40});
        label->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -10});
        label->GetComponent<engine::Text>()->fontSize = 32;
    }
    engine::Image* key = Decor("KeyImage", button, {0, 45}, {70, 60}, Color(1, 0.85f, 0.2f, 1));
    pass->keyImage = key->transform();
    pass->progressingFilling = Bar(button, {0, -55}, {130, 36}, Color(0.3f, 0.85f, 0.4f, 1));
    pass->progressingText = Caption("ProgressText", button, "", {0, -55}, {130, 36}, 26);
    // Reaches x 84 and y 94, so it sticks out 9 past the button's corner at 75, 85.
    GameObject* icon = Decor("ClaiblaIcon", button, {62, 72}, {44, 44}, Color(0.9f, 0.15f, 0.15f, 1))->gameObject();
    Caption("Label", icon, "!", {0, 0}, {44, 44}, 34);
    pass->ClaiblaIcon = icon;
    pass->BattlePassButton = button;
    button->GetComponent<engine::Button>()->onClick.Add(pass, &BattlePassManager::OpenBattlePassPage);

    // Placed on the canvas so that it spans the whole screen instead of the small button. It aims
    // at the key, which therefore has to be made first.
    auto* burst = ui::Element("PointParticles", canvas, {0, 0}, kScreen)->AddComponent<engine::UIBurst>();
    burst->target = key->transform();
    burst->count = 6;
    burst->duration = 0.8f;
    burst->spread = 120;
    burst->imageSize = {50, 45};
    pass->pointParticles = burst;
}

void AddBoostIndicators(GameObject* canvas) {
    GameObject* group = ui::Element("Boosts", canvas, {0, 0}, kScreen);
    // The controller sits on the group, which stays active while the indicators are hidden; on an
    // indicator it would be switched off with it.
    auto* boosts = group->AddComponent<BoostController>();
    struct Spec {
        const char* name;
        const char* text;
        const char* label;
        float y;
        Color c;
    };
    const Spec specs[3] = {{"PowerBoost", "PowerText", "POWER", 170, {0.85f, 0.2f, 0.2f, 0.9f}},
                           {"RateBoost", "RateText", "FIRE RATE", 280, {0.9f, 0.8f, 0.15f, 0.9f}},
                           {"RangeBoost", "RangeText", "RANGE", 390, {0.2f, 0.45f, 0.9f, 0.9f}}};
    for (int i = 0; i < 3; ++i) {
        // An x of 1080 - 360 - 20 = 700 leaves a margin of 20 beside the plate. Steps of 110 in y
        // leave 10 between plates 100 high.
        GameObject* go = ui::Place(specs[i].name, group, kScreen, 1080 - 360 - 20, specs[i].y, 360, 100);
        auto* img = go->AddComponent<engine::Image>();
        img->SetColor(specs[i].c);
        img->raycastTarget = false;
        Caption("Label", go, specs[i].label, {-70, 0}, {200, 90}, 36);
        engine::Text* t = Caption(specs[i].text, go, "", {105, 0}, {150, 90}, 40);
        go->SetActive(false);
        // The comma keeps both assignments under the `if`. The indexes follow the order of
        // `specs`, so reordering that table means changing these lines too.
        if (i == 0) boosts->PowerBoost = go, boosts->PowerText = t;
        if (i == 1) boosts->RateBoost = go, boosts->RateText = t;
        if (i == 2) boosts->RangeBoost = go, boosts->RangeText = t;
    }
}

}  // namespace

// The boosts need nothing but the canvas, so they are added before the lookup that can fail;
// without Home/RightColumn only the pass is skipped.
void AddPassAndBoosts(GameObject* canvas) {
    AddBoostIndicators(canvas);
    engine::Transform* column = canvas->transform()->Find("Home/RightColumn");
    if (!column) {
        engine::Debug::LogWarning("scenes: no Home/RightColumn; the battle pass is left out");
        return;
    }
    GameObject* holder = ui::Element("BattlePass", column->gameObject(), {0, 0}, kScreen);
    auto* pass = holder->AddComponent<BattlePassManager>();
    const BattlePassData data = BattlePassData::Load();
    pass->levelMaxArray = data.levelMaxArray;
    // The button's burst joins the canvas before the page does, so the page draws over it.
    AddHomeButton(canvas, pass);
    AddPassPage(canvas, pass, data);
}

}  // namespace scenes
