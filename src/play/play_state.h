// One play of a level: the player, the level and everything in it, the
// dice, and how the play ends. The game has one (gPlay); the subsystems
// reach its parts by their own global names (gPlayer, gActorList, gLevel,
// ...), bound to these members, so that nothing below the play needs to
// know it.
#pragma once

#include <string>

#include "actors/actor_list.h"
#include "actors/player.h"
#include "base/game_random.h"
#include "effects/effect_list.h"
#include "play/level_spawn.h"
#include "play/outcome.h"
#include "weapons/bonus_list.h"
#include "weapons/bullet_list.h"
#include "weapons/weapon_list.h"
#include "world/level.h"

class PlayState {
public:
    // A level file becomes the play: the level is loaded (its objects made
    // into the lists, replacing those of a level loaded before; the player,
    // projectiles and effects in flight carry over) and built, and the new
    // play has no outcome yet. A failed load is logged and leaves the level
    // empty; the objects the file made before the failure stay.
    void StartLevel(const std::string& path);
    // Back to the play of a program that has not started one: every object
    // of the previous play is gone and the dice start from seed 1. What
    // points into the texture and model caches goes here, so this comes
    // before the caches are cleared.
    void Reset();

    // In the order the game has always built them among each other (and
    // destroys them in reverse).
    gamePlayer player;
    ActorList actors;
    WeaponList weapons;
    GLevel level;
    EffectList effects;
    BulletList bullets;
    BonusList bonuses;
    GameRandom random;
    bool outcomePending = true;
    LevelOutcome outcome = LevelOutcome::None;
    // Update steps run since the level started (a save keeps it).
    uint64_t steps = 0;
    // Makes the level's objects into the lists above.
    PlaySpawner spawner;
};

extern PlayState gPlay;
