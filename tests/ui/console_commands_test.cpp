// The command interpreter: splitting, every command's reply and effect, and
// lines no command expects.
#include <GL/gl.h>

#include <cstdlib>
#include <functional>

#include "app/entry.h"
#include "app/gl_window.h"
#include "base/settings.h"
#include "base/text.h"
#include "ui/console_commands.h"
#include "ui/gui.h"
#include "support/fixtures.h"

namespace {

using Lines = std::vector<std::string>;

// The console lines one command line produces.
Lines RunLine(const std::string& line) {
    // Lines are counted from the size before the command, so earlier output does not leak into the
    // result. A command that prints nothing gives an empty list, which the tests compare with
    // Lines{}.
    size_t before = gGUI.console.consoleHistory.size();
    gGUI.console.Execute(line);
    auto& h = gGUI.console.consoleHistory;
    return Lines(h.begin() + static_cast<std::ptrdiff_t>(before), h.end());
}

// Shares RunLine with the fixture that has a real OpenGL context, so both collect replies in the
// same way.
class CommandTest : public EngineTest {
protected:
    Lines Run(const std::string& line) { return RunLine(line); }
};

TEST(SplitCommandLine, WordAndOneArgument) {
    struct Case {
        std::string line, word, argument;
    } cases[] = {
        {"", "", ""},
        {"Speed", "Speed", ""},
        {"Speed 2", "Speed", "2"},
        {"Speed 2 3", "Speed", "2"},
        {"Speed  2", "Speed", ""},          // a blank right after the separator
        {"Speed ", "Speed", ""},
        {"Note\tword", "Note", "word"},      // tab separates the word
        {"Note\nword", "Note", "word"},      // so does a line feed
        {"Note a\tb c", "Note", "a\tb"},     // inside the argument they belong to it
        {"Note a\nb", "Note", "a\nb"},
        {" Speed 2", "", "Speed"},           // a leading blank leaves an empty word
        {CP("łódź 1"), CP("łódź"), "1"},
    };
    for (const Case& c : cases) {
        // The word ends at the first blank, tab or line feed. The argument starts right after that
        // one character and runs to the next blank, where the rest is dropped. In "Speed  2" the
        // second blank ends the argument at once, so it is empty; in " Speed 2" the word is empty
        // and "Speed" becomes the argument.
        CommandLine cl = SplitCommandLine(c.line);
        EXPECT_EQ(cl.word, c.word) << "line: " << c.line;
        EXPECT_EQ(cl.argument, c.argument) << "line: " << c.line;
    }
}

TEST(CommandNames, TableOrderIsCompletionOrder) {
    const Lines expected = {"Speed", "MotionBlur", "MBKeyFrames", "Reflection", "RefLevel", "WireFrame",
                            "Note", "SaveRndInfo", "SearchExt", "GetRndInfo", "GetExtList", "LoadLevel",
                            "EyeAngle", "TexDLevel", "UpTexDLevel", "DownTexDLevel", "Cliping",
                            "EnableEngine", "DisableEngine", "Quit", "EnableGUI", "DisableGUI",
                            "EnableFullScreen", "DisableFullScreen", "Smoke", "MaxSpecial", "ShowAITarget"};
    // Compared as a whole list, so a name added, removed or moved fails here: completion lists its
    // matches in this order.
    EXPECT_EQ(Lines(gCommandNames.begin(), gCommandNames.end()), expected);
}

TEST_F(CommandTest, UnknownOrEmptyCommandIsRefused) {
    // Near misses of real names: wrong case, extra characters, a leading blank, a mere beginning.
    // The string with a zero byte is built with its length of 5, because otherwise it would end at
    // the zero and be plain "Quit".
    for (const std::string& line : Lines{"", "speed 2", "SPEED", "Speed2", "Quit\x01", " Quit", "Spe", "x",
                             std::string("Quit\0", 5), std::string(5000, 'Q')}) {
        EXPECT_EQ(Run(line), Lines{"Bledne polecenie..."}) << "line: " << line;
    }
    // Several of the lines resemble Quit, and none of them may end the game.
    EXPECT_FALSE(gSettings.quitRequested);
}

// Commands with a number argument: the field takes the C conversion, the
// reply quotes the argument as typed.
TEST_F(CommandTest, NumberCommandsSetTheirFieldAndQuoteTheArgument) {
    // The field is read through a function because the settings differ in type; whole numbers are
    // turned into float for one common comparison.
    struct Case {
        std::string line;
        std::string reply;
        std::function<float()> field;
        float expected;
    } cases[] = {
        {"Speed 0.5", "Szybkosc ustawiona na 0.5", [] { return gSettings.gameSpeed; }, 0.5f},
        {"Speed", "Szybkosc ustawiona na ", [] { return gSettings.gameSpeed; }, 0.0f},
        {"Speed abc", "Szybkosc ustawiona na abc", [] { return gSettings.gameSpeed; }, 0.0f},
        {"Speed -2e1x", "Szybkosc ustawiona na -2e1x", [] { return gSettings.gameSpeed; }, -20.0f},
        {"EyeAngle 90", "Kat oka ustawiony na 90", [] { return gSettings.eyeAngle; }, 90.0f},
        {"EyeAngle 1000", "Kat oka ustawiony na 1000", [] { return gSettings.eyeAngle; }, 1000.0f},
        {"RefLevel 0.25", "Stopien Odbicia ustawiony na 0.25", [] { return gSettings.floorOpacity; }, 0.75f},
        {"RefLevel 1", "Stopien Odbicia ustawiony na 1", [] { return gSettings.floorOpacity; }, 0.0f},
        {"RefLevel", "Stopien Odbicia ustawiony na ", [] { return gSettings.floorOpacity; }, 1.0f},
        {"MaxSpecial 40", CP("Maksimum efektów ustawiony na 40"), [] { return float(gSettings.maxEffects); }, 40},
        {"MaxSpecial -3", CP("Maksimum efektów ustawiony na -3"), [] { return float(gSettings.maxEffects); }, -3},
        {"MaxSpecial 7.9", CP("Maksimum efektów ustawiony na 7.9"), [] { return float(gSettings.maxEffects); }, 7},
        {"MBKeyFrames 3", "MBKeyFrames ustawiony na 3", [] { return float(gSettings.mbKeyFrames); }, 3},
        {"MBKeyFrames -2", "MBKeyFrames ustawiony na -2", [] { return float(gSettings.mbKeyFrames); }, -2},
    };
    // The conversion stops at the first character that does not fit: "-2e1x" gives -20, "abc" and
    // a missing argument give 0, and the whole-number setting reads 7 from "7.9". RefLevel is
    // stored reversed, as 1 minus the value, so 0.25 becomes an opacity of 0.75 and no argument
    // gives 1. EyeAngle is not limited: 1000 is taken as it is.
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.line), Lines{c.reply}) << c.line;
        EXPECT_FLOAT_EQ(c.field(), c.expected) << c.line;
    }
}

