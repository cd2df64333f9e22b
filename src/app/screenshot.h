// F12: the frame just drawn, saved as a PNG file in the screenshots folder
// of the working directory (next to main.log), named after the local time
// so that pictures sort in the order they were taken.
#pragma once

#include <string>

#include "base/platform/platform.h"

inline constexpr const char* kScreenshotFolder = "screenshots";

// "screenshots/kwarnel-2024-05-17_09-03-07.png"; `repeat` above 1 adds
// "-2", "-3" ... for a second picture within the same second.
std::string ScreenshotName(const LocalDateTime& when, int repeat = 1);

// Reads the back buffer of the current context (call it after the frame is
// drawn and before the buffers are swapped) and writes it under a name not
// yet taken. Says on the console what became of it. Returns the file
// name, or an empty string when nothing was written.
std::string SaveScreenshot();
