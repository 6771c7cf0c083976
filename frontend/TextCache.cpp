/*
 * Turns strings into textured rectangles in a few shared atlas pages and remembers them by text
 * and style. Init picks the font files and has to succeed before anything can be drawn or
 * measured; the faces themselves are opened on first use and resized from then on. Get looks a
 * piece up or sends it through Draw, which splits it into text and emoji runs, then Place, which
 * finds room, and uploads the pixels. Measure repeats Draw's splitting and scaling so that widths
 * agree with what is drawn. The frame counter decides which page may be emptied when all are full.
 */
#include "frontend/TextCache.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <filesystem>

#include "engine/Debug.h"
#include "frontend/GL.h"

namespace frontend {

namespace {

constexpr int kPageSize = 1024;
// Four RGBA pages of 1024 by 1024 take 16 MB of texture memory at most.
constexpr int kMaxPages = 4;
// The gap to the right of and below a piece keeps linear filtering from picking up its neighbour.
constexpr int kPad = 1;

bool HasHan(const std::string& s) {
    // Han and kana sit in U+2E80..U+9FFF, U+F900..U+FAFF: lead bytes E2 BA.. to E9, and EF A4..AB.
    for (std::size_t i = 0; i + 2 < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0xE3 && c <= 0xE9) return true;
    }
    return false;
}

// Next code point of s from i (advancing i); U+FFFD for a broken sequence.
char32_t NextCodePoint(const std::string& s, std::size_t& i) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    // The lead byte gives the length; 0 marks a byte that cannot start a sequence, such as a stray
    // continuation byte.
    const int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
        // Stepping one byte even on broken input guarantees that a caller's loop ends, and lets
        // decoding pick up again at the next valid lead byte.
        ++i;
        return 0xFFFD;
    }
    // Keeps the payload bits of the lead byte. For E4 B8 AD the length is 3 and the mask 0x0F, so
    // cp goes 0x4, 0x138, 0x4E2D.
    char32_t cp = len == 1 ? c : c & (0x7F >> len);
    for (int k = 1; k < len; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    i += len;
    return cp;
}

// Parts of an emoji sequence that belong with the character before them: joiner, variation
// selectors, skin tones, keycap, tags.
bool JoinsPrevious(char32_t cp) {
    return cp == 0x200D || cp == 0xFE0E || cp == 0xFE0F || (cp >= 0x1F3FB && cp <= 0x1F3FF) || cp == 0x20E3 ||
           (cp >= 0xE0020 && cp <= 0xE007F);
}

}  // namespace

// The faces must be closed before TTF_Quit. The page textures are not freed here, so ReleaseGL has
// to be called earlier, while the context is still current.
TextCache::~TextCache() {
    if (font_) TTF_CloseFont(font_);
    if (emojiFont_) TTF_CloseFont(emojiFont_);
    if (ttfInit_) TTF_Quit();
}

std::string TextCache::FindFont() {
    namespace fs = std::filesystem;
    std::error_code ec;
    // An empty variable counts as unset, and a path that is no file only logs a warning before the
    // search goes on.
    if (const char* env = std::getenv("IRONVALE_FONT"); env && *env) {
        if (fs::is_regular_file(env, ec)) return env;
        engine::Debug::LogWarning(std::string("IRONVALE_FONT is not a file: ") + env);
    }
    // Fonts that cover Latin, Turkish and Chinese first; then anything usable.
    static const char* kKnown[] = {
        "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
        "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
        "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    };
    for (const char* p : kKnown)
        if (fs::is_regular_file(p, ec)) return p;
    std::string fallback;
    for (const char* root : {"/usr/share/fonts", "/usr/local/share/fonts"}) {
        if (!fs::is_directory(root, ec)) continue;
        for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator(); it.increment(ec)) {
            // The error_code forms do not throw; a failed step ends the walk of this root and the
            // next root is still tried.
            if (ec) break;
            const std::string name = it->path().filename().string();
            std::string lower = name;
            std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
            const bool ttf = lower.ends_with(".ttf") || lower.ends_with(".ttc") || lower.ends_with(".otf");
            if (!ttf) continue;
            if (lower.find("microhei") != std::string::npos || lower.find("cjk") != std::string::npos ||
                lower.find("fallback") != std::string::npos)
                return it->path().string();
            // Remembers the first font met in either root, used only if no name with a better hint
            // turns up. Directory order is unspecified, so the choice can differ between machines.
            if (fallback.empty()) fallback = it->path().string();
        }
    }
    return fallback;
}

