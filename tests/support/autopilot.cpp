#include "support/autopilot.h"

#include <algorithm>
#include <cmath>
#include <queue>
#include <utility>

#include "actors/actor_list.h"
#include "actors/player.h"
#include "actors/thing.h"
#include "ui/gui.h"
#include "weapons/weapon.h"
#include "actors/actor_collision.h"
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

namespace {

// Whether a body can go from cell `c` one cell along (dc, dr): no wall on
// either side of the shared edge, and, for a diagonal step, none around
// either corner cell either.
bool Open(int64_t col, int64_t row, int dc, int dr) {
    const int64_t cols = gLevel.cols, rows = gLevel.rows;
    auto inside = [&](int64_t c, int64_t r) { return c >= 0 && c < cols && r >= 0 && r < rows; };
    auto bits = [&](int64_t c, int64_t r) { return gLevel.cells[size_t(r * cols + c)].wallBits; };
    // One orthogonal step: this cell's wall toward it and the neighbour's back.
    auto step = [&](int64_t c, int64_t r, int dx, int dz) {
        if (!inside(c + dx, r + dz)) return false;
        const int32_t here = dx < 0 ? kWallMinusX : dx > 0 ? kWallPlusX : dz > 0 ? kWallMinusZ : kWallPlusZ;
        const int32_t back = dx < 0 ? kWallPlusX : dx > 0 ? kWallMinusX : dz > 0 ? kWallPlusZ : kWallMinusZ;
        return !(bits(c, r) & here) && !(bits(c + dx, r + dz) & back);
    };
    if (dc == 0 || dr == 0) return step(col, row, dc, dr);
    return step(col, row, dc, 0) && step(col + dc, row, 0, dr) && step(col, row, 0, dr) &&
           step(col, row + dr, dc, 0);
}

}  // namespace

