// The game's key codes. Every key the game knows has its name here; the
// platform layer maps physical keys onto them, and the GUI, the console and
// the player command read them by name. The values are the classic
// virtual-key numbers that the key table is indexed by (0 to 255).
#pragma once

namespace vk {
constexpr int kLeftButton = 0x01, kRightButton = 0x02;
constexpr int kBackspace = 0x08, kTab = 0x09, kEnter = 0x0D;
constexpr int kShift = 0x10, kCtrl = 0x11, kAlt = 0x12, kPause = 0x13, kCapsLock = 0x14;
constexpr int kEscape = 0x1B, kSpace = 0x20;
constexpr int kPageUp = 0x21, kPageDown = 0x22, kEnd = 0x23, kHome = 0x24;
constexpr int kLeft = 0x25, kUp = 0x26, kRight = 0x27, kDown = 0x28;
constexpr int kInsert = 0x2D, kDelete = 0x2E;
constexpr int kDigit0 = 0x30;  // digits 0 to 9 are kDigit0 + n
constexpr int kA = 0x41, kD = 0x44, kS = 0x53, kW = 0x57;  // letters are kA + n
constexpr int kNumpad0 = 0x60;  // numeric-pad digits are kNumpad0 + n
constexpr int kNumpadMultiply = 0x6A, kNumpadPlus = 0x6B, kNumpadMinus = 0x6D;
constexpr int kNumpadPeriod = 0x6E, kNumpadDivide = 0x6F;
constexpr int kF1 = 0x70;  // F1 to F12 are kF1 + n - 1
constexpr int kF4 = 0x73, kF5 = 0x74, kF6 = 0x75, kF7 = 0x76, kF8 = 0x77, kF12 = 0x7B;
constexpr int kSemicolon = 0xBA, kEquals = 0xBB, kComma = 0xBC, kMinus = 0xBD;
constexpr int kPeriod = 0xBE, kSlash = 0xBF;
constexpr int kConsole = 0xC0;  // the key left of 1, whatever the layout
constexpr int kLeftBracket = 0xDB, kBackslash = 0xDC, kRightBracket = 0xDD, kApostrophe = 0xDE;
}  // namespace vk
