// The steady game rate: with it on, exactly 60 update steps per second of
// real time at any frame rate; with it off, the classic per-second estimate.
#include <unistd.h>

#include "base/frame_clock.h"
#include "app/entry.h"
#include "app/main_loop.h"
#include "world/level.h"
#include "support/fixtures.h"

namespace {

class SteadyRateTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        start = fake.ticks;
        gFrameClock.StartTimer(start);
    }
    // Runs frames at `fps` (frame i at the millisecond i x 1000 / fps,
    // rounded down, as a real clock would show it) from `fromMs` to `toMs`
    // after the start; returns the update steps they ran.
    unsigned Frames(int fps, uint32_t fromMs, uint32_t toMs, bool paused = false) {
        unsigned steps = 0;
        for (uint64_t i = uint64_t(fromMs) * fps / 1000 + 1; i * 1000 / fps <= toMs; ++i) {
            fake.ticks = start + static_cast<uint32_t>(i * 1000 / fps);
            gFrameClock.Tick();
            const bool stepFrame = gFrameClock.Update(paused);
            if (gFrameClock.steadyRate) {
                EXPECT_TRUE(stepFrame) << "every frame is drawn and may step";
            }
            if (gFrameClock.updateEnabled) steps += gFrameClock.StepCount();
        }
        return steps;
    }
    uint32_t start = 0;
};

TEST_F(SteadyRateTest, TenSecondsAreSixHundredStepsAtAnyFrameRate) {
    for (int fps : {30, 60, 100, 144, 240}) {
        SCOPED_TRACE(fps);
        ResetGameState();
        gFrameClock.steadyRate = true;
        start = fake.ticks += 12345;
        gFrameClock.StartTimer(start);
        EXPECT_EQ(Frames(fps, 0, 10000), 600u);
        // And each second on its own, so no second runs ahead of another.
        for (uint32_t s = 10; s < 13; ++s) EXPECT_EQ(Frames(fps, s * 1000, (s + 1) * 1000), 60u) << s;
    }
}

TEST_F(SteadyRateTest, WithTheOptionOffTheClassicCountsStay) {
    // Past the first second the classic clock runs 60 / fps steps per frame
    // below 60 frames per second, one per frame from 60, and from 120 on
    // steps only every (fps / 60)-th frame: 100 Hz runs 1.67 times too fast,
    // 144 Hz 1.2. At 30 it runs at half speed: its second ends strictly
    // after 1000 ms, so it counts 31 frames, and 60 / 31 is one step.
    struct Case {
        int fps;
        unsigned stepsPerSecond;
    } cases[] = {{30, 30}, {60, 60}, {100, 100}, {144, 72}, {240, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fps);
        ResetGameState();
        start = fake.ticks += 12345;
        gFrameClock.StartTimer(start);
        Frames(c.fps, 0, 2000);  // the clock learns the rate
        for (uint32_t s = 2; s < 10; ++s)
            EXPECT_NEAR(double(Frames(c.fps, s * 1000, (s + 1) * 1000)), c.stepsPerSecond, 2) << s;
    }
}

TEST_F(SteadyRateTest, APauseRunsNoStepsAndLeavesNoBacklog) {
    gFrameClock.steadyRate = true;
    EXPECT_EQ(Frames(100, 0, 1000), 60u);
    EXPECT_EQ(Frames(100, 1000, 3000, true), 0u) << "menu or console up";
    EXPECT_EQ(Frames(100, 3000, 4000), 60u) << "no catching up afterwards";
}

TEST_F(SteadyRateTest, ALongStallIsDroppedNotRunAtOnce) {
    gFrameClock.steadyRate = true;
    fake.ticks = start + 5000;  // a frame five seconds late
    gFrameClock.Tick();
    gFrameClock.Update(false);
    EXPECT_EQ(gFrameClock.StepCount(), FrameClock::kMaxSteadySteps);
    fake.ticks += 16;  // 16 ms: 0.96 steps, carried
    gFrameClock.Tick();
    EXPECT_EQ(gFrameClock.StepCount(), 0u);
    fake.ticks += 1;  // 17 ms more: 1.98 steps in all
    gFrameClock.Tick();
    EXPECT_EQ(gFrameClock.StepCount(), 1u);
}

TEST_F(SteadyRateTest, SwitchingOnInPlayStartsFromTheNextFrame) {
    Frames(100, 0, 2000);
    gFrameClock.steadyRate = true;
    EXPECT_EQ(Frames(100, 2000, 3000), 60u);
    gFrameClock.steadyRate = false;
    EXPECT_NEAR(double(Frames(100, 3000, 4000)), 100, 2) << "back to the classic clock";
}

} // namespace

namespace {

class SteadyRateLoopTest : public GLTest {};

TEST_F(SteadyRateLoopTest, TheFramesRunTheStepsTheClockCounts) {
    // The real loop, with a clock that moves 7 ms at every reading: however
    // often a frame reads it, the steps run are the whole 1/60 s between
    // the first and the last frame, no more and no less.
    gFrameClock.steadyRate = true;
    gFrameClock.StartTimer(fake.ticks);
    const uint32_t start = fake.ticks;
    std::vector<PlayerCommand> recorded;
    commandRecording = &recorded;
    fake.tickStep = 7;
    fake.closeAfterSwaps = 200;
    RunMainLoop();
    EXPECT_EQ(fake.swaps, 200) << "every frame drawn";
    const uint32_t elapsed = gFrameClock.lastFrameTick - start;
    ASSERT_GE(elapsed, 199u * 7) << "at least one reading a frame";
    EXPECT_EQ(recorded.size(), size_t(elapsed) * 60 / 1000);
}

// Time the game could not play (a level loading, the window in the task
// bar) is no backlog: the next frame counts from the moment play resumes.
class SteadyBacklogTest : public SteadyRateLoopTest {
protected:
    void SetUp() override {
        SteadyRateLoopTest::SetUp();
        gFrameClock.steadyRate = true;
        gFrameClock.StartTimer(fake.ticks);
        fake.ticks += 25;  // 1.5 steps: one run, a half carried
        gFrameClock.Tick();
        ASSERT_EQ(gFrameClock.StepCount(), 1u);
    }
};

TEST_F(SteadyBacklogTest, ALevelThatLoadedForTwoSecondsStartsFromNow) {
    fake.ticks += 2000;
    ASSERT_EQ(chdir(SourcePath("").c_str()), 0);  // the level's textures are relative
    StartLevel("Data/Levels/room.lev");
    ASSERT_EQ(chdir(dir.c_str()), 0);
    ASSERT_TRUE(gLevel.IsLoaded());
    fake.ticks += 10;  // 0.6 steps since the start, the carried half dropped
    gFrameClock.Tick();
    EXPECT_EQ(gFrameClock.StepCount(), 0u);
    fake.ticks += 7;  // 1.02 steps
    gFrameClock.Tick();
    EXPECT_EQ(gFrameClock.StepCount(), 1u);
}

TEST_F(SteadyBacklogTest, AWindowBackFromTheTaskBarRunsNoStepsForTheTimeAway) {
    active = false;  // minimised: the loop waits, two seconds pass, the window comes back
    fake.waitMs = 2000;
    fake.wakeWith = EventType::Activate;
    fake.closeAfterSwaps = fake.swaps + 1;
    RunMainLoop();
    EXPECT_EQ(fake.waits, 1);
    EXPECT_EQ(fake.swaps, 1) << "one frame drawn after the restore";
    EXPECT_EQ(gFrameClock.StepCount(), 0u) << "the restored frame runs no step for the time away";
}

} // namespace
