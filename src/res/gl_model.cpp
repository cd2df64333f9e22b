#include "res/gl_model.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "base/file_handle.h"
#include "base/log_file.h"
#include "base/settings.h"
#include "base/text.h"
#include "res/tex_manager.h"
#include "res/texture.h"
#include "res/glm_commands.h"
#include "res/glm_reader.h"

// A complete section takes at least "MODEL0\n" and "END MODEL" (16 bytes),
// and section i is only begun once sections 0 ... i - 1 are complete, so a
// file with `remaining` bytes left begins at most remaining / 16 + 1
// sections. A count beyond that then fails at its first missing section,
// with that section's order error, as a smaller one does.
namespace {
constexpr uint32_t kAlwaysAllowedLists = 65536;
constexpr long long kMinSectionBytes = 16;
} // namespace

uint32_t ListsToReserve(uint32_t count, long long remaining) {
    if (remaining < 0) return count <= kAlwaysAllowedLists ? count : 0;
    const long long usable = std::min<long long>(remaining / kMinSectionBytes + 1, INT_MAX);
    return count <= usable ? count : uint32_t(usable);
}

GLModel::~GLModel() { Free(); }

void GLModel::LogError(const std::string& text) const { gLogFile.Error("GLMODEL( " + fileName + text); }

bool GLModel::Load(std::string file) {
    if (file.empty()) {
        LogError(CP(" ): Pusty ciąg nazwy pliku!"));
        return false;
    }
    FileHandle f(std::fopen(file.c_str(), "r"));
    if (!f) {
        LogError(" ): plik " + file + CP(" nie istnieje lub ścieżka niewłaściwa."));
        return false;
    }
    auto in = std::make_unique<GlmLineReader>(f.get());
    std::string_view line;
    int32_t version = 0;
    if (!in->Next(line) || !MatchSigned(line, "GLM", version)) {
        LogError(CP(" ): Nieprawidłowa pierwsza linia pliku ") + file + "!");
        return false;
    }
    if (version > 100) {
        LogError(CP(" ): Zbyt wysoka wersja pliku!"));
        return false;
    }
    if (loaded) gLogFile.Report("GLMODEL( " + fileName + CP(" ): Przeładowanie pliku na ") + file);
    quadricPieces = 0;
    // Also after a load that stopped at a missing END GLM: its lists are still
    // ours, and keeping their base while the header brings a new count would
    // later delete a range of lists that belongs to other models.
    Free();
    gLogFile.Message("GLMODEL( " + fileName + CP(" ): Ładowanie modelu z pliku ") + file);
    fileName = file;

    if (!ReadHeader(*in)) return false;
    if (animated && !ReadAnimHeader(*in)) return false;
    sectionCalls.clear();
    callRule = PrimitiveCallRule();
    const bool read = (textureCount == 0 || ReadTextureList(*in)) && (modelCount == 0 || CompileSections(*in, false)) &&
                      (!animated || frameCount == 0 || CompileSections(*in, true));
    sectionCalls.clear();
    sectionCalls.shrink_to_fit();
    if (!read) {
        Free();
        return false;
    }
    if (!in->Next(line) || line != "END GLM") {
        LogError(CP(" ): Brak końca pliku!"));
        return false;
    }
    loaded = true;
    return true;
}

bool GLModel::ReadHeader(GlmLineReader& in) {
    std::string_view line;
    if (!in.Next(line) || line != "HEADER") {
        LogError(CP(" ): Brak nagłówka!"));
        return false;
    }
    uint32_t animation = 0;
    const char* error = nullptr;
    if (!in.Next(line) || !MatchUnsigned(line, "TEXCOUNT", textureCount))
        error = " ): Nie można odczytać liczby tekstur!";
    else if (!in.Next(line) || !MatchUnsigned(line, "LISTCOUNT", modelCount))
        error = " ): Nie można odczytać liczby obiektów!";
    else if (!in.Next(line) || !MatchUnsigned(line, "ANIMATION", animation))
        error = " ): Nie można odczytać animacji!";
    else if ((animated = animation != 0), !in.Next(line) || line != "END HEADER")
        error = " ): Brak końca nagłówka!";
    if (!error) return true;
    LogError(cp1250(error));
    LogError(CP(" ): Błąd w nagłówku!"));
    return false;
}

