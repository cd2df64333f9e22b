// Keeps bodies out of walls and wall ends (posts), and the probes built on
// that test. Every test works on the body's own cell only. Stopping a body
// at the actors too is the actors' part (Collide, actors/actor_collision.h),
// built on the plane test here.
#pragma once

#include <cstdint>

#include "base/math_vector.h"
#include "world/body.h"

struct GLevelCell;
class GLevel;

// The plane (normal n toward the body, offset d) stops the body's edge where
// its step would cross it: nextPosition is pulled back along the step until
// the edge touches the plane, then stands off by the radius. True when it
// was pulled back.
bool CrossingTest(mathBody& body, const mathVector& n, float d);
// Corrects body.nextPosition against the walls and posts of `cell` (the
// cell holding body.position). True when anything was corrected; with no
// cell nothing is done and the result is false.
bool CollideWithWalls(mathBody& body, GLevelCell* cell);
// True when a small probe walking from `from` to `to` in `steps` equal steps
// meets a wall or post or leaves the grid of the global level.
bool IsPathBlocked(mathVector from, mathVector to, int32_t steps);
// Where a small probe moving by direction x step per step first touches a
// wall or post; (0, 0, 0) when it leaves the grid first. Callers pass a
// non-zero direction x step.
mathVector CastRay(mathVector start, mathVector direction, float step, GLevel& level);
// True when the mover's path this step passes closer to the target's next
// position than the target's radius.
bool SegmentNearBody(const mathBody& target, const mathBody& mover);

// Radius of the probes of IsPathBlocked and CastRay.
constexpr float kProbeRadius = 0.1f;
// A body stands off a plane it is stopped at by at least this much, whatever
// its radius. A body of radius 0 (a definition file without its radius line)
// would otherwise stop with its centre exactly on the plane, where it counts
// as on neither side (and, on a cell's +x or -z side, as in the next cell),
// and its next step would walk through the wall.
constexpr float kMinStandOff = 0.01f;
