// The run's HUD: the money popup's flight and pay, the loot fly, the hit number and the progress
// bar, on a small hub with the scene's own popup templates.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/PrefStore.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "frame/ObjectPooler.h"
#include "frame/UIManager.h"
#include "runner/HitPopup.h"
#include "runner/LevelProgressBarController.h"
#include "runner/MoneyPopup.h"
#include "runner/ObjectToCanvas.h"
#include "scenes/RunHud.h"
#include "scenes/SceneUi.h"
#include "tests/engine/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Canvas place of the coin icon in the fixture's hub.
constexpr Vector2 kIconAt{-400, 860};
// One frame, 0.2 s burst, 0.2 s, 0.1 s grow, 0.2 s, 0.7 s to the counter.
constexpr float kFlight = 1.0f / 60.0f + 1.4f;

class RunHudTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Prefs::UseStore(std::make_unique<engine::MemoryPrefStore>());
        scenes::RegisterRunHudTemplates();
        engine::Resources::RegisterTemplate("LootFly", [](GameObject& go) {
            engine::EnsureRectTransform(&go);
            for (const char* part : {"Glow", "Coin"}) {
                auto* img = scenes::ui::Element(part, &go, {0, 0}, {60, 60})->AddComponent<engine::Image>();
                img->SetColor(engine::Color(1, 1, 0, 0));
            }
        });
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::Resources::ClearTemplates();
        engine::Prefs::UseStore(nullptr);
    }

    // A hub with its coin counter and icon, a main camera, and the rings the popups come from.
    void MakeHub(int moneyRing, bool withPooler = true) {
        engine::BuildScope scope;
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<engine::Camera>();
        canvas = scenes::ui::MakeCanvas("Canvas", 0);
        hub = canvas->AddComponent<UIManager>();
        icon = scenes::ui::Element("CoinIcon", canvas, kIconAt, {90, 90});
        hub->moneyImage = icon;
        hub->coinText = scenes::ui::Label("CoinText", canvas, "", {-300, 860}, {200, 90}, 60);
        if (!withPooler) return;
        auto* pooler = GameObject::Create("ObjectPooler")->AddComponent<ObjectPooler>();
        pooler->pools = {{"MoneyCanvas", "MoneyCanvas", moneyRing, true},
                         {"HitText", "HitText", 2, false},
                         {"LootFly", "LootFly", 2, true}};
        pooler->canvasParent = canvas->transform();
    }
    void Wait(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    std::vector<MoneyPopup*> Popups() const { return canvas->GetComponentsInChildren<MoneyPopup>(true); }
    static int Coin() { return engine::Prefs::GetInt("Coin", 0); }

    GameObject* canvas = nullptr;
    GameObject* icon = nullptr;
    UIManager* hub = nullptr;
};

class MoneyFlight : public RunHudTest, public ::testing::WithParamInterface<int> {};

// Also a popup of 0 flies the whole way and pulses the icon; the money comes on arrival only.
TEST_P(MoneyFlight, FliesToTheCounterAndPaysOnArrival) {
    const int amount = GetParam();
    engine::Prefs::SetInt("Coin", 100);
    MakeHub(3);
    Frames(1);
    MoneyPopup::Create(120, -300, amount);
    std::vector<MoneyPopup*> live;
    for (MoneyPopup* p : Popups())
        if (p->gameObject()->activeSelf()) live.push_back(p);
    ASSERT_EQ(live.size(), 1u);
    MoneyPopup* popup = live[0];
    auto* rt = popup->GetComponent<engine::RectTransform>();
    EXPECT_EQ(Coin(), 100);

    // Burst out by 250 and grown by 0.6 before it heads for the counter.
    Wait(0.35f);
    EXPECT_NEAR(glm::length(rt->anchoredPosition() - Vector2(120, -300)), 250.0f, 0.5f);
    Wait(0.3f);
    EXPECT_NEAR(popup->transform()->localScale().x, 1.6f, 1e-3f);
    Wait(kFlight - 0.75f);
    EXPECT_EQ(Coin(), 100) << "paid before it arrived";
    EXPECT_TRUE(popup->gameObject()->activeSelf());

    float iconPeak = 0;
    for (int f = 0; f < 30; ++f) {
        Frames(1);
        iconPeak = std::max(iconPeak, icon->transform()->localScale().x);
    }
    EXPECT_EQ(Coin(), 100 + amount);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_NEAR(iconPeak, 1.2f, 0.01f) << "the coin icon pulses";
    EXPECT_NEAR(icon->transform()->localScale().x, 1.0f, 1e-4f);
    const Vector2 end = rt->anchoredPosition();
    EXPECT_NEAR(end.x, kIconAt.x + 50, 0.5f);
    EXPECT_NEAR(end.y, kIconAt.y, 0.5f);
    EXPECT_NEAR(popup->transform()->localScale().x, 1.3f, 0.01f);
    EXPECT_EQ(hub->coinText->text(), std::to_string(100 + amount));
}

