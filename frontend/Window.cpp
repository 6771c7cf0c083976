/*
 * Opens an SDL window with a GL context and runs the game loop in it, and writes PNG screenshots
 * with or without that window. Each turn of the loop measures real time, asks whether the game is
 * held, drains SDL events into the engine's input, steps the engine, waits for the previous
 * frame's fence, draws and swaps. Open builds video, window, context and renderer in that order
 * and Close undoes them in reverse, so a failed Open leaves nothing behind. Mouse and touch
 * positions share one space, drawable pixels counted from the bottom-left, which depends on the
 * sizes UpdateSize keeps.
 */
#include "frontend/Window.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Screen.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "frontend/GL.h"
#include "frontend/Offscreen.h"
#include "frontend/SdlAudio.h"

namespace frontend {

namespace {

// Not owned: set at the very end of a successful Open and cleared by that window's Close, so it
// can't point at a half-built window.
Window* g_current = nullptr;

// Keys without a case become None, which PumpEvents drops before the engine sees it.
engine::KeyCode MapKey(SDL_Keycode k) {
    using engine::KeyCode;
    // SDL's letter codes are consecutive, so the offset carries over: c is two past a and lands
    // two past KeyCode::A. This needs KeyCode to keep its letters, and below its digits,
    // consecutive too.
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::Escape;  // the phone's Back
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_F8: return KeyCode::F8;
        default: return KeyCode::None;
    }
}

// SDL counts left, middle, right while the engine wants left, right, middle, so subtracting one
// would swap the last two. -1 marks a button the engine doesn't take.
int MapButton(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

// Built on the first screenshot taken without a window and kept for later ones, so a series of
// screenshots pays for a single setup.
std::unique_ptr<OffscreenRenderer>& SharedOffscreen() {
    static std::unique_ptr<OffscreenRenderer> r;
    return r;
}

}  // namespace

// Returns a context that is current and has its functions loaded, or null with nothing left to
// free. The error pointer may be null.
SDL_GLContext CreateGLContext(SDL_Window* window, std::string* error) {
    SDL_GLContext ctx = SDL_GL_CreateContext(window);
    if (!ctx) {
        if (error) *error = std::string("no OpenGL context: ") + SDL_GetError();
        return nullptr;
    }
    std::string missing;
    // Loading needs a current context, which SDL_GL_CreateContext has just provided.
    if (!gl::Load(&missing)) {
        if (error) *error = "OpenGL function missing: " + missing;
        SDL_GL_DeleteContext(ctx);
        return nullptr;
    }
    return ctx;
}

// Close has to run here, before the members are destroyed, because the renderer's GL objects can
// only be released while the context still exists.
Window::~Window() { Close(); }

Window* Window::Current() { return g_current; }

int Window::Open(const WindowOptions& options, std::string* error) {
    // Opening again starts from a clean state; on a window that isn't open this does nothing of
    // note.
    Close();
    options_ = options;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (error) *error = std::string("no display: ") + SDL_GetError();
        return kWindowNoDisplay;
    }
    // SDL counts subsystem inits, so each successful one needs exactly one quit. This flag tells
    // Close that the quit is still owed; the early exits below that quit by themselves clear it.
    videoInit_ = true;
    // SDL falls back on an invisible driver when no display answers; a window nobody sees only
    // counts when it was asked for (SDL_VIDEODRIVER=offscreen in CI and tests).
    const char* driver = SDL_GetCurrentVideoDriver();
    // An empty variable counts as unset, while any other value is taken as a deliberate choice of
    // driver.
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    const bool invisible = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
                                      std::strcmp(driver, "evdev") == 0);
    if (invisible && !(chosen && *chosen)) {
        if (error) *error = "no display (set DISPLAY or WAYLAND_DISPLAY, or run with --headless)";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        videoInit_ = false;
        return kWindowNoDisplay;
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    // Desktop GL 3.3 core first, then GLES 3.0 (the same shaders, another version line).
    const int attempts[2][3] = {{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3}, {SDL_GL_CONTEXT_PROFILE_ES, 3, 0}};
    std::string reason;
    // SDL picks the window's pixel format from the attributes set before the window is created, so
    // each attempt needs a fresh window and not just another context.
    for (const auto& a : attempts) {
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, a[0]);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a[1]);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a[2]);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                   options.height, flags);
        if (!window_) {
            if (error) *error = std::string("no display: ") + SDL_GetError();
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
            videoInit_ = false;
            return kWindowNoDisplay;
        }
        context_ = CreateGLContext(window_, &reason);
        if (context_) break;
        // This window was made for the profile that just failed, so it goes before the next
        // attempt.
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    // The reason is that of the last attempt: when both profiles fail, the caller reads the GLES
    // message.
    if (!context_) {
        if (error) *error = reason;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        videoInit_ = false;
        return kWindowNoGL;
    }
    SDL_GL_SetSwapInterval(0);  // the loop keeps the frame rate itself
    // Needs the context current. From here on a failure can go through Close, as all the members
    // it looks at are set.
    if (!renderer_.Init(&reason)) {
        if (error) *error = reason;
        Close();
        return kWindowNoGL;
    }
    // Remembers the result, so Close takes away the audio output only if this window installed
    // one.
    if (options.audio) audioInstalled_ = InstallSdlAudio();
    float dpi = 0;
    // When SDL can't tell the density, the engine keeps the value it already has.
    if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) == 0 && dpi > 0) engine::Screen::SetDpi(dpi);
    UpdateSize();
    engine::Application::SetPaused(false);
    engine::Application::SetFocused(true);
    // Read after all the setup, so the time spent opening isn't counted into the first frame's
    // delta.
    lastTick_ = SDL_GetPerformanceCounter();
    frames_ = 0;
    g_current = this;
    return kWindowOk;
}

