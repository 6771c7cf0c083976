/*
 * Builds the pages that end a run: revive, win and fail, then has the charm page added.
 * AddEndPages is the entry; it finds the hub on the canvas, registers the coin template and calls
 * one builder per page. The revive, win and fail pages start hidden and are stored in the hub,
 * while their buttons are bound to the page's own controller or to the hub. The win page is by far
 * the largest: it fills a WinUIController with panels, a multiplier bar, claim buttons and the
 * points of a coin burst. The template has to be registered first because the win page loads it
 * while it is being built.
 */
#include "scenes/EndPages.h"

#include <cmath>
#include <string>

#include "ads/HotRvButtonModel.h"
#include "ads/HotRvButtonView.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Resources.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "frame/UIManager.h"
#include "rewards/WinUIController.h"
#include "runner/CoinExplotion.h"
#include "runner/ReviewUI.h"
#include "scenes/CharmContent.h"
#include "scenes/RewardWidgets.h"
#include "scenes/SceneUi.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

constexpr Color kGreen{0.2f, 0.7f, 0.3f, 1};
constexpr Color kGrey{0.45f, 0.45f, 0.48f, 1};
constexpr Color kCoinYellow{1.0f, 0.85f, 0.1f, 1};

// A hidden page of the full 1080 x 1920 reference size with a tinted backdrop. Its origin is the
// centre, so children use y from -960 at the bottom to 960 at the top.
GameObject* Page(const std::string& name, GameObject* canvas, const Color& veil) {
    GameObject* go = ui::Element(name, canvas, {0, 0}, {1080, 1920});
    go->AddComponent<engine::Image>()->SetColor(veil);
    go->SetActive(false);
    return go;
}

void AddRevivePage(GameObject* canvas, UIManager* hub) {
    GameObject* page = Page("Revive", canvas, Color(0, 0, 0, 0.6f));
    auto* review = page->AddComponent<ReviewUI>();
    ui::Label("Title", page, "REVIVE?", {0, 420}, {900, 150}, 110);
    review->_reviewText = ui::Label("CountText", page, "3", {0, 120}, {400, 300}, 220);
    engine::Button* watch = ui::LabelledButton("ReviveButton", page, {0, -260}, {520, 170}, kGreen, "REVIVE", 64);
    GameObject* video = ui::Element("VideoIcon", watch->gameObject(), {-200, 0}, {70, 50});
    video->AddComponent<engine::Image>()->SetColor(Color(1, 1, 1, 0.9f));
    // The icon lies on the button, so it must not take the tap meant for it.
    video->GetComponent<engine::Image>()->raycastTarget = false;
    watch->onClick.Add(review, &ReviewUI::ClickContinueRewardedButton);
    // The zero alpha hides the button's background and leaves just the words to be seen.
    engine::Button* no = ui::LabelledButton("NoThanksButton", page, {0, -470}, {400, 110}, Color(0, 0, 0, 0), "NO THANKS", 48);
    no->onClick.Add(review, &ReviewUI::ClickNoThanks);
    hub->_revievObject = page;
}

// A twelve-ray star: six thin bars through the centre.
void AddStar(GameObject* parent, float size, const Color& c) {
    // Each bar runs through the centre and makes two opposite rays, so six steps of 30 degrees (0
    // to 150) fill the whole circle.
    for (int k = 0; k < 6; ++k) {
        GameObject* ray = ui::Element("Ray" + std::to_string(k), parent, {0, 0}, {size, size * 0.09f});
        ray->transform()->SetLocalRotation(engine::EulerToQuaternion({0, 0, 30.0f * static_cast<float>(k)}));
        auto* img = ray->AddComponent<engine::Image>();
        img->SetColor(c);
        img->raycastTarget = false;
    }
}

