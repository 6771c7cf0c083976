/*
 * Runs a real SDL window frame by frame. Tests put events on SDL's queue, let RunFrame take them,
 * and then read the outcome from the engine's input and clock, from click counters or from a saved
 * picture. Where no window with a GL context can be opened, the fixture's tests skip with the
 * reason. The last test stands outside the fixture because it needs the opposite, an environment
 * without a display.
 */
#include <SDL2/SDL.h>

#include <filesystem>

#include "FrontendFixture.h"
#include "engine/Application.h"
#include "engine/Time.h"
#include "frontend/Png.h"
#include "frontend/Window.h"

using engine::Color;
using engine::Vector2;

class WindowTest : public FrontendTest {
protected:
    void SetUp() override {
        FrontendTest::SetUp();
        engine::Application::ResetForTests();
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    }
    void TearDown() override {
        // Closed explicitly because the member's destructor runs only after the whole TearDown,
        // when the engine fixture is already taken down.
        window.Close();
        engine::Application::ResetForTests();
        FrontendTest::TearDown();
    }
    // Opens the window with audio always on, whatever the caller's options say; o is a copy, so
    // the caller's own options stay as they were. On failure the reason is left for the skip
    // message.
    bool OpenOrSkipReason(std::string& reason, frontend::WindowOptions o = {}) {
        o.audio = true;
        const int rc = window.Open(o, &reason);
        // Pinning works from the list of libraries loaded at that moment, so it has to follow the
        // opening that brings the GL driver in.
        if (rc == frontend::kWindowOk) PinGLLibraries();
        return rc == frontend::kWindowOk;
    }
    // Takes window points, with y counted down from the top. The window must be open already,
    // since its id goes into the event. Any type other than motion is filled in as a left-button
    // event.
    void Push(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = SDL_GetWindowID(window.sdlWindow());
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.windowID = SDL_GetWindowID(window.sdlWindow());
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    }
    frontend::Window window;
};

// Mouse events through SDL reach the engine as the pointer: the button under them clicks once,
// and a click beside it does nothing.
TEST_F(WindowTest, MouseClickFiresButtonOnce) {
    std::string reason;
    if (!OpenOrSkipReason(reason)) GTEST_SKIP() << "no window with a GL context: " << reason;
    EXPECT_EQ(engine::Screen::width(), kW);
    EXPECT_EQ(engine::Screen::height(), kH);
    auto* canvas = MakeCanvas();
    // Reference (0, 400) of 1080 x 1920 -> screen (270, 680) -> window point (270, 280).
    auto* rt = MakeRect(canvas, "Button", {0, 400}, {400, 160});
    rt->gameObject()->AddComponent<engine::Image>();
    auto* button = rt->gameObject()->AddComponent<engine::Button>();
    int clicks = 0;
    auto sub = button->onClick.Subscribe([&] { ++clicks; });
    for (int i = 0; i < 2; ++i) window.RunFrame(1.0f / 60);

    // Press and release go to separate frames here, while the click beside the button further down
    // delivers both in one frame.
    Push(SDL_MOUSEMOTION, 270, 280);
    Push(SDL_MOUSEBUTTONDOWN, 270, 280);
    window.RunFrame(1.0f / 60);
    Push(SDL_MOUSEBUTTONUP, 270, 280);
    // The extra frames after the release would expose a click that fires again.
    for (int i = 0; i < 4; ++i) window.RunFrame(1.0f / 60);
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(engine::Input::mousePosition().x, 270.5f, 1.0f);
    // Window y counts down and engine y counts up, so point 280, taken at its centre, becomes 960
    // - 280.5 = 679.5.
    EXPECT_NEAR(engine::Input::mousePosition().y, 960 - 280.5f, 1.0f);

    // The button is 160 reference units high, 80 points at half scale, so a point 320 below its
    // position is well clear of it.
    Push(SDL_MOUSEBUTTONDOWN, 270, 600);
    Push(SDL_MOUSEBUTTONUP, 270, 600);
    for (int i = 0; i < 4; ++i) window.RunFrame(1.0f / 60);
    EXPECT_EQ(clicks, 1);
}

