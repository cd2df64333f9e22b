// Shared test fixtures: a scratch working directory, the fake platform, a
// real GL context, and main.log read back line by line.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/platform/fake_platform.h"

// Makes a fresh temporary directory the working directory.
std::string MakeScratchDir();
// Path of a file in tests/data or in the repository.
std::string TestData(const std::string& name);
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

// A fake platform installed, a scratch directory, an open log. No GL.
class EngineTest : public ::testing::Test {
protected:
    explicit EngineTest(bool realGL = false) : fake(realGL) {}
    void SetUp() override;
    FakePlatform fake;
    std::string dir;
};

// As EngineTest, plus a real 64 x 64 window with a current GL context.
class GLTest : public EngineTest {
protected:
    GLTest() : EngineTest(true) {}
    void SetUp() override;
    void TearDown() override;
    // Full viewport, identity matrices (so -1..1 spans the window), no depth test.
    void PlainView();
    // RGBA of a pixel of the back buffer (after glFinish), origin bottom left.
    std::array<uint8_t, 4> Pixel(int x, int y);
    static constexpr int kSize = 64;
};
