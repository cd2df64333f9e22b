// Every campaign level opens fair: no enemy sees the start, so a player who
// has only just arrived (and has not yet looked round, walked or taken up
// a weapon) is not shot. The first fight comes after the player has moved,
// with a weapon lying a few cells from the start of every level that has
// enemies.
#include <algorithm>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "actors/actor_list.h"
#include "actors/player.h"
#include "base/difficulty.h"
#include "base/settings.h"
#include "support/autopilot.h"
#include "support/playthrough.h"
#include "ui/gui.h"
#include "weapons/weapon_list.h"
#include "world/level.h"

namespace {

const char* const kCampaign[] = {
    "Data/Levels/training.lev",  "Data/Levels/arsenal.lev", "Data/Levels/warehouse.lev",
    "Data/Levels/outpost.lev",   "Data/Levels/lab.lev",     "Data/Levels/colosseum.lev",
};

// Five seconds at the game's 60 steps a second.
constexpr int kStillSteps = 5 * 60;
// Cells walked from the start to the nearest weapon, at most.
constexpr size_t kWeaponWithin = 3;

class FairStartTest : public PlaythroughTest,
                      public ::testing::WithParamInterface<std::tuple<const char*, int32_t>> {
protected:
    void SetUp() override {
        PlaythroughTest::SetUp();
        gSettings.difficulty = std::get<1>(GetParam());
        StartFromMenu(std::get<0>(GetParam()));
    }
};

INSTANTIATE_TEST_SUITE_P(Campaign, FairStartTest,
                         ::testing::Combine(::testing::ValuesIn(kCampaign),
                                            ::testing::Values(kDifficultyNormal, kDifficultyHard)),
                         [](const auto& info) {
                             std::string name = std::get<0>(info.param);
                             name = name.substr(name.rfind('/') + 1);
                             name = name.substr(0, name.find('.'));
                             return name + (std::get<1>(info.param) == kDifficultyHard ? "Hard" : "Normal");
                         });

// Without armour every hit shows in health: none may land while the player
// stands where the level put it.
TEST_P(FairStartTest, APlayerStandingStillAtTheStartIsNotHurt) {
    gPlayer.SetArmour(0);
    pilot.Idle();
    const float start = gPlayer.health;
    ASSERT_GT(start, 0.0f);
    StepsUntil(kStillSteps, [] { return gGUI.lost; });
    EXPECT_EQ(gPlayer.health, start) << "after " << framesRun << " steps standing still";
    EXPECT_FALSE(gGUI.lost);
}

// The player can arm before the first fight: in every level with enemies a
// weapon lies a short walk from the start.
TEST_F(PlaythroughTest, AWeaponLiesNearTheStartOfEveryFight) {
    for (const char* level : kCampaign) {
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
