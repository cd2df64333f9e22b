// Loading a large GLM model (parse + compile into display lists) against
// the parse alone and merely reading the same file line by line. The load
// should cost at most a few times the raw read: the interpreter must not be
// the bottleneck.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cstdio>
#include <string>

#include "app/gl_window.h"
#include "base/platform/platform.h"
#include "res/gl_model.h"
#include "res/glm_parse.h"
#include "res/glm_reader.h"
#include "support/fixtures.h"

namespace {

const char* kFile = "big.glm";

// About 1 MB: 8 parts of triangles with normals, colours and texture
// coordinates, the mix a real model has, plus some comments.
void WriteBigModel() {
    std::string body;
    const int parts = 8;
    int line = 0;
    for (int p = 0; p < parts; ++p) {
        body += "MODEL\t" + std::to_string(p) + "\n# part " + std::to_string(p) + "\nglBegin(GL_TRIANGLES)\n";
        for (int i = 0; i < 1100; ++i, ++line) {
            const float a = line * 0.013f, b = line * 0.007f;
            char buf[256];
            std::snprintf(buf, sizeof buf,
                          "glNormal3(%.4f, %.4f, %.4f)\nglColor3(%.3f, %.3f, %.3f)\nglTexCoord2(%.3f, %.3f)\n"
                          "glVertex3(%.4f, %.4f, %.4f)\n",
                          a - int(a), b - int(b), 0.5f, (line % 7) / 7.0f, (line % 5) / 5.0f, (line % 3) / 3.0f,
                          a - int(a), b - int(b), a * 0.37f - 20, b * 1.9f - 10, -(a + b));
            body += buf;
        }
        body += "glEnd()\nEND MODEL\n";
    }
    WriteFile(kFile, "GLM\t1\nHEADER\nTEXCOUNT\t0\nLISTCOUNT\t" + std::to_string(parts) +
                         "\nANIMATION\t0\nEND HEADER\n" + body + "END GLM\n");
}

struct Context {
    FakePlatform fake{true};
    Context() {
        SetPlatform(&fake);
        MakeScratchDir();
        if (!gGLWindow.Create("bench", 64, 64, false)) std::fprintf(stderr, "no GL context\n");
        WriteBigModel();
    }
    ~Context() { gGLWindow.Destroy(); }
};

Context& Ctx() {
    static Context c;
    return c;
}

void BM_ReadLines(benchmark::State& state) {
    Ctx();
    size_t bytes = 0;
    for (auto _ : state) {
        FILE* f = std::fopen(kFile, "r");
        GlmLineReader in(f);
        std::string_view line;
        size_t n = 0;
        while (in.Next(line)) n += line.size();
        std::fclose(f);
        benchmark::DoNotOptimize(n);
        bytes = n;
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}
BENCHMARK(BM_ReadLines)->Unit(benchmark::kMillisecond);

void BM_ReadLinesFgets(benchmark::State& state) {
    Ctx();
    for (auto _ : state) {
        FILE* f = std::fopen(kFile, "r");
        char buf[1024];
        size_t n = 0;
        while (std::fgets(buf, sizeof buf, f)) ++n;
        std::fclose(f);
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_ReadLinesFgets)->Unit(benchmark::kMillisecond);

// The parse alone, with nothing fetched or compiled: the part of a load
// that is text.
void BM_ParseModel(benchmark::State& state) {
    Ctx();
    struct Nothing final : GlmSink {
        void Problem(uint32_t, const std::string&) override {}
        bool Texture(uint32_t, const std::string&) override { return true; }
        bool BeginBlock(bool, uint32_t, uint32_t) override { return true; }
        bool BeginSection(bool, uint32_t) override { return true; }
        void Command(uint32_t, const GlmCommand& c) override { benchmark::DoNotOptimize(c); }
        void EndSection(bool) override {}
        void EndBlock(bool) override {}
    };
    for (auto _ : state) {
        FILE* f = std::fopen(kFile, "r");
        GlmLineReader in(f);
        Nothing sink;
        GlmHeader header;
        if (ParseGlm(in, kFile, header, sink) != GlmStop::None) state.SkipWithError("parse failed");
        std::fclose(f);
    }
}
BENCHMARK(BM_ParseModel)->Unit(benchmark::kMillisecond);

void BM_LoadModel(benchmark::State& state) {
    Ctx();
    for (auto _ : state) {
        GLModel m;
        if (!m.Load(kFile)) state.SkipWithError("load failed");
        glFinish();
    }
}
BENCHMARK(BM_LoadModel)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
