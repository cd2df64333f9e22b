// The models of the enemies, static objects and pick-ups in Data/Models and
// the definition files that name them: each definition is the positional
// file the game reads, each model loads through the model cache without an
// error line, has the parts its drawing code calls, fits the place it is
// drawn in (on the floor, under the ceiling, inside its collision circle),
// shows up where the game draws it, and an enemy fades with the colour the
// game sets while it dies.
// Geometry is measured by replaying the display lists in feedback mode.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "base/log_file.h"
#include "res/model_manager.h"
#include "support/feedback.h"
#include "support/fixtures.h"

namespace {

// How the game draws a model of this kind.
enum class Kind {
    Enemy,   // at the actor's centre; the rotating part turned by the heading, the rest not
    Static,  // at the cell centre, every part turned by the heading
    PickUp,  // at the cell centre, part 0 only, spun about +y
};

struct ModelCase {
    const char* model;       // under Data/Models
    Kind kind;
    const char* definition;  // the definition file naming it ("" for pick-ups)
};

const ModelCase kModels[] = {
    {"grunt.glm", Kind::Enemy, "Data/Enemies/grunt.def"},
    {"rocketeer.glm", Kind::Enemy, "Data/Enemies/rocketeer.def"},
    {"sentry.glm", Kind::Enemy, "Data/Enemies/sentry.def"},
    {"crate.glm", Kind::Static, "Data/Objects/crate.def"},
    {"pillar.glm", Kind::Static, "Data/Objects/pillar.def"},
    {"barrel.glm", Kind::Static, "Data/Objects/barrel.def"},
    {"ammo.glm", Kind::PickUp, ""},
    {"health.glm", Kind::PickUp, ""},
    {"armour.glm", Kind::PickUp, ""},
};

void PrintTo(const ModelCase& c, std::ostream* os) { *os << c.model; }

// The lines of a definition file as the game's positional reader sees them.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        out.push_back(text.substr(start, end - start));
    if (start < text.size()) out.push_back(text.substr(start));
    return out;
}

// True when the whole line is one decimal number.
bool IsNumber(const std::string& line, double& value) {
    if (line.empty()) return false;
    char* end = nullptr;
    value = std::strtod(line.c_str(), &end);
    return end == line.c_str() + line.size();
}

// What a model's definition gives the drawing code.
struct Definition {
    std::string modelPath;
    double radius = 0;
    int rotatingPart = -1;  // enemies only
};

// Reads the definition of `c`, checking its lines as it goes.
Definition ReadDefinition(const ModelCase& c) {
    Definition d;
    const std::string text = ReadFile(SourcePath(c.definition));
    EXPECT_EQ(text.find('\r'), std::string::npos) << "line ends must be plain line feeds";
    EXPECT_TRUE(!text.empty() && text.back() == '\n') << "the last line must end";
    const std::vector<std::string> lines = Lines(text);
    // Which lines must hold a whole number or a decimal number.
    const std::vector<int> integers = c.kind == Kind::Enemy ? std::vector<int>{3, 5, 11} : std::vector<int>{};
    const std::vector<int> decimals =
        c.kind == Kind::Enemy ? std::vector<int>{4, 6, 7, 8, 9, 10, 13} : std::vector<int>{3};
    const size_t count = c.kind == Kind::Enemy ? 13 : 3;
    EXPECT_EQ(lines.size(), count);
    if (lines.size() != count) return d;
    auto number = [&](int line) {
        double v = 0;
        EXPECT_TRUE(IsNumber(lines[line - 1], v)) << "line " << line << ": '" << lines[line - 1] << "'";
        return v;
    };
    for (int line : integers) {
        const double v = number(line);
        EXPECT_EQ(v, std::floor(v)) << "line " << line << " is read as a whole number";
    }
    for (int line : decimals) number(line);
    if (c.kind == Kind::Enemy) {
        EXPECT_FALSE(lines[0].empty()) << "an enemy's name";
        d.rotatingPart = int(number(3));
        d.radius = number(4);
        const int weapon = int(number(5));
        EXPECT_TRUE(weapon == 1 || weapon == 3 || weapon == 5 || weapon == 7) << "fires nothing: " << weapon;
        EXPECT_GE(number(6), 0);
        EXPECT_LT(number(6), d.radius) << "the muzzle must stay inside the body wherever it turns";
        EXPECT_GE(number(7), -5);
        EXPECT_LE(number(7), 5);
        EXPECT_GE(number(10), 0);
        EXPECT_LT(number(10), 200) << "armour 200 or more would make it heal from hits";
        const int behaviour = int(number(11));
        EXPECT_NE(behaviour & 2, 0) << "without the hunt bit it never looks for the player";
        EXPECT_NE(behaviour & (8 | 16), 0) << "it would never shoot";
        EXPECT_GE(number(13), 20) << "a shot every few steps is not a fair fight";
        d.modelPath = lines[11];
    } else {
        d.modelPath = lines[0];
        d.radius = number(3);
    }
    return d;
}

