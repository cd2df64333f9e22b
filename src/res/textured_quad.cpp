/*
 * Sends the four corners as one strip in immediate mode, so it needs a current GL context and no
 * open glBegin.
 */
#include "res/textured_quad.h"

#include <GL/gl.h>

void DrawMirroredQuad(float halfWidth, float halfHeight) {
    glBegin(GL_TRIANGLE_STRIP);
    glTexCoord2f(1, 1);
    glVertex3f(-halfWidth, halfHeight, 0);
    glTexCoord2f(1, 0);
    glVertex3f(-halfWidth, -halfHeight, 0);
    glTexCoord2f(0, 1);
    glVertex3f(halfWidth, halfHeight, 0);
    glTexCoord2f(0, 0);
    glVertex3f(halfWidth, -halfHeight, 0);
    glEnd();
}
