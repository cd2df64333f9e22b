// The weapon and projectile models in Data/: each loads cleanly, has the parts
// the drawing code calls, leaves the GL state as it found it, and fits the
// place it is drawn in - a held weapon inside the view's depth range and in
// the lower right of the picture, a lying weapon within reach of its spot,
// the rocket one unit long nose first, the bomb standing on the floor.
// Geometry is measured by replaying the display lists in feedback mode.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <functional>
#include <string>
#include <vector>

#include "base/log_file.h"
#include "base/text.h"
#include "res/gl_model.h"
#include "support/feedback.h"
#include "support/fixtures.h"

namespace {

// How the game draws a model of this file.
enum class Use {
    HeldPlain,    // held: part 0; lying: part 0
    HeldTurned,   // held turned by 180 about +y (muzzle modelled toward +z)
    HeldSaw,      // held: part 1, then part 2 two units ahead, turned about +y
    HeldMinigun,  // held: part 1, then part 2 spun about +z
    Rocket,       // in flight, part 0
    Bomb,         // placed at the feet, part 0, origin at eye height
};

struct ModelCase {
    const char* file;
    Use use;
    unsigned parts;   // parts the drawing code calls
    float depth;      // held: distance ahead of the eye
    float maxLength;  // held: longest extent along the view
};

const ModelCase kModels[] = {
    {"saw-model.glm", Use::HeldSaw, 3, -5.0f, 3.5f},
    {"pistol-model.glm", Use::HeldPlain, 1, -5.0f, 2.5f},
    {"miniphazer-model.glm", Use::HeldPlain, 1, -4.5f, 2.5f},
    {"phazer-model.glm", Use::HeldPlain, 1, -3.5f, 2.6f},
    {"minigun-model.glm", Use::HeldMinigun, 3, -3.5f, 2.6f},
    {"rocketlun-model.glm", Use::HeldTurned, 1, -3.5f, 2.6f},
    {"atombomb-model.glm", Use::HeldPlain, 1, -3.5f, 2.5f},
    {"Missle.glm", Use::Rocket, 1, 0, 0},
    {"bomb-model.glm", Use::Bomb, 1, 0, 0},
};

void PrintTo(const ModelCase& c, std::ostream* os) { *os << c.file; }

bool Held(Use u) { return u != Use::Rocket && u != Use::Bomb; }

using P = FeedbackPoint;
using Box = VertexBox;

class WeaponModelTest : public GLTest, public ::testing::WithParamInterface<ModelCase> {
protected:
    void SetUp() override {
        GLTest::SetUp();
        gLogFile.Open("main.log", "");
        path = SourcePath("Data/" + std::string(GetParam().file));
        const size_t before = LogTexts().size();
        ASSERT_TRUE(model.Load(path));
        const std::vector<std::string> all = LogTexts();
        fresh.assign(all.begin() + std::min(before, all.size()), all.end());
        // The state the game draws models in.
        glEnable(GL_TEXTURE_2D);
        glEnable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glColor3f(1, 1, 1);
    }

    // Eye-space positions of every vertex that `draw` sends.
    std::vector<P> Capture(const std::function<void()>& draw) { return CaptureVertices(draw, kSize); }

    // The weapon as the hand draws it, with the blade or barrels turned by
    // `angle`; the caller has loaded the matrix the hand starts from.
    void DrawHeld(float angle) {
        const ModelCase& c = GetParam();
        glTranslatef(1.5f, -1.5f, c.depth);
        switch (c.use) {
        case Use::HeldSaw:
            model.DrawModel(1);
            glTranslatef(0, 0, -2);
            glRotatef(angle, 0, 1, 0);
            model.DrawModel(2);
            break;
        case Use::HeldMinigun:
            model.DrawModel(1);
            glRotatef(angle, 0, 0, 1);
            model.DrawModel(2);
            break;
        case Use::HeldTurned:
            glRotatef(180, 0, 1, 0);
            model.DrawModel(0);
            break;
        default: model.DrawModel(0);
        }
    }

