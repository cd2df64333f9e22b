// The number scanner against the C library it stands in for: atoi, strtod,
// and scanf's %d / %u as glibc reads them.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "base/number_scanner.h"

namespace {

TEST(NumberScanner, ScanIntFollowsAtoi) {
    struct Case {
        std::string text;
        int32_t value;
    } cases[] = {
        {"", 0},           {"abc", 0},          {"12", 12},          {"-12", -12},       {"+7", 7},
        {" \t\n\v\f\r9", 9}, {"800abc", 800},    {"1 2", 1},          {"- 1", 0},         {"+-1", 0},
        {"0x10", 0},       {"2147483647", 2147483647}, {"-2147483648", INT32_MIN},
        // Beyond 32 bits the low 32 bits are kept, never undefined.
        {"2147483648", INT32_MIN}, {"4294967297", 1}, {"99999999999999999999", 1661992959},
        {std::string("5\0" "6", 3), 5},
    };
    for (const Case& c : cases) EXPECT_EQ(ScanInt(c.text), c.value) << c.text;
}

TEST(NumberScanner, IntegerFieldsLikeScanf) {
    struct Case {
        const char* text;
        bool isSigned;
        IntOverflow overflow;
        bool ok;
        uint32_t value;
        size_t end;
    } cases[] = {
        {"42 rest", true, IntOverflow::Wrap, true, 42, 2},
        {"  -3x", true, IntOverflow::Wrap, true, uint32_t(-3), 4},
        {"-1", false, IntOverflow::Wrap, true, 4294967295u, 2},
        {"-1", false, IntOverflow::Saturate64, true, 4294967295u, 2},
        {"", true, IntOverflow::Wrap, false, 0, 0},
        {"  ", true, IntOverflow::Wrap, false, 0, 0},
        {"-", true, IntOverflow::Saturate64, false, 0, 0},
        {"x1", false, IntOverflow::Saturate64, false, 0, 0},
        // Past 64 bits the two ways part: wrapping keeps the low 32 bits of
        // the exact value, saturating those of the 64-bit limit.
        {"4294967297", true, IntOverflow::Wrap, true, 1, 10},
        {"4294967297", true, IntOverflow::Saturate64, true, 1, 10},
        {"18446744073709551617", false, IntOverflow::Wrap, true, 1, 20},
        {"18446744073709551617", false, IntOverflow::Saturate64, true, 4294967295u, 20},
        {"-18446744073709551617", false, IntOverflow::Saturate64, true, 4294967295u, 21},
        {"9223372036854775808", true, IntOverflow::Saturate64, true, 4294967295u, 19},
        {"-9223372036854775809", true, IntOverflow::Saturate64, true, 0, 20},
    };
    for (const Case& c : cases) {
        uint32_t value = 0;
        size_t end = 0;
        EXPECT_EQ(ScanInteger(c.text, c.isSigned, c.overflow, value, &end), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
            EXPECT_EQ(end, c.end) << c.text;
        }
    }
}

// The saturating form is what glibc's sscanf stores into an int or an
// unsigned: the same inputs, the same bits.
TEST(NumberScanner, SaturatingFieldsMatchSscanf) {
    const char* texts[] = {"0", "-0", "+12", "2147483647", "2147483648", "-2147483649", "4294967295",
                           "4294967296", "9223372036854775807", "9223372036854775808", "-9223372036854775808",
                           "-9223372036854775809", "18446744073709551615", "18446744073709551616",
                           "123456789012345678901234567890", "-123456789012345678901234567890", " \t 77x"};
    for (const char* t : texts) {
        int si = 0;
        unsigned su = 0;
        ASSERT_EQ(std::sscanf(t, "%d", &si), 1) << t;
        ASSERT_EQ(std::sscanf(t, "%u", &su), 1) << t;
        uint32_t s = 0, u = 0;
        ASSERT_TRUE(ScanInteger(t, true, IntOverflow::Saturate64, s)) << t;
        ASSERT_TRUE(ScanInteger(t, false, IntOverflow::Saturate64, u)) << t;
        EXPECT_EQ(int32_t(s), si) << t;
        EXPECT_EQ(u, su) << t;
    }
}

// Every text gives exactly the double strtod gives, sign of zero and NaN
// included, whether or not it takes the fast path.
TEST(NumberScanner, ScanFloatMatchesStrtod) {
    std::vector<std::string> texts = {"0.1", "-0.3", "123.456", "0.000001", "999999999999999", "9999999999999999",
                                      "1234567890.12345", "7.", ".7", ".", "-", "+", "-0", "+5.25",
                                      "0.30000000000000004", "1e-3", "1E5", "0x1p4", "inf", "-nan", "1.2.3",
                                      "1-2", " 4.5", "4.5 ", "12345678901234567890", "", "abc",
                                      "0000000000000000000001.5", std::string("2.5\0" "9", 5)};
    std::mt19937 rng(11);
    for (int i = 0; i < 5000; ++i) {
        // Plain decimals of every length the fast path may take and beyond.
        std::string t = (rng() % 3 == 0) ? "-" : "";
        const int digits = 1 + int(rng() % 18);
        const int point = int(rng() % unsigned(digits + 1));
        for (int d = 0; d < digits; ++d) {
            if (d == point) t += '.';
            t += char('0' + rng() % 10);
        }
        texts.push_back(t);
    }
    for (const std::string& t : texts) {
        const double want = std::strtod(std::string(t.c_str()).c_str(), nullptr);
        const double got = ScanFloat(t);
        if (std::isnan(want)) {
            EXPECT_TRUE(std::isnan(got)) << t;
        } else {
            EXPECT_EQ(got, want) << t;
        }
        EXPECT_EQ(std::signbit(got), std::signbit(want)) << t;
    }
}

}  // namespace
