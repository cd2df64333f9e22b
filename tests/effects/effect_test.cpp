/*
 * Checks how explosions, rays and sprites age and what their Init leaves behind. The ageing tests
 * set gSettings.gameSpeed, update an effect until it sets its dead flag, and compare the number of
 * that update and the alpha left over. Explosions and rays end on the update after the one that
 * used them up, while a sprite ends on the very update that takes its alpha to zero or below. The
 * ray Init tests build a one-cell grid first, because the ray's end comes from tracing its walls.
 */
#include <gtest/gtest.h>

#include "base/settings.h"
#include "effects/effect.h"
#include "effects/sprite.h"
#include "support/fixtures.h"
#include "world/grid_fixture.h"
#include "world/level.h"

namespace {

class EffectAgeingTest : public EngineTest {};

// Updates until the effect marks itself dead; the number of the update that
// did, or -1 when it is still alive after `limit` updates.
template <class E>
int UpdatesUntilDead(E& e, int limit = 1000) {
    // Counting from 1 makes the result include the dying update itself. The effect is taken by
    // reference, so callers can look at its final alpha afterwards.
    for (int i = 1; i <= limit; ++i) {
        e.Update();
        if (e.dead) return i;
    }
    return -1;
}

TEST_F(EffectAgeingTest, ExplodeInitStartsAtRadiusZeroAndOpaque) {
    specExplode e;
    e.Init({1, 5, -3}, 5, 0.5f);
    EXPECT_EQ(e.maxRadius, 5);
    EXPECT_EQ(e.growth, 0.5f);
    EXPECT_EQ(e.radius, 0);
    EXPECT_EQ(e.alpha, 1);
    EXPECT_EQ(e.centre.y, 5);
    EXPECT_TRUE(e.visible);
    EXPECT_FALSE(e.dead);
}

TEST_F(EffectAgeingTest, ExplodeGrowsAndFadesUntilItsMaximumThenDies) {
    specExplode e;
    e.Init({0, 0, 0}, 5, 0.5f);
    for (int i = 1; i <= 10; ++i) {
        e.Update();
        SCOPED_TRACE(i);
        EXPECT_NEAR(e.radius, 0.5f * i, 1e-5f);
        // Alpha falls by growth / maxRadius per step, here 0.5 / 5 = 0.1, so it reaches 0 just as
        // the radius reaches 5.
        EXPECT_NEAR(e.alpha, 1 - 0.1f * i, 1e-5f);
        EXPECT_FALSE(e.dead);
    }
    EXPECT_NEAR(e.alpha, 0, 1e-5f);
    const float radius = e.radius;
    e.Update();
    EXPECT_TRUE(e.dead);
    EXPECT_EQ(e.radius, radius);  // the dying update does not grow it
}

TEST_F(EffectAgeingTest, ExplodeLifetimeFollowsTheSpeedFactor) {
    struct Case {
        float speed, maxRadius, growth;
        int deadAt;  // -1: never
        float lastAlpha;
    } cases[] = {
        {1, 5, 0.5f, 11, 0},
        {2, 5, 0.5f, 6, 0},
        {0.5f, 5, 0.5f, 21, 0},
        {1, 5, 2, 4, -0.2f},  // the third step overshoots: negative alpha, invisible
        {0, 5, 0.5f, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << " growth " << c.growth);
        gSettings.gameSpeed = c.speed;
        specExplode e;
        e.Init({0, 0, 0}, c.maxRadius, c.growth);
        // At speed 2 the radius grows by 1 per update, reaches 5 on the fifth and dies on the
        // sixth. With growth 2 it goes 2, 4, 6, so alpha ends at 1 - 6/5 = -0.2 and the fourth
        // update ends it.
        EXPECT_EQ(UpdatesUntilDead(e), c.deadAt);
        EXPECT_NEAR(e.alpha, c.lastAlpha, 1e-5f);
    }
}

TEST_F(EffectAgeingTest, RayFadesByTwoHundredthsPerStepScaledBySpeed) {
    struct Case {
        float speed;
        int deadAt;
    } cases[] = {
        {1, 52},
        {2, 26},  // rounding takes the 25th step just below 0, so the 26th ends it
        {0.5f, 102},
        {0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed);
        gSettings.gameSpeed = c.speed;
        specRay r;
        // Set by hand, since Init would also trace walls and this test builds no grid.
        r.alpha = 1;
        // At speed 1 fifty steps leave alpha a hair above 0, the 51st takes it below and the 52nd
        // marks the ray dead.
        EXPECT_EQ(UpdatesUntilDead(r), c.deadAt);
    }
}

TEST_F(EffectAgeingTest, RayAtSpeedOneStaysJustAboveZeroAfterFiftySteps) {
    // Neither speed nor alpha is set here: the figures below hold only if both start at 1.
    specRay r;
    for (int i = 0; i < 50; ++i) r.Update();
    EXPECT_GT(r.alpha, 0);
    EXPECT_LT(r.alpha, 1e-5f);
    EXPECT_FALSE(r.dead);
    // The step is the single-precision 0.02 and each result is rounded to
    // single precision; a step of exactly 0.02 would land a few units lower.
    EXPECT_FLOAT_EQ(r.alpha, 3.8743019104003906e-07f);
    r.Update();
    EXPECT_FLOAT_EQ(r.alpha, -0.019999612122774124f);
    // A negative alpha alone does not end a ray; the next update finds it and sets dead.
    EXPECT_FALSE(r.dead);
    const float alpha = r.alpha;
    r.Update();
    EXPECT_TRUE(r.dead);
    EXPECT_EQ(r.alpha, alpha);  // the dying update does not fade it further
}

TEST_F(EffectAgeingTest, SpriteFadesByAHundredthPerStepScaledBySpeed) {
    struct Case {
        float speed;
        int deadAt;
    } cases[] = {{1, 101}, {0.5f, 201}, {2, 51}, {0, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed);
        gSettings.gameSpeed = c.speed;
        specSprite s;
        s.Init({0, 0, 0}, 1, 1, 1);
        // At speed 1 the 101st update both takes alpha below 0 and sets dead, with no extra update
        // as for a ray.
        EXPECT_EQ(UpdatesUntilDead(s), c.deadAt);
        // At speed 0 the sprite never fades, so its alpha has no reason to be at or below 0.
        if (c.deadAt > 0) {
            EXPECT_LE(s.alpha, 0);
        }
    }
}

TEST_F(EffectAgeingTest, SpriteAtSpeedOneStaysJustAboveZeroAfterAHundredSteps) {
    specSprite s;
    s.Init({0, 0, 0}, 1, 1, 1);
    for (int i = 0; i < 100; ++i) s.Update();
    EXPECT_FLOAT_EQ(s.alpha, 6.705522537231445e-07f);
    EXPECT_FALSE(s.dead);
    s.Update();
    EXPECT_TRUE(s.dead);
    EXPECT_FLOAT_EQ(s.alpha, -0.009999329224228859f);
}

TEST_F(EffectAgeingTest, SpriteInitSetsColourPositionAndRevivesIt) {
    specSprite s;
    EXPECT_EQ(s.position.x, 0);
    EXPECT_EQ(s.position.y, 0);
    EXPECT_EQ(s.position.z, 0);
    // Spoil both fields first, so the checks below prove that Init resets them.
    s.alpha = 0.3f;
    s.dead = true;
    s.Init({1, 2, -3}, 2.5f, 0.5f, 0);
    EXPECT_EQ(s.alpha, 1);
    EXPECT_FALSE(s.dead);
    EXPECT_EQ(s.red, 2.5f);  // above 1 is kept: GL clamps it when drawing
    EXPECT_EQ(s.green, 0.5f);
    EXPECT_EQ(s.blue, 0);
    EXPECT_EQ(s.position.x, 1);
    EXPECT_EQ(s.position.y, 2);
    EXPECT_EQ(s.position.z, -3);
}

}  // namespace

