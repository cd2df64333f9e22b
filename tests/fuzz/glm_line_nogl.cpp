// One GLM body line on arbitrary bytes: ParseGlmCommand, then
// GLModel::Execute against the recording stand-in for GL and GLU. Blanks,
// tabs and line feeds are not part of the command language, so the same
// line with blanks added anywhere (enough of them to move the parse from
// its fixed buffer to a heap one) must parse to the very same command and
// the very same problems. A performed command has a name from the table and
// only unknown-constant problems; a refused one has at least one problem.
// Executing the line outside a compile, on a loaded model, reaches GL
// without leaving a list or quadric open.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/support/gl_recorder.h"
#include "res/gl_model.h"
#include "res/glm_commands.h"

namespace {

GLModel* gModel = nullptr;

const char kModel[] =
    "GLM\t1\nHEADER\nTEXCOUNT\t2\nLISTCOUNT\t2\nANIMATION\t0\nEND HEADER\nTEXLIST\nt.tga\nmissing.tga\n"
    "END TEXLIST\nMODEL\t0\nglBegin(GL_TRIANGLES)\nglVertex3(0, 0, 0)\nglEnd()\nEND MODEL\n"
    "MODEL\t1\nglCallList(0)\nEND MODEL\nEND GLM\n";

struct Parsed {
    bool perform;
    GlmCommand c;
    std::vector<std::string> errors;
};

Parsed Parse(std::string_view line) {
    Parsed p;
    p.perform = ParseGlmCommand(line, p.c, p.errors);
    return p;
}

bool SameDouble(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b)); }

bool Same(const Parsed& a, const Parsed& b) {
    if (a.perform != b.perform || a.errors != b.errors) return false;
    if (!a.perform) return true;
    if (a.c.op != b.c.op || a.c.name != b.c.name) return false;
    for (int i = 0; i < 6; ++i)
        if (!SameDouble(a.c.f[i], b.c.f[i]) || a.c.n[i] != b.c.n[i]) return false;
    return true;
}

bool StartsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup(false);
    fuzz::WriteBytes("model.glm", reinterpret_cast<const uint8_t*>(kModel), sizeof kModel - 1);
    static GLModel model;
    FUZZ_CHECK(model.Load("model.glm"));
    gModel = &model;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string line(reinterpret_cast<const char*>(data), size);
    const Parsed p = Parse(line);
    FUZZ_CHECK(Same(p, Parse(line)));
    if (p.perform) {
        // The name is the line's text up to its '(' (or end), blanks aside.
        std::string stripped;
        for (char ch : line)
            if (ch != ' ' && ch != '\t' && ch != '\n') stripped += ch;
        FUZZ_CHECK(!p.c.name.empty() && StartsWith(stripped, std::string(p.c.name)));
        FUZZ_CHECK(stripped.size() == p.c.name.size() || stripped[p.c.name.size()] == '(');
        const std::string unknown = CP(" ): Nieznana stała ( ");
        for (const std::string& e : p.errors) FUZZ_CHECK(StartsWith(e, unknown));
    } else {
        FUZZ_CHECK(!p.errors.empty());
    }
    // Blanks at a place the input picks, and enough at the front to need
    // the heap buffer.
    const size_t at = size == 0 ? 0 : data[0] % (size + 1);
    std::string spaced = line;
    spaced.insert(at, " \t\n");
    spaced.insert(0, 1100, ' ');
    spaced += "\t ";
    FUZZ_CHECK(Same(p, Parse(spaced)));

    fuzz::Input(data, 0, "empty");
    gModel->Execute(line);
    const glrec::State& gl = glrec::Get();
    FUZZ_CHECK(gl.compiling == 0 && gl.quadrics == 0);
    // A glBegin left open by the line is closed, as the next line would.
    gModel->Execute("glEnd()");
    FUZZ_CHECK(gModel->IsLoaded() && glrec::RunList(gModel->ModelListBase() + 1, 16) == 2);
    return 0;
}
