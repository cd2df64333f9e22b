// The data checker: every data file read with the game's own readers, and
// every problem reported as a file, a line and a message, so that a level,
// a model, a definition, the menu or an image can be checked without
// starting the game. kwarnel-check (tools/) is a thin front end; the level
// editor is to call the same functions.
//
// Paths inside data files (textures, models, definitions, levels) are
// relative to the working directory, as in the game. A file named by
// another is checked too, once per report, and its problems are reported
// under its own name; the naming file reports at the naming line that the
// file does not load or does not pass its check.
//
// Messages are UTF-8. Where the game would write a log line for the
// problem, the message is that line as the game writes it (converted from
// code page 1250), without the time and the marker; other messages are
// English. Line numbers are 1-based lines of the file; a problem of a file
// that cannot be opened has line 0, and a problem of a binary file (a TGA
// image) has line 1.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

struct CheckProblem {
    std::string file;
    uint32_t line = 0;
    std::string message;

    bool operator==(const CheckProblem&) const = default;
};

// "file:line: message".
std::string FormatProblem(const CheckProblem& problem);

// What a check found of one file: whether the game's loader accepts it,
// and whether it is clean (it loads, has no problem of its own, and the
// files it names are clean).
struct CheckVerdict {
    bool loads = true;
    bool clean = true;
};

// The problems of one run, in the order found, and the files already
// checked in it.
class CheckReport {
public:
    std::vector<CheckProblem> problems;

    void Add(const std::string& file, uint32_t line, std::string message);

    // The verdict of a file already checked as `kind`, or null. For the
    // checks themselves, which record theirs with Remember.
    const CheckVerdict* Known(const std::string& kind, const std::string& path) const;
    void Remember(const std::string& kind, const std::string& path, CheckVerdict verdict);

private:
    std::map<std::string, CheckVerdict> verdicts;
};

CheckVerdict CheckLevel(const std::string& path, CheckReport& report);
CheckVerdict CheckModel(const std::string& path, CheckReport& report);
CheckVerdict CheckEnemyDefinition(const std::string& path, CheckReport& report);
CheckVerdict CheckStatObjDefinition(const std::string& path, CheckReport& report);
// A .def file on its own: a static object definition when its first line
// names a .glm file (its model), otherwise an enemy definition (whose first
// line is the enemy's name).
CheckVerdict CheckDefinition(const std::string& path, CheckReport& report);
CheckVerdict CheckMenu(const std::string& path, CheckReport& report);
CheckVerdict CheckImage(const std::string& path, CheckReport& report);
// A saved game (.sav): its header and version, the files it depends on
// against the files present, and the saved play read whole.
CheckVerdict CheckSave(const std::string& path, CheckReport& report);

// Whether the checker reads files with this name's extension (.lev .glm
// .def .mnu .tga .sav, in any letter case).
bool IsCheckedFile(const std::string& path);
// The check of a file chosen by its extension; a file of another extension
// is clean.
CheckVerdict CheckFile(const std::string& path, CheckReport& report);

// The whole command line of kwarnel-check (without the program name):
// problems to `out`, the usage and a summary to `err`. Returns the exit
// status: 0 clean, 1 a problem found, 2 a usage error.
int RunCheckTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
