#include "actors/player.h"

#include <cmath>
#include <iterator>
#include <sstream>
#include <string>

#include "audio/sound.h"
#include "base/difficulty.h"
#include "base/settings.h"
#include "base/translation.h"
#include "weapons/bonus.h"
#include "actors/actor_collision.h"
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

// Every weapon has a slot of its own in the array.
static_assert([] {
    bool taken[gamePlayer::kSlots] = {};
    for (const WeaponNumbers& n : kWeaponTable) {
        if (n.slot < 0 || n.slot >= gamePlayer::kSlots || taken[n.slot]) return false;
        taken[n.slot] = true;
    }
    return true;
}());

void gamePlayer::RefillWeapons() {
    for (auto& w : weapons) w.reset();
    for (size_t t = 0; t < std::size(kWeaponTable); ++t)
        weapons[kWeaponTable[t].slot] = NewWeapon(static_cast<WeaponType>(t));
}

void gamePlayer::Step(const PlayerCommand& cmd) {
    TurnBy(cmd.mouseTurn);
    moveFlags = cmd.moveFlags;
    // A tap between two steps fires once; a dead player's hands are still.
    if ((cmd.fireHeld || cmd.firePressed) && !dead) moveFlags |= kMoveFire;
    if (cmd.turnLeft) TurnBy(-kArrowTurn);
    if (cmd.turnRight) TurnBy(kArrowTurn);
    if (cmd.slot >= 0) SelectSlot(cmd.slot);

    speed = running ? runSpeed : walkSpeed;
    Move(moveFlags);

    // The held weapon follows the hand: its muzzle is offset by
    // (sin a x 1.2, -1, -cos a x 1.2) with a = angle + 50 for the right hand.
    // With no weapon held the HUD says "---" and the rounds keep their value.
    const float a = hand == 0 ? angle + 50 : hand == 1 ? angle - 50 : 0;
    const mathVector offset(std::sin(a * kDegToRad) * 1.2f, -1, -std::cos(a * kDegToRad) * 1.2f);
    notices.weaponName = "---";
    if (weWeapon* w = WeaponAt(currentSlot); w && w->owned) {
        w->body.position = body.position + offset;
        w->Update();
        notices.rounds = w->Rounds();
        notices.magazines = w->Magazines();
        notices.weaponName = w->name;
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
    weWeapon* w = WeaponAt(currentSlot);
    if (!w || !w->owned) return;
    w->Draw();
    if (gSettings.feedback) w->DrawHeldFlash();
}

void gamePlayer::TryPickUp(weWeapon& w) {
    if (dead) return;  // the level is lost: nothing more to gather
    // The sum of the radii is compared with the squared distance as it is.
    const float r1 = body.radius, r2 = w.body.radius;
    if (DistanceSq(body.position, w.body.position) > r1 * r2 + r1 + r2) return;
    weWeapon* mine = WeaponAt(w.slot);
    if (!mine) return;
    if (!mine->initialised) SelectSlot(w.slot);
    mine->PickUp(w, *this);
}

namespace {

// The pick-up messages: 4 s at x 10, stacked, one and a half times the size.
void BonusMessage(PlayerNotices& notices, const std::string& text, float red, float green, float blue) {
    notices.AddMessage(text, 4000, 10, -1, 1.5f, 1.5f, red, green, blue);
}

// A float as a stream writes it by default: six significant digits, no
// trailing zeros (25 as "25", 12.5 as "12.5").
std::string FloatText(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

}  // namespace

void gamePlayer::TakeBonus(weBonus& b) {
    if (dead) return;  // a dead player is neither healed nor armoured
    if (!(DistanceSq(b.body.position, body.nextPosition) < body.radius * body.radius)) return;
    // The kind says what the pick-up is; the class is checked as well, so a
    // kind that does not match its object is ignored, not misread.
    if (b.kind == kBonusAmmo) {
        auto* ammo = dynamic_cast<weAmmo*>(&b);
        // WeaponAt is null for slots that hold no weapon and for any slot
        // outside the array: such a pick-up stays.
        weWeapon* w = ammo ? WeaponAt(ammo->weaponSlot) : nullptr;
        if (!w || !w->AddAmmo(ammo->amount)) return;
        gSound.Play(SoundId::PickupAmmo);
        BonusMessage(notices, TRF("Podniosles: %d Amunicji", ammo->amount), 0.5f, 0.5f, 0.5f);
        b.taken = true;
    } else if (b.kind == kBonusHealth) {
        auto* heal = dynamic_cast<weHealth*>(&b);
        if (!heal || health == maxHealth) return;
        gSound.Play(SoundId::PickupHealth);
        const float gain = heal->amount * CurrentDifficulty().healthGain;
        BonusMessage(notices, TRF("Podniosles: %s Zdrowia", FloatText(gain)), 1.0f, 0.3f, 0.3f);
        // Taken whatever the change adds below the cap.
        ChangeHealth(gain);
        b.taken = true;
    } else if (b.kind == kBonusArmour) {
        auto* armor = dynamic_cast<weArmor*>(&b);
        if (!armor || armour == maxArmour) return;
        gSound.Play(SoundId::PickupArmour);
        BonusMessage(notices, TRF("Podniosles: %s Pancerza", FloatText(armor->amount)), 1.0f, 0.3f, 0.3f);
        ChangeArmour(armor->amount);
        b.taken = true;
    }
}

void gamePlayer::Reset() {
    gameThing::Reset();
    RefillWeapons();
    notices.score = 0;
}

void gamePlayer::ChangeHealth(float d) {
    const bool wasDead = dead;
    if (d < 0) {
        if (!wasDead) gSound.Play(SoundId::PlayerHurt);
        notices.SetFlash(1, 0, 0, 0.25f);
        // Armour wears by 1.5 x the damage; the damage itself was already
        // reduced for armour by whoever dealt it.
        ChangeArmour(d * 1.5f);
    } else if (d > 0) {
        notices.SetFlash(1, 1, 0, 0.5f);
    }
    gameThing::ChangeHealth(d);
    if (health <= 0) dead = true;
    if (dead && !wasDead) gSound.Play(SoundId::PlayerDeath);
}
