/*
 * Cuts a file or a block of memory into lines under a set of rules. Next takes raw pieces from
 * NextPiece, which calls Fill when the buffer runs out, and drops or trims them until one is left
 * to hand out. The unread bytes are those from begin up to end in data. A returned view points
 * into that buffer or into `piece`, so the next call may overwrite it.
 */
#include "base/line_reader.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

LineReader::LineReader(FILE* f, const LineRules& r, size_t bufferSize)
    : rules(r), file(f), storage(new char[bufferSize > 0 ? bufferSize : 1]), capacity(bufferSize > 0 ? bufferSize : 1) {
    data = storage.get();
    struct stat st;
    const long here = std::ftell(f);
    // Only a regular file with a known position gets a size. Otherwise size stays -1, and Fill
    // never takes a short read for the whole file.
    if (fstat(fileno(f), &st) == 0 && S_ISREG(st.st_mode) && here >= 0) {
        size = st.st_size;
        consumed = here;
        atStart = here == 0;
    }
}

LineReader::LineReader(std::string_view text, const LineRules& r)
    : rules(r), data(text.data()), end(text.size()), eof(true), size(static_cast<long long>(text.size())) {}

long long LineReader::Remaining() const {
    if (size < 0) return -1;
    const long long left = size - consumed;
    // A file that grew since it was opened can yield more bytes than size, so the result stops at
    // 0.
    return left > 0 ? left : 0;
}

bool LineReader::Fill() {
    if (eof) return false;
    begin = 0;
    end = std::fread(storage.get(), 1, capacity, file);
    if (end == 0) eof = true;
    // A short first read of a regular file is all of it.
    if (atStart && size >= 0 && end < capacity && !std::ferror(file)) {
        // A 300-byte file read into a 65536-byte buffer sets whole to 300, and Rewind can replay
        // it from memory.
        whole = end;
        eof = true;
    }
    atStart = false;
    return end > 0;
}

bool LineReader::AtEnd() { return begin == end && !Fill(); }

bool LineReader::PeekIsLf() { return !AtEnd() && data[begin] == '\n'; }

void LineReader::Rewind() {
    begin = 0;
    consumed = 0;
    linesEnded = 0;
    lineOpen = false;
    lineNumber = 0;
    if (!file) return;
    if (whole != kNotWhole) {
        // The file stands at its end, just past the bytes in the buffer.
        end = whole;
        // Keeps Fill from overwriting the buffer while it is replayed.
        eof = true;
        return;
    }
    std::rewind(file);
    end = 0;
    eof = false;
    atStart = size >= 0;
}

bool LineReader::ReturnUnread() {
    if (!file || begin == end) return true;
    const long back = static_cast<long>(end - begin);
    if (std::fseek(file, -back, SEEK_CUR) != 0) return false;
    begin = end = 0;
    eof = false;
    // The buffer is given up here, so a later Rewind must go back to the file.
    whole = kNotWhole;
    return true;
}

// One piece as fgets gives it. Most lines lie whole in the buffer and are
// handed out in place; only a piece that runs over the end of the buffer is
// gathered in `piece`.
bool LineReader::NextPiece(std::string_view& out) {
    const size_t max = rules.maxPiece;
    if (begin == end && !Fill()) return false;
    const char* start = data + begin;
    const size_t avail = end - begin;
    const size_t want = avail < max ? avail : max;
    if (const char* lf = static_cast<const char*>(std::memchr(start, '\n', want))) {
        const size_t take = size_t(lf - start) + 1;
        begin += take;
        consumed += static_cast<long long>(take);
        out = std::string_view(start, take);
        return true;
    }
    size_t taken;
    // With a limit of 511, a 600-byte line comes as pieces of 511 and 89 bytes.
    if (want == max) {
        // Cut at the limit inside the buffer.
        begin += max;
        taken = max;
        if (rules.joinCrLfAtLimit && start[max - 1] == '\r' && begin < end && data[begin] == '\n') {
            ++begin;
            ++taken;
        } else if (rules.joinCrLfAtLimit && start[max - 1] == '\r' && begin == end && file) {
            // PeekIsLf may refill the buffer that start points into, so the piece is copied first.
            piece.assign(start, max);
            if (PeekIsLf()) {
                ++begin;
                piece.push_back('\n');
            }
            consumed += static_cast<long long>(piece.size());
            out = piece;
            return true;
        }
        consumed += static_cast<long long>(taken);
        out = std::string_view(start, taken);
        return true;
    }
    // The buffer ends inside the piece: gather it across refills.
    piece.assign(start, avail);
    // The bytes are copied and marked as used, so Fill may load over them.
    begin = end;
    while (piece.size() < max && Fill()) {
        const size_t room = max - piece.size();
        const size_t n = end - begin < room ? end - begin : room;
        const char* from = data + begin;
        const char* lf = static_cast<const char*>(std::memchr(from, '\n', n));
        const size_t take = lf ? size_t(lf - from) + 1 : n;
        piece.append(from, take);
        begin += take;
        if (lf) break;
    }
    if (rules.joinCrLfAtLimit && piece.size() == max && piece.back() == '\r' && PeekIsLf()) {
        ++begin;
        piece.push_back('\n');
    }
    consumed += static_cast<long long>(piece.size());
    out = piece;
    return true;
}

bool LineReader::Next(std::string_view& line) {
    std::string_view s;
    while (true) {
        // Taken before the piece is read: linesEnded does not move inside a long line, so all its
        // pieces get the same number.
        const uint32_t pieceLine = linesEnded + 1;
        if (!NextPiece(s)) break;
        lineOpen = s.empty() || s.back() != '\n';
        if (!lineOpen) ++linesEnded;
        // The line feed is counted before this cut, which may remove it: "ab", NUL, "cd", LF
        // becomes "ab" with hadEnd false, yet still ends a line.
        if (rules.cutAtNul) {
            const size_t nul = s.find('\0');
            if (nul != std::string_view::npos) s = s.substr(0, nul);
        }
        const bool hadEnd = !s.empty() && s.back() == '\n';
        if (hadEnd) {
            s.remove_suffix(1);
            if (rules.stripCr && !s.empty() && s.back() == '\r') s.remove_suffix(1);
        }
        // hadEnd keeps a piece emptied by the NUL cut from being skipped here.
        if (rules.skipEmpty && hadEnd && s.empty()) continue;
        if (rules.skipComments) {
            const size_t visible = s.find_first_not_of(" \t");
            if (visible != std::string_view::npos && (s[visible] == '#' || s[visible] == '/')) continue;
        }
        line = s;
        lineNumber = pieceLine;
        return true;
    }
    // An input of "a", LF, "b" has one line feed and an open line, which gives 2.
    lineNumber = linesEnded + (lineOpen ? 1 : 0);
    return false;
}

FileHandle OpenForReading(const std::string& path, const char* mode) {
    FileHandle f(std::fopen(path.c_str(), mode));
    if (!f) return nullptr;
    struct stat st;
    if (fstat(fileno(f.get()), &st) == 0 && S_ISDIR(st.st_mode)) {
        f.reset();
        // Set after the close, which may change errno itself.
        errno = EISDIR;
        return nullptr;
    }
    return f;
}
