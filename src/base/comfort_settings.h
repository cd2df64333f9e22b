// Settings of our own beyond the five of the original configuration: mouse
// sensitivity, vertical sync, widescreen and the key bindings; the steady
// game rate is the frame clock's own switch (FrameClock::steadyRate), read
// with them. Read once at start from config.ini's [KWARNEL] section; the
// defaults are the classic behaviour, so a file without the section plays
// and logs as before. Some can be changed in the game (ui/comfort_commands).
#pragma once

#include <cstdint>
#include <string>

#include "base/key_bindings.h"

class MyIniFile;

struct ComfortSettings {
    static constexpr float kDefaultSensitivity = 0.1f;

    // Degrees of turn per pixel of horizontal mouse motion.
    float mouseSensitivity = kDefaultSensitivity;
    // -1: the swap interval the platform asks for when the context is made
    // (on, a refusal unreported); 0 off, 1 on, asked for explicitly and a
    // refusal logged.
    int vsync = -1;
    // The world takes the window's aspect ratio (vertical field of view
    // kept) and the 2-D screen keeps its proportions, instead of a fixed 4:3.
    bool widescreen = false;
    KeyBindings keys;
    // Every that many update steps the log gets the play's state line (0:
    // never). Two runs of the game can then be laid side by side step by
    // step, as the check that a loaded game plays on as the saved one does.
    static constexpr uint32_t kMaxStateLogSteps = 1000000;
    uint32_t stateLogSteps = 0;
};

extern ComfortSettings gComfort;

// Reads a mouse sensitivity from text: true, with the value in `out`, when
// it is above 0 and at most 10 as the float it is kept in (a tiny positive
// value is 0 there). The file and the console judge it alike.
bool ScanSensitivity(const std::string& text, float& out);

// The mouse turn for `dx` pixels. At the default it is exactly dx / 10, the
// classic turn, so recorded games replay bit for bit.
float MouseTurnFor(int dx);

// Reads the [KWARNEL] keys from an open reader (before it is closed, so its
// summary line counts them). Logs a line for each value it cannot use and
// keeps that setting's default; logs nothing when the section is absent.
void ReadComfortSettings(MyIniFile& ini);

// Asks the platform for the vsync setting when one is chosen (vsync >= 0);
// a refusal is logged (ApplyVsyncRefused) and the game goes on.
void ApplyVsync();
void ApplyVsyncRefused();
