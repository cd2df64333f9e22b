// The motion-blur ring: five transparent black textures at the start, a
// copy due every mbKeyFrames update steps, at most one copy per frame into
// the next texture, and the overlay blending the older copies over the
// frame at 0.1 to 0.4 while the newest gets 0.
#include <GL/gl.h>

#include <array>
#include <vector>

#include "base/settings.h"
#include "effects/motion_blur.h"
#include "support/fixtures.h"

namespace {

class MotionBlurTest : public GLTest {
protected:
    MotionBlurBuffer& mb = gMotionBlurBuffer;

    std::vector<uint8_t> TextureBytes(uint32_t name) {
        std::vector<uint8_t> px(size_t(512) * 512 * 4, 0xAB);
        glBindTexture(GL_TEXTURE_2D, name);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        return px;
    }
    // A texel of a ring texture, (x, y) from the bottom left.
    std::array<uint8_t, 4> Texel(uint32_t name, int x, int y) {
        auto px = TextureBytes(name);
        const uint8_t* p = &px[(size_t(y) * 512 + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    void Fill(uint32_t name, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
        std::vector<uint8_t> px(size_t(512) * 512 * 4);
        for (size_t i = 0; i < px.size(); i += 4) {
            px[i] = r;
            px[i + 1] = g;
            px[i + 2] = b;
            px[i + 3] = a;
        }
        glBindTexture(GL_TEXTURE_2D, name);
        glTexImage2D(GL_TEXTURE_2D, 0, 4, 512, 512, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    }
    void ClearTo(float r, float g, float b) {
        PlainView();
        glClearColor(r, g, b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
};

TEST_F(MotionBlurTest, InitMakesFiveTransparentBlackLinearTexturesAndTwoLists) {
    mb.Init();
    ASSERT_TRUE(mb.initialised);
    EXPECT_EQ(mb.newest, 0);
    EXPECT_FALSE(mb.capturePending);
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(glIsTexture(mb.ring[i])) << i;
        for (int j = 0; j < i; ++j) EXPECT_NE(mb.ring[i], mb.ring[j]);
        GLint w = 0, h = 0, minF = 0, magF = 0;
        glBindTexture(GL_TEXTURE_2D, mb.ring[i]);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minF);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magF);
        EXPECT_EQ(w, 512);
        EXPECT_EQ(h, 512);
        EXPECT_EQ(minF, GL_LINEAR);
        EXPECT_EQ(magF, GL_LINEAR);
        for (uint8_t b : TextureBytes(mb.ring[i])) ASSERT_EQ(b, 0) << "ring " << i;
    }
    EXPECT_TRUE(glIsList(mb.listBase));
    EXPECT_TRUE(glIsList(mb.listBase + 1));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(MotionBlurTest, TickMakesACopyDueEveryKeyFrameCountSteps) {
    struct Case {
        int32_t keyFrames;
        const char* due;  // after each step: 1 when a copy became due
    };
    const Case cases[] = {
        {1, "11111"},
        {4, "00010001"},
        {5, "0000100001"},
        {-1, "00000000"},  // an unsigned count: -1 is the largest there is
    };
    for (const Case& c : cases) {
        mb.Free();
        gSettings.mbKeyFrames = c.keyFrames;
        std::string got;
        for (size_t i = 0; c.due[i]; ++i) {
            mb.Tick();
            got += mb.capturePending ? '1' : '0';
            mb.capturePending = false;  // as a frame's Capture would
        }
        EXPECT_EQ(got, c.due) << c.keyFrames;
    }
    // The 16-bit counter wraps before it reaches a count past 65535.
    mb.Free();
    gSettings.mbKeyFrames = 70000;
    for (int i = 0; i < 140000; ++i) mb.Tick();
    EXPECT_FALSE(mb.capturePending);
}

TEST_F(MotionBlurTest, CaptureCopiesTheCornerIntoTheNextTextureOncePerFrame) {
    mb.Init();
    ClearTo(1, 0, 0);
    mb.Capture();  // nothing due
    EXPECT_EQ(mb.newest, 0);
    EXPECT_EQ(Texel(mb.ring[1], 5, 5)[0], 0);

    gSettings.mbKeyFrames = 1;
    mb.Tick();
    mb.Tick();  // two steps in one frame: still one copy
    mb.Capture();
    EXPECT_EQ(mb.newest, 1);
    EXPECT_FALSE(mb.capturePending);
    // The window is 64 x 64: its pixels are the copy's lower-left corner.
    auto t = Texel(mb.ring[1], 5, 5);
    EXPECT_EQ(t[0], 255);
    EXPECT_EQ(t[1], 0);
    mb.Capture();
    EXPECT_EQ(mb.newest, 1);

    // Round the ring: the sixth copy lands in texture 1 again.
    for (int i = 0; i < 5; ++i) {
        ClearTo(0, float(i) / 4, 1);
        mb.Tick();
        mb.Capture();
    }
    EXPECT_EQ(mb.newest, 1);
    EXPECT_EQ(Texel(mb.ring[1], 5, 5)[1], 255);  // the last one, green 1
    EXPECT_EQ(Texel(mb.ring[0], 5, 5)[1], 191);  // the one before, green 0.75
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(MotionBlurTest, OverlayGivesTheNewestNothingAndTheOlderOnesUpToFourTenths) {
    mb.Init();
    mb.newest = 2;
    // Which copy is white (and opaque) and what the black frame becomes.
    const struct { int age; int grey; } cases[] = {
        {0, 0}, {1, 26}, {2, 51}, {3, 77}, {4, 102},  // age 1 is the oldest: (newest + 1) mod 5
    };
    for (auto& c : cases) {
        for (int i = 0; i < 5; ++i) Fill(mb.ring[i], 0, 0, 0, 0);
        Fill(mb.ring[(mb.newest + c.age) % 5], 255, 255, 255, 255);
        ClearTo(0, 0, 0);
        glEnable(GL_TEXTURE_2D);
        glEnable(GL_DEPTH_TEST);
        GLint depthBefore = 0;
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthBefore);
        mb.DrawOverlay();
        EXPECT_NEAR(Pixel(32, 32)[0], c.grey, 2) << "age " << c.age;
        EXPECT_NEAR(Pixel(2, 61)[1], c.grey, 2) << "the whole frame, age " << c.age;
        GLint depthAfter = 0;
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthAfter);
        EXPECT_EQ(depthAfter, depthBefore);
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(MotionBlurTest, UninitialisedRingDoesNothing) {
    gSettings.mbKeyFrames = 1;
    mb.Tick();
    ClearTo(0, 0, 1);
    mb.Capture();
    mb.DrawOverlay();
    EXPECT_EQ(Pixel(32, 32)[2], 255);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

} // namespace
