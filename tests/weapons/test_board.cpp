/*
 * Exercises the nine-slot merge board: how its stored text is read and saved, when a drop merges
 * or swaps boxes, how empty slots are filled, and what a held box previews on the weapon. Boards
 * usually start from a ChestLevelString value, are changed through the fixture's slot helpers and
 * are checked by reading that key back. A stored digit is the box level plus one, with 0 for an
 * empty slot, whereas CurrentLevel and the slot numbers start at 0.
 */
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "frame/GameManager.h"
#include "scenes/HomeScreen.h"
#include "tests/weapons/WeaponFixture.h"
#include "engine/render/Renderer.h"
#include "weapons/Chest.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponDisplays.h"
#include "weapons/SpawnManager.h"

namespace {

class BoardTest : public WeaponTest {
protected:
    // A null `stored` leaves the key unset, which is not the same as a board of zeros: the first
    // yields a starting box, the second an empty board. The text must be in the prefs before Init,
    // which fills the slots from it.
    void BuildBoard(const std::string* stored) {
        if (stored) engine::Prefs::SetString("ChestLevelString", *stored);
        BuildStand(0);
        {
            engine::BuildScope scope;
            scenes::RegisterHomeTemplates();
            game = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
            game->maxPieceLevel = 9;
            board = scenes::AddBoard()->GetComponent<SpawnManager>();
        }
        Frames(1);
        board->Init();
        Frames(2);
    }
    Chest* At(int slot) const { return board->_spawnArray[static_cast<std::size_t>(slot)]->currentChest.get(); }
    // Takes the zero-based level. MaxLevel is fixed at 6 after the first frame, so in these tests
    // level 5 is the top one whatever the box was created with.
    Chest* Place(int slot, int level) {
        Chest* c = board->_spawnArray[static_cast<std::size_t>(slot)]->CreateChest(level, false);
        Frames(1);
        c->MaxLevel = 6;
        return c;
    }
    // Plays a whole drag: the box is selected, handed to the target slot, and given half a second
    // to settle. The source slot must hold a box, since At returns null for an empty one.
    void DropOn(int from, int to) {
        Chest* box = At(from);
        box->Select();
        board->_spawnArray[static_cast<std::size_t>(to)]->Drop(box, 0);
        Frames(30);
    }
    GameManager* game = nullptr;
    SpawnManager* board = nullptr;
};

struct TextCase {
    const char* stored;
    std::vector<int> levels;  // digit per slot
    bool clean;
};

class BoardText : public ::testing::TestWithParam<TextCase> {};

TEST_P(BoardText, IsReadForNineDigitsWithAnythingElseEmpty) {
    // Starts as true, so the rows that expect false prove that ParseBoard writes the flag itself.
    bool clean = true;
    EXPECT_EQ(SpawnManager::ParseBoard(GetParam().stored, &clean), GetParam().levels);
    EXPECT_EQ(clean, GetParam().clean);
}

// A bad character empties its own slot and does not shift the rest: in "0-0x00009" the 9 still
// lands in slot 8. Short text is padded with empty slots and long text is cut after nine digits,
// and both count as not clean, as does an empty text.
INSTANTIATE_TEST_SUITE_P(Cases, BoardText,
                         ::testing::Values(TextCase{"100000000", {1, 0, 0, 0, 0, 0, 0, 0, 0}, true},
                                           TextCase{"12a", {1, 2, 0, 0, 0, 0, 0, 0, 0}, false},
                                           TextCase{"1234567891234", {1, 2, 3, 4, 5, 6, 7, 8, 9}, false},
                                           TextCase{"0-0x00009", {0, 0, 0, 0, 0, 0, 0, 0, 9}, false},
                                           TextCase{"", {0, 0, 0, 0, 0, 0, 0, 0, 0}, false}));

// The text is both too short and holds a letter, yet one message is logged. Slots 0 and 1 survive
// as levels 0 and 1, and the next save writes all nine digits.
TEST_F(BoardTest, ABadTextLogsOnceAndTheNextSaveIsClean) {
    engine::LogCapture log;
    const std::string bad = "12a";
    BuildBoard(&bad);
    EXPECT_EQ(log.Count("bad board string"), 1u);
    ASSERT_NE(At(0), nullptr);
    ASSERT_NE(At(1), nullptr);
    EXPECT_EQ(At(1)->CurrentLevel, 1);
    EXPECT_EQ(At(2), nullptr);
    board->AdjustSpawnString();
    EXPECT_EQ(engine::Prefs::GetString("ChestLevelString"), "120000000");
}

// The starting box lives only on the board after Init; the key appears with the first save.
TEST_F(BoardTest, NoStoredBoardIsOneFirstLevelBox) {
    BuildBoard(nullptr);
    EXPECT_FALSE(engine::Prefs::HasKey("ChestLevelString"));
    board->AdjustSpawnString();
    EXPECT_EQ(engine::Prefs::GetString("ChestLevelString"), "100000000");
}

// Two boxes of level 3 leave one of level 4 in the target slot, saved as digit 5. The box that lay
// there is switched off, so the merged box is read again through At(4) and not through the old
// pointer. Its link back to the slot must also name slot 4, not the one it was dragged from.
TEST_F(BoardTest, EqualBoxesMergeIntoTheTargetAndFreeTheSource) {
    const std::string empty = "000000000";
    BuildBoard(&empty);
    Place(0, 3);
    Chest* target = Place(4, 3);
    DropOn(0, 4);
    EXPECT_EQ(At(0), nullptr);
    ASSERT_NE(At(4), nullptr);
    EXPECT_EQ(At(4)->CurrentLevel, 4);
    EXPECT_FALSE(target->gameObject()->activeSelf());
    EXPECT_EQ(At(4)->CurrentSpawn.get(), board->_spawnArray[4].get());
    board->AdjustSpawnString();
    EXPECT_EQ(engine::Prefs::GetString("ChestLevelString"), "000050000");
}

struct SwapCase {
    int moved, held;
};
class BoardSwap : public BoardTest, public ::testing::WithParamInterface<SwapCase> {};

// Levels 5 and 5 are equal but already at the top for MaxLevel 6, and 2 and 4 differ, so neither
// pair can merge. Comparing the pointers shows that the boxes themselves moved and were not
// rebuilt with each other's level.
TEST_P(BoardSwap, TopOrUnequalBoxesTradePlaces) {
    const std::string empty = "000000000";
    BuildBoard(&empty);
    Chest* a = Place(0, GetParam().moved);
    Chest* b = Place(1, GetParam().held);
    DropOn(0, 1);
    EXPECT_EQ(At(1), a);
    EXPECT_EQ(At(0), b);
    EXPECT_EQ(a->CurrentLevel, GetParam().moved);
    EXPECT_EQ(b->CurrentLevel, GetParam().held);
    EXPECT_TRUE(a->gameObject()->activeSelf() && b->gameObject()->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Cases, BoardSwap, ::testing::Values(SwapCase{5, 5}, SwapCase{2, 4}));

// Level 4 plus level 4 gives 5, one below MaxLevel 6, which is where isMax must turn on.
TEST_F(BoardTest, AMergeIntoTheLastLevelMarksTheBoxTop) {
    const std::string empty = "000000000";
    BuildBoard(&empty);
    Place(0, 4);
    Place(1, 4);
    DropOn(0, 1);
    ASSERT_NE(At(1), nullptr);
    EXPECT_EQ(At(1)->CurrentLevel, 5);
    EXPECT_TRUE(At(1)->isMax);
}

// A silent level change lands on the asked level at once: no pop-in, the effect gone on the next
// frames, the lock untouched. A full board has no room for a new box.
TEST_F(BoardTest, ASilentLevelUpSetsTheLevelWithoutThePopInAndKeepsTheLock) {
    const std::string empty = "000000000";
    BuildBoard(&empty);
    Chest* box = Place(0, 1);
    // Lets the creation animation finish, so that `rest` is the settled scale.
    Frames(30);
    const engine::Vector3 rest = box->transform()->localScale();
    box->cantDrag = true;
    // The argument counts from 1, unlike CurrentLevel: asking for 5 gives 4. The scale is compared
    // before any frame runs, so even the start of an animation would show.
    box->LevelUpSilent(5);
    EXPECT_EQ(box->CurrentLevel, 4);
    EXPECT_EQ(box->transform()->localScale(), rest);
    EXPECT_TRUE(box->cantDrag);
    Frames(2);
    // Counting the effects keeps the loop from passing when no child carries that name.
    int effects = 0;
    for (engine::Transform* child : box->transform()->children()) {
        if (child->gameObject()->name().find("Upgrade_VFX") == std::string::npos) continue;
        ++effects;
        EXPECT_FALSE(child->gameObject()->activeSelf());
    }
    EXPECT_EQ(effects, 1);
    EXPECT_TRUE(board->CheckCreateItem());
    board->AddFullLvl(1);
    EXPECT_FALSE(board->CheckCreateItem());
}

TEST_F(BoardTest, ACreationOnAFullBoardSavesNothing) {
    const std::string full = "111111111";
    BuildBoard(&full);
    // The marker replaces the text after the board has read it. It is no board text, so any save
    // would overwrite it and be seen.
    engine::Prefs::SetString("ChestLevelString", "marker");
    board->CreateItem();
    EXPECT_EQ(engine::Prefs::GetString("ChestLevelString"), "marker");
    EXPECT_TRUE(board->isAllFilled());
}

// Slot 1 is the first gap in "101000000", and the new box has level 0, saved as digit 1.
TEST_F(BoardTest, CreateItemFillsTheFirstEmptySlotAndSaves) {
    const std::string some = "101000000";
    BuildBoard(&some);
    board->CreateItem();
    EXPECT_EQ(engine::Prefs::GetString("ChestLevelString"), "111000000");
}

// Slots 1, 3, 5 are empty and get level 2, saved as digit 3, while the box in slot 4 stays the
// very same object. No explicit save is made here, so AddFullLvl has to write the text itself.
TEST_F(BoardTest, AFullBoardFillFillsExactlyTheEmptySlots) {
    const std::string some = "101020111";
    BuildBoard(&some);
    Chest* kept = At(4);
    board->AddFullLvl(2);
    EXPECT_EQ(engine::Prefs::GetString("ChestLevelString"), "131323111");
    EXPECT_EQ(At(4), kept);
    EXPECT_TRUE(board->isAllFilled());
}

// The first hold frame shows the target part on the preview and as a hologram; later frames hide
// the fitted part behind it; the release takes it all away.
TEST_F(BoardTest, HoldingABoxPreviewsItsPartAndTheReleaseClearsIt) {
    const std::string empty = "000000000";
    engine::Prefs::SetString("WeaponLevelString0", "2222");  // every part at level 1
    BuildBoard(&empty);
    Chest* box = Place(0, 2);
    WeaponController* weapon = manager->GetCurrentWeapon();
    engine::Transform* fitted = weapon->GetPartPosition(0, false);
    ASSERT_NE(fitted, nullptr);
    // The models of one part are siblings indexed by level, so child 2 is the one a level 2 box
    // would fit.
    engine::Transform* target = fitted->parent()->GetChild(2);
    auto* fittedRenderer = fitted->GetChild(0)->GetComponent<engine::MeshRenderer>();
    box->canCreateHologramOutlines = true;
    box->Drag(manager->transform()->position());
    EXPECT_EQ(manager->lastPartIndex, 0);
    EXPECT_EQ(manager->lastSelectedIndex, 0);
    EXPECT_TRUE(manager->nextLevelVisualMeshRenderer->ShouldDraw());
    EXPECT_EQ(manager->nextLevelVisualMeshFilter->sharedMesh(), target->GetChild(0)->GetComponent<engine::MeshFilter>()->sharedMesh());
    EXPECT_EQ(manager->nextLevelVisualMeshRenderer->sharedMaterial(), manager->nextLevelVisualMaterial);
    EXPECT_EQ(manager->otherHolograms[0]->meshes().size(), 1u);
    EXPECT_TRUE(fittedRenderer->enabled());
    box->Drag(manager->transform()->position());
    EXPECT_FALSE(fittedRenderer->enabled());
    manager->CloseVisualObject();
    EXPECT_FALSE(manager->nextLevelVisualMeshRenderer->enabled());
    EXPECT_TRUE(manager->otherHolograms[0]->meshes().empty());
    EXPECT_TRUE(fittedRenderer->enabled());

    // A box that fits nothing shows nothing.
    manager->lastSelectedIndex = -1;
    // A level 1 box is no better than the level 1 parts already fitted, hence no preview.
    Chest* low = Place(1, 1);
    low->canCreateHologramOutlines = true;
    low->Drag(manager->transform()->position());
    EXPECT_FALSE(manager->nextLevelVisualMeshRenderer->enabled());
    EXPECT_TRUE(manager->otherHolograms[0]->meshes().empty());
}

struct PreviewCase {
    int fitted, box, mode, expected;  // fitted -1: no part fitted; expected -1: no preview
};
class PreviewRule : public ::testing::TestWithParam<PreviewCase> {};

// The preview fits what the drop fits, never past the weapon's top level (8 here).
TEST_P(PreviewRule, ShowsWhatTheDropWouldFit) {
    const PreviewCase& c = GetParam();
    EXPECT_EQ(WeaponManager::PreviewTarget(c.fitted, c.box, c.mode, 8), c.expected);
}

// In mode 0 the box must beat the fitted part: 2 over 1 fits 2, 2 over 2 fits nothing. In mode 1
// equal levels step up, so 2 and 2 give 3, but 8 and 8 give nothing because 8 is the top. A level
// 11 box is cut to 8 on an empty mount and refused where 8 is already fitted. The mode 2 rows give
// no preview.
INSTANTIATE_TEST_SUITE_P(Cases, PreviewRule,
                         ::testing::Values(PreviewCase{1, 2, 0, 2}, PreviewCase{2, 2, 0, -1}, PreviewCase{2, 2, 1, 3},
                                           PreviewCase{-1, 2, 0, 2}, PreviewCase{-1, 2, 1, 2}, PreviewCase{1, 2, 2, -1},
                                           PreviewCase{-1, 0, 2, -1}, PreviewCase{8, 8, 1, -1},
                                           PreviewCase{-1, 11, 0, 8}, PreviewCase{8, 11, 0, -1}));

}  // namespace
