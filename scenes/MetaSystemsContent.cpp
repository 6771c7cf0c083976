/*
 * Builds two canvas trees in code, an idle countdown and a no-internet popup, and wires each to
 * the component that drives it. Each builder puts that component on the canvas root, creates the
 * children, stores them in the component's fields and returns the root. Sorting orders 80 and 90
 * place the popup above the countdown. Two small components serve screens like these: one rewrites
 * a text from the string table, the other turns an object in real time.
 */
#include "scenes/MetaSystemsContent.h"

#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "frame/LocalizationManager.h"
#include "metagame/PlayerAFKManager.h"
#include "metagame/UIForceInternetPopup.h"
#include "scenes/SceneUi.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using VorlaGames::Internal::MetaSystems::DefaultForceInternetPopupConfig;
using VorlaGames::Internal::MetaSystems::ForceInternetPopupCheckMode;
using VorlaGames::Internal::MetaSystems::UIForceInternetPopup;

const Color kDarkSlate(0.17f, 0.21f, 0.27f, 1.0f);
const Color kGreen(0.22f, 0.70f, 0.33f, 1.0f);

// A click reaches the popup only while the popup exists.
void OnClick(GameObject* buttonObject, UIForceInternetPopup* popup, void (UIForceInternetPopup::*method)()) {
    auto* button = buttonObject->AddComponent<engine::Button>();
    button->onClick.Add(popup, method);
}

}  // namespace

// Subscribing here and not in OnEnable adds the handler once, however often the label is switched
// off and on. OnEnable calls Refresh as well, so each activation fills the text without waiting
// for a locale change.
void LocalizedLabel::Awake() {
    LocalizationManager::OnChangedLocalization.Add(this, &LocalizedLabel::Refresh);
}

void LocalizedLabel::Refresh() {
    // Without an entry the label keeps what it shows.
    auto entry = engine::LocalizationSettings::GetLocalizedString(LocalizationManager::TableName, key);
    if (!entry) return;
    if (auto* text = GetComponent<engine::Text>()) text->SetText(*entry);
}

void SpinningRing::Update() {
    // At -360 degrees per second a frame of 0.02 s turns the object by -7.2 degrees.
    transform()->Rotate({0, 0, degreesPerSecond * engine::Time::unscaledDeltaTime()});
}

GameObject* AddPlayerAFKManager() {
    // The manager's object is the screen root, so its overlay canvas is laid out on the screen.
    GameObject* root = ui::MakeCanvas("PlayerAFKManager", 80);
    auto* afk = root->AddComponent<PlayerAFKManager>();

    GameObject* canvas = ui::Element("AfkCanvas", root, {0, 0}, {0, 0});
    canvas->GetComponent<engine::RectTransform>()->Stretch();
    auto* overlay = canvas->AddComponent<engine::Canvas>();
    // The nested canvas sets its own order, the same 80 as the root's, so keep the two numbers
    // equal when moving the countdown to another layer.
    overlay->overrideSorting = true;
    overlay->sortingOrder = 80;
    // The countdown is only shown, never touched: a press anywhere is what cancels it.
    auto* group = canvas->AddComponent<engine::CanvasGroup>();
    group->blocksRaycasts = false;
    group->interactable = false;

    // 560 x 120 at the top centre, from 210 to 330 px below the top edge.
    GameObject* countdown = ui::Element("Countdown", canvas, {0, 0}, {560, 120});
    auto* rt = countdown->GetComponent<engine::RectTransform>();
    rt->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rt->SetAnchoredPosition({0, -270});
    auto* panel = countdown->AddComponent<engine::Image>();
    // Same slate as the popup panel, but at 85 % opacity so the game shows through a little.
    panel->SetColor(Color(kDarkSlate.r, kDarkSlate.g, kDarkSlate.b, 0.85f));
    panel->raycastTarget = false;
    engine::Text* label = ui::Label("Label", countdown, "Ads in", {0, 0}, {540, 110}, 60);
    label->SetColor(Color::White());

    // The manager gets the countdown box and its label, not the canvas around them, so that canvas
    // and its raycast settings stay as set here.
    afk->countdownUi = countdown;
    afk->countdownText = label;
    return root;
}