// A downward triangle drawn as stacked rows.
void AddTriangle(GameObject* parent, Vector2 size) {
    // For a size of 60 x 50 the rows are 10 high: row 0 is 60 wide at y = 20, row 4 is 12 wide at
    // y = -20. More rows give a smoother slope.
    constexpr int kRows = 5;
    const float h = size.y / kRows;
    for (int r = 0; r < kRows; ++r) {
        const float w = size.x * static_cast<float>(kRows - r) / kRows;
        GameObject* row = ui::Element("Row" + std::to_string(r), parent, {0, size.y / 2 - h * (static_cast<float>(r) + 0.5f)}, {w, h});
        auto* img = row->AddComponent<engine::Image>();
        img->SetColor(Color::White());
        img->raycastTarget = false;
    }
}

// Seven zones of the multiplier bar, left to right.
GameObject* AddBarSkin(const std::string& name, GameObject* bar, const Color (&zones)[7], float zoneWidth, float height) {
    // The parameter is a reference to an array of exactly seven colours, so a table of another
    // length does not compile. Zone 3 is centred on the bar: with a width of 120 the centres run
    // from -360 to 360.
    GameObject* skin = ui::Element(name, bar, {0, 0}, {zoneWidth * 7, height});
    for (int i = 0; i < 7; ++i) {
        GameObject* z = ui::Element("Zone" + std::to_string(i), skin, {zoneWidth * (static_cast<float>(i) - 3.0f), 0}, {zoneWidth, height});
        auto* img = z->AddComponent<engine::Image>();
        img->SetColor(zones[i]);
        img->raycastTarget = false;
    }
    return skin;
}

void VideoIcon(GameObject* button, Vector2 at) {
    GameObject* video = ui::Element("VideoIcon", button, at, {60, 44});
    auto* img = video->AddComponent<engine::Image>();
    img->SetColor(Color(1, 1, 1, 0.9f));
    img->raycastTarget = false;
}

