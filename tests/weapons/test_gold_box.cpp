// The gold box: when the level-start routine makes one, how it is saved while locked, and its
// video, its failed video and its countdown, on the platform ad stand-ins.
#include <string>

#include "engine/Debug.h"
#include "engine/Prefs.h"
#include "engine/ui/Graphic.h"
#include "frame/UIManager.h"
#include "scenes/HomeScreen.h"
#include "scenes/SceneUi.h"
#include "tests/ads/PolicyFixture.h"
#include "weapons/Chest.h"
#include "weapons/SpawnManager.h"

using publisher::AdCard;
using publisher::RewardedOutcome;

namespace {

// Gives the gold box tests a loaded board and a hub whose rewardedParent takes over the box's
// video canvas. In the board string a digit is a box's level plus one and 0 is an empty slot, so
// "500000000" puts a level 4 box in slot 0.
class GoldBoxTest : public PolicyTest {
protected:
    void BuildBoard(const std::string& stored) {
        // Stored before anything is built, since the board reads it during the frames run at the
        // end.
        engine::Prefs::SetString("ChestLevelString", stored);
        Build(10);
        {
            engine::BuildScope scope;
            scenes::RegisterHomeTemplates();
            board = scenes::AddBoard()->GetComponent<SpawnManager>();
            engine::GameObject* canvas = scenes::ui::MakeCanvas("Canvas", 0);
            hub = canvas->AddComponent<UIManager>();
            hub->rewardedParent = scenes::ui::Element("RewardedParent", canvas, {0, 0}, {1080, 1920});
        }
        Frames(2);  // the hub's start loads the board
    }
    // Returns a plain pointer, null for an empty slot; the tests keep it to follow a box after it
    // has left its slot.
    Chest* At(int slot) const { return board->_spawnArray[static_cast<std::size_t>(slot)]->currentChest.get(); }
    int GoldBoxes() const {
        int n = 0;
        for (int i = 0; i < SpawnManager::SlotCount; ++i)
            if (At(i) && At(i)->IsGold()) ++n;
        return n;
    }
    static std::string Saved() { return engine::Prefs::GetString("ChestLevelString"); }
    static void Advance(double seconds) { engine::Engine::Advance(seconds); }