std::vector<uint32_t> FindRoute(uint32_t from, uint32_t to) {
    const uint32_t cols = gLevel.cols, count = static_cast<uint32_t>(gLevel.cells.size());
    if (from >= count || to >= count || cols == 0) return {};
    // Cells a static object stands in are gone round, not through: a
    // diagonal step passes between two of them with room to spare.
    std::vector<bool> blocked(count, false);
    for (size_t i = 0; i < gActorList.Size(); ++i) {
        const gameThing* a = gActorList[i];
        if (a->kind == kKindEnemy) continue;
        const mathVector g = a->body.position.GridCell();
        const uint64_t n = uint64_t(g.z) * cols + uint64_t(g.x);
        if (g.x >= 0 && g.z >= 0 && g.x < cols && n < count && n != from && n != to) blocked[n] = true;
    }
    std::vector<int64_t> came(count, -1);
    std::queue<uint32_t> open;
    came[from] = from;
    open.push(from);
    while (!open.empty()) {
        const uint32_t c = open.front();
        open.pop();
        if (c == to) break;
        const int64_t col = c % cols, row = c / cols;
        // Straight steps first, so a straight route is taken when there is one.
        for (auto [dc, dr] : {std::pair{-1, 0}, {1, 0}, {0, 1}, {0, -1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}}) {
            if (!Open(col, row, dc, dr)) continue;
            const uint32_t n = static_cast<uint32_t>((row + dr) * cols + col + dc);
            if (blocked[n] || came[n] >= 0) continue;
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

// Nothing solid stands between the player and `target`: a shot would not
// end in a pillar or a crate.
bool ClearShot(const gameThing* target) {
    const mathVector& from = gPlayer.body.position;
    for (size_t i = 0; i < gActorList.Size(); ++i) {
        const gameThing* a = gActorList[i];
        if (a == target || a->dead || a->kind == kKindEnemy) continue;
        const mathVector p = ClosestPointOnSegment(from, target->body.position, a->body.position);
        const float r = a->body.radius + 0.5f;
        if (DistanceSq(p, a->body.position) < r * r) return false;
    }
    return true;
}

// Whether a projectile flying from `from` along the unit vector `dir` in
// moves of `step` units gets `length` units far without a wall stopping it,
// tested the way projectiles test themselves: each move against the walls
// of the cell it starts in. A long move out of a corridor past a corner
// crosses the plane of a wall beyond the wall's end, and that counts.
static bool FliesClear(mathVector from, mathVector dir, float step, float length) {
    mathBody probe;
    probe.radius = 0.1f;
    probe.nextPosition = from;
    for (float gone = 0; gone < length; gone += step) {
        probe.position = probe.nextPosition;
        probe.nextPosition = probe.position + dir * step;
        GLevelCell* cell = gLevel.CellAt(probe.position);
        if (!cell || Collide(probe, cell, false)) return false;
    }
    return true;
}

// A weapon aims where a ray from the eye along the facing stops, cast in
// its own stride (2 units for the pistol, 6 for the minigun, 0.5 for rays
// and rockets), and the shot leaves the muzzle, which the hand holds 1.2
// units out at 50 degrees beside the facing, 1.5 units ahead toward that
// point, moving 4 units a step (bullets) or less.
bool ShotReaches(mathVector target, float radius) {
    const mathVector& p = gPlayer.body.position;
    const float h = PlayerHeading(p, target) / kRadToDeg;
    const float hand = gPlayer.hand == 0 ? 50.0f : gPlayer.hand == 1 ? -50.0f : 0.0f;
    const float a = h + hand / kRadToDeg;
    const mathVector muzzle(p.x + std::sin(a) * 1.2f, p.y, p.z - std::cos(a) * 1.2f);
    const mathVector facing(std::sin(h), 0, -std::cos(h));
    for (auto [rayStride, move] : {std::pair{2.0f, 4.0f}, {6.0f, 4.0f}, {0.5f, 0.5f}}) {
        const mathVector aimed = CastRay(p, facing, rayStride, gLevel);
        const mathVector passing = ClosestPointOnSegment(muzzle, aimed, target);
        if (DistanceSq(passing, target) >= radius * radius) return false;
        mathVector dir = aimed - muzzle;
        if (dir.LengthSq() == 0) return false;
        dir.Normalize();
        const mathVector start = muzzle + dir * 1.5f;
        if (!FliesClear(start, dir, move, (passing - start).Length())) return false;
    }
    return true;
}

// Where to walk to reach `goal`: the goal itself, or, when a static object
// stands in the straight way (the player may stand in an object's own cell
// after a fight), a point beside the object on the player's side of the
// line through it, far enough out for the player to pass.
static mathVector WayRound(mathVector goal) {
    constexpr float kPlayerRadius = 3;
    const mathVector& p = gPlayer.body.position;
    for (size_t i = 0; i < gActorList.Size(); ++i) {
        const gameThing* a = gActorList[i];
        if (a->kind == kKindEnemy || a->dead) continue;
        const mathVector& o = a->body.position;
        const float clear = a->body.radius + kPlayerRadius;
        if (DistanceSq(ClosestPointOnSegment(p, goal, o), o) >= clear * clear) continue;
        mathVector way = goal - p;
        if (way.LengthSq() == 0) continue;
        way.Normalize();
        // One behind or beside the player is walked away from, not round.
        if ((o.x - p.x) * way.x + (o.z - p.z) * way.z <= 0) continue;
        mathVector side(-way.z, 0, way.x);
        // The side of the line the player already stands on.
        if ((p.x - o.x) * side.x + (p.z - o.z) * side.z < 0) side = side * -1.0f;
        return o + side * (clear + 1.0f);
    }
    return goal;
}

const gameThing* Autopilot::NearestEnemy() {
    const gameThing* best = nullptr;
    float bestSq = 0;
    for (size_t i = 0; i < gActorList.Size(); ++i) {
        const gameThing* a = gActorList[i];
        if (a->kind != kKindEnemy || a->dead || a->dying) continue;
        const float d = DistanceSq(a->body.position, gPlayer.body.position);
        if (!best || d < bestSq) {
            best = a;
            bestSq = d;
        }
    }
    return best;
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
        if (!ShotReaches(a->body.position, a->body.radius)) continue;
        if (ClearShot(a)) {
            best = a;
            bestSq = d;
        }
    }
    return best;
}

namespace {

// A weapon that can fire: owned, with rounds (-1 is unlimited; the minigun
// may show a few below 0 when it has run dry).
bool CanFire(const weWeapon* w) { return w && w->owned && (w->Rounds() > 0 || w->Rounds() == -1); }

// Strongest first; the atom bomb would hurt its owner as much.
constexpr int32_t kPreference[] = {7, 3, 4, 5, 1, 0};

}  // namespace

int32_t Autopilot::WeaponToFightWith() const {
    for (int32_t s : kPreference)
        if (CanFire(gPlayer.WeaponAt(s))) return s == gPlayer.currentSlot ? -1 : s;
    return -1;
}

bool Autopilot::Armed() const {
    if (slot >= 0) return CanFire(gPlayer.WeaponAt(slot));
    for (int32_t s : kPreference)
        if (CanFire(gPlayer.WeaponAt(s))) return true;
    return false;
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
    if (range > 0 && slot < 0) cmd.slot = WeaponToFightWith();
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
    // Unarmed, it walks on (to the weapons, or away).
    aim = range > 0 && Armed() ? EnemyInSight() : nullptr;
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
    // A hunt ends with its prey: the way to where it fell may end in a
    // pillar's cell it had wandered into.
    if (prey && (prey->dead || prey->dying)) {
        prey = nullptr;
        route.clear();
    }
    if (route.empty() && hunting && range > 0 && Armed())
        if ((prey = NearestEnemy())) GoTo(CellIndexOf(prey->body.position));
    if (route.empty()) return cmd;
    const float h = PlayerHeading(gPlayer.body.position, WayRound(gLevel.CellPosition(route.front())));
    cmd.mouseTurn = TurnToward(h);
    if (std::fabs(Signed(h - gPlayer.angle - cmd.mouseTurn)) < kWalkCone) cmd.moveFlags = kMoveForward;
    return cmd;
}
