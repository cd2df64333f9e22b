// A frame of the reference scene against the limit of the rasterizer.
//
// The scene: the largest shipped level (the great arena, 7 x 7 cells) with
// five more enemies for a dozen, brought to life by the first 150 steps of
// the shipped demo (enemies awake and shooting, shots and sparks in the
// air), then seen from the player's start across the whole arena, with the
// HUD. The engine's frame is RenderScene and the overlay, as the main loop
// draws it.
//
// The limit (the minimal frame of BM_FramePair) is a minimal program of ours: the draw items
// of one engine frame are taken once (draw_recorder.h: each level or model
// list called, each immediate-mode batch with its vertices, each clear,
// with the matrices, texture and GL switches it was drawn with), then every
// frame only issues them: glCallList of the same lists, the same quads in
// immediate mode, and a state call only where the state changes. None of
// the engine's walking of levels, actors and widgets. Before measuring,
// both frames are drawn and read back: they must give the same picture,
// or the figure is refused.
//
// A bare clear-and-swap frame is shown for scale only: with a software
// rasterizer drawing dominates, so it is no useful reference.
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "actors/actor_list.h"
#include "actors/enemy.h"
#include "actors/player.h"
#include "app/entry.h"
#include "base/game_random.h"
#include "app/gl_window.h"
#include "base/log_file.h"
#include "app/main_loop.h"
#include "base/platform/platform.h"
#include "app/demo_commands.h"
#include "draw_recorder.h"
#include "steady_heap.h"
#include "effects/effect_list.h"
#include "support/fixtures.h"
#include "ui/gui.h"
#include "world/level.h"

