// Motion blur: copies of recent frames in a ring of five 512 x 512 textures,
// laid over each new frame, older copies fainter, so moving things leave
// trails. The render pass draws the world into a 512 x 512 corner first and
// Capture copies it into the ring when a copy is due; Tick, once per update
// step, makes one due every gSettings.mbKeyFrames steps. While the game is
// paused no step runs, so the overlay keeps blending the same copies.
#pragma once

#include <cstdint>

class MotionBlurBuffer {
public:
    static constexpr int kRingSize = 5;
    static constexpr int kCopySize = 512;

    MotionBlurBuffer() = default;
    // Deletes the ring at process exit, when the GL context is already gone;
    // nothing depends on that.
    ~MotionBlurBuffer() { Free(); }
    MotionBlurBuffer(const MotionBlurBuffer&) = delete;
    MotionBlurBuffer& operator=(const MotionBlurBuffer&) = delete;

    // Once, with the GL context current: five transparent black textures and
    // the two display lists (full-screen projection, full-screen quad).
    void Init();
    // Once per update step, whether motion blur is on or off. The counter is
    // 16 bits wide: a key-frame count past 65535 never makes a copy due.
    void Tick();
    // After the world is drawn into the 512 x 512 corner: copies it into the
    // next ring texture when a copy is due. At most one copy per frame,
    // however many steps ran.
    void Capture();
    // After the full-size world: the ring over it, the newest copy at
    // opacity 0, then the oldest at 0.1 up to the second newest at 0.4.
    // Leaves the projection orthographic; the next drawing sets its own.
    void DrawOverlay();
    // Deletes the ring and the lists in the current context and returns to
    // the constructed state (an engine started again in one process).
    void Free();

    uint32_t ring[kRingSize] = {};
    bool capturePending = false;
    uint16_t newest = 0;
    uint16_t stepCounter = 0;
    uint32_t listBase = 0;
    bool initialised = false;
};

extern MotionBlurBuffer gMotionBlurBuffer;
