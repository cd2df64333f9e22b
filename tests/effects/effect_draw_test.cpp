/*
 * Draws effects through a real GL context and checks what comes out. Several tests use GL feedback
 * mode, which returns transformed vertices instead of filling pixels, and convert these back to
 * object space to compare them with plain numbers. Others record GL state during a draw, query the
 * bound texture, read pixels or let a large list run out. The fixture sets a known drawing state
 * first, and a shared check confirms that drawing put it back.
 */
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <functional>
#include <vector>

#include "base/settings.h"
#include "counting_effect.h"
#include "effects/effect.h"
#include "effects/effect_list.h"
#include "effects/sprite.h"
#include "res/texture.h"
#include "support/fixtures.h"
#include "ui/gui.h"

namespace {

// One vertex as GL feedback reports it, brought back to object space.
struct FbVertex {
    float x, y, z, r, g, b, a;
};

// Feedback undoes the very projection that SetUp installs, so a change to the depth range or the
// viewport has to be made in both.
class EffectDrawTest : public GLTest {
protected:
    static constexpr float kHalf = 8;  // the ortho view spans -8..8 in x and y

    void SetUp() override {
        GLTest::SetUp();
        // The engine's drawing state while effects are drawn.
        glEnable(GL_TEXTURE_2D);
        glEnable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
        glColor4f(1, 1, 1, 1);
        glViewport(0, 0, kSize, kSize);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // With this depth range the window depth is (1 - z / 100) / 2, so z = -3 is stored as
        // 0.515.
        glOrtho(-kHalf, kHalf, -kHalf, kHalf, -100, 100);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }

    // Every vertex of every polygon that `draw` sends down the pipeline.
    std::vector<FbVertex> Feedback(const std::function<void()>& draw) {
        // GL writes here until the mode changes back, so the buffer is handed over before
        // GL_FEEDBACK is entered and must stay allocated until it is left.
        std::vector<GLfloat> buf(1 << 20);
        glFeedbackBuffer(static_cast<GLsizei>(buf.size()), GL_3D_COLOR, buf.data());
        // Feedback comes after clipping and culling, so polygons outside the view or facing away
        // are missing from the result. GL may also split a polygon into triangles, so the tests
        // compare positions and colours, not exact vertex counts.
        glRenderMode(GL_FEEDBACK);
        draw();
        // Leaving feedback mode returns the number of floats written, or a negative value on
        // overflow; the loop below then does not run and the result is empty.
        const GLint n = glRenderMode(GL_RENDER);
        EXPECT_GE(n, 0) << "feedback buffer overflow";
        std::vector<FbVertex> out;
        const float scale = 2 * kHalf / kSize;
        auto vertex = [&](GLint& i) {
            // Window x runs from 0 to kSize, so kSize / 2 comes back as 0 and kSize as 8. Depth
            // 0.515 gives -(1.03 - 1) * 100 = -3. Depth errors are multiplied by 200 here, hence
            // the looser z tolerances in the tests.
            FbVertex v{buf[i] * scale - kHalf, buf[i + 1] * scale - kHalf, -(2 * buf[i + 2] - 1) * 100,
                       buf[i + 3], buf[i + 4], buf[i + 5], buf[i + 6]};
            i += 7;
            return v;
        };
        // Records differ in length, so each one must be consumed in full, or the next read would
        // take a coordinate for a token.
        for (GLint i = 0; i < n;) {
            const auto token = static_cast<GLint>(buf[i++]);
            if (token == GL_POLYGON_TOKEN) {
                const auto count = static_cast<GLint>(buf[i++]);
                for (GLint k = 0; k < count; ++k) out.push_back(vertex(i));
            } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
                vertex(i);
                vertex(i);
            } else if (token == GL_PASS_THROUGH_TOKEN) {
                ++i;
            } else {
                vertex(i);  // point, bitmap and pixel tokens carry one vertex
            }
        }
        return out;
    }

