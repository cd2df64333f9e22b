// One particle: a camera-facing square of the particle texture, tinted and
// added onto the picture, fading out over about a hundred update steps.
// Sprites are hidden (but still aged and counted) while smoke is off.
#pragma once

#include "effects/effect.h"
#include "base/math_vector.h"

class specSprite : public specEffect {
public:
    // Colour values above 1 are allowed; GL clamps them.
    void Init(mathVector position, float red, float green, float blue);
    void Update() override;
    void Draw() override;

    float alpha = 1;
    float red = 1, green = 1, blue = 1;
    mathVector position;

    // The camera's yaw as of the end of the last whole step: every sprite
    // turns to face it.
    static float cameraYaw;
};

// Half the side of a sprite's square.
constexpr float kSpriteHalfSize = 0.8f;