// The speed scales every movement: one that is not a finite number (C's
// conversion reads "nan" and "inf", and 1e39 does not fit a float), or one
// so large that movements overflow within a few steps (1e38), made every
// position in the game not a number, from which the grid's cell lookups go
// wild. It is refused as a wrong command and the speed stays (found by the
// monkey, seeds 1800041755 and, for 1e38, 7 once the monkey's command list
// grew). A thousand times the normal speed either way still counts.
TEST_F(CommandTest, SpeedRefusesAValueThatIsNoFiniteNumber) {
    // A known speed other than 0 or 1 is set first, so a refused value that was stored after all,
    // or a reset, would show.
    Run("Speed 2");
    // 1e309 is too large even for a double, while 1e39 fits a double but not a float. 1000.5 and
    // -1001 lie just past the limits.
    for (const char* value : {"nan", "NaN", "-nan", "inf", "-inf", "infinity", "1e39", "-1e39", "1e309", "1e38",
                              "-3e38", "1000.5", "-1001"}) {
        EXPECT_EQ(Run(std::string("Speed ") + value), Lines{"Bledne polecenie..."}) << value;
        EXPECT_FLOAT_EQ(gSettings.gameSpeed, 2.0f) << value;
    }
    // Both limits are included, and so are zero and very small speeds; it is only size and not
    // being finite that get a value refused.
    for (const char* value : {"1000", "-1000", "0", "1e-30"}) {
        EXPECT_EQ(Run(std::string("Speed ") + value), Lines{std::string("Szybkosc ustawiona na ") + value});
        // The expected value goes through the same double to float conversion, so 1e-30 is
        // compared after equal rounding.
        EXPECT_FLOAT_EQ(gSettings.gameSpeed, static_cast<float>(std::atof(value))) << value;
    }
}

