// The limit for loading: minimal loaders that read the same lines as the
// engine's loaders and make the same GL calls (textures uploaded the same
// three ways, display lists compiled), with no checks, no error paths and
// no logging. Only for well-formed shipped files; anything else is
// undefined here. The engine's load of the same file is measured against
// these in bench_load_limits.
#pragma once

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace minimal {

// A TGA of our kind: uncompressed 24 or 32 bits, stored bottom-up BGR(A).
// Uploaded as three textures: nearest, linear, mipmapped. Returns the first
// name (the three are consecutive in the array `names`).
inline void LoadTexture(const char* path, GLuint names[3]) {
    FILE* f = std::fopen(path, "rb");
    unsigned char h[18];
    std::fread(h, 1, 18, f);
    std::fseek(f, h[0], SEEK_CUR);
    const int w = h[12] | h[13] << 8, ht = h[14] | h[15] << 8, bytes = h[16] / 8;
    std::vector<unsigned char> px(size_t(w) * ht * bytes);
    std::fread(px.data(), 1, px.size(), f);
    std::fclose(f);
    for (size_t i = 0; i < px.size(); i += bytes) std::swap(px[i], px[i + 2]);
    const GLint format = bytes == 3 ? GL_RGB : GL_RGBA;
    glGenTextures(3, names);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GLenum filters[3][2] = {{GL_NEAREST, GL_NEAREST}, {GL_LINEAR, GL_LINEAR}, {GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR}};
    for (int i = 0; i < 3; ++i) {
        glBindTexture(GL_TEXTURE_2D, names[i]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filters[i][0]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filters[i][1]);
        if (i == 2)
            gluBuild2DMipmaps(GL_TEXTURE_2D, format, w, ht, format, GL_UNSIGNED_BYTE, px.data());
        else
            glTexImage2D(GL_TEXTURE_2D, 0, format, w, ht, 0, format, GL_UNSIGNED_BYTE, px.data());
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

// The next line without its line end, skipping comments and empty lines.
inline bool NextLine(FILE* f, char* buf, int size) {
    while (std::fgets(buf, size, f)) {
        size_t n = std::strcspn(buf, "\r\n");
        buf[n] = 0;
        if (n && buf[0] != '#') return true;
    }
    return false;
}

inline GLenum Constant(const char* s) {
    static const struct {
        const char* name;
        GLenum value;
    } kTable[] = {{"GL_QUADS", GL_QUADS},           {"GL_QUAD_STRIP", GL_QUAD_STRIP},
                  {"GL_TRIANGLE_FAN", GL_TRIANGLE_FAN}, {"GL_TRIANGLES", GL_TRIANGLES},
                  {"GL_TRIANGLE_STRIP", GL_TRIANGLE_STRIP}, {"GL_POLYGON", GL_POLYGON},
                  {"GL_CULL_FACE", GL_CULL_FACE},   {"GL_TEXTURE_2D", GL_TEXTURE_2D},
                  {"GL_BLEND", GL_BLEND},           {"GL_DEPTH_TEST", GL_DEPTH_TEST},
                  {"GL_NORMALIZE", GL_NORMALIZE},   {"GL_ONE", GL_ONE},
                  {"GL_ZERO", GL_ZERO},             {"GL_SRC_ALPHA", GL_SRC_ALPHA},
                  {"GL_ONE_MINUS_SRC_ALPHA", GL_ONE_MINUS_SRC_ALPHA},
                  {"GL_FALSE", GL_FALSE},           {"GL_TRUE", GL_TRUE},
                  {"GLU_INSIDE", GLU_INSIDE},       {"GLU_OUTSIDE", GLU_OUTSIDE},
                  {"GL_CW", GL_CW},                 {"GL_CCW", GL_CCW}};
    while (*s == ' ') ++s;
    const size_t n = std::strcspn(s, ",) ");
    for (const auto& c : kTable)
        if (std::strlen(c.name) == n && std::strncmp(s, c.name, n) == 0) return c.value;
    return GLenum(std::atoi(s));
}

struct Model {
    GLuint base = 0;
    int lists = 0;
    std::vector<GLuint> textures;  // three names per texture
    void Free() {
        glDeleteLists(base, lists);
        if (!textures.empty()) glDeleteTextures(GLsizei(textures.size()), textures.data());
    }
};

// One body line: the call's name up to '(' and its parameters.
inline void Perform(const char* line, Model& m, GLUquadric* q, int texDetail) {
    const char* open = std::strchr(line, '(');
    const std::string name(line, open ? size_t(open - line) : std::strlen(line));
    double a[6] = {};
    const char* p = open ? open + 1 : "";
    const char* args[6] = {p};
    for (int i = 0; i < 6 && *p; ++i) {
        args[i] = p;
        a[i] = std::strtod(p, nullptr);
        p = std::strchr(p, ',');
        if (!p) break;
        ++p;
    }
    if (name == "glVertex3") glVertex3f(float(a[0]), float(a[1]), float(a[2]));
    else if (name == "glTexCoord2") glTexCoord2f(float(a[0]), float(a[1]));
    else if (name == "glColor3") glColor3f(float(a[0]), float(a[1]), float(a[2]));
    else if (name == "glNormal3") glNormal3f(float(a[0]), float(a[1]), float(a[2]));
    else if (name == "glEnd") glEnd();
    else if (name == "glBegin") glBegin(Constant(args[0]));
    else if (name == "glEnable") glEnable(Constant(args[0]));
    else if (name == "glDisable") glDisable(Constant(args[0]));
    else if (name == "glTranslate") glTranslatef(float(a[0]), float(a[1]), float(a[2]));
    else if (name == "glPushMatrix") glPushMatrix();
    else if (name == "glPopMatrix") glPopMatrix();
    else if (name == "glBindTexture") glBindTexture(GL_TEXTURE_2D, m.textures[size_t(a[0]) * 3 + texDetail]);
    else if (name == "glBlendFunc") glBlendFunc(Constant(args[0]), Constant(args[1]));
    else if (name == "glColor4") glColor4f(float(a[0]), float(a[1]), float(a[2]), float(a[3]));
    else if (name == "glCallList") glCallList(m.base + GLuint(a[0]));
    else if (name == "glScale") glScalef(float(a[0]), float(a[1]), float(a[2]));
    else if (name == "glRotate") glRotatef(float(a[0]), float(a[1]), float(a[2]), float(a[3]));
    else if (name == "glFrontFace") glFrontFace(Constant(args[0]));
    else if (name == "gluSphere") gluSphere(q, a[0], int(a[1]), int(a[2]));
    else if (name == "gluCylinder") gluCylinder(q, a[0], a[1], a[2], int(a[3]), int(a[4]));
    else if (name == "gluDisk") gluDisk(q, a[0], a[1], int(a[2]), int(a[3]));
    else if (name == "gluPartialDisk") gluPartialDisk(q, a[0], a[1], int(a[2]), int(a[3]), a[4], a[5]);
    else if (name == "gluQuadricTexture") gluQuadricTexture(q, GLboolean(Constant(args[0])));
    else if (name == "gluQuadricOrientation") gluQuadricOrientation(q, Constant(args[0]));
    else if (name == "gluQuadricNormals") gluQuadricNormals(q, Constant(args[0]));
    else if (name == "gluQuadricDrawStyle") gluQuadricDrawStyle(q, Constant(args[0]));
}

// A GLM model without animation: header, texture list, model sections.
inline Model LoadModel(const char* path, int texDetail) {
    Model m;
    FILE* f = std::fopen(path, "r");
    char line[1024];
    int textures = 0;
    GLUquadric* q = gluNewQuadric();  // one for the whole file, as the engine's
    gluQuadricTexture(q, GL_TRUE);
    while (NextLine(f, line, sizeof line)) {
        if (std::strncmp(line, "TEXCOUNT", 8) == 0) textures = std::atoi(line + 8);
        else if (std::strncmp(line, "LISTCOUNT", 9) == 0) m.lists = std::atoi(line + 9);
        else if (std::strcmp(line, "TEXLIST") == 0) {
            m.textures.resize(size_t(textures) * 3);
            for (int i = 0; i < textures && NextLine(f, line, sizeof line); ++i)
                LoadTexture(line, &m.textures[size_t(i) * 3]);
        } else if (std::strcmp(line, "END HEADER") == 0)
            m.base = glGenLists(m.lists);
        else if (std::strncmp(line, "MODEL", 5) == 0) {
            glNewList(m.base + GLuint(std::atoi(line + 5)), GL_COMPILE);
            while (NextLine(f, line, sizeof line) && std::strcmp(line, "END MODEL") != 0) Perform(line, m, q, texDetail);
            glEndList();
        }
    }
    gluDeleteQuadric(q);
    std::fclose(f);
    return m;
}

}  // namespace minimal
