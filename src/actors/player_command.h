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
    bool firePressed = false;  // held now and not in the step before
    int32_t slot = -1;         // the weapon slot chosen in this step, or -1

    bool operator==(const PlayerCommand&) const = default;
};
