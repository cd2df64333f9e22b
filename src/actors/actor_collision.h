// Collide: the walls and posts of the body's cell (world/collision.h), then,
// on request, the solid actors of the actor list, in that order. The order
// matters: each correction starts from where the one before left the body.
#pragma once

#include "world/body.h"
#include "world/collision.h"

// Corrects body.nextPosition against the walls and posts of `cell` (the
// cell holding body.position) and, when withActors, against the actors of
// the actor list. True when anything was corrected; with no cell nothing is
// done and the result is false.
bool Collide(mathBody& body, GLevelCell* cell, bool withActors);
