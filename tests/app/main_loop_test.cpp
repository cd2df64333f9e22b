/*
 * Drives the main loop with events queued on the fake and checks how many frames it swaps and what
 * state it leaves. Each pass drains the whole queue through the window procedure, which updates
 * keyState and the active flag, and only then may a frame run. A quit found while draining ends
 * the loop before that frame and supplies the exit code. Two tests call RunFrame directly, to
 * control the frame counter or to look at the pixels of a single frame.
 */
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <vector>

#include "app/gl_window.h"
#include "app/input.h"
#include "app/main_loop.h"
#include "app/window_proc.h"
#include "base/frame_clock.h"
#include "base/platform/key_codes.h"
#include "base/settings.h"
#include "support/fixtures.h"
#include "ui/gui.h"

namespace {

class MainLoopTest : public GLTest {
protected:
    // Fields not set here keep their defaults; an Activate event built this way counts as a
    // restore, because minimized stays false.
    PlatformEvent Event(EventType type, int key = 0) {
        PlatformEvent ev;
        ev.type = type;
        ev.key = key;
        return ev;
    }
};

TEST_F(MainLoopTest, CloseRequestEndsTheLoopWithCodeZero) {
    fake.closeAfterSwaps = 3;
    EXPECT_EQ(RunMainLoop(), 0);
    // One swap per frame: the close asked for after the third swap is handled before a fourth
    // frame can start.
    EXPECT_EQ(fake.swaps, 3);
}

TEST_F(MainLoopTest, PostedQuitCodeIsTheExitCode) {
    // Already queued when the loop starts, so the first drain finds it and no frame is drawn.
    fake.PostQuit(7);
    EXPECT_EQ(RunMainLoop(), 7);
    EXPECT_EQ(fake.swaps, 0);
}

TEST_F(MainLoopTest, QuitRequestedEndsBeforeAnotherFrame) {
    gSettings.quitRequested = true;
    RunMainLoop();
    EXPECT_EQ(fake.swaps, 0);
    EXPECT_EQ(gFrameClock.framesThisSecond, 1u);  // the queue was drained once
}

TEST_F(MainLoopTest, AllPendingEventsAreHandledBeforeTheNextFrame) {
    fake.Key(vk::kW, true);
    fake.events.push_back(Event(EventType::MouseDown, 1));
    fake.events.push_back(Event(EventType::MouseDown, 2));
    fake.events.push_back(Event(EventType::MouseUp, 2));
    fake.Key(vk::kA, true);
    fake.Key(vk::kA, false);
    fake.closeAfterSwaps = 1;
    RunMainLoop();
    EXPECT_EQ(fake.swaps, 1);
    // Keys still down read 1 and released ones 0. The press marks that the down events also set
    // are gone once the frame is over.
    EXPECT_EQ(keyState[vk::kW], 1);
    EXPECT_EQ(keyState[1], 1);
    EXPECT_EQ(keyState[2], 0);
    EXPECT_EQ(keyState[vk::kA], 0);
}

// A tap (down and up before the frame) waits for the update step that reads
// it, also through a frame that had no step; one made behind the console or
// the menu is gone when play resumes.
TEST_F(MainLoopTest, ATapReachesTheNextStepButNotThroughAPause) {
    struct Case {
        const char* what;
        bool console, menu, frameWithoutStep;
        int key;
        bool firePressed;
        int32_t slot;
    } cases[] = {
        {"fire tapped in play", false, false, false, vk::kCtrl, true, -1},
        {"button tapped before a frame without a step", false, false, true, vk::kLeftButton, true, -1},
        {"digit tapped in play", false, false, false, vk::kDigit0 + 3, false, 3},
        {"fire tapped with the console open", true, false, false, vk::kCtrl, false, -1},
        {"digit typed into the console", true, false, false, vk::kDigit0 + 3, false, -1},
        {"fire tapped behind the menu", false, true, false, vk::kCtrl, false, -1},
    };
    // Each update step records its command here, so the size of the list is the number of steps
    // run.
    std::vector<PlayerCommand> steps;
    commandRecording = &steps;
    gGUI.gameRunning = true;
    // 120 frames a second: every second frame is a step frame.
    gFrameClock.fps = 120;
    gFrameClock.updateDivider = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        steps.clear();
        // The rows share one input object; a tap still waiting from the previous row would show up
        // in this one.
        gPlayerInput.Reset();
        gGUI.console.consoleShown = c.console;
        gGUI.menu.visible = c.menu;
        const bool button = c.key == vk::kLeftButton;
        WindowProc(Event(button ? EventType::MouseDown : EventType::KeyDown, c.key));
        WindowProc(Event(button ? EventType::MouseUp : EventType::KeyUp, c.key));
        if (c.frameWithoutStep || c.console || c.menu) {
            // With a divider of 2, a count of 1 gives a frame without a step. The console and menu
            // rows use 2, normally a step frame, so there only the pause can keep the list empty.
            gFrameClock.framesThisSecond = c.frameWithoutStep ? 1 : 2;
            RunFrame();
            EXPECT_TRUE(steps.empty());
        }
        // Play resumes. The next frame must run exactly one step, and that step shows whether the
        // tap was kept or dropped.
        gGUI.console.consoleShown = gGUI.menu.visible = false;
        gFrameClock.framesThisSecond = 2;
        RunFrame();
        ASSERT_EQ(steps.size(), 1u);
        EXPECT_EQ(steps[0].firePressed, c.firePressed);
        // The button came up before the step, so a tap can only appear as pressed, never as held.
        EXPECT_FALSE(steps[0].fireHeld);
        EXPECT_EQ(steps[0].slot, c.slot);
    }
}

