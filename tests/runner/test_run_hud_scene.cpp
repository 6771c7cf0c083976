// The run HUD's content in the real "BaseLevel": the progress bar, the popup rings and the hub's
// evolve texts.
#include <gtest/gtest.h>

#include "engine/Prefs.h"
#include "engine/ui/Graphic.h"
#include "frame/GameManager.h"
#include "frame/ObjectPooler.h"
#include "frame/UIManager.h"
#include "runner/HitPopup.h"
#include "runner/LevelProgressBarController.h"
#include "runner/MoneyPopup.h"
#include "tests/engine/EngineFixture.h"
#include "tests/support/GameScenes.h"

namespace {

// Both tests set "Level" themselves after SetUp and before they load the scene, because SetUp
// swaps in a new in-memory prefs store and anything written earlier would be lost.
class RunHudScene : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testsupport::SetUpGameScenes();
    }
    // The base teardown runs first, while the templates, assets and prefs store are still in
    // place; those are dropped only afterwards.
    void TearDown() override {
        EngineTest::TearDown();
        testsupport::TearDownGameScenes();
    }
};

// Counts the ring's live entries that carry a T. A ring that does not exist gives -1, so it can be
// told from one whose entries lack the component, which gives 0. ObjectPooler::Instance must be
// set, as it is used without a check.
template <class T>
int CountInRing(const char* name) {
    int n = 0;
    auto it = ObjectPooler::Instance->poolDictionary.find(name);
    if (it == ObjectPooler::Instance->poolDictionary.end()) return -1;
    for (auto& ref : it->second) n += ref && ref->GetComponent<T>() ? 1 : 0;
    return n;
}

TEST_F(RunHudScene, BaseLevelHoldsTheBarTheRingsAndTheEvolveTexts) {
    engine::Prefs::SetInt("Level", 2);
    engine::SceneManager::LoadSceneNow("BaseLevel");
    Frames(6);  // past the level build
    GameManager* gm = GameManager::Instance.get();
    UIManager* hub = UIManager::Instance.get();
    ASSERT_TRUE(gm && hub && ObjectPooler::Instance && gm->endLine);

    auto* bar = hub->_gameUI->GetComponentInChildren<LevelProgressBarController>(true);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->started);
    EXPECT_GT(bar->_maxDistance, 0.0f);
    // The track length equals the end line's z, so the share run is measured from z = 0.
    EXPECT_EQ(bar->_maxDistance, gm->endLine->transform()->position().z);
    ASSERT_TRUE(bar->_playerPosition && bar->_filledImage);

    // The bar starts with the run HUD; half way down the track it closes in on half.
    hub->_gameUI->SetActive(true);
    Frames(1);
    EXPECT_EQ(bar->currentLevelText->text(), "2");
    EXPECT_EQ(bar->nextLevelText->text(), "3");
    bar->_playerPosition->SetPosition({0, 0, bar->_maxDistance / 2});
    // The fill closes 2/60 of its gap each frame, so after 240 frames about 0.0003 of the gap is
    // left, far inside the 0.01 allowed.
    Frames(240);
    EXPECT_NEAR(bar->_filledImage->fillAmount(), 0.5f, 0.01f);

    EXPECT_EQ(CountInRing<MoneyPopup>("MoneyCanvas"), 24);
    EXPECT_EQ(CountInRing<HitPopup>("HitText"), 8);
    for (auto& ref : ObjectPooler::Instance->poolDictionary.at("MoneyCanvas"))
        EXPECT_EQ(ref->transform()->parent(), hub->transform());

    // The size is asserted before the loop, since an empty pool would pass the loop without
    // checking anything.
    ASSERT_EQ(hub->evolveTextPool.size(), 8u);
    for (auto& t : hub->evolveTextPool) {
        ASSERT_TRUE(t);
        EXPECT_FALSE(t->gameObject()->activeSelf());
        EXPECT_EQ(t->transform()->parent(), hub->transform());
    }
}

}  // namespace

namespace {

TEST_F(RunHudScene, BaseLevelHoldsTheRedFlashTheCrosshairAndTheCoinIconsAllHidden) {
    engine::Prefs::SetInt("Level", 2);
    engine::SceneManager::LoadSceneNow("BaseLevel");
    Frames(6);
    UIManager* hub = UIManager::Instance.get();
    // The references are asserted first because the lines below dereference them; being present
    // and being hidden are separate demands.
    ASSERT_TRUE(hub && hub->_redScreen && hub->Crosshair && hub->TapToShotUI && hub->moneyImage);
    EXPECT_FALSE(hub->_redScreen->gameObject()->activeSelf());
    EXPECT_FALSE(hub->_redScreen->raycastTarget);
    EXPECT_FALSE(hub->Crosshair->gameObject()->activeSelf());
    EXPECT_FALSE(hub->TapToShotUI->gameObject()->activeSelf());
    ASSERT_EQ(hub->moneyPool.size(), 20u);
    for (auto& icon : hub->moneyPool) {
        ASSERT_TRUE(icon);
        EXPECT_FALSE(icon->activeSelf());
    }
    EXPECT_TRUE(static_cast<bool>(hub->moneyIconTemplate));
}

}  // namespace
