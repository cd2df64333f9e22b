// Every named constant of the model command language, checked against the
// value the GL and GLU headers give it. The names here are the ones model
// files may write; a name the parser does not know, or knows with another
// value, would silently draw the wrong primitive, blend or quadric.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text.h"
#include "res/glm_commands.h"

namespace {

struct Named {
    const char* name;
    int32_t value;
};

// One command with a constant parameter and the names it accepts.
struct ConstantCommand {
    const char* command;
    std::vector<Named> names;
};

const std::vector<ConstantCommand>& Commands() {
    static const std::vector<Named> capabilities = {
        {"GL_DEPTH_TEST", GL_DEPTH_TEST}, {"GL_BLEND", GL_BLEND},         {"GL_TEXTURE_2D", GL_TEXTURE_2D},
        {"GL_NORMALIZE", GL_NORMALIZE},   {"GL_CULL_FACE", GL_CULL_FACE},
    };
    static const std::vector<ConstantCommand> commands = {
        {"glEnable", capabilities},
        {"glDisable", capabilities},
        {"glBegin",
         {{"GL_POINTS", GL_POINTS},
          {"GL_LINES", GL_LINES},
          {"GL_LINE_STRIP", GL_LINE_STRIP},
          {"GL_LINE_LOOP", GL_LINE_LOOP},
          {"GL_TRIANGLES", GL_TRIANGLES},
          {"GL_TRIANGLE_STRIP", GL_TRIANGLE_STRIP},
          {"GL_TRIANGLE_FAN", GL_TRIANGLE_FAN},
          {"GL_QUADS", GL_QUADS},
          {"GL_QUAD_STRIP", GL_QUAD_STRIP},
          {"GL_POLYGON", GL_POLYGON}}},
        {"glBlendFunc",
         {{"GL_ZERO", GL_ZERO},
          {"GL_ONE", GL_ONE},
          {"GL_DST_COLOR", GL_DST_COLOR},
          {"GL_ONE_MINUS_DST_COLOR", GL_ONE_MINUS_DST_COLOR},
          {"GL_SRC_ALPHA", GL_SRC_ALPHA},
          {"GL_ONE_MINUS_SRC_ALPHA", GL_ONE_MINUS_SRC_ALPHA},
          {"GL_DST_ALPHA", GL_DST_ALPHA},
          {"GL_ONE_MINUS_DST_ALPHA", GL_ONE_MINUS_DST_ALPHA},
          {"GL_SRC_ALPHA_SATURATE", GL_SRC_ALPHA_SATURATE}}},
        {"glFrontFace", {{"GL_CW", GL_CW}, {"GL_CCW", GL_CCW}}},
        {"gluQuadricDrawStyle",
         {{"GLU_FILL", GLU_FILL}, {"GLU_LINE", GLU_LINE}, {"GLU_SILHOUETTE", GLU_SILHOUETTE}, {"GLU_POINT", GLU_POINT}}},
        {"gluQuadricNormals", {{"GLU_NONE", GLU_NONE}, {"GLU_FLAT", GLU_FLAT}, {"GLU_SMOOTH", GLU_SMOOTH}}},
        {"gluQuadricOrientation", {{"GLU_OUTSIDE", GLU_OUTSIDE}, {"GLU_INSIDE", GLU_INSIDE}}},
        {"gluQuadricTexture", {{"GL_TRUE", GL_TRUE}, {"GL_FALSE", GL_FALSE}}},
    };
    return commands;
}

// glBlendFunc takes two constants from the same table; every other command
// here takes one. `slot` places `param` in the source or the destination.
std::string Line(const std::string& command, const std::string& param, int slot) {
    if (command != "glBlendFunc") return command + "(" + param + ")";
    return slot == 0 ? command + "(" + param + ",GL_ONE)" : command + "(GL_ONE," + param + ")";
}
int Slots(const std::string& command) { return command == "glBlendFunc" ? 2 : 1; }

bool Accepts(const ConstantCommand& c, const std::string& name) {
    for (const Named& n : c.names)
        if (name == n.name) return true;
    return false;
}

TEST(GlmConstants, EveryNameGivesItsHeaderValue) {
    for (const ConstantCommand& c : Commands())
        for (const Named& n : c.names)
            for (int slot = 0; slot < Slots(c.command); ++slot) {
                const std::string line = Line(c.command, n.name, slot);
                SCOPED_TRACE(line);
                GlmCommand cmd;
                std::vector<std::string> errors;
                EXPECT_TRUE(ParseGlmCommand(line, cmd, errors));
                EXPECT_EQ(errors, std::vector<std::string>{});
                EXPECT_EQ(cmd.name, c.command);
                EXPECT_EQ(cmd.n[slot], n.value);
            }
}

// Each command looks only in its own table: a name that is valid for another
// command is unknown here, logged, and performed as its atoi value, 0.
TEST(GlmConstants, NamesOfOtherCommandsAreUnknown) {
    for (const ConstantCommand& c : Commands())
        for (const ConstantCommand& other : Commands())
            for (const Named& n : other.names) {
                if (Accepts(c, n.name)) continue;
                for (int slot = 0; slot < Slots(c.command); ++slot) {
                    const std::string line = Line(c.command, n.name, slot);
                    SCOPED_TRACE(line);
                    GlmCommand cmd;
                    std::vector<std::string> errors;
                    EXPECT_TRUE(ParseGlmCommand(line, cmd, errors));
                    EXPECT_EQ(errors, std::vector<std::string>{CP(" ): Nieznana stała ( ") + n.name +
                                                               CP(" ) w poleceniu: ") + c.command});
                    EXPECT_EQ(cmd.n[slot], 0);
                }
            }
}

} // namespace
