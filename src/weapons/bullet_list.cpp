#include "weapons/bullet_list.h"

#include <GL/gl.h>

#include <algorithm>

#include "base/settings.h"
#include "world/level.h"
#include "world/mirror.h"

// Walks set entries to null as they die and close the gaps once at the end,
// so a step in which many projectiles die stays linear in the list's size.
// Entries appended during a walk lie past its start and are not visited.

void BulletList::Add(weBullet* bullet) {
    if (bullet) bullets.emplace_back(bullet);
}

float BulletList::DamageTo(const mathBody* target, float armour) {
    // Every projectile spares "no body" without side effects.
    lastStrikeByPlayer = false;
    if (!target) return 0;
    // Built at the first question of a step: the projectiles stand still
    // until the next UpdateAll, while every actor near the player asks.
    if (!index.IsValid()) index.Build(bullets);
    float sum = 0;
    bool removed = false;
    auto strike = [&](size_t i) {
        weBullet* b = bullets[i].get();
        if (!b) return;
        const float damage = b->Hit(target, armour);
        if (damage > 0 && b->playerShot) lastStrikeByPlayer = true;
        sum += damage;
        if (b->dead) {
            bullets[i].reset();
            removed = true;
        }
    };
    // Those added since the index was built (shots fired during this
    // step's actor updates) lie past it; the walk is from the last, so they
    // come first. Projectiles left out strike nothing, and adding their 0
    // would not change the sum: skipping them keeps it bit for bit.
    for (size_t i = bullets.size(); i-- > index.Covered();) strike(i);
    if (index.Candidates(target->nextPosition, target->radius, candidates)) {
        for (uint32_t i : candidates) strike(i);
    } else {
        for (size_t i = index.Covered(); i-- > 0;) strike(i);
    }
    // The gaps close at the end of the step (or when the list is next
    // looked at from outside): closing them now would shift the indexes and
    // make the next actor's question rebuild the index, once per hit, a
    // cost that grows with hits times projectiles.
    if (removed) holes = true;
    return sum;
}

void BulletList::UpdateAll() {
    index.Invalidate();  // everything moves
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
    if (removed || holes) Compact();
}

void BulletList::DrawVisible() {
    for (auto& b : bullets)
        if (b && b->visible && gLevel.visibility.MaySee(b->body.position, LevelVisibility::kModelReach)) b->Draw();
}

void BulletList::DrawAll() {
    DrawVisible();
    if (!gSettings.reflections) return;
    DrawMirrored([&] {
        DrawVisible();
    });
}

void BulletList::Clear() {
    bullets.clear();
    holes = false;
    index.Invalidate();
}

void BulletList::Compact() {
    index.Invalidate();  // the indexes shift
    bullets.erase(std::remove(bullets.begin(), bullets.end(), nullptr), bullets.end());
    holes = false;
}

size_t BulletList::Size() {
    if (holes) Compact();
    return bullets.size();
}

weBullet* BulletList::operator[](size_t i) {
    if (holes) Compact();
    return bullets[i].get();
}
