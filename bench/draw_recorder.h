// Takes the draw items of one engine frame, to be issued again by a minimal
// program with nothing of the engine in between.
//
// The few GL entry points that draw (glCallList, glCallLists, glClear and
// immediate mode) are defined here in the bench executable, so the engine's
// calls and GLU's come here first and go on to the GL library (found with
// RTLD_NEXT). Only while a frame is being taken do they note anything: the
// call, its vertices, and the GL state it is drawn with, read back with
// glGet (matrices, viewport, bound texture, switches, blend, depth, colour).
// Otherwise a wrapper costs a test and an indirect call, which the engine's
// frame pays and the replay does not (it calls the GL library directly):
// the engine's figure is, if anything, a little too slow.
//
// Include it in one bench source only: it defines the GL functions.
#pragma once

#include <GL/gl.h>
#include <dlfcn.h>

#include <array>
#include <cstdint>
#include <vector>

namespace draw_recorder {

// The GL switches the engine turns on and off.
inline constexpr GLenum kSwitches[] = {GL_TEXTURE_2D, GL_BLEND,        GL_DEPTH_TEST, GL_ALPHA_TEST,
                                       GL_CULL_FACE,  GL_FOG,          GL_LIGHTING,   GL_LIGHT0,
                                       GL_LIGHT1,     GL_COLOR_MATERIAL, GL_CLIP_PLANE0, GL_CLIP_PLANE1};

struct GlState {
    std::array<GLfloat, 16> projection{}, modelview{};
    std::array<GLfloat, 4> colour{};
    std::array<GLint, 4> viewport{};
    std::array<GLint, 2> polygonMode{};
    GLint texture = 0, blendSrc = 0, blendDst = 0, depthFunc = 0, listBase = 0, frontFace = 0, matrixMode = 0;
    GLboolean depthMask = GL_TRUE;
    GLfloat lineWidth = 1;
    uint32_t switches = 0;
};

inline GlState Capture() {
    GlState s;
    glGetFloatv(GL_PROJECTION_MATRIX, s.projection.data());
    glGetFloatv(GL_MODELVIEW_MATRIX, s.modelview.data());
    glGetFloatv(GL_CURRENT_COLOR, s.colour.data());
    glGetIntegerv(GL_VIEWPORT, s.viewport.data());
    glGetIntegerv(GL_POLYGON_MODE, s.polygonMode.data());
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &s.texture);
    glGetIntegerv(GL_BLEND_SRC, &s.blendSrc);
    glGetIntegerv(GL_BLEND_DST, &s.blendDst);
    glGetIntegerv(GL_DEPTH_FUNC, &s.depthFunc);
    glGetIntegerv(GL_LIST_BASE, &s.listBase);
    glGetIntegerv(GL_FRONT_FACE, &s.frontFace);
    glGetIntegerv(GL_MATRIX_MODE, &s.matrixMode);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &s.depthMask);
    glGetFloatv(GL_LINE_WIDTH, &s.lineWidth);
    for (size_t i = 0; i < std::size(kSwitches); ++i)
        if (glIsEnabled(kSwitches[i])) s.switches |= 1u << i;
    return s;
}

// One call made between glBegin and glEnd.
struct Op {
    enum Kind : uint8_t { kVertex2, kVertex3, kTexCoord, kNormal, kColour3, kColour4 } kind;
    GLfloat v[4];
};

struct Item {
    enum Kind : uint8_t { kList, kLists, kImmediate, kClear } kind;
    explicit Item(Kind k) : kind(k) {}
    GLuint list = 0;                 // kList
    std::vector<GLubyte> names;      // kLists (the engine's font calls them by bytes)
    GLbitfield clearMask = 0;        // kClear
    GLenum primitive = 0;            // kImmediate
    std::vector<Op> ops;             // kImmediate
    GlState before, after;
};

// The GL library's own entry points, for the replay and the wrappers.
struct RealGl {
    template <class F>
    static F Find(const char* name) {
        return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
    }
    void (*Begin)(GLenum) = Find<void (*)(GLenum)>("glBegin");
    void (*End)() = Find<void (*)()>("glEnd");
    void (*Vertex2f)(GLfloat, GLfloat) = Find<void (*)(GLfloat, GLfloat)>("glVertex2f");
    void (*Vertex2i)(GLint, GLint) = Find<void (*)(GLint, GLint)>("glVertex2i");
    void (*Vertex3f)(GLfloat, GLfloat, GLfloat) = Find<void (*)(GLfloat, GLfloat, GLfloat)>("glVertex3f");
    void (*Vertex3fv)(const GLfloat*) = Find<void (*)(const GLfloat*)>("glVertex3fv");
    void (*TexCoord2f)(GLfloat, GLfloat) = Find<void (*)(GLfloat, GLfloat)>("glTexCoord2f");
    void (*TexCoord2fv)(const GLfloat*) = Find<void (*)(const GLfloat*)>("glTexCoord2fv");
    void (*Normal3f)(GLfloat, GLfloat, GLfloat) = Find<void (*)(GLfloat, GLfloat, GLfloat)>("glNormal3f");
    void (*Normal3fv)(const GLfloat*) = Find<void (*)(const GLfloat*)>("glNormal3fv");
    void (*Color3f)(GLfloat, GLfloat, GLfloat) = Find<void (*)(GLfloat, GLfloat, GLfloat)>("glColor3f");
    void (*Color4f)(GLfloat, GLfloat, GLfloat, GLfloat) =
        Find<void (*)(GLfloat, GLfloat, GLfloat, GLfloat)>("glColor4f");
    void (*CallList)(GLuint) = Find<void (*)(GLuint)>("glCallList");
    void (*CallLists)(GLsizei, GLenum, const GLvoid*) = Find<void (*)(GLsizei, GLenum, const GLvoid*)>("glCallLists");
    void (*Clear)(GLbitfield) = Find<void (*)(GLbitfield)>("glClear");
};

