// Loading the largest shipped model and the largest shipped level, each
// next to merely reading its lines and next to the minimal loader of
// bench/minimal_loader.h (the same lines read, the same GL calls made, no
// checks, no logging): the limit the engine's loaders are measured against.
//
// The model load starts with empty caches, so its texture is read and
// uploaded each time, by both loaders. The level load runs as a restart of
// the level does: the models and textures it names are already in the
// caches (they are loaded once per game), so what is measured is the
// level's own work: its lines, the actors, weapons and pick-ups it places,
// and the display lists it compiles.
//
// Times are the CPU time of the whole process (the rasterizer's threads
// included), which the other programs of a shared machine do not inflate.
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "steady_heap.h"
#include "actors/actor_list.h"
#include "app/gl_window.h"
#include "base/log_file.h"
#include "base/platform/platform.h"
#include "base/settings.h"
#include "minimal_loader.h"
#include "res/gl_model.h"
#include "res/glm_reader.h"
#include "res/model_manager.h"
#include "res/tex_manager.h"
#include "support/fixtures.h"
#include "ui/gui.h"
#include "weapons/bonus_list.h"
#include "weapons/weapon_list.h"
#include "world/level.h"
#include "play/goals.h"

namespace {

const char* kModel = "Data/Models/sentry.glm";
const char* kLevel = "Data/Levels/colosseum.lev";

struct Context {
    FakePlatform fake{true};
    Context() {
            SetPlatform(&fake);
        // An absolute log path: the log reopens its file by name for every
        // line, and the loads run from the source folder.
        gLogFile.Open(MakeScratchDir() + "/main.log", " - bench");
        if (!gGLWindow.Create("bench", 64, 64, false)) std::fprintf(stderr, "no GL context\n");
        if (chdir(SourcePath("").c_str()) != 0) std::fprintf(stderr, "no source folder\n");
    }
    ~Context() { gGLWindow.Destroy(); }
};

Context& Ctx() {
    static Context c;
    return c;
}

size_t ReadLines(const char* path) {
    FILE* f = std::fopen(path, "r");
    GlmLineReader in(f);
    std::string_view line;
    size_t n = 0;
    while (in.Next(line)) n += line.size();
    std::fclose(f);
    return n;
}

void BM_ModelReadLines(benchmark::State& state) {
    Ctx();
    for (auto _ : state) benchmark::DoNotOptimize(ReadLines(kModel));
}
BENCHMARK(BM_ModelReadLines)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_ModelLoad(benchmark::State& state) {
    Ctx();
    for (auto _ : state) {
        {
            GLModel m;
            if (!m.Load(kModel)) state.SkipWithError("load failed");
            glFinish();
        }
        gTexManager.Clear();
    }
}
BENCHMARK(BM_ModelLoad)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_ModelMinimal(benchmark::State& state) {
    Ctx();
    for (auto _ : state) {
        minimal::Model m = minimal::LoadModel(kModel, gSettings.texDetail);
        glFinish();
        m.Free();
    }
}
BENCHMARK(BM_ModelMinimal)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_LevelReadLines(benchmark::State& state) {
    Ctx();
    for (auto _ : state) benchmark::DoNotOptimize(ReadLines(kLevel));
}
BENCHMARK(BM_LevelReadLines)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// What a load leaves in the world lists goes before the next one.
void ClearWorld() {
    gActorList.RemoveNonPlayers();
    gWeaponList.Clear();
    gBonusList.Clear();
}

void BM_LevelLoad(benchmark::State& state) {
    Ctx();
    // As in the game: a level starts from the menu or the console while a
    // game runs, so the console's lines are not drawn one frame each as
    // they are at start-up.
    gGUI.gameRunning = true;
    gLevel.Load(kLevel);  // fills the caches
    BuildLevel();
    for (auto _ : state) {
        state.PauseTiming();
        ClearWorld();
        state.ResumeTiming();
        gLevel.Load(kLevel);
        BuildLevel();
        glFinish();
    }
    ClearWorld();
    if (!gLevel.IsLoaded()) state.SkipWithError("load failed");
}
BENCHMARK(BM_LevelLoad)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The level's minimal loader: its lines read (with the definition file of
// every enemy line, as the engine reads them), the grid and wall bits kept,
// and the floor, ceiling and wall lists compiled as the engine compiles
// them (one translated face strip per cell, in a list per cell).
struct Face {
    float normal[3];
    float v[4][3];
};
const Face kFloor = {{0, 1, 0}, {{-5, -5, -5}, {-5, -5, 5}, {5, -5, -5}, {5, -5, 5}}};
const Face kCeiling = {{0, -1, 0}, {{5, 5, -5}, {5, 5, 5}, {-5, 5, -5}, {-5, 5, 5}}};
const Face kWalls[4] = {
    {{0, 0, 1}, {{-5, 5, -5}, {-5, -5, -5}, {5, 5, -5}, {5, -5, -5}}},
    {{0, 0, -1}, {{5, 5, 5}, {5, -5, 5}, {-5, 5, 5}, {-5, -5, 5}}},
    {{1, 0, 0}, {{-5, 5, 5}, {-5, -5, 5}, {-5, 5, -5}, {-5, -5, -5}}},
    {{-1, 0, 0}, {{5, 5, -5}, {5, -5, -5}, {5, 5, 5}, {5, -5, 5}}},
};

void Emit(const Face& face, float f) {
    const float tex[4][2] = {{f, f}, {f, 0}, {0, f}, {0, 0}};
    glBegin(GL_TRIANGLE_STRIP);
    glNormal3fv(face.normal);
    for (int i = 0; i < 4; ++i) {
        glTexCoord2fv(tex[i]);
        glVertex3fv(face.v[i]);
    }
    glEnd();
}

// Each cell's faces in a list of their own (the engine draws only the cells
// in view), and the whole list calling them, as the engine compiles them.
template <typename EmitCell>
void Grid(GLuint list, GLuint firstCell, int rows, int cols, EmitCell emit) {
    for (int n = 0; n < rows * cols; ++n) {
        glNewList(firstCell + GLuint(n), GL_COMPILE);
        glPushMatrix();
        glTranslatef(10.0f * float(n % cols), 0, -10.0f * float(n / cols));
        emit(n);
        glPopMatrix();
        glEndList();
    }
    glNewList(list, GL_COMPILE);
    glPushMatrix();
    glTranslatef(5, 0, -5);
    for (int n = 0; n < rows * cols; ++n) glCallList(firstCell + GLuint(n));
    glPopMatrix();
    glEndList();
}

// An enemy's definition, read as the engine reads it for every enemy line:
// each of its lines taken as a number (the name and model path as 0).
double ReadDefinition(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "r");
    char line[256];
    double sum = 0;
    while (std::fgets(line, sizeof line, f)) sum += std::atof(line);
    std::fclose(f);
    return sum;
}

