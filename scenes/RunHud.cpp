/*
 * Builds the run's feedback objects and hands them to the components that drive them, mostly the
 * UIManager found on the canvas. Templates are registered first, because the pools of evolve texts
 * and coin icons are instantiated from them by name. Most pieces start hidden and are created up
 * front, so a run can switch them on without building anything. A missing hub, HUD or template
 * leaves its part out and the rest is still built.
 */
#include "scenes/RunHud.h"

#include "engine/Debug.h"
#include "engine/Resources.h"
#include "engine/render/WorldText.h"
#include "frame/GameManager.h"
#include "frame/UIManager.h"
#include "runner/HitPopup.h"
#include "runner/LevelProgressBarController.h"
#include "runner/CrosshairController.h"
#include "runner/MoneyPopup.h"
#include "runner/NotificationManager.h"
#include "runner/PlayerController.h"
#include "scenes/SceneUi.h"

namespace scenes {

using engine::Color;
using engine::GameObject;

namespace {

const Color kCoinYellow(1, 0.85f, 0.1f, 1);

// The fixed 80 by 80 rect is shared by the coin image and its "$" label. MoneyPopup gets the image
// by reference, so it need not search for it.
void BuildMoneyPopup(GameObject& go) {
    go.SetName(kMoneyPopupTemplate);
    auto* rt = engine::EnsureRectTransform(&go);
    rt->SetSizeDelta({80, 80});
    auto* image = go.AddComponent<engine::Image>();
    image->SetColor(kCoinYellow);
    image->raycastTarget = false;
    ui::Label("Label", &go, "$", {0, 0}, {80, 80}, 48)->SetColor(Color(0.55f, 0.4f, 0, 1));
    go.AddComponent<MoneyPopup>()->_moneyImage = image;
}

// Uses WorldText, not a canvas Text, so it needs no RectTransform and can stand in the 3D scene.
// The normal and critical colours are stored on HitPopup, which also holds the text they belong
// to.
void BuildHitPopup(GameObject& go) {
    go.SetName(kHitPopupTemplate);
    auto* text = go.AddComponent<engine::WorldText>();
    text->fontSize = 1.2f;
    text->bold = true;
    text->sortingOrder = 10;
    auto* popup = go.AddComponent<HitPopup>();
    popup->textMesh = text;
    popup->_normalColor = Color(1, 1, 1, 1);
    popup->_critColor = Color(1, 0.3f, 0.2f, 1);
}

// No text or colour is set here: both are left to whoever shows a copy.
void BuildEvolveText(GameObject& go) {
    go.SetName(kEvolveTextTemplate);
    engine::EnsureRectTransform(&go)->SetSizeDelta({1000, 130});
    auto* text = go.AddComponent<engine::Text>();
    text->fontSize = 84;
    text->bold = true;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->raycastTarget = false;
}

void BuildMoneyFlyIcon(GameObject& go) {
    go.SetName(kMoneyFlyIconTemplate);
    engine::EnsureRectTransform(&go)->SetSizeDelta({70, 70});
    auto* image = go.AddComponent<engine::Image>();
    image->SetColor(kCoinYellow);
    image->raycastTarget = false;
}

}  // namespace

void RegisterRunHudTemplates() {
    engine::Resources::RegisterTemplate(kMoneyFlyIconTemplate, BuildMoneyFlyIcon);
    engine::Resources::RegisterTemplate(kMoneyPopupTemplate, BuildMoneyPopup);
    engine::Resources::RegisterTemplate(kHitPopupTemplate, BuildHitPopup);
    engine::Resources::RegisterTemplate(kEvolveTextTemplate, BuildEvolveText);
}

// Returns null with a warning when the canvas has no hub or the hub has no run HUD. A missing
// player or end line is milder: the bar is still built and returned, with that reference left
// unset.
LevelProgressBarController* AddProgressBar(GameObject* canvas, GameManager* gm) {
    UIManager* hub = canvas ? canvas->GetComponent<UIManager>() : nullptr;
    GameObject* hud = hub ? hub->_gameUI.get() : nullptr;
    if (!hud) {
        engine::Debug::LogWarning("RunHud: no run HUD on the hub canvas; no progress bar");
        return nullptr;
    }
    GameObject* barGo = ui::Element("LevelProgressBar", hud, {0, 960 - 230}, {640, 44});
    auto* bar = barGo->AddComponent<LevelProgressBarController>();
    auto* back = ui::Panel("Back", barGo, Color(0, 0, 0, 0.45f));
    back->raycastTarget = false;
    auto* fill = ui::Panel("Fill", barGo, Color(0.25f, 0.85f, 0.35f, 1));
    fill->raycastTarget = false;
    // A filled image is cut off by its fill amount and not resized. It starts at 0, which is an
    // empty bar.
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->fillOrigin = 0;
    fill->SetFillAmount(0);
    bar->_filledImage = fill;
    // The bar is 640 wide, so each end lies 320 from the middle. A badge 90 wide centred at 370
    // begins at 325, just 5 outside the bar. Side 0 is the current level in the fill's green, side
    // 1 the next level in grey.
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? -370.0f : 370.0f;
        GameObject* badge = ui::Element(side == 0 ? "CurrentLevel" : "NextLevel", barGo, {x, 0}, {90, 90});
        auto* badgeImage = badge->AddComponent<engine::Image>();
        badgeImage->SetColor(side == 0 ? Color(0.25f, 0.85f, 0.35f, 1) : Color(0.3f, 0.3f, 0.35f, 1));
        badgeImage->raycastTarget = false;
        engine::Text* label = ui::Label("Text", badge, "", {0, 0}, {90, 90}, 48);
        if (side == 0) bar->currentLevelText = label;
        else bar->nextLevelText = label;
    }
    bar->started = true;
    // The `true` widens the search to inactive objects, so a player that is still switched off is
    // found as well.
    if (auto* player = engine::FindObjectOfType<PlayerController>(true)) bar->_playerPosition = player->transform();
    else engine::Debug::LogWarning("RunHud: no player for the progress bar");
    if (gm && gm->endLine) bar->_finishPosition = gm->endLine->transform();
    else engine::Debug::LogWarning("RunHud: no end line for the progress bar");
    // The end line takes its place in the level build; the track runs from z 0 to it.
    GameManager::LevelLoaded.Add(bar, [bar = engine::Ref<LevelProgressBarController>(bar)](int) {
        // The captured Ref tests false once the bar is gone, so a level loaded later does not
        // touch a dead object. The end line is checked as well, since it may have been missing at
        // build time.
        if (!bar || !bar->_finishPosition) return;
        // Because the track starts at z 0, the end line's z is the length itself: an end line at z
        // 180 gives 180. It is read again on each level load, as the line moves between levels.
        bar->_maxDistance = bar->_finishPosition->position().z;
    });
    return bar;
}

