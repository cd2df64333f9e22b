// The console: typing, completion, Enter and Backspace, the slide, and the
// start-up screen that printing draws at once.
#include "base/settings.h"
#include "base/text.h"
#include "ui/gui.h"
#include "app/window_proc.h"
#include "base/platform/key_codes.h"
#include "support/fixtures.h"

namespace {

using Lines = std::vector<std::string>;

class ConsoleTest : public EngineTest {
protected:
    Console& con = gGUI.console;
    // Typing as the window procedure delivers it: text events for
    // characters, key-downs for the editing keys.
    void Type(const std::string& text) { WindowProc(TextEvent(text)); }
    void Key(int vk) {
        PlatformEvent ev;
        ev.type = EventType::KeyDown;
        ev.key = vk;
        WindowProc(ev);
    }
    static PlatformEvent TextEvent(const std::string& text) {
        PlatformEvent ev;
        ev.type = EventType::Text;
        ev.text = text;
        return ev;
    }
};

TEST_F(ConsoleTest, CompletionWhileTyping) {
    struct Case {
        std::string typed;
        std::string input;
        Lines matches;
    } cases[] = {
        {"Q", "Quit ", {}},
        {"Quit", "Quit uit", {}},  // the rest of the word becomes the argument
        {"W", "WireFrame ", {}},
        {"Level", "Level", {"RefLevel", "LoadLevel", "TexDLevel", "UpTexDLevel", "DownTexDLevel"}},
        {"e", "e", {"Speed", "MBKeyFrames", "Reflection", "RefLevel", "WireFrame", "Note",
                    "SaveRndInfo", "SearchExt", "GetRndInfo", "GetExtList", "LoadLevel", "EyeAngle",
                    "TexDLevel", "UpTexDLevel", "DownTexDLevel", "EnableEngine", "DisableEngine",
                    "EnableGUI", "DisableGUI", "EnableFullScreen", "DisableFullScreen", "Smoke",
                    "MaxSpecial", "ShowAITarget"}},
        {"Ref", "Ref", {"Reflection", "RefLevel"}},
        {"RefL", "RefLevel ", {}},
        {"zz", "zz", {}},
        {"s", "s", {"MBKeyFrames", "GetExtList", "DisableEngine", "DisableGUI", "DisableFullScreen"}},
    };
    for (const Case& c : cases) {
        con.consoleInput.clear();
        con.consoleMatches.clear();
        for (char ch : c.typed) Type(std::string(1, ch));
        EXPECT_EQ(con.consoleInput, c.input) << c.typed;
        EXPECT_EQ(con.consoleMatches, c.matches) << c.typed;
    }
}

TEST_F(ConsoleTest, OneTextEventWithSeveralCharactersCompletesAfterEach) {
    Type("Qx");
    EXPECT_EQ(con.consoleInput, "Quit x");
}

TEST_F(ConsoleTest, BackspaceAndEnter) {
    Type("Spe");
    Key(vk::kBackspace);
    EXPECT_EQ(con.consoleInput, "Sp");
    EXPECT_EQ(con.consoleMatches, (Lines{"Speed", "MaxSpecial"}));  // rebuilt, nothing filled in
    Key(vk::kBackspace);
    Key(vk::kBackspace);
    EXPECT_EQ(con.consoleInput, "");
    EXPECT_TRUE(con.consoleMatches.empty());
    con.consoleMatches = {"Speed"};  // a list left over from elsewhere
    Key(vk::kBackspace);  // on an empty input: nothing, and the list is cleared
    EXPECT_EQ(con.consoleInput, "");
    EXPECT_TRUE(con.consoleMatches.empty());

    con.consoleMatches = {"Speed"};
    Key(vk::kEnter);  // Enter on nothing: an empty echo and the refusal
    EXPECT_EQ(con.consoleHistory, (Lines{"", "Bledne polecenie..."}));
    EXPECT_TRUE(con.consoleMatches.empty());  // rebuilt for the emptied input

    Type("Speed");  // "Spee" completes to "Speed " and the last "d" is the argument
    Type("2");
    EXPECT_EQ(con.consoleInput, "Speed d2");
    for (int i = 0; i < 2; ++i) Key(vk::kBackspace);
    Type("2");
    Key(vk::kEnter);
    EXPECT_EQ(con.consoleHistory.back(), "Szybkosc ustawiona na 2");
    EXPECT_EQ(con.consoleHistory[con.consoleHistory.size() - 2], "Speed 2");
    EXPECT_FLOAT_EQ(gSettings.gameSpeed, 2.0f);
    EXPECT_EQ(con.consoleInput, "");
}

TEST_F(ConsoleTest, KeysThatTypeNothingAndControlCharacters) {
    for (int key : {vk::kConsole, vk::kNumpad0, vk::kF1, vk::kLeft, vk::kA, vk::kCtrl}) Key(key);
    EXPECT_EQ(con.consoleInput, "");
    Key(vk::kEscape);
    Key(vk::kTab);
    EXPECT_EQ(con.consoleInput, "\x1B\t");
    // Control codes inside a text event are not typing.
    con.consoleInput.clear();
    Type(std::string("a\x01\nb", 4));
    EXPECT_EQ(con.consoleInput, "ab");
}

TEST_F(ConsoleTest, PolishLettersAreTypedAsCodePage1250) {
    Type(CP("żółw"));
    EXPECT_EQ(utf8FromCp1250(con.consoleInput), "żółw");
    EXPECT_EQ(con.consoleInput.size(), 4u);  // one byte a letter
}

TEST_F(ConsoleTest, WhoGetsTheKeys) {
    struct Case {
        const char* what;
        bool gameRunning, menuVisible, consoleShown;
        bool typed;
    } cases[] = {
        {"menu before any game, console closed", false, true, false, true},
        {"start-up, nothing shown", false, false, false, true},
        {"play, console closed", true, false, false, false},
        {"play, console open", true, false, true, true},
        {"menu during a game, console closed", true, true, false, false},
        {"menu during a game, console open", true, true, true, true},
    };
    for (const Case& c : cases) {
        gGUI.gameRunning = c.gameRunning;
        gGUI.menu.visible = c.menuVisible;
        con.consoleShown = c.consoleShown;
        con.consoleInput.clear();
        size_t lines = con.consoleHistory.size();
        Type("x");
        Key(vk::kTab);
        EXPECT_EQ(con.consoleInput, c.typed ? "x\t" : "") << c.what;
        Key(vk::kEnter);
        EXPECT_EQ(con.consoleHistory.size(), lines + (c.typed ? 2 : 0)) << c.what;
    }
}

TEST_F(ConsoleTest, InputAndMatchesSurviveClosing) {
    gGUI.menu.Show();
    Type("Ref");
    gGUI.console.consoleShown = true;
    gGUI.console.consoleShown = false;
    EXPECT_EQ(con.consoleInput, "Ref");
    EXPECT_EQ(con.consoleMatches.size(), 2u);
}

TEST_F(ConsoleTest, SlideTakesAboutAHundredSteps) {
    con.consoleShown = true;
    int steps = 0;
    while (con.consoleSlide < 1 && steps < 1000) {
        con.SlideStep();
        ++steps;
    }
    EXPECT_GE(steps, 99);
    EXPECT_LE(steps, 101);
    con.SlideStep();  // open: stays
    EXPECT_LT(con.consoleSlide, 1.02f);
    con.consoleShown = false;
    steps = 0;
    while (con.consoleSlide > 0 && steps < 1000) {
        con.SlideStep();
        ++steps;
    }
    EXPECT_GE(steps, 99);
    EXPECT_LE(steps, 102);
    EXPECT_EQ(con.consoleSlide, 0.0f);
    con.SlideStep();
    EXPECT_EQ(con.consoleSlide, 0.0f);
}

TEST_F(ConsoleTest, PrintAppendsOrRuns) {
    con.Print("hello");
    con.Print("Speed 3", true, false);  // as a menu item: no echo
    con.Print("Speed 4", true);
    EXPECT_EQ(con.consoleHistory,
              (Lines{"hello", "Szybkosc ustawiona na 3", "Speed 4", "Szybkosc ustawiona na 4"}));
    EXPECT_EQ(con.consoleInput, "");
}

// While no game runs and the menu is hidden every printed line goes to the
// screen at once; otherwise printing draws nothing.
TEST_F(ConsoleTest, PrintSwapsOnlyOnTheStartUpScreen) {
    struct Case {
        bool gameRunning, menuVisible;
        int swaps;
    } cases[] = {{false, false, 1}, {false, true, 0}, {true, false, 0}, {true, true, 0}};
    for (const Case& c : cases) {
        gGUI.gameRunning = c.gameRunning;
        gGUI.menu.visible = c.menuVisible;
        fake.swaps = 0;
        con.Print("line");
        EXPECT_EQ(fake.swaps, c.swaps) << c.gameRunning << c.menuVisible;
    }
}

} // namespace
