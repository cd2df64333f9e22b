// Drawing of the GUI read back from a real 64 x 64 GL context: glyphs land
// where they are printed, the HUD only while a game runs with the HUD on,
// the flash tints the frame, the console panel covers the top.
#include <GL/gl.h>
#include <unistd.h>

#include <algorithm>

#include "base/settings.h"
#include "base/text.h"
#include "res/texture.h"
#include "ui/gui.h"
#include "support/fixtures.h"
#include "../../tools/tga_write.h"
#include "play/outcome.h"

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

// Each character samples its own cell of the sheet: a sheet whose 16 x 16
// cells are solid colours that encode their column (red) and row from the
// top (green) tells which cell a printed character drew.
TEST_F(GuiDrawTest, EachCodeDrawsItsOwnCell) {
    const int n = 256, cell = n / 16;
    std::vector<uint8_t> px(size_t(n) * n * 4);
    for (int fileRow = 0; fileRow < n; ++fileRow)  // the first file row is the bottom
        for (int x = 0; x < n; ++x) {
            int row = (n - 1 - fileRow) / cell, col = x / cell;
            uint8_t* p = &px[(size_t(fileRow) * n + x) * 4];
            p[0] = uint8_t((col + 1) * 7);
            p[1] = uint8_t((row + 1) * 7);
            p[2] = 0;
            p[3] = 255;
        }
    ASSERT_TRUE(WriteTGA("cells.tga", n, n, px, false));
    ioTexture sheet;
    ASSERT_TRUE(sheet.Load("cells.tga"));
    GUIFont font;
    font.Build(&sheet);
    struct Case {
        unsigned char code;
        int col, row;  // its cell: code 32 + 16 row + col
    } cases[] = {{' ', 0, 0}, {'!', 1, 0}, {'/', 15, 0}, {'0', 0, 1}, {'A', 1, 2}, {'H', 8, 2},
                 {'~', 14, 5}, {0xA5, 5, 8}, {0xFF, 15, 13}};
    for (const Case& c : cases) {
        glClear(GL_COLOR_BUFFER_BIT);
        font.Begin();
        font.SetColour(1, 1, 1, 1);
        font.Print(320, 220, std::string(1, char(c.code)), 10, 10);  // 160 units around the centre
        font.End();
        auto p = Pixel(32, 32);
        // Drawn twice, so each channel is doubled.
        EXPECT_NEAR(p[0], 2 * (c.col + 1) * 7, 3) << "code " << int(c.code);
        EXPECT_NEAR(p[1], 2 * (c.row + 1) * 7, 3) << "code " << int(c.code);
    }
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
    gSettings.wireframe = true;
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
    // In load order: the announcement, the font sheet, the cursor through
    // the cache, the crosshair (a fresh texture's lines name it "-").
    const std::string log = ReadFile("main.log");
    size_t at = 0;
    for (const std::string& item : {CP("Inicjalizacja końcowa GUI"), std::string("TGATEX("),
                                    std::string("TEXMANAGER(): "), std::string("Data/Kursor.tga"),
                                    std::string("TGATEX(")}) {
        size_t found = log.find(item, at);
        ASSERT_NE(found, std::string::npos) << item << " after offset " << at;
        at = found + item.size();
    }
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

// Reset frees the GUI's GL objects in the current context and lets go of
// the shared cursor without freeing it (the texture cache owns it); every
// other field is back at its starting value.
TEST_F(GuiDrawTest, ResetFreesTheImagesAndRestartsEveryField) {
    ASSERT_EQ(symlink(SourcePath("Data").c_str(), "Data"), 0);
    gGUI.FinalInit();
    ASSERT_TRUE(gGUI.font.built);
    ASSERT_NE(gGUI.cursorTexture, nullptr);
    const GLuint glyphs = gGUI.font.listBase;
    const GLuint fontName = gGUI.fontTexture.TextureName(0), crossName = gGUI.crosshairTexture.TextureName(2);
    ioTexture* cursor = gGUI.cursorTexture;
    gGUI.AddMessage("x", 1000, -1, -1, 1, 1, 1, 1, 1);
    gGUI.ShowWin(300, "w");
    gGUI.SetFlash(1, 0, 0, 0.5f);
    gGUI.StartGame();
    gGUI.hudShown = false;
    gGUI.hudHealth = gGUI.hudArmour = 5;
    gGUI.score = 7;
    gGUI.hudWeaponName = "gun";
    gGUI.hudRounds = gGUI.hudMagazines = 3;
    gGUI.levelName = "L";
    gGUI.outcomeShown = true;
    gGUI.console.consoleInput = "Spe";
    gGUI.console.consoleShown = true;
    gGUI.menu.Click(10, 10, 64, 64);
    gGUI.levelStarter = [](std::string) {};

    gGUI.Reset();
    EXPECT_FALSE(glIsList(glyphs));
    EXPECT_FALSE(glIsTexture(fontName));
    EXPECT_FALSE(glIsTexture(crossName));
    EXPECT_TRUE(cursor->IsLoaded());
    EXPECT_FALSE(gGUI.font.built);
    EXPECT_EQ(gGUI.font.texture, nullptr);
    EXPECT_FALSE(gGUI.fontTexture.IsLoaded());
    EXPECT_FALSE(gGUI.crosshairTexture.IsLoaded());
    EXPECT_EQ(gGUI.cursorTexture, nullptr);

    const GUI fresh;
    EXPECT_TRUE(gGUI.messages.empty());
    EXPECT_EQ(gGUI.won, fresh.won);
    EXPECT_EQ(gGUI.lost, fresh.lost);
    EXPECT_EQ(gGUI.bannerDuration, fresh.bannerDuration);
    EXPECT_EQ(gGUI.bannerElapsed, fresh.bannerElapsed);
    EXPECT_EQ(gGUI.bannerColour.a, fresh.bannerColour.a);
    EXPECT_EQ(gGUI.winText, fresh.winText);
    EXPECT_EQ(gGUI.flashColour.a, fresh.flashColour.a);
    EXPECT_EQ(gGUI.gameRunning, fresh.gameRunning);
    EXPECT_EQ(gGUI.hudShown, fresh.hudShown);
    EXPECT_EQ(gGUI.hudHealth, fresh.hudHealth);
    EXPECT_EQ(gGUI.hudArmour, fresh.hudArmour);
    EXPECT_EQ(gGUI.score, fresh.score);
    EXPECT_EQ(gGUI.hudWeaponName, fresh.hudWeaponName);
    EXPECT_EQ(gGUI.hudRounds, fresh.hudRounds);
    EXPECT_EQ(gGUI.hudMagazines, fresh.hudMagazines);
    EXPECT_EQ(gGUI.levelName, fresh.levelName);
    EXPECT_EQ(gGUI.outcomeShown, fresh.outcomeShown);
    EXPECT_TRUE(gGUI.console.consoleHistory.empty());
    EXPECT_EQ(gGUI.console.consoleInput, "");
    EXPECT_FALSE(gGUI.console.consoleShown);
    EXPECT_FALSE(gGUI.menu.IsVisible());
    EXPECT_FALSE(gGUI.menu.clicked);
    EXPECT_EQ(gGUI.menu.font, nullptr);
    EXPECT_FALSE(gGUI.levelStarter);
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

// The banner's words: the title at x 310.4 and scale 1.4 (not centred),
// the second line centred with 16 units a character, both in the font
// colour last set.
TEST_F(GuiDrawTest, BannerWordsAndTheirPlaces) {
    UseWhiteImages();
    struct Probe {
        float x, y;
        bool lit;
    };
    struct Case {
        bool win;
        std::string text;
        std::vector<Probe> probes;
    } cases[] = {
        // "WYGRALES" covers x 310.4..470 and y 100..122.4; the 20-character
        // line x 240..522 and y 200..216.
        {true, "abcdefghijklmnopqrst",
         {{390, 108, true}, {319, 108, true}, {293, 108, false}, {494, 108, false}, {244, 211, true}, {231, 211, false},
          {506, 211, true}, {531, 211, false}, {394, 160, false}}},
        // "PRZEGRALES" reaches x 509.2; no second line.
        {false, "", {{390, 108, true}, {494, 108, true}, {244, 211, false}, {394, 211, false}}},
    };
    for (const Case& c : cases) {
        glClear(GL_COLOR_BUFFER_BIT);
        levelOutcomePending = true;
        if (c.win) gGUI.ShowWin(300, c.text);
        else gGUI.ShowLose(300, c.text);
        gGUI.font.SetColour(1, 0, 0, 1);  // the banner keeps this colour
        gGUI.DrawBanner();
        for (const Probe& p : c.probes) {
            auto px = Pixel(int(p.x * kSize / 800), Row(p.y));
            EXPECT_EQ(int(px[0]), p.lit ? 255 : 0) << c.win << " at " << p.x << "," << p.y;
            EXPECT_EQ(int(px[1]), 0) << c.win << " at " << p.x << "," << p.y;
        }
    }
}

// A message of no characters prints nothing but still takes its line in
// the stack; a placed message takes none.
TEST_F(GuiDrawTest, EmptyAndPlacedMessagesInTheStack) {
    UseWhiteImages();
    gGUI.AddMessage("", 1000, -1, -1, 3, 3, 1, 1, 1);    // the line at 540, empty
    gGUI.AddMessage("xy", 1000, 0, 0, 3, 3, 1, 1, 1);    // placed: 0..90 x 0..48
    gGUI.AddMessage("ab", 1000, -1, -1, 3, 3, 1, 1, 1);  // one line up: 492..540
    gGUI.font.Begin();
    gGUI.DrawMessages();
    gGUI.font.End();
    EXPECT_EQ(Brightest(0, Row(590), kSize - 1, Row(545)), 0);
    EXPECT_GT(Brightest(Col(400), Row(500), Col(400), Row(500)), 200);
    EXPECT_GT(Brightest(Col(20), Row(20), Col(20), Row(20)), 200);
}

// A history longer than the panel: only the newest lines, the newest just
// above the input line, and no line cut by the top edge.
TEST_F(GuiDrawTest, LongHistoryShowsOnlyItsNewestLines) {
    UseWhiteImages();
    gGUI.gameRunning = true;
    gGUI.console.consoleShown = true;
    gGUI.console.consoleSlide = 1;  // text base 300: input at 284, newest line at 268
    const std::string wide(40, 'w');
    auto& h = gGUI.console.consoleHistory;
    h.assign(100, "h");
    h.front() = wide;
    h.back() = wide;
    gGUI.console.Draw();
    EXPECT_GT(Brightest(Col(400), Row(277), Col(400), Row(277)), 200);  // the newest, wide line
    EXPECT_EQ(Brightest(Col(100), Row(5), kSize - 1, Row(260)), 0);      // no other wide line
    EXPECT_EQ(Brightest(0, Row(4), kSize - 1, Row(4)), 0);              // the line at -4 is left out
    EXPECT_GT(Brightest(0, Row(14), Col(20), Row(14)), 200);            // the one at 12 is drawn
}

// Hiding the HUD hides its texts, crosshair and flash, not the console.
TEST_F(GuiDrawTest, HiddenHudLeavesTheConsole) {
    UseWhiteImages();
    gGUI.gameRunning = true;
    gGUI.console.consoleShown = true;
    gGUI.console.consoleSlide = 1;
    for (bool shown : {true, false}) {
        glClearColor(0, 1, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        gGUI.hudShown = shown;
        gGUI.SetFlash(0, 0, 1, 1);
        gGUI.DrawOverlay();
        auto top = Pixel(40, kSize - 1), low = Pixel(40, 20);
        EXPECT_NEAR(std::max(top[1], top[2]), 128, 4) << shown;  // the panel, over green or the flash
        EXPECT_EQ(low[2], shown ? 255 : 0) << shown;
        EXPECT_EQ(low[1], shown ? 0 : 255) << shown;
    }
}

} // namespace
