// A level on screen: the engine's GL state, a level started as the console
// command would, and the world pass, checked by pixel properties.
#include <GL/gl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/entry.h"
#include "actors/player.h"
#include "app/gl_window.h"
#include "base/log_file.h"
#include "base/settings.h"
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

// Draw and DrawFloorOverlay look only at `loaded`. After Free that is hard
// to see: Free also sets the list names to 0 and the textures to none, so an
// unguarded Draw would call list 0 and draw nothing anyway, even when newer
// lists have since taken the freed names. A level whose lists and textures
// are still in place while it is not loaded (the state ~GLevel leaves) is
// the one the guards alone keep off the screen.
TEST_F(LevelRenderTest, ALevelThatIsNotLoadedDrawsNothing) {
    struct Case {
        const char* what;
        bool freed;  // released by Free; else only `loaded` is cleared
    } cases[] = {
        {"freed, its list names taken by newer lists", true},
        {"not loaded, its lists and textures still in place", false},
    };
    // The camera of the world pass. Texturing stays off: the shared
    // textures may come from an earlier context, and any colour will do.
    auto view = [] {
        gGLWindow.SetPerspective(gSettings.eyeAngle, 4, 3, 1.0f, 100.0f);
        glLoadIdentity();
        glRotatef(gPlayer.angle, 0, 1, 0);
        glTranslatef(-gPlayer.body.position.x, 0, -gPlayer.body.position.z);
        glDisable(GL_TEXTURE_2D);
        glColor4f(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    };
    // The brightest pixel of the frame: 0 when nothing was drawn.
    auto brightest = [] {
        std::vector<uint8_t> rgba(kSize * kSize * 4);
        glFinish();
        glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        int most = 0;
        for (size_t i = 0; i < rgba.size(); i += 4) most = std::max(most, rgba[i] + rgba[i + 1] + rgba[i + 2]);
        return most;
    };
    // Draw with reflections off and on, then the floor overlay (reflections
    // on, else it draws nothing by itself): the brightest pixel of each.
    auto drawings = [&] {
        std::vector<int> seen;
        for (bool reflections : {false, true}) {
            gSettings.reflections = reflections;
            view();
            gLevel.Draw();
            seen.push_back(brightest());
        }
        view();
        gLevel.DrawFloorOverlay();
        seen.push_back(brightest());
        gSettings.reflections = false;
        return seen;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!gLevel.IsLoaded()) StartLevel("Data/Levels/room.lev");
        ASSERT_TRUE(gLevel.IsLoaded());
        // While loaded, each of the three drawings shows something.
        for (int most : drawings()) EXPECT_GT(most, 0);
        const std::vector<unsigned> names = {gLevel.ceilingList, gLevel.wallList, gLevel.floorList};
        if (c.freed) {
            gLevel.Free();
            // Newer lists under the freed names, filling the view.
            for (unsigned name : names) {
                glNewList(name, GL_COMPILE);
                glPushMatrix();
                glLoadIdentity();
                glBegin(GL_QUADS);
                glVertex3f(-10, -10, -5);
                glVertex3f(10, -10, -5);
                glVertex3f(10, 10, -5);
                glVertex3f(-10, 10, -5);
                glEnd();
                glPopMatrix();
                glEndList();
                view();
                glCallList(name);
                EXPECT_GT(brightest(), 0) << "the list now under name " << name << " draws";
            }
        } else {
            gLevel.loaded = false;
        }
        EXPECT_EQ(drawings(), (std::vector<int>{0, 0, 0})) << "Draw, Draw with reflections, DrawFloorOverlay";
        if (c.freed) {
            for (unsigned name : names) glDeleteLists(name, 1);
        } else {
            gLevel.loaded = true;  // so that Free releases the lists
            gLevel.Free();
        }
    }
}

// Every list name a built level holds: the three whole-level lists and the
// cells' own.
std::vector<GLuint> LevelLists() {
    std::vector<GLuint> names = {gLevel.floorList, gLevel.ceilingList, gLevel.wallList};
    for (GLuint first : {gLevel.floorCells, gLevel.ceilingCells, gLevel.wallCells})
        for (size_t i = 0; first && i < gLevel.cellListCount; ++i) names.push_back(first + GLuint(i));
    return names;
}

// A file that fails its first checks leaves the level before it loaded,
// and the start builds that level once more: the new lists replace the old
// ones, none of which may be left behind (a name still in use must be one
// the level holds now; GL may give the freed names out again).
TEST_F(LevelRenderTest, ABuildOverABuiltLevelLeavesNoListOfTheOldOneBehind) {
    const std::vector<GLuint> before = LevelLists();
    ASSERT_GT(before.size(), 3u) << "the cells have lists of their own";
    for (const char* text : {"NOT A LEVEL\n", "KWRNLEV=101\n"}) {
        SCOPED_TRACE(text);
        const std::string bad = dir + "/bad.lev";
        FILE* f = fopen(bad.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        fputs(text, f);
        fclose(f);
        StartLevel(bad);
        ASSERT_TRUE(gLevel.IsLoaded()) << "the level before stays";
        const std::vector<GLuint> now = LevelLists();
        for (GLuint name : before)
            EXPECT_TRUE(!glIsList(name) || std::find(now.begin(), now.end(), name) != now.end()) << name;
    }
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
