#pragma once
// Minimal PNG writing and reading (8-bit, non-interlaced) over zlib.
#include <cstdint>
#include <string>
#include <vector>

namespace frontend {

struct ImageRGBA {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;  // rows top to bottom, 4 bytes a pixel
};

// Rows top to bottom, RGBA. False when the file cannot be written.
bool WritePng(const std::string& path, const ImageRGBA& image);
std::vector<std::uint8_t> EncodePng(const ImageRGBA& image);
// Grey, grey+alpha, RGB, RGBA and palette images of 8 bits per channel; false for anything else.
bool DecodePng(const std::vector<std::uint8_t>& bytes, ImageRGBA& out);
bool ReadPng(const std::string& path, ImageRGBA& out);

}  // namespace frontend
