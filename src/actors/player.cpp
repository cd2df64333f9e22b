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
    for (auto& w : weapons) w.reset();
    weapons[kSlotSaw] = std::make_unique<weSaw>();
    weapons[kSlotPistol] = std::make_unique<wePistol>();
    weapons[kSlotMiniPhazer] = std::make_unique<weMiniPhazer>();
    weapons[kSlotMiniGun] = std::make_unique<weMiniGun>();
    weapons[kSlotRocketLuncher] = std::make_unique<weRocketLuncher>();
    weapons[kSlotPhazer] = std::make_unique<wePhazer>();
    weapons[kSlotAtomBomb] = std::make_unique<weAtomBomb>();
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

    // The held weapon follows the hand: its muzzle is offset by
    // (sin a x 1.2, -1, -cos a x 1.2) with a = angle + 50 for the right hand.
    // With no weapon held the HUD says "---" and the rounds keep their value.
    const float a = gGUI.weaponHand == 0 ? angle + 50 : gGUI.weaponHand == 1 ? angle - 50 : 0;
    const mathVector offset(std::sin(a * kDegToRad) * 1.2f, -1, -std::cos(a * kDegToRad) * 1.2f);
    gGUI.hudWeaponName = "---";
    if (weWeapon* w = WeaponAt(currentSlot); w && w->owned) {
        w->body.position = body.position + offset;
        w->Update();
        gGUI.hudRounds = w->Rounds();
        gGUI.hudMagazines = w->Magazines();
        gGUI.hudWeaponName = w->name;
    }

    Collide(body, gLevel.CellAt(body.position), true);
    body.position = body.nextPosition;
}

void gamePlayer::Move(uint32_t flags) {
    mathVector v;
    if (flags & kMoveForward) v += Direction(angle);
    if (flags & kMoveBack) v += Direction(angle - 180);
    if (flags & kMoveLeft) v += Direction(angle - 90);
    if (flags & kMoveRight) v += Direction(angle + 90);
    // The weapon refuses the pull itself when it is not held.
    if (flags & kMoveFire)
        if (weWeapon* w = WeaponAt(currentSlot)) w->PullTrigger();
    body.nextPosition = body.position + v;
    body.direction = UnitDirection(angle);
}

void gamePlayer::Draw() {
    if (weWeapon* w = WeaponAt(currentSlot); w && w->owned) w->Draw();
}

void gamePlayer::TryPickUp(weWeapon& w) {
    // The sum of the radii is compared with the squared distance as it is.
    const float r1 = body.radius, r2 = w.body.radius;
    if (DistanceSq(body.position, w.body.position) > r1 * r2 + r1 + r2) return;
    weWeapon* mine = WeaponAt(w.slot);
    if (!mine) return;
    if (!mine->initialised) SelectSlot(w.slot);
    mine->PickUp(w, *this);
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
