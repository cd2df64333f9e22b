// Line reading for the game's text formats (config.ini, level files, GLM
// models, and the definition and menu files to come). Each format states
// how long a piece may be, whether comments and empty lines are skipped and
// what happens to line ends; LineRules carries those choices, and one reader
// applies them.
//
// A piece is what the C library's fgets gives with a buffer of
// maxPiece + 1 bytes: the bytes up to and including the next line feed, at
// most maxPiece of them. A longer line therefore comes in several pieces,
// each taken as a line of its own; every format here works that way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "base/file_handle.h"

struct LineRules {
    // Bytes of one piece, its line feed included.
    size_t maxPiece = 1023;
    // A piece that is only a line end (LF, or CR LF when stripCr) is skipped.
    bool skipEmpty = false;
    // A piece whose first character other than space and tab is '#' or '/'
    // is skipped. A '#' or '/' after other characters belongs to the line.
    bool skipComments = false;
    // A CR right before the final LF is removed with it, so CR LF files read
    // as LF files. A CR anywhere else stays.
    bool stripCr = true;
    // A piece cut at maxPiece just after a CR whose LF comes next takes that
    // LF as well: the CR LF pair is one line end even when the limit falls
    // between its two bytes (the line is then maxPiece - 1 bytes long).
    // Without it the LF comes alone as the next piece.
    bool joinCrLfAtLimit = false;
    // The line ends at its first NUL byte, as a C string does; the rest of
    // the piece is dropped.
    bool cutAtNul = false;
};

// The formats' rules, in one place.
// config.ini: 511-byte pieces, nothing skipped, C strings.
inline constexpr LineRules kIniLines{511, false, false, true, true, true};
// Level files and GLM models: 1023-byte pieces, empty and comment lines skipped.
inline constexpr LineRules kLevelLines{1023, true, true, true, false, false};
inline constexpr LineRules kGlmLines = kLevelLines;
// Enemy and static object definitions: 255- and 511-byte pieces (a
// 256- and a 512-byte buffer), nothing skipped, C strings.
inline constexpr LineRules kEnemyDefLines{255, false, false, true, true, true};
inline constexpr LineRules kStatObjDefLines{511, false, false, true, true, true};

class LineReader {
public:
    // Reads `file` (not owned) from its current position through a buffer
    // of `bufferSize` bytes. The file's position runs ahead of the lines
    // handed out; see ReturnUnread.
    LineReader(FILE* file, const LineRules& rules, size_t bufferSize = 1 << 16);
    // Reads text already in memory (not copied: it must outlive the reader).
    LineReader(std::string_view text, const LineRules& rules);
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // The next line, valid until the following call; false at the end of
    // the input (a read error counts as the end), and ever after.
    bool Next(std::string_view& line);
    // True when no byte is left to read.
    bool AtEnd();
    // Back to the start of the input. The file is rewound, unless it came
    // whole into the buffer in one read from its start: then the buffer is
    // read again (config.ini is scanned anew for every key it is asked).
    void Rewind();
    // Bytes not yet handed out as lines or skipped; -1 when the size cannot
    // be known (a pipe).
    long long Remaining() const;
    // Seeks the file back over the bytes read ahead into the buffer, so the
    // file stands just after the last line handed out. False when the file
    // cannot seek (a pipe); those bytes are then lost to the file.
    bool ReturnUnread();
    // The 1-based number of the line of the input on which the line last
    // handed out by Next begins (a piece of a long line has the number of
    // that line; skipped lines count). After Next returned false: the
    // number of the last line of the input, 0 for an empty input. Counted
    // from where the reader started, for tools that point at a line.
    uint32_t LineNumber() const { return lineNumber; }

private:
    bool NextPiece(std::string_view& piece);
    bool Fill();
    bool PeekIsLf();

    LineRules rules;
    FILE* file = nullptr;
    std::unique_ptr<char[]> storage;
    size_t capacity = 0;
    const char* data = nullptr;
    size_t begin = 0, end = 0;
    bool eof = false;
    long long size = -1;      // of the whole input, -1 unknown
    long long consumed = 0;   // bytes handed out or skipped
    bool atStart = false;     // the next fill reads the file from its first byte
    size_t whole = kNotWhole; // the file's bytes, when all of it is in the buffer
    static constexpr size_t kNotWhole = static_cast<size_t>(-1);
    std::string piece;        // a piece that straddles two buffer fills
    uint32_t linesEnded = 0;  // line feeds handed out or skipped
    bool lineOpen = false;    // a piece without its line feed was handed out
    uint32_t lineNumber = 0;
};

// Opens a file for reading as the loaders do, but refuses a folder (which
// the C library opens on some systems and then reads as empty): null, with
// errno EISDIR, as for a file that does not exist.
FileHandle OpenForReading(const std::string& path, const char* mode = "r");