TEST_F(CommandTest, MBKeyFramesZeroChangesNothingButReplies) {
    // Sets a value that is not zero, so that an unwanted change to 0 can be seen.
    Run("MBKeyFrames 5");
    EXPECT_EQ(Run("MBKeyFrames 0"), Lines{"MBKeyFrames ustawiony na 0"});
    // "x" converts to 0 and is treated the same way. The reply quotes the argument even though the
    // setting was left alone, so it does not prove that a change took place.
    EXPECT_EQ(Run("MBKeyFrames x"), Lines{"MBKeyFrames ustawiony na x"});
    EXPECT_EQ(gSettings.mbKeyFrames, 5);
}

// A pointer to the member lets one test body check each switch in turn; the two texts are the
// replies expected for on and off.
struct SwitchCase {
    std::string name;
    bool GameSettings::*field;
    std::string on, off;
};

// Switches that share one rule: no argument flips the setting without a word, "1" turns it on,
// another argument turns it off. Cliping is left out because it does not flip.
const SwitchCase kSwitches[] = {
    {"MotionBlur", &GameSettings::motionBlur, "Motion Blur wlaczony", "Motion Blur wylaczony"},
    {"Reflection", &GameSettings::reflections, "Odbicia wlaczone", "Odbicia wylaczone"},
    {"WireFrame", &GameSettings::wireframe, "Siatka widoczna", "Siatka niewidoczna"},
    {"Smoke", &GameSettings::smoke, CP("Sprite'y włączone"), CP("Sprite'y wyłączone")},
    {"ShowAITarget", &GameSettings::showAITarget, "Cele AI widoczne", "Cele AI niewidoczne"},
};

TEST_F(CommandTest, SwitchesToggleSilentlyAndSetWithReplies) {
    for (const SwitchCase& s : kSwitches) {
        // A reference, so each check below reads the live setting after the command has run.
        bool& v = gSettings.*s.field;
        const bool start = v;
        EXPECT_EQ(Run(s.name), Lines{}) << s.name;
        EXPECT_EQ(v, !start) << s.name;
        // The second run brings back the starting value, which shows a real flip and not a fixed
        // on or off.
        EXPECT_EQ(Run(s.name), Lines{}) << s.name;
        EXPECT_EQ(v, start) << s.name;
        EXPECT_EQ(Run(s.name + " 1"), Lines{s.on}) << s.name;
        EXPECT_TRUE(v) << s.name;
        EXPECT_EQ(Run(s.name + " 1"), Lines{s.on}) << s.name;  // "1" never toggles
        EXPECT_TRUE(v) << s.name;
        // "11" and "1x" show that the argument is compared as text: converted to a number, "1x"
        // would be 1 and turn the switch on.
        for (const std::string& other : Lines{"2", "0", "on", "11", "1x"}) {
            // Turned on again for each argument; otherwise the setting would already be off after
            // the first one and the later checks would prove nothing.
            v = true;
            EXPECT_EQ(Run(s.name + " " + other), Lines{s.off}) << s.name << " " << other;
            EXPECT_FALSE(v) << s.name << " " << other;
        }
    }
}

TEST_F(CommandTest, ClipingHasNoToggle) {
    struct Case {
        std::string line;
        bool on;
    } cases[] = {{"Cliping", false}, {"Cliping 1", true}, {"Cliping 0", false}, {"Cliping 1", true},
                 {"Cliping yes", false}, {"Cliping", false}};
    // Without an argument the collisions are turned off, and a reply is given. The last case shows
    // it is no toggle: they are already off after "Cliping yes", and plain "Cliping" leaves them
    // off.
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.line), Lines{c.on ? "Kolizje wlaczone" : "Kolizje wylaczone"}) << c.line;
        EXPECT_EQ(gSettings.collisions, c.on) << c.line;
    }
}