// Order matters: fence and renderer need the context, the context needs the window, and the window
// needs the video subsystem. Each step checks and then clears its own member, so a second call, or
// one after a partly failed Open, is harmless.
void Window::Close() {
    if (g_current == this) g_current = nullptr;
    if (audioInstalled_) {
        engine::Audio::SetOutput(nullptr);
        audioInstalled_ = false;
    }
    if (context_) {
        // GL deletes act on whichever context is current, and an offscreen renderer may have made
        // its own current since the last frame.
        SDL_GL_MakeCurrent(window_, context_);
        if (frameFence_) gl::DeleteSync(static_cast<GLsync>(frameFence_));
        frameFence_ = nullptr;
        renderer_.Release();
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
    }
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (videoInit_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        videoInit_ = false;
    }
    // The release events of fingers still down won't arrive any more, so their numbers are freed
    // here.
    fingers_.clear();
}

// Keeps two sizes, pixels for drawing and window points for mouse events, since they differ on
// high-density displays. If SDL reports no drawable size, the window size stands in for it.
void Window::UpdateSize() {
    if (!window_) return;
    SDL_GL_GetDrawableSize(window_, &drawW_, &drawH_);
    SDL_GetWindowSize(window_, &winW_, &winH_);
    if (drawW_ <= 0 || drawH_ <= 0) {
        drawW_ = winW_;
        drawH_ = winH_;
    }
    engine::Screen::SetSize(drawW_, drawH_);
}

engine::Vector2 Window::ToScreen(float x, float y) const {
    const float sx = winW_ > 0 ? static_cast<float>(drawW_) / static_cast<float>(winW_) : 1.0f;
    const float sy = winH_ > 0 ? static_cast<float>(drawH_) / static_cast<float>(winH_) : 1.0f;
    // Half a point is added to aim at the centre, then the axis is scaled and y flipped. With a
    // 540x960 window and a 1080x1920 drawable, point (0, 0) becomes (1, 1919).
    return {(x + 0.5f) * sx, static_cast<float>(drawH_) - (y + 0.5f) * sy};
}

// Maps SDL's arbitrary finger ids to small numbers that stay the same while the finger is down.
// With 0 and 2 taken, a new finger gets 1.
int Window::FingerId(SDL_FingerID id, bool release) {
    auto it = fingers_.find(id);
    int small = 0;
    if (it != fingers_.end()) {
        small = it->second;
    } else {
        // The lowest id not in use, as touch screens number fingers.
        for (bool used = true; used; ++small) {
            used = false;
            for (const auto& [k, v] : fingers_)
                if (v == small) used = true;
            if (!used) break;
        }
        fingers_[id] = small;
    }
    // Erased only after the number has been looked up, so the Ended touch still carries the id its
    // Began had.
    if (release) fingers_.erase(id);
    return small;
}

