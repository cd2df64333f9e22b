// A grid over the projectiles in flight, so that asking for the damage one
// actor takes looks only at the projectiles that can reach it rather than at
// every one of them. It only narrows the walk: the caller still runs every
// candidate's Hit in the list's own order, so every sum, every hit and every
// side effect stays what the full walk gives.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/math_vector.h"

class weBullet;

// Where on the floor plan a projectile can strike in this step, before the
// target's own radius is added.
struct ReachBox {
    float minX = 0, minZ = 0, maxX = 0, maxZ = 0;
};

enum class Reach : uint8_t {
    Nowhere,     // it strikes nothing this step
    Box,         // only bodies whose centre lies within the box grown by their radius
    Everywhere,  // it cannot be narrowed (no finite box)
};

class BulletIndex {
public:
    // Indexes bullets[0 .. size); null entries are left out.
    void Build(const std::vector<std::unique_ptr<weBullet>>& bullets);
    void Invalidate() { valid = false; }
    bool IsValid() const { return valid; }
    // How many leading entries the index covers; later ones are the caller's.
    size_t Covered() const { return covered; }
    // The indexes, in descending order, of the covered projectiles that may
    // strike a body centred at `at` with radius `radius` (its size in either
    // sign). False when the body cannot be narrowed (not finite): then the
    // caller must walk every projectile.
    bool Candidates(mathVector at, float radius, std::vector<uint32_t>& out);

private:
    struct Span {
        int32_t x0, z0, x1, z1;
    };
    Span CellsOf(float minX, float minZ, float maxX, float maxZ) const;

    bool valid = false;
    size_t covered = 0;
    float originX = 0, originZ = 0, cellSize = 1;
    int32_t columns = 0, rows = 0;
    std::vector<uint32_t> everywhere;   // always candidates
    std::vector<uint32_t> bucketStart;  // columns x rows + 1 offsets into entries
    std::vector<uint32_t> entries;      // projectile indexes, bucket by bucket
    std::vector<uint32_t> seen;         // last query that took each projectile
    uint32_t query = 0;
};
