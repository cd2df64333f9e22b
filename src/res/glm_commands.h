// The command language of GLM model bodies: one OpenGL or GLU call per line,
// for example "glVertex3(1.0, 0.5, -2)". ParseGlmCommand does everything that
// needs no GL (stripping, splitting, conversion, constants) so that the
// rules can be checked without a context; GLModel::Execute performs the call.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class GlmOp : uint8_t {
    BindTexture, CallList, Rotate, Translate, Scale, Begin, Enable, Disable, End,
    PushMatrix, PopMatrix, Color3, Color4, Normal3, TexCoord2, Vertex3, BlendFunc,
    FrontFace, QuadricDrawStyle, QuadricNormals, QuadricOrientation, QuadricTexture,
    Sphere, Cylinder, Disk, PartialDisk,
};

struct GlmCommand {
    GlmOp op = GlmOp::End;
    std::string_view name;  // as the table spells it
    // Parameter i converted as its kind asks: floats (atof) in f, integers
    // (atoi) and constants in n; the other array holds nothing useful.
    double f[6] = {};
    int32_t n[6] = {};
};

// Parses one body line. Returns true when the command is to be performed.
// Each problem appends its log text (what follows the model's name, e.g.
// " ): Za mało parametrów polecenia: glVertex3") to `errors`, in the order
// the lines are written; an unknown constant is reported and still performed.
bool ParseGlmCommand(std::string_view line, GlmCommand& out, std::vector<std::string>& errors);