// Relies on holding_ as RunFrame set it just before: while held, pointer and key events are
// swallowed here, but window, pause and quit events still work.
void Window::PumpEvents() {
    using engine::Application;
    using engine::Input;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: Application::Quit(); break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_CLOSE: Application::Quit(); break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESIZED: UpdateSize(); break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                        // A window that was asked to be hidden must not count as minimised, or
                        // RunFrame would never step or draw it.
                        if (!options_.hidden) {
                            minimised_ = true;
                            Application::SetPaused(true);
                        }
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                    case SDL_WINDOWEVENT_SHOWN:
                        minimised_ = false;
                        Application::SetPaused(false);
                        UpdateSize();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: Application::SetFocused(true); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST: Application::SetFocused(false); break;
                    default: break;
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND: Application::SetPaused(true); break;
            case SDL_APP_DIDENTERFOREGROUND: Application::SetPaused(false); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;  // touches arrive as finger events
                const int b = MapButton(e.button.button);
                if (b < 0) break;
                const engine::Vector2 p = ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                // Only the release of the left button counts as a click while held; everything
                // else from the mouse is dropped.
                if (holding_) {
                    if (e.type == SDL_MOUSEBUTTONUP && b == 0 && options_.onHeldClick) options_.onHeldClick(p);
                    break;
                }
                if (e.type == SDL_MOUSEBUTTONDOWN) Input::FeedPointerDown(p, b);
                else Input::FeedPointerUp(p, b);
                break;
            }
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID || holding_) break;
                Input::FeedPointerMove(ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Finger positions come as fractions of the window, so they scale by the drawable
                // size without ToScreen. On 1080x1920, (0.25, 0.25) becomes (270, 1440).
                const engine::Vector2 p{e.tfinger.x * static_cast<float>(drawW_), (1.0f - e.tfinger.y) * static_cast<float>(drawH_)};
                if (holding_) {
                    if (e.type == SDL_FINGERUP && options_.onHeldClick) options_.onHeldClick(p);
                    break;
                }
                const engine::TouchPhase phase = e.type == SDL_FINGERDOWN ? engine::TouchPhase::Began
                                                 : e.type == SDL_FINGERUP ? engine::TouchPhase::Ended
                                                                          : engine::TouchPhase::Moved;
                Input::FeedTouch(FingerId(e.tfinger.fingerId, e.type == SDL_FINGERUP), phase, p);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // Auto-repeat is filtered out, so the engine gets one key down for each press.
                if (e.key.repeat || holding_) break;
                const engine::KeyCode k = MapKey(e.key.keysym.sym);
                if (k == engine::KeyCode::None) break;
                if (e.type == SDL_KEYDOWN) Input::FeedKeyDown(k);
                else Input::FeedKeyUp(k);
                break;
            }
            default: break;
        }
    }
}

// A software GL driver queues whole frames behind a swap that does not wait (the offscreen video
// driver's never does), each frame holding its binned scene until rasterised: that was 55 MB
// over a second of the home screen. One frame in flight keeps the overlap and bounds the queue.
void Window::WaitForLastFrame() {
    // There is no fence before the first swap. The flush bit makes sure the fence has been
    // submitted, and after a second the wait gives up, so a stuck driver slows the loop but can't
    // hang it.
    if (!frameFence_) return;
    constexpr GLuint64 kOneSecond = 1'000'000'000;
    gl::ClientWaitSync(static_cast<GLsync>(frameFence_), GL_SYNC_FLUSH_COMMANDS_BIT, kOneSecond);
    gl::DeleteSync(static_cast<GLsync>(frameFence_));
    frameFence_ = nullptr;
}

void Window::Render() {
    // Context and framebuffer are set each time because offscreen drawing may have left others
    // bound; framebuffer 0 is the window's back buffer.
    SDL_GL_MakeCurrent(window_, context_);
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    renderer_.Render(drawW_, drawH_);
}

