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
// The engine draws only the cells the eye sees; the minimal frame's draw
// items are taken with that culling off, so it is the frame of the whole
// level, and the two pictures must still be equal.
//
// The lower bound is the screen-cost frame: what the screen itself costs,
// the clear, one full-screen quad textured with the level's floor (the
// same texture filter as the world) and the same HUD. An occlusion query
// counts the fragments each frame shades (those that pass the depth test)
// against the pixels on the screen; that count is taken outside the timed
// frames, and only here, never in the game.
//
// Two more scenes, the warehouse and the lab from their start (corridors
// and doors), show what culling saves where walls hide most of a level.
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
#include "res/texture.h"
#include "base/settings.h"
#include "support/fixtures.h"
#include "ui/gui.h"
#include "world/level.h"

// GLX's lookup of GL entry points, declared here: its header brings X11's
// macros (None, Below), which clash with names of ours.
extern "C" void (*glXGetProcAddressARB(const GLubyte* name))();

namespace {

// The scenes by the benchmark's third argument.
const char* const kSceneLevels[] = {"colosseum", "warehouse", "lab"};

struct Scene {
    int width = 0, height = 0, level = -1;
    // Fragments shaded per screen pixel by each frame.
    double engineFragments = 0, minimalFragments = 0, screenFragments = 0;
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

// What the screen itself costs: the clear, one textured quad over it with
// the level's floor texture and the world's texture filter, and the HUD.
void DrawScreenFrame() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPushAttrib(GL_ENABLE_BIT | GL_VIEWPORT_BIT);
    glDisable(GL_FOG);
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    glViewport(0, 0, gScene.width, gScene.height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    if (gLevel.floorTexture) gLevel.floorTexture->Bind(unsigned(gSettings.texDetail));
    glBegin(GL_TRIANGLE_STRIP);
    glTexCoord2f(0, 4);
    glVertex2f(-1, 1);
    glTexCoord2f(0, 0);
    glVertex2f(-1, -1);
    glTexCoord2f(4, 4);
    glVertex2f(1, 1);
    glTexCoord2f(4, 0);
    glVertex2f(1, -1);
    glEnd();
    glPopAttrib();
    gGUI.DrawOverlay();
}

auto GlEntry(const char* name) { return glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)); }

// The fragments a frame shades (that pass the depth test) per screen
// pixel, by an occlusion query (GL 1.5, looked up here: the game itself
// keeps to GL 1.1); -1 when the GL has no queries.
template <class Draw>
double FragmentsPerPixel(Draw draw, int w, int h) {
    static const auto gen = reinterpret_cast<PFNGLGENQUERIESPROC>(GlEntry("glGenQueries"));
    static const auto del = reinterpret_cast<PFNGLDELETEQUERIESPROC>(GlEntry("glDeleteQueries"));
    static const auto begin = reinterpret_cast<PFNGLBEGINQUERYPROC>(GlEntry("glBeginQuery"));
    static const auto end = reinterpret_cast<PFNGLENDQUERYPROC>(GlEntry("glEndQuery"));
    static const auto result =
        reinterpret_cast<PFNGLGETQUERYOBJECTUIVPROC>(GlEntry("glGetQueryObjectuiv"));
    if (!gen || !del || !begin || !end || !result) return -1;
    GLuint query = 0;
    gen(1, &query);
    begin(GL_SAMPLES_PASSED, query);
    draw();
    end(GL_SAMPLES_PASSED);
    GLuint samples = 0;
    result(query, GL_QUERY_RESULT, &samples);
    del(1, &query);
    return double(samples) / (double(w) * double(h));
}

std::vector<unsigned char> ReadBack(int w, int h) {
    std::vector<unsigned char> px(size_t(w) * h * 4);
    glFinish();
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return px;
}

// Five more enemies in the middle rows, ahead of the eye, one of each type
// in turn.
void AddEnemies() {
    const int cells[] = {22, 24, 26, 29, 33};
    for (int i = 0; i < 5; ++i) {
        auto* e = new gameEnemy();
        e->SetStartPosition(gLevel.CellPosition(uint32_t(cells[i])));
        e->SetStartAngle(180);
        e->LoadDefinition(gLevel.enemyTypes[size_t(i) % gLevel.enemyTypes.size()]);
        e->Reset();
        gActorList.Add(e);
    }
}

