// Helpers shared by the checks of the data checker (not for other callers).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "check/check.h"
#include "base/line_reader.h"

namespace check_detail {

// A game log line (code page 1250) as the checker prints it: UTF-8.
std::string LogLine(std::string_view cp1250Text);
// Text from a data file (code page 1250), quoted in an English message.
std::string Quoted(std::string_view cp1250Text);
// The key under which a report remembers a file checked as `kind`.
std::string VerdictKey(const std::string& kind, const std::string& path);

// Reports at `file`:`line` what a file named there (a texture, a model, a
// definition, a level) came to: `notLoading` (a game log line, code page
// 1250; or, when empty, an English line naming `what` and `path`) when it
// does not load, an English line when it loads but is not clean. Folds the
// verdict into `into`.
void ReportReference(CheckReport& report, const std::string& file, uint32_t line, const CheckVerdict& verdict,
                     const std::string& what, const std::string& path, const std::string& notLoading,
                     CheckVerdict& into);

// The line for a problem that shows at the end of a file: its last line,
// and 1 for an empty file.
inline uint32_t LastLine(uint32_t lineNumber) { return lineNumber > 0 ? lineNumber : 1; }

// Why the checker will not open `path`: "" for a regular file of sane size
// (or for no file at all, which the loader's own open reports); otherwise
// the problem, for line 0. A FIFO would block the open and a device such
// as /dev/zero would read without end, so neither is opened.
std::string NotAFileToRead(const std::string& path);

// A line of a file that a reader cuts into more than one line (or leaves
// its CR on): where it is, its length before its line feed, and the
// longest its line end allows.
struct LongLine {
    uint32_t line;
    size_t length;
    size_t longest;
    // Cut just between its CR and LF, with the LF dropped as an empty line:
    // the line is read whole but for its CR, which stays on it.
    bool crStays = false;
};
// The longest length, in bytes before the line feed, up to which a reader
// with `rules` takes every line as one line: for a line ending in LF, in
// CR LF (the CR counted), and for a last line without a line feed.
enum class LineEnd { Lf, CrLf, None };
size_t LongestLine(const LineRules& rules, LineEnd end);
std::vector<LongLine> LinesTooLong(std::string_view bytes, const LineRules& rules);
// Reports each of them at its own line.
void ReportLongLines(CheckReport& report, const std::string& file, std::string_view bytes, const LineRules& rules,
                     CheckVerdict& into);
// The whole of `f` from its start, which is rewound again.
std::string ReadAll(FILE* f);

}  // namespace check_detail
