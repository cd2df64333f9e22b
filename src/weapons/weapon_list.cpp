#include "weapons/weapon_list.h"

#include <GL/gl.h>

#include "actors/player.h"
#include "app/settings.h"

void WeaponList::Add(weWeapon* weapon) {
    if (weapon) weapons.emplace_back(weapon);
}

void WeaponList::UpdateAndPickUp(gamePlayer& player) {
    for (auto& w : weapons) w->Update();
    for (size_t i = weapons.size(); i-- > 0;) {
        player.TryPickUp(*weapons[i]);
        if (weapons[i]->ammo == 0) weapons.erase(weapons.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void WeaponList::DrawEach() {
    for (auto& w : weapons) w->Draw();
}

void WeaponList::DrawAll() {
    DrawEach();
    if (!gSettings.reflections) return;
    // The mirror image below the floor y = -5, kept there by clip plane 1;
    // the mirror flips the winding, so the front face flips with it.
    glPushMatrix();
    glTranslatef(0, -10, 0);
    glScalef(1, -1, 1);
    glDisable(GL_CLIP_PLANE0);
    glEnable(GL_CLIP_PLANE1);
    glFrontFace(GL_CW);
    DrawEach();
    glFrontFace(GL_CCW);
    glDisable(GL_CLIP_PLANE1);
    glEnable(GL_CLIP_PLANE0);
    glPopMatrix();
}

void WeaponList::Clear() { weapons.clear(); }
