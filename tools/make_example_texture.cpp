// Draws the guide's example texture, docs/examples/Data/Textures/sign.tga:
// 64 x 64, 24-bit, a yellow sign with a black border, hazard stripes along
// its top and bottom and an arrow pointing up in the middle. It is the
// texture of the example static object (a signpost), so a modder who copies
// the examples sees a texture of ours on a model of ours.
//
//   make_example_texture docs/examples/Data/Textures/sign.tga
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tga_write.h"

namespace {

constexpr int kSize = 64;

struct Rgb {
    uint8_t r, g, b;
};
constexpr Rgb kYellow{235, 190, 30};
constexpr Rgb kBlack{20, 20, 20};

// x to the right, y downward from the top of the picture.
Rgb Paint(int x, int y) {
    if (x < 3 || y < 3 || x >= kSize - 3 || y >= kSize - 3) return kBlack;
    // Stripes at 45 degrees, 6 pixels wide, in a band at the top and the bottom.
    if (y < 14 || y >= kSize - 14) return ((x + y) / 6) % 2 ? kBlack : kYellow;
    // The arrow: a triangle head over a shaft, centred.
    const int cx = kSize / 2;
    const int dx = std::abs(x - cx);
    if (y >= 18 && y < 32 && dx <= (y - 18)) return kBlack;
    if (y >= 32 && y < kSize - 18 && dx <= 4) return kBlack;
    return kYellow;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_example_texture OUTPUT.tga\n");
        return 2;
    }
    std::vector<uint8_t> rgba(size_t(kSize) * kSize * 4);
    for (int row = 0; row < kSize; ++row)  // row 0 of the file is the bottom of the picture
        for (int x = 0; x < kSize; ++x) {
            const Rgb c = Paint(x, kSize - 1 - row);
            uint8_t* p = &rgba[(size_t(row) * kSize + x) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = 255;
        }
    if (!WriteTGA(argv[1], kSize, kSize, rgba, false)) {
        std::fprintf(stderr, "make_example_texture: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
