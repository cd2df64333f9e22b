// The enemies' AI: gameThing's AI operations, which its base Update runs.
// Every enemy runs the same rules; its `behaviour` bits choose which of them
// apply.
//
// An enemy either wanders from cell to cell (bit 32) or, once it sees the
// player within kSightRange (bit 2), engages: it walks up to kCloseRange
// (bit 16) or stands (bit 8), then turns and shoots. Headings here follow the
// non-player rule: HeadingTo(target, self) is the heading that faces the
// target.
#include <cmath>

#include "actors/player.h"
#include "actors/thing.h"
#include "base/game_random.h"
#include "world/collision.h"
#include "world/level.h"

namespace {

constexpr uint32_t kHunt = 2, kShoot = 8, kCloseIn = 16, kWander = 32;
constexpr int32_t kIdle = 0, kWantGoal = 1, kWalking = 2, kShooting = 3;
constexpr float kSightRange = 70.0f;
constexpr float kCloseRange = 5.0f;
constexpr float kArrived = 0.5f;
constexpr float kFacingTolerance = 1.0f;
constexpr float kAimTolerance = 3.0f;
// Sight lines and walkable paths are probed in this many steps.
constexpr int32_t kProbeSteps = 10;

}  // namespace

void gameThing::Think() {
    if (behaviour == 0) return;
    if ((behaviour & kHunt) && FindTarget()) {
        targetSeen = true;
        targetPoint = gPlayer.body.nextPosition;
        const float d = Distance(body.position, targetPoint);
        if (d < kSightRange) {
            if (behaviour & kCloseIn) {
                if (d > kCloseRange)
                    GoToTargetPoint();
                else
                    Attack();
            } else if (behaviour & kShoot) {
                Attack();
            }
            return;
        }
        // Too far to engage: carry on as if unseen (the target point stays
        // on the player until a wander goal replaces it).
    }
    if (behaviour & kWander) {
        if (aiState == kWantGoal) {
            targetPoint = RandomNeighbourPoint();
            targetSeen = true;
            GoToTargetPoint();
        } else if (aiState == kWalking) {
            GoToTargetPoint();
        }
    }
    if (aiState == kIdle) NewWanderGoal();
}

bool gameThing::FindTarget() {
    target = &gPlayer;
    if (IsPathBlocked(gPlayer.body.nextPosition, body.position, kProbeSteps)) {
        if (aiState == kShooting) aiState = kIdle;
        target = nullptr;
        return false;
    }
    return true;
}

void gameThing::NewWanderGoal() { aiState = kWantGoal; }

mathVector gameThing::RandomNeighbourPoint() {
    const GLevelCell* c = gLevel.CellAt(body.position);
    if (!c) return {};
    // Sides by draw: 0 -x, 1 +x, 2 -z, 3 +z.
    const int32_t wallOf[4] = {kWallMinusX, kWallPlusX, kWallMinusZ, kWallPlusZ};
    bool anyOpen = false;
    for (int32_t bit : wallOf) anyOpen |= !(c->wallBits & bit);
    // A closed cell has nowhere to go; drawing on would never end.
    if (!anyOpen) return {};
    int32_t side;
    do side = gRandom.Below(4);
    while (c->wallBits & wallOf[side]);
    const mathVector g = body.position.GridCell();
    float column = g.x, row = g.z;
    switch (side) {
    case 0: column -= 1; break;
    case 1: column += 1; break;
    case 2: row += 1; break;   // rows run toward -z
    default: row -= 1; break;
    }
    // A neighbour past the grid's edge is allowed: the walk toward it stops
    // where IsPathBlocked finds the edge.
    return {10 * column + 5, 0, -10 * row - 5};
}

void gameThing::GoToTargetPoint() {
    if (!targetSeen) {
        aiState = kIdle;
        return;
    }
    if (IsPathBlocked(targetPoint, body.nextPosition, kProbeSteps)) {
        NewWanderGoal();
        return;
    }
    aiState = kWalking;
    const float h = WrapAngle(HeadingTo(targetPoint, body.nextPosition));
    TurnTowards(h);
    if (Distance(body.position, targetPoint) < kArrived)
        aiState = kIdle;
    else if (std::fabs(h - angle) < kFacingTolerance)
        moveFlags |= kMoveForward;  // turn on the spot first, then walk
}

bool gameThing::IsAimedAtTarget() {
    if (!target) return false;
    // Not wrapped: headings either side of 0/360 never count as aimed.
    return std::fabs(HeadingTo(target->body.nextPosition, body.position) - angle) < kAimTolerance;
}

void gameThing::Attack() {
    if (IsAimedAtTarget()) {
        aiState = kShooting;
        FireAt(targetPoint);
    } else if (target) {
        TurnTowards(HeadingTo(target->body.nextPosition, body.position));
    }
}
