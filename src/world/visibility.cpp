#include "world/visibility.h"

#include <algorithm>
#include <cmath>

#include "world/level.h"

namespace {

constexpr float kCell = 10.0f;
// Each side is taken this much longer at both ends, and the view's wedge
// this much wider, so that rounding never hides a pixel's worth of a cell.
constexpr float kSideSlack = 0.1f;
constexpr float kWedgeSlack = 1.02f;
// A side nearer the eye than the near plane's corner (plus this) may be cut
// by the near plane: through a wall there the view goes on.
constexpr float kNearSlack = 0.5f;

// Wall bit of each side: side 0 is -z (toward row + 1), 1 is +x, 2 is +z,
// 3 is -x.
constexpr int32_t kSideBits[4] = {kWallMinusZ, kWallPlusX, kWallPlusZ, kWallMinusX};

float Cross(float au, float ad, float bu, float bd) { return au * bd - ad * bu; }

struct Point {
    float u, d;
};

// Cuts the segment a-b to the half-plane where Cross(edge, p) >= 0; false
// when nothing is left.
bool ClipToEdge(float eu, float ed, Point& a, Point& b) {
    const float fa = Cross(eu, ed, a.u, a.d), fb = Cross(eu, ed, b.u, b.d);
    if (fa < 0 && fb < 0) return false;
    if (fa < 0 || fb < 0) {
        const float t = fa / (fa - fb);
        const Point cut{a.u + t * (b.u - a.u), a.d + t * (b.d - a.d)};
        (fa < 0 ? a : b) = cut;
    }
    return true;
}

float DistanceToSegment(float px, float pz, float ax, float az, float bx, float bz) {
    const float dx = bx - ax, dz = bz - az;
    const float len = dx * dx + dz * dz;
    float t = len > 0 ? ((px - ax) * dx + (pz - az) * dz) / len : 0;
    t = std::clamp(t, 0.0f, 1.0f);
    return std::hypot(px - (ax + t * dx), pz - (az + t * dz));
}

}  // namespace

void LevelVisibility::SeeAll() { all = directAll = mirrorAll = true; }

bool LevelVisibility::Seen(size_t cell, bool mirrored) const {
    if (SeesAll(mirrored)) return true;
    return cell < seen.size() && (seen[cell] & (mirrored ? kMirror : kDirect));
}

void LevelVisibility::ToEye(const View& view, float x, float z, float& u, float& d) const {
    // The camera turns the world by its heading about the vertical axis
    // after moving the eye to the origin; depth runs along its -z.
    const float dx = x - view.x, dz = z - view.z;
    u = cosYaw * dx + sinYaw * dz;
    d = sinYaw * dx - cosYaw * dz;
}

void LevelVisibility::Update(const GLevel& level, const View& view) {
    SeeAll();
    const bool usable = std::isfinite(view.x) && std::isfinite(view.z) && std::isfinite(view.yawDegrees) &&
                        std::isfinite(view.tanHalfWidth) && view.tanHalfWidth > 0 && view.tanHalfWidth < 20 &&
                        view.zNear > 0 && std::fabs(view.x) < 1e6f && std::fabs(view.z) < 1e6f;
    // Wireframe shows what lies behind walls.
    // A grid too large for lists per cell is drawn whole, and not walked.
    if (!culling || view.lines || !usable || !level.IsLoaded() || level.rows == 0 || level.cols == 0 ||
        level.cells.size() != size_t(level.rows) * level.cols || level.cells.size() > GLevel::kMostCellLists)
        return;
    rows = level.rows;
    cols = level.cols;
    seen.assign(level.cells.size(), 0);
    const double yaw = double(view.yawDegrees) * 3.14159265358979323846 / 180.0;
    cosYaw = float(std::cos(yaw));
    sinYaw = float(std::sin(yaw));
    all = false;
    Walk(level, view, 0, kDirect);
    // The mirrored world shows through the floor, and through the seam a
    // hundredth of a unit high at the foot of every wall, where neither
    // the wall nor its mirror image is drawn: there the view passes one wall.
    if (!all && view.mirror) Walk(level, view, 1, kMirror);
    if (all) return SeeAll();
    // Without reflections nothing is drawn mirrored; should it be asked,
    // it is what is seen directly.
    if (!view.mirror)
        for (uint8_t& s : seen) s |= (s & kDirect) ? kMirror : 0;
    directAll = std::all_of(seen.begin(), seen.end(), [](uint8_t s) { return s & kDirect; });
    mirrorAll = std::all_of(seen.begin(), seen.end(), [](uint8_t s) { return s & kMirror; });
}

