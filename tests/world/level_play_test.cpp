// The shipped levels played in process: a level started as the menu or the
// console starts it, keys injected as window events, update steps run, and
// where the player ends up. Loading needs the textures, hence a GL context.
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "actors/player.h"
#include "app/entry.h"
#include "app/input.h"
#include "base/log_file.h"
#include "base/platform/key_codes.h"
#include "base/platform/platform.h"
#include "base/text.h"
#include "ui/gui.h"
#include "world/level.h"
#include "app/main_loop.h"
#include "app/window_proc.h"
#include "support/fixtures.h"
#include "play/outcome.h"

namespace {

class LevelPlayTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        // The game's data lives under the repository root; the log stays in
        // the scratch directory.
        gLogFile.fileName = dir + "/main.log";
        ASSERT_EQ(chdir(SourcePath("").c_str()), 0);
        // Mouse look reads relative motion, and there is none.
        fake.relative = true;
    }
    void TearDown() override {
        ASSERT_EQ(chdir(dir.c_str()), 0);
        GLTest::TearDown();
    }
    // A key goes down or up the way the window would report it.
    void Key(int vk, bool down) {
        fake.Key(vk, down);
        PlatformEvent ev;
        while (platform().PollEvent(ev)) WindowProc(ev);
    }
    // One update step steered by the held keys, as a frame runs it.
    void Step() { UpdateStep(gPlayerInput.Build(keyState, false)); }
    int CellIndex() {
        GLevelCell* c = gLevel.CellAt(gPlayer.body.position);
        return c ? static_cast<int>(c - gLevel.cells.data()) : -1;
    }
    // Holds a key for a number of update steps, noting every cell visited.
    void Hold(int vk, int steps, std::vector<int>& visited) {
        Key(vk, true);
        for (int i = 0; i < steps; ++i) {
            Step();
            if (visited.empty() || visited.back() != CellIndex()) visited.push_back(CellIndex());
        }
        Key(vk, false);
    }
};

