// Every campaign level opens fair: the first fight comes after the player
// has moved, with a weapon lying a few cells from the start of every level
// that has enemies. (That no enemy sees the start is tested on each
// difficulty beside the play-throughs.)
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "actors/actor_list.h"
#include "actors/player.h"
#include "support/playthrough.h"
#include "weapons/weapon_list.h"
#include "world/level.h"

namespace {

// Cells walked from the start to the nearest weapon, at most.
constexpr size_t kWeaponWithin = 3;

// The player can arm before the first fight: in every level with enemies a
// weapon lies a short walk from the start.
TEST_F(PlaythroughTest, AWeaponLiesNearTheStartOfEveryFight) {
    for (const char* level : kCampaignLevels) {
        SCOPED_TRACE(level);
        StartFromMenu(level);
        if (Enemies() == 0) continue;
        size_t nearest = SIZE_MAX;
        for (size_t i = 0; i < gWeaponList.Size(); ++i) {
            const mathVector g = gWeaponList[i]->body.position.GridCell();
            const auto cell = static_cast<uint32_t>(g.z) * gLevel.cols + static_cast<uint32_t>(g.x);
            const std::vector<uint32_t> route = FindRoute(gLevel.playerStartPos, cell);
            if (!route.empty()) nearest = std::min(nearest, route.size() - 1);
        }
        EXPECT_LE(nearest, kWeaponWithin) << "cells from the start to the nearest weapon";
    }
}

}  // namespace
