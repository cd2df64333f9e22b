/*
 * Runs a drawing call in GL feedback mode under an orthographic projection, then parses the
 * returned tokens and undoes the window mapping to recover positions. Bounds folds such points
 * into one box through VertexBox::Add. A GL context must be current, and the viewport and both
 * matrices stay changed afterwards.
 */
#include "support/feedback.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

void VertexBox::Add(FeedbackPoint p) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    radiusXZ = std::max(radiusXZ, std::hypot(p.x, p.z));
}

std::vector<FeedbackPoint> CaptureVertices(const std::function<void()>& draw, int viewportSize) {
    constexpr double kReach = 100;  // a box no model comes near leaving
    const double size = viewportSize;
    glViewport(0, 0, viewportSize, viewportSize);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-kReach, kReach, -kReach, kReach, -kReach, kReach);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    std::vector<GLfloat> buf(1 << 21);
    glFeedbackBuffer(GLsizei(buf.size()), GL_3D, buf.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    // Leaving feedback mode yields the number of floats written, negative on overflow; the loop
    // below then runs zero times and the result is empty.
    const GLint n = glRenderMode(GL_RENDER);
    EXPECT_GE(n, 0) << "feedback buffer overflow";
    std::vector<FeedbackPoint> out;
    // Window coordinates back to the ortho box.
    auto vertex = [&](GLint& i) {
        if (i + 3 > n) return;
        // At size 64, window x 48 becomes 0.5 and then 50. Depth is negated because glOrtho puts z
        // = +100 at depth 0: depth 0.25 gives 50.
        out.push_back({(buf[i] / size * 2 - 1) * kReach, (buf[i + 1] / size * 2 - 1) * kReach,
                       -(buf[i + 2] * 2 - 1) * kReach});
        i += 3;
    };
    for (GLint i = 0; i < n;) {
        const GLint token = GLint(buf[i++]);
        switch (token) {
        case GL_POINT_TOKEN:
        case GL_BITMAP_TOKEN:
        case GL_DRAW_PIXEL_TOKEN:
        case GL_COPY_PIXEL_TOKEN: vertex(i); break;
        case GL_LINE_TOKEN:
        case GL_LINE_RESET_TOKEN:
            vertex(i);
            vertex(i);
            break;
        case GL_POLYGON_TOKEN: {
            const GLint count = GLint(buf[i++]);
            for (GLint k = 0; k < count; ++k) vertex(i);
            break;
        }
        case GL_PASS_THROUGH_TOKEN: ++i; break;
        default: ADD_FAILURE() << "unknown feedback token " << token; return out;
        }
    }
    return out;
}

VertexBox Bounds(const std::vector<FeedbackPoint>& points) {
    // With no points the box stays inverted, lo above hi.
    VertexBox b;
    for (const FeedbackPoint& p : points) b.Add(p);
    return b;
}
