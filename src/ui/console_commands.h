// The console's 27 commands. The name table is a global object (defined
// with the others in globals.cpp); its order is the order completion lists
// the names in.
#pragma once

#include <array>
#include <string>
#include <vector>

constexpr size_t kCommandCount = 27;
using CommandNameTable = std::array<std::string, kCommandCount>;

// The names in table order, for building the global table.
CommandNameTable MakeCommandNames();

extern const CommandNameTable gCommandNames;

// How a line splits: the command word ends at the first blank, line feed or
// tab; the one argument runs from after that separator to the next blank
// (a line feed or tab inside it belongs to it).
struct CommandLine {
    std::string word;
    std::string argument;
};
CommandLine SplitCommandLine(const std::string& line);

// The extension string as GetExtList prints it: a line ends at every third
// blank (names keep their blanks); what is left at the end is the last line.
std::vector<std::string> ExtensionLines(const std::string& extensions);

// Whether a command from a data file may write to `path`: only a relative
// path with no ".." component (either slash separates) that, once links
// are followed, still lies inside the working directory. The path is taken
// as the C library sees it, up to its first NUL.
bool IsPathInsideWorkingDir(const std::string& path);
