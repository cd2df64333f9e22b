#include "res/textured_quad.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "support/fixtures.h"

namespace {

using Rgba = std::array<uint8_t, 4>;

class TexturedQuadTest : public GLTest {
protected:
    void TearDown() override {
        glDeleteTextures(1, &name);
        glDisable(GL_TEXTURE_2D);
        GLTest::TearDown();
    }
    GLuint name = 0;
};

// A 2 x 2 texture with a colour per corner, drawn over the middle half of
// the window: each quarter of the square shows the corner the mirror puts
// there, and the border around the square stays clear.
TEST_F(TexturedQuadTest, MirrorsLeftToRightAndKeepsTheTopUp) {
    const Rgba red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, white{255, 255, 255, 255};
    // Rows from t = 0: (s = 0, s = 1).
    const Rgba texels[4] = {red, green, blue, white};
    PlainView();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glColor4f(1, 1, 1, 1);

    DrawMirroredQuad(0.5f, 0.5f);  // window pixels 16 to 48 on each axis

    const Rgba clear{0, 0, 0, 255};
    struct Case {
        int x, y;  // window pixels, origin bottom left
        Rgba colour;
    } cases[] = {
        {20, 44, white}, {44, 44, blue},  // top: t = 1; the left shows s = 1
        {20, 20, green}, {44, 20, red},   // bottom: t = 0
        {10, 32, clear}, {54, 32, clear}, {32, 10, clear}, {32, 54, clear},
    };
    for (const Case& c : cases) EXPECT_EQ(Pixel(c.x, c.y), c.colour) << c.x << ", " << c.y;
}

}  // namespace
