// The timedemo: loads a level, replays a recorded stream of player commands
// (src/app/demo_commands.h) for a fixed number of update steps from a fixed
// random seed, renders every step as a frame with the HUD, and prints the
// frames, the seconds they took and the frames per second, by the wall
// clock and by the CPU time of the whole process (which other programs of
// a shared machine do not inflate). It prints the
// player's final position, health and score too: the same commands and
// seed must give the same end on every run and with or without drawing,
// which the test suite checks on a short run. --feedback draws the
// player's hints and fight feedback: it must not change that end either,
// and the counts of the feedback it drew are printed beside it.
//
// Usage: kwarnel-timedemo [--data DIR] [--level FILE] [--demo FILE]
//          [--steps N] [--seed N] [--size WxH] [--no-render] [--feedback]
//          [--keep-freed-memory] [--log FILE] [--reload-at N,M,...]
// --keep-freed-memory keeps the heap's freed memory for reuse, as the
// benchmarks do (bench/steady_heap.h), instead of the C library handing its
// top back to the system: to measure whether the game would gain by it.
// --reload-at saves the game before each step given, throws the play away
// and loads the save into a play started afresh: the end, and the digest
// of the whole state printed last, must be those of the run without it.
// The level and demo paths are relative to --data (default: the current
// directory, as for the game). When --steps is past the demo's end the
// demo starts over. Exit code 0, or 2 for bad arguments or a bad demo or
// level, 1 when no window can be opened.
#include <GL/gl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>
#include <algorithm>

#include "actors/actor_list.h"
#include "actors/player.h"
#include "actors/thing.h"
#include "app/entry.h"
#include "base/game_random.h"
#include "app/gl_window.h"
#include "base/log_file.h"
#include "app/main_loop.h"
#include "base/platform/platform.h"
#include "base/platform/sdl_platform.h"
#include "audio/sound.h"
#include "base/settings.h"
#include "effects/flash.h"
#include "weapons/weapon.h"
#include "app/demo_commands.h"
#include "ui/gui.h"
#include "world/level.h"
#include "play/play_state.h"
#include "play/save_game.h"
#include "res/model_manager.h"
#include "ui/save_slots.h"

namespace {

struct Options {
    std::string data = ".";
    std::string level = "Data/Levels/colosseum.lev";
    std::string demo = "bench/demos/colosseum.demo";
    std::string log = "timedemo.log";
    long steps = -1;  // the demo's length
    unsigned seed = 4242;
    int width = 640, height = 480;
    bool render = true;
    bool feedback = false;
    bool keepFreedMemory = false;  // as the benchmarks keep it (for measuring)
    std::vector<long> reloadAt;  // steps before which the game is saved and loaded
};

int Usage(const std::string& why) {
    std::fprintf(stderr,
                 "kwarnel-timedemo: %s\nusage: kwarnel-timedemo [--data DIR] [--level FILE] [--demo FILE] "
                 "[--steps N] [--seed N] [--size WxH] [--no-render] [--feedback] [--keep-freed-memory] [--log FILE] "
                 "[--reload-at N,M,...]\n",
                 why.c_str());
    return 2;
}

// Fills `o` from the command line; an empty answer means it is good.
std::string ParseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--no-render") {
            o.render = false;
            continue;
        }
        if (a == "--feedback") {
            o.feedback = true;
            continue;
        }
        if (a == "--keep-freed-memory") {
            o.keepFreedMemory = true;
            continue;
        }
        if (i + 1 >= argc) return "missing value after " + a;
        const std::string v = argv[++i];
        char* end = nullptr;
        if (a == "--data") o.data = v;
        else if (a == "--level") o.level = v;
        else if (a == "--demo") o.demo = v;
        else if (a == "--log") o.log = v;
        else if (a == "--reload-at") {
            for (const char* p = v.c_str(); *p;) {
                const long n = std::strtol(p, &end, 10);
                if (end == p || n < 0 || (*end && *end != ',')) return "bad step list " + v;
                o.reloadAt.push_back(n);
                p = *end ? end + 1 : end;
            }
        }
        else if (a == "--steps") {
            o.steps = std::strtol(v.c_str(), &end, 10);
            if (*end || o.steps < 1) return "bad step count " + v;
        } else if (a == "--seed") {
            o.seed = unsigned(std::strtoul(v.c_str(), &end, 10));
            if (*end || v.empty()) return "bad seed " + v;
        } else if (a == "--size") {
            if (std::sscanf(v.c_str(), "%dx%d", &o.width, &o.height) != 2 || o.width < 1 || o.height < 1)
                return "bad size " + v;
        } else
            return "unknown option " + a;
    }
    return "";
}

long PeakResidentKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// The feedback the steps asked for, counted where it starts (each is
// recorded whether it is drawn or not).
struct FeedbackCount {
    long hitMarks = 0, shotFlashes = 0, enemyFlashes = 0, tints = 0;
    void Count() {
        if (gPlayer.notices.hitMarked) ++hitMarks;
        if (const weWeapon* w = gPlayer.WeaponAt(gPlayer.currentSlot); w && w->muzzleFlash == kMuzzleFlashSteps)
            ++shotFlashes;
        for (size_t i = 0; i < gActorList.Size(); ++i) {
            const gameThing* a = gActorList[i];
            if (a->muzzleFlash == kMuzzleFlashSteps) ++enemyFlashes;
            if (a->hurtTint == kHurtTintSteps) ++tints;
        }
    }
};

