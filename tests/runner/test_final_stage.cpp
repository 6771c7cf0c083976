// The final stage in the real "BaseLevel": the block tables, the remote block list and its
// fallback, the block reached, the high score and its sign, and every weapon owned.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ads/EventsManager.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/render/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/render/WorldText.h"
#include "frame/GameManager.h"
#include "frame/UIManager.h"
#include "platform/publisher/Analytics.h"
#include "platform/publisher/Config.h"
#include "runner/FinalHealthsSO.h"
#include "runner/FinalManager.h"
#include "runner/FinalParca.h"
#include "runner/PlayerController.h"
#include "runner/DummyController.h"
#include "runner/KasaController.h"
#include "runner/TasController.h"
#include "tests/engine/EngineFixture.h"
#include "tests/support/GameScenes.h"

namespace {

// Table e - 1 belongs to end weapon e. Its healths run in a straight line from 6e to 50e + 10,
// over 15 blocks for weapons 1 to 4 and 20 blocks from weapon 5 on.
TEST(FinalHealthTables, EveryEndWeaponRunsItsLineFromSixETo50EPlus10) {
    const auto& tables = FinalHealthsSO::AuthoredTables();
    ASSERT_EQ(tables.size(), 20u);
    for (int e = 1; e <= 20; ++e) {
        const FinalHealthsSO& so = tables[static_cast<std::size_t>(e - 1)];
        SCOPED_TRACE("end weapon " + std::to_string(e));
        const int n = e <= 4 ? 15 : 20;
        ASSERT_EQ(so.maxIndex, n);
        ASSERT_EQ(static_cast<int>(so._tasHealthArray.size()), n);
        // The product is taken before the division, so the value is cut down just once. For weapon
        // 1, block 1, this is 6 + 54 * 1 / 14 = 6 + 3 = 9.
        for (int i = 0; i < n; ++i) {
            // Integer form of trunc(starting + (ending - starting) * i / (n - 1)).
            const int expected = 6 * e + (50 * e + 10 - 6 * e) * i / (n - 1);
            EXPECT_EQ(so._tasHealthArray[static_cast<std::size_t>(i)], expected) << "block " << i;
        }
    }
    // Fixed end points, worked out apart from the formula above: weapon 19 starts at 6 * 19 = 114
    // and ends at 50 * 19 + 10 = 960.
    EXPECT_EQ(tables[0]._tasHealthArray.front(), 6);
    EXPECT_EQ(tables[0]._tasHealthArray.back(), 60);
    EXPECT_EQ(tables[18]._tasHealthArray.front(), 114);
    EXPECT_EQ(tables[18]._tasHealthArray.back(), 960);
}

// The lookup gives no result when the text does not parse, when a field has the wrong type, or
// when no entry carries the weapon asked for. Callers must tell that apart from an entry with an
// empty list.
TEST(FinalRemoteBlocks, OnlyAParsedMatchingEntryIsTaken) {
    const std::string example =
        R"({"blocksHpByWeapon":[{"weaponIndex":2,"giftBoxCashMultiplier":3,"segments":[{"type":0,"health":40},{"type":1,"health":60}]}]})";
    auto hit = FinalManager::RemoteSegmentsFor(example, 2);
    ASSERT_TRUE(hit);
    ASSERT_EQ(hit->segments.size(), 2u);
    EXPECT_EQ(hit->giftBoxCashMultiplier, 3);
    EXPECT_EQ(hit->segments[1].type, FinalPieceType::Gift);
    EXPECT_EQ(hit->segments[1].health, 60);
    // The text is valid but holds only weapon 2, so asking for weapon 1 finds nothing.
    EXPECT_FALSE(FinalManager::RemoteSegmentsFor(example, 1));
    // The last two texts are valid JSON with a string where a number belongs. One such value is
    // enough to reject the entry; it is not read as zero or skipped block by block.
    for (const char* bad : {"", "{", "not json", "[1,2]", R"({"blocksHpByWeapon":[{"weaponIndex":"2","segments":[]}]})",
                            R"({"blocksHpByWeapon":[{"weaponIndex":2,"segments":[{"type":0,"health":"x"}]}]})"})
        EXPECT_FALSE(FinalManager::RemoteSegmentsFor(bad, 2)) << bad;
    // An empty list is an entry: the stage is laid with no blocks.
    auto empty = FinalManager::RemoteSegmentsFor(R"({"blocksHpByWeapon":[{"weaponIndex":1,"segments":[]}]})", 1);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->segments.empty());
}

