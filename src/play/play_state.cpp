#include "play/play_state.h"

#include "play/goal_text.h"
#include "play/goals.h"

void PlayState::StartLevel(const std::string& path) {
    level.Load(path);  // failures are logged; Build then does nothing
    BuildLevel();
    outcomePending = true;
    outcome = LevelOutcome::None;
    steps = 0;
    AnnounceGoal();
}

void PlayState::Reset() {
    // Projectiles point into the model cache and the actors (as owners):
    // they go first.
    bullets.Clear();
    level.Reset();
    effects.Clear();
    actors.RemoveNonPlayers();
    actors.deadCount = actors.nearAliveCount = actors.actorCount = 0;
    // Weapons and pick-ups point into the model cache. A new player replaces
    // the old one's weapons with a fresh unowned set.
    weapons.Clear();
    bonuses.Clear();
    player = gamePlayer();
    random = GameRandom();
    outcomePending = true;
    outcome = LevelOutcome::None;
    steps = 0;
}
