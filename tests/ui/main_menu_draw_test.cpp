// The menu on the screen: the cursor image at the pointer, items grey at
// rest and bright while hovered, the page's texts sliding away while the
// cursor stays, and nothing at all while the menu is hidden.
#include <GL/gl.h>

#include <vector>

#include "res/tex_manager.h"
#include "support/fixtures.h"
#include "ui/gui.h"

namespace {

// Draws a one-page menu held in the global gGUI, reads the frame back and judges it by summed
// brightness, so no reference image is needed. Step moves the pointer, glow and slide along; Frame
// only clears and draws, so a test steps first, then calls Frame, then Light.
class MenuDrawTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        gGUI.fontTexture.Load(SourcePath("Data/Font.tga"));
        gGUI.font.Build(&gGUI.fontTexture);
        gGUI.cursorTexture = gTexManager.Get(SourcePath("Data/Kursor.tga"));
        ASSERT_NE(gGUI.cursorTexture, nullptr);
        menu.SetFont(&gGUI.font);
        MenuPage page;
        page.title = "TYTUL";
        MenuItem item;
        item.title = "MMMMMMMMMMMMMMM";  // 315 units at scale 1.5
        item.posX = 100;
        item.posY = 300;
        page.items.push_back(item);
        menu.SetPages({page});
        menu.Show();
    }
    // Summed brightness of a rectangle of the virtual screen.
    long Light(float x0, float y0, float x1, float y1) {
        std::vector<uint8_t> px(kSize * kSize * 4);
        glFinish();
        glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        long sum = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                // Maps the pixel's centre to the 800 x 600 virtual screen. glReadPixels returns
                // the bottom row first, so y is flipped: row 0 lands just under 600.
                const float vx = (x + 0.5f) * 800 / kSize, vy = 600 - (y + 0.5f) * 600 / kSize;
                if (vx < x0 || vx > x1 || vy < y0 || vy > y1) continue;
                const uint8_t* p = &px[(size_t(y) * kSize + x) * 4];
                sum += p[0] + p[1] + p[2];
            }
        return sum;
    }
    void Frame() {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        menu.Draw();
    }
    MainMenu& menu = gGUI.menu;
};

TEST_F(MenuDrawTest, CursorAtThePointerAndItemsBrightenWhileHovered) {
    menu.pointerX = 600;
    menu.pointerY = 450;
    menu.Step();  // the page takes the pointer
    Frame();
    const long cursor = Light(600, 450, 650, 500);
    EXPECT_GT(cursor, 0);
    EXPECT_EQ(Light(700, 520, 800, 600), 0);  // beside it: black
    EXPECT_GT(Light(10, 20, 185, 60), 0);      // the title
    // The item's text box: 100 + 315 units across.
    const long rest = Light(100, 300, 415, 324);
    EXPECT_GT(rest, 0);

    menu.pointerX = 150;
    menu.pointerY = 310;
    // Glow gains about 0.01 a step and stops near 0.6, so 100 steps are more than enough to fill
    // it.
    for (int i = 0; i < 100; ++i) menu.Step();
    ASSERT_TRUE(menu.pages[0].items[0].hover);
    Frame();
    // Ten units wider than at rest, because a fully hovered item is shifted by up to 10.
    const long lit = Light(100, 300, 425, 324);
    EXPECT_GT(lit, rest * 3 / 2) << "grey 0.4 at rest, 1.0 hovered";
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(MenuDrawTest, TextsSlideAwayButTheCursorStays) {
    menu.pointerX = 600;
    menu.pointerY = 450;
    menu.GoToPage(0);
    // At 10 units a step, 80 steps reach 800 exactly; one more would change the page and end the
    // slide.
    for (int i = 0; i < 80; ++i) menu.Step();
    ASSERT_FLOAT_EQ(menu.pages[0].slide, 800);
    Frame();
    // Stops at 599 to keep the cursor, drawn from 600, out of the sum.
    EXPECT_EQ(Light(0, 0, 599, 600), 0) << "title and item are off the screen";
    EXPECT_GT(Light(600, 450, 650, 500), 0);
}

TEST_F(MenuDrawTest, HiddenOrPagelessMenuDrawsNothing) {
    menu.Hide();
    Frame();
    EXPECT_EQ(Light(0, 0, 800, 600), 0);
    menu.Show();
    // Shown again first, so that only the empty page list can explain the black frame.
    menu.SetPages({});
    Frame();
    EXPECT_EQ(Light(0, 0, 800, 600), 0);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(MenuDrawTest, WithoutThePointerImageAPlainArrowStands) {
    // SetUp assigns the texture anew for each test, so clearing it here does not reach the others.
    gGUI.cursorTexture = nullptr;
    menu.pointerX = 600;
    menu.pointerY = 450;
    menu.Step();
    Frame();
    EXPECT_GT(Light(600, 450, 630, 480), 0);
}

} // namespace
