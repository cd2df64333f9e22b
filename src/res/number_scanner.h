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
// digits) take a fast exact path; everything else (exponents, hex, inf,
// blanks, junk after the number) goes to strtod.
double ScanFloat(std::string_view s);
