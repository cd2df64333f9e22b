// The level's goal in words, for the line a level opens with when the
// player has hints on: made from the win goal's conditions, so a level
// written by anyone says what it asks without a text of its own.
#pragma once

#include <cstdint>
#include <string>

struct GLevelGoal;

// "Cel: dojdź do wyjścia" and the like, code page 1250; the conditions
// joined by "i" (every one needed) or "lub" (any one). Empty for a goal
// without conditions, which no play can win.
std::string GoalText(const GLevelGoal& goal, int32_t all);

// Adds the loaded level's goal line to the player's notices when hints
// are on (the settings' feedback switch).
void AnnounceGoal();