    SpawnManager* board = nullptr;
    UIManager* hub = nullptr;
};

// The first four fields are the state before the routine runs, the last two what it must leave:
// whether a gold box appears and the new count of levels without one.
struct RoutineCase {
    int level, openedOffer, counter;
    bool full;
    bool box;
    int newCounter;
};
class GoldRoutine : public GoldBoxTest, public ::testing::WithParamInterface<RoutineCase> {};

TEST_P(GoldRoutine, MakesTheBoxOnTheTenthLevelAndAfterFourWithoutOne) {
    const RoutineCase& c = GetParam();
    BuildBoard(c.full ? "111111111" : "000000000");
    // Written after the board is built, so that the routine reads these values whatever the build
    // stored.
    engine::Prefs::SetInt("Level", c.level);
    engine::Prefs::SetInt("OpenedOffer", c.openedOffer);
    engine::Prefs::SetInt("LevelCountGoldNotShowed", c.counter);
    board->SpawnGoldPiece();
    EXPECT_EQ(GoldBoxes(), 0);  // one frame later
    Frames(2);
    EXPECT_EQ(GoldBoxes(), c.box ? 1 : 0);
    EXPECT_EQ(engine::Prefs::GetInt("LevelCountGoldNotShowed"), c.newCounter);
}

// Level 9 neither makes a box nor counts. Level 10 makes one unless the offer was opened, and then
// the counter goes from 0 to 1. At level 12 a counter of 1 becomes 2, and at level 14 a counter of
// 4 gives the box and returns to 0. A full board gets no box, but its counter returns to 0 all the
// same.
INSTANTIATE_TEST_SUITE_P(Cases, GoldRoutine,
                         ::testing::Values(RoutineCase{9, 0, 0, false, false, 0}, RoutineCase{10, 0, 0, false, true, 0},
                                           RoutineCase{10, 1, 0, false, false, 1}, RoutineCase{12, 0, 1, false, false, 2},
                                           RoutineCase{14, 0, 4, false, true, 0}, RoutineCase{14, 0, 4, true, false, 0}));

// Made in slot 1, it trades places with the equal plain box of slot 0 without merging, and a save
// while it is locked keeps no unpaid box.
TEST_F(GoldBoxTest, ALockedBoxTakesTheFirstRowAndIsSavedEmpty) {
    BuildBoard("500000000");
    Chest* plain = At(0);
    board->AddGoldPiece();
    // Leaves time for the trade of places to finish before the slots are read.
    Frames(20);
    ASSERT_NE(At(0), nullptr);
    ASSERT_NE(At(1), nullptr);
    Chest* gold = At(0);
    EXPECT_TRUE(gold->IsGold());
    EXPECT_TRUE(gold->cantDrag);
    EXPECT_EQ(At(1), plain);
    EXPECT_EQ(gold->CurrentLevel, 4);
    EXPECT_EQ(plain->CurrentLevel, 4);
    EXPECT_EQ(gold->CurrentSpawn.get(), board->_spawnArray[0].get());
    EXPECT_EQ(plain->CurrentSpawn.get(), board->_spawnArray[1].get());
    EXPECT_EQ(gold->rewardedCanvas->transform()->parent(), hub->rewardedParent->transform());
    EXPECT_TRUE(gold->rewardedCanvas->activeSelf());
    board->AdjustSpawnString();
    // Slot 0 holds the locked gold box and is written as 0; the plain level 4 box, now in slot 1,
    // is written as 5.
    EXPECT_EQ(Saved(), "050000000");
}

// A failed video leaves the countdown paused and the canvas shown; a watched one unlocks the box,
// keeps its gold look and saves it at once.
TEST_F(GoldBoxTest, AWatchedVideoUnlocksAndSavesAFailedOneLeavesTheCountdownPaused) {
    BuildBoard("000000000");
    board->AddGoldPiece();
    Frames(2);
    Chest* gold = At(0);
    ASSERT_NE(gold, nullptr);
    Advance(3.0);
    // Remembered to show later that the countdown stood still: 20 more seconds would outlast it,
    // yet the fill must stay the same.
    const float left = gold->rewardedFill->fillAmount();
    EXPECT_LT(left, 1.0f);

    AdCard::SetRewardedOutcome(RewardedOutcome::Fail);
    gold->RewardButtonClicked();
    Frames(5);
    EXPECT_TRUE(gold->CountdownPaused());
    Advance(20.0);
    EXPECT_EQ(At(0), gold);
    EXPECT_TRUE(gold->cantDrag);
    EXPECT_TRUE(gold->rewardedCanvas->activeSelf());
    EXPECT_FLOAT_EQ(gold->rewardedFill->fillAmount(), left);

    AdCard::SetRewardedOutcome(RewardedOutcome::Succeed);
    // A value no save would write, so the string read below must come from the unlocking itself.
    // The gold box is level 4 in slot 0, hence "500000000".
    engine::Prefs::SetString("ChestLevelString", "marker");
    gold->RewardButtonClicked();
    Frames(5);
    EXPECT_FALSE(gold->cantDrag);
    EXPECT_FALSE(gold->rewardedCanvas->activeSelf());
    EXPECT_TRUE(gold->IsGold());
    EXPECT_EQ(Saved(), "500000000");
    Advance(20.0);  // the countdown is over for good
    EXPECT_EQ(At(0), gold);
    EXPECT_TRUE(gold->gameObject()->activeSelf());
}

TEST_F(GoldBoxTest, WhenTheCountdownEndsTheBoxGoesAndItsSlotIsSavedEmpty) {
    BuildBoard("000000000");
    board->AddGoldPiece();
    Frames(2);
    Chest* gold = At(0);
    ASSERT_NE(gold, nullptr);
    engine::Prefs::SetString("ChestLevelString", "marker");
    // The two steps bracket the end of the countdown: the box is still there after 11.5 seconds
    // and gone from its slot after 12.5.
    Advance(11.5);
    EXPECT_EQ(At(0), gold);
    Advance(1.0);
    EXPECT_EQ(At(0), nullptr);
    EXPECT_EQ(Saved(), "000000000");
    EXPECT_FALSE(gold->rewardedCanvas->activeSelf());
    Frames(20);
    // The slot is emptied and saved first, while the box's object may take some frames more to go.
    // It is switched off rather than destroyed, so the pointer can still be read here.
    EXPECT_FALSE(gold->gameObject()->activeSelf());
}

}  // namespace
