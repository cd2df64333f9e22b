// Projectiles on the screen: the plain bullet's ball, the models of rockets
// and bombs (and nothing when a model failed to load), the mirrored pass,
// and the GL lights rockets and explosions switch.
#include <GL/gl.h>

#include <filesystem>
#include <functional>
#include <string>

#include "base/settings.h"
#include "res/model_manager.h"
#include "weapons/bullet_fixture.h"

namespace {

// Launches projectiles into the global gBulletList, then checks pixels and GL state after DrawAll,
// or GL light switches after Launch, Die and Update. SetUp starts from a black picture, so a pixel
// that is not black means something was drawn there; a test that draws again over earlier output
// has to clear first. The pointers Launch returns belong to the list and must not be used once
// UpdateAll or Clear has removed the projectile.
class BulletDrawTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        PlainView();
        // Culling starts off, so a face shows whichever way it is wound.
        glDisable(GL_CULL_FACE);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // Compared before and after a draw, this exposes a push without its pop, or the reverse.
    GLint MatrixDepth() {
        GLint d = 0;
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &d);
        return d;
    }
    // Any channel above zero counts, so the test does not depend on the projectile's colour.
    bool Lit(int x, int y) {
        auto p = Pixel(x, y);
        return p[0] > 0 || p[1] > 0 || p[2] > 0;
    }
};

TEST_F(BulletDrawTest, PlainBulletIsAGreyBallAtItsTailAndHiddenWhenInvisible) {
    auto* b = Launch<weBullet>({0, 0, 0}, {1, 0, 0}, 1, 10);
    // The tail goes to the view centre, which is the pixel read below.
    b->body.position = {0, 0, 0};
    gBulletList.DrawAll();
    auto p = Pixel(kSize / 2, kSize / 2);
    EXPECT_NEAR(p[0], 128, 2);
    EXPECT_NEAR(p[1], 128, 2);
    EXPECT_NEAR(p[2], 128, 2);
    EXPECT_FALSE(Lit(kSize / 2 + 8, kSize / 2)) << "a radius of 0.1 is 3 pixels here";
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D)) << "textures are back on";

    glClear(GL_COLOR_BUFFER_BIT);
    b->visible = false;
    gBulletList.DrawAll();
    EXPECT_FALSE(Lit(kSize / 2, kSize / 2));
    // GL keeps an error until it is read, so this one check covers both draws.
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(BulletDrawTest, ReflectionsDrawEveryVisibleProjectileAgainMirroredBelowTheFloor) {
    // Looking at x -0.2..0.2 and y -6.2..-3.8: a bullet at y = -4 and its
    // mirror image at -10 - (-4) = -6.
    glMatrixMode(GL_PROJECTION);
    // glOrtho multiplies the current matrix, so this range holds only while the projection is
    // still the identity here.
    glOrtho(-0.2, 0.2, -6.2, -3.8, -10, 10);
    glMatrixMode(GL_MODELVIEW);
    // Switched on beforehand, so the check after the draw can tell whether the plane was left
    // enabled.
    glEnable(GL_CLIP_PLANE0);
    auto* b = Launch<weBullet>({0, -4, 0}, {1, 0, 0}, 1, 10);
    b->body.position = {0, -4, 0};
    // The view is 2.4 units high: y = -4 lies 2.2 / 2.4 of the way up and y = -6 lies 0.2 / 2.4.
    // In 64 rows that gives 58.7 and 5.3, so these rows must change with kSize or the range.
    const int above = 59, below = 5;
    const struct {
        bool reflections;
        bool mirrored;
    } cases[] = {{false, false}, {true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reflections);
        glClear(GL_COLOR_BUFFER_BIT);
        gSettings.reflections = c.reflections;
        const GLint depth = MatrixDepth();
        gBulletList.DrawAll();
        EXPECT_TRUE(Lit(kSize / 2, above));
        EXPECT_EQ(Lit(kSize / 2, below), c.mirrored);
        // Everything the mirrored pass changes is put back.
        EXPECT_EQ(MatrixDepth(), depth);
        // Mirroring reverses winding; a front face left at GL_CW would make later culling drop the
        // wrong sides.
        GLint front = 0;
        glGetIntegerv(GL_FRONT_FACE, &front);
        EXPECT_EQ(front, GL_CCW);
        EXPECT_TRUE(glIsEnabled(GL_CLIP_PLANE0));
        EXPECT_FALSE(glIsEnabled(GL_CLIP_PLANE1));
    }
}

