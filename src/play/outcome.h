// How the play of a level ends. The goals are checked at the start of every
// step; the first to hold decides the outcome once, with its sound at once,
// and the GUI shows its banner when it next reads the play (before the
// overlay of the same frame). The game thus never calls into the GUI.
#pragma once

enum class LevelOutcome { None, Won, Lost };

// The play state's (gPlay's) outcome under the names the game uses.
extern bool& levelOutcomePending;    // a level may still be won or lost
extern LevelOutcome& levelOutcome;   // what the goals decided in this play

// Decides the outcome unless one is decided already.
void RecordOutcome(bool win);
