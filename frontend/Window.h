#pragma once
// The game window: SDL2 + OpenGL. It feeds the engine's input from the mouse, touch and keys,
// drives Engine::Step from real time at the target frame rate, reports pause (minimised) and
// focus, and draws every frame with the FrameRenderer.
#include <SDL2/SDL.h>

#include <functional>

#include <map>
#include <memory>
#include <string>

#include "engine/Math.h"
#include "frontend/FrameRenderer.h"

namespace frontend {

// RunWindow results. kNoDisplay: no video device to open a window on (suggest --headless).
inline constexpr int kWindowOk = 0;
inline constexpr int kWindowNoDisplay = 3;
inline constexpr int kWindowNoGL = 4;
inline constexpr int kWindowScreenshotFailed = 5;

struct WindowOptions {
    int width = 540;  // window size in screen points
    int height = 960;
    std::string title = "Ironvale";
    bool hidden = false;
    bool resizable = true;
    // Stop after this many frames (-1: until the game quits or the window closes).
    long maxFrames = -1;
    // Written from the last frame drawn before the loop ends.
    std::string screenshotPath;
    bool audio = true;
    // Called every loop iteration with the real seconds since the last one. While it answers
    // true the game is held, as when a full-screen ad takes the phone's screen: no Step, no input
    // to the engine; pointer releases go to onHeldClick instead, and the frame is still drawn.
    std::function<bool(double realSeconds)> hold;
    std::function<void(engine::Vector2 screenPx)> onHeldClick;
};

class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // kWindowOk, kWindowNoDisplay or kWindowNoGL (with the reason in *error).
    int Open(const WindowOptions& options, std::string* error = nullptr);
    void Close();
    bool isOpen() const { return window_ != nullptr; }

    // Handles the pending SDL events: input to the engine, resize, pause, focus, quit.
    void PumpEvents();
    // One frame: events, Engine::Step(delta), draw, present. False once the loop should end.
    bool RunFrame(float fixedDelta = -1);
    // Frames until the game quits (or maxFrames); returns a kWindow* code.
    int Run();

    // Draws the current frame again into the back buffer and writes it as PNG.
    bool SaveScreenshot(const std::string& path);
    // Window point (origin top-left) to engine screen pixels (origin bottom-left).
    engine::Vector2 ToScreen(float x, float y) const;

    int drawableWidth() const { return drawW_; }
    int drawableHeight() const { return drawH_; }
    SDL_Window* sdlWindow() const { return window_; }
    FrameRenderer& renderer() { return renderer_; }
    long frames() const { return frames_; }

    // The open window, or null.
    static Window* Current();

private:
    void UpdateSize();
    void Render();
    void WaitForLastFrame();
    int FingerId(SDL_FingerID id, bool release);

    WindowOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    FrameRenderer renderer_;
    int drawW_ = 0, drawH_ = 0, winW_ = 0, winH_ = 0;
    bool minimised_ = false;
    bool holding_ = false;
    bool videoInit_ = false;
    bool audioInstalled_ = false;
    long frames_ = 0;
    void* frameFence_ = nullptr;  // GLsync of the last frame presented
    Uint64 lastTick_ = 0;
    std::map<SDL_FingerID, int> fingers_;
};

// Opens the window and runs the game loop until the game quits or the window closes. Call after
// the engine booted its first scene. Returns a kWindow* code.
int RunWindow(const WindowOptions& options);

// A PNG of what the open window shows; without a window, the frame drawn offscreen at the
// engine's screen size.
bool SaveScreenshot(const std::string& path);

// Shared by the window and the offscreen renderer: a GL 3.3 core context (an ES 3.0 one when
// desktop GL is missing) for the window, with the functions loaded.
SDL_GLContext CreateGLContext(SDL_Window* window, std::string* error);

}  // namespace frontend
