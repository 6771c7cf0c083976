#include "frontend/UiGeometry.h"

#include <algorithm>

namespace frontend {

namespace {

// Two border sizes along one side, shrunk together when they do not fit.
void Fit(float length, float& a, float& b) {
    const float sum = a + b;
    if (sum > length && sum > 0) {
        const float k = std::max(0.0f, length) / sum;
        a *= k;
        b *= k;
    }
}

}  // namespace

std::array<UvQuad, 9> NinePatch(const engine::Rect& rect, const engine::SpriteBorder& border, float spriteWidth,
                                float spriteHeight, float scale) {
    const float sw = std::max(spriteWidth, 1.0f), sh = std::max(spriteHeight, 1.0f);
    // Texture coordinates of the cuts; borders larger than the sprite stop at its middle.
    const float ul = std::clamp(border.left / sw, 0.0f, 1.0f), ur = std::clamp(1 - border.right / sw, ul, 1.0f);
    const float vb = std::clamp(1 - border.bottom / sh, 0.0f, 1.0f), vt = std::clamp(border.top / sh, 0.0f, vb);
    float l = border.left * scale, r = border.right * scale, b = border.bottom * scale, t = border.top * scale;
    Fit(rect.width, l, r);
    Fit(rect.height, b, t);
    const float xs[4] = {rect.x, rect.x + l, rect.x + rect.width - r, rect.x + rect.width};
    const float ys[4] = {rect.y, rect.y + b, rect.y + rect.height - t, rect.y + rect.height};
    const float us[4] = {0, ul, ur, 1};
    const float vs[4] = {1, vb, vt, 0};  // bottom to top
    std::array<UvQuad, 9> out{};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            out[std::size_t(row * 3 + col)] = {xs[col], ys[row], xs[col + 1], ys[row + 1], us[col], vs[row + 1], us[col + 1], vs[row]};
    return out;
}

std::vector<engine::Rect> MaskQuads(const engine::Rect& screen, const std::vector<engine::Rect>& holes) {
    // Cut the screen into bands at every hole edge; in each band, the spans between holes are dark.
    std::vector<engine::Rect> clipped;
    for (const engine::Rect& h : holes) {
        const float x0 = std::max(h.xMin(), screen.xMin()), x1 = std::min(h.xMax(), screen.xMax());
        const float y0 = std::max(h.yMin(), screen.yMin()), y1 = std::min(h.yMax(), screen.yMax());
        if (x1 > x0 && y1 > y0) clipped.push_back({x0, y0, x1 - x0, y1 - y0});
    }
    std::vector<float> ys{screen.yMin(), screen.yMax()};
    for (const engine::Rect& h : clipped) {
        ys.push_back(h.yMin());
        ys.push_back(h.yMax());
    }
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    std::vector<engine::Rect> out;
    for (std::size_t i = 0; i + 1 < ys.size(); ++i) {
        const float y0 = ys[i], y1 = ys[i + 1];
        std::vector<std::pair<float, float>> spans;  // lit x spans in this band
        for (const engine::Rect& h : clipped)
            if (h.yMin() <= y0 && h.yMax() >= y1) spans.emplace_back(h.xMin(), h.xMax());
        std::sort(spans.begin(), spans.end());
        float x = screen.xMin();
        for (const auto& [a, b] : spans) {
            if (a > x) out.push_back({x, y0, a - x, y1 - y0});
            x = std::max(x, b);
        }
        if (screen.xMax() > x) out.push_back({x, y0, screen.xMax() - x, y1 - y0});
    }
    return out;
}

}  // namespace frontend