// Unlike FindFont this never settles for an arbitrary font: an empty result means that everything
// is drawn with the text font.
std::string TextCache::FindEmojiFont() {
    namespace fs = std::filesystem;
    std::error_code ec;
    static const char* kKnown[] = {
        "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf",
        "/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf",
        "/usr/share/fonts/truetype/ancient-scripts/Symbola.ttf",
    };
    for (const char* p : kKnown)
        if (fs::is_regular_file(p, ec)) return p;
    for (const char* root : {"/usr/share/fonts", "/usr/local/share/fonts"}) {
        if (!fs::is_directory(root, ec)) continue;
        for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (ec) break;
            std::string lower = it->path().filename().string();
            std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
            const bool ttf = lower.ends_with(".ttf") || lower.ends_with(".otf");
            if (ttf && (lower.find("emoji") != std::string::npos || lower.find("symbola") != std::string::npos))
                return it->path().string();
        }
    }
    return {};
}

bool TextCache::Init() {
    // After a failure the path is still empty, so Init can be called again; ttfInit_ then keeps
    // TTF_Init from being run a second time.
    if (ready()) return true;
    if (!ttfInit_) {
        if (TTF_Init() != 0) {
            engine::Debug::LogWarning(std::string("text: TTF_Init failed: ") + TTF_GetError());
            return false;
        }
        ttfInit_ = true;
    }
    std::string path = FindFont();
    if (path.empty()) {
        engine::Debug::LogWarning("text: no font found (install fonts-wqy-microhei or set IRONVALE_FONT)");
        return false;
    }
    // Opened only to prove that the file is usable. The path is stored after this check, because a
    // stored path is what makes ready() true.
    TTF_Font* probe = TTF_OpenFont(path.c_str(), 16);
    if (!probe) {
        engine::Debug::LogWarning("text: cannot open font " + path + ": " + TTF_GetError());
        return false;
    }
    TTF_CloseFont(probe);
    fontPath_ = path;
    // Emoji are optional: without a font for them they show as the text font's boxes.
    emojiPath_ = FindEmojiFont();
    if (emojiPath_.empty()) {
        engine::Debug::Log("text: no emoji font found (install fonts-noto-color-emoji)");
    } else {
        TTF_Font* small = TTF_OpenFont(emojiPath_.c_str(), 16);
        // Stays null when the small size failed too, so the one test below covers both.
        TTF_Font* large = small ? TTF_OpenFont(emojiPath_.c_str(), 64) : nullptr;
        if (!large) {
            engine::Debug::LogWarning("text: cannot open emoji font " + emojiPath_ + ": " + TTF_GetError());
            emojiPath_.clear();
        } else {
            // A scalable font is taller at 64 than at 16; equal heights mean that the size request
            // has no effect.
            emojiFixed_ = TTF_FontHeight(small) == TTF_FontHeight(large);
        }
        if (small) TTF_CloseFont(small);
        if (large) TTF_CloseFont(large);
    }
    return true;
}

TTF_Font* TextCache::EmojiFont(const TextStyle& style) {
    if (emojiPath_.empty()) return nullptr;
    // A fixed-size font gets one constant size, so it is never resized when the style changes.
    const int size = emojiFixed_ ? 16 : std::clamp(style.pixelSize, 4, 512);
    if (!emojiFont_) {
        emojiFont_ = TTF_OpenFont(emojiPath_.c_str(), size);
        // If resizing fails, emojiSize_ keeps the old value, the face is returned at its old size
        // and the next call tries again.
        emojiSize_ = size;
    } else if (size != emojiSize_ && TTF_SetFontSize(emojiFont_, size) == 0) {
        emojiSize_ = size;
    }
    return emojiFont_;
}

