// The screenshot tool (tools/take_screenshot.cpp) run as scripts/screenshots
// runs it: from a game folder, on a level of the menu's level page, under
// the tests' X server. Its picture must be a real PNG of the game, and its
// failures must end with the status the script relies on.
#include <png.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/fixtures.h"
#include "ui/console_commands.h"
#include "ui/main_menu.h"

namespace fs = std::filesystem;

namespace {

struct Picture {
    bool ok = false;
    uint32_t width = 0, height = 0;
    bool rgb8 = false;  // 8-bit RGB without alpha or palette
    std::vector<uint8_t> pixels;  // RGB, top row first
};

Picture ReadPng(const std::string& path) {
    Picture p;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return p;
    p.width = image.width;
    p.height = image.height;
    p.rgb8 = image.format == PNG_FORMAT_RGB;
    image.format = PNG_FORMAT_RGB;
    p.pixels.resize(PNG_IMAGE_SIZE(image));
    p.ok = png_image_finish_read(&image, nullptr, p.pixels.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return p;
}

// The tool's exit status, or -1 when it did not exit by itself.
int RunTool(const std::string& args) {
    const std::string command = "KWARNEL_NO_DIALOGS=1 timeout -s KILL 300 '" KWARNEL_SCREENSHOT_TOOL "' " + args +
                                " >tool.out 2>tool.err";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The first level the menu's items start, as scripts/screenshots finds them.
std::string FirstMenuLevel() {
    const MenuData menu = ParseMenu(ReadFile("Data/menu.mnu"));
    for (const MenuPage& page : menu.pages)
        for (const MenuItem& item : page.items) {
            const CommandLine cmd = SplitCommandLine(item.action);
            if (cmd.word == "LoadLevel") return cmd.argument;
        }
    return "";
}

class ScreenshotTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        fs::create_directory_symlink(SourcePath("Data"), "Data");
    }
};

TEST_F(ScreenshotTest, PicturesALevelOfTheMenuFromWhereItIsTold) {
    const std::string level = FirstMenuLevel();
    ASSERT_FALSE(level.empty()) << "no LoadLevel item in Data/menu.mnu";
    ASSERT_EQ(RunTool(level + " ahead.png"), 0) << ReadFile("tool.err");
    ASSERT_EQ(RunTool("--heading 180 " + level + " behind.png"), 0) << ReadFile("tool.err");

    const Picture ahead = ReadPng("ahead.png");
    ASSERT_TRUE(ahead.ok);
    EXPECT_EQ(ahead.width, 640u);
    EXPECT_EQ(ahead.height, 480u);
    EXPECT_TRUE(ahead.rgb8);
    // Textured walls, floor and ceiling under fog, the HUD's text: many
    // colours, and most of the frame lit.
    std::set<uint32_t> colours;
    size_t dark = 0;
    for (size_t i = 0; i + 2 < ahead.pixels.size(); i += 3) {
        const uint8_t r = ahead.pixels[i], g = ahead.pixels[i + 1], b = ahead.pixels[i + 2];
        colours.insert(uint32_t(r) << 16 | uint32_t(g) << 8 | b);
        if (r + g + b < 30) ++dark;
    }
    EXPECT_GT(colours.size(), 200u);
    EXPECT_LT(dark, ahead.pixels.size() / 3 / 2) << "more than half of the picture is black";

    // Turned round, the player sees another part of the level.
    const Picture behind = ReadPng("behind.png");
    ASSERT_TRUE(behind.ok);
    ASSERT_EQ(behind.pixels.size(), ahead.pixels.size());
    size_t differing = 0;
    for (size_t i = 0; i < ahead.pixels.size(); ++i)
        if (std::abs(int(ahead.pixels[i]) - int(behind.pixels[i])) > 24) ++differing;
    EXPECT_GT(differing, ahead.pixels.size() / 10);
}

// The script stops at the first failure, so every failure must say so in
// the status, and a failed run must leave no picture behind.
TEST_F(ScreenshotTest, FailuresEndWithTheirStatusAndNoPicture) {
    struct Case {
        const char* args;
        int status;
    };
    const Case cases[] = {
        {"Data/Levels/no-such-level.lev out.png", 1},
        {"Data/menu.mnu out.png", 1},  // a file, but no level
        {"out.png", 2},
        {"--frames 0 Data/Levels/x.lev out.png", 2},
        {"--size 640 Data/Levels/x.lev out.png", 2},
        {"--zoom 2 Data/Levels/x.lev out.png", 2},
        {"Data/Levels/x.lev out.png --cell", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        EXPECT_EQ(RunTool(c.args), c.status) << ReadFile("tool.err");
        EXPECT_FALSE(fs::exists("out.png"));
        EXPECT_FALSE(ReadFile("tool.err").empty()) << "a failure says why";
    }
    EXPECT_EQ(RunTool("--help"), 0);
    EXPECT_NE(ReadFile("tool.out").find("usage: take_screenshot"), std::string::npos);
}

} // namespace
