/*
 * Creates, switches and destroys gGLWindow on the fake platform and compares three records of each
 * step: the log lines, the message boxes, and the window state the fake holds. The fake's fail
 * switches make one stage refuse, and its answers list stands for the user's replies, so both are
 * set before the call under test. The projection test reads the viewport and matrices back from
 * the real GL context. The version check at the end needs no window and works on plain strings.
 */
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "app/gl_window.h"
#include "base/settings.h"
#include "base/text.h"
#include "support/fixtures.h"

namespace {

// A real window and context underneath the fake, with the fake's switches
// making single stages fail.
class GLWindowTest : public EngineTest {
protected:
    GLWindowTest() : EngineTest(true) {}
    // Log texts without the first line, the LOG START header. The log must not be empty, because
    // erasing begin() of an empty vector is undefined; right after main.log has been truncated,
    // use LogTexts instead.
    std::vector<std::string> Lines() {
        auto t = LogTexts();
        t.erase(t.begin());
        return t;
    }
};

const std::vector<std::string>& DestroyLines() {
    static const std::vector<std::string> lines = {"Niszczenie Okna", CP("Niszczenie okna zakończone.")};
    return lines;
}

TEST_F(GLWindowTest, CreateAndDestroyWriteTheirLinesInOrder) {
    ASSERT_TRUE(gGLWindow.Create("Kwarnel", 64, 48, false));
    gGLWindow.Destroy();
    auto lines = Lines();
    // Eight lines from Create and two from Destroy. The exact count also proves that nothing else
    // is logged in between.
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0], "Tworzenie Okna");
    EXPECT_EQ(lines[1], "Inicjalizacja OpenGL");
    EXPECT_EQ(lines[2], CP("Kończenie okna..."));
    EXPECT_EQ(lines[3], CP("Pobieranie Informacji o sprzęcie..."));
    // Read after Destroy, so the info strings must outlive the context they were queried from.
    EXPECT_EQ(lines[4], "[R]Wersja OpenGL: " + gGLWindow.GetInfo(0));
    EXPECT_EQ(lines[5], "[R]Sterownik: " + gGLWindow.GetInfo(1));
    EXPECT_EQ(lines[6], "[R]Dostawca: " + gGLWindow.GetInfo(2));
    EXPECT_EQ(lines[7], CP("Tworzenie okna zakończone."));
    EXPECT_EQ(lines[8], DestroyLines()[0]);
    EXPECT_EQ(lines[9], DestroyLines()[1]);
    EXPECT_TRUE(fake.boxes.empty());
    EXPECT_FALSE(gGLWindow.GetInfo(0).empty());
    // Index 3 is filled but has no log line of its own; 4 is the first index past the end and
    // gives the fixed text instead of failing.
    EXPECT_FALSE(gGLWindow.GetInfo(3).empty());
    EXPECT_EQ(gGLWindow.GetInfo(4), "INVALID INFO");
}

