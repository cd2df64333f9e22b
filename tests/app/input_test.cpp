// The window procedure: what each platform event does to keyState, the
// console, the window and the loop.
#include <GL/gl.h>

#include <functional>

#include "app/input.h"
#include "app/main_loop.h"
#include "app/window_proc.h"
#include "base/key_bindings.h"
#include "base/platform/key_codes.h"
#include "base/settings.h"
#include "support/fixtures.h"
#include "ui/gui.h"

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
        EXPECT_EQ(keyState[c.key], kKeyHeld | kKeyPressed) << c.key;
        WindowProc(Ev(c.up, c.key));
        EXPECT_EQ(keyState[c.key], kKeyPressed) << c.key << ": released, its press not yet taken";
        ForgetPresses(keyState);
        EXPECT_EQ(keyState[c.key], 0) << c.key;
    }
    EXPECT_EQ(gGUI.console.consoleInput, "");
}

// A key that goes down and up before the frame reads the keys (a touchpad
// tap, a quick finger) still acts, once.
TEST_F(InputTest, KeyTappedWithinOneFrameActsOnce) {
    bool reflections = false;  // as before the case
    struct Case {
        int key;
        bool menuBefore;
        std::function<bool()> acted;
        const char* what;
    } cases[] = {
        {vk::kF4, false, [&] { return gSettings.reflections != reflections; }, "F4 flips reflections"},
        {vk::kEscape, false, [] { return gGUI.menu.IsVisible(); }, "Escape shows the menu"},
        {vk::kEscape, true, [] { return !gGUI.menu.IsVisible(); }, "Escape hides the menu of a paused game"},
        {vk::kConsole, false, [] { return gGUI.console.consoleShown; }, "the console key opens the console"},
    };
    gGUI.gameRunning = true;
    for (const Case& c : cases) {
        reflections = gSettings.reflections;
        gGUI.menu.visible = c.menuBefore;
        gGUI.console.consoleShown = false;
        WindowProc(Ev(EventType::KeyDown, c.key));
        WindowProc(Ev(EventType::KeyUp, c.key));
        gGUI.HandleKeys(keyState);
        EXPECT_TRUE(c.acted()) << c.what;
        gGUI.HandleKeys(keyState);
        EXPECT_TRUE(c.acted()) << c.what << ": once, not again in the next frame";
    }
}

// The system repeats the key-down of a held key. For the fire key, which
// nobody consumes, a repeat is no new press: releasing it after a repeat
// must not count as a tap and fire once more.
TEST_F(InputTest, ReleasingTheFireKeyAfterItsRepeatIsNoTap) {
    fake.relative = true;  // mouse look reads relative motion, and there is none
    gGUI.gameRunning = true;
    WindowProc(Ev(EventType::KeyDown, vk::kCtrl));
    EXPECT_TRUE(gPlayerInput.Build(keyState, false).firePressed);
    WindowProc(Ev(EventType::KeyDown, vk::kCtrl));  // the repeat
    EXPECT_FALSE(gPlayerInput.Build(keyState, false).firePressed);
    WindowProc(Ev(EventType::KeyUp, vk::kCtrl));
    const PlayerCommand after = gPlayerInput.Build(keyState, false);
    EXPECT_FALSE(after.fireHeld);
    EXPECT_FALSE(after.firePressed) << "released after a repeat: no shot left behind";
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
    EXPECT_EQ(keyState[vk::kEnter] & kKeyHeld, kKeyHeld);
}

// A command entered with Enter runs inside the key message, before the key
// is recorded as held.
TEST_F(InputTest, EnteredCommandRunsBeforeTheKeyIsHeld) {
    int heldDuringCommand = -1;
    gGUI.levelStarter = [&](std::string) { heldDuringCommand = keyState[vk::kEnter]; };
    gGUI.console.consoleInput = "LoadLevel x";
    WindowProc(Ev(EventType::KeyDown, vk::kEnter));
    EXPECT_EQ(heldDuringCommand, 0);
    EXPECT_EQ(keyState[vk::kEnter] & kKeyHeld, kKeyHeld);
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
    EXPECT_EQ(keyState[vk::kConsole] & kKeyHeld, kKeyHeld);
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
