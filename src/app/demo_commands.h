// A recorded stream of player commands kept as a small text file: the
// timedemo replays it, and the benchmarks play it to bring their reference
// scene to life. Written by hand (or from a recording), so it is short:
// one line stands for a run of identical steps.
//
// Format, one run per line; lines starting with '#' and empty lines are
// skipped. Five fields separated by blanks:
//
//   count  moves  turn  keys  slot
//
//   count  steps in the run, 1 to 1 000 000
//   moves  any of F (forward), B (back), L (left), R (right), or - for none
//   turn   mouse turn in degrees per step (taken first in the step)
//   keys   any of l, r (the turn keys), h (fire held), p (fire pressed in
//          the run's first step: held there and not in the step before,
//          and implies h), or - for none
//   slot   the weapon slot chosen in the run's first step, -1 for none
//
// Example: "60 F 0.5 h -1" walks forward a second, turning half a degree a
// step, with the trigger held.
#pragma once

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "actors/player_command.h"
#include "actors/thing.h"

struct DemoCommands {
    std::vector<PlayerCommand> steps;
    std::string error;  // empty when the file was read; else what is wrong and where
};

inline bool ParseDemoRun(const std::string& line, std::vector<PlayerCommand>& out, std::string& why) {
    std::istringstream in(line);
    long count = 0;
    std::string moves, keys;
    float turn = 0;
    int32_t slot = -1;
    std::string rest;
    if (!(in >> count >> moves >> turn >> keys >> slot)) return why = "expected: count moves turn keys slot", false;
    if (in >> rest) return why = "unexpected text after the slot: " + rest, false;
    if (count < 1 || count > 1000000) return why = "count out of range 1..1000000", false;
    PlayerCommand c;
    c.mouseTurn = turn;
    if (moves != "-")
        for (char m : moves) {
            switch (m) {
                case 'F': c.moveFlags |= kMoveForward; break;
                case 'B': c.moveFlags |= kMoveBack; break;
                case 'L': c.moveFlags |= kMoveLeft; break;
                case 'R': c.moveFlags |= kMoveRight; break;
                default: return why = std::string("unknown move letter ") + m, false;
            }
        }
    bool pressed = false;
    if (keys != "-")
        for (char k : keys) {
            switch (k) {
                case 'l': c.turnLeft = true; break;
                case 'r': c.turnRight = true; break;
                case 'h': c.fireHeld = true; break;
                case 'p': pressed = c.fireHeld = true; break;
                default: return why = std::string("unknown key letter ") + k, false;
            }
        }
    PlayerCommand first = c;
    first.firePressed = pressed;
    first.slot = slot;
    out.push_back(first);
    out.insert(out.end(), size_t(count - 1), c);
    return true;
}

inline DemoCommands ParseDemoCommands(const std::string& text) {
    DemoCommands d;
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos || line[line.find_first_not_of(" \t")] == '#')
            continue;
        std::string why;
        if (!ParseDemoRun(line, d.steps, why)) {
            d.error = "line " + std::to_string(number) + ": " + why;
            d.steps.clear();
            return d;
        }
    }
    if (d.steps.empty()) d.error = "no steps";
    return d;
}

inline DemoCommands LoadDemoCommands(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return {{}, "cannot open " + path};
    std::stringstream s;
    s << f.rdbuf();
    return ParseDemoCommands(s.str());
}
