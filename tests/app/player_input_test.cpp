// The player command of one update step, built from the held keys and the
// mouse.
#include <cstring>

#include "actors/thing.h"
#include "app/gl_window.h"
#include "app/input.h"
#include "base/platform/key_codes.h"
#include "support/fixtures.h"

namespace {

// Each test writes held keys into its own array and mouse counts into the fake platform, then
// checks the command built from them. The PlayerInput object lives through a whole test, so
// successive builds behave like successive update steps and their order matters.
class PlayerInputTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        input.Reset();
        fake.relative = true;  // mouse motion comes as relative counts
    }
    PlayerCommand Build(bool paused = false) { return input.Build(keys, paused); }
    PlayerInput input;
    // Indexed by key code, 1 while held. Build may also write here: it clears a digit key once
    // that key has chosen a slot.
    uint8_t keys[256] = {};
};

TEST_F(PlayerInputTest, HeldKeysBecomeTheCommand) {
    struct Case {
        const char* what;
        std::vector<int> down;
        uint32_t moveFlags;
        bool turnLeft, turnRight, fire;
    } cases[] = {
        {"nothing held", {}, 0, false, false, false},
        {"W forward", {vk::kW}, kMoveForward, false, false, false},
        {"up arrow forward", {vk::kUp}, kMoveForward, false, false, false},
        {"S back", {vk::kS}, kMoveBack, false, false, false},
        {"down arrow back", {vk::kDown}, kMoveBack, false, false, false},
        {"A left, D right", {vk::kA, vk::kD}, kMoveLeft | kMoveRight, false, false, false},
        {"arrows turn", {vk::kLeft, vk::kRight}, 0, true, true, false},
        {"Ctrl fires", {vk::kCtrl}, 0, false, false, true},
        {"left button fires", {vk::kLeftButton}, 0, false, false, true},
        {"right button does nothing", {vk::kRightButton}, 0, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::memset(keys, 0, sizeof keys);
        for (int k : c.down) keys[k] = 1;
        // Forgets the fire state of the row before. Without this the left button row, coming
        // straight after the Ctrl row, would count as the same hold and firePressed would be
        // false.
        input.Reset();
        PlayerCommand cmd = Build();
        EXPECT_EQ(cmd.moveFlags, c.moveFlags);
        EXPECT_EQ(cmd.turnLeft, c.turnLeft);
        EXPECT_EQ(cmd.turnRight, c.turnRight);
        EXPECT_EQ(cmd.fireHeld, c.fire);
        EXPECT_EQ(cmd.firePressed, c.fire);
        EXPECT_EQ(cmd.slot, -1);
        EXPECT_EQ(cmd.moveFlags & kMoveFire, 0u) << "fire travels in its own fields";
    }
}

TEST_F(PlayerInputTest, FireIsPressedOnlyInTheFirstStepItIsHeld) {
    keys[vk::kCtrl] = 1;
    EXPECT_TRUE(Build().firePressed);
    PlayerCommand held = Build();
    EXPECT_TRUE(held.fireHeld);
    EXPECT_FALSE(held.firePressed);
    keys[vk::kCtrl] = 0;
    // This build is needed as well as the cleared key: a release counts only once a step has seen
    // it.
    EXPECT_FALSE(Build().fireHeld);
    keys[vk::kLeftButton] = 1;
    EXPECT_TRUE(Build().firePressed) << "released and held again";
}

TEST_F(PlayerInputTest, DigitKeysChooseAWeaponSlotOnce) {
    keys[vk::kDigit0 + 4] = 1;
    EXPECT_EQ(Build().slot, 4);
    EXPECT_EQ(keys[vk::kDigit0 + 4], 0) << "consumed: a held key chooses once";
    EXPECT_EQ(Build().slot, -1);
    // The keys are never cleared between rounds, so by the last one 2, 6 and 8 are all held and
    // still choose nothing.
    for (int d : {2, 6, 8}) {
        keys[vk::kDigit0 + d] = 1;
        EXPECT_EQ(Build().slot, -1) << d;
        EXPECT_EQ(keys[vk::kDigit0 + d], 1) << "left alone: slot " << d << " holds no weapon";
    }
    keys[vk::kDigit0 + 1] = keys[vk::kDigit0 + 9] = 1;
    EXPECT_EQ(Build().slot, 9) << "the highest of several wins";
    // The losing key is consumed too, otherwise the next step would switch from slot 9 to slot 1.
    EXPECT_EQ(keys[vk::kDigit0 + 1], 0);
}

TEST_F(PlayerInputTest, MouseTurnsATenthOfADegreePerPixel) {
    fake.motionX = 25;
    fake.motionY = 40;
    // 25 counts at 0.1 degree each give 2.5; the 40 vertical counts add nothing.
    EXPECT_FLOAT_EQ(Build().mouseTurn, 2.5f);
    EXPECT_FLOAT_EQ(Build().mouseTurn, 0) << "the motion is taken once";
    fake.motionX = -10;
    EXPECT_FLOAT_EQ(Build().mouseTurn, -1);
}

TEST_F(PlayerInputTest, PausedGameGetsAnEmptyCommandAndLeavesInputAlone) {
    keys[vk::kW] = keys[vk::kCtrl] = keys[vk::kDigit0 + 3] = 1;
    fake.motionX = 30;
    EXPECT_EQ(Build(true), PlayerCommand{});
    EXPECT_EQ(keys[vk::kDigit0 + 3], 1) << "no slot key consumed while paused";
    EXPECT_EQ(fake.motionX, 30) << "the mouse is not read while paused";
    // Fire held through the pause counts as a new press afterwards.
    PlayerCommand after = Build();
    EXPECT_TRUE(after.firePressed);
    EXPECT_EQ(after.slot, 3);
    // The 30 counts left unread during the pause arrive in the first step after it: 30 x 0.1 = 3
    // degrees.
    EXPECT_FLOAT_EQ(after.mouseTurn, 3);
}

}  // namespace