// Fills the controller's references as the parts are created. The first panel carries the title
// and best score, the second the reward, the bar and the claims. Much of the layout depends on
// shared numbers: seven zones, one claim position and one multiply position, each used in several
// places.
void AddWinPage(GameObject* canvas, UIManager* hub) {
    GameObject* page = Page("WinPage", canvas, Color(0.05f, 0.1f, 0.2f, 0.85f));
    auto* win = page->AddComponent<WinUIController>();
    // Positions below are in the 1080 x 1920 reference, y from the top, turned into the page's
    // centred coordinates.
    auto fromTop = [](float y) { return 960.0f - y; };

    // All six bars hang under this one element, so a single reference reaches the whole star.
    GameObject* effect = ui::Element("Effect", page, {0, fromTop(700)}, {1000, 1000});
    AddStar(effect, 1000, Color(1.0f, 0.9f, 0.2f, 0.4f));
    win->_effectGo = effect;

    GameObject* first = ui::Element("FirstPage", page, {0, fromTop(700)}, {900, 500});
    first->AddComponent<engine::Image>()->SetColor(Color(0.12f, 0.18f, 0.32f, 0.95f));
    ui::Label("Title", first, "LEVEL COMPLETE", {0, 80}, {860, 150}, 90);
    win->BestSCoreText = ui::Label("BestScore", first, "", {0, -90}, {800, 90}, 56);
    win->_firstPage = first;

    // Children of the second panel still use y from the top of the screen. The panel's centre is
    // at 1150, so y = 860 becomes 290 inside it, and on the page 960 - 1150 + 290 = 100, the same
    // as fromTop(860).
    const float secondY = 1150;
    auto inSecond = [&](float y) { return secondY - y; };
    GameObject* second = ui::Element("SecondPage", page, {0, fromTop(secondY)}, {900, 1100});
    second->AddComponent<engine::Image>()->SetColor(Color(0.12f, 0.18f, 0.32f, 0.95f));
    win->_secondPage = second;

    GameObject* reward = ui::Element("Reward", second, {0, inSecond(860)}, {600, 120});
    GameObject* icon = ui::Element("CoinIcon", reward, {-200, 0}, {90, 90});
    icon->AddComponent<engine::Image>()->SetColor(kCoinYellow);
    icon->GetComponent<engine::Image>()->raycastTarget = false;
    win->_normalCoinText = ui::Label("NormalCoin", second, "+0", {40, inSecond(860)}, {380, 120}, 80);

    // The bar: the marker and the boundaries are its children, so their x compare directly.
    constexpr float kZone = 120, kBarH = 110;
    GameObject* bar = ui::Element("Bar", second, {0, inSecond(1020)}, {kZone * 7, kBarH});
    const Color slate{0.35f, 0.42f, 0.62f, 1}, teal{0.15f, 0.6f, 0.62f, 1}, green{0.25f, 0.72f, 0.3f, 1}, gold{0.95f, 0.78f, 0.15f, 1};
    // Both tables mirror around the gold zone in the middle, index 3.
    const Color defaultZones[7] = {slate, teal, green, gold, green, teal, slate};
    const Color orange{0.98f, 0.55f, 0.12f, 1}, redOrange{0.93f, 0.35f, 0.12f, 1}, red{0.85f, 0.15f, 0.12f, 1};
    const Color hotZones[7] = {orange, redOrange, red, gold, red, redOrange, orange};
    // The two skins cover the same area. They are added before the edges and labels so that those
    // are drawn over either skin.
    win->defaultMultiplierBar = AddBarSkin("DefaultBar", bar, defaultZones, kZone, kBarH);
    win->hotMultiplierBar = AddBarSkin("HotBar", bar, hotZones, kZone, kBarH);
    // Seven zones need eight boundaries, hence the <=. They run from -420 to 420 in rising order,
    // and zone i lies between _offsets[i] and _offsets[i + 1]: zone 3 between -60 and 60.
    for (int i = 0; i <= 7; ++i) {
        GameObject* edge = ui::Element("Offset" + std::to_string(i), bar, {kZone * (static_cast<float>(i) - 3.5f), 0}, {4, kBarH});
        win->_offsets.emplace_back(edge->GetComponent<engine::RectTransform>());
    }
    // Label i is centred on zone i, so this array shares its index with the zones; "x2" is a
    // starting text.
    for (int i = 0; i < 7; ++i) {
        engine::Text* t = ui::Label("Label" + std::to_string(i), bar, "x2", {kZone * (static_cast<float>(i) - 3.0f), 0}, {kZone, kBarH}, 48);
        t->SetColor(Color(0.12f, 0.16f, 0.30f, 1));
        t->fontSizeMax = 48;
        win->_multiplierTextTransformArray.emplace_back(t);
    }
    // The marker's centre is at 55 + 30 = 85, so the tip of the 50 high triangle is at 60, just 5
    // above the bar. Both ends of its path, at -440 and 440, lie 20 outside the outermost
    // boundaries, so at the very ends its x is in no zone.
    GameObject* marker = ui::Element("Marker", bar, {-440, kBarH / 2 + 30}, {60, 50});
    AddTriangle(marker, {60, 50});
    win->_triangle = marker->GetComponent<engine::RectTransform>();
    win->_startPos = ui::Element("StartPos", bar, {-440, kBarH / 2 + 30}, {4, 4})->GetComponent<engine::RectTransform>();
    win->_endPos = ui::Element("EndPos", bar, {440, kBarH / 2 + 30}, {4, 4})->GetComponent<engine::RectTransform>();
    win->_goTime = 1.2f;

    // The multiplied claim: the hot rewarded button's model and view, and the first level's free button.
    const Vector2 multiplyAt{0, inSecond(1335)}, multiplySize{480, 170};
    // One holder for three buttons stacked on the same spot: regular, hot and unavailable. The
    // model and the view sit on the holder, which stays active while the buttons under it are
    // switched.
    GameObject* multiply = ui::Element("MultiplyButton", second, multiplyAt, multiplySize);
    auto* model = multiply->AddComponent<UI::Rvs::EoLMultiplierRvButtonModel>();
    auto* view = multiply->AddComponent<UI::Rvs::EoLMultiplierRvButtonView>();
    view->model = model;
    win->_hotRvButtonModel = model;
    // The button fills the holder; its label is 270 wide and sits above the middle, leaving room
    // for the video icon on the left and the amount below.
    auto rvButton = [&](const std::string& name, const Color& c, const std::string& key, const std::string& label) {
        GameObject* go = ui::Element(name, multiply, {0, 0}, multiplySize);
        go->AddComponent<engine::Image>()->SetColor(c);
        auto* b = go->AddComponent<engine::Button>();
        ui::LocalLabel("Label", go, key, label, {-5, 35}, {270, 70}, 46);
        return b;
    };
    engine::Button* regular = rvButton("Regular", kGreen, "Win_Multiply", "MULTIPLY");
    VideoIcon(regular->gameObject(), {-175, 35});
    win->rvCoinText = ui::Label("Amount", regular->gameObject(), "+0", {0, -40}, {400, 70}, 56);
    engine::Button* hot = rvButton("Hot", Color(0.95f, 0.45f, 0.15f, 1), "Win_Multiply", "MULTIPLY");
    VideoIcon(hot->gameObject(), {-175, 35});
    // The hot button has an amount text of its own, so a changed amount has to be written to both
    // texts.
    win->hotRvCoinText = ui::Label("Amount", hot->gameObject(), "+0", {0, -40}, {400, 70}, 56);
    // Inside the button: the shine's mask clips what stands out.
    GameObject* ribbon = ui::Element("Ribbon", hot->gameObject(), {170, 57}, {130, 50});
    // Its right edge is at 170 + 65 = 235 and its top at 57 + 25 = 82, inside the button's half
    // size of 240 x 85.
    ribbon->AddComponent<engine::Image>()->SetColor(Color(0.85f, 0.1f, 0.1f, 1));
    ribbon->GetComponent<engine::Image>()->raycastTarget = false;
    ui::LocalLabel("Label", ribbon, "Win_Hot", "HOT!", {0, 0}, {130, 50}, 36);
    engine::Button* none = rvButton("Unavailable", kGrey, "Win_NoVideo", "NO VIDEO");
    // This button has no icon or amount, so its label moves to the centre. The lookup depends on
    // the name "Label" given in rvButton.
    none->transform()->Find("Label")->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 0});
    none->SetInteractable(false);
    // The marker stops before a video that may pay at once.
    for (engine::Button* b : {regular, hot}) {
        b->onClick.Add(win, &WinUIController::ClickRewardedButton);
        // The cast gives the pointer the class that the member function is named from.
        b->onClick.Add(static_cast<UI::Rvs::HotRvButtonView*>(view), &UI::Rvs::HotRvButtonView::OnRvButtonClicked);
    }
    view->regularRvButton = regular->gameObject();
    view->hotRvButton = hot->gameObject();
    view->unavailableRvButton = none->gameObject();
    // Only the regular button starts active; two active at once would overlap.
    hot->gameObject()->SetActive(false);
    none->gameObject()->SetActive(false);

    // It has the place and size of the multiply holder and is a later sibling, so it covers the
    // video buttons while it is active.
    GameObject* freeGo = ui::Element("FreeButton", second, multiplyAt, multiplySize);
    freeGo->AddComponent<engine::Image>()->SetColor(kGreen);
    auto* freeButton = freeGo->AddComponent<engine::Button>();
    ui::LocalLabel("Label", freeGo, "Win_Free", "FREE", {0, 35}, {380, 70}, 52);
    win->_rewardedNormalCoinText = ui::Label("Amount", freeGo, "+0", {0, -40}, {400, 70}, 56);
    freeButton->onClick.Add(win, &WinUIController::ClickNormalFreeButton);
    win->FreeRewardedGO = freeGo;

    const Vector2 claimAt{0, inSecond(1535)};
    engine::Button* claim = ui::LabelledButton("ClaimButton", second, claimAt, {460, 110}, kGreen, "CLAIM", 64);
    claim->onClick.Add(win, &WinUIController::ClickNormalClaim);
    // Every button here that can be tapped to collect the reward; the unavailable one is left out
    // because it takes no input.
    win->claimButtons = {claim, regular, hot, freeButton};
    for (engine::Button* b : {regular, hot, freeButton}) AddShine(b->gameObject());
    const Vector2 claimOnPage{0, fromTop(1535)}, multiplyOnPage{0, fromTop(1335)};
    // These points are children of the page, not of the second panel, so they don't depend on that
    // panel being active. They still match the buttons: the claim is at -190 - 385 = -575 in the
    // panel's terms and 960 - 1535 = -575 here.
    win->_normalCoinStartPos = ui::Element("NormalCoinStartPos", page, claimOnPage, {10, 10})->transform();
    win->_rewardCoinStartPos = ui::Element("RewardCoinStartPos", page, multiplyOnPage, {10, 10})->transform();

    // The coin burst lives on the win page: its fan of spread points above the claim button.
    auto* burst = page->AddComponent<CoinExplotion>();
    burst->meta = false;
    burst->easeType = engine::Ease::OutQuad;
    GameObject* start = ui::Element("BurstStart", page, claimOnPage, {10, 10});
    burst->startPos = start->transform();
    for (int i = 0; i < kCoinSpreadPoints; ++i) {
        // Spreads the points evenly over a half circle, from the right over the top to the left.
        // Five points would stand at 0, 45, 90, 135 and 180 degrees. At least two are needed,
        // since the count less one is the divisor.
        const float a = engine::Mathf::PI * static_cast<float>(i) / static_cast<float>(kCoinSpreadPoints - 1);
        GameObject* point = ui::Element("Spread" + std::to_string(i), page,
                                        {claimOnPage.x + kCoinSpreadRadius * std::cos(a), claimOnPage.y + kCoinSpreadRadius * std::sin(a)}, {10, 10});
        burst->dagilma.emplace_back(point->transform());
    }
    // The coins' target is the hub's money image; without one, endPos keeps its default.
    if (hub->moneyImage) burst->endPos = hub->moneyImage->transform();
    // Found only if the template was registered before this page is built, as AddEndPages does.
    if (const engine::Template* coin = engine::Resources::Load(kWinCoinTemplate)) burst->moneyPrefab = *coin;
    // The reveal shows it after the score.
    second->SetActive(false);
    AddCharmBar(page);
    hub->_winUI = page;
}

