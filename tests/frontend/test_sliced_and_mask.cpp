#include "FrontendFixture.h"
#include "engine/ui/ScreenMask.h"

using engine::Color;

#define REQUIRE_GL(r)                                                                    \
    if (!(r)) GTEST_SKIP() << "no OpenGL context can be created here (install Mesa: " \
                              "libgl1-mesa-dri libegl1)"

namespace {

class OneHoleMask : public engine::ScreenMask {
public:
    engine::RectTransform* hole = nullptr;
    std::vector<const engine::RectTransform*> CutOuts() const override { return {hole}; }
};

}  // namespace

// The rounded box over 200 x 200 screen pixels: sliced, its 16 px corners (8 on this half-size
// screen) stay round but small, so a pixel 3 px in from the corner is filled; stretched whole, the
// corner's curve grows with the box and that pixel stays clear.
TEST_F(FrontendTest, SlicedBoxKeepsItsCornersSmall) {
    auto* r = Offscreen();
    REQUIRE_GL(r);
    MakeCamera({0, 0, -5}, Color(0.1f, 0.1f, 0.7f, 1));
    for (auto type : {engine::Image::Type::Sliced, engine::Image::Type::Simple}) {
        const bool sliced = type == engine::Image::Type::Sliced;
        SCOPED_TRACE(sliced ? "sliced" : "simple");
        auto* canvas = MakeCanvas();
        auto* box = MakeRect(canvas, "Box", {0, 0}, {400, 400});  // screen 170..370 x 380..580
        auto* img = box->gameObject()->AddComponent<engine::Image>();
        img->sprite = "out_ui_kuang";
        img->type = type;
        img->SetColor(Color(0.1f, 0.8f, 0.2f, 1));
        Frames(2);
        const frontend::ImageRGBA shot = r->Capture();
        EXPECT_TRUE(At(shot, 270, 480).Mostly('g')) << "centre";
        EXPECT_TRUE(At(shot, 170, 380).Mostly('b')) << "the very corner is clear either way";
        EXPECT_EQ(At(shot, 173, 383).Mostly('g'), sliced) << "3 px in from the corner";
        EXPECT_EQ(At(shot, 366, 576).Mostly('g'), sliced) << "3 px in from the opposite corner";
        EXPECT_TRUE(At(shot, 270, 382).Mostly('g')) << "bottom edge";
        engine::Destroy(canvas->gameObject());
        Frames(1);
    }
}

// The mask darkens everything but its hole.
TEST_F(FrontendTest, ScreenMaskDarkensAllButItsHole) {
    auto* r = Offscreen();
    REQUIRE_GL(r);
    MakeCamera({0, 0, -5}, Color(0.1f, 0.1f, 0.9f, 1));
    auto* canvas = MakeCanvas();
    auto* hole = MakeRect(canvas, "Hole", {0, 0}, {200, 200});  // screen 220..320 x 430..530
    auto* go = engine::GameObject::Create("GuideMask");
    go->AddComponent<engine::RectTransform>();
    auto* mask = go->AddComponent<OneHoleMask>();
    mask->hole = hole;
    mask->color = Color(0, 0, 0, 0.8f);
    Frames(2);
    frontend::ImageRGBA shot = r->Capture();
    EXPECT_GT(At(shot, 270, 480).b, 200) << "inside the hole";
    EXPECT_LT(At(shot, 10, 10).b, 80) << "outside";
    EXPECT_LT(At(shot, 270, 540).b, 80) << "just above the hole";
    mask->SetEnabled(false);
    Frames(1);
    shot = r->Capture();
    EXPECT_GT(At(shot, 10, 10).b, 200) << "no mask drawn once disabled";
}
