// A level's goals are about the player and the actors, which the world
// below them does not know: the play evaluates them against its level.
#pragma once

#include <cstdint>

#include "play/outcome.h"

struct GLevelGoal;

// Builds the loaded level (GLevel::Build) and finds, among the actors its
// items made, the one each goal of bit 16 names.
void BuildLevel();
// One goal in "all" (non-zero) or "any" mode. Every selected condition is
// evaluated in bit order.
bool GoalHolds(const GLevelGoal& goal, int32_t all);
// Records a win or a loss when the loaded level's goal holds; nothing once
// the outcome is decided.
void CheckGoals();
