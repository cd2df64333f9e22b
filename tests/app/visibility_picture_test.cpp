// Drawing only the cells the eye sees must not change one pixel: every
// shipped level, seen from its start and from every cell (its centre in
// four headings, and near a corner looking along the walls and across
// them), is drawn with the cells worked out and again with everything, and
// the two pictures must be equal byte for byte; with reflections,
// wireframe and motion blur as well. The pictures are small: a hidden cell
// that is in fact seen shows at any size.
#include <gtest/gtest.h>
#include <unistd.h>

#include <GL/gl.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "actors/player.h"
#include "app/entry.h"
#include "app/gl_window.h"
#include "app/main_loop.h"
#include "base/settings.h"
#include "effects/motion_blur.h"
#include "support/fixtures.h"
#include "world/level.h"

namespace {

constexpr int kWidth = 160, kHeight = 120;

class VisibilityPictureTest : public EngineTest {
protected:
    VisibilityPictureTest() : EngineTest(true) {}
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_EQ(chdir(SourcePath("").c_str()), 0);
        ASSERT_TRUE(gGLWindow.Create("Kwarnel test", kWidth, kHeight, false));
        ASSERT_TRUE(InitEngine());
    }
    void TearDown() override {
        ASSERT_EQ(chdir(dir.c_str()), 0);
        EngineTest::TearDown();
    }

    std::vector<unsigned char> Frame(bool culling) {
        gLevel.visibility.culling = culling;
        // A motion blur copy goes into the same ring texture both times.
        const uint16_t newest = gMotionBlurBuffer.newest;
        gMotionBlurBuffer.capturePending = gSettings.motionBlur;
        RenderScene();
        gMotionBlurBuffer.newest = newest;
        std::vector<unsigned char> px(size_t(kWidth) * kHeight * 4);
        glFinish();
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        return px;
    }

    struct Eye {
        mathVector at;
        float heading;
    };
    // Every cell's centre in four headings; a point near a corner of every
    // cell, looking along the walls and diagonally across the cell;
    // `every` takes only every so many cells, `cornerEvery` their corners.
    static std::vector<Eye> Eyes(size_t every, size_t cornerEvery) {
        std::vector<Eye> eyes{{gLevel.CellPosition(gLevel.playerStartPos), float(gLevel.playerStartAngle)}};
        for (size_t n = 0; n < gLevel.cells.size(); n += every) {
            const mathVector centre = gLevel.CellPosition(uint32_t(n));
            for (float h : {0.0f, 90.0f, 180.0f, 270.0f}) eyes.push_back({centre, h});
            if (n % (every * cornerEvery) != 0) continue;
            const mathVector corner = centre + mathVector{3.3f, 0, -3.6f};
            for (float h : {45.0f, 100.0f, 225.0f, 350.0f}) eyes.push_back({corner, h});
        }
        return eyes;
    }

    // Draws the level from every eye with and without culling; the number
    // of eyes whose pictures differ, each named on the way.
    int DifferingViews(const std::string& level, const char* mode, size_t every, size_t cornerEvery) {
        viewsLeavingCellsOut = 0;
        int differing = 0;
        for (const Eye& eye : Eyes(every, cornerEvery)) {
            gPlayer.body.position = gPlayer.body.nextPosition = eye.at;
            gPlayer.angle = eye.heading;
            // The same walk as the frame's, to know that views which leave
            // cells out are among those compared.
            LevelVisibility probe;
            LevelVisibility::View view;
            view.x = eye.at.x;
            view.z = eye.at.z;
            view.yawDegrees = eye.heading;
            view.tanHalfWidth = 0.41421356f * 4 / 3;
            view.mirror = gSettings.reflections;
            view.lines = gSettings.wireframe;
            probe.Update(gLevel, view);
            viewsLeavingCellsOut += !probe.SeesAll(false);
            const auto culled = Frame(true);
            const auto whole = Frame(false);
            if (culled == whole) continue;
            size_t bytes = 0;
            for (size_t i = 0; i < culled.size(); ++i) bytes += culled[i] != whole[i];
            if (++differing <= 5)
                ADD_FAILURE() << level << " " << mode << ": from (" << eye.at.x << ", " << eye.at.z << ") heading "
                              << eye.heading << ", " << bytes << " bytes differ";
        }
        return differing;
    }
    int viewsLeavingCellsOut = 0;
};

std::vector<std::string> ShippedLevels() {
    std::vector<std::string> levels;
    for (const auto& entry : std::filesystem::directory_iterator(SourcePath("Data/Levels")))
        if (entry.path().extension() == ".lev") levels.push_back("Data/Levels/" + entry.path().filename().string());
    std::sort(levels.begin(), levels.end());
    return levels;
}

TEST_F(VisibilityPictureTest, EveryShippedLevelLooksTheSameWithOnlyTheSeenCellsDrawn) {
    const std::vector<std::string> levels = ShippedLevels();
    ASSERT_GE(levels.size(), 6u);
    for (const std::string& level : levels) {
        StartLevel(level);
        ASSERT_TRUE(gLevel.IsLoaded()) << level;
        gSettings.reflections = gSettings.wireframe = gSettings.motionBlur = false;
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        EXPECT_EQ(DifferingViews(level, "plain", 1, 1), 0);
        EXPECT_GT(viewsLeavingCellsOut, 0) << level;
        gSettings.reflections = true;
        EXPECT_EQ(DifferingViews(level, "reflections", 1, 3), 0);
        EXPECT_GT(viewsLeavingCellsOut, 0) << level;
        gSettings.reflections = false;
        // Walls of lines hide nothing; motion blur draws the world twice,
        // once into its 512 x 512 copy, which the overlay then shows.
        gSettings.wireframe = true;
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        EXPECT_EQ(DifferingViews(level, "wireframe", 5, 2), 0);
        gSettings.wireframe = false;
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        gSettings.motionBlur = true;
        EXPECT_EQ(DifferingViews(level, "motion blur", 5, 2), 0);
        gSettings.motionBlur = false;
        // An enemy's target mark may stand in view while the enemy does not.
        gSettings.showAITarget = true;
        EXPECT_EQ(DifferingViews(level, "AI targets", 5, 2), 0);
        gSettings.showAITarget = false;
    }
}

}  // namespace
