// A saved game checked as the game loads it: the header and its version,
// the level and every file it names against the files present, and the
// body read whole on a scratch play. Nothing of a game is started.
#include <memory>

#include "base/keyed_file.h"
#include "base/text.h"
#include "check/check.h"
#include "play/play_state.h"
#include "play/save_game.h"

CheckVerdict CheckSave(const std::string& path, CheckReport& report) {
    if (const CheckVerdict* known = report.Known("sav", path)) return *known;
    CheckVerdict v;
    const auto problem = [&](const std::string& message) {
        report.Add(path, 1, message);
        v.loads = v.clean = false;
    };
    std::string bytes;
    const ReadResult read = ReadWholeFile(path, bytes, kMaxSaveBytes);
    if (read != ReadResult::Ok) {
        report.Add(path, 0, read == ReadResult::Missing ? "the file does not exist" : "the file cannot be read");
        v.loads = v.clean = false;
    } else if (const ParsedSave save = ParseSave(bytes); !save.ok) {
        problem(utf8FromCp1250(save.error));
    } else {
        if (const std::string changed = CheckSaveFiles(save.header); !changed.empty()) problem(utf8FromCp1250(changed));
        std::string why;
        if (!ReadPlayState(save.body, *std::make_unique<PlayState>(), false, why))
            problem("the saved play is damaged: " + why);
    }
    report.Remember("sav", path, v);
    return v;
}
