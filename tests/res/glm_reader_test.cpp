// The GLM line reader, the header line patterns and the command parser:
// everything of the model format that needs no GL context.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "base/text.h"
#include "res/glm_commands.h"
#include "res/glm_reader.h"
#include "base/number_scanner.h"

namespace {

// All lines the reader yields for `bytes`.
std::vector<std::string> ReadAll(const std::string& bytes) {
    FILE* f = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    // Goes back to the first byte. C also demands a positioning call between writing to an update
    // stream and reading from it.
    std::rewind(f);
    GlmLineReader reader(f);
    std::vector<std::string> lines;
    // A view owns no characters, so each line is copied into a std::string before the next read,
    // and the list stays valid once the reader and the file are gone.
    std::string_view line;
    while (reader.Next(line)) lines.emplace_back(line);
    std::fclose(f);
    return lines;
}

using Lines = std::vector<std::string>;

TEST(GlmLineReader, SkipsEmptyAndCommentLinesAndRemovesLineEnds) {
    // The NUL row gives its lengths, 4 and 3, because a std::string built from a bare literal
    // would end at the first NUL and test just "a".
    struct Case { const char* name; std::string in; Lines out; } cases[] = {
        {"lf", "a\nb\n", {"a", "b"}},
        {"crlf reads like lf", "a\r\nb\r\n", {"a", "b"}},
        {"no final line end", "a\nb", {"a", "b"}},
        {"empty lines", "\n\r\na\n\n\nb\n", {"a", "b"}},
        {"comments, also indented", "#x\n/y\n  # z\n\t/w\na\n", {"a"}},
        {"comment mark after text stays", "a # b\nc/d\n", {"a # b", "c/d"}},
        {"blanks kept", "  a \t\n", {"  a \t"}},
        {"a line of blanks is a line", "   \n", {"   "}},
        {"lone cr without lf stays", "a\r", {"a\r"}},
        {"cr in the middle stays", "a\rb\n", {"a\rb"}},
        {"nul bytes kept", std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
        {"empty file", "", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadAll(c.in), c.out) << c.name;
}

// What is left of a cut line goes through the same rules as a fresh line, so it can be skipped as
// empty or as a comment. A line of 2048 characters comes out as pieces of 1023, 1023 and 2.
TEST(GlmLineReader, CutsLongLinesInto1023CharacterPieces) {
    const std::string a(1023, 'a'), b(1023, 'b');
    // Exactly 1023 characters: the LF is left over as an empty line.
    EXPECT_EQ(ReadAll(a + "\nx\n"), (Lines{a, "x"}));
    EXPECT_EQ(ReadAll(a + "c\n"), (Lines{a, "c"}));
    EXPECT_EQ(ReadAll(a + b + "cc\n"), (Lines{a, b, "cc"}));
    // A cut piece may start with '#': it is then a comment.
    EXPECT_EQ(ReadAll(a + "#rest\nx\n"), (Lines{a, "x"}));
    // A piece ending in the CR of a CR LF keeps it; the LF alone is skipped.
    const std::string c(1022, 'c');
    // The 1022 letters and the CR fill all 1023 places, so the LF falls outside the piece and the
    // CR is not taken for part of a line end.
    EXPECT_EQ(ReadAll(c + "\r\n"), (Lines{c + "\r"}));
}

TEST(GlmLineReader, LongFileAcrossBufferRefills) {
    std::string bytes;
    Lines want;
    // Lengths from 16 to 20 characters and alternating line ends keep shifting where a line stops,
    // so refills can fall at many different places within one. The text comes to 418890 bytes.
    for (int i = 0; i < 20000; ++i) {
        std::string l = "glVertex3(" + std::to_string(i) + ",1,2)";
        bytes += l + (i % 2 ? "\r\n" : "\n");
        want.push_back(l);
    }
    EXPECT_EQ(ReadAll(bytes), want);
}

TEST(GlmLineReader, RemainingCountsUnreadBytes) {
    FILE* f = std::tmpfile();
    std::fputs("abc\n#c\nde\n", f);
    std::rewind(f);
    GlmLineReader reader(f);
    EXPECT_EQ(reader.Remaining(), 10);
    std::string_view line;
    ASSERT_TRUE(reader.Next(line));
    // The first line used 4 of the 10 bytes, its LF included. The count must follow the lines
    // handed out, not how far the reader may have read ahead in the stream.
    EXPECT_EQ(reader.Remaining(), 6);
    // This call passes over the comment line too, so it uses 3 + 3 bytes and leaves none.
    ASSERT_TRUE(reader.Next(line));
    EXPECT_EQ(line, "de");
    EXPECT_EQ(reader.Remaining(), 0);
    EXPECT_FALSE(reader.Next(line));
    EXPECT_FALSE(reader.Next(line));  // end of file stays end of file
    std::fclose(f);
}

// The keyword must stand at the very start and in the same case. Blanks before the number are
// optional, a sign is allowed and text after the digits is ignored, but at least one digit is
// needed. In the last row 4294967297 is 2^32 + 1, which leaves 1.
TEST(GlmPatterns, SignedValueLines) {
    struct Case { const char* line; bool ok; int32_t value; } cases[] = {
        {"GLM 7", true, 7},
        {"GLM7", true, 7},
        {"GLM\t7", true, 7},
        {"GLM \t  -3 trailing", true, -3},
        {"GLM +12x", true, 12},
        {"GLM 101", true, 101},
        {"  GLM 7", false, 0},
        {"GLM", false, 0},
        {"GLM x", false, 0},
        {"GLM -", false, 0},
        {"glm 7", false, 0},
        {"GLMX7", false, 0},
        {"MODEL 4294967297", true, 1},   // stored into an int: low 32 bits
    };
    for (const Case& c : cases) {
        int32_t v = 0;
        const std::string_view line = c.line;
        // The overflow row is the one that starts with MODEL; the other rows, the failing ones
        // included, are matched against GLM.
        const std::string_view keyword = line.find("MODEL") == 0 ? "MODEL" : "GLM";
        EXPECT_EQ(MatchSigned(line, keyword, v), c.ok) << c.line;
        // The value is compared after a match only, so the table does not fix what a failed match
        // leaves in v.
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.line;
        }
    }
}

// A minus sign is accepted and wraps: -1 becomes 2^32 - 1. The long row of nines does not fit in
// 64 bits either; it is held at the largest value, whose low 32 bits are all ones, which gives
// 4294967295 again.
TEST(GlmPatterns, UnsignedValueLinesWrapLikeScanf) {
    struct Case { const char* line; bool ok; uint32_t value; } cases[] = {
        {"TEXCOUNT 3", true, 3},
        {"TEXCOUNT\t\t0", true, 0},
        {"TEXCOUNT -1", true, 4294967295u},
        {"TEXCOUNT 99999999999999999999999", true, 4294967295u},
        {"TEXCOUNT", false, 0},
        {"TEXCOUNTS 3", false, 0},
        {" TEXCOUNT 3", false, 0},
    };
    for (const Case& c : cases) {
        uint32_t v = 0;
        EXPECT_EQ(MatchUnsigned(c.line, "TEXCOUNT", v), c.ok) << c.line;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.line;
        }
    }
}

// The flag and the errors must be looked at separately: an unknown constant is reported although
// the command still runs.
struct Parsed {
    bool perform;
    GlmCommand cmd;
    std::vector<std::string> errors;
};

Parsed Parse(const std::string& line) {
    Parsed p;
    p.perform = ParseGlmCommand(line, p.cmd, p.errors);
    return p;
}

// The message quotes the line without its blanks, so "glVertex3(1, 2)" appears as
// "glVertex3(1,2)". The name may be unknown to the parser or even empty.
std::string Invalid(const std::string& name, const std::string& stripped) {
    return CP(" ): Błędne, lub z niewłaściwymi parametrami polecenie: ") + name + CP(", oryginalny ciąg: ") + stripped;
}

TEST(GlmCommands, ErrorLinesAndWhetherTheCommandRuns) {
    using Errors = std::vector<std::string>;
    // Whole lists are compared, so the order of errors counts. A wrong number of parameters gives
    // the count error first, then the general one. An empty parameter, as in glColor3(1,,0), gives
    // the general one alone, and so does glBegin(), while glVertex3() counts as too few. Unknown
    // constants are reported from the last parameter back, BAR before FOO, and do not stop the
    // command. glEnd and glPushMatrix run whatever their parentheses hold.
    struct Case { std::string line; bool perform; Errors errors; } cases[] = {
        {"glVertex3 ( 1 , 2 , 3 ) // note", true, {}},
        {"glvertex3(1,2,3)", false, {Invalid("glvertex3", "glvertex3(1,2,3)")}},
        {"glVertex3(1, 2)", false, {CP(" ): Za mało parametrów polecenia: glVertex3"), Invalid("glVertex3", "glVertex3(1,2)")}},
        {"glVertex3(1,2,3,4)", false, {CP(" ): Za dużo parametrów polecenia: glVertex3"), Invalid("glVertex3", "glVertex3(1,2,3,4)")}},
        {"glColor3(1,,0)", false, {Invalid("glColor3", "glColor3(1,,0)")}},
        {"glBegin()", false, {Invalid("glBegin", "glBegin()")}},
        {"glBegin", false, {Invalid("glBegin", "glBegin")}},
        {"glVertex3()", false, {CP(" ): Za mało parametrów polecenia: glVertex3"), Invalid("glVertex3", "glVertex3()")}},
        {"   \t ", false, {Invalid("", "")}},
        {"glEnd", true, {}},
        {"glEnd()", true, {}},
        {"glEnd(x)", true, {}},
        {"glPushMatrix(1,2,3)", true, {}},
        {"glEnable(GL_LIGHTING)", true, {CP(" ): Nieznana stała ( GL_LIGHTING ) w poleceniu: glEnable")}},
        {"glEnable(GL_BLEND)", true, {}},
        {"glDisable(GL_QUADS)", true, {CP(" ): Nieznana stała ( GL_QUADS ) w poleceniu: glDisable")}},
        {"glBlendFunc(FOO,BAR)", true,
         {CP(" ): Nieznana stała ( BAR ) w poleceniu: glBlendFunc"), CP(" ): Nieznana stała ( FOO ) w poleceniu: glBlendFunc")}},
        {"gluSphere(0.5,16,8)", true, {}},
        {"gluPartialDisk(0,1,8,2,0,90)", true, {}},
        {"gluPartialDisk(0,1,8,2,0)", false, {CP(" ): Za mało parametrów polecenia: gluPartialDisk"), Invalid("gluPartialDisk", "gluPartialDisk(0,1,8,2,0)")}},
        {"glVertex3(1,2,3", true, {}},            // the ')' may be missing
        {"glVertex3(1,2,3),(4)", true, {}},       // text after ')' ignored
        {"glTexCoord2(1,2)junk(3,4,5)", true, {}},
    };
    for (const Case& c : cases) {
        Parsed p = Parse(c.line);
        EXPECT_EQ(p.perform, c.perform) << c.line;
        EXPECT_EQ(p.errors, c.errors) << c.line;
    }
}

TEST(GlmCommands, ConvertsParametersByKind) {
    Parsed p = Parse("glRotate(1 2.5, -0.125, 1e2, junk)");
    ASSERT_TRUE(p.perform);
    EXPECT_EQ(p.cmd.op, GlmOp::Rotate);
    EXPECT_EQ(p.cmd.f[0], 12.5);   // blanks inside a number vanish
    EXPECT_EQ(p.cmd.f[1], -0.125);
    EXPECT_EQ(p.cmd.f[2], 100.0);
    EXPECT_EQ(p.cmd.f[3], 0.0);

    // A value's index is its place in the call, not its place among values of the same kind: 12x
    // is the fourth parameter and is read at 3. Whole numbers drop the fraction, so 3.9 gives 3.
    p = Parse("gluCylinder(1.5,.5,2.,12x,3.9)");
    ASSERT_TRUE(p.perform);
    EXPECT_EQ(p.cmd.f[0], 1.5);
    EXPECT_EQ(p.cmd.f[1], 0.5);
    EXPECT_EQ(p.cmd.f[2], 2.0);
    EXPECT_EQ(p.cmd.n[3], 12);  // atoi stops at the first non-digit
    EXPECT_EQ(p.cmd.n[4], 3);

    // A constant may be given by name or as a plain number: 2929 is 0x0B71, the same value as
    // GL_DEPTH_TEST. Names are case sensitive, so gl_blend reads as 0, and the command still runs.
    struct Const { std::string line; int32_t value; } consts[] = {
        {"glBegin(GL_QUADS)", 0x0007},  {"glBegin(GL_POLYGON)", 0x0009},
        {"glEnable(GL_DEPTH_TEST)", 0x0B71}, {"glEnable(2929)", 2929},
        {"glEnable(gl_blend)", 0},     {"glFrontFace(GL_CW)", 0x0900},
        {"gluQuadricDrawStyle(GLU_LINE)", 100011}, {"gluQuadricNormals(GLU_FLAT)", 100001},
        {"gluQuadricOrientation(GLU_INSIDE)", 100021}, {"gluQuadricTexture(GL_FALSE)", 0},
        {"gluQuadricTexture(GL_TRUE)", 1}, {"glBindTexture(-1)", -1},
    };
    for (const Const& c : consts) {
        Parsed q = Parse(c.line);
        EXPECT_TRUE(q.perform) << c.line;
        EXPECT_EQ(q.cmd.n[0], c.value) << c.line;
    }
    // The values keep the order of the call, although errors about them are reported in reverse.
    p = Parse("glBlendFunc(GL_SRC_ALPHA,GL_ONE_MINUS_SRC_ALPHA)");
    EXPECT_EQ(p.cmd.n[0], 0x0302);
    EXPECT_EQ(p.cmd.n[1], 0x0303);
}

TEST(GlmCommands, FloatConversionMatchesAtof) {
    // The fast path for plain decimals must give exactly what atof gives.
    const char* texts[] = {"0.1", "-0.3", "123.456", "0.000001", "999999999999999", "1234567890.12345",
                           "7.", ".7", "-0", "+5.25", "0.30000000000000004", "1e-3", "0x1p4",
                           "inf", "-nan", "1.2.3", "1-2", "12345678901234567890"};
    // The texts lie on both sides of what a double holds exactly: 999999999999999 is below 2^53,
    // 12345678901234567890 is above it. Others end early, such as "1.2.3", which reads as 1.2.
    for (const char* t : texts) {
        Parsed p = Parse(std::string("glTranslate(") + t + ",0,0)");
        ASSERT_TRUE(p.perform) << t;
        const double want = AtoF(t);
        // NaN is unequal even to itself, so EXPECT_EQ would fail on a correct result.
        if (std::isnan(want)) {
            EXPECT_TRUE(std::isnan(p.cmd.f[0])) << t;
        } else {
            EXPECT_EQ(p.cmd.f[0], want) << t;
        }
        // -0 compares equal to 0, so a lost minus sign shows up here and not in the comparison
        // above.
        EXPECT_EQ(std::signbit(p.cmd.f[0]), std::signbit(want)) << t;
    }
}

TEST(GlmCommands, AnyLineIsParsedWithoutHarm) {
    // Long lines of every byte value: a parse either runs a command or
    // reports it, and never reads out of bounds (run under sanitizers too).
    std::string line;
    // 131 is odd, so any 256 steps in a row produce each byte value once, NUL and LF among them.
    for (int i = 0; i < 5000; ++i) line.push_back(char((i * 131 + 7) % 256));
    for (size_t len : {size_t(0), size_t(1), size_t(1023), size_t(1024), size_t(5000)}) {
        Parsed p = Parse(line.substr(0, len));
        EXPECT_TRUE(p.perform || !p.errors.empty()) << len;
    }
    // 3000 nines are far above the largest double, about 1.8e308. The result is infinity, and the
    // command still runs.
    Parsed p = Parse("glVertex3(" + std::string(3000, '9') + ",1,1)");
    EXPECT_TRUE(p.perform);
    EXPECT_TRUE(std::isinf(p.cmd.f[0]));
}

} // namespace
