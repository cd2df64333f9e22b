// Collision against the actor list walks only the list's non-enemies for
// every body but the player's. That must give exactly what the plain rule
// gives, a walk over the whole list in order that skips the dead, the body
// itself, and enemies unless the body is the player's. The plain rule is
// written out here as the oracle, and random crowds are compared bit for
// bit.
#include <cstring>
#include <vector>

#include "actors/actor_list.h"
#include "actors/enemy.h"
#include "actors/player.h"
#include "actors/stat_obj.h"
#include "base/game_random.h"
#include "support/fixtures.h"
#include "actors/actor_collision.h"
#include "world/grid_fixture.h"

namespace {

bool Crossing(mathBody& body, const mathVector& n, float d) {
    const float r = body.radius > kMinStandOff ? body.radius : kMinStandOff;
    const mathVector P = body.position;
    mathVector E = body.nextPosition - n * r;
    float f = n.Dot(E) + d;
    float g = (n.Dot(P) + d) * f;
    if (!(g < 0)) return false;
    mathVector w = P - E;
    float t = f / n.Dot(w);
    mathVector v = E - w * t;
    body.nextPosition = v + n * r;
    return true;
}

bool PlainRule(mathBody& body) {
    // Outside the grid nothing is tested, not even the actors.
    GLevelCell* cell = gLevel.CellAt(body.position);
    if (!cell) return false;
    bool corrected = Collide(body, cell, false);
    const bool isPlayer = &body == &gPlayer.body;
    for (size_t i = 0; i < gActorList.Size(); ++i) {
        gameThing* a = gActorList[i];
        if (a->dead || &a->body == &body) continue;
        if (a->kind == kKindEnemy && !isPlayer) continue;
        const float R = a->body.radius;
        if (DistanceSq(a->body.position, body.nextPosition) > 2 * body.radius + 3 * R + 2) continue;
        mathVector n = (body.nextPosition - a->body.nextPosition).Normalize();
        mathVector q = a->body.position + n * R;
        corrected |= Crossing(body, n, -q.Dot(n));
    }
    return corrected;
}

float Uniform(float lo, float hi) { return lo + (hi - lo) * float(gRandom.Below(10001)) / 10000.0f; }

bool SameBits(const mathVector& a, const mathVector& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

using ActorCollisionTest = EngineTest;

TEST_F(ActorCollisionTest, ShortListGivesExactlyThePlainRule) {
    MakeGrid(3, 3, {0, 0, 0, 0, kWallPlusX, 0, 0, 0, 0});
    gRandom.Seed(12345);
    int corrections = 0;
    for (int scene = 0; scene < 20; ++scene) {
        gActorList.RemoveNonPlayers();
        for (int i = 0; i < 150; ++i) {
            // Enemies, static objects and plain actors. (No player-kind
            // actor: RemoveNonPlayers would leave it in the list for the
            // next test.)
            const int32_t pick = gRandom.Below(3);
            gameThing* a = pick == 0 ? static_cast<gameThing*>(new gameEnemy) : pick == 1 ? new gameStatObj : new gameThing;
            a->body.position = {Uniform(0, 30), 0, Uniform(-30, 0)};
            a->body.nextPosition = a->body.position + mathVector(Uniform(-1, 1), 0, Uniform(-1, 1));
            a->body.radius = Uniform(0, 3);
            a->dead = gRandom.Below(5) == 0;
            gActorList.Add(a);
        }
        // Every actor of the list, a body outside it, and the player move.
        std::vector<mathBody*> movers;
        for (size_t i = 0; i < gActorList.Size(); ++i) movers.push_back(&gActorList[i]->body);
        mathBody loose;
        movers.push_back(&loose);
        movers.push_back(&gPlayer.body);
        for (mathBody* b : movers) {
            if (b == &loose || b == &gPlayer.body) {
                b->position = {Uniform(0, 30), 0, Uniform(-30, 0)};
                b->radius = Uniform(0, 3);
            }
            b->nextPosition = b->position + mathVector(Uniform(-2, 2), 0, Uniform(-2, 2));
            const mathVector start = b->nextPosition;
            const bool expected = PlainRule(*b);
            const mathVector want = b->nextPosition;
            b->nextPosition = start;
            const bool got = Collide(*b, gLevel.CellAt(b->position), true);
            ASSERT_EQ(got, expected) << "scene " << scene;
            ASSERT_TRUE(SameBits(b->nextPosition, want)) << "scene " << scene;
            corrections += got;
            b->nextPosition = start;
        }
    }
    EXPECT_GT(corrections, 100) << "the scenes must bring real corrections to compare";
}

}  // namespace
