// Code page 1250 is the game's one text encoding: the log, the screen and
// the data files all hold it. Source files are UTF-8, so Polish literals are
// converted once where they are defined, with CP("...").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// UTF-8 to code page 1250; characters the code page lacks are dropped.
std::string cp1250(std::string_view utf8);
// Code page 1250 to UTF-8 (for the desktop's dialogs and our tests).
std::string utf8FromCp1250(std::string_view text);
// One Unicode code point to its code page 1250 byte, or -1 when it has none.
int cp1250FromCodepoint(uint32_t cp);

// A literal converted on first use and kept: CP("Tworzenie Okna").
#define CP(literal) ([]() -> const std::string& { static const std::string v = cp1250(literal); return v; }())
