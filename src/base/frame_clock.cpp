/*
 * Measures time between frames in unsigned ticks, so a wrap of the counter does no harm. Tick has
 * to run before StepCount and Update in a frame, because they read the steadySteps, fps,
 * updateDivider and framesThisSecond it leaves behind.
 */
#include "base/frame_clock.h"

#include "base/platform/platform.h"

void FrameClock::StartTimer(uint32_t now) {
    lastFrameTick = now;
    lastSecondTick = now;
    steadyLastTick = now;
}

void FrameClock::DropSteadyBacklog(uint32_t now) {
    steadyLastTick = now;
    steadyRemainder = 0;
}

void FrameClock::Tick() {
    uint32_t now = platform().Ticks();
    ++framesThisSecond;
    if (steadyRate) {
        // At 60 per millisecond a step costs 1000: 16 ms give 960 and no step, then 17 ms more
        // make 1980, one step with 980 carried over.
        const uint64_t acc = steadyRemainder + uint64_t(now - steadyLastTick) * 60;
        steadyRemainder = static_cast<uint32_t>(acc % 1000);
        steadySteps = static_cast<unsigned>(acc / 1000 < kMaxSteadySteps ? acc / 1000 : kMaxSteadySteps);
    } else {
        steadyRemainder = 0;
        steadySteps = 0;
    }
    steadyLastTick = now;
    lastFrameTick = now;
    if (now - lastSecondTick <= 1000) return;
    lastSecondTick = now;
    fps = framesThisSecond;
    framesThisSecond = 0;
    updateDivider = fps / 60 ? fps / 60 : 1;
    if (++clockSeconds == 60) {
        clockSeconds = 0;
        if (++clockMinutes == 60) {
            clockMinutes = 0;
            ++clockHours;
        }
    }
}

unsigned FrameClock::StepCount() {
    if (steadyRate) return steadySteps;
    if (fps == 0) fps = 1;
    return fps < 60 ? 60 / fps : 1;
}

bool FrameClock::Update(bool paused) {
    if (steadyRate) {
        updateEnabled = !paused;
        return true;
    }
    // The divider is still 0 until Tick has closed its first second, and the modulo below needs at
    // least 1.
    if (updateDivider == 0) updateDivider = 1;
    bool stepFrame = framesThisSecond % updateDivider == 0;
    updateEnabled = !paused && stepFrame;
    return stepFrame;
}
