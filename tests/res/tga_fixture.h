// Building TGA files byte by byte for the texture tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// An 18-byte header for an uncompressed true-colour image, then `pixels`
// as given (blue, green, red[, alpha] per pixel).
inline std::string TgaBytes(unsigned width, unsigned height, unsigned bits, const std::vector<uint8_t>& pixels) {
    std::string b = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    b += char(width & 0xFF);
    b += char(width >> 8);
    b += char(height & 0xFF);
    b += char(height >> 8);
    b += char(bits);
    b += char(0);
    b.append(pixels.begin(), pixels.end());
    return b;
}

// A solid image: every pixel the same stored bytes.
inline std::string SolidTga(unsigned width, unsigned height, std::vector<uint8_t> pixel) {
    std::vector<uint8_t> px;
    for (unsigned i = 0; i < width * height; ++i) px.insert(px.end(), pixel.begin(), pixel.end());
    return TgaBytes(width, height, unsigned(pixel.size() * 8), px);
}
