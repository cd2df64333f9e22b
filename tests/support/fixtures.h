// Shared test fixtures: a scratch working directory, the fake platform, a
// real GL context, main.log read back line by line, and the game's global
// state put back as a fresh process has it before and after every test.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "support/fake_platform.h"

// Makes a fresh temporary directory the working directory.
std::string MakeScratchDir();
// Path of a file in the repository.
std::string SourcePath(const std::string& name);
// Writes bytes to a file (binary).
void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);

struct LogLine {
    std::string stamp;  // the number between the first brackets
    std::string text;   // everything after "]"
};
// main.log of the working directory, split into lines.
std::vector<LogLine> ReadLog(const std::string& path = "main.log");
// Only the texts, for order checks.
std::vector<std::string> LogTexts(const std::string& path = "main.log");

class MyIniFile;
// Looks up the five classic settings as the start-up does, in its order:
// what a config.ini logs without any setting of our own.
void ReadClassicSettings(MyIniFile& ini);

// Puts every global of the game back to the state a fresh process has: the
// settings, the frame clock, the keys and the player input, the loop's
// switches, the GUI, the player, the actors, the level, the caches, the
// particle texture and the window (destroyed when open). GL objects are
// freed in whatever context is current, so call it while the context that
// holds them still is; once that context is gone the frees do nothing and
// only the names are forgotten. The platform stays installed.
void ResetGameState();

// A fake platform installed, a scratch directory, an open log. No GL unless
// realGL, which puts a real window and context under the fake. The game's
// global state is reset before and after each test (ResetGameState), so a
// test may change any global without cleaning up.
class EngineTest : public ::testing::Test {
protected:
    explicit EngineTest(bool realGL = false) : fake(realGL) {}
    void SetUp() override;
    void TearDown() override;
    FakePlatform fake;
    std::string dir;
};

// As EngineTest, plus a real 64 x 64 window with a current GL context.
class GLTest : public EngineTest {
protected:
    GLTest() : EngineTest(true) {}
    void SetUp() override;
    // Full viewport, identity matrices (so -1..1 spans the window), no depth test.
    void PlainView();
    // RGBA of a pixel of the back buffer (after glFinish), origin bottom left.
    std::array<uint8_t, 4> Pixel(int x, int y);
    static constexpr int kSize = 64;
};
