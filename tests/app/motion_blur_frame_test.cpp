// Motion blur in the frame: the update step counts towards the next copy,
// the render pass draws the world into the 512 x 512 corner, copies it and
// draws it again at full size under the ring, and F5's slow motion turns it
// on. A paused game takes no copies.
#include <GL/gl.h>

#include <array>

#include "base/frame_clock.h"
#include "app/gl_window.h"
#include "app/input.h"
#include "app/main_loop.h"
#include "base/platform/key_codes.h"
#include "base/settings.h"
#include "effects/motion_blur.h"
#include "support/fixtures.h"
#include "ui/gui.h"

namespace {

class MotionBlurFrameTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        gMotionBlurBuffer.Init();
        glClearColor(0, 0, 1, 1);  // the empty world is the clear colour
    }
    std::array<uint8_t, 4> NewestTexel() {
        std::vector<uint8_t> px(size_t(512) * 512 * 4);
        glBindTexture(GL_TEXTURE_2D, gMotionBlurBuffer.ring[gMotionBlurBuffer.newest]);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        const uint8_t* p = &px[(size_t(5) * 512 + 5) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

TEST_F(MotionBlurFrameTest, EveryUpdateStepTicksTheRing) {
    gSettings.mbKeyFrames = 3;
    for (int step = 1; step <= 6; ++step) {
        UpdateStep(PlayerCommand{});
        EXPECT_EQ(gMotionBlurBuffer.capturePending, step % 3 == 0) << step;
        gMotionBlurBuffer.capturePending = false;
    }
    // Also with motion blur off.
    EXPECT_FALSE(gSettings.motionBlur);
}

TEST_F(MotionBlurFrameTest, RenderPassCopiesThisFrameAndDrawsItAtOpacityZero) {
    gSettings.motionBlur = true;
    gSettings.mbKeyFrames = 1;
    UpdateStep(PlayerCommand{});
    RenderScene();
    EXPECT_EQ(gMotionBlurBuffer.newest, 1);
    const auto copy = NewestTexel();
    EXPECT_EQ(copy[2], 255);  // this very frame's picture
    EXPECT_EQ(copy[0], 0);
    // The older copies are transparent black: the frame stays as drawn.
    EXPECT_EQ(Pixel(32, 32)[2], 255);
    // The pass ends with the window's own viewport.
    GLint vp[4] = {};
    glGetIntegerv(GL_VIEWPORT, vp);
    EXPECT_EQ(vp[2], kSize);
    EXPECT_EQ(vp[3], kSize);

    // Paused: no step, no copy; the overlay blends the same ring.
    RenderScene();
    RenderScene();
    EXPECT_EQ(gMotionBlurBuffer.newest, 1);
    // Off: a due copy waits, nothing is laid over the frame.
    gSettings.motionBlur = false;
    UpdateStep(PlayerCommand{});
    RenderScene();
    EXPECT_EQ(gMotionBlurBuffer.newest, 1);
    EXPECT_TRUE(gMotionBlurBuffer.capturePending);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// A window whose client area is not the configured size (resized by the
// window manager, or a full screen that took the screen's own mode) gets its
// whole client area back after the 512 x 512 pass, not a corner of it.
TEST_F(MotionBlurFrameTest, ThePassEndsWithTheClientAreaNotTheConfiguredSize) {
    gSettings.motionBlur = true;
    gGLWindow.OnClientResize(kSize / 2, kSize - 8);
    RenderScene();
    GLint vp[4] = {};
    glGetIntegerv(GL_VIEWPORT, vp);
    gGLWindow.OnClientResize(kSize, kSize);
    EXPECT_EQ(vp[2], kSize / 2);
    EXPECT_EQ(vp[3], kSize - 8);
}

TEST_F(MotionBlurFrameTest, SlowMotionKeyTurnsTheBlurOnInAFrame) {
    gGUI.gameRunning = true;
    keyState[vk::kF5] = 1;
    RunFrame();  // the first second: up to 60 steps, so at least one copy
    EXPECT_TRUE(gSettings.motionBlur);
    EXPECT_EQ(gSettings.mbKeyFrames, 4);
    EXPECT_EQ(gMotionBlurBuffer.newest, 1);
    EXPECT_EQ(NewestTexel()[2], 255);
    // The menu pauses the game: frames take no copies.
    gGUI.menu.Show();
    RunFrame();
    RunFrame();
    EXPECT_EQ(gMotionBlurBuffer.newest, 1);
}

} // namespace