    // The held view as the game sets it up: 45 degrees, 4:3, depth 1 to 10.
    void HeldProjection(double left, double right, double bottom, double top) {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glFrustum(left, right, bottom, top, 1, 10);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    static double HalfHeight() { return std::tan(22.5 * M_PI / 180); }

    // With KWARNEL_MODEL_PICTURES set to a folder, writes the held view of
    // the weapon, or with `close` a look at part 0 from above and to the
    // side, there as a 256 x 192 PPM drawn in 64-pixel tiles, for a person
    // to look at.
    void WritePicture(bool close) {
        const char* dir = std::getenv("KWARNEL_MODEL_PICTURES");
        if (!dir) return;
        constexpr int kCols = 4, kRows = 3, kW = kCols * kSize, kH = kRows * kSize;
        std::vector<uint8_t> rgb(kW * kH * 3);
        const double h = HalfHeight(), w = h * 4 / 3;
        for (int ty = 0; ty < kRows; ++ty) {
            for (int tx = 0; tx < kCols; ++tx) {
                glViewport(0, 0, kSize, kSize);
                glClearColor(0.25f, 0.25f, 0.3f, 1);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                glEnable(GL_DEPTH_TEST);
                HeldProjection(-w + 2 * w * tx / kCols, -w + 2 * w * (tx + 1) / kCols, -h + 2 * h * ty / kRows,
                               -h + 2 * h * (ty + 1) / kRows);
                if (!close) {
                    DrawHeld(20);
                } else {
                    // A look from above and to the side, the model filling the view.
                    const double y = GetParam().use == Use::Bomb ? -4 : 0;
                    const double d = GetParam().use == Use::Bomb ? 4.5 : 2.2;
                    gluLookAt(d * 0.6, y + d * 0.45, d * 0.65, 0, y, 0, 0, 1, 0);
                    model.DrawModel(0);
                }
                glFinish();
                std::vector<uint8_t> tile(kSize * kSize * 3);
                glPixelStorei(GL_PACK_ALIGNMENT, 1);
                glReadPixels(0, 0, kSize, kSize, GL_RGB, GL_UNSIGNED_BYTE, tile.data());
                for (int y = 0; y < kSize; ++y) {
                    const int row = kH - 1 - (ty * kSize + y);
                    std::copy_n(&tile[y * kSize * 3], kSize * 3, &rgb[(row * kW + tx * kSize) * 3]);
                }
            }
        }
        std::ofstream f(std::string(dir) + "/" + GetParam().file + (close ? "-close" : "") + ".ppm",
                        std::ios::binary);
        f << "P6\n" << kW << " " << kH << "\n255\n";
        f.write(reinterpret_cast<const char*>(rgb.data()), std::streamsize(rgb.size()));
    }

    GLModel model;
    std::string path;
    std::vector<std::string> fresh;  // log lines of the load
};

TEST_P(WeaponModelTest, LoadsCleanlyWithItsPartsAndLeavesTheStateAlone) {
    EXPECT_EQ(fresh, std::vector<std::string>{"GLMODEL( -" + std::string(CP(" ): Ładowanie modelu z pliku ")) + path});
    ASSERT_EQ(model.GetModelCount(), GetParam().parts);
    for (unsigned part = 0; part < GetParam().parts; ++part) {
        SCOPED_TRACE("part " + std::to_string(part));
        EXPECT_FALSE(Capture([&] { model.DrawModel(part); }).empty()) << "draws nothing";
        glLoadIdentity();
        model.DrawModel(part);
        // A part that left blending on or textures off would spoil the
        // rest of the frame.
        EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
        EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
        GLint src = 0, dst = 0;
        glGetIntegerv(GL_BLEND_SRC, &src);
        glGetIntegerv(GL_BLEND_DST, &dst);
        EXPECT_EQ(src, GL_SRC_ALPHA);
        EXPECT_EQ(dst, GL_ONE_MINUS_SRC_ALPHA);
        GLfloat colour[4];
        glGetFloatv(GL_CURRENT_COLOR, colour);
        EXPECT_EQ(std::vector<GLfloat>(colour, colour + 4), (std::vector<GLfloat>{1, 1, 1, 1}));
        GLint depth = 0;
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
        EXPECT_EQ(depth, 1) << "unbalanced push and pop";
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// The weapons, drawn in the hand.
class HeldWeaponTest : public WeaponModelTest {};

TEST_P(HeldWeaponTest, StaysBetweenTheViewsNearAndFarPlanes) {
    const ModelCase& c = GetParam();
    for (float angle : {0.f, 37.f, 90.f, 211.f}) {
        SCOPED_TRACE("turned by " + std::to_string(angle));
        const Box b = Bounds(Capture([&] { DrawHeld(angle); }));
        EXPECT_LE(b.hi.z, -1) << "comes closer to the eye than the near plane";
        EXPECT_GE(b.lo.z, -10) << "reaches beyond the far plane";
        EXPECT_GE(b.hi.z - b.lo.z, 1.0);
        EXPECT_LE(b.hi.z - b.lo.z, c.maxLength);
    }
}

TEST_P(HeldWeaponTest, IsSeenInTheLowerRightOfTheView) {
    const double h = HalfHeight(), w = h * 4 / 3;
    glViewport(0, 0, kSize, kSize);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    HeldProjection(-w, w, -h, h);
    DrawHeld(0);
    glFinish();
    std::vector<uint8_t> rgb(kSize * kSize * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kSize, kSize, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    double count = 0, sx = 0, sy = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const uint8_t* p = &rgb[(y * kSize + x) * 3];
            if (p[0] + p[1] + p[2] > 0) ++count, sx += x, sy += y;
        }
    // Plainly there, but not filling the view.
    EXPECT_GT(count, kSize * kSize * 0.03);
    EXPECT_LT(count, kSize * kSize * 0.5);
    if (count > 0) {
        EXPECT_GT(sx / count, kSize / 2.0) << "not on the right";
        EXPECT_LT(sy / count, kSize / 2.0) << "not in the lower half";
    }
    WritePicture(false);
}

TEST_P(WeaponModelTest, LyingOrPlacedModelFitsItsSpot) {
    const ModelCase& c = GetParam();
    const Box b = Bounds(Capture([&] { model.DrawModel(0); }));
    if (Held(c.use)) {
        // Drawn with its origin 2 units above the floor and spun: it must
        // stay clear of the floor and of the walls of its cell.
        EXPECT_LE(b.radiusXZ, 1.5);
        EXPECT_GE(b.lo.y, -1.5);
        EXPECT_LE(b.hi.y, 1.5);
    } else if (c.use == Use::Bomb) {
        EXPECT_NEAR(b.lo.y, -5, 0.02) << "does not rest on the floor";
        EXPECT_LE(b.hi.y, -2.8);
        EXPECT_GE(b.hi.y, -3.5);
        EXPECT_LE(b.radiusXZ, 1.5);
    } else {
        // The rocket: about one unit long, nose first toward -z.
        EXPECT_NEAR(b.hi.z - b.lo.z, 1.0, 0.2);
        EXPECT_LE(std::max({b.hi.x, -b.lo.x, b.hi.y, -b.lo.y}), 0.3);
        const std::vector<P> points = Capture([&] { model.DrawModel(0); });
        double nose = 0, tail = 0;
        const double span = b.hi.z - b.lo.z;
        for (const P& p : points) {
            const double r = std::hypot(p.x, p.y);
            if (p.z < b.lo.z + span * 0.1) nose = std::max(nose, r);
            if (p.z > b.hi.z - span * 0.3) tail = std::max(tail, r);
        }
        EXPECT_LT(nose, 0.05) << "the front end is not a point";
        EXPECT_GT(tail, 2 * nose + 0.05) << "the back end is not the wider one";
    }
    WritePicture(true);
}

// The saw and the minigun: part 0, the weapon lying in the level, is the
// whole weapon, so it draws exactly what parts 1 and 2 draw together; the
// turning part turns about its own axis.
class TwoPartWeaponTest : public WeaponModelTest {};

TEST_P(TwoPartWeaponTest, WholeWeaponIsBothPartsAndTheTurningPartIsCentred) {
    const ModelCase& c = GetParam();
    const size_t whole = Capture([&] { model.DrawModel(0); }).size();
    const size_t body = Capture([&] { model.DrawModel(1); }).size();
    const Box turning = Bounds(Capture([&] { model.DrawModel(2); }));
    EXPECT_EQ(whole, body + Capture([&] { model.DrawModel(2); }).size());
    if (c.use == Use::HeldSaw) {
        EXPECT_NEAR(turning.lo.x + turning.hi.x, 0, 0.05);
        EXPECT_NEAR(turning.lo.z + turning.hi.z, 0, 0.05);
        EXPECT_GT(turning.hi.x - turning.lo.x, 0.8) << "the blade is too small to see";
    } else {
        EXPECT_NEAR(turning.lo.x + turning.hi.x, 0, 0.05);
        EXPECT_NEAR(turning.lo.y + turning.hi.y, 0, 0.05);
        EXPECT_LT(turning.hi.z, 0.01) << "the barrels reach back into the body";
    }
}

std::vector<ModelCase> Those(bool (*keep)(Use)) {
    std::vector<ModelCase> out;
    for (const ModelCase& c : kModels)
        if (keep(c.use)) out.push_back(c);
    return out;
}

std::string CaseName(const ::testing::TestParamInfo<ModelCase>& info) {
    std::string name = info.param.file;
    name = name.substr(0, name.find('.'));
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Data, WeaponModelTest, ::testing::ValuesIn(kModels), CaseName);
INSTANTIATE_TEST_SUITE_P(Data, HeldWeaponTest, ::testing::ValuesIn(Those(Held)), CaseName);
INSTANTIATE_TEST_SUITE_P(Data, TwoPartWeaponTest,
                         ::testing::ValuesIn(Those([](Use u) { return u == Use::HeldSaw || u == Use::HeldMinigun; })),
                         CaseName);

}  // namespace
