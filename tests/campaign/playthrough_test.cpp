// Levels played through the real frames by a scripted player that acts only
// through its commands: the goals, the banners and the menu that follows
// them come out of the game itself.
#include <unistd.h>

#include <array>
#include <cmath>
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

class PlaythroughTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        ASSERT_EQ(chdir(SourcePath("").c_str()), 0);
        gFrameClock = FrameClock{};  // fps 0: every frame runs 60 steps
    }
    void TearDown() override {
        ASSERT_EQ(chdir(dir.c_str()), 0);
        GLTest::TearDown();
    }
    void Start(const std::string& level) {
        gRandom.Seed(2026);
        StartLevel(level);
        ASSERT_TRUE(gLevel.IsLoaded());
        gGUI.menu.Hide();
        gGUI.console.consoleShown = false;
        gPlayer.SetArmour(100);  // what the engine's start gives the player
        commandSource = &pilot;
    }
    // The level page of the game's menu: the campaign in order.
    static const MenuPage* LevelPage(const MenuData& menu) {
        for (const MenuPage& p : menu.pages)
            if (p.title == CP("Wybierz poziom")) return &p;
        return nullptr;
    }
    // Starts `level` as a click on its item of the level page does: the
    // item's command goes through the console. The same seed and start as
    // Start.
    void StartFromMenu(const std::string& level) {
        const MenuData menu = ParseMenu(ReadFile("Data/menu.mnu"));
        const MenuPage* page = LevelPage(menu);
        ASSERT_NE(page, nullptr);
        const MenuItem* item = nullptr;
        for (const MenuItem& i : page->items)
            if (i.action == "LoadLevel " + level) item = &i;
        ASSERT_NE(item, nullptr) << level << " is not in the menu";
        gGUI.levelStarter = StartLevel;
        gGUI.menu.Show();
        gRandom.Seed(2026);
        gGUI.console.Print(item->action, true);
        ASSERT_TRUE(gLevel.IsLoaded()) << level;
        ASSERT_EQ(gLevel.fileName, level);
        EXPECT_FALSE(gGUI.menu.IsVisible()) << "the level replaces the menu";
        gGUI.console.consoleShown = false;
        gPlayer.SetArmour(100);
        commandSource = &pilot;
    }
    // The texts the overlay prints in this frame.
    static std::vector<PrintedText> Overlay() {
        return CaptureTexts([] { gGUI.DrawOverlay(); });
    }
    // Plays until the level is won or lost or `limit` steps have passed.
    bool PlayUntilOver(int limit) { return StepsUntil(limit, [] { return gGUI.won || gGUI.lost; }); }
    static int DeadEnemies() {
        int dead = 0;
        for (size_t i = 0; i < gActorList.Size(); ++i)
            dead += gActorList[i]->kind == kKindEnemy && gActorList[i]->dead;
        return dead;
    }
    static int Enemies() {
        int n = 0;
        for (size_t i = 0; i < gActorList.Size(); ++i) n += gActorList[i]->kind == kKindEnemy;
        return n;
    }
    // The end every campaign play-through must reach: the win banner on the
    // screen, the player alive, then the menu.
    void ExpectWonOnScreen() {
        ASSERT_TRUE(gGUI.won) << "health " << gPlayer.health;
        if (!gGUI.font.built) gGUI.font.Build(&gGUI.fontTexture);  // the glyph lists the banner calls
        const std::vector<PrintedText> texts = Overlay();
        EXPECT_TRUE(Printed(texts, "WYGRALES"));
        EXPECT_FALSE(Printed(texts, "PRZEGRALES"));
        EXPECT_GT(gPlayer.health, 0.0f);
        EXPECT_FALSE(gPlayer.dead);
        EXPECT_TRUE(FramesUntil(400, [] { return gGUI.menu.IsVisible(); })) << "the banner gives way to the menu";
    }
    // Runs frames until `done` holds or `limit` frames have passed; true
    // when it held.
    template <class Done>
    bool FramesUntil(int limit, Done done) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            RunFrame();
            ++framesRun;
        }
        return done();
    }
    // Frames of one step each (a steady 60 frames a second), until `done`.
    template <class Done>
    bool StepsUntil(int limit, Done done) {
        gFrameClock.fps = 60;
        const bool held = FramesUntil(limit, done);
        gFrameClock.fps = 0;
        return held;
    }
    bool Walk(uint32_t cell, int limit = 4000) {
        pilot.GoTo(cell);
        return StepsUntil(limit, [&] { return pilot.Arrived(); });
    }
    bool Turn(float heading, int fireSteps = 0) {
        pilot.Face(heading, fireSteps);
        return StepsUntil(1000, [&] { return pilot.Still(); });
    }
    // The world as the frame draws it, without the overlay, read back.
    std::vector<std::array<uint8_t, 4>> World() {
        RenderScene();
        std::vector<std::array<uint8_t, 4>> image(kSize * kSize);
        glFinish();
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, image.data());  // rows from the bottom
        return image;
    }
    static bool HasMessage(const std::string& text) {
        for (const ScreenMessage& m : gGUI.messages)
            if (m.text == text) return true;
        return false;
    }
    Autopilot pilot;
    int framesRun = 0;
};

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

