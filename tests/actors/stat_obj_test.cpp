// gameStatObj: scenery that blocks, takes damage and never dies; drawn
// turned by its heading, with no mirror copy.
#include "actors/stat_obj.h"

#include <GL/gl.h>

#include <cmath>

#include "actors/actor_list.h"
#include "actors/enemy.h"
#include "actors/player.h"
#include "base/settings.h"
#include "support/fixtures.h"
#include "weapons/bullet.h"
#include "weapons/bullet_list.h"
#include "actors/actor_collision.h"
#include "world/grid_fixture.h"
#include "play/goals.h"

namespace {

class StatObjTest : public EngineTest {
protected:
    // As the level makes one, without a definition (radius 2 by default).
    gameStatObj* Place(mathVector at, float heading = 0) {
        auto* s = new gameStatObj;
        s->body.position = s->body.nextPosition = at;
        s->SetAngle(heading);
        gActorList.Add(s);
        return s;
    }
    static void PlacePlayer(mathVector at) { gPlayer.body.position = gPlayer.body.nextPosition = at; }
};

TEST_F(StatObjTest, NewObjectAndHeadingWrap) {
    gameStatObj s;
    EXPECT_EQ(s.kind, kKindOther);
    EXPECT_FLOAT_EQ(s.body.radius, 2);
    EXPECT_FLOAT_EQ(s.health, 100);
    EXPECT_EQ(s.defPath, "-");
    EXPECT_EQ(s.model, nullptr);
    struct Case {
        float given, stored;
    } cases[] = {{90, 90}, {450, 90}, {-90, 270}, {360, 360}};
    for (const auto& c : cases) {
        s.SetAngle(c.given);
        EXPECT_FLOAT_EQ(s.angle, c.stored) << c.given;
    }
}

// A static object near the player counts as a living actor: with every
// enemy dead, "no actor near" still does not hold.
TEST_F(StatObjTest, KeepsNoActorNearFromHoldingAfterEveryEnemyIsDead) {
    MakeGrid(3, 3, {});
    PlacePlayer({15, 0, -15});
    for (bool withObject : {false, true}) {
        SCOPED_TRACE(withObject ? "with a static object" : "enemies only");
        gActorList.RemoveNonPlayers();
        for (int i = 0; i < 2; ++i) {
            auto* e = new gameEnemy;
            e->body.position = e->body.nextPosition = {5 + 10.0f * i, 0, -5};
            e->dead = true;
            gActorList.Add(e);
        }
        if (withObject) Place({25, 0, -25});
        gActorList.UpdateAll();
        GLevelGoal goal;
        goal.flags = kGoalNoneNear;
        EXPECT_EQ(gActorList.nearAliveCount, withObject ? 1 : 0);
        EXPECT_EQ(GoalHolds(goal, 0), !withObject);
    }
}

// Neither the player nor an enemy walks through a static object, however
// long it pushes; the object itself does not move.
TEST_F(StatObjTest, PlayerAndEnemiesCannotWalkThrough) {
    MakeGrid(1, 6, {});
    gameStatObj* s = Place({35, 0, -5});
    for (bool player : {true, false}) {
        SCOPED_TRACE(player ? "player" : "enemy");
        gameEnemy enemy;
        enemy.behaviour = 0;
        enemy.angle = 270;  // faces +x
        gameThing& mover = player ? static_cast<gameThing&>(gPlayer) : enemy;
        mover.body.position = mover.body.nextPosition = {15, 0, -5};
        mover.body.radius = 2;
        if (player) {
            gPlayer.angle = 90;  // the player faces +x at 90
            PlacePlayer({15, 0, -5});
        } else {
            PlacePlayer({0, 0, -5});
        }
        for (int step = 0; step < 400; ++step) {
            if (player) {
                PlayerCommand cmd;
                cmd.moveFlags = kMoveForward;
                gPlayer.Step(cmd);
            } else {
                enemy.moveFlags = kMoveForward;
                enemy.Update();
            }
            gActorList.UpdateAll();
        }
        EXPECT_GT(mover.body.position.x, 25) << "it walked up to it";
        EXPECT_LE(mover.body.position.x, 35 - 2 - 2 + 1e-3f) << "and no farther than touching";
        EXPECT_FLOAT_EQ(s->body.position.x, 35);
        EXPECT_FLOAT_EQ(s->body.position.z, -5);
    }
}

// Projectiles hurt it (its health goes down, past 0), yet it never dies,
// never leaves the list and keeps counting as alive; its update only sets
// behaviour 0 and collides.
TEST_F(StatObjTest, TakesDamageButNeverDies) {
    MakeGrid(3, 3, {});
    PlacePlayer({5, 0, -5});
    gameStatObj* s = Place({15, 0, -15});
    auto* blast = new weBullExplode;
    blast->maxRadius = 15;
    blast->Init({15, 0, -15}, {}, 0.4f);
    blast->damage = 30;
    gBulletList.Add(blast);
    for (int step = 0; step < 10; ++step) gActorList.UpdateAll();
    EXPECT_LT(s->health, 0);
    EXPECT_FALSE(s->dying);
    EXPECT_FALSE(s->dead);
    EXPECT_EQ(s->behaviour, 0u);
    EXPECT_EQ(gActorList.Size(), 1u);
    EXPECT_EQ(gActorList.nearAliveCount, 1);
    EXPECT_FLOAT_EQ(s->body.position.x, 15);
}

// Placed against a wall, its update corrects nextPosition; position stays.
TEST_F(StatObjTest, UpdateCorrectsOnlyTheNextPosition) {
    MakeGrid(1, 1, {kWallPlusX});
    PlacePlayer({5, 0, -5});
    gameStatObj* s = Place({7, 0, -5});
    s->body.nextPosition = {9.5f, 0, -5};
    s->Update();
    EXPECT_FLOAT_EQ(s->body.position.x, 7);
    EXPECT_NEAR(s->body.nextPosition.x, 8, 1e-4f);
}

// The list keeps its non-enemies apart for the collision of everything but
// the player; the results are those of a walk over the whole list.
TEST_F(StatObjTest, NonEnemiesListFollowsTheActorList) {
    MakeGrid(3, 3, {});
    auto* e = new gameEnemy;
    gActorList.Add(e);
    gameStatObj* a = Place({5, 0, -5});
    auto* other = new gameThing;
    gActorList.Add(other);
    gameStatObj* b = Place({25, 0, -25});
    EXPECT_EQ(gActorList.NonEnemies(), (std::vector<gameThing*>{a, other, b}));
    // A kind changed after Add counts from the next update step on.
    other->kind = kKindEnemy;
    gActorList.UpdateAll();
    EXPECT_EQ(gActorList.NonEnemies(), (std::vector<gameThing*>{a, b}));
    gActorList.RemoveNonPlayers();
    EXPECT_TRUE(gActorList.NonEnemies().empty());
}

// Two bodies at the very same point give no direction to push along: no
// correction, and above all no NaN in the corrected position.
TEST_F(StatObjTest, CoincidentBodiesStayFinite) {
    MakeGrid(1, 1, {});
    Place({5, 0, -5});
    struct Case {
        const char* what;
        float radius;
    } cases[] = {{"radius 2", 2}, {"radius 0", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        mathBody b = Body({5, 0, -5}, {5, 0, -5}, c.radius);
        Collide(b, gLevel.CellAt(b.position), true);
        EXPECT_TRUE(std::isfinite(b.nextPosition.x) && std::isfinite(b.nextPosition.z));
    }
    // An enemy standing on it, of radius 0 and speed 0, updates many times.
    gameEnemy e;
    e.body.position = e.body.nextPosition = {5, 0, -5};
    e.body.radius = 0;
    e.speed = 0;
    e.behaviour = 2 + 16 + 32;
    PlacePlayer({5, 0, -5});
    for (int step = 0; step < 100; ++step) e.Update();
    EXPECT_TRUE(std::isfinite(e.body.position.x) && std::isfinite(e.body.position.z));
    EXPECT_TRUE(std::isfinite(e.facing.x) && std::isfinite(e.angle));
}

class StatObjDrawTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        PlainView();
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_CULL_FACE);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glColor4f(1, 1, 1, 1);
    }
    void Ortho(float w) {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-w, w, -w, w, -20, 20);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
};

