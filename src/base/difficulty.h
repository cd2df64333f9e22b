// How hard the game is: one row of three factors per level of difficulty,
// read when an enemy fires and when the player takes health. The middle
// row is the classic game: its factors are exactly 1, and x * 1.0f is x
// for every float, so on it every shot, interval and gain is the very
// number it always was (the timedemo's end state does not move). Easy and
// hard change nothing else: no random draw is added or skipped.
//
// The table is the README's "Difficulty" section; keep the two alike.
#pragma once

#include <cstdint>

#include "base/settings.h"

struct DifficultyRow {
    float enemyDamage;   // times the damage of what an enemy fires
    float fireInterval;  // times the steps an enemy waits between shots
    float healthGain;    // times the health a pick-up gives
};

inline constexpr int32_t kDifficultyEasy = 0, kDifficultyNormal = 1, kDifficultyHard = 2;

// Hard's damage is only a tenth up: it was set when the enemies took many
// more hits to fall, and with a fifth less time between shots and smaller
// heals the outpost's yard then took most of a steady player's health and
// armour. Since the enemies fall sooner the scripted player leaves that
// yard with some 40 health on hard, so there is room to raise it.
inline constexpr DifficultyRow kDifficultyTable[3] = {
    {0.5f, 1.5f, 1.5f},    // easy
    {1.0f, 1.0f, 1.0f},    // normal: the classic game
    {1.1f, 0.8f, 0.75f},   // hard
};

// The row of `level`; a value outside 0..2 (a setting the file or a test
// put there) plays as the nearest level.
inline const DifficultyRow& DifficultyOf(int32_t level) {
    return kDifficultyTable[level < kDifficultyEasy ? kDifficultyEasy : level > kDifficultyHard ? kDifficultyHard : level];
}

// The row in force: the setting as it is now, so a change takes hold at
// the next shot or pick-up.
inline const DifficultyRow& CurrentDifficulty() { return DifficultyOf(gSettings.difficulty); }
