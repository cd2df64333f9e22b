/*
 * Checks text conversion between UTF-8 and code page 1250, and number parsing that keeps the
 * leading number and ignores what follows it.
 */
#include <gtest/gtest.h>

#include "base/text.h"
#include "base/number_scanner.h"

namespace {

TEST(Cp1250, PolishLettersRoundTrip) {
    const std::string utf8 = "ĄąĆćĘęŁłŃńÓóŚśŹźŻż";
    const std::string bytes = cp1250(utf8);
    EXPECT_EQ(bytes, "\xA5\xB9\xC6\xE6\xCA\xEA\xA3\xB3\xD1\xF1\xD3\xF3\x8C\x9C\x8F\x9F\xAF\xBF");
    EXPECT_EQ(utf8FromCp1250(bytes), utf8);
}

TEST(Cp1250, CharactersTheCodePageLacksAreDropped) {
    // The literals are split before b because a hex escape would take that letter as another hex
    // digit.
    EXPECT_EQ(cp1250("a\xE2\x82\xAC" "b"), "a\x80" "b");  // the euro sign exists
    EXPECT_EQ(cp1250("a日b"), "ab");
    EXPECT_EQ(cp1250("a\xFF\xC3"), "a");                  // broken UTF-8
    EXPECT_EQ(cp1250FromCodepoint(0x0142), 0xB3);
    EXPECT_EQ(cp1250FromCodepoint(0x65E5), -1);
}

TEST(CConversions, FollowTheCRules) {
    struct Case {
        const char* text;
        int32_t value;
    };
    // 4294967297 is 2^32 + 1, so its low 32 bits leave 1; 1e3 gives 1 because integer parsing
    // stops at the e.
    const Case cases[] = {
        {"800", 800}, {"800abc", 800}, {"", 0}, {"true", 0}, {"  -12", -12},
        {"+7", 7},   {"1e3", 1},      {"4294967297", 1},    {"-", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(AtoI(c.text), c.value) << c.text;
    EXPECT_DOUBLE_EQ(AtoF("0.4"), 0.4);
    EXPECT_DOUBLE_EQ(AtoF("1e2x"), 100.0);
    EXPECT_DOUBLE_EQ(AtoF("abc"), 0.0);
}

} // namespace
