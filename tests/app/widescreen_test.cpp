// Widescreen: the world takes the window's aspect ratio with the vertical
// field of view kept, the 2-D screen keeps its proportions; with the option
// off nothing changes. Checked by pixels on a 1280 x 720 window.
#include <GL/gl.h>

#include <cmath>
#include <vector>

#include "actors/player.h"
#include "app/comfort_settings.h"
#include "app/gl_window.h"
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

} // namespace
