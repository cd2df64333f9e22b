// Short-lived, purely visual objects: they never collide, damage or change
// game state. A creator constructs one, calls its Init and hands it to the
// effect list (effects/effect_list.h), which owns it from then on, ages it
// once per update step and draws it once per drawn world.
#pragma once

#include "base/math_vector.h"

class specEffect {
public:
    specEffect() = default;
    virtual ~specEffect() = default;
    specEffect(const specEffect&) = delete;
    specEffect& operator=(const specEffect&) = delete;

    // One update step, scaled by the speed factor; sets `dead` when finished.
    virtual void Update() {}
    // Draws in world coordinates with the engine's drawing state (texturing
    // and culling on) and leaves that state as it found it.
    virtual void Draw() {}

    bool visible = true;  // the list draws only visible effects
    bool dead = false;    // the list destroys the effect in the update that sets it
};

// A fireball growing from radius 0 to its maximum while it fades out: a red
// core of half the radius inside a yellow shell, always drawn at height 0.
class specExplode : public specEffect {
public:
    void Init(mathVector centre, float maxRadius, float growth);
    void Update() override;
    void Draw() override;

    float maxRadius = 0;
    float radius = 0;
    float growth = 0;
    // 1 at radius 0 (so an explosion drawn before its first update is
    // opaque); negative after a last step that overshoots the maximum.
    float alpha = 1;
    mathVector centre;
};

// A beam from the shooter to the first wall along its direction, fading
// out over about fifty update steps at speed factor 1.
class specRay : public specEffect {
public:
    // end = the level's wall trace from start along direction, step 1.0
    // ((0, 0, 0) when the trace leaves the grid first).
    void Init(mathVector start, mathVector direction);
    void Update() override;
    void Draw() override;

    float alpha = 1;
    mathVector start;
    mathVector end;
};
