/*
 * Checks the rect arithmetic of anchors, pivot, position, size and canvas scale against screen
 * rects worked out by hand. The table test builds a canvas per case, optionally with a panel
 * between it and the element, and compares the result both before and after a frame. The remaining
 * tests go the other way, from a moved transform back to the anchored position, and through the
 * sizing helpers and screen point queries.
 */
#include "UITestUtil.h"

using namespace engine;

namespace {

// One element setup and the screen rect it must give, in pixels from the lower-left corner with y
// upwards. The size is added to the span between the anchors, so it is the full size only where
// both anchors coincide.
struct RectCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, pos, size;
    Rect expected;
    bool nested = false;  // inside a 400 x 400 panel whose lower-left is at (100, 100)
    int screenW = 1080, screenH = 1920;
    float match = 0;
};

// For "centre moved" the pivot lands at (540 + 100, 960 - 200) = (640, 760), and half the size off
// that gives (590, 735). For "stretch with insets" the width is 1080 - 40 = 1040, starting at 20.
// At 540 pixels wide with match 0 the scale is 0.5, so "scaled by width" has its centre at x = 270
// + 50 = 320 and its left edge at 320 - 25 = 295.
const RectCase kCases[] = {
    {"centre", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {490, 935, 100, 50}},
    {"centre moved", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, -200}, {100, 50}, {590, 735, 100, 50}},
    {"lower-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
    {"upper-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {970, 1850, 100, 50}},
    {"upper-left, pivot top-left", {0, 1}, {0, 1}, {0, 1}, {0, 0}, {100, 50}, {0, 1870, 100, 50}},
    {"pivot 1,0 at centre", {.5f, .5f}, {.5f, .5f}, {1, 0}, {0, 0}, {100, 50}, {440, 960, 100, 50}},
    {"stretch", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {0, 0, 1080, 1920}},
    {"stretch with insets", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-40, -100}, {20, 50, 1040, 1820}},
    {"bottom bar", {0, 0}, {1, 0}, {.5f, 0}, {0, 0}, {0, 200}, {0, 0, 1080, 200}},
    {"nested corner", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 50}, {450, 450, 50, 50}, true},
    {"nested stretch", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -20}, {110, 110, 380, 380}, true},
    {"nested centre, pivot 0", {.5f, .5f}, {.5f, .5f}, {0, 0}, {10, 10}, {20, 20}, {310, 310, 20, 20}, true},
    {"scaled by width", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 0}, {100, 50}, {295, 467.5f, 50, 25}, false, 540, 960, 0},
    {"scaled by height", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 200}, {50, 50, 100, 100}, false, 1080, 960, 1},
    {"nested, scaled", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {50, 50, 200, 200}, true, 540, 960, 0},
};

void ExpectRect(const Rect& got, const Rect& want, const char* name) {
    EXPECT_NEAR(got.x, want.x, 0.01f) << name;
    EXPECT_NEAR(got.y, want.y, 0.01f) << name;
    EXPECT_NEAR(got.width, want.width, 0.01f) << name;
    EXPECT_NEAR(got.height, want.height, 0.01f) << name;
}

}  // namespace

TEST_F(UITest, ScreenRectsForAnchorsPivotsParentsAndScale) {
    for (const RectCase& c : kCases) {
        // Set for each case, since the size from the case before would otherwise carry over.
        Screen::SetSize(c.screenW, c.screenH);
        Canvas* canvas = MakeCanvas(std::string("C ") + c.name);
        canvas->GetComponent<CanvasScaler>()->matchWidthOrHeight = c.match;
        Component* parent = canvas;
        if (c.nested) {
            RectTransform* panel = MakeRect(canvas, "panel", {100, 100}, {400, 400});
            // The panel's lower-left reaches (100, 100) only because changing anchors and pivot
            // leaves the anchored position as it was.
            panel->SetAnchors({0, 0}, {0, 0});
            panel->SetPivot({0, 0});
            parent = panel;
        }
        RectTransform* rt = MakeRect(parent, "el", {0, 0}, c.size);
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetAnchoredPosition(c.pos);
        // Read before any frame has run, so the setters alone must give the right rect.
        ExpectRect(rt->GetScreenRect(), c.expected, c.name);

        Vector3 w[4];
        rt->GetWorldCorners(w);
        // Corner 0 is the lower-left and corner 2 the upper-right one, so one coordinate of each
        // covers the left and the top edge.
        EXPECT_NEAR(w[0].x, c.expected.x, 0.01f) << c.name << " lower-left";
        EXPECT_NEAR(w[2].y, c.expected.yMax(), 0.01f) << c.name << " upper-right";
        // A frame of the UI pass keeps the same placement.
        Frames(1);
        ExpectRect(rt->GetScreenRect(), c.expected, c.name);
        Destroy(canvas->gameObject());
        Frames(1);
    }
}

