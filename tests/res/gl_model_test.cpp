#include <algorithm>
#include <GL/gl.h>
#include <gtest/gtest.h>

#include "base/log_file.h"
#include "base/settings.h"
#include "base/text.h"
#include "res/gl_model.h"
#include "res/model_manager.h"
#include "res/tex_manager.h"
#include "res/texture.h"
#include "app/main_loop.h"
#include "res/tga_fixture.h"
#include "support/fixtures.h"

namespace {

using Texts = std::vector<std::string>;

// A model file from its header numbers and the rest of the text.
std::string Glm(unsigned textures, unsigned lists, const std::string& rest, const std::string& anim = "0") {
    return "GLM 1\nHEADER\nTEXCOUNT " + std::to_string(textures) + "\nLISTCOUNT " + std::to_string(lists) +
           "\nANIMATION " + anim + "\nEND HEADER\n" + rest;
}

const std::string kRedQuad =
    "glColor3(1,0,0)\nglBegin(GL_QUADS)\nglVertex3(-0.5,-0.5,0)\nglVertex3(0.5,-0.5,0)\n"
    "glVertex3(0.5,0.5,0)\nglVertex3(-0.5,0.5,0)\nglEnd()\n";

std::string Err(const std::string& name, const char* text) { return "[!]GLMODEL( " + name + cp1250(text); }
std::string Loading(const std::string& shown, const std::string& file) {
    return "GLMODEL( " + shown + CP(" ): Ładowanie modelu z pliku ") + file;
}

class GLModelTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        gLogFile.Open("main.log", "");
        PlainView();
        glDisable(GL_TEXTURE_2D);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // Log lines written since the last call.
    Texts Lines() {
        Texts t = LogTexts();
        Texts fresh(t.begin() + std::min(t.size(), seen), t.end());
        seen = t.size();
        if (!fresh.empty() && seen == t.size() && fresh.front().find("LOG START") != std::string::npos)
            fresh.erase(fresh.begin());
        return fresh;
    }
    bool LoadText(GLModel& m, const std::string& text, const std::string& file = "m.glm") {
        WriteFile(file, text);
        return m.Load(file);
    }
    GLint ListIndex() {
        GLint i = -1;
        glGetIntegerv(GL_LIST_INDEX, &i);
        return i;
    }
    size_t seen = 0;
};