// Plays the stage in the loaded scene. A test writes its prefs and remote values first and then
// calls Load, because the blocks are laid from them during loading.
class FinalStageScene : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testsupport::SetUpGameScenes();
        // Taking the events empties the record, so EndOfLevelDims finds only what the test itself
        // sends.
        publisher::Analytics::TakeEvents();
    }
    void TearDown() override {
        EngineTest::TearDown();
        testsupport::TearDownGameScenes();
    }
    // Sets one remote value and marks the config ready. It has to come before Load, or the stage
    // is laid without it.
    static void Remote(const std::string& key, nlohmann::json value) {
        publisher::Config::Set(key, std::move(value));
        publisher::Config::MakeReady();
    }
    // Can be called more than once in a test to see what a later visit shows. Each caller takes
    // the returned pointer afresh, and with it the new stage's blocks. The null check here does
    // not stop the test, so callers assert on the result before using it.
    FinalManager* Load() {
        {
            engine::BuildScope scope;
            // The EventsManager outlives scene loads, so it is created only if none is left from
            // an earlier Load in the same test.
            if (!EventsManager::Instance) engine::DontDestroyOnLoad(engine::GameObject::Create("EventsManager")->AddComponent<EventsManager>()->gameObject());
        }
        engine::SceneManager::LoadSceneNow("BaseLevel");
        Frames(6);
        FinalManager* fm = FinalManager::Instance.get();
        EXPECT_NE(fm, nullptr);
        return fm;
    }
    // Returns the values of the first EndOfLevel event, or an empty list if there is none. The
    // last value is the number of the block reached, "-1" when there was none. The call uses up
    // the other recorded events as well.
    static std::vector<std::string> EndOfLevelDims() {
        for (auto& e : publisher::Analytics::TakeEvents())
            if (e.name == "EndOfLevel") return e.dims;
        return {};
    }
    // Measures the distance along z from the stage's start position. Fatal assertions only return
    // from the function they stand in, so a failure here leaves the helper but not the calling
    // test.
    static void PlacePlayerAt(FinalManager* fm, float distance) {
        PlayerController* p = PlayerController::Instance.get();
        ASSERT_TRUE(p && fm->StartPos);
        p->transform()->SetPosition(fm->StartPos->position() + engine::Vector3(0, 0, distance));
    }
};

// MaxWeapon is not set, which makes the end weapon 1 and picks the first table with its 15 blocks.
TEST_F(FinalStageScene, TheFallbackLaysFifteenBlocksCyclingTheThreeTemplates) {
    engine::Prefs::SetInt("Level", 3);
    FinalManager* fm = Load();
    ASSERT_TRUE(fm);
    EXPECT_EQ(fm->CurrentEndWeapon, 1);
    ASSERT_EQ(fm->_finalSegmentsList.size(), 15u);
    EXPECT_EQ(fm->GiftBoxCashMultiplier, 1);
    const float z0 = fm->_finalParcaPrefabs[0]->transform()->position().z;
    int skin = 0;
    for (std::size_t i = 0; i < 15; ++i) {
        FinalParca* b = fm->_finalSegmentsList[i].get();
        SCOPED_TRACE(i);
        EXPECT_TRUE(b->gameObject()->activeInHierarchy());
        EXPECT_EQ(b->segmentMultiplier, static_cast<int>(i) + 1);
        // Coins go up by one after five blocks: indices 0 to 4 carry 1, and index 14 carries 14 /
        // 5 + 1 = 3.
        EXPECT_EQ(b->MoneyCount, static_cast<int>(i) / 5 + 1);
        EXPECT_EQ(b->Health, FinalHealthsSO::AuthoredTables()[0]._tasHealthArray[i]);
        EXPECT_FLOAT_EQ(b->transform()->position().z, z0 + 7.0f * static_cast<float>(i));
        // Every third block, at indices 2, 5, 8, 11 and 14, is a safe box. The others show a stone
        // with the block's own health and coins.
        EXPECT_EQ(b->isSafeBox, i % 3 == 2);
        EXPECT_EQ(b->_multiplierText->text, "X" + std::to_string(i + 1));
        EXPECT_EQ(b->_isEndTas, i == 14);
        EXPECT_TRUE(b->isSet);
        if (b->isSafeBox) {
            // The skin advances per safe box and not per block, going 0, 1, 2, 3 and back to 0 for
            // the fifth box.
            EXPECT_EQ(b->SafeBoxSkinIndex, skin);
            skin = (skin + 1) % 4;
            EXPECT_TRUE(b->_kasaController[0]->gameObject()->activeSelf());
        } else {
            TasController* tas = b->_tasController[0].get();
            EXPECT_TRUE(tas->gameObject()->activeSelf());
            EXPECT_EQ(tas->Health(), b->Health);
            EXPECT_EQ(tas->moneyCount, b->MoneyCount);
        }
        for (auto& d : b->dummyGameObjects) EXPECT_FALSE(d->gameObject()->activeSelf());
        EXPECT_FALSE(b->_giftBoxController->activeSelf());
    }
    // The blocks laid are copies, so the templates they came from must not stay visible among
    // them.
    for (auto& t : fm->_finalParcaPrefabs) EXPECT_FALSE(t->gameObject()->activeSelf());
    // The end object 38.5 past the last block; the display weapon of weapon 1 alone shows.
    EXPECT_FLOAT_EQ(fm->finalObject->transform()->position().z, fm->_finalSegmentsList.back()->transform()->position().z + 38.5f);
    for (std::size_t w = 0; w < fm->_weapons.size(); ++w) EXPECT_EQ(fm->_weapons[w]->activeSelf(), w == 1) << w;
    // The total is one more than the number of blocks of that type: 15 regular blocks read 16,
    // just as a single gift reads 2 in the remote example.
    EXPECT_EQ(fm->TotalBlocks(FinalPieceType::Regular), 16);
    // With no high score the first block stands in as the old best, and its sign stays hidden.
    EXPECT_EQ(fm->OldParca.get(), fm->_finalSegmentsList.front().get());
    EXPECT_FALSE(fm->CurrentTebela->gameObject()->activeSelf());
}

