// The enemies and static objects of the loaded level. The list owns them;
// the player is a separate global and is never in it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "actors/thing.h"

class ActorList {
public:
    ~ActorList() { RemoveNonPlayers(); }

    // Takes ownership.
    void Add(gameThing* actor);
    // One update step of every actor within 100 units of the player, and the
    // counters the level goals read in the next step.
    void UpdateAll();
    // Draws every actor within 100 units of the player.
    void DrawAll();
    // Destroys every actor that is not a player (the whole list in practice).
    void RemoveNonPlayers();
    // The first enemy whose name equals `name` exactly, or null.
    gameThing* FindByName(std::string name);

    size_t Size() const { return actors.size(); }
    gameThing* operator[](size_t i) const { return actors[i].get(); }
    // The actors that are not enemies, in list order: the only ones that
    // stop a body other than the player's (static objects in the game).
    // Collision walks this short list for the enemies instead of the whole
    // crowd, so a step with many enemies stays linear in their number.
    // Kept by Add and RemoveNonPlayers and rebuilt at the start of every
    // UpdateAll; an actor's kind is taken as fixed once it is in the list
    // (a kind changed afterwards counts from the next UpdateAll on).
    const std::vector<gameThing*>& NonEnemies() const { return nonEnemies; }

    int32_t deadCount = 0;
    int32_t nearAliveCount = 0;
    int32_t actorCount = 0;

private:
    void RebuildNonEnemies();
    std::vector<std::unique_ptr<gameThing>> actors;
    std::vector<gameThing*> nonEnemies;
};

// Squared distance within which actors are updated, damaged and drawn.
constexpr float kActorReachSq = 10000.0f;

extern ActorList& gActorList;  // the play's (gPlay.actors)
