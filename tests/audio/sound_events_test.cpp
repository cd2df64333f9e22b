// The game's events with the fake platform: a scripted fight through real
// update steps is heard in order and from where each thing happens, every
// weapon sounds its own shot, the banners and the menu have theirs, and
// sounds change nothing in the game.
#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "actors/actor_list.h"
#include "actors/enemy.h"
#include "actors/player.h"
#include "base/game_random.h"
#include "app/main_loop.h"
#include "audio/sound.h"
#include "support/fixtures.h"
#include "ui/gui.h"
#include "weapons/bonus.h"
#include "weapons/bonus_list.h"
#include "weapons/bullet_list.h"
#include "weapons/weapon.h"
#include "weapons/weapon_list.h"
#include "world/grid_fixture.h"
#include "play/outcome.h"

namespace {

enum class Side { Own, Centre, Left, Right };

const char* SideName(Side s) {
    switch (s) {
    case Side::Own: return "own";
    case Side::Centre: return "centre";
    case Side::Left: return "left";
    default: return "right";
    }
}

struct Heard {
    std::string sound;  // file name without folder and extension
    Side side;
    bool operator==(const Heard&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Heard& h) { return o << h.sound << " (" << SideName(h.side) << ")"; }

class SoundEventsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(gSound.Open("Sounds"));
        MakeLevel();
    }
    static void MakeLevel() {
        // An open level, 8 rows by 5 columns, with a wall across it at
        // z = -60 (between rows 5 and 6).
        std::vector<int32_t> bits(40, 0);
        for (int c = 0; c < 5; ++c) {
            bits[size_t(5 * 5 + c)] = kWallMinusZ;
            bits[size_t(6 * 5 + c)] = kWallPlusZ;
        }
        MakeGrid(8, 5, bits);
        gPlayer.body.position = gPlayer.body.nextPosition = {25, 0, -15};
        gPlayer.angle = 0;  // looking along -z, toward the wall; -x is its left
        gPlayer.SetArmour(100);
    }

    // One update step with `cmd`; 16 ms of the clock pass, as at 60 frames a second.
    void Step(const PlayerCommand& cmd = {}) {
        UpdateStep(cmd);
        fake.ticks += 16;
    }
    template <class Done>
    bool StepUntil(int limit, Done done, const PlayerCommand& cmd = {}) {
        for (int i = 0; i < limit && !done(); ++i) Step(cmd);
        return done();
    }
    static PlayerCommand Fire(int32_t slot = -1) {
        PlayerCommand c;
        c.fireHeld = true;
        c.slot = slot;
        return c;
    }
    static void Own(int32_t slot) {
        weWeapon* w = gPlayer.WeaponAt(slot);
        w->Init();
        w->owned = true;
        w->owner = &gPlayer;
    }
    static gameEnemy* Enemy(mathVector at, uint32_t behaviour, float health) {
        auto* e = new gameEnemy();
        e->behaviour = behaviour;
        e->weaponType = kEnemyBullet;
        e->fireInterval = 5;
        e->SetStartPosition(at);
        e->SetStartAngle(0);
        e->Reset();
        e->health = health;
        gActorList.Add(e);
        return e;
    }
    bool Heard(const std::string& sound) const {
        for (const auto& p : fake.played)
            if (p.file == "Sounds/" + sound + ".wav") return true;
        return false;
    }
    // What was started, in order, with where it was heard; repeats of the
    // same sound from the same side in a row count once.
    std::vector<::Heard> Sequence() const {
        std::vector<::Heard> out;
        for (const auto& p : fake.played) {
            std::string name = p.file.substr(7, p.file.size() - 11);
            Side side = p.left == 1 && p.right == 1 ? Side::Own
                        : p.left > p.right * 1.05f  ? Side::Left
                        : p.right > p.left * 1.05f  ? Side::Right
                                                    : Side::Centre;
            ::Heard h{name, side};
            if (out.empty() || !(out.back() == h)) out.push_back(h);
        }
        return out;
    }
};

