// The held keys and the one place that turns them, with the mouse and the
// game controller, into the player command of an update step.
#pragma once

#include <cstdint>

#include "actors/player_command.h"

struct ControllerState;

// Keys by key code (base/platform/key_codes.h); 1 and 2 are the mouse
// buttons. Each byte holds kKeyHeld while the key is down and kKeyPressed
// from a key-down until its press is taken (base/key_bindings.h), so a key
// that went down and up between two reads still counts once. Readers that
// act once per press set a byte back to 0 (they consume the key).
extern uint8_t keyState[256];

// At the end of a frame whose readers have all looked: the presses nobody
// took go, the held keys stay. A key tapped behind the menu or typed into
// the console must not act once play resumes.
void ForgetPresses(uint8_t* keys);

class PlayerInput {
public:
    // The command of one update step. While the game is paused (console or
    // menu up) it is empty and neither the keys, the mouse nor the
    // controller are read, so the pointer stays free. Keys are read through
    // the bindings of gComfort. Consumes the weapon-slot keys it acts on, so
    // a held key chooses once per key-down. Takes the fire keys' presses: a
    // tap that went down and up since the last step counts as pressed.
    PlayerCommand Build(uint8_t* keys, bool paused);
    // Forgets the fire and shoulder buttons' last states (a new level or a
    // replay start).
    void Reset() { fireWasHeld = shoulderWasHeld[0] = shoulderWasHeld[1] = false; }

    // Controller tuning: a stick counts only past the dead zone; the right
    // stick turns up to kPadTurnRate degrees per step; a trigger fires past
    // half-way.
    static constexpr float kStickDeadZone = 0.3f;
    static constexpr float kPadTurnRate = 3.0f;
    static constexpr float kTriggerFire = 0.5f;

private:
    // Adds the controller's part to `cmd`; the fire bit is or-ed in before
    // the press edge is taken.
    void AddController(const ControllerState& pad, PlayerCommand& cmd);
    bool fireWasHeld = false;
    bool shoulderWasHeld[2] = {false, false};  // left, right
};

// The slot a shoulder button moves to from `current`: the next (step +1) or
// previous (-1) slot whose weapon the player holds, wrapping round; -1 when
// no other slot holds one.
int32_t NextHeldSlot(int32_t current, int step);

extern PlayerInput gPlayerInput;
