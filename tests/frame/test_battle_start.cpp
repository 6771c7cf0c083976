// The hub's way into a run: one battle press per scene, the first level's tap-to-play, the settings
// button's move under the run HUD, the red flash, the crosshair and the bonus stage's coin fly-in.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Debug.h"
#include "engine/PrefStore.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/ui/Graphic.h"
#include "frame/UIManager.h"
#include "runner/MiniGameController.h"
#include "runner/PlayerController.h"
#include "scenes/SceneUi.h"
#include "tests/engine/EngineFixture.h"

namespace {

class BattleStart : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Keeps the tests' values in memory and starts each test with an empty store.
        engine::Prefs::UseStore(std::make_unique<engine::MemoryPrefStore>());
    }
    void TearDown() override {
        // The scene goes first, so objects still writing prefs as they are destroyed meet the
        // memory store.
        EngineTest::TearDown();
        engine::Prefs::UseStore(nullptr);
    }
    // The hub on a canvas with its run HUD, home page, settings button and tap-to-play overlay,
    // and a bare runner; "Level" is read when the hub starts.
    void Build(int level) {
        engine::Prefs::SetInt("Level", level);
        // Components wake when the scope ends, so the hub finds its pages set although they are
        // assigned after AddComponent.
        engine::BuildScope scope;
        canvas = scenes::ui::MakeCanvas("Canvas", 0);
        hub = canvas->AddComponent<UIManager>();
        auto child = [&](const char* name) {
            engine::GameObject* go = engine::GameObject::Create(name);
            go->transform()->SetParent(canvas->transform(), false);
            return go;
        };
        hub->_gameUI = child("GameUI");
        hub->_gameUI->SetActive(false);  // as the scene builds it: the run shows it
        hub->_idlePage = child("IdlePage");
        hub->_settingsButton = child("SettingsButton");
        engine::GameObject* tap = child("TapToPlay");
        tap->SetActive(false);
        hub->_tapToPlay = tap;
        player = engine::GameObject::Create("Player")->AddComponent<PlayerController>();
    }
    // Turns seconds into frames at 60 a second. The added half rounds to the nearest: 0.15 s gives
    // 9 frames even if the product comes out just under 9.
    static void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    // The start of a run is counted by its log line, so a double start shows as 2 where gameOn
    // would just stay true.
    std::size_t Starts() const { return log.Count("Open Start = "); }

    engine::LogCapture log;
    engine::GameObject* canvas = nullptr;
    UIManager* hub = nullptr;
    PlayerController* player = nullptr;
};

TEST_F(BattleStart, TheBattleButtonTakesOnePressDuringAndAfterTheSequence) {
    Build(3);
    Frames(1);
    hub->ClickGoBattle();
    // The press starts nothing within the call itself; the run follows some frames later. The
    // second press falls in that gap and the third after the start.
    EXPECT_EQ(Starts(), 0u);
    hub->ClickGoBattle();
    Frames(3);
    EXPECT_EQ(Starts(), 1u);
    EXPECT_TRUE(player->gameOn);
    EXPECT_TRUE(hub->isBattlePressed);
    hub->ClickGoBattle();
    Frames(5);
    EXPECT_EQ(Starts(), 1u);
}

TEST_F(BattleStart, WithTheNewWeaponFlightTheRunWaitsAndASecondPressInTheWaitDoesNothing) {
    Build(3);
    // Time from the first press: the second comes at 1 s, the run has not started at 3 s and has
    // at 3.5 s. Had the second press begun a wait of its own, another start would follow about a
    // second later, which the last 4 s would bring to light.
    engine::Prefs::SetInt("showNewWeaponOnStart", 1);
    Frames(1);
    hub->ClickGoBattle();
    Seconds(1.0f);
    hub->ClickGoBattle();
    Seconds(2.0f);
    EXPECT_EQ(Starts(), 0u);
    EXPECT_FALSE(hub->isBattlePressed);
    Seconds(0.5f);
    EXPECT_EQ(Starts(), 1u);
    hub->ClickGoBattle();
    Seconds(4.0f);
    EXPECT_EQ(Starts(), 1u);
}

TEST_F(BattleStart, TheBattleMovesTheSettingsButtonUnderTheRunHudAndHidesTheHome) {
    Build(3);
    Frames(1);
    hub->ClickGoBattle();
    Frames(3);
    EXPECT_EQ(hub->_settingsButton->transform()->parent(), hub->_gameUI->transform());
    EXPECT_TRUE(hub->_settingsButton->activeInHierarchy()) << "the run HUD shows, and the gear in it";
    EXPECT_FALSE(hub->_idlePage->activeSelf());
    EXPECT_EQ(engine::Prefs::GetInt("tutEnded", 0), 1);
    EXPECT_EQ(engine::Prefs::GetInt("battleTutEnded", 0), 1);
}

