#include "actors/actor_collision.h"

#include "actors/actor_list.h"
#include "actors/player.h"

namespace {

// One actor of the list as an obstacle: skipped when dead or the body's
// own; otherwise, within reach, a plane through its surface toward the body.
bool CollideWithActor(mathBody& body, gameThing& a) {
    if (a.dead || &a.body == &body) return false;
    const float R = a.body.radius;
    // A cheap reach test, sum of radii compared with the squared distance
    // as it stands (the far actors never need a square root).
    if (DistanceSq(a.body.position, body.nextPosition) > 2 * body.radius + 3 * R + 2) return false;
    mathVector n = (body.nextPosition - a.body.nextPosition).Normalize();
    mathVector q = a.body.position + n * R;
    return CrossingTest(body, n, -q.Dot(n));
}

}  // namespace

bool Collide(mathBody& body, GLevelCell* cell, bool withActors) {
    // Outside the grid nothing is tested, not even the actors.
    if (!cell) return false;
    bool corrected = CollideWithWalls(body, cell);
    if (!withActors) return corrected;
    const bool isPlayer = &body == &gPlayer.body;
    // Enemies do not block each other, nor (being the player's target) do
    // they block anything but the player: every other body needs only the
    // list's non-enemies, which are few however large the crowd.
    if (isPlayer) {
        for (size_t i = 0; i < gActorList.Size(); ++i) corrected |= CollideWithActor(body, *gActorList[i]);
    } else {
        for (gameThing* a : gActorList.NonEnemies())
            if (a->kind != kKindEnemy) corrected |= CollideWithActor(body, *a);
    }
    return corrected;
}
