// The campaign played through, each level started from the menu's level
// page by the same scripted player. The file is built twice: test_playthrough
// plays the classic difficulty and test_playthrough_hard plays hard, so each
// binary stays short when run whole.
#include <string>

#include "actors/actor_list.h"
#include "actors/player.h"
#include "base/difficulty.h"
#include "base/settings.h"
#include "res/tex_manager.h"
#include "support/playthrough.h"
#include "ui/gui.h"
#include "world/level.h"

namespace {

// --- the campaign, each level started from the menu's level page ---

// The difficulty this binary plays.
class CampaignPlaythroughTest : public PlaythroughTest, public ::testing::WithParamInterface<int32_t> {
protected:
    void SetUp() override {
        PlaythroughTest::SetUp();
        gSettings.difficulty = GetParam();
    }
};

INSTANTIATE_TEST_SUITE_P(Difficulty, CampaignPlaythroughTest, ::testing::Values(KWARNEL_PLAYTHROUGH_DIFFICULTY),
                         [](const ::testing::TestParamInfo<int32_t>& info) {
                             return info.param == kDifficultyHard ? std::string("Hard") : std::string("Normal");
                         });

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
