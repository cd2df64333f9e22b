// The hostile actor. Its thinking is gameThing's AI (thing_ai.cpp); an
// enemy adds what its definition file describes (model, size, weapon,
// toughness, behaviour), its drawing, its explosion on dying, the point it
// scores when dead, and its shots.
//
// The level makes one as: new gameEnemy; SetStartPosition; SetStartAngle;
// LoadDefinition; Reset; gActorList.Add. A failed definition still leaves a
// usable enemy: without a model it is not drawn but moves, collides and can
// be shot.
#pragma once

#include <cstdint>
#include <string>

#include "actors/thing.h"

struct EnemyDefinition;

class gameEnemy : public gameThing {
public:
    gameEnemy() { kind = kKindEnemy; }

    void Draw() override;
    // Leaves an explosion where it stands.
    void OnDying() override;
    // One point for the player.
    void OnDead() override;
    // Shoots from its muzzle toward `point` once the fire timer has run up
    // to fireInterval; never while dying.
    void FireAt(mathVector point) override;
    std::string EnemyName() const override { return name; }

    // Reads the definition file at `path` into this enemy. False, with one
    // error line in the log, when the path is empty or the file cannot be
    // opened; the enemy is then unchanged. A short or malformed file loads:
    // missing text is empty and missing numbers are 0.
    bool LoadDefinition(const std::string& path);
    // The values of a parsed definition, as LoadDefinition stores them
    // (the model is looked up by its path).
    void ApplyDefinition(const EnemyDefinition& d);

    std::string defPath = "-";
    std::string name;
    int32_t rotatingPart = 0;
    int32_t weaponType = 0;
    float muzzleDistance = 0;
    float muzzleHeight = 0;
    float muzzleAngle = 0;
    float fireInterval = 0;
    float fireTimer = 0;
    bool defLoaded = false;

private:
    void DrawParts();
    // The hit's tint and the shot's flash, with the player's feedback on.
    void DrawFeedback();
};

// Projectiles by weaponType (the others fire nothing).
constexpr int32_t kEnemyBullet = 1, kEnemyRay = 3, kEnemyRay2 = 7, kEnemyRocket = 5;
