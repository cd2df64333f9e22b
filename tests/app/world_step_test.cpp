// The world lists in the update step and the render pass: projectiles hurt
// the player only with collisions on and the actors near the player always,
// weapons lying in the level are picked up only with collisions on, effects
// and projectiles age once per step, and they and the weapons are drawn;
// pick-ups are taken only with collisions on.
#include <GL/gl.h>

#include <array>
#include <filesystem>
#include <vector>

#include "actors/actor_list.h"
#include "actors/player.h"
#include "app/main_loop.h"
#include "base/settings.h"
#include "effects/effect.h"
#include "effects/effect_list.h"
#include "effects/sprite.h"
#include "support/fixtures.h"
#include "ui/gui.h"
#include "weapons/bonus.h"
#include "weapons/bonus_list.h"
#include "weapons/bullet.h"
#include "weapons/bullet_list.h"
#include "weapons/weapon.h"
#include "weapons/weapon_list.h"
#include "world/grid_fixture.h"

namespace {

// Drives single game steps and single frames by hand and reads the results from the global lists,
// the player and the drawn pixels. Every test starts from an unwalled 20 by 20 grid with the
// player at (100, 0, -100), puts its own objects into the lists, then calls UpdateStep to advance
// the game or RenderScene to draw it. The step tests compare state before and after a known number
// of steps. The drawing tests render the same scene with and without one object, so a pixel
// difference can only come from that object.
class WorldStepTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        MakeGrid(20, 20, {});
        gPlayer.body.position = gPlayer.body.nextPosition = {100, 0, -100};
        gPlayer.health = 100;
        // With no armour, a blast's damage has only health to come out of, which is what the tests
        // compare.
        gPlayer.armour = 0;
    }
    // A blast of `damage` per step centred on `at`, nobody's.
    static void Blast(mathVector at, float damage) {
        auto* b = new weBullExplode;
        b->maxRadius = 15;
        b->Init(at, {}, 0.4f);
        b->damage = damage;
        gBulletList.Add(b);
    }
    // Position and next position are set to the same point, so the actor enters the step with no
    // move pending. The returned pointer is for reading health afterwards; the list holds the
    // actor.
    static gameThing* Actor(mathVector at) {
        auto* a = new gameThing;
        a->kind = kKindEnemy;
        a->body.position = a->body.nextPosition = at;
        gActorList.Add(a);
        return a;
    }
};

TEST_F(WorldStepTest, ProjectilesHurtThePlayerOnlyWithCollisionsOn) {
    for (bool collisions : {true, false}) {
        SCOPED_TRACE(collisions ? "collisions on" : "collisions off");
        // A blast outlives the step it was added for, so the one from the first pass has to go
        // before the second pass sets up its own.
        gBulletList.Clear();
        gPlayer.health = 100;
        gSettings.collisions = collisions;
        Blast(gPlayer.body.position, 5);
        UpdateStep(PlayerCommand{});
        if (collisions)
            EXPECT_LT(gPlayer.health, 100);
        else
            EXPECT_FLOAT_EQ(gPlayer.health, 100);
    }
}

TEST_F(WorldStepTest, ActorsNearThePlayerTakeProjectileDamage) {
    gameThing* near = Actor({110, 0, -100});
    gameThing* far = Actor({300, 0, -100});
    const float nearStart = near->health, farStart = far->health;
    // Each actor stands at the centre of its own equal blast, so only the distance to the player
    // differs: 110 - 100 = 10 units for the near one, 300 - 100 = 200 for the far one.
    Blast(near->body.position, 5);
    Blast(far->body.position, 5);
    gSettings.collisions = false;  // the actors' damage does not depend on it
    UpdateStep(PlayerCommand{});
    EXPECT_LT(near->health, nearStart);
    EXPECT_FLOAT_EQ(far->health, farStart) << "frozen beyond 100 units";
}

