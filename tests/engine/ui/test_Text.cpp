/*
 * Tests how a text component splits markup into styled runs and how it measures and sizes its
 * glyphs. Runs are flattened into a string so that one comparison covers text, colour, size and
 * style. The expected sizes rest on glyphs of 0.5 em, wide glyphs of 1 em and lines of 1.2 em.
 */
#include "UITestUtil.h"

using namespace engine;

namespace {
std::string Describe(const std::vector<TextRun>& runs) {
    std::string s;
    for (const auto& r : runs) {
        // A sprite run prints its sprite name in place of text. Colour channels are scaled from
        // 0..1 to 0..255.
        s += "[" + (r.sprite.empty() ? r.text : "sprite:" + r.sprite);
        s += " " + std::to_string(static_cast<int>(std::lround(r.color.r * 255))) + "," +
             std::to_string(static_cast<int>(std::lround(r.color.g * 255))) + "," +
             std::to_string(static_cast<int>(std::lround(r.color.b * 255)));
        s += " s" + std::to_string(static_cast<int>(r.size));
        if (r.bold) s += " b";
        if (r.italic) s += " i";
        s += "]";
    }
    return s;
}
}  // namespace

TEST_F(UITest, RichTextRuns) {
    struct Case {
        const char* text;
        const char* runs;
        const char* plain;
    };
    // Closing a tag returns to the enclosing style, as the second "r" in red shows. A percentage
    // is taken of the base size, so 50% of 40 is 20. Unknown tags and colours stay as literal
    // text, and a sprite adds nothing to the plain text.
    const Case cases[] = {
        {"plain", "[plain 255,255,255 s40]", "plain"},
        {"a <b>bold</b> c", "[a  255,255,255 s40][bold 255,255,255 s40 b][ c 255,255,255 s40]", "a bold c"},
        {"<color=#FF8000>x</color>y", "[x 255,128,0 s40][y 255,255,255 s40]", "xy"},
        {"<color=red>r<color=#00ff00>g</color>r</color>", "[r 255,0,0 s40][g 0,255,0 s40][r 255,0,0 s40]", "rgr"},
        {"<size=20>small</size><size=50%>half</size>", "[small 255,255,255 s20][half 255,255,255 s20]", "smallhalf"},
        {"<b><i>bi</i></b>", "[bi 255,255,255 s40 b i]", "bi"},
        {"1 < 2 <unknown> <color=nope>", "[1 < 2 <unknown> <color=nope> 255,255,255 s40]", "1 < 2 <unknown> <color=nope>"},
        {"<sprite=\"icon_ads\" name=\"icon_ads\">Get", "[sprite:icon_ads 255,255,255 s40][Get 255,255,255 s40]", "Get"},
        {"金币 <color=yellow>+5</color>", "[金币  255,255,255 s40][+5 255,255,0 s40]", "金币 +5"},
    };
    Canvas* canvas = MakeCanvas("C");
    auto* text = MakeRect(canvas, "t", {0, 0}, {400, 100}, false)->gameObject()->AddComponent<Text>();
    text->fontSize = 40;
    for (const Case& c : cases) {
        text->SetText(c.text);
        EXPECT_EQ(Describe(text->Runs()), c.runs) << c.text;
        EXPECT_EQ(text->PlainText(), c.plain) << c.text;
    }
    text->richText = false;
    text->SetText("<b>x</b>");
    EXPECT_EQ(text->PlainText(), "<b>x</b>");
}

TEST_F(UITest, TextMeasureAndShrinkToFit) {
    Canvas* canvas = MakeCanvas("C");
    RectTransform* rt = MakeRect(canvas, "t", {0, 0}, {200, 60}, false);
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->fontSize = 40;
    text->SetText("abcd");
    EXPECT_FLOAT_EQ(text->preferredWidth(), 80);
    text->SetText("汉字");
    EXPECT_FLOAT_EQ(text->preferredWidth(), 80) << "wide glyphs are 1 em";
    text->SetText("aaaa bbbb");
    // A width of 0 means no wrapping. At 100, "aaaa" takes 80 and the second word no longer fits,
    // which makes two lines of 48.
    EXPECT_FLOAT_EQ(text->Measure(40, 0).y, 48);
    EXPECT_FLOAT_EQ(text->Measure(40, 100).y, 96) << "wraps at the space";

    struct Case {
        const char* text;
        float expected;
    };
    // The box is 200 x 60. At size 26 the 20 glyphs would still need two lines, 62.4 high, so 25
    // is the largest whole size that fits. Empty text is limited by the height alone.
    const Case cases[] = {
        {"ab", 50},               // 1 line: 60 / 1.2 caps it at 50
        {"abcdefghij", 40},       // 10 glyphs in 200 px
        {"abcdefghijklmnopqrst", 25},  // two lines of 16 + 4 glyphs at 25 px are 60 px high
        {"", 50},
    };
    text->enableAutoSizing = true;
    text->fontSizeMin = 10;
    text->fontSizeMax = 72;
    for (const Case& c : cases) {
        text->SetText(c.text);
        EXPECT_FLOAT_EQ(text->resolvedFontSize(), c.expected) << c.text;
    }
    // At size 10 a line holds 40 glyphs, so 400 need ten lines, 120 high. The text overflows the
    // box, and the size still stops at the minimum.
    text->SetText(std::string(400, 'x'));
    EXPECT_FLOAT_EQ(text->resolvedFontSize(), 10) << "never below the minimum";
}
