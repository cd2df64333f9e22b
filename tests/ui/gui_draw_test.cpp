// Drawing of the GUI read back from a real 64 x 64 GL context: glyphs land
// where they are printed, the HUD only while a game runs with the HUD on,
// the flash tints the frame, the console panel covers the top.
#include <GL/gl.h>
#include <unistd.h>

#include <algorithm>

#include "app/globals.h"
#include "support/fixtures.h"
#include "../../tools/tga_write.h"

namespace {

class GuiDrawTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        // A sheet that is white in every cell: each printed character is a
        // solid quad of the font colour.
        std::vector<uint8_t> white(16 * 16 * 4, 255);
        ASSERT_TRUE(WriteTGA("white.tga", 16, 16, white, false));
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // The white sheet as the GUI's font and crosshair.
    void UseWhiteImages() {
        ASSERT_TRUE(gGUI.fontTexture.Load("white.tga"));
        ASSERT_TRUE(gGUI.crosshairTexture.Load("white.tga"));
        gGUI.font.Build(&gGUI.fontTexture);
    }
    // Brightest red, green or blue in a rectangle of window pixels (origin
    // bottom left, both ends included).
    int Brightest(int x0, int y0, int x1, int y1) {
        std::vector<uint8_t> px(size_t(kSize) * kSize * 4);
        glFinish();
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        int best = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                for (int c = 0; c < 3; ++c) best = std::max<int>(best, px[(size_t(y) * kSize + x) * 4 + c]);
        return best;
    }
    // Window pixel row of a virtual-screen y (600 units high, y down).
    static int Row(float vy) { return kSize - 1 - int(vy * kSize / 600); }
    static int Col(float vx) { return int(vx * kSize / 800); }
};

TEST_F(GuiDrawTest, GlyphOfTheFontSheetAppearsWhereItIsPrinted) {
    ioTexture sheet;
    ASSERT_TRUE(sheet.Load(SourcePath("Data/Font.tga")));
    GUIFont font;
    font.Build(&sheet);
    ASSERT_TRUE(font.built);
    font.Begin();
    font.SetColour(1, 1, 1, 1);
    // "H" 160 x 160 units from (400, 300): window pixels 32..44 across and
    // 25..38 down from the top.
    font.Print(400, 300, "H", 10, 10);
    font.End();
    EXPECT_GT(Brightest(Col(400), Row(460), Col(540), Row(300)), 200);
    EXPECT_EQ(Brightest(0, 0, Col(390), kSize - 1), 0);       // left of it
    EXPECT_EQ(Brightest(0, 0, kSize - 1, Row(470)), 0);       // below it
    EXPECT_EQ(Brightest(0, Row(290), kSize - 1, kSize - 1), 0);  // above it
}

TEST_F(GuiDrawTest, TextIsDrawnTwiceAdditively) {
    UseWhiteImages();
    GUIFont& font = gGUI.font;
    font.Begin();
    font.SetColour(0.25f, 0.25f, 0.25f, 1);
    font.Print(0, 0, "AB", 20, 20);  // 560 x 320 units
    font.End();
    int v = Brightest(Col(100), Row(100), Col(100), Row(100));
    EXPECT_NEAR(v, 128, 4);  // 0.25 added twice
    // The pen advances 14 units: two glyphs reach 28 units times the scale.
    // The second glyph starts at 280 and is 320 wide.
    EXPECT_GT(Brightest(Col(590), Row(100), Col(590), Row(100)), 100);
    EXPECT_EQ(Brightest(Col(610), Row(100), Col(610), Row(100)), 0);
}

// Control codes must not call the display lists made before the font's.
TEST_F(GuiDrawTest, ControlCodesDrawNothingEvenWithListsBeforeTheFont) {
    GLuint other = glGenLists(64);
    for (GLuint i = 0; i < 64; ++i) {
        glNewList(other + i, GL_COMPILE);
        glDisable(GL_TEXTURE_2D);
        glRectf(-1000, -1000, 1000, 1000);
        glEndList();
    }
    UseWhiteImages();
    ASSERT_EQ(gGUI.font.listBase, other + 64);  // lists below the font exist
    gGUI.font.Begin();
    gGUI.font.SetColour(1, 1, 1, 1);
    gGUI.font.Print(0, 0, std::string("\x01\x05\x1F\0", 4), 10, 10);
    gGUI.font.End();
    EXPECT_EQ(Brightest(0, 0, kSize - 1, kSize - 1), 0);
}

