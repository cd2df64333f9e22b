// F12 saves the frame the player sees as a PNG named after the platform's
// local time, in the screenshots folder, and says so on the console; a
// second picture within the same second gets a name of its own, and a
// folder that cannot be made is reported, not fatal.
#include <GL/gl.h>

#include <filesystem>

#include "app/entry.h"
#include "app/input.h"
#include "app/main_loop.h"
#include "base/platform/key_codes.h"
#include "app/screenshot.h"
#include "base/text.h"
#include "support/fixtures.h"
#include "support/png_picture.h"
#include "ui/gui.h"

namespace fs = std::filesystem;

namespace {

TEST(ScreenshotName, SortsByTimeAndNumbersRepeats) {
    struct Case {
        LocalDateTime when;
        int repeat;
        const char* name;
    };
    const Case cases[] = {
        {{2024, 5, 17, 9, 3, 7}, 1, "screenshots/kwarnel-2024-05-17_09-03-07.png"},
        {{2024, 12, 31, 23, 59, 59}, 1, "screenshots/kwarnel-2024-12-31_23-59-59.png"},
        {{2024, 5, 17, 9, 3, 7}, 2, "screenshots/kwarnel-2024-05-17_09-03-07-2.png"},
        {{2031, 1, 1, 0, 0, 0}, 12, "screenshots/kwarnel-2031-01-01_00-00-00-12.png"},
    };
    for (const Case& c : cases) EXPECT_EQ(ScreenshotName(c.when, c.repeat), c.name);
}

class ScreenshotTest : public GLTest {
protected:
    const std::string first = "screenshots/kwarnel-2024-05-17_09-03-07.png";
    static std::string Saved(const std::string& name) { return CP("Zapisano zrzut ekranu: ") + name; }
    static size_t FilesIn(const char* folder) {
        size_t n = 0;
        for ([[maybe_unused]] auto& e : fs::directory_iterator(folder)) ++n;
        return n;
    }
};

TEST_F(ScreenshotTest, F12InTheRunningGameSavesOnePictureOfTheWindowAndNamesIt) {
    InitEngine();  // no Data: the blank menu, which F12 works in too
    fake.Key(vk::kF12, true);  // held over the frames, as a hand holds it
    fake.swaps = 0;
    fake.closeAfterSwaps = 3;
    EXPECT_EQ(RunMainLoop(), 0);
    const PngPicture p = ReadPngPicture(first);
    ASSERT_TRUE(p.ok) << first;
    EXPECT_EQ(p.width, uint32_t(kSize));
    EXPECT_EQ(p.height, uint32_t(kSize));
    EXPECT_EQ(p.channels, 3);
    EXPECT_EQ(FilesIn("screenshots"), 1u) << "one press, one picture";
    EXPECT_EQ(gGUI.console.consoleHistory.back(), Saved(first));
    EXPECT_FALSE(keyState[vk::kF12]);
}

TEST_F(ScreenshotTest, PictureIsTheBackBufferTopRowFirst) {
    PlainView();
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(1, 0, 0);
    glRectf(-1, 0, 0, 1);  // the window's top left quarter
    ASSERT_EQ(SaveScreenshot(), first);
    const PngPicture p = ReadPngPicture(first);
    ASSERT_TRUE(p.ok);
    EXPECT_EQ(p.At(4, 4), (std::vector<uint8_t>{255, 0, 0, 255}));
    EXPECT_EQ(p.At(kSize - 4, 4), (std::vector<uint8_t>{0, 0, 255, 255}));
    EXPECT_EQ(p.At(4, kSize - 4), (std::vector<uint8_t>{0, 0, 255, 255}));
}

TEST_F(ScreenshotTest, PicturesWithinOneSecondGetNamesOfTheirOwn) {
    const std::string second = "screenshots/kwarnel-2024-05-17_09-03-07-2.png";
    EXPECT_EQ(SaveScreenshot(), first);
    EXPECT_EQ(SaveScreenshot(), second);
    EXPECT_EQ(gGUI.console.consoleHistory.back(), Saved(second));
    fake.now.second = 8;
    EXPECT_EQ(SaveScreenshot(), "screenshots/kwarnel-2024-05-17_09-03-08.png");
    EXPECT_EQ(FilesIn("screenshots"), 3u);
}

TEST_F(ScreenshotTest, AFolderThatCannotBeMadeIsReportedAndNothingSaved) {
    WriteFile("screenshots", "a file where the folder should be");
    EXPECT_EQ(SaveScreenshot(), "");
    EXPECT_EQ(gGUI.console.consoleHistory.back(), CP("Nie można zapisać zrzutu ekranu w folderze screenshots"));
    EXPECT_EQ(ReadFile("screenshots"), "a file where the folder should be");
    bool logged = false;
    for (const std::string& t : LogTexts()) logged |= t == "[R]" + gGUI.console.consoleHistory.back();
    EXPECT_TRUE(logged) << "main.log keeps it for a bug report";
}

} // namespace