INSTANTIATE_TEST_SUITE_P(Amounts, MoneyFlight, ::testing::Values(0, 35));

// A flight cut short pays: the ring handing the popup out again, its canvas switched off, its
// scene closing.
TEST_F(RunHudTest, AFlightCutShortStillPaysOnce) {
    MakeHub(1);
    Frames(1);
    MoneyPopup::Create(0, 0, 10);
    Wait(0.5f);
    EXPECT_EQ(Coin(), 0);
    MoneyPopup::Create(0, 0, 20);
    EXPECT_EQ(Coin(), 10);
    Wait(kFlight + 0.1f);
    EXPECT_EQ(Coin(), 30);

    // A popup switched off in flight (its canvas closed) pays on the way out.
    MoneyPopup::Create(0, 0, 5);
    Wait(0.3f);
    canvas->SetActive(false);
    EXPECT_EQ(Coin(), 35);
    canvas->SetActive(true);
    for (MoneyPopup* p : Popups()) EXPECT_FALSE(p->gameObject()->activeSelf());
    Wait(kFlight + 0.1f);
    EXPECT_EQ(Coin(), 35);

    // And so does one whose hub goes with the scene.
    MoneyPopup::Create(0, 0, 4);
    Wait(0.3f);
    engine::Destroy(canvas);
    Frames(1);
    EXPECT_EQ(Coin(), 39);
}

TEST_F(RunHudTest, WithoutThePoolerTheMoneyIsPaidAtOnce) {
    MakeHub(0, false);
    Frames(1);
    MoneyPopup::Create(0, 0, 7);
    EXPECT_EQ(Coin(), 7);
}

struct LootCase {
    bool stored;
    int lootCount;
    int paid;
};
class LootFly : public RunHudTest, public ::testing::WithParamInterface<LootCase> {};

TEST_P(LootFly, PaysLootCountTimesFiveOnArrival) {
    if (GetParam().stored) engine::Prefs::SetInt("LootCount", GetParam().lootCount);
    engine::Prefs::SetInt("Coin", 40);
    MakeHub(1);
    GameObject* start = GameObject::Create("Chest");
    start->transform()->SetPosition({0, 0, 10});
    auto* loot = GameObject::Create("LootFly")->AddComponent<ObjectToCanvas>();
    loot->poolName = "LootFly";
    Frames(1);
    loot->Action(start->transform());
    Wait(0.8f);
    EXPECT_EQ(Coin(), 40);
    Wait(0.3f);
    EXPECT_EQ(Coin(), 40 + GetParam().paid);
    EXPECT_EQ(hub->coinText->text(), std::to_string(40 + GetParam().paid));
}

INSTANTIATE_TEST_SUITE_P(Cases, LootFly,
                         ::testing::Values(LootCase{false, 0, 5}, LootCase{true, 3, 15}, LootCase{true, 0, 0}));

TEST_F(RunHudTest, AHitNumberRisesAndIsHiddenOnceFaded) {
    MakeHub(1);
    Frames(1);
    HitPopup* popup = HitPopup::Create({1, 2, 3}, 12);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->textMesh->text, "+12");
    Wait(1.2f);
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_GT(popup->transform()->position().y, 2.0f + 1.5f);
    EXPECT_LT(popup->textMesh->color.a, 1.0f);
    Wait(0.3f);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
}

struct BarCase {
    float playerZ, finishZ, maxDistance;
    float expected;  // the fill it settles on
};
class ProgressBar : public RunHudTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(ProgressBar, FillFollowsTheShareOfTheTrackRun) {
    GameObject* player = GameObject::Create("Player");
    player->transform()->SetPosition({0, 0, GetParam().playerZ});
    GameObject* finish = GameObject::Create("EndLine");
    finish->transform()->SetPosition({0, 0, GetParam().finishZ});
    auto* fill = scenes::ui::Element("Fill", scenes::ui::MakeCanvas("Canvas", 0), {0, 0}, {10, 10})
                     ->AddComponent<engine::Image>();
    fill->SetFillAmount(0.2f);
    auto* bar = GameObject::Create("Bar")->AddComponent<LevelProgressBarController>();
    bar->_playerPosition = player->transform();
    bar->_finishPosition = finish->transform();
    bar->_filledImage = fill;
    bar->_maxDistance = GetParam().maxDistance;
    bar->started = true;
    // Eased towards its target by twice the frame time, not set at once.
    Frames(1);
    EXPECT_NEAR(fill->fillAmount(), 0.2f + (GetParam().expected - 0.2f) * 2.0f / 60.0f, 1e-4f);
    Frames(300);
    EXPECT_NEAR(fill->fillAmount(), GetParam().expected, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgressBar,
                         ::testing::Values(BarCase{30, 100, 100, 0.3f}, BarCase{80, 100, 100, 0.8f},
                                           BarCase{120, 100, 100, 0.2f},  // past the finish: unchanged
                                           BarCase{30, 100, 0, 0.2f}));   // no track length yet
}  // namespace
