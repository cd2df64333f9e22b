/*
 * Turns trigger pulls into projectiles, sounds and a held or lying model for each kind of weapon.
 * PullTrigger only latches a request; the next Update decides from timers and ammo whether it
 * fires, then hands the new projectile to gBulletList, which owns it from then on. Init must run
 * before a weapon is used, as it fills the working fields from the fixed table in numbers. Guns,
 * phazers and rockets share LaunchAimed, while the saw and the bomb build their projectiles
 * themselves. An unowned weapon just spins on the floor: Update stops after CommonUpdate and Draw
 * goes to DrawLying.
 */
#include "weapons/weapon.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "base/game_random.h"
#include "actors/player.h"
#include "base/settings.h"
#include "base/translation.h"
#include "audio/sound.h"
#include "res/gl_model.h"
#include "res/model_manager.h"
#include "effects/flash.h"
#include "weapons/bullet.h"
#include "weapons/bullet_list.h"
#include "world/collision.h"
#include "world/level.h"

namespace {

float Speed() { return gSettings.gameSpeed; }

// The pick-up messages: 4 s at x 10, stacked, one and a half times the size.
void PickUpMessage(gamePlayer& player, const std::string& text, float red, float green, float blue) {
    player.notices.AddMessage(text, 4000, 10, -1, 1.5f, 1.5f, red, green, blue);
}

// A minigun shot is a burst: this many rounds, this many times damageMin.
constexpr int32_t kRoundsPerBurst = 10;

// One round fewer; unlimited stays unlimited.
void UseRound(int32_t& ammo) {
    if (ammo != -1) --ammo;
}

}  // namespace

// ---------------------------------------------------------------- common

void weWeapon::Release() {
    // Drops just this weapon's pointer to the model; DrawList accepts the null and draws nothing.
    if (initialised) model = nullptr;
}

// Each kind's Init ends here, and the initialised flag set last turns later Init calls into
// no-ops. Without that guard a repeated Init would reset ammo to the starting rounds.
void weWeapon::Setup() {
    slot = numbers.slot;
    name = numbers.name;
    ammo = numbers.rounds;
    maxAmmo = numbers.maxRounds;
    damageMin = numbers.damageMin;
    damageMax = numbers.damageMax;
    model = gModelManager.Get(numbers.modelFile);
    initialised = true;
}

std::unique_ptr<weWeapon> NewWeapon(WeaponType type) {
    switch (type) {
    case WeaponType::Saw: return std::make_unique<weSaw>();
    case WeaponType::Pistol: return std::make_unique<wePistol>();
    case WeaponType::MiniPhazer: return std::make_unique<weMiniPhazer>();
    case WeaponType::MiniGun: return std::make_unique<weMiniGun>();
    case WeaponType::RocketLuncher: return std::make_unique<weRocketLuncher>();
    case WeaponType::Phazer: return std::make_unique<wePhazer>();
    case WeaponType::AtomBomb: return std::make_unique<weAtomBomb>();
    case WeaponType::Count: break;
    }
    // Reached for Count and for a value outside the enum, so a caller passing an unchecked number
    // must test for null.
    return nullptr;
}

// The result tells the caller whether to go on with the held weapon's logic. The flash counts
// whole updates whatever the game speed, while the spin follows it: at speed 1 a turn takes 720
// updates.
bool weWeapon::CommonUpdate() {
    if (muzzleFlash > 0) --muzzleFlash;
    spinAngle += 0.5f * Speed();
    if (spinAngle >= 360) spinAngle = 0;
    return owned;
}

void weWeapon::Sway() {
    // swayNear is a divisor, so a larger value sways less: 20 gives 0.05 either way. Zero selects
    // the fixed sway instead, which also keeps the division valid.
    if (const float k = numbers.swayNear; k != 0) {
        swayX = std::sin(spinAngle / 10) / k;
        swayY = std::cos(spinAngle / 10) / k;
    } else {
        swayX = std::sin(spinAngle / 20) / 10;
        swayY = std::cos(spinAngle / 10) / 20;
    }
}

// Settled at launch and copied into playerShot, because a projectile compares its owner by address
// and never reads through it.
bool weWeapon::FiredByPlayer() const { return owner && owner->kind == kKindPlayer; }

void weWeapon::DrawHeldFlash() const {
    if (muzzleFlash <= 0) return;
    PushHeld();
    // Every held model is 1 to 2.5 units long toward -z from the hand.
    DrawFlash(mathVector(swayX, swayY + 0.3f, -2.2f), 0.6f, 1.0f, 0.8f, 0.4f);
    glPopMatrix();
}

