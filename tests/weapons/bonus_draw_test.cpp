// Pick-ups on the screen: the model's part 0 at the pick-up's position,
// turned by its spin, only within 90 units of the player, mirrored below
// the floor when reflections are on, and nothing without a model.
#include <GL/gl.h>

#include <string>

#include "actors/player.h"
#include "base/settings.h"
#include "res/model_manager.h"
#include "support/fixtures.h"
#include "weapons/bonus.h"
#include "weapons/bonus_list.h"

namespace {

// A red square of side 2 in the x-y plane, centred on the origin.
const std::string kSquareModel =
    "GLM 1\nHEADER\nTEXCOUNT 0\nLISTCOUNT 1\nANIMATION 0\nEND HEADER\n"
    "MODEL 0\nglColor3(1,0,0)\nglBegin(GL_QUADS)\nglVertex3(-1,-1,0)\nglVertex3(1,-1,0)\n"
    "glVertex3(1,1,0)\nglVertex3(-1,1,0)\nglEnd()\nEND MODEL\nEND GLM\n";

class BonusDrawTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        glViewport(0, 0, kSize, kSize);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_TEXTURE_2D);
        glClearColor(0, 0, 0, 1);
        WriteFile("square.glm", kSquareModel);
    }
    // Looking down -z at x -4..4 and y -16..4: 8 units across, 20 high.
    void View() {
        glClear(GL_COLOR_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-4, 4, -16, 4, -20, 20);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glEnable(GL_CLIP_PLANE0);
    }
    struct Lit {
        int above = 0, mirror = 0, left = 0, right = 0;
    };
    // Red pixels above the floor (y > -5) and below it, left and right of x 0.
    Lit Count() {
        Lit c;
        glFinish();
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                if (Pixel(x, y)[0] < 128) continue;
                const float worldY = -16 + 20.0f * (y + 0.5f) / kSize;
                (worldY > -5 ? c.above : c.mirror)++;
                (x < kSize / 2 ? c.left : c.right)++;
            }
        return c;
    }
    GLint MatrixDepth() {
        GLint d = 0;
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &d);
        return d;
    }
};

TEST_F(BonusDrawTest, NearPickUpsAreDrawnAtTheirPlaceTurnedAndMirroredWithReflections) {
    auto* b = new weHealth;
    b->Setup(25, "square.glm");
    ASSERT_NE(b->model, nullptr);
    gBonusList.Add(b);
    const struct {
        const char* what;
        float x;          // the pick-up's position
        float spin;
        float playerAway;  // the player's next position, this far along +x
        bool reflections;
        bool model;
        bool drawn, mirrored;
    } cases[] = {
        {"near", 0, 0, 0, false, true, true, false},
        {"mirrored", 0, 0, 0, true, true, true, true},
        {"90 units away", 0, 0, 90, true, true, true, true},
        {"90.1 units away", 0, 0, 90.1f, true, true, false, false},
        {"turned edge-on", 0, 90, 0, false, true, false, false},
        {"no model", 0, 0, 0, true, false, false, false},
    };
    GLModel* model = b->model;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        b->body.position = {c.x, 0, 0};
        b->spinAngle = c.spin;
        b->model = c.model ? model : nullptr;
        gPlayer.body.position = {0, 0, 0};
        gPlayer.body.nextPosition = {c.playerAway, 0, 0};
        gSettings.reflections = c.reflections;
        View();
        const GLint depth = MatrixDepth();
        gBonusList.DrawAll();
        const Lit lit = Count();
        EXPECT_EQ(MatrixDepth(), depth);
        EXPECT_EQ(lit.above > 0, c.drawn);
        EXPECT_EQ(lit.mirror > 0, c.mirrored);
        GLint front = 0;
        glGetIntegerv(GL_FRONT_FACE, &front);
        EXPECT_EQ(front, GL_CCW);
        EXPECT_TRUE(glIsEnabled(GL_CLIP_PLANE0));
        EXPECT_FALSE(glIsEnabled(GL_CLIP_PLANE1));
    }
    // Moved to the right, it is drawn on the right.
    b->model = model;
    b->spinAngle = 0;
    b->body.position = {2.5f, 0, 0};
    gPlayer.body.nextPosition = {0, 0, 0};
    gSettings.reflections = false;
    View();
    gBonusList.DrawAll();
    const Lit lit = Count();
    EXPECT_GT(lit.right, 0);
    EXPECT_EQ(lit.left, 0);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

}  // namespace
