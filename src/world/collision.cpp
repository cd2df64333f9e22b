/*
 * Checks each step as a sweep from position to nextPosition. CrossingTest handles one plane;
 * CollideWithWalls runs it over a cell's walls, then its posts, and the two probes walk a small
 * body through the grid with that. The planes and posts must have been built by
 * GLevel::BuildPhysical.
 */
#include "world/collision.h"

#include <cmath>

#include "world/level.h"

namespace {

// Side i pairs with wall bit: side 0 bit 1, side 1 bit 8, side 2 bit 2,
// side 3 bit 4.
constexpr int32_t kSideBits[4] = {kWallMinusZ, kWallPlusX, kWallPlusZ, kWallMinusX};

}  // namespace

bool CrossingTest(mathBody& body, const mathVector& n, float d) {
    const float r = body.radius > kMinStandOff ? body.radius : kMinStandOff;
    const mathVector& P = body.position;
    mathVector E = body.nextPosition - n * r;
    float f = n.Dot(E) + d;
    // Negative only when the centre now and the edge after the step lie on opposite sides; a
    // centre exactly on the plane gives 0 and passes.
    float g = (n.Dot(P) + d) * f;
    if (!(g < 0)) return false;
    mathVector w = P - E;
    // With n = (0, 0, 1), d = 10, r = 3 and z going from -8 to -9: E.z = -12, f = -2, t = -0.5,
    // v.z = -10, so nextPosition.z becomes -7.
    float t = f / n.Dot(w);
    mathVector v = E - w * t;
    body.nextPosition = v + n * r;
    return true;
}

bool CollideWithWalls(mathBody& body, GLevelCell* cell) {
    if (!cell) return false;
    bool corrected = false;
    for (int i = 0; i < 4; ++i)
        if (cell->wallBits & kSideBits[i])
            corrected |= CrossingTest(body, cell->planes[i].normal, cell->planes[i].offset);

    const float r2 = body.radius * body.radius;
    int32_t posts = cell->postCount < 0 ? 0 : (cell->postCount > 4 ? 4 : cell->postCount);
    for (int32_t i = 0; i < posts; ++i) {
        const mathVector& p = cell->posts[i];
        if (DistanceSq(body.nextPosition, p) > r2) continue;
        // A post acts as a plane through it facing the position the walls have already corrected.
        mathVector n = (body.nextPosition - p).Normalize();
        corrected |= CrossingTest(body, n, -p.Dot(n));
    }
    return corrected;
}

bool IsPathBlocked(mathVector from, mathVector to, int32_t steps) {
    mathVector s = (to - from) / static_cast<float>(steps);
    mathBody probe;
    probe.radius = kProbeRadius;
    probe.nextPosition = from;
    for (int32_t i = 0; i < steps; ++i) {
        probe.position = probe.nextPosition;
        probe.nextPosition = probe.position + s;
        GLevelCell* c = gLevel.CellAt(probe.position);
        if (!c) return true;
        if (CollideWithWalls(probe, c)) return true;
    }
    return false;
}

mathVector CastRay(mathVector start, mathVector direction, float step, GLevel& level) {
    mathBody probe;
    probe.radius = kProbeRadius;
    probe.nextPosition = start;
    const mathVector move = direction * step;
    // A zero move would never leave the grid; callers never pass one, but a
    // ray must not hang the game if one ever does.
    if (move.x == 0 && move.z == 0) return {};
    for (;;) {
        probe.position = probe.nextPosition;
        probe.nextPosition = probe.position + move;
        // A move too small to change a float position would never arrive.
        if (probe.nextPosition.x == probe.position.x && probe.nextPosition.z == probe.position.z) return {};
        GLevelCell* c = level.CellAt(probe.position);
        if (!c) return {};
        // The corrected point stands kProbeRadius off the surface, not on it.
        if (CollideWithWalls(probe, c)) return probe.nextPosition;
    }
}

// The target is taken as standing at its nextPosition; the mover's own radius does not count.
bool SegmentNearBody(const mathBody& target, const mathBody& mover) {
    mathVector p = ClosestPointOnSegment(mover.position, mover.nextPosition, target.nextPosition);
    return DistanceSq(target.nextPosition, p) < target.radius * target.radius;
}
