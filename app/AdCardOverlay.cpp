/*
 * Builds a persistent canvas with a banner strip and a full-screen card, then mirrors the state of
 * publisher::AdCard and DesktopNative onto it. Install creates the objects once and attaches a
 * view whose Update calls Sync each frame; Sync only reads the card and banner state and writes it
 * to the view. Click goes the other way: it tests the Close button's rectangle itself, closes the
 * card through publisher::AdCard and syncs at once. All three meet in AdCardView::Instance, and
 * Sync and Click do nothing until Install has set it.
 */
#include "app/AdCardOverlay.h"

#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/ui/UI.h"
#include "platform/native/DesktopNative.h"
#include "platform/publisher/AdCard.h"

namespace app {

namespace {

// Holds references to the built objects so that Sync and Click need no search by name. Each is
// checked before use, as an object may be gone while the view remains.
class AdCardView : public engine::Component {
public:
    static inline engine::Ref<AdCardView> Instance;
    engine::Ref<engine::GameObject> card;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::RectTransform> banner;  // the platform banner strip
    engine::Ref<engine::Text> kind;
    engine::Ref<engine::Text> placement;
    engine::Ref<engine::Text> countdown;
    engine::Ref<engine::RectTransform> closeButton;

    void Update() override { AdCardOverlay::Sync(); }
};

// Places centred text y units from the middle of its parent, in a box 1.6 times as high as the
// font: size 80 gives a height of 128. Long text shrinks to fit, down to 20, and does not grow
// past size. The text takes no raycasts, so it does not get in the way of the button or card
// behind it.
engine::Text* Label(engine::Transform* parent, const char* name, float y, float size) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetSizeDelta({960, size * 1.6f});
    rt->SetAnchoredPosition({0, y});
    auto* t = go->AddComponent<engine::Text>();
    t->alignment = engine::TextAnchor::MiddleCenter;
    t->fontSize = size;
    t->bold = true;
    t->enableAutoSizing = true;
    t->fontSizeMin = 20;
    t->fontSizeMax = size;
    t->raycastTarget = false;
    return t;
}

std::string KindLabel(const std::string& kind) {
    return publisher::AdCard::IsRewardedKind(kind) ? "REWARDED VIDEO" : "AD";
}

}  // namespace

void AdCardOverlay::Install() {
    // Instance is set near the end of the first run, so a second call stops here instead of
    // stacking another canvas.
    if (AdCardView::Instance) return;
    engine::BuildScope scope;
    engine::GameObject* root = engine::GameObject::Create("AdCardCanvas");
    // The root outlives scene loads, which is why a single Install is enough.
    engine::DontDestroyOnLoad(root);
    root->AddComponent<engine::RectTransform>();
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 31000;  // over every page, under toasts
    root->AddComponent<engine::CanvasScaler>();
    auto* view = root->AddComponent<AdCardView>();
    view->canvas = canvas;

    // The banner strip sits under the card and lets every tap through to the game.
    engine::GameObject* strip = engine::GameObject::Create("BannerStrip");
    strip->transform()->SetParent(root->transform(), false);
    auto* stripRect = strip->AddComponent<engine::RectTransform>();
    // Anchored along the whole bottom edge with the pivot at the bottom: a width delta of 0 means
    // full width, and a change of height moves only the top edge.
    stripRect->SetAnchors({0, 0}, {1, 0});
    stripRect->SetPivot({0.5f, 0});
    stripRect->SetAnchoredPosition({0, 0});
    // Only a starting height; Sync replaces it with the reported one while the banner is shown.
    stripRect->SetSizeDelta({0, native::DesktopNative::kBannerReferenceHeight});
    auto* stripImage = strip->AddComponent<engine::Image>();
    stripImage->SetColor({0.93f, 0.93f, 0.9f, 1});
    stripImage->raycastTarget = false;
    engine::Text* stripText = Label(strip->transform(), "Text", 0, 48);
    stripText->SetColor({0.2f, 0.2f, 0.25f, 1});
    stripText->SetText("AD");
    view->banner = stripRect;
    strip->SetActive(false);

    engine::GameObject* card = engine::GameObject::Create("Card");
    card->transform()->SetParent(root->transform(), false);
    card->AddComponent<engine::RectTransform>()->Stretch();
    card->AddComponent<engine::Image>()->SetColor({0.05f, 0.05f, 0.08f, 0.96f});  // takes every tap

    view->kind = Label(card->transform(), "Kind", 300, 80);
    view->placement = Label(card->transform(), "Placement", 160, 50);
    view->countdown = Label(card->transform(), "Countdown", -40, 120);

    engine::GameObject* close = engine::GameObject::Create("CloseButton");
    close->transform()->SetParent(card->transform(), false);
    auto* rt = close->AddComponent<engine::RectTransform>();
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetSizeDelta({420, 140});
    rt->SetAnchoredPosition({0, -320});
    close->AddComponent<engine::Image>()->SetColor({0.85f, 0.2f, 0.2f, 1});
    // No handler is attached here: Click finds a press by testing this object's rectangle, kept in
    // view->closeButton.
    close->AddComponent<engine::Button>();
    Label(close->transform(), "Text", 0, 56)->SetText("Close");

    view->card = card;
    view->closeButton = rt;
    card->SetActive(false);
    AdCardView::Instance = view;
    // Comes last, when the view is complete and Instance is set, so Sync and Click already work
    // once the card is interactive.
    publisher::AdCard::SetInteractive(true);
}

void AdCardOverlay::Sync() {
    AdCardView* view = AdCardView::Instance.get();
    if (!view || !view->card) return;
    if (engine::RectTransform* strip = view->banner.get()) {
        const bool shown = native::DesktopNative::BannerShown();
        if (strip->gameObject()->activeSelf() != shown) strip->gameObject()->SetActive(shown);
        // As high on screen as the stand-in tells the game it is.
        const float scale = view->canvas ? view->canvas->EffectiveScaleFactor() : 1.0f;
        // Turns screen pixels into canvas units: 150 pixels at a scale of 1.5 make 100 units. The
        // test on scale keeps a zero out of the division.
        if (shown && scale > 0)
            strip->SetSizeDelta({0, static_cast<float>(native::DesktopNative::BannerHeightPixels()) / scale});
    }
    auto current = publisher::AdCard::Current();
    if (!current) {
        if (view->card->activeSelf()) view->card->SetActive(false);
        return;
    }
    if (!view->card->activeSelf()) view->card->SetActive(true);
    if (view->kind) view->kind->SetText(KindLabel(current->request.kind));
    if (view->placement) view->placement->SetText(current->request.placement);
    if (view->countdown) {
        // Rounded up, so 4.2 seconds read as 5 and 0.3 as 1. "Done" appears only at zero or below,
        // the same limit at which Click reports the video as watched.
        const int left = static_cast<int>(std::ceil(current->countdownSeconds));
        view->countdown->SetText(left > 0 ? std::to_string(left) : "Done");
    }
}

void AdCardOverlay::Click(engine::Vector2 screenPx) {
    AdCardView* view = AdCardView::Instance.get();
    auto current = publisher::AdCard::Current();
    if (!view || !current || !view->closeButton) return;
    if (!view->closeButton->GetScreenRect().Contains(screenPx)) return;
    // Closing early is a failure for a rewarded video; after the countdown it was watched.
    publisher::AdCard::Close(current->countdownSeconds <= 0);
    // Update does not run while the card holds the game, so the closed card has to be taken off
    // the view here.
    Sync();
}

}  // namespace app
