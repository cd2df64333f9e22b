/*
 * Drives the global frame clock with hand-set tick counts and checks what comes out: the frame
 * rate, the steps per frame, the divider that skips frames and the running clock. A Tick counts a
 * frame, and the one that passes the end of a second turns the count into the rate. The GUI update
 * then uses rate and divider to decide whether the game advances and how far the flash fades. No
 * real time passes, so a test moves fake.ticks before the Tick that should notice it.
 */
#include <gtest/gtest.h>

#include "base/frame_clock.h"
#include "ui/gui.h"
#include "support/fixtures.h"

namespace {

class GuiTimerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        gFrameClock.StartTimer(fake.ticks);
    }
    // Runs `frames` ticks spread evenly over `ms` milliseconds.
    void Frames(int frames, uint32_t ms) {
        for (int i = 0; i < frames; ++i) {
            // The division drops the remainder, so the frames can end before ms: 118 frames over
            // 990 ms get 8 ms each, 944 in all. With 0 frames the loop body, and so the division,
            // is never reached.
            fake.ticks += ms / frames;
            gFrameClock.Tick();
        }
    }
};

TEST_F(GuiTimerTest, FirstSecondRunsSixtyStepsPerFrame) {
    gFrameClock.Tick();
    EXPECT_EQ(gFrameClock.fps, 0u);
    EXPECT_EQ(gFrameClock.StepCount(), 60u);
    EXPECT_EQ(gFrameClock.fps, 1u);  // StepCount turns 0 into 1
}

TEST_F(GuiTimerTest, StepsPerFrameFollowThePreviousSecond) {
    struct Case {
        int framesPerSecond;
        unsigned steps;
        uint32_t divider;
    };
    // Both results round down but stay at least 1: 60 / 25 gives 2 steps, 119 / 60 a divider of 1,
    // 300 / 60 a divider of 5.
    const Case cases[] = {{1, 60, 1}, {25, 2, 1}, {50, 1, 1}, {59, 1, 1}, {60, 1, 1},
                          {119, 1, 1}, {120, 1, 2}, {300, 1, 5}};
    for (const Case& c : cases) {
        // The cases share one clock, so each begins a fresh second at the current tick.
        gFrameClock.fps = 0;
        gFrameClock.framesThisSecond = 0;
        gFrameClock.lastSecondTick = fake.ticks;
        // One more frame than the rate: the last one crosses the boundary.
        Frames(c.framesPerSecond - 1, 990);
        fake.ticks = gFrameClock.lastSecondTick + 1001;
        gFrameClock.Tick();
        EXPECT_EQ(gFrameClock.fps, uint32_t(c.framesPerSecond)) << c.framesPerSecond;
        EXPECT_EQ(gFrameClock.StepCount(), c.steps) << c.framesPerSecond;
        EXPECT_EQ(gFrameClock.updateDivider, c.divider) << c.framesPerSecond;
    }
}

TEST_F(GuiTimerTest, SecondBoundaryIsStrictlyAfterOneThousandMs) {
    fake.ticks += 1000;
    gFrameClock.Tick();
    EXPECT_EQ(gFrameClock.clockSeconds, 0);
    fake.ticks += 1;
    gFrameClock.Tick();
    EXPECT_EQ(gFrameClock.clockSeconds, 1);
    // Both ticks count, including the one that crosses the boundary.
    EXPECT_EQ(gFrameClock.fps, 2u);
    EXPECT_EQ(gFrameClock.framesThisSecond, 0u);
}

TEST_F(GuiTimerTest, ClockRollsOverAtSixtySecondsAndSixtyMinutes) {
    gFrameClock.clockSeconds = 59;
    gFrameClock.clockMinutes = 59;
    fake.ticks += 1001;
    gFrameClock.Tick();
    EXPECT_EQ(gFrameClock.clockSeconds, 0);
    EXPECT_EQ(gFrameClock.clockMinutes, 0);
    EXPECT_EQ(gFrameClock.clockHours, 1);
    fake.ticks += 1001;
    gFrameClock.Tick();
    EXPECT_EQ(gFrameClock.clockSeconds, 1);
}

TEST_F(GuiTimerTest, TickSurvivesTheCounterWrapping) {
    fake.ticks = 0xFFFFFF00u;
    gFrameClock.StartTimer(fake.ticks);
    // Unsigned subtraction wraps too: 0x100 - 0xFFFFFF00 is 0x200.
    fake.ticks = 0x100;  // 512 ms later
    gFrameClock.Tick();
    EXPECT_EQ(gFrameClock.clockSeconds, 0);
    fake.ticks = 0x400;  // 1280 ms later
    gFrameClock.Tick();
    EXPECT_EQ(gFrameClock.clockSeconds, 1);
}

TEST_F(GuiTimerTest, UpdatePausesTheGameButNotTheGuiWork) {
    struct Case {
        bool consoleShown, menuVisible;
        uint32_t frames, divider;
        bool enabled, guiWork;
    };
    const Case cases[] = {
        {false, false, 4, 1, true, true},
        {true, false, 4, 1, false, true},   // console open: paused
        {false, true, 4, 1, false, true},   // menu up: paused
        {false, false, 3, 2, false, false}, // not this frame's turn
        {false, false, 4, 2, true, true},
        {false, false, 5, 0, true, true},   // a divider of 0 counts as 1
    };
    for (const Case& c : cases) {
        gGUI.console.consoleShown = c.consoleShown;
        gGUI.menu.visible = c.menuVisible;
        // A frame has its turn when the divider divides its count evenly: 4 by 2 does, 3 by 2 does
        // not.
        gFrameClock.framesThisSecond = c.frames;
        gFrameClock.updateDivider = c.divider;
        gFrameClock.fps = 120;  // one GUI step per frame
        gGUI.flashColour.a = 0.5f;
        gGUI.Update();
        EXPECT_EQ(gFrameClock.updateEnabled, c.enabled);
        EXPECT_FLOAT_EQ(gGUI.flashColour.a, c.guiWork ? 0.49f : 0.5f);
    }
}

TEST_F(GuiTimerTest, SlowFramesRunSeveralGuiSteps) {
    gFrameClock.fps = 25;
    gFrameClock.updateDivider = 1;
    gGUI.flashColour.a = 1.0f;
    // At 25 frames per second this is two steps, each taking 0.01 off the alpha.
    gGUI.Update();
    EXPECT_NEAR(gGUI.flashColour.a, 0.98f, 1e-6);
}

} // namespace
