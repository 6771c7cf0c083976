// The UI pass runs again only when something it reads changed. Each row changes one input; the
// hit list must then equal what a full pass computes, and differ from the list before the change.
// Rows that must not cost a pass check that none ran.
#include <functional>
#include <sstream>

#include "UITestUtil.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {

// Writes the kept hit list as text, one line per hit in list order, so two states compare as two
// strings and a failure prints both. A line holds the name, the screen rect, the clip rect and "
// off" if the element is not interactable. Order is part of the text, so elements that merely swap
// places count as a change. Numbers go through the stream's default six significant digits: a
// shift from 300 to 300.0001 would not show.
std::string HitList() {
    std::ostringstream s;
    for (const detail::UIHit& h : detail::UISystem::Hits())
        s << h.object->name() << " " << h.screen.x << "," << h.screen.y << "," << h.screen.width << "," << h.screen.height
          << " clip " << h.clip.x << "," << h.clip.y << "," << h.clip.width << "," << h.clip.height
          << (h.interactable ? "" : " off") << "\n";
    return s.str();
}

// Every kind of input in one small UI: an overlay canvas with a scaler, a column laid out by a
// group and a fitter (an image with a layout element, a text, an image with a sprite), a free
// element, a second overlay canvas on top with a canvas group, and a world-space canvas under a
// plain object, seen by the main camera.
struct Scene {
    Canvas* main = nullptr;
    Canvas* top = nullptr;
    Canvas* world = nullptr;
    CanvasScaler* scaler = nullptr;
    VerticalLayoutGroup* column = nullptr;
    ContentSizeFitter* fitter = nullptr;
    LayoutElement* element = nullptr;
    RectTransform* columnRect = nullptr;
    RectTransform* first = nullptr;
    Text* label = nullptr;
    Image* icon = nullptr;
    RectTransform* free = nullptr;
    CanvasGroup* group = nullptr;
    RectTransform* topPanel = nullptr;
    RectTransform* sign = nullptr;
    Transform* rig = nullptr;
    Camera* camera = nullptr;
    Transform* bystander = nullptr;
};

class UIRefresh : public UITest {
protected:
    // Builds the scene and lets it settle, so callers can read Passes() at once and expect it to
    // stand still until they change something.
    Scene Build() {
        Scene s;
        s.main = MakeCanvas("Main", 0);
        s.scaler = s.main->GetComponent<CanvasScaler>();
        s.columnRect = MakeRect(s.main, "Column", {-200, 0}, {300, 100}, false);
        s.column = s.columnRect->gameObject()->AddComponent<VerticalLayoutGroup>();
        // With both axes under its control the group sizes the children from their layout values,
        // which is how a new preferredHeight or fontSize gets into the hit list.
        s.column->childControlWidth = true;
        s.column->childControlHeight = true;
        s.column->spacing = 10;
        s.fitter = s.columnRect->gameObject()->AddComponent<ContentSizeFitter>();
        s.fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        s.fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
        s.first = MakeRect(s.columnRect, "First", {0, 0}, {100, 100});
        s.element = s.first->gameObject()->AddComponent<LayoutElement>();
        s.element->preferredWidth = 200;
        s.element->preferredHeight = 80;
        RectTransform* labelRect = MakeRect(s.columnRect, "Label", {0, 0}, {100, 100}, false);
        s.label = labelRect->gameObject()->AddComponent<Text>();
        s.label->SetText("Coins");
        s.label->fontSize = 40;
        s.icon = MakeRect(s.columnRect, "Icon", {0, 0}, {100, 100})->gameObject()->GetComponent<Image>();
        s.free = MakeRect(s.main, "Free", {300, 300}, {120, 60});

        // Order 5 puts this canvas above the main one at 0; the sorting row drops it to -1, which
        // turns the order of the two round.
        s.top = MakeCanvas("Top", 5);
        s.topPanel = MakeRect(s.top, "TopPanel", {-200, 0}, {100, 100});
        s.group = s.topPanel->gameObject()->AddComponent<CanvasGroup>();

        auto* camGo = GameObject::Create("Camera");
        camGo->SetTag("MainCamera");
        s.camera = camGo->AddComponent<Camera>();
        s.rig = GameObject::Create("Rig")->transform();
        s.rig->SetLocalPosition({0, 0, 20});
        auto* worldGo = GameObject::Create("World");
        worldGo->transform()->SetParent(s.rig, false);
        s.world = worldGo->AddComponent<Canvas>();
        s.world->renderMode = RenderMode::WorldSpace;
        auto* worldRect = worldGo->GetComponent<RectTransform>();
        worldRect->SetSizeDelta({400, 400});
        // Shrinks canvas units to world units: 400 by 400 becomes 4 by 4, and the Sign, 100 wide
        // and 50 off centre, becomes 1 wide and 0.5 off centre, 20 units down the z axis from the
        // origin.
        worldGo->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});
        s.sign = MakeRect(s.world, "Sign", {50, 0}, {100, 100});

        s.bystander = GameObject::Create("Bystander")->transform();
        // Start-up and the first layout cost passes of their own. They must be over here, or they
        // would be counted against the tests' idle frames.
        Frames(3);
        return s;
    }
};

