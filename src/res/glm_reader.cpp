#include "res/glm_reader.h"

#include "base/number_scanner.h"

namespace {

// The number part of a scanf conversion as glibc does it: strtol/strtoul
// saturate at the 64-bit limits and the int keeps the low 32 bits.
bool Match(std::string_view line, std::string_view keyword, bool isSigned, uint32_t& bits) {
    if (line.substr(0, keyword.size()) != keyword) return false;
    return ScanInteger(line.substr(keyword.size()), isSigned, IntOverflow::Saturate64, bits);
}

} // namespace

bool MatchSigned(std::string_view line, std::string_view keyword, int32_t& value) {
    uint32_t bits;
    if (!Match(line, keyword, true, bits)) return false;
    value = static_cast<int32_t>(bits);
    return true;
}

bool MatchUnsigned(std::string_view line, std::string_view keyword, uint32_t& value) {
    return Match(line, keyword, false, value);
}
