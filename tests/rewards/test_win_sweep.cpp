// The reward screen on a small fixture page: the marker's sweep over the bar, the hot list, the
// start order with the rewarded button's first report, the reveal and the 64-bit amounts.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/PrefStore.h"
#include "engine/Prefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "frame/GameManager.h"
#include "platform/publisher/Analytics.h"
#include "platform/publisher/Config.h"
#include "rewards/WinUIController.h"
#include "tests/engine/EngineFixture.h"

namespace {

using engine::Color;

// The resting label colour. Lit compares colours exactly, so a label that goes out has to return
// to precisely this value.
const Color kNavy{0.12f, 0.16f, 0.30f, 1};

// MakePage only builds and wires the page; the first Frames(1) after it starts the controller.
// Level and remote values are therefore set before that frame, and hand-driven sweeps begin after
// it.
class WinPageFixture : public EngineTest {
protected:
    // Prefs go to a fresh in-memory store, so no test sees another's level or coins. Config and
    // Analytics are reached through static calls and keep their state between tests unless reset.
    void SetUp() override {
        EngineTest::SetUp();
        engine::Prefs::UseStore(std::make_unique<engine::MemoryPrefStore>());
        publisher::Config::Reset();
        publisher::Analytics::ResetForTests();
    }
    // The base tears down first, while the test's store and config are still in place; only then
    // are they reset and the store taken away.
    void TearDown() override {
        EngineTest::TearDown();
        publisher::Config::Reset();
        publisher::Analytics::ResetForTests();
        engine::Prefs::UseStore(nullptr);
    }
    static engine::RectTransform* At(const std::string& name, engine::GameObject* parent, float x) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        auto* rt = engine::EnsureRectTransform(go);
        rt->SetAnchoredPosition({x, 0});
        return rt;
    }
    // A page with boundaries at 0, 100, ... 700 and the marker at -10; `turns` adds the turning
    // points, which lets the page's own sweep run.
    WinUIController* MakePage(bool turns = false) {
        // The scope is held until the function returns, so all the references below are filled in
        // while it is open.
        engine::BuildScope scope;
        page = engine::GameObject::Create("WinPage");
        engine::EnsureRectTransform(page);
        win = page->AddComponent<WinUIController>();
        // Eight boundaries enclose seven zones, and label i sits in the middle of zone i: label 3
        // is at 350, between 300 and 400.
        for (int i = 0; i <= 7; ++i) win->_offsets.emplace_back(At("Offset" + std::to_string(i), page, 100.0f * i));
        for (int i = 0; i < 7; ++i) {
            auto* t = At("Label" + std::to_string(i), page, 100.0f * i + 50)->gameObject()->AddComponent<engine::Text>();
            t->SetColor(kNavy);
            t->fontSizeMax = 48;
            win->_multiplierTextTransformArray.emplace_back(t);
        }
        // Starts 10 to the left of the first boundary, so a pass to the right crosses boundary 0
        // as well.
        win->_triangle = At("Marker", page, -10);
        // The turning points lie 10 outside the outer boundaries, at -10 and 710, so a full pass
        // crosses all eight.
        if (turns) {
            win->_startPos = At("StartPos", page, -10);
            win->_endPos = At("EndPos", page, 710);
        }
        win->rvCoinText = At("Rv", page, 0)->gameObject()->AddComponent<engine::Text>();
        win->hotRvCoinText = At("HotRv", page, 0)->gameObject()->AddComponent<engine::Text>();
        win->_rewardedNormalCoinText = At("Free", page, 0)->gameObject()->AddComponent<engine::Text>();
        win->defaultMultiplierBar = At("DefaultBar", page, 0)->gameObject();
        win->hotMultiplierBar = At("HotBar", page, 0)->gameObject();
        win->_secondPage = At("SecondPage", page, 0)->gameObject();
        win->_firstPage = At("FirstPage", page, 0)->gameObject();
        win->_effectGo = At("Effect", page, 0)->gameObject();
        return win;
    }
    // The index of the one white label, -1 for none; fails when more than one is lit.
    int Lit() const {
        int lit = -1;
        for (int i = 0; i < 7; ++i) {
            const Color c = win->_multiplierTextTransformArray[static_cast<std::size_t>(i)]->color();
            // The comparison is exact in both branches, so a label left halfway between the two
            // colours fails as well.
            if (c == Color::White()) {
                EXPECT_EQ(lit, -1) << "two labels lit";
                lit = i;
            } else {
                EXPECT_EQ(c, kNavy) << "label " << i;
            }
        }
        return lit;
    }
    // Plays the page's frames by hand: a step of 20, then one update. Since 20 is less than the
    // zone width of 100, a step crosses at most one boundary. From -10 the marker lands exactly on
    // targets such as 50, 350 and 710, which the sweep test compares.
    void MoveRight(float to) {
        for (float x = win->_triangle->anchoredPosition().x; x < to;) {
            x += 20;
            win->_triangle->SetAnchoredPosition({x, 0});
            win->OnRightUpdate();
        }
    }
    // The mirror of MoveRight; the caller runs BeginLeftPass before the first of these steps.
    void MoveLeft(float to) {
        for (float x = win->_triangle->anchoredPosition().x; x > to;) {
            x -= 20;
            win->_triangle->SetAnchoredPosition({x, 0});
            win->OnLeftUpdate();
        }
    }
    // Taking the events also empties the record, so each call returns only what was reported since
    // the last one. The rfind from position 0 is a prefix test.
    static std::vector<std::string> Checkpoints() {
        std::vector<std::string> out;
        for (const auto& e : publisher::Analytics::TakeEvents())
            if (e.name.rfind("Level", 0) == 0) out.push_back(e.name);
        return out;
    }

