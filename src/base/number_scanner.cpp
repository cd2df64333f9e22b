/*
 * Reads the number at the start of a text as an integer or a double. ScanInteger does the integer
 * parsing, and ScanInt fixes its options to signed and wrapping; the double path leaves everything
 * to strtod.
 */
#include "base/number_scanner.h"

#include <cstdlib>
#include <limits>
#include <string>

namespace {

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

double Strtod(std::string_view s) {
    std::string copy(s);  // strtod needs a terminated string
    return std::strtod(copy.c_str(), nullptr);
}

}  // namespace

bool ScanInteger(std::string_view s, bool isSigned, IntOverflow overflow, uint32_t& value, size_t* end) {
    size_t i = 0;
    while (i < s.size() && IsSpace(s[i])) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    if (i >= s.size() || !IsDigit(s[i])) return false;
    if (overflow == IntOverflow::Wrap) {
        uint32_t v = 0;
        // Unsigned arithmetic keeps the wrap defined: "4294967297" gives 1, and "-1" gives
        // 0xFFFFFFFF, which ScanInt returns as -1.
        for (; i < s.size() && IsDigit(s[i]); ++i) v = v * 10u + uint32_t(s[i] - '0');
        value = negative ? 0u - v : v;
    } else {
        uint64_t magnitude = 0;
        bool tooLong = false;
        for (; i < s.size() && IsDigit(s[i]); ++i) {
            const unsigned digit = unsigned(s[i] - '0');
            // Tested before multiplying, so the product cannot overflow. The loop runs on after
            // that so `end` still lands past the last digit.
            if (magnitude > (std::numeric_limits<uint64_t>::max() - digit) / 10) tooLong = true;
            else magnitude = magnitude * 10 + digit;
        }
        uint64_t bits;
        if (isSigned) {
            const uint64_t limit = negative ? uint64_t(1) << 63 : (uint64_t(1) << 63) - 1;
            if (tooLong || magnitude > limit) magnitude = limit;
            bits = negative ? 0 - magnitude : magnitude;
        } else {
            bits = tooLong ? std::numeric_limits<uint64_t>::max() : negative ? 0 - magnitude : magnitude;
        }
        // A saturated signed field ends as -1 (low half of INT64_MAX) or 0 (low half of
        // INT64_MIN).
        value = static_cast<uint32_t>(bits);
    }
    if (end) *end = i;
    return true;
}

int32_t ScanInt(std::string_view s) {
    uint32_t v = 0;
    // Without digits v keeps its 0.
    ScanInteger(s, true, IntOverflow::Wrap, v);
    return static_cast<int32_t>(v);
}

double ScanFloatByStrtod(std::string_view s) { return Strtod(s); }
