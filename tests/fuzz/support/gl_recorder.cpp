// The GL and GLU entry points of the recording stand-in. Defined in the
// executable, they take the place of the system libraries' for every call
// the engine makes; calls not defined here still go to libGL, which with
// no current context does nothing.
#include "fuzz/support/gl_recorder.h"

#include "fuzz/support/glu_reads.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#define REC_CHECK(cond)                                                                           \
    do {                                                                                          \
        if (!(cond)) {                                                                            \
            std::fprintf(stderr, "%s:%d: GL misuse: %s\n", __FILE__, __LINE__, #cond);           \
            std::abort();                                                                         \
        }                                                                                         \
    } while (0)

struct GLUquadric {
    int magic = 0x9a7d;
};

namespace glrec {

namespace {

// Never destroyed: models and textures held in statics free their names
// at exit, after this file's statics would be gone.
State& gState = *new State;

// The largest texture side of the driver the stand-in plays (llvmpipe's).
constexpr long kMaxTextureSize = 16384;

// Reads the whole buffer the way GL does and keeps it, rows packed.
TextureImage ReadImage(int width, int height, GLenum format, const void* data, bool keep) {
    TextureImage image;
    const size_t bytes = glureads::ImageBytes(width, height, format, gState.unpackAlignment);
    if (bytes == 0) return image;
    // The game's images are RGB or RGBA; the exit's glow is one channel.
    REC_CHECK(data != nullptr && (format == GL_RGB || format == GL_RGBA || format == GL_LUMINANCE));
    const uint8_t* p = static_cast<const uint8_t*>(data);
    // Touching the last byte and one per row would do for the sanitizer;
    // copying it all is what GL does and lets the target compare pixels.
    const size_t pixel = format == GL_RGBA ? 4 : format == GL_RGB ? 3 : 1, row = size_t(width) * pixel;
    const size_t a = size_t(std::max(gState.unpackAlignment, 1));
    const size_t stride = (row + a - 1) / a * a;
    volatile uint8_t sink = p[bytes - 1];
    (void)sink;
    if (!keep) return image;
    image.width = width;
    image.height = height;
    image.format = format;
    image.pixels.resize(row * size_t(height));
    for (int y = 0; y < height; ++y) std::memcpy(&image.pixels[size_t(y) * row], p + size_t(y) * stride, row);
    return image;
}

void Run(uint32_t name, int depth, uint64_t& runs, uint64_t budget) {
    // Mesa's MAX_LIST_NESTING: a call 64 levels down does nothing.
    if (depth >= 64 || runs > budget || !IsLiveList(name)) return;
    ++runs;
    auto it = gState.listCalls.find(name);
    if (it == gState.listCalls.end()) return;
    for (uint32_t callee : it->second) {
        Run(callee, depth + 1, runs, budget);
        if (runs > budget) return;
    }
}

}  // namespace

namespace {

// Mesa's walk under a call visits every list of the tree, again each time a
// list is reached by another path, and gives up on none. The stand-in's
// verdict is that walk's own: it ends (no cycle) within 1024 levels and 2^17
// visits. Each list's subtree is measured once, as the fuzzer soon builds
// trees whose plain walk took it most of its time.
constexpr uint64_t kWalkVisits = uint64_t(1) << 17;
constexpr int kWalkLevels = 1024;

struct Subtree {
    uint64_t visits = 0;  // capped one past kWalkVisits
    int height = 0;
    bool measured = false;  // false while the list is still on the path
};

bool Measure(uint32_t name, int depth, std::map<uint32_t, Subtree>& measures, Subtree& out) {
    if (depth >= kWalkLevels) return false;
    auto calls = gState.listCalls.find(name);
    // Mesa still sees the old contents of the list being compiled, which
    // the stand-in does not keep: counted as empty, as the loader does.
    if (calls == gState.listCalls.end() || name == gState.compiling) {
        out = {1, 0, true};
        return true;
    }
    auto [it, fresh] = measures.try_emplace(name);
    if (!fresh) {
        out = it->second;
        return out.measured;  // reached again while on the path: a cycle
    }
    Subtree tree{1, 0, false};
    for (uint32_t callee : calls->second) {
        Subtree sub;
        if (!Measure(callee, depth + 1, measures, sub)) return false;
        tree.visits = std::min(tree.visits + sub.visits, kWalkVisits + 1);
        tree.height = std::max(tree.height, sub.height + 1);
    }
    tree.measured = true;
    it->second = tree;
    out = tree;
    return true;
}

}  // namespace

bool WalkLikeMesa(const std::vector<uint32_t>& roots) {
    std::map<uint32_t, Subtree> measures;
    for (uint32_t root : roots) {
        Subtree tree;
        if (!Measure(root, 0, measures, tree) || tree.visits > kWalkVisits || tree.height >= kWalkLevels)
            return false;
    }
    return true;
}

bool TreeHasPrimitive(uint32_t name) {
    std::set<uint32_t> seen;
    std::vector<uint32_t> todo{name};
    while (!todo.empty()) {
        const uint32_t list = todo.back();
        todo.pop_back();
        if (!seen.insert(list).second) continue;
        if (gState.listsWithPrimitive.count(list)) return true;
        auto it = gState.listCalls.find(list);
        if (it != gState.listCalls.end()) todo.insert(todo.end(), it->second.begin(), it->second.end());
    }
    return false;
}

State& Get() { return gState; }

void Reset() { gState = State(); }

bool IsLiveList(uint32_t name) {
    auto it = gState.listRanges.upper_bound(name);
    if (it == gState.listRanges.begin()) return false;
    --it;
    return name >= it->first && name < it->second;
}

uint64_t RunList(uint32_t name, uint64_t budget) {
    uint64_t runs = 0;
    Run(name, 0, runs, budget);
    return runs;
}

}  // namespace glrec

using glrec::gState;

namespace {
void Compiled() {
    if (gState.compiling) ++gState.commandsCompiled;
}
}  // namespace

extern "C" {

GLuint GLAPIENTRY glGenLists(GLsizei range) {
    if (range <= 0) return 0;
    // First fit among the live ranges, as a driver reuses freed names.
    uint64_t candidate = 1;
    for (const auto& [first, end] : gState.listRanges) {
        if (candidate + uint64_t(range) <= first) break;
        candidate = std::max<uint64_t>(candidate, end);
    }
    if (candidate + uint64_t(range) > UINT32_MAX) return 0;
    gState.listRanges[uint32_t(candidate)] = uint32_t(candidate + uint64_t(range));
    return GLuint(candidate);
}

GLboolean GLAPIENTRY glIsList(GLuint list) { return glrec::IsLiveList(list) ? GL_TRUE : GL_FALSE; }

void GLAPIENTRY glDeleteLists(GLuint list, GLsizei range) {
    if (range <= 0) return;
    // Deleting names that are not live would, in a real driver, delete
    // another owner's lists the moment they were made.
    auto it = gState.listRanges.upper_bound(list);
    REC_CHECK(it != gState.listRanges.begin());
    --it;
    const uint32_t first = it->first, end = it->second;
    const uint64_t last = uint64_t(list) + uint64_t(range);
    REC_CHECK(list >= first && last <= end);
    gState.listRanges.erase(it);
    if (first < list) gState.listRanges[first] = list;
    if (last < end) gState.listRanges[uint32_t(last)] = end;
    auto& calls = gState.listCalls;
    calls.erase(calls.lower_bound(list), last > UINT32_MAX ? calls.end() : calls.lower_bound(uint32_t(last)));
    auto& drawing = gState.listsWithPrimitive;
    drawing.erase(drawing.lower_bound(list), last > UINT32_MAX ? drawing.end() : drawing.lower_bound(uint32_t(last)));
}

void GLAPIENTRY glNewList(GLuint list, GLenum mode) {
    REC_CHECK(gState.compiling == 0);
    REC_CHECK(mode == GL_COMPILE);
    REC_CHECK(glrec::IsLiveList(list));
    REC_CHECK(!gState.primitiveOpen);
    gState.compiling = list;
    gState.listCalls[list].clear();
    gState.listsWithPrimitive.erase(list);
}

void GLAPIENTRY glEndList() {
    REC_CHECK(gState.compiling != 0);
    // The loader closes an open primitive first: Mesa's list compiler reads
    // past its vertex store otherwise.
    REC_CHECK(!gState.primitiveOpen);
    // A list Mesa keeps to be replayed has the tree under every one of its
    // calls walked again as it ends: after a call inside glBegin, after a
    // value first given after a primitive's vertex, and on states of its
    // vertex store that no loader can foresee. So every list is walked.
    REC_CHECK(glrec::WalkLikeMesa(gState.listCalls[gState.compiling]));
    gState.compiling = 0;
}

void GLAPIENTRY glCallList(GLuint list) {
    // Mesa compiles a call between glBegin and glEnd by walking the whole
    // tree under the called list, with no depth limit and no memory of what
    // it has seen; the loader must keep that walk short and finite.
    if (gState.compiling && gState.primitiveOpen) {
        REC_CHECK(glrec::WalkLikeMesa({list}));
        // A glBegin reached inside a glBegin is GL's error, and Mesa's
        // replay of such a list can leave GL believing a primitive open.
        REC_CHECK(!glrec::TreeHasPrimitive(list));
    }
    if (gState.compiling) {
        // Mesa's walks look the called list up and crash on a name that
        // holds none; the loader calls only lists it reserved.
        REC_CHECK(glrec::IsLiveList(list));
        Compiled();
        gState.listCalls[gState.compiling].push_back(list);
    }
    if (gState.primitiveOpen) {
        gState.vertexInPrimitive = true;
        gState.valueAfterVertex = false;
        gState.primitiveCall = true;
    }
}

namespace {

void Vertex() {
    Compiled();
    gState.vertexInPrimitive = gState.primitiveOpen;
    gState.valueAfterVertex = false;
    if (gState.primitiveOpen) ++gState.primitiveVertices;
}

void VertexValue() {
    Compiled();
    if (gState.primitiveOpen && gState.vertexInPrimitive) gState.valueAfterVertex = true;
}

}  // namespace

void GLAPIENTRY glBegin(GLenum mode) {
    Compiled();
    if (gState.compiling) gState.listsWithPrimitive.insert(gState.compiling);
    // A glBegin inside a primitive is GL's error and changes nothing.
    if (!gState.primitiveOpen) {
        gState.vertexInPrimitive = gState.valueAfterVertex = false;
        gState.primitiveMode = mode;
        gState.primitiveVertices = 0;
        gState.primitiveCall = false;
    }
    gState.primitiveOpen = true;
}

void GLAPIENTRY glEnd() {
    Compiled();
    // Mesa's list compiler reads past its vertex store on a value after
    // the last vertex of a primitive cut short; the loader gives such
    // values after the glEnd.
    REC_CHECK(!(gState.compiling && gState.primitiveOpen && gState.valueAfterVertex));
    // It breaks too on a quad primitive cut short; the loader gives whole
    // quads only (but for a primitive with a call, whose vertices it cannot
    // count).
    const uint32_t v = gState.primitiveVertices;
    const bool cutShort = gState.primitiveMode == GL_QUADS        ? v % 4 != 0
                          : gState.primitiveMode == GL_QUAD_STRIP ? v % 2 != 0 || v == 2
                                                                  : false;
    REC_CHECK(!(gState.compiling && gState.primitiveOpen && !gState.primitiveCall && cutShort));
    gState.primitiveOpen = false;
}

void GLAPIENTRY glVertex3f(GLfloat, GLfloat, GLfloat) { Vertex(); }
void GLAPIENTRY glNormal3f(GLfloat, GLfloat, GLfloat) { VertexValue(); }
void GLAPIENTRY glTexCoord2f(GLfloat, GLfloat) { VertexValue(); }
void GLAPIENTRY glColor3f(GLfloat, GLfloat, GLfloat) { VertexValue(); }
void GLAPIENTRY glColor4f(GLfloat, GLfloat, GLfloat, GLfloat) { VertexValue(); }
void GLAPIENTRY glRotatef(GLfloat, GLfloat, GLfloat, GLfloat) { Compiled(); }
void GLAPIENTRY glTranslatef(GLfloat, GLfloat, GLfloat) { Compiled(); }
void GLAPIENTRY glScalef(GLfloat, GLfloat, GLfloat) { Compiled(); }
void GLAPIENTRY glEnable(GLenum) { Compiled(); }
void GLAPIENTRY glDisable(GLenum) { Compiled(); }
void GLAPIENTRY glPushMatrix() { Compiled(); }
void GLAPIENTRY glPopMatrix() { Compiled(); }
void GLAPIENTRY glBlendFunc(GLenum, GLenum) { Compiled(); }
void GLAPIENTRY glFrontFace(GLenum) { Compiled(); }

void GLAPIENTRY glBindTexture(GLenum, GLuint texture) {
    Compiled();
    gState.boundTexture = texture;
}

void GLAPIENTRY glTexParameteri(GLenum, GLenum, GLint) { Compiled(); }

void GLAPIENTRY glGenTextures(GLsizei n, GLuint* textures) {
    for (GLsizei i = 0; i < n; ++i) {
        textures[i] = gState.nextTexture++;
        gState.textures[textures[i]];
    }
}

void GLAPIENTRY glDeleteTextures(GLsizei n, const GLuint* textures) {
    for (GLsizei i = 0; i < n; ++i) {
        if (textures[i] == 0) continue;
        REC_CHECK(gState.textures.erase(textures[i]) == 1);
    }
}

GLboolean GLAPIENTRY glIsTexture(GLuint texture) { return gState.textures.count(texture) ? GL_TRUE : GL_FALSE; }

void GLAPIENTRY glGetIntegerv(GLenum pname, GLint* params) {
    *params = pname == GL_UNPACK_ALIGNMENT ? gState.unpackAlignment
              : pname == GL_MAX_TEXTURE_SIZE ? GLint(glrec::kMaxTextureSize)
                                             : 0;
}

void GLAPIENTRY glPixelStorei(GLenum pname, GLint param) {
    if (pname != GL_UNPACK_ALIGNMENT) return;
    REC_CHECK(param == 1 || param == 2 || param == 4 || param == 8);
    gState.unpackAlignment = param;
}

void GLAPIENTRY glTexImage2D(GLenum, GLint level, GLint, GLsizei width, GLsizei height, GLint, GLenum format,
                             GLenum type, const GLvoid* pixels) {
    REC_CHECK(!gState.compiling && type == GL_UNSIGNED_BYTE);
    auto it = gState.textures.find(gState.boundTexture);
    REC_CHECK(it != gState.textures.end());
    glrec::TextureImage image = glrec::ReadImage(width, height, format, pixels, level == 0);
    if (level == 0) it->second = std::move(image);
}

GLint GLAPIENTRY gluBuild2DMipmaps(GLenum, GLint, GLsizei width, GLsizei height, GLenum format, GLenum type,
                                   const void* data) {
    REC_CHECK(!gState.compiling && type == GL_UNSIGNED_BYTE);
    auto it = gState.textures.find(gState.boundTexture);
    REC_CHECK(it != gState.textures.end());
    // GLU's scaler reads a pixel more than GL would.
    glureads::TouchMipmapBytes(width, height, format, data);
    it->second = glrec::ReadImage(width, height, format, data, true);
    return 0;
}

GLUquadric* GLAPIENTRY gluNewQuadric() {
    ++gState.quadrics;
    return new GLUquadric;
}

void GLAPIENTRY gluDeleteQuadric(GLUquadric* q) {
    if (!q) return;
    REC_CHECK(q->magic == 0x9a7d);
    --gState.quadrics;
    delete q;
}

namespace {
void Quadric(GLUquadric* q, GLint a, GLint b) {
    REC_CHECK(q != nullptr && q->magic == 0x9a7d);
    Compiled();
    gState.quadricPieces += uint64_t(std::max(a, 0)) * uint64_t(std::max(b, 0));
}
}  // namespace

void GLAPIENTRY gluQuadricDrawStyle(GLUquadric* q, GLenum) { Quadric(q, 0, 0); }
void GLAPIENTRY gluQuadricNormals(GLUquadric* q, GLenum) { Quadric(q, 0, 0); }
void GLAPIENTRY gluQuadricOrientation(GLUquadric* q, GLenum) { Quadric(q, 0, 0); }
void GLAPIENTRY gluQuadricTexture(GLUquadric* q, GLboolean) { Quadric(q, 0, 0); }
namespace {
// A shape's own glBegin inside an open one is GL's error, on which Mesa
// reads past its vertex store: the loader never draws one there.
void Shape(GLUquadric* q, GLint a, GLint b) {
    REC_CHECK(!gState.primitiveOpen);
    if (gState.compiling) gState.listsWithPrimitive.insert(gState.compiling);
    Quadric(q, a, b);
}
}  // namespace

void GLAPIENTRY gluSphere(GLUquadric* q, GLdouble, GLint slices, GLint stacks) { Shape(q, slices, stacks); }
void GLAPIENTRY gluCylinder(GLUquadric* q, GLdouble, GLdouble, GLdouble, GLint slices, GLint stacks) {
    Shape(q, slices, stacks);
}
void GLAPIENTRY gluDisk(GLUquadric* q, GLdouble, GLdouble, GLint slices, GLint loops) { Shape(q, slices, loops); }
void GLAPIENTRY gluPartialDisk(GLUquadric* q, GLdouble, GLdouble, GLint slices, GLint loops, GLdouble, GLdouble) {
    Shape(q, slices, loops);
}

}  // extern "C"
