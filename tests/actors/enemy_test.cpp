// gameEnemy: its shots, its death events, its drawing (fade, rotating part,
// mirror copy, the AI target mark), and the way the level creates one.
#include "actors/enemy.h"

#include <GL/gl.h>

#include <cmath>
#include <typeinfo>

#include "actors/actor_list.h"
#include "actors/player.h"
#include "base/settings.h"
#include "effects/effect.h"
#include "effects/effect_list.h"
#include "support/fixtures.h"
#include "ui/gui.h"
#include "weapons/bullet.h"
#include "weapons/bullet_list.h"
#include "world/grid_fixture.h"

namespace {

// A model file of `parts` parts; part i is `bodies[i]`.
std::string Glm(const std::vector<std::string>& bodies) {
    std::string s = "GLM 1\nHEADER\nTEXCOUNT 0\nLISTCOUNT " + std::to_string(bodies.size()) +
                    "\nANIMATION 0\nEND HEADER\n";
    for (size_t i = 0; i < bodies.size(); ++i) s += "MODEL " + std::to_string(i) + "\n" + bodies[i] + "END MODEL\n";
    return s + "END GLM\n";
}

// A unit square in the x-y plane at the origin, in whatever colour is set.
const std::string kPlainQuad =
    "glBegin(GL_QUADS)\nglVertex3(-0.5,-0.5,0)\nglVertex3(0.5,-0.5,0)\nglVertex3(0.5,0.5,0)\nglVertex3(-0.5,0.5,0)\nglEnd()\n";

// A flat square lying at x 2..4, z -1..1 (seen from above), in a colour.
std::string FlatQuad(const char* colour) {
    return std::string("glColor3(") + colour +
           ")\nglBegin(GL_QUADS)\nglVertex3(2,0,-1)\nglVertex3(4,0,-1)\nglVertex3(4,0,1)\nglVertex3(2,0,1)\nglEnd()\n";
}

class EnemyTest : public EngineTest {};

// Fires from the muzzle toward the point, by the weapon table; the timer
// counts up by the game speed and is reset by every shot, even by a weapon
// that fires nothing.
TEST_F(EnemyTest, FireAtTable) {
    MakeGrid(1, 4, {});
    struct Case {
        int32_t weaponType;
        const std::type_info* made;  // null: nothing fired
        float speed, damage;
    } cases[] = {
        {1, &typeid(weBullet), 1.0f, 1},   {3, &typeid(weBullRay), 1.0f, 50}, {7, &typeid(weBullRay), 1.0f, 50},
        {5, &typeid(weBullRocket), 0.2f, 10}, {2, nullptr, 0, 0},           {0, nullptr, 0, 0},
        {4, nullptr, 0, 0},                {-1, nullptr, 0, 0},              {99, nullptr, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.weaponType);
        gBulletList.Clear();
        gameEnemy e;
        e.body.position = {15, 0, -5};
        e.angle = 0;
        // The muzzle by the player's rule (sin, -cos) of angle + 90: 2 units
        // toward +x and 0.5 up.
        e.muzzleDistance = 2;
        e.muzzleHeight = 0.5f;
        e.muzzleAngle = 90;
        e.weaponType = c.weaponType;
        e.fireInterval = 3;
        e.fireTimer = 0;
        e.FireAt({35, 0.5f, -5});
        e.FireAt({35, 0.5f, -5});
        EXPECT_FLOAT_EQ(e.fireTimer, 2);
        EXPECT_EQ(gBulletList.Size(), 0u);
        e.FireAt({35, 0.5f, -5});
        EXPECT_FLOAT_EQ(e.fireTimer, 0) << "reset by the third call";
        if (!c.made) {
            EXPECT_EQ(gBulletList.Size(), 0u);
            continue;
        }
        ASSERT_EQ(gBulletList.Size(), 1u);
        weBullet* b = gBulletList[0];
        EXPECT_EQ(typeid(*b), *c.made);
        EXPECT_EQ(b->owner, &e);
        EXPECT_FLOAT_EQ(b->damage, c.damage);
        // Every kind starts on the line from the muzzle (17, 0.5, -5) to the
        // point, heading +x.
        EXPECT_NEAR(b->body.position.y, 0.5f, 1e-5f);
        EXPECT_NEAR(b->body.position.z, -5, 1e-5f);
        EXPECT_GT(b->body.position.x, 17);
        EXPECT_NEAR(b->velocity.x, c.speed, 1e-5f);
        EXPECT_NEAR(b->velocity.z, 0, 1e-5f);
    }
}

TEST_F(EnemyTest, FireTimerRunsByTheGameSpeedAndNotWhileDying) {
    MakeGrid(1, 4, {});
    gameEnemy e;
    e.body.position = {15, 0, -5};
    e.weaponType = kEnemyBullet;
    e.fireInterval = 1;
    e.fireTimer = 0;
    gSettings.gameSpeed = 0.5f;
    e.FireAt({25, 0, -5});
    EXPECT_FLOAT_EQ(e.fireTimer, 0.5f);
    EXPECT_EQ(gBulletList.Size(), 0u);
    e.FireAt({25, 0, -5});
    EXPECT_EQ(gBulletList.Size(), 1u);
    e.dying = true;
    e.fireTimer = 5;
    e.FireAt({25, 0, -5});
    EXPECT_FLOAT_EQ(e.fireTimer, 5) << "a dying enemy does not even count";
    EXPECT_EQ(gBulletList.Size(), 1u);
    // A point on the muzzle itself has no direction: the shot goes straight
    // ahead instead of carrying a NaN velocity.
    e.dying = false;
    e.angle = 90;  // faces -x
    e.FireAt(e.body.position);
    ASSERT_EQ(gBulletList.Size(), 2u);
    EXPECT_NEAR(gBulletList[1]->velocity.x, -1, 1e-5f);
    EXPECT_TRUE(std::isfinite(gBulletList[1]->velocity.z));
}

// Health at 0: one explosion at once, one point 60 updates later, nothing
// after; it walks meanwhile and is then neither updated nor drawn.
TEST_F(EnemyTest, DeathExplodesOnceAndScoresOnce) {
    MakeGrid(4, 4, {});
    gameEnemy e;
    e.behaviour = 0;
    e.body.position = e.body.nextPosition = {15, 0, -15};
    e.health = 0;
    e.Update();
    ASSERT_EQ(gEffectList.Count(), 1u);
    auto* blast = dynamic_cast<specExplode*>(gEffectList.At(0));
    ASSERT_NE(blast, nullptr);
    EXPECT_FLOAT_EQ(blast->maxRadius, 5);
    EXPECT_FLOAT_EQ(blast->growth, 0.1f);
    EXPECT_FLOAT_EQ(blast->centre.x, 15);
    EXPECT_FLOAT_EQ(blast->centre.z, -15);
    for (int step = 2; step <= 59; ++step) {
        e.moveFlags = kMoveForward;
        e.Update();
    }
    EXPECT_TRUE(e.dying);
    EXPECT_FALSE(e.dead);
    EXPECT_EQ(gPlayer.notices.score, 0);
    EXPECT_GT(e.body.position.z, -15 + 5) << "it walked while dying (heading 180 faces +z)";
    e.Update();
    EXPECT_TRUE(e.dead);
    EXPECT_EQ(gPlayer.notices.score, 1);
    for (int step = 0; step < 10; ++step) e.Update();
    EXPECT_EQ(gPlayer.notices.score, 1);
    EXPECT_EQ(gEffectList.Count(), 1u);
}

// The level's sequence for an enemy: start position and heading, the
// definition, the reset, the list; then the goals find it by name.
TEST_F(EnemyTest, LevelCreatesEnemiesFromTheirDefinitions) {
    MakeGrid(3, 3, {});
    WriteFile("ork.def", "Ork\n-\n0\n2.5\n1\n1\n0\n0\n300\n10\n58\nbrak.glm\n20\n");
    gPlayer.body.position = gPlayer.body.nextPosition = {25, 0, -25};
    struct Line {
        uint32_t cell;
        float heading;
        std::string def;
    } lines[] = {{4, 90, "ork.def"}, {0, -30, "ork.def"}, {8, 0, "nope.def"}};
    for (const auto& l : lines) {
        auto* e = new gameEnemy;
        e->SetStartPosition(gLevel.CellPosition(l.cell));
        e->SetStartAngle(l.heading);
        e->LoadDefinition(l.def);
        e->Reset();
        gActorList.Add(e);
    }
    ASSERT_EQ(gActorList.Size(), 3u);
    auto* ork = static_cast<gameEnemy*>(gActorList[0]);
    EXPECT_FLOAT_EQ(ork->body.position.x, 15);
    EXPECT_FLOAT_EQ(ork->body.position.z, -15);
    EXPECT_FLOAT_EQ(ork->angle, 90);
    EXPECT_FLOAT_EQ(static_cast<gameEnemy*>(gActorList[1])->angle, -30) << "the start heading is not wrapped";
    EXPECT_FLOAT_EQ(ork->health, 300);
    EXPECT_FLOAT_EQ(ork->armour, 10);
    EXPECT_EQ(ork->kind, kKindEnemy);
    EXPECT_EQ(gActorList.FindByName("Ork"), ork);
    EXPECT_EQ(gActorList.FindByName("ork"), nullptr);
    // The failed definition leaves a plain enemy that does nothing but can die.
    auto* plain = static_cast<gameEnemy*>(gActorList[2]);
    EXPECT_EQ(plain->behaviour, 0x20u) << "not loaded: the new actor's bits";
    EXPECT_EQ(plain->defPath, "-");
    EXPECT_TRUE(gActorList.NonEnemies().empty());
    for (int step = 0; step < 200; ++step) gActorList.UpdateAll();
    EXPECT_EQ(gActorList.nearAliveCount, 3);
    for (size_t i = 0; i < gActorList.Size(); ++i) {
        EXPECT_TRUE(std::isfinite(gActorList[i]->body.position.x));
        EXPECT_TRUE(std::isfinite(gActorList[i]->angle));
    }
}

// Drawing, read back from a 64 x 64 window.
class EnemyDrawTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        PlainView();
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_CULL_FACE);
        glDisable(GL_LIGHTING);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glColor4f(1, 1, 1, 1);
    }
    // -w..w in x and y.
    void Ortho(float w) {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-w, w, -w, w, -20, 20);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    // Looking down -y: world x to the right, world -z up.
    void TopView(float w) {
        Ortho(w);
        glRotatef(90, 1, 0, 0);
    }
    gameEnemy Quad() {
        WriteFile("quad.glm", Glm({kPlainQuad}));
        WriteFile("quad.def", "Kwadrat\n-\n-1\n1\n0\n0\n0\n0\n100\n0\n0\nquad.glm\n10\n");
        gameEnemy e;
        EXPECT_TRUE(e.LoadDefinition("quad.def"));
        EXPECT_NE(e.model, nullptr);
        e.body.position = e.body.nextPosition = {0, 0, 0};
        return e;
    }
    int Red(int x, int y) { return Pixel(x, y)[0]; }
};

