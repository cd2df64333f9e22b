#include "effects/sprite.h"

#include <GL/gl.h>

#include "base/settings.h"
#include "res/texture.h"
#include "res/textured_quad.h"

float specSprite::cameraYaw = 0;

void specSprite::Init(mathVector position_, float red_, float green_, float blue_) {
    red = red_;
    green = green_;
    blue = blue_;
    position = position_;
    alpha = 1;
    dead = false;
}

void specSprite::Update() {
    // Single-precision 0.01 applied in double, rounded once: at speed 1 the
    // hundredth step leaves alpha just above 0 and the 101st ends the sprite.
    alpha = static_cast<float>(static_cast<double>(alpha) -
                               static_cast<double>(gSettings.gameSpeed) * static_cast<double>(0.01f));
    if (alpha <= 0) dead = true;
}

void specSprite::Draw() {
    if (!gSettings.smoke) return;
    glPushMatrix();
    glDisable(GL_CULL_FACE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glEnable(GL_BLEND);
    glTranslatef(position.x, position.y, position.z);
    glRotatef(-(cameraYaw - 180.0f), 0, 1, 0);
    // Texturing is the engine's drawing state already. An unloaded particle
    // texture binds nothing, and the square takes whatever is bound.
    gParticleTexture.Bind(static_cast<unsigned>(gSettings.texDetail));
    glColor4f(red, green, blue, alpha);
    DrawMirroredQuad(kSpriteHalfSize, kSpriteHalfSize);
    glColor4f(1, 1, 1, 1);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glPopMatrix();
}
