#include "res/glm_commands.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <array>
#include <cstring>

#include "base/text.h"
#include "base/number_scanner.h"

namespace {

struct Constant {
    std::string_view name;
    int32_t value;
};

#define KW_CONST(c) Constant{#c, c}
constexpr Constant kCapabilities[] = {KW_CONST(GL_DEPTH_TEST), KW_CONST(GL_BLEND), KW_CONST(GL_TEXTURE_2D),
                                      KW_CONST(GL_NORMALIZE), KW_CONST(GL_CULL_FACE)};
constexpr Constant kPrimitives[] = {KW_CONST(GL_POINTS),         KW_CONST(GL_LINES),        KW_CONST(GL_LINE_STRIP),
                                    KW_CONST(GL_LINE_LOOP),      KW_CONST(GL_TRIANGLES),    KW_CONST(GL_TRIANGLE_STRIP),
                                    KW_CONST(GL_TRIANGLE_FAN),   KW_CONST(GL_QUADS),        KW_CONST(GL_QUAD_STRIP),
                                    KW_CONST(GL_POLYGON)};
constexpr Constant kBlendFactors[] = {KW_CONST(GL_ZERO),          KW_CONST(GL_ONE),
                                      KW_CONST(GL_DST_COLOR),     KW_CONST(GL_ONE_MINUS_DST_COLOR),
                                      KW_CONST(GL_SRC_ALPHA),     KW_CONST(GL_ONE_MINUS_SRC_ALPHA),
                                      KW_CONST(GL_DST_ALPHA),     KW_CONST(GL_ONE_MINUS_DST_ALPHA),
                                      KW_CONST(GL_SRC_ALPHA_SATURATE)};
constexpr Constant kFrontFaces[] = {KW_CONST(GL_CW), KW_CONST(GL_CCW)};
constexpr Constant kDrawStyles[] = {KW_CONST(GLU_FILL), KW_CONST(GLU_LINE), KW_CONST(GLU_SILHOUETTE),
                                    KW_CONST(GLU_POINT)};
constexpr Constant kNormals[] = {KW_CONST(GLU_NONE), KW_CONST(GLU_FLAT), KW_CONST(GLU_SMOOTH)};
constexpr Constant kOrientations[] = {KW_CONST(GLU_OUTSIDE), KW_CONST(GLU_INSIDE)};
constexpr Constant kBooleans[] = {KW_CONST(GL_TRUE), KW_CONST(GL_FALSE)};
#undef KW_CONST

struct ConstantTable {
    const Constant* begin;
    const Constant* end;
};
template <size_t N>
constexpr ConstantTable Table(const Constant (&t)[N]) {
    return {t, t + N};
}

// Parameter kinds: 'f' float, 'i' integer, 'c' constant of the command's table.
struct CommandDef {
    std::string_view name;
    GlmOp op;
    std::string_view kinds;
    ConstantTable constants;
};

constexpr ConstantTable kNone{nullptr, nullptr};

// The most frequent commands of real bodies come first: lookup is linear.
constexpr CommandDef kCommands[] = {
    {"glVertex3", GlmOp::Vertex3, "fff", kNone},
    {"glNormal3", GlmOp::Normal3, "fff", kNone},
    {"glTexCoord2", GlmOp::TexCoord2, "ff", kNone},
    {"glColor3", GlmOp::Color3, "fff", kNone},
    {"glColor4", GlmOp::Color4, "ffff", kNone},
    {"glBegin", GlmOp::Begin, "c", Table(kPrimitives)},
    {"glEnd", GlmOp::End, "", kNone},
    {"glBindTexture", GlmOp::BindTexture, "i", kNone},
    {"glCallList", GlmOp::CallList, "i", kNone},
    {"glRotate", GlmOp::Rotate, "ffff", kNone},
    {"glTranslate", GlmOp::Translate, "fff", kNone},
    {"glScale", GlmOp::Scale, "fff", kNone},
    {"glEnable", GlmOp::Enable, "c", Table(kCapabilities)},
    {"glDisable", GlmOp::Disable, "c", Table(kCapabilities)},
    {"glPushMatrix", GlmOp::PushMatrix, "", kNone},
    {"glPopMatrix", GlmOp::PopMatrix, "", kNone},
    {"glBlendFunc", GlmOp::BlendFunc, "cc", Table(kBlendFactors)},
    {"glFrontFace", GlmOp::FrontFace, "c", Table(kFrontFaces)},
    {"gluQuadricDrawStyle", GlmOp::QuadricDrawStyle, "c", Table(kDrawStyles)},
    {"gluQuadricNormals", GlmOp::QuadricNormals, "c", Table(kNormals)},
    {"gluQuadricOrientation", GlmOp::QuadricOrientation, "c", Table(kOrientations)},
    {"gluQuadricTexture", GlmOp::QuadricTexture, "c", Table(kBooleans)},
    {"gluSphere", GlmOp::Sphere, "fii", kNone},
    {"gluCylinder", GlmOp::Cylinder, "fffii", kNone},
    {"gluDisk", GlmOp::Disk, "ffii", kNone},
    {"gluPartialDisk", GlmOp::PartialDisk, "ffiiff", kNone},
};

const CommandDef* FindCommand(std::string_view name) {
    for (const CommandDef& c : kCommands)
        if (c.name == name) return &c;
    return nullptr;
}

int32_t ToConstant(std::string_view param, ConstantTable table, std::string_view command,
                   std::vector<std::string>& errors) {
    for (const Constant* c = table.begin; c != table.end; ++c)
        if (c->name == param) return c->value;
    errors.push_back(CP(" ): Nieznana stała ( ") + std::string(param) + CP(" ) w poleceniu: ") +
                     std::string(command));
    return ScanInt(param);
}

} // namespace