// While the game is held (a full-screen ad), no game time passes and the pointer goes to the
// hold's own click handler, never to the game, also not once the hold ends.
TEST_F(WindowTest, HeldGamePassesNoTimeAndKeepsItsClicks) {
    bool hold = true;
    // Stays negative unless the window calls the hold function, so the later check for at least 0
    // proves that it was asked.
    double heldReal = -1;
    std::vector<Vector2> heldClicks;
    frontend::WindowOptions o;
    // Captures the flag by reference, which lets the test end the hold between two frames.
    o.hold = [&](double real) {
        if (hold) heldReal = real;
        return hold;
    };
    o.onHeldClick = [&](Vector2 p) { heldClicks.push_back(p); };
    std::string reason;
    if (!OpenOrSkipReason(reason, o)) GTEST_SKIP() << "no window with a GL context: " << reason;
    auto* canvas = MakeCanvas();
    auto* rt = MakeRect(canvas, "Button", {0, 400}, {400, 160});
    rt->gameObject()->AddComponent<engine::Image>();
    auto* button = rt->gameObject()->AddComponent<engine::Button>();
    int clicks = 0;
    auto sub = button->onClick.Subscribe([&] { ++clicks; });

    const int frame = engine::Time::frameCount();
    Push(SDL_MOUSEBUTTONDOWN, 270, 280);
    Push(SDL_MOUSEBUTTONUP, 270, 280);
    for (int i = 0; i < 5; ++i) window.RunFrame(1.0f / 60);
    // Five calls of RunFrame leave the engine's frame count where it was.
    EXPECT_EQ(engine::Time::frameCount(), frame);
    EXPECT_GE(heldReal, 0.0);
    // The press and release pair counts as one held click, reported in screen coordinates with y
    // upwards.
    ASSERT_EQ(heldClicks.size(), 1u);
    EXPECT_NEAR(heldClicks[0].y, 960 - 280.5f, 1.0f);

    hold = false;
    for (int i = 0; i < 4; ++i) window.RunFrame(1.0f / 60);
    // Counting resumes at one per call, with no catching up for the five held frames.
    EXPECT_EQ(engine::Time::frameCount(), frame + 4);
    EXPECT_EQ(clicks, 0);
}

// Escape reaches the engine as the Back key; closing the window asks the game to quit.
TEST_F(WindowTest, EscapeIsBackAndCloseQuits) {
    std::string reason;
    if (!OpenOrSkipReason(reason)) GTEST_SKIP() << "no window with a GL context: " << reason;
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.sym = SDLK_ESCAPE;
    k.key.state = SDL_PRESSED;
    SDL_PushEvent(&k);
    window.RunFrame(1.0f / 60);
    // Read straight after the one frame that took the event, as this asks about the press and not
    // about the key being held.
    EXPECT_TRUE(engine::Input::GetKeyDown(engine::KeyCode::Escape));
    EXPECT_FALSE(engine::Application::IsQuitRequested());
    SDL_Event q{};
    q.type = SDL_QUIT;
    SDL_PushEvent(&q);
    // RunFrame's false result tells the calling loop to stop; the quit request is recorded as
    // well.
    EXPECT_FALSE(window.RunFrame(1.0f / 60));
    EXPECT_TRUE(engine::Application::IsQuitRequested());
}

// The window's screenshot is a PNG of what it shows.
TEST_F(WindowTest, ScreenshotWritesThePicture) {
    std::string reason;
    if (!OpenOrSkipReason(reason)) GTEST_SKIP() << "no window with a GL context: " << reason;
    // Nothing but a camera is created, so the background colour alone should decide the sampled
    // pixel.
    MakeCamera({0, 0, -5}, Color(0, 0.8f, 0, 1));
    window.RunFrame(1.0f / 60);
    const auto path = std::filesystem::temp_directory_path() / "ironvale_frontend_shot.png";
    ASSERT_TRUE(frontend::SaveScreenshot(path.string()));
    frontend::ImageRGBA img;
    ASSERT_TRUE(frontend::ReadPng(path.string(), img));
    std::filesystem::remove(path);
    EXPECT_EQ(img.width, kW);
    EXPECT_TRUE(At(img, 100, 100).Mostly('g'));
}

// With no display SDL picks an invisible driver by itself; the window reports that instead of
// running unseen.
TEST(WindowNoDisplay, ReportsNoDisplay) {
    const char* saved[3] = {std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"), std::getenv("SDL_VIDEODRIVER")};
    // Copied because pointers from getenv may not survive the unsetenv calls. The old pointers
    // serve afterwards only to tell a variable that was unset from one that was empty.
    const std::string keep[3] = {saved[0] ? saved[0] : "", saved[1] ? saved[1] : "", saved[2] ? saved[2] : ""};
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    ::unsetenv("SDL_VIDEODRIVER");
    frontend::WindowOptions o;
    o.audio = false;
    EXPECT_EQ(frontend::RunWindow(o), frontend::kWindowNoDisplay);
    const char* names[3] = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    for (int i = 0; i < 3; ++i)
        if (saved[i]) ::setenv(names[i], keep[i].c_str(), 1);
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
}
