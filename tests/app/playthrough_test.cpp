// Levels played through the real frames by a scripted player that acts only
// through its commands: the goals, the banners and the menu that follows
// them come out of the game itself.
#include <unistd.h>

#include <string>

#include "actors/player.h"
#include "app/frame_clock.h"
#include "app/game_random.h"
#include "app/entry.h"
#include "app/main_loop.h"
#include "support/autopilot.h"
#include "support/fixtures.h"
#include "ui/gui.h"
#include "world/level.h"

namespace {

class PlaythroughTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        ASSERT_EQ(chdir(SourcePath("").c_str()), 0);
        gFrameClock = FrameClock{};  // fps 0: every frame runs 60 steps
    }
    void TearDown() override {
        ASSERT_EQ(chdir(dir.c_str()), 0);
        GLTest::TearDown();
    }
    void Start(const std::string& level) {
        gRandom.Seed(2026);
        StartLevel(level);
        ASSERT_TRUE(gLevel.IsLoaded());
        gGUI.menu.Hide();
        gGUI.console.consoleShown = false;
        commandSource = &pilot;
    }
    // Runs frames until `done` holds or `limit` frames have passed; true
    // when it held.
    template <class Done>
    bool FramesUntil(int limit, Done done) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            RunFrame();
            ++framesRun;
        }
        return done();
    }
    Autopilot pilot;
    int framesRun = 0;
};

TEST_F(PlaythroughTest, ReachingTheExitOfTheRoomsWinsAndTheMenuFollows) {
    Start("Data/Levels/rooms.lev");
    pilot.GoTo(48);
    ASSERT_FALSE(pilot.Arrived()) << "a route through the doors";
    ASSERT_TRUE(FramesUntil(60, [] { return gGUI.won; })) << "the walk ends in the exit cell";
    EXPECT_GT(framesRun, 3) << "a walk of some 70 units at half a unit a step";
    EXPECT_EQ(gLevel.CellAt(gPlayer.body.position), &gLevel.cells[48]);
    EXPECT_TRUE(FramesUntil(30, [] { return gGUI.menu.IsVisible(); })) << "the banner gives way to the menu";
    EXPECT_FALSE(gGUI.gameRunning);
    EXPECT_GT(gPlayer.health, 0.0f);
}

}  // namespace
