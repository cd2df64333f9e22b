// The projectiles in flight. The list owns them and destroys them when they
// are dead. It is not emptied by a level load: what flies carries over.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "weapons/bullet.h"
#include "weapons/bullet_index.h"

struct mathBody;

class BulletList {
public:
    // Takes ownership; null is ignored.
    void Add(weBullet* bullet);
    // The damage all projectiles do to `target` in this step (before the
    // caller applies it as minus a health change). Walks from the last to
    // the first; a projectile that is dead after its hit test is destroyed
    // at once, so it reaches no later target. Only the projectiles that can
    // reach the target are asked (BulletIndex); the result is the full
    // walk's. Nothing but the list itself may move a projectile in the list
    // between two UpdateAll calls.
    float DamageTo(const mathBody* target, float armour);
    // Whether the last DamageTo counted damage from a shot of the player
    // (for its hit mark; the game never reads it).
    bool lastStrikeByPlayer = false;
    // One step of every projectile, from the last to the first; the dead are
    // destroyed. Projectiles added during the walk (explosions) wait for the
    // next step.
    void UpdateAll();
    // Every visible projectile in list order, and again mirrored below the
    // floor when reflections are on.
    void DrawAll();
    // Destroys every projectile (for an engine started again in the same
    // process; the game itself never empties the list).
    void Clear();

    // The live projectiles (the gaps the hit tests left are closed first).
    size_t Size();
    weBullet* operator[](size_t i);

private:
    void DrawVisible();
    // Drops the entries the walk destroyed, keeping the order.
    void Compact();
    std::vector<std::unique_ptr<weBullet>> bullets;
    BulletIndex index;
    bool holes = false;  // entries the hit tests destroyed, not yet dropped
    std::vector<uint32_t> candidates;  // kept to spare an allocation per query
};

extern BulletList& gBulletList;  // the play's (gPlay.bullets)