float weWeapon::RandomDamage() const {
    // The fraction of the range is dropped before the draw: 10 to 15.5 asks for Below(5), added to
    // 10.
    const int span = static_cast<int>(std::floor(damageMax - damageMin));
    return damageMin + static_cast<float>(gRandom.Below(span));
}

// Aims from start but shoots from the muzzle, so the shot meets the point that the ray along the
// facing found. With start at the origin, facing -z, a wall at z -10 and the muzzle at x 1, the
// direction is (-1, 0, -10) before normalising. Takes over b, which must not be used by the caller
// afterwards.
void weWeapon::LaunchAimed(weBullet* b, mathVector start, float damage) {
    const mathVector facing = owner ? owner->body.direction : body.direction;
    const mathVector aim = CastRay(start, facing, numbers.aimStep, gLevel);
    mathVector d = aim - body.position;
    // Aiming at the muzzle itself has no direction: shoot straight ahead.
    if (d.LengthSq() == 0) d = facing;
    // A zero facing would leave nothing to normalise, so that case passes through as it is.
    if (d.LengthSq() != 0) d.Normalize();
    // Init comes before damage and owner, the order projectiles expect, and Add comes last because
    // the list owns b from there.
    b->Init(body.position, d, numbers.launch);
    b->damage = damage;
    b->owner = owner;
    b->playerShot = FiredByPlayer();
    gBulletList.Add(b);
    muzzleFlash = kMuzzleFlashSteps;
}

// Called on the player's own weapon, with ground as the one lying in the level. The first pick-up
// makes this one owned and leaves ground's ammo alone; later ones only move rounds across.
void weWeapon::PickUp(weWeapon& ground, gamePlayer& player) {
    if (!owned) {
        hand = player.hand;
        owned = true;
        owner = &player;
        if (!initialised) Init();
        gSound.Play(SoundId::PickupWeapon);
        PickUpMessage(player, TRF("Podniosles: %s", Tr(ground.name)), 1.0f, 0.5f, 0.5f);
        return;
    }
    if (ground.ammo == -1) return;
    // Takes what fits and leaves the rest on the ground: with 95 of 100 held and 20 lying there, 5
    // move and 15 stay. When nothing fits there is no sound or message.
    const int32_t n = std::min(ground.ammo, maxAmmo - ammo);
    ammo += n;
    ground.ammo -= n;
    if (n != 0) {
        gSound.Play(SoundId::PickupAmmo);
        PickUpMessage(player, TRF("Podniosles %d amunicji.", n), 0.5f, 1.0f, 0.5f);
    }
}

// False means nothing was taken, so the caller can leave its ammo in place. A partial fit counts
// as taken: 95 plus 10 with a maximum of 100 gives 100 and true.
bool weWeapon::AddAmmo(int32_t n) {
    if (!initialised || ammo == maxAmmo || ammo == -1) return false;
    ammo = std::min(ammo + n, maxAmmo);
    return true;
}

void weWeapon::DrawList(unsigned n) const {
    if (model) model->DrawModel(n);
}

void weWeapon::DrawLying() const {
    glPushMatrix();
    glTranslatef(body.position.x, 0, body.position.z);
    glTranslatef(0, -3, 0);
    glRotatef(spinAngle, 0, 1, 0);
    DrawList(0);
    glPopMatrix();
}

// Leaves the matrix pushed, so each caller must end with glPopMatrix. Loading the identity drops
// the camera, which fixes the model to the view; hand 1 is left, 2 the middle and anything else
// right.
void weWeapon::PushHeld() const {
    glPushMatrix();
    glLoadIdentity();
    const float hx = hand == 1 ? -1.5f : hand == 2 ? 0.0f : 1.5f;
    glTranslatef(hx, -1.5f, numbers.heldDepth);
}

// ---------------------------------------------------------------- saw

void weSaw::Init() {
    if (initialised) return;
    bladeAngle = 0;
    bladeSpeed = 0.1f;
    bladeOffset = 0;
    Setup();
}

void weSaw::PullTrigger() {
    if (initialised) triggered = true;
}

