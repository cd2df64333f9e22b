// The scripted player's judgement of a shot, against the warehouse's
// corridor: it must not take the eye's view for a way for the shot, or it
// fires at a wall for as long as a play-through lasts.
#include <unistd.h>

#include "actors/player.h"
#include "app/entry.h"
#include "support/autopilot.h"
#include "support/fixtures.h"
#include "world/collision.h"
#include "world/level.h"

namespace {

class AutopilotTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        ASSERT_EQ(chdir(SourcePath("").c_str()), 0);
        StartLevel("Data/Levels/warehouse.lev");
        ASSERT_TRUE(gLevel.IsLoaded());
    }
    void TearDown() override {
        ASSERT_EQ(chdir(dir.c_str()), 0);
        GLTest::TearDown();
    }
};

// Warehouse cells: the corridor runs down column 1 (cell 13 at x 10..20,
// z -20..-30) and turns along row 3 (cells 19 to 22, z -30..-40); the
// store hall is rows 5 and 6 behind a wall.
TEST_F(AutopilotTest, AShotCountsOnlyWhereTheWeaponsShotsGo) {
    struct Case {
        const char* what;
        mathVector player, target;
        bool eyeSees, reaches;
    } cases[] = {
        {"straight along the corridor's row", {15, 0, -35}, {35, 0, -35}, true, true},
        {"straight down the corridor from the bay", {15, 0, -12}, {15, 0, -35}, true, true},
        // Round the corner the eye sees past the wall's end, but the aiming
        // ray and the bullets cross the plane of cell 13's +x wall first.
        {"round the corridor's corner", {15, 0, -28.1f}, {25.4f, 0, -35}, true, false},
        {"through the hall's wall", {35, 0, -35}, {35, 0, -55}, false, false},
    };
    for (const Case& c : cases) {
        gPlayer.body.position = gPlayer.body.nextPosition = c.player;
        EXPECT_EQ(!IsPathBlocked(c.player, c.target, 20), c.eyeSees) << c.what;
        EXPECT_EQ(ShotReaches(c.target, 2.5f), c.reaches) << c.what;
    }
}

}  // namespace
