#include "ui/gui_font.h"

#include <GL/gl.h>

#include "base/screen.h"
#include "res/texture.h"

void GUIFont::Build(ioTexture* t) {
    if (!t) return;
    Free();
    texture = t;
    listBase = glGenLists(256);
    if (listBase == 0) return;  // no context or no names left: nothing to call
    t->Bind(2);
    const float cell = 1.0f / 16;
    for (int i = 0; i < 256; ++i) {
        float u = (i % 16) * cell;
        float top = 1.0f - (i / 16) * cell;
        glNewList(listBase + i, GL_COMPILE);
        glBegin(GL_QUADS);
        glTexCoord2f(u, top - cell);
        glVertex2i(0, 16);
        glTexCoord2f(u + cell, top - cell);
        glVertex2i(16, 16);
        // 0.001 below the cell's top edge keeps the row above out of the glyph.
        glTexCoord2f(u + cell, top - 0.001f);
        glVertex2i(16, 0);
        glTexCoord2f(u, top - 0.001f);
        glVertex2i(0, 0);
        glEnd();
        glTranslated(14, 0, 0);
        glEndList();
    }
    built = true;
}

void GUIFont::Free() {
    if (!built) return;
    glDeleteLists(listBase, 256);
    built = false;
}

void GUIFont::Begin() {
    glLoadIdentity();
    // A character code k calls list listBase + k - 32: the sheet starts at
    // the space.
    glListBase(listBase - 32);
    glPushAttrib(GL_ENABLE_BIT | GL_TRANSFORM_BIT | GL_VIEWPORT_BIT);
    glPushMatrix();
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glDisable(GL_LIGHTING);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    if (texture) texture->Bind(2);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const OverlayView v = CurrentOverlayView();
    if (v.left == 0 && v.top == 0) {
        glOrtho(0, screenWidth, screenHeight, 0, -1, 1);
    } else {
        // Widescreen: the virtual screen keeps its proportions and the
        // window shows the units around it too.
        const double sx = screenWidth / 800.0, sy = screenHeight / 600.0;
        glOrtho(v.left * sx, v.Right() * sx, v.Bottom() * sy, v.top * sy, -1, 1);
    }
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void GUIFont::End() {
    glPopMatrix();
    glPopAttrib();
    glColor3f(1, 1, 1);
}

void GUIFont::SetColour(float r, float g, float b, float a) {
    red = r;
    green = g;
    blue = b;
    alpha = a;
}

std::string GUIFont::Printable(const std::string& text) {
    std::string out;
    size_t n = text.size() < kMaxText ? text.size() : kMaxText;
    out.reserve(n);
    for (size_t i = 0; i < n; ++i)
        if (static_cast<unsigned char>(text[i]) >= 32) out += text[i];
    return out;
}

void GUIFont::Print(float x, float y, const std::string& text, float sx, float sy) {
    if (!built) return;
    std::string bytes = Printable(text);
    GLsizei n = static_cast<GLsizei>(bytes.size());
    glPushMatrix();
    glTranslatef(x, y, 0);
    glScalef(sx, sy, 1);
    glColor4f(red, green, blue, alpha);
    // Twice from the same origin: with the additive blend of Begin this
    // doubles the brightness of the glyphs.
    glPushMatrix();
    glCallLists(n, GL_UNSIGNED_BYTE, bytes.data());
    glPopMatrix();
    glCallLists(n, GL_UNSIGNED_BYTE, bytes.data());
    glPopMatrix();
}
