// The projectile kinds one by one: launch, flight, strikes on walls and
// targets, damage after armour, and what each leaves behind.
#include "weapons/bullet.h"

#include <cmath>
#include <limits>
#include <memory>

#include "actors/player.h"
#include "base/settings.h"
#include "weapons/bullet_fixture.h"

namespace {

using BulletTest = EngineTest;

// The factor is 1 - armour / 200, so 50 lets through 0.75 and 200 stops everything. Each row then
// proves it again through the list with 40 points of damage: armour 50 gives 30.
TEST_F(BulletTest, ArmourLetsThroughOneMinusHalfItsPercentage) {
    const struct {
        float armour, factor;
    } cases[] = {{0, 1.0f}, {50, 0.75f}, {100, 0.5f}, {200, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.armour);
        EXPECT_FLOAT_EQ(ArmourFactor(c.armour), c.factor);
        // Every kind that strikes once passes its damage through the factor.
        gBulletList.Clear();
        MakeGrid(1, 10, {});
        mathBody t = Target({50, 0, -5}, 1);
        auto* b = Launch<weBullet>({40, 0, -5}, {1, 0, 0}, 20, 40);
        b->body.nextPosition = {60, 0, -5};
        EXPECT_FLOAT_EQ(gBulletList.DamageTo(&t, c.armour), 40 * c.factor);
        EXPECT_FLOAT_EQ(b->Hit(nullptr, c.armour), 0.0f);
    }
}

TEST_F(BulletTest, NewBulletHasTheDefaultsItsCreatorBuildsOn) {
    weBullet b;
    // The 3.0 holds only until Init, which sets 0.1 for a plain bullet. Tests that build one
    // without Init work with the larger radius unless they set their own.
    EXPECT_FLOAT_EQ(b.body.radius, 3.0f);
    ExpectNearVec(b.velocity, {0, 0, 0});
    EXPECT_FALSE(b.hit);
    EXPECT_FALSE(b.dead);
    EXPECT_TRUE(b.visible);
    EXPECT_EQ(b.owner, nullptr);
}

// position trails nextPosition by one step. Both start at 5 + 1.5 = 6.5, so the first update
// leaves position where it is and moves only nextPosition. At a game speed of 2, nextPosition goes
// 6.5, 12.5, 18.5 and position 6.5, 6.5, 12.5.
TEST_F(BulletTest, PlainBulletStartsOneAndAHalfUnitsOutAndMovesByVelocityTimesSpeed) {
    MakeGrid(1, 10, {});
    const float speeds[] = {1.0f, 2.0f, 0.5f};
    for (float s : speeds) {
        SCOPED_TRACE(s);
        gSettings.gameSpeed = s;
        weBullet b;
        b.Init({5, 0, -5}, {1, 0, 0}, 3);
        ExpectNearVec(b.velocity, {3, 0, 0});
        ExpectNearVec(b.body.position, {6.5f, 0, -5});
        ExpectNearVec(b.body.nextPosition, {6.5f, 0, -5});
        EXPECT_FLOAT_EQ(b.body.radius, 0.1f);
        b.Update();
        ExpectNearVec(b.body.position, {6.5f, 0, -5});
        ExpectNearVec(b.body.nextPosition, {6.5f + 3 * s, 0, -5});
        b.Update();
        ExpectNearVec(b.body.position, {6.5f + 3 * s, 0, -5});
        ExpectNearVec(b.body.nextPosition, {6.5f + 6 * s, 0, -5});
        EXPECT_FALSE(b.hit);
        EXPECT_FALSE(b.dead);
    }
}

// Each puff point lies 0.1 inside the wall's plane, as much as the radius Init gives the bullet:
// for the wall at x 10 that is 9.9.
TEST_F(BulletTest, BulletTouchingAWallEndsInThatUpdateWithoutMovingAndPuffsOnTheWall) {
    const struct {
        const char* what;
        int32_t bits;
        mathVector position, next, puff;
    } cases[] = {
        {"+z wall", kWallPlusZ, {5, 0, -1}, {5, 0, 1}, {5, 0, -0.1f}},
        {"-z wall", kWallMinusZ, {5, 0, -9}, {5, 0, -11}, {5, 0, -9.9f}},
        {"-x wall", kWallMinusX, {1, 0, -5}, {-1, 0, -5}, {0.1f, 0, -5}},
        {"+x wall", kWallPlusX, {9, 0, -5}, {11, 0, -5}, {9.9f, 0, -5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResetGameState();
        MakeGrid(1, 1, {c.bits});
        // The velocity points along +z in every case, yet the x walls stop it too: the wall test
        // follows the segment from position to nextPosition, which the next lines set.
        auto* b = Launch<weBullet>({5, 0, -5}, {0, 0, 1}, 2, 10);
        b->body.position = c.position;
        b->body.nextPosition = c.next;
        b->Update();
        EXPECT_TRUE(b->hit);
        EXPECT_TRUE(b->dead);
        ExpectNearVec(b->body.position, c.position);
        ExpectNearVec(b->body.nextPosition, c.puff);
        auto sprites = Sprites();
        ASSERT_EQ(sprites.size(), 1u);
        ExpectNearVec(sprites[0].at, c.puff);
        EXPECT_FLOAT_EQ(sprites[0].red, 0.5f);
        EXPECT_FLOAT_EQ(sprites[0].green, 0.5f);
        EXPECT_FLOAT_EQ(sprites[0].blue, 0.5f);
        // The list destroys it in the same pass.
        gBulletList.Clear();
        auto* again = Launch<weBullet>({5, 0, -5}, {0, 0, 1}, 2, 10);
        again->body.position = c.position;
        again->body.nextPosition = c.next;
        gBulletList.UpdateAll();
        EXPECT_EQ(gBulletList.Size(), 0u);
    }
}

// A 2 x 2 grid covers x 0..20 and z -20..0. Positions are truncated toward
// zero, so a point less than a cell past the -x or +z edge still counts as
// the first column or row; the cases go well past those edges.
TEST_F(BulletTest, BulletOrRocketThatLeavesTheGridEndsAtOnce) {
    // Converting such a float to an integer index is undefined in C++, so the bounds have to be
    // settled first. A NaN also compares false with everything, so a test that asks only whether
    // it is too small or too large lets it through.
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* what;
        // From x 1 a velocity of -12 leads to -11, and -11 / 10 truncates to -1, outside. A
        // velocity of -5 would end at -4, which truncates to column 0.
        mathVector position, velocity;
    } cases[] = {
        {"out through +x", {19, 0, -5}, {2, 0, 0}},
        {"out through -z", {5, 0, -19}, {0, 0, -2}},
        {"a whole cell past -x", {1, 0, -5}, {-12, 0, 0}},
        {"a whole cell past +z", {5, 0, -1}, {0, 0, 12}},
        {"far beyond any index", {5, 0, -5}, {1e30f, 0, -1e30f}},
        {"infinite speed", {5, 0, -5}, {inf, 0, 0}},
        {"not a number", {5, 0, -5}, {nan, 0, nan}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (int kind = 0; kind < 2; ++kind) {
            ResetGameState();
            MakeGrid(2, 2, {});
            weBullet* b = kind == 0 ? static_cast<weBullet*>(new weBullet()) : new weBullRocket();
            b->body.radius = 0.1f;
            b->body.position = c.position;
            b->body.nextPosition = c.position + c.velocity;
            b->velocity = c.velocity;
            gBulletList.Add(b);
            gBulletList.UpdateAll();
            // The blast is added while the list is being walked, so it takes no update in this
            // pass and is the one entry left when the rocket goes.
            ASSERT_EQ(gBulletList.Size(), kind == 0 ? 0u : 1u) << "a rocket leaves its explosion";
            if (kind == 1) {
                EXPECT_NE(dynamic_cast<weBullExplode*>(gBulletList[0]), nullptr);
            }
            EXPECT_EQ(Sprites().size(), kind == 0 ? 1u : 0u);
            EXPECT_EQ(gLevel.cells.size(), 4u);
        }
    }
}

TEST_F(BulletTest, BulletLaunchedOutsideTheGridEndsInItsFirstUpdate) {
    MakeGrid(1, 1, {15});
    Launch<weBullet>({-50, 0, 50}, {1, 0, 0}, 1, 10);
    Launch<weBullet>({5, 0, -5}, {1, 0, 0}, 1, 10);
    // The second bullet was launched inside the grid. With cells and dimensions gone, its position
    // is outside as well, and there is no cell left to read.
    gLevel.cells.clear();
    gLevel.rows = gLevel.cols = 0;  // no level at all
    gBulletList.UpdateAll();
    EXPECT_EQ(gBulletList.Size(), 0u);
}

TEST_F(BulletTest, PlainBulletCrossingTwoEnemiesDamagesBothThenEndsInTheNextUpdate) {
    MakeGrid(1, 10, {});
    mathBody first = Target({30, 0, -5}, 1), second = Target({34, 0, -5}, 1), aside = Target({32, 0, -9}, 1);
    auto* b = Launch<weBullet>({25, 0, -5}, {1, 0, 0}, 20, 12);
    b->body.position = {28, 0, -5};
    b->body.nextPosition = {36, 0, -5};
    EXPECT_FLOAT_EQ(gBulletList.DamageTo(&first, 0), 12.0f);
    EXPECT_TRUE(b->hit);
    // hit and dead are separate so that a bullet can strike everyone on its step: it dies only
    // once the next update sees hit.
    EXPECT_FALSE(b->dead);
    EXPECT_FLOAT_EQ(gBulletList.DamageTo(&second, 100), 6.0f);
    EXPECT_FLOAT_EQ(gBulletList.DamageTo(&aside, 0), 0.0f);
    ASSERT_EQ(gBulletList.Size(), 1u);
    gBulletList.UpdateAll();
    EXPECT_EQ(gBulletList.Size(), 0u);
    ASSERT_EQ(Sprites().size(), 1u);
    EXPECT_FLOAT_EQ(Sprites()[0].red, 0.5f);
}

TEST_F(BulletTest, TargetIsHitOnlyWhenTheSegmentPassesStrictlyInsideItsRadius) {
    MakeGrid(1, 10, {});
    const struct {
        // The segment runs from x 30 to 50 and the target's radius is 2. Distance is taken to the
        // nearest point of the segment, so beyond its head a target at 51.5 is 1.5 away and
        // struck, while one at 52.5 is 2.5 away and missed.
        const char* what;
        mathVector target;
        bool struck;
    } cases[] = {
        {"on the segment", {40, 0, -5}, true},
        {"beside it, inside the radius", {40, 0, -6.9f}, true},
        {"exactly at the radius", {40, 0, -7}, false},
        {"past the head, inside the radius", {51.5f, 0, -5}, true},
        {"past the head, beyond the radius", {52.5f, 0, -5}, false},
        {"behind the tail", {27, 0, -5}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        weBullet b;
        // Init is not called, so the bullet keeps its default radius of 3. The case at distance 2
        // is still a miss, which shows that only the target's radius counts.
        b.damage = 10;
        b.body.position = {30, 0, -5};
        b.body.nextPosition = {50, 0, -5};
        mathBody t = Target(c.target, 2);
        EXPECT_FLOAT_EQ(b.Hit(&t, 0), c.struck ? 10.0f : 0.0f);
        EXPECT_EQ(b.hit, c.struck);
    }
}

TEST_F(BulletTest, OwnerIsNeverDamagedByItsOwnShotButOthersAre) {
    MakeGrid(1, 10, {});
    gameThing shooter, other;
    // Both bodies are in the same place, so ownership alone can make the difference.
    shooter.body = Target({40, 0, -5});
    other.body = Target({40, 0, -5});
    const struct {
        const char* what;
        weBullet* shot;
    } cases[] = {
        {"bullet", new weBullet()},
        {"ray", new weBullRay()},
        {"saw", new weBullSaw()},
        {"rocket", new weBullRocket()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<weBullet> shot(c.shot);
        shot->Init({30, 0, -5}, {1, 0, 0}, 20);
        shot->damage = 10;
        shot->owner = &shooter;
        // Set after Init, which places the kinds differently: the segment from 38 to 42 has both
        // bodies at its middle.
        shot->body.position = {38, 0, -5};
        shot->body.nextPosition = {42, 0, -5};
        // The owner goes first, since a strike can change the shot: a plain bullet gets hit set by
        // it, and the check below needs it still clear.
        EXPECT_FLOAT_EQ(shot->Hit(&shooter.body, 0), 0.0f);
        EXPECT_FALSE(shot->hit);
        EXPECT_FLOAT_EQ(shot->Hit(&other.body, 0), 10.0f);
    }
}

TEST_F(BulletTest, RayDamagesEveryEnemyOnItsBeamAndMarksEachOne) {
    // One row of ten cells with walls at both ends: the beam runs from the
    // muzzle to the +x wall at x = 100.
    std::vector<int32_t> bits(10, 0);
    bits[0] = kWallMinusX;
    bits[9] = kWallPlusX;
    MakeGrid(1, 10, bits);
    gamePlayer& shooter = gPlayer;
    shooter.body = Target({5, 0, -5}, 3);
    auto* ray = Launch<weBullRay>({5, 0, -5}, {1, 0, 0}, 0, 8, &shooter);
    ExpectNearVec(ray->body.position, {6.5f, 0, -5});
    // The end is found at launch: the beam already reaches the wall before any update has run.
    EXPECT_GT(ray->body.nextPosition.x, 99.0f);
    EXPECT_LE(ray->body.nextPosition.x, 100.0f);
    EXPECT_EQ(RayCount(), 1u);
    // The muzzle flash where the beam meets the wall.
    auto sprites = Sprites();
    ASSERT_EQ(sprites.size(), 1u);
    ExpectNearVec(sprites[0].at, ray->body.nextPosition - mathVector(0.2f, 0, 0));
    EXPECT_FLOAT_EQ(sprites[0].green, 0.8f);

    mathBody enemies[] = {Target({30, 0, -5}), Target({55, 0, -4}), Target({80, 0, -6})};
    mathBody off = Target({50, 0, -15});
    for (auto& e : enemies) EXPECT_FLOAT_EQ(gBulletList.DamageTo(&e, 0), 8.0f);
    EXPECT_FLOAT_EQ(gBulletList.DamageTo(&off, 0), 0.0f);
    EXPECT_FLOAT_EQ(gBulletList.DamageTo(&shooter.body, 0), 0.0f);
    EXPECT_FALSE(ray->hit);
    sprites = Sprites();
    // One flash and three marks: the target off the beam and the shooter add none. The marks
    // follow in the order of the queries, which the loop below relies on.
    ASSERT_EQ(sprites.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        ExpectNearVec(sprites[1 + i].at, enemies[i].nextPosition);
        EXPECT_FLOAT_EQ(sprites[1 + i].red, 1.0f);
        EXPECT_FLOAT_EQ(sprites[1 + i].green, 2.0f);
        EXPECT_FLOAT_EQ(sprites[1 + i].blue, 0.0f);
    }
    // One step only, and no closing puff.
    gBulletList.UpdateAll();
    EXPECT_EQ(gBulletList.Size(), 0u);
    EXPECT_EQ(Sprites().size(), 4u);
}

TEST_F(BulletTest, RayRefusedByTheEffectCapStillStrikes) {
    std::vector<int32_t> bits(10, 0);
    bits[9] = kWallPlusX;
    MakeGrid(1, 10, bits);
    gSettings.maxEffects = 1;
    // The puff has to take the only place before the ray is launched, and it stays when Clear
    // removes its bullet.
    Launch<weBullet>({5, 0, -5}, {0, 0, 1}, 0, 1)->Die();  // fills the cap with a puff
    gBulletList.Clear();
    auto* ray = Launch<weBullRay>({5, 0, -5}, {1, 0, 0}, 0, 8);
    EXPECT_EQ(RayCount(), 0u);
    // Only the picture is refused: the beam is still traced to the wall, and the strike does not
    // depend on the effect.
    EXPECT_GT(ray->body.nextPosition.x, 99.0f);
    mathBody e = Target({50, 0, -5});
    EXPECT_FLOAT_EQ(gBulletList.DamageTo(&e, 0), 8.0f);
}

TEST_F(BulletTest, SawStrikeDamagesOnlyTheFirstTargetTestedWithinFiveUnits) {
    MakeGrid(1, 10, {});
    gPlayer.body = Target({50, 0, -5});
    auto* saw = Launch<weBullSaw>({50, 0, -5}, {1, 0, 0}, 1, 25, &gPlayer);
    // There is no launch offset here. Reach is measured from this point and not from nextPosition:
    // the target at 55 is 5 away and missed, but from 51 it would be 4 away and struck.
    ExpectNearVec(saw->body.position, {50, 0, -5});
    ExpectNearVec(saw->body.nextPosition, {51, 0, -5});
    EXPECT_FLOAT_EQ(saw->body.radius, 0.5f);
    ExpectNearVec(saw->velocity, {1, 0, 0});

    mathBody far = Target({55, 0, -5}), first = Target({53, 0, -5}), second = Target({47, 0, -5});
    EXPECT_FLOAT_EQ(gBulletList.DamageTo(&gPlayer.body, 0), 0.0f) << "its owner";
    EXPECT_FLOAT_EQ(gBulletList.DamageTo(&far, 0), 0.0f) << "exactly 5 away is out of reach";
    EXPECT_EQ(gBulletList.Size(), 1u);
    // Armour 100 halves 25 to 12.5. The strike also ends the saw at once, so the target at 47,
    // just as near, takes nothing.
    EXPECT_FLOAT_EQ(gBulletList.DamageTo(&first, 100), 12.5f);
    EXPECT_EQ(gBulletList.Size(), 0u);
    EXPECT_FLOAT_EQ(gBulletList.DamageTo(&second, 0), 0.0f);

    // A strike that reached nobody lasts one step, without a puff.
    Launch<weBullSaw>({50, 0, -5}, {1, 0, 0}, 1, 25, &gPlayer);
    gBulletList.UpdateAll();
    EXPECT_EQ(gBulletList.Size(), 0u);
    EXPECT_TRUE(Sprites().empty());
}

TEST_F(BulletTest, RocketStartsThreeUnitsOutWithItsFirstStepFromTheLauncher) {
    MakeGrid(1, 10, {});
    auto* r = Launch<weBullRocket>({10, 0, -5}, {1, 0, 0}, 2, 100);
    // position is the launcher plus 3 units, nextPosition the launcher plus one velocity, 10 + 2 =
    // 12. The heading comes from these two points and not from velocity.
    ExpectNearVec(r->body.position, {13, 0, -5});
    ExpectNearVec(r->body.nextPosition, {12, 0, -5});
    ExpectNearVec(r->velocity, {2, 0, 0});
    EXPECT_FLOAT_EQ(r->heading, HeadingTo({13, 0, -5}, {12, 0, -5}));
    EXPECT_FLOAT_EQ(r->body.radius, 0.3f);
    EXPECT_FLOAT_EQ(r->smokeTimer, 0.0f);
    EXPECT_EQ(r->model, nullptr) << "no Data/Missle.glm here";
}

// The timer grows by gameSpeed in each update, puffs when it is above 3 and starts again from 0.
// At 0.75 the fourth step reaches exactly 3.0, which is not enough, and the fifth 3.75. At 1 it
// puffs on step 4 and again on 8; carrying over the excess of 1 would bring the second puff on
// step 7.
TEST_F(BulletTest, RocketPuffsSmokeOneUnitBehindItWhenItsTimerPassesThree) {
    const struct {
        float speed;
        std::vector<int> puffSteps;
    } cases[] = {
        {1.0f, {4, 8, 12}},
        {2.0f, {2, 4, 6, 8, 10, 12}},
        {0.75f, {5, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        ResetGameState();
        // The row is 1000 units long, so the rocket meets no edge within 12 steps and each new
        // sprite is smoke.
        MakeGrid(1, 100, {});
        gSettings.gameSpeed = c.speed;
        auto* r = Launch<weBullRocket>({10, 0, -5}, {1, 0, 0}, 0.5f, 100);
        std::vector<int> puffs;
        for (int step = 1; step <= 12; ++step) {
            size_t before = Sprites().size();
            gBulletList.UpdateAll();
            ASSERT_EQ(gBulletList.Size(), 1u);
            if (Sprites().size() == before) continue;
            puffs.push_back(step);
            const SpriteSeen s = Sprites().back();
            ExpectNearVec(s.at, r->body.position - mathVector(1, 0, 0));
            EXPECT_FLOAT_EQ(s.red, 1.0f);
            EXPECT_FLOAT_EQ(s.green, 0.7f);
            EXPECT_FLOAT_EQ(s.blue, 0.0f);
        }
        EXPECT_EQ(puffs, c.puffSteps);
    }
}

TEST_F(BulletTest, RocketOnAWallLeavesAnExplosionOfATenthOfItsDamage) {
    MakeGrid(1, 2, {0, kWallPlusX});
    gameThing shooter;
    auto* r = Launch<weBullRocket>({5, 0, -5}, {1, 0, 0}, 1, 120, &shooter);
    // Only addresses are compared, so r may already be deleted here. The blast is created while
    // the rocket still exists and cannot share its address.
    for (int i = 0; i < 20 && gBulletList.Size() == 1 && gBulletList[0] == r; ++i) gBulletList.UpdateAll();
    ASSERT_EQ(gBulletList.Size(), 1u);
    auto* blast = dynamic_cast<weBullExplode*>(gBulletList[0]);
    ASSERT_NE(blast, nullptr);
    EXPECT_EQ(blast->owner, nullptr);
    EXPECT_FLOAT_EQ(blast->damage, 12.0f);
    EXPECT_FLOAT_EQ(blast->maxRadius, 15.0f);
    EXPECT_FLOAT_EQ(blast->growth, 0.4f);
    EXPECT_FLOAT_EQ(blast->blastRadius, 0.0f);
    EXPECT_LT(blast->body.position.x, 20.0f);
    EXPECT_GT(blast->body.position.x, 16.0f);
    ExpectNearVec(blast->body.nextPosition, blast->body.position);
    EXPECT_EQ(ExplodeCount(), 1u);
    // The rocket's owner is inside the blast and not spared.
    shooter.body = Target(blast->body.position);
    // The blast's radius is still 0, but the target's own radius adds to its reach, so a body at
    // the centre is struck.
    EXPECT_GT(gBulletList.DamageTo(&shooter.body, 0), 0.0f);
}

// An enemy at the centre of a rocket's blast takes 2 x f x damage / 10 in
// each of its 30 steps, whatever the speed factor, which scales the damage.
TEST_F(BulletTest, RocketBlastHitsItsCentreDoubleInEachOfThirtySteps) {
    const struct {
        float speed, armour;
    } cases[] = {{1.0f, 0}, {1.0f, 100}, {2.0f, 50}, {0.5f, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << " armour " << c.armour);
        ResetGameState();
        MakeGrid(3, 3, {});
        gSettings.gameSpeed = c.speed;
        // Fast enough to leave the grid in its first step, so it ends inside
        // the list's walk as in the game, and its blast waits for the next.
        Launch<weBullRocket>({15, 0, -15}, {1, 0, 0}, 40, 100);
        gBulletList.UpdateAll();
        ASSERT_EQ(gBulletList.Size(), 1u);
        ASSERT_NE(dynamic_cast<weBullExplode*>(gBulletList[0]), nullptr);
        mathBody enemy = Target(gBulletList[0]->body.position);
        int steps = 0;
        while (gBulletList.Size() > 0 && steps < 100) {
            // With speed 2 and armour 50 this is 2 x 10 x 2 x 0.75 = 30. The strike comes before
            // the update, so the first one meets a blast that has not grown yet.
            EXPECT_FLOAT_EQ(gBulletList.DamageTo(&enemy, c.armour), c.speed * 100 / 10 * 2 * ArmourFactor(c.armour))
                << "step " << steps;
            gBulletList.UpdateAll();
            ++steps;
        }
        EXPECT_EQ(steps, 30);
    }
}

TEST_F(BulletTest, BlastReachesTargetsByItsRadiusAndDoublesInItsInnerHalf) {
    weBullExplode blast;
    blast.maxRadius = 15;
    blast.Init({0, 0, 0}, {1, 0, 0}, 0.4f);
    blast.damage = 10;
    blast.blastRadius = 6;
    const struct {
        const char* what;
        // A target is reached when its distance is below 6 plus its own radius, and takes double
        // below 3 plus that radius. With radius 1 the bounds are 7 and 4, both exclusive; with
        // radius 3 they are 9 and 6, so 8.5 gets the single 10.
        float distance, radius, armour, damage;
    } cases[] = {
        {"centre", 0, 1, 0, 20},
        {"just inside the inner half", 3.9f, 1, 0, 20},
        {"at the inner half's edge", 4, 1, 0, 10},
        {"in the outer ring", 6.5f, 1, 100, 5},
        {"touching the edge", 7, 1, 0, 0},
        {"big target reaching in", 8.5f, 3, 0, 10},
        {"far away", 40, 3, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        mathBody t = Target({c.distance, 0, 0}, c.radius);
        EXPECT_FLOAT_EQ(blast.Hit(&t, c.armour), c.damage);
    }
    EXPECT_FLOAT_EQ(blast.Hit(nullptr, 0), 0.0f);
    EXPECT_FALSE(blast.dead) << "a blast strikes again in the next step";
}

// The fuse is passed where other kinds take their speed. Each update burns gameSpeed of it, so 300
// lasts 300 steps at 1, 150 at 2 and 600 at 0.5.
TEST_F(BulletTest, BombWaitsForItsFuseThenBlastsForNinetySixSteps) {
    const struct {
        float speed;
        int fuseSteps;
    } cases[] = {{1.0f, 300}, {2.0f, 150}, {0.5f, 600}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        ResetGameState();
        MakeGrid(1, 1, {15});
        gSettings.gameSpeed = c.speed;
        gPlayer.body = Target({5, 0, -5});
        auto* bomb = Launch<weBullBomb>({5, 0, -5}, {0, 0, -1}, 300, 50, &gPlayer);
        EXPECT_EQ(bomb->model, nullptr);
        ExpectNearVec(bomb->body.position, {5, 0, -5});
        int steps = 0;
        // The limit lies above the longest fuse, 600 steps. The address tells the bomb from the
        // blast that takes its place in the list.
        while (gBulletList.Size() == 1 && gBulletList[0] == bomb && steps < 1000) {
            EXPECT_FLOAT_EQ(gBulletList.DamageTo(&gPlayer.body, 0), 0.0f) << "a bomb itself never strikes";
            gBulletList.UpdateAll();
            ++steps;
            // Never moved, never stopped by the walls around it.
            if (gBulletList.Size() == 1 && gBulletList[0] == bomb) ExpectNearVec(bomb->body.position, {5, 0, -5});
        }
        EXPECT_EQ(steps, c.fuseSteps);
        ASSERT_EQ(gBulletList.Size(), 1u);
        auto* blast = dynamic_cast<weBullExplode*>(gBulletList[0]);
        ASSERT_NE(blast, nullptr);
        EXPECT_EQ(blast->owner, nullptr);
        // A bomb hands on its full damage, where a rocket passes on a tenth.
        EXPECT_FLOAT_EQ(blast->damage, 50.0f);
        EXPECT_FLOAT_EQ(blast->maxRadius, 60.0f);
        EXPECT_FLOAT_EQ(blast->growth, 0.5f);
        // The player who placed it is in the blast.
        int blastSteps = 0;
        while (gBulletList.Size() > 0 && blastSteps < 200) {
            EXPECT_GT(gBulletList.DamageTo(&gPlayer.body, 0), 0.0f);
            gBulletList.UpdateAll();
            ++blastSteps;
        }
        // The same count holds at all three speeds: gameSpeed changes how long the fuse burns but
        // not how long the blast lasts.
        EXPECT_EQ(blastSteps, 96);
    }
}

}  // namespace