// Groups neighbouring characters that use the same font. With an emoji font present, "Hi" followed
// by an emoji the text font lacks gives two runs, and a skin tone after that emoji joins the
// second.
std::vector<TextCache::Run> TextCache::Split(const std::string& utf8, TTF_Font* text, TTF_Font* emoji) const {
    std::vector<Run> runs;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t start = i;
        const char32_t cp = NextCodePoint(utf8, i);
        bool useEmoji = false;
        if (!runs.empty() && JoinsPrevious(cp)) useEmoji = runs.back().emoji;
        else useEmoji = emoji && cp >= 0x80 && !TTF_GlyphIsProvided32(text, cp) && TTF_GlyphIsProvided32(emoji, cp);
        if (runs.empty() || runs.back().emoji != useEmoji) runs.push_back({{}, useEmoji});
        // Copies the original bytes, not the decoded value, so broken sequences reach SDL_ttf
        // unchanged.
        runs.back().text.append(utf8, start, i - start);
    }
    return runs;
}

float TextCache::EmojiScale(TTF_Font* text, TTF_Font* emoji) {
    const int th = TTF_FontHeight(text), eh = TTF_FontHeight(emoji);
    // Shrinks only when the emoji font is more than a quarter taller. With a text height of 20, an
    // emoji height of 25 stays at 1, while 100 gives 0.2.
    return eh * 4 > th * 5 && eh > 0 ? static_cast<float>(th) / static_cast<float>(eh) : 1.0f;
}

// The caller owns the returned surface and has to free it.
SDL_Surface* TextCache::Draw(const std::string& utf8, const TextStyle& style) {
    TTF_Font* f = Font(style);
    if (!f) return nullptr;
    TTF_Font* e = EmojiFont(style);
    const std::vector<Run> runs = e ? Split(utf8, f, e) : std::vector<Run>{{utf8, false}};
    const float k = e ? EmojiScale(f, e) : 1.0f;
    // Colour is not part of the cache key, so one white piece stands for the text in whatever
    // colour.
    const SDL_Color white{255, 255, 255, 255};
    struct Part {
        SDL_Surface* surface;
        int y;
    };
    std::vector<Part> parts;
    int width = 0;
    for (const Run& run : runs) {
        TTF_Font* font = run.emoji ? e : f;
#if SDL_TTF_VERSION_ATLEAST(2, 20, 0)
        // The script is a setting of the shared face and steers shaping, so it is set anew for
        // each text run. Measure has to make the same choice or its widths could differ.
        if (!run.emoji) TTF_SetFontScriptName(f, HasHan(run.text) ? "Hani" : "Latn");
#endif
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, run.text.c_str(), white);
        // A run that fails is left out and the others are still drawn.
        if (!s) continue;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        if (!rgba) continue;
        int y = 0;
        if (run.emoji) {
            if (k < 1.0f) {
                const int w = std::max(1, static_cast<int>(std::lround(rgba->w * k)));
                const int h = std::max(1, static_cast<int>(std::lround(rgba->h * k)));
                SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
                // If scaling fails, the run keeps its full-size surface.
                if (scaled && SDL_SoftStretchLinear(rgba, nullptr, scaled, nullptr) == 0) {
                    SDL_FreeSurface(rgba);
                    rgba = scaled;
                } else if (scaled) {
                    SDL_FreeSurface(scaled);
                }
            }
            // Lines up the baselines: with a text ascent of 16, an emoji ascent of 100 and a scale
            // of 0.15, the emoji starts 1 pixel down.
            y = TTF_FontAscent(f) - static_cast<int>(std::lround(TTF_FontAscent(e) * k));
        }
        parts.push_back({rgba, y});
        width += rgba->w;
    }
    // Plain text needs no composing, so its surface is handed straight to the caller.
    if (parts.size() == 1 && parts[0].y == 0 && !runs[0].emoji) return parts[0].surface;
    // The height is that of the text font, so whatever reaches beyond the line is cut off by the
    // blit.
    SDL_Surface* out = parts.empty() ? nullptr
                                     : SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), TTF_FontHeight(f), 32,
                                                                      SDL_PIXELFORMAT_RGBA32);
    int x = 0;
    for (const Part& p : parts) {
        if (out) {
            // Copies alpha as it is. Blending onto the clear surface would darken soft edges:
            // white at alpha 128 would turn into grey at alpha 128.
            SDL_SetSurfaceBlendMode(p.surface, SDL_BLENDMODE_NONE);
            SDL_Rect at{x, p.y, p.surface->w, p.surface->h};
            SDL_BlitSurface(p.surface, nullptr, out, &at);
        }
        x += p.surface->w;
        // Parts are freed even when the target could not be created, which is why the loop runs
        // without one.
        SDL_FreeSurface(p.surface);
    }
    return out;
}

