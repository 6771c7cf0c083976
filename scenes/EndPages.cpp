#include "scenes/EndPages.h"

#include <cmath>
#include <string>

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
#include "scenes/SceneUi.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

constexpr Color kGreen{0.2f, 0.7f, 0.3f, 1};
constexpr Color kGrey{0.45f, 0.45f, 0.48f, 1};
constexpr Color kCoinYellow{1.0f, 0.85f, 0.1f, 1};

GameObject* Page(const std::string& name, GameObject* canvas, const Color& veil) {
    GameObject* go = ui::Element(name, canvas, {0, 0}, {1080, 1920});
    go->AddComponent<engine::Image>()->SetColor(veil);
    go->SetActive(false);
    return go;
}

// A button centred at pos with its label.
engine::Button* Button(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size, const Color& c,
                       const std::string& label, int fontSize) {
    GameObject* go = ui::Element(name, parent, pos, size);
    go->AddComponent<engine::Image>()->SetColor(c);
    auto* b = go->AddComponent<engine::Button>();
    ui::Label("Label", go, label, {0, 0}, size, fontSize);
    return b;
}

void AddRevivePage(GameObject* canvas, UIManager* hub) {
    GameObject* page = Page("Revive", canvas, Color(0, 0, 0, 0.6f));
    auto* review = page->AddComponent<ReviewUI>();
    ui::Label("Title", page, "REVIVE?", {0, 420}, {900, 150}, 110);
    review->_reviewText = ui::Label("CountText", page, "3", {0, 120}, {400, 300}, 220);
    engine::Button* watch = Button("ReviveButton", page, {0, -260}, {520, 170}, kGreen, "REVIVE", 64);
    GameObject* video = ui::Element("VideoIcon", watch->gameObject(), {-200, 0}, {70, 50});
    video->AddComponent<engine::Image>()->SetColor(Color(1, 1, 1, 0.9f));
    video->GetComponent<engine::Image>()->raycastTarget = false;
    watch->onClick.Add(review, &ReviewUI::ClickContinueRewardedButton);
    engine::Button* no = Button("NoThanksButton", page, {0, -470}, {400, 110}, Color(0, 0, 0, 0), "NO THANKS", 48);
    no->onClick.Add(review, &ReviewUI::ClickNoThanks);
    hub->_revievObject = page;
}

void AddWinPage(GameObject* canvas, UIManager* hub) {
    GameObject* page = Page("WinPage", canvas, Color(0.05f, 0.1f, 0.2f, 0.85f));
    auto* win = page->AddComponent<WinUIController>();
    ui::Label("Title", page, "LEVEL COMPLETE", {0, 560}, {1000, 150}, 100);
    win->BestSCoreText = ui::Label("BestSCoreText", page, "", {0, 400}, {800, 90}, 56);
    GameObject* reward = ui::Element("Reward", page, {0, 120}, {600, 160});
    GameObject* icon = ui::Element("CoinIcon", reward, {-200, 0}, {110, 110});
    icon->AddComponent<engine::Image>()->SetColor(kCoinYellow);
    icon->GetComponent<engine::Image>()->raycastTarget = false;
    win->_normalCoinText = ui::Label("NormalCoinText", reward, "+0", {60, 0}, {380, 140}, 96);
    const Vector2 claimAt{0, -420};
    engine::Button* claim = Button("ClaimButton", page, claimAt, {460, 170}, kGreen, "CLAIM", 72);
    claim->onClick.Add(win, &WinUIController::ClickNormalClaim);
    GameObject* normalStart = ui::Element("NormalCoinStartPos", page, claimAt, {10, 10});
    GameObject* rewardStart = ui::Element("RewardCoinStartPos", page, claimAt, {10, 10});
    win->_normalCoinStartPos = normalStart->transform();
    win->_rewardCoinStartPos = rewardStart->transform();

    // The coin burst lives on the win page: its fan of spread points above the claim button.
    auto* burst = page->AddComponent<CoinExplotion>();
    burst->meta = false;
    burst->easeType = engine::Ease::OutQuad;
    GameObject* start = ui::Element("BurstStart", page, claimAt, {10, 10});
    burst->startPos = start->transform();
    for (int i = 0; i < kCoinSpreadPoints; ++i) {
        const float a = engine::Mathf::PI * static_cast<float>(i) / static_cast<float>(kCoinSpreadPoints - 1);
        GameObject* point = ui::Element("Spread" + std::to_string(i), page,
                                        {claimAt.x + kCoinSpreadRadius * std::cos(a), claimAt.y + kCoinSpreadRadius * std::sin(a)}, {10, 10});
        burst->dagilma.emplace_back(point->transform());
    }
    if (hub->moneyImage) burst->endPos = hub->moneyImage->transform();
    if (const engine::Template* coin = engine::Resources::Load(kWinCoinTemplate)) burst->moneyPrefab = *coin;
    hub->_winUI = page;
}

void AddFailPage(GameObject* canvas, UIManager* hub) {
    GameObject* page = Page("FailPage", canvas, Color(0.25f, 0.05f, 0.05f, 0.85f));
    ui::Label("Title", page, "LEVEL FAILED", {0, 420}, {1000, 150}, 100);
    engine::Button* again = Button("TryAgainButton", page, {0, -380}, {520, 170}, kGreen, "TRY AGAIN", 64);
    again->onClick.Add(hub, &UIManager::ClickTryAgain);
    hub->_failUI = page;
}

void AddWeaponProgressPage(GameObject* canvas, UIManager* hub) {
    GameObject* page = Page("WeaponProgress", canvas, Color(0.1f, 0.1f, 0.2f, 0.9f));
    ui::Label("Title", page, "CHARM PROGRESS", {0, 420}, {1000, 150}, 90);
    engine::Button* next = Button("NextButton", page, {0, -380}, {460, 170}, kGrey, "NEXT", 72);
    next->onClick.Add(hub, &UIManager::NextLevel);
    hub->_waeponProgressUI = page;
}

}  // namespace

void AddEndPages(GameObject* canvas) {
    auto* hub = canvas ? canvas->GetComponent<UIManager>() : nullptr;
    if (!hub) return;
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
    AddWeaponProgressPage(canvas, hub);
}

}  // namespace scenes
