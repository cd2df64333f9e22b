// Writing uncompressed TGA files for our asset generators.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

// `rgba` holds width * height pixels, 4 bytes each (r, g, b, a), the first
// row being the bottom of the picture (the usual TGA order). With alpha
// false the file is 24-bit.
inline bool WriteTGA(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                     bool alpha) {
    std::ofstream f(path, std::ios::binary);
    if (!f) return false;
    uint8_t header[18] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                          uint8_t(width & 0xFF), uint8_t(width >> 8),
                          uint8_t(height & 0xFF), uint8_t(height >> 8),
                          uint8_t(alpha ? 32 : 24), uint8_t(alpha ? 8 : 0)};
    f.write(reinterpret_cast<const char*>(header), sizeof header);
    const size_t bytes = size_t(width) * size_t(height) * 4;
    if (rgba.size() < bytes) return false;
    for (size_t i = 0; i < bytes; i += 4) {
        char px[4] = {char(rgba[i + 2]), char(rgba[i + 1]), char(rgba[i]), char(rgba[i + 3])};
        f.write(px, alpha ? 4 : 3);
    }
    return bool(f);
}