// The level's sequence: definition, cell centre, heading; the model is
// drawn turned by the heading (all parts), with no mirror copy.
TEST_F(StatObjDrawTest, LevelPlacesItAndItIsDrawnTurnedByItsHeading) {
    MakeGrid(3, 3, {});
    WriteFile("flat.glm",
              "GLM 1\nHEADER\nTEXCOUNT 0\nLISTCOUNT 2\nANIMATION 0\nEND HEADER\n"
              "MODEL 0\nglBegin(GL_QUADS)\nglVertex3(2,0,-1)\nglVertex3(4,0,-1)\nglVertex3(4,0,1)\nglVertex3(2,0,1)\n"
              "glEnd()\nEND MODEL\nMODEL 1\nglBegin(GL_QUADS)\nglVertex3(-0.5,0,-0.5)\nglVertex3(0.5,0,-0.5)\n"
              "glVertex3(0.5,0,0.5)\nglVertex3(-0.5,0,0.5)\nglEnd()\nEND MODEL\nEND GLM\n");
    WriteFile("beczka.def", "flat.glm\nbeczka\n4.5 jednostki\n");
    struct Case {
        float heading;
        bool towardX;  // part 0 lies toward +x, else toward -z
    } cases[] = {{0, true}, {90, false}, {450, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heading);
        gActorList.RemoveNonPlayers();
        auto* s = new gameStatObj;
        EXPECT_TRUE(s->LoadDefinition("beczka.def"));
        s->body.position = s->body.nextPosition = gLevel.CellPosition(4);
        s->SetAngle(c.heading);
        gActorList.Add(s);
        EXPECT_FLOAT_EQ(s->body.radius, 4.5f);
        EXPECT_FLOAT_EQ(s->body.position.x, 15);
        EXPECT_FLOAT_EQ(s->body.position.z, -15);
        ASSERT_NE(s->model, nullptr);
        // From above: world x to the right, world -z up, the object in the
        // middle.
        Ortho(6);
        glRotatef(90, 1, 0, 0);
        glTranslatef(-15, 0, 15);
        glClear(GL_COLOR_BUFFER_BIT);
        s->Draw();
        EXPECT_GT(Pixel(32, 32)[0], 128) << "part 1 at the centre";
        EXPECT_EQ(Pixel(48, 32)[0] > 128, c.towardX);
        EXPECT_EQ(Pixel(32, 48)[0] > 128, !c.towardX);
    }
    // Reflections on: seen from the front, nothing appears below the floor
    // (an enemy's copy would be 10 lower, at rows 0 to 10).
    WriteFile("wall.glm",
              "GLM 1\nHEADER\nTEXCOUNT 0\nLISTCOUNT 1\nANIMATION 0\nEND HEADER\n"
              "MODEL 0\nglBegin(GL_QUADS)\nglVertex3(-2,-2,0)\nglVertex3(2,-2,0)\nglVertex3(2,2,0)\nglVertex3(-2,2,0)\n"
              "glEnd()\nEND MODEL\nEND GLM\n");
    WriteFile("wall.def", "wall.glm\n\n2\n");
    gSettings.reflections = true;
    gameStatObj wall;
    ASSERT_TRUE(wall.LoadDefinition("wall.def"));
    wall.body.position = {0, 0, 0};
    Ortho(12);
    glClear(GL_COLOR_BUFFER_BIT);
    wall.Draw();
    EXPECT_GT(Pixel(32, 32)[0], 128);
    for (int y = 0; y < 12; ++y) EXPECT_LT(Pixel(32, y)[0], 128) << "row " << y;
}

TEST_F(StatObjDrawTest, WithoutAModelNothingIsDrawn) {
    gameStatObj s;
    EXPECT_FALSE(s.LoadDefinition("nope.def"));
    s.body.position = {0, 0, 0};
    Ortho(12);
    s.Draw();
    for (int y : {8, 32, 56})
        for (int x : {8, 32, 56}) EXPECT_EQ(Pixel(x, y)[0], 0);
}

}  // namespace
