// The actor family: gameThing, the base of the player, enemies and static
// objects, each carrying a collision body (world/body.h). Only what an actor
// kind (or a test's stand-in) really does differently is virtual: the step,
// drawing, the death hooks, moving, reset, healing, firing and the enemy's
// name. The rest, the AI included, is one plain body for all; the base
// Update is what runs the AI, so only actors that keep it think.
#pragma once

#include <cstdint>
#include <string>

#include "base/math_vector.h"
#include "world/body.h"

class GLModel;

// Empty root shared by actors, weapons, projectiles and pick-ups.
class Dummy {};

// Headings are degrees. sin/cos take the heading times this (pi/180 rounded
// to single precision), so every actor turns by exactly the same factor.
constexpr float kDegToRad = 0.01745329238474369f;

// Actor kinds.
constexpr int32_t kKindPlayer = 0;
constexpr int32_t kKindEnemy = 1;
constexpr int32_t kKindOther = 2;

// moveFlags bits.
constexpr uint32_t kMoveForward = 1, kMoveBack = 2, kMoveRight = 4, kMoveLeft = 8, kMoveFire = 16;

class gameThing : public Dummy {
public:
    gameThing();
    // Virtual although the actor list only ever sees gameThing pointers:
    // it owns and destroys enemies and static objects through them.
    virtual ~gameThing() = default;

    // --- virtual operations ---
    // One step of a non-player actor: dying and death, think, move, collide.
    virtual void Update();
    virtual void Draw() {}
    virtual void OnDying() {}
    virtual void OnDead() {}
    // Proposes nextPosition from the move bits (non-player heading rule).
    virtual void Move(uint32_t flags);
    // Back to the start position and heading, health full, alive, no target.
    virtual void Reset();
    // health += d capped at maxHealth; no lower bound.
    virtual void ChangeHealth(float d);
    virtual void FireAt(mathVector) {}
    // The enemy's name for the goal lookup; actors without one return "".
    virtual std::string EnemyName() const { return ""; }

    // --- the AI (thing_ai.cpp) ---
    // Only the base Update calls Think, so the AI runs for enemies; the
    // player and static objects never think.
    void Think();
    // Sets `target` to the player; true when nothing blocks the sight line.
    bool FindTarget();
    // Centre of a random open neighbour of the actor's cell; (0, 0, 0) off
    // the grid or in a cell closed on all four sides.
    mathVector RandomNeighbourPoint();
    void NewWanderGoal();
    // Turns toward targetPoint and walks once facing it within a degree.
    void GoToTargetPoint();
    // Fires at targetPoint when aimed at the target, else turns toward it.
    void Attack();
    // Heading within 3 degrees of the target (not wrapped across 0/360).
    bool IsAimedAtTarget();

    // --- plain operations ---
    // (sin h, 0, -cos h) x speed x game speed.
    mathVector Direction(float heading);
    void SetHealth(float v) { health = v; }
    // armour += d, capped at maxArmour, then floored at 0.
    void ChangeArmour(float d);
    void SetArmour(float v) { armour = v; }
    void TurnBy(float d);
    void SetAngle(float a);
    void SetStartAngle(float a) { startAngle = a; }
    void SetStartPosition(mathVector p) { startPosition = p; }
    // Turns one whole step of turnRate x game speed the short way toward h.
    void TurnTowards(float h);
    // Direction(heading) normalised: the unit facing kept by Move. When
    // speed x game speed is 0 (the console sets any speed) there is nothing
    // to normalise, and the plain heading vector stands in for 0/0.
    mathVector UnitDirection(float heading);

    float GetHealth() const { return health; }
    float GetArmour() const { return armour; }
    int32_t GetKind() const { return kind; }
    bool IsDead() const { return dead; }

    mathBody body;
    float health = 100;
    float maxHealth = 100;
    float armour = 0;
    float maxArmour = 0;
    float angle = 180;
    float startAngle = 180;
    float speed = 0.1f;
    float turnRate = 1.0f;
    float deathDelay = 60;
    float deathCounter = 0;
    bool dead = false;
    bool dying = false;
    bool targetSeen = false;
    uint32_t behaviour = 0x20;
    int32_t aiState = 0;
    uint32_t moveFlags = 0;
    int32_t kind = kKindOther;
    GLModel* model = nullptr;
    mathVector facing;
    mathVector startPosition;
    mathVector targetPoint;
    gameThing* target = nullptr;

    // What the player sees of the fight, never read by the game: steps
    // left of the tint of a hit and of the flash of a shot, and where the
    // shot left from, relative to the body.
    int32_t hurtTint = 0;
    int32_t muzzleFlash = 0;
    mathVector muzzleOffset;
    void FadeFeedback() {
        if (hurtTint > 0) --hurtTint;
        if (muzzleFlash > 0) --muzzleFlash;
    }
};

// How many steps a hit actor shows its tint.
constexpr int32_t kHurtTintSteps = 10;
