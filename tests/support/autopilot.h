// A scripted player for play-through tests. It knows what a player at the
// keys knows (the map of the level, where the enemies stand and whether they
// are in sight) and acts only through the commands it returns, so the game
// it plays is a real one: the player, the weapons and the enemies do the rest.
#pragma once

#include <cstdint>
#include <vector>

#include "app/main_loop.h"
#include "base/math_vector.h"

class gameThing;

class Autopilot : public CommandSource {
public:
    // Walk along open cells to the centre of `cell`.
    void GoTo(uint32_t cell);
    // While fighting, an enemy in sight within `range` units is turned to and
    // fired at instead of walking on, with the weapon in `slot`, or with -1
    // the best weapon at hand that has rounds (as a player would choose).
    void Fight(float range, int32_t slot = -1);
    void StopFighting() { range = 0; }
    // With nowhere left to go and nothing in sight, walk toward the nearest
    // living enemy over the grid, as a player clearing a level would. The
    // way is planned anew each time the last one is walked.
    void Hunt(bool on = true) { hunting = on; }
    // The nearest enemy not dead nor dying, or null.
    static const gameThing* NearestEnemy();
    // Stand still and do nothing.
    void Idle() { route.clear(); }
    bool Arrived() const { return route.empty(); }
    // Take up the weapon in `slot` in the next step (as its digit key would).
    void Select(int32_t s) { pendingSlot = s; }
    // Turn on the spot until facing `heading` (the player's: 0 faces -z,
    // 90 faces +x); then hold the trigger for `fireSteps` steps, if any.
    void Face(float heading, int fireSteps = 0) {
        facing = heading;
        turning = true;
        triggerSteps = fireSteps;
    }
    // Done turning and firing.
    bool Still() const { return !turning && triggerSteps == 0; }
    // The enemy it last aimed at, or null.
    const gameThing* Aim() const { return aim; }
    // Steps in which it pulled the trigger.
    int shots = 0;

    PlayerCommand Next() override;

private:
    gameThing* EnemyInSight() const;
    // The slot to fight with now, or -1 to keep the one in hand.
    int32_t WeaponToFightWith() const;
    bool Armed() const;
    // A turn toward `heading`, no more than a person would turn in a step.
    static float TurnToward(float heading);

    std::vector<uint32_t> route;  // the cells still to reach, the next first
    int32_t pendingSlot = -1;
    bool turning = false;
    float facing = 0;
    int triggerSteps = 0;
    float range = 0;
    bool hunting = false;
    const gameThing* prey = nullptr;  // the enemy the hunt's way leads to
    int32_t slot = -1;
    bool slotTaken = false;
    bool fireWasHeld = false;
    gameThing* aim = nullptr;
};

// Whether a shot the player fires facing `target`, a body of `radius`,
// reaches it, whichever weapon fires it: the eye seeing it is not enough,
// since the shot leaves the muzzle beside the eye toward where the
// weapon's aiming ray stops, and both stop at the plane of a wall of the
// cell they are in, also past the wall's end.
bool ShotReaches(mathVector target, float radius);

// The cells from `from` to `to` through open sides (diagonal steps where
// no wall stands around the corner), round the cells static objects stand
// in, both ends included; empty when there is no way.
std::vector<uint32_t> FindRoute(uint32_t from, uint32_t to);