    engine::GameObject* page = nullptr;
    WinUIController* win = nullptr;
};

TEST_F(WinPageFixture, TheSweepLightsOneZoneAtATimeBothWays) {
    engine::Prefs::SetInt("Level", 4);  // normalCoin 100
    MakePage();
    Frames(1);
    ASSERT_EQ(win->normalCoin, 100);
    struct Row {
        bool right;
        float x;
        int lit;
        int coins;
    };
    // Before the first step the first zone is lit, so a video never pays 0.
    EXPECT_EQ(Lit(), 0);
    // The first zone's multiplier is 2, and 2 x 100 coins gives 200.
    EXPECT_EQ(win->rewardedCoin, 200);
    EXPECT_EQ(win->rvCoinText->text(), "+200");
    win->BeginRightPass();
    bool turned = false;
    // The amounts follow the default list 2, 3, 4, 5, 4, 3, 2: at 350 zone 3 pays 5 x 100 = 500.
    // At 710 the marker is past the last boundary, so no label is lit, but the amount stays at the
    // last zone's 200.
    for (Row r : {Row{true, 50, 0, 200}, Row{true, 350, 3, 500}, Row{true, 710, -1, 200}, Row{false, 650, 6, 200},
                  Row{false, 350, 3, 500}, Row{false, -10, 0, 200}}) {
        // The left pass is begun once, at the first left row, with the marker still at 710.
        if (!r.right && !turned) {
            win->BeginLeftPass();
            turned = true;
        }
        r.right ? MoveRight(r.x) : MoveLeft(r.x);
        EXPECT_FLOAT_EQ(win->_triangle->anchoredPosition().x, r.x);
        EXPECT_EQ(Lit(), r.lit) << (r.right ? "right " : "left ") << r.x;
        EXPECT_EQ(win->rewardedCoin, r.coins) << r.x;
        EXPECT_EQ(win->rvCoinText->text(), "+" + std::to_string(r.coins));
    }
}

TEST_F(WinPageFixture, AnUpdateCrossingTwoBoundariesTakesOneAtATime) {
    engine::Prefs::SetInt("Level", 4);
    MakePage();
    Frames(1);
    win->BeginRightPass();
    // 150 is past the boundaries at 0 and 100. The first update takes only boundary 0 and lights
    // zone 0; the second takes 100 and lights zone 1, worth 3 x 100 = 300.
    win->_triangle->SetAnchoredPosition({150, 0});
    win->OnRightUpdate();
    EXPECT_EQ(win->currentOffset, 0);
    EXPECT_EQ(Lit(), 0);
    win->OnRightUpdate();
    EXPECT_EQ(win->currentOffset, 1);
    EXPECT_EQ(Lit(), 1);
    EXPECT_EQ(win->rewardedCoin, 300);
}

