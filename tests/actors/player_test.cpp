/*
 * Drives the global gPlayer one step at a time and checks how it walks, turns, chooses weapons,
 * fires, takes damage and dies. Most tests set bytes in a key array, which gPlayerInput.Build
 * turns into a command for gPlayer.Step; the tapped-fire test sends window events instead. Results
 * are read back from gPlayer, its notices, its weapons and gBulletList. These are globals shared
 * by the rows of a table, so a loop puts back what its rows depend on before it acts.
 */
#include "actors/player.h"

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "app/input.h"
#include "app/window_proc.h"
#include "base/platform/key_codes.h"
#include "base/settings.h"
#include "support/fixtures.h"
#include "ui/gui.h"
#include "weapons/bonus.h"
#include "weapons/bullet_list.h"
#include "world/grid_fixture.h"
#include "world/level_data.h"

namespace {

// The start point {50, 0, -50} is the middle of a 10 by 10 grid of cells 10 units wide, so short
// walks stay far from its edges. Tests that later set only body.position rely on Step to work out
// nextPosition from it.
class PlayerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        MakeGrid(10, 10, {});
        gPlayer.body.position = gPlayer.body.nextPosition = {50, 0, -50};
        gPlayer.angle = 0;
    }
    // One step steered by the held keys, the way the frame builds it.
    void Step() { gPlayer.Step(gPlayerInput.Build(keys, false)); }
    // One byte per key code, non-zero while held. Build may write to it: a digit key that chose a
    // slot is cleared, while walking and fire keys stay down until the test clears them.
    uint8_t keys[256] = {};
};

// A plain gameThing starts at angle 180, radius 2 and z -25, where the player has 0, 3 and -5. A
// local object is checked because SetUp has already moved gPlayer.
TEST_F(PlayerTest, NewPlayerDiffersFromAThingWhereItShould) {
    gamePlayer p;
    EXPECT_FLOAT_EQ(p.angle, 0);
    EXPECT_FLOAT_EQ(p.startAngle, 180);
    EXPECT_FLOAT_EQ(p.body.radius, 3);
    EXPECT_FLOAT_EQ(p.body.position.z, -5);
    EXPECT_FLOAT_EQ(p.maxArmour, 150);
    EXPECT_EQ(p.kind, kKindPlayer);
    EXPECT_EQ(p.currentSlot, 7);
}

