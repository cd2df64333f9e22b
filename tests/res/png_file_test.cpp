// The PNG writer shared by the F12 screenshots, the screenshot tool and the
// icon generator: what is written reads back pixel for pixel, rows in the
// order asked for; bad sizes and unwritable paths fail without leaving a
// file behind.
#include <gtest/gtest.h>

#include <filesystem>

#include "res/png_file.h"
#include "support/fixtures.h"
#include "support/png_picture.h"

namespace fs = std::filesystem;

namespace {

// A 3 x 2 picture whose every pixel differs: red counts columns, green
// rows, blue is fixed, alpha (when there) the column again.
std::vector<uint8_t> Pattern(int channels) {
    std::vector<uint8_t> px;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            px.insert(px.end(), {uint8_t(10 + x), uint8_t(100 + y), 200});
            if (channels == 4) px.push_back(uint8_t(50 + x));
        }
    return px;
}

TEST(PngFile, WrittenPixelsReadBackInTheOrderAsked) {
    MakeScratchDir();
    struct Case {
        int channels;
        PngRows order;
    };
    for (const Case c : {Case{3, PngRows::TopFirst}, Case{3, PngRows::BottomFirst}, Case{4, PngRows::TopFirst},
                         Case{4, PngRows::BottomFirst}}) {
        SCOPED_TRACE(testing::Message() << c.channels << " channels, bottom first " << (c.order == PngRows::BottomFirst));
        ASSERT_TRUE(WritePng("p.png", 3, 2, c.channels, Pattern(c.channels), c.order));
        const PngPicture p = ReadPngPicture("p.png");
        ASSERT_TRUE(p.ok);
        EXPECT_EQ(p.width, 3u);
        EXPECT_EQ(p.height, 2u);
        EXPECT_EQ(p.channels, c.channels);
        for (uint32_t y = 0; y < 2; ++y)
            for (uint32_t x = 0; x < 3; ++x) {
                // Bottom first: the buffer's first row is the picture's last.
                const uint32_t row = c.order == PngRows::BottomFirst ? 1 - y : y;
                const uint8_t alpha = c.channels == 4 ? uint8_t(50 + x) : 255;
                EXPECT_EQ(p.At(x, y), (std::vector<uint8_t>{uint8_t(10 + x), uint8_t(100 + row), 200, alpha}))
                    << x << "," << y;
            }
    }
}

TEST(PngFile, SamePixelsGiveTheSameBytes) {
    MakeScratchDir();
    ASSERT_TRUE(WritePng("a.png", 3, 2, 4, Pattern(4)));
    ASSERT_TRUE(WritePng("b.png", 3, 2, 4, Pattern(4)));
    EXPECT_EQ(ReadFile("a.png"), ReadFile("b.png"));
}

TEST(PngFile, BadInputWritesNothing) {
    MakeScratchDir();
    fs::create_directory("folder");
    struct Case {
        const char* what;
        std::string path;
        int width, height, channels;
        size_t bytes;
    };
    const Case cases[] = {
        {"too few pixels", "a.png", 3, 2, 3, 17},
        {"too many pixels", "a.png", 3, 2, 3, 19},
        {"zero width", "a.png", 0, 2, 3, 0},
        {"negative height", "a.png", 3, -2, 3, 0},
        {"two channels", "a.png", 3, 2, 2, 12},
        {"a folder that does not exist", "no/such/a.png", 3, 2, 3, 18},
        {"a folder's name", "folder", 3, 2, 3, 18},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(WritePng(c.path, c.width, c.height, c.channels, std::vector<uint8_t>(c.bytes, 7))) << c.what;
        EXPECT_FALSE(fs::exists("a.png")) << c.what;
    }
    EXPECT_TRUE(fs::is_directory("folder"));
}

} // namespace
