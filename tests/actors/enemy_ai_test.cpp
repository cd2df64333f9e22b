// The enemies' AI on small grids: wandering, spotting the player, closing
// in, aiming and shooting, and the random neighbour point.
#include <cmath>
#include <set>

#include "actors/actor_list.h"
#include "actors/enemy.h"
#include "actors/player.h"
#include "base/game_random.h"
#include "base/settings.h"
#include "support/fixtures.h"
#include "weapons/bullet_list.h"
#include "world/grid_fixture.h"

namespace {

constexpr uint32_t kHunt = 2, kShoot = 8, kCloseIn = 16, kWander = 32;

class EnemyAITest : public EngineTest {
protected:
    // An enemy at `at`, as the level makes one (start position, reset), in
    // the actor list.
    gameEnemy* Enemy(mathVector at, uint32_t behaviour, float heading = 0) {
        auto* e = new gameEnemy();
        e->behaviour = behaviour;
        e->weaponType = kEnemyBullet;
        e->SetStartPosition(at);
        e->SetStartAngle(heading);
        e->Reset();
        gActorList.Add(e);
        return e;
    }
    static void PlacePlayer(mathVector at) { gPlayer.body.position = gPlayer.body.nextPosition = at; }
    // The heading at which `e` faces the player.
    static float FacingPlayer(const gameThing& e) { return HeadingTo(gPlayer.body.nextPosition, e.body.position); }
};

// behaviour 34 (hunt + wander): it wanders while it cannot see the player;
// seeing the player within 70 it stops, and without bits 8 and 16 does
// nothing more; seen farther away it goes on moving.
TEST_F(EnemyAITest, HuntAndWanderWandersUntilThePlayerIsSeenWithinSeventy) {
    struct Case {
        const char* what;
        std::vector<int32_t> walls;  // 1 x 12 grid
        mathVector player;
        bool engaged;
    } cases[] = {
        // Cells 3 and 4 share a wall at x = 40 (both list it).
        {"behind a wall, 50 away", {0, 0, 0, kWallPlusX, kWallMinusX}, {65, 0, -5}, false},
        {"in sight, 50 away", {}, {65, 0, -5}, true},
        {"in sight, 80 away", {}, {95, 0, -5}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResetGameState();
        MakeGrid(1, 12, c.walls);
        PlacePlayer(c.player);
        gameEnemy* e = Enemy({15, 0, -5}, kHunt + kWander, 90);
        // A first step that only picks a wander goal (state 0 -> 1).
        e->Update();
        if (c.engaged) {
            EXPECT_EQ(e->aiState, 0) << "no wander goal while engaged";
            EXPECT_EQ(e->target, &gPlayer);
        } else {
            EXPECT_EQ(e->aiState, 1);
        }
        const mathVector start = e->body.position;
        const float heading = e->angle;
        bool walked = false, moved = false;
        for (int step = 0; step < 300; ++step) {
            e->Update();
            walked |= e->aiState == 2;
            moved |= Distance(e->body.position, start) > 0.05f;
        }
        if (c.engaged) {
            EXPECT_FALSE(walked);
            EXPECT_FALSE(moved);
            EXPECT_FLOAT_EQ(e->angle, heading) << "it does not even turn";
            EXPECT_TRUE(e->targetSeen);
            EXPECT_FLOAT_EQ(e->targetPoint.x, c.player.x);
        } else {
            EXPECT_TRUE(walked);
            EXPECT_TRUE(moved);
        }
        EXPECT_EQ(gBulletList.Size(), 0u);
        if (c.walls.size() > 3) {
            EXPECT_LT(e->body.position.x, 40) << "the wall holds";
        }
    }
}

// Seen and engaged, then hidden again: the wandering starts over.
TEST_F(EnemyAITest, LosingSightOfThePlayerStartsTheWanderingAgain) {
    MakeGrid(1, 12, {});
    PlacePlayer({45, 0, -5});
    gameEnemy* e = Enemy({15, 0, -5}, kHunt + kWander);
    for (int step = 0; step < 20; ++step) e->Update();
    EXPECT_EQ(e->aiState, 0);
    PlacePlayer({0, 0, 50});  // off the grid: no sight line
    e->Update();
    EXPECT_EQ(e->target, nullptr);
    EXPECT_EQ(e->aiState, 1);
}

// With bit 16 it closes in until within 5, then turns and shoots.
TEST_F(EnemyAITest, CloseInWalksToFiveThenTurnsAndShoots) {
    struct Case {
        const char* what;
        float distance;
        bool facing;
        bool walks, turns, fires;
        int32_t state;
    } cases[] = {
        {"4 away, aimed: shoots", 4, true, false, false, true, 3},
        {"4 away, turned aside: turns", 4, false, false, true, false, 0},
        {"6 away, facing: walks", 6, true, true, false, false, 2},
        {"6 away, turned aside: turns on the spot", 6, false, false, true, false, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResetGameState();
        MakeGrid(1, 3, {});
        PlacePlayer({15, 0, -5});
        gameEnemy* e = Enemy({15 - c.distance, 0, -5}, kHunt + kCloseIn);
        e->fireInterval = e->fireTimer = 0;
        const float aim = FacingPlayer(*e);
        EXPECT_NEAR(aim, 270, 1e-3f) << "the player lies along +x, which heading 270 faces";
        e->angle = c.facing ? aim : aim - 45;
        const float before = e->angle;
        e->Think();
        EXPECT_EQ((e->moveFlags & kMoveForward) != 0, c.walks);
        EXPECT_EQ(e->angle != before, c.turns);
        EXPECT_EQ(gBulletList.Size(), c.fires ? 1u : 0u);
        EXPECT_EQ(e->aiState, c.state);
        e->moveFlags = 0;
    }
}

// With bit 8 (and not 16) it shoots from where it stands at any distance
// under 70, first turning until aimed within 3 degrees.
TEST_F(EnemyAITest, ShooterTurnsUntilAimedThenFiresFromWhereItStands) {
    MakeGrid(1, 8, {});
    PlacePlayer({65, 0, -5});
    gameEnemy* e = Enemy({15, 0, -5}, kHunt + kShoot, 250);
    e->fireInterval = e->fireTimer = 5;
    const mathVector start = e->body.position;
    int firstShot = -1;
    for (int step = 0; step < 60 && firstShot < 0; ++step) {
        e->Update();
        if (gBulletList.Size() > 0) firstShot = step;
    }
    // 250 -> 270 at 1 degree a step: aimed (within 3) after 18 turns.
    EXPECT_EQ(firstShot, 18);
    EXPECT_EQ(e->aiState, 3);
    EXPECT_FLOAT_EQ(e->body.position.x, start.x);
    for (int step = 0; step < 10; ++step) e->Update();
    EXPECT_EQ(gBulletList.Size(), 3u) << "then one shot every 5 steps";
}

// The aim is not wrapped across 0/360: an enemy at 359 aiming at heading 1
// is not aimed.
TEST_F(EnemyAITest, AimIsNotWrappedAcrossNorth) {
    gameEnemy e;
    EXPECT_FALSE(e.IsAimedAtTarget()) << "no target";
    e.target = &gPlayer;
    e.body.position = {5, 0, -5};
    gPlayer.body.nextPosition = {5.0f + std::sin(1 * kDegToRad) * 10, 0, -5 + std::cos(1 * kDegToRad) * 10};
    const float h = HeadingTo(gPlayer.body.nextPosition, e.body.position);
    ASSERT_GT(h, 180) << "the heading that faces that point";
    struct Case {
        float angle;
        bool aimed;
    } cases[] = {{h, true}, {h - 2.9f, true}, {h + 3.1f, false}, {h - 3.1f, false}};
    for (const auto& c : cases) {
        e.angle = c.angle;
        EXPECT_EQ(e.IsAimedAtTarget(), c.aimed) << c.angle;
    }
    // A target due north of the enemy: heading 0 (or 360) faces it...
    gPlayer.body.nextPosition = {5, 0, -15};
    EXPECT_FLOAT_EQ(HeadingTo(gPlayer.body.nextPosition, e.body.position), 0);
    e.angle = 1;
    EXPECT_TRUE(e.IsAimedAtTarget());
    e.angle = 359;  // ...but 359 is 359 away
    EXPECT_FALSE(e.IsAimedAtTarget());
}

TEST_F(EnemyAITest, RandomNeighbourPointIsTheCentreOfAnOpenNeighbour) {
    const int32_t closed = kWallMinusX | kWallPlusX | kWallMinusZ | kWallPlusZ;
    struct Case {
        const char* what;
        int32_t bits;   // of the middle cell of a 3 x 3 grid
        mathVector at;  // the enemy
        std::set<std::pair<float, float>> points;
    } cases[] = {
        {"closed on all four sides", closed, {15, 0, -15}, {{0, 0}}},
        {"only -x open", closed & ~kWallMinusX, {15, 0, -15}, {{5, -15}}},
        {"only +x open", closed & ~kWallPlusX, {15, 0, -15}, {{25, -15}}},
        {"only -z open", closed & ~kWallMinusZ, {15, 0, -15}, {{15, -25}}},
        {"only +z open", closed & ~kWallPlusZ, {15, 0, -15}, {{15, -5}}},
        {"all open", 0, {15, 0, -15}, {{5, -15}, {25, -15}, {15, -25}, {15, -5}}},
        // A corner cell's outer sides have no walls: the point past the edge
        // is allowed.
        {"corner", 0, {5, 0, -5}, {{-5, -5}, {15, -5}, {5, -15}, {5, 5}}},
        {"off the grid", 0, {45, 0, -5}, {{0, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int32_t> bits(9, 0);
        bits[4] = c.bits;
        MakeGrid(3, 3, bits);
        gameEnemy e;
        e.body.position = c.at;
        std::set<std::pair<float, float>> seen;
        for (int i = 0; i < 200; ++i) {
            mathVector p = e.RandomNeighbourPoint();
            EXPECT_EQ(p.y, 0);
            seen.insert({p.x, p.z});
        }
        EXPECT_EQ(seen, c.points);
    }
}

// Walls on all four sides: the wander point is (0, 0, 0). The probe toward
// it passes the cell's corner post, so the enemy tries to walk there and
// stays pressed into its corner; it neither hangs nor leaves its cell, also
// when pushed at the walls, also straight at each wall. A radius of 0 (a
// short definition file) must not bring a division by zero, nor a step
// through a wall: the body stands off the wall a little, inside its cell.
TEST_F(EnemyAITest, BoxedInEnemyNeitherHangsNorWalksThroughWalls) {
    const int32_t closed = kWallMinusX | kWallPlusX | kWallMinusZ | kWallPlusZ;
    MakeGrid(3, 3, {0, 0, 0, 0, closed, 0, 0, 0, 0});
    PlacePlayer({100, 0, -100});
    struct Case {
        float radius;
        bool pushed;
        float heading;  // pushed straight at one wall when not turning (turn 0)
        float turn;
    } cases[] = {{2, false, 180, 0}, {2, true, 180, 7}, {0, false, 180, 0}, {0, true, 180, 7},
                 {0, true, 0, 0},    {0, true, 90, 0},  {0, true, 180, 0}, {0, true, 270, 0},
                 {2, true, 270, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "radius " << c.radius << (c.pushed ? ", pushed" : "") << " heading "
                                        << c.heading << " turning " << c.turn);
        gActorList.RemoveNonPlayers();
        gameEnemy* e = Enemy({15, 0, -15}, c.pushed && c.turn == 0 ? 0 : kHunt + kWander + kCloseIn);
        e->body.radius = c.radius;
        e->SetAngle(c.heading);
        bool sawGoal = c.pushed && c.turn == 0;  // without AI (behaviour 0) it has no goal to see
        for (int step = 0; step < 1000; ++step) {
            if (c.pushed) {
                e->moveFlags |= kMoveForward;
                e->TurnBy(c.turn);
            }
            e->Update();
            sawGoal |= e->aiState == 1;
            ASSERT_TRUE(std::isfinite(e->body.position.x) && std::isfinite(e->body.position.z));
            ASSERT_TRUE(std::isfinite(e->angle));
            ASSERT_GE(e->body.position.x, 10 + c.radius - 1e-3f);
            ASSERT_LE(e->body.position.x, 20 - c.radius + 1e-3f);
            ASSERT_GE(e->body.position.z, -20 + c.radius - 1e-3f);
            ASSERT_LE(e->body.position.z, -10 - c.radius + 1e-3f);
            ASSERT_EQ(gLevel.CellAt(e->body.position), &gLevel.cells[4]) << "step " << step;
        }
        EXPECT_TRUE(sawGoal);
        if (c.radius > 0 && !(c.pushed && c.turn == 0)) {
            EXPECT_EQ(e->targetPoint.x, 0);
            EXPECT_EQ(e->targetPoint.z, 0);
        }
    }
}

// At game speed 0 nothing an enemy does moves it, turns it or fires.
TEST_F(EnemyAITest, AtGameSpeedZeroAnEnemyNeverTurnsWalksOrFires) {
    MakeGrid(1, 8, {});
    PlacePlayer({45, 0, -5});
    gSettings.gameSpeed = 0;
    struct Case {
        const char* what;
        mathVector at;
        uint32_t behaviour;
    } cases[] = {
        {"close in, far", {15, 0, -5}, kHunt + kCloseIn},
        {"close in, near: only turning and shooting", {42, 0, -5}, kHunt + kCloseIn + kShoot},
        {"shooter", {15, 0, -5}, kHunt + kShoot},
        {"wanderer", {15, 0, -5}, kWander},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gActorList.RemoveNonPlayers();
        gBulletList.Clear();
        gameEnemy* e = Enemy(c.at, c.behaviour, 0);  // facing -z, the player is along +x
        e->fireInterval = e->fireTimer = 5;
        for (int step = 0; step < 300; ++step) e->Update();
        EXPECT_FLOAT_EQ(e->angle, 0);
        EXPECT_FLOAT_EQ(e->body.position.x, c.at.x);
        EXPECT_FLOAT_EQ(e->body.position.z, c.at.z);
        EXPECT_EQ(gBulletList.Size(), 0u);
    }
}

// Walking to a wander goal: turn on the spot, walk once facing it, arrive
// within 0.5 and pick the next.
TEST_F(EnemyAITest, WanderWalksCellToCell) {
    // A corridor along x, closed above and below, open at the ends inside.
    MakeGrid(1, 4, {kWallMinusX | kWallPlusZ | kWallMinusZ, kWallPlusZ | kWallMinusZ, kWallPlusZ | kWallMinusZ,
                    kWallPlusX | kWallPlusZ | kWallMinusZ});
    PlacePlayer({500, 0, -500});  // far away, but the enemy is near enough to update by hand
    gameEnemy* e = Enemy({15, 0, -5}, kWander, 270);
    // Where it stands each time it gives up walking (arrival, at once
    // followed by the next goal in the same step).
    std::set<float> stops;
    int32_t state = e->aiState;
    for (int step = 0; step < 3000; ++step) {
        e->Update();
        if (state == 2 && e->aiState == 1) stops.insert(std::round(e->body.position.x));
        state = e->aiState;
    }
    // It arrived at the neighbours' centres, and at nothing else.
    EXPECT_FALSE(stops.empty());
    for (float x : stops) EXPECT_TRUE(x == 5 || x == 15 || x == 25 || x == 35) << x;
    EXPECT_GE(e->body.position.x, 2);
    EXPECT_LE(e->body.position.x, 38);
}

}  // namespace
