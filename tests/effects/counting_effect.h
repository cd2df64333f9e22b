// A test effect that records what the list does with it: its updates (in
// the order they happen across all counting effects), its draws, and its
// destruction. It marks itself dead after a chosen number of updates.
#pragma once

#include <vector>

#include "effects/effect.h"

struct EffectLog {
    std::vector<int> updates;    // ids in update order
    std::vector<int> draws;      // ids in draw order
    std::vector<int> destroyed;  // ids in destruction order
};

class CountingEffect : public specEffect {
public:
    CountingEffect(EffectLog& log_, int id_, int lifeSteps_ = 1000000) : log(log_), id(id_), lifeSteps(lifeSteps_) {}
    ~CountingEffect() override { log.destroyed.push_back(id); }
    void Update() override {
        log.updates.push_back(id);
        if (++steps >= lifeSteps) dead = true;
    }
    void Draw() override {
        log.draws.push_back(id);
        if (onDraw) onDraw();
    }

    EffectLog& log;
    int id;
    int lifeSteps;
    int steps = 0;
    void (*onDraw)() = nullptr;
};