TEST_F(FinalStageScene, BlocksPastFifteenCarryFourCoins) {
    // The end weapon is MaxWeapon + 1, here 5, the first with 20 blocks. Index 15 then gives 15 /
    // 5 + 1 = 4 coins.
    engine::Prefs::SetInt("MaxWeapon", 4);
    FinalManager* fm = Load();
    ASSERT_TRUE(fm);
    ASSERT_EQ(fm->_finalSegmentsList.size(), 20u);
    const int expected[] = {1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4};
    for (std::size_t i = 0; i < 20; ++i) EXPECT_EQ(fm->_finalSegmentsList[i]->MoneyCount, expected[i]) << i;
}

TEST_F(FinalStageScene, TheRemoteExampleOrItsFallbackByTheEndWeapon) {
    const std::string example =
        R"({"blocksHpByWeapon":[{"weaponIndex":2,"giftBoxCashMultiplier":3,"segments":[{"type":0,"health":40},{"type":1,"health":60}]}]})";
    Remote("S_EOL_BLOCKS_CONFIG", example);
    // Owning weapon 1 makes the end weapon 2, the one the remote entry is for.
    engine::Prefs::SetInt("MaxWeapon", 1);
    FinalManager* fm = Load();
    ASSERT_TRUE(fm);
    ASSERT_EQ(fm->_finalSegmentsList.size(), 2u);
    EXPECT_EQ(fm->GiftBoxCashMultiplier, 3);
    FinalParca* gift = fm->_finalSegmentsList[1].get();
    EXPECT_TRUE(gift->IsGiftBox);
    EXPECT_TRUE(gift->_giftBoxController->activeSelf());
    EXPECT_FALSE(gift->_tasController[0]->gameObject()->activeSelf());
    EXPECT_EQ(fm->_finalSegmentsList[0]->Health, 40);
    EXPECT_EQ(fm->TotalBlocks(FinalPieceType::Gift), 2);
    // A gift is never the block reached.
    fm->ReachBlock(gift);
    EXPECT_EQ(fm->ReachedBlockNumber(), 0);
    // Block numbers start at 1, so reaching index 0 reports 1 and a 0 can mean that no block was
    // reached.
    fm->ReachBlock(fm->_finalSegmentsList[0].get());
    EXPECT_EQ(fm->ReachedBlockNumber(), 1);

    // The remote text is still set but has no entry for end weapon 1, so the authored table is
    // used and the cash multiplier goes back to 1.
    engine::Prefs::SetInt("MaxWeapon", 0);
    fm = Load();
    ASSERT_TRUE(fm);
    EXPECT_EQ(fm->_finalSegmentsList.size(), 15u);
    EXPECT_EQ(fm->GiftBoxCashMultiplier, 1);
}