// Saves the game, forgets the play (and the caches' models) and loads the
// save into a play started from nothing.
bool Reload(const std::string& file) {
    if (!SaveGameFile(file)) return false;
    gPlay.Reset();
    gModelManager.Clear();
    return LoadGameFile(file);
}

void DrawFrame() {
    RenderScene();
    gGUI.ReadPlay(gPlayer.notices);
    gGUI.DrawOverlay();
    gGLWindow.SwapBuffers();
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (std::string why = ParseOptions(argc, argv, o); !why.empty()) return Usage(why);
    // The log goes where the tool was started; the game's files are read
    // from the data folder as the game reads them from its own.
    if (o.keepFreedMemory) mallopt(M_TRIM_THRESHOLD, 1 << 30);
    SetPlatform(new SdlPlatform);
    // The log reopens its file by name for every line: made absolute, it
    // stays where the tool was started after the move to the data folder.
    std::string saveFile = "timedemo.sav";
    if (char cwd[4096]; getcwd(cwd, sizeof cwd)) {
        if (o.log.empty() || o.log[0] != '/') o.log = std::string(cwd) + "/" + o.log;
        saveFile = std::string(cwd) + "/" + saveFile;
    }
    gLogFile.Open(o.log, " - Kwarnel timedemo");
    if (chdir(o.data.c_str()) != 0) return Usage("cannot enter " + o.data);
    const DemoCommands demo = LoadDemoCommands(o.demo);
    if (!demo.error.empty()) return Usage(o.demo + ": " + demo.error);
    const long steps = o.steps > 0 ? o.steps : long(demo.steps.size());

    if (!gGLWindow.Create("Kwarnel timedemo", o.width, o.height, false)) return 1;
    platform().SetSwapInterval(0);  // as fast as it draws; a refusal changes nothing here
    InitEngine();
    // Sound as in the game, so that the memory figure is the whole game's;
    // without a device the run goes on silent (and plays the same).
    const bool sound = gSound.Open();
    gRandom.Seed(o.seed);
    gSettings.feedback = o.feedback;
    StartLevel(o.level);
    if (!gLevel.IsLoaded()) return Usage("cannot load level " + o.level + " (see the log)");

    const auto start = std::chrono::steady_clock::now();
    const std::clock_t cpuStart = std::clock();  // every thread of the process, the rasterizer's too
    FeedbackCount shown;
    for (long i = 0; i < steps; ++i) {
        if (std::find(o.reloadAt.begin(), o.reloadAt.end(), i) != o.reloadAt.end() && !Reload(saveFile))
            return Usage("cannot save and load at step " + std::to_string(i) + " (see the log)");
        UpdateStep(demo.steps[size_t(i) % demo.steps.size()]);
        shown.Count();
        if (o.render) DrawFrame();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double cpuSeconds = double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    const long frames = o.render ? steps : 0;

    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    std::printf("level %s, %d x %d, seed %u, %ld steps\n", o.level.c_str(), o.width, o.height, o.seed, steps);
    std::printf("renderer %s, sound %s\n", renderer ? renderer : "?", sound ? "on" : "off");
    std::printf("frames %ld seconds %.3f fps %.1f\n", frames, seconds, seconds > 0 ? frames / seconds : 0.0);
    std::printf("cpu_seconds %.3f cpu_fps %.1f\n", cpuSeconds, cpuSeconds > 0 ? frames / cpuSeconds : 0.0);
    // The enemies' side of the fight too: who is left, and how hurt.
    int enemies = 0;
    double enemyHealth = 0;
    for (size_t i = 0; i < gActorList.Size(); ++i)
        if (const gameThing* a = gActorList[i]; a->kind == kKindEnemy && !a->dead) {
            ++enemies;
            enemyHealth += a->health;
        }
    std::printf("end x %.5f z %.5f angle %.5f health %.5f armour %.5f score %d enemies %d enemy_health %.5f\n",
                gPlayer.body.position.x, gPlayer.body.position.z, gPlayer.angle, gPlayer.health, gPlayer.armour,
                gPlayer.notices.score, enemies, enemyHealth);
    std::printf("feedback hit_marks %ld shot_flashes %ld enemy_flashes %ld tints %ld\n", shown.hitMarks,
                shown.shotFlashes, shown.enemyFlashes, shown.tints);
    std::printf("peak_rss_kb %ld\n", PeakResidentKb());
    // Every byte of the play as a save keeps it, in one number.
    std::string state, why;
    if (WritePlayState(gPlay, state, why)) std::printf("state %016llx\n", (unsigned long long)SaveChecksum(state));
    else std::printf("state none (%s)\n", why.c_str());
    std::fflush(stdout);
    gSound.Close();
    gGLWindow.Destroy();
    return 0;
}