// One red quad across the view centre, as part 0.
const char kRedModel[] =
    "GLM 1\nHEADER\nTEXCOUNT 0\nLISTCOUNT 1\nANIMATION 0\nEND HEADER\nMODEL 0\n"
    "glColor3(1,0,0)\nglBegin(GL_QUADS)\nglVertex3(-0.5,-0.5,0)\nglVertex3(0.5,-0.5,0)\n"
    "glVertex3(0.5,0.5,0)\nglVertex3(-0.5,0.5,0)\nglEnd()\nglColor3(1,1,1)\nEND MODEL\nEND GLM\n";

TEST_F(BulletDrawTest, RocketAndBombDrawTheirModelsAndNothingWhenTheModelFailed) {
    const struct {
        const char* what;
        const char* file;
        std::function<weBullet*()> launch;
    } kinds[] = {
        {"rocket", "Data/Missle.glm",
         [] { return Launch<weBullRocket>({0, 0, 3}, {0, 0, -1}, 1, 100); }},
        {"bomb", "Data/bomb-model.glm", [] { return Launch<weBullBomb>({0, 0, 0}, {0, 0, 0}, 300, 100); }},
    };
    std::filesystem::create_directory("Data");
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.what);
        // The empty string stands for no file at all, as nothing is written for it.
        for (const char* content : {"", "GLM 1\nbroken", kRedModel}) {
            SCOPED_TRACE(content);
            gBulletList.Clear();
            // Every round uses the same path, so the previous round's model and file must go
            // before the launch.
            gModelManager.Clear();
            std::filesystem::remove(k.file);
            if (*content) WriteFile(k.file, content);
            const bool good = content == std::string(kRedModel);
            weBullet* b = k.launch();
            glClear(GL_COLOR_BUFFER_BIT);
            const GLint depth = MatrixDepth();
            gBulletList.DrawAll();
            auto p = Pixel(kSize / 2, kSize / 2);
            EXPECT_EQ(p[0], good ? 255 : 0);
            EXPECT_EQ(p[1], 0);
            EXPECT_EQ(MatrixDepth(), depth);
            EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
            // A model that failed stays failed for this projectile, and it
            // flies and ends as any other.
            b->Update();
            gBulletList.DrawAll();
        }
    }
}

TEST_F(BulletDrawTest, RocketsLightZeroAndExplosionsLightOneTheFirstToEndTurnsItOff) {
    MakeGrid(3, 3, {});
    // Both lights start off, so finding one on later proves that a projectile switched it.
    glDisable(GL_LIGHT0);
    glDisable(GL_LIGHT1);
    auto* first = Launch<weBullRocket>({15, 0, -15}, {1, 0, 0}, 0.1f, 100);
    auto* second = Launch<weBullRocket>({15, 0, -15}, {0, 0, -1}, 0.1f, 100);
    EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
    EXPECT_FALSE(glIsEnabled(GL_LIGHT1));
    first->Die();
    EXPECT_FALSE(glIsEnabled(GL_LIGHT0)) << "though the second still flies";
    EXPECT_FALSE(second->dead);
    EXPECT_TRUE(glIsEnabled(GL_LIGHT1));
    second->Die();
    // Two blasts; the first to reach 0.8 of its radius darkens both.
    gBulletList.UpdateAll();  // the rockets go
    ASSERT_EQ(gBulletList.Size(), 2u);
    // Calling Update directly steps one blast alone and leaves it in the list even when dead, so
    // both indices stay valid.
    gBulletList[1]->Update();
    gBulletList[1]->Update();
    EXPECT_TRUE(glIsEnabled(GL_LIGHT1));
    // Blast 1 has had just two of these single steps, so blast 0 ends first and turns off the
    // light they share.
    for (int i = 0; i < 30; ++i) gBulletList[0]->Update();
    EXPECT_TRUE(gBulletList[0]->dead);
    EXPECT_FALSE(gBulletList[1]->dead);
    EXPECT_FALSE(glIsEnabled(GL_LIGHT1));
}

}  // namespace
