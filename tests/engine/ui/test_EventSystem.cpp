/*
 * Checks which element the pointer reaches and which events, clicks, tints and scrolling follow
 * from that. Most tests build a canvas, step a frame, then either ask the event system directly
 * with Pick and RaycastAll or feed pointer input and read the logs and counters. Table-driven
 * tests destroy their canvases and step a frame after each case, since a leftover element would be
 * hit in the next one. Screen positions have their origin at the bottom left with y going up, and
 * expected values are worked out from the 1080 x 1920 screen.
 */
#include "UITestUtil.h"

using namespace engine;

namespace {
const Vector2 kCentre{540, 960};
}

TEST_F(UITest, PicksTheTopMostElement) {
    struct Case {
        const char* name;
        int orderA, orderB;  // two canvases, one full-screen panel each
        bool overlayA;       // false: canvas A renders through a camera-less camera mode (still on screen)
        const char* expected;
    };
    const Case cases[] = {
        {"higher sort order wins", 5, 1, true, "A"},
        {"lower sort order loses", 0, 3, true, "B"},
        {"equal order: later canvas on top", 2, 2, true, "B"},
    };
    for (const Case& c : cases) {
        Canvas* a = MakeCanvas("CanvasA", c.orderA);
        Canvas* b = MakeCanvas("CanvasB", c.orderB);
        MakeRect(a, "A", {0, 0}, {400, 400});
        MakeRect(b, "B", {0, 0}, {400, 400});
        Frames(1);
        // Both panels cover the centre, so only the canvas order can decide between them.
        GameObject* top = events->Pick(kCentre);
        ASSERT_NE(top, nullptr) << c.name;
        EXPECT_EQ(top->name(), c.expected) << c.name;
        // The element below is still in the full list; Pick returns just the top-most one.
        EXPECT_EQ(events->RaycastAll(kCentre).size(), 2u) << c.name;
        Destroy(a->gameObject());
        Destroy(b->gameObject());
        Frames(1);
    }
}

TEST_F(UITest, LaterSiblingsAndChildrenAreOnTop) {
    Canvas* c = MakeCanvas("C");
    RectTransform* first = MakeRect(c, "first", {0, 0}, {400, 400});
    RectTransform* second = MakeRect(c, "second", {0, 0}, {300, 300});
    MakeRect(first, "firstChild", {0, 0}, {100, 100});
    RectTransform* secondChild = MakeRect(second, "secondChild", {0, 0}, {100, 100});
    Frames(1);
    // Joins the hit names from top to bottom, so one string checks both the set of hits and their
    // order.
    auto names = [&](Vector2 p) {
        std::string s;
        for (GameObject* go : events->RaycastAll(p)) s += go->name() + " ";
        return s;
    };
    // Drawing goes parent, its children, then the next sibling, and hits come in the reverse
    // order. That is why second lies above firstChild, although firstChild is deeper in the tree.
    EXPECT_EQ(names(kCentre), "secondChild second firstChild first ");
    // x is 540 + 175 = 715. The first panel reaches to 740, the second only to 690.
    EXPECT_EQ(names(kCentre + Vector2(175, 0)), "first ") << "only the bigger first panel reaches there";
    secondChild->gameObject()->SetActive(false);
    // Moving first to the end takes its child along, so both now lie above second.
    first->transform()->SetAsLastSibling();
    Frames(1);
    EXPECT_EQ(names(kCentre), "firstChild first second ");
    EXPECT_EQ(events->Pick({5, 5}), nullptr);
}

