/*
 * Checks how layout groups and size fitters place and size rects built on a test canvas. The
 * table-driven test builds one group with the same three children per case, lets the case add its
 * layout component, runs a frame and compares the children's rects as one string. The other tests
 * read a fitted rect's size after a frame or a forced rebuild. Layout is not expected to be up to
 * date until one of those two has run.
 */
#include "UITestUtil.h"

using namespace engine;

namespace {
// Child rects relative to the group's upper-left corner, as "x,y,w,h" with y growing downwards.
std::string Placement(RectTransform* group) {
    const Rect g = group->GetScreenRect();
    std::string s;
    // Children come in sibling order, not by position, so a reversed group still lists its first
    // child first. Each entry ends with a space, and so must every expected string.
    for (Transform* t : group->transform()->children()) {
        auto* rt = t->gameObject()->GetComponent<RectTransform>();
        if (!rt || !t->gameObject()->activeSelf()) continue;
        const Rect r = rt->GetScreenRect();
        // Rounding to whole units keeps float noise out of the string comparison. Screen y grows
        // upwards, so the distance from the top is the difference of the two upper edges.
        s += std::to_string(static_cast<int>(std::lround(r.x - g.x))) + "," +
             std::to_string(static_cast<int>(std::lround(g.yMax() - r.yMax()))) + "," +
             std::to_string(static_cast<int>(std::lround(r.width))) + "," + std::to_string(static_cast<int>(std::lround(r.height))) + " ";
    }
    return s;
}
}  // namespace

TEST_F(UITest, LayoutGroupsPlaceChildren) {
    struct Case {
        const char* name;
        std::function<void(GameObject*)> setup;
        const char* expected;
    };
    const Case cases[] = {
        {"vertical, padding and spacing",
         [](GameObject* g) {
             // Each child starts where the last one ended plus the spacing: 20, then 20 + 50 + 5 =
             // 75, then 75 + 30 + 5 = 110.
             auto* v = g->AddComponent<VerticalLayoutGroup>();
             v->padding = {10, 10, 20, 0};
             v->spacing = 5;
         },
         "10,20,100,50 10,75,60,30 10,110,80,40 "},
        {"vertical, centred children",
         [](GameObject* g) { g->AddComponent<VerticalLayoutGroup>()->childAlignment = TextAnchor::UpperCenter; },
         "150,0,100,50 170,50,60,30 160,80,80,40 "},
        {"vertical, control width + expand",
         [](GameObject* g) {
             auto* v = g->AddComponent<VerticalLayoutGroup>();
             v->childControlWidth = true;
             v->childForceExpandWidth = true;
             v->padding = {5, 5, 0, 0};
         },
         "5,0,390,50 5,50,390,30 5,80,390,40 "},
        {"vertical, control height + expand shares the rest",
         [](GameObject* g) {
             // The children bring no preferred height, so the 300 units split evenly into 100
             // each, while the widths stay their own.
             auto* v = g->AddComponent<VerticalLayoutGroup>();
             v->childControlHeight = true;
             v->childForceExpandHeight = true;
         },
         "0,0,100,100 0,100,60,100 0,200,80,100 "},
        {"horizontal, spacing, middle alignment",
         [](GameObject* g) {
             auto* h = g->AddComponent<HorizontalLayoutGroup>();
             h->spacing = 10;
             h->childAlignment = TextAnchor::MiddleLeft;
         },
         "0,125,100,50 110,135,60,30 180,130,80,40 "},
        {"horizontal, right aligned, reversed",
         [](GameObject* g) {
             // The row is 240 wide and starts at 400 - 240 = 160. Reversed, c comes first at 160,
             // b at 240 and a at 300.
             auto* h = g->AddComponent<HorizontalLayoutGroup>();
             h->childAlignment = TextAnchor::UpperRight;
             h->reverseArrangement = true;
         },
         "300,0,100,50 240,0,60,30 160,0,80,40 "},
        {"grid, fixed columns",
         [](GameObject* g) {
             // Three columns would fit (3 * 120 + 2 * 10 = 380 of 400), so only the constraint
             // sends the third cell to a second row, at 90 + 20 = 110.
             auto* gr = g->AddComponent<GridLayoutGroup>();
             gr->cellSize = {120, 90};
             gr->spacingXY = {10, 20};
             gr->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
             gr->constraintCount = 2;
         },
         "0,0,120,90 130,0,120,90 0,110,120,90 "},
        {"grid, flexible columns, centred",
         [](GameObject* g) {
             // Two 190-wide columns fit in 400 and leave 20, so the grid starts at 10. The lone
             // cell of the second row keeps the first column's x instead of being centred by
             // itself.
             auto* gr = g->AddComponent<GridLayoutGroup>();
             gr->cellSize = {190, 100};
             gr->childAlignment = TextAnchor::UpperCenter;
         },
         "10,0,190,100 200,0,190,100 10,100,190,100 "},
    };
    for (const Case& c : cases) {
        Canvas* canvas = MakeCanvas("C");
        RectTransform* group = MakeRect(canvas, "group", {0, 0}, {400, 300}, false);
        MakeRect(group, "a", {0, 0}, {100, 50});
        MakeRect(group, "b", {0, 0}, {60, 30});
        MakeRect(group, "c", {0, 0}, {80, 40});
        c.setup(group->gameObject());
        Frames(1);
        EXPECT_EQ(Placement(group), c.expected) << c.name;
        Destroy(canvas->gameObject());
        Frames(1);
    }
}

TEST_F(UITest, ContentSizeFitterTakesTheGroupsPreferredSize) {
    Canvas* canvas = MakeCanvas("C");
    RectTransform* group = MakeRect(canvas, "group", {0, 0}, {400, 10}, false);
    auto* v = group->gameObject()->AddComponent<VerticalLayoutGroup>();
    v->padding = {0, 0, 10, 10};
    v->spacing = 4;
    // With the height controlled, a row counts with its preferred 50 and not with the 100 its rect
    // was made with.
    v->childControlHeight = true;
    auto* fit = group->gameObject()->AddComponent<ContentSizeFitter>();
    fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 3; ++i) {
        auto* e = MakeRect(group, "row" + std::to_string(i), {0, 0}, {100, 100})->gameObject()->AddComponent<LayoutElement>();
        e->preferredHeight = 50;
    }
    Frames(1);
    EXPECT_FLOAT_EQ(group->rect().height, 10 + 50 * 3 + 4 * 2 + 10);
    // A hidden row leaves the layout.
    group->transform()->GetChild(1)->gameObject()->SetActive(false);
    // No frame runs between hiding the row and the check, so the rebuild has to update the height
    // itself. It drops from 178 to 124, as the hidden row takes one spacing with it.
    LayoutRebuilder::ForceRebuildLayoutImmediate(group);
    EXPECT_FLOAT_EQ(group->rect().height, 10 + 50 * 2 + 4 + 10);
}

TEST_F(UITest, FitterSizesATextToItsMeasure) {
    Canvas* canvas = MakeCanvas("C");
    RectTransform* rt = MakeRect(canvas, "label", {0, 0}, {10, 10}, false);
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->fontSize = 40;
    text->SetText("abcd");
    // The rect starts at 10 x 10, so both checks fail unless the fitter writes both axes.
    auto* fit = rt->gameObject()->AddComponent<ContentSizeFitter>();
    fit->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    Frames(1);
    EXPECT_FLOAT_EQ(rt->rect().width, 80);   // 4 glyphs x 0.5 em x 40
    EXPECT_FLOAT_EQ(rt->rect().height, 48);  // one line of 1.2 em
}
