// The test support's reading of printed text: glyphs are told by the cell
// of the font sheet their quad maps, lines by their baseline, and the
// font's second additive pass and non-glyph images are not read as text.
#include <GL/gl.h>

#include "support/fixtures.h"
#include "support/screen_text.h"
#include "ui/gui_font.h"
#include "res/texture.h"

namespace {

class ScreenTextTest : public GLTest {};

TEST_F(ScreenTextTest, PrintedLinesAreReadBackWithTheirPlaces) {
    ioTexture sheet;  // never loaded: the lists are built all the same
    GUIFont font;
    font.Build(&sheet);
    ASSERT_TRUE(font.built);
    const std::vector<PrintedText> texts = CaptureTexts([&] {
        font.Begin();
        font.Print(310.4f, 100, "WYGRALES", 1.4f, 1.4f);
        font.Print(20, 300, "Ab 1~", 1, 1);
        font.Print(500, 300, "z", 2, 2);  // the same row, far to the right: its own text
        // Not text: an untextured box over the screen and a whole image.
        glDisable(GL_TEXTURE_2D);
        glBegin(GL_QUADS);
        glVertex2f(0, 0);
        glVertex2f(800, 0);
        glVertex2f(800, 600);
        glVertex2f(0, 600);
        glEnd();
        glEnable(GL_TEXTURE_2D);
        glBegin(GL_QUADS);
        glTexCoord2f(0, 0);
        glVertex2f(10, 10);
        glTexCoord2f(1, 0);
        glVertex2f(60, 10);
        glTexCoord2f(1, 1);
        glVertex2f(60, 60);
        glTexCoord2f(0, 1);
        glVertex2f(10, 60);
        glEnd();
        font.End();
    });
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, "WYGRALES");
    EXPECT_NEAR(texts[0].x, 310.4f, 0.1f);
    EXPECT_NEAR(texts[0].y, 100, 0.1f);
    EXPECT_EQ(texts[1].text, "Ab 1~");
    EXPECT_NEAR(texts[1].x, 20, 0.1f);
    EXPECT_NEAR(texts[1].y, 300, 0.1f);
    EXPECT_EQ(texts[2].text, "z");
    EXPECT_TRUE(Printed(texts, "WYGRALES"));
    EXPECT_FALSE(Printed(texts, "WYGRALE"));
    font.Free();
}

// Code page 1250 letters come back as their own bytes.
TEST_F(ScreenTextTest, HighCodesAreRead) {
    ioTexture sheet;
    GUIFont font;
    font.Build(&sheet);
    const std::string text = "\xA3\xB9\x9C\xFF";  // Ł ą ś and the last cell of the sheet
    const auto texts = CaptureTexts([&] {
        font.Begin();
        font.Print(100, 100, text, 1, 1);
        font.End();
    });
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, text);
    font.Free();
}

}  // namespace
