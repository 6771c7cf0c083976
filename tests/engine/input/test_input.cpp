/*
 * Checks that input is queued when fed and applied when a frame is stepped. Tests call the Feed
 * functions, step frames through the fixture and read the state through the Input queries. Mouse,
 * touch and key share two tests by way of a table of callbacks, so the same frame-by-frame
 * expectations hold for all three.
 */
#include <functional>
#include <string>

#include "engine/input/Input.h"
#include "../EngineFixture.h"

using namespace engine;

namespace {

class InputTest : public EngineTest {
protected:
    // The base resets the engine, which also clears input, so Install has to come after it.
    void SetUp() override {
        EngineTest::SetUp();
        Input::Install();
    }
};

struct Source {
    std::string name;
    std::function<void()> down, up;
    std::function<bool()> isDown, isHeld, isUp;
};

// The touch entry reads the same button 0 as the mouse entry, which shows that a finger acts as
// the pointer.
std::vector<Source> Sources() {
    return {
        {"mouse", [] { Input::FeedPointerDown({10, 20}); }, [] { Input::FeedPointerUp({10, 20}); },
         [] { return Input::GetMouseButtonDown(0); }, [] { return Input::GetMouseButton(0); }, [] { return Input::GetMouseButtonUp(0); }},
        {"touch drives button 0", [] { Input::FeedTouch(3, TouchPhase::Began, {5, 5}); },
         [] { Input::FeedTouch(3, TouchPhase::Ended, {5, 5}); }, [] { return Input::GetMouseButtonDown(0); },
         [] { return Input::GetMouseButton(0); }, [] { return Input::GetMouseButtonUp(0); }},
        {"key", [] { Input::FeedKeyDown(KeyCode::Escape); }, [] { Input::FeedKeyUp(KeyCode::Escape); },
         [] { return Input::GetKeyDown(KeyCode::Escape); }, [] { return Input::GetKey(KeyCode::Escape); },
         [] { return Input::GetKeyUp(KeyCode::Escape); }},
    };
}

// Gives one character each for down, held and up: a press frame reads DH-, a release frame --U.
std::string Frame(const Source& s) {
    return std::string(s.isDown() ? "D" : "-") + (s.isHeld() ? "H" : "-") + (s.isUp() ? "U" : "-");
}

}  // namespace

TEST_F(InputTest, DownHeldUpLastTheRightFrames) {
    for (const Source& s : Sources()) {
        // Mouse and touch share button 0, so state left by one source would show up in the next.
        Input::Reset();
        s.down();
        EXPECT_EQ(Frame(s), "---") << s.name << ": nothing before the frame applies it";
        Frames(1);
        EXPECT_EQ(Frame(s), "DH-") << s.name;
        Frames(1);
        EXPECT_EQ(Frame(s), "-H-") << s.name;
        s.up();
        Frames(1);
        EXPECT_EQ(Frame(s), "--U") << s.name;
        Frames(1);
        EXPECT_EQ(Frame(s), "---") << s.name;
    }
}

TEST_F(InputTest, PressAndReleaseBeforeOneFrameStillGiveDownThenUp) {
    for (const Source& s : Sources()) {
        Input::Reset();
        s.down();
        s.up();
        s.down();
        s.up();
        std::string seen;
        for (int i = 0; i < 5; ++i) {
            Frames(1);
            seen += Frame(s) + " ";
        }
        // Four changes fed at once take four frames, one change per frame; if they were merged,
        // the clicks would be lost. The fifth frame finds the queue empty.
        EXPECT_EQ(seen, "DH- --U DH- --U --- ") << s.name;
    }
}

TEST_F(InputTest, EveryReaderInAFrameSeesTheSameState) {
    struct Reader : Component {
        std::vector<bool> seen;
        void Update() override {
            seen.push_back(Input::GetMouseButtonDown(0));
            Input::FeedPointerDown({1, 1});  // fed mid-frame: waits for the next frame
            seen.push_back(Input::GetMouseButtonDown(0));
        }
    };
    auto* r = GameObject::Create("r")->AddComponent<Reader>();
    Frames(1);
    // The press fed between the two reads must not show in the second one. In the next frame it is
    // there for both.
    EXPECT_EQ(r->seen, (std::vector<bool>{false, false}));
    r->seen.clear();
    Frames(1);
    EXPECT_EQ(r->seen, (std::vector<bool>{true, true}));
}

TEST_F(InputTest, PointerPositionAndAnyInput) {
    Input::FeedPointerMove({100, 200});
    Frames(1);
    EXPECT_EQ(Input::mousePosition(), Vector3(100, 200, 0));
    EXPECT_TRUE(Input::AnyInputThisFrame());
    // A pointer move counts as input of the frame but not as a key.
    EXPECT_FALSE(Input::anyKey());
    Frames(1);
    EXPECT_FALSE(Input::AnyInputThisFrame());
    Input::FeedKeyDown(KeyCode::A);
    Frames(1);
    EXPECT_TRUE(Input::AnyInputThisFrame());
    EXPECT_TRUE(Input::anyKeyDown());
    EXPECT_TRUE(Input::anyKey());
}

TEST_F(InputTest, TouchPhasesAndDelta) {
    Input::FeedTouch(7, TouchPhase::Began, {10, 10});
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Input::FeedTouch(7, TouchPhase::Moved, {15, 30});
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The delta is the way since the last frame: (15, 30) minus (10, 10).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(5, 20));
    EXPECT_EQ(Input::mousePosition(), Vector3(15, 30, 0));
    Frames(1);
    // With no new event the touch stays listed, but its phase turns Stationary and its delta goes
    // back to 0.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));
    Input::FeedTouch(7, TouchPhase::Ended, {15, 30});
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // An ended touch is listed for one frame, so that its end can be read, and is then dropped.
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, SecondFingerOnlyCountsWithMultiTouch) {
    for (bool multi : {false, true}) {
        Input::Reset();
        Input::multiTouchEnabled = multi;
        Input::FeedTouch(1, TouchPhase::Began, {10, 10});
        Input::FeedTouch(2, TouchPhase::Began, {50, 50});
        Frames(1);
        EXPECT_EQ(Input::touchCount(), multi ? 2 : 1) << multi;
        EXPECT_EQ(Input::mousePosition(), Vector3(10, 10, 0)) << "the first finger is the pointer";
        Input::FeedTouch(2, TouchPhase::Ended, {50, 50});
        Frames(1);
        // Holds in both rounds: without multi-touch the second finger was not counted at all, and
        // with it the first finger still holds the button.
        EXPECT_TRUE(Input::GetMouseButton(0)) << "lifting another finger keeps the primary pointer down";
    }
}

TEST_F(InputTest, EngineResetClearsStateAndQueue) {
    Input::FeedPointerDown({1, 1});
    Frames(1);
    Input::FeedPointerUp({1, 1});
    // At this point the press is applied and the release still waits, so the reset has both a held
    // button and a queued event to clear.
    Engine::Reset();
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::PendingEventCount(), 0);
}
