/*
 * Loads the "BaseLevel" scene and checks how its settings and tutorial objects are wired and
 * placed. The fixture seeds the level progress, loads the scene, steps a few frames and keeps the
 * hub, through which the tests reach fingers, veils and buttons. World positions are projected
 * through the main camera and compared with the markers in screen space, to within one unit and
 * without depth. The last two tests empty the board, place boxes of their own and drop one on
 * another to see the fingers follow and change over.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "frame/HintUi.h"
#include "frame/ParmakControl.h"
#include "frame/SettingsManager.h"
#include "frame/SettingsPopup.h"
#include "frame/TutorialHands.h"
#include "frame/UIManager.h"
#include "frame/UIToggle.h"
#include "tests/engine/EngineFixture.h"
#include "tests/support/GameScenes.h"
#include "weapons/Chest.h"
#include "weapons/SpawnManager.h"
#include "weapons/WeaponManager.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

// The settings and tutorial content as "BaseLevel" authors it, on the home view.
class SettingsScene : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The scenes and both preferences must be in place before the load, because the scene's
        // start-up code runs from them.
        testsupport::SetUpGameScenes();
        engine::Prefs::SetInt("Level", 2);
        engine::Prefs::SetInt("sname", 2);
        engine::SceneManager::LoadSceneNow("BaseLevel");
        Frames(3);
        hub = UIManager::Instance.get();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use hub
        // without checking it again.
        ASSERT_NE(hub, nullptr);
    }
    void TearDown() override {
        EngineTest::TearDown();
        testsupport::TearDownGameScenes();
    }
    // Returns null when no object is found at the path.
    static Transform* Path(const std::string& path) {
        GameObject* go = GameObject::Find(path);
        return go ? go->transform() : nullptr;
    }
    // The main camera's screen point of a world position, without its depth.
    static Vector3 Screen(const Vector3& world) {
        const Vector3 p = engine::Camera::main()->WorldToScreenPoint(world);
        return {p.x, p.y, 0};
    }
    // Measures x and y alone, so the depth of a marker does not count.
    static float Flat(const Vector3& a, const Vector3& b) { return glm::length(Vector3(a.x - b.x, a.y - b.y, 0)); }
    // The collider's centre is given in the weapon's local space. TransformPoint turns it into a
    // world position, so the result follows wherever the weapon stands and however it is turned.
    static Vector3 WeaponPoint() {
        WeaponManager* wm = WeaponManager::Instance.get();
        auto* drop = wm->GetComponent<engine::BoxCollider>();
        return wm->transform()->TransformPoint(drop->center);
    }
    // The board with every box taken off.
    static SpawnManager* EmptyBoard() {
        // Returns null when the scene has no board, so callers check the result before using it.
        SpawnManager* board = SpawnManager::Instance.get();
        if (!board) return nullptr;
        for (const auto& s : board->_spawnArray)
            if (s && s->currentChest) {
                // The box is reached through the slot, so it is hidden before ClearChest empties
                // that slot.
                s->currentChest->gameObject()->SetActive(false);
                s->ClearChest();
            }
        return board;
    }
    UIManager* hub = nullptr;
};

TEST_F(SettingsScene, TheDragFingersMarkersSitAtTheScreenPointsOfTheSlotsAndTheWeapon) {
    Transform* slot0 = Path("Board/Slot0");
    Transform* slot1 = Path("Board/Slot1");
    ASSERT_TRUE(slot0 && slot1);
    // The first finger drags from slot 0 to slot 1, the second from slot 1 to the weapon, the same
    // way the merge and equip steps move a box.
    const struct {
        engine::Ref<GameObject> finger;
        Vector3 from, to;
    } cases[2] = {{hub->_moveParmak1, slot0->position(), slot1->position()},
                  {hub->_moveParmak2, slot1->position(), WeaponPoint()}};
    for (const auto& c : cases) {
        ASSERT_TRUE(c.finger);
        auto* parmak = c.finger->GetComponent<ParmakControl>();
        ASSERT_NE(parmak, nullptr) << c.finger->name();
        ASSERT_TRUE(parmak->startPos && parmak->endPos);
        EXPECT_LT(Flat(parmak->startPos->position(), Screen(c.from)), 1.0f) << c.finger->name();
        EXPECT_LT(Flat(parmak->endPos->position(), Screen(c.to)), 1.0f) << c.finger->name();
        // Besides its two markers, the finger object itself has to rest at the start point.
        EXPECT_LT(Flat(c.finger->transform()->position(), Screen(c.from)), 1.0f) << "starts at its start marker";
    }
    auto* drop = hub->thirdLevelTutDrop->GetComponent<ParmakControl>();
    ASSERT_NE(drop, nullptr);
    // Only the end marker is compared here; where this finger starts depends on the box, which the
    // level-three test checks.
    EXPECT_LT(Flat(drop->endPos->position(), Screen(WeaponPoint())), 1.0f);
    EXPECT_NE(hub->thirdLevelTutHand->GetComponent<ParmakControl>(), nullptr);
}

TEST_F(SettingsScene, TheDarkVeilsCarryNoComponentTakeNoPointerAndLeaveTheBoardAndWeaponClear) {
    for (const engine::Ref<GameObject>& dark : {hub->_moveParmak1Dark, hub->_moveParmak2Dark}) {
        ASSERT_TRUE(dark);
        // The veil object is a bare parent. Its images sit on the Top and Bottom children, which
        // are checked one by one below.
        EXPECT_EQ(dark->GetComponent<ParmakControl>(), nullptr);
        EXPECT_EQ(dark->GetComponent<engine::Image>(), nullptr);
        for (const char* part : {"Top", "Bottom"}) {
            Transform* t = dark->transform()->Find(part);
            ASSERT_NE(t, nullptr) << part;
            auto* img = t->GetComponent<engine::Image>();
            ASSERT_NE(img, nullptr);
            // With raycasts off, a press goes through the veil to whatever lies beneath it.
            EXPECT_FALSE(img->raycastTarget);
            const engine::Rect r = t->GetComponent<engine::RectTransform>()->GetScreenRect();
            // Two slots and the weapon must fall outside both strips, or the veil would darken
            // what the player is being shown.
            for (const Vector3& world : {Path("Board/Slot0")->position(), Path("Board/Slot8")->position(), WeaponPoint()}) {
                const Vector3 p = Screen(world);
                EXPECT_FALSE(r.Contains({p.x, p.y})) << dark->name() << "/" << part;
            }
        }
    }
}

TEST_F(SettingsScene, EachTutorialObjectCarriesItsComponent) {
    for (const engine::Ref<GameObject>& go : {hub->_scaleParmak, hub->factoryFinger, hub->buyWeaponFinger, hub->battleTut}) {
        ASSERT_TRUE(go);
        auto* hand = go->GetComponent<ScaleHand>();
        ASSERT_NE(hand, nullptr) << go->name();
        EXPECT_TRUE(hand->ui);
        // The hand animates its own object, so its target has to be its own transform.
        EXPECT_EQ(hand->target.get(), go->transform());
    }
    auto* move = hub->equipTut->GetComponent<MoveHand>();
    ASSERT_NE(move, nullptr);
    ASSERT_TRUE(move->_leftPos && move->_rightPos);
    // The right end of the equip gesture must point at the weapon, like the end markers of the
    // drag fingers.
    EXPECT_LT(Flat(move->_rightPos->position(), Screen(WeaponPoint())), 1.0f);
    ASSERT_TRUE(WeaponManager::Instance->RotateTutorial);
    EXPECT_NE(WeaponManager::Instance->RotateTutorial->GetComponent<RotateWeaponTutorial>(), nullptr);
    Transform* hintT = hub->transform()->Find("Home/Hint");
    ASSERT_NE(hintT, nullptr);
    GameObject* hint = hintT->gameObject();
    // SetUp stores level 2, which is below that limit.
    EXPECT_FALSE(hint->activeSelf()) << "hidden below level index 6";
    ASSERT_EQ(hint->GetComponent<HintUi>()->hintMessages.size(), 4u);
    EXPECT_FALSE(hint->GetComponent<engine::Image>()->raycastTarget);

    const engine::Template* chest = engine::Resources::Load("Chest");
    ASSERT_NE(chest, nullptr);
    // The chest comes from the registered template, so the check covers boxes created during play
    // and not just those placed in the scene.
    GameObject* box = engine::Instantiate(*chest);
    // The ring is part of the gold look: it shows and hides with the gold sparkles.
    Transform* ring = box->transform()->Find("GoldParticle/SparkleRing");
    ASSERT_NE(ring, nullptr);
    EXPECT_NE(ring->GetComponent<Rotetor>(), nullptr);
    // activeInHierarchy takes the parents into account: the ring may be active itself and still be
    // hidden because GoldParticle is off.
    EXPECT_FALSE(ring->gameObject()->activeInHierarchy());
}

TEST_F(SettingsScene, TheGearOpensThePopupAndTheCloseButtonHidesIt) {
    GameObject* gear = hub->_settingsButton.get();
    ASSERT_NE(gear, nullptr);
    auto* manager = gear->GetComponent<SettingsManager>();
    ASSERT_NE(manager, nullptr);
    // The default of -1 tells a missing key from a stored 0. Nothing in SetUp writes this key
    // directly, so the loaded scene must have done it.
    EXPECT_EQ(engine::Prefs::GetInt("HapticOn", -1), 1) << "the stored states were loaded";
    Transform* popupT = hub->transform()->Find("SettingsPopup");
    ASSERT_NE(popupT, nullptr);
    GameObject* popup = popupT->gameObject();
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_EQ(manager->settingsPopup.get(), popup->GetComponent<SettingsPopup>());
    EXPECT_LT(gear->transform()->GetSiblingIndex(), hub->_newItemPage->transform()->GetSiblingIndex())
        << "every page covers the gear";
    // Later siblings are drawn over earlier ones. The gear therefore lies beneath the item page,
    // while the popup covers both.
    EXPECT_GT(popup->transform()->GetSiblingIndex(), hub->_newItemPage->transform()->GetSiblingIndex());

    // Goes through the button instead of calling the manager, so the wiring authored in the scene
    // is tested too.
    gear->GetComponent<engine::Button>()->Press();
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_TRUE(hub->returnSelect);
    EXPECT_TRUE(popup->GetComponent<engine::Image>()->raycastTarget) << "the veil takes pointer input";
    for (const char* name : {"Haptics", "Sound", "PowerSave"})
        EXPECT_NE(popup->transform()->Find(name)->GetComponent<UIToggle>(), nullptr) << name;
    Transform* close = popup->transform()->Find("CloseButton");
    ASSERT_NE(close, nullptr);
    // As with the gear, the press has to travel through the authored button. It must hide the
    // popup and also clear returnSelect, or the board would stay blocked.
    close->GetComponent<engine::Button>()->Press();
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_FALSE(hub->returnSelect);
}

TEST_F(SettingsScene, TheLevelThreeFingersFollowTheBoxesWhereverTheyStand) {
    SpawnManager* board = EmptyBoard();
    ASSERT_NE(board, nullptr);
    // With state 0 the level-three hand is shown; dropping the box then moves the tutorial on to
    // the second finger.
    engine::Prefs::SetInt("ThirdLevelTutState", 0);
    SpawnController* from = board->_spawnArray[3].get();
    SpawnController* to = board->_spawnArray[7].get();
    ASSERT_TRUE(from && to);
    // Both boxes get the same arguments, so that the later drop can merge them.
    Chest* dragged = from->CreateChest(1, false);
    ASSERT_TRUE(dragged && to->CreateChest(1, false));
    // The hand is shown and moved to the boxes during these frames, so its position must not be
    // read earlier.
    Frames(2);

    auto* hand = hub->thirdLevelTutHand->GetComponent<ParmakControl>();
    ASSERT_TRUE(hub->thirdLevelTutHand->activeSelf());
    EXPECT_LT(Flat(hand->startPos->position(), Screen(from->transform()->position())), 1.0f);
    EXPECT_LT(Flat(hand->endPos->position(), Screen(to->transform()->position())), 1.0f);
    EXPECT_LT(Flat(hub->thirdLevelTutHand->transform()->position(), Screen(from->transform()->position())), 1.0f);

    // The drag ends with the box over the other one.
    dragged->transform()->SetPosition(to->transform()->position());
    // Drop is called directly on the target slot, which stands in for the end of a pointer drag.
    to->Drop(dragged, 0);
    Frames(2);
    auto* drop = hub->thirdLevelTutDrop->GetComponent<ParmakControl>();
    // The hand gives way to the second finger, which starts at the slot that now holds the merged
    // box and ends at the weapon.
    EXPECT_FALSE(hub->thirdLevelTutHand->activeSelf());
    ASSERT_TRUE(hub->thirdLevelTutDrop->activeSelf());
    EXPECT_LT(Flat(drop->startPos->position(), Screen(to->transform()->position())), 1.0f);
    EXPECT_LT(Flat(drop->endPos->position(), Screen(WeaponPoint())), 1.0f);
    EXPECT_LT(Flat(hub->thirdLevelTutDrop->transform()->position(), Screen(to->transform()->position())), 1.0f);
}

TEST_F(SettingsScene, TheFirstMergeStopsAndHidesTheCurrentDragFinger) {
    SpawnManager* board = EmptyBoard();
    ASSERT_NE(board, nullptr);
    engine::Prefs::SetInt("ThirdLevelTutState", 2);
    // The merge step as the first purchase leaves it.
    hub->_moveParmak1->SetActive(true);
    hub->_moveParmak1Dark->SetActive(true);
    hub->tutorial2Started = true;
    auto* first = hub->_moveParmak1->GetComponent<ParmakControl>();
    // The finger just shown must have become the current one, because the merge acts on the
    // current finger. The pointer is kept since Instance refers to the other finger afterwards.
    ASSERT_EQ(ParmakControl::Instance.get(), first);
    Chest* dragged = board->_spawnArray[2]->CreateChest(1, false);
    ASSERT_TRUE(dragged && board->_spawnArray[5]->CreateChest(1, false));
    Frames(2);
    // No frame is stepped after the drop, so stopping, hiding and changing over all have to happen
    // within this call.
    board->_spawnArray[5]->Drop(dragged, 0);
    EXPECT_TRUE(first->stopped);
    EXPECT_FALSE(hub->_moveParmak1->activeSelf());
    EXPECT_TRUE(hub->_moveParmak2->activeSelf());
    // Showing the second finger also makes it the current one.
    EXPECT_EQ(ParmakControl::Instance.get(), hub->_moveParmak2->GetComponent<ParmakControl>());
}

}  // namespace
