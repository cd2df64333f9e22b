#include "effects/flash.h"

#include <GL/gl.h>

#include "base/settings.h"
#include "res/texture.h"

void DrawFlash(const mathVector& at, float half, float r, float g, float b) {
    // The eye's right and up axes in model space are the first two rows of
    // the modelview's rotation, so the square faces the eye from any side.
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    const mathVector right(m[0], m[4], m[8]), up(m[1], m[5], m[9]);
    const mathVector a = at - (right + up) * half, bpt = at + (right - up) * half;
    const mathVector c = at + (right + up) * half, d = at - (right - up) * half;
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    gParticleTexture.Bind(static_cast<unsigned>(gSettings.texDetail));
    glColor4f(r, g, b, 1);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex3f(a.x, a.y, a.z);
    glTexCoord2f(1, 0);
    glVertex3f(bpt.x, bpt.y, bpt.z);
    glTexCoord2f(1, 1);
    glVertex3f(c.x, c.y, c.z);
    glTexCoord2f(0, 1);
    glVertex3f(d.x, d.y, d.z);
    glEnd();
    glColor4f(1, 1, 1, 1);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
}
