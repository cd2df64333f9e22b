// The [KWARNEL] section of config.ini: read at start with the five classic
// settings, silent when absent, one log line per value it cannot use; the
// vsync request and Alt+Enter.
#include <GL/gl.h>

#include <cmath>

#include "base/comfort_settings.h"
#include "base/frame_clock.h"
#include "app/entry.h"
#include "app/gl_window.h"
#include "app/input.h"
#include "base/log_file.h"
#include "base/my_ini_file.h"
#include "base/platform/key_codes.h"
#include "base/settings.h"
#include "base/text.h"
#include "base/translation.h"
#include "app/window_proc.h"
#include "support/fixtures.h"
#include "ui/gui.h"

namespace {

class ComfortConfigTest : public EngineTest {
protected:
    ComfortConfigTest() : EngineTest(true) {}
    // The log lines of a whole start and close of the game with `config`
    // (none when null), from a fresh log.
    std::vector<std::string> StartLog(const char* config) {
        std::remove("main.log");
        std::remove("config.ini");
        if (config) WriteFile("config.ini", config);
        ResetGameState();
        fake.closeAfterSwaps = fake.swaps + 1;
        KwarnelMain();
        return LogTexts();
    }
    // What reading only the five classic settings logs for `config`: the
    // reader's lines as the start-up had them before the section existed.
    std::vector<std::string> FiveSettingsLog(const char* config) {
        std::remove("main.log");
        std::remove("config.ini");
        if (config) WriteFile("config.ini", config);
        gLogFile = LogFile();
        gLogFile.Open("main.log", " - Kwarnel Log");
        MyIniFile ini;
        ini.Load("config.ini");
        ReadClassicSettings(ini);
        ini.Close();
        return LogTexts();
    }
    // What reading the [KWARNEL] section alone logs for `config` (the
    // start-up reads it the same way: TheSectionSetsEverySetting).
    std::vector<std::string> SectionLog(const std::string& config) {
        std::remove("main.log");
        WriteFile("config.ini", config);
        gLogFile = LogFile();
        gLogFile.Open("main.log", " - Kwarnel Log");
        gComfort = ComfortSettings();
        MyIniFile ini;
        ini.Load("config.ini");
        ReadComfortSettings(ini);
        ini.Close();
        return LogTexts();
    }
    static std::string Tag() { return "[!]KWARNEL( config.ini ): "; }
};

TEST_F(ComfortConfigTest, WithoutTheSectionTheStartLogsAndSetsExactlyAsBefore) {
    const char* configs[] = {
        nullptr,
        "",
        "[GRAPHIC]\nWIDTH=320\nHEIGHT=240\nFULLSCREEN=0\n[SPECIAL]\nMAXCOUNT=30\nSMOKE=0\n",
        // Stray lines inside the classic sections are logged as they always were.
        "[GRAPHIC]\nWIDTH=320\n\nHEIGHT=240\n[SPECIAL]\nremark\nSMOKE=1\n",
        "[SPECIAL]\nMAXCOUNT=5\n[GRAPHIC]\nWIDTH=200\nHEIGHT=100\n[OTHER]\nVSYNC=0\nKEY_FORWARD=Up\n",
    };
    for (const char* config : configs) {
        SCOPED_TRACE(config ? config : "(no file)");
        const std::vector<std::string> reader = FiveSettingsLog(config);
        const std::vector<std::string> start = StartLog(config);
        // Title and the reader's lines, then the window: nothing in between.
        ASSERT_GT(start.size(), reader.size());
        for (size_t i = 0; i < reader.size(); ++i) EXPECT_EQ(start[i], reader[i]) << i;
        EXPECT_EQ(start[reader.size()], "Ustawianie uchwytu Okna");
        for (const std::string& line : start) EXPECT_EQ(line.find("KWARNEL("), std::string::npos) << line;
        // And nothing of ours changed: the classic behaviour throughout.
        const ComfortSettings fresh;
        EXPECT_EQ(gComfort.mouseSensitivity, fresh.mouseSensitivity);
        EXPECT_EQ(gComfort.vsync, -1);
        EXPECT_FALSE(gFrameClock.steadyRate);
        EXPECT_FALSE(gComfort.widescreen);
        EXPECT_EQ(gComfort.stateLogSteps, 0u) << "no state lines";
        EXPECT_EQ(gComfort.keys.keys, fresh.keys.keys);
        EXPECT_EQ(fake.swapInterval, -1) << "no swap interval asked for";
    }
}

TEST_F(ComfortConfigTest, TheSectionSetsEverySetting) {
    const auto log = StartLog(
        "[GRAPHIC]\nWIDTH=320\nHEIGHT=240\nFULLSCREEN=0\n[SPECIAL]\nMAXCOUNT=0\nSMOKE=1\n[KWARNEL]\nMOUSESENSITIVITY=0.25\nVSYNC=0\nSTEADYRATE=1\n"
        "WIDESCREEN=1\nKEY_FORWARD=I\nKEY_BACK=K\nKEY_STEPLEFT=J\nKEY_STEPRIGHT=L\nKEY_TURNLEFT=Left, Keypad 4\n"
        "KEY_TURNRIGHT=right\nKEY_FIRE=Space,Mouse Left\nKEY_SLOT0=F\nKEY_SLOT1=Keypad 1\nKEY_SLOT3=3\nKEY_SLOT4=4\n"
        "KEY_SLOT5=5\nKEY_SLOT7=7\nKEY_SLOT9=Tab\nSTATELOG=30\n");
    EXPECT_FLOAT_EQ(gComfort.mouseSensitivity, 0.25f);
    EXPECT_EQ(gComfort.vsync, 0);
    EXPECT_EQ(fake.swapInterval, 0) << "asked for once the context exists";
    EXPECT_TRUE(gFrameClock.steadyRate);
    EXPECT_TRUE(gComfort.widescreen);
    EXPECT_EQ(gComfort.stateLogSteps, 30u);
    using A = GameAction;
    const KeyBindings& k = gComfort.keys;
    EXPECT_EQ(k.Of(A::Forward)[0], vk::kA + ('I' - 'A'));
    EXPECT_EQ(k.Of(A::Forward)[1], 0) << "a binding replaces both classic keys";
    EXPECT_EQ(k.Of(A::TurnLeft)[0], vk::kLeft);
    EXPECT_EQ(k.Of(A::TurnLeft)[1], vk::kNumpad0 + 4);
    EXPECT_EQ(k.Of(A::TurnRight)[0], vk::kRight);
    EXPECT_EQ(k.Of(A::Fire)[0], vk::kSpace);
    EXPECT_EQ(k.Of(A::Fire)[1], vk::kLeftButton);
    EXPECT_EQ(k.Of(A::Slot9)[0], vk::kTab);
    // 5 + 5 + 14 values found, no line without "=" met.
    EXPECT_EQ(log[1], "[R]MYINIFILE( config.ini ): " + CP("Zakończono parsowanie pliku: ") +
                          "config.ini, odczytano 24 " + CP("wartości, przy 0 błędach."));
    for (const std::string& line : log) EXPECT_EQ(line.find("KWARNEL("), std::string::npos) << line;
}

TEST_F(ComfortConfigTest, UnusableValuesAreLoggedAndKeepTheirDefaults) {
    struct Case {
        const char* line;
        std::string logged;  // after the tag
    } cases[] = {
        {"KEY_FORWARD=Wubble", CP("Nieznany klawisz: Wubble (KEY_FORWARD), zostaje domyślny")},
        {"KEY_FIRE=Space,Hyper", CP("Nieznany klawisz: Hyper (KEY_FIRE), zostaje domyślny")},
        {"KEY_BACK=", CP("Nieznany klawisz:  (KEY_BACK), zostaje domyślny")},
        // The console key and the GUI's own keys stay where they are.
        {"KEY_STEPLEFT=`", CP("Nieznany klawisz: ` (KEY_STEPLEFT), zostaje domyślny")},
        {"KEY_STEPRIGHT=Escape", CP("Nieznany klawisz: Escape (KEY_STEPRIGHT), zostaje domyślny")},
        {"KEY_SLOT1=F5", CP("Nieznany klawisz: F5 (KEY_SLOT1), zostaje domyślny")},
        {"KEY_TURNLEFT=A,B,C,D,E", CP("Nieznany klawisz: A,B,C,D,E (KEY_TURNLEFT), zostaje domyślny")},
        {"MOUSESENSITIVITY=0", CP("Nieprawidłowa czułość myszy: 0, zostaje 0.1")},
        {"MOUSESENSITIVITY=fast", CP("Nieprawidłowa czułość myszy: fast, zostaje 0.1")},
        {"MOUSESENSITIVITY=-1", CP("Nieprawidłowa czułość myszy: -1, zostaje 0.1")},
        // Above zero, but nothing once it is a float: the mouse would not turn.
        {"MOUSESENSITIVITY=1e-50", CP("Nieprawidłowa czułość myszy: 1e-50, zostaje 0.1")},
        {"LANGUAGE=de", CP("Nieznany język: de, zostaje polski")},
        {"LANGUAGE=EN", CP("Nieznany język: EN, zostaje polski")},
        {"STATELOG=-10", CP("Nieprawidłowy odstęp wierszy stanu: -10, zostaje 0")},
        {"STATELOG=often", CP("Nieprawidłowy odstęp wierszy stanu: often, zostaje 0")},
        {"STATELOG=10x", CP("Nieprawidłowy odstęp wierszy stanu: 10x, zostaje 0")},
        {"STATELOG=", CP("Nieprawidłowy odstęp wierszy stanu: , zostaje 0")},
        // Over a million steps (four and a half hours of play) apart is a typo.
        {"STATELOG=1000001", CP("Nieprawidłowy odstęp wierszy stanu: 1000001, zostaje 0")},
        {"STATELOG=99999999999999999999", CP("Nieprawidłowy odstęp wierszy stanu: 99999999999999999999, zostaje 0")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::string config = std::string("[KWARNEL]\n") + c.line + "\n";
        const auto log = SectionLog(config);
        std::vector<std::string> ours;
        for (const std::string& line : log)
            if (line.find("KWARNEL(") != std::string::npos) ours.push_back(line);
        ASSERT_EQ(ours.size(), 1u);
        EXPECT_EQ(ours[0], Tag() + c.logged);
        const ComfortSettings fresh;
        EXPECT_EQ(gComfort.keys.keys, fresh.keys.keys);
        EXPECT_EQ(gComfort.mouseSensitivity, fresh.mouseSensitivity);
        EXPECT_EQ(gComfort.stateLogSteps, 0u);
        EXPECT_EQ(CurrentLanguage(), Language::Polish);
    }
}

// LANGUAGE in the section chooses the language of the start, as the same
// key in the player's settings file does.
TEST_F(ComfortConfigTest, TheSectionChoosesTheLanguage) {
    SectionLog("[KWARNEL]\nLANGUAGE=en\n");
    EXPECT_EQ(CurrentLanguage(), Language::English);
    SectionLog("[KWARNEL]\nLANGUAGE=pl\n");
    EXPECT_EQ(CurrentLanguage(), Language::Polish);
}

TEST_F(ComfortConfigTest, ARefusedVsyncIsLoggedAndTheGameGoesOn) {
    fake.refuseSwapInterval = true;
    const auto log = StartLog("[KWARNEL]\nVSYNC=1\n");
    EXPECT_EQ(fake.swapInterval, 1);
    const std::string line = "[!]" + CP("Sterownik nie pozwala zmienić synchronizacji pionowej, gra działa dalej");
    ASSERT_EQ(std::count(log.begin(), log.end(), line), 1);
    EXPECT_EQ(log.back(), CP("Niszczenie okna zakończone.")) << "the game ran and closed normally";
}

TEST(MouseTurnTest, TheDefaultIsExactlyATenthOfADegreePerPixel) {
    gComfort = ComfortSettings();
    // Bit for bit, so that recorded games replay the same.
    for (int dx = -5000; dx <= 5000; ++dx) ASSERT_EQ(MouseTurnFor(dx), static_cast<float>(dx) / 10.0f) << dx;
    gComfort.mouseSensitivity = 0.25f;
    EXPECT_FLOAT_EQ(MouseTurnFor(10), 2.5f);
    EXPECT_FLOAT_EQ(MouseTurnFor(-4), -1.0f);
    gComfort = ComfortSettings();
}

class AltEnterTest : public GLTest {};

TEST_F(AltEnterTest, AltEnterTogglesFullScreenThroughTheWindowSwitches) {
    PlatformEvent altEnter;
    altEnter.type = EventType::SystemKey;
    altEnter.key = vk::kEnter;
    WindowProc(altEnter);
    EXPECT_TRUE(gGLWindow.IsFullScreen());
    EXPECT_TRUE(fake.windowFullScreen);
    EXPECT_EQ(keyState[vk::kEnter], 0) << "a system key is not recorded";
    EXPECT_EQ(gGUI.console.consoleInput, "") << "nor typed";
    EXPECT_EQ(LogTexts().back(), CP("Zmiana rozdzielczości"));
    WindowProc(altEnter);
    EXPECT_FALSE(gGLWindow.IsFullScreen());
    EXPECT_FALSE(fake.windowFullScreen);
    EXPECT_EQ(LogTexts().back(), CP("[R]Przywracanie rozdzielczości..."));
    // Another system key does nothing.
    altEnter.key = vk::kA;
    WindowProc(altEnter);
    EXPECT_FALSE(gGLWindow.IsFullScreen());
}

} // namespace
