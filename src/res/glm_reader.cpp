#include "res/glm_reader.h"

#include <sys/stat.h>

#include <cstring>
#include <limits>

GlmLineReader::GlmLineReader(FILE* f) : file(f) {
    struct stat st;
    long here = std::ftell(f);
    if (fstat(fileno(f), &st) == 0 && S_ISREG(st.st_mode) && here >= 0) {
        fileSize = st.st_size;
        consumed = here;
    }
}

long long GlmLineReader::Remaining() const {
    if (fileSize < 0) return -1;
    const long long left = fileSize - consumed;
    return left > 0 ? left : 0;
}

bool GlmLineReader::Fill() {
    if (eof) return false;
    begin = 0;
    end = std::fread(buffer, 1, sizeof buffer, file);
    if (end == 0) eof = true;
    return end > 0;
}

// One piece as the C library's fgets with a 1024-byte buffer gives it: up to
// and including the next LF, at most 1023 characters.
bool GlmLineReader::NextPiece() {
    piece.clear();
    while (piece.size() < kMaxPiece) {
        if (begin == end && !Fill()) break;
        const size_t want = std::min(end - begin, kMaxPiece - piece.size());
        const char* start = buffer + begin;
        const char* lf = static_cast<const char*>(std::memchr(start, '\n', want));
        const size_t take = lf ? size_t(lf - start) + 1 : want;
        piece.append(start, take);
        begin += take;
        if (lf) break;
    }
    consumed += static_cast<long long>(piece.size());
    return !piece.empty();
}

bool GlmLineReader::Next(std::string_view& line) {
    while (NextPiece()) {
        std::string_view s = piece;
        if (s == "\n" || s == "\r\n") continue;
        const size_t visible = s.find_first_not_of(" \t\n");
        if (visible != std::string_view::npos && (s[visible] == '#' || s[visible] == '/')) continue;
        if (!s.empty() && s.back() == '\n') {
            s.remove_suffix(1);
            if (!s.empty() && s.back() == '\r') s.remove_suffix(1);
        }
        line = s;
        return true;
    }
    return false;
}

namespace {

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The number part of a scanf conversion: optional sign, at least one digit.
// Out-of-range values clamp to the 64-bit range as strtol/strtoul do; the
// caller keeps the low 32 bits, as storing into an int does.
bool ScanNumber(std::string_view line, std::string_view keyword, bool isSigned, uint64_t& bits) {
    if (line.substr(0, keyword.size()) != keyword) return false;
    size_t i = keyword.size();
    while (i < line.size() && IsSpace(line[i])) ++i;
    bool negative = false;
    if (i < line.size() && (line[i] == '+' || line[i] == '-')) negative = line[i++] == '-';
    if (i >= line.size() || line[i] < '0' || line[i] > '9') return false;
    uint64_t magnitude = 0;
    bool overflow = false;
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) {
        const unsigned digit = unsigned(line[i] - '0');
        if (magnitude > (std::numeric_limits<uint64_t>::max() - digit) / 10) overflow = true;
        else magnitude = magnitude * 10 + digit;
    }
    if (isSigned) {
        const uint64_t limit = negative ? uint64_t(1) << 63 : (uint64_t(1) << 63) - 1;
        if (overflow || magnitude > limit) magnitude = limit;
    } else if (overflow) {
        bits = std::numeric_limits<uint64_t>::max();
        return true;
    }
    bits = negative ? 0 - magnitude : magnitude;
    return true;
}

} // namespace

bool MatchSigned(std::string_view line, std::string_view keyword, int32_t& value) {
    uint64_t bits;
    if (!ScanNumber(line, keyword, true, bits)) return false;
    value = static_cast<int32_t>(static_cast<uint32_t>(bits));
    return true;
}

bool MatchUnsigned(std::string_view line, std::string_view keyword, uint32_t& value) {
    uint64_t bits;
    if (!ScanNumber(line, keyword, false, bits)) return false;
    value = static_cast<uint32_t>(bits);
    return true;
}