GameObject* AddForceInternetPopup() {
    GameObject* root = ui::MakeCanvas("ForceInternetPopup", 90);
    auto* popup = root->AddComponent<UIForceInternetPopup>();

    engine::Image* veil = ui::Panel("Veil", root, Color(0, 0, 0, 0.7f));
    veil->raycastTarget = true;  // nothing behind it takes a touch while the popup is open

    GameObject* panel = ui::Element("Panel", root, {0, 0}, {760, 560});
    panel->AddComponent<engine::Image>()->SetColor(kDarkSlate);

    // This view and "Checking" below have the same size and centre and cover each other, so just
    // one of them should be active at a time.
    GameObject* noConnection = ui::Element("NoConnection", panel, {0, 0}, {760, 560});
    ui::LocalLabel("Title", noConnection, "ForceInternet_NoInternet", "ForceInternet_NoInternet", {0, 170}, {720, 110},
                   72);
    engine::Text* message = ui::LocalLabel("Message", noConnection, "ForceInternet_CheckConnection",
                                           "ForceInternet_CheckConnection", {0, 30}, {680, 140}, 44);
    // The message is running text: it drops the bold face and wraps inside its 680 px box, where a
    // long translation would otherwise run past the panel.
    message->bold = false;
    message->horizontalOverflow = engine::Text::HorizontalOverflow::Wrap;
    GameObject* tryAgain = ui::Element("TryAgainButton", noConnection, {0, -170}, {420, 130});
    tryAgain->AddComponent<engine::Image>()->SetColor(kGreen);
    ui::LocalLabel("Label", tryAgain, "ForceInternet_TryAgain", "ForceInternet_TryAgain", {0, 0}, {400, 120}, 56);
    OnClick(tryAgain, popup, &UIForceInternetPopup::OnTryAgainClicked);

    GameObject* checking = ui::Element("Checking", panel, {0, 0}, {760, 560});
    ui::LocalLabel("Label", checking, "ForceInternet_Checking", "ForceInternet_Checking", {0, 120}, {720, 110}, 60);
    GameObject* ring = ui::Element("Ring", checking, {0, -90}, {140, 140});
    auto* arc = ring->AddComponent<engine::Image>();
    arc->type = engine::Image::Type::Filled;
    arc->fillMethod = engine::Image::FillMethod::Radial360;
    // Three quarters of the circle are filled; the missing quarter is what makes the rotation
    // visible.
    arc->SetFillAmount(0.75f);
    arc->raycastTarget = false;
    ring->AddComponent<SpinningRing>();
    // The popup starts on the no-connection view.
    checking->SetActive(false);

    GameObject* close = ui::Element("CloseButton", panel, {0, 0}, {100, 100});
    auto* closeRt = close->GetComponent<engine::RectTransform>();
    // Anchored to the panel's top right corner. With its centre 60 px in from both edges, the 100
    // px button leaves a 10 px margin. It belongs to the panel and not to either view, so it stays
    // in place when the views are swapped.
    closeRt->SetAnchors({1, 1}, {1, 1});
    closeRt->SetAnchoredPosition({-60, -60});
    close->AddComponent<engine::Image>()->SetColor(Color(0.75f, 0.22f, 0.22f, 1));
    ui::Label("Label", close, "X", {0, 0}, {90, 90}, 60);
    OnClick(close, popup, &UIForceInternetPopup::OnCloseClicked);

    // The list names the veil and the panel but leaves out the root, which carries the popup
    // component: switching the content off does not switch off the component itself.
    popup->content = {veil->gameObject(), panel};
    popup->noConnectionPanel = noConnection;
    popup->checkingConnectionPanel = checking;
    popup->closeButton = close;
    popup->dontDestroyOnLoad = true;
    auto config = std::make_unique<DefaultForceInternetPopupConfig>();
    config->enabled = true;
    config->startAtLevel = 0;
    config->forceStableConnection = true;
    config->showAtLaunch = true;
    config->checkMode = ForceInternetPopupCheckMode::Timer;
    config->stopGameplay = true;
    config->checkTimer = 30;
    config->levelsInterval = 1;
    // The popup takes ownership of the config; the local pointer is empty after this line.
    popup->config = std::move(config);
    return root;
}

}  // namespace scenes