using P = FeedbackPoint;
using Box = VertexBox;

class ActorModelTest : public GLTest, public ::testing::WithParamInterface<ModelCase> {
protected:
    void SetUp() override {
        GLTest::SetUp();
        // The models name their palette relative to the game's folder.
        ASSERT_EQ(chdir(SourcePath("").c_str()), 0);
        log = dir + "/main.log";
        gLogFile.fileName = log;
        const ModelCase& c = GetParam();
        path = "Data/Models/" + std::string(c.model);
        if (c.kind != Kind::PickUp) {
            def = ReadDefinition(c);
            EXPECT_EQ(def.modelPath, path) << "the definition names another model";
        }
        before = LogTexts(log).size();
        model = gModelManager.Get(path);
        ASSERT_NE(model, nullptr);
        // The state the game draws the world in.
        glEnable(GL_TEXTURE_2D);
        glEnable(GL_CULL_FACE);
        glEnable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glColor4f(1, 1, 1, 1);
    }
    void TearDown() override {
        ASSERT_EQ(chdir(dir.c_str()), 0);
        GLTest::TearDown();
    }

    // Part i: its display list, or, while `replay` is set, its lines run
    // one by one. Mesa's software feedback mode crashes replaying some of
    // these lists (textured, a few hundred vertices), so the geometry is
    // measured from the lines; GLU shapes are not made outside a load and
    // are left out of the measure (only the small lamps are GLU spheres).
    void DrawPart(unsigned i) {
        if (!replay) return model->DrawModel(i);
        for (const std::string& line : PartLines(i)) model->Execute(line);
    }
    std::vector<std::string> PartLines(unsigned i) {
        std::vector<std::string> out;
        bool in = false;
        for (const std::string& line : Lines(ReadFile(SourcePath(path)))) {
            if (line == "MODEL\t" + std::to_string(i)) {
                in = true;
            } else if (line == "END MODEL") {
                in = false;
            } else if (in && !line.empty() && line[0] != '#') {
                out.push_back(line);
            }
        }
        EXPECT_FALSE(out.empty()) << "no lines for part " << i;
        return out;
    }
    std::vector<P> CaptureLines(const std::function<void()>& draw) {
        replay = true;
        std::vector<P> out = Capture(draw);
        replay = false;
        return out;
    }

    // The model as the game draws it at the origin, turned by `angle`.
    void DrawAsTheGame(float angle) {
        const Kind kind = GetParam().kind;
        const unsigned parts = kind == Kind::PickUp ? 1 : model->GetModelCount();
        for (unsigned i = 0; i < parts; ++i) {
            const bool turned = kind != Kind::Enemy || int(i) == def.rotatingPart;
            glPushMatrix();
            if (turned) glRotatef(angle, 0, 1, 0);
            DrawPart(i);
            glPopMatrix();
        }
    }

    // Eye-space positions of every vertex that `draw` sends.
    std::vector<P> Capture(const std::function<void()>& draw) { return CaptureVertices(draw, kSize); }

