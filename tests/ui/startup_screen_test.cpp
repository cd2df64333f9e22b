// The start-up screen: InitEngine's console lines reach the screen one by
// one (each print draws and swaps) until the menu comes up.
#include "app/entry.h"
#include "app/gl_window.h"
#include "ui/gui.h"
#include "support/fixtures.h"

namespace {

class StartUpScreen : public GLTest {};

TEST_F(StartUpScreen, EveryStartUpLineIsSwappedToTheScreenBeforeTheMenu) {
    fake.swaps = 0;
    InitEngine();
    const std::vector<std::string> startLines = {"=====KWARNEL ENGINE=====",
                                                 "STEROWNIK: " + gGLWindow.GetInfo(1),
                                                 "WERSJA: " + gGLWindow.GetInfo(0),
                                                 "INICJALIZACJA GLOWNA",
                                                 "Ustawianie OpenGL...",
                                                 "Zakonczono",
                                                 "Inicjalizacja silnika...",
                                                 "Zakonczono",
                                                 "INICJALIZACJA GLOWNA ZAKONCZONA"};
    const auto& h = gGUI.console.consoleHistory;
    // The lines come in this order (loaders may add their own between).
    size_t at = 0;
    for (const std::string& line : h)
        if (at < startLines.size() && line == startLines[at]) ++at;
    EXPECT_EQ(at, startLines.size());
    // One swap per printed line while the start-up screen is up.
    EXPECT_EQ(fake.swaps, int(h.size()));
    EXPECT_TRUE(gGUI.menu.IsVisible());
    EXPECT_TRUE(gGUI.font.built);

    // From now on printing no longer draws.
    gGUI.console.Print("later");
    EXPECT_EQ(fake.swaps, int(h.size()) - 1);
}

} // namespace
