/*
 * Checks what a log writes to disk, how it stamps each line and when it raises message boxes. A
 * fake platform supplies the clock and records the boxes, so a test sets the ticks, opens the log,
 * calls it and reads the file back from a scratch directory. The platform has to be in place
 * before the log is used, and opening comes before any message, since stamps count from the tick
 * at opening.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "base/platform/platform.h"
#include "base/text.h"
#include "base/log_file.h"
#include "support/fixtures.h"

namespace {

class LogFileTest : public ::testing::Test {
protected:
    // No EngineTest: it would open the game's log in the scratch directory,
    // and these tests check what appears there.
    void SetUp() override {
        SetPlatform(&fake);
        MakeScratchDir();
    }
    // Detaches fake before the fixture, and fake with it, is destroyed; otherwise the installed
    // pointer would dangle.
    void TearDown() override { SetPlatform(nullptr); }
    FakePlatform fake;
    LogFile log;
};

TEST_F(LogFileTest, TitleLineCarriesRawStartTickThenElapsedTimes) {
    fake.ticks = 123456;
    log.Open("main.log", " - Kwarnel Log");
    fake.ticks = 123456 + 42;
    log.Message("Inicjalizacja OpenGL");
    auto lines = ReadLog();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].stamp, "123456");
    EXPECT_EQ(lines[0].text, "======LOG START - Kwarnel Log======");
    EXPECT_EQ(lines[1].stamp, "42");
    EXPECT_EQ(lines[1].text, "Inicjalizacja OpenGL");
}

TEST_F(LogFileTest, MarkersAndEmptyTexts) {
    log.Open("main.log", "");
    log.Message("");
    log.Report("");
    log.Error("e");
    log.Note("n");
    log.Fatal("f");
    // The ticks are never set here, so the title shows the fake's starting value, 1000, and the
    // later lines show 0 elapsed. An empty text still gives a line of its own, with its stamp and,
    // except for Message, its marker.
    EXPECT_EQ(ReadFile("main.log"), "[1000]======LOG START======\n[0]\n[0][R]\n[0][!]e\n[0][N]n\n[0][!!!]f\n");
}

TEST_F(LogFileTest, FatalShowsTextWithoutMarkerInAWarningBox) {
    log.Open("main.log", "");
    log.Fatal(CP("Błąd tworzenia okna!"));
    ASSERT_EQ(fake.boxes.size(), 1u);
    EXPECT_EQ(fake.boxes[0].caption, "FATAL ERROR");
    EXPECT_EQ(fake.boxes[0].text, CP("Błąd tworzenia okna!"));
    EXPECT_EQ(fake.boxes[0].icon, MsgIcon::Warning);
    EXPECT_EQ(fake.boxes[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(LogTexts().back(), "[!!!]" + CP("Błąd tworzenia okna!"));
}

TEST_F(LogFileTest, NothingIsWrittenOrShownBeforeOpen) {
    log.Message("early");
    log.Fatal("early");
    EXPECT_TRUE(fake.boxes.empty());
    struct stat st;
    EXPECT_NE(stat("main.log", &st), 0);
}

TEST_F(LogFileTest, OpenTruncatesThePreviousRun) {
    WriteFile("main.log", "[1]old line\n");
    log.Open("main.log", " - Kwarnel Log");
    auto texts = LogTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], "======LOG START - Kwarnel Log======");
}

TEST_F(LogFileTest, ElapsedIsUnsignedAcrossWrapAndPrintedSigned) {
    struct Case {
        uint32_t start, now;
        const char* stamp;
    };
    // Elapsed is now minus start modulo 2^32, then printed as signed: 0x100 - 0xFFFFFF00 gives
    // 0x200, which is 512.
    const Case cases[] = {
        {0xFFFFFF00u, 0x100u, "512"},             // the counter wrapped
        {0u, 0x80000000u, "-2147483648"},         // 2^31 ms and more read negative
        {0xFFFFFFFFu, 0xFFFFFFFFu, "0"},
    };
    for (const Case& c : cases) {
        fake.ticks = c.start;
        log.Open("main.log", "");
        fake.ticks = c.now;
        log.Message("x");
        auto lines = ReadLog();
        ASSERT_EQ(lines.size(), 2u);
        // The title's raw tick is printed signed too, so 0xFFFFFF00 reads -256. Finding two lines
        // in every round also shows that opening again truncates the file.
        EXPECT_EQ(lines[0].stamp, std::to_string(int32_t(c.start)));
        EXPECT_EQ(lines[1].stamp, c.stamp);
    }
}

TEST_F(LogFileTest, UnwritableLogShowsANoticePerLostLineAndGoesOn) {
    mkdir("main.log", 0755);  // a directory cannot be opened for appending
    log.Open("main.log", "");
    log.Message("a");
    log.Error("b");
    ASSERT_EQ(fake.boxes.size(), 3u);  // the title line and both lines
    for (auto& box : fake.boxes) {
        EXPECT_EQ(box.caption, "LOG - ERROR");
        EXPECT_EQ(box.text, CP("NIE MOŻNA ZAPISAĆ DO PLIKU!"));
    }
    EXPECT_TRUE(log.enabled);
}

} // namespace