void weSaw::Update() {
    if (!CommonUpdate()) return;
    if (triggered) {
        // Blade speed and offset change per update, not scaled by game speed. From 0.1 the blade
        // needs 50 updates to pass 20, and on release it slows to about 0.3 rather than stopping.
        if (bladeSpeed < 20) bladeSpeed += 0.4f;
        if (bladeOffset > -1) bladeOffset -= 0.2f;
        swayX = swayY = 0;
        const mathBody& from = owner ? owner->body : body;
        gSound.Loop(numbers.shot, this);
        // A saw strike lives one step, so a fresh one is made in every update with the trigger
        // held. It starts at the owner's body without an aiming ray or muzzle flash.
        auto* b = new weBullSaw();
        b->Init(from.nextPosition, from.direction, numbers.launch);
        b->damage = numbers.shotDamage;
        b->owner = owner;
        b->playerShot = FiredByPlayer();
        gBulletList.Add(b);
        triggered = false;
    } else {
        if (bladeSpeed > 0.3f) bladeSpeed -= 0.1f;
        if (bladeOffset < 0) bladeOffset += 0.05f;
        Sway();
    }
    bladeAngle += Speed() * bladeSpeed;
    if (bladeAngle >= 360) bladeAngle = 0;
}

void weSaw::Draw() {
    if (!owned) return DrawLying();
    PushHeld();
    glTranslatef(swayX, swayY, Speed() * bladeOffset);
    DrawList(1);
    // The blade is moved out before it is rotated, so it turns about its own centre and not about
    // the hand.
    glTranslatef(0, 0, -2);
    glRotatef(bladeAngle, 0, 1, 0);
    DrawList(2);
    glPopMatrix();
}

// ---------------------------------------------------------------- pistol

void wePistol::Init() {
    if (initialised) return;
    fireDelay = numbers.refire;
    timer = 0;
    recoiling = false;
    Setup();
}

void wePistol::PullTrigger() {
    if (!recoiling && (ammo > 0 || ammo == -1)) triggered = true;
}

void wePistol::Update() {
    if (!CommonUpdate()) return;
    if (recoiling) {
        // The recoil step counts towards the delay although pulls are refused during it. At speed
        // 1 with a delay of 3, a held trigger fires every third update.
        timer += Speed();
        recoiling = false;
        Sway();
    } else if (triggered) {
        // Time held counts towards the next shot even across a release.
        timer += Speed();
        if (timer >= fireDelay) {
            timer = 0;
            UseRound(ammo);
            recoiling = true;
            gSound.Play(numbers.shot);
            const mathVector start = owner ? owner->body.nextPosition : body.position;
            LaunchAimed(new weBullet(), start, damageMin);
        }
        triggered = false;
        swayX = swayY = 0;
    } else {
        Sway();
    }
}

void wePistol::Draw() {
    if (!owned) return DrawLying();
    PushHeld();
    glTranslatef(swayX, swayY, 0);
    DrawList(0);
    glPopMatrix();
}

// ------------------------------------------- mini phazer, phazer, rocket launcher

void weCycleWeapon::Init() {
    if (initialised) return;
    cycleTime = numbers.refire;
    timer = 0;
    cycling = false;
    kick = 0;
    kickAmplitude = numbers.kick;
    Setup();
}

void weCycleWeapon::PullTrigger() {
    if (ammo != 0 && !cycling) triggered = true;
}

void weCycleWeapon::Update() {
    if (!CommonUpdate()) return;
    Sway();
    if (!triggered) return;
    // The first update after a pull fires at once; the following ones only run the cycle, since
    // triggered stays set until it ends.
    if (!cycling) {
        swayX = swayY = 0;
        gSound.Play(numbers.shot);
        LaunchAimed(NewShot(), ShotOrigin(), RandomDamage());
        UseRound(ammo);
        cycling = true;
        return;
    }
    // The trigger stays latched for the whole cycle: releasing the key
    // does not end it and pulling again does not start another.
    timer += Speed();
    // The kick builds during the first fifth of the cycle and falls over the rest. Steps seldom
    // land exactly on these bounds, so kick is set to 0 at the end instead of trusting the sums to
    // cancel.
    const float kickTime = 0.2f * cycleTime;
    if (timer < kickTime) {
        kick += Speed() * kickAmplitude / kickTime;
    } else {
        kick -= Speed() * kickAmplitude / (0.8f * cycleTime);
        if (timer >= cycleTime) {
            triggered = false;
            kick = 0;
            cycling = false;
            timer = 0;
        }
    }
}

void weCycleWeapon::Draw() {
    if (!owned) return DrawLying();
    PushHeld();
    if (cycling) glTranslatef(0, 0, kick);
    glTranslatef(swayX, swayY, 0);
    DrawHeldModel();
    glPopMatrix();
}

