// The floor's mirrored pass: whatever `draw` draws appears again below the
// floor plane y = -5, turned upside down and kept below the floor by clip
// plane 1 (plane 0, which keeps things above it, is off meanwhile). The
// mirror flips the winding, so the front face flips with it. Every list
// that shows in the reflecting floor draws its second pass through here.
#pragma once

#include <GL/gl.h>

template <class Draw>
void DrawMirrored(Draw draw) {
    glPushMatrix();
    glTranslatef(0, -10, 0);
    glScalef(1, -1, 1);
    glDisable(GL_CLIP_PLANE0);
    glEnable(GL_CLIP_PLANE1);
    glFrontFace(GL_CW);
    draw();
    glFrontFace(GL_CCW);
    glDisable(GL_CLIP_PLANE1);
    glEnable(GL_CLIP_PLANE0);
    glPopMatrix();
}
