#include "weapons/bullet_index.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "weapons/bullet.h"

namespace {

// The grid never has more than this many cells a side: the cell grows with
// the spread of the projectiles instead.
constexpr int32_t kMaxSide = 128;
// A projectile covering more cells than this (a long ray, a huge blast) is
// cheaper to test for every body than to file in every cell it covers.
constexpr int64_t kMaxCellsPerProjectile = 16;
// Cells are at least as wide as a level cell: projectiles come in clouds.
constexpr float kMinCellSize = 10.0f;

bool Finite(const ReachBox& b) {
    return std::isfinite(b.minX) && std::isfinite(b.minZ) && std::isfinite(b.maxX) &&
           std::isfinite(b.maxZ);
}

// The hit tests round their arithmetic; a box a little larger than the
// exact reach keeps a strike on the very edge among the candidates.
void Pad(ReachBox& b) {
    auto pad = [](float v) { return 1e-3f * (1.0f + std::fabs(v)); };
    b.minX -= pad(b.minX);
    b.minZ -= pad(b.minZ);
    b.maxX += pad(b.maxX);
    b.maxZ += pad(b.maxZ);
}

}  // namespace

BulletIndex::Span BulletIndex::CellsOf(float minX, float minZ, float maxX, float maxZ) const {
    auto cell = [&](float v, float origin, int32_t n) {
        const float c = std::floor((v - origin) / cellSize);
        return static_cast<int32_t>(std::clamp(c, -1.0f, static_cast<float>(n)));
    };
    return {cell(minX, originX, columns), cell(minZ, originZ, rows), cell(maxX, originX, columns),
            cell(maxZ, originZ, rows)};
}

void BulletIndex::Build(const std::vector<std::unique_ptr<weBullet>>& bullets) {
    covered = bullets.size();
    everywhere.clear();
    entries.clear();
    seen.assign(covered, 0);
    query = 0;

    std::vector<ReachBox> boxes(covered);
    std::vector<Reach> reach(covered, Reach::Nowhere);
    bool any = false;
    ReachBox all;
    for (size_t i = 0; i < covered; ++i) {
        if (!bullets[i]) continue;
        reach[i] = bullets[i]->ReachOf(boxes[i]);
        if (reach[i] == Reach::Box) Pad(boxes[i]);
        if (reach[i] == Reach::Box && !Finite(boxes[i])) reach[i] = Reach::Everywhere;
        if (reach[i] == Reach::Everywhere) everywhere.push_back(static_cast<uint32_t>(i));
        if (reach[i] != Reach::Box) continue;
        const ReachBox& b = boxes[i];
        all = any ? ReachBox{std::min(all.minX, b.minX), std::min(all.minZ, b.minZ),
                             std::max(all.maxX, b.maxX), std::max(all.maxZ, b.maxZ)}
                  : b;
        any = true;
    }

    originX = all.minX;
    originZ = all.minZ;
    const float extent = std::max(all.maxX - all.minX, all.maxZ - all.minZ);
    cellSize = std::max(kMinCellSize, extent / static_cast<float>(kMaxSide - 1));
    // The spread of finite floats can itself overflow to infinity.
    if (!std::isfinite(cellSize)) cellSize = std::numeric_limits<float>::max();
    columns = std::clamp(static_cast<int32_t>((all.maxX - all.minX) / cellSize) + 1, 1, kMaxSide);
    rows = std::clamp(static_cast<int32_t>((all.maxZ - all.minZ) / cellSize) + 1, 1, kMaxSide);

    // Two passes (count, then place) keep every bucket in one array.
    bucketStart.assign(static_cast<size_t>(columns) * rows + 1, 0);
    std::vector<Span> spans(covered);
    for (size_t i = 0; i < covered; ++i) {
        if (reach[i] != Reach::Box) continue;
        const ReachBox& b = boxes[i];
        Span s = CellsOf(b.minX, b.minZ, b.maxX, b.maxZ);
        s = {std::max(s.x0, 0), std::max(s.z0, 0), std::min(s.x1, columns - 1), std::min(s.z1, rows - 1)};
        const int64_t cells = int64_t(s.x1 - s.x0 + 1) * (s.z1 - s.z0 + 1);
        if (cells > kMaxCellsPerProjectile) {
            everywhere.push_back(static_cast<uint32_t>(i));
            reach[i] = Reach::Everywhere;
            continue;
        }
        spans[i] = s;
        for (int32_t z = s.z0; z <= s.z1; ++z)
            for (int32_t x = s.x0; x <= s.x1; ++x) ++bucketStart[z * columns + x + 1];
    }
    for (size_t k = 1; k < bucketStart.size(); ++k) bucketStart[k] += bucketStart[k - 1];
    entries.resize(bucketStart.back());
    std::vector<uint32_t> fill(bucketStart.begin(), bucketStart.end() - 1);
    for (size_t i = 0; i < covered; ++i) {
        if (reach[i] != Reach::Box) continue;
        const Span& s = spans[i];
        for (int32_t z = s.z0; z <= s.z1; ++z)
            for (int32_t x = s.x0; x <= s.x1; ++x) entries[fill[z * columns + x]++] = static_cast<uint32_t>(i);
    }
    // Everywhere entries were found in two passes; the caller wants them in
    // one order.
    std::sort(everywhere.begin(), everywhere.end());
    valid = true;
}

bool BulletIndex::Candidates(mathVector at, float radius, std::vector<uint32_t>& out) {
    out.clear();
    const float r = std::fabs(radius);
    if (!std::isfinite(at.x) || !std::isfinite(at.z) || !std::isfinite(r)) return false;
    if (++query == 0) {  // the stamps wrapped: start them again
        std::fill(seen.begin(), seen.end(), 0);
        query = 1;
    }
    out.insert(out.end(), everywhere.begin(), everywhere.end());
    Span s = CellsOf(at.x - r, at.z - r, at.x + r, at.z + r);
    s = {std::max(s.x0, 0), std::max(s.z0, 0), std::min(s.x1, columns - 1), std::min(s.z1, rows - 1)};
    for (int32_t z = s.z0; z <= s.z1; ++z)
        for (int32_t x = s.x0; x <= s.x1; ++x)
            for (uint32_t k = bucketStart[z * columns + x]; k < bucketStart[z * columns + x + 1]; ++k) {
                const uint32_t i = entries[k];
                if (seen[i] == query) continue;
                seen[i] = query;
                out.push_back(i);
            }
    std::sort(out.begin(), out.end(), std::greater<uint32_t>());
    return true;
}