TEST_F(UITest, RaycastTargetGroupsAndMasksDecideWhatTakesThePointer) {
    struct Case {
        const char* name;
        std::function<void(RectTransform* top, RectTransform* holder)> setup;
        const char* expected;  // top-most hit at the centre
    };
    const Case cases[] = {
        {"plain", [](RectTransform*, RectTransform*) {}, "top"},
        {"raycastTarget off", [](RectTransform* t, RectTransform*) { t->GetComponent<Image>()->raycastTarget = false; }, "bottom"},
        {"graphic disabled", [](RectTransform* t, RectTransform*) { t->GetComponent<Image>()->SetEnabled(false); }, "bottom"},
        {"object inactive", [](RectTransform* t, RectTransform*) { t->gameObject()->SetActive(false); }, "bottom"},
        {"group blocks raycasts off",
         [](RectTransform*, RectTransform* h) { h->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false; }, "bottom"},
        {"group not interactable still blocks",
         [](RectTransform*, RectTransform* h) { h->gameObject()->AddComponent<CanvasGroup>()->interactable = false; }, "top"},
        {"inner group ignores parent group",
         [](RectTransform* t, RectTransform* h) {
             // The holder's group alone would let the pointer through to bottom. The group on top
             // cuts that off and applies its own setting, which still blocks.
             h->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
             t->gameObject()->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
         },
         "top"},
        {"mask that misses the point",
         [](RectTransform*, RectTransform* h) {
             h->gameObject()->AddComponent<RectMask2D>();
             h->SetAnchoredPosition({300, 0});  // the holder (and its clip) moves off the centre
         },
         "bottom"},
        {"mask that contains the point", [](RectTransform*, RectTransform* h) { h->gameObject()->AddComponent<Mask>(); }, "top"},
    };
    for (const Case& c : cases) {
        Canvas* canvas = MakeCanvas(std::string("C ") + c.name);
        MakeRect(canvas, "bottom", {0, 0}, {1000, 1000});
        // The holder has no Image, so it is never hit itself; it only carries the groups and
        // masks. It is smaller than top, which therefore sticks out of it on all sides.
        RectTransform* holder = MakeRect(canvas, "holder", {0, 0}, {100, 100}, false);
        RectTransform* top = MakeRect(holder, "top", {0, 0}, {800, 800});
        // Cancels the holder's shift of +300, so top still covers the centre and only the clip,
        // now at x 790 to 890, can rule it out.
        if (c.name == std::string("mask that misses the point")) top->SetAnchoredPosition({-300, 0});
        c.setup(top, holder);
        Frames(1);
        GameObject* hit = events->Pick(kCentre);
        ASSERT_NE(hit, nullptr) << c.name;
        EXPECT_EQ(hit->name(), c.expected) << c.name;
        Destroy(canvas->gameObject());
        Frames(1);
    }
}

TEST_F(UITest, ClickNeedsDownAndUpOnTheSameElementWithoutDrag) {
    Canvas* c = MakeCanvas("C");
    auto* a = MakeRect(c, "a", {-200, 0}, {200, 200})->gameObject()->AddComponent<EventLog>();
    auto* b = MakeRect(c, "b", {200, 0}, {200, 200})->gameObject()->AddComponent<EventLog>();
    // The centres of a and b: 540 - 200 and 540 + 200. The elements are 200 wide, so they do not
    // touch.
    const Vector2 pa{340, 960}, pb{740, 960};
    Frames(1);

    // Hovers first, so that enter is logged before the press.
    Input::FeedPointerMove(pa);
    Frames(1);
    Tap(pa);
    EXPECT_EQ(a->log, "enter down up click ");

    a->log.clear();
    Input::FeedPointerDown(pa);
    Frames(1);
    Input::FeedPointerMove(pb);
    Frames(1);
    Input::FeedPointerUp(pb);
    Frames(2);
    // Leaving the pressed element is reported before the drag begins, as both come from the same
    // move.
    EXPECT_EQ(a->log, "down exit begin drag up end ") << "up and end go to the pressed element; no click";
    // The drop goes to whatever lies under the release point, so b gets it without ever being
    // pressed.
    EXPECT_EQ(b->log, "enter drop ");

    a->log.clear();
    b->log.clear();
    // The pointer was left over b. Bringing it back logs an enter on a, which is cleared so that
    // the next log starts with the press.
    Input::FeedPointerMove(pa);
    Frames(1);
    a->log.clear();
    // Ends at y 1020, still inside a, which spans 860 to 1060. So a is both the dragged element
    // and the drop target.
    Drag(pa, pa + Vector2(0, 60));
    EXPECT_EQ(a->log, "down begin drag up drop end ") << "a drag that ends on the same element is not a click";

    a->log.clear();
    // Moves about 5.7 pixels in all, so no drag begins and the release counts as a click.
    Drag(pa, pa + Vector2(4, 4));  // under the threshold
    EXPECT_EQ(a->log, "down up click ");
}

TEST_F(UITest, ButtonClicksUnlessNotInteractable) {
    struct Case {
        const char* name;
        std::function<void(Button*)> setup;
        int clicks;
    };
    // Alpha 0 only makes the group invisible: it goes on taking the pointer. Turning interactable
    // off stops the click but, as the check on the element underneath shows, does not let the
    // pointer through.
    const Case cases[] = {
        {"interactable", [](Button*) {}, 1},
        {"button not interactable", [](Button* b) { b->SetInteractable(false); }, 0},
        {"group not interactable", [](Button* b) { b->transform()->parent()->gameObject()->AddComponent<CanvasGroup>()->interactable = false; }, 0},
        {"group alpha 0 still clicks", [](Button* b) { b->transform()->parent()->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0); }, 1},
    };
    for (const Case& c : cases) {
        Canvas* canvas = MakeCanvas("C");
        RectTransform* panel = MakeRect(canvas, "panel", {0, 0}, {600, 600}, false);
        RectTransform* rt = MakeRect(panel, "button", {0, 0}, {300, 100});
        auto* button = rt->gameObject()->AddComponent<Button>();
        // A label over the button passes its clicks on to the button.
        MakeRect(rt, "label", {0, 0}, {200, 50})->gameObject()->AddComponent<Text>();
        // Sits at the very point that is tapped but behind the panel, so its log stays empty only
        // if the button's side takes the press in every case.
        auto* underneath = MakeRect(canvas, "under", {0, 0}, {10, 10})->gameObject()->AddComponent<EventLog>();
        underneath->transform()->SetAsFirstSibling();
        int clicks = 0;
        auto sub = button->onClick.Subscribe([&] { ++clicks; });
        c.setup(button);
        Frames(1);
        Tap(kCentre);
        EXPECT_EQ(clicks, c.clicks) << c.name;
        EXPECT_EQ(underneath->log, "") << c.name << ": the button swallows the pointer";
        Destroy(canvas->gameObject());
        Frames(1);
    }
}