TEST_F(BattleStart, TheFirstLevelWaitsInRunModeForTheTap) {
    // No press is made here: on level 0 the hub enters run mode by itself, and isBattlePressed is
    // already true while the run still waits.
    Build(0);
    EXPECT_FALSE(hub->_gameUI->activeSelf());
    Seconds(0.5f);
    EXPECT_TRUE(hub->_tapToPlay->activeSelf());
    EXPECT_TRUE(hub->_gameUI->activeSelf());
    EXPECT_TRUE(hub->isBattlePressed);
    EXPECT_EQ(engine::Prefs::GetInt("tutEnded", 0), 1);
    EXPECT_EQ(engine::Prefs::GetInt("battleTutEnded", 0), 0);
    EXPECT_EQ(Starts(), 0u);
    // The tap starts the run within the call, so no frame is needed before the checks.
    hub->CloseTapToPlay();
    EXPECT_FALSE(hub->_tapToPlay->activeSelf());
    EXPECT_EQ(Starts(), 1u);
    EXPECT_TRUE(player->gameOn);
}

TEST_F(BattleStart, TheRedFlashShowsAndHidesAgain) {
    Build(3);
    {
        engine::BuildScope scope;
        engine::GameObject* red = engine::GameObject::Create("RedScreen");
        red->transform()->SetParent(canvas->transform(), false);
        hub->_redScreen = red->AddComponent<engine::Image>();
        red->SetActive(false);
    }
    Frames(1);
    hub->StartRedScreen();
    EXPECT_TRUE(hub->_redScreen->gameObject()->activeSelf());
    Seconds(0.2f);
    // Read 0.2 s in, with a margin for frame steps; by 0.5 s the image is off again.
    EXPECT_NEAR(hub->_redScreen->color().a, 0.15f, 0.02f);
    Seconds(0.3f);
    EXPECT_FALSE(hub->_redScreen->gameObject()->activeSelf());
}

TEST_F(BattleStart, TheCrosshairHidesAtOnceOrAfterItsShrink) {
    Build(3);
    {
        engine::BuildScope scope;
        hub->Crosshair = engine::GameObject::Create("Crosshair")->transform();
    }
    Frames(1);
    hub->OpenCrosshair(true);
    Seconds(0.2f);
    EXPECT_TRUE(hub->Crosshair->gameObject()->activeSelf());
    hub->CloseCrosshair(false);
    EXPECT_FALSE(hub->Crosshair->gameObject()->activeSelf());
    // Opened without the animation, then closed with it: the object must stay active while it
    // shrinks and be gone after 0.15 s, or 9 frames.
    hub->OpenCrosshair(false);
    hub->CloseCrosshair(true);
    EXPECT_TRUE(hub->Crosshair->gameObject()->activeSelf());
    Seconds(0.15f);
    EXPECT_FALSE(hub->Crosshair->gameObject()->activeSelf());
}

TEST_F(BattleStart, WithEveryCoinIconBusyTheFlyInTakesANewOneAndThePrizeIsPaidOnce) {
    Build(3);
    MiniGameController* stage = nullptr;
    {
        engine::BuildScope scope;
        engine::GameObject* icon = engine::GameObject::Create("MoneyIcon");
        icon->transform()->SetParent(hub->_gameUI->transform(), false);
        icon->SetActive(false);
        // One idle icon for three calls: the first can take it, the other two find it busy and add
        // new ones from the template, 1 + 2 = 3.
        hub->moneyPool.emplace_back(icon);
        hub->moneyIconTemplate = engine::Template{"MoneyIcon", [](engine::GameObject&) {}};
        engine::GameObject* counter = engine::GameObject::Create("CoinIcon");
        counter->transform()->SetParent(canvas->transform(), false);
        counter->transform()->SetPosition({300, 900, 0});
        hub->moneyImage = counter;
        stage = engine::GameObject::Create("MiniGame")->AddComponent<MiniGameController>();
        stage->currentCoint = 120;
    }
    engine::Prefs::SetInt("Coin", 10);
    Frames(1);
    for (int i = 0; i < 3; ++i) hub->MoveMoneyToCoinPanel();
    EXPECT_EQ(hub->moneyPool.size(), 3u);
    for (auto& icon : hub->moneyPool) EXPECT_TRUE(icon->activeSelf());
    Seconds(0.6f);
    // 10 + 120 = 130. Three icons flew, so paying per icon would give 370.
    EXPECT_EQ(engine::Prefs::GetInt("Coin", 0), 130);
    EXPECT_TRUE(stage->claimed);
    for (auto& icon : hub->moneyPool) EXPECT_FALSE(icon->activeSelf());
    // The icons are idle again, so a fourth call reuses one and the pool stays at 3. The prize is
    // claimed, so the coins stay at 130.
    hub->MoveMoneyToCoinPanel();
    EXPECT_EQ(hub->moneyPool.size(), 3u);
    Seconds(0.6f);
    EXPECT_EQ(engine::Prefs::GetInt("Coin", 0), 130);
}

}  // namespace
