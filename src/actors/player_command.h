// What the player does in one update step: gathered once per step from the
// keys and the mouse (or taken from a recording), then handed to the
// player. Nothing else steers the player, so a stream of these replayed
// from the same level start and random seed plays the same game.
#pragma once

#include <cstdint>

struct PlayerCommand {
    // kMoveForward, kMoveBack, kMoveLeft, kMoveRight (actors/thing.h).
    uint32_t moveFlags = 0;
    float mouseTurn = 0;       // degrees, turned first
    bool turnLeft = false;     // the arrow keys: 1.5 degrees each way
    bool turnRight = false;
    bool fireHeld = false;
    // Held now and not in the step before, or pressed since the step before
    // even if already released: a tap fires although fireHeld is false.
    bool firePressed = false;
    int32_t slot = -1;         // the weapon slot chosen in this step, or -1

    bool operator==(const PlayerCommand&) const = default;
};