TEST_F(WorldStepTest, EffectsAndProjectilesAgeOnceAStep) {
    auto* e = new specExplode;
    e->Init({100, 0, -120}, 2, 1);  // grows 1 a step: gone after its third
    gEffectList.Add(e);
    UpdateStep(PlayerCommand{});
    UpdateStep(PlayerCommand{});
    EXPECT_EQ(gEffectList.Count(), 1u);
    UpdateStep(PlayerCommand{});
    EXPECT_EQ(gEffectList.Count(), 0u);
    Blast({400, 0, -400}, 1);  // far from everyone; lives until 0.8 of 15
    UpdateStep(PlayerCommand{});
    EXPECT_EQ(gBulletList.Size(), 1u);
    // The blast ends at a radius of 0.8 * 15 = 12. The 40 steps are an upper bound on its life,
    // not its exact length.
    for (int step = 0; step < 40; ++step) UpdateStep(PlayerCommand{});
    EXPECT_EQ(gBulletList.Size(), 0u);
}

// Projectiles step after the effects, so the puff a bullet leaves on a wall
// in a step is drawn at full strength before it first fades.
TEST_F(WorldStepTest, APuffMadeInAStepIsDrawnAtFullAlphaBeforeItFades) {
    auto* b = new weBullet;
    b->Init({100, 0, -100}, {1, 0, 0}, 500);  // takes aim, then leaves the grid
    gBulletList.Add(b);
    UpdateStep(PlayerCommand{});
    ASSERT_EQ(gEffectList.Count(), 0u);
    // This one step both removes the bullet and adds the puff. If effects were stepped after
    // projectiles, the new puff would fade at once and the exact comparison with 1 below would
    // fail.
    UpdateStep(PlayerCommand{});
    ASSERT_EQ(gBulletList.Size(), 0u);
    ASSERT_EQ(gEffectList.Count(), 1u);
    auto* puff = dynamic_cast<specSprite*>(gEffectList.At(0));
    ASSERT_NE(puff, nullptr);
    EXPECT_EQ(puff->alpha, 1.0f) << "not aged in the step that made it";
    UpdateStep(PlayerCommand{});
    EXPECT_LT(puff->alpha, 1.0f);
}

TEST_F(WorldStepTest, AnExplosionAheadBrightensTheCentreOfTheView) {
    gPlayer.angle = 0;  // looking along -z
    auto* e = new specExplode;
    e->Init({100, 0, -115}, 8, 1);
    // RenderScene does not advance effects, so the fireball is grown by hand: three updates at 1
    // each, well short of its limit of 8.
    e->Update();
    e->Update();
    e->Update();
    gEffectList.Add(e);
    glDisable(GL_FOG);
    RenderScene();
    const auto lit = Pixel(kSize / 2, kSize / 2);
    gEffectList.Clear();
    RenderScene();
    const auto dark = Pixel(kSize / 2, kSize / 2);
    // The sum is computed as int, so a bright background cannot wrap round: 200 + 60 is 260, not
    // 4.
    EXPECT_GT(lit[0], dark[0] + 60) << "the fireball's red";
}

TEST_F(WorldStepTest, WeaponsLyingInTheLevelArePickedUpOnlyWithCollisionsOn) {
    for (bool collisions : {true, false}) {
        SCOPED_TRACE(collisions ? "collisions on" : "collisions off");
        // A pistol taken in the first pass would still be owned in the second, so the player is
        // replaced whole, which is why the position has to be set again.
        gPlayer = gamePlayer();
        gPlayer.body.position = gPlayer.body.nextPosition = {100, 0, -100};
        gWeaponList.Clear();
        gSettings.collisions = collisions;
        auto* ground = new wePistol;
        ground->Init();
        ground->body.position = gPlayer.body.position;
        gWeaponList.Add(ground);
        UpdateStep(PlayerCommand{});
        UpdateStep(PlayerCommand{});
        // Ownership is read from the player's slot, not through `ground`, which has left the list
        // once it is picked up.
        EXPECT_EQ(gPlayer.WeaponAt(1)->owned, collisions);
        EXPECT_EQ(gWeaponList.Size(), collisions ? 0u : 1u);
        EXPECT_EQ(gPlayer.notices.weaponName, collisions ? "Pistol" : "---");
    }
}

