/*
 * Tests the condition bits of a level's two goals against the player, the actors and the level,
 * and records the result. BuildLevel must come before the checks, because it turns a goal's actor
 * name into the pointer that the dead-actor test reads.
 */
#include "play/goals.h"

#include "actors/actor_list.h"
#include "actors/player.h"
#include "world/level.h"

namespace {

bool ConditionHolds(uint32_t bit, const GLevelGoal& goal) {
    switch (bit) {
    case kGoalNoneNear:
        // With no actors counted the condition fails, so an empty level is not taken for a beaten
        // one.
        return gActorList.actorCount != 0 && gActorList.nearAliveCount == 0;
    case kGoalInBlock:
        return goal.blockCell && gLevel.CellAt(gPlayer.body.position) == goal.blockCell;
    case kGoalWeapon:
        // The default set fills the slots unowned: only a picked-up weapon counts.
        if (const weWeapon* w = gPlayer.WeaponAt(goal.weaponSlot)) return w->owned;
        return false;
    case kGoalPlayerDead:
        return gPlayer.dead;
    case kGoalActorDead:
        return goal.actor && goal.actor->dead;
    }
    return false;
}

}  // namespace

void BuildLevel() {
    gLevel.Build();
    if (!gLevel.IsLoaded()) return;
    for (GLevelGoal* goal : {&gLevel.winGoal, &gLevel.loseGoal})
        if (goal->flags & kGoalActorDead) goal->actor = gActorList.FindByName(goal->actorName);
}

bool GoalHolds(const GLevelGoal& goal, int32_t all) {
    // Starts false for a goal without conditions, which would otherwise hold in "all" mode.
    bool any = false, every = goal.flags != 0;
    for (uint32_t bit : {kGoalNoneNear, kGoalInBlock, kGoalWeapon, kGoalPlayerDead, kGoalActorDead}) {
        if (!(goal.flags & bit)) continue;
        bool holds = ConditionHolds(bit, goal);
        any = any || holds;
        every = every && holds;
    }
    return all ? every : any;
}

void CheckGoals() {
    if (!gLevel.IsLoaded() || !levelOutcomePending) return;
    if (GoalHolds(gLevel.winGoal, gLevel.winAll)) RecordOutcome(true);
    // If both goals hold in one step the win stands: RecordOutcome ignores the second call.
    if (GoalHolds(gLevel.loseGoal, gLevel.loseAll)) RecordOutcome(false);
}