// An empty remote list is honoured and does not fall back to the table, so code that looks for a
// first or last block must cope with having none.
TEST_F(FinalStageScene, AnEmptyListLaysNothingAndTheLevelStillEnds) {
    Remote("S_EOL_BLOCKS_CONFIG", R"({"blocksHpByWeapon":[{"weaponIndex":1,"giftBoxCashMultiplier":1,"segments":[]}]})");
    Remote("I_LEADERBOARD_OPEN", 1);
    engine::Prefs::SetFloat("HighScore", 20);
    FinalManager* fm = Load();
    ASSERT_TRUE(fm);
    EXPECT_TRUE(fm->_finalSegmentsList.empty());
    EXPECT_FALSE(fm->OldParca);
    EXPECT_FALSE(fm->CurrentTebela);
    // The end object normally stands 38.5 past the last block. Without blocks the distance is
    // taken from the first template.
    EXPECT_FLOAT_EQ(fm->finalObject->transform()->position().z, fm->_finalParcaPrefabs[0]->transform()->position().z + 38.5f);
    engine::Camera* cam = fm->_mainCam.get();
    ASSERT_TRUE(cam);
    const float clip = cam->farClipPlane;
    // There is no block for the fog to measure to, so the clip distance has to keep the value read
    // before it was switched on.
    fm->cameraFogOpen = true;
    Frames(2);
    EXPECT_EQ(cam->farClipPlane, clip);
    fm->AdjustHighScore();
    EXPECT_EQ(EndOfLevelDims().back(), "-1");
    Frames(240);  // the rank popup's frame and 1.9 s, ToWinUi's 0.5 s, a frame and the win sequence's 0.5 s
    EXPECT_TRUE(UIManager::Instance->_winUI->activeSelf());
    // The old best of 20 survives a run that reached no block.
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("HighScore", 0), 20.0f);
}

// Only two blocks are laid, so there is no fifth one and the last block, index 1, is used as the
// target.
TEST_F(FinalStageScene, TheFogMeasuresToBlockFiveUntilABlockIsReached) {
    Remote("I_NEW_FINAL", 1);
    Remote("S_EOL_BLOCKS_CONFIG", R"({"blocksHpByWeapon":[{"weaponIndex":1,"segments":[{"type":0,"health":5},{"type":0,"health":5}]}]})");
    // The first level starts its run at once and its camera flies on; the fog is read on a still one.
    engine::Prefs::SetInt("Level", 1);
    FinalManager* fm = Load();
    ASSERT_TRUE(fm);
    ASSERT_EQ(fm->_finalSegmentsList.size(), 2u);
    // Dummy mode: the final dummies stand instead of the stones.
    FinalParca* first = fm->_finalSegmentsList[0].get();
    EXPECT_FALSE(first->_tasController[0]->gameObject()->activeSelf());
    for (auto& d : first->dummyGameObjects) EXPECT_TRUE(d->gameObject()->activeSelf());
    engine::Camera* cam = fm->_mainCam.get();
    fm->cameraFogOpen = true;
    Frames(1);
    // The clip distance is the gap along z between the camera and that block, not the block's own
    // position.
    EXPECT_FLOAT_EQ(cam->farClipPlane, fm->_finalSegmentsList[1]->transform()->position().z - cam->transform()->position().z);
    fm->ReachBlock(first);
    // A marker value: if the fog were still being driven after a block is reached, the next frame
    // would overwrite it.
    cam->farClipPlane = 123;
    Frames(1);
    EXPECT_EQ(cam->farClipPlane, 123);
}