TEST_F(SoundEventsTest, AScriptedFightIsHeardInOrderFromWhereThingsHappen) {
    // Pick-ups at the player's feet: a pistol lying there, health and armour.
    gPlayer.health = 50;
    gPlayer.armour = 50;
    auto* pistol = new wePistol();
    pistol->Init();
    pistol->body.position = pistol->body.nextPosition = gPlayer.body.position;
    gWeaponList.Add(pistol);
    auto* armour = new weArmor();
    armour->Setup(25, "none.glm");
    armour->body.position = gPlayer.body.position;
    gBonusList.Add(armour);
    auto* health = new weHealth();
    health->Setup(25, "none.glm");
    health->body.position = gPlayer.body.position;
    gBonusList.Add(health);
    Step();  // the pistol is taken up, then the health and the armour (the list runs backwards)
    Step();  // the pistol's rounds
    ASSERT_EQ(gWeaponList.Size(), 0u);
    ASSERT_EQ(gBonusList.Size(), 0u);

    // The pistol fired straight ahead: the shot, then its bullet on the wall.
    ASSERT_TRUE(StepUntil(40, [&] { return Heard("pistol-shot"); }, Fire()));
    ASSERT_TRUE(StepUntil(60, [&] { return Heard("wall-hit"); }));

    // An enemy 20 units to the left shoots once and hits the player.
    gameEnemy* left = Enemy({5, 0, -15}, 2 + 8, 1);
    ASSERT_TRUE(StepUntil(200, [&] { return Heard("enemy-shot"); }));
    left->behaviour = 0;
    ASSERT_TRUE(StepUntil(100, [&] { return Heard("player-hurt"); }));

    // A rocket at the wall ahead; its blast kills an enemy ahead and right.
    Own(kSlotRocketLuncher);
    gameEnemy* right = Enemy({35, 0, -55}, 0, 1);
    Step(Fire(kSlotRocketLuncher));
    ASSERT_TRUE(StepUntil(200, [&] { return right->dying; }));

    // The NUKE at the player's feet, and 10 units back from it: its blast
    // kills the player and then the enemy on the left.
    Own(kSlotAtomBomb);
    Step(Fire(kSlotAtomBomb));
    PlayerCommand back;
    back.moveFlags = kMoveBack;
    for (int i = 0; i < 25; ++i) Step(back);  // 10 units back from the bomb
    ASSERT_TRUE(StepUntil(400, [&] { return left->dying; }));
    EXPECT_TRUE(gPlayer.dead);

    const std::vector<::Heard> expected = {
        {"pickup-weapon", Side::Own},  {"pickup-health", Side::Own}, {"pickup-armour", Side::Own},
        {"pickup-ammo", Side::Own},    {"pistol-shot", Side::Own},   {"wall-hit", Side::Centre},
        {"enemy-shot", Side::Left},    {"player-hurt", Side::Own},   {"rocket-shot", Side::Own},
        // The rocket leaves the launcher in the right hand, so its flight
        // starts a little to the right before it heads for the wall ahead.
        {"rocket-flight", Side::Right}, {"explosion", Side::Centre}, {"enemy-death", Side::Right},
        {"nuke-shot", Side::Own},      {"nuke", Side::Centre},       {"player-hurt", Side::Own},
        {"player-death", Side::Own},   {"enemy-death", Side::Left},
    };
    EXPECT_EQ(Sequence(), expected);
    // The rocket's loop ended with the rocket.
    EXPECT_FALSE(fake.stopped.empty());
}

// Each weapon, held from rest, is first heard with its own sound, the
// player's own (full, centred); the loops are the ones that last while it fires.
TEST_F(SoundEventsTest, EveryWeaponSoundsItsOwnShot) {
    struct Case {
        int32_t slot;
        const char* first;  // the first sound heard
        bool loop;
        int steps;          // held this long
        const char* then;   // heard later while held, or ""
    } cases[] = {
        {kSlotSaw, "saw-shot", true, 5, ""},
        {kSlotPistol, "pistol-shot", false, 30, ""},
        {kSlotMiniPhazer, "miniphazer-shot", false, 1, ""},
        {kSlotMiniGun, "minigun-spin", true, 40, "minigun-shot"},
        {kSlotRocketLuncher, "rocket-shot", false, 1, ""},
        {kSlotPhazer, "phazer-shot", false, 1, ""},
        {kSlotAtomBomb, "nuke-shot", false, 1, ""},
    };
    std::vector<std::string> firsts;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        gBulletList.Clear();
        gSound.StopLoops();
        fake.played.clear();
        fake.ticks += 10000;  // everything before has ended
        gPlayer.angle = 0;
        Own(c.slot);
        for (int i = 0; i < c.steps; ++i) Step(Fire(c.slot));
        ASSERT_FALSE(fake.played.empty());
        const auto& first = fake.played.front();
        EXPECT_EQ(first.file, std::string("Sounds/") + c.first + ".wav");
        EXPECT_EQ(first.loop, c.loop);
        EXPECT_FLOAT_EQ(first.left, first.right);
        if (*c.then) {
            EXPECT_TRUE(Heard(c.then));
        }
        firsts.push_back(first.file);
        if (c.loop) {
            // Let go: the loops stop within the steps the barrels take to stop.
            const size_t stops = fake.stopped.size();
            for (int i = 0; i < 20; ++i) Step();
            EXPECT_GT(fake.stopped.size(), stops);
        }
    }
    // Seven weapons, seven different first sounds.
    std::sort(firsts.begin(), firsts.end());
    EXPECT_EQ(std::unique(firsts.begin(), firsts.end()), firsts.end());
}

