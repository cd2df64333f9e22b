// The pick-ups lying in the level. The list owns them: a pick-up taken by
// the player is destroyed in the same step, and the level loader destroys
// them all when it loads a level.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "weapons/bonus.h"

class gamePlayer;

// Pick-ups farther than this from the player (squared, 90 units) neither
// turn, nor are tested, nor are drawn.
constexpr float kBonusReachSq = 8100;

class BonusList {
public:
    // Takes ownership; null is ignored.
    void Add(weBonus* bonus);
    // One step (run only while collisions are on), from the last pick-up to
    // the first: each within 90 units of the player's next position turns
    // and is offered to the player; one taken is removed and destroyed.
    void UpdateAll(gamePlayer& player);
    // Every pick-up within 90 units of the player's next position, in list
    // order, and again mirrored below the floor when reflections are on.
    void DrawAll();
    void Clear();

    size_t Size() const { return bonuses.size(); }
    weBonus* operator[](size_t i) const { return bonuses[i].get(); }

private:
    void DrawNear();
    std::vector<std::unique_ptr<weBonus>> bonuses;
};

extern BonusList& gBonusList;  // the play's (gPlay.bonuses)
