// The game's long-lived objects fall in three groups by how long they live
// (app/globals.cpp): the play (gPlay, play/play_state.h), the services that
// outlive it, and the shell around both. Each group is set back here as a
// whole, for an engine started again in the same process (the tests).
#pragma once

// The shell back to its start: GUI (console, menu), frame clock, input,
// settings, the menu backdrop, command recording. The GUI's cursor and the
// menu model point into the caches: call this before ResetServices.
void ResetShell();
// The services back to their start: sound closed (its voices stopped on the
// installed platform first), the particle texture and motion blur buffer
// freed, the caches emptied, the window destroyed, the log closed. Last of
// the three: the play and the shell point into the caches.
void ResetServices();
