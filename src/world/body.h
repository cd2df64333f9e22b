// The collision body every moving thing carries: actors, weapons,
// projectiles and pick-ups. Movers write where they want to go into
// nextPosition; Collide corrects it; the mover then copies it into position.
// It lives with the wall collision, which is the lowest code that moves it.
#pragma once

#include "base/math_vector.h"

struct mathBody {
    mathVector position;
    mathVector nextPosition;
    mathVector direction;  // unit facing the player keeps for aiming
    float radius = 3.0f;
};
