// The level grid: cells, collision geometry and goals (no GL needed).
#include "world/level.h"

#include <cmath>

#include "actors/actor_list.h"
#include "actors/player.h"
#include "support/fixtures.h"
#include "ui/gui.h"
#include "world/grid_fixture.h"
#include "play/goals.h"

namespace {

using LevelTest = EngineTest;

// The grid has 2 rows and 3 columns of 10-unit cells, with rows running toward -z. A position maps
// to row * 3 + column, so (25, -15) is column 2, row 1, cell 5. The huge and NaN inputs matter
// because converting a float that doesn't fit an int is undefined in C++, and NaN fails every
// ordered comparison, so a bounds test made of rejections alone would let it through.
TEST_F(LevelTest, CellAtMapsPositionsAndNeverIndexesOutsideTheGrid) {
    MakeGrid(2, 3, {});
    struct Case {
        mathVector p;
        int index;  // -1: none
    } cases[] = {
        {{-5, 0, -5}, 0},  // truncation maps x in (-10, 10) to column 0
        {{5, 0, 9.5f}, 0},
        {{5, 0, 10}, -1},  // row -1
        {{25, 0, -15}, 5},
        {{30, 0, -5}, -1},  // column 3 of 3
        {{5, 0, -20}, -1},  // row 2 of 2
        {{-10, 0, -5}, -1},
        {{1e30f, 0, -5}, -1},
        {{5, 0, -3e9f}, -1},
        {{std::nanf(""), 0, -5}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << ", " << c.p.z);
        GLevelCell* cell = gLevel.CellAt(c.p);
        // The index is used only when it is not negative, so the -1 rows expect a null pointer and
        // do not touch the cell array.
        EXPECT_EQ(cell, c.index < 0 ? nullptr : &gLevel.cells[c.index]);
    }
    EXPECT_EQ(gLevel.CellByIndex(5), &gLevel.cells[5]);
    // 6 is 2 x 3, one past the last cell. The next value is what -1 becomes as an unsigned index.
    EXPECT_EQ(gLevel.CellByIndex(6), nullptr);
    EXPECT_EQ(gLevel.CellByIndex(0xFFFFFFFFu), nullptr);
}

// The centre is column * 10 + 5 in x and -(row * 10 + 5) in z. Cell 7 of 3 columns is column 1,
// row 2, giving (15, -25), although the grid ends at row 1: the number is not checked against the
// row count.
TEST_F(LevelTest, CellPositionIsTheCentreEvenPastTheGrid) {
    MakeGrid(2, 3, {});
    struct Case {
        uint32_t n;
        float x, z;
    } cases[] = {{0, 5, -5}, {4, 15, -15}, {2, 25, -5}, {7, 15, -25}};
    for (const auto& c : cases) {
        mathVector p = gLevel.CellPosition(c.n);
        EXPECT_FLOAT_EQ(p.x, c.x) << c.n;
        EXPECT_FLOAT_EQ(p.z, c.z) << c.n;
    }
}

// A post is a wall's end point kept by a cell that touches it only at a corner. The wall x = 10
// runs from z = 0 to z = -10, and its far end is a corner of cell 2, which lies behind cell 0, the
// one listing the wall. Cell 3 shares that corner but gets no post, as the wall is not listed on
// its side.
TEST_F(LevelTest, BuildPhysicalSetsCornersPlanesAndPosts) {
    // Only cell 0 has a wall: its +x side, x = 10 between cells 0 and 1.
    MakeGrid(2, 2, {kWallPlusX, 0, 0, 0});
    EXPECT_EQ(gLevel.cells[0].postCount, 0);
    EXPECT_EQ(gLevel.cells[1].postCount, 0);
    EXPECT_EQ(gLevel.cells[3].postCount, 0);
    ASSERT_EQ(gLevel.cells[2].postCount, 1);
    EXPECT_FLOAT_EQ(gLevel.cells[2].posts[0].x, 10);
    EXPECT_FLOAT_EQ(gLevel.cells[2].posts[0].z, -10);
    // Cell 3 (row 1, column 1): corners and inward planes.
    const GLevelCell& c = gLevel.cells[3];
    const mathVector corners[4] = {{10, 0, -20}, {20, 0, -20}, {20, 0, -10}, {10, 0, -10}};
    // Corner i starts side i, in the order -z, +x, +z, -x. For side 1 at x = 20 the inward normal
    // is (-1, 0, 0) and the offset 20, so the centre gives -15 + 20 = 5. A flipped normal would
    // give -5.
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(c.corners[i].x, corners[i].x) << i;
        EXPECT_FLOAT_EQ(c.corners[i].z, corners[i].z) << i;
        // The centre is inside every side, by 5 units.
        mathVector centre{15, 0, -15};
        EXPECT_FLOAT_EQ(c.planes[i].normal.Dot(centre) + c.planes[i].offset, 5) << i;
    }
    // A closed 1 x 1 room has no posts.
    MakeGrid(1, 1, {15});
    EXPECT_EQ(gLevel.cells[0].postCount, 0);
    // A cross of walls meeting at the centre corner gives each cell posts.
    MakeGrid(2, 2, {kWallPlusX | kWallMinusZ, kWallMinusX | kWallMinusZ, kWallPlusX | kWallPlusZ,
                    kWallMinusX | kWallPlusZ});
    for (int i = 0; i < 4; ++i) EXPECT_EQ(gLevel.cells[i].postCount, 1) << i;
}

