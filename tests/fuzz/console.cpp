// Console command lines on arbitrary bytes, run as a menu item runs them:
// as data commands, the way a downloaded level pack's menu reaches the
// console. The input is up to eight lines separated by NUL bytes, run in
// turn, so that one command can set up the next. Whatever they say, no
// file is made outside the working directory (not through "..", an
// absolute path, or a link placed inside that points out), the texture
// detail stays within its range, the input line is empty after every
// command, and a level start that the starter refuses leaves the game as
// running as it was.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "base/comfort_settings.h"
#include "base/settings.h"
#include "fuzz/fuzz_support.h"
#include "ui/gui.h"

namespace fs = std::filesystem;

namespace {

fs::path gOutside;  // the working directory's parent, and a link's target
size_t gStarts = 0;
std::string gLastStart;

// What the working directory holds when an input begins.
bool IsOwnFile(const fs::path& p) {
    const std::string name = p.filename().string();
    return name == "main.log" || name == "t.tga" || name == "out";
}

std::set<fs::path> Listing(const fs::path& dir) {
    std::set<fs::path> names;
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename());
    return names;
}

std::set<fs::path> gOutsideNames;

void CheckNothingOutside() {
    FUZZ_CHECK(Listing(gOutside) == gOutsideNames);
    FUZZ_CHECK(fs::is_empty(gOutside / "target"));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup(false);
    // Work one level down, beside an empty directory that a link inside
    // the working directory points to.
    gOutside = fs::current_path();
    fs::create_directory("work");
    fs::create_directory("target");
    fs::create_directory_symlink(gOutside / "target", "work/out");
    FUZZ_CHECK(chdir("work") == 0);
    gOutsideNames = Listing(gOutside);
    fuzz::WriteSmallTexture("t.tga");
    gGUI.levelStarter = [](std::string name) {
        ++gStarts;
        gLastStart = std::move(name);
    };
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input(data, 0, "main.log");
    gSettings = GameSettings{};
    gComfort = ComfortSettings{};
    gGUI.gameRunning = true;
    Console& console = gGUI.console;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    bool wroteFiles = false;
    size_t from = 0;
    for (int n = 0; n < 8 && from <= bytes.size(); ++n) {
        size_t to = bytes.find('\0', from);
        if (to == std::string_view::npos) to = bytes.size();
        const std::string line(bytes.substr(from, to - from));
        from = to + 1;
        wroteFiles |= line.find("Save") != std::string::npos;

        const bool running = gGUI.gameRunning;
        const size_t starts = gStarts;
        console.dataCommand = true;
        console.Print(line, true, false);
        console.dataCommand = false;

        FUZZ_CHECK(console.consoleInput.empty());
        FUZZ_CHECK(gSettings.texDetail >= 0 && gSettings.texDetail <= gSettings.texDetailMax);
        // The mouse always turns, and no faster than the command allows.
        FUZZ_CHECK(gComfort.mouseSensitivity > 0 && gComfort.mouseSensitivity <= 10);
        if (gStarts != starts) {
            FUZZ_CHECK(gStarts == starts + 1 && gGUI.gameRunning == running);
            FUZZ_CHECK(line.find(gLastStart) != std::string::npos);
        }
    }
    if (wroteFiles) {
        CheckNothingOutside();
        for (const auto& e : fs::directory_iterator(fs::current_path()))
            if (!IsOwnFile(e.path())) fs::remove_all(e.path());
    }
    gSettings = GameSettings{};
    gComfort = ComfortSettings{};
    return 0;
}
