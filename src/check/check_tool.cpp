// kwarnel-check's command line.
#include <algorithm>
#include <filesystem>
#include <ostream>
#include <system_error>

#include "check/check.h"

namespace {

// Printed to `out` for --help and to `err` for a usage error. The extensions and exit statuses are
// spelled out by hand, so a change to IsCheckedFile or to what RunCheckTool returns needs one here
// too.
const char kUsage[] =
    "usage: kwarnel-check [--help] PATH...\n"
    "Checks the game's data files with the game's own readers and prints every\n"
    "problem as file:line: message. Run it from the game's folder (where Data/\n"
    "lies): paths inside data files are relative to it, as in the game.\n"
    "A PATH is a file or a folder; a folder is checked with everything in it.\n"
    "Levels (.lev), models (.glm), enemy and static object definitions (.def),\n"
    "menus (.mnu), images (.tga) and saved games (.sav) are checked; other\n"
    "files are left alone. A saved game is checked against the level and the\n"
    "files it names as they are now.\n"
    "Files that a checked file names (textures, models, definitions, levels)\n"
    "are checked too. Exit status: 0 when nothing is wrong, 1 when a problem\n"
    "was found, 2 on a usage error.\n";

// The data files under `folder`, in name order so that runs compare.
std::vector<std::string> FilesUnder(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code ec;
    namespace fs = std::filesystem;
    // Errors land in `ec` instead of being thrown; one ends the walk, and the files found up to
    // then are still returned.
    for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        // Kept apart from `ec`, so that an entry whose type cannot be read is passed over without
        // ending the walk.
        std::error_code typeError;
        if (it->is_regular_file(typeError) && IsCheckedFile(it->path().string())) files.push_back(it->path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

int RunCheckTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::vector<std::string> paths;
    bool options = true;
    for (const std::string& a : args) {
        // After "--" every argument is a path, so "-- -x.lev" names the file -x.lev.
        if (options && a == "--") {
            options = false;
        } else if (options && a == "--help") {
            out << kUsage;
            return 0;
        } else if (options && a.size() > 1 && a[0] == '-') {
            err << "kwarnel-check: unknown option " << a << "\n" << kUsage;
            return 2;
        } else {
            // A lone "-" and an empty argument also come here and are judged by the existence test
            // below.
            paths.push_back(a);
        }
    }
    if (paths.empty()) {
        err << "kwarnel-check: no PATH given\n" << kUsage;
        return 2;
    }
    // All paths are tested before the first check, so one bad path gives status 2 and no problem
    // lines.
    for (const std::string& p : paths) {
        std::error_code ec;
        if (p.empty() || !std::filesystem::exists(p, ec)) {
            err << "kwarnel-check: " << p << ": no such file or folder\n" << kUsage;
            return 2;
        }
    }
    // Shared by all paths: "a.lev a.lev" reports that level's problems once, though `files` counts
    // 2.
    CheckReport report;
    size_t files = 0;
    for (const std::string& p : paths) {
        std::error_code ec;
        if (std::filesystem::is_directory(p, ec)) {
            for (const std::string& file : FilesUnder(p)) {
                CheckFile(file, report);
                ++files;
            }
        } else if (IsCheckedFile(p)) {
            CheckFile(p, report);
            ++files;
        } else {
            // Neither counted nor a problem, so the exit status stays as it was.
            err << "kwarnel-check: " << p << ": not a data file the checker reads, left alone\n";
        }
    }
    for (const CheckProblem& problem : report.problems) out << FormatProblem(problem) << "\n";
    err << "kwarnel-check: " << files << (files == 1 ? " file" : " files") << " checked, " << report.problems.size()
        << (report.problems.size() == 1 ? " problem\n" : " problems\n");
    // Rests on the problems alone: a folder with no data files gives 0.
    return report.problems.empty() ? 0 : 1;
}
