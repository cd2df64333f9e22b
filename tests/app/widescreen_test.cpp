// Widescreen: the world takes the window's aspect ratio with the vertical
// field of view kept, the 2-D screen keeps its proportions; with the option
// off nothing changes. Checked by pixels on a 1280 x 720 window.
#include <GL/gl.h>

#include <unistd.h>

#include <cmath>
#include <vector>

#include "actors/player.h"
#include "base/comfort_settings.h"
#include "app/gl_window.h"
#include "base/log_file.h"
#include "app/main_loop.h"
#include "support/fixtures.h"
#include "ui/gui.h"
#include "weapons/bonus.h"
#include "weapons/bonus_list.h"
#include "world/grid_fixture.h"

namespace {

class WidescreenTest : public EngineTest {
protected:
    WidescreenTest() : EngineTest(true) {}
    void Open(int w, int h) {
        ASSERT_TRUE(gGLWindow.Create("Kwarnel test", w, h, false));
        int dw = 0, dh = 0;
        fake.DrawableSize(dw, dh);
        ASSERT_EQ(dw, w);
        ASSERT_EQ(dh, h);
        width = w;
        height = h;
    }
    // A 2 x 2 square facing the player 10 units ahead: the face of a square
    // pillar, pure blue.
    void SquareAhead() {
        WriteFile("square.glm", "GLM 1\nHEADER\nTEXCOUNT 0\nLISTCOUNT 1\nANIMATION 0\nEND HEADER\nMODEL 0\n"
                                "glDisable(GL_TEXTURE_2D)\nglColor3(0,0,1)\nglBegin(GL_QUADS)\nglVertex3(-1,-1,0)\n"
                                "glVertex3(1,-1,0)\nglVertex3(1,1,0)\nglVertex3(-1,1,0)\nglEnd()\nEND MODEL\nEND GLM\n");
        MakeGrid(20, 20, {});
        gPlayer.body.position = gPlayer.body.nextPosition = {100, 0, -100};
        gPlayer.angle = 0;  // looking along -z
        auto* b = new weArmor;
        b->Setup(10, "square.glm");
        ASSERT_NE(b->model, nullptr);
        b->body.position = {100, 0, -110};
        gBonusList.Add(b);
        glDisable(GL_FOG);
    }
    std::vector<uint8_t> Frame() {
        std::vector<uint8_t> px(size_t(width) * height * 4);
        glFinish();
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        return px;
    }
    bool Blue(const std::vector<uint8_t>& f, int x, int y) const {
        const uint8_t* p = &f[(size_t(y) * width + x) * 4];
        return p[2] > 150 && p[0] < 60 && p[1] < 60;
    }
    // The blue square's extent in pixels through the centre of the frame.
    void SquareSize(const std::vector<uint8_t>& f, int& w, int& h) const {
        w = h = 0;
        for (int x = 0; x < width; ++x) w += Blue(f, x, height / 2);
        for (int y = 0; y < height; ++y) h += Blue(f, width / 2, y);
    }
    int width = 0, height = 0;
};

TEST_F(WidescreenTest, ASquareAheadStaysSquareWithTheOptionOn) {
    Open(1280, 720);
    SquareAhead();
    gComfort.widescreen = true;
    RenderScene();
    int w = 0, h = 0;
    SquareSize(Frame(), w, h);
    ASSERT_GT(h, 50) << "the square is in view";
    EXPECT_NEAR(w, h, 2) << "square on a 16:9 window";
    // The vertical field of view is kept: the square is as tall as on the
    // classic picture, and the view is wider instead.
    gComfort.widescreen = false;
    RenderScene();
    int cw = 0, ch = 0;
    SquareSize(Frame(), cw, ch);
    EXPECT_EQ(ch, h);
    // Classically the 4:3 picture is stretched over 16:9: a third too wide.
    EXPECT_NEAR(double(cw) / ch, (16.0 / 9) / (4.0 / 3), 0.03);
}

TEST_F(WidescreenTest, WithTheOptionOffOrOnA43WindowThePictureIsExactlyClassic) {
    // On a 4:3 window the option has nothing to change, pixel for pixel;
    // turned on and off again, a 16:9 picture is what it was.
    for (auto [w, h] : {std::pair{640, 480}, std::pair{1280, 720}}) {
        SCOPED_TRACE(w);
        ResetGameState();
        Open(w, h);
        SquareAhead();
        gPlayer.angle = 3;  // off centre: the square near the picture's middle but not on it
        RenderScene();
        const auto classic = Frame();
        gComfort.widescreen = true;
        RenderScene();
        const auto wide = Frame();
        gComfort.widescreen = false;
        RenderScene();
        EXPECT_TRUE(Frame() == classic);
        EXPECT_EQ(wide == classic, w * 3 == h * 4);
    }
}

TEST_F(WidescreenTest, TheTwoDimensionalScreenIsFittedToTheHeight) {
    struct Case {
        int w, h;
        bool on;
        float left, top, width, height;
    } cases[] = {
        {1280, 720, false, 0, 0, 800, 600},
        {1280, 720, true, -400.0f / 3, 0, 3200.0f / 3, 600},
        {640, 480, true, 0, 0, 800, 600},
        {600, 800, true, 0, -233.333333f, 800, 1066.666667f},  // narrower than 4:3: fitted to the width
    };
    for (const Case& c : cases) {
        gGLWindow.OnClientResize(c.w, c.h);
        gComfort.widescreen = c.on;
        const OverlayView v = CurrentOverlayView();
        EXPECT_NEAR(v.left, c.left, 1e-3) << c.w << " x " << c.h << " " << c.on;
        EXPECT_NEAR(v.top, c.top, 1e-3);
        EXPECT_NEAR(v.width, c.width, 1e-3);
        EXPECT_NEAR(v.height, c.height, 1e-3);
    }
}

TEST_F(WidescreenTest, CornerTextsStayAtTheirCornersAndTheMenuPointerFollows) {
    Open(1280, 720);
    gGUI.levelName = "Arena";
    gGUI.hudMagazines = 3;
    const std::vector<HudText> classic = gGUI.HudTexts();
    gComfort.widescreen = true;
    const std::vector<HudText> wide = gGUI.HudTexts();
    ASSERT_EQ(wide.size(), classic.size());
    const OverlayView v = CurrentOverlayView();
    for (size_t i = 0; i < wide.size(); ++i) {
        SCOPED_TRACE(classic[i].text);
        EXPECT_EQ(wide[i].y, classic[i].y) << "fitted to the height: rows stay";
        if (classic[i].text == "Arena") {
            EXPECT_EQ(wide[i].x, classic[i].x) << "centred stays centred";
        } else if (classic[i].x < 400) {
            EXPECT_FLOAT_EQ(wide[i].x - v.left, classic[i].x) << "as far from the window's left edge";
        } else {
            EXPECT_FLOAT_EQ(v.Right() - wide[i].x, 800 - classic[i].x) << "as far from the right edge";
        }
    }
    // The pointer maps window pixels onto the same units the menu is drawn in.
    gGUI.menu.TrackPointer(640, 360, 1280, 720);
    EXPECT_FLOAT_EQ(gGUI.menu.pointerX, 400);
    EXPECT_FLOAT_EQ(gGUI.menu.pointerY, 300);
    gGUI.menu.TrackPointer(0, 720, 1280, 720);
    EXPECT_FLOAT_EQ(gGUI.menu.pointerX, v.left);
    EXPECT_FLOAT_EQ(gGUI.menu.pointerY, 600);
    gComfort.widescreen = false;
    gGUI.menu.TrackPointer(0, 720, 1280, 720);
    EXPECT_FLOAT_EQ(gGUI.menu.pointerX, 0);
}

TEST_F(WidescreenTest, TextKeepsItsProportionsOnAWideWindow) {
    // One glyph in the middle of the 2-D screen, its lit box measured: on a
    // 4:3 window, on 16:9 with the option on (the same shape, only scaled),
    // and on 16:9 with it off (a third wider, as the classic stretch).
    auto glyphBox = [this](int w, int h, bool on, double& bw, double& bh) {
        ResetGameState();
        gLogFile.fileName = dir + "/main.log";
        Open(w, h);
        ASSERT_EQ(chdir(SourcePath("").c_str()), 0);
        gGUI.FinalInit();  // the font sheet from the game's data
        ASSERT_EQ(chdir(dir.c_str()), 0);
        gComfort.widescreen = on;
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        gGUI.font.Begin();
        gGUI.font.SetColour(1, 1, 1, 1);
        gGUI.font.Print(380, 280, "H", 2.5f, 2.5f);
        gGUI.font.End();
        const auto f = Frame();
        int x0 = w, x1 = -1, y0 = h, y1 = -1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (f[(size_t(y) * w + x) * 4] > 128) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
        ASSERT_GE(x1, x0) << "the glyph is drawn";
        bw = x1 - x0 + 1;
        bh = y1 - y0 + 1;
        // Centred where the 800 x 600 screen's (400, 300) region lies.
        EXPECT_NEAR((x0 + x1) / 2.0, w / 2.0, w / 20.0);
    };
    double w43 = 0, h43 = 0, wOn = 0, hOn = 0, wOff = 0, hOff = 0;
    glyphBox(640, 480, true, w43, h43);
    glyphBox(1280, 720, true, wOn, hOn);
    glyphBox(1280, 720, false, wOff, hOff);
    const double shape = w43 / h43;
    EXPECT_NEAR(wOn / hOn, shape, 0.08 * shape) << "same shape";
    EXPECT_NEAR(hOn, h43 * 720 / 480, 3) << "fitted to the height";
    EXPECT_NEAR((wOff / hOff) / shape, 4.0 / 3, 0.1) << "stretched when off";
}

} // namespace
