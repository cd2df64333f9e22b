// Which cells of the level the eye can see in this drawn world, so that
// the level, the actors and the objects lying about are drawn only there.
//
// The camera never pitches and every wall spans floor to ceiling, so what
// hides what is decided on the plan: a walk from the eye's cell through
// the open sides of the grid, the view's wedge narrowed to each side it
// passes. Everything is conservative: when in doubt a cell counts as seen,
// and outside a drawn world (or with culling off) every cell does, so the
// picture is the same as when the whole level is drawn.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/math_vector.h"

class GLevel;

class LevelVisibility {
public:
    // Off: every cell counts as seen (tests compare pictures with it).
    bool culling = true;

    // What the eye of one drawn world sees: its plan position, its heading
    // as the camera turns by it (degrees), and the projection's extent.
    struct View {
        float x = 0, z = 0;
        float yawDegrees = 0;
        float tanHalfWidth = 1;  // half the view's width at depth 1
        float zNear = 1;
        bool mirror = false;      // reflections on: the mirrored pass too
        bool lines = false;       // wireframe: walls hide nothing
    };

    // Works out the seen cells of `level` for `view`.
    void Update(const GLevel& level, const View& view);
    // Every cell counts as seen again.
    void SeeAll();

    // Whether every cell is seen, directly or (mirrored) in the floor.
    bool SeesAll(bool mirrored) const { return all || (mirrored ? mirrorAll : directAll); }
    bool Seen(size_t cell, bool mirrored) const;
    // Whether something within `reach` of p (on the plan) may show in
    // either pass: true when any cell it may touch is seen, or when it
    // lies partly outside the grid.
    bool MaySee(const mathVector& p, float reach) const;

    // How far a model may reach beyond its position, on the plan: models
    // keep within their cell (a 10-unit square about the centre).
    static constexpr float kModelReach = 5.0f;

private:
    struct Wedge {
        float ru, rd, lu, ld;  // right and left edge vectors (lateral, depth)
    };
    struct Step {
        uint32_t row, col;
        Wedge wedge;
        int wallsLeft;  // walls the view may still pass (the mirror's seam)
        bool start;
    };
    void Walk(const GLevel& level, const View& view, int walls, uint8_t bit);
    void ToEye(const View& view, float x, float z, float& u, float& d) const;

    bool all = true, directAll = true, mirrorAll = true;
    uint32_t rows = 0, cols = 0;
    std::vector<uint8_t> seen;  // per cell: kDirect and kMirror bits
    std::vector<Step> stack;    // kept between frames: no allocation per frame
    float cosYaw = 1, sinYaw = 0;
    static constexpr uint8_t kDirect = 1, kMirror = 2;
};
