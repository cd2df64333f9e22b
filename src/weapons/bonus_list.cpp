/*
 * Turns, offers and draws the pick-ups near the player, skipping distant ones by squared distance.
 * UpdateAll works with the player it is given, while drawing measures from gPlayer and also asks
 * the level's visibility.
 */
#include "weapons/bonus_list.h"

#include <GL/gl.h>

#include "actors/player.h"
#include "base/settings.h"
#include "world/level.h"
#include "world/mirror.h"

void BonusList::Add(weBonus* bonus) {
    if (bonus) bonuses.emplace_back(bonus);
}

void BonusList::UpdateAll(gamePlayer& player) {
    // Walking backwards, removing entry i moves only entries already visited.
    for (size_t i = bonuses.size(); i-- > 0;) {
        weBonus& b = *bonuses[i];
        if (DistanceSq(b.body.position, player.body.nextPosition) > kBonusReachSq) continue;
        b.Update();
        player.TakeBonus(b);
        // The erase destroys the pick-up, so b must not be used after it. Later entries shift down
        // and the list order holds.
        if (b.taken) bonuses.erase(bonuses.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void BonusList::DrawNear() {
    const mathVector& viewer = gPlayer.body.nextPosition;
    for (auto& b : bonuses)
        if (DistanceSq(b->body.position, viewer) <= kBonusReachSq &&
            gLevel.visibility.MaySee(b->body.position, LevelVisibility::kModelReach))
            b->Draw();
}

void BonusList::DrawAll() {
    DrawNear();
    if (!gSettings.reflections) return;
    DrawMirrored([&] {
        DrawNear();
    });
}

void BonusList::Clear() { bonuses.clear(); }