// --- the campaign, each level started from the menu's level page ---

// Every campaign level is played on the classic difficulty and on hard,
// by the same scripted player.
class CampaignPlaythroughTest : public PlaythroughTest, public ::testing::WithParamInterface<int32_t> {
protected:
    void SetUp() override {
        PlaythroughTest::SetUp();
        gSettings.difficulty = GetParam();
    }
};

INSTANTIATE_TEST_SUITE_P(Difficulty, CampaignPlaythroughTest, ::testing::Values(kDifficultyNormal, kDifficultyHard),
                         [](const ::testing::TestParamInfo<int32_t>& info) {
                             return info.param == kDifficultyHard ? std::string("Hard") : std::string("Normal");
                         });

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
        // Opens facing into the level: the start cell's -z side is open.
        EXPECT_FALSE(gLevel.cells[gLevel.playerStartPos].wallBits & kWallMinusZ) << file;
        EXPECT_EQ(gLevel.playerStartAngle, 0u) << file;
    }
}

// The training: the shortest way to the exit passes over the pistol and its
// ammunition but not the saw in its niche, and the exit does not count
// without the saw; fetched, it does.
TEST_P(CampaignPlaythroughTest, TheTrainingIsWonWithTheSawOnTheExit) {
    StartFromMenu("Data/Levels/training.lev");
    EXPECT_EQ(Enemies(), 0);
    ASSERT_TRUE(Walk(17));
    const weWeapon* pistol = gPlayer.WeaponAt(1);
    ASSERT_TRUE(pistol->owned);
    StepsUntil(2, [] { return false; });
    const int32_t rounds = pistol->Rounds();
    ASSERT_TRUE(Walk(29));
    EXPECT_EQ(pistol->Rounds(), rounds + 25) << "the ammunition on the way";
    EXPECT_FALSE(gPlayer.WeaponAt(0)->owned);
    StepsUntil(60, [] { return gGUI.won; });
    EXPECT_FALSE(gGUI.won) << "the exit alone is not enough";
    EXPECT_TRUE(gGUI.gameRunning);

    ASSERT_TRUE(Walk(19));
    EXPECT_TRUE(gPlayer.WeaponAt(0)->owned);
    EXPECT_TRUE(HasMessage("Podniosles: " + gPlayer.WeaponAt(0)->name));
    EXPECT_FALSE(gGUI.won);
    pilot.GoTo(29);
    ASSERT_TRUE(PlayUntilOver(2000));
    EXPECT_EQ(gLevel.CellAt(gPlayer.body.position), &gLevel.cells[29]);
    ExpectWonOnScreen();
}

// The arsenal: the hall's one way passes every weapon of the game and ends
// on the exit.
TEST_P(CampaignPlaythroughTest, TheArsenalIsWonWithEveryWeaponInHand) {
    StartFromMenu("Data/Levels/arsenal.lev");
    pilot.GoTo(25);
    ASSERT_TRUE(PlayUntilOver(3000));
    for (int slot : {0, 1, 3, 4, 5, 7, 9}) EXPECT_TRUE(gPlayer.WeaponAt(slot)->owned) << "slot " << slot;
    ExpectWonOnScreen();
}

// The warehouse: armed in the loading bay, the player fights down the
// corridor and through the store hall to the exit.
TEST_P(CampaignPlaythroughTest, TheWarehouseIsFoughtThroughToItsExit) {
    StartFromMenu("Data/Levels/warehouse.lev");
    ASSERT_EQ(Enemies(), 5);
    for (uint32_t cell : {7u, 8u, 6u, 0u, 2u}) ASSERT_TRUE(Walk(cell)) << "to cell " << cell;
    for (int slot : {1, 4}) EXPECT_TRUE(gPlayer.WeaponAt(slot)->owned) << "slot " << slot;
    EXPECT_GT(gPlayer.armour, 100) << "the armour in the bay";
    pilot.Fight(40);
    pilot.GoTo(36);
    ASSERT_FALSE(pilot.Arrived()) << "a way round the crates";
    ASSERT_TRUE(PlayUntilOver(8000)) << "health " << gPlayer.health << ", dead " << DeadEnemies();
    EXPECT_EQ(gLevel.CellAt(gPlayer.body.position), &gLevel.cells[36]);
    EXPECT_GT(pilot.shots, 0);
    EXPECT_GE(DeadEnemies(), 1) << "the corridor's grunt stands in the way";
    ExpectWonOnScreen();
}

