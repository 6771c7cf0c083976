// Writes the leaderboards' pictures: the meta package's flags (resources/Flags/flag_01.png to
// flag_12.png), the fake world rank's flags (resources/sprites/flags/flag_01.png to flag_16.png),
// all 64 x 40 with three bands in colour sets made up for the game, so no real flag is drawn; and
// the fake world rank's league badges, rank arrows and player row (resources/sprites/leaderboard/).
//
//   ironvale_flaggen [RESOURCES_DIR]
#include <array>
#include <cmath>
#include <utility>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include <fstream>
#include <vector>

#include <zlib.h>

namespace {

struct Rgb {
    std::uint8_t r, g, b;
};
struct FlagDesign {
    // Ordered left to right when vertical is set, otherwise top to bottom.
    std::array<Rgb, 3> stripes;
    bool vertical;
};

// Twelve invented designs.
constexpr std::array<FlagDesign, 12> kFlags{{
    {{{{40, 90, 170}, {245, 245, 240}, {230, 150, 40}}}, false},
    {{{{30, 140, 90}, {250, 220, 60}, {30, 140, 90}}}, true},
    {{{{150, 40, 60}, {20, 20, 30}, {150, 40, 60}}}, false},
    {{{{100, 60, 160}, {240, 240, 240}, {60, 170, 200}}}, true},
    {{{{220, 110, 40}, {60, 60, 70}, {220, 200, 160}}}, false},
    {{{{20, 110, 120}, {230, 90, 90}, {250, 250, 250}}}, true},
    {{{{250, 200, 0}, {30, 60, 130}, {250, 200, 0}}}, false},
    {{{{120, 170, 60}, {40, 40, 40}, {200, 60, 150}}}, true},
    {{{{200, 200, 210}, {180, 40, 40}, {90, 90, 100}}}, false},
    {{{{60, 120, 210}, {250, 170, 190}, {60, 120, 210}}}, true},
    {{{{90, 50, 30}, {240, 190, 110}, {40, 100, 50}}}, false},
    {{{{0, 150, 170}, {250, 240, 200}, {210, 70, 20}}}, true},
}};

// Sixteen more invented designs for the world-rank rows.
constexpr std::array<FlagDesign, 16> kRankFlags{{
    {{{{200, 30, 50}, {250, 250, 250}, {20, 90, 60}}}, true},
    {{{{250, 180, 30}, {10, 120, 200}, {250, 250, 250}}}, false},
    {{{{70, 40, 120}, {250, 210, 80}, {70, 40, 120}}}, false},
    {{{{0, 130, 110}, {250, 250, 250}, {230, 60, 80}}}, true},
    {{{{30, 30, 40}, {240, 120, 30}, {250, 240, 220}}}, false},
    {{{{140, 200, 240}, {250, 250, 250}, {140, 200, 240}}}, true},
    {{{{180, 90, 40}, {250, 230, 160}, {60, 120, 60}}}, true},
    {{{{220, 40, 120}, {40, 40, 60}, {250, 200, 220}}}, false},
    {{{{80, 160, 60}, {250, 250, 250}, {200, 40, 40}}}, false},
    {{{{20, 60, 140}, {240, 200, 0}, {200, 30, 30}}}, true},
    {{{{250, 250, 250}, {0, 100, 180}, {250, 250, 250}}}, false},
    {{{{120, 30, 30}, {210, 170, 60}, {30, 30, 30}}}, true},
    {{{{60, 200, 200}, {250, 120, 120}, {250, 230, 90}}}, false},
    {{{{100, 100, 110}, {250, 250, 250}, {0, 150, 80}}}, true},
    {{{{240, 140, 170}, {90, 40, 110}, {240, 140, 170}}}, false},
    {{{{10, 80, 60}, {230, 230, 200}, {170, 50, 20}}}, true},
}};

// pixels must hold exactly width * height * 4 bytes, since WritePng indexes it by the two sizes
// without checking. Pixel (x, y) starts at (y * width + x) * 4.
struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;  // RGBA rows, top first
};