TEST_F(UITest, IsPointerOverGameObjectFollowsThePointer) {
    Canvas* c = MakeCanvas("C");
    RectTransform* rt = MakeRect(c, "panel", {0, 0}, {200, 200});
    Input::FeedPointerMove(kCentre);
    Frames(1);
    EXPECT_TRUE(events->IsPointerOverGameObject());
    Input::FeedPointerMove({10, 10});
    Frames(1);
    EXPECT_FALSE(events->IsPointerOverGameObject());
    // Moves the panel's centre to the screen's bottom left corner, so it covers x and y up to 100
    // and thus the resting pointer at (10, 10). No frame is stepped on purpose: the query has to
    // work out the new layout by itself.
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetAnchoredPosition({0, 0});
    EXPECT_TRUE(events->IsPointerOverGameObject()) << "outside a frame it reads the current layout";
    EXPECT_EQ(EventSystem::current(), events);
}

TEST_F(UITest, SelectableTintFollowsState) {
    Canvas* c = MakeCanvas("C");
    // Built without an Image, so that the button exists before the graphic it tints.
    RectTransform* rt = MakeRect(c, "button", {0, 0}, {300, 100}, false);
    auto* button = rt->gameObject()->AddComponent<Button>();
    Image* img = rt->gameObject()->AddComponent<Image>();  // added after the button: still its target
    Frames(1);
    EXPECT_EQ(img->tint(), button->colors.normalColor);
    Input::FeedPointerMove(kCentre);
    Frames(2);
    EXPECT_EQ(img->tint(), button->colors.highlightedColor);
    Input::FeedPointerDown(kCentre);
    Frames(2);
    EXPECT_EQ(img->tint(), button->colors.pressedColor);
    Input::FeedPointerUp(kCentre);
    // The pointer is still over the button after the release, so this also shows that the disabled
    // colour wins over the highlighted one.
    button->SetInteractable(false);
    Frames(2);
    EXPECT_EQ(img->tint(), button->colors.disabledColor);
    EXPECT_EQ(img->color(), Color::White()) << "the tint leaves the graphic's own colour alone";
}

TEST_F(UITest, DragOverScrollViewMovesContentAndChildButtonDoesNotClick) {
    Canvas* c = MakeCanvas("C");
    RectTransform* view = MakeRect(c, "scroll", {0, 0}, {600, 800});
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    view->gameObject()->AddComponent<RectMask2D>();
    RectTransform* content = MakeRect(view, "content", {0, 0}, {600, 2000}, false);
    // Pins the content to the view's top edge at full width. With the pivot at the top too, an
    // anchored y of 0 shows the start, and a larger y moves the content up to show what is further
    // down.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    // The width is relative to the anchors here: 0 means as wide as the view.
    content->SetSizeDelta({0, 2000});
    content->SetAnchoredPosition({0, 0});
    scroll->content = content;
    scroll->horizontal = false;
    scroll->inertia = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    RectTransform* item = MakeRect(content, "item", {0, -100}, {500, 150});
    item->SetAnchors({0.5f, 1}, {0.5f, 1});
    auto* button = item->gameObject()->AddComponent<Button>();
    int clicks = 0;
    auto sub = button->onClick.Subscribe([&] { ++clicks; });
    Frames(1);
    const Vector2 onItem = item->GetScreenRect().center();
    // The item lies over the view, so the press lands on the button while the drag has to reach
    // the scroll view above it in the tree.
    EXPECT_EQ(events->Pick(onItem), item->gameObject());

    Input::FeedPointerDown(onItem);
    Frames(1);
    Input::FeedPointerMove(onItem + Vector2(0, 20));  // crosses the threshold: drag begins here
    Frames(1);
    Input::FeedPointerMove(onItem + Vector2(0, 320));
    Frames(1);
    // Movement counts from where the drag began, not from the press: 320 - 20 = 300.
    EXPECT_NEAR(content->anchoredPosition().y, 300, 1e-3f);
    EXPECT_TRUE(scroll->dragging());
    Input::FeedPointerUp(onItem + Vector2(0, 320));
    Frames(2);
    // The release ends a drag, so the button does not count it as a click.
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(scroll->dragging());
    // The scrollable range is 2000 - 800 = 1200 and 1 is the top, so scrolling 300 down gives
    // 0.75.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f - 300.0f / 1200.0f, 1e-3f);

    // Clamped: dragging far past the end stops at the end.
    Drag(onItem, onItem + Vector2(0, 5000));
    // The item has scrolled away from onItem by now, so this press lands on the view's own image,
    // and dragging from there scrolls as well. It stops at 1200, where the content's bottom meets
    // the view's.
    EXPECT_NEAR(content->anchoredPosition().y, 1200, 1e-3f);
    scroll->SetVerticalNormalizedPosition(1);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3f);
    // Masked: the item scrolled just above the view is not hit.
    content->SetAnchoredPosition({0, 200});
    // Lets the new position take effect before the item is picked.
    Frames(1);
    const Vector2 above = item->GetScreenRect().center();
    EXPECT_GT(above.y, view->GetScreenRect().yMax());
    EXPECT_EQ(events->Pick(above), nullptr);
    // Without the mask the item can be hit outside the view, which shows that the clip alone kept
    // it out before.
    view->GetComponent<RectMask2D>()->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(events->Pick(above), item->gameObject());
}