TEST_F(GuiDrawTest, HudOnlyWhileAGameRunsWithTheHudOn) {
    UseWhiteImages();
    struct Case {
        bool gameRunning, hudShown;
        bool drawn;
    } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}, {false, false, false}};
    for (const Case& c : cases) {
        glClear(GL_COLOR_BUFFER_BIT);
        gGUI.gameRunning = c.gameRunning;
        gGUI.hudShown = c.hudShown;
        gGUI.menu.visible = true;  // keeps the console's start-up form away
        gGUI.DrawOverlay();
        // "FPS: 0" at (5, 5) and the crosshair in the middle.
        int fps = Brightest(Col(10), Row(15), Col(80), Row(15));
        int cross = Brightest(31, 31, 32, 32);
        EXPECT_EQ(fps > 200, c.drawn) << c.gameRunning << c.hudShown;
        EXPECT_EQ(cross > 200, c.drawn) << c.gameRunning << c.hudShown;
    }
}

TEST_F(GuiDrawTest, FlashTintsTheFrame) {
    UseWhiteImages();
    gGUI.gameRunning = true;
    gGUI.menu.visible = true;
    struct Case {
        Colour4 flash;
        int red, green;
    } cases[] = {{{1, 0, 0, 0.5f}, 128, 0}, {{0, 1, 0, 1}, 0, 255}, {{1, 0, 0, 0}, 0, 0}};
    for (const Case& c : cases) {
        glClear(GL_COLOR_BUFFER_BIT);
        gGUI.SetFlash(c.flash.r, c.flash.g, c.flash.b, c.flash.a);
        gGUI.DrawOverlay();
        auto p = Pixel(20, 20);  // away from texts and crosshair
        EXPECT_NEAR(p[0], c.red, 3) << c.flash.a;
        EXPECT_NEAR(p[1], c.green, 3) << c.flash.a;
    }
}

TEST_F(GuiDrawTest, OverlayIsFilledInWireframeMode) {
    UseWhiteImages();
    gGUI.gameRunning = true;
    gGUI.menu.visible = true;
    gGUI.wireframe = true;
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    gGUI.SetFlash(0, 0, 1, 1);
    gGUI.DrawOverlay();
    EXPECT_EQ(Pixel(20, 20)[2], 255);  // the flash fills, not just its edges
    GLint mode[2] = {0, 0};
    glGetIntegerv(GL_POLYGON_MODE, mode);
    EXPECT_EQ(mode[0], GL_LINE);  // and the world goes on in lines
}

