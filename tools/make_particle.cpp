// Writes Data/Part.tga, the one particle image: a soft white glow fading to
// black at the edges, with a matching alpha. Sprites add it onto the picture
// tinted by their colour, so black must mean "nothing".
//   make_particle [output path]   (default Data/Part.tga)
#include <cmath>
#include <cstdio>

#include "tga_write.h"

int main(int argc, char** argv) {
    const std::string path = argc > 1 ? argv[1] : "Data/Part.tga";
    constexpr int kSize = 64;
    std::vector<uint8_t> rgba(kSize * kSize * 4);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Distance from the centre in radii: 0 in the middle, 1 at the
            // edge of the inscribed circle; pixel centres keep it symmetric.
            const double dx = (x + 0.5 - kSize / 2.0) / (kSize / 2.0);
            const double dy = (y + 0.5 - kSize / 2.0) / (kSize / 2.0);
            const double r = std::sqrt(dx * dx + dy * dy);
            const double fall = r >= 1 ? 0 : 1 - r;
            // Squared falloff: a bright core and a long soft rim.
            const uint8_t v = uint8_t(std::lround(255 * fall * fall));
            uint8_t* p = &rgba[(y * kSize + x) * 4];
            p[0] = p[1] = p[2] = p[3] = v;
        }
    }
    if (!WriteTGA(path, kSize, kSize, rgba, true)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
    }
    return 0;
}
