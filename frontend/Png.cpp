/*
 * Converts between RGBA images in memory and PNG files, with zlib doing the compression and the
 * checksums. WritePng() has EncodePng() build the whole file in memory before the disk is touched;
 * ReadPng() loads all bytes and passes them to DecodePng(). Decoding collects the chunks, inflates
 * the data, undoes the row filters and then widens each pixel to RGBA. Failure shows as an empty
 * vector or false.
 */
#include "frontend/Png.h"

#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace frontend {

namespace {

// PNG stores integers with the highest byte first, whatever the machine's own order.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
}

std::uint32_t Get32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// The checksum covers type and data but not the length, so start is taken after the length is
// written.
void Chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
    Put32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0, out.data() + start, static_cast<uInt>(out.size() - start));
    Put32(out, static_cast<std::uint32_t>(crc));
}

// Picks the neighbour closest to a + b - c, with ties going to a, then b. For a=10, b=20, c=12 the
// estimate is 18, the distances are 8, 2 and 6, and b wins.
int Paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : (pb <= pc ? b : c);
}

constexpr std::uint8_t kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};

}  // namespace

std::vector<std::uint8_t> EncodePng(const ImageRGBA& img) {
    std::vector<std::uint8_t> out(kSignature, kSignature + 8);
    if (img.width <= 0 || img.height <= 0 || img.pixels.size() < std::size_t(img.width) * img.height * 4) return {};
    std::vector<std::uint8_t> ihdr;
    Put32(ihdr, static_cast<std::uint32_t>(img.width));
    Put32(ihdr, static_cast<std::uint32_t>(img.height));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter set, no interlace
    Chunk(out, "IHDR", ihdr);
    // Filter "up" on every row: screenshots are mostly flat colour, which it shrinks well.
    const std::size_t stride = std::size_t(img.width) * 4;
    // Each row has one extra byte in front for its filter number.
    std::vector<std::uint8_t> raw((stride + 1) * img.height);
    for (int y = 0; y < img.height; ++y) {
        std::uint8_t* row = &raw[(stride + 1) * y];
        row[0] = 2;
        const std::uint8_t* cur = &img.pixels[stride * y];
        const std::uint8_t* prev = y > 0 ? &img.pixels[stride * (y - 1)] : nullptr;
        // The difference wraps modulo 256: 5 below 10 is stored as 251, and decoding gives 251 +
        // 10 = 261, which is 5 again. The first row has nothing above it and subtracts 0.
        for (std::size_t i = 0; i < stride; ++i) row[1 + i] = static_cast<std::uint8_t>(cur[i] - (prev ? prev[i] : 0));
    }
    // len goes in as the buffer's capacity and comes back as the compressed size, hence the resize
    // below.
    uLongf len = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> z(len);
    if (compress2(z.data(), &len, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK) return {};
    z.resize(len);
    Chunk(out, "IDAT", z);
    Chunk(out, "IEND", {});
    return out;
}

bool WritePng(const std::string& path, const ImageRGBA& image) {
    const auto bytes = EncodePng(image);
    if (bytes.empty()) return false;
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) return false;
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(f);
}

