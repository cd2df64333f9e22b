// Generates the level textures: Data/Textures/wall.tga (brick),
// floor.tga (stone tiles), tiles.tga (polished dark tiles for floors that
// mirror the room) and ceiling.tga (panels); for the other looks of the
// campaign concrete.tga (cast concrete walls), plates.tga (steel floor
// plates), beams.tga (a ceiling of dark beams), labwall.tga (pale tiled
// walls), lamps.tga (a ceiling of light panels) and sandstone.tga (large
// pale blocks). Every pattern repeats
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

// Cast concrete: grey, in 64 x 64 shutter panels with a faint seam and
// a tie hole at each panel's corners.
void Concrete(int x, int y, float c[3]) {
    const int px = x % 64, py = y % 64;
    const bool seam = px == 0 || py == 0;
    const int hx = px < 32 ? px - 8 : px - 56, hy = py < 32 ? py - 8 : py - 56;
    const bool hole = hx * hx + hy * hy <= 5;
    const float panel = Noise(x / 64, y / 64, 10) * 8;
    const float grain = Noise(x, y, 11) * 9 + Noise(x / 4, y / 4, 12) * 6;
    const float v = hole ? 60 : seam ? 105 : 138 + panel + grain;
    c[0] = v;
    c[1] = v * 0.99f;
    c[2] = v * 0.95f;
}

// Steel floor plates, 64 x 64, with raised diagonal treads and a dark
// joint; cool blue-grey.
void Plates(int x, int y, float c[3]) {
    const int px = x % 64, py = y % 64;
    const bool joint = px < 2 || py < 2;
    // Treads alternate their direction on a 16-pixel checker.
    const bool flip = ((px / 16) + (py / 16)) % 2 == 1;
    const int d = flip ? (px - py + 64) % 16 : (px + py) % 16;
    const bool tread = (d == 7 || d == 8) && (px % 16) > 3 && (px % 16) < 13 && (py % 16) > 3 && (py % 16) < 13;
    const float grain = Noise(x, y, 13) * 6;
    const float v = joint ? 40 : tread ? 150 + grain : 100 + grain;
    c[0] = v * 0.9f;
    c[1] = v * 0.95f;
    c[2] = v * 1.05f;
}

// A ceiling of dark beams across 16 pixels of shadow between them.
void Beams(int x, int y, float c[3]) {
    const int py = y % 16;
    const bool beam = py >= 4;
    const bool bolt = beam && (x % 16) == 8 && py == 9;
    const float grain = Noise(x, y, 14) * 7 + Noise(x / 8, y, 15) * 6;
    const float v = bolt ? 140 : beam ? 82 + grain : 24;
    c[0] = v * 1.05f;
    c[1] = v;
    c[2] = v * 0.9f;
}

// Pale laboratory wall tiles, 32 x 32, white-blue with grey grout and a
// stripe of darker tiles at a quarter of the height.
void LabWall(int x, int y, float c[3]) {
    const bool grout = (x % 32) < 2 || (y % 32) < 2;
    const bool stripe = (y / 32) == 1;
    const float tile = Noise(x / 32, y / 32, 16) * 5;
    const float grain = Noise(x, y, 17) * 4;
    if (grout) {
        c[0] = c[1] = c[2] = 120 + grain;
        return;
    }
    const float v = (stripe ? 120 : 200) + tile + grain;
    c[0] = v * 0.9f;
    c[1] = v * 0.97f;
    c[2] = v * 1.05f;
}

// Light panels in a dark frame: a bright square in every 32 x 32 bay.
void Lamps(int x, int y, float c[3]) {
    const int px = x % 32, py = y % 32;
    const bool lamp = px >= 6 && px < 26 && py >= 6 && py < 26;
    const bool rim = !lamp && px >= 4 && px < 28 && py >= 4 && py < 28;
    const float grain = Noise(x, y, 18) * 5;
    const float v = lamp ? 235 : rim ? 150 : 70 + grain;
    c[0] = v * (lamp ? 0.97f : 1.0f);
    c[1] = v;
    c[2] = v * (lamp ? 1.0f : 0.95f);
}

// Large pale sandstone blocks, 64 x 32 in running bond, warm and grainy.
void Sandstone(int x, int y, float c[3]) {
    const int row = y / 32, shift = (row % 2) * 32;
    const int bx = (x + shift) % 128, block = bx / 64;
    const bool joint = (y % 32) < 2 || (bx % 64) < 2;
    const float tone = Noise(block, row, 19) * 16;
    const float grain = Noise(x, y, 20) * 10 + Noise(x / 4, y / 2, 21) * 8;
    const float v = joint ? 110 + grain * 0.5f : 196 + tone + grain;
    c[0] = v;
    c[1] = v * 0.86f;
    c[2] = v * 0.64f;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string dir = argc > 1 ? argv[1] : "Data/Textures";
    bool ok = Write(dir + "/wall.tga", 128, Brick);
    ok = Write(dir + "/floor.tga", 128, Stone) && ok;
    ok = Write(dir + "/tiles.tga", 128, Tiles) && ok;
    ok = Write(dir + "/ceiling.tga", 64, Panel) && ok;
    ok = Write(dir + "/concrete.tga", 128, Concrete) && ok;
    ok = Write(dir + "/plates.tga", 128, Plates) && ok;
    ok = Write(dir + "/beams.tga", 64, Beams) && ok;
    ok = Write(dir + "/labwall.tga", 128, LabWall) && ok;
    ok = Write(dir + "/lamps.tga", 64, Lamps) && ok;
    ok = Write(dir + "/sandstone.tga", 128, Sandstone) && ok;
    return ok ? 0 : 1;
}
