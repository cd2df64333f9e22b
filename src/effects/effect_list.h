// Owns every live effect, in order of addition: ages them once per update
// step and draws them once per drawn world (and once more mirrored when
// floor reflections are on). The number alive can be capped by
// gSettings.maxEffects (0 or less: no limit).
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "effects/effect.h"

class EffectList {
public:
    EffectList() = default;
    EffectList(const EffectList&) = delete;
    EffectList& operator=(const EffectList&) = delete;

    // Takes ownership. Under the cap the effect is appended; at or over it
    // the effect is destroyed at once and leaves no trace. A null effect is
    // ignored.
    void Add(std::unique_ptr<specEffect> effect);
    void Add(specEffect* effect) { Add(std::unique_ptr<specEffect>(effect)); }
    // Updates every effect from the last to the first, destroying each one
    // that its update marked dead.
    void UpdateAll();
    // Draws every visible effect; with reflections on, draws them all once
    // more inside the floor's mirrored pass. Called with depth writes off.
    void DrawAll();
    // Destroys every effect (tests and shut-down; a level change keeps them).
    void Clear() { effects.clear(); }

    std::size_t Count() const { return effects.size(); }
    specEffect* At(std::size_t i) const { return i < effects.size() ? effects[i].get() : nullptr; }

private:
    std::vector<std::unique_ptr<specEffect>> effects;
};

extern EffectList& gEffectList;  // the play's (gPlay.effects)
