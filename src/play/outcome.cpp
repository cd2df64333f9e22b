#include "play/outcome.h"

#include "audio/sound.h"
#include "world/level.h"

void RecordOutcome(bool win) {
    if (!levelOutcomePending) return;
    levelOutcomePending = false;
    levelOutcome = win ? LevelOutcome::Won : LevelOutcome::Lost;
    gSound.Play(win ? SoundId::Win : SoundId::Lose);
}

void CheckGoals() {
    if (!gLevel.IsLoaded() || !levelOutcomePending) return;
    if (gLevel.GoalHolds(gLevel.winGoal, gLevel.winAll)) RecordOutcome(true);
    if (gLevel.GoalHolds(gLevel.loseGoal, gLevel.loseAll)) RecordOutcome(false);
}
