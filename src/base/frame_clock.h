// The frame clock: counts frames per second from the platform's tick counter
// and decides how many update steps each frame runs, so that the game
// advances about 60 steps per second at any frame rate. It also keeps the
// play clock the HUD shows and the frame tick that times screen messages.
#pragma once

#include <cstdint>

class FrameClock {
public:
    // Starts counting from `now`; called once the platform clock is in force.
    void StartTimer(uint32_t now);
    // Once per pass of the main loop: counts the frame and, past each second,
    // takes the frame rate of that second and advances the play clock.
    void Tick();
    // Steps per frame: 60 / fps below 60 frames per second, else 1.
    unsigned StepCount();
    // Once per frame: whether this frame is a step frame (from 120 frames per
    // second on only every updateDivider-th is). Update steps run on a step
    // frame unless the game is paused by the console or the menu.
    bool Update(bool paused);
    // Forgets the time since the last frame, for the steady rate: a level
    // that took long to load, or a window back from the task bar, starts
    // from `now` rather than catching up on the steps it missed.
    void DropSteadyBacklog(uint32_t now);

    // With the steady rate on (STEADYRATE in config.ini's [KWARNEL]
    // section, or the Pacing command) the clock keeps a
    // fixed-step accumulator instead: each Tick turns the milliseconds since
    // the last frame into whole steps of 1/60 s, carrying the rest, so the
    // game runs exactly 60 steps per second of real time; every frame is a
    // step frame and StepCount may be 0. A stall longer than kMaxSteadySteps
    // steps (a quarter of a second) is dropped rather than run in one frame:
    // below 4 frames per second the game slows down instead of jumping.
    static constexpr unsigned kMaxSteadySteps = 15;
    bool steadyRate = false;
    uint32_t steadyLastTick = 0;   // the tick the accumulator last counted to
    uint32_t steadyRemainder = 0;  // milliseconds x 60 not yet a whole step
    unsigned steadySteps = 0;      // steps of this frame

    uint32_t lastFrameTick = 0;
    uint32_t lastSecondTick = 0;
    uint32_t framesThisSecond = 0;
    uint32_t fps = 0;
    uint32_t updateDivider = 0;
    uint16_t clockSeconds = 0, clockMinutes = 0, clockHours = 0;
    bool updateEnabled = false;
};

extern FrameClock gFrameClock;
