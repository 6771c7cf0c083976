// A press on a box of the authored home screen: what picks it up and what keeps it on its slot.
#include <gtest/gtest.h>

#include <string>

#include "engine/Prefs.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "frame/CameraController.h"
#include "frame/UIManager.h"
#include "scenes/SceneUi.h"
#include "tests/engine/EngineFixture.h"
#include "tests/support/GameScenes.h"
#include "weapons/Chest.h"
#include "weapons/NewItemController.h"
#include "weapons/SelectManager.h"
#include "weapons/SpawnManager.h"

namespace {

// What stands in the way of the press. None is the only case in which the box may be picked up.
enum class Block { None, LockedBox, PageOpen, RevealOpen, RigDisabled, InputBlocker, ButtonOver };

struct PressCase {
    const char* name;
    Block block;
};

class BoardPress : public EngineTest, public ::testing::WithParamInterface<PressCase> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testsupport::SetUpGameScenes();
    }
    void TearDown() override {
        // Input is cleared first, so that a pointer left down by a failed test does not reach the
        // next one.
        engine::Input::Reset();
        EngineTest::TearDown();
        testsupport::TearDownGameScenes();
    }
};

TEST_P(BoardPress, PicksAFreeBoxOnlyWhenNothingStandsInTheWay) {
    engine::Prefs::SetInt("Level", 2);
    engine::Prefs::SetInt("sname", 2);
    engine::SceneManager::LoadSceneNow("BaseLevel");
    // Gives the loaded scene time to start and place its boxes before the board is read.
    Frames(40);
    SpawnManager* board = SpawnManager::Instance.get();
    UIManager* hub = UIManager::Instance.get();
    ASSERT_TRUE(board && hub);
    Chest* box = board->_spawnArray[0]->currentChest.get();
    ASSERT_NE(box, nullptr);
    auto* select = board->GetComponent<SelectManager>();
    // A point half a unit above the box's origin. The press and the covering button both use it,
    // so they meet on screen.
    const engine::Vector3 at = box->transform()->position() + engine::Vector3(0, 0.5f, 0);

    // Each case changes one thing only, so a refused press can be put down to that blocker.
    switch (GetParam().block) {
        case Block::None: break;
        case Block::LockedBox: box->cantDrag = true; break;
        case Block::PageOpen: hub->returnSelect = true; break;
        case Block::RevealOpen: NewItemController::Instance->IsActive = true; break;
        case Block::RigDisabled: CameraController::Instance->SetEnabled(false); break;
        case Block::InputBlocker: board->mergeInputBlocker->SetActive(true); break;
        case Block::ButtonOver: {
            // Placed on the canvas where the press will land and 160 units wide and high, so the
            // pointer meets the button before the box.
            engine::GameObject* b = scenes::ui::Element("TestButton", hub->gameObject(), UIManager::GetObjectCanvasPos(at), {160, 160});
            b->AddComponent<engine::Image>();
            b->AddComponent<engine::Button>();
            break;
        }
    }
    // One frame lets the blocker take effect. The screen point is worked out after it, from the
    // camera as it then stands.
    Frames(1);
    const engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint(at);
    const engine::Vector3 start = box->transform()->position();
    engine::Input::FeedPointerDown({screen.x, screen.y});
    Frames(1);
    // Read while the pointer is still down, because releasing it ends the selection.
    const bool picked = select->selected;
    engine::Input::FeedPointerUp({screen.x, screen.y});
    // Leaves time for a box that was picked up to settle back on its slot.
    Frames(30);
    EXPECT_EQ(picked, GetParam().block == Block::None) << GetParam().name;
    // Holds for the free box too: a press and release without a drag must leave it in the same
    // slot and at the same place.
    EXPECT_EQ(board->_spawnArray[0]->currentChest.get(), box);
    EXPECT_LT(glm::length(box->transform()->position() - start), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, BoardPress,
                         ::testing::Values(PressCase{"free", Block::None}, PressCase{"locked", Block::LockedBox},
                                           PressCase{"page", Block::PageOpen}, PressCase{"reveal", Block::RevealOpen},
                                           PressCase{"rig", Block::RigDisabled}, PressCase{"blocker", Block::InputBlocker},
                                           PressCase{"button", Block::ButtonOver}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
