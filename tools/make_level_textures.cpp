// Generates the level textures: Data/Textures/wall.tga (brick),
// floor.tga (stone tiles), tiles.tga (polished dark tiles for floors that
// mirror the room) and ceiling.tga (panels). Every pattern repeats
// exactly across the picture's edges, so faces tile without seams, and the
// noise comes from a hash of the pixel position: the output is the same
// byte for byte on every run and machine.
//
// Usage: make_level_textures [output directory]   (default Data/Textures)
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "tga_write.h"

namespace {

uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
    uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// -1 .. 1
float Noise(uint32_t x, uint32_t y, uint32_t seed) { return (Hash(x, y, seed) & 0xFFFF) / 32767.5f - 1.0f; }

uint8_t Clamp(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f)); }

using Shader = std::function<void(int x, int y, float rgb[3])>;

bool Write(const std::string& path, int size, const Shader& shade) {
    std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float c[3];
            shade(x, y, c);
            uint8_t* p = &rgba[(static_cast<size_t>(y) * size + x) * 4];
            p[0] = Clamp(c[0]);
            p[1] = Clamp(c[1]);
            p[2] = Clamp(c[2]);
            p[3] = 255;
        }
    bool ok = WriteTGA(path, size, size, rgba, false);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", path.c_str());
    return ok;
}

// Red-brown bricks 32 x 16 in running bond, grey mortar.
void Brick(int x, int y, float c[3]) {
    const int row = y / 16, shift = (row % 2) * 16;
    const int bx = (x + shift) % 128, brick = bx / 32;
    const bool mortar = (y % 16) < 2 || (bx % 32) < 2;
    if (mortar) {
        float n = Noise(x, y, 1) * 10;
        c[0] = c[1] = c[2] = 120 + n;
        return;
    }
    // One tone per brick, a little grain per pixel.
    float tone = Noise(brick, row, 2) * 22;
    float grain = Noise(x, y, 3) * 12;
    c[0] = 150 + tone + grain;
    c[1] = 62 + tone * 0.5f + grain;
    c[2] = 44 + tone * 0.3f + grain;
}

// Dark grey-green stone slabs, 64 x 64, with dark grout.
void Stone(int x, int y, float c[3]) {
    const bool grout = (x % 64) < 2 || (y % 64) < 2;
    float slab = Noise(x / 64, y / 64, 4) * 10;
    float grain = Noise(x, y, 5) * 14 + Noise(x / 4, y / 4, 6) * 8;
    float base = grout ? 35 : 92 + slab + grain;
    c[0] = base * 0.85f;
    c[1] = base;
    c[2] = base * 0.8f;
}

// Polished blue-black tiles, 32 x 32, with thin light grout. The floor is
// laid over its own mirror image at half opacity: a dark, even surface lets
// the reflection show through, a busy bright one would wash it out; the
// grout keeps the floor readable as a floor.
void Tiles(int x, int y, float c[3]) {
    const bool grout = (x % 32) < 1 || (y % 32) < 1;
    float tile = Noise(x / 32, y / 32, 8) * 6;
    float grain = Noise(x, y, 9) * 3;
    if (grout) {
        c[0] = c[1] = c[2] = 110 + grain;
        return;
    }
    const float base = 26 + tile + grain;
    c[0] = base * 0.8f;
    c[1] = base * 0.9f;
    c[2] = base * 1.3f;
}

// Pale ceiling panels, 32 x 32, with a darker seam and a rivet per panel.
void Panel(int x, int y, float c[3]) {
    const int px = x % 32, py = y % 32;
    const bool seam = px == 0 || py == 0;
    const bool rivet = (px - 16) * (px - 16) + (py - 16) * (py - 16) <= 4;
    float grain = Noise(x, y, 7) * 6;
    float v = seam ? 120 : rivet ? 150 : 190 + grain;
    c[0] = v;
    c[1] = v;
    c[2] = v * 1.04f;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string dir = argc > 1 ? argv[1] : "Data/Textures";
    bool ok = Write(dir + "/wall.tga", 128, Brick);
    ok = Write(dir + "/floor.tga", 128, Stone) && ok;
    ok = Write(dir + "/tiles.tga", 128, Tiles) && ok;
    ok = Write(dir + "/ceiling.tga", 64, Panel) && ok;
    return ok ? 0 : 1;
}
