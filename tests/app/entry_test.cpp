/*
 * Runs KwarnelMain from start-up to exit in a scratch directory and checks what it leaves behind:
 * its exit code, the log, the global window and settings, and the console history. The fake's
 * switches and config.ini have to be in place before the call, because start-up, main loop and
 * shutdown all happen inside it. Where the loop is meant to run, closeAfterSwaps supplies the
 * close request that lets the call return. The last test skips the program and calls StartLevel
 * directly.
 */
#include <gtest/gtest.h>

#include "app/entry.h"
#include "app/gl_window.h"
#include "base/platform/platform.h"
#include "base/settings.h"
#include "base/text.h"
#include "ui/gui.h"
#include "support/fixtures.h"

namespace {

// The whole program on the fake platform with a real GL context, from a
// scratch working directory.
class EntryTest : public EngineTest {
protected:
    EntryTest() : EngineTest(true) {}
};

TEST_F(EntryTest, NormalStartAndCloseWritesTheLogInOrder) {
    // Five keys in two sections, which is the count of 5 that the parser's summary line has to
    // report below.
    WriteFile("config.ini", "[GRAPHIC]\nWIDTH=320\nHEIGHT=240\nFULLSCREEN=0\n[SPECIAL]\nMAXCOUNT=30\nSMOKE=0\n");
    fake.ticks = 5000;
    fake.closeAfterSwaps = 2;
    EXPECT_EQ(KwarnelMain(), 0);
    auto lines = ReadLog();
    // Thirteen lines are checked from the front (0 to 12) and three from the back, so 16 is the
    // least that keeps both groups in range and apart.
    ASSERT_GE(lines.size(), 16u);
    EXPECT_EQ(lines[0].stamp, "5000");
    EXPECT_EQ(lines[0].text, "======LOG START - Kwarnel Log======");
    const std::vector<std::string> start = {
        "[R]MYINIFILE( config.ini ): " + CP("Zakończono parsowanie pliku: ") + "config.ini, odczytano 5 " +
            CP("wartości, przy 0 błędach."),
        "Ustawianie uchwytu Okna",
        "Tworzenie Okna",
        "Inicjalizacja OpenGL",
        CP("Kończenie okna..."),
        CP("Pobieranie Informacji o sprzęcie..."),
    };
    for (size_t i = 0; i < start.size(); ++i) EXPECT_EQ(lines[1 + i].text, start[i]) << i;
    // rfind with position 0 is a starts-with test; the rest of the line comes from the GL driver
    // and differs between machines.
    EXPECT_EQ(lines[7].text.rfind("[R]Wersja OpenGL: ", 0), 0u);
    EXPECT_EQ(lines[8].text.rfind("[R]Sterownik: ", 0), 0u);
    EXPECT_EQ(lines[9].text.rfind("[R]Dostawca: ", 0), 0u);
    EXPECT_EQ(lines[10].text, CP("Tworzenie okna zakończone."));
    EXPECT_EQ(lines[11].text, "Inicjalizacja OpenGL");
    EXPECT_EQ(lines[12].text, CP("Inicjalizacja końcowa GUI"));
    // The closing lines are found from the end, since the number of lines logged between start and
    // shutdown is left open.
    const size_t n = lines.size();
    EXPECT_EQ(lines[n - 3].text, "Koniec pracy Aplikacji");
    EXPECT_EQ(lines[n - 2].text, "Niszczenie Okna");
    EXPECT_EQ(lines[n - 1].text, CP("Niszczenie okna zakończone."));
    EXPECT_EQ(gGLWindow.GetWidth(), 320);
    EXPECT_EQ(gSettings.maxEffects, 30);
    EXPECT_FALSE(gSettings.smoke);
}

TEST_F(EntryTest, WithoutConfigTheDefaultsApply) {
    fake.closeAfterSwaps = 1;
    EXPECT_EQ(KwarnelMain(), 0);
    EXPECT_EQ(gGLWindow.GetWidth(), 640);
    EXPECT_EQ(gGLWindow.GetHeight(), 480);
    EXPECT_FALSE(gGLWindow.IsFullScreen());
    EXPECT_EQ(gSettings.maxEffects, 0);
    EXPECT_TRUE(gSettings.smoke);
    auto texts = LogTexts();
    EXPECT_EQ(texts[1], "[!]MYINIFILE( - ): " + CP("Ścieżka niewłaściwa lub plik nie istnieje: ") + "config.ini");
    EXPECT_EQ(texts[2], "Ustawianie uchwytu Okna");  // no summary line
}

TEST_F(EntryTest, TheWordTrueDoesNotStartFullScreen) {
    WriteFile("config.ini", "[GRAPHIC]\nFULLSCREEN=true\n");
    fake.closeAfterSwaps = 1;
    KwarnelMain();
    EXPECT_FALSE(fake.windowFullScreen);
}

TEST_F(EntryTest, NoWindowMeansExitCodeOneAndNoLoop) {
    // No closeAfterSwaps is needed: the loop is never reached.
    fake.failInitVideo = true;
    EXPECT_EQ(KwarnelMain(), 1);
    EXPECT_EQ(fake.swaps, 0);
    auto texts = LogTexts();
    EXPECT_EQ(texts.back(), "[!!!]" + CP("Nie można zarejestrować klasy okna!"));
}

TEST_F(EntryTest, StartUpPrintsTheConsoleLinesAndShowsTheMenu) {
    fake.closeAfterSwaps = 1;
    KwarnelMain();
    const auto& h = gGUI.console.consoleHistory;
    ASSERT_GE(h.size(), 9u);
    EXPECT_EQ(h[0], "=====KWARNEL ENGINE=====");
    EXPECT_EQ(h[1], "STEROWNIK: " + gGLWindow.GetInfo(1));
    EXPECT_EQ(h[2], "WERSJA: " + gGLWindow.GetInfo(0));
    EXPECT_EQ(h[3], "INICJALIZACJA GLOWNA");
    EXPECT_EQ(h[4], "Ustawianie OpenGL...");
    EXPECT_EQ(h[5], "Zakonczono");
    EXPECT_EQ(h[6], "Inicjalizacja silnika...");
    // Engine start may print further lines after h[6], so the last two are addressed from the end.
    EXPECT_EQ(h[h.size() - 2], "Zakonczono");
    EXPECT_EQ(h.back(), "INICJALIZACJA GLOWNA ZAKONCZONA");
    EXPECT_TRUE(gGUI.menu.visible);
    EXPECT_FALSE(gGUI.gameRunning);
}

TEST_F(EntryTest, StartLevelWithAMissingFileChangesNothing) {
    // A level that starts hides the menu, so showing it first makes an unwanted state change
    // visible.
    gGUI.menu.Show();
    StartLevel("Data/Levels/none.lev");
    EXPECT_EQ(gGUI.console.consoleHistory.back(), "Nie mozna znalesc pliku");
    EXPECT_TRUE(gGUI.menu.visible);
    EXPECT_FALSE(gGUI.gameRunning);
}

} // namespace
