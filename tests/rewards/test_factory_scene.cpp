/*
 * Plays the loaded "MetaLevel" scene frame by frame and judges it by the saved Prefs values and
 * the active state of its objects. Tests seed Prefs first and then call Open(), so the scene
 * starts from that saved state. Run() is the shared measure for the arms: it counts "DropItems"
 * animation events and compares the wallet value "CoinF" from one frame to the next. The remaining
 * tests cover the first visit, its tutorial hand, and pointer presses that are fed in at screen
 * points.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/WallClock.h"
#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "rewards/factory/MetaUI.h"
#include "scenes/SceneUi.h"
#include "platform/publisher/Analytics.h"
#include "rewards/factory/FactoryManager.h"
#include "tests/engine/EngineFixture.h"
#include "tests/support/GameScenes.h"

namespace {

// The authored factory scene, played frame by frame.
class FactorySceneTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testsupport::SetUpGameScenes();
        publisher::Analytics::ResetForTests();
        // Manual mode comes before the time is given, so the tests start from one fixed instant
        // and not from the machine's own time.
        engine::WallClock::SetMode(engine::WallClockMode::Manual);
        engine::WallClock::Set("2026-03-10T12:00:00+00:00");
    }
    void TearDown() override {
        // Some tests feed presses and releases, so the pointer state is cleared before the engine
        // goes down and does not reach the next test.
        engine::Input::Reset();
        EngineTest::TearDown();
        publisher::Analytics::ResetForTests();
        engine::WallClock::ResetForTests();
        testsupport::TearDownGameScenes();
    }
    void Open() {
        engine::SceneManager::LoadSceneNow("MetaLevel");
        Frames(2);
        ASSERT_NE(FactoryManager::instance, nullptr);
    }
    // Counts the drops of an arm while running, and the frames in which the wallet grew by at least `step`.
    struct Tally {
        int drops = 0;
        int earnings = 0;
    };
    // Steps one frame at a time so that each rise of "CoinF" is seen separately. With a step of
    // 0.25, a frame that goes from 10.0 to 10.25 counts as one earning and a rise of 0.1 does not.
    // Two payments in the same frame count once.
    Tally Run(const std::string& armPath, int frames, float step) {
        Tally t;
        engine::GameObject* arm = engine::GameObject::Find(armPath);
        EXPECT_NE(arm, nullptr) << armPath;
        if (!arm) return t;
        auto* animator = arm->GetComponent<engine::Animator>();
        int* drops = &t.drops;
        animator->AddEventHandler("DropItems", [drops](const engine::AnimationEvent&) { ++*drops; });
        float last = engine::Prefs::GetFloat("CoinF");
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            const float now = engine::Prefs::GetFloat("CoinF");
            // The small tolerance keeps float rounding in the subtraction from losing a payment of
            // exactly `step`.
            if (now - last >= step - 1e-4f) ++t.earnings;
            last = now;
        }
        // The handler writes through a pointer into the local tally, so it must be gone before
        // this function returns.
        animator->RemoveEventHandlers("DropItems");
        return t;
    }
};

TEST_F(FactorySceneTest, AFirstPlacerOverARunningBeltEarnsAtEveryDrop) {
    engine::Prefs::SetInt("Level", 17);
    engine::Prefs::SetInt("FactoryTutorialEnded", 1);
    engine::Prefs::SetInt("Area0placer1isUnlocked", 2);
    Open();
    Frames(60 * 13);  // the first plates reach the placer
    // 300 frames are five seconds, so ten drops mean two a second. At 0.25 coins a drop that makes
    // the 0.5 expected of "PerSecond" below.
    const Tally t = Run("Area0/placer1/Purchased/Arm", 300, 0.25f);
    EXPECT_GE(t.drops, 10);
    EXPECT_EQ(t.earnings, t.drops);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("PerSecond"), 0.5f);
}

class SecondStageAtBeltLevel : public FactorySceneTest, public ::testing::WithParamInterface<int> {};

TEST_P(SecondStageAtBeltLevel, EarnsInEveryFiveSeconds) {
    engine::Prefs::SetInt("Level", 17);
    engine::Prefs::SetInt("FactoryTutorialEnded", 1);
    engine::Prefs::SetInt("Area0placer1isUnlocked", 2);
    engine::Prefs::SetInt("Area0placer2isUnlocked", 2);
    engine::Prefs::SetInt("Area0beltlevel", GetParam());
    Open();
    Frames(60 * 13);
    // The windows follow each other without a pause, so a belt level that stalls later on is
    // caught too. A rise of 0.25, as the first placer earns in the test above, stays under the 0.5
    // step and does not count.
    for (int window = 0; window < 3; ++window) {
        const Tally t = Run("Area0/placer2/Purchased/Arm", 300, 0.5f);
        EXPECT_GE(t.earnings, 1) << "window " << window;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, SecondStageAtBeltLevel, ::testing::Values(0, 1, 2, 3, 4));

TEST_F(FactorySceneTest, TheFirstVisitBuysTheBeltAndOffersTheFreePlacer) {
    engine::Prefs::SetInt("Level", 17);
    engine::Prefs::SetInt("Coin", 1000);
    Open();
    // This test never writes "CoinF": the scene fills it from "Coin", and getting the belt takes
    // nothing from the 1000.
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("CoinF"), 1000.0f);
    // In these keys 2 stands for bought, 1 for offered and 0 for not yet offered.
    EXPECT_EQ(engine::Prefs::GetInt("Area0beltisUnlocked"), 2);
    EXPECT_EQ(engine::Prefs::GetInt("purchasedMachineCount"), 1);
    EXPECT_EQ(engine::Prefs::GetInt("Area0placer1isUnlocked"), 1);
    EXPECT_EQ(engine::Prefs::GetInt("Area1gateisUnlocked"), 0);
    engine::GameObject* canvas = engine::GameObject::Find("FactoryCanvas");
    ASSERT_NE(canvas, nullptr);
    engine::Transform* offline = canvas->transform()->Find("OfflinePanel");
    ASSERT_NE(offline, nullptr);
    EXPECT_FALSE(offline->gameObject()->activeSelf());
}

TEST_F(FactorySceneTest, TheFirstVisitHandGoesForGoodWhenReleasedOverIt) {
    engine::Prefs::SetInt("Level", 17);
    Open();
    engine::GameObject* hand = engine::GameObject::Find("FactoryCanvas/TutorialHand");
    ASSERT_NE(hand, nullptr);
    const engine::Vector3 at = hand->transform()->position();
    engine::Input::FeedPointerDown({at.x, at.y});
    // The press gets a frame of its own before the release, so the two are not fed within the same
    // frame.
    Frames(1);
    engine::Input::FeedPointerUp({at.x, at.y});
    Frames(2);
    EXPECT_FALSE(hand->activeSelf());
    EXPECT_EQ(engine::Prefs::GetInt("FactoryTutorialEnded"), 1);
    // A second load shows that the end of the tutorial was saved and was not just a change to the
    // live object.
    engine::SceneManager::LoadSceneNow("MetaLevel");
    Frames(2);
    EXPECT_EQ(engine::GameObject::Find("FactoryCanvas/TutorialHand"), nullptr);
}

class YardTap : public FactorySceneTest, public ::testing::WithParamInterface<bool> {};

// A tap on a bought yard machine opens its level-up panel, unless an interface element takes the press.
TEST_P(YardTap, OpensThePanelUnlessTheInterfaceTakesThePress) {
    const bool covered = GetParam();
    engine::Prefs::SetInt("Level", 17);
    engine::Prefs::SetInt("FactoryTutorialEnded", 1);
    engine::Prefs::SetInt("MetaTutorial", 1);
    engine::Prefs::SetInt("PcMachineLevel", 0);
    Open();
    Frames(60);
    engine::GameObject* canvas = engine::GameObject::Find("FactoryCanvas");
    ASSERT_NE(canvas, nullptr);
    const engine::Vector3 at(-4.5f, 1, -6);
    if (covered) {
        // The blocker is centred on the canvas position of the same world point that is tapped
        // below, so the press lands on both the image and the machine.
        engine::GameObject* b = scenes::ui::Element("Blocker", canvas, Meta::UIManager::GetObjectCanvasPos(at), {240, 240});
        b->AddComponent<engine::Image>();
    }
    Frames(1);
    const engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint(at);
    engine::Input::FeedPointerDown({screen.x, screen.y});
    Frames(1);
    engine::Input::FeedPointerUp({screen.x, screen.y});
    Frames(40);
    engine::Transform* panel = canvas->transform()->Find("LevelUpPanel");
    ASSERT_NE(panel, nullptr);
    // A single expectation serves both cases: the panel is open for the free tap and closed for
    // the covered one.
    EXPECT_EQ(panel->gameObject()->activeSelf(), !covered);
}

INSTANTIATE_TEST_SUITE_P(Cases, YardTap, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "Covered" : "Free"); });

}  // namespace