bool GLModel::ReadAnimHeader(GlmLineReader& in) {
    std::string_view line;
    if (!in.Next(line) || line != "ANIMHEADER") {
        LogError(CP(" ): Brak nagłówka animacji!"));
        return false;
    }
    const char* error = nullptr;
    if (!in.Next(line) || !MatchUnsigned(line, "FRAMECOUNT", frameCount))
        error = " ): Nie można odczytać liczby klatek animacji!";
    else if (!in.Next(line) || line != "END ANIMHEADER")
        error = " ): Brak końca nagłówka animacji!";
    if (!error) return true;
    LogError(cp1250(error));
    LogError(CP(" ): Błąd w nagłówku animacji!"));
    return false;
}

bool GLModel::ReadTextureList(GlmLineReader& in) {
    std::string_view line;
    if (!in.Next(line) || line != "TEXLIST") {
        LogError(CP(" ): Brak listy tekstur!"));
        return false;
    }
    textures.clear();
    for (uint32_t i = 0; i < textureCount; ++i) {
        // End of file where a name is due: the list was cut off.
        if (!in.Next(line)) {
            LogError(CP(" ): Brak końca listy tekstur!"));
            return false;
        }
        const std::string name(line);
        ioTexture* texture = gTexManager.Get(name);
        textures.push_back(texture);
        if (!texture) LogError(CP(" ): Błąd przy ładowaniu tekstury!"));
        if (name == "END TEXLIST") {
            LogError(CP(" ): Przedwczesny koniec listy tekstur!"));
            return true;
        }
    }
    if (!in.Next(line) || line != "END TEXLIST") {
        LogError(CP(" ): Brak końca listy tekstur!"));
        return false;
    }
    return true;
}

bool GLModel::CompileSections(GlmLineReader& in, bool frames) {
    const uint32_t count = frames ? frameCount : modelCount;
    const std::string_view keyword = frames ? "FRAME" : "MODEL";
    const char* endLine = frames ? "END FRAME" : "END MODEL";
    const uint32_t reserved = ListsToReserve(count, in.Remaining());
    const GLuint base = reserved == 0 ? 0 : glGenLists(GLsizei(reserved));
    if (base == 0) {
        LogError(CP(" ): Błąd pamięci!"));
        return false;
    }
    (frames ? frameBase : modelBase) = base;
    if (!frames) modelListsReserved = reserved;
    // Until the sections are all read, the count names the lists we own, so
    // that Free after a failure deletes those and no others.
    uint32_t& ownedCount = frames ? frameCount : modelCount;
    quadric = gluNewQuadric();
    if (!quadric) {
        LogError(CP(" ): Błąd pamięci!"));
        ownedCount = reserved;
        return false;
    }
    gluQuadricTexture(quadric, GL_TRUE);
    bool ok = true;
    std::string_view line;
    for (uint32_t i = 0; ok && i < count; ++i) {
        int32_t index = -1;
        if (!in.Next(line) || !MatchSigned(line, keyword, index) || index < 0 || uint32_t(index) != i) {
            LogError(frames ? CP(" ): Błąd, zła kolejność klatek!") : CP(" ): Błąd, zła kolejność modeli!"));
            ok = false;
            break;
        }
        // Only a file that grew while being read gets here.
        if (i >= reserved) {
            LogError(CP(" ): Błąd pamięci!"));
            ok = false;
            break;
        }
        glNewList(base + i, GL_COMPILE);
        compilingModel = frames ? -1 : int64_t(i);
        compilingList = true;
        callRule.StartList(frames ? -1 : int64_t(i));
        primitiveOpen = false;
        ok = CompileBody(in, endLine);
        compilingModel = -1;
        compilingList = false;
        // A body that leaves a glBegin open (cut short, or simply missing
        // its glEnd) is closed here: Mesa reads past its buffers when a
        // list ends inside a primitive.
        if (primitiveOpen) ClosePrimitive();
        glEndList();
        // End of file inside a body: the section, and so the file, has no end.
        if (!ok) LogError(CP(" ): Brak końca pliku!"));
    }
    gluDeleteQuadric(quadric);
    quadric = nullptr;
    if (!ok) ownedCount = reserved;
    if (ok && !frames && !CallsAreBounded()) {
        LogError(CP(" ): Błędny parametr polecenia: glCallList"));
        ok = false;
    }
    return ok;
}