TEST_F(GLModelTest, FileAndHeaderErrors) {
    const std::string body = "MODEL 0\n" + kRedQuad + "END MODEL\nEND GLM\n";
    // Lists compiled before a missing END GLM stay with the model until it
    // is freed; every other failure leaves none.
    struct Case { const char* name; std::string text; Texts log; bool keepsLists = false; } cases[] = {
        {"blanks before GLM", "  GLM 7\n", {Err("-", " ): Nieprawidłowa pierwsza linia pliku m.glm!")}},
        {"GLM without number", "GLM\n", {Err("-", " ): Nieprawidłowa pierwsza linia pliku m.glm!")}},
        {"empty file", "", {Err("-", " ): Nieprawidłowa pierwsza linia pliku m.glm!")}},
        {"only comments", "# a\n\n/ b\n", {Err("-", " ): Nieprawidłowa pierwsza linia pliku m.glm!")}},
        {"version 101", "GLM 101\nHEADER\n", {Err("-", " ): Zbyt wysoka wersja pliku!")}},
        {"HEADER with a blank", "GLM 1\nHEADER \n", {Loading("-", "m.glm"), Err("m.glm", " ): Brak nagłówka!")}},
        {"no HEADER", "GLM 1\n", {Loading("-", "m.glm"), Err("m.glm", " ): Brak nagłówka!")}},
        {"blanks where HEADER is due", "GLM 1\n   \nHEADER\n", {Loading("-", "m.glm"), Err("m.glm", " ): Brak nagłówka!")}},
        {"blanks where END MODEL is due", Glm(0, 1, "MODEL 0\nEND MODEL \n \nEND GLM\n"),
         {Loading("-", "m.glm"),
          Err("m.glm", " ): Błędne, lub z niewłaściwymi parametrami polecenie: ENDMODEL, oryginalny ciąg: ENDMODEL"),
          Err("m.glm", " ): Błędne, lub z niewłaściwymi parametrami polecenie: , oryginalny ciąg: "),
          Err("m.glm", " ): Błędne, lub z niewłaściwymi parametrami polecenie: ENDGLM, oryginalny ciąg: ENDGLM"),
          Err("m.glm", " ): Brak końca pliku!")}},
        {"TEXCOUNT", "GLM 1\nHEADER\nTEXCOUNT x\n",
         {Loading("-", "m.glm"), Err("m.glm", " ): Nie można odczytać liczby tekstur!"), Err("m.glm", " ): Błąd w nagłówku!")}},
        {"LISTCOUNT", "GLM 1\nHEADER\nTEXCOUNT 0\nLIST 1\n",
         {Loading("-", "m.glm"), Err("m.glm", " ): Nie można odczytać liczby obiektów!"), Err("m.glm", " ): Błąd w nagłówku!")}},
        {"ANIMATION", "GLM 1\nHEADER\nTEXCOUNT 0\nLISTCOUNT 1\n",
         {Loading("-", "m.glm"), Err("m.glm", " ): Nie można odczytać animacji!"), Err("m.glm", " ): Błąd w nagłówku!")}},
        {"END HEADER", "GLM 1\nHEADER\nTEXCOUNT 0\nLISTCOUNT 1\nANIMATION 0\nEND  HEADER\n",
         {Loading("-", "m.glm"), Err("m.glm", " ): Brak końca nagłówka!"), Err("m.glm", " ): Błąd w nagłówku!")}},
        {"ANIMHEADER", Glm(0, 1, body, "1"), {Loading("-", "m.glm"), Err("m.glm", " ): Brak nagłówka animacji!")}},
        {"FRAMECOUNT", Glm(0, 1, "ANIMHEADER\nFRAMES 2\n", "1"),
         {Loading("-", "m.glm"), Err("m.glm", " ): Nie można odczytać liczby klatek animacji!"),
          Err("m.glm", " ): Błąd w nagłówku animacji!")}},
        {"END ANIMHEADER", Glm(0, 1, "ANIMHEADER\nFRAMECOUNT 2\n", "1"),
         {Loading("-", "m.glm"), Err("m.glm", " ): Brak końca nagłówka animacji!"),
          Err("m.glm", " ): Błąd w nagłówku animacji!")}},
        {"ANIMATION 0 then ANIMHEADER", Glm(0, 1, "ANIMHEADER\nFRAMECOUNT 1\nEND ANIMHEADER\n" + body),
         {Loading("-", "m.glm"), Err("m.glm", " ): Błąd, zła kolejność modeli!")}},
        {"no TEXLIST", Glm(1, 1, body), {Loading("-", "m.glm"), Err("m.glm", " ): Brak listy tekstur!")}},
        {"TEXLIST with TEXCOUNT 0", Glm(0, 1, "TEXLIST\nEND TEXLIST\n" + body),
         {Loading("-", "m.glm"), Err("m.glm", " ): Błąd, zła kolejność modeli!")}},
        {"MODEL 0 then 2", Glm(0, 2, "MODEL 0\nEND MODEL\nMODEL 2\nEND MODEL\nEND GLM\n"),
         {Loading("-", "m.glm"), Err("m.glm", " ): Błąd, zła kolejność modeli!")}},
        {"FRAME 1 first", Glm(0, 1, "ANIMHEADER\nFRAMECOUNT 1\nEND ANIMHEADER\nMODEL 0\nEND MODEL\nFRAME 1\n", "1"),
         {Loading("-", "m.glm"), Err("m.glm", " ): Błąd, zła kolejność klatek!")}},
        {"no END GLM", Glm(0, 1, "MODEL 0\nEND MODEL\nEND\n"), {Loading("-", "m.glm"), Err("m.glm", " ): Brak końca pliku!")}, true},
        {"end of file after the sections", Glm(0, 1, "MODEL 0\nEND MODEL\n"),
         {Loading("-", "m.glm"), Err("m.glm", " ): Brak końca pliku!")}, true},
        {"end of file inside a body", Glm(0, 1, "MODEL 0\n" + kRedQuad),
         {Loading("-", "m.glm"), Err("m.glm", " ): Brak końca pliku!")}},
        {"end of file inside the texture list", Glm(3, 1, "TEXLIST\n"),
         {Loading("-", "m.glm"), Err("m.glm", " ): Brak końca listy tekstur!")}},
        // Counts the file cannot hold fail at the first missing section, as
        // a small count does; only the names the file can use are reserved,
        // so four billion sections cost nothing (and leave no lists behind).
        {"absurd LISTCOUNT", Glm(0, 4000000000u, body),
         {Loading("-", "m.glm"), Err("m.glm", " ): Błąd, zła kolejność modeli!")}},
        {"absurd FRAMECOUNT", Glm(0, 1, "ANIMHEADER\nFRAMECOUNT -1\nEND ANIMHEADER\n" + body, "1"),
         {Loading("-", "m.glm"), Err("m.glm", " ): Błąd, zła kolejność klatek!")}},
        {"LISTCOUNT past the names a small file may always reserve", Glm(0, 70000, body + "MODEL 1\nEND MODEL\n"),
         {Loading("-", "m.glm"), Err("m.glm", " ): Błąd, zła kolejność modeli!")}},
        {"huge LISTCOUNT, the file cut inside a body", Glm(0, 2147483647u, "MODEL 0\nEND MODEL\nMODEL 1\nglEnd\n"),
         {Loading("-", "m.glm"), Err("m.glm", " ): Brak końca pliku!")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GLModel m;
        EXPECT_FALSE(LoadText(m, c.text));
        EXPECT_FALSE(m.IsLoaded());
        EXPECT_EQ(m.ModelListBase() != 0, c.keepsLists);
        if (c.keepsLists) {
            EXPECT_TRUE(glIsList(m.ModelListBase()));
        }
        EXPECT_EQ(ListIndex(), 0);         // never left compiling
        EXPECT_EQ(Lines(), c.log);
    }
    GLModel m;
    EXPECT_FALSE(m.Load(""));
    EXPECT_FALSE(m.Load("none.glm"));
    EXPECT_EQ(Lines(), (Texts{Err("-", " ): Pusty ciąg nazwy pliku!"),
                              Err("-", " ): plik none.glm nie istnieje lub ścieżka niewłaściwa.")}));
}

TEST_F(GLModelTest, FirstLineForms) {
    for (const char* first : {"GLM 7", "GLM7", "GLM\t7", "GLM -5", "GLM 100 beta"}) {
        GLModel m;
        EXPECT_TRUE(LoadText(m, std::string(first) + "\nHEADER\nTEXCOUNT 0\nLISTCOUNT 0\nANIMATION 0\nEND HEADER\nEND GLM\n"))
            << first;
    }
}

TEST_F(GLModelTest, CompiledPartDrawsAndFreeDeletesItsLists) {
    GLModel m;
    ASSERT_TRUE(LoadText(m, Glm(0, 2, "MODEL 0\n" + kRedQuad + "END MODEL\nMODEL 1\nEND MODEL\nEND GLM\n")));
    EXPECT_EQ(Lines(), Texts{Loading("-", "m.glm")});
    EXPECT_EQ(m.GetModelCount(), 2u);
    EXPECT_EQ(m.GetName(), "m.glm");
    const GLuint base = m.ModelListBase();
    ASSERT_NE(base, 0u);
    EXPECT_TRUE(glIsList(base) && glIsList(base + 1));

    m.DrawModel(1);  // empty part
    m.DrawModel(2);  // index equal to the count
    EXPECT_EQ(Pixel(kSize / 2, kSize / 2)[0], 0);
    m.DrawModel(0);
    auto centre = Pixel(kSize / 2, kSize / 2);
    EXPECT_EQ(centre[0], 255);
    EXPECT_EQ(centre[1], 0);
    EXPECT_EQ(Pixel(2, 2)[0], 0);  // the quad covers only the middle

    m.Free();
    EXPECT_FALSE(glIsList(base) || glIsList(base + 1));
    EXPECT_FALSE(m.IsLoaded());
    EXPECT_EQ(m.GetModelCount(), 0u);
    EXPECT_EQ(m.GetName(), "m.glm");
    glClear(GL_COLOR_BUFFER_BIT);
    m.DrawModel(0);
    EXPECT_EQ(Pixel(kSize / 2, kSize / 2)[0], 0);
    m.Free();  // harmless twice
}

TEST_F(GLModelTest, CommentsBlankLinesAndCrLfAnywhere) {
    std::string text = Glm(0, 1, "\n# before\nMODEL 0\n   # indented comment\n\n" + kRedQuad + "/ slash\nEND MODEL\n\nEND GLM");
    std::string crlf;
    for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    GLModel m;
    ASSERT_TRUE(LoadText(m, crlf));
    EXPECT_EQ(Lines(), Texts{Loading("-", "m.glm")});
    m.DrawModel(0);
    EXPECT_EQ(Pixel(kSize / 2, kSize / 2)[0], 255);
}

TEST_F(GLModelTest, BodyErrorsAreLoggedAndSkipped) {
    const std::string a(1023, 'a');
    GLModel m;
    ASSERT_TRUE(LoadText(m, Glm(0, 1, "MODEL 0\nglvertex3(1,2,3)\n  \t\nglDisable(GL_DEPTH_TEST)\nglEnable(2929)\n" + a +
                                          "glEnd()\n" + kRedQuad + "END MODEL\nEND GLM\n")));
    EXPECT_EQ(Lines(), (Texts{Loading("-", "m.glm"),
                              Err("m.glm", " ): Błędne, lub z niewłaściwymi parametrami polecenie: glvertex3, oryginalny ciąg: glvertex3(1,2,3)"),
                              Err("m.glm", " ): Błędne, lub z niewłaściwymi parametrami polecenie: , oryginalny ciąg: "),
                              Err("m.glm", " ): Nieznana stała ( 2929 ) w poleceniu: glEnable"),
                              // The long line is cut: its first 1023 characters, then the rest.
                              Err("m.glm", " ): Błędne, lub z niewłaściwymi parametrami polecenie: ").append(a).append(CP(", oryginalny ciąg: ")).append(a)}));
    // "glEnd()" was the second piece of the long line and ran as a command;
    // the raw value still took effect.
    glDisable(GL_DEPTH_TEST);
    m.DrawModel(0);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    glDisable(GL_DEPTH_TEST);
    EXPECT_EQ(Pixel(kSize / 2, kSize / 2)[0], 255);
}

TEST_F(GLModelTest, CallListReachesLaterSectionsAndChecksItsIndex) {
    GLModel m;
    ASSERT_TRUE(LoadText(m, Glm(0, 2, "MODEL 0\nglCallList(1)\nglCallList(2)\nglCallList(-1)\nEND MODEL\nMODEL 1\n" + kRedQuad +
                                          "END MODEL\nEND GLM\n")));
    EXPECT_EQ(Lines(), (Texts{Loading("-", "m.glm"), Err("m.glm", " ): Błędny parametr polecenia: glCallList"),
                              Err("m.glm", " ): Błędny parametr polecenia: glCallList")}));
    m.DrawModel(0);
    EXPECT_EQ(Pixel(kSize / 2, kSize / 2)[0], 255);
}

TEST_F(GLModelTest, PartsThatWouldExpandWithoutBoundAreRefused) {
    // Sections 0 .. count-1, where section i calls section i+1 `fanOut`
    // times (the last one calls itself when `loop`).
    auto chain = [](unsigned count, unsigned fanOut, bool loop) {
        std::string rest;
        for (unsigned i = 0; i < count; ++i) {
            rest += "MODEL " + std::to_string(i) + "\n";
            const unsigned callee = i + 1 < count ? i + 1 : i;
            if (i + 1 < count || loop)
                for (unsigned k = 0; k < fanOut; ++k) rest += "glCallList(" + std::to_string(callee) + ")\n";
            rest += "END MODEL\n";
        }
        return Glm(0, count, rest + "END GLM\n");
    };
    struct Case { const char* name; std::string text; bool loads; } cases[] = {
        {"one part drawn four times", chain(2, 4, false), true},
        {"ten levels, two calls each", chain(10, 2, false), true},
        {"a part calling itself once stops at GL's depth", chain(1, 1, true), true},
        {"a part calling itself twice", chain(1, 2, true), false},
        {"twenty levels, two calls each", chain(20, 2, false), false},
        {"two parts calling each other twice", Glm(0, 2, "MODEL 0\nglCallList(1)\nglCallList(1)\nEND MODEL\n"
                                                         "MODEL 1\nglCallList(0)\nglCallList(0)\nEND MODEL\nEND GLM\n"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GLModel m;
        EXPECT_EQ(LoadText(m, c.text), c.loads);
        EXPECT_EQ(m.ModelListBase() != 0, c.loads);
        Texts want = {Loading("-", "m.glm")};
        if (!c.loads) want.push_back(Err("m.glm", " ): Błędny parametr polecenia: glCallList"));
        EXPECT_EQ(Lines(), want);
        if (c.loads) m.DrawModel(0);  // finishes
    }
}

// Mesa walks what a called list calls without a depth limit, so every call
// is held to a tree of at most 1024 levels (64 inside a primitive) and a
// 2^16-list tree may be called only so often in one model.
TEST_F(GLModelTest, CallsAreHeldToWhatMesaCanWalk) {
    // Sections 0 .. n-1, section i calling section i-1 `fanOut` times, then
    // `callers` sections that each call section n-1 once.
    auto model = [](unsigned n, unsigned fanOut, unsigned callers) {
        std::string rest;
        for (unsigned i = 0; i < n + callers; ++i) {
            rest += "MODEL " + std::to_string(i) + "\n";
            const unsigned callee = i < n ? i - 1 : n - 1;
            if (i > 0)
                for (unsigned k = 0; k < (i < n ? fanOut : 1); ++k) rest += "glCallList(" + std::to_string(callee) + ")\n";
            rest += "END MODEL\n";
        }
        return Glm(0, n + callers, rest + "END GLM\n");
    };
    // Sixteen levels of double calls: the chain's own calls make Mesa walk
    // 2 (2^i - 1) lists at level i; each caller, 2^16 - 1.
    uint64_t chain = 0;
    for (unsigned i = 1; i < 16; ++i) chain += 2 * ((uint64_t(1) << i) - 1);
    const size_t callersAllowed = size_t((kMaxModelWalk - chain) / ((uint64_t(1) << 16) - 1));
    struct Case { const char* name; std::string text; size_t refusals; } cases[] = {
        {"1024 levels", model(1025, 1, 0), 0},
        {"1025 levels", model(1026, 1, 0), 1},
        {"a tree of 2^16 - 1 lists called from 70 parts", model(16, 2, 70), 70 - callersAllowed},
    };
    const std::string refused = Err("m.glm", " ): Błędny parametr polecenia: glCallList");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GLModel m;
        EXPECT_TRUE(LoadText(m, c.text));
        const Texts log = Lines();
        EXPECT_EQ(size_t(std::count(log.begin(), log.end(), refused)), c.refusals);
    }
}

// The tree a call may reach: no cycle, at most 2^16 lists and 64 levels
// (1024 outside a primitive), however the sections were met before; the
// list being compiled counts as empty.
TEST(CalledTree, DepthSizeAndCycles) {
    using Calls = std::vector<std::pair<uint32_t, uint32_t>>;
    // Sections 1 .. n-1 each call the one before, `fanOut` times.
    auto chain = [](uint32_t n, uint32_t fanOut) {
        Calls calls;
        for (uint32_t i = 1; i < n; ++i)
            for (uint32_t k = 0; k < fanOut; ++k) calls.push_back({i, i - 1});
        return calls;
    };
    // A chain of n and section n calling every 50th of it, then n-1: the
    // deep path comes last, through sections already walked; n + 1 levels.
    auto late = [&chain](uint32_t n) {
        Calls calls = chain(n, 1);
        for (uint32_t i = 0; i < n; i += 50) calls.push_back({n, i});
        calls.push_back({n, n - 1});
        return calls;
    };
    // `compiling`: the section whose list is being compiled, whose calls
    // Mesa does not see yet (-1: none).
    struct Case {
        const char* name;
        Calls calls;
        uint32_t root;
        bool safe;
        int64_t compiling = -1;
        uint32_t maxDepth = kMaxPrimitiveCallDepth;
    } cases[] = {
        {"64 levels", chain(64, 1), 63, true},
        {"65 levels", chain(65, 1), 64, false},
        {"16 levels of double calls: 2^16 - 1 lists", chain(16, 2), 15, true},
        {"17 levels of double calls", chain(17, 2), 16, false},
        {"a section calling itself", {{0, 0}}, 0, false},
        {"two sections calling each other", {{0, 1}, {1, 0}}, 0, false},
        {"... while the second is compiled", {{0, 1}, {1, 0}}, 0, true, 1},
        {"a section calling itself while compiled", {{0, 0}}, 0, true, 0},
        {"a cycle below, not through the one compiled", {{0, 1}, {1, 1}}, 1, false, 0},
        {"17 levels of double calls below the one compiled", chain(17, 2), 16, true, 15},
        {"1024 levels outside a primitive", chain(1024, 1), 1023, true, -1, kMaxCallDepth},
        {"1025 levels outside a primitive", chain(1025, 1), 1024, false, -1, kMaxCallDepth},
        {"201 levels, the deepest met through walked sections", late(200), 200, false},
        {"64 levels so", late(63), 63, true},
        {"65 levels so", late(64), 64, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CallTree t = CalledTree(c.calls, c.root, c.compiling, c.maxDepth);
        EXPECT_EQ(t.lists <= kMaxTreeLists && t.height <= c.maxDepth, c.safe);
    }
}

// Inputs the fuzzers found, each in a small file of its own. Mesa walks
// everything a called list calls, without GL's nesting limit, when it
// compiles a call between glBegin and glEnd, and it walks the calls of a
// list again as the list ends when it keeps the list to be replayed (after
// such a call, after a colour, normal or texture coordinate first given
// after a primitive's vertex, and on states of its own): a call cycle
// overflowed its stack and a deep tree of double calls ran for hours. A
// call of a part whose tree has a cycle, or is too deep or too big, is now
// refused with the bad-parameter line and left out, as is a GLU shape
// inside a primitive; a call of a section that calls a few lists without a
// cycle is kept and draws, if it holds no primitive of its own. A glBegin
// left open broke the sections after it; it is closed with its section.
TEST_F(GLModelTest, InputsTheFuzzersFoundLoadOrAreRefusedCleanly) {
    const std::string prefix = Err("m.glm", " ): Błędny parametr polecenia: ");
    struct Case { const char* file; bool loads; const char* refused; } cases[] = {
        {"self_call_in_primitive.glm", false, "glCallList"},   // then cut off
        {"cycle_in_primitive.glm", true, "glCallList"},        // two parts calling each other once
        {"deep_tree_in_primitive.glm", false, "glCallList glCallList glCallList glCallList glCallList"},
        {"frame_call_in_primitive.glm", true, "glCallList"},   // a frame calling a part that calls itself
        {"leaf_calls_in_primitive.glm", true, ""},
        // As found: inside the primitive a call of the part itself (refused:
        // a glBegin inside its own glBegin), then a call into a cycle.
        {"cycle_after_primitive_call.glm", true, "glCallList glCallList"},
        // Inside the primitive a harmless call; after it, a call into a
        // cycle, which Mesa walks when the list ends.
        {"cycle_after_leaf_call_in_primitive.glm", true, "glCallList"},
        // The part calling itself after such a call: Mesa's walk at the end
        // of the list does not yet see the list's own calls.
        {"self_call_after_primitive_call.glm", true, ""},
        // A glBegin its section leaves open, closed when the list ends, and
        // a section after it.
        {"primitive_left_open.glm", true, ""},
        // As the case above was found: a colour after the only vertex of an
        // open primitive, on which Mesa's list compiler read past its own
        // store (the sanitized suite sees it). The colour now comes after
        // the glEnd.
        {"value_after_last_vertex.glm", true, ""},
        // Quads cut short at the end of a list after another primitive.
        {"quad_strip_of_one_vertex.glm", true, ""},
        {"quads_cut_short_with_value.glm", true, ""},
        // Cut to 75 lines from the found form: a part calls a chain of
        // double calls that ends in a part calling itself, then gives a
        // primitive's first colours after its vertices and a cylinder inside
        // it; then cut off.
        {"late_colour_after_call_of_cycle.glm", false, "glCallList gluCylinder"},
        // A count of 41 parts in a file too short for them: calls past the
        // lists reserved for it named lists that were not the model's (or
        // none, on which Mesa crashed compiling the call inside glBegin).
        {"call_past_reserved_lists.glm", false, "glCallList glCallList"},
        // Found in a long run: a quad strip called inside a glBegin. Mesa's
        // replay of it left GL believing a primitive open, so the reload's
        // glGenLists failed. A call of vertices only is kept.
        {"primitive_called_inside_primitive.glm", true, "glCallList"},
        // Each kind of value after a vertex, around calls of a part that
        // calls itself; see the file.
        {"values_after_vertex_with_call_of_cycle.glm", true, "glCallList glCallList glCallList gluSphere glCallList glCallList"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        GLModel m;
        EXPECT_EQ(LoadText(m, ReadFile(SourcePath(std::string("tests/res/fuzz_found/") + c.file))), c.loads);
        std::string refused;
        for (const std::string& line : Lines())
            if (line.rfind(prefix, 0) == 0) refused += (refused.empty() ? "" : " ") + line.substr(prefix.size());
        EXPECT_EQ(refused, c.refused);
        EXPECT_EQ(ListIndex(), 0);
        if (c.loads) {
            // Finishes; a part calling itself inside its own glBegin gets
            // GL's error for the nested glBegin, which is no fault of ours.
            for (uint32_t part = 0; part < m.GetModelCount(); ++part) m.DrawModel(part);
            glFinish();
            while (glGetError() != GL_NO_ERROR) {}
            // A replay that left GL believing a primitive open would make
            // it refuse every list asked for from here on.
            const GLuint probe = glGenLists(1);
            EXPECT_NE(probe, 0u);
            if (probe != 0) glDeleteLists(probe, 1);
        }
    }
}

TEST_F(GLModelTest, TextureListThroughTheManager) {
    WriteFile("red.tga", SolidTga(2, 2, {0, 0, 255}));
    GLModel m;
    ASSERT_TRUE(LoadText(m, Glm(3, 1, "TEXLIST\nred.tga\nmissing.tga\nred.tga\nEND TEXLIST\nMODEL 0\nEND MODEL\nEND GLM\n")));
    ioTexture* red = gTexManager.Get("red.tga");
    EXPECT_EQ(m.TextureAt(0), red);
    EXPECT_EQ(m.TextureAt(1), nullptr);
    EXPECT_EQ(m.TextureAt(2), red);
    EXPECT_EQ(Lines(), (Texts{Loading("-", "m.glm"), CP("TGATEX( - ): Ładowanie pliku: red.tga"),
                              CP("TEXMANAGER(): Dodano nową teksture: red.tga"),
                              CP("[!]TGATEX( - ): Nieprawidłowa ścieżka lub plik nie istnieje!"),
                              CP("[!]TEXMANAGER(): Nieudane załadowanie tekstury: missing.tga"),
                              Err("m.glm", " ): Błąd przy ładowaniu tekstury!")}));
}

TEST_F(GLModelTest, TextureListEndingEarly) {
    WriteFile("red.tga", SolidTga(2, 2, {0, 0, 255}));
    const Texts early = {CP("[!]TGATEX( - ): Nieprawidłowa ścieżka lub plik nie istnieje!"),
                         CP("[!]TEXMANAGER(): Nieudane załadowanie tekstury: END TEXLIST"),
                         Err("m.glm", " ): Błąd przy ładowaniu tekstury!"),
                         Err("m.glm", " ): Przedwczesny koniec listy tekstur!")};
    {
        // A huge count costs nothing when the list ends early.
        GLModel m;
        ASSERT_TRUE(LoadText(m, Glm(4000000000u, 1, "TEXLIST\nred.tga\nEND TEXLIST\nMODEL 0\nglBindTexture(3999999999)\nEND MODEL\nEND GLM\n")));
        EXPECT_EQ(m.GetTextureCount(), 4000000000u);
        EXPECT_NE(m.TextureAt(0), nullptr);
        EXPECT_EQ(m.TextureAt(1), nullptr);
        Texts want = {Loading("-", "m.glm"), CP("TGATEX( - ): Ładowanie pliku: red.tga"),
                      CP("TEXMANAGER(): Dodano nową teksture: red.tga")};
        want.insert(want.end(), early.begin(), early.end());
        // atoi wraps 3999999999 to a negative index.
        want.push_back(Err("m.glm", " ): Błędny parametr polecenia: glBindTexture"));
        EXPECT_EQ(Lines(), want);
    }
    {
        // A second END TEXLIST is read where MODEL 0 is due.
        GLModel m;
        EXPECT_FALSE(LoadText(m, Glm(2, 1, "TEXLIST\nEND TEXLIST\nEND TEXLIST\nMODEL 0\nEND MODEL\nEND GLM\n")));
        Texts want = {Loading("-", "m.glm")};
        want.insert(want.end(), early.begin(), early.end());
        want.push_back(Err("m.glm", " ): Błąd, zła kolejność modeli!"));
        EXPECT_EQ(Lines(), want);
    }
    {
        GLModel m;
        EXPECT_FALSE(LoadText(m, Glm(1, 1, "TEXLIST\nred.tga\nMODEL 0\nEND MODEL\nEND GLM\n")));
        EXPECT_EQ(Lines(), (Texts{Loading("-", "m.glm"), Err("m.glm", " ): Brak końca listy tekstur!")}));
        EXPECT_EQ(m.TextureAt(0), nullptr);  // freed with the model
    }
}

TEST_F(GLModelTest, BindTextureRecordsTheVariantOfLoadTime) {
    WriteFile("red.tga", SolidTga(2, 2, {0, 0, 255}));
    gSettings.texDetail = 0;
    GLModel m;
    ASSERT_TRUE(LoadText(m, Glm(5, 1, "TEXLIST\nred.tga\nred.tga\nred.tga\nred.tga\nnope.tga\nEND TEXLIST\nMODEL 0\n"
                                      "glBindTexture(5)\nglBindTexture(-1)\nglBindTexture(4)\nglBindTexture(1)\nEND MODEL\nEND GLM\n")));
    Texts log = Lines();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(Texts(log.end() - 2, log.end()), (Texts{Err("m.glm", " ): Błędny parametr polecenia: glBindTexture"),
                                                       Err("m.glm", " ): Błędny parametr polecenia: glBindTexture")}));
    ioTexture* red = gTexManager.Get("red.tga");
    gSettings.texDetail = 2;  // a later change does not reach the compiled list
    glBindTexture(GL_TEXTURE_2D, 0);
    m.DrawModel(0);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(GLuint(bound), red->TextureName(0));
}

TEST_F(GLModelTest, QuadricSettingsHoldThroughTheBlockOnly) {
    // With back faces culled, a disk turned inside out is not drawn. The
    // setting made in part 0 still holds in part 1; the frame block starts
    // with a fresh quadric.
    const std::string disk = "glColor3(1,0,0)\ngluDisk(0,0.8,16,1)\n";
    GLModel m;
    ASSERT_TRUE(LoadText(m, Glm(0, 2, "ANIMHEADER\nFRAMECOUNT 1\nEND ANIMHEADER\nMODEL 0\ngluQuadricOrientation(GLU_INSIDE)\nEND MODEL\n"
                                      "MODEL 1\n" + disk + "END MODEL\nFRAME 0\n" + disk + "END FRAME\nEND GLM\n", "1")));
    EXPECT_TRUE(m.IsAnimated());
    EXPECT_EQ(m.GetFrameCount(), 1u);
    glEnable(GL_CULL_FACE);
    m.DrawModel(1);
    EXPECT_EQ(Pixel(kSize / 2, kSize / 2)[0], 0);
    glCallList(m.FrameListBase());
    EXPECT_EQ(Pixel(kSize / 2, kSize / 2)[0], 255);
    const GLuint frames = m.FrameListBase();
    m.Free();
    EXPECT_FALSE(glIsList(frames));
    EXPECT_TRUE(m.IsAnimated());  // the flag outlives Free
}

TEST_F(GLModelTest, QuadricsGenerateTextureCoordinatesUntilTurnedOff) {
    // A texture red on its left half and blue on its right. A sphere with
    // generated coordinates shows both; without them every vertex takes the
    // current coordinate, which lies in the red half.
    WriteFile("rb.tga", TgaBytes(2, 1, 24, {0, 0, 255, 255, 0, 0}));
    const std::string sphere = "gluSphere(0.9,16,8)\n";
    GLModel m;
    ASSERT_TRUE(LoadText(m, Glm(1, 3, "TEXLIST\nrb.tga\nEND TEXLIST\nMODEL 0\n" + sphere +
                                          "END MODEL\nMODEL 1\ngluQuadricTexture(GL_FALSE)\n" + sphere +
                                          "END MODEL\nMODEL 2\n" + sphere + "END MODEL\nEND GLM\n")));
    m.TextureAt(0)->Bind(0);
    glEnable(GL_TEXTURE_2D);
    glColor3f(1, 1, 1);
    struct Case { unsigned part; bool generated; } cases[] = {{0, true}, {1, false}, {2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        glClear(GL_COLOR_BUFFER_BIT);
        glTexCoord2f(0.1f, 0.5f);
        m.DrawModel(c.part);
        int red = 0, blue = 0;
        for (int y = 8; y < kSize; y += 8)
            for (int x = 8; x < kSize; x += 8) {
                auto p = Pixel(x, y);
                red += p[0] > 200 && p[2] < 50;
                blue += p[2] > 200 && p[0] < 50;
            }
        EXPECT_GT(red, 0);
        EXPECT_EQ(blue > 0, c.generated);
    }
    glDisable(GL_TEXTURE_2D);
}

TEST_F(GLModelTest, ReloadFreesTheOldModelFirst) {
    GLModel m;
    ASSERT_TRUE(LoadText(m, Glm(0, 1, "MODEL 0\n" + kRedQuad + "END MODEL\nEND GLM\n"), "a.glm"));
    const GLuint oldBase = m.ModelListBase();
    ASSERT_TRUE(LoadText(m, Glm(0, 2, "MODEL 0\nEND MODEL\nMODEL 1\nEND MODEL\nEND GLM\n"), "b.glm"));
    EXPECT_EQ(m.GetModelCount(), 2u);
    EXPECT_EQ(m.GetName(), "b.glm");
    EXPECT_EQ(Lines(), (Texts{Loading("-", "a.glm"), CP("[R]GLMODEL( a.glm ): Przeładowanie pliku na b.glm"),
                              Loading("a.glm", "b.glm")}));
    m.DrawModel(0);
    EXPECT_EQ(Pixel(kSize / 2, kSize / 2)[0], 0);
    // A reload that fails after the header check leaves the model unloaded.
    EXPECT_FALSE(LoadText(m, "GLM 1\nnot a header\n", "c.glm"));
    EXPECT_FALSE(m.IsLoaded());
    EXPECT_EQ(m.GetName(), "c.glm");
    (void)oldBase;
}

TEST_F(GLModelTest, ListsOfALoadWithoutEndGlmNeverDrawAndGoWithTheNextLoad) {
    GLModel m;
    EXPECT_FALSE(LoadText(m, Glm(0, 1, "MODEL 0\n" + kRedQuad + "END MODEL\n"), "cut.glm"));
    const GLuint cutBase = m.ModelListBase();
    ASSERT_TRUE(glIsList(cutBase));
    m.DrawModel(0);  // not loaded: the kept list is not drawn
    EXPECT_EQ(Pixel(kSize / 2, kSize / 2)[0], 0);

    // Another model's lists follow right after the kept one.
    GLModel other;
    ASSERT_TRUE(LoadText(other, Glm(0, 3, "MODEL 0\nEND MODEL\nMODEL 1\nEND MODEL\nMODEL 2\nEND MODEL\nEND GLM\n"), "o.glm"));
    // The next load of the cut model promises more sections, then fails:
    // only the cut model's own list may go.
    EXPECT_FALSE(LoadText(m, Glm(1, 4, "MODEL 0\nEND MODEL\nEND GLM\n"), "bad.glm"));
    EXPECT_FALSE(glIsList(cutBase));
    for (GLuint i = 0; i < 3; ++i) EXPECT_TRUE(glIsList(other.ModelListBase() + i)) << i;
    // No report line: the cut model was never loaded.
    EXPECT_EQ(Lines(), (Texts{Loading("-", "cut.glm"), Err("cut.glm", " ): Brak końca pliku!"), Loading("-", "o.glm"),
                              Loading("cut.glm", "bad.glm"), Err("bad.glm", " ): Brak listy tekstur!")}));
}

TEST_F(GLModelTest, QuadricCountsAreBounded) {
    GLModel m;
    ASSERT_TRUE(LoadText(m, Glm(0, 1, "MODEL 0\ngluCylinder(1,1,1,8,2000000000)\ngluDisk(0,1,8,1000000)\ngluSphere(1,8,8)\nEND MODEL\nEND GLM\n")));
    EXPECT_EQ(Lines(), (Texts{Loading("-", "m.glm"), Err("m.glm", " ): Błędny parametr polecenia: gluCylinder"),
                              Err("m.glm", " ): Błędny parametr polecenia: gluDisk")}));

    // Each count in range, but the model as a whole gets four million
    // pieces: four of the largest spheres, then nothing more, in any part.
    // The next load starts afresh.
    const std::string big = "gluSphere(1,1000,1000)\n";
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(LoadText(m, Glm(0, 2, "MODEL 0\n" + big + big + big + "END MODEL\nMODEL 1\n" + big +
                                              "gluDisk(0,1,2,1)\ngluCylinder(1,1,1,-5,-5)\nEND MODEL\nEND GLM\n")));
        Texts log = Lines();
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.back(), Err("m.glm", " ): Błędny parametr polecenia: gluDisk"));
    }
}

TEST_F(GLModelTest, DamagedFilesFailCleanly) {
    // A valid model cut at every byte, and files of random bytes: each load
    // ends with a result and never leaves a list open.
    WriteFile("red.tga", SolidTga(2, 2, {0, 0, 255}));
    const std::string good = Glm(1, 2, "TEXLIST\nred.tga\nEND TEXLIST\nMODEL 0\nglBindTexture(0)\n" + kRedQuad +
                                           "gluSphere(1,8,8)\nEND MODEL\nMODEL 1\nglCallList(0)\nEND MODEL\nEND GLM\n");
    for (size_t cut = 0; cut < good.size(); ++cut) {
        GLModel m;
        const bool ok = LoadText(m, good.substr(0, cut));
        EXPECT_EQ(ok, cut + 1 >= good.size()) << cut;
        EXPECT_EQ(ListIndex(), 0) << cut;
        Texts log = Lines();
        if (!ok) {
            ASSERT_FALSE(log.empty()) << cut;
            EXPECT_EQ(log.back().substr(0, 3), "[!]") << cut;
        }
    }
    uint32_t seed = 12345;
    auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    for (int round = 0; round < 40; ++round) {
        std::string junk = round % 2 ? "GLM 1\nHEADER\nTEXCOUNT 0\nLISTCOUNT 3\nANIMATION 0\nEND HEADER\nMODEL 0\n" : "";
        const size_t len = next() % 4000;
        for (size_t i = 0; i < len; ++i) junk += char(next() >> 24);
        GLModel m;
        EXPECT_FALSE(LoadText(m, junk));
        EXPECT_EQ(ListIndex(), 0);
    }
}

TEST_F(GLModelTest, ManagerSharesByNameAndRetriesFailures) {
    EXPECT_EQ(gModelManager.Get(""), nullptr);
    EXPECT_EQ(gModelManager.Get("m.glm"), nullptr);
    EXPECT_EQ(Lines(), (Texts{CP("[!]MODELMANAGER(): Pusty ciąg znaków!"),
                              Err("-", " ): plik m.glm nie istnieje lub ścieżka niewłaściwa."),
                              CP("[!]MODELMANAGER(): Nieudane załadowanie modelu: m.glm")}));
    WriteFile("m.glm", Glm(0, 1, "MODEL 0\n" + kRedQuad + "END MODEL\nEND GLM\n"));
    GLModel* m = gModelManager.Get("m.glm");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(gModelManager.Get("m.glm"), m);
    EXPECT_NE(gModelManager.Get("./m.glm"), m);
    EXPECT_EQ(Lines(), (Texts{Loading("-", "m.glm"), CP("MODELMANAGER(): Dodano nowy model: m.glm"),
                              Loading("-", "./m.glm"), CP("MODELMANAGER(): Dodano nowy model: ./m.glm")}));
    m->DrawModel(0);
    EXPECT_EQ(Pixel(kSize / 2, kSize / 2)[0], 255);
}

TEST_F(GLModelTest, ShippedParticleTextureAndMenuModelLoadCleanly) {
    EXPECT_TRUE(gParticleTexture.Load(SourcePath("Data/Part.tga")));
    GLModel* menu = gModelManager.Get(SourcePath("Data/menumodel.glm"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetModelCount(), 2u);
    for (const std::string& line : Lines()) EXPECT_NE(line.substr(0, 3), "[!]") << line;

    // The backdrop fills the view; the turning part shows in the middle.
    menuModel = menu;
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawMenuBackdrop();
    auto corner = Pixel(1, 1), centre = Pixel(kSize / 2, kSize / 2);
    EXPECT_GT(int(corner[2]), 0);
    EXPECT_GT(int(centre[0]), 150);  // the orange core
    EXPECT_GT(menuAngle, 0);
}


TEST_F(GLModelTest, PrimitiveLeftOpenIsClosedWithItsSection) {
    // The body forgets its glEnd; the next section must still compile and
    // draw on its own, and the open quad is closed at the end of its list.
    std::string open = kRedQuad.substr(0, kRedQuad.rfind("glEnd()"));
    GLModel m;
    ASSERT_TRUE(LoadText(m, Glm(0, 2, "MODEL 0\n" + open + "END MODEL\nMODEL 1\n" + kRedQuad +
                                          "END MODEL\nEND GLM\n")));
    EXPECT_EQ(ListIndex(), 0);
    m.DrawModel(0);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(Pixel(kSize / 2, kSize / 2)[0], 255);
    glClear(GL_COLOR_BUFFER_BIT);
    m.DrawModel(1);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(Pixel(kSize / 2, kSize / 2)[0], 255);
}

} // namespace

// Mesa's list compiler read past its vertex store on a colour after the only
// vertex of an open quad strip, when the list before it held a triangle.
TEST_F(GLModelTest, AValueAfterTheLastVertexOfAPrimitiveCutShort) {
    GLModel before;
    ASSERT_TRUE(LoadText(before, Glm(0, 1, "MODEL 0\nglBegin(GL_TRIANGLES)\nglVertex3(0, 0, 0)\nglVertex3(1, 0, 0)\n"
                                           "glVertex3(0, 1, 0)\nglEnd()\nEND MODEL\nEND GLM\n"), "before.glm"));
    GLModel m;
    EXPECT_TRUE(LoadText(m, ReadFile(SourcePath("tests/res/fuzz_found/value_after_last_vertex.glm"))));
    m.DrawModel(0);
    glFinish();
}

// In a list a quad primitive draws its whole quads only, and the values
// among the vertices left out still set GL's state, as they would have.
TEST_F(GLModelTest, QuadsCutShortDrawTheirWholeQuadsAndKeepTheirValues) {
    GLModel m;
    ASSERT_TRUE(LoadText(m, Glm(0, 2, "MODEL 0\n" + kRedQuad.substr(0, kRedQuad.rfind("glEnd()")) +
                                          "glColor3(0,1,0)\nglVertex3(5,5,0)\nglColor3(0,0,1)\nglEnd()\nEND MODEL\n"
                                          "MODEL 1\nglBegin(GL_QUAD_STRIP)\nglVertex3(-1,-1,0)\nglColor3(1,1,0)\n"
                                          "glVertex3(1,-1,0)\nglVertex3(-1,1,0)\nglEnd()\nEND MODEL\nEND GLM\n")));
    EXPECT_EQ(Lines().size(), 1u);
    m.DrawModel(0);
    const auto centre = Pixel(kSize / 2, kSize / 2);
    EXPECT_EQ(centre[0], 255);  // the whole red quad
    EXPECT_EQ(centre[1], 0);
    EXPECT_EQ(Pixel(kSize - 2, kSize - 2)[1], 0);  // nothing toward the fifth vertex
    GLfloat colour[4] = {};
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_EQ(colour[2], 1.0f);  // the last colour, given after the glEnd
    m.DrawModel(1);  // three vertices of a strip: nothing, but the colour
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_EQ(colour[0], 1.0f);
    EXPECT_EQ(colour[1], 1.0f);
    EXPECT_EQ(colour[2], 0.0f);
    EXPECT_EQ(Pixel(2, 2)[1], 0);
}
