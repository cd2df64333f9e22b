// The weapons lying in the level. The list owns them; the level loader adds
// them and empties the list when it loads a level.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "weapons/weapon.h"

class gamePlayer;

class WeaponList {
public:
    // Takes ownership; null is ignored.
    void Add(weWeapon* weapon);
    // One step of the weapons lying in the level (run only while collisions
    // are on): every weapon turns, in list order; then, from the last to the
    // first, the player may pick each up, and a weapon left with no rounds
    // is removed and destroyed.
    void UpdateAndPickUp(gamePlayer& player);
    // Every weapon, and again mirrored below the floor when reflections are on.
    void DrawAll();
    void Clear();

    size_t Size() const { return weapons.size(); }
    weWeapon* operator[](size_t i) const { return weapons[i].get(); }

private:
    void DrawEach();
    std::vector<std::unique_ptr<weWeapon>> weapons;
};

extern WeaponList& gWeaponList;  // the play's (gPlay.weapons)