// This page has no controller of its own: its button calls the hub directly.
void AddFailPage(GameObject* canvas, UIManager* hub) {
    GameObject* page = Page("FailPage", canvas, Color(0.25f, 0.05f, 0.05f, 0.85f));
    ui::Label("Title", page, "LEVEL FAILED", {0, 420}, {1000, 150}, 100);
    engine::Button* again = ui::LabelledButton("TryAgainButton", page, {0, -380}, {520, 170}, kGreen, "TRY AGAIN", 64);
    again->onClick.Add(hub, &UIManager::ClickTryAgain);
    hub->_failUI = page;
}

}  // namespace

// The hub must already be a component of this canvas. With a null canvas or no hub nothing is
// built and the template is not registered either.
void AddEndPages(GameObject* canvas) {
    auto* hub = canvas ? canvas->GetComponent<UIManager>() : nullptr;
    if (!hub) return;
    // The callback describes a coin of 70 x 70. It ignores taps so that coins flying over the page
    // don't block the buttons beneath them.
    engine::Resources::RegisterTemplate(kWinCoinTemplate, [](GameObject& root) {
        auto* rt = engine::EnsureRectTransform(&root);
        rt->SetSizeDelta({70, 70});
        auto* img = root.AddComponent<engine::Image>();
        img->SetColor(kCoinYellow);
        img->raycastTarget = false;
    });
    hub->alwaysShowNewSkinUi = false;
    AddRevivePage(canvas, hub);
    AddWinPage(canvas, hub);
    AddFailPage(canvas, hub);
    AddCharmPage(canvas, hub);
}

}  // namespace scenes