TEST_F(CommandTest, TextureDetailLevels) {
    // The cases run in this order on one setting, so each starts from the level of the one before.
    // Levels go from 0 to 2. TexDLevel ignores a number outside that range but still quotes it,
    // while the up and down commands stop at the ends and report the level that now holds.
    struct Case {
        std::string line;
        std::string reply;
        int level;
    } cases[] = {
        {"TexDLevel 1", "Poziom detali textur ustawiony na 1", 1},
        {"TexDLevel 3", "Poziom detali textur ustawiony na 3", 1},   // out of range: unchanged
        {"TexDLevel -1", "Poziom detali textur ustawiony na -1", 1},
        {"TexDLevel 0", "Poziom detali textur ustawiony na 0", 0},
        {"DownTexDLevel", "Poziom deteli textur zmniejszony do 0", 0},  // already at the bottom
        {"UpTexDLevel", "Poziom deteli textur zwiekszony do 1", 1},
        {"UpTexDLevel junk", "Poziom deteli textur zwiekszony do 2", 2},
        {"UpTexDLevel", "Poziom deteli textur zwiekszony do 2", 2},     // at the top
        {"DownTexDLevel", "Poziom deteli textur zmniejszony do 1", 1},
        {"TexDLevel 2", "Poziom detali textur ustawiony na 2", 2},
        {"TexDLevel", "Poziom detali textur ustawiony na ", 0},         // atoi of nothing is 0
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.line), Lines{c.reply}) << c.line;
        EXPECT_EQ(gSettings.texDetail, c.level) << c.line;
    }
}

TEST_F(CommandTest, StateCommandsWithoutReply) {
    // The cases follow each other: the GUI is hidden, shown and hidden again, so each check needs
    // a real change. The extra words are ignored; "DisableGUI 1" still hides it.
    struct Case {
        std::string line;
        std::function<bool()> holds;
    } cases[] = {
        {"DisableGUI", [] { return !gGUI.hudShown; }},
        {"EnableGUI x", [] { return gGUI.hudShown; }},
        {"DisableGUI 1", [] { return !gGUI.hudShown; }},
        {"Quit now", [] { return gSettings.quitRequested; }},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.line), Lines{}) << c.line;
        // Quit only raises a flag, so the test process carries on and can read it.
        EXPECT_TRUE(c.holds()) << c.line;
    }
}

TEST_F(CommandTest, EngineCommandsMoveBetweenMenuAndGame) {
    // Starting the engine also hides the menu and stopping it brings the menu back, so the two
    // flags are checked together after each command.
    EXPECT_EQ(Run("EnableEngine"), Lines{"Glowny silnik wlaczony"});
    EXPECT_TRUE(gGUI.gameRunning);
    EXPECT_FALSE(gGUI.menu.IsVisible());
    EXPECT_EQ(Run("DisableEngine"), Lines{"Glowny silnik wylaczony"});
    EXPECT_FALSE(gGUI.gameRunning);
    EXPECT_TRUE(gGUI.menu.IsVisible());
}

TEST_F(CommandTest, NoteWritesOnlyTheFirstWordAfterTheReply) {
    EXPECT_EQ(Run("Note first second"), Lines{"Notatka zapisana"});
    Lines log = LogTexts();
    ASSERT_FALSE(log.empty());
    // The argument ends at the first blank, so "second" never reaches the log. The note is the
    // last entry, after anything the command itself may have logged.
    EXPECT_EQ(log.back(), "[N]first");
    // The note has to be in the log file as well as in the list kept in memory, and already there
    // while the game runs.
    EXPECT_NE(ReadFile("main.log").find("[N]"), std::string::npos);
}

TEST_F(CommandTest, SaveRndInfoWritesFourLinesAndReports) {
    EXPECT_EQ(Run("SaveRndInfo info.txt"), Lines{"Informacje zapisane..."});
    // No window here: the four strings are empty, but the four lines are not.
    EXPECT_EQ(ReadFile("info.txt"), "\n\n\n\n");
    const std::string last = LogTexts().back();
    // Only the mark at the start and the text at the end are compared, so whatever the log puts
    // between them is left open.
    EXPECT_EQ(last.find("[R]"), 0u) << last;
    EXPECT_TRUE(last.ends_with("Zapis inforamcji do pliku: info.txt")) << last;
}