namespace {

struct Scene {
    int width = 0, height = 0;
    std::vector<draw_recorder::Item> items;  // the minimal program's frame
    draw_recorder::GlState start;
    bool samePicture = false;
    size_t enemies = 0, effects = 0;
};

// Never deleted while installed: global destructors after main may still
// ask the platform for the time.
FakePlatform* gFake = nullptr;
Scene gScene;

void DrawEngineFrame() {
    RenderScene();
    gGUI.DrawOverlay();
}

std::vector<unsigned char> ReadBack(int w, int h) {
    std::vector<unsigned char> px(size_t(w) * h * 4);
    glFinish();
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return px;
}

// Five more enemies in the middle rows, one of each type in turn.
void AddEnemies() {
    const int cells[] = {15, 17, 19, 29, 33};
    for (int i = 0; i < 5; ++i) {
        auto* e = new gameEnemy();
        e->SetStartPosition(gLevel.CellPosition(uint32_t(cells[i])));
        e->SetStartAngle(180);
        e->LoadDefinition(gLevel.enemyTypes[size_t(i) % gLevel.enemyTypes.size()]);
        e->Reset();
        gActorList.Add(e);
    }
}

// Builds the scene in a window of w x h (again when the size changes).
bool MakeScene(int w, int h) {
    if (gScene.width == w && gScene.height == h) return gScene.samePicture;
    if (gFake) {
        ResetGameState();
        delete gFake;
    }
    gFake = new FakePlatform(true);
    SetPlatform(gFake);
    static const std::string log = MakeScratchDir() + "/main.log";
    gLogFile.Open(log, " - bench");
    if (chdir(SourcePath("").c_str()) != 0 || !gGLWindow.Create("bench", w, h, false)) return false;
    InitEngine();
    gRandom.Seed(4242);
    StartLevel("Data/Levels/colosseum.lev");
    if (!gLevel.IsLoaded()) return false;
    AddEnemies();
    const DemoCommands demo = LoadDemoCommands("bench/demos/colosseum.demo");
    for (size_t i = 0; i < 150 && i < demo.steps.size(); ++i) UpdateStep(demo.steps[i]);
    gPlayer.body.position = gPlayer.body.nextPosition = gLevel.CellPosition(gLevel.playerStartPos);
    gPlayer.angle = 0;

    gScene = Scene{};
    gScene.width = w;
    gScene.height = h;
    gScene.enemies = gActorList.Size();
    gScene.effects = gEffectList.Count();
    DrawEngineFrame();  // anything made on the first draw is made now
    DrawEngineFrame();
    const std::vector<unsigned char> engine = ReadBack(w, h);
    draw_recorder::Start();
    gScene.start = draw_recorder::Rec().start;
    DrawEngineFrame();
    bool complete = false;
    gScene.items = draw_recorder::Stop(complete);
    // Nothing of the engine's picture may be left to read back.
    GLfloat clearColour[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColour);
    glClearColor(1, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glClearColor(clearColour[0], clearColour[1], clearColour[2], clearColour[3]);
    draw_recorder::Replay(gScene.items, gScene.start);
    const std::vector<unsigned char> minimal = ReadBack(w, h);
    size_t differing = 0;
    for (size_t i = 0; i < engine.size(); ++i) differing += engine[i] != minimal[i];
    if (!complete || differing)
        std::fprintf(stderr, "minimal frame %dx%d: %zu draw items, taken whole: %s, %zu bytes differ\n", w, h,
                     gScene.items.size(), complete ? "yes" : "no", differing);
    gScene.samePicture = complete && glGetError() == GL_NO_ERROR && differing == 0;
    return gScene.samePicture;
}

void Counters(benchmark::State& state) {
    state.counters["actors"] = double(gScene.enemies);
    state.counters["effects"] = double(gScene.effects);
    state.counters["draw_items"] = double(gScene.items.size());
}

// Process CPU time in seconds: the rasterizer's threads count too.
double ProcessSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

long MinorFaults() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt;
}

// Draws one frame, swaps, waits for the rasterizer; its CPU seconds, and
// the fresh pages it faulted in added to `faults` (shown, so that a frame
// that pays for the heap's comings and goings is seen).
template <class Draw>
double TimedFrame(Draw draw, long& faults) {
    const long faultsBefore = MinorFaults();
    const double start = ProcessSeconds();
    draw();
    gGLWindow.SwapBuffers();
    glFinish();
    const double seconds = ProcessSeconds() - start;
    faults += MinorFaults() - faultsBefore;
    return seconds;
}

// The engine's frame and the minimal program's frame in turn, each pair in
// the other order from the last: both meet the same machine, the same
// rasterizer threads and the same neighbours, and the ratio of their sums
// is the engine's cost over the limit. The benchmark's own time is the
// pair's; engine_ms, minimal_ms and ratio are the figures.
void BM_FramePair(benchmark::State& state) {
    if (!MakeScene(int(state.range(0)), int(state.range(1))))
        return state.SkipWithError("scene not made, or the minimal frame draws another picture");
    auto engine = [] { DrawEngineFrame(); };
    auto minimal = [] { draw_recorder::Replay(gScene.items, gScene.start); };
    double engineSeconds = 0, minimalSeconds = 0;
    long engineFaults = 0, minimalFaults = 0;
    bool engineFirst = true;
    for (auto _ : state) {
        if (engineFirst) {
            engineSeconds += TimedFrame(engine, engineFaults);
            minimalSeconds += TimedFrame(minimal, minimalFaults);
        } else {
            minimalSeconds += TimedFrame(minimal, minimalFaults);
            engineSeconds += TimedFrame(engine, engineFaults);
        }
        engineFirst = !engineFirst;
    }
    const double n = double(state.iterations());
    state.counters["engine_ms"] = engineSeconds * 1e3 / n;
    state.counters["minimal_ms"] = minimalSeconds * 1e3 / n;
    state.counters["ratio"] = minimalSeconds > 0 ? engineSeconds / minimalSeconds : 0;
    state.counters["engine_faults"] = double(engineFaults) / n;
    state.counters["minimal_faults"] = double(minimalFaults) / n;
    Counters(state);
}

void BM_ClearAndSwap(benchmark::State& state) {
    if (!MakeScene(int(state.range(0)), int(state.range(1)))) return state.SkipWithError("scene not made");
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        gGLWindow.SwapBuffers();
        glFinish();
    }
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->Args({640, 480})->Args({1280, 960})->ArgNames({"w", "h"})->Unit(benchmark::kMillisecond);
    // The rasterizer draws in threads of its own: the CPU time of the
    // whole process counts them, and unlike the wall clock it does not
    // count the other programs of a shared machine.
    b->MeasureProcessCPUTime();
}

BENCHMARK(BM_FramePair)->Apply(Sizes);
BENCHMARK(BM_ClearAndSwap)->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();
