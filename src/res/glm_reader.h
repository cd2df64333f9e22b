// Line reading and line patterns of GLM model files.
//
// A line is read in pieces of at most 1023 characters, so a longer line
// comes back as several lines. Empty lines (LF or CR LF alone) and comment
// lines (first character other than space, tab or LF is '#' or '/') are
// skipped. The LF and a CR before it are removed; every other character,
// blanks included, stays.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string_view>

#include "base/line_reader.h"

class GlmLineReader : public LineReader {
public:
    static constexpr size_t kMaxPiece = kGlmLines.maxPiece;

    // Reads from `file` (not owned) from its current position.
    explicit GlmLineReader(FILE* file) : LineReader(file, kGlmLines) {}
};

// "KEYWORD\t%d" and "KEYWORD\t%u" in the manner of sscanf: the keyword at the
// very start, any run of white space (none included), then a decimal number
// with an optional sign; anything after the number is ignored. The unsigned
// form accepts a minus sign and wraps, as %u does.
bool MatchSigned(std::string_view line, std::string_view keyword, int32_t& value);
bool MatchUnsigned(std::string_view line, std::string_view keyword, uint32_t& value);
