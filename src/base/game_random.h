// The game's one source of chance: weapon damage, enemy wander goals, and
// whatever else the game rolls. One generator of our own rather than the C
// library's, so that a game seeded the same way and fed the same player
// commands plays out exactly the same (replays, tests), on any C library.
#pragma once

#include <cstdint>

class GameRandom {
public:
    void Seed(uint32_t seed) { state = seed; }
    uint64_t State() const { return state; }
    // Back to a state State returned (a saved game's dice).
    void SetState(uint64_t s) { state = s; }
    // A non-negative pseudo-random integer, 0 .. 0x7fffffff.
    int32_t Next() {
        // 64-bit linear congruential step (Knuth's MMIX constants); the high
        // bits are the well-mixed ones.
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<int32_t>(state >> 33);
    }
    // 0 .. n-1 for n > 0; 0 otherwise.
    int32_t Below(int32_t n) { return n > 0 ? Next() % n : 0; }

private:
    uint64_t state = 1;
};

extern GameRandom& gRandom;  // the play's (gPlay.random)
