// The play's side of a level load: the objects a level file describes, made
// into the play's lists (weapons, actors, pick-ups) and the player placed.
#pragma once

#include "world/level_spawner.h"

class PlaySpawner final : public LevelSpawner {
public:
    void ClearObjects() override;
    void AddWeapon(const LevelWeapon& line, mathVector position) override;
    void AddEnemy(const LevelEnemy& line, const std::string& definition, mathVector position) override;
    void AddStatObj(const LevelStatObj& line, mathVector position) override;
    void AddBonus(const LevelBonus& line, mathVector position) override;
    void PlacePlayer(mathVector position, float angle) override;
};