void BM_LevelMinimal(benchmark::State& state) {
    Ctx();
    for (auto _ : state) {
        FILE* f = std::fopen(kLevel, "r");
        char line[1024];
        int rows = 0, cols = 0;
        std::vector<int> bits;
        std::vector<std::string> types;
        const char* section = "";
        double sum = 0;
        while (minimal::NextLine(f, line, sizeof line)) {
            if (std::strncmp(line, "ROWS=", 5) == 0) rows = std::atoi(line + 5);
            else if (std::strncmp(line, "COLS=", 5) == 0) cols = std::atoi(line + 5);
            else if (std::strncmp(line, "END ", 4) == 0) section = "";
            else if (!std::strcmp(line, "WALLS") || !std::strcmp(line, "ENEMYTYPELIST") || !std::strcmp(line, "ENEMYLIST"))
                section = line[0] == 'W' ? "W" : line[5] == 'T' ? "T" : "E";
            else if (*section == 'W') bits.push_back(std::atoi(line));
            else if (*section == 'T') types.emplace_back(line);
            else if (*section == 'E') sum += ReadDefinition(types[size_t(std::atoi(std::strchr(line, '=') + 1))]);
        }
        std::fclose(f);
        benchmark::DoNotOptimize(sum);
        const GLsizei cells = rows * cols;
        const GLuint base = glGenLists(3), cellBase = glGenLists(3 * cells);
        Grid(base, cellBase, rows, cols, [&](int) { Emit(kFloor, gSettings.floorRepeat); });
        Grid(base + 1, cellBase + GLuint(cells), rows, cols, [&](int) { Emit(kCeiling, gSettings.ceilingRepeat); });
        Grid(base + 2, cellBase + 2 * GLuint(cells), rows, cols, [&](int n) {
            for (int b = 0; b < 4; ++b)
                if (bits[size_t(n)] & (1 << b)) Emit(kWalls[b], gSettings.wallRepeat);
        });
        glFinish();
        glDeleteLists(base, 3);
        glDeleteLists(cellBase, 3 * cells);
    }
}
BENCHMARK(BM_LevelMinimal)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
