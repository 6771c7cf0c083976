#pragma once
// Plain geometry of the window's UI drawing, kept apart from GL so it can be checked alone.
#include <array>
#include <vector>

#include "engine/Math.h"
#include "engine/ui/SpriteBorder.h"

namespace frontend {

// A screen rectangle (origin bottom-left) and its texture coordinates (v0 at the top edge).
struct UvQuad {
    float x0, y0, x1, y1;
    float u0, v0, u1, v1;
};

// The nine pieces of a sliced sprite over a rect, row by row from the bottom-left: corners keep the
// border's size times scale, edges stretch along one axis, the centre along both. A rect smaller than
// its two borders shrinks them in proportion. Pieces may be empty (zero width or height).
std::array<UvQuad, 9> NinePatch(const engine::Rect& rect, const engine::SpriteBorder& border, float spriteWidth,
                                float spriteHeight, float scale);

// The screen minus the holes, as disjoint rectangles: holes are clipped to the screen and may overlap.
std::vector<engine::Rect> MaskQuads(const engine::Rect& screen, const std::vector<engine::Rect>& holes);

}  // namespace frontend
