// The key codes are the classic virtual-key numbers the key table, the
// player's keys and the GUI's function keys are defined by; a name with a
// wrong number would move an action onto another key everywhere at once.
#include <gtest/gtest.h>

#include "base/platform/key_codes.h"

TEST(KeyCodesTest, NamesHoldTheVirtualKeyNumbers) {
    struct Case {
        const char* key;
        int code, expected;
    } cases[] = {
        {"left button", vk::kLeftButton, 1}, {"right button", vk::kRightButton, 2},
        {"Backspace", vk::kBackspace, 8},    {"Tab", vk::kTab, 9},
        {"Enter", vk::kEnter, 13},           {"Ctrl", vk::kCtrl, 17},
        {"Escape", vk::kEscape, 27},         {"left arrow", vk::kLeft, 37},
        {"up arrow", vk::kUp, 38},           {"right arrow", vk::kRight, 39},
        {"down arrow", vk::kDown, 40},       {"0", vk::kDigit0, 48},
        {"A", vk::kA, 65},                   {"D", vk::kD, 68},
        {"S", vk::kS, 83},                   {"W", vk::kW, 87},
        {"numeric-pad 0", vk::kNumpad0, 96}, {"F1", vk::kF1, 112},
        {"F4", vk::kF4, 115},                {"F5", vk::kF5, 116},
        {"F6", vk::kF6, 117},                {"F7", vk::kF7, 118},
        {"F8", vk::kF8, 119},                {"console key", vk::kConsole, 192},
    };
    for (const Case& c : cases) EXPECT_EQ(c.code, c.expected) << c.key;
    EXPECT_EQ(vk::kA + ('W' - 'A'), vk::kW) << "letters run from A in order";
    EXPECT_EQ(vk::kF1 + 3, vk::kF4) << "function keys run from F1 in order";
}
