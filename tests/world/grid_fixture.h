// A level grid built in memory (no file, no GL): the cells' wall bits are
// set directly and the collision geometry is computed, as Build would.
#pragma once

#include <cstdint>
#include <vector>

#include "actors/thing.h"
#include "world/level.h"

inline void MakeGrid(uint32_t rows, uint32_t cols, const std::vector<int32_t>& bits) {
    gLevel.rows = rows;
    gLevel.cols = cols;
    gLevel.cells.assign(static_cast<size_t>(rows) * cols, GLevelCell{});
    for (size_t i = 0; i < bits.size() && i < gLevel.cells.size(); ++i) gLevel.cells[i].wallBits = bits[i];
    gLevel.loaded = true;
    gLevel.BuildPhysical();
}

inline mathBody Body(mathVector position, mathVector next, float radius) {
    mathBody b;
    b.position = position;
    b.nextPosition = next;
    b.radius = radius;
    return b;
}