// The compiled calls cannot be taken back out of the lists, so a model
// whose parts would expand without bound is refused as a whole.
bool GLModel::CallsAreBounded() { return SectionCallsAreBounded(sectionCalls); }

namespace {

// The first of the calls section `s` makes, in `calls` sorted by caller.
std::vector<std::pair<uint32_t, uint32_t>>::const_iterator FirstCallOf(
    const std::vector<std::pair<uint32_t, uint32_t>>& calls, uint32_t s) {
    return std::lower_bound(calls.begin(), calls.end(), s,
                            [](const std::pair<uint32_t, uint32_t>& call, uint32_t caller) { return call.first < caller; });
}

}  // namespace

void PrimitiveCallRule::StartList(int64_t listSection) {
    section = listSection;
    trees.clear();
    vertexOnly.clear();
    hasPrimitiveCall = false;
    deepestCallee = 0;
}

bool PrimitiveCallRule::Allow(const std::vector<std::pair<uint32_t, uint32_t>>& calls, uint32_t callee,
                              bool primitiveOpen) {
    if (primitiveOpen && int64_t(callee) == section) return false;
    // While this list compiles, only its own calls are added, and Mesa does
    // not follow them: the tree under a callee stays what it was.
    auto [it, fresh] = trees.try_emplace(callee);
    if (fresh) it->second = CalledTree(calls, callee, section, kMaxCallDepth);
    const CallTree t = it->second;
    if (t.lists > kMaxTreeLists || t.height > kMaxCallDepth) return false;
    if (primitiveOpen && !OnlyVertices(calls, callee)) return false;
    if (primitiveOpen || hasPrimitiveCall) {
        if (t.height > kMaxPrimitiveCallDepth) return false;
        if (!hasPrimitiveCall && deepestCallee > kMaxPrimitiveCallDepth) return false;
    }
    // Mesa may walk the tree as the list ends, and inside a primitive
    // walks it as it compiles the call too.
    const uint64_t walk = t.lists * (primitiveOpen ? 2 : 1);
    if (walk > kMaxModelWalk - walked) return false;
    walked += walk;
    if (primitiveOpen) hasPrimitiveCall = true;
    deepestCallee = std::max(deepestCallee, t.height);
    return true;
}

bool PrimitiveCallRule::Allow(const GlmCommand& c, bool primitiveOpen) {
    const bool shape =
        c.op == GlmOp::Sphere || c.op == GlmOp::Cylinder || c.op == GlmOp::Disk || c.op == GlmOp::PartialDisk;
    if (shape && primitiveOpen) return false;
    if ((shape || c.op == GlmOp::Begin) && section >= 0) drawing.insert(uint32_t(section));
    return true;
}

bool PrimitiveCallRule::OnlyVertices(const std::vector<std::pair<uint32_t, uint32_t>>& calls, uint32_t callee) {
    // While this list compiles, only it is marked or given calls, and it
    // is never counted as compiled here: the answer stays.
    auto [it, fresh] = vertexOnly.try_emplace(callee);
    if (!fresh) return it->second;
    // A frame's calls come after every MODEL section is compiled.
    const uint64_t compiledBelow = section >= 0 ? uint64_t(section) : UINT64_MAX;
    std::unordered_set<uint32_t> seen;
    std::vector<uint32_t> todo{callee};
    while (!todo.empty()) {
        const uint32_t s = todo.back();
        todo.pop_back();
        if (!seen.insert(s).second) continue;
        if (s >= compiledBelow || drawing.count(s)) return it->second = false;
        for (auto e = FirstCallOf(calls, s); e != calls.end() && e->first == s; ++e) todo.push_back(e->second);
    }
    return it->second = true;
}

