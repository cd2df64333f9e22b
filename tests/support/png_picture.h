// PNG files read back with libpng, for the tests of what writes them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PngPicture {
    bool ok = false;
    uint32_t width = 0, height = 0;
    int channels = 0;             // as stored: 3 for RGB, 4 for RGBA, else 0
    std::vector<uint8_t> pixels;  // RGBA, top row first
    // RGBA of the pixel at (x, y), y counted from the top.
    std::vector<uint8_t> At(uint32_t x, uint32_t y) const;
};

PngPicture ReadPngPicture(const std::string& path);