    // The frame as the player sees the model standing `distance` units
    // straight ahead: the game's projection (45 degrees, 4:3, 1 to 100),
    // eye height 0. Returns the RGB pixels of the 64 x 64 window.
    std::vector<uint8_t> Look(float distance, float angle) {
        glViewport(0, 0, kSize, kSize);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(45, 4.0 / 3.0, 1, 100);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslatef(0, 0, -distance);
        DrawAsTheGame(angle);
        glFinish();
        std::vector<uint8_t> rgb(kSize * kSize * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kSize, kSize, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        return rgb;
    }
    // With KWARNEL_MODEL_PICTURES set to a folder, writes a look at the
    // model from in front, above and to the side there as a 256 x 192 PPM
    // drawn in 64-pixel tiles, for a person to look at.
    void WritePicture() {
        const char* folder = std::getenv("KWARNEL_MODEL_PICTURES");
        if (!folder) return;
        constexpr int kCols = 4, kRows = 3, kW = kCols * kSize, kH = kRows * kSize;
        std::vector<uint8_t> rgb(kW * kH * 3);
        const double h = std::tan(22.5 * M_PI / 180), w = h * 4 / 3;
        const bool small = GetParam().kind == Kind::PickUp;
        for (int ty = 0; ty < kRows; ++ty)
            for (int tx = 0; tx < kCols; ++tx) {
                glViewport(0, 0, kSize, kSize);
                glClearColor(0.2f, 0.2f, 0.2f, 1);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                glMatrixMode(GL_PROJECTION);
                glLoadIdentity();
                glFrustum(-w + 2 * w * tx / kCols, -w + 2 * w * (tx + 1) / kCols, -h + 2 * h * ty / kRows,
                          -h + 2 * h * (ty + 1) / kRows, 1, 100);
                glMatrixMode(GL_MODELVIEW);
                glLoadIdentity();
                if (small)
                    gluLookAt(2.5, -2.5, -4, 0, -4.2, 0, 0, 1, 0);
                else
                    gluLookAt(7, 4, -12, 0, -0.5, 0, 0, 1, 0);
                DrawAsTheGame(0);
                glFinish();
                std::vector<uint8_t> tile(kSize * kSize * 3);
                glPixelStorei(GL_PACK_ALIGNMENT, 1);
                glReadPixels(0, 0, kSize, kSize, GL_RGB, GL_UNSIGNED_BYTE, tile.data());
                for (int y = 0; y < kSize; ++y)
                    std::copy_n(&tile[y * kSize * 3], kSize * 3,
                                &rgb[((kH - 1 - (ty * kSize + y)) * kW + tx * kSize) * 3]);
            }
        std::ofstream f(std::string(folder) + "/" + GetParam().model + ".ppm", std::ios::binary);
        f << "P6\n" << kW << " " << kH << "\n255\n";
        f.write(reinterpret_cast<const char*>(rgb.data()), std::streamsize(rgb.size()));
    }
    static double Brightness(const std::vector<uint8_t>& rgb) {
        double sum = 0;
        for (uint8_t v : rgb) sum += v;
        return sum;
    }

    std::string log, path;
    bool replay = false;
    size_t before = 0;
    Definition def;
    GLModel* model = nullptr;
};

TEST_P(ActorModelTest, LoadsWithoutAnErrorLineWithThePartsItsDrawingCalls) {
    const std::vector<std::string> all = LogTexts(log);
    for (size_t i = before; i < all.size(); ++i) EXPECT_NE(all[i].rfind("[!]", 0), 0u) << all[i];
    EXPECT_EQ(all.back(), "MODELMANAGER(): Dodano nowy model: " + path);
    EXPECT_EQ(model->GetTextureCount(), 1u);
    EXPECT_NE(model->TextureAt(0), nullptr) << "the palette did not load";
    switch (GetParam().kind) {
    case Kind::Enemy:
        // A part that stays and the part that turns.
        EXPECT_EQ(model->GetModelCount(), 2u);
        EXPECT_EQ(def.rotatingPart, 1);
        break;
    case Kind::Static: EXPECT_GE(model->GetModelCount(), 1u); break;
    case Kind::PickUp: EXPECT_EQ(model->GetModelCount(), 1u) << "only part 0 of a pick-up is drawn"; break;
    }
}

TEST_P(ActorModelTest, EveryPartLeavesTheStateTheFrameNeeds) {
    const bool enemy = GetParam().kind == Kind::Enemy;
    for (unsigned part = 0; part < model->GetModelCount(); ++part) {
        SCOPED_TRACE("part " + std::to_string(part));
        EXPECT_FALSE(CaptureLines([&] { DrawPart(part); }).empty()) << "draws nothing";
        glLoadIdentity();
        // A dying enemy is drawn blended in a colour whose alpha runs down.
        if (enemy) glEnable(GL_BLEND);
        glColor4f(0.25f, 0.5f, 0.75f, 0.5f);
        model->DrawModel(part);
        EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
        EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
        EXPECT_EQ(bool(glIsEnabled(GL_BLEND)), enemy) << "the blending is the drawing code's to set";
        GLfloat colour[4];
        glGetFloatv(GL_CURRENT_COLOR, colour);
        // An enemy keeps the fading colour; anything else is drawn in white
        // whatever colour the frame left.
        const std::vector<GLfloat> want =
            enemy ? std::vector<GLfloat>{0.25f, 0.5f, 0.75f, 0.5f} : std::vector<GLfloat>{1, 1, 1, 1};
        EXPECT_EQ(std::vector<GLfloat>(colour, colour + 4), want);
        GLint depth = 0;
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
        EXPECT_EQ(depth, 1) << "unbalanced push and pop";
        glDisable(GL_BLEND);
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_P(ActorModelTest, FitsThePlaceItIsDrawnIn) {
    const ModelCase& c = GetParam();
    for (float angle : {0.f, 45.f, 130.f}) {
        SCOPED_TRACE("turned by " + std::to_string(angle));
        const Box b = Bounds(CaptureLines([&] { DrawAsTheGame(angle); }));
        EXPECT_NEAR(b.lo.y, -5, 0.02) << "does not stand on the floor";
        EXPECT_LE(b.hi.y, 5) << "goes through the ceiling";
        if (c.kind == Kind::PickUp) {
            EXPECT_LE(b.hi.y, -2.8) << "a pick-up lies low";
            EXPECT_GE(b.hi.y, -3.8) << "too flat to be seen";
            EXPECT_GE(b.radiusXZ, 0.8);
            EXPECT_LE(b.radiusXZ, 1.5);
            EXPECT_NEAR(b.lo.x + b.hi.x, 0, 0.2) << "not centred on the axis it spins about";
            EXPECT_NEAR(b.lo.z + b.hi.z, 0, 0.2) << "not centred on the axis it spins about";
        } else {
            // Inside the collision circle, and not much smaller than it; a
            // square crate's corners may reach a little past it.
            EXPECT_LE(b.radiusXZ, def.radius * (c.kind == Kind::Static ? 1.1 : 1.0) + 0.01);
            EXPECT_GE(b.radiusXZ, def.radius * 0.75);
            EXPECT_GE(b.hi.y, -2) << "too low to be seen over";
        }
    }
    if (c.kind == Kind::Enemy) {
        // The turning part has its front (gun, launcher, emitter) toward -z.
        const Box turning = Bounds(CaptureLines([&] { DrawPart(unsigned(def.rotatingPart)); }));
        EXPECT_GT(-turning.lo.z, turning.hi.z + 0.3) << "the front is not toward -z";
    }
}

TEST_P(ActorModelTest, IsSeenWhereTheGameDrawsIt) {
    const Kind kind = GetParam().kind;
    const std::vector<uint8_t> rgb = Look(15, 30);
    double count = 0, sx = 0, sy = 0;
    int top = -1, bottom = kSize;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const uint8_t* p = &rgb[(y * kSize + x) * 3];
            if (p[0] + p[1] + p[2] > 30) ++count, sx += x, sy += y, top = std::max(top, y), bottom = std::min(bottom, y);
        }
    ASSERT_GT(count, kSize * kSize * (kind == Kind::PickUp ? 0.005 : 0.03)) << "hardly anything is seen";
    EXPECT_NEAR(sx / count, kSize / 2.0, kSize * 0.15) << "not straight ahead";
    if (kind == Kind::PickUp) {
        EXPECT_LT(top, kSize / 2) << "a pick-up lies below eye height";
    } else {
        // From the floor up to well above it.
        EXPECT_LT(bottom, kSize / 4);
        EXPECT_GT(top - bottom, kSize / 5);
    }
    WritePicture();
}

// The fade of a dying enemy: drawn blended with the colour (1, 1, 1, a), it
// must show as much as a says, down to nothing.
class EnemyModelTest : public ActorModelTest {};

TEST_P(EnemyModelTest, FadesWithTheAlphaOfTheCurrentColour) {
    glEnable(GL_BLEND);
    auto at = [&](float alpha) {
        glColor4f(1, 1, 1, alpha);
        return Brightness(Look(15, 0));
    };
    const double full = at(1), half = at(0.5f), none = at(0);
    ASSERT_GT(full, 0);
    // Faces behind the front ones show through a half-faded body, so half
    // the alpha gives a little more than half the light.
    EXPECT_GT(half / full, 0.35);
    EXPECT_LT(half / full, 0.8);
    EXPECT_LT(none / full, 0.01);
}

std::string CaseName(const ::testing::TestParamInfo<ModelCase>& info) {
    std::string name = info.param.model;
    return name.substr(0, name.find('.'));
}

std::vector<ModelCase> Enemies() {
    std::vector<ModelCase> out;
    for (const ModelCase& c : kModels)
        if (c.kind == Kind::Enemy) out.push_back(c);
    return out;
}

INSTANTIATE_TEST_SUITE_P(Data, ActorModelTest, ::testing::ValuesIn(kModels), CaseName);
INSTANTIATE_TEST_SUITE_P(Data, EnemyModelTest, ::testing::ValuesIn(Enemies()), CaseName);

}  // namespace
