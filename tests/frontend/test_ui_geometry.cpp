/*
 * Checks the UI's nine-patch and hole-mask geometry without a window, then the table of sprite
 * borders. Nine-patch cases run through one parameterised test that compares each piece with cut
 * positions worked out by hand. Mask cases mostly go through a shared helper that samples pixel
 * centres, so they hold however the dark area is divided into quads. The border table is reached
 * through static functions, so its test resets it before and after use.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/SpriteBorder.h"
#include "frontend/UiGeometry.h"

using engine::Rect;
using engine::SpriteBorder;
using frontend::MaskQuads;
using frontend::NinePatch;
using frontend::UvQuad;

namespace {

// Four cuts bound three pieces per axis, so neighbours share an edge. For OneAxisShrinks, a height
// of 3 must hold borders of 8 + 4 = 12, so both are scaled by a quarter to 2 and 1, which gives ys
// 0, 2, 2, 3.
struct NineCase {
    const char* name;
    Rect rect;
    SpriteBorder border;
    // Affects only the screen cuts: at scale 2 a left border of 12 ends at x = 24, while its u cut
    // stays 12 / 48 = 0.25.
    float scale;
    // Expected cuts along x and y (screen), and along u and v (v from the bottom row up).
    float xs[4], ys[4], us[4], vs[4];
};

class NinePatchTest : public testing::TestWithParam<NineCase> {};

TEST_P(NinePatchTest, PiecesFollowTheCuts) {
    const NineCase& c = GetParam();
    // The us and vs of each case are worked out for this 48 x 32 sprite and must change with it.
    const auto parts = NinePatch(c.rect, c.border, 48, 32, c.scale);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            // Pieces are stored row by row from the lowest y, so row 2, column 1 is index 7.
            const UvQuad& q = parts[std::size_t(row * 3 + col)];
            SCOPED_TRACE(testing::Message() << "row " << row << " col " << col);
            EXPECT_FLOAT_EQ(q.x0, c.xs[col]);
            EXPECT_FLOAT_EQ(q.x1, c.xs[col + 1]);
            EXPECT_FLOAT_EQ(q.y0, c.ys[row]);
            EXPECT_FLOAT_EQ(q.y1, c.ys[row + 1]);
            EXPECT_FLOAT_EQ(q.u0, c.us[col]);
            EXPECT_FLOAT_EQ(q.u1, c.us[col + 1]);
            // v falls as y rises: in the first case row 0 runs from y 50 to 58 while v goes from 1
            // down to 0.75. So v1 belongs with y0, and v0 with y1.
            EXPECT_FLOAT_EQ(q.v1, c.vs[row]);  // bottom edge of the piece
            EXPECT_FLOAT_EQ(q.v0, c.vs[row + 1]);
        }
}

// Sprite 48 x 32. Border left 12, bottom 8, right 6, top 4: u cuts 0.25 and 0.875, v cuts 0.75 and 0.125.
INSTANTIATE_TEST_SUITE_P(
    Cases, NinePatchTest,
    testing::Values(
        NineCase{"CornersKeepSize", {100, 50, 300, 200}, {12, 8, 6, 4}, 1,
                 {100, 112, 394, 400}, {50, 58, 246, 250}, {0, 0.25f, 0.875f, 1}, {1, 0.75f, 0.125f, 0}},
        NineCase{"CornersScaleWithTheCanvas", {0, 0, 300, 200}, {12, 8, 6, 4}, 2,
                 {0, 24, 288, 300}, {0, 16, 192, 200}, {0, 0.25f, 0.875f, 1}, {1, 0.75f, 0.125f, 0}},
        // 9 wide for 12 + 6: both sides shrink by half; 6 high for 8 + 4: by half too; no centre.
        NineCase{"SmallerThanBordersShrinks", {10, 20, 9, 6}, {12, 8, 6, 4}, 1,
                 {10, 16, 16, 19}, {20, 24, 24, 26}, {0, 0.25f, 0.875f, 1}, {1, 0.75f, 0.125f, 0}},
        // Only one axis too small: the other keeps its border.
        NineCase{"OneAxisShrinks", {0, 0, 100, 3}, {12, 8, 6, 4}, 1,
                 {0, 12, 94, 100}, {0, 2, 2, 3}, {0, 0.25f, 0.875f, 1}, {1, 0.75f, 0.125f, 0}},
        NineCase{"NoBorderIsOnePiece", {0, 0, 50, 40}, {0, 0, 0, 0}, 1,
                 {0, 0, 50, 50}, {0, 0, 40, 40}, {0, 0, 1, 1}, {1, 1, 0, 0}}),
    [](const testing::TestParamInfo<NineCase>& i) { return std::string(i.param.name); });

// Each pixel centre of the screen lies in exactly one dark quad unless a hole covers it, then in none.
void ExpectCoverage(const Rect& screen, const std::vector<Rect>& holes) {
    const std::vector<Rect> dark = MaskQuads(screen, holes);
    for (const Rect& d : dark) {
        // An empty quad covers no pixel centre, so the sampling below could not notice it.
        EXPECT_GT(d.width, 0);
        EXPECT_GT(d.height, 0);
        EXPECT_GE(d.xMin(), screen.xMin());
        EXPECT_LE(d.xMax(), screen.xMax());
        EXPECT_GE(d.yMin(), screen.yMin());
        EXPECT_LE(d.yMax(), screen.yMax());
    }
    // Centres lie at half units, so with whole-number rectangles the strict comparisons never meet
    // an edge. A hole from x 10 to 15 lights the five centres 10.5 to 14.5.
    for (float y = screen.yMin() + 0.5f; y < screen.yMax(); y += 1)
        for (float x = screen.xMin() + 0.5f; x < screen.xMax(); x += 1) {
            bool lit = false;
            for (const Rect& h : holes) lit = lit || (x > h.xMin() && x < h.xMax() && y > h.yMin() && y < h.yMax());
            // A count rather than a flag, so that overlapping quads show up as 2.
            int covered = 0;
            for (const Rect& d : dark) covered += x > d.xMin() && x < d.xMax() && y > d.yMin() && y < d.yMax();
            ASSERT_EQ(covered, lit ? 0 : 1) << "at " << x << ", " << y;
        }
}

TEST(MaskQuads, NoHoleDarkensTheWholeScreen) {
    const auto dark = MaskQuads({0, 0, 40, 30}, {});
    ASSERT_EQ(dark.size(), 1u);
    EXPECT_EQ(dark[0], Rect(0, 0, 40, 30));
}

TEST(MaskQuads, OneHoleLeavesFourSides) {
    const auto dark = MaskQuads({0, 0, 40, 30}, {{10, 10, 5, 5}});
    EXPECT_EQ(dark.size(), 4u);  // below, left, right, above
    ExpectCoverage({0, 0, 40, 30}, {{10, 10, 5, 5}});
}

TEST(MaskQuads, HolesAreClippedToTheScreen) {
    // After clipping, the holes span x 0 to 10, y 0 to 10 and x 35 to 40, y 25 to 30.
    ExpectCoverage({0, 0, 40, 30}, {{-10, -5, 20, 15}, {35, 25, 30, 30}});
    // A hole wholly off screen changes nothing.
    const auto dark = MaskQuads({0, 0, 40, 30}, {{50, 50, 10, 10}});
    ASSERT_EQ(dark.size(), 1u);
    EXPECT_EQ(dark[0], Rect(0, 0, 40, 30));
}

TEST(MaskQuads, OverlappingHolesAreNotDrawnTwice) {
    // The third hole lies inside both others, so its area is covered three times over.
    ExpectCoverage({0, 0, 40, 30}, {{5, 5, 20, 10}, {15, 8, 15, 15}, {18, 10, 4, 4}});
    ExpectCoverage({0, 0, 40, 30}, {{5, 5, 10, 10}, {5, 5, 10, 10}});
}

TEST(MaskQuads, HoleCoveringTheScreenLeavesNothingDark) {
    EXPECT_TRUE(MaskQuads({0, 0, 40, 30}, {{-1, -1, 50, 50}}).empty());
}

TEST(SpriteBorders, TableGivesTheRoundedBoxItsCorners) {
    engine::SpriteBorders::Reset();
    const SpriteBorder b = engine::SpriteBorders::Get("out_ui_kuang");
    EXPECT_FALSE(b.IsZero());
    EXPECT_TRUE(engine::SpriteBorders::Get("icon_gem").IsZero());
    // An entry set at run time is returned until the next Reset, which drops it again.
    engine::SpriteBorders::Set("icon_gem", {1, 2, 3, 4});
    EXPECT_EQ(engine::SpriteBorders::Get("icon_gem"), (SpriteBorder{1, 2, 3, 4}));
    engine::SpriteBorders::Reset();
    EXPECT_TRUE(engine::SpriteBorders::Get("icon_gem").IsZero());
}

}  // namespace
