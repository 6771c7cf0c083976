/*
 * Owns a hidden window, its GL context and a framebuffer object, and draws frames into that object
 * to be read back as images. Init() brings these up in order and calls Shutdown() if a later step
 * fails, so a failed start leaves nothing half open. Render() draws, Capture() adds the read-back
 * and RenderToPng() the file. Methods that touch GL do nothing without a context, and those that
 * draw or rebuild the target make it current first.
 */
#include "frontend/Offscreen.h"

#include <cstdlib>

#include "engine/Screen.h"
#include "frontend/GL.h"
#include "frontend/Window.h"

namespace frontend {

ImageRGBA ReadFramebuffer(int width, int height) {
    ImageRGBA img;
    // An image of zero size is the failure result, which RenderToPng() tests by its width.
    if (width <= 0 || height <= 0 || !gl::Loaded()) return img;
    img.width = width;
    img.height = height;
    std::vector<std::uint8_t> raw(std::size_t(width) * height * 4);
    // Rows must be packed without padding to fit raw; with an alignment of 8, a 3 pixel row of 12
    // bytes would take 16.
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    img.pixels.resize(raw.size());
    const std::size_t stride = std::size_t(width) * 4;
    for (int y = 0; y < height; ++y) {
        // OpenGL returns the bottom row first, so rows are mirrored: with height 4, output row 0
        // comes from raw row 3.
        std::copy_n(&raw[stride * (height - 1 - y)], stride, &img.pixels[stride * y]);
        for (std::size_t x = 0; x < std::size_t(width); ++x) img.pixels[stride * y + x * 4 + 3] = 255;
    }
    return img;
}

// Runs before the members are destroyed, so renderer_ can free its GL objects while the context
// still exists.
OffscreenRenderer::~OffscreenRenderer() { Shutdown(); }

bool OffscreenRenderer::Init(int width, int height, std::string* error) {
    Shutdown();
    // A display is not needed: fall back on the offscreen video driver (EGL) when none opens.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        const char* chosen = std::getenv("SDL_VIDEODRIVER");
        // A driver picked through the environment is respected: its failure is reported and not
        // replaced by the fallback.
        if (chosen && *chosen) {
            if (error) *error = std::string("no video driver: ") + SDL_GetError();
            return false;
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            if (error) *error = std::string("no video driver: ") + SDL_GetError();
            return false;
        }
    }
    videoInit_ = true;
    // Desktop core 3.3 is tried first, then OpenGL ES 3.0.
    const int attempts[2][3] = {{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3}, {SDL_GL_CONTEXT_PROFILE_ES, 3, 0}};
    std::string reason;
    for (const auto& a : attempts) {
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, a[0]);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a[1]);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a[2]);
        // SDL reads the GL attributes when the window is created, so each attempt sets them first
        // and needs a new window. Its 16x16 size doesn't matter because drawing goes to fbo_.
        window_ = SDL_CreateWindow("ironvale-offscreen", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window_) {
            reason = std::string("no window: ") + SDL_GetError();
            break;
        }
        context_ = CreateGLContext(window_, &reason);
        if (context_) break;
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (!context_) {
        if (error) *error = reason;
        Shutdown();
        return false;
    }
    if (const auto* r = reinterpret_cast<const char*>(gl::GetString(GL_RENDERER))) glRenderer_ = r;
    if (!renderer_.Init(&reason)) {
        if (error) *error = reason;
        Shutdown();
        return false;
    }
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    MakeTarget();
    // MakeTarget() leaves fbo_ bound, so this checks the new target.
    if (gl::CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        if (error) *error = "framebuffer incomplete";
        Shutdown();
        return false;
    }
    return true;
}

void OffscreenRenderer::MakeTarget() {
    GLuint rb[2] = {0, 0};
    gl::GenRenderbuffers(2, rb);
    color_ = rb[0];
    depth_ = rb[1];
    gl::BindRenderbuffer(GL_RENDERBUFFER, color_);
    gl::RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
    gl::BindRenderbuffer(GL_RENDERBUFFER, depth_);
    gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width_, height_);
    GLuint f = 0;
    gl::GenFramebuffers(1, &f);
    fbo_ = f;
    gl::BindFramebuffer(GL_FRAMEBUFFER, fbo_);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
}

void OffscreenRenderer::FreeTarget() {
    // Zero means there is no target, which makes a second call harmless.
    if (!fbo_) return;
    GLuint f = fbo_;
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl::DeleteFramebuffers(1, &f);
    const GLuint rb[2] = {color_, depth_};
    gl::DeleteRenderbuffers(2, rb);
    fbo_ = color_ = depth_ = 0;
}

void OffscreenRenderer::Resize(int width, int height) {
    if (!context_) return;
    SDL_GL_MakeCurrent(window_, context_);
    FreeTarget();
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    MakeTarget();
}

// Order matters: GL objects go while the context is current, then the context, its window and last
// the video subsystem. Each part is tested and reset, so this also works after a partial Init() or
// when called twice.
void OffscreenRenderer::Shutdown() {
    if (context_) {
        SDL_GL_MakeCurrent(window_, context_);
        FreeTarget();
        renderer_.Release();
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
    }
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (videoInit_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoInit_ = false;
    }
}

void OffscreenRenderer::Render() {
    if (!context_) return;
    SDL_GL_MakeCurrent(window_, context_);
    gl::BindFramebuffer(GL_FRAMEBUFFER, fbo_);
    renderer_.Render(width_, height_);
}

void OffscreenRenderer::Finish() {
    if (context_) gl::Finish();
}

// The read-back takes whatever framebuffer is bound, so it relies on fbo_ still being bound after
// Render().
ImageRGBA OffscreenRenderer::Capture() {
    Render();
    if (!context_) return {};
    return ReadFramebuffer(width_, height_);
}

bool OffscreenRenderer::RenderToPng(const std::string& path) {
    const ImageRGBA img = Capture();
    return img.width > 0 && WritePng(path, img);
}

}  // namespace frontend
