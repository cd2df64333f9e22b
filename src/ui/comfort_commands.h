// Console commands for the settings a player changes often: mouse
// sensitivity, vertical sync, the steady game rate, widescreen, the two
// volumes, the window's size and full screen, the difficulty, hints and
// feedback; and Play, which goes on with the campaign; and Jezyk, the
// language of what the game shows. They
// come after the 27 classic commands in completion and lookup. Completion
// offers them only for a text their name begins with, and each begins with
// a capital that occurs nowhere in a classic name: so no text that lists or
// completes anything today lists or completes differently.
#pragma once

#include <array>
#include <string>
#include <string_view>

class Console;

constexpr size_t kComfortCommandCount = 12;
// "Yaw", "Vsync", "Pacing", "Panorama", "Volume", "VolumeEffects",
// "VideoMode", "VideoFull", "Play", "Jezyk", "Hardness", "Hints", in
// completion order.
const std::array<std::string, kComfortCommandCount>& ComfortCommandNames();
// Whether completion offers `name` for the typed `text`.
bool ComfortCommandMatches(const std::string& name, const std::string& text);

// Runs `word` with `argument` when it names one of these commands; false
// (nothing done) otherwise.
bool RunComfortCommand(Console& console, const std::string& word, const std::string& argument);
