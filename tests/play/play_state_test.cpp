// One play as a whole: a new level start replaces the level's objects and
// carries over what the game carries over; a reset leaves nothing of the
// play before. Loading needs the textures, hence a GL context.
#include <unistd.h>

#include <cmath>
#include <memory>
#include <string>

#include "actors/player_command.h"
#include "app/main_loop.h"
#include "base/log_file.h"
#include "base/settings.h"
#include "effects/effect.h"
#include "play/play_state.h"
#include "support/fixtures.h"
#include "weapons/bullet.h"

namespace {

std::string Tex(const char* name) { return SourcePath(std::string("Data/Textures/") + name); }

// A 3 x 3 grid without walls named `name`, with `weapons` pistols in the
// first cells, one enemy of a missing definition and one health pick-up.
std::string Level(const std::string& name, int weapons) {
    std::string text = "KWRNLEV=1\nHEADER\nNAME=" + name + "\nROWS=3\nCOLS=3\nWEAPCOUNT=" + std::to_string(weapons) +
                       "\nENEMYTYPECOUNT=1\nENEMYCOUNT=1\nSTATOBJ=0\nBONUSCOUNT=1\nPLAYERSTARTPOS=4\n"
                       "END HEADER\nTEXTURES\nWALL=" + Tex("wall.tga") + "\nCEILING=" + Tex("ceiling.tga") +
                       "\nFLOOR=" + Tex("floor.tga") + "\nEND TEXTURES\nWALLS\n";
    for (int i = 0; i < 9; ++i) text += "0\n";
    text += "END WALLS\nWEAPLIST\n";
    for (int i = 0; i < weapons; ++i) text += std::to_string(i) + "=1\n";
    text += "END WEAPLIST\nENEMYTYPELIST\nmissing.def\nEND ENEMYTYPELIST\nENEMYLIST\n8=0,0\nEND ENEMYLIST\n"
            "BONUSLIST\n2,2/10=" + SourcePath("Data/Missle.glm") + "\nEND BONUSLIST\nEND KWRNLEV\n";
    return text;
}

class PlayStateTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        WriteFile("one.lev", Level("Jeden", 1));
        WriteFile("two.lev", Level("Dwa", 2));
    }
    // A projectile and an effect in flight, as a fight leaves them.
    void Fly() {
        auto* bullet = new weBullet;
        bullet->Init({5, 0, -5}, {0, 0, -1}, 0.1f);
        gPlay.bullets.Add(bullet);
        auto effect = std::make_unique<specExplode>();
        effect->Init({5, 0, -5}, 4, 0.5f);
        gPlay.effects.Add(std::move(effect));
    }
};

// The new level's objects replace the old ones; the player (with the armour
// it had), projectiles and effects in flight stay; the play has no outcome.
TEST_F(PlayStateTest, StartLevelReplacesTheObjectsAndCarriesOverWhatIsInFlight) {
    gPlay.StartLevel("one.lev");
    ASSERT_TRUE(gPlay.level.IsLoaded());
    ASSERT_EQ(gPlay.weapons.Size(), 1u);
    Fly();
    weBullet* flying = gPlay.bullets[0];
    gPlay.player.SetArmour(37);
    gPlay.player.body.position = {25, 0, -25};
    gPlay.outcomePending = false;
    gPlay.outcome = LevelOutcome::Won;

    gPlay.StartLevel("two.lev");
    EXPECT_TRUE(gPlay.level.IsLoaded());
    EXPECT_EQ(gPlay.level.GetName(), "Dwa");
    EXPECT_EQ(gPlay.weapons.Size(), 2u);
    EXPECT_EQ(gPlay.bonuses.Size(), 1u) << "the old level's pick-up is gone, the new one's is there";
    EXPECT_EQ(gPlay.actors.Size(), 1u) << "the old level's enemy is gone, the new one's is there";
    ASSERT_EQ(gPlay.bullets.Size(), 1u);
    EXPECT_EQ(gPlay.bullets[0], flying);
    EXPECT_EQ(gPlay.effects.Count(), 1u);
    EXPECT_FLOAT_EQ(gPlay.player.armour, 37);
    EXPECT_FLOAT_EQ(gPlay.player.body.position.x, 15) << "back at the start cell";
    EXPECT_FLOAT_EQ(gPlay.player.body.position.z, -15);
    EXPECT_TRUE(gPlay.outcomePending);
    EXPECT_EQ(gPlay.outcome, LevelOutcome::None);
}