// Needs the evolve text template to be registered already; without it, or without a hub, the pool
// stays empty and a warning is logged.
void AddEvolveTexts(GameObject* canvas) {
    UIManager* hub = canvas ? canvas->GetComponent<UIManager>() : nullptr;
    const engine::Template* tpl = engine::Resources::Load(kEvolveTextTemplate);
    if (!hub || !tpl) {
        engine::Debug::LogWarning("RunHud: no hub or evolve text template; no evolve texts");
        return;
    }
    // The hub keeps the template next to the ready-made copies, so it has something to instantiate
    // from beyond the pool.
    hub->evolveTextTemplate = *tpl;
    for (int i = 0; i < kEvolveTextCount; ++i) {
        // Parented to the canvas and not to the run HUD, so hiding the HUD does not hide these
        // texts.
        GameObject* go = engine::Instantiate(*tpl, canvas->transform(), false);
        go->SetActive(false);
        hub->evolveTextPool.emplace_back(go->GetComponent<engine::Text>());
    }
}

void AddRunEffects(GameObject* canvas) {
    UIManager* hub = canvas ? canvas->GetComponent<UIManager>() : nullptr;
    GameObject* hud = hub ? hub->_gameUI.get() : nullptr;
    if (!hud) {
        engine::Debug::LogWarning("RunHud: no run HUD on the hub canvas; no run effects");
        return;
    }
    // Starts both transparent and inactive, so showing it takes switching it on and raising its
    // alpha. With raycastTarget off, the panel does not swallow touches meant for the HUD below.
    engine::Image* red = ui::Panel("RedScreen", hud, Color(1, 0, 0, 0));
    red->raycastTarget = false;
    red->gameObject()->SetActive(false);
    hub->_redScreen = red;

    GameObject* crosshair = ui::Element("Crosshair", hud, {0, 0}, {160, 160});
    // Two crossed bars, 160 by 12 and 12 by 160, form a plus sign. They hang under one parent, so
    // the hub moves or hides the whole crosshair through a single transform.
    for (int bar = 0; bar < 2; ++bar) {
        GameObject* line = ui::Element(bar == 0 ? "Horizontal" : "Vertical", crosshair, {0, 0}, bar == 0 ? engine::Vector2(160, 12) : engine::Vector2(12, 160));
        auto* image = line->AddComponent<engine::Image>();
        image->SetColor(Color(1, 1, 1, 0.9f));
        image->raycastTarget = false;
    }
    crosshair->AddComponent<CrosshairController>();
    crosshair->SetActive(false);
    hub->Crosshair = crosshair->transform();

    // The bonus stage's praise pop-ups and the bad-shot pop-up.
    GameObject* pops = ui::Element("Notifications", hud, {0, 350}, {800, 200});
    auto* notes = pops->AddComponent<NotificationManager>();
    // The words are stored in this order and overlap at the same spot, each hidden until it is
    // picked.
    for (const char* word : {"NICE!", "GREAT!", "PERFECT!"}) {
        engine::Text* t = ui::Label(word, pops, word, {0, 0}, {800, 200}, 110);
        t->raycastTarget = false;
        t->gameObject()->SetActive(false);
        notes->_notifications.emplace_back(t->gameObject());
    }
    engine::Text* bad = ui::Label("BadShot", pops, ":(", {0, 0}, {300, 200}, 120);
    bad->raycastTarget = false;
    bad->gameObject()->SetActive(false);
    notes->_shitEmoji = bad->gameObject();

    engine::Text* hint = ui::Label("TapToShot", hud, "TAP TO SHOOT", {0, -500}, {800, 120}, 72);
    hint->raycastTarget = false;
    hint->gameObject()->SetActive(false);
    hub->TapToShotUI = hint->transform();

    const engine::Template* icon = engine::Resources::Load(kMoneyFlyIconTemplate);
    // Everything above is complete by now, so a missing template costs just the coin icons, and no
    // warning is logged.
    if (!icon) return;
    hub->moneyIconTemplate = *icon;
    for (int i = 0; i < kMoneyFlyIconCount; ++i) {
        GameObject* go = engine::Instantiate(*icon, canvas->transform(), false);
        go->SetActive(false);
        hub->moneyPool.emplace_back(go);
    }
}

// Registration has to come first: AddEvolveTexts and AddRunEffects load their templates by name
// and would otherwise find nothing.
void AddRunHud(GameObject* canvas, GameManager* gm) {
    RegisterRunHudTemplates();
    AddProgressBar(canvas, gm);
    AddEvolveTexts(canvas);
    AddRunEffects(canvas);
}

}  // namespace scenes
