// Draws the GUI's two small images:
//   Data/cel.tga    the crosshair: 64 x 64, 24-bit, light lines on black
//                   (it is added onto the picture), symmetric left to right
//                   because the HUD draws it mirrored.
//   Data/Kursor.tga the menu pointer: 32 x 32, 32-bit, an arrow with its
//                   tip in the top-left corner (the hot spot) on a
//                   transparent background.
//
//   make_gui_images Data
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tga_write.h"

namespace {

// Pixels are built top-down and flipped into the bottom-up TGA order.
struct Image {
    int w, h;
    std::vector<float> r, g, b, a;
    Image(int w_, int h_) : w(w_), h(h_), r(w * h), g(w * h), b(w * h), a(w * h) {}
    bool Write(const std::string& path, bool alpha) const {
        std::vector<uint8_t> out(size_t(w) * h * 4);
        auto byte = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int src = (h - 1 - y) * w + x;
                uint8_t* p = &out[(size_t(y) * w + x) * 4];
                p[0] = byte(r[src]);
                p[1] = byte(g[src]);
                p[2] = byte(b[src]);
                p[3] = alpha ? byte(a[src]) : 255;
            }
        return WriteTGA(path, w, h, out, alpha);
    }
};

// Coverage of a stroke of half-width `half` at distance `d`, with a one
// pixel soft edge.
float Stroke(float d, float half) { return std::clamp(half + 0.5f - d, 0.0f, 1.0f); }

Image Crosshair() {
    const int n = 64;
    Image im(n, n);
    const float c = (n - 1) / 2.0f;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Measured from the centre with |dx|: the picture is its own
            // mirror image.
            float dx = std::fabs(x - c), dy = std::fabs(y - c);
            float dist = std::sqrt(dx * dx + dy * dy);
            float ring = Stroke(std::fabs(dist - 20), 1.0f);
            // Four ticks from the ring inwards, leaving the centre free.
            float tickH = (dx >= 7 && dx <= 27) ? Stroke(dy, 1.0f) : 0;
            float tickV = (dy >= 7 && dy <= 27) ? Stroke(dx, 1.0f) : 0;
            float dot = Stroke(dist, 1.2f);
            float v = std::max({ring * 0.8f, tickH, tickV, dot});
            int i = y * n + x;
            im.r[i] = 0.6f * v;
            im.g[i] = 1.0f * v;
            im.b[i] = 0.6f * v;
            im.a[i] = 1;
        }
    return im;
}

// Whether (x, y) lies inside the polygon (even-odd rule).
bool Inside(const std::vector<std::pair<float, float>>& poly, float x, float y) {
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        auto [xi, yi] = poly[i];
        auto [xj, yj] = poly[j];
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
    }
    return in;
}

Image Pointer() {
    const int n = 32;
    Image im(n, n);
    // The arrow, tip at (0, 0), in pixel units, y down.
    const std::vector<std::pair<float, float>> outer = {
        {0, 0}, {0, 24}, {6.5f, 18.5f}, {11, 28}, {15, 26.5f}, {10.5f, 17}, {18, 17}};
    const std::vector<std::pair<float, float>> inner = {
        {1.6f, 3.5f}, {1.6f, 20.2f}, {7.1f, 15.6f}, {11.8f, 25.6f}, {13, 25.1f}, {8.2f, 15.4f}, {14.3f, 15.4f}};
    const int ss = 4;  // 4 x 4 samples per pixel for soft edges
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float cover = 0, fill = 0;
            for (int sy = 0; sy < ss; ++sy)
                for (int sx = 0; sx < ss; ++sx) {
                    float px = x + (sx + 0.5f) / ss, py = y + (sy + 0.5f) / ss;
                    if (Inside(outer, px, py)) {
                        cover += 1;
                        if (Inside(inner, px, py)) fill += 1;
                    }
                }
            int i = y * n + x;
            cover /= ss * ss;
            fill /= ss * ss;
            // A white body with a dark outline, so it reads on any backdrop.
            float v = cover > 0 ? fill / cover : 0;
            im.r[i] = 0.1f + 0.9f * v;
            im.g[i] = 0.1f + 0.9f * v;
            im.b[i] = 0.1f + 0.9f * v;
            im.a[i] = cover;
        }
    return im;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DataDir\n", argv[0]);
        return 2;
    }
    std::string dir = argv[1];
    bool ok = Crosshair().Write(dir + "/cel.tga", false);
    ok = Pointer().Write(dir + "/Kursor.tga", true) && ok;
    if (!ok) std::fprintf(stderr, "cannot write into %s\n", argv[1]);
    return ok ? 0 : 1;
}