void LevelVisibility::Walk(const GLevel& level, const View& view, int walls, uint8_t bit) {
    const float ex = view.x, ez = view.z;
    const float col = std::floor(ex / kCell), row = std::floor(-ez / kCell);
    if (col < 0 || row < 0 || col >= float(cols) || row >= float(rows)) {
        all = true;  // the eye outside the grid: no walk, everything drawn
        return;
    }
    const float t = view.tanHalfWidth * kWedgeSlack;
    const float nearReach = view.zNear * std::sqrt(1 + t * t) + kNearSlack;
    stack.clear();
    stack.push_back({uint32_t(row), uint32_t(col), {t, 1, -t, 1}, walls, true});
    // The wedge narrows at every side, so few paths reach a cell; a grid
    // that needs more work than this is simply drawn whole.
    size_t work = seen.size() * 32 + 256;
    while (!stack.empty()) {
        if (work-- == 0) {
            all = true;
            return;
        }
        const Step s = stack.back();
        stack.pop_back();
        const size_t index = size_t(s.row) * cols + s.col;
        seen[index] |= bit;
        const float x0 = kCell * float(s.col), x1 = x0 + kCell;
        const float z0 = -kCell * float(s.row), z1 = z0 - kCell;  // z1 is the -z side
        // The sides' ends on the plan (a -> b), how far inside the cell the
        // eye lies from each, and the neighbour across.
        const float ends[4][4] = {{x0, z1, x1, z1}, {x1, z1, x1, z0}, {x0, z0, x1, z0}, {x0, z1, x0, z0}};
        const float inside[4] = {ez - z1, x1 - ex, z0 - ez, ex - x0};
        const int dRow[4] = {1, 0, -1, 0}, dCol[4] = {0, 1, 0, -1};
        for (int side = 0; side < 4; ++side) {
            // Only away from the eye: the side the walk came through lies
            // behind it.
            if (!s.start && inside[side] <= 1e-3f) continue;
            const int64_t nr = int64_t(s.row) + dRow[side], nc = int64_t(s.col) + dCol[side];
            const bool inGrid = nr >= 0 && nc >= 0 && nr < int64_t(rows) && nc < int64_t(cols);
            float ax = ends[side][0], az = ends[side][1], bx = ends[side][2], bz = ends[side][3];
            const bool near = DistanceToSegment(ex, ez, ax, az, bx, bz) < nearReach;
            if (!inGrid) continue;  // beyond the grid nothing of the level is drawn
            // Longer by the slack at both ends (every side runs along x or z).
            if (ax == bx) {
                az -= kSideSlack;
                bz += kSideSlack;
            } else {
                ax -= kSideSlack;
                bx += kSideSlack;
            }
            Point a, b;
            ToEye(view, ax, az, a.u, a.d);
            ToEye(view, bx, bz, b.u, b.d);
            const Wedge& w = s.wedge;
            if (!ClipToEdge(w.ru, w.rd, a, b)) continue;
            // The left edge keeps points with Cross(p, left) >= 0, that is
            // Cross(-left, p) >= 0.
            if (!ClipToEdge(-w.lu, -w.ld, a, b)) continue;
            const size_t behind = size_t(nr) * cols + size_t(nc);
            int wallsLeft = s.wallsLeft;
            if (!near && (level.cells[index].wallBits & kSideBits[side]) && wallsLeft-- == 0) {
                // Where a wall in view meets the ceiling, the floor and the
                // walls of the cell behind it, their edges lie in the same
                // pixels, and a pixel there may show either: that cell is
                // drawn too, but the view goes no further.
                seen[behind] |= bit;
                continue;
            }
            Wedge next = w;
            if (!near) {
                if (Cross(a.u, a.d, b.u, b.d) < 0) std::swap(a, b);
                next = {a.u, a.d, b.u, b.d};
            }
            stack.push_back({uint32_t(nr), uint32_t(nc), next, wallsLeft, false});
        }
    }
}

bool LevelVisibility::MaySee(const mathVector& p, float reach) const {
    if (all) return true;
    const float x0 = std::floor((p.x - reach) / kCell), x1 = std::floor((p.x + reach) / kCell);
    const float r0 = std::floor(-(p.z + reach) / kCell), r1 = std::floor(-(p.z - reach) / kCell);
    // Partly outside the grid (or no number at all): drawn.
    if (!(x0 >= 0 && r0 >= 0 && x1 < float(cols) && r1 < float(rows))) return true;
    for (uint32_t r = uint32_t(r0); r <= uint32_t(r1); ++r)
        for (uint32_t c = uint32_t(x0); c <= uint32_t(x1); ++c)
            if (seen[size_t(r) * cols + c]) return true;
    return false;
}
