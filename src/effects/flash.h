// A short glow that shows a shot leaving a muzzle: the particle image as a
// square facing the eye, added onto the picture. Presentation only; the
// callers draw it while the player has feedback on.
#pragma once

#include "base/math_vector.h"

// How many update steps a muzzle flash lasts.
constexpr int kMuzzleFlashSteps = 4;

// Draws the glow centred on `at` in the current model space, `half` units
// from the centre to each side, tinted by (r, g, b). Leaves blending off,
// depth writes on and the colour white, as the world's drawing expects.
void DrawFlash(const mathVector& at, float half, float r, float g, float b);
