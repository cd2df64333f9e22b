// Decimal numbers in the game's text files and commands, read by the rules
// of the C library: atoi, atof, and the %d / %u fields of scanf. Every file
// format converts through here, so they all agree on blanks, signs, digits
// and what a line without a number gives.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// What a field does with more digits than fit.
enum class IntOverflow {
    // Digits accumulate modulo 2^32, so the result is the low 32 bits of
    // the exact value, whatever its length (atoi here, level files).
    Wrap,
    // As glibc's scanf: strtol / strtoul saturate at the 64-bit limits and
    // the int takes the low 32 bits of that (GLM files). A signed field
    // saturates at INT64_MIN / INT64_MAX; an unsigned one at UINT64_MAX,
    // also when negative.
    Saturate64,
};

// A %d or %u field at the start of `s`: white space (space, \t to \r)
// skipped, an optional sign, then at least one digit; reading stops at the
// first other character. False, with `value` untouched, when no digit
// comes. `end`, when given, receives the index just past the digits.
bool ScanInteger(std::string_view s, bool isSigned, IntOverflow overflow, uint32_t& value, size_t* end = nullptr);

// atoi: as ScanInteger with wrapping; text without digits gives 0.
int32_t ScanInt(std::string_view s);

// atof: exactly what strtod gives for the text (0 without a number).
// Plain decimals (an optional sign, digits and at most one point, up to 15
// digits) take a fast exact path, inline because model bodies are mostly
// such numbers; everything else (exponents, hex, inf, blanks, junk after
// the number) goes to strtod.
// strtod itself, for what the fast path leaves.
double ScanFloatByStrtod(std::string_view s);

// An integer mantissa below 2^53 and a power of ten up to 10^22 are both
// exact doubles, so one division rounds once, correctly: the same double
// strtod gives.
inline double ScanFloat(std::string_view s) {
    static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    uint64_t mantissa = 0;
    int digits = 0, fraction = 0;
    bool point = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c >= '0' && c <= '9') {
            mantissa = mantissa * 10 + unsigned(c - '0');
            if (++digits > 15) return ScanFloatByStrtod(s);
            if (point) ++fraction;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return ScanFloatByStrtod(s);
        }
    }
    if (digits == 0) return ScanFloatByStrtod(s);
    const double v = double(mantissa) / kPow10[fraction];
    return negative ? -v : v;
}

// The console's names for the two C conversions (atoi wraps on overflow
// instead of being undefined).
inline int32_t AtoI(std::string_view s) { return ScanInt(s); }
inline double AtoF(std::string_view s) { return ScanFloatByStrtod(s); }
