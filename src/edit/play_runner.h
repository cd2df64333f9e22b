// kwarnel-play: the game started straight into one level, ending when that
// level ends, for the editor's play key. The game's own entry takes no
// arguments and starts at the menu; this one skips the menu.
#pragma once

#include <string>

#include "base/platform/child_process.h"

// Exit statuses of PlayLevelOnly.
constexpr int kPlayWon = 0, kPlayFailed = 1, kPlayUsage = 2, kPlayLost = 3, kPlayClosed = 4;

// Opens the game's window as the game does (config.ini), starts `level` and
// runs the game until the level is won or lost and its banner is over, or
// the window is closed or the game quit.
int PlayLevelOnly(const std::string& level);

// The editor's status line once the game it started has ended: the level's
// outcome, a crash with its signal, or that the game could not be run.
std::string PlayedLine(const ChildOutcome& outcome, const std::string& runner);
