// The menu in the running game: the engine start reads Data/menu.mnu and
// shows it; a click at the cursor reaches the item through the real main
// loop and runs its command; a start without a usable menu file still
// shows a (blank) menu that pauses the game and can be quit.
#include <filesystem>

#include "app/entry.h"
#include "base/frame_clock.h"
#include "app/main_loop.h"
#include "base/platform/key_codes.h"
#include "base/settings.h"
#include "base/text.h"
#include "support/fixtures.h"
#include "ui/gui.h"

namespace {

class MenuStartTest : public GLTest {
protected:
    // The left button goes down at (x, y); with `release` it comes up in
    // the same batch of events, as a touchpad tap sends it.
    void Click(int x, int y, bool release = false) {
        fake.cursorX = x;
        fake.cursorY = y;
        PlatformEvent ev;
        ev.type = EventType::MouseDown;
        ev.key = vk::kLeftButton;
        fake.events.push_back(ev);
        ev.type = EventType::MouseUp;
        if (release) fake.events.push_back(ev);
    }
    size_t CountLogged(const std::string& text) {
        size_t n = 0;
        for (auto& t : LogTexts()) n += t == text;
        return n;
    }
};

TEST_F(MenuStartTest, StartReadsTheMenuFileAndAClickRunsItsItem) {
    std::filesystem::create_directory("Data");
    // Item "Start" (5 characters: 120 x 24 units) at the top left; the window
    // is 64 x 64 pixels, so pixel (3, 1) is (37.5, 9.4) on the menu's screen.
    WriteFile("Data/menu.mnu", "MENU=Test\nMENUITEM=Start\nMENUITEMACTION=EnableEngine\n");
    InitEngine();
    ASSERT_EQ(gGUI.menu.pages.size(), 1u);
    EXPECT_EQ(gGUI.menu.fileName, "Data/menu.mnu");
    EXPECT_TRUE(gGUI.menu.IsVisible());
    EXPECT_FALSE(gGUI.gameRunning);

    Click(3, 1);
    fake.swaps = 0;  // the start-up screen swapped once per line
    fake.closeAfterSwaps = 1;
    EXPECT_EQ(RunMainLoop(), 0);
    EXPECT_TRUE(gGUI.gameRunning);
    EXPECT_FALSE(gGUI.menu.IsVisible());
    EXPECT_EQ(gGUI.console.consoleHistory.back(), "Glowny silnik wlaczony");
}

// Press and release handled before the frame reads the button: the click
// still reaches the item.
TEST_F(MenuStartTest, ATapOnAnItemRunsIt) {
    std::filesystem::create_directory("Data");
    WriteFile("Data/menu.mnu", "MENU=Test\nMENUITEM=Start\nMENUITEMACTION=EnableEngine\n");
    InitEngine();
    Click(3, 1, true);
    fake.swaps = 0;
    fake.closeAfterSwaps = 1;
    EXPECT_EQ(RunMainLoop(), 0);
    EXPECT_TRUE(gGUI.gameRunning);
    EXPECT_EQ(gGUI.console.consoleHistory.back(), "Glowny silnik wlaczony");
}

TEST_F(MenuStartTest, WithoutAMenuFileTheBlankMenuPausesAndQuitStillWorks) {
    InitEngine();  // the scratch directory has no Data at all
    EXPECT_EQ(CountLogged(CP("[!]MAINMENU( - ): Błędna ścieżka")), 1u);
    EXPECT_TRUE(gGUI.menu.IsVisible());
    EXPECT_TRUE(gGUI.menu.pages.empty());

    Click(3, 1);  // clicks on nothing
    fake.swaps = 0;
    fake.closeAfterSwaps = 3;
    RunMainLoop();
    EXPECT_FALSE(gFrameClock.updateEnabled) << "the menu pauses the game";

    gGUI.console.Print("Quit", true, true);
    const int swaps = fake.swaps;
    fake.closeAfterSwaps = -1;
    EXPECT_EQ(RunMainLoop(), 0);
    EXPECT_EQ(fake.swaps, swaps) << "Quit ends the loop before another frame";
}

} // namespace