TEST_F(GuiDrawTest, ConsolePanelCoversTheTopAsItSlides) {
    gGUI.font.Build(&gGUI.fontTexture);  // unloaded sheet: lists without an image
    gGUI.gameRunning = true;
    gGUI.console.consoleShown = true;
    struct Case {
        float slide;
        int coveredRows;  // from the top
    } cases[] = {{1.0f, 32}, {0.5f, 16}};
    for (const Case& c : cases) {
        glClearColor(0, 1, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        gGUI.console.consoleSlide = c.slide;
        gGUI.console.Draw();
        // Columns 40..63 hold no text: only the half-transparent panel.
        EXPECT_NEAR(Pixel(50, kSize - 1)[1], 128, 4) << c.slide;
        EXPECT_NEAR(Pixel(50, kSize - c.coveredRows + 1)[1], 128, 4) << c.slide;
        EXPECT_EQ(Pixel(50, kSize - c.coveredRows - 2)[1], 255) << c.slide;
        EXPECT_EQ(Pixel(50, 0)[1], 255) << c.slide;
    }
}

TEST_F(GuiDrawTest, StartUpFormIsBlackWithTheNewestLinesAtTheBottom) {
    UseWhiteImages();
    gGUI.console.consoleHistory = {"one", "two"};
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    gGUI.console.Draw();  // no game, no menu: the start-up form
    auto mid = Pixel(32, 32);
    EXPECT_EQ(mid[0] + mid[1] + mid[2], 0);
    // "/two" at y 568, ">" at 584, "/one" at 552; nothing above.
    EXPECT_GT(Brightest(0, Row(575), Col(60), Row(575)), 200);
    EXPECT_GT(Brightest(0, Row(590), Col(10), Row(590)), 200);
    EXPECT_GT(Brightest(0, Row(560), Col(60), Row(560)), 200);
    EXPECT_EQ(Brightest(0, Row(540), kSize - 1, kSize - 1), 0);
}

TEST_F(GuiDrawTest, BannerCoversTheScreenInsteadOfConsoleAndHud) {
    UseWhiteImages();
    levelOutcomePending = true;
    gGUI.gameRunning = true;
    gGUI.ShowWin(1, "");
    gGUI.BannerStep();  // fully opaque at once; the game stops
    gGUI.won = true;    // still showing for this frame
    gGUI.console.consoleShown = true;
    gGUI.console.consoleSlide = 1;
    gGUI.DrawOverlay();
    auto p = Pixel(50, 50);  // inside where the console panel would be
    EXPECT_NEAR(p[0], 128, 3);
    EXPECT_EQ(p[1], 255);
    EXPECT_NEAR(p[2], 128, 3);
}

TEST_F(GuiDrawTest, MissingImagesAreLoggedAndTheGameGoesOn) {
    gGUI.FinalInit();
    // Error lines: the font sheet; the cursor (its texture and the cache);
    // the crosshair.
    int errors = 0;
    for (const std::string& line : LogTexts()) errors += line.find("[!]") != std::string::npos;
    EXPECT_EQ(errors, 4);
    EXPECT_NE(ReadFile("main.log").find("Data/Kursor.tga"), std::string::npos);
    EXPECT_EQ(gGUI.cursorTexture, nullptr);
    EXPECT_TRUE(gGUI.font.built);  // the lists exist all the same
    EXPECT_EQ(gGUI.menu.font, &gGUI.font);
    gGUI.gameRunning = true;
    gGUI.AddMessage("+5", 1000, -1, -1, 1, 1, 1, 1, 1);
    gGUI.DrawOverlay();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(GuiDrawTest, FinalInitLoadsTheGameImages) {
    ASSERT_EQ(symlink(SourcePath("Data").c_str(), "Data"), 0);
    gGUI.FinalInit();
    EXPECT_TRUE(gGUI.fontTexture.IsLoaded());
    EXPECT_TRUE(gGUI.crosshairTexture.IsLoaded());
    ASSERT_NE(gGUI.cursorTexture, nullptr);
    EXPECT_TRUE(gGUI.cursorTexture->IsLoaded());
    EXPECT_NE(ReadFile("main.log").find(CP("Inicjalizacja końcowa GUI")), std::string::npos);
}

// Messages stack upwards from y 540 and centre on x 400 with 16 units a
// character.
TEST_F(GuiDrawTest, StackedMessagesClimbFrom540) {
    UseWhiteImages();
    gGUI.AddMessage("ab", 1000, -1, -1, 3, 3, 1, 1, 1);   // 48 high at 540; x 352..436
    gGUI.AddMessage("cd", 1000, -1, -1, 3, 3, 1, 1, 1);   // 48 higher: 492
    gGUI.font.Begin();
    gGUI.DrawMessages();
    gGUI.font.End();
    EXPECT_GT(Brightest(Col(400), Row(560), Col(400), Row(560)), 200);
    EXPECT_GT(Brightest(Col(400), Row(500), Col(400), Row(500)), 200);
    EXPECT_EQ(Brightest(Col(400), Row(470), Col(400), Row(470)), 0);
    EXPECT_EQ(Brightest(Col(340), Row(560), Col(340), Row(560)), 0);
    EXPECT_GT(Brightest(Col(355), Row(560), Col(355), Row(560)), 200);
}

} // namespace