TEST_F(WinPageFixture, ThePagesOwnSweepLightsEveryZoneBothWaysAndStopsOnAClaim) {
    engine::Prefs::SetInt("Level", 4);
    MakePage(true);
    // Set before the first frame, because the sweep begins when the page starts.
    win->_goTime = 1.2f;
    Frames(1);
    std::vector<int> seen;
    // At 60 frames a second this is 2.5 s, enough for one pass of 1.2 s in each direction.
    for (int f = 0; f < 150; ++f) {
        Frames(1);
        const int lit = Lit();
        // Records changes only and skips -1, so the unlit moment at the right end adds nothing and
        // zone 6 appears once in the middle of the list.
        if (lit >= 0 && (seen.empty() || seen.back() != lit)) seen.push_back(lit);
    }
    // Right to the end, where no zone is lit, and back: the leftmost zone stays lit at the turn.
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 5, 4, 3, 2, 1, 0}));
    // Stopping freezes the amount where the marker is.
    win->ClickNormalFreeButton();
    const int frozen = win->rewardedCoin;
    const float x = win->_triangle->anchoredPosition().x;
    // Far longer than a full sweep, so a marker that was still moving would be noticed.
    Frames(200);
    EXPECT_EQ(win->rewardedCoin, frozen);
    EXPECT_FLOAT_EQ(win->_triangle->anchoredPosition().x, x);
}

// A rejected text yields the default list, which the first case also yields by being valid. The
// log count tells them apart: none for an accepted list, exactly one for a fallback. Too few
// numbers, too many, a letter and a 0 are each rejected as a whole.
TEST_F(WinPageFixture, TheHotListIsUsedOnlyWhenItIsSevenWholeNumbersOfOneOrMore) {
    const std::vector<int> def{2, 3, 4, 5, 4, 3, 2};
    struct Case {
        const char* text;
        std::vector<int> list;
        std::size_t logs;
    };
    for (const Case& c : {Case{"2_3_4_5_4_3_2", def, 0}, Case{"1_1_1_9_1_1_1", {1, 1, 1, 9, 1, 1, 1}, 0},
                          Case{"2_3_4", def, 1}, Case{"2_3_x_5_4_3_2", def, 1}, Case{"0_3_4_5_4_3_2", def, 1},
                          Case{"", def, 1}, Case{"2_3_4_5_4_3_2_9", def, 1}}) {
        // Made anew for each case, so one case's message is not counted in the next.
        engine::LogCapture log;
        EXPECT_EQ(WinUIController::ParseHotMultipliers(c.text), c.list) << c.text;
        EXPECT_EQ(log.Count("WinUIController: hot multipliers"), c.logs) << c.text;
    }
}

TEST_F(WinPageFixture, AHotReportBeforeTheStartIsAppliedAfterIt) {
    publisher::Config::Set("S_RV_REWARDMULTIPLIER_HOT_MULTIPLIERS", "3_6_9_12_9_6_3");
    publisher::Config::MakeReady();
    engine::Prefs::SetInt("Level", 4);
    MakePage();
    // This report arrives before the page has started. It must be remembered without building the
    // list yet, and the start then applies it.
    win->OnRvStateChanged(true, true);
    EXPECT_FALSE(win->Started());
    EXPECT_TRUE(win->multipliersArray.empty());
    Frames(1);
    ASSERT_TRUE(win->Started());
    EXPECT_EQ(win->multipliersArray, (std::vector<int>{3, 6, 9, 12, 9, 6, 3}));
    EXPECT_EQ(win->hotMultipliersArray, win->multipliersArray);
    EXPECT_FALSE(win->defaultMultiplierBar->activeSelf());
    EXPECT_TRUE(win->hotMultiplierBar->activeSelf());
    EXPECT_FLOAT_EQ(win->_multiplierTextTransformArray[3]->fontSizeMax, 48 * 1.38f);
    EXPECT_EQ(win->_multiplierTextTransformArray[3]->text(), "x12");
    EXPECT_EQ(win->_rewardedCoinText.get(), win->hotRvCoinText.get());
    // The first zone of the hot list pays 3 x 100 = 300.
    EXPECT_EQ(win->rewardedCoin, 300);
    EXPECT_EQ(win->hotRvCoinText->text(), "+300");
    // Later reports change nothing.
    win->OnRvStateChanged(false, true);
    // The later report does not bring the default bar back, and the label is not enlarged again:
    // it stays at 48 x 1.38 = 66.24, where a second scaling would give about 91.4.
    EXPECT_TRUE(win->hotMultiplierBar->activeSelf());
    EXPECT_FLOAT_EQ(win->_multiplierTextTransformArray[3]->fontSizeMax, 48 * 1.38f);
}