TEST_F(CommandTest, SaveRndInfoWithBadPathLogsNothing) {
    size_t logLines = LogTexts().size();
    // Three ways for a file not to open: no name given, a folder that does not exist, and a name
    // that is itself a folder.
    for (const std::string& line : Lines{"SaveRndInfo", "SaveRndInfo no/such/dir/x.txt", "SaveRndInfo ."}) {
        EXPECT_EQ(Run(line), Lines{"Nieprawidlowa sciezka"}) << line;
    }
    // The success entry must not be written when the file could not be, so the log has to keep its
    // length.
    EXPECT_EQ(LogTexts().size(), logLines);
}

TEST(ExtensionLines, ThreeNamesToALine) {
    struct Case {
        std::string extensions;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"a ", {"a "}},
        {"a b c ", {"a b c "}},
        {"e1 e2 e3 e4 e5 e6 e7 e8 ", {"e1 e2 e3 ", "e4 e5 e6 ", "e7 e8 "}},
        {"e1 e2 e3 e4", {"e1 e2 e3 ", "e4"}},  // no blank at the end
    };
    // Each name keeps the blank after it, so the lines joined together give the original text.
    // Eight names make lines of three, three and two; a last name without a blank is not lost.
    for (const Case& c : cases) EXPECT_EQ(ExtensionLines(c.extensions), c.lines) << c.extensions;
}

TEST_F(CommandTest, LoadLevelWithMissingFileKeepsTheState) {
    // The real starter is used here, since the reply about the missing file depends on it trying
    // to open the level.
    gGUI.levelStarter = StartLevel;
    gGUI.menu.Show();
    EXPECT_EQ(Run("LoadLevel Data/none.lvl"), Lines{"Nie mozna znalesc pliku"});
    EXPECT_FALSE(gGUI.gameRunning);
    EXPECT_TRUE(gGUI.menu.IsVisible());

    // The second half starts from a running game. LoadLevel stops the game before it calls the
    // starter, so after a failure the game has to be set running again and the menu kept away.
    gGUI.StartGame();
    EXPECT_EQ(Run("LoadLevel Data/none.lvl"), Lines{"Nie mozna znalesc pliku"});
    EXPECT_TRUE(gGUI.gameRunning);
    EXPECT_FALSE(gGUI.menu.IsVisible());
}

TEST_F(CommandTest, LoadLevelHandsTheFirstWordToTheLevelStarter) {
    std::vector<std::string> started;
    // Begins as true, so it can be false at the end only if the starter was called and found the
    // game stopped.
    bool runningDuringStart = true;
    // The locals are captured by reference, which works because the starter is called while Run is
    // still executing.
    gGUI.levelStarter = [&](std::string path) {
        started.push_back(path);
        runningDuringStart = gGUI.gameRunning;
        gGUI.StartGame();
    };
    gGUI.StartGame();
    // No reply is expected: the starter reports problems itself, and the second word is dropped
    // before the path is handed over.
    EXPECT_EQ(Run("LoadLevel Levels/one.lvl extra"), Lines{});
    EXPECT_EQ(started, Lines{"Levels/one.lvl"});
    EXPECT_FALSE(runningDuringStart);  // the game is stopped while the level starts
    EXPECT_TRUE(gGUI.gameRunning);
}

// Any bytes at all get a reply or a change of state, never a crash.
TEST_F(CommandTest, ArbitraryBytesNeverCrash) {
    std::string all;
    // Covers each byte value once, the zero byte and the separators included. After a name and a
    // blank, the argument is the bytes 0 to 31, because byte 32 is a blank and ends it.
    for (int b = 0; b < 256; ++b) all += char(b);
    for (const std::string& name : gCommandNames) {
        Run(name + " " + all);
        // The tab acts as the separator here, so the long run of high bytes arrives as the
        // argument and not as part of the name.
        Run(name + "\t" + std::string(3000, '\xFF'));
        Run(name + "\n");
    }
    Run(all);
    // The tab at byte 9 ends the word, leaving bytes 0 to 8, which is no known name. The reply has
    // to be the usual refusal even after the odd input above.
    EXPECT_EQ(Run(all), Lines{"Bledne polecenie..."});
}

} // namespace

