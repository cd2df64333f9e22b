#include "support/autopilot.h"

#include <algorithm>
#include <cmath>
#include <queue>

#include "actors/actor_list.h"
#include "actors/player.h"
#include "world/collision.h"
#include "world/level.h"

namespace {

constexpr float kRadToDeg = 57.29578f;
constexpr float kMaxTurn = 6;         // degrees a step: a brisk mouse
constexpr float kWalkCone = 25;       // walk only when facing the way this closely
constexpr float kFireCone = 2;        // fire only when aimed this closely
constexpr float kReachedSq = 1.5f * 1.5f;

// The player's heading that faces from `from` to `to` (heading 0 faces -z,
// 90 faces +x).
float PlayerHeading(mathVector from, mathVector to) {
    return std::atan2(to.x - from.x, -(to.z - from.z)) * kRadToDeg;
}

// An angle brought into (-180, 180].
float Signed(float a) {
    a = std::fmod(a, 360.0f);
    if (a > 180) a -= 360;
    if (a <= -180) a += 360;
    return a;
}

uint32_t CellIndexOf(mathVector p) {
    const mathVector g = p.GridCell();
    return static_cast<uint32_t>(g.z) * gLevel.cols + static_cast<uint32_t>(g.x);
}

}  // namespace

std::vector<uint32_t> FindRoute(uint32_t from, uint32_t to) {
    const uint32_t cols = gLevel.cols, count = static_cast<uint32_t>(gLevel.cells.size());
    if (from >= count || to >= count || cols == 0) return {};
    // Each side: its wall bit here, the neighbour's bit toward us, the step.
    struct Side {
        int32_t bit, back, dc, dr;
    };
    const Side sides[] = {{kWallMinusX, kWallPlusX, -1, 0},
                          {kWallPlusX, kWallMinusX, 1, 0},
                          {kWallMinusZ, kWallPlusZ, 0, 1},
                          {kWallPlusZ, kWallMinusZ, 0, -1}};
    std::vector<int64_t> came(count, -1);
    std::queue<uint32_t> open;
    came[from] = from;
    open.push(from);
    while (!open.empty()) {
        const uint32_t c = open.front();
        open.pop();
        if (c == to) break;
        const int64_t col = c % cols, row = c / cols;
        for (const Side& s : sides) {
            const int64_t nc = col + s.dc, nr = row + s.dr;
            if (nc < 0 || nc >= cols || nr < 0 || nr * cols + nc >= count) continue;
            const uint32_t n = static_cast<uint32_t>(nr * cols + nc);
            if ((gLevel.cells[c].wallBits & s.bit) || (gLevel.cells[n].wallBits & s.back)) continue;
            if (came[n] >= 0) continue;
            came[n] = c;
            open.push(n);
        }
    }
    if (came[to] < 0) return {};
    std::vector<uint32_t> path;
    for (uint32_t c = to; c != from; c = static_cast<uint32_t>(came[c])) path.push_back(c);
    path.push_back(from);
    std::reverse(path.begin(), path.end());
    return path;
}

void Autopilot::GoTo(uint32_t cell) {
    route = FindRoute(CellIndexOf(gPlayer.body.position), cell);
    // The cell it stands in is reached already.
    if (!route.empty()) route.erase(route.begin());
}

void Autopilot::Fight(float r, int32_t s) {
    range = r;
    slot = s;
    slotTaken = false;
}

gameThing* Autopilot::EnemyInSight() const {
    gameThing* best = nullptr;
    float bestSq = range * range;
    for (size_t i = 0; i < gActorList.Size(); ++i) {
        gameThing* a = gActorList[i];
        if (a->kind != kKindEnemy || a->dead || a->dying) continue;
        const float d = DistanceSq(a->body.position, gPlayer.body.position);
        if (d >= bestSq) continue;
        if (IsPathBlocked(gPlayer.body.position, a->body.position, 20)) continue;
        best = a;
        bestSq = d;
    }
    return best;
}

float Autopilot::TurnToward(float heading) {
    return std::clamp(Signed(heading - gPlayer.angle), -kMaxTurn, kMaxTurn);
}

PlayerCommand Autopilot::Next() {
    PlayerCommand cmd;
    if (range > 0 && slot >= 0 && !slotTaken) {
        cmd.slot = slot;
        slotTaken = true;
    }
    if (pendingSlot >= 0) {
        cmd.slot = pendingSlot;
        pendingSlot = -1;
    }
    if (turning) {
        cmd.mouseTurn = TurnToward(facing);
        turning = std::fabs(Signed(facing - gPlayer.angle - cmd.mouseTurn)) > 1e-3f;
        return cmd;
    }
    if (triggerSteps > 0) {
        --triggerSteps;
        cmd.fireHeld = true;
        cmd.firePressed = !fireWasHeld;
        fireWasHeld = true;
        ++shots;
        return cmd;
    }
    aim = range > 0 ? EnemyInSight() : nullptr;
    if (aim) {
        const float h = PlayerHeading(gPlayer.body.position, aim->body.position);
        cmd.mouseTurn = TurnToward(h);
        const bool aimed = std::fabs(Signed(h - gPlayer.angle - cmd.mouseTurn)) < kFireCone;
        cmd.fireHeld = aimed;
        cmd.firePressed = aimed && !fireWasHeld;
        fireWasHeld = aimed;
        shots += aimed;
        return cmd;
    }
    fireWasHeld = false;
    while (!route.empty() &&
           DistanceSq(gPlayer.body.position, gLevel.CellPosition(route.front())) < kReachedSq)
        route.erase(route.begin());
    if (route.empty()) return cmd;
    const float h = PlayerHeading(gPlayer.body.position, gLevel.CellPosition(route.front()));
    cmd.mouseTurn = TurnToward(h);
    if (std::fabs(Signed(h - gPlayer.angle - cmd.mouseTurn)) < kWalkCone) cmd.moveFlags = kMoveForward;
    return cmd;
}