TTF_Font* TextCache::Font(const TextStyle& style) {
    if (!ready()) return nullptr;
    TextStyle key = style;
    key.pixelSize = std::clamp(style.pixelSize, 4, 512);
    if (!font_) {
        font_ = TTF_OpenFont(fontPath_.c_str(), key.pixelSize);
        if (!font_) return nullptr;
        TTF_SetFontHinting(font_, TTF_HINTING_LIGHT);
        // A new face starts out regular; recording that makes the comparison below apply bold or
        // italic on the first call too.
        fontStyle_ = {key.pixelSize, false, false};
    }
    // fontStyle_ mirrors the state of the face, so only differences are applied. On failure it is
    // left alone and the next call tries the resize again.
    if (key.pixelSize != fontStyle_.pixelSize && TTF_SetFontSize(font_, key.pixelSize) != 0) return nullptr;
    if (key.bold != fontStyle_.bold || key.italic != fontStyle_.italic)
        TTF_SetFontStyle(font_, (key.bold ? TTF_STYLE_BOLD : 0) | (key.italic ? TTF_STYLE_ITALIC : 0));
    fontStyle_ = key;
    return font_;
}

int TextCache::Measure(const std::string& utf8, const TextStyle& style) {
    if (utf8.empty()) return 0;
    auto key = std::make_tuple(utf8, style);
    if (auto it = widths_.find(key); it != widths_.end()) return it->second;
    TTF_Font* f = Font(style);
    // This zero is not stored, so the text is measured properly once a font is ready.
    if (!f) return 0;
    TTF_Font* e = EmojiFont(style);
    const float k = e ? EmojiScale(f, e) : 1.0f;
    int w = 0;
    for (const Run& run : e ? Split(utf8, f, e) : std::vector<Run>{{utf8, false}}) {
#if SDL_TTF_VERSION_ATLEAST(2, 20, 0)
        if (!run.emoji) TTF_SetFontScriptName(f, HasHan(run.text) ? "Hani" : "Latn");
#endif
        int rw = 0, rh = 0;
        if (TTF_SizeUTF8(run.emoji ? e : f, run.text.c_str(), &rw, &rh) != 0) continue;
        // Uses the same rounding and minimum of 1 as Draw, run by run, to keep the sum equal to
        // the drawn width.
        w += run.emoji && k < 1.0f ? std::max(1, static_cast<int>(std::lround(rw * k))) : rw;
    }
    // Clearing comes before the insert, so the new width survives it.
    if (widths_.size() > 20000) widths_.clear();  // words of texts long gone
    widths_.emplace(std::move(key), w);
    return w;
}

int TextCache::LineHeight(const TextStyle& style) {
    // Asked for every text every frame: resizing the face for it each time would cost more.
    if (auto it = lineHeights_.find(style); it != lineHeights_.end()) return it->second;
    TTF_Font* f = Font(style);
    if (!f) return style.pixelSize;
    return lineHeights_[style] = TTF_FontHeight(f);
}

// Entries have to go together with the shelves, since their rectangles are about to be
// overwritten. Pointers that Get returned for this page become invalid.
void TextCache::ClearPage(int page) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.page == page) it = entries_.erase(it);
        else ++it;
    }
    pages_[page].shelfX = pages_[page].shelfY = pages_[page].shelfH = 0;
}

