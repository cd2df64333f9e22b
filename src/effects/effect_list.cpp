#include "effects/effect_list.h"

#include <GL/gl.h>

#include "base/settings.h"
#include "world/mirror.h"

void EffectList::Add(std::unique_ptr<specEffect> effect) {
    if (!effect) return;
    // A refused effect simply does not appear: the pointer dies here.
    if (gSettings.maxEffects > 0 && effects.size() >= static_cast<std::size_t>(gSettings.maxEffects)) return;
    effects.push_back(std::move(effect));
}

void EffectList::UpdateAll() {
    // Last to first; an effect that its update marks dead is destroyed in
    // this same step. The dead are gathered out in one pass afterwards,
    // which leaves the same list as erasing each at its turn without moving
    // the survivors once per death (thousands of sparks often die together).
    for (std::size_t i = effects.size(); i-- > 0;) effects[i]->Update();
    std::erase_if(effects, [](const std::unique_ptr<specEffect>& e) { return e->dead; });
}

void EffectList::DrawAll() {
    for (auto& e : effects)
        if (e->visible) e->Draw();
    if (!gSettings.reflections) return;
    DrawMirrored([&] {
        for (auto& e : effects)
            if (e->visible) e->Draw();
    });
}
