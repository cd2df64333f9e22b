// Loading and building a 64 x 64 level, and one world frame of it, next to
// a frame that only clears and swaps at the same size (the reference).
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <string>

#include "app/gl_window.h"
#include "base/log_file.h"
#include "base/platform/platform.h"
#include "base/settings.h"
#include "world/level.h"
#include "app/main_loop.h"
#include "support/fixtures.h"
#include "play/goals.h"

namespace {

constexpr int kGrid = 64;
constexpr int kWidth = 640, kHeight = 480;

// A 64 x 64 level: outer walls plus a wall stub in every fourth cell.
std::string BigLevel() {
    std::string tex = std::string(KWARNEL_SOURCE_DIR) + "/Data/Textures/";
    // PLAYERSTARTPOS is a cell number counted row by row: 64 * 64 / 2 + 64 / 2 = 2080, which is
    // row 32, column 32.
    std::string s = "KWRNLEV=1\nHEADER\nNAME=Bench\nROWS=" + std::to_string(kGrid) + "\nCOLS=" +
                     std::to_string(kGrid) + "\nPLAYERSTARTPOS=" + std::to_string(kGrid * kGrid / 2 + kGrid / 2) +
                     "\nEND HEADER\nTEXTURES\nW=" + tex + "wall.tga\nC=" + tex + "ceiling.tga\nF=" + tex +
                     "floor.tga\nEND TEXTURES\nWALLS\n";
    for (int r = 0; r < kGrid; ++r)
        for (int c = 0; c < kGrid; ++c) {
            // One wall bit per outer side: 1 on the last row, 2 on row 0, 4 on column 0, 8 on the
            // last column. A corner gets two, so row 0, column 0 starts as 2 | 4 = 6.
            int bits = (r == kGrid - 1 ? 1 : 0) | (r == 0 ? 2 : 0) | (c == 0 ? 4 : 0) | (c == kGrid - 1 ? 8 : 0);
            // As 64 divides by 4, the cells picked line up in columns 0, 4, ... 60 of every row;
            // cell 0 goes from 6 to 14.
            if ((r * kGrid + c) % 4 == 0) bits |= 8;
            s += std::to_string(bits) + "\n";
        }
    return s + "END WALLS\nEND KWRNLEV\n";
}

struct Session {
    FakePlatform fake{true};
    Session() {
        SetPlatform(&fake);
        MakeScratchDir();
        gLogFile.Open("main.log", " - bench");
        // The glEnable calls below act on the current GL context, so they have to follow the
        // window's creation.
        gGLWindow.Create("bench", kWidth, kHeight, false);
        glEnable(GL_TEXTURE_2D);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        WriteFile("big.lev", BigLevel());
    }
    ~Session() { gGLWindow.Destroy(); }
};

// Built on the first call and shared by the benchmarks, which call it ahead of their timed loops
// so that the setup is not measured.
Session& S() {
    static Session s;
    return s;
}

void BM_LoadAndBuild64(benchmark::State& state) {
    S();
    for (auto _ : state) {
        gLevel.Load("big.lev");
        BuildLevel();
        // GL may queue commands and return early; waiting here keeps their cost inside the
        // iteration that issued them.
        glFinish();
    }
}
BENCHMARK(BM_LoadAndBuild64)->Unit(benchmark::kMillisecond);

void BM_ClearAndSwap(benchmark::State& state) {
    S();
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        gGLWindow.SwapBuffers();
        glFinish();
    }
}
BENCHMARK(BM_ClearAndSwap)->Unit(benchmark::kMillisecond);

void BM_LevelFrame64(benchmark::State& state) {
    S();
    // A level left by an earlier benchmark is reused; with a filter that skips the load benchmark,
    // it is loaded here, untimed.
    if (!gLevel.IsLoaded()) {
        gLevel.Load("big.lev");
        BuildLevel();
    }
    gSettings.reflections = state.range(0) != 0;
    for (auto _ : state) {
        RenderScene();
        gGLWindow.SwapBuffers();
        glFinish();
    }
    // The settings are global, so the run with Arg(1) must not leave reflections on.
    gSettings.reflections = false;
}
BENCHMARK(BM_LevelFrame64)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
