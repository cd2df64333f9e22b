// Takes a picture of a level as the game shows it: the engine started on
// the real platform (SDL, a real GL context), the level started as the menu
// starts it, the view placed, a few frames of the game's own RunFrame run
// (so the HUD, the held weapon and the effects are there), the last frame
// read back before it is swapped and written as an 8-bit RGB PNG.
//
//   take_screenshot [options] LEVEL OUTPUT.png
//     --size WxH       window size (default 640x480)
//     --frames N       frames to run before the picture, one update step
//                      each (default 30, half a second of play)
//     --cell N         stand in the centre of cell N instead of the start
//     --heading DEG    look along this heading (0 along -z, 90 along +x)
//     --seed N         the random seed (default 1), for the same picture
//                      on every run
//     --command LINE   run a console command after the level started
//                      (repeatable), e.g. --command "Reflection 1"
//
// Run it from the game's folder, where Data/ lies; it writes main.log there
// as the game does. Without a display (no X server) it fails like the game.
// Exit status: 0 with the picture written, 1 when the window, the level or
// the file failed, 2 on a usage error.
#include <GL/gl.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "actors/player.h"
#include "app/entry.h"
#include "base/frame_clock.h"
#include "base/game_random.h"
#include "app/gl_window.h"
#include "base/log_file.h"
#include "app/main_loop.h"
#include "base/platform/sdl_platform.h"
#include "app/window_proc.h"
#include "res/png_file.h"
#include "ui/gui.h"
#include "world/level.h"

namespace {

struct Options {
    int width = 640, height = 480;
    int frames = 30;
    std::optional<uint32_t> cell;
    std::optional<float> heading;
    uint32_t seed = 1;
    std::vector<std::string> commands;
    std::string level, output;
};

int Usage(const char* why) {
    FILE* out = why ? stderr : stdout;
    if (why) std::fprintf(stderr, "take_screenshot: %s\n", why);
    std::fprintf(out,
                 "usage: take_screenshot [--size WxH] [--frames N] [--cell N] [--heading DEG] [--seed N]\n"
                 "                       [--command LINE]... LEVEL OUTPUT.png\n");
    return why ? 2 : 0;
}

// A whole decimal number within [lo, hi].
bool Number(const char* text, long lo, long hi, long& out) {
    char* end = nullptr;
    errno = 0;
    out = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && errno == 0 && out >= lo && out <= hi;
}

// Returns -1 when the options are good, else the exit status: 0 after
// --help, 2 on a usage error.
int Parse(int argc, char** argv, Options& o) {
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help") return Usage(nullptr);
        if (!arg.starts_with("--")) {
            paths.push_back(arg);
            continue;
        }
        if (i + 1 >= argc) return Usage(("missing value after " + arg).c_str());
        const char* value = argv[++i];
        long n = 0;
        if (arg == "--size") {
            long w = 0, h = 0;
            const char* x = std::strchr(value, 'x');
            if (!x || !Number(std::string(value, x).c_str(), 16, 4096, w) || !Number(x + 1, 16, 4096, h))
                return Usage("--size wants WxH, each 16 to 4096");
            o.width = int(w);
            o.height = int(h);
        } else if (arg == "--frames") {
            if (!Number(value, 1, 100000, n)) return Usage("--frames wants 1 to 100000");
            o.frames = int(n);
        } else if (arg == "--cell") {
            if (!Number(value, 0, 0xFFFFFFFFL, n)) return Usage("--cell wants a cell index");
            o.cell = uint32_t(n);
        } else if (arg == "--heading") {
            if (!Number(value, -360, 360, n)) return Usage("--heading wants whole degrees, -360 to 360");
            o.heading = float(n);
        } else if (arg == "--seed") {
            if (!Number(value, 0, 0xFFFFFFFFL, n)) return Usage("--seed wants a whole number");
            o.seed = uint32_t(n);
        } else if (arg == "--command") {
            o.commands.push_back(value);
        } else {
            return Usage(("unknown option " + arg).c_str());
        }
    }
    if (paths.size() != 2) return Usage("give one level and one output file");
    o.level = paths[0];
    o.output = paths[1];
    return -1;
}

// The player stands still: no key, no mouse, whatever the desktop does.
class StandStill : public CommandSource {
public:
    PlayerCommand Next() override { return {}; }
};

} // namespace

int main(int argc, char** argv) {
    Options o;
    if (const int status = Parse(argc, argv, o); status >= 0) return status;

    SetPlatform(new SdlPlatform);  // never destroyed, as in the game
    gFrameClock.StartTimer(platform().Ticks());
    gLogFile.Open("main.log", " - Kwarnel Log");
    if (!gGLWindow.Create("Kwarnel", o.width, o.height, false)) {
        std::fprintf(stderr, "take_screenshot: no window (is there a display?)\n");
        return 1;
    }
    InitEngine();
    gRandom.Seed(o.seed);
    StartLevel(o.level);
    if (!gLevel.IsLoaded()) {
        std::fprintf(stderr, "take_screenshot: %s did not load (see main.log)\n", o.level.c_str());
        gGLWindow.Destroy();
        return 1;
    }
    for (const std::string& line : o.commands) gGUI.console.Print(line, true, false);
    if (o.cell) gPlayer.body.position = gPlayer.body.nextPosition = gLevel.CellPosition(*o.cell);
    if (o.heading) gPlayer.SetAngle(*o.heading);

    // One update step per frame: the picture shows the same moment of play
    // on a fast machine and a slow one.
    StandStill still;
    commandSource = &still;
    gFrameClock.fps = 60;
    std::vector<uint8_t> rgb(size_t(o.width) * o.height * 3);
    for (int frame = 0; frame < o.frames; ++frame) {
        PlatformEvent ev;
        while (platform().PollEvent(ev))
            if (ev.type != EventType::Quit) WindowProc(ev);
        RunFrame();
        if (frame + 1 == o.frames) {
            glFinish();
            glReadBuffer(GL_BACK);
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadPixels(0, 0, o.width, o.height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        }
        gGLWindow.SwapBuffers();
    }
    commandSource = nullptr;
    int drawnWidth = 0, drawnHeight = 0;
    platform().DrawableSize(drawnWidth, drawnHeight);
    gGLWindow.Destroy();
    if (drawnWidth != o.width || drawnHeight != o.height) {
        std::fprintf(stderr, "take_screenshot: the window is %d x %d, not %d x %d\n", drawnWidth, drawnHeight,
                     o.width, o.height);
        return 1;
    }
    if (!WritePng(o.output, o.width, o.height, 3, rgb, PngRows::BottomFirst)) {
        std::fprintf(stderr, "take_screenshot: cannot write %s\n", o.output.c_str());
        return 1;
    }
    return 0;
}
