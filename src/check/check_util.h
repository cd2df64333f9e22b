// Helpers shared by the checks of the data checker (not for other callers).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "check/check.h"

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

}  // namespace check_detail