// A dying enemy fades: alpha 1 - counter / 60 by the default delay.
TEST_F(EnemyDrawTest, DyingEnemyFadesOverItsDeathDelay) {
    MakeGrid(1, 1, {});
    struct Case {
        int updates;   // with health 0 from the start
        int expected;  // the red channel over black
    } cases[] = {{0, 255}, {1, 251}, {30, 128}, {59, 4}, {60, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.updates);
        gameEnemy e = Quad();
        e.behaviour = 0;
        e.body.position = e.body.nextPosition = {5, 0, -5};
        if (c.updates > 0) e.health = 0;
        for (int i = 0; i < c.updates; ++i) e.Update();
        glClear(GL_COLOR_BUFFER_BIT);
        Ortho(1);
        glTranslatef(-5, 0, 5);  // the enemy at the middle of the view
        e.Draw();
        EXPECT_NEAR(Red(32, 32), c.expected, 2);
        // The state is put back for what is drawn next.
        GLfloat colour[4];
        glGetFloatv(GL_CURRENT_COLOR, colour);
        EXPECT_FLOAT_EQ(colour[3], 1);
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
    }
}

// With reflections on, the parts are drawn a second time mirrored below
// the floor (10 below a body at height 0); the AI target mark is a sphere
// at the target point, only with ShowAITarget on; no model, no enemy.
TEST_F(EnemyDrawTest, MirrorCopyTargetMarkAndNoModel) {
    struct Case {
        const char* what;
        bool reflections, showTarget, model, dead;
        bool centre, mirror, mark;
    } cases[] = {
        {"plain", false, false, true, false, true, false, false},
        {"reflections", true, false, true, false, true, true, false},
        {"target mark", false, true, true, false, true, false, true},
        {"no model: only the mark", true, true, false, false, false, false, true},
        {"dead: nothing", true, true, true, true, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gSettings.reflections = c.reflections;
        gSettings.showAITarget = c.showTarget;
        gameEnemy e = Quad();
        if (!c.model) e.model = nullptr;
        e.dead = c.dead;
        e.targetPoint = {6, 6, 0};
        Ortho(12);
        glClear(GL_COLOR_BUFFER_BIT);
        e.Draw();
        EXPECT_EQ(Red(32, 32) > 128, c.centre);
        EXPECT_EQ(Red(32, 5) > 128, c.mirror) << "y = -10 is row 5";
        EXPECT_EQ(Red(48, 48) > 128, c.mark) << "(6, 6) is pixel (48, 48)";
    }
}

// Only the rotating part turns with the heading; the others stay as the
// model has them.
TEST_F(EnemyDrawTest, OnlyTheRotatingPartTurns) {
    WriteFile("two.glm", Glm({FlatQuad("1,0,0"), FlatQuad("0,1,0")}));
    WriteFile("two.def", "Wieza\n-\n1\n1\n0\n0\n0\n0\n100\n0\n0\ntwo.glm\n10\n");
    gameEnemy e;
    ASSERT_TRUE(e.LoadDefinition("two.def"));
    ASSERT_NE(e.model, nullptr);
    e.body.position = {0, 0, 0};
    e.angle = 90;
    TopView(6);
    e.Draw();
    // Part 0 stays at +x (pixel 48, 32); part 1, turned by 90 about +y,
    // lies toward -z (pixel 32, 48).
    auto unturned = Pixel(48, 32), turned = Pixel(32, 48);
    EXPECT_GT(unturned[0], 128);
    EXPECT_LT(unturned[1], 128);
    EXPECT_GT(turned[1], 128);
    EXPECT_LT(turned[0], 128);
}

}  // namespace