// Heading 0 looks along -z and 90 along +x, so a forward step is 0.4 times (sin, -cos) of the
// angle. Diagonals are not shortened: forward and left give 0.4 on both axes, about 0.57 in all.
TEST_F(PlayerTest, KeysMoveTheOpenFieldPlayer) {
    struct Case {
        const char* what;
        std::vector<int> down;
        float angle;
        mathVector step;
    } cases[] = {
        {"W forward along -z", {vk::kW}, 0, {0, 0, -0.4f}},
        {"up arrow forward", {vk::kUp}, 0, {0, 0, -0.4f}},
        {"heading 90 looks along +x", {vk::kW}, 90, {0.4f, 0, 0}},
        {"S back", {vk::kS}, 0, {0, 0, 0.4f}},
        {"down arrow back", {vk::kDown}, 0, {0, 0, 0.4f}},
        {"forward and back cancel", {vk::kW, vk::kS}, 0, {0, 0, 0}},
        {"A steps left", {vk::kA}, 0, {-0.4f, 0, 0}},
        {"D steps right", {vk::kD}, 0, {0.4f, 0, 0}},
        {"forward and left diagonal", {vk::kW, vk::kA}, 0, {-0.4f, 0, -0.4f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gPlayer.body.position = {50, 0, -50};
        gPlayer.angle = c.angle;
        std::memset(keys, 0, sizeof keys);
        for (int k : c.down) keys[k] = 1;
        Step();
        EXPECT_NEAR(gPlayer.body.position.x - 50, c.step.x, 1e-4f);
        EXPECT_NEAR(gPlayer.body.position.z + 50, c.step.z, 1e-4f);
        // Holds even where forward and back cancel, because the direction comes from the heading
        // and not from the step, which is zero there.
        EXPECT_NEAR(gPlayer.body.direction.Length(), 1, 1e-5f);
    }
}

TEST_F(PlayerTest, GameSpeedScalesWalkingButNotArrowTurning) {
    gSettings.gameSpeed = 2;
    keys[vk::kW] = 1;
    keys[vk::kRight] = 1;
    Step();
    EXPECT_FLOAT_EQ(gPlayer.angle, 1.5f);
    // The distance is compared, not x and z, so the check does not depend on whether the turn
    // comes before or after the walk.
    EXPECT_NEAR(Distance(gPlayer.body.position, {50, 0, -50}), 0.8f, 1e-4f);
    keys[vk::kW] = keys[vk::kRight] = 0;
    keys[vk::kLeft] = 1;
    Step();
    Step();
    // The first left step takes 1.5 back to 0, and the second goes below 0 and wraps to 358.5.
    EXPECT_FLOAT_EQ(gPlayer.angle, 358.5f);
}

TEST_F(PlayerTest, DigitKeysSelectOnceAndOnlyWeaponSlots) {
    keys[vk::kDigit0 + 4] = 1;
    Step();
    EXPECT_EQ(gPlayer.currentSlot, 4);
    EXPECT_EQ(keys[vk::kDigit0 + 4], 0) << "a held key selects once";
    // Digits without a weapon slot are dropped, so slot 4 from the step above stays chosen.
    for (int d : {2, 6, 8}) {
        keys[vk::kDigit0 + d] = 1;
        Step();
        EXPECT_EQ(gPlayer.currentSlot, 4) << "key " << d;
    }
    // The minigun of slot 4 is not picked up yet: the HUD shows none and
    // firing does nothing, however long the key is held.
    keys[vk::kCtrl] = 1;
    for (int i = 0; i < 40; ++i) Step();
    EXPECT_EQ(gPlayer.notices.weaponName, "---");
    // WeaponAt returns a slot's weapon even before it is picked up, so a non-null result does not
    // mean the player has it; owned tells that.
    ASSERT_NE(gPlayer.WeaponAt(gPlayer.currentSlot), nullptr);
    EXPECT_FALSE(gPlayer.WeaponAt(gPlayer.currentSlot)->owned);
    EXPECT_EQ(gBulletList.Size(), 0u);
}

TEST_F(PlayerTest, WallsAndWallEndsStopThePlayer) {
    // Two cells side by side; cell 0 lists its +x wall, which ends at
    // (10, 0, -10): a post of cell 2.
    MakeGrid(2, 2, {kWallPlusX, 0, 0, 0});
    keys[vk::kD] = 1;
    gPlayer.body.position = {5, 0, -5};
    // Unhindered, 50 steps of 0.4 would carry the player 20 units, from x = 5 to 25, well past the
    // wall.
    for (int i = 0; i < 50; ++i) Step();
    EXPECT_NEAR(gPlayer.body.position.x, 7, 1e-3f) << "stopped 3 units before x = 10";
    // From cell 2 backing toward +z, into the wall end at (10, 0, -10).
    std::memset(keys, 0, sizeof keys);
    gPlayer.body.position = {8, 0, -14.5f};
    gPlayer.angle = 0;
    keys[vk::kS] = 1;
    for (int i = 0; i < 50; ++i) Step();
    // Straight along x = 8 the player would pass 2 units from the post, less than its radius of 3.
    // Only the least distance is checked, not where the player comes to rest.
    EXPECT_GE(Distance(gPlayer.body.position, {10, 0, -10}), 3 - 1e-3f);
}

// Damage of 10 takes the full 10 from health and 15 from armour, so 100 becomes 85 and 5 stops at
// 0. Armour does not soften the loss of health in either row.
TEST_F(PlayerTest, DamageWearsArmourAndFlashes) {
    struct Case {
        const char* what;
        float armour, delta;
        float health, armourAfter;
        Colour4 flash;
    } cases[] = {
        {"damage at full armour", 100, -10, 90, 85, {1, 0, 0, 0.25f}},
        {"damage at little armour", 5, -10, 90, 0, {1, 0, 0, 0.25f}},
        {"heal is capped and leaves armour", 40, 30, 100, 40, {1, 1, 0, 0.5f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gPlayer.health = 100;
        gPlayer.armour = c.armour;
        gPlayer.ChangeHealth(c.delta);
        EXPECT_FLOAT_EQ(gPlayer.health, c.health);
        EXPECT_FLOAT_EQ(gPlayer.armour, c.armourAfter);
        // Red is 1 in every row, so green is what tells a damage flash (0) from a healing one (1).
        EXPECT_FLOAT_EQ(gPlayer.notices.flash.g, c.flash.g);
        EXPECT_FLOAT_EQ(gPlayer.notices.flash.a, c.flash.a);
        EXPECT_FALSE(gPlayer.dead);
    }
}

TEST_F(PlayerTest, DiesAtOnceAtZeroHealthAndResetRevives) {
    gPlayer.health = 10;
    gPlayer.ChangeHealth(-10);
    // Death is set inside ChangeHealth itself; no Step has run yet.
    EXPECT_TRUE(gPlayer.dead);
    gPlayer.notices.score = 55;
    gPlayer.currentSlot = 3;
    gPlayer.SetStartPosition({25, 0, -35});
    gPlayer.SetStartAngle(90);
    // Reset puts the player at the start position and angle, so both must be set before it.
    gPlayer.Reset();
    EXPECT_FALSE(gPlayer.dead);
    EXPECT_FLOAT_EQ(gPlayer.health, 100);
    EXPECT_EQ(gPlayer.notices.score, 0);
    EXPECT_EQ(gPlayer.currentSlot, 3) << "reset keeps the slot";
    EXPECT_FLOAT_EQ(gPlayer.body.position.x, 25);
    EXPECT_FLOAT_EQ(gPlayer.angle, 90);
}

// The fire key or button tapped between two steps, down and up before the
// step reads the keys, fires one shot: one cut of the saw (which cuts in
// every step its trigger is pulled), one rocket.
TEST_F(PlayerTest, FireTappedBetweenTwoStepsFiresOneShot) {
    struct Case {
        int32_t slot;
        bool button;  // the left button, else Ctrl
        const char* what;
    } cases[] = {
        {kSlotSaw, true, "saw, left button"},
        {kSlotRocketLuncher, false, "rocket launcher, Ctrl"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gBulletList.Clear();
        weWeapon* w = gPlayer.WeaponAt(c.slot);
        // The slot's weapon is passed as its own pickup, which makes it usable without placing
        // another on the ground.
        w->PickUp(*w, gPlayer);
        gPlayer.SelectSlot(c.slot);
        // Reads the global keyState, not the fixture's keys, because the tap arrives as window
        // events.
        auto step = [] { gPlayer.Step(gPlayerInput.Build(keyState, false)); };
        step();
        PlatformEvent ev;
        ev.key = c.button ? vk::kLeftButton : vk::kCtrl;
        for (EventType t : c.button ? std::vector{EventType::MouseDown, EventType::MouseUp}
                                    : std::vector{EventType::KeyDown, EventType::KeyUp}) {
            ev.type = t;
            WindowProc(ev);
        }
        // The release is handled before the first of these steps, so the shot has to come from a
        // remembered press. The later steps must add nothing, which would show a trigger that
        // stayed pulled.
        for (int i = 0; i < 5; ++i) step();
        EXPECT_EQ(gBulletList.Size(), 1u);
    }
}

// After the lost banner has come up the player may still turn and walk,
// but it neither fires nor takes what it walks over.
TEST_F(PlayerTest, DeadPlayerNeitherFiresNorPicksUp) {
    weWeapon* launcher = gPlayer.WeaponAt(kSlotRocketLuncher);
    launcher->PickUp(*launcher, gPlayer);
    gPlayer.SelectSlot(kSlotRocketLuncher);
    // With armour at 0, the last check can tell whether the armour bonus was taken.
    gPlayer.armour = 0;
    gPlayer.ChangeHealth(-200);
    ASSERT_TRUE(gPlayer.dead);

    keys[vk::kCtrl] = keys[vk::kW] = 1;
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_EQ(gBulletList.Size(), 0u) << "no rocket";
    // 20 is what the pickup gave, so no ammunition was spent either.
    EXPECT_EQ(launcher->ammo, 20);
    EXPECT_LT(gPlayer.body.position.z, -50) << "walking stays";

    wePistol ground;
    ground.Init();
    ground.body.position = gPlayer.body.position;
    gPlayer.TryPickUp(ground);
    EXPECT_FALSE(gPlayer.WeaponAt(kSlotPistol)->owned);
    EXPECT_EQ(ground.ammo, 50);

    weHealth heal;
    heal.kind = kBonusHealth;
    heal.amount = 25;
    weArmor armor;
    armor.kind = kBonusArmour;
    armor.amount = 50;
    for (weBonus* b : std::initializer_list<weBonus*>{&heal, &armor}) {
        // The bonus lies on the player's own spot, with health below 0 and armour at 0, so neither
        // distance nor a full value explains the refusal.
        b->body.position = gPlayer.body.nextPosition;
        gPlayer.TakeBonus(*b);
        EXPECT_FALSE(b->taken) << b->kind;
    }
    EXPECT_FLOAT_EQ(gPlayer.armour, 0);
}

}  // namespace