bool Window::RunFrame(float fixedDelta) {
    if (!window_) return false;
    const Uint64 freq = SDL_GetPerformanceFrequency();
    const Uint64 now = SDL_GetPerformanceCounter();
    const double real = static_cast<double>(now - lastTick_) / static_cast<double>(freq);
    // Asked before the events are pumped, so this turn's input already follows the new answer.
    holding_ = options_.hold && options_.hold(real);
    PumpEvents();
    if (engine::Application::IsQuitRequested()) return false;
    // The null event leaves whatever woke the wait in the queue, so the next turn's PumpEvents
    // handles it.
    if (minimised_) {
        // Nothing is drawn or stepped while minimised; the clock restarts on return.
        SDL_WaitEventTimeout(nullptr, 100);
        lastTick_ = SDL_GetPerformanceCounter();
        return true;
    }
    float dt = fixedDelta >= 0 ? fixedDelta : static_cast<float>(real);
    // Moves on even while held, so the held time isn't caught up in one big step afterwards.
    lastTick_ = now;
    // A two-second stall advances the game by a quarter of a second only.
    dt = std::clamp(dt, 0.0f, 0.25f);
    // A held game passes no time: no frame, no fixed step, no routine.
    if (!holding_) engine::Engine::Step(dt);
    // Waiting after the step lets the last frame finish drawing while the engine works.
    WaitForLastFrame();
    Render();
    ++frames_;
    // The quit flag is read again because the step itself may have asked to quit; that frame is
    // still drawn and shown.
    const bool last = (options_.maxFrames >= 0 && frames_ >= options_.maxFrames) || engine::Application::IsQuitRequested();
    // Read before the swap, after which the back buffer's contents are undefined.
    if (last && !options_.screenshotPath.empty()) {
        const ImageRGBA img = ReadFramebuffer(drawW_, drawH_);
        if (!WritePng(options_.screenshotPath, img))
            engine::Debug::LogWarning("screenshot: cannot write " + options_.screenshotPath);
    }
    SDL_GL_SwapWindow(window_);
    frameFence_ = gl::FenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    if (last) return false;
    // Frame cap: sleep off what is left of this frame's share of a second.
    const int fps = engine::Application::targetFrameRate() > 0 ? engine::Application::targetFrameRate() : 60;
    const double budget = 1.0 / fps;
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(freq);
    // At 60 frames the budget is 16.67 ms: after 10 ms of work it sleeps 6, the fraction being cut
    // off. A fixed delta runs unthrottled.
    if (fixedDelta < 0 && spent < budget) {
        const auto ms = static_cast<Uint32>((budget - spent) * 1000.0);
        if (ms > 0) SDL_Delay(ms);
    }
    return true;
}

int Window::Run() {
    if (!window_) return kWindowNoDisplay;
    while (RunFrame()) {
    }
    // With no frame drawn there was nothing to write the screenshot from.
    if (!options_.screenshotPath.empty() && frames_ == 0) return kWindowScreenshotFailed;
    return kWindowOk;
}

bool Window::SaveScreenshot(const std::string& path) {
    if (!window_) return false;
    // Drawn anew because the swap left the back buffer undefined. Without a step or a swap,
    // neither the game nor the visible picture changes.
    Render();
    const ImageRGBA img = ReadFramebuffer(drawW_, drawH_);
    return WritePng(path, img);
}

int RunWindow(const WindowOptions& options) {
    // Being local, the window is closed on every way out of here.
    Window w;
    std::string error;
    const int rc = w.Open(options, &error);
    if (rc != kWindowOk) {
        engine::Debug::LogWarning("window: " + error);
        return rc;
    }
    return w.Run();
}

bool SaveScreenshot(const std::string& path) {
    if (Window* w = Window::Current()) return w->SaveScreenshot(path);
    auto& off = SharedOffscreen();
    const int w = engine::Screen::width(), h = engine::Screen::height();
    if (!off) {
        off = std::make_unique<OffscreenRenderer>();
        std::string error;
        if (!off->Init(w, h, &error)) {
            engine::Debug::LogWarning("screenshot: " + error);
            // Dropped so the next call tries Init again; a kept one would be taken as ready.
            off.reset();
            return false;
        }
    } else if (off->width() != w || off->height() != h) {
        off->Resize(w, h);
    }
    return off->RenderToPng(path);
}

}  // namespace frontend
