#include "support/screen_text.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace {

constexpr float kCell = 1.0f / 16;  // one glyph's share of the sheet

struct Vertex {
    float x, y, s, t;
};

struct Glyph {
    float x, y;
    unsigned char code;
};

// A glyph quad spans exactly one cell of the sheet across; its left edge and
// its top give the cell (the font maps code k to column (k - 32) % 16 and
// row (k - 32) / 16, counted from the top of the sheet).
bool AsGlyph(const std::vector<Vertex>& poly, Glyph& g) {
    float sLo = 2, sHi = -2, tHi = -2, xLo = 1e9f, yTop = -1e9f;
    for (const Vertex& v : poly) {
        sLo = std::min(sLo, v.s);
        sHi = std::max(sHi, v.s);
        tHi = std::max(tHi, v.t);
        xLo = std::min(xLo, v.x);
        yTop = std::max(yTop, v.y);  // window y grows upwards
    }
    if (std::fabs(sHi - sLo - kCell) > 1e-3f) return false;
    const int col = int(std::lround(sLo / kCell));
    const int row = int(std::lround((1 - tHi) / kCell));
    if (col < 0 || col > 15 || row < 0 || row > 13) return false;
    g = {xLo, 600 - yTop, static_cast<unsigned char>(32 + row * 16 + col)};
    return true;
}

}  // namespace

std::vector<PrintedText> CaptureTexts(const std::function<void()>& draw) {
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glViewport(0, 0, 800, 600);  // window coordinates are then the font's screen units
    std::vector<GLfloat> buf(1 << 20);
    glFeedbackBuffer(GLsizei(buf.size()), GL_3D_COLOR_TEXTURE, buf.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint n = glRenderMode(GL_RENDER);
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    EXPECT_GE(n, 0) << "feedback buffer overflow";

    // A vertex is x, y, z, the colour (4 values in RGBA mode) and s, t, r, q.
    constexpr GLint kVertex = 3 + 4 + 4;
    std::map<std::tuple<long, long, unsigned char>, Glyph> glyphs;  // one per place and code
    auto vertexAt = [&](GLint i) { return Vertex{buf[i], buf[i + 1], buf[i + 7], buf[i + 8]}; };
    for (GLint i = 0; i < n;) {
        const GLint token = GLint(buf[i++]);
        switch (token) {
        case GL_POINT_TOKEN:
        case GL_BITMAP_TOKEN:
        case GL_DRAW_PIXEL_TOKEN:
        case GL_COPY_PIXEL_TOKEN: i += kVertex; break;
        case GL_LINE_TOKEN:
        case GL_LINE_RESET_TOKEN: i += 2 * kVertex; break;
        case GL_POLYGON_TOKEN: {
            const GLint count = GLint(buf[i++]);
            if (i + count * kVertex > n) return {};
            std::vector<Vertex> poly;
            for (GLint k = 0; k < count; ++k, i += kVertex) poly.push_back(vertexAt(i));
            Glyph g;
            // A quad may come back as two triangles: both span the whole
            // cell and reach its top-left corner, so they give the same
            // entry.
            if (AsGlyph(poly, g)) glyphs[{std::lround(g.x * 4), std::lround(g.y * 4), g.code}] = g;
            break;
        }
        case GL_PASS_THROUGH_TOKEN: ++i; break;
        default: ADD_FAILURE() << "unknown feedback token " << token; return {};
        }
    }
    // Glyphs on one baseline form a line; a gap wider than a few pens starts
    // another text on the same row.
    std::vector<Glyph> sorted;
    for (auto& [key, g] : glyphs) sorted.push_back(g);
    std::sort(sorted.begin(), sorted.end(), [](const Glyph& a, const Glyph& b) {
        return std::lround(a.y) != std::lround(b.y) ? a.y < b.y : a.x < b.x;
    });
    std::vector<PrintedText> out;
    const Glyph* last = nullptr;
    for (const Glyph& g : sorted) {
        const bool sameLine = last && std::lround(last->y) == std::lround(g.y) && g.x - last->x < 60;
        if (!sameLine) out.push_back({"", g.x, g.y});
        out.back().text += char(g.code);
        last = &g;
    }
    return out;
}

bool Printed(const std::vector<PrintedText>& texts, const std::string& line) {
    return std::any_of(texts.begin(), texts.end(), [&](const PrintedText& t) { return t.text == line; });
}