class WinReveal : public WinPageFixture, public ::testing::WithParamInterface<int> {};

TEST_P(WinReveal, TheSecondPageFollowsTheScoreWithTheCheckpointsOfTheFirstFourLevels) {
    const int level = GetParam();
    GameManager* game = nullptr;
    {
        // The game manager is finished in a scope of its own, and its level set, before the page
        // is built and started.
        engine::BuildScope scope;
        game = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    }
    game->GameLevel = level;
    MakePage();
    Frames(1);
    EXPECT_FALSE(win->_secondPage->activeSelf());
    EXPECT_TRUE(win->_effectGo->activeSelf());
    EXPECT_FLOAT_EQ(win->_firstPage->transform()->localPosition().y, -163.0f);
    Frames(1);
    // GameLevel counts from 0 but the event names count from 1, so level 0 reports as Level1.
    const std::string n = std::to_string(level + 1);
    if (level < 4) {
        EXPECT_EQ(Checkpoints(), std::vector<std::string>{"Level" + n + "BestScoreAnimationComplete"});
    } else {
        EXPECT_TRUE(Checkpoints().empty());
    }
    Frames(20);
    EXPECT_NEAR(win->_firstPage->transform()->localScale().x, 1.2f, 1e-4f);
    // Together with the 22 frames before, this makes 132 frames, or 2.2 s at 60 a second.
    Frames(110);  // just before 2.2 s
    EXPECT_FALSE(win->_secondPage->activeSelf());
    Frames(4);
    EXPECT_TRUE(win->_secondPage->activeSelf());
    // Showing the second page reports nothing yet; its checkpoint is found only after the grow has
    // ended.
    EXPECT_TRUE(Checkpoints().empty());
    Frames(26);  // the 0.4 s grow has ended
    EXPECT_FLOAT_EQ(win->_secondPage->transform()->localScale().x, 1.0f);
    EXPECT_NEAR(win->_firstPage->transform()->localScale().x, 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(win->_firstPage->transform()->localPosition().y, 0.0f);
    EXPECT_FALSE(win->_effectGo->activeSelf());
    if (level < 4) {
        EXPECT_EQ(Checkpoints(), std::vector<std::string>{"Level" + n + "RewardsScreenLoaded"});
    } else {
        EXPECT_TRUE(Checkpoints().empty());
    }
}

// Levels 0 to 3 report checkpoints; 4 is the first that must stay silent.
INSTANTIATE_TEST_SUITE_P(GameLevels, WinReveal, ::testing::Values(0, 1, 2, 3, 4));

// The products are far beyond the range of int, so they must be worked out in a wider type and
// clamped. For example, 9 x 300000000 is 2700000000, above the limit of 2147483647. The last line
// shows that an ordinary amount, 5 x 195 = 975, passes unchanged.
TEST(WinAmounts, AHugeLevelSaturatesAtTheIntLimitInsteadOfWrapping) {
    const int normal = WinUIController::NormalCoinFor(2000000000, 9);
    EXPECT_EQ(normal, INT_MAX);
    EXPECT_EQ(WinUIController::Multiplied(9, normal), INT_MAX);
    EXPECT_EQ(WinUIController::Multiplied(9, 300000000), INT_MAX);
    EXPECT_EQ(WinUIController::Multiplied(5, 195), 975);
}

}  // namespace