inline RealGl& Real() {
    static RealGl real;
    return real;
}

// What a frame being taken has noted so far.
struct Recording {
    bool on = false;
    bool unknownCall = false;  // a call the replay cannot repeat (glCallLists of other than bytes)
    GlState start;
    std::vector<Item> items;
    Item* open = nullptr;  // the immediate-mode batch between glBegin and glEnd
};

inline Recording& Rec() {
    static Recording rec;
    return rec;
}

inline void Start() {
    Rec() = Recording{};
    Rec().start = Capture();
    Rec().on = true;
}

inline std::vector<Item> Stop(bool& complete) {
    Rec().on = false;
    complete = !Rec().unknownCall && Rec().open == nullptr;
    return std::move(Rec().items);
}

inline void NoteOp(Op::Kind kind, GLfloat a, GLfloat b = 0, GLfloat c = 0, GLfloat d = 0) {
    if (Rec().open) Rec().open->ops.push_back(Op{kind, {a, b, c, d}});
}

// A call outside glBegin/glEnd: the state before and after it.
template <class Call>
void NoteCall(Item item, Call call) {
    if (!Rec().on) return call();
    item.before = Capture();
    call();
    item.after = Capture();
    Rec().items.push_back(std::move(item));
}

// Sets what differs between the state the GL is in (have) and the one an
// item was drawn with (want): the replay's only state calls.
inline void Apply(const GlState& want, const GlState& have) {
    if (want.projection != have.projection || want.modelview != have.modelview ||
        want.matrixMode != have.matrixMode) {
        glMatrixMode(GL_PROJECTION);
        glLoadMatrixf(want.projection.data());
        glMatrixMode(GL_MODELVIEW);
        glLoadMatrixf(want.modelview.data());
        if (want.matrixMode != GL_MODELVIEW) glMatrixMode(GLenum(want.matrixMode));
    }
    if (want.colour != have.colour) Real().Color4f(want.colour[0], want.colour[1], want.colour[2], want.colour[3]);
    if (want.viewport != have.viewport) glViewport(want.viewport[0], want.viewport[1], want.viewport[2], want.viewport[3]);
    if (want.polygonMode != have.polygonMode) {
        glPolygonMode(GL_FRONT, GLenum(want.polygonMode[0]));
        glPolygonMode(GL_BACK, GLenum(want.polygonMode[1]));
    }
    if (want.texture != have.texture) glBindTexture(GL_TEXTURE_2D, GLuint(want.texture));
    if (want.blendSrc != have.blendSrc || want.blendDst != have.blendDst)
        glBlendFunc(GLenum(want.blendSrc), GLenum(want.blendDst));
    if (want.depthFunc != have.depthFunc) glDepthFunc(GLenum(want.depthFunc));
    if (want.listBase != have.listBase) glListBase(GLuint(want.listBase));
    if (want.frontFace != have.frontFace) glFrontFace(GLenum(want.frontFace));
    if (want.depthMask != have.depthMask) glDepthMask(want.depthMask);
    if (want.lineWidth != have.lineWidth) glLineWidth(want.lineWidth);
    for (size_t i = 0; i < std::size(kSwitches); ++i) {
        const uint32_t bit = 1u << i;
        if ((want.switches & bit) == (have.switches & bit)) continue;
        if (want.switches & bit)
            glEnable(kSwitches[i]);
        else
            glDisable(kSwitches[i]);
    }
}

