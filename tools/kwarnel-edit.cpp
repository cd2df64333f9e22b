// kwarnel-edit [--size WxH] [file.lev]: the level editor. Run it from the
// game's folder, where Data/ lies; the help line at the bottom of its
// window lists the keys. Every level it saves is checked at once by the
// data checker.
#include "check/check.h"
#include "edit/editor_app.h"

int main(int argc, char** argv) {
    return RunEditor(argc, argv, [](const std::string& path) -> std::string {
        CheckReport report;
        const CheckVerdict verdict = CheckLevel(path, report);
        if (report.problems.empty()) return "";
        return (verdict.loads ? "" : "the game will not load it: ") + FormatProblem(report.problems.front());
    });
}