TEST_F(FinalStageScene, NoBlockReachedReportsMinusOneAndTakesTheRoadWithoutABest) {
    Remote("S_EOL_BLOCKS_CONFIG", R"({"blocksHpByWeapon":[{"weaponIndex":1,"segments":[{"type":1,"health":5},{"type":0,"health":5}]}]})");
    Remote("I_LEADERBOARD_OPEN", 1);
    FinalManager* fm = Load();
    ASSERT_TRUE(fm);
    // This first block is a gift, which does not count as reached, so the offset stays 0 and the
    // run is reported as "-1".
    fm->ReachBlock(fm->_finalSegmentsList[0].get());
    EXPECT_EQ(fm->GetCurrentParcaOffset(), 0);
    fm->AdjustHighScore();
    EXPECT_EQ(EndOfLevelDims().back(), "-1");
    // The new rank lies 5 to 9 places below 4000, so it is checked as a range from 3991 to 3995.
    const int rank = engine::Prefs::GetInt("Rank", 0);
    EXPECT_GE(rank, 4000 - 9);
    EXPECT_LE(rank, 4000 - 5);
    EXPECT_FALSE(UIManager::Instance->BestScore);
    // The key must be absent, not just zero: a run with no block reached stores no score at all.
    EXPECT_FALSE(engine::Prefs::HasKey("HighScore"));
}

TEST_F(FinalStageScene, ANewBestPastFifteenGrowsFromTheDefaultAndTheSignFollows) {
    // End weapon 6 has 20 blocks, enough to go past the stored best of 15.
    engine::Prefs::SetInt("MaxWeapon", 5);
    engine::Prefs::SetInt("CurrentHighScoreParca", 15);
    engine::Prefs::SetFloat("DefaultHighScore", 100);
    FinalManager* fm = Load();
    ASSERT_TRUE(fm);
    ASSERT_GE(fm->_finalSegmentsList.size(), 17u);
    // Index 16 is block number 17, two above the old best.
    FinalParca* block = fm->_finalSegmentsList[16].get();
    fm->ReachBlock(block);
    PlacePlayerAt(fm, 150);
    fm->AdjustHighScore();
    // The score is held to a range only. The value actually stored is kept, so the sign's text and
    // the second visit can be compared with it exactly.
    const float score = engine::Prefs::GetFloat("HighScore", 0);
    EXPECT_GE(score, 156.0f);
    EXPECT_LE(score, 166.0f);
    EXPECT_EQ(engine::Prefs::GetInt("CurrentHighScoreParca", 0), 17);
    EXPECT_EQ(EndOfLevelDims().back(), "17");
    // Gives the sign time to reach its place, 3 past the board of the new best block.
    Frames(60);
    engine::Transform* sign = fm->CurrentTebela.get();
    ASSERT_TRUE(sign);
    EXPECT_TRUE(sign->gameObject()->activeSelf());
    EXPECT_NEAR(sign->position().z, block->_tabele->transform()->position().z + 3.0f, 1e-3);
    EXPECT_EQ(fm->OldParca->_scoreText->text, FinalParca::BestScoreText(score));

    // The same block again is no new best.
    fm = Load();
    // Block 17 equals the stored best, and only a higher block replaces it, so the score must come
    // through unchanged.
    fm->ReachBlock(fm->_finalSegmentsList[16].get());
    fm->AdjustHighScore();
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("HighScore", 0), score);
}

// The sign needs a score strictly above 15: 15.5 shows it, 15.0 does not.
TEST_F(FinalStageScene, TheSignShowsOnTheBestBlockOnlyAboveFifteen) {
    engine::Prefs::SetFloat("HighScore", 15.5f);
    engine::Prefs::SetInt("CurrentHighScoreParca", 3);
    FinalManager* fm = Load();
    ASSERT_TRUE(fm);
    // The stored best counts from 1, so block 3 is index 2.
    FinalParca* third = fm->_finalSegmentsList[2].get();
    EXPECT_EQ(fm->OldParca.get(), third);
    EXPECT_TRUE(third->_tabele->activeSelf());
    EXPECT_EQ(third->_scoreText->text, "31M");

    engine::Prefs::SetFloat("HighScore", 15.0f);
    fm = Load();
    // The stored block is still 3, but a score of exactly 15 leaves it unused and the first block
    // is taken instead.
    EXPECT_EQ(fm->OldParca.get(), fm->_finalSegmentsList[0].get());
    for (auto& b : fm->_finalSegmentsList) EXPECT_FALSE(b->_tabele->activeSelf());
}

