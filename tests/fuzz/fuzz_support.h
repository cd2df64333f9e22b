// What every fuzz target needs: a scratch working directory (with a fresh
// main.log per input when the log is kept), the fake platform, optionally a
// real window with a current GL context, and a check that aborts (so
// libFuzzer keeps the input) when a loader breaks a promise it makes.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <GL/gl.h>

#include "app/gl_window.h"
#include "base/log_file.h"
#include "base/platform/platform.h"
#include "ui/gui.h"
#include "support/fake_platform.h"

#define FUZZ_CHECK(cond)                                                                    \
    do {                                                                                    \
        if (!(cond)) {                                                                      \
            std::fprintf(stderr, "%s:%d: invariant failed: %s\n", __FILE__, __LINE__, #cond); \
            std::abort();                                                                   \
        }                                                                                   \
    } while (0)

namespace fuzz {

inline void WriteBytes(const std::string& path, const uint8_t* data, size_t size) {
    FILE* f = std::fopen(path.c_str(), "wb");
    FUZZ_CHECK(f != nullptr);
    FUZZ_CHECK(size == 0 || std::fwrite(data, 1, size, f) == size);
    std::fclose(f);
}

// A 2 x 2 24-bit TGA, so that the texture names in fuzzed models and
// levels can load a real texture.
inline void WriteSmallTexture(const std::string& path) {
    const uint8_t tga[18 + 12] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 0, 24, 0,
                                  0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255};
    WriteBytes(path, tga, sizeof tga);
}

// Writing the log is most of an input's cost for the line-based readers: a
// file opened, appended to and closed for every line. The readers build
// every line either way; only the writing is left out, unless
// KWARNEL_FUZZ_LOG is set (to see the lines of one input again).
inline bool KeepLog() {
    static const bool keep = std::getenv("KWARNEL_FUZZ_LOG") != nullptr;
    return keep;
}

// Called once from LLVMFuzzerInitialize. The platform and the directory
// live for the whole run.
inline void Setup(bool withGL) {
    setenv("KWARNEL_NO_DIALOGS", "1", 1);
    // llvmpipe would otherwise start a thread per core for one tiny window.
    setenv("LP_NUM_THREADS", "1", 0);
    static FakePlatform platform(withGL);
    SetPlatform(&platform);
    // Every input is written to a file and the log is reopened for every
    // line: in memory when the machine offers a memory file system.
    std::string templ = access("/dev/shm", W_OK) == 0 ? "/dev/shm/kwarnel-fuzz-XXXXXX" : "/tmp/kwarnel-fuzz-XXXXXX";
    const char* dir = mkdtemp(templ.data());
    FUZZ_CHECK(dir != nullptr && chdir(dir) == 0);
    static std::string scratch = dir;  // gone at a normal exit; a crash leaves it to look at
    std::atexit([] {
        std::error_code e;
        std::filesystem::remove_all(scratch, e);
    });
    gLogFile.Open("main.log", " - Kwarnel fuzz");
    gLogFile.enabled = KeepLog();
    WriteSmallTexture("t.tga");
    if (withGL && !gGLWindow.Create("Kwarnel fuzz", 64, 64, false)) {
        std::fprintf(stderr, "no GL context: run under xvfb-run\n");
        std::exit(1);
    }
    // A level or model loaded in play does not redraw the console per line.
    gGUI.gameRunning = true;
}

// Writes one input to `name` and, when the log is kept, starts it afresh, so
// main.log holds the lines of the last input only (the one that crashed, if
// any). The console is emptied so it does not grow over millions of inputs.
inline std::string Input(const uint8_t* data, size_t size, const char* name) {
    WriteBytes(name, data, size);
    if (KeepLog()) gLogFile.Open("main.log", " - Kwarnel fuzz");
    gGUI.console.consoleHistory.clear();
    return name;
}

// Texture names that reach the same file ("t.tga", "./t.tga", ...) each
// take a place in the shared texture cache, which is searched name by name:
// over millions of inputs every load would slow down. True every thousandth
// input: the caller drops what holds textures, empties the cache
// (gTexManager.Clear()) and loads its bystanders again.
inline bool TimeToEmptyTextureCache() {
    static uint64_t inputs = 0;
    return ++inputs % 1000 == 0;
}

// Drawing fuzzed data may leave a glBegin open or the matrix stacks deep;
// the next input starts from a clean state and with no error pending.
inline void ResetGL() {
    glEnd();  // an error when no glBegin is open; cleared below
    while (glGetError() != GL_NO_ERROR) {}
    for (GLenum mode : {GL_MODELVIEW, GL_PROJECTION, GL_TEXTURE}) {
        glMatrixMode(mode);
        GLint depth = 1;
        glGetIntegerv(mode == GL_MODELVIEW ? GL_MODELVIEW_STACK_DEPTH
                      : mode == GL_PROJECTION ? GL_PROJECTION_STACK_DEPTH : GL_TEXTURE_STACK_DEPTH, &depth);
        for (; depth > 1; --depth) glPopMatrix();
        glLoadIdentity();
    }
    glMatrixMode(GL_MODELVIEW);
    while (glGetError() != GL_NO_ERROR) {}
}

}  // namespace fuzz
