#include <functional>

#include "FrontendFixture.h"
#include "engine/render/Outline.h"
#include "engine/render/QualitySettings.h"

using engine::Color;
using engine::Vector3;

#define REQUIRE_GL(r)                                                                    \
    if (!(r)) GTEST_SKIP() << "no OpenGL context can be created here (install Mesa: " \
                              "libgl1-mesa-dri libegl1)"

namespace {

class RenderLook : public FrontendTest {
protected:
    void TearDown() override {
        engine::QualitySettings::Reset();
        FrontendTest::TearDown();
    }
};

struct RimCase {
    const char* name;
    std::function<void(engine::GameObject* cube, engine::GameObject* parent)> setup;
    int rimAt;  // pixels from the centre where the rim shows; 0: no rim anywhere
};
void PrintTo(const RimCase& c, std::ostream* os) { *os << c.name; }

class OutlineRim : public RenderLook, public ::testing::WithParamInterface<RimCase> {};

// A dark red unit cube 4.5 units before the camera spans about 92 pixels each side of the centre;
// a rim of 0.1 reaches about 113 pixels out, the shaders' rim of 0.02 about 96.
TEST_P(OutlineRim, IsALightEdgeAroundTheModelOnly) {
    const RimCase& c = GetParam();
    auto* r = Offscreen();
    REQUIRE_GL(r);
    MakeCamera({0, 0, -5}, Color(0.05f, 0.05f, 0.7f, 1));
    MakeLight();
    auto* parent = engine::GameObject::Create("Weapon");
    auto* cube = MakeCube({0, 0, 0}, Color(0.6f, 0.05f, 0.05f, 1));
    cube->transform()->SetParent(parent->transform(), true);
    c.setup(cube, parent);
    Frames(1);
    const frontend::ImageRGBA img = r->Capture();
    const int cx = kW / 2, cy = kH / 2;
    EXPECT_TRUE(At(img, cx, cy).Mostly('r')) << "the model itself keeps its colour";
    for (int side : {-1, 1}) {
        for (int d : {94, 102}) {
            const bool rim = c.rimAt != 0 && d <= c.rimAt;
            EXPECT_EQ(At(img, cx + side * d, cy).Light(), rim) << "across, side " << side << " at " << d;
            EXPECT_EQ(At(img, cx, cy + side * d).Light(), rim) << "up/down, side " << side << " at " << d;
        }
        EXPECT_TRUE(At(img, cx + side * 80, cy).Mostly('r')) << "inside the edge";
        EXPECT_TRUE(At(img, cx + side * 130, cy).Mostly('b')) << "beyond the rim";
        EXPECT_TRUE(At(img, cx, cy + side * 130).Mostly('b')) << "beyond the rim";
    }
}

void Rim(engine::GameObject* on, bool enabled) {
    auto* o = on->AddComponent<engine::Outline>();
    o->outlineWidth = 0.1f;
    o->SetEnabled(enabled);
}
void Shader(engine::GameObject* on, const char* shader) { on->GetComponent<engine::Renderer>()->material()->shader = shader; }

INSTANTIATE_TEST_SUITE_P(
    Cases, OutlineRim,
    ::testing::Values(RimCase{"Plain", [](engine::GameObject*, engine::GameObject*) {}, 0},
                      RimCase{"EnabledOutline", [](engine::GameObject* c, engine::GameObject*) { Rim(c, true); }, 102},
                      RimCase{"DisabledOutline", [](engine::GameObject* c, engine::GameObject*) { Rim(c, false); }, 0},
                      RimCase{"OutlineOnTheParent", [](engine::GameObject*, engine::GameObject* p) { Rim(p, true); }, 102},
                      RimCase{"OutlineShader", [](engine::GameObject* c, engine::GameObject*) { Shader(c, "WeaponOutline"); }, 94},
                      RimCase{"SkinOutlineShader",
                              [](engine::GameObject* c, engine::GameObject*) { Shader(c, "WeaponSkinOutline"); }, 94},
                      RimCase{"NormalShader", [](engine::GameObject* c, engine::GameObject*) { Shader(c, "WeaponNormal"); }, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct ScaleLook {
    int redFrom = -1, redTo = -1;  // the cube's first and last red pixel across the centre row
    int mixedScene = 0;            // pixels across its two edges that are neither red nor background
    int mixedUi = 0;               // pixels across the panel's edges that are neither green nor background
};

// A red cube over blue, and a green panel below it: what the centre row and the panel's row show.
ScaleLook LookAt(const frontend::ImageRGBA& img) {
    ScaleLook l;
    const int cy = img.height / 2;
    for (int x = 0; x < img.width; ++x)
        if (At(img, x, cy).Mostly('r')) {
            if (l.redFrom < 0) l.redFrom = x;
            l.redTo = x;
        }
    for (int edge : {l.redFrom, l.redTo})
        for (int x = edge - 5; edge >= 0 && x <= edge + 5; ++x) {
            const Pixel p = At(img, x, cy);
            l.mixedScene += p.r > 40 && p.b > 40 ? 1 : 0;
        }
    for (int edge : {70, 470})
        for (int x = edge - 5; x <= edge + 5; ++x) {
            const Pixel p = At(img, x, 130);
            l.mixedUi += p.g > 60 && p.b > 100 ? 1 : 0;
        }
    return l;
}

// The lowest level draws the scene at three-quarter scale and stretches it (its edges blend),
// in the same place; the UI keeps full resolution at every level.
TEST_F(RenderLook, TheLowestQualityDrawsTheSceneAtThreeQuarterScaleAndTheUiAtFull) {
    auto* r = Offscreen();
    REQUIRE_GL(r);
    MakeCamera({0, 0, -5}, Color(0.05f, 0.05f, 0.7f, 1));
    MakeLight();
    MakeCube({0, 0, 0}, Color::Red());
    auto* canvas = MakeCanvas();
    // 400 x 150 pixels centred on (270, 130): edges at x 70 and 470.
    MakeRect(canvas, "Panel", {0, -700}, {800, 300})->gameObject()->AddComponent<engine::Image>()->SetColor(
        Color(0.1f, 0.8f, 0.2f, 1));
    Frames(1);

    engine::QualitySettings::SetQualityLevel(2);
    const ScaleLook full = LookAt(r->Capture());
    engine::QualitySettings::SetQualityLevel(0);
    const frontend::ImageRGBA lowImg = r->Capture();
    const ScaleLook low = LookAt(lowImg);
    engine::QualitySettings::SetQualityLevel(1);
    const ScaleLook middle = LookAt(r->Capture());

    ASSERT_GT(full.redFrom, 0);
    EXPECT_EQ(full.mixedScene, 0);
    EXPECT_EQ(middle.mixedScene, 0);
    EXPECT_EQ(middle.redFrom, full.redFrom);
    EXPECT_GE(low.mixedScene, 2) << "both edges blend once stretched";
    EXPECT_NEAR(low.redFrom, full.redFrom, 2);
    EXPECT_NEAR(low.redTo, full.redTo, 2);
    EXPECT_TRUE(At(lowImg, kW / 2, kH / 2).Mostly('r'));
    EXPECT_TRUE(At(lowImg, 10, kH - 10).Mostly('b'));
    for (const ScaleLook* l : {&full, &low, &middle}) EXPECT_EQ(l->mixedUi, 0);
    EXPECT_TRUE(At(lowImg, 71, 130).Mostly('g'));
    EXPECT_TRUE(At(lowImg, 69, 130).Mostly('b'));
}

}  // namespace
