#pragma once
// Draws one engine frame with OpenGL 3.3 core (only what OpenGL ES 3.0 also has): every camera of
// the RenderWorld in depth order, then the UI canvases in sort order on top. Meshes are uploaded
// once and drawn instanced; billboards, strips and UI are batched into streamed vertex buffers.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"
#include "engine/render/RenderWorld.h"
#include "frontend/TextCache.h"

namespace engine {
class Mesh;
class RectTransform;
class Canvas;
class Camera;
class Text;
class Image;
}  // namespace engine

namespace frontend {

struct RenderStats {
    int drawCalls = 0;
    int meshInstances = 0;
    int quads = 0;
    int uiQuads = 0;
};

class FrameRenderer {
public:
    FrameRenderer();
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    // Compiles the shaders and makes the buffers; the GL context must be current and loaded.
    bool Init(std::string* error = nullptr);
    // Collects the engine's current frame and draws it (3D then UI) into the bound framebuffer of
    // the given pixel size.
    void Render(int width, int height);
    void Render3D(const engine::RenderFrame& frame, int width, int height);
    void RenderUI(int width, int height);
    // Frees every GL object (the context must still be current).
    void Release();

    const RenderStats& stats() const { return stats_; }
    TextCache& text() { return text_; }

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
    RenderStats stats_;
    TextCache text_;
};

}  // namespace frontend