// Appends the highest byte first, the order PNG uses for its numbers: 64 becomes 0, 0, 0, 64.
void PutBe32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
}

// Appends one PNG chunk: length, type, data, checksum. type must have at least four characters, as
// exactly four are copied. The length counts the data alone, so an empty IEND writes 0.
void Chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
    PutBe32(out, static_cast<std::uint32_t>(data.size()));
    // Taken after the length is written, because the checksum covers the type and the data but not
    // the length.
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0, out.data() + start, static_cast<uInt>(out.size() - start));
    PutBe32(out, static_cast<std::uint32_t>(crc));
}

// An 8-bit RGBA PNG, each row with filter 0.
bool WritePng(const std::string& path, const Image& img) {
    std::vector<std::uint8_t> raw;
    for (int y = 0; y < img.height; ++y) {
        // The filter byte comes before every row, so a 64-pixel row takes 257 bytes and a 64 x 40
        // flag 10280 before compression.
        raw.push_back(0);
        const auto* row = &img.pixels[std::size_t(y) * img.width * 4];
        raw.insert(raw.end(), row, row + std::size_t(img.width) * 4);
    }
    // size goes in as the buffer's capacity, with room for the worst case, and comes back as the
    // bytes really used. The resize below must follow, or the IDAT chunk would carry trailing
    // zeros.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(size);
    // A failure here returns before the file is opened, so an existing picture is not truncated.
    if (compress2(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK) return false;
    packed.resize(size);
    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<std::uint8_t> ihdr;
    PutBe32(ihdr, static_cast<std::uint32_t>(img.width));
    PutBe32(ihdr, static_cast<std::uint32_t>(img.height));
    // Bit depth 8, colour type 6 (RGBA), then the standard compression and filter methods and no
    // interlacing. These must match the four bytes per pixel and the filter byte written above.
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
    Chunk(out, "IHDR", ihdr);
    Chunk(out, "IDAT", packed);
    Chunk(out, "IEND", {});
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    // A path that cannot be opened leaves the stream failed, so it also ends up as false here.
    return static_cast<bool>(f);
}

constexpr int kWidth = 64;
constexpr int kHeight = 40;

Image Draw(const FlagDesign& design) {
    Image img;
    img.width = kWidth;
    img.height = kHeight;
    img.pixels.resize(std::size_t(kWidth) * kHeight * 4);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // Multiplying before dividing keeps the index in 0..2 and spreads the remainder.
            // Across 64 columns, x 0-21 gives 0, 22-42 gives 1 and 43-63 gives 2; across 40 rows
            // the bands are 14, 13 and 13 high.
            const int stripe = design.vertical ? x * 3 / kWidth : y * 3 / kHeight;
            const Rgb c = design.stripes[std::size_t(stripe)];
            std::uint8_t* p = &img.pixels[(std::size_t(y) * kWidth + x) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = 255;
        }
    }
    return img;
}

// A picture drawn by a coverage test per pixel: inside(x, y) -> colour, or nothing.
template <class F>
Image Shape(int w, int h, F&& colourAt) {
    Image img;
    img.width = w;
    img.height = h;
    // All zero means fully transparent, which is what pixels outside the shape keep.
    img.pixels.assign(std::size_t(w) * h * 4, 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            Rgb c{};
            // The callback must set c whenever it answers true; otherwise the pixel comes out
            // opaque black.
            if (!colourAt(x, y, c)) continue;
            std::uint8_t* p = &img.pixels[(std::size_t(y) * w + x) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = 255;
        }
    }
    return img;
}

// Brightens or darkens each channel by f, which must not be negative. The cap is needed because
// converting a float above 255 to a byte is undefined: 235 * 1.3 = 305.5 becomes 255. Fractions
// are cut off.
Rgb Scale(Rgb c, float f) {
    auto ch = [f](std::uint8_t v) {
        const float s = static_cast<float>(v) * f;
        return static_cast<std::uint8_t>(s > 255 ? 255 : s);
    };
    return {ch(c.r), ch(c.g), ch(c.b)};
}

