// The pre-run page in "BaseLevel": it stands inactive on the hub canvas with its two cards and
// "GO", so a run starts and ends without the rate level ever being written.
#include <gtest/gtest.h>

#include <string>

#include "engine/Prefs.h"
#include "engine/ui/Graphic.h"
#include "frame/GameManager.h"
#include "frame/UIManager.h"
#include "runner/PlayerController.h"
#include "runner/UpgradeSystem.h"
#include "tests/engine/EngineFixture.h"
#include "tests/support/GameScenes.h"

namespace {

class PreRunPage : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testsupport::SetUpGameScenes();
        engine::Prefs::SetInt("Level", 3);
        engine::Prefs::SetInt("sname", 3);
        engine::SceneManager::LoadSceneNow("BaseLevel");
        Frames(6);
    }
    void TearDown() override {
        EngineTest::TearDown();
        testsupport::TearDownGameScenes();
    }
    static bool HasLabel(engine::GameObject* root, const std::string& text) {
        for (engine::Text* t : root->GetComponentsInChildren<engine::Text>(true))
            if (t->text() == text) return true;
        return false;
    }
};

TEST_F(PreRunPage, ItStandsInactiveOnTheHubUntilItWakesAndThenWritesItsDefaults) {
    UIManager* hub = UIManager::Instance.get();
    ASSERT_TRUE(hub);
    engine::GameObject* page = hub->_upgradeSystem.get();
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->activeSelf());
    EXPECT_EQ(page->transform()->parent(), hub->transform());
    EXPECT_TRUE(HasLabel(page, "FIRE RATE"));
    EXPECT_TRUE(HasLabel(page, "INCOME"));
    EXPECT_TRUE(HasLabel(page, "GO"));
    EXPECT_FALSE(UpgradeSystem::Instance);

    GameManager::Instance->GoRunner();
    PlayerController::Instance->StartGame();
    Frames(120);
    EXPECT_FALSE(engine::Prefs::HasKey("RateLevel"));
    EXPECT_FALSE(page->activeSelf());

    // Woken, it writes its defaults; "GO" starts the run and hides it.
    page->SetActive(true);
    Frames(1);
    ASSERT_TRUE(UpgradeSystem::Instance);
    EXPECT_EQ(engine::Prefs::GetInt("RateLevel", 0), 1);
    EXPECT_EQ(engine::Prefs::GetInt("IncomePrice", 0), 100);
    UpgradeSystem::Instance->GoRunner();
    EXPECT_FALSE(page->activeSelf());
}

}  // namespace
