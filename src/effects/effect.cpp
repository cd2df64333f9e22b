#include "effects/effect.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "base/settings.h"
#include "world/collision.h"
#include "world/level.h"

void specExplode::Init(mathVector centre_, float maxRadius_, float growth_) {
    centre = centre_;
    maxRadius = maxRadius_;
    growth = growth_;
    radius = 0;
}

void specExplode::Update() {
    if (maxRadius > radius) {
        radius += gSettings.gameSpeed * growth;
        alpha = 1.0f - radius * (1.0f / maxRadius);
    } else {
        dead = true;
    }
}

void specExplode::Draw() {
    glPushMatrix();
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_CULL_FACE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    // Explosions sit on the floor plane whatever height they were made at.
    glTranslatef(centre.x, 0, centre.z);
    // A quadric per draw: explosions are few and short, and this keeps the
    // effect free of resources to release.
    GLUquadric* q = gluNewQuadric();
    if (q) {
        glColor4f(1, 0, 0, alpha);
        gluSphere(q, radius * 0.5f, 16, 16);
        glColor4f(1, 1, 0.2f, alpha);
        gluSphere(q, radius, 16, 16);
        gluDeleteQuadric(q);
    }
    glColor4f(1, 1, 1, 1);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glEnable(GL_TEXTURE_2D);
    glPopMatrix();
}

void specRay::Init(mathVector start_, mathVector direction) {
    alpha = 1;
    start = start_;
    end = CastRay(start_, direction, 1.0f, gLevel);
}

void specRay::Update() {
    if (alpha <= 0) {
        dead = true;
        return;
    }
    // The fade step is the single-precision 0.02 applied in double and the
    // result rounded once, so a ray at speed 1 lasts exactly 52 steps.
    alpha = static_cast<float>(static_cast<double>(alpha) -
                               static_cast<double>(gSettings.gameSpeed) * static_cast<double>(0.02f));
}

void specRay::Draw() {
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_CULL_FACE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    // World coordinates, no matrix of its own. The wall end is a fixed
    // band around height 0, not around the end point's height.
    glBegin(GL_QUADS);
    glColor4f(1, 0.7f, 0, alpha * 0.5f);
    glVertex3f(start.x, start.y + 0.1f, start.z);
    glVertex3f(start.x, start.y - 0.1f, start.z);
    glColor4f(1, 0.8f, 0, alpha);
    glVertex3f(end.x, -0.1f, end.z);
    glVertex3f(end.x, 0.1f, end.z);
    glEnd();
    glColor4f(1, 1, 1, 1);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glEnable(GL_TEXTURE_2D);
}
