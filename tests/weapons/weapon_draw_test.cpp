// Weapons on the screen: the held weapon in the lower part of the view on
// the side of its hand, nothing for a weapon that is not held, has no model
// or (the NUKE) has just been placed, and the weapons lying in the level
// turning on the floor and mirrored when reflections are on.
#include <GL/gl.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "actors/player.h"
#include "app/gl_window.h"
#include "base/settings.h"
#include "res/model_manager.h"
#include "support/fixtures.h"
#include "weapons/weapon.h"
#include "weapons/weapon_list.h"

namespace {

class WeaponDrawTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        glViewport(0, 0, kSize, kSize);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glClearColor(0, 0, 0, 1);
        std::filesystem::create_directory("Data");
    }
    // Our own model for `file`, copied from the game's data into the
    // scratch directory the weapons load from.
    void CopyModel(const std::string& file) {
        std::filesystem::copy_file(SourcePath("Data/" + file), "Data/" + file,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // The held weapon drawn as the frame draws it, after the world.
    void DrawHeld() {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        gGLWindow.SetPerspective(45, 4, 3, 1.0f, 10.0f);
        glLoadIdentity();
        gPlayer.Draw();
        glFinish();
    }
    struct Coverage {
        int upper = 0, lower = 0, left = 0, right = 0;
        int Total() const { return upper + lower; }
    };
    Coverage Lit() {
        Coverage c;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                auto p = Pixel(x, y);
                if (p[0] == 0 && p[1] == 0 && p[2] == 0) continue;
                (y < kSize / 2 ? c.lower : c.upper)++;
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

TEST_F(WeaponDrawTest, HeldWeaponIsDrawnLowInTheViewOnItsHandsSide) {
    const struct {
        int slot;
        const char* file;
    } weapons[] = {
        {0, "saw-model.glm"},       {1, "pistol-model.glm"},    {3, "miniphazer-model.glm"},
        {4, "minigun-model.glm"},   {5, "rocketlun-model.glm"}, {7, "phazer-model.glm"},
        {9, "atombomb-model.glm"},
    };
    for (const auto& w : weapons) CopyModel(w.file);
    for (const auto& w : weapons) {
        for (int32_t hand : {0, 1, 3}) {
            SCOPED_TRACE(std::string(w.file) + " hand " + std::to_string(hand));
            gPlayer = gamePlayer();
            gPlayer.hand = hand;
            gPlayer.currentSlot = w.slot;
            weWeapon* held = gPlayer.WeaponAt(w.slot);
            held->PickUp(*held, gPlayer);
            ASSERT_NE(held->model, nullptr);
            const GLint depth = MatrixDepth();
            DrawHeld();
            EXPECT_EQ(MatrixDepth(), depth);
            const Coverage c = Lit();
            EXPECT_GT(c.lower, 0);
            EXPECT_GT(c.lower, c.upper) << "held below the centre of the view";
            if (hand == 1) {
                EXPECT_GT(c.left, c.right);
            } else {
                EXPECT_GT(c.right, c.left) << "hands other than 1 and 2 hold on the right";
            }
        }
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(WeaponDrawTest, NothingIsDrawnForAWeaponNotHeldWithoutAModelOrJustPlaced) {
    CopyModel("pistol-model.glm");
    CopyModel("atombomb-model.glm");
    const struct {
        const char* what;
        int slot;
        std::function<void(weWeapon&)> prepare;
    } cases[] = {
        {"slot not picked up", 1, [](weWeapon&) {}},
        {"model missing", 3, [](weWeapon& w) { w.PickUp(w, gPlayer); }},
        {"NUKE just placed", 9,
         [](weWeapon& w) {
             w.PickUp(w, gPlayer);
             w.ammo = 2;
             w.PullTrigger();
             w.Update();
         }},
        {"NUKE with no rounds", 9,
         [](weWeapon& w) {
             w.PickUp(w, gPlayer);
             w.ammo = 0;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gPlayer = gamePlayer();
        gPlayer.currentSlot = c.slot;
        c.prepare(*gPlayer.WeaponAt(c.slot));
        const GLint depth = MatrixDepth();
        DrawHeld();
        EXPECT_EQ(Lit().Total(), 0);
        EXPECT_EQ(MatrixDepth(), depth);
    }
    // With rounds and the key let go, the NUKE shows.
    weWeapon* bomb = gPlayer.WeaponAt(9);
    bomb->ammo = 1;
    bomb->Update();
    DrawHeld();
    EXPECT_GT(Lit().Total(), 0);
}

TEST_F(WeaponDrawTest, LyingWeaponsAreDrawnOnTheFloorAndMirroredWithReflections) {
    CopyModel("phazer-model.glm");
    // Looking down -z from the origin at a phazer lying 6 units ahead; the
    // floor model sits 3 below its position, the mirror image 10 lower.
    auto* w = new wePhazer();
    w->Init();
    ASSERT_NE(w->model, nullptr);
    w->body.position = {0, 0, -6};
    gWeaponList.Add(w);
    const struct {
        bool reflections;
        bool mirrored;
    } cases[] = {{false, false}, {true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reflections);
        gSettings.reflections = c.reflections;
        glClear(GL_COLOR_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-4, 4, -16, 0, -20, 20);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glEnable(GL_CLIP_PLANE0);
        const GLint depth = MatrixDepth();
        gWeaponList.DrawAll();
        glFinish();
        EXPECT_EQ(MatrixDepth(), depth);
        // y -3 is row 3/4 of the window from the bottom; the mirror image at -7..-13.
        int near = 0, mirror = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                auto p = Pixel(x, y);
                if (p[0] == 0 && p[1] == 0 && p[2] == 0) continue;
                const float worldY = -16 + 16.0f * (y + 0.5f) / kSize;
                (worldY > -5 ? near : mirror)++;
            }
        EXPECT_GT(near, 0);
        EXPECT_EQ(mirror > 0, c.mirrored);
        GLint front = 0;
        glGetIntegerv(GL_FRONT_FACE, &front);
        EXPECT_EQ(front, GL_CCW);
        EXPECT_TRUE(glIsEnabled(GL_CLIP_PLANE0));
        EXPECT_FALSE(glIsEnabled(GL_CLIP_PLANE1));
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

}  // namespace
