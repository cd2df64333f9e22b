// What the window's messages do to the game: keys and buttons into keyState,
// typing into the console, size, activation and the close request.
#pragma once

#include "base/platform/platform.h"

void WindowProc(const PlatformEvent& ev);