// A shield: a straight top half, then sides curving in to a point; a darker rim and a light band.
Image Shield(Rgb base) {
    constexpr int n = 128;
    // Half the shield's width at height y, or -1 above and below it. The lower part follows a
    // parabola: 50 at y 66, 37.5 at 93 (t = 0.5) and 0 at 120.
    auto halfWidth = [](float y) -> float {
        if (y < 10 || y > 120) return -1;
        if (y < 66) return 50;
        const float t = (y - 66) / 54.0f;
        return 50 * (1 - t * t);
    };
    return Shape(n, n, [&](int x, int y, Rgb& c) {
        // Measuring from the pixel's centre keeps the halves mirrored: columns 63 and 64 both lie
        // 0.5 from the middle.
        const float dx = std::abs(static_cast<float>(x) + 0.5f - 64);
        const float hw = halfWidth(static_cast<float>(y) + 0.5f);
        if (hw < 0 || dx > hw) return false;
        // The sides and the top are tested directly. The last test looks 7 pixels further down:
        // where the shield is already narrower than dx there, or has ended (-1), the pixel belongs
        // to the rim, so the rim follows the curve to the point.
        const bool rim = dx > hw - 7 || y < 17 || halfWidth(static_cast<float>(y) + 7.5f) < dx;
        c = rim ? Scale(base, 0.6f) : (dx < 10 ? Scale(base, 1.3f) : base);
        return true;
    });
}

// A cut gem: a flat top, then a point at the bottom.
Image Gem(Rgb base) {
    constexpr int n = 128;
    return Shape(n, n, [&](int x, int y, Rgb& c) {
        const float dx = std::abs(static_cast<float>(x) + 0.5f - 64);
        const float fy = static_cast<float>(y) + 0.5f;
        if (fy < 24 || fy > 116) return false;
        // The half width grows from 30 at y 24 to 56 at y 48, then shrinks to 0 at 116. Both
        // formulas give 56 at 48, so the outline has no step; changing one end means changing the
        // other.
        const float hw = fy < 48 ? 30 + (fy - 24) * (26.0f / 24) : 56 * (116 - fy) / 68;
        if (dx > hw) return false;
        const bool crown = fy < 48;
        // The edge is decided first, so the dark rim also runs along the crown. Below the crown, a
        // middle strip keeps the base colour and the flanks are darker.
        c = dx > hw - 6 ? Scale(base, 0.6f) : crown ? Scale(base, 1.3f) : (dx < 14 ? base : Scale(base, 0.85f));
        return true;
    });
}

// A crown: a band with three spikes, each tipped by a ball.
Image Crown(Rgb base) {
    constexpr int n = 128;
    return Shape(n, n, [&](int x, int y, Rgb& c) {
        const float fx = static_cast<float>(x) + 0.5f;
        const float fy = static_cast<float>(y) + 0.5f;
        // The band is tested before the spikes; they stop at y 84, where it begins.
        if (fy >= 84 && fy <= 112 && fx >= 14 && fx <= 114) {
            c = (fy < 90 || fy > 106) ? Scale(base, 0.6f) : base;
            return true;
        }
        for (float cx : {24.0f, 64.0f, 104.0f}) {
            const float tip = 30;
            if (fy >= tip && fy < 84) {
                // Zero at the tip and 20 at the band, so halfway down, at y 57, a spike is 20
                // wide. With centres 40 apart, neighbouring spikes just touch at their feet.
                const float hw = 20 * (fy - tip) / (84 - tip);
                if (std::abs(fx - cx) <= hw) {
                    c = Scale(base, 1.15f);
                    return true;
                }
            }
            // A ball of radius 8 (64 is its square) centred 6 above the tip, so it overlaps the
            // spike by 2 pixels and leaves no gap. Its colour is fixed, whatever the base.
            const float bx = fx - cx, by = fy - (tip - 6);
            if (bx * bx + by * by <= 64) {
                c = {250, 220, 90};
                return true;
            }
        }
        return false;
    });
}

