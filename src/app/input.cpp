#include "app/input.h"

#include <cmath>

#include "actors/player.h"
#include "actors/thing.h"
#include "base/comfort_settings.h"
#include "app/mouse_look.h"
#include "base/platform/platform.h"

PlayerCommand PlayerInput::Build(uint8_t* keys, bool paused) {
    PlayerCommand cmd;
    if (paused) {
        Reset();
        return cmd;
    }
    const KeyBindings& b = gComfort.keys;
    cmd.mouseTurn = MouseLook();
    if (b.Held(keys, GameAction::Forward)) cmd.moveFlags |= kMoveForward;
    if (b.Held(keys, GameAction::Back)) cmd.moveFlags |= kMoveBack;
    if (b.Held(keys, GameAction::StepLeft)) cmd.moveFlags |= kMoveLeft;
    if (b.Held(keys, GameAction::StepRight)) cmd.moveFlags |= kMoveRight;
    cmd.turnLeft = b.Held(keys, GameAction::TurnLeft);
    cmd.turnRight = b.Held(keys, GameAction::TurnRight);
    cmd.fireHeld = b.Held(keys, GameAction::Fire);
    const bool tapped = b.TakePress(keys, GameAction::Fire);
    ControllerState pad;
    if (platform().GetController(pad)) AddController(pad, cmd);
    // Pressed: held now and not in the step before, or gone down since the
    // last step at all, even when it is up again (a tap between two steps).
    cmd.firePressed = (cmd.fireHeld && !fireWasHeld) || tapped;
    fireWasHeld = cmd.fireHeld;
    // Slots 2, 6 and 8 hold no weapon and have no action. With several slot
    // keys down the last in slot order wins, as if chosen one after another.
    for (size_t i = size_t(GameAction::Slot0); i <= size_t(GameAction::Slot9); ++i) {
        const GameAction a = static_cast<GameAction>(i);
        if (b.Consume(keys, a)) cmd.slot = ActionSlot(a);
    }
    return cmd;
}

void ForgetPresses(uint8_t* keys) {
    for (int code = 0; code < 256; ++code) keys[code] &= kKeyHeld;
}

void PlayerInput::AddController(const ControllerState& pad, PlayerCommand& cmd) {
    const float dz = kStickDeadZone;
    if (pad.leftY < -dz) cmd.moveFlags |= kMoveForward;
    if (pad.leftY > dz) cmd.moveFlags |= kMoveBack;
    if (pad.leftX < -dz) cmd.moveFlags |= kMoveLeft;
    if (pad.leftX > dz) cmd.moveFlags |= kMoveRight;
    // Past the dead zone the turn grows from 0 to the full rate.
    const float x = pad.rightX > 1 ? 1 : pad.rightX < -1 ? -1 : pad.rightX;
    if (std::fabs(x) > dz) cmd.mouseTurn += std::copysign((std::fabs(x) - dz) / (1 - dz), x) * kPadTurnRate;
    if (pad.rightTrigger > kTriggerFire) cmd.fireHeld = true;
    const bool held[2] = {pad.leftShoulder, pad.rightShoulder};
    for (int side = 0; side < 2; ++side) {
        if (held[side] && !shoulderWasHeld[side]) {
            const int32_t s = NextHeldSlot(cmd.slot != -1 ? cmd.slot : gPlayer.currentSlot, side == 0 ? -1 : 1);
            if (s != -1) cmd.slot = s;
        }
        shoulderWasHeld[side] = held[side];
    }
}

int32_t NextHeldSlot(int32_t current, int step) {
    const int n = gamePlayer::kSlots;
    for (int i = 1; i < n; ++i) {
        const int32_t s = ((current + step * i) % n + n) % n;
        const weWeapon* w = gPlayer.WeaponAt(s);
        if (w && w->owned) return s;
    }
    return -1;
}
