// Weapons: a model with a small state machine that turns the owner's fire
// request into projectiles. A weapon either lies in the level (kept by the
// weapon list; it only turns until the player walks over it) or is one of
// the player's ten slots (unowned and uninitialised until the player picks
// up a weapon of its class).
//
// The owner, per step: PullTrigger while the fire key is held, then sets
// body.position to the muzzle point, then Update. Draw in the render pass.
// Each class's numbers are its row of weapon_table.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "actors/thing.h"
#include "weapons/weapon_table.h"

class GLModel;
class gamePlayer;
class weBullet;

class weWeapon : public Dummy {
public:
    virtual ~weWeapon() { Release(); }
    weWeapon(const weWeapon&) = delete;
    weWeapon& operator=(const weWeapon&) = delete;

    // --- virtual operations, in slot order ---
    // Sets the class's constants and loads its model; once per object.
    // Leaves owned, owner and hand alone.
    virtual void Init() {}
    // One step: the turn common to all, then (when owned) the class's own
    // firing and sway.
    virtual void Update() {}
    // Lying in the level, or held in view (eye space) when owned.
    virtual void Draw() {}
    // The owner's fire request for this step; latched only under the
    // class's condition.
    virtual void PullTrigger() {}
    // Forgets the shared model (never frees it).
    virtual void Release();

    // Called on the player's weapon of ground's slot: the first call makes
    // it owned (with its own Init rounds); later calls move over as many of
    // ground's rounds as fit.
    void PickUp(weWeapon& ground, gamePlayer& player);
    // Adds n rounds up to maxAmmo; false (and nothing changes) when not
    // initialised, full or unlimited.
    bool AddAmmo(int32_t n);

    // What the HUD shows: the rounds (-1 unlimited) and the magazines, which
    // no weapon has (-1).
    int32_t Rounds() const { return ammo; }
    int32_t Magazines() const { return -1; }

    // The class's row of the weapon table, known from construction on; the
    // fields below hold nothing of it until Init.
    const WeaponNumbers& numbers;
    mathBody body;
    float spinAngle = 0;     // degrees; the turn on the floor and the sway phase
    float swayX = 0, swayY = 0;
    int32_t slot = 0;        // 0..9, the same numbers as the level file's weapon types
    float damageMin = 0, damageMax = 1.0f;
    GLModel* model = nullptr;   // shared, null when the file did not load
    gameThing* owner = nullptr; // never owned by the weapon
    int32_t ammo = 0;        // -1 unlimited
    int32_t maxAmmo = 0;
    bool initialised = false;
    bool owned = false;
    int32_t hand = 0;        // 1 left, 2 centre, anything else right
    bool triggered = false;
    std::string name;
    // Steps left of the flash of the last shot (shown only).
    int32_t muzzleFlash = 0;

    // The flash at the muzzle of the weapon in hand, while it lasts.
    void DrawHeldFlash() const;

protected:
    // The shots of the player's weapons earn the hit mark.
    bool FiredByPlayer() const;
    explicit weWeapon(WeaponType type) : numbers(NumbersOf(type)) {}
    // Where shots start: the owner's position, or the weapon's own without one.
    mathVector ShotOrigin() const { return owner ? owner->body.position : body.position; }
    // The part of Update every class shares; false when the weapon lies in
    // the level and its step ends there.
    bool CommonUpdate();
    // Sets the table's numbers every Init sets and loads the model.
    void Setup();
    // The saw's and pistol's close sway, or everybody else's wide one.
    void Sway();
    // damageMin + r mod floor(damageMax - damageMin): a whole number.
    float RandomDamage() const;
    // Aims along the owner's direction at the wall CastRay finds from
    // `start` with the table's step and launches `b` from body.position at
    // the table's launch speed, owned by the owner, then hands it to the
    // projectile list.
    void LaunchAimed(weBullet* b, mathVector start, float damage);
    // Pushes the matrix (the caller pops it), loads identity and moves to
    // the hand's place at the table's depth.
    void PushHeld() const;
    // Pushes, places the lying weapon and draws list 0; pops.
    void DrawLying() const;
    void DrawList(unsigned n) const;
};

// Makes the player's (unowned, uninitialised) weapon of a type.
std::unique_ptr<weWeapon> NewWeapon(WeaponType type);

class weSaw : public weWeapon {
public:
    weSaw() : weWeapon(WeaponType::Saw) {}
    void Init() override;
    void Update() override;
    void Draw() override;
    void PullTrigger() override;

    float bladeAngle = 0, bladeSpeed = 0, bladeOffset = 0;
};

class wePistol : public weWeapon {
public:
    wePistol() : weWeapon(WeaponType::Pistol) {}
    void Init() override;
    void Update() override;
    void Draw() override;
    void PullTrigger() override;

    float fireDelay = 0;
    float timer = 0;
    bool recoiling = false;
};

// The weapons that fire once per cycle that cannot be cut short: a kick
// back by `kickAmplitude` in the first fifth, forward again in the rest.
// They differ only in their numbers, their projectile and how the rocket
// launcher's model is turned.
class weCycleWeapon : public weWeapon {
public:
    void Init() override;
    void Update() override;
    void Draw() override;
    void PullTrigger() override;

    float cycleTime = 0;
    float timer = 0;
    bool cycling = false;
    float kick = 0;
    float kickAmplitude = 0;

protected:
    explicit weCycleWeapon(WeaponType type) : weWeapon(type) {}
    virtual weBullet* NewShot() const = 0;
    virtual void DrawHeldModel() const { DrawList(0); }
};

class weMiniPhazer : public weCycleWeapon {
public:
    weMiniPhazer() : weCycleWeapon(WeaponType::MiniPhazer) {}

protected:
    weBullet* NewShot() const override;
};

class wePhazer : public weCycleWeapon {
public:
    wePhazer() : weCycleWeapon(WeaponType::Phazer) {}

protected:
    weBullet* NewShot() const override;
};

class weRocketLuncher : public weCycleWeapon {
public:
    weRocketLuncher() : weCycleWeapon(WeaponType::RocketLuncher) {}

protected:
    weBullet* NewShot() const override;
    void DrawHeldModel() const override;
};

class weMiniGun : public weWeapon {
public:
    weMiniGun() : weWeapon(WeaponType::MiniGun) {}
    void Init() override;
    void Update() override;
    void Draw() override;
    void PullTrigger() override;

    float fireInterval = 0;
    float barrelSpeed = 0, spinUp = 0, fireTimer = 0;
};

class weAtomBomb : public weWeapon {
public:
    weAtomBomb() : weWeapon(WeaponType::AtomBomb) {}
    void Init() override;
    void Update() override;
    void Draw() override;
    void PullTrigger() override;

    bool triggerHeld = false;
};