inline void Issue(const Item& item) {
    const RealGl& gl = Real();
    switch (item.kind) {
        case Item::kList:
            gl.CallList(item.list);
            break;
        case Item::kLists:
            gl.CallLists(GLsizei(item.names.size()), GL_UNSIGNED_BYTE, item.names.data());
            break;
        case Item::kClear:
            gl.Clear(item.clearMask);
            break;
        case Item::kImmediate:
            gl.Begin(item.primitive);
            for (const Op& op : item.ops) {
                switch (op.kind) {
                    case Op::kVertex2: gl.Vertex2f(op.v[0], op.v[1]); break;
                    case Op::kVertex3: gl.Vertex3f(op.v[0], op.v[1], op.v[2]); break;
                    case Op::kTexCoord: gl.TexCoord2f(op.v[0], op.v[1]); break;
                    case Op::kNormal: gl.Normal3f(op.v[0], op.v[1], op.v[2]); break;
                    case Op::kColour3: gl.Color3f(op.v[0], op.v[1], op.v[2]); break;
                    case Op::kColour4: gl.Color4f(op.v[0], op.v[1], op.v[2], op.v[3]); break;
                }
            }
            gl.End();
            break;
    }
}

// Draws the items of a taken frame, starting from and returning to the
// state the frame started in, as the engine's frame does.
inline void Replay(const std::vector<Item>& items, const GlState& start) {
    const GlState* have = &start;
    for (const Item& item : items) {
        Apply(item.before, *have);
        Issue(item);
        have = &item.after;
    }
    Apply(start, *have);
}

}  // namespace draw_recorder

// The wrappers. Between glBegin and glEnd no glGet is allowed, so a batch
// notes its state at glBegin and after glEnd.
void glBegin(GLenum mode) {
    using namespace draw_recorder;
    if (Rec().on) {
        Item item(Item::kImmediate);
        item.primitive = mode;
        item.before = Capture();
        Rec().items.push_back(std::move(item));
        Rec().open = &Rec().items.back();
    }
    Real().Begin(mode);
}
void glEnd() {
    using namespace draw_recorder;
    Real().End();
    if (Rec().open) {
        Rec().open->after = Capture();
        Rec().open = nullptr;
    }
}
void glVertex2f(GLfloat x, GLfloat y) {
    draw_recorder::NoteOp(draw_recorder::Op::kVertex2, x, y);
    draw_recorder::Real().Vertex2f(x, y);
}
void glVertex2i(GLint x, GLint y) {
    draw_recorder::NoteOp(draw_recorder::Op::kVertex2, GLfloat(x), GLfloat(y));
    draw_recorder::Real().Vertex2i(x, y);
}
void glVertex3f(GLfloat x, GLfloat y, GLfloat z) {
    draw_recorder::NoteOp(draw_recorder::Op::kVertex3, x, y, z);
    draw_recorder::Real().Vertex3f(x, y, z);
}
void glVertex3fv(const GLfloat* v) {
    draw_recorder::NoteOp(draw_recorder::Op::kVertex3, v[0], v[1], v[2]);
    draw_recorder::Real().Vertex3fv(v);
}
void glTexCoord2f(GLfloat s, GLfloat t) {
    draw_recorder::NoteOp(draw_recorder::Op::kTexCoord, s, t);
    draw_recorder::Real().TexCoord2f(s, t);
}
void glTexCoord2fv(const GLfloat* v) {
    draw_recorder::NoteOp(draw_recorder::Op::kTexCoord, v[0], v[1]);
    draw_recorder::Real().TexCoord2fv(v);
}
void glNormal3f(GLfloat x, GLfloat y, GLfloat z) {
    draw_recorder::NoteOp(draw_recorder::Op::kNormal, x, y, z);
    draw_recorder::Real().Normal3f(x, y, z);
}
void glNormal3fv(const GLfloat* v) {
    draw_recorder::NoteOp(draw_recorder::Op::kNormal, v[0], v[1], v[2]);
    draw_recorder::Real().Normal3fv(v);
}
void glColor3f(GLfloat r, GLfloat g, GLfloat b) {
    draw_recorder::NoteOp(draw_recorder::Op::kColour3, r, g, b);
    draw_recorder::Real().Color3f(r, g, b);
}
void glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a) {
    draw_recorder::NoteOp(draw_recorder::Op::kColour4, r, g, b, a);
    draw_recorder::Real().Color4f(r, g, b, a);
}
void glCallList(GLuint list) {
    using namespace draw_recorder;
    Item item(Item::kList);
    item.list = list;
    NoteCall(std::move(item), [list] { Real().CallList(list); });
}
void glCallLists(GLsizei n, GLenum type, const GLvoid* lists) {
    using namespace draw_recorder;
    Item item(Item::kLists);
    if (Rec().on) {
        if (type == GL_UNSIGNED_BYTE && n > 0)
            item.names.assign(static_cast<const GLubyte*>(lists), static_cast<const GLubyte*>(lists) + n);
        else
            Rec().unknownCall = true;
    }
    NoteCall(std::move(item), [n, type, lists] { Real().CallLists(n, type, lists); });
}
void glClear(GLbitfield mask) {
    using namespace draw_recorder;
    Item item(Item::kClear);
    item.clearMask = mask;
    NoteCall(std::move(item), [mask] { Real().Clear(mask); });
}
