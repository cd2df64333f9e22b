// The data checker (kwarnel-check) on arbitrary bytes. It reads a model
// through the game's own parse but has checks of its own on top (the
// pairing of a section's commands) and readers of its own beside the
// game's (its reading of an image's header, its look at every line of a
// level), and a modder runs it on exactly the files the game would choke on. The first byte picks the
// kind of file (.lev .glm .def .mnu .tga), the rest is the file. The check
// must keep its promises: the same report when run again, no clean verdict
// for a file that does not load or that has a problem, every problem of
// the file on one of its lines, and the tool's exit status agreeing with
// the verdict. Needs no GL: the checker reads, it does not load into GL.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>

#include "check/check.h"
#include "fuzz/fuzz_support.h"

namespace {

const char* const kNames[] = {"input.lev", "input.glm", "input.def", "input.mnu", "input.tga"};

uint32_t LineCount(const uint8_t* data, size_t size) {
    uint32_t lines = size > 0 && data[size - 1] != '\n';
    for (size_t i = 0; i < size; ++i) lines += data[i] == '\n';
    return std::max<uint32_t>(lines, 1);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const size_t kind = data[0] % std::size(kNames);
    // A file of another kind left by an earlier input could be named by
    // this one: each input sees only its own.
    for (const char* name : kNames) std::remove(name);
    const std::string path = fuzz::Input(data + 1, size - 1, kNames[kind]);
    CheckReport first;
    const CheckVerdict verdict = CheckFile(path, first);
    FUZZ_CHECK(verdict.loads || !verdict.clean);
    FUZZ_CHECK(!verdict.clean || first.problems.empty());
    // A binary image reports on line 1; a file that cannot be read on 0.
    const uint32_t lines = kind == 4 ? 1 : LineCount(data + 1, size - 1);
    for (const CheckProblem& p : first.problems) {
        FUZZ_CHECK(!p.file.empty() && !p.message.empty());
        if (p.file == path) FUZZ_CHECK(p.line <= lines);
    }
    CheckReport second;
    const CheckVerdict again = CheckFile(path, second);
    FUZZ_CHECK(again.loads == verdict.loads && again.clean == verdict.clean);
    FUZZ_CHECK(second.problems == first.problems);
    std::ostringstream out, err;
    const int status = RunCheckTool({path}, out, err);
    FUZZ_CHECK(status == (verdict.clean ? 0 : 1));
    return 0;
}
