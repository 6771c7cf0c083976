#pragma once
// Drawn UI elements: the Graphic base, Image and Text. Headless they are plain data; the text
// measure (0.5 em per Latin glyph, 1 em per wide CJK glyph, 1.2 em lines) is what shrink-to-fit
// and preferred sizes use.
#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"

namespace engine {

namespace detail {
struct UISystem;
}

class Graphic : public UIBehaviour {
public:
    Color color() const { return color_; }
    virtual void SetColor(Color c) { color_ = c; }
    bool raycastTarget = true;

    // The tint a selectable's transition applies (multiplies color when drawn).
    Color tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    // color x tint x canvas-group alpha: what a renderer draws.
    Color FinalColor() const;

    RectTransform* rectTransform() const;

protected:
    enum class Kind : std::uint8_t { Plain, Image, Text };
    explicit Graphic(Kind kind = Kind::Plain) : kind_(kind) {}

private:
    friend struct detail::UISystem;  // reads the kind to watch the right fields without a cast
    Color color_ = Color::White();
    Color tint_ = Color::White();
    Kind kind_;
};

class Image final : public Graphic {
public:
    Image() : Graphic(Kind::Image) {}
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    std::string sprite;  // a sprite name; empty draws a plain rectangle
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool fillCenter = true;
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float v) { fillAmount_ = Mathf::Clamp01(v); }

private:
    float fillAmount_ = 1.0f;
};

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// One styled piece of a rich text.
struct TextRun {
    std::string text;
    Color color;
    float size = 0;
    bool bold = false;
    bool italic = false;
    std::string sprite;  // an inline sprite tag; text is empty then
    bool operator==(const TextRun&) const = default;
};

class Text final : public Graphic {
public:
    Text() : Graphic(Kind::Text) {}
    enum class HorizontalOverflow { Wrap, Overflow };
    enum class VerticalOverflow { Truncate, Overflow };

    const std::string& text() const { return text_; }
    void SetText(std::string utf8);

    float fontSize = 36;
    bool bold = false;
    bool italic = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    float lineSpacing = 1.0f;
    HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
    VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;
    // Shrink-to-fit: the largest whole size in [fontSizeMin, fontSizeMax] whose text fits the rect.
    bool enableAutoSizing = false;
    float fontSizeMin = 10;
    float fontSizeMax = 72;

    // Styled runs (tags <b>, <i>, <color=#RRGGBB[AA]>, <color=name>, <size=N>, <sprite=name>);
    // colour and size resolved against this text's own.
    std::vector<TextRun> Runs() const;
    // The text without tags.
    std::string PlainText() const;
    // The size the text is drawn at (fontSize unless auto-sizing picked another).
    float resolvedFontSize() const;
    // Unwrapped width and wrapped height at the font size.
    float preferredWidth() const;
    float preferredHeight() const;
    // Measured size of the text at a size, wrapping to maxWidth (<= 0: no wrapping).
    Vector2 Measure(float size, float maxWidth) const;

    // Width of one codepoint in em.
    static float GlyphEm(char32_t cp);
    static std::vector<TextRun> ParseRich(const std::string& text, Color baseColor, float baseSize, bool baseBold);

private:
    void Parse() const;
    std::string text_;
    mutable std::vector<TextRun> runs_;  // colour/size unresolved: size 0 and alpha -1 mean "base"
    mutable bool parsed_ = false;
    mutable bool parsedRich_ = true;
};

namespace detail {
std::vector<char32_t> DecodeUtf8(const std::string& s);
void AppendUtf8(std::string& out, char32_t cp);
}  // namespace detail

}  // namespace engine