// The minigun's spin follows its barrels: louder while they speed up.
TEST_F(SoundEventsTest, MinigunSpinGrowsWithTheBarrels) {
    Own(kSlotMiniGun);
    for (int i = 0; i < 16; ++i) Step(Fire(kSlotMiniGun));
    ASSERT_FALSE(fake.played.empty());
    EXPECT_EQ(fake.played[0].file, "Sounds/minigun-spin.wav");
    EXPECT_NEAR(fake.played[0].left, 1.0f / 15, 1e-4f);
    ASSERT_FALSE(fake.volumeChanges.empty());
    EXPECT_FLOAT_EQ(fake.volumeChanges.back().left, 1.0f);
}

TEST_F(SoundEventsTest, BannersAndMenuHaveTheirSounds) {
    WriteFile("menu.mnu", "MENU=Kwarnel\nMENUITEM=Graj\nMENUITEMPOSX=100\nMENUITEMPOSY=200\n");
    ASSERT_TRUE(gGUI.menu.Load("menu.mnu"));
    gGUI.menu.Show();
    struct Case {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> heard;
    } cases[] = {
        {"win banner", [] { levelOutcomePending = true; gGUI.ShowWin(300, ""); }, {"win"}},
        {"lose banner", [] { levelOutcomePending = true; gGUI.ShowLose(300, ""); }, {"lose"}},
        {"a second banner for the same level", [] { gGUI.ShowLose(300, ""); }, {}},
        {"pointer onto an item", [] { gGUI.menu.TrackPointer(120, 210, 800, 600); gGUI.menu.Step(); }, {"menu-hover"}},
        {"pointer staying on it", [] { gGUI.menu.TrackPointer(125, 212, 800, 600); gGUI.menu.Step(); }, {}},
        {"a click on it", [] { gGUI.menu.Click(125, 212, 800, 600); gGUI.menu.Step(); }, {"menu-click"}},
        {"pointer off and on again", [] {
             gGUI.menu.TrackPointer(10, 10, 800, 600);
             gGUI.menu.Step();
             gGUI.menu.TrackPointer(120, 210, 800, 600);
             gGUI.menu.Step();
         }, {"menu-hover"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fake.played.clear();
        c.act();
        std::vector<std::string> heard;
        for (const auto& p : fake.played) {
            heard.push_back(p.file.substr(7, p.file.size() - 11));
            EXPECT_FLOAT_EQ(p.left, 1);
            EXPECT_FLOAT_EQ(p.right, 1);
        }
        EXPECT_EQ(heard, c.heard);
    }
}

// Sound is an observer: the same fight with and without it ends in the same
// state, and it draws nothing from the game's random generator.
TEST_F(SoundEventsTest, SoundChangesNothingInTheGame) {
    struct End {
        float health, armour, enemyHealth;
        mathVector enemyAt;
        uint64_t random;
        size_t projectiles;
    };
    auto fight = [&](bool sound) {
        ResetGameState();  // closes the sound too
        if (sound) {
            EXPECT_TRUE(gSound.Open("Sounds"));
        }
        MakeLevel();
        gRandom.Seed(99);
        gameEnemy* e = Enemy({5, 0, -15}, 2 + 8 + 32, 200);
        Own(kSlotMiniGun);
        Own(kSlotPhazer);
        for (int i = 0; i < 120; ++i) Step(Fire(i < 60 ? kSlotMiniGun : kSlotPhazer));
        for (int i = 0; i < 60; ++i) Step();
        return End{gPlayer.health, gPlayer.armour, e->health, e->body.position, gRandom.State(), gBulletList.Size()};
    };
    const End on = fight(true);
    EXPECT_FALSE(fake.played.empty());
    const End off = fight(false);
    EXPECT_EQ(on.health, off.health);
    EXPECT_EQ(on.armour, off.armour);
    EXPECT_EQ(on.enemyHealth, off.enemyHealth);
    EXPECT_EQ(on.enemyAt.x, off.enemyAt.x);
    EXPECT_EQ(on.enemyAt.z, off.enemyAt.z);
    EXPECT_EQ(on.random, off.random);
    EXPECT_EQ(on.projectiles, off.projectiles);
}

}  // namespace