// The outpost: the scripted player takes the armour and the weapons in the
// hall and fights its way through the yard to the exit, which wins by goal
// 2 (the static objects there keep goal 1 from ever holding). Played with
// other seeds as well when it was written.
TEST_P(CampaignPlaythroughTest, FightingThroughTheOutpostToItsExitWins) {
    StartFromMenu("Data/Levels/outpost.lev");
    ASSERT_EQ(gActorList.Size(), 11u);
    for (uint32_t cell : {3u, 7u, 5u, 9u}) ASSERT_TRUE(Walk(cell)) << "to cell " << cell;
    EXPECT_GT(gPlayer.armour, 100) << "the armour pick-up on the way";
    for (int slot : {1, 4, 5}) EXPECT_TRUE(gPlayer.WeaponAt(slot)->owned) << "slot " << slot;
    // It shoots what comes close on the way (the rocketeer closes in, the
    // grunts wander into the path) and runs past the rest.
    pilot.Fight(20);
    pilot.GoTo(22);
    ASSERT_FALSE(pilot.Arrived()) << "a way round the pillars and the crate";
    const bool over = StepsUntil(6000, [] { return gGUI.won || gGUI.lost; });
    int dead = 0;
    for (size_t i = 0; i < gActorList.Size(); ++i) dead += gActorList[i]->dead;
    ASSERT_TRUE(over) << "health " << gPlayer.health << ", shots " << pilot.shots << ", dead " << dead << " at "
                      << gPlayer.body.position.x << ", " << gPlayer.body.position.z;
    EXPECT_TRUE(gGUI.won) << "health " << gPlayer.health << ", shots " << pilot.shots << ", dead " << dead << ", frames " << framesRun << ", armour " << gPlayer.armour;
    EXPECT_EQ(gLevel.CellAt(gPlayer.body.position), &gLevel.cells[22]);
    EXPECT_GT(pilot.shots, 0) << "the yard is defended";
    ExpectWonOnScreen();
}

// The laboratory: the weapons of the entry and the store, then the guards
// of the hall are hunted down among the pillars before the walk to the
// exit. The hardest fight for the scripted player: tried with the seeds 1
// to 10 when it was written, it lost or stalled with two of them (3 and 8);
// the other campaign play-throughs passed with all ten.
TEST_P(CampaignPlaythroughTest, TheLaboratoryIsClearedAndItsExitReached) {
    StartFromMenu("Data/Levels/lab.lev");
    ASSERT_EQ(Enemies(), 6);
    EXPECT_EQ(gLevel.floorTexture, gTexManager.Get("Data/Textures/tiles.tga")) << "the floor that mirrors";
    for (uint32_t cell : {8u, 7u, 12u, 13u, 5u, 4u, 6u}) ASSERT_TRUE(Walk(cell)) << "to cell " << cell;
    for (int slot : {3, 7, 9}) EXPECT_TRUE(gPlayer.WeaponAt(slot)->owned) << "slot " << slot;
    pilot.Fight(60);
    pilot.Hunt();
    ASSERT_TRUE(StepsUntil(12000, [] { return DeadEnemies() == 6 || gGUI.lost; }))
        << "health " << gPlayer.health << ", dead " << DeadEnemies();
    ASSERT_FALSE(gGUI.lost) << "dead " << DeadEnemies();
    ASSERT_TRUE(Walk(35)) << "the rocket launcher in the corner";
    EXPECT_TRUE(gPlayer.WeaponAt(5)->owned);
    pilot.GoTo(41);
    ASSERT_TRUE(PlayUntilOver(3000));
    EXPECT_EQ(gLevel.CellAt(gPlayer.body.position), &gLevel.cells[41]);
    ExpectWonOnScreen();
}

// The great arena: every enemy type at once and no scenery, so the level is
// won only by killing them all.
TEST_P(CampaignPlaythroughTest, TheGreatArenaIsWonByKillingEveryEnemy) {
    StartFromMenu("Data/Levels/colosseum.lev");
    ASSERT_EQ(Enemies(), 7);
    ASSERT_EQ(gActorList.Size(), 7u) << "nothing else that lives";
    // Armed at once: the grunts come as soon as they see the player.
    pilot.Fight(80);
    for (uint32_t cell : {10u, 11u, 12u, 9u, 8u}) ASSERT_TRUE(Walk(cell)) << "to cell " << cell;
    for (int slot : {4, 5, 7}) EXPECT_TRUE(gPlayer.WeaponAt(slot)->owned) << "slot " << slot;
    pilot.Hunt();
    ASSERT_TRUE(PlayUntilOver(20000)) << "health " << gPlayer.health << ", dead " << DeadEnemies();
    EXPECT_EQ(DeadEnemies(), 7);
    EXPECT_EQ(gGUI.score, 7);
    ExpectWonOnScreen();
}

}  // namespace
