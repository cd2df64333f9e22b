// The seven weapons' numbers, one row each: what Init gives a weapon and
// the constants its firing reads. The classes in weapon.h keep only how
// each one fires, updates and draws, so tuning a weapon is an edit of one
// row here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "audio/sound.h"
#include "base/translation.h"

// The rows of the table, in slot order.
enum class WeaponType : uint8_t { Saw, Pistol, MiniPhazer, MiniGun, RocketLuncher, Phazer, AtomBomb, Count };

struct WeaponNumbers {
    int32_t slot;           // in the player's array: the level file's weapon types
    const char* name;       // for the HUD and the pick-up messages (translated there)
    const char* modelFile;
    int32_t rounds;         // ammo at Init; -1 unlimited
    int32_t maxRounds;      // -1 for the saw, which counts none
    float damageMin, damageMax;
    // The damage of every shot of the two weapons that do not draw it from
    // the range (saw and NUKE); 0 for the others.
    float shotDamage;
    // The value weBullet::Init gets: the projectile's speed, or the NUKE's fuse.
    float launch;
    // CastRay's step when aiming; 0 for the saw and the NUKE, which do not aim.
    float aimStep;
    // Steps from shot to shot: the pistol's fireDelay, the length of a
    // phazer's or rocket launcher's cycle, the minigun's fireInterval.
    float refire;
    float kick;             // how far a cycle weapon kicks back
    float heldDepth;        // eye-space z where the held weapon is drawn
    // The divisor of the close sway (saw and pistol); 0 for the wide sway.
    float swayNear;
    SoundId shot;           // a shot (held down: the saw's and minigun's loop)
};

inline constexpr WeaponNumbers kWeaponTable[] = {
    // slot, name, model file,
    //   rounds, max, damage min and max, shot damage, launch, aim step, refire, kick, depth, sway, sound
    {0, N_("SAW"), "Data/saw-model.glm",
     -1, -1, 0, 1.0f, 0.5f, 0, 0, 0, 0, -5, 20, SoundId::SawShot},
    {1, N_("Pistol"), "Data/pistol-model.glm",
     50, 999, 2, 1.0f, 0, 4.0f, 2.0f, 30, 0, -5, 15, SoundId::PistolShot},
    {3, N_("MiniPhazer"), "Data/miniphazer-model.glm",
     20, 500, 40, 60, 0, 0, 0.5f, 60, 1, -4.5f, 0, SoundId::MiniPhazerShot},
    {4, N_("MiniGun"), "Data/minigun-model.glm",
     1000, 6000, 0.5f, 1.0f, 0, 4.0f, 6.0f, 1.0f, 0, -3.5f, 0, SoundId::MiniGunShot},
    {5, N_("Wyrzutnia Rakiet"), "Data/rocketlun-model.glm",
     20, 100, 5, 15, 0, 0.5f, 0.5f, 120, 2, -3.5f, 0, SoundId::RocketShot},
    {7, N_("Phazer"), "Data/phazer-model.glm",
     5, 50, 80, 120, 0, 0, 0.5f, 60, 2, -3.5f, 0, SoundId::PhazerShot},
    {9, N_("NUKE"), "Data/atombomb-model.glm",
     1, 99, 0, 1.0f, 10, 300, 0, 0, 0, -3.5f, 0, SoundId::NukeShot},
};
static_assert(std::size(kWeaponTable) == static_cast<size_t>(WeaponType::Count), "one row per weapon type");

constexpr const WeaponNumbers& NumbersOf(WeaponType t) { return kWeaponTable[static_cast<size_t>(t)]; }

// Slot numbers of the classes.
constexpr int32_t kSlotSaw = NumbersOf(WeaponType::Saw).slot;
constexpr int32_t kSlotPistol = NumbersOf(WeaponType::Pistol).slot;
constexpr int32_t kSlotMiniPhazer = NumbersOf(WeaponType::MiniPhazer).slot;
constexpr int32_t kSlotMiniGun = NumbersOf(WeaponType::MiniGun).slot;
constexpr int32_t kSlotRocketLuncher = NumbersOf(WeaponType::RocketLuncher).slot;
constexpr int32_t kSlotPhazer = NumbersOf(WeaponType::Phazer).slot;
constexpr int32_t kSlotAtomBomb = NumbersOf(WeaponType::AtomBomb).slot;