TEST_F(UITest, MovingTheTransformDirectlyUpdatesAnchoredPosition) {
    Canvas* canvas = MakeCanvas("C");
    RectTransform* rt = MakeRect(canvas, "el", {0, 0}, {100, 100});
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetAnchoredPosition({50, 60});
    // With both anchors in the canvas's lower-left corner and a scale of 1, the anchored position
    // equals the pivot's world position. The frame that follows must not put the element back at
    // (50, 60).
    rt->transform()->SetPosition(Vector3(300, 400, 0));
    EXPECT_EQ(rt->anchoredPosition(), Vector2(300, 400));
    Frames(1);
    EXPECT_EQ(rt->transform()->position(), Vector3(300, 400, 0));

    // Re-parenting keeps the world position.
    RectTransform* panel = MakeRect(canvas, "panel", {0, 0}, {200, 200});  // centred: lower-left (440, 860)
    rt->transform()->SetParent(panel->transform(), true);
    Frames(1);
    EXPECT_NEAR(rt->transform()->position().x, 300, 1e-3f);
    // The pivot is in the middle of the 100-wide rect, so its left edge is 300 - 50 = 250.
    EXPECT_NEAR(rt->GetScreenRect().x, 250, 1e-3f);
}

TEST_F(UITest, SizeAndEdgeHelpers) {
    Canvas* canvas = MakeCanvas("C");
    RectTransform* panel = MakeRect(canvas, "panel", {0, 0}, {400, 300});
    RectTransform* rt = MakeRect(panel, "el", {0, 0}, {10, 10});
    rt->SetAnchors({0, 0}, {1, 1});
    // The anchors span the panel's 400, so a width of 100 needs a size delta of 100 - 400 = -300.
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_FLOAT_EQ(rt->rect().width, 100);
    EXPECT_FLOAT_EQ(rt->sizeDelta().x, -300);

    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 20, 50);
    const Rect r = rt->GetScreenRect();
    const Rect p = panel->GetScreenRect();
    EXPECT_NEAR(r.yMax(), p.yMax() - 20, 1e-3f);
    EXPECT_NEAR(r.height, 50, 1e-3f);

    // The offsets amount to a size delta of -10 on both axes. Over the stretched anchors set after
    // them, that makes 400 - 10 by 300 - 10.
    rt->SetOffsetMin({5, 5});
    rt->SetOffsetMax({-5, -5});
    rt->SetAnchors({0, 0}, {1, 1});
    EXPECT_NEAR(rt->rect().width, 390, 1e-3f);
    EXPECT_NEAR(rt->rect().height, 290, 1e-3f);
}

TEST_F(UITest, ScreenPointToLocalPointAndContains) {
    Canvas* canvas = MakeCanvas("C");
    RectTransform* rt = MakeRect(canvas, "el", {100, 0}, {200, 100});
    Vector2 local;
    // The element's centre is at (540 + 100, 960), and local points are measured from the pivot,
    // so this one maps to zero.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {640, 960}, nullptr, local));
    EXPECT_NEAR(local.x, 0, 1e-3f);
    EXPECT_NEAR(local.y, 0, 1e-3f);
    // The rect covers x 540 to 740 and y 910 to 1010, so 545 is just inside the left edge and 530
    // just outside.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rt, {545, 915}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rt, {530, 915}));
}
