#include "actors/player.h"

#include <cmath>

#include "ui/gui.h"
#include "world/collision.h"
#include "world/level.h"

gamePlayer::gamePlayer() {
    angle = 0;
    body.position = {5, 0, -5};
    body.radius = 3.0f;
    maxArmour = 150;
    behaviour = 0;
    kind = kKindPlayer;
    RefillWeapons();
}

void gamePlayer::RefillWeapons() {
    // Destroy the old set and create saw, pistol, mini phazer, minigun,
    // rocket launcher, phazer and atom bomb (slots 0 1 3 4 5 7 9), none held.
    // The weapon classes do not exist yet: the slots stay empty.
}

void gamePlayer::Step(const PlayerCommand& cmd) {
    TurnBy(cmd.mouseTurn);
    moveFlags = cmd.moveFlags;
    if (cmd.fireHeld) moveFlags |= kMoveFire;
    if (cmd.turnLeft) TurnBy(-kArrowTurn);
    if (cmd.turnRight) TurnBy(kArrowTurn);
    if (cmd.slot >= 0) SelectSlot(cmd.slot);

    speed = running ? runSpeed : walkSpeed;
    Move(moveFlags);

    // The held weapon follows the hand: offset (sin a x 1.2, -1, -cos a x 1.2)
    // with a = angle + 50 for the right hand. Its placing, update and HUD
    // counters come with the weapons; with no weapon held the HUD says "---".
    gGUI.hudWeaponName = "---";

    Collide(body, gLevel.CellAt(body.position), true);
    body.position = body.nextPosition;
}

void gamePlayer::Move(uint32_t flags) {
    mathVector v;
    if (flags & kMoveForward) v += Direction(angle);
    if (flags & kMoveBack) v += Direction(angle - 180);
    if (flags & kMoveLeft) v += Direction(angle - 90);
    if (flags & kMoveRight) v += Direction(angle + 90);
    // Fire (16) pulls the trigger of the current slot's weapon; with the
    // slots empty there is nothing to fire.
    body.nextPosition = body.position + v;
    body.direction = UnitDirection(angle);
}

void gamePlayer::Draw() {
    // Draws the held weapon of currentSlot in view; no slot holds one yet.
}

void gamePlayer::Reset() {
    gameThing::Reset();
    RefillWeapons();
    gGUI.score = 0;
}

void gamePlayer::ChangeHealth(float d) {
    if (d < 0) {
        gGUI.SetFlash(1, 0, 0, 0.25f);
        // Armour wears by 1.5 x the damage; the damage itself was already
        // reduced for armour by whoever dealt it.
        ChangeArmour(d * 1.5f);
    } else if (d > 0) {
        gGUI.SetFlash(1, 1, 0, 0.5f);
    }
    gameThing::ChangeHealth(d);
    if (health <= 0) dead = true;
}
