/*
 * Checks the renderer by drawing small scenes and testing the colour of chosen pixels, and checks
 * text measuring and PNG coding directly. The drawing tests share one path: get the renderer or
 * skip, build a camera and objects, run frames, capture, then probe points worked out from the
 * half-size canvas. The probes sit well inside or outside a shape, so blended edges do not decide
 * a result. The last two tests need no GL context.
 */
#include <functional>

#include "FrontendFixture.h"
#include "engine/render/RenderSettings.h"
#include "frontend/Png.h"

using engine::Color;
using engine::Vector2;
using engine::Vector3;

// GTEST_SKIP returns from the function it stands in, so this belongs in the test body itself;
// inside a helper it would leave only the helper.
#define REQUIRE_GL(r)                                                                    \
    if (!(r)) GTEST_SKIP() << "no OpenGL context can be created here (install Mesa: " \
                              "libgl1-mesa-dri libegl1)"

// A red cube before the camera, a green panel with a white label: each shows where it should.
TEST_F(FrontendTest, DrawsCubePanelAndLabel) {
    auto* r = Offscreen();
    REQUIRE_GL(r);
    MakeCamera({0, 0, -5}, Color(0.1f, 0.1f, 0.7f, 1));
    MakeLight();
    MakeCube({0, 0, 0}, Color::Red());
    auto* canvas = MakeCanvas();
    // Reference 1080 x 1920 on a 540 x 960 screen: half size. The panel's centre lands at (270, 130).
    auto* panel = MakeRect(canvas, "Panel", {0, -700}, {800, 300});
    panel->gameObject()->AddComponent<engine::Image>()->SetColor(Color(0.1f, 0.8f, 0.2f, 1));
    // Half size makes the label 300 x 100 pixels around (270, 130), so x 120..420 and y 80..180.
    // The panel spans x 70..470 and y 55..205, which leaves a green border to probe.
    auto* label = MakeRect(panel, "Label", {0, 0}, {600, 200});
    auto* text = label->gameObject()->AddComponent<engine::Text>();
    text->SetText("PLAY 你好 Işık");
    text->fontSize = 90;
    text->bold = true;
    text->alignment = engine::TextAnchor::MiddleCenter;
    Frames(2);

    const frontend::ImageRGBA img = r->Capture();
    // The size is asserted before any pixel is read, because At() computes its index from it.
    ASSERT_EQ(img.width, kW);
    ASSERT_EQ(img.height, kH);
    EXPECT_TRUE(At(img, kW / 2, kH / 2).Mostly('r')) << "cube centre";
    EXPECT_TRUE(At(img, 10, kH - 10).Mostly('b')) << "background";
    // Inside the panel but outside the label: green.
    EXPECT_TRUE(At(img, 90, 130).Mostly('g')) << "panel";
    EXPECT_TRUE(At(img, 270, 195).Mostly('g')) << "panel above the label";
    // Glyph shapes depend on the installed font, so the test counts light pixels instead of
    // probing one. The label's area holds 30,000, and 300 is one percent of it.
    int light = 0;
    for (int y = 80; y < 180; ++y)
        for (int x = 120; x < 420; ++x) light += At(img, x, y).Light() ? 1 : 0;
    EXPECT_GT(light, 300) << "label pixels";
    // This patch lies left of the cube and above the panel's top at y 205, so white here would be
    // text drawn in the wrong place.
    int lightOutside = 0;
    for (int y = 300; y < 400; ++y)
        for (int x = 0; x < 100; ++x) lightOutside += At(img, x, y).Light() ? 1 : 0;
    EXPECT_EQ(lightOutside, 0);
}

