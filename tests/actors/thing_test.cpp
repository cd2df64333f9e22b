#include "actors/thing.h"

#include <cmath>
#include <limits>

#include "actors/player.h"
#include "base/settings.h"
#include "support/fixtures.h"
#include "world/grid_fixture.h"

namespace {

using ThingTest = EngineTest;

// Counts the death hooks, to check the death sequence.
class Counting : public gameThing {
public:
    void OnDying() override { ++dyingCalls; }
    void OnDead() override { ++deadCalls; }
    int dyingCalls = 0, deadCalls = 0;
};

TEST_F(ThingTest, NewThingHasTheDocumentedValues) {
    gameThing t;
    EXPECT_FLOAT_EQ(t.body.position.z, -25);
    EXPECT_FLOAT_EQ(t.body.radius, 2);
    EXPECT_FLOAT_EQ(t.health, 100);
    EXPECT_FLOAT_EQ(t.angle, 180);
    EXPECT_EQ(t.behaviour, 0x20u);
    EXPECT_EQ(t.kind, kKindOther);
    EXPECT_FLOAT_EQ(mathBody{}.radius, 3);
}

TEST_F(ThingTest, HealthAndArmourChanges) {
    struct Case {
        const char* what;
        bool armourOp;
        float start, max, delta, result;
    } cases[] = {
        {"heal capped at max", false, 80, 100, 50, 100},
        {"damage has no floor", false, 100, 100, -500, -400},
        {"armour floored at 0", true, 5, 150, -10, 0},
        {"armour capped at max", true, 140, 150, 30, 150},
        {"max armour 0 keeps armour 0", true, 0, 0, 25, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gameThing t;
        if (c.armourOp) {
            t.armour = c.start;
            t.maxArmour = c.max;
            t.ChangeArmour(c.delta);
            EXPECT_FLOAT_EQ(t.armour, c.result);
        } else {
            t.health = c.start;
            t.maxHealth = c.max;
            t.ChangeHealth(c.delta);
            EXPECT_FLOAT_EQ(t.health, c.result);
        }
    }
}

TEST_F(ThingTest, TurnTowardsTakesTheShortWayOneWholeStep) {
    struct Case {
        float from, to, result;
    } cases[] = {
        {10, 350, 9},      // short way across 0
        {170, 350, 169},   // exactly 180 apart: not less than 180, the other way
        {350, 10, 351},    // 350 -> 10 the short way up
        {100, 100.5f, 101},  // a whole step, swinging past the target
        {100, 100, 100},
        {0.5f, 360, 359.5f},  // 0.5 - 1 wraps to 359.5
        {90, -10, 89},     // -10 wraps to 350; 350 - 90 = 260 >= 180, so -
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        gameThing t;
        t.angle = c.from;
        t.TurnTowards(c.to);
        EXPECT_FLOAT_EQ(t.angle, c.result);
    }
    gSettings.gameSpeed = 2;
    gameThing t;
    t.angle = 10;
    t.TurnTowards(20);
    EXPECT_FLOAT_EQ(t.angle, 12);
    // A speed far past any turn keeps the heading a number.
    for (float speed : {1e38f, -1e38f}) {
        gSettings.gameSpeed = speed;
        for (int step = 0; step < 10; ++step) t.TurnTowards(20);
        EXPECT_TRUE(t.angle >= 0 && t.angle <= 360) << speed << ": " << t.angle;
    }
}

TEST_F(ThingTest, MoveWalksAlongTheNonPlayerHeading) {
    struct Case {
        float angle;
        uint32_t flags;
        mathVector step;
    } cases[] = {
        {0, kMoveForward, {0, 0, -0.1f}},
        {90, kMoveForward, {-0.1f, 0, 0}},  // heading 90 faces -x
        {270, kMoveForward, {0.1f, 0, 0}},
        {0, kMoveBack, {0, 0, 0.1f}},
        {0, kMoveForward | kMoveBack, {0, 0, 0}},
        {0, kMoveLeft, {-0.1f, 0, 0}},
        {0, kMoveRight, {0.1f, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "angle " << c.angle << " flags " << c.flags);
        gameThing t;
        t.angle = c.angle;
        t.body.position = {50, 0, -50};
        t.Move(c.flags);
        EXPECT_NEAR(t.body.nextPosition.x - 50, c.step.x, 1e-5f);
        EXPECT_NEAR(t.body.nextPosition.z + 50, c.step.z, 1e-5f);
        EXPECT_NEAR(t.facing.Length(), 1, 1e-5f);
    }
}

// The facing is a unit vector along the heading whatever the game speed:
// at speed 0 (or one so small or so large that the length is 0 or
// infinite) normalising the step itself would give NaN.
TEST_F(ThingTest, FacingIsTheUnitHeadingAtAnyGameSpeed) {
    const float speeds[] = {1.0f, 0.0f, 1e-30f, std::numeric_limits<float>::infinity()};
    for (float speed : speeds) {
        SCOPED_TRACE(testing::Message() << "game speed " << speed);
        gSettings.gameSpeed = speed;
        gameThing t;
        t.angle = 90;  // a non-player actor at 90 faces -x
        t.body.position = {50, 0, -50};
        t.Move(kMoveForward);
        EXPECT_NEAR(t.facing.x, -1, 1e-5f);
        EXPECT_NEAR(t.facing.z, 0, 1e-5f);
        gPlayer.angle = 90;  // the player at 90 looks along +x
        gPlayer.Move(kMoveForward);
        EXPECT_NEAR(gPlayer.body.direction.x, 1, 1e-5f);
        EXPECT_NEAR(gPlayer.body.direction.z, 0, 1e-5f);
    }
}

TEST_F(ThingTest, DeathSequenceCallsEachHookOnceAndKeepsMovingMeanwhile) {
    MakeGrid(10, 10, {});
    Counting t;
    t.behaviour = 0;  // no AI: only the walking asked for here moves it
    t.body.position = t.body.nextPosition = {50, 0, -50};
    t.health = 0;
    for (int step = 1; step <= 59; ++step) {
        t.moveFlags = kMoveForward;
        t.Update();
        EXPECT_TRUE(t.dying);
        EXPECT_FALSE(t.dead) << "step " << step;
    }
    // Heading 180 faces +z: 59 steps of 0.1 while dying.
    EXPECT_NEAR(t.body.position.z, -50 + 5.9f, 1e-3f);
    t.Update();
    EXPECT_TRUE(t.dead);
    for (int step = 0; step < 5; ++step) t.Update();
    EXPECT_EQ(t.dyingCalls, 1);
    EXPECT_EQ(t.deadCalls, 1);
    t.Reset();
    EXPECT_FALSE(t.dead);
    EXPECT_FALSE(t.dying);
    EXPECT_FLOAT_EQ(t.health, 100);
}

TEST_F(ThingTest, ZeroDeathDelayEndsAtTheFirstUpdateEvenWhenAlive) {
    Counting t;
    t.deathDelay = 0;
    t.Update();
    EXPECT_TRUE(t.dead);
    EXPECT_EQ(t.dyingCalls, 0);
    EXPECT_EQ(t.deadCalls, 1);
}

TEST_F(ThingTest, ResetRestoresStartButNotArmour) {
    gameThing t;
    t.SetStartPosition({15, 0, -25});
    t.SetStartAngle(400);  // not wrapped
    t.health = 3;
    t.armour = 7;
    t.dead = t.dying = t.targetSeen = true;
    t.target = &t;
    t.Reset();
    EXPECT_FLOAT_EQ(t.body.position.x, 15);
    EXPECT_FLOAT_EQ(t.body.nextPosition.z, -25);
    EXPECT_FLOAT_EQ(t.angle, 400);
    EXPECT_FLOAT_EQ(t.health, 100);
    EXPECT_FLOAT_EQ(t.armour, 7);
    EXPECT_EQ(t.target, nullptr);
    EXPECT_FALSE(t.targetSeen);
}

}  // namespace