CallTree CalledTree(const std::vector<std::pair<uint32_t, uint32_t>>& calls, uint32_t section, int64_t compiling,
                    uint32_t maxDepth) {
    // Each section's tree, saturated just above the limits. A section
    // already walked is met again on other paths, maybe deeper ones, so its
    // height is kept with its size; a cycle counts as too big in both.
    const CallTree tooBig{kMaxTreeLists + 1, maxDepth + 1};
    std::unordered_map<uint32_t, CallTree> trees;
    std::unordered_set<uint32_t> onPath;
    auto tree = [&](auto& self, uint32_t s) -> CallTree {
        if (int64_t(s) == compiling) return CallTree{1, 1};
        if (auto it = trees.find(s); it != trees.end()) return it->second;
        if (onPath.size() == maxDepth || onPath.count(s)) return tooBig;
        onPath.insert(s);
        CallTree t{1, 1};
        for (auto e = FirstCallOf(calls, s);
             e != calls.end() && e->first == s && t.lists <= kMaxTreeLists && t.height <= maxDepth; ++e) {
            const CallTree below = self(self, e->second);
            t.lists += below.lists;
            t.height = std::max(t.height, below.height + 1);
        }
        onPath.erase(s);
        return trees[s] = CallTree{std::min(t.lists, kMaxTreeLists + 1), std::min(t.height, maxDepth + 1)};
    };
    return tree(tree, section);
}

// GL runs nested display lists to a depth of 64, so sections that call
// themselves twice, or a chain of sections that each call the next twice,
// would make one draw run 2^64 lists. A part may expand to at most this
// many list runs.
bool SectionCallsAreBounded(std::vector<std::pair<uint32_t, uint32_t>> sectionCalls) {
    constexpr int kListNesting = 64;
    constexpr uint64_t kMaxListRuns = 1 << 16;
    if (sectionCalls.empty()) return true;
    std::sort(sectionCalls.begin(), sectionCalls.end());
    std::unordered_map<uint64_t, uint64_t> memo;
    // Lists run when `section` is called at nesting depth `depth`, saturated
    // just above the limit.
    auto runs = [&](auto& self, uint32_t section, int depth) -> uint64_t {
        if (depth == kListNesting) return 0;
        const uint64_t key = uint64_t(section) << 7 | unsigned(depth);
        if (auto it = memo.find(key); it != memo.end()) return it->second;
        uint64_t total = 1;
        auto e = std::lower_bound(sectionCalls.begin(), sectionCalls.end(), std::pair<uint32_t, uint32_t>(section, 0));
        for (; e != sectionCalls.end() && e->first == section && total <= kMaxListRuns; ++e)
            total += self(self, e->second, depth + 1);
        return memo[key] = std::min(total, kMaxListRuns + 1);
    };
    for (const auto& call : sectionCalls)
        if (runs(runs, call.first, 0) > kMaxListRuns) return false;
    return true;
}

bool GLModel::CompileBody(GlmLineReader& in, const char* endLine) {
    std::string_view line;
    while (in.Next(line)) {
        if (line == endLine) return true;
        ExecuteLine(line);
    }
    return false;
}

void GLModel::Execute(const std::string& line) { ExecuteLine(line); }

void GLModel::ExecuteLine(std::string_view line) {
    GlmCommand c;
    std::vector<std::string> errors;
    const bool perform = ParseGlmCommand(line, c, errors);
    for (const std::string& e : errors) LogError(e);
    if (perform) Perform(c);
}