TEST_F(GLWindowTest, EachCreationFailureIsFatalAndCleansUp) {
    struct Case {
        // A pointer to member, so that each row can name the switch of the one stage it makes
        // fail.
        bool FakePlatform::*fail;
        const char* text;
        bool destroyFirst;  // Destroy runs before the fatal line
        bool destroyAfter;  // Destroy runs after it
    };
    // In stage order. A failed video init has nothing to destroy, a failed window is cleaned up
    // before the fatal line, and a failed context or activation after it.
    const Case cases[] = {
        {&FakePlatform::failInitVideo, "Nie można zarejestrować klasy okna!", false, false},
        {&FakePlatform::failCreateWindow, "Błąd tworzenia okna!", true, false},
        {&FakePlatform::failCreateContext, "Nie można stworzyć kontekstu renderującego!.", false, true},
        {&FakePlatform::failMakeCurrent, "Nie można aktywować kontekstu.", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Emptied for each row, so the searches below can't hit a line left by the row before.
        WriteFile("main.log", "");
        fake.boxes.clear();
        // On for this one Create only; left on, it would stop the later rows before they reach
        // their own stage.
        fake.*c.fail = true;
        EXPECT_FALSE(gGLWindow.Create("Kwarnel", 32, 32, false));
        fake.*c.fail = false;
        auto texts = LogTexts();
        auto fatal = std::find(texts.begin(), texts.end(), "[!!!]" + cp1250(c.text));
        ASSERT_NE(fatal, texts.end());
        auto destroy = std::find(texts.begin(), texts.end(), "Niszczenie Okna");
        // The position in the log gives the order. If no destroy line exists, the first operand
        // makes both checks false, which is what the video init row expects.
        EXPECT_EQ(destroy != texts.end() && destroy < fatal, c.destroyFirst);
        EXPECT_EQ(destroy != texts.end() && destroy > fatal, c.destroyAfter);
        ASSERT_EQ(fake.boxes.size(), 1u);
        EXPECT_EQ(fake.boxes[0].caption, "FATAL ERROR");
        EXPECT_EQ(fake.boxes[0].text, cp1250(c.text));
        EXPECT_FALSE(gGLWindow.IsCreated());
        EXPECT_FALSE(fake.windowOpen);
    }
}

TEST_F(GLWindowTest, RefusedFullScreenAnsweredYesOpensAWindow) {
    fake.failDisplayMode = true;
    fake.answers = {MsgResult::Yes};
    // The refusal isn't an error once the user accepts a window: Create still returns true, and
    // the full-screen flag is dropped in both the window object and the platform.
    ASSERT_TRUE(gGLWindow.Create("Kwarnel", 64, 48, true));
    EXPECT_FALSE(gGLWindow.IsFullScreen());
    EXPECT_FALSE(fake.windowFullScreen);
    auto lines = Lines();
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[1], CP("Zmiana rozdzielczości"));
    EXPECT_EQ(lines[2], "[!]" + CP("Nie można zmienić rozdzielczości!"));
    EXPECT_EQ(lines[3], "[R]Zmiana trybu na Okienkowy");
    ASSERT_EQ(fake.boxes.size(), 1u);
    EXPECT_EQ(fake.boxes[0].caption, "OpenGL");
    EXPECT_EQ(fake.boxes[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(fake.boxes[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(fake.boxes[0].text, CP("Nie można zmienić rozdzielczości. Prawdopodobnie\ntwoja karta graficzna "
                                     "nie obsługuje trybu Pełnoekranowego.\nUżyć trybu okienkowego?"));
}

TEST_F(GLWindowTest, RefusedFullScreenAnsweredNoEndsBeforeAnyWindow) {
    fake.failDisplayMode = true;
    fake.answers = {MsgResult::No};
    EXPECT_FALSE(gGLWindow.Create("Kwarnel", 64, 48, true));
    EXPECT_FALSE(fake.windowOpen);
    // Box 0 is the question whether to use a window, box 1 the notice that the program closes.
    ASSERT_EQ(fake.boxes.size(), 2u);
    EXPECT_EQ(fake.boxes[1].caption, CP("BŁĄD"));
    EXPECT_EQ(fake.boxes[1].text, CP("Program zostanie zamknięty."));
    EXPECT_EQ(fake.boxes[1].icon, MsgIcon::Stop);
    EXPECT_EQ(Lines().back(), "[R]" + CP("Wyłączenie aplikacji"));
}

TEST_F(GLWindowTest, FullScreenSwitchesOnlyActWhenTheModeChanges) {
    ASSERT_TRUE(gGLWindow.Create("Kwarnel", 64, 48, false));
    // Every real switch logs something, so an unchanged line count shows that the call returned
    // without acting.
    size_t before = Lines().size();
    gGLWindow.DisableFullScreen();  // already windowed
    EXPECT_EQ(Lines().size(), before);

    gGLWindow.EnableFullScreen();
    EXPECT_TRUE(gGLWindow.IsFullScreen());
    EXPECT_TRUE(fake.windowFullScreen);
    EXPECT_FALSE(fake.cursorShown);
    EXPECT_EQ(Lines().back(), CP("Zmiana rozdzielczości"));
    before = Lines().size();
    gGLWindow.EnableFullScreen();  // already full screen
    EXPECT_EQ(Lines().size(), before);

    gGLWindow.DisableFullScreen();
    EXPECT_FALSE(gGLWindow.IsFullScreen());
    EXPECT_FALSE(fake.windowFullScreen);
    EXPECT_TRUE(fake.cursorShown);
    EXPECT_EQ(Lines().back(), "[R]" + CP("Przywracanie rozdzielczości..."));
}

TEST_F(GLWindowTest, RefusedSwitchToFullScreen) {
    // The window takes the full-screen form and hides the cursor before the
    // mode is asked for; both come back only when the user goes on in a
    // window. On No the program ends the normal way, as it is.
    struct Case {
        MsgResult answer;
        bool quits, windowed;  // windowed: form and cursor are back
        const char* lastLine;
        size_t boxes;
    };
    // Yes needs only the question box and carries on in a window. No adds the closing notice,
    // requests the quit and leaves the window in its full-screen form with the cursor hidden.
    const Case cases[] = {
        {MsgResult::Yes, false, true, "[R]Zmiana trybu na Okienkowy", 1},
        {MsgResult::No, true, false, "[R]Wyłączenie aplikacji", 2},
    };
    ASSERT_TRUE(gGLWindow.Create("Kwarnel", 64, 48, false));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastLine);
        // All rows share one window and one fake, so the state a row changes or checks is put back
        // to windowed play first.
        gSettings.quitRequested = false;
        fake.boxes.clear();
        fake.cursorShown = true;
        fake.windowFullScreen = false;
        fake.failDisplayMode = true;
        fake.answers = {c.answer};
        // The log keeps growing across the rows here; this row's lines begin at this index.
        size_t before = Lines().size();
        gGLWindow.EnableFullScreen();
        // False after either answer, as the mode was never changed. On No it therefore differs
        // from fake.windowFullScreen, which stays true.
        EXPECT_FALSE(gGLWindow.IsFullScreen());
        EXPECT_EQ(fake.windowFullScreen, !c.windowed);
        EXPECT_EQ(fake.cursorShown, c.windowed);
        EXPECT_EQ(gSettings.quitRequested, c.quits);
        auto lines = Lines();
        ASSERT_GE(lines.size(), before + 3);
        EXPECT_EQ(lines[before], CP("Zmiana rozdzielczości"));
        EXPECT_EQ(lines[before + 1], "[!]" + CP("Nie można zmienić rozdzielczości!"));
        EXPECT_EQ(lines.back(), cp1250(c.lastLine));
        ASSERT_EQ(fake.boxes.size(), c.boxes);
        EXPECT_EQ(fake.boxes[0].caption, "OpenGL");
        EXPECT_EQ(fake.boxes[0].buttons, MsgButtons::YesNo);
    }
}

TEST_F(GLWindowTest, ProjectionsAndViewport) {
    ASSERT_TRUE(gGLWindow.Create("Kwarnel", 64, 48, false));
    GLint viewport[4];
    gGLWindow.Resize(30, 0);
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 30);
    EXPECT_EQ(viewport[3], 1);  // a height of 0 counts as 1
    EXPECT_EQ(gGLWindow.GetWidth(), 64);  // the configured size stays
    EXPECT_EQ(gGLWindow.GetHeight(), 48);

    GLfloat m[16];
    struct Case {
        float fovy;
        int w, h;
    };
    // An ordinary view, an angle above 90 degrees, and a height of 0 that must not divide by zero.
    for (const Case& c : {Case{45, 4, 3}, Case{100, 4, 3}, Case{45, 4, 0}}) {
        gGLWindow.SetPerspective(c.fovy, c.w, c.h, 1.0f, 100.0f);
        glGetFloatv(GL_PROJECTION_MATRIX, m);
        // The cotangent of half the angle; dividing by 360 halves it and converts to radians in
        // one go. For 45 degrees f is about 2.414, so at 4:3 m[0] is about 1.811. With height 0
        // the aspect becomes 4 / 1 and m[0] about 0.604.
        const double f = 1.0 / std::tan(c.fovy * M_PI / 360.0);
        const double aspect = double(c.w) / (c.h ? c.h : 1);
        EXPECT_NEAR(m[0], f / aspect, 1e-4);
        EXPECT_NEAR(m[5], f, 1e-4);
        // SetPerspective has to leave the modelview matrix selected, or the caller's next
        // transformations would be multiplied into the projection.
        GLint mode;
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        EXPECT_EQ(mode, GL_MODELVIEW);
    }
    // Diagonal entries 1, 1 and -1 mean a visible range two units long on each axis, with z
    // flipped as glOrtho does.
    gGLWindow.ApplyOrtho();
    glGetFloatv(GL_PROJECTION_MATRIX, m);
    EXPECT_FLOAT_EQ(m[0], 1);
    EXPECT_FLOAT_EQ(m[5], 1);
    EXPECT_FLOAT_EQ(m[10], -1);
}

// The version string of a context decides whether the game can draw with
// it: 1.1 or later, whatever the driver appends.
TEST(GLVersionTest, OnlyVersionOnePointOneOrLaterIsEnough) {
    struct Case {
        const char* version;
        bool enough;
    };
    // Major and minor are compared as whole numbers, so "1.10" is minor 10 and passes. Both
    // numbers must be there and start the string: "1", "1.", ".1" and "Mesa 1.1" are all refused.
    const Case cases[] = {
        {"1.1", true},
        {"1.1.0 Microsoft", true},
        {"1.0 Mesa 22.3.6", false},
        {"1.0", false},
        {"2.1 Mesa 22.3.6", true},
        {"4.5 (Compatibility Profile) Mesa 22.3.6", true},
        {"1.10", true},
        {"0.9", false},
        {"", false},
        {"1", false},
        {"1.", false},
        {"Mesa 1.1", false},
        {".1", false},
    };
    // The quotes keep the empty string recognisable in a failure message.
    for (const Case& c : cases) EXPECT_EQ(ProvidesGL11(c.version), c.enough) << '"' << c.version << '"';
}

} // namespace
