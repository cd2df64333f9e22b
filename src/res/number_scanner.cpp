/*
 * Converts decimal text to integers and doubles, keeping no state between calls. ScanInteger does
 * the integer work in either overflow mode, and ScanInt builds on it. ScanFloat converts short
 * plain decimals itself and passes the whole text to strtod once it meets anything else.
 */
#include "res/number_scanner.h"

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
    // Only one sign is taken, so "+-5" fails the digit check below before value or end is written.
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    if (i >= s.size() || !IsDigit(s[i])) return false;
    if (overflow == IntOverflow::Wrap) {
        uint32_t v = 0;
        for (; i < s.size() && IsDigit(s[i]); ++i) v = v * 10u + uint32_t(s[i] - '0');
        value = negative ? 0u - v : v;
    } else {
        uint64_t magnitude = 0;
        bool tooLong = false;
        for (; i < s.size() && IsDigit(s[i]); ++i) {
            const unsigned digit = unsigned(s[i] - '0');
            // Tests for passing 2^64 - 1 before multiplying. Once set, tooLong stays set and
            // magnitude no longer matters; the loop runs on so that end lands past the last digit.
            if (magnitude > (std::numeric_limits<uint64_t>::max() - digit) / 10) tooLong = true;
            else magnitude = magnitude * 10 + digit;
        }
        uint64_t bits;
        if (isSigned) {
            // The negative limit is one larger. Past the limits the low 32 bits remain: a huge
            // positive number reads as -1, a huge negative one as 0.
            const uint64_t limit = negative ? uint64_t(1) << 63 : (uint64_t(1) << 63) - 1;
            if (tooLong || magnitude > limit) magnitude = limit;
            bits = negative ? 0 - magnitude : magnitude;
        } else {
            bits = tooLong ? std::numeric_limits<uint64_t>::max() : negative ? 0 - magnitude : magnitude;
        }
        value = static_cast<uint32_t>(bits);
    }
    if (end) *end = i;
    return true;
}

int32_t ScanInt(std::string_view s) {
    uint32_t v = 0;
    ScanInteger(s, true, IntOverflow::Wrap, v);
    return static_cast<int32_t>(v);
}

// An integer mantissa below 2^53 and a power of ten up to 10^22 are both
// exact doubles, so one division rounds once, correctly: the same double
// strtod gives.
double ScanFloat(std::string_view s) {
    static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    uint64_t mantissa = 0;
    int digits = 0, fraction = 0;
    bool point = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (IsDigit(c)) {
            mantissa = mantissa * 10 + unsigned(c - '0');
            // Leading zeros count too. The limit keeps mantissa below 10^15, under 2^53, and
            // fraction within kPow10. "0.25" becomes 25 / 100.
            if (++digits > 15) return Strtod(s);
            if (point) ++fraction;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return Strtod(s);
        }
    }
    if (digits == 0) return Strtod(s);
    const double v = double(mantissa) / kPow10[fraction];
    // Negating the double, not the mantissa, keeps the sign of "-0".
    return negative ? -v : v;
}