    // Compares with the state SetUp leaves. A modelview depth of 1 means that every push had its
    // pop, and glGetError also reports an error raised earlier, since GL keeps it until it is
    // read.
    void ExpectDrawingStateRestored() {
        EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
        EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
        GLfloat colour[4];
        glGetFloatv(GL_CURRENT_COLOR, colour);
        EXPECT_EQ(colour[0], 1);
        EXPECT_EQ(colour[1], 1);
        EXPECT_EQ(colour[2], 1);
        EXPECT_EQ(colour[3], 1);
        GLint depth = 0;
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
        EXPECT_EQ(depth, 1);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
};

TEST_F(EffectDrawTest, ExplosionIsARedCoreInsideAYellowShellAtHeightZero) {
    specExplode e;
    e.Init({2, 5, -3}, 4, 1);  // the centre's height is ignored
    e.Update();
    e.Update();  // radius 2, alpha 0.5
    const auto vs = Feedback([&] { e.Draw(); });
    ASSERT_FALSE(vs.empty());
    int core = 0, shell = 0;
    for (const FbVertex& v : vs) {
        // Measured from (2, 0, -3), so spheres drawn at the given height of 5 would fail.
        const float d = std::sqrt((v.x - 2) * (v.x - 2) + v.y * v.y + (v.z + 3) * (v.z + 3));
        EXPECT_NEAR(v.a, 0.5f, 1e-3f);
        EXPECT_NEAR(v.r, 1, 1e-3f);
        // Green tells the spheres apart: below 0.5 is the core, at half the radius, 2 / 2 = 1; the
        // rest is the shell at the full radius.
        if (v.g < 0.5f) {
            ++core;
            EXPECT_NEAR(d, 1, 0.02f);
            EXPECT_NEAR(v.b, 0, 1e-3f);
        } else {
            ++shell;
            EXPECT_NEAR(d, 2, 0.02f);
            EXPECT_NEAR(v.b, 0.2f, 1e-3f);
        }
    }
    EXPECT_GT(core, 0);
    EXPECT_GT(shell, 0);
    ExpectDrawingStateRestored();
}

TEST_F(EffectDrawTest, RayStartEdgeFollowsTheShooterAndTheWallEdgeStaysAroundZero) {
    struct Case {
        float startY;
        float alpha;
    } cases[] = {{0, 1}, {1, 1}, {1, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "start height " << c.startY << ", alpha " << c.alpha);
        specRay r;
        r.start = {-5, c.startY, 0};
        r.end = {5, 3, 0};  // the end's own height plays no part
        r.alpha = c.alpha;
        const auto vs = Feedback([&] { r.Draw(); });
        ASSERT_FALSE(vs.empty());
        // These limits start outside the -8..8 view, so the first vertex replaces them, and an
        // edge without vertices fails the checks below.
        float startLo = 99, startHi = -99, endLo = 99, endHi = -99;
        for (const FbVertex& v : vs) {
            // x decides which edge a vertex is on. In the last case the start edge spans 0.9 to
            // 1.1 with alpha 0.5 * 0.5 = 0.25, and the wall edge -0.1 to 0.1 with alpha 0.5.
            if (std::fabs(v.x + 5) < 1e-3f) {
                startLo = std::min(startLo, v.y);
                startHi = std::max(startHi, v.y);
                EXPECT_NEAR(v.g, 0.7f, 1e-3f);
                EXPECT_NEAR(v.a, c.alpha * 0.5f, 1e-3f);
            } else {
                EXPECT_NEAR(v.x, 5, 1e-3f);
                endLo = std::min(endLo, v.y);
                endHi = std::max(endHi, v.y);
                EXPECT_NEAR(v.g, 0.8f, 1e-3f);
                EXPECT_NEAR(v.a, c.alpha, 1e-3f);
            }
        }
        EXPECT_NEAR(startLo, c.startY - 0.1f, 1e-3f);
        EXPECT_NEAR(startHi, c.startY + 0.1f, 1e-3f);
        EXPECT_NEAR(endLo, -0.1f, 1e-3f);
        EXPECT_NEAR(endHi, 0.1f, 1e-3f);
        ExpectDrawingStateRestored();
    }
}

TEST_F(EffectDrawTest, SpriteIsASquareFacingTheCameraInItsColour) {
    struct Case {
        float yaw;
        bool spansX;  // facing along z: the square spans x; turned a quarter: it spans z
    } cases[] = {{180, true}, {0, true}, {90, false}, {270, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "camera yaw " << c.yaw);
        specSprite::cameraYaw = c.yaw;
        specSprite s;
        s.Init({1, 2, -3}, 2, 0.5f, 0.25f);
        s.Update();
        const auto vs = Feedback([&] { s.Draw(); });
        ASSERT_FALSE(vs.empty());
        float loX = 99, hiX = -99, loY = 99, hiY = -99, loZ = 99, hiZ = -99;
        for (const FbVertex& v : vs) {
            loX = std::min(loX, v.x), hiX = std::max(hiX, v.x);
            loY = std::min(loY, v.y), hiY = std::max(hiY, v.y);
            loZ = std::min(loZ, v.z), hiZ = std::max(hiZ, v.z);
            EXPECT_NEAR(v.r, 1, 1e-3f);  // 2 is clamped
            EXPECT_NEAR(v.g, 0.5f, 1e-3f);
            EXPECT_NEAR(v.b, 0.25f, 1e-3f);
            EXPECT_NEAR(v.a, 0.99f, 1e-3f);
        }
        // Half the side is 0.8 after one update, so y spans 2 - 0.8 to 2 + 0.8. The same 0.8 shows
        // up in x or z, depending on the yaw, while the other axis stays at the centre's value.
        EXPECT_NEAR(loY, 1.2f, 1e-3f);
        EXPECT_NEAR(hiY, 2.8f, 1e-3f);
        if (c.spansX) {
            EXPECT_NEAR(loX, 0.2f, 1e-3f);
            EXPECT_NEAR(hiX, 1.8f, 1e-3f);
            EXPECT_NEAR(loZ, -3, 1e-2f);
            EXPECT_NEAR(hiZ, -3, 1e-2f);
        } else {
            EXPECT_NEAR(loX, 1, 1e-3f);
            EXPECT_NEAR(hiX, 1, 1e-3f);
            EXPECT_NEAR(loZ, -3.8f, 1e-2f);
            EXPECT_NEAR(hiZ, -2.2f, 1e-2f);
        }
        // Sprites leave texturing as they found it: on.
        ExpectDrawingStateRestored();
    }
}

TEST_F(EffectDrawTest, SmokeOffHidesSpritesInBothPassesButNotExplosionsOrRays) {
    struct Case {
        bool smoke, reflections;
    } cases[] = {{true, false}, {true, true}, {false, false}, {false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "smoke " << c.smoke << ", reflections " << c.reflections);
        gSettings.smoke = c.smoke;
        gSettings.reflections = c.reflections;
        EffectList list;
        auto* s = new specSprite;
        s->Init({0, 0, 0}, 0, 0, 1);
        list.Add(s);
        auto* e = new specExplode;
        e->Init({4, 0, 0}, 2, 1);
        e->Update();
        list.Add(e);
        auto* r = new specRay;
        r->start = {-6, 0, 0};
        r->end = {-4, 0, 0};
        list.Add(r);
        int sprite = 0, other = 0;
        // The sprite is pure blue, while an explosion's blue is 0 or 0.2, so a value above 0.9
        // picks out the sprite.
        for (const FbVertex& v : Feedback([&] { list.DrawAll(); })) (v.b > 0.9f ? sprite : other)++;
        EXPECT_EQ(sprite > 0, c.smoke);
        EXPECT_GT(other, 0);
        // Hidden sprites still age and count.
        list.UpdateAll();
        EXPECT_EQ(list.Count(), 3u);
        // One update leaves alpha at 0.99 whether or not reflections drew the sprite a second
        // time. The list owns s, and the count of 3 shows it is still alive.
        EXPECT_NEAR(s->alpha, 0.99f, 1e-6f);
        ExpectDrawingStateRestored();
    }
}

struct DrawState {
    GLint frontFace;
    bool clip0, clip1;
    float yScale, yShift;
};
// onDraw is a plain function pointer and cannot carry a captured object, so the records go to a
// global that the test clears at both ends.
std::vector<DrawState> gDrawStates;
void RecordDrawState() {
    DrawState s{};
    glGetIntegerv(GL_FRONT_FACE, &s.frontFace);
    s.clip0 = glIsEnabled(GL_CLIP_PLANE0);
    s.clip1 = glIsEnabled(GL_CLIP_PLANE1);
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    // GL stores matrices by column: element 5 scales y and element 13 shifts it.
    s.yScale = m[5];
    s.yShift = m[13];
    gDrawStates.push_back(s);
}

TEST_F(EffectDrawTest, ReflectionsDrawEveryVisibleEffectOnceMoreMirroredBelowTheFloor) {
    gDrawStates.clear();
    EffectLog log;
    EffectList list;
    for (int i = 0; i < 3; ++i) {
        auto* e = new CountingEffect(log, i);
        e->onDraw = RecordDrawState;
        list.Add(e);
    }
    static_cast<CountingEffect*>(list.At(1))->visible = false;
    glEnable(GL_CLIP_PLANE0);  // the world pass clips with plane 0

    list.DrawAll();
    EXPECT_EQ(log.draws, (std::vector<int>{0, 2}));

    gSettings.reflections = true;
    // Both logs restart, so that entries 0 and 1 are the normal pass and 2 and 3 the mirrored one.
    log.draws.clear();
    gDrawStates.clear();
    list.DrawAll();
    EXPECT_EQ(log.draws, (std::vector<int>{0, 2, 0, 2}));
    ASSERT_EQ(gDrawStates.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const bool mirrored = i >= 2;
        // Mirroring y reverses the winding, so front faces must be declared clockwise or culling
        // would remove the wrong side.
        EXPECT_EQ(gDrawStates[i].frontFace, mirrored ? GL_CW : GL_CCW);
        EXPECT_EQ(gDrawStates[i].clip0, !mirrored);
        EXPECT_EQ(gDrawStates[i].clip1, mirrored);
        EXPECT_EQ(gDrawStates[i].yScale, mirrored ? -1.0f : 1.0f);
        // Height y is drawn at -y - 10, a reflection about -5: an effect at 0 appears at -10.
        EXPECT_EQ(gDrawStates[i].yShift, mirrored ? -10.0f : 0.0f);
    }
    GLint front = 0;
    glGetIntegerv(GL_FRONT_FACE, &front);
    EXPECT_EQ(front, GL_CCW);
    EXPECT_TRUE(glIsEnabled(GL_CLIP_PLANE0));
    EXPECT_FALSE(glIsEnabled(GL_CLIP_PLANE1));
    glDisable(GL_CLIP_PLANE0);
    ExpectDrawingStateRestored();
    gDrawStates.clear();
}

TEST_F(EffectDrawTest, SpriteBindsTheParticleTextureAtTheDetailLevelOfEachDraw) {
    ASSERT_TRUE(gParticleTexture.Load(SourcePath("Data/Part.tga")));
    specSprite s;
    s.Init({0, 0, 0}, 1, 1, 1);
    // One sprite is drawn at all levels, so the level has to be read at each draw, not at Init.
    // The second 2 covers a return to a level used before.
    for (int level : {2, 0, 1, 2}) {
        SCOPED_TRACE(level);
        gSettings.texDetail = level;
        s.Draw();
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(static_cast<unsigned>(bound), gParticleTexture.TextureName(static_cast<unsigned>(level)));
        // Nearest filtering at level 0: the variant's own filter.
        GLint filter = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &filter);
        EXPECT_EQ(filter, level == 0 ? GL_NEAREST : GL_LINEAR);
    }
}

