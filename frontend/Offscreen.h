#pragma once
// Renders the engine's current frame without a visible window: a hidden SDL window only to hold
// a GL context (the offscreen video driver when there is no display), drawing into a framebuffer
// object of the wanted size. Used by tests, the benchmark and the headless driver's screenshots.
#include <SDL2/SDL.h>

#include <string>

#include "frontend/FrameRenderer.h"
#include "frontend/Png.h"

namespace frontend {

class OffscreenRenderer {
public:
    OffscreenRenderer() = default;
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    // False (with the reason) when no GL context can be made at all.
    bool Init(int width, int height, std::string* error = nullptr);
    void Shutdown();
    bool ready() const { return context_ != nullptr; }
    // Resizes the target (and the engine's Screen) for the next frames.
    void Resize(int width, int height);

    // Draws the engine's current frame (sets Screen to the target size).
    void Render();
    // Render() and then read the pixels back (rows top to bottom).
    ImageRGBA Capture();
    bool RenderToPng(const std::string& path);
    // Waits until the GPU finished the frame (for timing).
    void Finish();

    int width() const { return width_; }
    int height() const { return height_; }
    FrameRenderer& renderer() { return renderer_; }
    const std::string& glRenderer() const { return glRenderer_; }

private:
    void MakeTarget();
    void FreeTarget();
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    unsigned fbo_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
    bool videoInit_ = false;
    FrameRenderer renderer_;
    std::string glRenderer_;
};

// Reads the bound framebuffer's pixels (rows top to bottom, alpha forced opaque).
ImageRGBA ReadFramebuffer(int width, int height);

}  // namespace frontend