TEST_F(WorldStepTest, PickUpsAreTakenOnlyWithCollisionsOn) {
    for (bool collisions : {true, false}) {
        SCOPED_TRACE(collisions ? "collisions on" : "collisions off");
        gBonusList.Clear();
        gPlayer.notices.messages.clear();
        gPlayer.health = 50;
        gSettings.collisions = collisions;
        auto* health = new weHealth;
        health->Setup(25, "");
        health->body.position = gPlayer.body.position;
        gBonusList.Add(health);
        UpdateStep(PlayerCommand{});
        EXPECT_EQ(gBonusList.Size(), collisions ? 0u : 1u);
        EXPECT_FLOAT_EQ(gPlayer.health, collisions ? 75 : 50);
        // With collisions on, health goes from 50 to 75 in this step. Had the status values been
        // recorded first, the notice would still say 50.
        EXPECT_EQ(gPlayer.notices.health, gPlayer.health) << "taken before the status values are recorded";
        // The pointer is followed only in this case, because a pick-up that was taken is no longer
        // in the list.
        if (!collisions) {
            EXPECT_FLOAT_EQ(health->spinAngle, 0) << "not even turned";
        }
    }
}

TEST_F(WorldStepTest, APickUpAheadIsDrawnInTheCentreOfTheView) {
    WriteFile("square.glm", "GLM 1\nHEADER\nTEXCOUNT 0\nLISTCOUNT 1\nANIMATION 0\nEND HEADER\nMODEL 0\n"
                            "glDisable(GL_TEXTURE_2D)\nglColor3(0,0,1)\nglBegin(GL_QUADS)\nglVertex3(-1,-1,0)\n"
                            "glVertex3(1,-1,0)\nglVertex3(1,1,0)\nglVertex3(-1,1,0)\nglEnd()\nEND MODEL\nEND GLM\n");
    gPlayer.angle = 0;  // looking along -z
    glDisable(GL_FOG);
    RenderScene();
    const auto without = Pixel(kSize / 2, kSize / 2);
    auto* b = new weArmor;
    // Setup loads the model by name, so the file must be written before this. The check on the
    // next line makes a failed load show up as such and not as a missing blue pixel.
    b->Setup(10, "square.glm");
    ASSERT_NE(b->model, nullptr);
    b->body.position = {100, 0, -110};
    gBonusList.Add(b);
    RenderScene();
    const auto with = Pixel(kSize / 2, kSize / 2);
    EXPECT_GT(with[2], without[2] + 100) << "the square's blue";
}

TEST_F(WorldStepTest, HeldTriggerFiresTheCurrentWeaponAndTheFrameDrawsItLowInTheView) {
    std::filesystem::create_directory("Data");
    std::filesystem::copy_file(SourcePath("Data/phazer-model.glm"), "Data/phazer-model.glm");
    weWeapon* phazer = gPlayer.WeaponAt(7);
    // The slot's own weapon is passed as the one being picked up, so the player gets the phazer
    // without one lying in the level. The command below names no slot, so the ammo count also
    // shows that the phazer is the current weapon.
    phazer->PickUp(*phazer, gPlayer);
    PlayerCommand fire;
    fire.fireHeld = true;
    UpdateStep(fire);
    EXPECT_EQ(phazer->ammo, 4);
    // The same frame with and without the held phazer differs only low down.
    glDisable(GL_FOG);
    RenderScene();
    std::vector<std::array<uint8_t, 4>> held;
    // Pixels are stored row by row, so (x, y) sits at y * kSize + x, the index used in the
    // comparison below. They must be copied now because the next render overwrites the frame.
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) held.push_back(Pixel(x, y));
    // Clearing ownership takes the weapon out of the view. No step runs between the two renders,
    // so the shot already in flight is the same in both.
    phazer->owned = false;
    RenderScene();
    int upper = 0, lower = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (Pixel(x, y) != held[static_cast<size_t>(y * kSize + x)]) (y < kSize / 2 ? lower : upper)++;
    EXPECT_GT(lower, 0) << "the phazer at the bottom of the view";
    EXPECT_GT(lower, upper);
}

}  // namespace
