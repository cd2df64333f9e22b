// The player: the one actor the user steers. A separate global, never in
// the actor list. It walks along Direction(angle), so heading 0 looks along
// -z and 90 along +x (other actors mirror this).
#pragma once

#include <cstdint>
#include <memory>

#include "actors/player_command.h"
#include "actors/player_notices.h"
#include "actors/thing.h"
#include "weapons/weapon.h"

class weBonus;

class gamePlayer : public gameThing {
public:
    static constexpr int kSlots = 10;

    gamePlayer();

    // One update step steered by `cmd`: turn (mouse, then arrows), choose
    // the slot, move, and collide with the level. A dead player still turns
    // and walks but does not fire.
    void Step(const PlayerCommand& cmd);
    void SelectSlot(int32_t n) { currentSlot = n; }
    // The weapon of slot n, or null (slots 2, 6 and 8, and any n out of range).
    weWeapon* WeaponAt(int32_t n) const { return n >= 0 && n < kSlots ? weapons[n].get() : nullptr; }
    // Picks up a weapon lying in the level when it is within reach: the
    // squared distance against r1 x r2 + r1 + r2 (15 for two radii of 3).
    // A weapon of a class not held yet also becomes the current one. A dead
    // player picks up nothing (here and in TakeBonus).
    void TryPickUp(weWeapon& w);
    // Takes a pick-up whose position is strictly within the body's radius
    // of nextPosition, when it can do something: rounds the weapon of its
    // slot accepts (AddAmmo), health below the maximum, armour below the
    // maximum. A taken pick-up announces itself and is marked `taken`;
    // anything else leaves it to be tried again next step.
    void TakeBonus(weBonus& b);

    void Move(uint32_t flags) override;
    void Draw() override;
    void Reset() override;
    void ChangeHealth(float d) override;
    // Health and armour as the status bar shows them: as of the end of a
    // whole step, after the step's damage and pick-ups.
    void RecordStatus() {
        notices.health = health;
        notices.armour = armour;
    }

    bool running = true;
    float walkSpeed = 0.1f;
    float runSpeed = 0.4f;
    int32_t currentSlot = 7;
    int32_t hand = 0;
    // The weapon of each slot: saw 0, pistol 1, mini phazer 3, minigun 4,
    // rocket launcher 5, phazer 7, atom bomb 9, each unowned and
    // uninitialised until picked up. Owned here, so assigning a new player
    // destroys the old set.
    std::unique_ptr<weWeapon> weapons[kSlots];
    PlayerNotices notices;

private:
    void RefillWeapons();
};

// Turn per step of the arrow keys, degrees; not scaled by the game speed.
constexpr float kArrowTurn = 1.5f;

extern gamePlayer& gPlayer;  // the play's (gPlay.player)
