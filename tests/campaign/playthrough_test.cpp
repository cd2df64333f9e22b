// Levels played through the real frames by a scripted player that acts only
// through its commands: the goals, the banners and the menu that follows
// them come out of the game itself.
#include <unistd.h>

#include <array>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <GL/gl.h>

#include "actors/player.h"
#include "base/difficulty.h"
#include "base/frame_clock.h"
#include "base/game_random.h"
#include "app/entry.h"
#include "app/main_loop.h"
#include "base/log_file.h"
#include "base/text.h"
#include "support/autopilot.h"
#include "support/fixtures.h"
#include "support/playthrough.h"
#include "support/screen_text.h"
#include "ui/main_menu.h"
#include "ui/gui.h"
#include "actors/actor_list.h"
#include "res/tex_manager.h"
#include "world/level.h"
#include "effects/effect.h"
#include "effects/effect_list.h"
#include "effects/sprite.h"
#include "weapons/bullet.h"
#include "weapons/bullet_list.h"
#include "weapons/weapon.h"
#include "weapons/weapon_list.h"

namespace {

int Brightness(const std::array<uint8_t, 4>& p) { return p[0] + p[1] + p[2]; }

// The effects of one kind in the effect list.
template <class T>
std::vector<T*> Effects() {
    std::vector<T*> out;
    for (size_t i = 0; i < gEffectList.Count(); ++i)
        if (auto* e = dynamic_cast<T*>(gEffectList.At(i))) out.push_back(e);
    return out;
}

template <class T>
T* FirstProjectile() {
    for (size_t i = 0; i < gBulletList.Size(); ++i)
        if (auto* b = dynamic_cast<T*>(gBulletList[i])) return b;
    return nullptr;
}

TEST_F(PlaythroughTest, ReachingTheExitOfTheRoomsWinsAndTheMenuFollows) {
    Start("Data/Levels/rooms.lev");
    pilot.GoTo(48);
    ASSERT_FALSE(pilot.Arrived()) << "a route through the doors";
    ASSERT_TRUE(FramesUntil(60, [] { return gGUI.won; })) << "the walk ends in the exit cell";
    EXPECT_GT(framesRun, 3) << "a walk of some 70 units at half a unit a step";
    EXPECT_EQ(gLevel.CellAt(gPlayer.body.position), &gLevel.cells[48]);
    EXPECT_TRUE(FramesUntil(30, [] { return gGUI.menu.IsVisible(); })) << "the banner gives way to the menu";
    EXPECT_FALSE(gGUI.gameRunning);
    EXPECT_GT(gPlayer.health, 0.0f);
}

// The arsenal, walked down its hall: every weapon is picked up with its
// message, the held weapon shows low in the view, the pistol's bullets
// leave puffs on the wall, a rocket trails smoke and bursts into a growing
// sphere that lights the view and hurts the player standing in it, and the
// HUD names the weapon with its rounds.
TEST_F(PlaythroughTest, TheArsenalIsWalkedArmedAndFired) {
    Start("Data/Levels/arsenal.lev");
    glDisable(GL_FOG);  // the frame's own fog is what the pixels are compared with
    ASSERT_EQ(gWeaponList.Size(), 7u);

    // Saw (cell 4) and pistol (cell 7), then face the east wall, 15 units off.
    ASSERT_TRUE(Walk(7));
    ASSERT_TRUE(Turn(90));
    for (int slot : {0, 1}) {
        const weWeapon* w = gPlayer.WeaponAt(slot);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->owned) << "slot " << slot;
        EXPECT_TRUE(HasMessage("Podniosles: " + w->name)) << w->name;
    }
    EXPECT_TRUE(HasMessage("Podniosles 50 amunicji.")) << "the ground pistol's rounds, in the next step";
    EXPECT_EQ(gWeaponList.Size(), 6u) << "the emptied pistol is gone; the unlimited saw stays";