// Builds scene `level` in a window of w x h (again when either changes).
bool MakeScene(int w, int h, int level) {
    if (gScene.width == w && gScene.height == h && gScene.level == level) return gScene.samePicture;
    if (level < 0 || level >= int(std::size(kSceneLevels))) return false;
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
    StartLevel(std::string("Data/Levels/") + kSceneLevels[level] + ".lev");
    if (!gLevel.IsLoaded()) return false;
    if (level == 0) {
        AddEnemies();
        const DemoCommands demo = LoadDemoCommands("bench/demos/colosseum.demo");
        for (size_t i = 0; i < 150 && i < demo.steps.size(); ++i) UpdateStep(demo.steps[i]);
    }
    // The arena is seen from the first open row past the wall that screens
    // its start, across the whole fight; the other levels from their starts.
    const uint32_t eye = level == 0 ? 2 * gLevel.cols + gLevel.cols / 2 : gLevel.playerStartPos;
    gPlayer.body.position = gPlayer.body.nextPosition = gLevel.CellPosition(eye);
    gPlayer.angle = level == 0 ? 0 : float(gLevel.playerStartAngle);

    gScene = Scene{};
    gScene.width = w;
    gScene.height = h;
    gScene.level = level;
    gScene.enemies = gActorList.Size();
    gScene.effects = gEffectList.Count();
    DrawEngineFrame();  // anything made on the first draw is made now
    DrawEngineFrame();
    const std::vector<unsigned char> engine = ReadBack(w, h);
    gScene.engineFragments = FragmentsPerPixel(DrawEngineFrame, w, h);
    gScene.screenFragments = FragmentsPerPixel(DrawScreenFrame, w, h);
    // The minimal frame draws what the engine drew before it culled.
    gLevel.visibility.culling = false;
    draw_recorder::Start();
    gScene.start = draw_recorder::Rec().start;
    DrawEngineFrame();
    bool complete = false;
    gScene.items = draw_recorder::Stop(complete);
    gLevel.visibility.culling = true;
    // Nothing of the engine's picture may be left to read back.
    GLfloat clearColour[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColour);
    glClearColor(1, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glClearColor(clearColour[0], clearColour[1], clearColour[2], clearColour[3]);
    gScene.minimalFragments = FragmentsPerPixel([] { draw_recorder::Replay(gScene.items, gScene.start); }, w, h);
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
    state.counters["engine_frags"] = gScene.engineFragments;
    state.counters["minimal_frags"] = gScene.minimalFragments;
    state.counters["screen_frags"] = gScene.screenFragments;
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

// The engine's frame, the minimal program's frame and the screen-cost
// frame in turn, each round starting with the next of the three: all meet
// the same machine, the same rasterizer threads and the same neighbours,
// and the ratios of their sums are the engine's cost over each bound. The
// benchmark's own time is the round's; engine_ms, minimal_ms, screen_ms
// and the ratios are the figures.
void BM_FramePair(benchmark::State& state) {
    if (!MakeScene(int(state.range(0)), int(state.range(1)), int(state.range(2))))
        return state.SkipWithError("scene not made, or the minimal frame draws another picture");
    auto engine = [] { DrawEngineFrame(); };
    auto minimal = [] { draw_recorder::Replay(gScene.items, gScene.start); };
    auto screen = [] { DrawScreenFrame(); };
    double seconds[3] = {};
    long faults[3] = {};
    int first = 0;
    for (auto _ : state) {
        for (int k = 0; k < 3; ++k) {
            const int which = (first + k) % 3;
            if (which == 0) seconds[0] += TimedFrame(engine, faults[0]);
            if (which == 1) seconds[1] += TimedFrame(minimal, faults[1]);
            if (which == 2) seconds[2] += TimedFrame(screen, faults[2]);
        }
        first = (first + 1) % 3;
    }
    const double n = double(state.iterations());
    state.counters["engine_ms"] = seconds[0] * 1e3 / n;
    state.counters["minimal_ms"] = seconds[1] * 1e3 / n;
    state.counters["screen_ms"] = seconds[2] * 1e3 / n;
    state.counters["ratio"] = seconds[1] > 0 ? seconds[0] / seconds[1] : 0;
    state.counters["screen_ratio"] = seconds[2] > 0 ? seconds[0] / seconds[2] : 0;
    state.counters["engine_faults"] = double(faults[0]) / n;
    state.counters["minimal_faults"] = double(faults[1]) / n;
    Counters(state);
}

void BM_ClearAndSwap(benchmark::State& state) {
    if (!MakeScene(int(state.range(0)), int(state.range(1)), 0)) return state.SkipWithError("scene not made");
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        gGLWindow.SwapBuffers();
        glFinish();
    }
}

// The reference scene at three sizes; the corridor scenes at the largest.
void Scenes(benchmark::internal::Benchmark* b) {
    b->Args({640, 480, 0})->Args({1280, 960, 0})->Args({1920, 1080, 0})->Args({1920, 1080, 1})->Args({1920, 1080, 2});
    b->ArgNames({"w", "h", "scene"})->Unit(benchmark::kMillisecond);
    b->MeasureProcessCPUTime();
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->Args({640, 480})->Args({1280, 960})->Args({1920, 1080})->ArgNames({"w", "h"})->Unit(benchmark::kMillisecond);
    // The rasterizer draws in threads of its own: the CPU time of the
    // whole process counts them, and unlike the wall clock it does not
    // count the other programs of a shared machine.
    b->MeasureProcessCPUTime();
}

BENCHMARK(BM_FramePair)->Apply(Scenes);
BENCHMARK(BM_ClearAndSwap)->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();
