// The held keys and the one place that turns them, with the mouse, into the
// player command of an update step.
#pragma once

#include <cstdint>

#include "actors/player_command.h"

// Held keys by key code (app/platform/key_codes.h), 1 while held; 1 and 2
// are the mouse buttons. Readers that act once per press set a byte back
// to 0 (they consume the key).
extern uint8_t keyState[256];

class PlayerInput {
public:
    // The command of one update step. While the game is paused (console or
    // menu up) it is empty and neither the keys nor the mouse are read, so
    // the pointer stays free. Consumes the weapon-slot keys it acts on, so a
    // held key chooses once per key-down.
    PlayerCommand Build(uint8_t* keys, bool paused);
    // Forgets the fire button's last state (a new level or a replay start).
    void Reset() { fireWasHeld = false; }

private:
    bool fireWasHeld = false;
};

extern PlayerInput gPlayerInput;