// End weapon 20 still has a health table, at index 19, whose first block is 6 * 20 = 120. It has
// no display weapon, so EndWeapon returns null.
TEST_F(FinalStageScene, EveryWeaponOwnedLaysTableNineteenAndSkipsTheEndWeapon) {
    engine::Prefs::SetInt("MaxWeapon", 19);
    FinalManager* fm = Load();
    ASSERT_TRUE(fm);
    EXPECT_EQ(fm->CurrentEndWeapon, 20);
    ASSERT_EQ(fm->_finalSegmentsList.size(), 20u);
    EXPECT_EQ(fm->_finalSegmentsList[0]->Health, 120);
    EXPECT_EQ(fm->EndWeapon(), nullptr);
    for (auto& w : fm->_weapons) EXPECT_FALSE(w->activeSelf());
    // Read before the three calls below, which must do nothing when there is no end weapon to
    // animate.
    const engine::Vector3 baseScale = fm->_altTaraf->transform()->localScale();
    fm->FinalWeaponScale();
    fm->CloseAltTaraf();
    fm->WeaponScaleZero();
    // Lets time pass before the scales are compared, so a change spread over several frames would
    // show as well.
    Frames(60);
    EXPECT_TRUE(fm->_altTaraf->activeSelf());
    EXPECT_EQ(fm->_altTaraf->transform()->localScale(), baseScale);
    EXPECT_EQ(fm->_weapons[0]->transform()->parent()->localScale(), engine::Vector3(1));
}

}  // namespace

namespace {

// The final dummies' run triggers stay on: a living one the player reaches is the run's fail.
TEST_F(FinalStageScene, ALivingFinalDummysRunTriggerFailsTheRun) {
    Remote("I_NEW_FINAL", 1);
    engine::Prefs::SetInt("Level", 3);
    FinalManager* fm = Load();
    ASSERT_TRUE(fm);
    ASSERT_FALSE(fm->_finalSegmentsList.empty());
    FinalParca* first = fm->_finalSegmentsList[0].get();
    ASSERT_EQ(first->dummyGameObjects.size(), 3u);
    for (auto& d : first->dummyGameObjects) {
        ASSERT_TRUE(d->_runTrigger);
        EXPECT_TRUE(d->_runTrigger->activeInHierarchy());
        auto* trigger = d->_runTrigger->GetComponent<engine::Collider>();
        ASSERT_TRUE(trigger);
        EXPECT_TRUE(trigger->enabled());
        ASSERT_TRUE(d->bodyCollider);
        EXPECT_EQ(d->bodyCollider->gameObject(), d->gameObject());
    }
    PlayerController* p = PlayerController::Instance.get();
    ASSERT_TRUE(p);
    // The run state is set and the trigger call made by hand, so the test does not depend on
    // moving the player up to the dummy.
    p->gameOn = true;
    p->OnTriggerEnter(first->dummyGameObjects[1]->_runTrigger->GetComponent<engine::Collider>());
    // The run stops within the call itself, while the fail screen follows later and needs the
    // frames below.
    EXPECT_FALSE(p->gameOn);
    Frames(60);  // a frame and the fail sequence's 0.5 s
    EXPECT_TRUE(UIManager::Instance->_failUI->activeSelf());
    EXPECT_FALSE(UIManager::Instance->_winUI->activeSelf());
}

// A final dummy shot down shrinks to a point, its run trigger with it: passing it is no fail.
TEST_F(FinalStageScene, AShotDownFinalDummyIsNoFail) {
    Remote("I_NEW_FINAL", 1);
    engine::Prefs::SetInt("Level", 3);
    FinalManager* fm = Load();
    ASSERT_TRUE(fm);
    ASSERT_FALSE(fm->_finalSegmentsList.empty());
    DummyController* dummy = fm->_finalSegmentsList[0]->dummyGameObjects[1].get();
    ASSERT_TRUE(dummy && dummy->_runTrigger);
    // Far more than the dummy can have: the highest health in the first table is 60.
    dummy->OnHit(1000000);
    ASSERT_TRUE(dummy->isDead);
    // The body stops taking hits at once on death, before the shrink has played out.
    EXPECT_FALSE(dummy->bodyCollider->enabled());
    Frames(30);  // the shrink
    PlayerController* p = PlayerController::Instance.get();
    ASSERT_TRUE(p);
    p->gameOn = true;
    // Calling the handler directly leaves out the question of whether physics would still report a
    // shrunk trigger; the handler itself must ignore a dead dummy.
    p->OnTriggerEnter(dummy->_runTrigger->GetComponent<engine::Collider>());
    EXPECT_TRUE(p->gameOn);
    // As long a wait as in the test above, where the fail screen does appear, so its absence here
    // means something.
    Frames(60);
    EXPECT_FALSE(UIManager::Instance->_failUI->activeSelf());
}

}  // namespace
