#include "actors/thing.h"

#include <algorithm>
#include <cmath>

#include "base/settings.h"
#include "actors/actor_collision.h"
#include "world/level.h"

gameThing::gameThing() {
    body.position = {5, 0, -25};
    body.radius = 2.0f;
}

mathVector gameThing::Direction(float heading) {
    float r = heading * kDegToRad;
    return mathVector(std::sin(r), 0, -std::cos(r)) * speed * gSettings.gameSpeed;
}

// The AI operations (FindTarget to IsAimedAtTarget, Think) are in
// thing_ai.cpp.

void gameThing::Update() {
    if (dead) return;
    if (health <= 0 && !dying) {
        OnDying();
        dying = true;
    }
    if (dying) deathCounter += 1;
    // Deliberately not gated on `dying`: a deathDelay of 0 or less ends the
    // actor at its first update.
    if (deathCounter >= deathDelay) {
        OnDead();
        dead = true;
    }
    Think();
    Move(moveFlags);
    moveFlags = 0;
    Collide(body, gLevel.CellAt(body.position), true);
    body.position = body.nextPosition;
}

void gameThing::Move(uint32_t flags) {
    // Non-player actors face (-sin h, 0, -cos h), hence the negated headings.
    mathVector v;
    if (flags & kMoveForward) v += Direction(-angle);
    if (flags & kMoveBack) v += Direction(-angle - 180);
    if (flags & kMoveLeft) v += Direction(-angle - 90);
    if (flags & kMoveRight) v += Direction(90 - angle);
    body.nextPosition = body.position + v;
    facing = UnitDirection(-angle);
}

void gameThing::Reset() {
    body.position = body.nextPosition = startPosition;
    angle = startAngle;
    health = maxHealth;
    dying = dead = false;
    target = nullptr;
    targetSeen = false;
}

void gameThing::ChangeHealth(float d) {
    health += d;
    if (health > maxHealth) health = maxHealth;
}

void gameThing::ChangeArmour(float d) {
    armour += d;
    if (armour > maxArmour) armour = maxArmour;
    if (armour < 0) armour = 0;
}

mathVector gameThing::UnitDirection(float heading) {
    mathVector d = Direction(heading);
    const float length = d.Length();
    if (length > 0 && std::isfinite(length)) return d / length;
    const float r = heading * kDegToRad;
    return {std::sin(r), 0, -std::cos(r)};
}

void gameThing::TurnBy(float d) { angle = WrapAngle(angle + d); }
void gameThing::SetAngle(float a) { angle = WrapAngle(a); }

void gameThing::TurnTowards(float h) {
    float t = WrapAngle(h);
    // The speed has no limit (Speed 1e38): more than a whole turn a step
    // is more than the one wrap can bring back, and the heading would run
    // off to infinity. No playable speed comes near it.
    const float s = std::clamp(turnRate * gSettings.gameSpeed, -360.0f, 360.0f);
    if (angle < t)
        TurnBy(t - angle < 180 ? s : -s);
    else if (angle > t)
        TurnBy(angle - t < 180 ? -s : s);
}
