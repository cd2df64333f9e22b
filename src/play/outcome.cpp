/*
 * Settles the outcome once: the pending flag turns later calls into no-ops.
 */
#include "play/outcome.h"

#include "audio/sound.h"

void RecordOutcome(bool win) {
    if (!levelOutcomePending) return;
    levelOutcomePending = false;
    levelOutcome = win ? LevelOutcome::Won : LevelOutcome::Lost;
    gSound.Play(win ? SoundId::Win : SoundId::Lose);
}