// Camera settings change what the centre pixel shows.
TEST_F(FrontendTest, CameraAndEnvironmentDecideTheCentre) {
    auto* r = Offscreen();
    REQUIRE_GL(r);
    struct Case {
        const char* name;
        std::function<void(engine::Camera*, engine::GameObject*)> setup;
        char expect;  // dominant channel at the centre
    };
    const Case cases[] = {
        {"plain", [](engine::Camera*, engine::GameObject*) {}, 'r'},
        {"culling mask leaves out the cube's layer",
         [](engine::Camera* c, engine::GameObject* cube) {
             // The mask has every bit set but bit 8, so the cube on layer 8 is left out and the
             // blue background shows.
             cube->SetLayer(8);
             c->cullingMask = ~(1 << 8);
         },
         'b'},
        {"far clip before the cube", [](engine::Camera* c, engine::GameObject*) { c->farClipPlane = 3; }, 'b'},
        {"linear fog ends before the cube",
         [](engine::Camera*, engine::GameObject*) {
             // The cube's near face is 4.5 units from the camera, beyond the fog's end at 2, so
             // the fog colour replaces the red completely. The far clip of 3 in the case above
             // falls short of the same face.
             engine::RenderSettings::fog = true;
             engine::RenderSettings::fogMode = engine::FogMode::Linear;
             engine::RenderSettings::fogStartDistance = 0;
             engine::RenderSettings::fogEndDistance = 2;
             engine::RenderSettings::fogColor = Color(0, 0.9f, 0, 1);
         },
         'g'},
        {"sky colour clears", [](engine::Camera* c, engine::GameObject* cube) {
             c->clearFlags = engine::CameraClearFlags::Skybox;
             engine::RenderSettings::skyColor = Color(0, 0.8f, 0.1f, 1);
             // With the cube inactive nothing covers the centre, so the pixel shows the clear
             // colour itself.
             cube->SetActive(false);
         },
         'g'},
        {"a later camera draws over", [](engine::Camera*, engine::GameObject*) {
             // This camera's mask of 0 draws no objects, so green can only come from its clear. It
             // has to run after the first camera, which its higher depth arranges.
             auto* top = MakeCamera({0, 0, -5}, Color(0, 0.9f, 0, 1));
             top->depth = 5;
             top->cullingMask = 0;
         },
         'g'},
        {"a transparent cube in front tints it", [](engine::Camera*, engine::GameObject*) {
             // The glass stands between the camera and the red cube. At alpha 0.9 blending leaves
             // about 230 blue to 26 red before any lighting, so blue dominates while the red still
             // contributes.
             auto* front = engine::GameObject::Create("Glass");
             front->transform()->SetPosition({0, 0, -2});
             engine::AddPrimitive(*front, engine::PrimitiveType::Cube, engine::Material::Flat(Color(0, 0, 1, 0.9f), true));
         },
         'b'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own scene, inside the SetUp and TearDown that gtest already runs
        // around the whole test. The renderer pointer stays valid across them because Offscreen()
        // keeps it in a static.
        SetUp();
        auto* cam = MakeCamera({0, 0, -5}, Color(0.1f, 0.1f, 0.7f, 1));
        MakeLight();
        auto* cube = MakeCube({0, 0, 0}, Color::Red());
        c.setup(cam, cube);
        Frames(1);
        const frontend::ImageRGBA img = r->Capture();
        const Pixel p = At(img, kW / 2, kH / 2);
        EXPECT_TRUE(p.Mostly(c.expect)) << p.r << "," << p.g << "," << p.b;
        TearDown();
    }
}

// Filled images cover only their share: horizontal from the left, radial clockwise from the top.
TEST_F(FrontendTest, ImageFillCoversItsShare) {
    auto* r = Offscreen();
    REQUIRE_GL(r);
    MakeCamera({0, 0, -5}, Color::Black());
    auto* canvas = MakeCanvas();
    auto* bar = MakeRect(canvas, "Bar", {0, 400}, {800, 200});  // screen x 70..470, y 630..730
    auto* barImg = bar->gameObject()->AddComponent<engine::Image>();
    barImg->type = engine::Image::Type::Filled;
    barImg->fillMethod = engine::Image::FillMethod::Horizontal;
    // Half of x 70..470 ends at 270, so the probe at 150 is filled and the one at 390 is not. The
    // image is given no colour and draws white, which Light() relies on.
    barImg->SetFillAmount(0.5f);
    auto* dial = MakeRect(canvas, "Dial", {0, -400}, {400, 400});  // centre (270, 280), 200 px wide
    auto* dialImg = dial->gameObject()->AddComponent<engine::Image>();
    dialImg->type = engine::Image::Type::Filled;
    dialImg->fillMethod = engine::Image::FillMethod::Radial360;
    dialImg->fillOrigin = 2;  // top
    dialImg->fillClockwise = true;
    // A quarter turn clockwise from the top fills x 270..370, y 280..380. The probes lie 50 pixels
    // from the centre on both axes, one in each of three quadrants.
    dialImg->SetFillAmount(0.25f);
    Frames(1);
    const frontend::ImageRGBA img = r->Capture();
    EXPECT_TRUE(At(img, 150, 680).Light());
    EXPECT_FALSE(At(img, 390, 680).Light());
    EXPECT_TRUE(At(img, 320, 330).Light()) << "upper right quarter";
    EXPECT_FALSE(At(img, 220, 330).Light()) << "upper left";
    EXPECT_FALSE(At(img, 320, 230).Light()) << "lower right";
}

// Masks clip their children, and a transparent canvas group hides what is under it.
TEST_F(FrontendTest, MaskAndGroupAlpha) {
    auto* r = Offscreen();
    REQUIRE_GL(r);
    MakeCamera({0, 0, -5}, Color::Black());
    auto* canvas = MakeCanvas();
    auto* window = MakeRect(canvas, "Window", {0, 0}, {200, 200});  // screen 220..320 x 430..530
    window->gameObject()->AddComponent<engine::Image>()->SetColor(Color(0, 0, 0, 1));
    // The window's image still shapes the mask but is not drawn itself.
    window->gameObject()->AddComponent<engine::Mask>()->showMaskGraphic = false;
    // The content is 500 pixels wide, x 20..520, so the probe at x 150 is on it and stays dark
    // only because the mask cuts it at 220.
    auto* content = MakeRect(window, "Content", {0, 0}, {1000, 200});
    content->gameObject()->AddComponent<engine::Image>();
    auto* hidden = MakeRect(canvas, "Hidden", {0, 600}, {300, 300});
    hidden->gameObject()->AddComponent<engine::Image>();
    // The group sits on the same object as the image; without it the probe at (270, 780) would hit
    // the middle of a white square.
    hidden->gameObject()->AddComponent<engine::CanvasGroup>()->SetAlpha(0);
    Frames(1);
    const frontend::ImageRGBA img = r->Capture();
    EXPECT_TRUE(At(img, 270, 480).Light());
    EXPECT_FALSE(At(img, 150, 480).Light()) << "outside the mask";
    EXPECT_FALSE(At(img, 270, 780).Light()) << "alpha 0 group";
}

// A character the text font lacks comes from the emoji font: a red disc draws filled, where a
// character no font has draws as the text font's hollow box.
TEST_F(FrontendTest, EmojiDrawFromTheEmojiFont) {
    auto* r = Offscreen();
    REQUIRE_GL(r);
    if (r->renderer().text().emojiFontPath().empty()) GTEST_SKIP() << "no emoji font (install fonts-noto-color-emoji)";
    MakeCamera({0, 0, -5}, Color::Black());
    auto* canvas = MakeCanvas();
    auto label = [&](const char* name, engine::Vector2 pos, const char* content) {
        auto* rt = MakeRect(canvas, name, pos, {400, 400});
        auto* t = rt->gameObject()->AddComponent<engine::Text>();
        t->SetText(content);
        t->fontSize = 160;
        t->alignment = engine::TextAnchor::MiddleCenter;
    };
    label("Emoji", {-250, 0}, "\U0001F534");  // screen 70..270 x 380..580
    label("Missing", {250, 0}, "\uE000");      // screen 270..470
    Frames(1);
    const frontend::ImageRGBA img = r->Capture();
    // Counts pixels by the sum of their channels, since Light() would miss a red disc: pure red
    // sums to 255 and passes 150.
    auto ink = [&](int x0, int x1) {
        int n = 0;
        for (int y = 380; y < 580; ++y)
            for (int x = x0; x < x1; ++x) {
                const Pixel p = At(img, x, y);
                n += p.r + p.g + p.b > 150 ? 1 : 0;
            }
        return n;
    };
    const int emoji = ink(70, 270), box = ink(270, 470);
    EXPECT_GT(box, 0) << "the missing character still shows";
    // A filled disc 60 pixels across holds about 2,800 pixels, while a hollow box shows only its
    // outline. The ratio tells the two apart at the same font size.
    EXPECT_GT(emoji, 2 * box);
    EXPECT_GT(emoji, 2000);
}

// A line mixing text and emoji measures as wide as it draws, so alignment holds.
TEST_F(FrontendTest, MixedTextMeasuresAsDrawn) {
    auto* r = Offscreen();
    REQUIRE_GL(r);
    frontend::TextCache& text = r->renderer().text();
    if (text.emojiFontPath().empty()) GTEST_SKIP() << "no emoji font (install fonts-noto-color-emoji)";
    // Several of these join a number of code points into one emoji, through a skin tone, U+200D
    // joiners or a keycap mark. Measuring them one code point at a time could give a different
    // width from the drawn piece.
    for (const char* s : {"Gift \U0001F381 x2", "\U0001F44D\U0001F3FD ok", "\U0001F468\u200D\U0001F469\u200D\U0001F467",
                          "1\uFE0F\u20E3 \u4F60\u597D \U0001F525"}) {
        SCOPED_TRACE(s);
        for (int size : {18, 64}) {
            const frontend::TextStyle style{size, false, false};
            const frontend::TextPiece* piece = text.Get(s, style);
            ASSERT_NE(piece, nullptr);
            EXPECT_EQ(text.Measure(s, style), piece->width);
            EXPECT_EQ(piece->height, text.LineHeight(style)) << "emoji scaled to the line";
        }
    }
}

// The text cache keeps one face and resizes it per style: after many sizes and styles it measures
// as a cache that only ever saw one.
TEST(TextCache, ResizedFaceMeasuresAsAFreshOne) {
    frontend::TextCache used;
    if (!used.Init()) GTEST_SKIP() << "no font installed";
    const frontend::TextStyle styles[] = {{18, false, false}, {64, true, false}, {31, false, true}, {90, true, true}};
    const char* texts[] = {"Level 12", "\u4F60\u597D", "Işık \U0001F381"};
    // Runs the face through all four styles first, ending at 90 pixels, so the comparison below
    // has to bring it back to 18. The warm-up strings differ from the compared ones.
    for (const auto& st : styles)
        for (const char* t : {"warm", "up \U0001F525"}) used.Measure(t, st);
    for (const auto& st : styles) {
        // A new cache for each style has never been resized from another one, which makes it the
        // reference.
        frontend::TextCache fresh;
        ASSERT_TRUE(fresh.Init());
        for (const char* t : texts) {
            SCOPED_TRACE(std::string(t) + " at " + std::to_string(st.pixelSize));
            EXPECT_EQ(used.Measure(t, st), fresh.Measure(t, st));
            EXPECT_EQ(used.LineHeight(st), fresh.LineHeight(st));
        }
    }
    // Guards against both caches agreeing merely because the line height ignores the size.
    EXPECT_LT(used.LineHeight({18, false, false}), used.LineHeight({64, false, false}));
}

TEST(Png, EncodesAndDecodesTheSamePixels) {
    frontend::ImageRGBA img;
    img.width = 7;
    img.height = 3;
    // The channels follow different patterns, so swapped ones would show; the last pixel, i = 20,
    // is 220, 235, 7, 60. The first has alpha 0 and must still keep its colour.
    for (int i = 0; i < 7 * 3; ++i) img.pixels.insert(img.pixels.end(), {std::uint8_t(i * 11), std::uint8_t(255 - i), 7, std::uint8_t(i * 3)});
    frontend::ImageRGBA back;
    ASSERT_TRUE(frontend::DecodePng(frontend::EncodePng(img), back));
    EXPECT_EQ(back.width, 7);
    EXPECT_EQ(back.height, 3);
    EXPECT_EQ(back.pixels, img.pixels);
    // Three bytes are shorter than the eight-byte PNG signature, so decoding has to report
    // failure.
    EXPECT_FALSE(frontend::DecodePng({1, 2, 3}, back));
}