weBullet* weMiniPhazer::NewShot() const { return new weBullRay(); }
weBullet* wePhazer::NewShot() const { return new weBullRay(); }
weBullet* weRocketLuncher::NewShot() const { return new weBullRocket(); }

void weRocketLuncher::DrawHeldModel() const {
    // The model points backwards.
    glRotatef(180, 0, 1, 0);
    DrawList(0);
}

// ---------------------------------------------------------------- minigun

void weMiniGun::Init() {
    if (initialised) return;
    fireInterval = numbers.refire;
    barrelSpeed = spinUp = fireTimer = 0;
    Setup();
}

void weMiniGun::PullTrigger() {
    // A last shot may have left fewer than no rounds; -1 is unlimited.
    if (ammo < 0 && ammo != -1) ammo = 0;
    if (ammo != 0) triggered = true;
}

void weMiniGun::Update() {
    if (!CommonUpdate()) return;
    // At speed 1 the spin-up takes about 28 updates and the barrels 15, so the spin-up decides
    // when firing can start.
    const float spinStep = Speed() * (1.0f / 28.0f);
    if (triggered) {
        if (barrelSpeed < 15) barrelSpeed += Speed();
        else barrelSpeed = 15;
        // Fires only once the barrels run at full speed and the spin-up is
        // complete (compared exactly: both are set to their limits above).
        if (spinUp == 1 && barrelSpeed == 15) fireTimer += Speed();
        if (fireTimer >= fireInterval) {
            fireTimer = 0;
            swayX = swayY = 0;
            auto* b = new weBullet();
            // One unseen bullet stands for the whole burst and carries the damage of all its
            // rounds.
            b->visible = false;
            const mathVector start = ShotOrigin();
            LaunchAimed(b, start, kRoundsPerBurst * damageMin);
            ammo -= kRoundsPerBurst;
        }
        // The rattle lasts while it is firing, also at a game speed that
        // leaves steps between shots.
        if (spinUp == 1 && barrelSpeed == 15) gSound.Loop(numbers.shot, this);
        if (spinUp < 1) spinUp += spinStep;
        else spinUp = 1;
        // Cleared in every update, so the trigger must be pulled again each step to keep the
        // barrels turning.
        triggered = false;
    } else {
        Sway();
        if (barrelSpeed > 0) barrelSpeed -= Speed();
        else barrelSpeed = 0;
        if (spinUp > 0) spinUp -= spinStep;
        else spinUp = 0;
    }
    // The barrels whine as loud as they turn fast, up and down again.
    if (barrelSpeed > 0) gSound.Loop(SoundId::MiniGunSpin, this, barrelSpeed / 15);
}

void weMiniGun::Draw() {
    if (!owned) return DrawLying();
    PushHeld();
    glTranslatef(swayX, swayY, spinUp);
    DrawList(1);
    glRotatef(barrelSpeed * spinAngle, 0, 0, 1);
    DrawList(2);
    glPopMatrix();
}

// ---------------------------------------------------------------- atom bomb

void weAtomBomb::Init() {
    if (initialised) return;
    triggerHeld = false;
    Setup();
}

void weAtomBomb::PullTrigger() {
    if (ammo != 0) triggered = true;
}

void weAtomBomb::Update() {
    if (!CommonUpdate()) return;
    Sway();
    if (!triggered) {
        // Only an update without a pull re-arms the bomb, so a key held down places one and no
        // more.
        triggerHeld = false;
        return;
    }
    triggered = false;
    // One bomb per pull: the fire key must be let go before the next.
    if (triggerHeld || ammo == 0) return;
    const mathBody& from = owner ? owner->body : body;
    auto* b = new weBullBomb();
    b->Init(from.nextPosition, from.direction, numbers.launch);
    // The owner stays null, so the bomb has nobody to spare; playerShot alone records who placed
    // it.
    b->damage = numbers.shotDamage;
    b->playerShot = FiredByPlayer();
    gBulletList.Add(b);
    gSound.Play(numbers.shot);
    UseRound(ammo);
    triggerHeld = true;
}

void weAtomBomb::Draw() {
    if (!owned) return DrawLying();
    // The hand looks empty from the placing until the key is let go, and stays so once the bombs
    // run out.
    if (triggerHeld || ammo == 0) return;
    PushHeld();
    glTranslatef(swayX, swayY, 0);
    DrawList(0);
    glPopMatrix();
}