    // The pistol in hand against an empty hand (the minigun is not picked up
    // yet): only the lower part of the view changes.
    pilot.Select(1);
    StepsUntil(1, [] { return false; });
    const auto armed = World();
    pilot.Select(4);
    StepsUntil(1, [] { return false; });
    const auto empty = World();
    EXPECT_EQ(gGUI.hudWeaponName, "---");
    int lowChanged = 0, highChanged = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const bool changed = armed[y * kSize + x] != empty[y * kSize + x];
            (y < kSize / 2 ? lowChanged : highChanged) += changed;
        }
    EXPECT_GT(lowChanged, 40) << "the pistol in the lower half";
    EXPECT_EQ(highChanged, 0) << "nothing else moved";

    // Two seconds of the pistol held: its shots strike the wall at x 30.
    pilot.Select(1);
    const size_t effectsBefore = gEffectList.Count();
    ASSERT_TRUE(Turn(90, 120));
    EXPECT_EQ(gGUI.hudWeaponName, gPlayer.WeaponAt(1)->name);
    EXPECT_EQ(gGUI.hudRounds, gPlayer.WeaponAt(1)->Rounds());
    StepsUntil(60, [] { return gBulletList.Size() == 0; });
    size_t puffs = 0;
    for (specSprite* s : Effects<specSprite>()) puffs += std::fabs(s->position.x - 30) < 1.0f;
    EXPECT_GE(puffs, 3u) << "one puff a shot on the wall";
    EXPECT_GT(gEffectList.Count(), effectsBefore);

    // On to the rocket launcher (cell 16), over the mini phazer and the
    // minigun, then down the hall: the far wall is 35 units off.
    ASSERT_TRUE(Walk(16));
    for (int slot : {3, 4, 5}) EXPECT_TRUE(gPlayer.WeaponAt(slot)->owned) << "slot " << slot;
    pilot.Select(5);
    ASSERT_TRUE(Turn(0));
    StepsUntil(120, [] { return gEffectList.Count() == 0; });
    const int dark = Brightness(World()[kSize / 2 * kSize + kSize / 2]);
    const int32_t rounds = gPlayer.WeaponAt(5)->Rounds();
    ASSERT_TRUE(Turn(0, 1));
    ASSERT_TRUE(StepsUntil(30, [] { return FirstProjectile<weBullRocket>() != nullptr; }));
    EXPECT_EQ(gGUI.hudWeaponName, "Wyrzutnia Rakiet");
    EXPECT_EQ(gGUI.hudRounds, rounds - 1);
    ASSERT_TRUE(StepsUntil(200, [] { return FirstProjectile<weBullExplode>() != nullptr; }));
    EXPECT_GE(Effects<specSprite>().size(), 3u) << "the smoke behind the rocket";
    ASSERT_EQ(Effects<specExplode>().size(), 1u);
    StepsUntil(10, [] { return false; });
    const float early = Effects<specExplode>().at(0)->radius;
    StepsUntil(10, [] { return false; });
    ASSERT_EQ(Effects<specExplode>().size(), 1u);
    EXPECT_GT(Effects<specExplode>().at(0)->radius, early) << "a growing sphere";
    EXPECT_GT(Brightness(World()[kSize / 2 * kSize + kSize / 2]), dark + 60) << "the blast lights the view";
    EXPECT_EQ(gPlayer.health, 100) << "far from the player";

    // Next to the east wall (5 units off) the blast reaches the player.
    ASSERT_TRUE(StepsUntil(300, [] { return gBulletList.Size() == 0; }));
    ASSERT_TRUE(Walk(17));
    ASSERT_TRUE(Turn(90, 1));
    ASSERT_TRUE(StepsUntil(100, [] { return FirstProjectile<weBullExplode>() != nullptr; }));
    StepsUntil(40, [] { return false; });
    EXPECT_LT(gPlayer.health, 100) << "standing in the blast";
    EXPECT_GT(gPlayer.health, 0);
    EXPECT_TRUE(gGUI.gameRunning) << "no goal reached on the way";
}

// The arena has no cover and nothing in it but three enemies: armed from
// the floor ahead, the scripted player shoots them all, each scores, and
// the level is won by goal 1 (no living actor near the player).
TEST_F(PlaythroughTest, KillingEveryEnemyInTheArenaWins) {
    Start("Data/Levels/arena.lev");
    ASSERT_EQ(gActorList.Size(), 3u);
    pilot.Fight(80);
    ASSERT_TRUE(Walk(5));
    ASSERT_TRUE(Walk(6));
    const bool over = StepsUntil(6000, [] { return gGUI.won || gGUI.lost; });
    int dead = 0;
    for (size_t i = 0; i < gActorList.Size(); ++i) dead += gActorList[i]->dead;
    ASSERT_TRUE(over) << dead << " of 3 dead, health " << gPlayer.health << ", shots " << pilot.shots;
    EXPECT_TRUE(gGUI.won) << "health " << gPlayer.health;
    EXPECT_EQ(dead, 3);
    EXPECT_EQ(gGUI.score, 3);
    EXPECT_GT(pilot.shots, 0);
    EXPECT_TRUE(FramesUntil(30, [] { return gGUI.menu.IsVisible(); })) << "the banner gives way to the menu";
}

