#include "actors/actor_list.h"

#include "actors/player.h"
#include "base/settings.h"
#include "weapons/bullet_list.h"
#include "world/level.h"

void ActorList::Add(gameThing* actor) {
    actors.emplace_back(actor);
    if (actor && actor->kind != kKindEnemy) nonEnemies.push_back(actor);
}

void ActorList::RebuildNonEnemies() {
    nonEnemies.clear();
    for (auto& a : actors)
        if (a->kind != kKindEnemy) nonEnemies.push_back(a.get());
}

void ActorList::UpdateAll() {
    actorCount = static_cast<int32_t>(actors.size());
    deadCount = 0;
    nearAliveCount = 0;
    RebuildNonEnemies();
    // The size is read again every pass: an update may add actors.
    for (size_t i = 0; i < actors.size(); ++i) {
        gameThing* a = actors[i].get();
        if (a->dead) {
            deadCount += 1;
            continue;
        }
        // Far actors stand still: no damage, no update, no count.
        if (DistanceSq(a->body.position, gPlayer.body.position) > kActorReachSq) continue;
        a->FadeFeedback();
        const float damage = gBulletList.DamageTo(&a->body, a->armour);
        a->ChangeHealth(-damage);
        // Shown, not counted: the tint, and the hit mark for the player's shot.
        if (damage > 0) {
            a->hurtTint = kHurtTintSteps;
            if (gBulletList.lastStrikeByPlayer && a->kind != kKindPlayer) gPlayer.notices.hitMarked = true;
        }
        a->Update();
        if (a->kind != kKindPlayer)
            nearAliveCount += 1;
        else
            actorCount -= 1;
    }
}

void ActorList::DrawAll() {
    // With the AI targets shown an enemy also draws a mark where it heads,
    // which may stand in a cell in view while the enemy's own is hidden.
    for (auto& a : actors)
        if (DistanceSq(a->body.position, gPlayer.body.position) <= kActorReachSq &&
            (gSettings.showAITarget ||
             gLevel.visibility.MaySee(a->body.position, a->body.radius + LevelVisibility::kModelReach)))
            a->Draw();
}

void ActorList::RemoveNonPlayers() {
    for (size_t i = actors.size(); i-- > 0;)
        if (actors[i]->kind != kKindPlayer) actors.erase(actors.begin() + static_cast<std::ptrdiff_t>(i));
    RebuildNonEnemies();
}

gameThing* ActorList::FindByName(std::string name) {
    for (auto& a : actors)
        if (a->kind == kKindEnemy && a->EnemyName() == name) return a.get();
    return nullptr;
}
