// The small text files the game writes for a player (settings, progress):
// a first line naming the file and its version, then KEY=VALUE lines. They
// are read leniently (every line stands on its own, so one bad line costs
// only its value) and written so that a crash or a full disk mid-write
// leaves the old file whole.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct KeyedLine {
    std::string key, value;
    uint32_t lineNumber = 0;  // 1-based, in the file
};

struct KeyedFile {
    // False when the first line is not `header`: nothing else was read.
    bool headerOk = false;
    std::vector<KeyedLine> lines;
    // Lines that could not be used: no "=", an empty key, a NUL byte, or a
    // last line without its line feed (a file cut short: its value may be
    // cut too). The first such line's number, 0 when there is none.
    uint32_t badLines = 0, firstBadLine = 0;
};

// Pure: no log, no globals. CR LF reads as LF; empty lines are skipped.
KeyedFile ParseKeyedFile(std::string_view bytes, std::string_view header);

// The header line, then one line per pair, each ended by a line feed.
std::string FormatKeyedFile(std::string_view header, const std::vector<KeyedLine>& lines);

enum class ReadResult { Ok, Missing, Unreadable };
// The whole file, up to `maxBytes` (a larger file is Unreadable: ours are
// small, so a huge one is not ours).
ReadResult ReadWholeFile(const std::string& path, std::string& bytes, size_t maxBytes = 1 << 20);

// Writes `bytes` to path + ".new", flushes it to the disk, closes it and
// renames it over `path`. On any failure the new file is removed, `path`
// is untouched and false is returned.
bool WriteFileAtomically(const std::string& path, std::string_view bytes);