namespace {

bool IsVertexValue(GlmOp op) {
    return op == GlmOp::Color3 || op == GlmOp::Color4 || op == GlmOp::Normal3 || op == GlmOp::TexCoord2;
}

// Of `vertices` given to a primitive of `mode`, how many to keep. Mesa's
// list compiler breaks (frees a pointer it never allocated, or reads past
// its vertex store) on a GL_QUADS or GL_QUAD_STRIP cut short (one vertex, or
// two with a value between) that is the last primitive of a list with a
// primitive before it; vertices that make no whole quad draw nothing.
size_t VerticesDrawn(int32_t mode, size_t vertices) {
    if (mode == GL_QUADS) return vertices & ~size_t(3);
    if (mode == GL_QUAD_STRIP) return vertices < 4 ? 0 : vertices & ~size_t(1);
    return vertices;
}

}  // namespace

void GLModel::SendVertexCommand(const GlmCommand& c) {
    const double* f = c.f;
    switch (c.op) {
    case GlmOp::Color3: glColor3f(float(f[0]), float(f[1]), float(f[2])); return;
    case GlmOp::Color4: glColor4f(float(f[0]), float(f[1]), float(f[2]), float(f[3])); return;
    case GlmOp::Normal3: glNormal3f(float(f[0]), float(f[1]), float(f[2])); return;
    case GlmOp::TexCoord2: glTexCoord2f(float(f[0]), float(f[1])); return;
    case GlmOp::Vertex3: glVertex3f(float(f[0]), float(f[1]), float(f[2])); return;
    case GlmOp::CallList: glCallList(modelBase + GLuint(c.n[0])); return;
    default: return;
    }
}

// In a list a primitive is held to its glEnd and given only the vertices
// GL would draw of it. The same compiler also reads past its store on a
// colour, normal or texture coordinate after the last vertex of a primitive
// cut short, so what follows the last vertex (or call) kept comes after the
// glEnd: such values only set the current state, which GL ends in all the
// same. A primitive with a call inside is given whole, as the loader does
// not count the call's vertices.
void GLModel::ClosePrimitive() {
    size_t vertices = 0;
    bool call = false;
    for (const GlmCommand& c : heldPrimitive) {
        vertices += c.op == GlmOp::Vertex3;
        call = call || c.op == GlmOp::CallList;
    }
    const size_t keep = call ? vertices : VerticesDrawn(heldMode, vertices);
    size_t end = 0, given = 0;  // end: just past the last vertex or call kept
    for (size_t i = 0; i < heldPrimitive.size(); ++i) {
        const GlmOp op = heldPrimitive[i].op;
        if (op == GlmOp::CallList || (op == GlmOp::Vertex3 && given++ < keep)) end = i + 1;
    }
    for (size_t i = 0; i < end; ++i) SendVertexCommand(heldPrimitive[i]);
    glEnd();
    for (size_t i = end; i < heldPrimitive.size(); ++i)
        if (IsVertexValue(heldPrimitive[i].op)) SendVertexCommand(heldPrimitive[i]);
    heldPrimitive.clear();
    holdingPrimitive = false;
    primitiveOpen = false;
}

