#include "actors/actor_collision.h"

#include <cmath>

#include "actors/actor_list.h"
#include "actors/player.h"
#include "support/fixtures.h"
#include "world/grid_fixture.h"

namespace {

using CollisionTest = EngineTest;

void ExpectNear(const mathVector& v, const mathVector& want, float tol = 1e-4f) {
    EXPECT_NEAR(v.x, want.x, tol);
    EXPECT_NEAR(v.y, want.y, tol);
    EXPECT_NEAR(v.z, want.z, tol);
}

// One body against one wall of a single cell: where does it end up?
struct WallCase {
    const char* what;
    int32_t bits;
    mathVector next;
    bool corrected;
    mathVector result;
};

TEST_F(CollisionTest, WallsOfTheOwnCellStopTheBodyEdge) {
    const WallCase cases[] = {
        {"+z wall crossed: pulled back to touch", kWallPlusZ, {5, 0, -1}, true, {5, 0, -3}},
        {"+z wall not reached", kWallPlusZ, {5, 0, -3.5f}, false, {5, 0, -3.5f}},
        {"edge exactly on the wall is no crossing", kWallPlusZ, {5, 0, -3}, false, {5, 0, -3}},
        {"-z wall crossed", kWallMinusZ, {5, 0, -9}, true, {5, 0, -7}},
        {"-x wall crossed", kWallMinusX, {1, 0, -5}, true, {3, 0, -5}},
        {"+x wall crossed", kWallPlusX, {9.5f, 0, -5}, true, {7, 0, -5}},
        {"no wall on that side", kWallMinusX, {5, 0, -1}, false, {5, 0, -1}},
        {"all four walls, move to the corner", 15, {9, 0, -1}, true, {7 - 12.0f / 41, 0, -3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MakeGrid(1, 1, {c.bits});
        mathBody b = Body({5, 0, -5}, c.next, 3);
        EXPECT_EQ(Collide(b, gLevel.CellAt(b.position), false), c.corrected);
        ExpectNear(b.nextPosition, c.result);
    }
}

TEST_F(CollisionTest, DiagonalMoveIntoAWallKeepsOnlyAShortenedSlide) {
    MakeGrid(1, 1, {kWallPlusZ});
    // From (5, -5) by (+2, +4): the body is pulled back along its path until
    // its edge touches z = 0, keeping 10/7 of the 2 units along the wall.
    mathBody b = Body({5, 0, -5}, {7, 0, -1}, 3);
    ASSERT_TRUE(Collide(b, gLevel.CellAt(b.position), false));
    ExpectNear(b.nextPosition, {7 - 4.0f / 7, 0, -3});
    EXPECT_GT(b.nextPosition.x, 5.5f);
    EXPECT_LT(b.nextPosition.x, 7.0f);
}

TEST_F(CollisionTest, NoCellDoesNothing) {
    mathBody b = Body({5, 0, -5}, {5, 0, 100}, 3);
    EXPECT_FALSE(Collide(b, nullptr, true));
    ExpectNear(b.nextPosition, {5, 0, 100});
}

TEST_F(CollisionTest, AWallListedOnlyByTheOtherCellIsPassable) {
    // Cell 0 lists its +x wall (x = 10); cell 1 does not list its -x side.
    MakeGrid(1, 2, {kWallPlusX, 0});
    mathBody fromRight = Body({15, 0, -5}, {8, 0, -5}, 1);
    EXPECT_FALSE(Collide(fromRight, gLevel.CellAt(fromRight.position), false));
    ExpectNear(fromRight.nextPosition, {8, 0, -5});
    mathBody fromLeft = Body({5, 0, -5}, {12, 0, -5}, 1);
    EXPECT_TRUE(Collide(fromLeft, gLevel.CellAt(fromLeft.position), false));
    ExpectNear(fromLeft.nextPosition, {9, 0, -5});
}

TEST_F(CollisionTest, PostsMakeTheEndOfANeighboursWallSolid) {
    // Cell 0 has its +x wall; the wall ends at (10, 0, -10), a corner of
    // cell 2, which gets a post there. A body in cell 2 brushing that corner
    // is pushed off it.
    MakeGrid(2, 2, {kWallPlusX, 0, 0, 0});
    ASSERT_EQ(gLevel.cells[2].postCount, 1);
    mathBody b = Body({7, 0, -14}, {9.5f, 0, -11.0f}, 1.5f);
    EXPECT_TRUE(Collide(b, gLevel.CellAt(b.position), false));
    EXPECT_GE(std::sqrt(DistanceSq(b.nextPosition, {10, 0, -10})), 1.5f - 1e-3f);
    // Far from the post nothing happens.
    mathBody far = Body({5, 0, -15}, {5.5f, 0, -15}, 1.5f);
    EXPECT_FALSE(Collide(far, gLevel.CellAt(far.position), false));
}

TEST_F(CollisionTest, IsPathBlocked) {
    // 1 x 2: cell 0 lists its +x wall, the rest is open and closed outside.
    MakeGrid(1, 2, {2 | 4 | 1 | 8, 2 | 1 | 8});
    struct Case {
        const char* what;
        mathVector from, to;
        bool blocked;
    } cases[] = {
        {"same open cell", {3, 0, -3}, {7, 0, -7}, false},
        {"across the wall of the starting cell", {5, 0, -5}, {15, 0, -5}, true},
        {"across a wall only the far cell lists", {15, 0, -5}, {5, 0, -5}, false},
        {"to a point outside the grid", {15, 0, -5}, {15, 0, 30}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(IsPathBlocked(c.from, c.to, 10), c.blocked);
    }
}

TEST_F(CollisionTest, CastRayStopsAtTheFirstWallOrGivesZeroOutside) {
    MakeGrid(1, 1, {15});
    mathVector hit = CastRay({5, 0, -5}, {1, 0, 0}, 1, gLevel);
    EXPECT_NEAR(hit.x, 9.9f, 1e-4f);
    EXPECT_NEAR(hit.z, -5, 1e-4f);
    // An open 1 x 1 cell: the probe walks out of the grid.
    MakeGrid(1, 1, {0});
    ExpectNear(CastRay({5, 0, -5}, {0, 0, -1}, 1, gLevel), {0, 0, 0});
    // A move too small to progress ends instead of looping forever.
    ExpectNear(CastRay({5, 0, -5}, {1, 0, 0}, 1e-9f, gLevel), {0, 0, 0});
}

TEST_F(CollisionTest, SegmentNearBody) {
    mathBody target = Body({0, 0, 0}, {5, 0, -5}, 1);
    struct Case {
        const char* what;
        mathVector from, to;
        bool hit;
    } cases[] = {
        {"path straight through", {0, 0, -5}, {10, 0, -5}, true},
        {"passes 0.9 away", {0, 0, -5.9f}, {10, 0, -5.9f}, true},
        {"passes exactly the radius away", {0, 0, -6}, {10, 0, -6}, false},
        {"stops short of the target", {0, 0, -5}, {3, 0, -5}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SegmentNearBody(target, Body(c.from, c.to, 0.1f)), c.hit);
    }
}

// A kind of actor standing in an open grid, for the actor rules.
class Standing : public gameThing {
public:
    Standing(int32_t k, mathVector at, float r) {
        kind = k;
        body.position = body.nextPosition = at;
        body.radius = r;
    }
};

TEST_F(CollisionTest, WhoBlocksWhom) {
    MakeGrid(1, 3, {0, 0, 0});
    // Who moves (player or enemy) into whom (enemy, static object, dead
    // enemy): the mover heads from x = 11 to x = 14.5 toward an actor at 17.
    struct Case {
        const char* what;
        bool moverIsPlayer;
        int32_t obstacleKind;
        bool obstacleDead;
        bool stopped;
    } cases[] = {
        {"enemy through enemy", false, kKindEnemy, false, false},
        {"enemy into static object", false, kKindOther, false, true},
        {"player into enemy", true, kKindEnemy, false, true},
        {"player into static object", true, kKindOther, false, true},
        {"player through a dead enemy", true, kKindEnemy, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gActorList.RemoveNonPlayers();
        auto* obstacle = new Standing(c.obstacleKind, {17, 0, -5}, 2);
        obstacle->dead = c.obstacleDead;
        gActorList.Add(obstacle);
        Standing enemy(kKindEnemy, {11, 0, -5}, 2);
        mathBody& mover = c.moverIsPlayer ? gPlayer.body : enemy.body;
        mover.position = {11, 0, -5};
        mover.nextPosition = {14.5f, 0, -5};
        mover.radius = 2;
        EXPECT_EQ(Collide(mover, gLevel.CellAt(mover.position), true), c.stopped);
        if (c.stopped) {
            EXPECT_NEAR(mover.nextPosition.x, 13, 1e-4f);
        }
    }
}

// The cheap reach test compares the squared distance from the actor to the
// proposed position with 2r + 3R + 2 as it stands: 12 for two bodies of
// radius 2. An actor just beyond that is not tested at all, even when the
// bodies would overlap.
TEST_F(CollisionTest, ActorReachComparesTheSquaredDistanceWithTheRadiiSum) {
    MakeGrid(1, 3, {0, 0, 0});
    struct Case {
        const char* what;
        float nextX;  // the actor stands at x = 17
        bool stopped;
    } cases[] = {
        {"distance squared 11.56: tested, pushed back", 13.6f, true},
        {"distance squared 12.25: beyond reach, overlap ignored", 13.5f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gActorList.RemoveNonPlayers();
        gActorList.Add(new Standing(kKindOther, {17, 0, -5}, 2));
        gPlayer.body.position = {11, 0, -5};
        gPlayer.body.nextPosition = {c.nextX, 0, -5};
        gPlayer.body.radius = 2;
        EXPECT_EQ(Collide(gPlayer.body, gLevel.CellAt(gPlayer.body.position), true), c.stopped);
        EXPECT_NEAR(gPlayer.body.nextPosition.x, c.stopped ? 13 : c.nextX, 1e-4f);
    }
}

TEST_F(CollisionTest, AnEnemyWalksThroughThePlayerAndNotThroughItself) {
    MakeGrid(1, 3, {0, 0, 0});
    gPlayer.body.position = gPlayer.body.nextPosition = {17, 0, -5};
    auto* enemy = new Standing(kKindEnemy, {11, 0, -5}, 2);
    gActorList.Add(enemy);
    enemy->body.nextPosition = {14.5f, 0, -5};
    EXPECT_FALSE(Collide(enemy->body, gLevel.CellAt(enemy->body.position), true));
    EXPECT_NEAR(enemy->body.nextPosition.x, 14.5f, 1e-6f);
}

}  // namespace