struct Row {
    const char* name;
    std::function<void(Scene&)> change;
    bool hitsChange = true;  // false: the input matters to drawing only; a pass must still run
};

// Takes each row through the same steps: idle frames run no pass, the change runs at least one,
// the list differs where the row says so, and it equals the list of a forced full pass. The last
// check catches an input that the refresh misses, since a stale list then differs from the fresh
// one.
TEST_F(UIRefresh, EveryInputOfThePassRefreshesTheHitList) {
    const Row rows[] = {
        {"rect size", [](Scene& s) { s.free->SetSizeDelta({200, 60}); }},
        {"rect position", [](Scene& s) { s.free->SetAnchoredPosition({310, 300}); }},
        {"pivot", [](Scene& s) { s.free->SetPivot({0, 0}); }},
        {"anchors", [](Scene& s) { s.free->SetAnchors({0, 0}, {0, 0}); }},
        {"offsets", [](Scene& s) { s.free->SetOffsetMax({100, 100}); }},
        {"layout spacing", [](Scene& s) { s.column->spacing = 30; }},
        {"layout padding", [](Scene& s) { s.column->padding.top = 25; }},
        {"layout alignment", [](Scene& s) {
             s.column->childControlWidth = false;
             s.column->childAlignment = TextAnchor::UpperRight;
         }},
        {"layout reverse", [](Scene& s) { s.column->reverseArrangement = true; }},
        {"fitter mode", [](Scene& s) { s.fitter->verticalFit = ContentSizeFitter::FitMode::MinSize; }},
        {"layout element", [](Scene& s) { s.element->preferredHeight = 150; }},
        {"layout element ignored", [](Scene& s) { s.element->ignoreLayout = true; }},
        {"sorting order", [](Scene& s) { s.top->sortingOrder = -1; }},
        {"override sorting", [](Scene& s) {
             // The pass count was read before the row, so adding the canvas already raises it. If
             // the later switch went unnoticed, the comparison with the forced pass would show it:
             // order -5 counts once overrideSorting is on.
             auto* own = s.topPanel->gameObject()->AddComponent<Canvas>();
             own->sortingOrder = -5;
             Frames(2);  // a new canvas alone is a change; switching its sorting on must be one too
             own->overrideSorting = true;
         }},
        {"sibling order", [](Scene& s) { s.free->transform()->SetAsFirstSibling(); }},
        {"object inactive", [](Scene& s) { s.first->gameObject()->SetActive(false); }},
        {"graphic disabled", [](Scene& s) { s.icon->SetEnabled(false); }},
        {"raycast target", [](Scene& s) { s.icon->raycastTarget = false; }},
        {"canvas disabled", [](Scene& s) { s.top->SetEnabled(false); }},
        {"text", [](Scene& s) { s.label->SetText("Coins and more coins"); }},
        {"text size", [](Scene& s) { s.label->fontSize = 60; }},
        {"text sprite tag", [](Scene& s) { s.label->SetText("Coins <sprite=coin>"); }},
        {"image sprite", [](Scene& s) { s.icon->sprite = "coin"; }, false},
        {"screen size", [](Scene&) { Screen::SetSize(720, 1280); }},
        {"scaler setting", [](Scene& s) { s.scaler->referenceResolution = {720, 1280}; }},
        {"group blocks raycasts", [](Scene& s) { s.group->blocksRaycasts = false; }},
        {"group interactable", [](Scene& s) { s.group->interactable = false; }},
        {"element moved directly", [](Scene& s) { s.free->transform()->SetLocalScale({2, 2, 1}); }},
        {"element turned directly", [](Scene& s) { s.free->transform()->SetLocalEulerAngles({0, 0, 30}); }},
        {"parent of elements moved directly", [](Scene& s) { s.columnRect->transform()->SetLocalPosition({-150, 40, 0}); }},
        {"laid-out child moved directly", [](Scene& s) { s.first->transform()->SetLocalPosition({400, 400, 0}); }, false},
        {"own canvas's parent moved", [](Scene& s) {
             // The panel moves, not the holder, so the change has to reach a canvas with its own
             // sorting from above it.
             auto* holder = MakeRect(s.topPanel, "Holder", {10, 10}, {60, 60});
             auto* own = holder->gameObject()->AddComponent<Canvas>();
             own->overrideSorting = true;
             own->sortingOrder = -5;
             Frames(2);  // the new canvas alone is a change; the move below must be one too
             s.topPanel->transform()->SetLocalPosition({-100, 50, 0});
         }},
        {"canvas parent moved", [](Scene& s) { s.rig->SetLocalPosition({1, 0, 20}); }},
        {"canvas parent turned", [](Scene& s) { s.rig->SetLocalEulerAngles({0, 20, 0}); }},
        {"canvas moved", [](Scene& s) { s.world->transform()->SetLocalPosition({0, 1, 0}); }},
        {"canvas reparented", [](Scene& s) { s.world->transform()->SetParent(s.bystander, false); }},
        {"canvas render mode", [](Scene& s) { s.world->renderMode = RenderMode::ScreenSpaceOverlay; }},
        {"camera moved", [](Scene& s) { s.camera->transform()->SetLocalPosition({0, 2, 0}); }},
        {"camera field of view", [](Scene& s) { s.camera->fieldOfView = 40; }},
        {"camera orthographic", [](Scene& s) { s.camera->orthographic = true; }},
        {"camera orthographic size", [](Scene& s) {
             // The size has a meaning in orthographic mode alone, so the mode is switched first
             // and given two frames; what follows is then a change of size and nothing else.
             s.camera->orthographic = true;
             Frames(2);
             s.camera->orthographicSize = 3;
         }},
        {"camera viewport", [](Scene& s) { s.camera->rect = {0, 0, 0.5f, 1}; }},
        {"camera far plane", [](Scene& s) { s.camera->farClipPlane = 50; }, false},
        {"main camera retagged", [](Scene& s) {
             // Stands 3 units to the side, so the same world canvas lands elsewhere on screen once
             // this camera is the main one.
             auto* other = GameObject::Create("Other")->AddComponent<Camera>();
             other->transform()->SetLocalPosition({3, 0, 0});
             Frames(2);  // a new camera alone is a change; the retag below must be one too
             s.camera->gameObject()->SetTag("Untagged");
             other->gameObject()->SetTag("MainCamera");
         }},
        {"mask added", [](Scene& s) { s.free->gameObject()->AddComponent<RectMask2D>(); }, false},
        {"element added", [](Scene& s) { MakeRect(s.columnRect, "Added", {0, 0}, {50, 50}); }},
        {"element destroyed", [](Scene& s) { Destroy(s.free->gameObject()); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The table runs inside one test, so the fixture is reset by hand. Calls stay paired:
        // gtest's SetUp is undone by the first TearDown here, and the last SetUp by gtest's
        // TearDown.
        TearDown();
        SetUp();
        Scene s = Build();
        const std::string before = HitList();
        const std::uint64_t passes = detail::UISystem::Passes();
        Frames(2);
        // An ASSERT leaves the whole test, rows after this one included: if idle frames already
        // cost passes, the count below would prove nothing.
        ASSERT_EQ(detail::UISystem::Passes(), passes) << "a pass ran with nothing changed";

        row.change(s);
        Frames(2);
        EXPECT_GT(detail::UISystem::Passes(), passes);
        const std::string updated = HitList();
        if (row.hitsChange) {
            EXPECT_NE(updated, before);
        }
        // Forces a full pass and so replaces the list, which is why the updated text had to be
        // taken before it.
        detail::UISystem::Refresh();
        EXPECT_EQ(updated, HitList()) << "the list kept after the change is not what a full pass gives";
        // And it settles again.
        const std::uint64_t settled = detail::UISystem::Passes();
        Frames(2);
        EXPECT_EQ(detail::UISystem::Passes(), settled);
    }
}

// Elements seen through a camera are placed exactly where the camera puts their corners, also
// after the camera moved and after its settings changed.
TEST_F(UIRefresh, CameraElementsSitWhereTheCameraPutsTheirCorners) {
    Scene s = Build();
    // Works the Sign's screen rect out apart from the pass: local corners to world, world to
    // screen, then the smallest upright box round the four points. All four are needed, as a
    // turned camera or perspective makes the square a slanted quad that two opposite corners no
    // longer bound.
    auto expected = [&] {
        const Matrix4x4 world = s.sign->transform()->localToWorldMatrix();
        const Rect r = s.sign->rect();
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (const Vector2 c : {Vector2(r.xMin(), r.yMin()), Vector2(r.xMax(), r.yMax()), Vector2(r.xMin(), r.yMax()),
                                Vector2(r.xMax(), r.yMin())}) {
            const Vector3 p = s.camera->WorldToScreenPoint(Vector3(world * Vector4(c.x, c.y, 0, 1)));
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
        return Rect{x0, y0, x1 - x0, y1 - y0};
    };
    auto placed = [] {
        for (const detail::UIHit& h : detail::UISystem::Hits())
            if (h.object->name() == "Sign") return h.screen;
        // A Sign missing from the list gives an empty rect, which the width check in the loop
        // turns down.
        return Rect{};
    };
    // The steps add up on one camera and their order matters: orthographicSize has an effect
    // because the step before switched to orthographic. The empty first step checks the scene as
    // built.
    const std::function<void()> steps[] = {
        [] {},
        [&] { s.camera->transform()->SetLocalPosition({0.5f, 1, -2}); },
        [&] { s.camera->transform()->SetLocalEulerAngles({0, 10, 5}); },
        [&] { s.camera->fieldOfView = 35; },
        [&] { s.camera->orthographic = true; },
        [&] { s.camera->orthographicSize = 2; },
    };
    for (const auto& step : steps) {
        step();
        Frames(2);
        const Rect want = expected(), got = placed();
        // Exact float equality is meant: the pass has to reach the same numbers as
        // WorldToScreenPoint, not merely close ones.
        EXPECT_EQ(got.x, want.x);
        EXPECT_EQ(got.y, want.y);
        EXPECT_EQ(got.width, want.width);
        EXPECT_EQ(got.height, want.height);
        EXPECT_GT(got.width, 0);
    }
}

// What the pass does not read costs no pass: other objects moving, reads of rects and poses.
TEST_F(UIRefresh, UnrelatedChangesAndReadsRunNoPass) {
    Scene s = Build();
    const std::uint64_t passes = detail::UISystem::Passes();
    for (int i = 0; i < 3; ++i) {
        s.bystander->SetLocalPosition({static_cast<float>(i), 0, 0});
        Vector3 corners[4];
        s.free->GetWorldCorners(corners);
        (void)s.free->GetScreenRect();
        (void)s.sign->transform()->position();
        (void)s.free->anchoredPosition();
        // Writing back the value just read must count as no change; the same holds for the text
        // below.
        s.free->SetAnchoredPosition(s.free->anchoredPosition());
        s.label->SetText(s.label->text());
        Frames(1);
    }
    EXPECT_EQ(detail::UISystem::Passes(), passes);
    // The event system still picks through the kept list.
    const Rect r = s.free->GetScreenRect();
    EXPECT_EQ(events->Pick(r.center()), s.free->gameObject());
}

// A button's colour reads the canvas groups from the frame's pass, also when that pass was skipped.
TEST_F(UIRefresh, SelectablesSeeGroupsThroughAKeptList) {
    Scene s = Build();
    // Sits on the same object as the canvas group. Adding it is a change in itself, hence the
    // extra frames before the count is read.
    auto* button = s.topPanel->gameObject()->AddComponent<Button>();
    Frames(3);
    const std::uint64_t passes = detail::UISystem::Passes();
    EXPECT_TRUE(button->IsInteractable());
    const float k = button->colors.colorMultiplier;
    EXPECT_NEAR(button->targetGraphic->tint().a, button->colors.normalColor.a * k, 1e-4f);
    s.group->interactable = false;
    // The group's new state reaches the button through a pass, so a frame has to run before
    // IsInteractable and the tint are read.
    Frames(2);
    EXPECT_GT(detail::UISystem::Passes(), passes);
    EXPECT_FALSE(button->IsInteractable());
    EXPECT_NEAR(button->targetGraphic->tint().a, button->colors.disabledColor.a * k, 1e-4f);
}

}  // namespace
