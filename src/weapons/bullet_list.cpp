#include "weapons/bullet_list.h"

#include <GL/gl.h>

#include <algorithm>

#include "app/settings.h"
#include "world/mirror.h"

// Walks set entries to null as they die and close the gaps once at the end,
// so a step in which many projectiles die stays linear in the list's size.
// Entries appended during a walk lie past its start and are not visited.

void BulletList::Add(weBullet* bullet) {
    if (bullet) bullets.emplace_back(bullet);
}

float BulletList::DamageTo(const mathBody* target, float armour) {
    float sum = 0;
    bool removed = false;
    for (size_t i = bullets.size(); i-- > 0;) {
        weBullet* b = bullets[i].get();
        if (!b) continue;
        sum += b->Hit(target, armour);
        if (b->dead) {
            bullets[i].reset();
            removed = true;
        }
    }
    if (removed) Compact();
    return sum;
}

void BulletList::UpdateAll() {
    bool removed = false;
    for (size_t i = bullets.size(); i-- > 0;) {
        // Update may append (an explosion), which can move the vector's
        // storage: index again afterwards rather than keeping a reference.
        weBullet* b = bullets[i].get();
        if (!b) continue;
        b->Update();
        if (b->dead) {
            bullets[i].reset();
            removed = true;
        }
    }
    if (removed) Compact();
}

void BulletList::DrawVisible() {
    for (auto& b : bullets)
        if (b && b->visible) b->Draw();
}

void BulletList::DrawAll() {
    DrawVisible();
    if (!gSettings.reflections) return;
    DrawMirrored([&] {
        DrawVisible();
    });
}

void BulletList::Clear() { bullets.clear(); }

void BulletList::Compact() {
    bullets.erase(std::remove(bullets.begin(), bullets.end(), nullptr), bullets.end());
}
