/*
 * Keeps the level's lying weapons, turns them and offers them to the player each step, and draws
 * those in view, a second time mirrored when reflections are on.
 */
#include "weapons/weapon_list.h"

#include <GL/gl.h>

#include "actors/player.h"
#include "base/settings.h"
#include "world/level.h"
#include "world/mirror.h"

void WeaponList::Add(weWeapon* weapon) {
    if (weapon) weapons.emplace_back(weapon);
}

void WeaponList::UpdateAndPickUp(gamePlayer& player) {
    for (auto& w : weapons) w->Update();
    for (size_t i = weapons.size(); i-- > 0;) {
        player.TryPickUp(*weapons[i]);
        // Going backwards keeps the indices still to visit valid after an erase. Only exactly 0
        // removes a weapon; -1 (unlimited) stays.
        if (weapons[i]->ammo == 0) weapons.erase(weapons.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void WeaponList::DrawEach() {
    for (auto& w : weapons)
        if (gLevel.visibility.MaySee(w->body.position, LevelVisibility::kModelReach)) w->Draw();
}

void WeaponList::DrawAll() {
    DrawEach();
    if (!gSettings.reflections) return;
    DrawMirrored([&] {
        DrawEach();
    });
}

void WeaponList::Clear() { weapons.clear(); }