TEST_F(LevelPlayTest, WalkingThroughTheShippedLevels) {
    struct Leg {
        int key, steps;
    };
    struct Case {
        const char* what;
        const char* level;
        std::vector<Leg> legs;
        std::vector<int> mustVisit;  // cells passed on the way, in order
        int endCell;
        bool won;
    } cases[] = {
        // rooms.lev: down column 1 through the door of row 3 into the hall,
        // to its far wall; a right turn of 60 x 1.5 degrees; along the
        // bottom row to the win cell 48.
        {"rooms: through the hall door to the win cell", "Data/Levels/rooms.lev",
         {{vk::kW, 200}, {vk::kRight, 60}, {vk::kW, 200}}, {1, 8, 15, 22, 29, 36, 43, 48}, 48, true},
        // One cell down into row 1, then east through the door between
        // rooms A and B (cell 10) to room B's east wall.
        {"rooms: through the door from room A to room B", "Data/Levels/rooms.lev",
         {{vk::kUp, 25}, {vk::kRight, 60}, {vk::kW, 200}}, {1, 8, 9, 10, 11, 12, 13}, 13, false},
        // East along row 0 instead: room A's wall stops the player.
        {"rooms: room A's east wall holds", "Data/Levels/rooms.lev", {{vk::kRight, 60}, {vk::kW, 200}},
         {1, 2}, 2, false},
        // Backing into the wall behind the start.
        {"rooms: the wall behind the start holds", "Data/Levels/rooms.lev", {{vk::kS, 100}}, {1}, 1, false},
        // room.lev: down to row 3, then east past the win cell 14.
        {"room: across the room to the win cell", "Data/Levels/room.lev",
         {{vk::kW, 200}, {vk::kRight, 60}, {vk::kW, 200}}, {1, 5, 9, 13, 14}, 15, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StartLevel(c.level);
        ASSERT_TRUE(gLevel.IsLoaded());
        levelOutcome = LevelOutcome::None;
        std::vector<int> visited{CellIndex()};
        for (const Leg& leg : c.legs) Hold(leg.key, leg.steps, visited);
        Step();  // the goals are checked at the start of a step
        ASSERT_EQ(CellIndex(), c.endCell);
        // Every cell of the route, in order (a corner may add neighbours).
        auto at = visited.begin();
        for (int cell : c.mustVisit) {
            at = std::find(at, visited.end(), cell);
            EXPECT_NE(at, visited.end()) << "cell " << cell << " never reached";
        }
        EXPECT_EQ(std::count(visited.begin(), visited.end(), -1), 0) << "left the grid";
        // Stopped by a wall means standing off it by the player's radius.
        const GLevelCell& cell = gLevel.cells[static_cast<size_t>(CellIndex())];
        const int32_t sideBits[4] = {kWallMinusZ, kWallPlusX, kWallPlusZ, kWallMinusX};
        for (int i = 0; i < 4; ++i)
            if (cell.wallBits & sideBits[i]) {
                EXPECT_GE(cell.planes[i].normal.Dot(gPlayer.body.position) + cell.planes[i].offset, 3 - 1e-3f)
                    << "side " << i;
            }
        EXPECT_EQ(levelOutcome == LevelOutcome::Won, c.won);
        EXPECT_NE(levelOutcome, LevelOutcome::Lost);
        EXPECT_FALSE(gPlayer.dead);
    }
}

// A second level start replaces the first, also when it is the same file:
// the old level is freed, the new one built, the player put back and healed.
TEST_F(LevelPlayTest, SecondStartLevelReplacesTheFirst) {
    struct Case {
        const char* first;
        const char* second;
        const char* name;
        size_t cells;
    } cases[] = {
        {"Data/Levels/room.lev", "Data/Levels/rooms.lev", "Trzy pokoje", 49},
        {"Data/Levels/rooms.lev", "Data/Levels/rooms.lev", "Trzy pokoje", 49},
        {"Data/Levels/rooms.lev", "Data/Levels/room.lev", "Pokoj", 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " then " + c.second);
        StartLevel(c.first);
        gPlayer.body.position = {35, 0, -35};
        gPlayer.health = 20;
        levelOutcomePending = false;
        gGUI.console.consoleHistory.clear();
        WriteFile(gLogFile.fileName, "");
        StartLevel(c.second);
        EXPECT_EQ(gLevel.GetName(), c.name);
        EXPECT_EQ(gGUI.levelName, c.name);
        EXPECT_EQ(gLevel.cells.size(), c.cells);
        EXPECT_TRUE(gGUI.gameRunning);
        EXPECT_TRUE(gGUI.hudShown);
        EXPECT_TRUE(levelOutcomePending);
        // Both levels start in cell 1: back there, healed.
        EXPECT_FLOAT_EQ(gPlayer.body.position.x, 15);
        EXPECT_FLOAT_EQ(gPlayer.body.position.z, -5);
        EXPECT_FLOAT_EQ(gPlayer.health, 100);
        const std::vector<std::string> lines = {
            "Poziom: Zwalnianie pamieci...",
            CP("Wczytywanie poziomu: ") + c.second,
            "Poziom: Tworzenie czesci wizualnej...",
            "Poziom: Tworzenie czesci fizycznej...",
        };
        EXPECT_EQ(gGUI.console.consoleHistory, lines);
        const std::vector<std::string> log = {
            "[R]GLEVEL( " + std::string(c.first) + " ): " + CP("Przeładowanie poziomu na : ") + c.second,
            "GLEVEL( " + std::string(c.first) + " ): " + CP("Wczytywanie poziomu: ") + c.second,
            "GLEVEL( " + std::string(c.second) + " ): " + CP("Nazwa poziomu: ") + c.name,
        };
        EXPECT_EQ(LogTexts(gLogFile.fileName), log);
    }
}

// With LOSEFLAGS 8 the lose banner comes in the first update step after the
// player's health has dropped to 0.
TEST_F(LevelPlayTest, DyingLosesInTheNextStep) {
    StartLevel("Data/Levels/room.lev");
    levelOutcome = LevelOutcome::None;
    Step();
    EXPECT_NE(levelOutcome, LevelOutcome::Lost);
    gPlayer.ChangeHealth(-100);
    EXPECT_TRUE(gPlayer.dead);
    EXPECT_NE(levelOutcome, LevelOutcome::Lost);
    Step();
    EXPECT_EQ(levelOutcome, LevelOutcome::Lost);
    EXPECT_NE(levelOutcome, LevelOutcome::Won);
}

// A file that opens but is no level: the start does not look at the load's
// result, so the game runs with nothing loaded, drawn or collided with.
TEST_F(LevelPlayTest, StartLevelWithABrokenFileRunsAnEmptyGame) {
    StartLevel("Data/Levels/room.lev");
    const std::string bad = dir + "/bad.lev";
    WriteFile(bad, "KWRNLEV=1\nHEADER\nROWS=oops\n");
    gGUI.menu.Show();
    StartLevel(bad);
    EXPECT_FALSE(gLevel.IsLoaded());
    EXPECT_EQ(gGUI.levelName, "UNKNOWN LEVEL");
    EXPECT_TRUE(gGUI.gameRunning);
    EXPECT_FALSE(gGUI.menu.visible);
    EXPECT_EQ(gLevel.CellAt(gPlayer.body.position), nullptr);
}

}  // namespace