// With a real context: the renderer strings and the polygon mode.
namespace {

// The same way of running commands, but with a real OpenGL context, so the renderer's texts and
// state can be checked.
class CommandGLTest : public GLTest {
protected:
    Lines Run(const std::string& line) { return RunLine(line); }
    GLint PolygonMode() {
        // The query can return two values, one for front and one for back faces, so a single
        // integer would be written past its end. The first is enough for these checks.
        GLint mode[2] = {0, 0};
        glGetIntegerv(GL_POLYGON_MODE, mode);
        return mode[0];
    }
};

TEST_F(CommandGLTest, RendererQueries) {
    EXPECT_EQ(Run("GetRndInfo"), (Lines{"Wersja OpenGL: " + gGLWindow.GetInfo(0),
                                        "Sterownik OpenGL: " + gGLWindow.GetInfo(1),
                                        "Dostawca OpenGL: " + gGLWindow.GetInfo(2)}));
    const std::string ext = gGLWindow.GetInfo(3);
    // Checked first, because with no extensions the search for a first name below would test
    // nothing.
    ASSERT_FALSE(ext.empty());
    std::string first = ext.substr(0, ext.find(' '));
    EXPECT_EQ(Run("SearchExt " + first), Lines{"Rozszerzenie " + first + " jest obslugiwane"});
    // A made-up name, to show that the answer comes from the list and is not a yes to everything.
    EXPECT_EQ(Run("SearchExt GL_NO_such_thing"), Lines{"Rozszerzenie GL_NO_such_thing nie jest obslugiwane"});

    Lines list = Run("GetExtList");
    std::string joined;
    for (const std::string& l : list) joined += l;
    // Nothing may be lost, doubled or reordered when the list is split into console lines.
    EXPECT_EQ(joined, ext);
    ASSERT_FALSE(list.empty());
    // Each name is followed by one blank, so three blanks mean three names. The last line is left
    // out because it may hold fewer.
    for (size_t i = 0; i + 1 < list.size(); ++i) EXPECT_EQ(std::count(list[i].begin(), list[i].end(), ' '), 3);

    EXPECT_EQ(Run("SaveRndInfo info.txt"), Lines{"Informacje zapisane..."});
    // The file has its own order: text 1 comes before text 0, unlike the reply of GetRndInfo, and
    // the extensions go on the last line unsplit.
    EXPECT_EQ(ReadFile("info.txt"), gGLWindow.GetInfo(1) + "\n" + gGLWindow.GetInfo(0) + "\n" +
                                         gGLWindow.GetInfo(2) + "\n" + ext + "\n");
}

TEST_F(CommandGLTest, WireFrameSetsThePolygonMode) {
    // The mode is read back from OpenGL after each command, so a setting that changed without
    // reaching the context fails here. An explicit "1" first gives the toggles below a known
    // start.
    Run("WireFrame 1");
    EXPECT_EQ(PolygonMode(), GL_LINE);
    Run("WireFrame");  // the toggle form sets the mode too
    EXPECT_EQ(PolygonMode(), GL_FILL);
    Run("WireFrame");
    EXPECT_EQ(PolygonMode(), GL_LINE);
    Run("WireFrame 0");
    EXPECT_EQ(PolygonMode(), GL_FILL);
}

} // namespace

namespace {

TEST_F(CommandTest, FullScreenCommandsGoToTheWindow) {
    // The window starts full screen until created; leaving it and coming
    // back goes through the platform.
    EXPECT_EQ(Run("DisableFullScreen"), Lines{});
    EXPECT_FALSE(gGLWindow.IsFullScreen());
    // The extra word is ignored, as with the other commands that take no argument.
    EXPECT_EQ(Run("EnableFullScreen x"), Lines{});
    EXPECT_TRUE(gGLWindow.IsFullScreen());
    // The window's own flag is not enough: the platform has to have received the request too, or
    // the two would disagree about the mode.
    EXPECT_TRUE(fake.windowFullScreen);
}

} // namespace
