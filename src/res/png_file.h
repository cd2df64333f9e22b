// PNG pictures written with libpng: the game's screenshots, the screenshot
// tool's pictures and our icons. 8 bits per channel, best compression, no
// time stamp or other chunk that would change between two runs, so the same
// pixels always give the same file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class PngRows { TopFirst, BottomFirst };

// Writes `pixels` (3 bytes a pixel for RGB, 4 for RGBA, rows packed without
// padding) as `path`. BottomFirst takes the rows as glReadPixels gives them.
// False when the size and the pixels disagree, or the file cannot be
// written; a half-written file is removed.
bool WritePng(const std::string& path, int width, int height, int channels, const std::vector<uint8_t>& pixels,
              PngRows order = PngRows::TopFirst);
