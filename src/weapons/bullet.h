// Projectiles: everything a weapon or an enemy sends out to do damage. The
// plain bullet is weBullet itself; rays, rockets, explosions, saw strikes and
// bombs override its operations in place (the slot order below is fixed).
//
// Life of a projectile: construct, Init, then set damage and owner (an
// explosion's maxRadius before Init), then BulletList::Add, which owns it.
// In every step the actor update asks the list for the damage each actor
// takes (Hit), then the list steps every projectile (Update). A projectile
// sets `dead` and the list destroys it at its next pass. Projectiles create
// effects and hand them to the effect list; they never keep them.
#pragma once

#include "actors/thing.h"
#include "base/math_vector.h"
#include "weapons/bullet_index.h"

class GLModel;

// The share of a strike that armour lets through: armour 100 halves it.
float ArmourFactor(float armour);

class weBullet : public Dummy {
public:
    weBullet();
    virtual ~weBullet() = default;

    // --- virtual operations, in slot order ---
    // Launch from `origin` along the unit `direction`; `param` is the speed
    // here (a growth or a fuse for other kinds).
    virtual void Init(mathVector origin, mathVector direction, float param);
    // One step of motion or ageing; a wall strike or leaving the grid ends
    // the bullet in the same step.
    virtual void Update();
    // The damage this projectile does to `target` in this step, after
    // armour; 0 for none, for no target and for the owner's own body.
    virtual float Hit(const mathBody* target, float armour);
    virtual void Draw();
    // Ends it with its closing effect; the list removes it next.
    virtual void Die();
    // Where Hit can strike in this step (the damage query narrows its walk
    // with it): the segment's box for a bullet, a ray or a rocket.
    virtual Reach ReachOf(ReachBox& box) const;

    // True when `target` is no body or the launching actor's own.
    bool IsOwnOrNone(const mathBody* target) const;

    // position is the tail and nextPosition the head of the segment covered
    // in this step; radius is the size against walls.
    mathBody body;
    mathVector velocity;        // per step, before the speed factor
    bool hit = false;           // struck a wall, an actor or left the grid
    float damage = 0;           // one strike before armour
    gameThing* owner = nullptr; // compared by address only, never followed
    // Fired by the player, blasts of its rockets and bombs included: its
    // hits earn the hit mark. Shown only; the game never reads it.
    bool playerShot = false;
    bool dead = false;
    bool visible = true;
};

// The phazers' beam: strikes along its whole length in the step it is made
// and damages every target on it.
class weBullRay : public weBullet {
public:
    void Init(mathVector origin, mathVector direction, float ignored) override;
    void Update() override;
    float Hit(const mathBody* target, float armour) override;
    void Draw() override {}
};

// Flies like a bullet, trails smoke, and leaves an explosion. Lights GL
// light 0 while it flies (the first rocket to end turns it off for all).
class weBullRocket : public weBullet {
public:
    void Init(mathVector origin, mathVector direction, float speed) override;
    void Update() override;
    void Draw() override;
    void Die() override;

    GLModel* model = nullptr;  // null when the model file did not load
    float heading = 0;
    float smokeTimer = 0;
};

// A sphere growing by `growth` a step (not scaled by the speed factor) that
// damages everything it reaches in every step until it is 0.8 of maxRadius.
// Lights GL light 1 while it lives.
class weBullExplode : public weBullet {
public:
    // origin, ignored direction, growth per step. maxRadius must be set first.
    void Init(mathVector origin, mathVector ignored, float growth) override;
    void Update() override;
    float Hit(const mathBody* target, float armour) override;
    void Draw() override {}
    Reach ReachOf(ReachBox& box) const override;

    float blastRadius = 0;
    float growth = 0;
    float maxRadius = 0;
    int32_t steps = 0;  // updates since Init
};

// The saw's strike: lives one step and damages only the first target within
// 5 units of the owner's point (the list destroys it on that hit).
class weBullSaw : public weBullet {
public:
    void Init(mathVector origin, mathVector direction, float speed) override;
    void Update() override;
    float Hit(const mathBody* target, float armour) override;
    Reach ReachOf(ReachBox& box) const override;
};

// Lies still (never tested against walls) until its fuse of steps runs out,
// then leaves a large explosion that spares nobody, not even whoever placed it.
class weBullBomb : public weBullet {
public:
    void Init(mathVector origin, mathVector ignored, float fuse) override;
    void Update() override;
    float Hit(const mathBody*, float) override { return 0; }
    void Draw() override;
    Reach ReachOf(ReachBox&) const override { return Reach::Nowhere; }

    float fuse = 0;
    float fuseTimer = 0;
    GLModel* model = nullptr;  // null when the model file did not load
};

// The rocket's explosion: damage / 10 of the rocket's, radius 15, growth 0.4.
constexpr float kRocketBlastRadius = 15.0f;
constexpr float kRocketBlastGrowth = 0.4f;
// The bomb's explosion: the bomb's damage, radius 60, growth 0.5.
constexpr float kBombBlastRadius = 60.0f;
constexpr float kBombBlastGrowth = 0.5f;
