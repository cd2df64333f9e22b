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

    int32_t deadCount = 0;
    int32_t nearAliveCount = 0;
    int32_t actorCount = 0;

private:
    std::vector<std::unique_ptr<gameThing>> actors;
};

// Squared distance within which actors are updated, damaged and drawn.
constexpr float kActorReachSq = 10000.0f;

extern ActorList gActorList;
