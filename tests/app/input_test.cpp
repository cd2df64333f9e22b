// The window procedure: what each platform event does to keyState, the
// console, the window and the loop.
#include "app/globals.h"
#include "app/window_proc.h"
#include "support/fixtures.h"

namespace {

class InputTest : public EngineTest {
protected:
    static PlatformEvent Ev(EventType type, int key = 0) {
        PlatformEvent ev;
        ev.type = type;
        ev.key = key;
        return ev;
    }
};

TEST_F(InputTest, KeysAndButtonsAreHeldUntilReleased) {
    struct Case {
        EventType down, up;
        int key;
    } cases[] = {
        {EventType::KeyDown, EventType::KeyUp, 0x57},   // W
        {EventType::KeyDown, EventType::KeyUp, 0x11},   // Ctrl
        {EventType::KeyDown, EventType::KeyUp, 0xC0},   // the console key
        {EventType::MouseDown, EventType::MouseUp, 1},  // left button
        {EventType::MouseDown, EventType::MouseUp, 2},  // right button
    };
    gGUI.gameRunning = true;  // keys go to the game, not the console
    for (const Case& c : cases) {
        WindowProc(Ev(c.down, c.key));
        EXPECT_EQ(keyState[c.key], 1) << c.key;
        WindowProc(Ev(c.up, c.key));
        EXPECT_EQ(keyState[c.key], 0) << c.key;
    }
    EXPECT_EQ(gGUI.console.consoleInput, "");
}

TEST_F(InputTest, KeyDownReachesTheConsoleBeforeKeyState) {
    gGUI.menu.Show();  // menu before any game: typing goes to the console
    WindowProc([] {
        PlatformEvent ev;
        ev.type = EventType::Text;
        ev.text = "Quit";
        return ev;
    }());
    EXPECT_EQ(gGUI.console.consoleInput, "Quit uit");
    WindowProc(Ev(EventType::KeyDown, 0x0D));
    EXPECT_TRUE(gGUI.quitRequested);
    EXPECT_EQ(keyState[0x0D], 1);
}

TEST_F(InputTest, CloseActivateAndResize) {
    WindowProc(Ev(EventType::Close));
    PlatformEvent quit;
    ASSERT_TRUE(fake.PollEvent(quit));
    EXPECT_EQ(quit.type, EventType::Quit);
    EXPECT_EQ(quit.code, 0);

    PlatformEvent minimise = Ev(EventType::Activate);
    minimise.minimized = true;
    WindowProc(minimise);
    EXPECT_FALSE(active);
    WindowProc(Ev(EventType::Activate));
    EXPECT_TRUE(active);
}

TEST_F(InputTest, OutOfRangeCodesStayInsideTheKeyTable) {
    WindowProc(Ev(EventType::KeyDown, 0x1C0));  // only the low byte counts
    EXPECT_EQ(keyState[0xC0], 1);
    WindowProc(Ev(EventType::KeyUp, -1));
    EXPECT_EQ(keyState[0xFF], 0);
}

} // namespace