TEST_F(UITest, InertiaKeepsContentMovingAfterRelease) {
    Canvas* c = MakeCanvas("C");
    RectTransform* view = MakeRect(c, "scroll", {0, 0}, {600, 800});
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    // At 4000 high in an 800 high view there is 3200 to scroll, so neither the drag of 300 nor the
    // glide after it runs into the end.
    RectTransform* content = MakeRect(view, "content", {0, 0}, {600, 4000});
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 4000});
    content->SetAnchoredPosition({0, 0});
    scroll->content = content;
    Frames(1);
    Drag(kCentre, kCentre + Vector2(0, 300), 3);
    // Drag steps two frames after the release, so this is read when the content may already be
    // gliding; what follows counts only further movement.
    const float atRelease = content->anchoredPosition().y;
    Frames(10);
    EXPECT_GT(content->anchoredPosition().y, atRelease + 1);
    const float v = scroll->velocity().y;
    Frames(10);
    EXPECT_LT(scroll->velocity().y, v) << "it slows down";
}

TEST_F(UITest, CameraSpaceCanvasMapsThroughItsCamera) {
    // A perspective and an orthographic camera must give the same screen rectangle, so both passes
    // share the expected numbers.
    for (bool ortho : {false, true}) {
        auto* camGo = GameObject::Create("Cam");
        // Away from the origin, so a mapping that ignores the camera's position would miss the
        // expected values.
        camGo->transform()->SetPosition({3, 2, -5});
        auto* cam = camGo->AddComponent<Camera>();
        cam->orthographic = ortho;
        Canvas* c = MakeCanvas("C", 0);
        c->renderMode = RenderMode::ScreenSpaceCamera;
        c->worldCamera = cam;
        c->planeDistance = 6.71f;
        RectTransform* rt = MakeRect(c, "el", {100, -200}, {100, 100});
        // A screen overlay canvas with a lower order still draws on top.
        Canvas* overlay = MakeCanvas("Overlay", -10);
        MakeRect(overlay, "cover", {0, 0}, {10, 10});
        Frames(1);
        const Rect r = rt->GetScreenRect();
        // The centre is at 540 + 100 = 640 and 960 - 200 = 760; half the size of 100 off each
        // gives 590 and 710. The tolerance leaves room for float rounding in the projection.
        EXPECT_NEAR(r.x, 590, 0.05f) << ortho;
        EXPECT_NEAR(r.y, 710, 0.05f) << ortho;
        EXPECT_NEAR(r.width, 100, 0.05f) << ortho;
        // The canvas is placed planeDistance in front of the camera: -5 + 6.71 = 1.71.
        EXPECT_NEAR(c->transform()->position().z, 1.71f, 1e-3f) << ortho;
        GameObject* hit = events->Pick(r.center());
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->name(), "el");
        EXPECT_EQ(events->Pick(kCentre)->name(), "cover");
        Vector2 local;
        ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, r.center() + Vector2(10, 0), cam, local));
        // Local points are measured from the element's pivot, here its centre, so 10 pixels to the
        // right on screen become (10, 0).
        EXPECT_NEAR(local.x, 10, 0.05f);
        EXPECT_NEAR(local.y, 0, 0.05f);
        // The camera goes as well, so the second pass starts with just its own.
        Destroy(camGo);
        Destroy(c->gameObject());
        Destroy(overlay->gameObject());
        Frames(1);
    }
}
