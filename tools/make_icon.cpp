// Draws the game's desktop icon, a gunsight over a dark steel tile, at every
// size the desktop's icon theme asks for, as RGBA PNG files:
//
//   make_icon FOLDER     writes FOLDER/kwarnel-16.png ... kwarnel-256.png
//
// Each pixel averages 8 x 8 samples of the shapes, so small sizes stay
// smooth; the same build always writes the same bytes (the end-to-end asset
// check compares them with dist/icons/).
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "res/png_file.h"

namespace {

constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256};

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

// Inside the rounded square that leaves a small margin at every edge.
bool InTile(float x, float y) {
    const float margin = 0.04f, radius = 0.2f;
    const float lo = margin + radius, hi = 1 - margin - radius;
    const float cx = std::fmin(std::fmax(x, lo), hi), cy = std::fmin(std::fmax(y, lo), hi);
    if (x < margin || x > 1 - margin || y < margin || y > 1 - margin) return false;
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
}

// The colour of one sample at (x, y), both 0..1, y downwards.
Rgba Sample(float x, float y) {
    if (!InTile(x, y)) return {};
    const float dx = x - 0.5f, dy = y - 0.5f;
    const float r = std::sqrt(dx * dx + dy * dy);
    const Rgba orange{0.96f, 0.55f, 0.12f, 1}, core{1.0f, 0.27f, 0.12f, 1};
    if (r <= 0.075f) return core;
    if (r >= 0.25f && r <= 0.33f) return orange;
    // Four ticks along the axes, out from the ring towards the edges.
    const float along = std::fmax(std::fabs(dx), std::fabs(dy)), across = std::fmin(std::fabs(dx), std::fabs(dy));
    if (across <= 0.035f && along >= 0.12f && along <= 0.43f && (r < 0.25f || r > 0.33f)) return orange;
    // The tile: lighter at the top, like brushed steel under a lamp.
    const float shade = 1 - y;
    return {0.06f + 0.14f * shade, 0.07f + 0.16f * shade, 0.10f + 0.22f * shade, 1};
}

std::vector<uint8_t> Draw(int size) {
    constexpr int kSub = 8;
    std::vector<uint8_t> rgba;
    rgba.reserve(size_t(size) * size * 4);
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            Rgba sum;  // premultiplied
            for (int sy = 0; sy < kSub; ++sy)
                for (int sx = 0; sx < kSub; ++sx) {
                    const Rgba s = Sample((px + (sx + 0.5f) / kSub) / size, (py + (sy + 0.5f) / kSub) / size);
                    sum.r += s.r * s.a;
                    sum.g += s.g * s.a;
                    sum.b += s.b * s.a;
                    sum.a += s.a;
                }
            const float a = sum.a / (kSub * kSub);
            auto byte = [](float v) { return uint8_t(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255)); };
            const float un = sum.a > 0 ? 1 / sum.a : 0;
            rgba.insert(rgba.end(), {byte(sum.r * un), byte(sum.g * un), byte(sum.b * un), byte(a)});
        }
    return rgba;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_icon FOLDER\n");
        return 2;
    }
    for (int size : kSizes) {
        const std::string path = std::string(argv[1]) + "/kwarnel-" + std::to_string(size) + ".png";
        if (!WritePng(path, size, size, 4, Draw(size))) {
            std::fprintf(stderr, "make_icon: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
