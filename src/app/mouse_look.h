// Mouse look: horizontal mouse motion turns the player by the configured
// sensitivity (a tenth of a degree per pixel by default); the view never
// pitches.
#pragma once

// The turn for this update step, in degrees. With relative mouse mode the
// motion since the last call is used; otherwise the cursor's distance from
// the centre of the configured client size, after which the cursor is put
// back at that centre.
float MouseLook();