// Standing in the yard without fighting back, the player is killed by the
// enemies there: the lose banner, then the menu.
TEST_F(PlaythroughTest, StandingUnarmedInTheOutpostYardLoses) {
    Start("Data/Levels/outpost.lev");
    ASSERT_TRUE(Walk(12));
    pilot.Idle();
    const bool over = StepsUntil(20000, [] { return gGUI.won || gGUI.lost; });
    ASSERT_TRUE(over) << "health " << gPlayer.health;
    EXPECT_TRUE(gGUI.lost);
    EXPECT_TRUE(gPlayer.dead);
    EXPECT_EQ(gGUI.score, 0);
    EXPECT_TRUE(FramesUntil(30, [] { return gGUI.menu.IsVisible(); }));
    EXPECT_FALSE(gGUI.gameRunning);
}

// The level page lists the campaign from the training to the great arena,
// and every level on it loads without an error line, with its start and
// its exit inside the grid and walls that both neighbours agree on.
TEST_F(PlaythroughTest, TheMenuListsTheCampaignInOrderAndEveryLevelLoadsClean) {
    const MenuData menu = ParseMenu(ReadFile("Data/menu.mnu"));
    EXPECT_TRUE(menu.problems.empty());
    const MenuPage* page = LevelPage(menu);
    ASSERT_NE(page, nullptr);
    const std::vector<std::pair<std::string, std::string>> campaign = {
        {"Szkolenie", "training"},   {"Zbrojownia", "arsenal"},   {"Magazyn", "warehouse"},
        {"Posterunek", "outpost"},   {"Laboratorium", "lab"},     {"Wielka arena", "colosseum"},
    };
    ASSERT_EQ(page->items.size(), campaign.size() + 2) << "the levels, the way back and the difficulty";
    EXPECT_EQ(page->items[campaign.size()].title, CP("Powrót"));
    EXPECT_EQ(page->items[campaign.size()].gotoPage, 0);
    EXPECT_EQ(page->items.back().value, "Hardness") << "added last, so the classic items keep their places";
    float lastY = 0;
    for (size_t i = 0; i < campaign.size(); ++i) {
        const MenuItem& item = page->items[i];
        const std::string file = "Data/Levels/" + campaign[i].second + ".lev";
        EXPECT_EQ(item.title, campaign[i].first);
        EXPECT_EQ(item.action, "LoadLevel " + file);
        EXPECT_GT(item.posY, lastY) << item.title << ": the list runs down the page";
        lastY = item.posY;

        const std::string log = dir + "/" + campaign[i].second + ".log";  // this test's own, in its scratch folder
        gLogFile.Open(log, "campaign");
        StartLevel(file);
        ASSERT_TRUE(gLevel.IsLoaded()) << file;
        EXPECT_EQ(gLevel.GetName(), item.title) << "the level calls itself what the menu calls it";
        for (const std::string& line : LogTexts(log))
            EXPECT_EQ(line.rfind("[!]", 0), std::string::npos) << file << ": " << line;
        const uint32_t cells = gLevel.rows * gLevel.cols;
        EXPECT_LT(gLevel.playerStartPos, cells) << file;
        EXPECT_LE(gLevel.rows, 10u) << file << ": a level a player can hold in mind";
        EXPECT_LE(gLevel.cols, 10u) << file;
        EXPECT_NE(gLevel.winGoal.flags, 0u) << file;
        EXPECT_EQ(gLevel.loseGoal.flags, 8u) << file << ": lost by dying";
        if (gLevel.winGoal.flags & 2) {
            EXPECT_LT(gLevel.winGoal.block, cells) << file;
        }
        for (uint32_t n = 0; n < cells; ++n) {
            const int32_t bits = gLevel.cells[n].wallBits;
            if (n % gLevel.cols + 1 < gLevel.cols) {
                EXPECT_EQ(bool(bits & kWallPlusX), bool(gLevel.cells[n + 1].wallBits & kWallMinusX)) << file << " cell " << n;
            }
            if (n + gLevel.cols < cells) {
                EXPECT_EQ(bool(bits & kWallMinusZ), bool(gLevel.cells[n + gLevel.cols].wallBits & kWallPlusZ)) << file << " cell " << n;
            }
        }
        // Opens facing into the level: the player looks along a grid line
        // (heading 0 along -z, 90 along +x, 180 along +z, 270 along -x), and
        // the start cell's side that way is open.
        const std::map<uint32_t, int32_t> lookedAt = {
            {0, kWallMinusZ}, {90, kWallPlusX}, {180, kWallPlusZ}, {270, kWallMinusX}};
        ASSERT_TRUE(lookedAt.count(gLevel.playerStartAngle)) << file << ": heading " << gLevel.playerStartAngle;
        EXPECT_FALSE(gLevel.cells[gLevel.playerStartPos].wallBits & lookedAt.at(gLevel.playerStartAngle)) << file;
    }
}

}  // namespace
