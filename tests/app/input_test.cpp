// The window procedure: what each platform event does to keyState, the
// console, the window and the loop.
#include <GL/gl.h>

#include "app/input.h"
#include "base/settings.h"
#include "ui/gui.h"
#include "app/main_loop.h"
#include "app/window_proc.h"
#include "base/platform/key_codes.h"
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
        {EventType::KeyDown, EventType::KeyUp, vk::kW},
        {EventType::KeyDown, EventType::KeyUp, vk::kCtrl},
        {EventType::KeyDown, EventType::KeyUp, vk::kConsole},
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
    WindowProc(Ev(EventType::KeyDown, vk::kEnter));
    EXPECT_TRUE(gSettings.quitRequested);
    EXPECT_EQ(keyState[vk::kEnter], 1);
}

// A command entered with Enter runs inside the key message, before the key
// is recorded as held.
TEST_F(InputTest, EnteredCommandRunsBeforeTheKeyIsHeld) {
    int heldDuringCommand = -1;
    gGUI.levelStarter = [&](std::string) { heldDuringCommand = keyState[vk::kEnter]; };
    gGUI.console.consoleInput = "LoadLevel x";
    WindowProc(Ev(EventType::KeyDown, vk::kEnter));
    EXPECT_EQ(heldDuringCommand, 0);
    EXPECT_EQ(keyState[vk::kEnter], 1);
}

// Every key-down of a held key (the system's repeat) is one more action of
// the frame's key handling.
TEST_F(InputTest, HeldKeyRepeatsItsActionPerKeyDown) {
    gGUI.gameRunning = true;
    const bool start = gSettings.reflections;
    for (int repeat = 1; repeat <= 4; ++repeat) {
        WindowProc(Ev(EventType::KeyDown, vk::kF4));  // held
        gGUI.HandleKeys(keyState);
        EXPECT_EQ(gSettings.reflections, repeat % 2 ? !start : start) << repeat;
    }
    gGUI.HandleKeys(keyState);  // a frame without a new key-down
    EXPECT_EQ(gSettings.reflections, start);
    WindowProc(Ev(EventType::KeyUp, vk::kF4));
    EXPECT_EQ(keyState[vk::kF4], 0);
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
    EXPECT_EQ(keyState[vk::kConsole], 1);
    WindowProc(Ev(EventType::KeyUp, -1));
    EXPECT_EQ(keyState[0xFF], 0);
}

} // namespace

namespace {

class InputGLTest : public GLTest {};

// "Quit" typed into the open console during play ends the program before
// another frame is drawn.
TEST_F(InputGLTest, QuitTypedIntoTheOpenConsoleDuringPlay) {
    gGUI.gameRunning = true;
    gGUI.console.consoleShown = true;
    fake.Type("Q");
    fake.Key(vk::kEnter, true);
    fake.closeAfterSwaps = 5;  // a safety net, should the quit be lost
    RunMainLoop();
    EXPECT_TRUE(gSettings.quitRequested);
    EXPECT_EQ(fake.swaps, 0);
    EXPECT_EQ(gGUI.console.consoleHistory.front(), "Quit ");
}

TEST_F(InputGLTest, ResizeSetsTheViewportToTheNewClientSize) {
    PlatformEvent ev;
    ev.type = EventType::Resize;
    ev.width = 40;
    ev.height = 30;
    WindowProc(ev);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 40);
    EXPECT_EQ(viewport[3], 30);
}

} // namespace
