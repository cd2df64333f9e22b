// The limit for loading: minimal loaders that read the same lines as the
// engine's loaders and make the same GL calls (textures uploaded the same
// three ways, display lists compiled), with no checks, no error paths and
// no logging. Only for well-formed shipped files; anything else is
// undefined here. The engine's load of the same file is measured against
// these in bench_load_limits.
#pragma once

#include <GL/gl.h>
#include <GL/glu.h>

#include <charconv>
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

// A whole file in memory, walked line by line in place: the model loader
// reads it with one fread and allocates nothing per line.
struct Text {
    std::vector<char> bytes;
    size_t at = 0;
    explicit Text(const char* path) {
        FILE* f = std::fopen(path, "rb");
        std::fseek(f, 0, SEEK_END);
        bytes.resize(size_t(std::ftell(f)) + 1);
        std::fseek(f, 0, SEEK_SET);
        bytes.resize(std::fread(bytes.data(), 1, bytes.size() - 1, f) + 1);
        bytes.back() = 0;
        std::fclose(f);
    }
    // The next line, ended by a 0 in place of its line end, skipping
    // comments and empty lines; null at the end of the file.
    char* NextLine() {
        while (at + 1 < bytes.size()) {
            char* line = bytes.data() + at;
            char* end = static_cast<char*>(std::memchr(line, '\n', bytes.size() - 1 - at));
            if (!end) end = bytes.data() + bytes.size() - 1;
            at = size_t(end - bytes.data()) + 1;
            if (end > line && end[-1] == '\r') --end;
            *end = 0;
            if (end > line && line[0] != '#') return line;
        }
        return nullptr;
    }
};

// The GL constant named at `s` (blanks skipped), or its number.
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

// The parameters of a body line, scanned in place after its '(': numbers
// (what strtod gives, by from_chars) and where each begins, for constants.
struct Args {
    double a[6] = {};
    const char* at[6] = {};
    explicit Args(const char* p) {
        for (int i = 0; i < 6; ++i) {
            while (*p == ' ') ++p;
            at[i] = p;
            const char* end = p;
            while (*end && *end != ',' && *end != ')') ++end;
            std::from_chars(*p == '+' ? p + 1 : p, end, a[i]);
            if (*end != ',') break;
            p = end + 1;
        }
    }
    float f(int i) const { return float(a[i]); }
};

inline bool Is(const char* name, size_t n, const char* want) {
    return std::strlen(want) == n && std::memcmp(name, want, n) == 0;
}

// One body line: dispatched on the call's first letters after "gl" (the
// length and the rest only where they share them), the most frequent
// calls first.
inline void Perform(const char* line, Model& m, GLUquadric* q, int texDetail) {
    if (line[0] != 'g' || line[1] != 'l') return;
    const char* open = std::strchr(line, '(');
    const char* nameEnd = open ? open : line + std::strlen(line);
    const Args x(open ? open + 1 : nameEnd);
    const char* name = line + 2;
    const size_t n = size_t(nameEnd - name);
    switch (name[0]) {
        case 'V': glVertex3f(x.f(0), x.f(1), x.f(2)); return;
        case 'T':
            if (name[1] == 'e') glTexCoord2f(x.f(0), x.f(1));
            else glTranslatef(x.f(0), x.f(1), x.f(2));
            return;
        case 'N': glNormal3f(x.f(0), x.f(1), x.f(2)); return;
        case 'C':
            if (name[1] == 'a') glCallList(m.base + GLuint(x.a[0]));
            else if (name[5] == '3') glColor3f(x.f(0), x.f(1), x.f(2));
            else glColor4f(x.f(0), x.f(1), x.f(2), x.f(3));
            return;
        case 'E':
            if (n == 3) glEnd();
            else glEnable(Constant(x.at[0]));
            return;
        case 'B':
            if (name[1] == 'e') glBegin(Constant(x.at[0]));
            else if (name[1] == 'i') glBindTexture(GL_TEXTURE_2D, m.textures[size_t(x.a[0]) * 3 + texDetail]);
            else glBlendFunc(Constant(x.at[0]), Constant(x.at[1]));
            return;
        case 'D': glDisable(Constant(x.at[0])); return;
        case 'P':
            if (name[2] == 's') glPushMatrix();
            else glPopMatrix();
            return;
        case 'S': glScalef(x.f(0), x.f(1), x.f(2)); return;
        case 'R': glRotatef(x.f(0), x.f(1), x.f(2), x.f(3)); return;
        case 'F': glFrontFace(Constant(x.at[0])); return;
        case 'u': break;  // GLU, below
        default: return;
    }
    if (Is(name, n, "uSphere")) gluSphere(q, x.a[0], int(x.a[1]), int(x.a[2]));
    else if (Is(name, n, "uCylinder")) gluCylinder(q, x.a[0], x.a[1], x.a[2], int(x.a[3]), int(x.a[4]));
    else if (Is(name, n, "uDisk")) gluDisk(q, x.a[0], x.a[1], int(x.a[2]), int(x.a[3]));
    else if (Is(name, n, "uPartialDisk")) gluPartialDisk(q, x.a[0], x.a[1], int(x.a[2]), int(x.a[3]), x.a[4], x.a[5]);
    else if (Is(name, n, "uQuadricTexture")) gluQuadricTexture(q, GLboolean(Constant(x.at[0])));
    else if (Is(name, n, "uQuadricOrientation")) gluQuadricOrientation(q, Constant(x.at[0]));
    else if (Is(name, n, "uQuadricNormals")) gluQuadricNormals(q, Constant(x.at[0]));
    else if (Is(name, n, "uQuadricDrawStyle")) gluQuadricDrawStyle(q, Constant(x.at[0]));
}

// A GLM model without animation: header, texture list, model sections.
inline Model LoadModel(const char* path, int texDetail) {
    Model m;
    Text text(path);
    int textures = 0;
    GLUquadric* q = gluNewQuadric();  // one for the whole file, as the engine's
    gluQuadricTexture(q, GL_TRUE);
    while (const char* line = text.NextLine()) {
        if (std::strncmp(line, "TEXCOUNT", 8) == 0) textures = std::atoi(line + 8);
        else if (std::strncmp(line, "LISTCOUNT", 9) == 0) m.lists = std::atoi(line + 9);
        else if (std::strcmp(line, "TEXLIST") == 0) {
            m.textures.resize(size_t(textures) * 3);
            const char* file;
            for (int i = 0; i < textures && (file = text.NextLine()); ++i) LoadTexture(file, &m.textures[size_t(i) * 3]);
        } else if (std::strcmp(line, "END HEADER") == 0)
            m.base = glGenLists(m.lists);
        else if (std::strncmp(line, "MODEL", 5) == 0) {
            glNewList(m.base + GLuint(std::atoi(line + 5)), GL_COMPILE);
            while ((line = text.NextLine()) && std::strcmp(line, "END MODEL") != 0) Perform(line, m, q, texDetail);
            glEndList();
        }
    }
    gluDeleteQuadric(q);
    return m;
}

}  // namespace minimal
