#pragma once
// Text for the renderer. Each distinct piece of text (one line of one style) is shaped and drawn
// once by SDL_ttf (HarfBuzz shaping, so joined and reordered scripts come out right) and kept in
// shared atlas pages; a frame then draws textured quads from the pages. Pieces unused for a while
// make way when the pages fill up. Characters the text font lacks (emoji) are drawn with an emoji
// font when one is installed, scaled to the text's line height when it only has fixed sizes.
#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace frontend {

struct TextStyle {
    int pixelSize = 16;
    bool bold = false;
    bool italic = false;
    auto operator<=>(const TextStyle&) const = default;
};

struct TextPiece {
    unsigned texture = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    int width = 0, height = 0;  // pixels of the drawn piece
};

class TextCache {
public:
    TextCache() = default;
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Opens the font: IRONVALE_FONT, else a CJK-capable system font, else any TrueType font found.
    bool Init();
    bool ready() const { return !fontPath_.empty(); }
    const std::string& fontPath() const { return fontPath_; }
    // The font for characters the text font lacks; empty when none is installed.
    const std::string& emojiFontPath() const { return emojiPath_; }

    // Width in pixels of the shaped text.
    int Measure(const std::string& utf8, const TextStyle& style);
    int LineHeight(const TextStyle& style);
    // The piece for this text, drawn into an atlas page when new; null when it cannot be drawn.
    const TextPiece* Get(const std::string& utf8, const TextStyle& style);
    // Called once a frame: ages the pieces.
    void NextFrame() { ++frame_; }
    // Frees the GL textures (the context must be current).
    void ReleaseGL();

    static std::string FindFont();
    static std::string FindEmojiFont();

private:
    struct Page {
        unsigned texture = 0;
        int shelfX = 0, shelfY = 0, shelfH = 0;
    };
    struct Entry {
        TextPiece piece;
        int page = 0;
        std::uint64_t lastUsed = 0;
    };
    // A stretch of text drawn with one font.
    struct Run {
        std::string text;
        bool emoji = false;
    };
    // The face set to this style; valid until the next call with another style.
    TTF_Font* Font(const TextStyle& style);
    TTF_Font* EmojiFont(const TextStyle& style);
    std::vector<Run> Split(const std::string& utf8, TTF_Font* text, TTF_Font* emoji) const;
    // Emoji font pixels per drawn pixel: below 1 when its only size is taller than the text's.
    static float EmojiScale(TTF_Font* text, TTF_Font* emoji);
    // The text drawn white on clear, RGBA32; null when nothing can be drawn.
    SDL_Surface* Draw(const std::string& utf8, const TextStyle& style);
    bool Place(int w, int h, int& page, int& x, int& y);
    void ClearPage(int page);

    std::string fontPath_;
    std::string emojiPath_;
    // One face each, resized per style: every open face holds its own copy of the font's tables.
    TTF_Font* font_ = nullptr;
    TextStyle fontStyle_;
    TTF_Font* emojiFont_ = nullptr;
    int emojiSize_ = 0;
    bool emojiFixed_ = false;  // a bitmap font: one size whatever is asked
    std::map<std::tuple<std::string, TextStyle>, Entry> entries_;
    std::map<std::tuple<std::string, TextStyle>, int> widths_;
    std::map<TextStyle, int> lineHeights_;
    std::vector<Page> pages_;
    std::uint64_t frame_ = 0;
    bool ttfInit_ = false;
};

}  // namespace frontend