// Fills pages in shelves, left to right and then downwards, and returns the page and top left
// corner through the references.
bool TextCache::Place(int w, int h, int& page, int& x, int& y) {
    // Rejected up front, because a piece too big for an empty page would otherwise cost a page its
    // contents for nothing. The largest side that fits is 1023.
    if (w + kPad > kPageSize || h + kPad > kPageSize) return false;
    auto tryPage = [&](int i) {
        Page& p = pages_[i];
        // Starts a new shelf below the tallest piece of this one. With pieces of 300 by 20, three
        // end at 903, and the fourth would need 1204, so it goes to x 0, y 21.
        if (p.shelfX + w + kPad > kPageSize) {
            p.shelfY += p.shelfH;
            p.shelfX = 0;
            p.shelfH = 0;
        }
        if (p.shelfY + h + kPad > kPageSize) return false;
        page = i;
        x = p.shelfX;
        y = p.shelfY;
        p.shelfX += w + kPad;
        // Only the last shelf is open and nothing lies below it yet, so a taller piece may still
        // raise it.
        p.shelfH = std::max(p.shelfH, h + kPad);
        return true;
    };
    for (int i = 0; i < static_cast<int>(pages_.size()); ++i)
        if (tryPage(i)) return true;
    if (static_cast<int>(pages_.size()) < kMaxPages) {
        Page p;
        gl::GenTextures(1, &p.texture);
        gl::BindTexture(GL_TEXTURE_2D, p.texture);
        gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kPageSize, kPageSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        pages_.push_back(p);
        return tryPage(static_cast<int>(pages_.size()) - 1);
    }
    // Every page is full: start over on the page whose newest piece is the oldest.
    std::vector<std::uint64_t> newest(pages_.size(), 0);
    // With newest uses of 7, 9, 8 and 9 in frame 9, page 0 is emptied. If all four were 9, nothing
    // could go.
    for (const auto& [key, e] : entries_) newest[e.page] = std::max(newest[e.page], e.lastUsed);
    const int victim = static_cast<int>(std::min_element(newest.begin(), newest.end()) - newest.begin());
    // Emptying a page used in this frame would invalidate pieces already handed out for it.
    if (newest[victim] == frame_) return false;  // everything is on screen now: skip this piece
    ClearPage(victim);
    return tryPage(victim);
}

// The pointer stays valid for the rest of the frame unless ReleaseGL runs, but a later frame may
// recycle its page, so ask again each frame. NextFrame has to be called between frames, or no page
// ever counts as old.
const TextPiece* TextCache::Get(const std::string& utf8, const TextStyle& style) {
    if (utf8.empty()) return nullptr;
    auto key = std::make_tuple(utf8, style);
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUsed = frame_;
        return &it->second.piece;
    }
    SDL_Surface* rgba = Draw(utf8, style);
    // Failures are not remembered; the next call for the same text tries again.
    if (!rgba) return nullptr;
    int page = 0, x = 0, y = 0;
    const TextPiece* result = nullptr;
    if (Place(rgba->w, rgba->h, page, x, y)) {
        gl::BindTexture(GL_TEXTURE_2D, pages_[page].texture);
        gl::PixelStorei(GL_UNPACK_ALIGNMENT, 4);
        // Surface rows may be padded, so GL is told the row length in pixels. It is global state
        // and goes back to 0 after the upload, or later uploads would read their rows wrongly.
        gl::PixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
        gl::TexSubImage2D(GL_TEXTURE_2D, 0, x, y, rgba->w, rgba->h, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
        gl::PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        Entry e;
        e.page = page;
        e.lastUsed = frame_;
        e.piece.texture = pages_[page].texture;
        e.piece.width = rgba->w;
        e.piece.height = rgba->h;
        // A piece 300 wide at x 301 spans 301/1024 to 601/1024, about 0.294 to 0.587. v0 belongs
        // to the top row, which is uploaded first.
        e.piece.u0 = static_cast<float>(x) / kPageSize;
        e.piece.v0 = static_cast<float>(y) / kPageSize;
        e.piece.u1 = static_cast<float>(x + rgba->w) / kPageSize;
        e.piece.v1 = static_cast<float>(y + rgba->h) / kPageSize;
        // Map nodes do not move, so later inserts leave this address valid.
        result = &entries_.emplace(std::move(key), e).first->second.piece;
    }
    SDL_FreeSurface(rgba);
    return result;
}

void TextCache::ReleaseGL() {
    for (Page& p : pages_)
        if (p.texture) gl::DeleteTextures(1, &p.texture);
    pages_.clear();
    // Entries name deleted textures and pages, so they go too. Fonts, widths and line heights do
    // not depend on GL and stay; Get builds new pages when next called.
    entries_.clear();
}

}  // namespace frontend
