// The walk over the grid that decides which cells the eye sees: walls that
// face the eye hide what lies behind them, open sides and walls seen from
// their back do not, nothing behind the eye is seen, and whenever the walk
// cannot be sure (wireframe, the eye outside the grid, a wall cut by the
// near plane) it sees more, never less.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid_fixture.h"
#include "support/fixtures.h"
#include "world/visibility.h"

namespace {

class VisibilityTest : public EngineTest {};

// The view of the game's eye: 45 degrees high at 4:3 (half its width at
// depth 1 is tan 22.5 x 4/3), near plane 1. Heading 90 looks along +x,
// 0 along -z (toward higher rows).
LevelVisibility::View Eye(float x, float z, float yaw) {
    LevelVisibility::View v;
    v.x = x;
    v.z = z;
    v.yawDegrees = yaw;
    v.tanHalfWidth = 0.41421356f * 4 / 3;
    v.zNear = 1;
    return v;
}

std::string SeenCells(const LevelVisibility& vis, bool mirrored) {
    std::string s;
    for (size_t i = 0; i < gLevel.cells.size(); ++i) s += vis.Seen(i, mirrored) ? '#' : '.';
    return s;
}

TEST_F(VisibilityTest, WallsFacingTheEyeHideTheCellsBehindThem) {
    struct Case {
        const char* what;
        uint32_t rows, cols;
        std::vector<int32_t> bits;
        float x, z, yaw;
        const char* direct;  // one character per cell: '#' seen
    } cases[] = {
        {"open corridor, looking along it", 1, 4, {0, 0, 0, 0}, 5, -5, 90, "####"},
        // The cell right behind a wall in view is drawn too: where the wall
        // meets that cell's ceiling and floor, an edge pixel may show either.
        {"a wall across the corridor, facing the eye", 1, 4, {0, kWallPlusX, 0, 0}, 5, -5, 90, "###."},
        // A wall only the far cell carries faces away from the eye and is
        // not drawn from this side: the view goes through.
        {"a wall seen from its back", 1, 4, {0, 0, kWallMinusX, 0}, 5, -5, 90, "####"},
        {"both sides walled", 1, 4, {0, kWallPlusX, kWallMinusX, 0}, 5, -5, 90, "###."},
        {"the cell behind the eye", 1, 4, {0, 0, 0, 0}, 15, -5, 90, ".###"},
        {"looking the other way", 1, 4, {0, 0, 0, 0}, 15, -5, 270, "##.."},
        // The eye in the middle of row 0 looking toward row 1: the cells
        // beside it lie outside the view's wedge, the rest of the room not.
        {"the cells beside the eye", 3, 3, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 15, -5, 0, ".#.######"},
    };
    for (const Case& c : cases) {
        MakeGrid(c.rows, c.cols, c.bits);
        LevelVisibility vis;
        vis.Update(gLevel, Eye(c.x, c.z, c.yaw));
        EXPECT_EQ(SeenCells(vis, false), c.direct) << c.what;
    }
}

TEST_F(VisibilityTest, TheMirroredPassSeesOneWallFurther) {
    // The seam at the foot of a wall, between the wall and its mirror
    // image, shows the mirrored cell behind it; two walls still hide.
    MakeGrid(1, 6, {0, kWallPlusX, 0, kWallPlusX, 0, 0});
    LevelVisibility vis;
    LevelVisibility::View view = Eye(5, -5, 90);
    vis.Update(gLevel, view);
    EXPECT_EQ(SeenCells(vis, true), "###...");  // reflections off: as seen directly
    view.mirror = true;
    vis.Update(gLevel, view);
    EXPECT_EQ(SeenCells(vis, false), "###...");
    EXPECT_EQ(SeenCells(vis, true), "#####.");
}

TEST_F(VisibilityTest, WhenUnsureEveryCellCounts) {
    const std::vector<int32_t> walled = {0, kWallPlusX, 0, 0};
    struct Case {
        const char* what;
        LevelVisibility::View view;
        bool culling;
    } cases[] = {
        {"wireframe: walls are lines", [] { auto v = Eye(5, -5, 90); v.lines = true; return v; }(), true},
        {"culling off", Eye(5, -5, 90), false},
        {"the eye outside the grid", Eye(-5, -5, 90), true},
        {"no usable projection", [] { auto v = Eye(5, -5, 90); v.tanHalfWidth = 0; return v; }(), true},
        {"a position of no number", Eye(0.0f / 0.0f, -5, 90), true},
        // Half a unit from the wall the near plane cuts into it.
        {"a wall nearer than the near plane's corner", Eye(19.5f, -5, 90), true},
    };
    for (const Case& c : cases) {
        MakeGrid(1, 4, walled);
        LevelVisibility vis;
        vis.culling = c.culling;
        vis.Update(gLevel, c.view);
        // Behind the eye at 19.5 is cell 0 and 1; what matters is what lies
        // ahead, past the wall.
        EXPECT_TRUE(vis.Seen(2, false) && vis.Seen(3, false)) << c.what << ": " << SeenCells(vis, false);
    }
    // A grid past the limit of lists per cell is drawn whole.
    std::vector<int32_t> longCorridor(GLevel::kMostCellLists + 1, 0);
    longCorridor[1] = kWallPlusX;
    MakeGrid(1, uint32_t(longCorridor.size()), longCorridor);
    LevelVisibility vis;
    vis.Update(gLevel, Eye(5, -5, 90));
    EXPECT_TRUE(vis.SeesAll(false));
}

TEST_F(VisibilityTest, AnObjectShowsWhenAnyCellItMayTouchIsSeen) {
    // 3 x 5, a wall between columns 1 and 2 in every row, facing the eye
    // in row 1, column 0: column 2 is drawn for the wall's edges, columns
    // 3 and 4 are hidden.
    MakeGrid(3, 5, {0, kWallPlusX, 0, 0, 0, 0, kWallPlusX, 0, 0, 0, 0, kWallPlusX, 0, 0, 0});
    LevelVisibility vis;
    EXPECT_TRUE(vis.MaySee({45, 0, -15}, 1)) << "before any walk every cell counts";
    vis.Update(gLevel, Eye(5, -15, 90));
    ASSERT_EQ(SeenCells(vis, false), ".##..###...##..");
    EXPECT_FALSE(vis.MaySee({45, 0, -15}, 1)) << "in a hidden cell";
    EXPECT_FALSE(vis.MaySee({35, 0, -15}, 4)) << "reaching no further than the hidden cells";
    EXPECT_TRUE(vis.MaySee({35, 0, -15}, 6)) << "reaching into a seen cell";
    EXPECT_TRUE(vis.MaySee({45, 0, -15}, 10)) << "reaching out of the grid";
    EXPECT_TRUE(vis.MaySee({0.0f / 0.0f, 0, -15}, 1)) << "no number";
    vis.SeeAll();
    EXPECT_TRUE(vis.MaySee({45, 0, -15}, 1));
}

}  // namespace
