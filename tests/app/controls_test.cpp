// Key bindings and the game controller, as the player command sees them.
#include <cstring>

#include "actors/player.h"
#include "actors/thing.h"
#include "base/comfort_settings.h"
#include "app/input.h"
#include "base/key_bindings.h"
#include "base/platform/key_codes.h"
#include "support/fixtures.h"

namespace {

// Case is ignored and both Ctrl keys share one code; 0 means no bindable key. Letter and digit
// codes run on without gaps, so Z is kA + 25. Blanks are not trimmed here, since "Space " gives 0;
// Bind accepts " I , K " all the same.
TEST(KeyNamesTest, NamesAPersonReadsOnTheKeyboard) {
    struct Case {
        const char* name;
        int code;
    } cases[] = {
        {"W", vk::kW}, {"w", vk::kW}, {"Z", vk::kA + 25}, {"0", vk::kDigit0}, {"9", vk::kDigit0 + 9},
        {"Left", vk::kLeft}, {"LEFT", vk::kLeft}, {"Up", vk::kUp}, {"Down", vk::kDown}, {"Right", vk::kRight},
        {"Space", vk::kSpace}, {"Left Ctrl", vk::kCtrl}, {"right ctrl", vk::kCtrl}, {"Left Shift", vk::kShift},
        {"Return", vk::kEnter}, {"Tab", vk::kTab}, {"Keypad 0", vk::kNumpad0}, {"Keypad 8", vk::kNumpad0 + 8},
        {"Keypad +", vk::kNumpadPlus}, {"PageUp", vk::kPageUp}, {";", vk::kSemicolon}, {",", vk::kComma},
        {"\\", vk::kBackslash}, {"Mouse Left", vk::kLeftButton}, {"Mouse Right", vk::kRightButton},
        // Not bindable or not keys: the console key, the GUI's keys, Alt, nonsense.
        {"`", 0}, {"Escape", 0}, {"F4", 0}, {"F1", 0}, {"Left Alt", 0}, {"", 0}, {"Keypad", 0},
        {"Keypad 10", 0}, {"WW", 0}, {"Space ", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(KeyCodeByName(c.name), c.code) << c.name;
}

// A list is taken as a whole: in "Up,Nope" the first name is good, yet the old keys stay. Four
// names fit and five do not. A lone comma is the comma key, although commas also separate names.
TEST(KeyBindingsTest, BindTakesAListOfNamesOrChangesNothing) {
    struct Case {
        const char* value;
        bool ok;
        // Keys that the list does not fill are 0. The failing rows expect W and Up, the default
        // keys of Forward.
        std::array<uint8_t, KeyBindings::kKeysPerAction> keys;  // after the bind
        const char* bad;
    } cases[] = {
        {"Up", true, {vk::kUp}, ""},
        {" I , K ", true, {vk::kA + 8, vk::kA + 10}, ""},
        {",", true, {vk::kComma}, ""},
        {"A,B,C,D", true, {vk::kA, vk::kA + 1, vk::kA + 2, vk::kD}, ""},
        {"A,B,C,D,E", false, {vk::kW, vk::kUp}, "A,B,C,D,E"},
        {"Up,Nope", false, {vk::kW, vk::kUp}, "Nope"},
        {"Up,", false, {vk::kW, vk::kUp}, ""},
        {"", false, {vk::kW, vk::kUp}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        KeyBindings b;
        std::string bad = "untouched";
        EXPECT_EQ(b.Bind(GameAction::Forward, c.value, bad), c.ok);
        EXPECT_EQ(b.Of(GameAction::Forward), c.keys);
        if (!c.ok) {
            // The reported text is the whole value when there are too many names, the name itself
            // when it is unknown, and empty for an empty item, such as the one after the comma in
            // "Up,".
            EXPECT_EQ(bad, c.bad);
        }
        EXPECT_EQ(b.Of(GameAction::Back), KeyBindings().Of(GameAction::Back)) << "other actions untouched";
    }
}

// Each test gets its own PlayerInput and a zeroed key array, so no press remembered by
// gPlayerInput can leak in. The bindings are different: they live in the global gComfort, which
// Build reads.
class ControlsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        fake.relative = true;
    }
    PlayerCommand Build(bool paused = false) { return input.Build(keys, paused); }
    // A failed ASSERT leaves only this helper, not the test that called it, so the test would run
    // on with the old binding.
    void Bind(GameAction a, const char* names) {
        std::string bad;
        ASSERT_TRUE(gComfort.keys.Bind(a, names, bad)) << names;
    }
    PlayerInput input;
    uint8_t keys[256] = {};
};

TEST_F(ControlsTest, ReboundActionsFollowTheirNewKeysOnly) {
    Bind(GameAction::Forward, "I");
    Bind(GameAction::Fire, "Space");
    Bind(GameAction::TurnLeft, "Keypad 4");
    Bind(GameAction::Slot5, "Q");
    // The default keys of the four rebound actions are all held at once, and none of them may have
    // an effect.
    keys[vk::kW] = keys[vk::kUp] = keys[vk::kCtrl] = keys[vk::kLeft] = keys[vk::kDigit0 + 5] = 1;
    PlayerCommand old = Build();
    EXPECT_EQ(old.moveFlags, 0u) << "W and up no longer walk";
    EXPECT_FALSE(old.fireHeld);
    EXPECT_FALSE(old.turnLeft);
    EXPECT_EQ(old.slot, -1);
    EXPECT_EQ(keys[vk::kDigit0 + 5], 1) << "an unbound digit is left alone";
    std::memset(keys, 0, sizeof keys);
    keys[vk::kA + 8] = keys[vk::kSpace] = keys[vk::kNumpad0 + 4] = keys[vk::kA + 16] = keys[vk::kS] = 1;
    PlayerCommand now = Build();
    // The command carries both flags; opposite directions cancel later, when the player moves.
    EXPECT_EQ(now.moveFlags, uint32_t(kMoveForward | kMoveBack)) << "S still walks back";
    EXPECT_TRUE(now.fireHeld);
    EXPECT_TRUE(now.firePressed);
    EXPECT_TRUE(now.turnLeft);
    EXPECT_EQ(now.slot, 5);
    EXPECT_EQ(keys[vk::kA + 16], 0) << "the slot's new key is consumed, so it chooses once";
}

TEST_F(ControlsTest, ControllerSticksWalkStepAndTurnTheTriggerFires) {
    struct Case {
        const char* what;
        // The values are left stick x and y, right stick x and y, left and right trigger, then the
        // two shoulder buttons. Up on a stick is negative y.
        ControllerState pad;
        uint32_t moveFlags;
        float turn;
        bool fire;
    } cases[] = {
        {"centred", {}, 0, 0, false},
        {"inside the dead zone", {0.25f, -0.25f, 0.29f, 0, 0.4f, 0.5f, false, false}, 0, 0, false},
        {"left stick up walks", {0, -1, 0, 0, 0, 0, false, false}, kMoveForward, 0, false},
        {"left stick down backs", {0, 0.8f, 0, 0, 0, 0, false, false}, kMoveBack, 0, false},
        {"left stick sideways steps", {-0.9f, 0, 0, 0, 0, 0, false, false}, kMoveLeft, 0, false},
        {"diagonal", {0.7f, -0.7f, 0, 0, 0, 0, false, false}, kMoveForward | kMoveRight, 0, false},
        {"right stick full right", {0, 0, 1, 0, 0, 0, false, false}, 0, PlayerInput::kPadTurnRate, false},
        {"right stick full left", {0, 0, -1, 0, 0, 0, false, false}, 0, -PlayerInput::kPadTurnRate, false},
        {"right stick part way", {0, 0, 0.65f, 0, 0, 0, false, false}, 0, 0.5f * PlayerInput::kPadTurnRate, false},
        {"right stick vertical is dropped", {0, 0, 0, 1, 0, 0, false, false}, 0, 0, false},
        {"right trigger fires", {0, 0, 0, 0, 0, 0.9f, false, false}, 0, 0, true},
        {"left trigger does not", {0, 0, 0, 0, 1, 0, false, false}, 0, 0, false},
    };
    fake.controllerConnected = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // firePressed depends on what the previous Build saw, so each row starts from a reset
        // input.
        input.Reset();
        fake.controller = c.pad;
        PlayerCommand cmd = Build();
        // Walking by stick is on or off: 0.7 sets the same flag as 1 would, with no slower walk in
        // between.
        EXPECT_EQ(cmd.moveFlags, c.moveFlags);
        // Turning is scaled from the edge of the dead zone at 0.3, so it starts at zero without a
        // jump: 0.65 gives (0.65 - 0.3) / (1 - 0.3) = 0.5 of the full rate, while 0.29 gives
        // nothing.
        EXPECT_NEAR(cmd.mouseTurn, c.turn, 1e-5);
        EXPECT_EQ(cmd.fireHeld, c.fire);
        EXPECT_EQ(cmd.firePressed, c.fire);
    }
}

TEST_F(ControlsTest, ControllerAddsToKeysAndMouseAndIsIgnoredWhenUnplugged) {
    fake.controllerConnected = true;
    fake.controller.rightX = 1;
    fake.controller.rightTrigger = 1;
    fake.motionX = 10;
    keys[vk::kD] = 1;
    fake.controller.leftY = -1;
    PlayerCommand cmd = Build();
    EXPECT_EQ(cmd.moveFlags, uint32_t(kMoveForward | kMoveRight));
    // The 10 units of mouse motion count as 1, and the full stick adds its whole rate on top.
    EXPECT_FLOAT_EQ(cmd.mouseTurn, 1 + PlayerInput::kPadTurnRate);
    EXPECT_TRUE(cmd.firePressed);
    EXPECT_FALSE(Build().firePressed) << "the trigger held is no new press";
    fake.controllerConnected = false;  // pulled out: its last state is forgotten
    cmd = Build();
    EXPECT_EQ(cmd.moveFlags, uint32_t(kMoveRight));
    EXPECT_FALSE(cmd.fireHeld);
    // The test never sets motionX back, yet nothing turns: an earlier Build has used the motion
    // up.
    EXPECT_FLOAT_EQ(cmd.mouseTurn, 0);
    // D is still held here, so a paused Build leaves out the keys as well.
    EXPECT_EQ(Build(true), PlayerCommand{}) << "paused: the controller is not read either";
}

// Pressing a shoulder moves to the next owned slot in that direction, wrapping at the ends. Only
// the change from up to down counts, which is why steps with both buttons up stand between the
// presses.
TEST_F(ControlsTest, ShoulderButtonsCycleThroughTheHeldWeaponsOncePerPress) {
    for (int slot : {0, 4, 7}) gPlayer.WeaponAt(slot)->owned = true;
    gPlayer.currentSlot = 7;
    fake.controllerConnected = true;
    struct Step {
        bool left, right;
        int slot;  // chosen in this step, or -1
    } steps[] = {
        {false, true, 0},   // 7 -> 0, wrapping past 8 and 9 (9 not held)
        {false, true, -1},  // held: no new press
        {false, false, -1},
        {false, true, 4},   // from 0 (the player took slot 0 meanwhile)
        {false, false, -1},
        {true, false, 0},   // back from 4
        {false, false, -1},
        {true, false, 7},   // back from 0 wraps to 7
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        fake.controller.leftShoulder = steps[i].left;
        fake.controller.rightShoulder = steps[i].right;
        PlayerCommand cmd = Build();
        EXPECT_EQ(cmd.slot, steps[i].slot) << "step " << i;
        // Build only reports the slot. It has to be selected here, because the next press searches
        // from gPlayer.currentSlot.
        if (cmd.slot != -1) gPlayer.SelectSlot(cmd.slot);
    }
    // With no other weapon held the shoulders choose nothing.
    for (int slot : {0, 4}) gPlayer.WeaponAt(slot)->owned = false;
    // The last step left this button up, so this is a new press; the -1 comes from slot 7 being
    // the only one owned.
    fake.controller.rightShoulder = true;
    EXPECT_EQ(Build().slot, -1);
    // A search that comes round to its starting slot gives -1, not 7, so the weapon in hand is
    // never chosen again.
    EXPECT_EQ(NextHeldSlot(7, 1), -1);
}

} // namespace