namespace {

class RayInitTest : public EngineTest {};

TEST_F(RayInitTest, EndIsWhereTheWallTraceMeetsAWallOrZeroOutsideTheGrid) {
    struct Case {
        const char* what;
        int32_t wallBits;
        mathVector start, direction, end;
    } cases[] = {
        {"walled cell, toward +x", kWallMinusZ | kWallPlusZ | kWallMinusX | kWallPlusX, {5, 0, -5}, {1, 0, 0}, {9.9f, 0, -5}},
        {"walled cell, toward -x, from height 1", kWallMinusZ | kWallPlusZ | kWallMinusX | kWallPlusX, {5, 1, -5}, {-1, 0, 0}, {0.1f, 1, -5}},
        {"open cell: the trace leaves the grid", 0, {5, 0, -5}, {0, 0, -1}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The grid must stand before Init, which traces through it.
        MakeGrid(1, 1, {c.wallBits});
        specRay r;
        r.alpha = 0.25f;
        r.Init(c.start, c.direction);
        EXPECT_EQ(r.alpha, 1);
        EXPECT_EQ(r.start.x, c.start.x);
        EXPECT_EQ(r.start.y, c.start.y);
        EXPECT_EQ(r.start.z, c.start.z);
        // From x = 5 the trace stops at 9.9 or 0.1, the same 4.9 units either way. The tolerance
        // absorbs the rounding of the trace.
        EXPECT_NEAR(r.end.x, c.end.x, 1e-4f);
        EXPECT_NEAR(r.end.z, c.end.z, 1e-4f);
        EXPECT_FALSE(r.dead);
    }
}

}  // namespace
