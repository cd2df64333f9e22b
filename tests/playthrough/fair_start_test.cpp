// Every campaign level opens fair: no enemy sees the start, so a player who
// has only just arrived (and has not yet looked round, walked or taken up
// a weapon) is not shot, on the difficulty this binary plays.
#include <string>

#include "actors/player.h"
#include "base/settings.h"
#include "support/autopilot.h"
#include "support/playthrough.h"
#include "ui/gui.h"

namespace {

// Five seconds at the game's 60 steps a second.
constexpr int kStillSteps = 5 * 60;

class FairStartTest : public PlaythroughTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        PlaythroughTest::SetUp();
        gSettings.difficulty = KWARNEL_PLAYTHROUGH_DIFFICULTY;
        StartFromMenu(GetParam());
    }
};

INSTANTIATE_TEST_SUITE_P(Campaign, FairStartTest, ::testing::ValuesIn(kCampaignLevels), [](const auto& info) {
    std::string name = info.param;
    name = name.substr(name.rfind('/') + 1);
    return name.substr(0, name.find('.'));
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

}  // namespace