void GLModel::Perform(const GlmCommand& c) {
    const double* f = c.f;
    const int32_t* n = c.n;
    auto badParameter = [&] { LogError(CP(" ): Błędny parametr polecenia: ") + std::string(c.name)); };
    if (compilingList && !callRule.Allow(c, primitiveOpen)) return badParameter();
    if (holdingPrimitive && (IsVertexValue(c.op) || c.op == GlmOp::Vertex3)) return heldPrimitive.push_back(c);
    switch (c.op) {
    case GlmOp::BindTexture:
        if (n[0] < 0 || uint32_t(n[0]) >= textureCount) return badParameter();
        if (ioTexture* t = TextureAt(uint32_t(n[0]))) t->Bind(unsigned(gSettings.texDetail));
        return;
    case GlmOp::CallList:
        // The lists reserved are never more than the count.
        if (n[0] < 0 || uint32_t(n[0]) >= modelListsReserved) return badParameter();
        if (compilingList && !callRule.Allow(sectionCalls, uint32_t(n[0]), primitiveOpen)) return badParameter();
        if (compilingModel >= 0) sectionCalls.emplace_back(uint32_t(compilingModel), uint32_t(n[0]));
        if (holdingPrimitive) return heldPrimitive.push_back(c);
        glCallList(modelBase + GLuint(n[0]));
        return;
    case GlmOp::Rotate: glRotatef(float(f[0]), float(f[1]), float(f[2]), float(f[3])); return;
    case GlmOp::Translate: glTranslatef(float(f[0]), float(f[1]), float(f[2])); return;
    case GlmOp::Scale: glScalef(float(f[0]), float(f[1]), float(f[2])); return;
    case GlmOp::Begin:
        glBegin(GLenum(n[0]));
        // Inside a primitive a glBegin is GL's error and changes nothing.
        if (!primitiveOpen) {
            holdingPrimitive = compilingList;
            heldMode = n[0];
        }
        primitiveOpen = true;
        return;
    case GlmOp::Enable: glEnable(GLenum(n[0])); return;
    case GlmOp::Disable: glDisable(GLenum(n[0])); return;
    case GlmOp::End:
        ClosePrimitive();
        return;
    case GlmOp::PushMatrix: glPushMatrix(); return;
    case GlmOp::PopMatrix: glPopMatrix(); return;
    case GlmOp::Color3:
    case GlmOp::Color4:
    case GlmOp::Normal3:
    case GlmOp::TexCoord2:
    case GlmOp::Vertex3: SendVertexCommand(c); return;
    case GlmOp::BlendFunc: glBlendFunc(GLenum(n[0]), GLenum(n[1])); return;
    case GlmOp::FrontFace: glFrontFace(GLenum(n[0])); return;
    default: break;
    }
    // The quadric exists only while a block of sections is compiled.
    if (!quadric) return;
    switch (c.op) {
    case GlmOp::QuadricDrawStyle: gluQuadricDrawStyle(quadric, GLenum(n[0])); return;
    case GlmOp::QuadricNormals: gluQuadricNormals(quadric, GLenum(n[0])); return;
    case GlmOp::QuadricOrientation: gluQuadricOrientation(quadric, GLenum(n[0])); return;
    case GlmOp::QuadricTexture: gluQuadricTexture(quadric, GLboolean(n[0])); return;
    default: break;
    }
    for (int i = 0; i < 6; ++i)
        if (n[i] > kMaxQuadricDivisions) return badParameter();
    // The two counts are the last two integers: n[1], n[2] of a sphere,
    // n[3], n[4] of a cylinder, n[2], n[3] of a disk.
    const int first = c.op == GlmOp::Sphere ? 1 : c.op == GlmOp::Cylinder ? 3 : 2;
    const uint64_t pieces = uint64_t(std::max(n[first], 0)) * uint64_t(std::max(n[first + 1], 0));
    if (pieces > kMaxQuadricPieces - quadricPieces) return badParameter();
    quadricPieces += pieces;
    switch (c.op) {
    case GlmOp::Sphere: gluSphere(quadric, f[0], n[1], n[2]); return;
    case GlmOp::Cylinder: gluCylinder(quadric, f[0], f[1], f[2], n[3], n[4]); return;
    case GlmOp::Disk: gluDisk(quadric, f[0], f[1], n[2], n[3]); return;
    case GlmOp::PartialDisk: gluPartialDisk(quadric, f[0], f[1], n[2], n[3], f[4], f[5]); return;
    default: return;
    }
}

void GLModel::DrawModel(unsigned part) {
    if (loaded && part < modelCount) glCallList(modelBase + part);
}

void GLModel::Free() {
    textures.clear();
    textures.shrink_to_fit();
    textureCount = 0;
    if (modelBase != 0) {
        glDeleteLists(modelBase, GLsizei(modelCount));
        modelBase = 0;
        modelCount = 0;
    }
    modelListsReserved = 0;
    if (frameBase != 0) {
        glDeleteLists(frameBase, GLsizei(frameCount));
        frameBase = 0;
        frameCount = 0;
    }
    loaded = false;
}
