// The hand-off between the level file and the objects it describes. The
// world reads and checks the file; the weapons, enemies, static objects and
// pick-ups of its item lists, and the player's place, belong to the play
// above it, which makes them. GLevel::Load calls the spawner at the very
// points of the file where each object is made, so the log lines of the
// objects (a bad definition file, say) keep their place among the level's.
#pragma once

#include <string>

#include "base/math_vector.h"
#include "world/level_data.h"

class LevelSpawner {
public:
    virtual ~LevelSpawner() = default;
    // A new file replaces a loaded level: every object of the old level goes
    // (the player stays, set back to a fresh start with its armour);
    // projectiles and effects in flight carry over.
    virtual void ClearObjects() = 0;
    // One line of an item list, at the centre of its cell. Lines that make
    // nothing (an unknown weapon type or pick-up kind) are the spawner's to
    // skip silently.
    virtual void AddWeapon(const LevelWeapon& line, mathVector position) = 0;
    // `definition` is the enemy type's definition file; the level has
    // already skipped (and logged) types outside its type list.
    virtual void AddEnemy(const LevelEnemy& line, const std::string& definition, mathVector position) = 0;
    virtual void AddStatObj(const LevelStatObj& line, mathVector position) = 0;
    virtual void AddBonus(const LevelBonus& line, mathVector position) = 0;
    // The last step of a good load: the player starts here.
    virtual void PlacePlayer(mathVector position, float angle) = 0;
};

// Where the levels' objects go: the play hands in its spawner. Never
// unbound.
extern LevelSpawner& levelSpawner;