TEST_F(EffectDrawTest, SpritesDrawWithWhateverIsBoundWhenTheParticleTextureFailedToLoad) {
    EXPECT_FALSE(gParticleTexture.Load("Data/Missing.tga"));
    // This texture is a witness: had a sprite bound another one, the query after the draw would
    // return a different name.
    GLuint marker = 0;
    glGenTextures(1, &marker);
    glBindTexture(GL_TEXTURE_2D, marker);
    EffectList list;
    for (int i = 0; i < 3; ++i) {
        auto* s = new specSprite;
        s->Init({static_cast<float>(i), 0, 0}, 1, 0, 0);
        list.Add(s);
    }
    gSettings.reflections = true;
    const auto vs = Feedback([&] { list.DrawAll(); });
    // Three squares give a multiple of three whether each comes back as four vertices or as two
    // triangles: 12 or 18 for one pass.
    EXPECT_EQ(vs.size() % 3, 0u);
    EXPECT_FALSE(vs.empty());
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), marker);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDeleteTextures(1, &marker);
    ExpectDrawingStateRestored();
}

TEST_F(EffectDrawTest, EffectsLightTheMiddleOfTheFrame) {
    // Identity view: -1..1 spans the window. The particle texture is not
    // loaded, so the default (incomplete) texture leaves sprites untextured.
    struct Case {
        const char* what;
        std::function<specEffect*()> make;
        bool smoke;
        bool lit;
        int channel;  // the one that must brighten
    } cases[] = {
        {"explosion",
         [] {
             auto* e = new specExplode;
             e->Init({0, 7, 0}, 1, 0.6f);  // drawn at height 0 all the same
             e->Update();
             return e;
         },
         true, true, 0},
        {"sprite",
         [] {
             auto* s = new specSprite;
             s->Init({0, 0, 0}, 0, 0, 1);
             return s;
         },
         true, true, 2},
        {"sprite with smoke off",
         [] {
             auto* s = new specSprite;
             s->Init({0, 0, 0}, 0, 0, 1);
             return s;
         },
         false, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlainView();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        gSettings.smoke = c.smoke;
        EffectList list;
        list.Add(c.make());
        list.DrawAll();
        // The effects sit at the origin, the middle of the window. Pixel (1, 1) is close to (-1,
        // -1) and must stay black, so an effect that flooded the window would fail.
        const auto centre = Pixel(kSize / 2, kSize / 2);
        const auto corner = Pixel(1, 1);
        if (c.lit) {
            EXPECT_GT(centre[c.channel], 100);
        } else {
            EXPECT_EQ(centre[c.channel], 0);
        }
        EXPECT_EQ(corner[0] + corner[1] + corner[2], 0);
    }
}

TEST_F(EffectDrawTest, ThousandsOfEffectsDrawAndAgeAway) {
    gSettings.reflections = true;
    EffectList list;
    for (int i = 0; i < 4000; ++i) {
        // Columns run from -8 to 39 * 0.4 - 8 = 7.6. The 4000 effects are 2000 sprites, 40
        // explosions (i = 1, 101, 201 and so on) and 1960 rays.
        const float x = static_cast<float>(i % 40) * 0.4f - 8;
        if (i % 2 == 0) {
            auto* s = new specSprite;
            s->Init({x, 0, 0}, 1, 1, 1);
            list.Add(s);
        } else if (i % 100 == 1) {
            auto* e = new specExplode;
            e->Init({x, 0, 0}, 1, 0.2f);
            list.Add(e);
        } else {
            auto* r = new specRay;
            r->start = {x, 0, 0};
            r->end = {x + 1, 0, -1};
            list.Add(r);
        }
    }
    // The step limit ends the loop even if an effect does not die; the count check then fails.
    for (int step = 0; step < 120 && list.Count() > 0; ++step) {
        list.DrawAll();
        list.UpdateAll();
    }
    EXPECT_EQ(list.Count(), 0u);
    // A push left without its pop in these many draws would show here as a depth above 1 or a
    // stack overflow error.
    ExpectDrawingStateRestored();
}

}  // namespace
