// Writes the leaderboard's flag pictures (resources/Flags/flag_01.png to flag_12.png): 64 x 40
// pictures of three stripes each, in colour sets made up for the game, so no real flag is drawn.
//
//   ironvale_flaggen [RESOURCES_DIR]
#include <array>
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

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;  // RGBA rows, top first
};

void PutBe32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
}

void Chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
    PutBe32(out, static_cast<std::uint32_t>(data.size()));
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
        raw.push_back(0);
        const auto* row = &img.pixels[std::size_t(y) * img.width * 4];
        raw.insert(raw.end(), row, row + std::size_t(img.width) * 4);
    }
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(size);
    if (compress2(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK) return false;
    packed.resize(size);
    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<std::uint8_t> ihdr;
    PutBe32(ihdr, static_cast<std::uint32_t>(img.width));
    PutBe32(ihdr, static_cast<std::uint32_t>(img.height));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
    Chunk(out, "IHDR", ihdr);
    Chunk(out, "IDAT", packed);
    Chunk(out, "IEND", {});
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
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

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path root = argc > 1 ? argv[1] : "resources";
    const std::filesystem::path dir = root / "Flags";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    for (std::size_t i = 0; i < kFlags.size(); ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "flag_%02zu.png", i + 1);
        const std::string path = (dir / name).string();
        if (!WritePng(path, Draw(kFlags[i]))) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    std::printf("wrote %zu flags to %s\n", kFlags.size(), dir.string().c_str());
    return 0;
}