bool ParseGlmCommand(std::string_view line, GlmCommand& out, std::vector<std::string>& errors) {
    // One pass strips the blanks and notes where the '(' , the commas and
    // the ')' fall in the stripped text. A fixed buffer keeps the common
    // case free of allocation; this loop is most of the cost of a load.
    constexpr size_t npos = std::string_view::npos;
    constexpr size_t kMaxCommas = 6;
    std::array<char, 1024> small;
    std::string large;
    char* stripped = small.data();
    if (line.size() > small.size()) {
        large.resize(line.size());
        stripped = large.data();
    }
    // Plain branches per character: measured faster than a branch-free
    // strip (which stores every character, kept or not, each store waiting
    // on the previous length) followed by a second scan for the separators.
    size_t len = 0, open = npos, close = npos, commaCount = 0;
    size_t commas[kMaxCommas];
    for (char c : line) {
        if (c == ' ' || c == '\t' || c == '\n') continue;
        if (open == npos) {
            if (c == '(') open = len;
        } else if (close == npos) {
            if (c == ')') close = len;
            else if (c == ',' && commaCount++ < kMaxCommas) commas[commaCount - 1] = len;
        }
        stripped[len++] = c;
    }
    const std::string_view s(stripped, len);
    const std::string_view name = s.substr(0, open);
    const CommandDef* def = FindCommand(name);
    auto invalid = [&] {
        errors.push_back(CP(" ): Błędne, lub z niewłaściwymi parametrami polecenie: ") + std::string(name) +
                         CP(", oryginalny ciąg: ") + std::string(s));
        return false;
    };
    if (!def) return invalid();
    out.op = def->op;
    out.name = def->name;
    const size_t wanted = def->kinds.size();
    if (wanted == 0) return true;

    // The parameter text runs from after the '(' to the first ')' or the end;
    // without a '(' it is empty, which still counts as one parameter.
    const size_t count = open == npos ? 1 : commaCount + 1;
    if (count > wanted) {
        errors.push_back(CP(" ): Za dużo parametrów polecenia: ") + std::string(name));
        return invalid();
    }
    if (count < wanted) {
        errors.push_back(CP(" ): Za mało parametrów polecenia: ") + std::string(name));
        return invalid();
    }
    // Without a '(' the one parameter is empty.
    if (open == npos) return invalid();
    // Parameter i is s[start[i], start[i] + size[i]): plain arrays, since
    // zeroing six string_views for every line showed in the load profile.
    size_t start[6], size[6];
    for (size_t i = 0, from = open + 1; i < count; ++i) {
        const size_t to = i < commaCount ? commas[i] : (close == npos ? len : close);
        if (to == from) return invalid();
        start[i] = from;
        size[i] = to - from;
        from = to + 1;
    }
    // Constants are looked up last to first, so glBlendFunc reports its
    // destination before its source.
    for (size_t i = wanted; i-- > 0;) {
        const std::string_view param = s.substr(start[i], size[i]);
        switch (def->kinds[i]) {
        case 'f': out.f[i] = ScanFloat(param); break;
        case 'i': out.n[i] = ScanInt(param); break;
        default: out.n[i] = ToConstant(param, def->constants, name, errors); break;
        }
    }
    return true;
}
