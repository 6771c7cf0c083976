/*
 * Builds the pre-run upgrade page and wires it to a single UpgradeSystem. Card lays out one card
 * and hands back pointers to its button states and texts; AddPreRunPage copies those into the
 * system's fields and connects the clicks. The builder keeps no state of its own: once it returns,
 * the UpgradeSystem's fields and the hub's reference to the page hold everything together.
 */
#include "scenes/PreRunPage.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "frame/UIManager.h"
#include "runner/UpgradeSystem.h"
#include "scenes/SceneUi.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

constexpr Color kCard{0.12f, 0.14f, 0.2f, 0.92f};
constexpr Color kBuy{0.2f, 0.7f, 0.3f, 1};
constexpr Color kVideo{0.25f, 0.45f, 0.95f, 1};
constexpr Color kClosed{0.45f, 0.45f, 0.48f, 1};

// Carries one card's pieces from Card to AddPreRunPage. The lists keep the order of creation:
// prices[0] sits on the buy button and prices[1] on the video button.
struct CardParts {
    GameObject* open;
    GameObject* closed;
    GameObject* rewarded;
    std::vector<engine::Ref<engine::Text>> levels;
    std::vector<engine::Ref<engine::Text>> prices;
};

// A card: its title, three level texts (card, button row, badge), and the three button states.
CardParts Card(GameObject* page, const std::string& name, const std::string& title, float x) {
    GameObject* card = ui::Element(name, page, {x, 150}, {460, 760});
    card->AddComponent<engine::Image>()->SetColor(kCard);
    ui::Label("Title", card, title, {0, 300}, {440, 90}, 60);
    CardParts parts{};
    parts.levels.emplace_back(ui::Label("LevelText", card, "Level 1", {0, 180}, {440, 80}, 50));
    parts.levels.emplace_back(ui::Label("NextLevelText", card, "Level 1", {0, 100}, {440, 60}, 36));
    parts.levels.emplace_back(ui::Label("BadgeLevelText", card, "Level 1", {0, -20}, {440, 60}, 36));
    // The button's own label stays empty because PriceText fills the same 380 by 150 area.
    engine::Button* buy = ui::LabelledButton("BuyButton", card, {0, -250}, {380, 150}, kBuy, "", 54);
    parts.prices.emplace_back(ui::Label("PriceText", buy->gameObject(), "$100", {0, 0}, {380, 150}, 54));
    engine::Button* video = ui::LabelledButton("VideoButton", card, {0, -250}, {380, 150}, kVideo, "FREE", 54);
    parts.prices.emplace_back(ui::Label("PriceText", video->gameObject(), "$100", {0, -52}, {380, 40}, 30));
    // The three states share one spot and one size, so they are meant to be active one at a time.
    // This one is a bare image with no Button, so it has no click to wire.
    GameObject* closed = ui::Element("ClosedButton", card, {0, -250}, {380, 150});
    closed->AddComponent<engine::Image>()->SetColor(kClosed);
    ui::Label("Label", closed, "NOT ENOUGH", {0, 0}, {380, 150}, 44);
    video->gameObject()->SetActive(false);
    closed->SetActive(false);
    parts.open = buy->gameObject();
    parts.rewarded = video->gameObject();
    parts.closed = closed;
    return parts;
}

}  // namespace

// Returns null and builds nothing when the canvas is null or carries no UIManager.
GameObject* AddPreRunPage(GameObject* canvas) {
    auto* hub = canvas ? canvas->GetComponent<UIManager>() : nullptr;
    if (!hub) return nullptr;
    GameObject* page = ui::Element("UpgradeSystem", canvas, {0, 0}, {1080, 1920});
    page->AddComponent<engine::Image>()->SetColor(Color(0, 0, 0, 0.55f));
    // Switched off before the system is added, so the page is never active while the references
    // below are still empty.
    page->SetActive(false);
    auto* system = page->AddComponent<UpgradeSystem>();
    ui::Label("Title", page, "UPGRADES", {0, 700}, {900, 140}, 100);

    // The card centres lie 500 apart and each card is 460 wide, which leaves a gap of 40 between
    // them.
    CardParts rate = Card(page, "FireRateCard", "FIRE RATE", -250);
    system->_openPowerObject = rate.open;
    system->_closePowerObject = rate.closed;
    system->_rewardedPowerObject = rate.rewarded;
    system->_powerCountTextArray = rate.levels;
    system->_powerPriceTextArray = rate.prices;
    rate.open->GetComponent<engine::Button>()->onClick.Add(system, &UpgradeSystem::BuyPower);
    rate.rewarded->GetComponent<engine::Button>()->onClick.Add(system, &UpgradeSystem::ClickBuyPowerRewarded);

    CardParts income = Card(page, "IncomeCard", "INCOME", 250);
    system->_openIncomeObject = income.open;
    system->_closeIncomeObject = income.closed;
    system->_rewardedIncomeObject = income.rewarded;
    system->_incomeCountTextArray = income.levels;
    system->_incomePriceTextArray = income.prices;
    income.open->GetComponent<engine::Button>()->onClick.Add(system, &UpgradeSystem::BuyIncome);
    income.rewarded->GetComponent<engine::Button>()->onClick.Add(system, &UpgradeSystem::ClickBuyIncomeRewarded);

    ui::LabelledButton("GoButton", page, {0, -560}, {520, 180}, Color(0.95f, 0.55f, 0.1f, 1), "GO", 80)->onClick.Add(system, &UpgradeSystem::GoRunner);
    // The hub is given the page object, not the UpgradeSystem on it.
    hub->_upgradeSystem = page;
    return page;
}

}  // namespace scenes
