// Level files written and read by the editor. The writer emits every header
// key and every list the level has, in the order the game reads them, so a
// file it wrote reads back to the same values, and writing those values
// again gives the same bytes.
#pragma once

#include <string>

#include "world/level_data.h"

// The text of a level file for `d` (counts taken from the lists).
std::string WriteLevelText(const LevelData& d);

// Writes the file through a scratch file beside it, renamed over it once
// complete, so a failed write never leaves half a level. The scratch file
// is always newly created, never an existing file or link opened. False, with `why`
// set, when it cannot be written.
bool SaveLevelFile(const std::string& path, const LevelData& d, std::string& why);

// Reads a level as the game's loader does, up to but without the files it
// names. On success `d` holds the level, normalised for editing. On failure
// `why` is the error line the game would log for it ("GLEVEL( ... ): ...",
// UTF-8, without the time), and `d` is untouched.
bool LoadLevelFile(const std::string& path, LevelData& d, std::string& why);

// The level's values that the game reads, apart from where they stood in
// the file: two levels with the same meaning compare equal.
bool SameLevel(const LevelData& a, const LevelData& b);
