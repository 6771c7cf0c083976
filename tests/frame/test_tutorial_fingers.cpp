/*
 * Drives the tutorial fingers, the rotate arrow, the spinner and the hint panel by stepping frames
 * and reading back transforms and active flags. The fixtures build a finger inactive with its
 * markers already assigned, and a test starts the animation by activating it. Timing is therefore
 * counted from that activation, with a frame or two added where a sequence needs them to get
 * going. Several tests disable or re-enable a finger in mid-animation to pin down what happens to
 * steps still running. The hint tests store preferences first and then check which message is
 * shown and which index is saved.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/PrefStore.h"
#include "engine/Prefs.h"
#include "engine/Tween.h"
#include "engine/render/Camera.h"
#include "frame/HintUi.h"
#include "frame/ParmakControl.h"
#include "frame/TutorialHands.h"
#include "tests/engine/EngineFixture.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// Seconds() divides by this and rounds to the nearest frame, so 0.7 s becomes 42 frames even when
// the float quotient falls slightly short.
constexpr float kFrame = 1.0f / 60.0f;

class FingerTest : public EngineTest {
protected:
    // A fresh memory store keeps preferences such as Level and LastHint from passing between
    // tests.
    void SetUp() override {
        EngineTest::SetUp();
        engine::Prefs::UseStore(std::make_unique<engine::MemoryPrefStore>());
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::Prefs::UseStore(nullptr);
    }
    // Whole frames up to `seconds` after now.
    static void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }
    // The position is set after parenting and in world space, so p means the same point with or
    // without a parent.
    static GameObject* At(const std::string& name, Vector3 p, GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name);
        if (parent) go->transform()->SetParent(parent->transform(), false);
        go->transform()->SetPosition(p);
        return go;
    }
    static float Distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }
};

// A drag finger between two markers, built inactive under a holder.
class DragFingerTest : public FingerTest {
protected:
    // The markers begin as children of the finger they guide. The finger is switched off before
    // the scope closes, so nothing runs until a test activates it, and the markers are in place by
    // then.
    void Build() {
        engine::BuildScope scope;
        GameObject* holder = At("Home", {0, 0, 0});
        finger = At("Finger", kStart, holder);
        parmak = finger->AddComponent<ParmakControl>();
        parmak->startPos = At("StartPos", kStart, finger)->transform();
        parmak->endPos = At("EndPos", kEnd, finger)->transform();
        finger->SetActive(false);
    }
    static constexpr Vector3 kStart{100, 200, 0}, kEnd{400, 900, 0};
    GameObject* finger = nullptr;
    ParmakControl* parmak = nullptr;
};

TEST_F(DragFingerTest, SetPosPutsTheMarkersAtTheMainCamerasScreenPoints) {
    Build();
    // The camera is raised and tilted, and the two targets lie at different depths, so a mistaken
    // projection would not land on the expected points by chance.
    GameObject* camGo = At("Main Camera", {0, 5, -10});
    camGo->SetTag("MainCamera");
    camGo->transform()->SetLocalEulerAngles({30, 0, 0});
    auto* cam = camGo->AddComponent<engine::Camera>();
    GameObject* a = At("A", {-1, 0, 0});
    GameObject* b = At("B", {2, 0, 3});
    parmak->SetPos(a->transform(), b->transform());
    const Vector3 sa = cam->WorldToScreenPoint(a->transform()->position());
    const Vector3 sb = cam->WorldToScreenPoint(b->transform()->position());
    // The depth that WorldToScreenPoint returns in z is dropped: markers lie at z = 0.
    EXPECT_LT(Distance(parmak->startPos->position(), {sa.x, sa.y, 0}), 1e-3f);
    EXPECT_LT(Distance(parmak->endPos->position(), {sb.x, sb.y, 0}), 1e-3f);
    GameObject* c = At("C", {0, 0, 6});
    parmak->SetStartdPos(c->transform());
    const Vector3 sc = cam->WorldToScreenPoint(c->transform()->position());
    EXPECT_LT(Distance(parmak->startPos->position(), {sc.x, sc.y, 0}), 1e-3f);
    EXPECT_LT(Distance(parmak->endPos->position(), {sb.x, sb.y, 0}), 1e-3f) << "the end marker stays";
}

TEST_F(DragFingerTest, LoopsPressDragReleaseReturnAndPressesAgainAfterOneAndAHalfSecondsAndTwoFrames) {
    Build();
    finger->SetActive(true);
    // Frame by frame: the frames at which a press begins (the scale leaves 1 downwards).
    std::vector<int> presses;
    float last = 1;
    bool markersStayed = true;
    for (int f = 1; f <= 200; ++f) {
        Frames(1);
        const float s = finger->transform()->localScale().x;
        // Counts only the frame on which the scale first leaves 1, because last is already below
        // the threshold on the frames after it. The margin absorbs float error around 1.
        if (last > 0.9999f && s < 0.9999f) presses.push_back(f);
        last = s;
        markersStayed = markersStayed && Distance(parmak->endPos->position(), kEnd) < 1e-3f;
    }
    ASSERT_GE(presses.size(), 2u);
    // A cycle is 1.5 s * 60 = 90 frames plus one more. The 200 frames stepped above leave room for
    // two presses.
    EXPECT_EQ(presses[1] - presses[0], 90 + 1) << "1.5 s of steps, then one frame";
    EXPECT_TRUE(markersStayed) << "the markers are not carried along";
    // The end marker now hangs beside the finger rather than under it; as a child it would move
    // along with the drag and the finger would chase its own target.
    EXPECT_EQ(parmak->endPos->parent(), finger->transform()->parent());
}

TEST_F(DragFingerTest, ReachesTheEndMarkerAfterTheDrag) {
    Build();
    finger->SetActive(true);
    Frames(2);
    // 0.2 s of press and 0.5 s of drag. The path is about 762 units long, so a tolerance of 1
    // means the finger has practically arrived.
    Seconds(0.2f + 0.5f);
    EXPECT_LT(Distance(finger->transform()->position(), kEnd), 1.0f);
}

TEST_F(DragFingerTest, StoppedDuringTheDragHidesWhenTheDragsWaitEnds) {
    Build();
    finger->SetActive(true);
    Frames(2);
    Seconds(0.2f + 0.25f);  // half-way through the drag
    // The flag is set with 0.25 s of the drag left. It is acted on when that wait ends, so the
    // finger is still active one frame later and hidden after the remaining 15 frames and one
    // more.
    parmak->stopped = true;
    Frames(1);
    EXPECT_TRUE(finger->activeSelf()) << "not at once";
    Seconds(0.25f);
    Frames(1);
    EXPECT_FALSE(finger->activeSelf());
}

TEST_F(DragFingerTest, InstanceIsTheFingerEnabledLastAndClearsWithIt) {
    Build();
    GameObject* other = At("Other", {0, 0, 0});
    // Created outside a build scope on an active object, so it is enabled at once and becomes
    // Instance; the finger from Build is still inactive and has made no claim.
    auto* second = other->AddComponent<ParmakControl>();
    EXPECT_EQ(ParmakControl::Instance.get(), second);
    finger->SetActive(true);
    EXPECT_EQ(ParmakControl::Instance.get(), parmak);
    other->SetActive(false);
    other->SetActive(true);
    EXPECT_EQ(ParmakControl::Instance.get(), second);
    finger->SetActive(false);
    EXPECT_EQ(ParmakControl::Instance.get(), second) << "only the current one clears it";
    // Once the current finger is disabled, Instance becomes empty; it does not fall back to
    // another one.
    other->SetActive(false);
    EXPECT_FALSE(ParmakControl::Instance);
}

class MoveHandTest : public FingerTest {
protected:
    // Here the markers are separate objects, not children of the hand, so moving the hand leaves
    // them where they are.
    void Build() {
        engine::BuildScope scope;
        finger = At("EquipTut", kLeft);
        hand = finger->AddComponent<MoveHand>();
        hand->_leftPos = At("Left", kLeft)->transform();
        hand->_rightPos = At("Right", kRight)->transform();
        finger->SetActive(false);
    }
    Vector3 Pos() const { return finger->transform()->position(); }
    static constexpr Vector3 kLeft{0, 0, 0}, kRight{600, 0, 0};
    GameObject* finger = nullptr;
    MoveHand* hand = nullptr;
};

TEST_F(MoveHandTest, GoesToTheRightMarkerInOneSecondAndBackInTheNext) {
    Build();
    finger->SetActive(true);
    Seconds(1.0f);
    EXPECT_LT(Distance(Pos(), kRight), 1e-3f);
    Seconds(1.0f);
    EXPECT_LT(Distance(Pos(), kLeft), 1e-3f);
}

TEST_F(MoveHandTest, DisabledMidMoveItFinishesTheMoveAndStartsNoOther) {
    Build();
    finger->SetActive(true);
    Seconds(0.5f);
    finger->SetActive(false);
    // The move had 0.5 s left and carries on although the object is inactive. The hand rests
    // exactly on the right marker, and the further second shows that no return move was queued.
    Seconds(0.6f);
    EXPECT_EQ(Pos(), kRight);
    Seconds(1.0f);
    EXPECT_EQ(Pos(), kRight);
}

TEST_F(MoveHandTest, ReEnabledMidMoveItFollowsOneToAndFro) {
    Build();
    finger->SetActive(true);
    Seconds(0.5f);
    finger->SetActive(false);
    finger->SetActive(true);
    // The first chain reaches its end half-way through this second. If it went on from there, its
    // leftward move would fight the new chain's move to the right.
    Seconds(1.0f);
    EXPECT_LT(Distance(Pos(), kRight), 1e-3f) << "the first chain's next move would pull it left";
    Seconds(0.5f);
    const float x = Pos().x;
    // Half-way through the return the hand must be clearly between the markers, which shows that
    // it moves back gradually instead of jumping.
    EXPECT_GT(x, 5.0f);
    EXPECT_LT(x, 595.0f);
    Seconds(0.5f);
    EXPECT_LT(Distance(Pos(), kLeft), 1e-3f);
}

class ScaleHandTest : public FingerTest {
protected:
    void Build(bool ui) {
        engine::BuildScope scope;
        finger = At("TapFinger", {0, 0, 0});
        hand = finger->AddComponent<ScaleHand>();
        hand->target = finger->transform();
        hand->ui = ui;
        finger->SetActive(false);
    }
    float Scale() const { return finger->transform()->localScale().x; }
    GameObject* finger = nullptr;
    ScaleHand* hand = nullptr;
};

TEST_F(ScaleHandTest, AnOnScreenFingerGrowsFirstAndIsBackAtOneWhenDisabled) {
    Build(true);
    finger->SetActive(true);
    Seconds(0.5f);
    Frames(1);
    EXPECT_NEAR(Scale(), 1.2f, 0.01f);
    Seconds(0.5f);
    EXPECT_NEAR(Scale(), 1.0f, 0.01f);
    Seconds(0.25f);
    finger->SetActive(false);
    // No frame is stepped after disabling, so the reset to 1 must happen in the disable itself.
    // The second that follows shows that no leftover tween changes it again.
    EXPECT_EQ(Scale(), 1.0f) << "at once";
    Seconds(1.0f);
    EXPECT_EQ(Scale(), 1.0f);
}

TEST_F(ScaleHandTest, AnotherShrinksFirstAndEndsAtOneAtItsNextStep) {
    Build(false);
    finger->SetActive(true);
    Seconds(0.5f);
    Frames(1);
    EXPECT_NEAR(Scale(), 0.8f, 0.01f);
    Seconds(0.25f);
    finger->SetActive(false);
    const float mid = Scale();
    EXPECT_GT(mid, 0.85f);
    EXPECT_LT(mid, 1.15f);
    // About 0.25 s of the running step is left, so 0.3 s is enough to pass its end, where the
    // scale is set to 1. Unlike the on-screen finger, this one is not reset at once.
    Seconds(0.3f);
    EXPECT_EQ(Scale(), 1.0f);
    Seconds(1.0f);
    EXPECT_EQ(Scale(), 1.0f) << "the pulse ended";
}

TEST_F(ScaleHandTest, ReEnabledMidPulseItKeepsOnePulse) {
    Build(false);
    finger->SetActive(true);
    Seconds(0.25f);
    finger->SetActive(false);
    finger->SetActive(true);
    // After the first chain's step ends, one pulse tween runs at a time.
    std::size_t most = 0;
    for (int f = 0; f < 240; ++f) {
        Frames(1);
        // The first 20 frames are skipped because the interrupted step still has about 15 to run
        // and may overlap the new one. A maximum of exactly 1 also shows that the pulse is still
        // alive.
        if (f > 20) most = std::max(most, engine::Tweens::TweensByTarget(finger->transform()).size());
    }
    EXPECT_EQ(most, 1u);
}

TEST_F(FingerTest, TheRotateArrowTurnsOnceThenShrinksAwayAndHides) {
    GameObject* holder = At("WeaponManager", {0, 0, 0});
    GameObject* arrow = At("RotateTutorial", {0, 0.2f, -1.1f}, holder);
    // The arrow is switched off before the component is added, so its animation begins at the
    // later activation and the timings below count from there.
    arrow->SetActive(false);
    arrow->AddComponent<RotateWeaponTutorial>();
    arrow->SetActive(true);
    Seconds(1.0f);
    Frames(1);
    const engine::Quaternion turned = glm::angleAxis(glm::radians(300.0f), Vector3(0, 1, 0));
    // The absolute value is needed because a quaternion and its negative describe the same
    // rotation.
    EXPECT_GT(std::abs(glm::dot(arrow->transform()->rotation(), turned)), 0.999f);
    EXPECT_TRUE(arrow->activeSelf());
    Seconds(0.3f);
    EXPECT_NEAR(arrow->transform()->localPosition().y, 0.2f - 0.5f, 1e-3f);
    EXPECT_NEAR(arrow->transform()->localScale().x, 0.0f, 1e-4f);
    EXPECT_FALSE(arrow->activeSelf());
}

TEST_F(FingerTest, TheSpinnerTurnsFiftyDegreesPerSecondOfFrameTime) {
    GameObject* ring = At("SparkleRing", {0, 0, 0});
    ring->AddComponent<Rotetor>();
    Frames(1);
    // A frame of 0.1 s is run before the first reading, so the measured frame follows one of equal
    // length. At 50 degrees per second it must turn 5 degrees.
    engine::Engine::StepFrames(1, 0.1f);
    const engine::Quaternion before = ring->transform()->localRotation();
    engine::Engine::StepFrames(1, 0.1f);
    // Multiplying by the inverse of the earlier rotation leaves just the turn made in the last
    // frame, whatever the angle was before.
    const engine::Quaternion step = glm::inverse(before) * ring->transform()->localRotation();
    const engine::Quaternion five = glm::angleAxis(glm::radians(5.0f), Vector3(0, 1, 0));
    EXPECT_GT(std::abs(glm::dot(step, five)), 0.99999f);
}

struct HintCase {
    int level;
    int lastHint;
    int shown;  // -1: hidden
    int storedAfter;
};
class HintTest : public FingerTest, public ::testing::WithParamInterface<HintCase> {};

TEST_P(HintTest, ShowsTheStoredHintFromLevelSixAndStoresTheNext) {
    const HintCase& c = GetParam();
    // Both values must be stored before the hint object is built, because it chooses its message
    // when the build scope closes.
    engine::Prefs::SetInt("Level", c.level);
    engine::Prefs::SetInt("LastHint", c.lastHint);
    GameObject* go;
    HintUi* hint;
    {
        engine::BuildScope scope;
        go = GameObject::Create("Hint");
        hint = go->AddComponent<HintUi>();
        for (int i = 0; i < 4; ++i) {
            GameObject* m = GameObject::Create("Hint" + std::to_string(i));
            m->transform()->SetParent(go->transform(), false);
            hint->hintMessages.push_back(m);
        }
    }
    EXPECT_EQ(go->activeSelf(), c.shown >= 0);
    // A hidden panel leaves its messages as they were created, so all four still count as active
    // themselves; otherwise only the chosen one is.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(hint->hintMessages[i]->activeSelf(), c.shown < 0 || i == c.shown) << i;
    EXPECT_EQ(engine::Prefs::GetInt("LastHint"), c.storedAfter);
}

// Level 5 stays hidden and leaves the stored index alone. At level 6, index 2 is shown and 3
// stored; index 3 is the last, so 0 is stored next. Indices outside the list, 7 and -1, show
// message 0 and store 1.
INSTANTIATE_TEST_SUITE_P(Cases, HintTest,
                         ::testing::Values(HintCase{5, 0, -1, 0}, HintCase{6, 2, 2, 3}, HintCase{6, 3, 3, 0},
                                           HintCase{6, 7, 0, 1}, HintCase{6, -1, 0, 1}));

}  // namespace
