/*
 * Computes final graphic colours, parses rich text into styled runs and estimates text size from
 * fixed glyph widths. Parsing is lazy: SetText marks the cache stale, and Parse rebuilds runs_
 * when the runs are next needed. Cached runs hold placeholders for the component's own colour and
 * size, so changing those needs no new parse; Runs fills them in on a copy, while Measure resolves
 * sizes as it goes. Preferred sizes and auto-sizing are both built on Measure.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "engine/ui/Canvas.h"

namespace engine {

// ---- Graphic -----------------------------------------------------------------------------------

RectTransform* Graphic::rectTransform() const { return gameObject()->GetComponent<RectTransform>(); }

void Graphic::CrossFadeColor(Color target, float, bool, bool useAlpha) {
    // Transitions are instant headless; nothing draws the frames between.
    tint_ = useAlpha ? target : Color(target.r, target.g, target.b, tint_.a);
}
void Graphic::CrossFadeAlpha(float alpha, float, bool) { tint_.a = alpha; }

Color Graphic::FinalColor() const {
    // The groups are resolved on each call, so changes to them show at once. Colour alpha 0.8,
    // tint alpha 0.5 and group alpha 0.5 give 0.2.
    const float groupAlpha = ResolveGroups(gameObject()).alpha;
    return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a * groupAlpha};
}

// ---- UTF-8 -------------------------------------------------------------------------------------

namespace detail {
std::vector<char32_t> DecodeUtf8(const std::string& s) {
    std::vector<char32_t> out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The high bits of the lead byte give the sequence length: 0xE2 >> 4 is 14, so three
        // bytes. A stray continuation byte such as 0x80 matches no case and gives 0.
        int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + static_cast<std::size_t>(n) > s.size()) {  // broken byte: show a replacement
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
        // Each following byte adds its low six bits. For E2 82 AC, cp goes from 0x2 to 0x82 to
        // 0x20AC.
        for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
        out.push_back(cp);
        i += static_cast<std::size_t>(n);
    }
    return out;
}
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // The reverse of the decoding: 0x20AC is split into 2, 2 and 0x2C, which become E2, 82 and
        // AC.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}
}  // namespace detail

// ---- rich text ---------------------------------------------------------------------------------

namespace {

bool ParseColor(std::string v, Color& out) {
    if (!v.empty() && (v.front() == '"' || v.front() == '\'')) v = v.substr(1);
    if (!v.empty() && (v.back() == '"' || v.back() == '\'')) v.pop_back();
    if (!v.empty() && v[0] == '#') {
        const std::string hex = v.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return false;
        // Digits are checked first because strtol would stop at a bad character and return a
        // partial value as if nothing were wrong.
        for (char ch : hex)
            if (!std::isxdigit(static_cast<unsigned char>(ch))) return false;
        // Reads two hex digits as a fraction of 255, so "80" becomes 128 / 255, about 0.502.
        auto byte = [&](std::size_t i) { return static_cast<float>(std::strtol(hex.substr(i, 2).c_str(), nullptr, 16)) / 255.0f; };
        out = {byte(0), byte(2), byte(4), hex.size() == 8 ? byte(6) : 1.0f};
        return true;
    }
    std::transform(v.begin(), v.end(), v.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    struct Named {
        const char* name;
        Color c;
    };
    static const Named names[] = {
        {"red", {1, 0, 0, 1}},          {"green", {0, 0.5f, 0, 1}},        {"blue", {0, 0, 1, 1}},
        {"white", {1, 1, 1, 1}},        {"black", {0, 0, 0, 1}},           {"yellow", {1, 1, 0, 1}},
        {"cyan", {0, 1, 1, 1}},         {"magenta", {1, 0, 1, 1}},         {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"orange", {1, 0.65f, 0, 1}},     {"purple", {0.5f, 0, 0.5f, 1}},
        {"lime", {0, 1, 0, 1}},         {"brown", {0.65f, 0.16f, 0.16f, 1}}, {"silver", {0.75f, 0.75f, 0.75f, 1}},
    };
    for (const auto& n : names)
        if (v == n.name) {
            out = n.c;
            return true;
        }
    // A failed parse makes ParseRich keep the whole tag as visible text.
    return false;
}

struct Style {
    Color color;
    float size;
    bool bold;
    bool italic;
};

}  // namespace

// Collects characters in pending and cuts a run whenever a tag changes the style. Open colours and
// sizes are stacks with the base value at the bottom, while bold and italic are nesting counters.
// A tag that is not recognised stays in the text as written.
std::vector<TextRun> Text::ParseRich(const std::string& text, Color baseColor, float baseSize, bool baseBold) {
    std::vector<TextRun> runs;
    std::vector<Color> colors{baseColor};
    std::vector<float> sizes{baseSize};
    int bold = baseBold ? 1 : 0, italic = 0;
    std::string pending;
    // Stamps the pending text with the current style, so it has to run before a tag changes that
    // style.
    auto flush = [&] {
        if (pending.empty()) return;
        TextRun r{pending, colors.back(), sizes.back(), bold > 0, italic > 0, {}};
        // Text whose style did not really change joins the previous run: "a<b></b>b" gives one
        // run, "ab". A sprite run is never extended.
        if (!runs.empty() && runs.back().sprite.empty() && runs.back().color == r.color && runs.back().size == r.size &&
            runs.back().bold == r.bold && runs.back().italic == r.italic) {
            runs.back().text += pending;
        } else {
            runs.push_back(std::move(r));
        }
        pending.clear();
    };
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            const std::size_t close = text.find('>', i + 1);
            if (close != std::string::npos) {
                const std::string tag = text.substr(i + 1, close - i - 1);
                bool known = true;
                Color c;
                if (tag == "b") {
                    flush();
                    ++bold;
                } else if (tag == "/b") {
                    flush();
                    // The floor keeps surplus closing tags from switching off bold that came from
                    // the base style.
                    bold = std::max(baseBold ? 1 : 0, bold - 1);
                } else if (tag == "i") {
                    flush();
                    ++italic;
                } else if (tag == "/i") {
                    flush();
                    italic = std::max(0, italic - 1);
                } else if (tag.rfind("color=", 0) == 0 && ParseColor(tag.substr(6), c)) {
                    flush();
                    colors.push_back(c);
                } else if (tag == "/color") {
                    flush();
                    // The base entry is never popped, since flush reads back() and needs at least
                    // one element.
                    if (colors.size() > 1) colors.pop_back();
                } else if (tag.rfind("size=", 0) == 0) {
                    char* end = nullptr;
                    const std::string v = tag.substr(5);
                    // strtof leaves end at the first character it did not use, which is how a
                    // trailing % is noticed. With a base of 0, "150%" is stored as -1.5 and later
                    // read as 1.5 times fontSize.
                    const float n = std::strtof(v.c_str(), &end);
                    if (end == v.c_str() || n <= 0) {
                        known = false;
                    } else {
                        flush();
                        // A percentage of an unresolved base is kept negative and resolved on read.
                        sizes.push_back(*end == '%' ? (baseSize > 0 ? baseSize * n / 100.0f : -n / 100.0f) : n);
                    }
                } else if (tag == "/size") {
                    flush();
                    if (sizes.size() > 1) sizes.pop_back();
                } else if (tag.rfind("sprite", 0) == 0) {
                    flush();
                    std::string name;
                    std::size_t q = tag.find("name=");
                    // Accepts both "sprite=coin", where the name starts at index 7, and the name=
                    // form. Quotes are dropped and a space ends the name, so a value of "coin"
                    // followed by other attributes gives just coin.
                    std::string v = q != std::string::npos ? tag.substr(q + 5) : (tag.size() > 7 ? tag.substr(7) : "");
                    for (char ch : v) {
                        if (ch == '"' || ch == '\'') continue;
                        if (ch == ' ') break;
                        name += ch;
                    }
                    // A sprite becomes a run of its own with empty text, carrying the colour and
                    // size in force at that point.
                    runs.push_back(TextRun{{}, colors.back(), sizes.back(), bold > 0, italic > 0, name});
                } else {
                    known = false;
                }
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // Reached by ordinary characters, by a '<' with no closing '>' and by unknown tags, which
        // are then copied one character at a time.
        pending += text[i];
        ++i;
    }
    flush();
    return runs;
}

void Text::SetText(std::string utf8) {
    // Setting the same text again neither discards the parsed runs nor signals a UI change.
    if (utf8 == text_) return;
    text_ = std::move(utf8);
    parsed_ = false;
    detail::BumpUIInputs();
}

void Text::Parse() const {
    // richText can be switched without going through SetText, so the mode used for the last parse
    // is compared as well.
    if (parsed_ && parsedRich_ == richText) return;
    // Unresolved: alpha -1 and size 0 stand for the text's own colour and size.
    if (richText) {
        runs_ = ParseRich(text_, Color(0, 0, 0, -1), 0, false);
    } else {
        runs_.clear();
        if (!text_.empty()) runs_.push_back(TextRun{text_, Color(0, 0, 0, -1), 0, false, false, {}});
    }
    parsed_ = true;
    parsedRich_ = richText;
}

std::vector<TextRun> Text::Runs() const {
    Parse();
    // Works on a copy so that runs_ keeps its placeholders and later changes of colour or font
    // size still take effect.
    std::vector<TextRun> out = runs_;
    for (auto& r : out) {
        // Parsed colours have an alpha from 0 to 1, so none can be mistaken for the -1
        // placeholder.
        if (r.color == Color(0, 0, 0, -1)) r.color = color();
        if (r.size == 0) r.size = fontSize;
        else if (r.size < 0) r.size = -r.size * fontSize;
        r.bold = r.bold || bold;
        r.italic = r.italic || italic;
    }
    return out;
}

std::string Text::PlainText() const {
    Parse();
    std::string s;
    // Tags were removed by the parse and sprite runs have empty text, so neither adds characters.
    for (const auto& r : runs_) s += r.text;
    return s;
}

float Text::GlyphEm(char32_t cp) {
    if (cp == '\n') return 0;
    // Code points in these ranges count as a full em and the rest as half an em; no font metrics
    // are consulted.
    const bool wide = (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) || (cp >= 0xAC00 && cp <= 0xD7A3) ||
                      (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
                      (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x1F300 && cp <= 0x1FAFF) || (cp >= 0x20000 && cp <= 0x3FFFD);
    return wide ? 1.0f : 0.5f;
}

Vector2 Text::Measure(float size, float maxWidth) const {
    Parse();
    // Explicit tag sizes are scaled along with the base. Measuring a 20-unit text at 30 gives a
    // scale of 1.5, so a run tagged size=40 is measured at 60.
    const float scale = fontSize > 0 ? size / fontSize : 1.0f;
    float width = 0, height = 0;
    float lineW = 0, lineH = 0;
    float wordW = 0;  // width of the current word, so a wrap moves whole words
    float wordH = 0;
    const float baseLine = size * 1.2f * lineSpacing;
    auto endLine = [&] {
        width = std::max(width, lineW);
        // A line is at least as high as the base size requires, so blank lines and lines of small
        // text keep normal spacing.
        height += std::max(lineH, baseLine);
        lineW = lineH = 0;
    };
    for (const auto& r : runs_) {
        const float runSize = (r.size == 0 ? fontSize : r.size < 0 ? -r.size * fontSize : r.size) * scale;
        const float boldK = (r.bold || bold) ? 1.05f : 1.0f;
        const float lh = runSize * 1.2f * lineSpacing;
        if (!r.sprite.empty()) {
            // A sprite is one em wide and ends the current word, so a later wrap does not carry it
            // down.
            lineW += runSize;
            lineH = std::max(lineH, lh);
            wordW = wordH = 0;
            continue;
        }
        for (char32_t cp : detail::DecodeUtf8(r.text)) {
            if (cp == '\n') {
                endLine();
                wordW = wordH = 0;
                continue;
            }
            const float w = GlyphEm(cp) * runSize * boldK;
            const bool space = cp == ' ';
            const bool wide = GlyphEm(cp) >= 1.0f;
            // A space never causes a wrap, and an empty line accepts any glyph, so one wider than
            // maxWidth is still placed. The small tolerance absorbs rounding. A maxWidth of 0
            // turns wrapping off.
            if (maxWidth > 0 && lineW + w > maxWidth + 1e-3f && lineW > 0 && !space) {
                // Carry the word to the next line when it started after a break; wide glyphs break anywhere.
                const float carry = (!wide && wordW < lineW) ? wordW : 0;
                // With size 20, width 50 and normal spacing, "abc def" overflows at the e: the
                // line is 50 wide and the word so far, d, is 10. The first line ends at 40 and d
                // moves down, giving 40 by 48 in total. A word that fills the whole line has no
                // carry and is split in place.
                lineW -= carry;
                const float carryH = carry > 0 ? wordH : 0;
                endLine();
                lineW = carry;
                lineH = carryH;
            }
            lineW += w;
            lineH = std::max(lineH, lh);
            if (space || wide) {
                wordW = wordH = 0;
            } else {
                wordW += w;
                wordH = std::max(wordH, lh);
            }
        }
    }
    // Closes the last line. Empty text still gets one base line of height, while a trailing
    // newline adds no further line.
    if (lineW > 0 || lineH > 0 || height == 0) endLine();
    return {width, height};
}

float Text::preferredWidth() const { return Measure(fontSize, 0).x; }

float Text::preferredHeight() const {
    const RectTransform* rt = rectTransform();
    // Wrapping uses the rect's current width, so that width must be settled before the height is
    // asked for. Without wrapping, 0 means unlimited.
    const float w = (rt && horizontalOverflow == HorizontalOverflow::Wrap) ? rt->rect().width : 0;
    return Measure(fontSize, w).y;
}

float Text::resolvedFontSize() const {
    if (!enableAutoSizing) return fontSize;
    const RectTransform* rt = rectTransform();
    if (!rt) return fontSize;
    const Rect r = rt->rect();
    const bool wrap = horizontalOverflow == HorizontalOverflow::Wrap;
    auto fits = [&](float s) {
        const Vector2 m = Measure(s, wrap ? r.width : 0);
        return m.x <= r.width + 1e-3f && m.y <= r.height + 1e-3f;
    };
    // Only whole sizes are tried. A range such as 20.2 to 20.8 contains none, so lo is 21, hi is
    // 20 and the minimum is returned.
    int lo = static_cast<int>(std::ceil(fontSizeMin)), hi = static_cast<int>(std::floor(fontSizeMax));
    if (hi < lo) return fontSizeMin;
    // The smallest size is the answer even when it overflows. Past this point lo is known to fit,
    // and the search keeps that true.
    if (!fits(static_cast<float>(lo))) return static_cast<float>(lo);
    while (lo < hi) {  // largest size that fits
        // Rounding up guarantees progress: with lo 20 and hi 21, mid is 21. Rounding down would
        // give 20 again and the loop would never end.
        const int mid = (lo + hi + 1) / 2;
        if (fits(static_cast<float>(mid))) lo = mid;
        else hi = mid - 1;
    }
    return static_cast<float>(lo);
}

}  // namespace engine