bool DecodePng(const std::vector<std::uint8_t>& b, ImageRGBA& out) {
    if (b.size() < 8 || std::memcmp(b.data(), kSignature, 8) != 0) return false;
    int w = 0, h = 0, depth = 0, type = 0, interlace = 0;
    std::vector<std::uint8_t> z, palette, trns;
    // A chunk takes 12 bytes besides its data: length, type and checksum, 4 each.
    for (std::size_t p = 8; p + 12 <= b.size();) {
        const std::uint32_t len = Get32(&b[p]);
        if (p + 12 + len > b.size()) return false;
        const std::string t(reinterpret_cast<const char*>(&b[p + 4]), 4);
        const std::uint8_t* d = &b[p + 8];
        if (t == "IHDR" && len >= 13) {
            w = static_cast<int>(Get32(d));
            h = static_cast<int>(Get32(d + 4));
            depth = d[8];
            type = d[9];
            interlace = d[12];
        } else if (t == "PLTE") {
            palette.assign(d, d + len);
        } else if (t == "tRNS") {
            trns.assign(d, d + len);
        } else if (t == "IDAT") {
            // The compressed stream may be split over several chunks, so the pieces are joined
            // before inflating.
            z.insert(z.end(), d, d + len);
        } else if (t == "IEND") {
            break;
        }
        p += 12 + len;
    }
    // Bytes per pixel in the file; a palette image (type 3) has one index byte.
    int channels = 0;
    switch (type) {
        case 0: channels = 1; break;
        case 2: channels = 3; break;
        case 3: channels = 1; break;
        case 4: channels = 2; break;
        case 6: channels = 4; break;
        default: return false;
    }
    // Checked before the buffers are sized from w and h. A size too large for int turns negative
    // and fails here too.
    if (depth != 8 || interlace != 0 || w <= 0 || h <= 0 || w > 16384 || h > 16384) return false;
    const std::size_t stride = std::size_t(w) * channels;
    std::vector<std::uint8_t> raw((stride + 1) * h);
    uLongf rawLen = static_cast<uLongf>(raw.size());
    // The inflated size must match exactly, so the loops below can't read rows that were never
    // filled.
    if (uncompress(raw.data(), &rawLen, z.data(), static_cast<uLong>(z.size())) != Z_OK || rawLen != raw.size()) return false;
    std::vector<std::uint8_t> px(stride * h);
    for (int y = 0; y < h; ++y) {
        const std::uint8_t f = raw[(stride + 1) * y];
        const std::uint8_t* src = &raw[(stride + 1) * y + 1];
        std::uint8_t* row = &px[stride * y];
        const std::uint8_t* up = y > 0 ? &px[stride * (y - 1)] : nullptr;
        for (std::size_t i = 0; i < stride; ++i) {
            // Neighbours come from the already decoded px, not from raw: a is one pixel to the
            // left, c above, ul above left. Those outside the image count as 0.
            const int a = i >= std::size_t(channels) ? row[i - channels] : 0;
            const int c = up ? up[i] : 0;
            const int ul = (up && i >= std::size_t(channels)) ? up[i - channels] : 0;
            int v = src[i];
            switch (f) {
                case 0: break;
                case 1: v += a; break;
                case 2: v += c; break;
                case 3: v += (a + c) / 2; break;
                case 4: v += Paeth(a, c, ul); break;
                default: return false;
            }
            row[i] = static_cast<std::uint8_t>(v);
        }
    }
    // out is first written here, so a failed decode leaves the caller's image as it was.
    out.width = w;
    out.height = h;
    // Starting at 255 makes pixels opaque where the format carries no alpha.
    out.pixels.assign(std::size_t(w) * h * 4, 255);
    for (std::size_t i = 0; i < std::size_t(w) * h; ++i) {
        std::uint8_t* o = &out.pixels[i * 4];
        const std::uint8_t* s = &px[i * channels];
        switch (type) {
            case 0: o[0] = o[1] = o[2] = s[0]; break;
            case 4: o[0] = o[1] = o[2] = s[0]; o[3] = s[1]; break;
            case 2: std::memcpy(o, s, 3); break;
            case 6: std::memcpy(o, s, 4); break;
            case 3:
                // An index past the palette stays white: two entries are 6 bytes, so index 1
                // passes (5 < 6) and index 2 doesn't (8). An index past the tRNS data stays
                // opaque.
                if (std::size_t(s[0]) * 3 + 2 < palette.size()) std::memcpy(o, &palette[s[0] * 3], 3);
                if (s[0] < trns.size()) o[3] = trns[s[0]];
                break;
            default: break;
        }
    }
    return true;
}

bool ReadPng(const std::string& path, ImageRGBA& out) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    return DecodePng(bytes, out);
}

}  // namespace frontend