// A white arrow (tinted by the row), pointing up or down.
Image Arrow(bool up) {
    constexpr int n = 96;
    return Shape(n, n, [&](int x, int y, Rgb& c) {
        const float fx = static_cast<float>(x) + 0.5f;
        // The down arrow is the same shape with y mirrored: row 0 is read as 95.5. The tests below
        // therefore describe only the upward one.
        const float fy = up ? static_cast<float>(y) + 0.5f : n - (static_cast<float>(y) + 0.5f);
        const float dx = std::abs(fx - 48);
        // The head widens from nothing at 8 to a half width of 40 at 50, being 20 at 29. The shaft
        // ends at 88, which leaves the same 8 free rows at both ends.
        const bool head = fy >= 8 && fy <= 50 && dx <= 40 * (fy - 8) / 42;
        const bool shaft = fy > 50 && fy <= 88 && dx <= 14;
        if (!head && !shaft) return false;
        c = {255, 255, 255};
        return true;
    });
}

// The player's row: bright blue with a light rim.
Image PlayerRow() {
    constexpr int w = 90, h = 12;
    return Shape(w, h, [](int x, int y, Rgb& c) {
        // A border 2 pixels thick leaves an inner area of 86 x 8. Every pixel answers true, so the
        // row has no transparent part.
        const bool rim = x < 2 || y < 2 || x >= w - 2 || y >= h - 2;
        c = rim ? Rgb{150, 215, 255} : Rgb{30, 140, 255};
        return true;
    });
}

// designs must point to at least count entries. Stops at the first picture that cannot be written;
// those already written stay.
bool WriteFlags(const std::filesystem::path& dir, const FlagDesign* designs, std::size_t count) {
    // With an error code the call does not throw. A directory that could not be made shows up as
    // the first failed write.
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    for (std::size_t i = 0; i < count; ++i) {
        char name[32];
        // File numbers start at 1 and are padded to two digits, so design 0 becomes flag_01.png.
        std::snprintf(name, sizeof name, "flag_%02zu.png", i + 1);
        const std::string path = (dir / name).string();
        if (!WritePng(path, Draw(designs[i]))) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return false;
        }
    }
    std::printf("wrote %zu flags to %s\n", count, dir.string().c_str());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // Without an argument the path is relative to the directory the tool is started in.
    const std::filesystem::path root = argc > 1 ? argv[1] : "resources";
    if (!WriteFlags(root / "Flags", kFlags.data(), kFlags.size())) return 1;
    if (!WriteFlags(root / "sprites" / "flags", kRankFlags.data(), kRankFlags.size())) return 1;
    const std::filesystem::path art = root / "sprites" / "leaderboard";
    std::error_code ec;
    std::filesystem::create_directories(art, ec);
    // All nine pictures are drawn in memory before the first is written. The names and their order
    // here are the only link between a file and its shape.
    const std::pair<const char*, Image> pictures[] = {
        {"league_bronze.png", Shield({190, 120, 60})},
        {"league_silver.png", Shield({190, 195, 205})},
        {"league_gold.png", Shield({235, 185, 40})},
        {"league_platinum.png", Shield({160, 205, 235})},
        {"league_diamond.png", Gem({60, 220, 235})},
        {"league_champion.png", Crown({150, 70, 200})},
        {"arrow_up.png", Arrow(true)},
        {"arrow_down.png", Arrow(false)},
        {"row_player.png", PlayerRow()},
    };
    for (const auto& [name, img] : pictures) {
        const std::string path = (art / name).string();
        // One failure ends the run with exit code 1, leaving the flags and any earlier pictures in
        // place.
        if (!WritePng(path, img)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    std::printf("wrote %zu leaderboard pictures to %s\n", std::size(pictures), art.string().c_str());
    return 0;
}
