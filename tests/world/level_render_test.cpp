// A level on screen: the engine's GL state, a level started as the console
// command would, and the world pass, checked by pixel properties.
#include <GL/gl.h>
#include <unistd.h>

#include "app/entry.h"
#include "actors/player.h"
#include "app/log_file.h"
#include "app/settings.h"
#include "ui/gui.h"
#include "world/level.h"
#include "app/main_loop.h"
#include "support/fixtures.h"
#include "world/grid_fixture.h"

namespace {

class LevelRenderTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        // The game's data lives under the repository root; the log stays in
        // the scratch directory.
        gLogFile.fileName = dir + "/main.log";
        ASSERT_EQ(chdir(SourcePath("").c_str()), 0);
        InitEngine();
        StartLevel("Data/Levels/room.lev");
        ASSERT_TRUE(gLevel.IsLoaded());
    }
    void TearDown() override {
        ASSERT_EQ(chdir(dir.c_str()), 0);
        GLTest::TearDown();
    }
    static int Red(const std::array<uint8_t, 4>& p) { return p[0] - p[1]; }
    static int Brightness(const std::array<uint8_t, 4>& p) { return p[0] + p[1] + p[2]; }
};

TEST_F(LevelRenderTest, WallAheadFloorBelowCeilingAboveInFog) {
    // The player starts in cell 1 looking along -z at the far wall, 35
    // units away: brick red, dimmed toward the grey fog.
    RenderScene();
    auto centre = Pixel(kSize / 2, kSize / 2);
    auto floor = Pixel(kSize / 2, 0);
    auto ceiling = Pixel(kSize / 2, kSize - 1);
    EXPECT_GT(Red(centre), 15) << "brick wall ahead";
    EXPECT_LE(Red(floor), 0) << "grey-green stone floor below";
    EXPECT_GT(Brightness(floor), 60) << "the floor is lit, not cleared black";
    EXPECT_GT(Brightness(ceiling), Brightness(floor)) << "the pale ceiling above";
    // Fog: the far wall is greyer than a near one. Turn to face the wall
    // 5 units to the -x side.
    gPlayer.angle = 270;
    RenderScene();
    EXPECT_GT(Red(Pixel(kSize / 2, kSize / 2)), Red(centre) + 10);
}

TEST_F(LevelRenderTest, ReflectionsShowTheMirroredWallsThroughTheFloor) {
    RenderScene();
    auto plain = Pixel(kSize / 2, 2);
    auto plainTop = Pixel(kSize / 2, kSize - 1);
    gSettings.reflections = true;  // no rebuild: the mirror reuses the lists
    RenderScene();
    auto mirrored = Pixel(kSize / 2, 2);
    EXPECT_GT(Red(mirrored), Red(plain) + 5) << "brick seen below the translucent floor";
    // The mirror pass is clipped to below the floor: the ceiling is as it was.
    EXPECT_EQ(Pixel(kSize / 2, kSize - 1), plainTop);
}

// Each wall is drawn by the cell that lists it, facing into that cell: seen
// from the neighbour it is a back face and culled, so the view runs on out
// of the grid into the cleared black.
TEST_F(LevelRenderTest, WallsFaceIntoTheCellThatListsThem) {
    struct Case {
        const char* what;
        uint32_t cols;
        std::vector<int32_t> bits;
        mathVector eye;
        float angle;
        bool wall;
    } cases[] = {
        {"closed cell, looking -z", 1, {15}, {5, 0, -5}, 0, true},
        {"closed cell, looking +x", 1, {15}, {5, 0, -5}, 90, true},
        {"closed cell, looking +z", 1, {15}, {5, 0, -5}, 180, true},
        {"closed cell, looking -x", 1, {15}, {5, 0, -5}, 270, true},
        {"cell 0's +x wall from cell 0", 2, {kWallPlusX, 0}, {5, 0, -5}, 90, true},
        {"cell 0's +x wall from cell 1", 2, {kWallPlusX, 0}, {15, 0, -5}, 270, false},
        {"cell 1 draws no wall of cell 0", 2, {kWallPlusX, 0}, {15, 0, -5}, 90, false},
        {"cell 1's -x wall from cell 1", 2, {0, kWallMinusX}, {15, 0, -5}, 270, true},
        {"cell 1's -x wall from cell 0", 2, {0, kWallMinusX}, {5, 0, -5}, 90, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gLevel.Free();
        MakeGrid(1, c.cols, c.bits);
        gLevel.BuildVisual();
        gPlayer.body.position = c.eye;
        gPlayer.angle = c.angle;
        RenderScene();
        auto p = Pixel(kSize / 2, kSize / 2);
        if (c.wall)
            EXPECT_GT(Brightness(p), 30);
        else
            EXPECT_EQ(Brightness(p), 0);
    }
}

TEST_F(LevelRenderTest, AFreedLevelDrawsNothing) {
    gLevel.Free();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gLevel.Draw();
    gLevel.DrawFloorOverlay();
    auto p = Pixel(kSize / 2, kSize / 2);
    EXPECT_EQ(Brightness(p), 0);
}

// Reset, unlike Free, forgets what the next load would inherit, and it
// prints no console line.
TEST_F(LevelRenderTest, ResetDeletesTheListsAndForgetsTheLoadedFile) {
    const GLuint lists[] = {gLevel.floorList, gLevel.ceilingList, gLevel.wallList};
    for (GLuint list : lists) ASSERT_TRUE(glIsList(list));
    ASSERT_EQ(gLevel.fileName, "Data/Levels/room.lev");
    const size_t consoleLines = gGUI.console.consoleHistory.size();
    gLevel.Reset();
    for (GLuint list : lists) EXPECT_FALSE(glIsList(list)) << list;
    EXPECT_EQ(gGUI.console.consoleHistory.size(), consoleLines);
    const GLevel fresh;
    EXPECT_FALSE(gLevel.IsLoaded());
    EXPECT_EQ(gLevel.fileName, fresh.fileName);
    EXPECT_EQ(gLevel.GetName(), fresh.GetName());
    EXPECT_EQ(gLevel.floorList, 0u);
    EXPECT_EQ(gLevel.wallTexture, nullptr);
    EXPECT_TRUE(gLevel.cells.empty());
    EXPECT_TRUE(gLevel.enemyTypes.empty());
    for (auto field : {&GLevel::rows, &GLevel::cols, &GLevel::playerStartPos, &GLevel::playerStartAngle,
                       &GLevel::weapCount, &GLevel::bonusCount, &GLevel::statObjCount, &GLevel::enemyCount,
                       &GLevel::enemyTypeCount, &GLevel::version})
        EXPECT_EQ(gLevel.*field, fresh.*field);
    EXPECT_EQ(gLevel.winAll, fresh.winAll);
    EXPECT_EQ(gLevel.winGoal.flags, fresh.winGoal.flags);
    EXPECT_EQ(gLevel.winGoal.block, fresh.winGoal.block);
    EXPECT_EQ(gLevel.loseGoal.block, fresh.loseGoal.block);
}

}  // namespace