TEST_F(MainLoopTest, MinimisedWindowRunsNoFramesAndWaits) {
    PlatformEvent minimise = Event(EventType::Activate);
    minimise.minimized = true;
    fake.events.push_back(minimise);
    // closeAfterSwaps would be of no use here, since a minimised window never swaps.
    RunMainLoop();  // the fake's wait delivers a close request
    EXPECT_FALSE(active);
    EXPECT_EQ(fake.swaps, 0);
    EXPECT_EQ(fake.waits, 1);
    EXPECT_EQ(gFrameClock.framesThisSecond, 1u);
}

TEST_F(MainLoopTest, RestoringStartsFramesAgain) {
    PlatformEvent minimise = Event(EventType::Activate);
    minimise.minimized = true;
    fake.events.push_back(minimise);
    // Both events are drained in the same pass, so the window is active again before the loop
    // would have to wait.
    fake.events.push_back(Event(EventType::Activate));
    fake.closeAfterSwaps = 2;
    RunMainLoop();
    EXPECT_TRUE(active);
    EXPECT_EQ(fake.swaps, 2);
    EXPECT_EQ(fake.waits, 0);
}

// The same rule as for a direct Resize call, but here the event travels through the queue and the
// window procedure.
TEST_F(MainLoopTest, ResizeSetsTheViewportButNotTheConfiguredSize) {
    PlatformEvent resize = Event(EventType::Resize);
    resize.width = 40;
    resize.height = 0;
    fake.events.push_back(resize);
    fake.closeAfterSwaps = 1;
    RunMainLoop();
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 40);
    EXPECT_EQ(viewport[3], 1);
    EXPECT_EQ(gGLWindow.GetWidth(), kSize);
}

TEST_F(MainLoopTest, EveryFrameClearsTheBuffers) {
    // Paints the buffer blue, then sets red as the clear colour. If RunFrame did not clear, the
    // centre pixel would still be blue.
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(1, 0, 0, 1);
    // Nothing drawn over the cleared frame: no level, no HUD, no console.
    gGUI.gameRunning = true;
    gGUI.hudShown = false;
    gGUI.menu.visible = true;
    RunFrame();
    auto p = Pixel(kSize / 2, kSize / 2);
    EXPECT_EQ(p[0], 255);
    EXPECT_EQ(p[2], 0);
}

} // namespace