// After a reset the play is the one of a program that never started one:
// a later start reads its level as a first load, and the dice roll as from
// seed 1.
TEST_F(PlayStateTest, ResetLeavesNothingOfThePreviousPlay) {
    gPlay.StartLevel("one.lev");
    Fly();
    gPlay.player.health = 12;
    gPlay.player.SetArmour(5);
    gPlay.actors.actorCount = gPlay.actors.nearAliveCount = gPlay.actors.deadCount = 3;
    gPlay.random.Seed(99);
    gPlay.outcomePending = false;
    gPlay.outcome = LevelOutcome::Lost;

    gPlay.Reset();
    const gamePlayer fresh;
    EXPECT_EQ(gPlay.actors.Size(), 0u);
    EXPECT_EQ(gPlay.actors.actorCount + gPlay.actors.nearAliveCount + gPlay.actors.deadCount, 0);
    EXPECT_EQ(gPlay.weapons.Size(), 0u);
    EXPECT_EQ(gPlay.bonuses.Size(), 0u);
    EXPECT_EQ(gPlay.bullets.Size(), 0u);
    EXPECT_EQ(gPlay.effects.Count(), 0u);
    EXPECT_FALSE(gPlay.level.IsLoaded());
    EXPECT_EQ(gPlay.level.fileName, "-");
    EXPECT_TRUE(gPlay.level.cells.empty());
    EXPECT_FLOAT_EQ(gPlay.player.health, fresh.health);
    EXPECT_FLOAT_EQ(gPlay.player.armour, fresh.armour);
    EXPECT_FLOAT_EQ(gPlay.player.body.position.x, fresh.body.position.x);
    EXPECT_FLOAT_EQ(gPlay.player.body.position.z, fresh.body.position.z);
    GameRandom seedOne;
    EXPECT_EQ(gPlay.random.Next(), seedOne.Next());
    EXPECT_TRUE(gPlay.outcomePending);
    EXPECT_EQ(gPlay.outcome, LevelOutcome::None);

    WriteFile(gLogFile.fileName, "");
    gPlay.StartLevel("two.lev");
    for (const std::string& line : LogTexts(gLogFile.fileName))
        EXPECT_EQ(line.find("[R]"), std::string::npos) << "no reload of a level the reset dropped: " << line;
}

}  // namespace

// Every movement and timer of the play is multiplied by the game speed, so
// a speed far beyond any that plays (the monkey typed "Speed 1e38") grows
// positions past what a float holds within a few steps, and the fight then
// runs on numbers that are not numbers. The console keeps the speed within
// a thousand times the normal one either way; at those bounds a fight in a
// shipped level stays finite.
TEST_F(PlayStateTest, AFightAtTheSpeedBoundsStaysFinite) {
    ASSERT_EQ(chdir(SourcePath("").c_str()), 0);
    for (float speed : {1000.0f, -1000.0f}) {
        SCOPED_TRACE(speed);
        gPlay.Reset();
        gPlay.StartLevel("Data/Levels/outpost.lev");
        ASSERT_TRUE(gPlay.level.IsLoaded());
        gSettings.gameSpeed = speed;
        PlayerCommand walk;
        walk.moveFlags = kMoveForward;
        walk.fireHeld = true;
        walk.mouseTurn = 3;
        for (int step = 0; step < 3000; ++step) UpdateStep(walk);
        gSettings.gameSpeed = 1;
        auto finite = [](const gameThing& t) {
            const mathVector& p = t.body.position;
            return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) && std::isfinite(t.angle) &&
                   std::isfinite(t.GetHealth());
        };
        EXPECT_TRUE(finite(gPlay.player));
        for (size_t i = 0; i < gPlay.actors.Size(); ++i) EXPECT_TRUE(finite(*gPlay.actors[i])) << "actor " << i;
    }
    ASSERT_EQ(chdir(dir.c_str()), 0);
}
