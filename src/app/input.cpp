#include "app/input.h"

#include "actors/thing.h"
#include "app/mouse_look.h"
#include "app/platform/key_codes.h"

PlayerCommand PlayerInput::Build(uint8_t* keys, bool paused) {
    PlayerCommand cmd;
    if (paused) {
        fireWasHeld = false;
        return cmd;
    }
    cmd.mouseTurn = MouseLook();
    if (keys[vk::kW] || keys[vk::kUp]) cmd.moveFlags |= kMoveForward;
    if (keys[vk::kS] || keys[vk::kDown]) cmd.moveFlags |= kMoveBack;
    if (keys[vk::kA]) cmd.moveFlags |= kMoveLeft;
    if (keys[vk::kD]) cmd.moveFlags |= kMoveRight;
    cmd.turnLeft = keys[vk::kLeft] != 0;
    cmd.turnRight = keys[vk::kRight] != 0;
    cmd.fireHeld = keys[vk::kLeftButton] || keys[vk::kCtrl];
    cmd.firePressed = cmd.fireHeld && !fireWasHeld;
    fireWasHeld = cmd.fireHeld;
    // Slots 2, 6 and 8 hold no weapon: their keys are left alone. With
    // several digits down the highest wins, as if chosen one after another.
    for (int digit : {0, 1, 3, 4, 5, 7, 9}) {
        if (!keys[vk::kDigit0 + digit]) continue;
        cmd.slot = digit;
        keys[vk::kDigit0 + digit] = 0;
    }
    return cmd;
}
