// The square a sprite and the crosshair are drawn as.
#pragma once

// A triangle strip in the z = 0 plane around the origin, from -half to
// +half on each axis, with the bound texture mirrored left to right (its
// s = 1 edge on the left) and upright (t = 1 at the top). The caller sets
// the matrices, the blending, the colour and the texture.
void DrawMirroredQuad(float halfWidth, float halfHeight);