// Each goal test starts on a 2 x 2 grid without walls, the player alive in cell 0. Block 3, the
// default target, spans x 10 to 20 and z -10 to -20.
class GoalTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        MakeGrid(2, 2, {});
        gPlayer.body.position = {5, 0, -5};  // cell 0
        gPlayer.dead = false;
    }
    // A goal carries both the block number and the cell pointer resolved from it, so both are
    // filled in here. With `all` at 0 one satisfied flag is enough; with 1 every set flag must be
    // satisfied.
    bool Holds(uint32_t flags, int32_t all, uint32_t block = 3) {
        GLevelGoal goal;
        goal.flags = flags;
        goal.block = block;
        goal.blockCell = gLevel.CellByIndex(block);
        return GoalHolds(goal, all);
    }
};

// Flags 10 is 2 + 8, block reached and player dead, so the cases can satisfy either half alone.
// Flags 0 need their own rows: "every set flag holds" is trivially true of an empty set, yet such
// a goal must not hold.
TEST_F(GoalTest, AnyAndAllModes) {
    struct Case {
        const char* what;
        uint32_t flags;
        int32_t all;
        mathVector player;
        bool dead;
        bool holds;
    } cases[] = {
        {"flags 0 never hold, all mode", 0, 1, {15, 0, -15}, true, false},
        {"flags 0 never hold, any mode", 0, 0, {15, 0, -15}, true, false},
        {"any: reached the block", 10, 0, {15, 0, -15}, false, true},
        {"any: died elsewhere", 10, 0, {5, 0, -5}, true, true},
        {"any: neither", 10, 0, {5, 0, -5}, false, false},
        {"all: reached but alive", 10, 1, {15, 0, -15}, false, false},
        {"all: died in the block", 10, 1, {15, 0, -15}, true, true},
        {"weapon slot not owned", kGoalWeapon, 0, {5, 0, -5}, false, false},
        {"named enemy not found", kGoalActorDead, 0, {5, 0, -5}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gPlayer.body.position = c.player;
        gPlayer.dead = c.dead;
        EXPECT_EQ(Holds(c.flags, c.all), c.holds);
    }
}

// Block 99 has no cell and the player at (500, -500) stands in none, so both lookups give null.
// Comparing the two pointers alone would call that a match.
TEST_F(GoalTest, BlockPastTheGridNeverMatchesEvenOutside) {
    gPlayer.body.position = {500, 0, -500};
    EXPECT_FALSE(Holds(kGoalInBlock, 0, 99));
}

TEST_F(GoalTest, NoActorNearNeedsANonEmptyList) {
    gActorList.UpdateAll();
    EXPECT_FALSE(Holds(kGoalNoneNear, 0)) << "empty list";
    auto* a = new gameThing;
    // The actor stands 10 units from the player, one cell to the east. Both positions are set to
    // the same point, so it has no pending move when the list updates.
    a->body.position = a->body.nextPosition = {15, 0, -5};
    gActorList.Add(a);
    gActorList.UpdateAll();
    EXPECT_FALSE(Holds(kGoalNoneNear, 0)) << "alive and near";
    // Only the dead flag changes, not the place: a dead actor no longer counts as near, while the
    // goal still differs from the empty-list case above.
    a->dead = true;
    gActorList.UpdateAll();
    EXPECT_TRUE(Holds(kGoalNoneNear, 0)) << "all dead";
}

// The two checks differ only in `loaded`. The first must also leave the outcome pending, or the
// second could not decide the win.
TEST_F(GoalTest, CheckGoalsDecidesAWinOnlyForALoadedLevel) {
    gLevel.winGoal.flags = kGoalPlayerDead;
    gLevel.winAll = 0;
    gPlayer.dead = true;
    levelOutcomePending = true;
    gLevel.loaded = false;
    CheckGoals();
    EXPECT_EQ(levelOutcome, LevelOutcome::None);
    gLevel.loaded = true;
    CheckGoals();
    EXPECT_EQ(levelOutcome, LevelOutcome::Won);
}

// One update step's goal check: which outcome is decided. Both goals are
// evaluated; when both hold the win comes first and ends the level. Once an
// outcome is decided nothing is evaluated.
TEST_F(GoalTest, CheckGoalsDecidesTheRightOutcome) {
    struct Case {
        const char* what;
        uint32_t winFlags, loseFlags;
        int32_t winAll, loseAll;
        bool playerDead, inWinBlock, decided;
        bool won, lost;
    } cases[] = {
        {"lose on death, any mode", kGoalInBlock, kGoalPlayerDead, 0, 0, true, false, false, false, true},
        {"win on reaching the block", kGoalInBlock, kGoalPlayerDead, 0, 0, false, true, false, true, false},
        {"both hold: the win is shown", kGoalInBlock, kGoalPlayerDead, 0, 0, true, true, false, true, false},
        {"neither holds", kGoalInBlock, kGoalPlayerDead, 0, 0, false, false, false, false, false},
        {"lose in all mode needs every bit", kGoalInBlock, kGoalPlayerDead | kGoalInBlock, 0, 1, true, false,
         false, false, true},
        {"flags 0 in all mode never lose", kGoalInBlock, 0, 0, 1, true, false, false, false, false},
        {"a decided outcome stops the check", kGoalInBlock, kGoalPlayerDead, 0, 0, true, false, true, true,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gLevel.winGoal.flags = c.winFlags;
        gLevel.winGoal.block = 3;
        gLevel.winGoal.blockCell = gLevel.CellByIndex(3);
        gLevel.loseGoal.flags = c.loseFlags;
        // The lose block is cell 0, where the player stands whenever a case keeps him out of the
        // win block. That is how the all-mode case meets both of its flags, dead and in the block.
        gLevel.loseGoal.block = 0;
        gLevel.loseGoal.blockCell = gLevel.CellByIndex(0);
        gLevel.winAll = c.winAll;
        gLevel.loseAll = c.loseAll;
        gPlayer.dead = c.playerDead;
        gPlayer.body.position = c.inWinBlock ? mathVector{15, 0, -15} : mathVector{5, 0, -5};
        // An outcome decided earlier (a win) is kept.
        levelOutcomePending = !c.decided;
        // In the decided case the player is dead outside the win block, so evaluating the goals
        // would give a loss. The win surviving shows that the check stopped first.
        levelOutcome = c.decided ? LevelOutcome::Won : LevelOutcome::None;
        CheckGoals();
        EXPECT_EQ(levelOutcome == LevelOutcome::Won, c.won);
        EXPECT_EQ(levelOutcome == LevelOutcome::Lost, c.lost);
    }
}

// Free clears the grid, the name and the win goal but leaves counts such as weapCount; Reset is
// the call that returns those to their initial values as well.
TEST_F(GoalTest, FreeEmptiesTheLevelButKeepsOtherHeaderFields) {
    gLevel.name = "X";
    gLevel.weapCount = 3;
    gLevel.winGoal.flags = 2;
    gLevel.Free();
    EXPECT_FALSE(gLevel.loaded);
    EXPECT_EQ(gLevel.GetName(), "UNKNOWN LEVEL");
    EXPECT_TRUE(gLevel.cells.empty());
    EXPECT_EQ(gLevel.rows, 0u);
    EXPECT_EQ(gLevel.winGoal.flags, 0u);
    EXPECT_EQ(gLevel.weapCount, 3u);
    // This position was in cell 0 before Free. With no rows left, the lookup has to reject it
    // rather than index the empty array.
    EXPECT_EQ(gLevel.CellAt({5, 0, -5}), nullptr);
}

}  // namespace
