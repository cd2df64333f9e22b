// The main menu: reading menu files (good, malformed and hostile), the
// pointer and the hit boxes, the glow, a click running its command and
// sliding to its page, hiding and showing, and the game's own menu file.
#include <algorithm>
#include <filesystem>
#include <set>
#include <string_view>

#include <unistd.h>

#include "app/gl_window.h"
#include "app/input.h"
#include "base/log_file.h"
#include "base/platform/key_codes.h"
#include "base/settings.h"
#include "base/text.h"
#include "support/fixtures.h"
#include "ui/save_slots.h"
#include "ui/comfort_commands.h"
#include "ui/console_commands.h"
#include "ui/gui.h"
#include "ui/main_menu.h"

namespace {

using Lines = std::vector<std::string>;
using namespace std::literals;

MenuItem Item(std::string title, float x, float y, std::string action = "", int32_t page = -1) {
    MenuItem i;
    i.title = std::move(title);
    i.posX = x;
    i.posY = y;
    i.action = std::move(action);
    i.gotoPage = page;
    return i;
}

MenuPage Page(std::string title, std::vector<MenuItem> items) {
    MenuPage p;
    p.title = std::move(title);
    p.items = std::move(items);
    return p;
}

std::vector<MenuProblem> Kinds(const MenuData& d) {
    std::vector<MenuProblem> k;
    for (auto& p : d.problems) k.push_back(p.kind);
    return k;
}

// --- reading ---

TEST(ParseMenu, PagesAndItemsInFileOrder) {
    const MenuData d = ParseMenu(
        "MENU=Start\n"
        "MENUITEM=Graj\n"
        "MENUITEMPOSX=100.5\n"
        "MENUITEMPOSY=200\n"
        "MENUITEMACTION=LoadLevel Data/Levels/room.lev\n"
        "\n"
        "MENUITEM=Opcje\n"
        "MENUITEMGOTO=1\n"
        "MENU=Opcje\n"
        "MENUITEM=Wstecz=tu\n"   // the value runs from the first "="
        "MENUITEMGOTO=0\n"
        "MENUITEMPOSX=5\n"
        "MENUITEMPOSX=7");       // a later line wins; the last line needs no line feed
    EXPECT_TRUE(d.problems.empty());
    ASSERT_EQ(d.pages.size(), 2u);
    EXPECT_EQ(d.pages[0].title, "Start");
    ASSERT_EQ(d.pages[0].items.size(), 2u);
    EXPECT_EQ(d.pages[0].items[0], Item("Graj", 100.5f, 200, "LoadLevel Data/Levels/room.lev"));
    EXPECT_EQ(d.pages[0].items[1], Item("Opcje", 0, 0, "", 1));
    EXPECT_EQ(d.pages[1].title, "Opcje");
    ASSERT_EQ(d.pages[1].items.size(), 1u);
    EXPECT_EQ(d.pages[1].items[0], Item("Wstecz=tu", 7, 0, "", 0));
}

TEST(ParseMenu, LinesThatCannotBeUsed) {
    struct Case {
        std::string_view text;
        std::vector<MenuProblem> problems;
        Lines quoted;       // each problem's line, as read
        size_t pages, items;  // of the first page
    };
    using P = MenuProblem;
    const Case cases[] = {
        // An item before any page, then a property with no item begun.
        {"MENUITEM=a\nMENUITEMPOSX=3\nMENU=p\n", {P::NoPage, P::NoItem},
         {"MENUITEM=a\n", "MENUITEMPOSX=3\n"}, 1, 0},
        // A property line without "=": the missing "=" and no key.
        {"MENU=p\nMENUITEM=a\nMENUITEMPOSX\n", {P::NoEquals, P::Unrecognised},
         {"MENUITEMPOSX\n", "MENUITEMPOSX\n"}, 1, 1},
        // Keys are whole strings, case and blanks count.
        {"menu=p\nMENU =p\nMENUITEMS=x\n=x\n", {P::Unrecognised, P::Unrecognised, P::Unrecognised, P::Unrecognised},
         {"menu=p\n", "MENU =p\n", "MENUITEMS=x\n", "=x\n"}, 0, 0},
        // A property right after a new page belongs to no item.
        {"MENU=a\nMENUITEM=x\nMENU=b\nMENUITEMGOTO=0", {P::NoItem}, {"MENUITEMGOTO=0"}, 2, 1},
        // A line cut at a NUL byte as a C string is.
        {"MENU=a\nMENU\0=b\n"sv, {P::NoEquals, P::Unrecognised}, {"MENU", "MENU"}, 1, 0},
    };
    for (const Case& c : cases) {
        const MenuData d = ParseMenu(c.text);
        EXPECT_EQ(Kinds(d), c.problems) << c.text;
        Lines quoted;
        for (auto& p : d.problems) quoted.push_back(p.line);
        EXPECT_EQ(quoted, c.quoted) << c.text;
        ASSERT_EQ(d.pages.size(), c.pages) << c.text;
        if (c.pages > 0) {
            EXPECT_EQ(d.pages[0].items.size(), c.items) << c.text;
        }
    }
}

TEST(ParseMenu, PageNumbersAreTruncatedNumbers) {
    const std::pair<const char*, int32_t> cases[] = {
        {"1.9", 1}, {"-1", -1}, {"-1.5", -1}, {"2abc", 2}, {"abc", 0}, {" 3", 3},
        {"1e30", -1}, {"-1e30", -1}, {"nan", -1}, {"2147483647", 2147483647},
    };
    for (auto& [value, page] : cases) {
        const MenuData d = ParseMenu(std::string("MENU=a\nMENUITEM=b\nMENUITEMGOTO=") + value + "\n");
        ASSERT_EQ(d.pages.size(), 1u);
        ASSERT_EQ(d.pages[0].items.size(), 1u);
        EXPECT_EQ(d.pages[0].items[0].gotoPage, page) << value;
    }
}

TEST(ParseMenu, LineEndsAndLongLines) {
    // CR LF files read as LF files; empty lines of either kind are skipped.
    MenuData d = ParseMenu("MENU=Start\r\n\r\n\nMENUITEM=Graj\r\nMENUITEMACTION=Quit\r\n");
    EXPECT_TRUE(d.problems.empty());
    ASSERT_EQ(d.pages.size(), 1u);
    EXPECT_EQ(d.pages[0].title, "Start");
    ASSERT_EQ(d.pages[0].items.size(), 1u);
    EXPECT_EQ(d.pages[0].items[0].action, "Quit");
    // A lone CR inside a value stays.
    d = ParseMenu("MENU=a\rb\n");
    ASSERT_EQ(d.pages.size(), 1u);
    EXPECT_EQ(d.pages[0].title, "a\rb");

    // A line of 600 bytes comes as a piece of 511 and one of 89, each a line.
    const std::string title(595, 'x');
    d = ParseMenu("MENU=" + title + "\n");
    ASSERT_EQ(d.pages.size(), 1u);
    EXPECT_EQ(d.pages[0].title, title.substr(0, 506));
    ASSERT_EQ(d.problems.size(), 2u);
    EXPECT_EQ(d.problems[0].kind, MenuProblem::NoEquals);
    EXPECT_EQ(d.problems[0].line, std::string(89, 'x') + "\n");
}

TEST(ParseMenu, ArbitraryBytesNeverBreakIt) {
    std::string bytes;
    uint32_t x = 12345;
    for (int round = 0; round < 200; ++round) {
        bytes.clear();
        const int n = round * 13 % 2000;
        for (int i = 0; i < n; ++i) {
            x = x * 1103515245u + 12345u;
            // Mostly key text, "=" and line feeds, so that lines get classified.
            const char pool[] = "MENUITEMPOSXYACTIONGOTO==\n\n\r\0\xff 1.5-";
            bytes += (x >> 16) % 4 == 0 ? char(x >> 8) : pool[(x >> 16) % (sizeof pool - 1)];
        }
        const MenuData d = ParseMenu(bytes);
        for (auto& p : d.problems) EXPECT_LE(p.line.size(), 511u);
        for (auto& page : d.pages) EXPECT_EQ(page.title.find('\n'), std::string::npos);
    }
}

class MainMenuTest : public EngineTest {
protected:
    MainMenu& menu = gGUI.menu;
    Lines Errors() {
        Lines out;
        for (auto& l : ReadLog()) if (l.text.rfind("[!]", 0) == 0) out.push_back(l.text);
        return out;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) menu.Step();
    }
};

TEST_F(MainMenuTest, LoadLogsEachUnusableLineWithItsLineFeed) {
    WriteFile("m.mnu", "MENUITEM=a\nMENUITEMPOSX=1\nMENU=p\nMENUITEMPOSY\nfoo=1");
    EXPECT_TRUE(menu.Load("m.mnu"));
    EXPECT_EQ(menu.fileName, "m.mnu");
    ASSERT_EQ(menu.pages.size(), 1u);
    const std::string log = ReadFile("main.log");
    // The line is quoted as read, line feed and all: the log gets an empty
    // line after it.
    for (const std::string& expected :
         {CP("[!]MAINMENU( m.mnu ): Błąd: nie ma menu, by dodać pozycje, łańcuch: MENUITEM=a\n\n"),
          CP("[!]MAINMENU( m.mnu ): Błąd: nie ma pozycji, by dodać właściwość, łańcuch: MENUITEMPOSX=1\n\n"),
          CP("[!]MAINMENU( m.mnu ): Błąd: nie można znaleść znaku = w łańcuchu: MENUITEMPOSY\n\n"),
          std::string("[!]MAINMENU( m.mnu ): Nierozpoznano typu: MENUITEMPOSY\n\n"),
          std::string("[!]MAINMENU( m.mnu ): Nierozpoznano typu: foo=1\n")})
        EXPECT_NE(log.find(expected), std::string::npos) << utf8FromCp1250(expected);
    EXPECT_EQ(Errors().size(), 5u);
}

TEST_F(MainMenuTest, MissingOrUnnamedFileKeepsTheMenuItHad) {
    EXPECT_FALSE(menu.Load(""));
    EXPECT_FALSE(menu.Load("nowhere.mnu"));
    EXPECT_EQ(Errors(), (Lines{CP("[!]MAINMENU( - ): Pusty ciąg znaków w ścieżce do pliku"),
                               CP("[!]MAINMENU( - ): Błędna ścieżka")}));
    WriteFile("m.mnu", "MENU=a\nMENUITEM=b\n");
    ASSERT_TRUE(menu.Load("m.mnu"));
    std::filesystem::create_directory("folder");
    EXPECT_FALSE(menu.Load("folder"));
    EXPECT_FALSE(menu.Load(""));
    EXPECT_EQ(Errors().back(), CP("[!]MAINMENU( m.mnu ): Pusty ciąg znaków w ścieżce do pliku"));
    ASSERT_EQ(menu.pages.size(), 1u);  // still the one read before
    EXPECT_EQ(menu.pages[0].items[0].title, "b");
    // An empty file, or one without a page, empties it.
    WriteFile("empty.mnu", "");
    EXPECT_TRUE(menu.Load("empty.mnu"));
    EXPECT_TRUE(menu.pages.empty());
}

TEST_F(MainMenuTest, EmptyMenuDrawsNothingButStillPausesAndHides) {
    WriteFile("m.mnu", "MENUITEM=a\nnothing here\n");
    menu.Load("m.mnu");
    menu.Show();
    menu.Click(10, 10, 800, 600);
    Steps(3);
    menu.GoToPage(2);
    EXPECT_FALSE(menu.sliding);
    EXPECT_EQ(menu.ShownPage(), nullptr);
    EXPECT_TRUE(menu.IsVisible());
    // The console's Quit still ends the game.
    gGUI.console.Print("Quit", true, true);
    EXPECT_TRUE(gSettings.quitRequested);
}

TEST_F(MainMenuTest, PointerIsScaledToTheVirtualScreen) {
    const struct { int x, y, w, h; float vx, vy; } cases[] = {
        {512, 384, 1024, 768, 400, 300}, {0, 0, 640, 480, 0, 0}, {640, 480, 640, 480, 800, 600},
        {100, 60, 800, 600, 100, 60},    {5, 5, 0, 0, 4000, 3000},  // a window of no size counts as 1 x 1
    };
    for (auto& c : cases) {
        menu.TrackPointer(c.x, c.y, c.w, c.h);
        EXPECT_FLOAT_EQ(menu.pointerX, c.vx);
        EXPECT_FLOAT_EQ(menu.pointerY, c.vy);
    }
    menu.Click(512, 384, 1024, 768);
    EXPECT_TRUE(menu.clicked);
    EXPECT_FLOAT_EQ(menu.pointerX, 400);
}

TEST_F(MainMenuTest, HitBoxOfAFiveLetterItem) {
    menu.SetPages({Page("p", {Item("abcde", 100, 200)})});
    menu.Show();
    const struct { float x, y; bool hover; } cases[] = {
        {100, 200, true},  {220, 224, true},    {160, 212, true},  {99.9f, 210, false},
        {220.1f, 210, false}, {150, 199.9f, false}, {150, 224.1f, false},
    };
    for (auto& c : cases) {
        menu.pointerX = c.x;
        menu.pointerY = c.y;
        menu.Step();
        EXPECT_EQ(menu.pages[0].items[0].hover, c.hover) << c.x << ", " << c.y;
        EXPECT_FLOAT_EQ(menu.pages[0].pointerX, c.x);
        EXPECT_FLOAT_EQ(menu.pages[0].pointerY, c.y);
    }
}

TEST_F(MainMenuTest, GlowRisesWhileHoveredAndFadesAfter) {
    menu.SetPages({Page("p", {Item("abc", 0, 0), Item("far", 500, 500)})});
    menu.Show();
    menu.pointerX = menu.pointerY = 10;
    Steps(30);
    const MenuItem& near = menu.pages[0].items[0];
    EXPECT_NEAR(near.glow, 0.3f, 1e-4);
    EXPECT_NEAR(near.glowOffset, 3.0f, 1e-4);
    EXPECT_EQ(menu.pages[0].items[1].glow, 0);
    Steps(200);  // capped
    EXPECT_NEAR(near.glow, 0.6f, 0.011);
    EXPECT_NEAR(near.glowOffset, 10.0f, 0.11);
    menu.pointerX = 400;
    Steps(200);
    EXPECT_NEAR(near.glow, 0, 0.011);
    EXPECT_NEAR(near.glowOffset, 0, 0.11);
    EXPECT_FALSE(near.hover);
}

TEST_F(MainMenuTest, ClickRunsTheCommandThenSlidesOutAndIn) {
    menu.SetPages({Page("first", {Item("Szybko", 100, 100, "Speed 2", 1), Item("Nic", 100, 300)}),
                   Page("second", {})});
    menu.Show();
    menu.Click(120, 110, 800, 600);
    menu.Step();
    EXPECT_FALSE(menu.clicked);
    EXPECT_FLOAT_EQ(gSettings.gameSpeed, 2);  // the command ran, without an echo
    EXPECT_EQ(gGUI.console.consoleHistory, (Lines{"Szybkosc ustawiona na 2"}));
    EXPECT_TRUE(menu.sliding);
    EXPECT_EQ(menu.targetPage, 1);
    // 80 steps out (10 units a step), then the page changes...
    Steps(80);
    EXPECT_FLOAT_EQ(menu.slide, 800);
    EXPECT_EQ(menu.currentPage, 0u);
    menu.Step();
    EXPECT_EQ(menu.currentPage, 1u);
    EXPECT_FALSE(menu.sliding);
    EXPECT_FLOAT_EQ(menu.pages[1].slide, 800);
    // ...and 80 steps in.
    Steps(80);
    EXPECT_FLOAT_EQ(menu.slide, 0);
    EXPECT_FLOAT_EQ(menu.pages[1].slide, 0);
    // A click needs the pointer on the item; clicking the empty page does nothing.
    menu.Click(120, 110, 800, 600);
    menu.Step();
    EXPECT_FALSE(menu.sliding);
}

TEST_F(MainMenuTest, OverlappingItemsAreAllClickedInListOrder) {
    menu.SetPages({Page("p", {Item("aaaa", 0, 0, "EyeAngle 10"), Item("bbbb", 10, 5, "EyeAngle 20")})});
    menu.Show();
    menu.Click(20, 10, 800, 600);
    menu.Step();
    EXPECT_FLOAT_EQ(gSettings.eyeAngle, 20);
    EXPECT_EQ(gGUI.console.consoleHistory, (Lines{"Kat oka ustawiony na 10", "Kat oka ustawiony na 20"}));
}

TEST_F(MainMenuTest, HidingMidSlideShowsPageZeroAndFinishesTheSlide) {
    menu.SetPages({Page("a", {}), Page("b", {Item("x", 0, 0, "", 2)}), Page("c", {})});
    menu.Show();
    menu.currentPage = 1;
    menu.GoToPage(2);
    Steps(40);
    menu.Hide();
    EXPECT_EQ(menu.currentPage, 0u);
    Steps(100);  // hidden: nothing moves
    EXPECT_FLOAT_EQ(menu.slide, 400);
    menu.Show();
    EXPECT_EQ(menu.ShownPage()->title, "a");
    Steps(41);
    EXPECT_EQ(menu.ShownPage()->title, "c");
}

TEST_F(MainMenuTest, TargetThatNamesNoPageKeepsTheMenuUsable) {
    for (int32_t target : {7, -5, 2}) {
        menu.SetPages({Page("a", {Item("x", 0, 0, "", target)}), Page("b", {})});
        menu.Show();
        menu.currentPage = 0;
        menu.slide = 0;
        menu.Click(5, 5, 800, 600);
        Steps(1 + 81);
        EXPECT_EQ(menu.currentPage, 0u) << target;
        EXPECT_FALSE(menu.sliding);
        Steps(80);
        EXPECT_FLOAT_EQ(menu.slide, 0);
        // Still clickable.
        menu.Click(5, 5, 800, 600);
        menu.Step();
        EXPECT_TRUE(menu.sliding);
        menu.sliding = false;
    }
}

TEST_F(MainMenuTest, EscapeHidesAndShowsTheMenuAndClicksReachIt) {
    menu.SetPages({Page("a", {Item("Start", 100, 100, "EnableEngine")})});
    gGLWindow = GLWindow();  // no window: the configured size is 1 x 1
    gGUI.gameRunning = true;  // paused behind the menu
    menu.Show();
    gGUI.hudShown = false;
    keyState[vk::kEscape] = 1;
    gGUI.HandleKeys(keyState);
    EXPECT_FALSE(menu.IsVisible());
    EXPECT_TRUE(gGUI.hudShown);
    EXPECT_EQ(keyState[vk::kEscape], 0);
    keyState[vk::kEscape] = 1;
    gGUI.HandleKeys(keyState);
    EXPECT_TRUE(menu.IsVisible());
    EXPECT_FALSE(gGUI.hudShown);
    // The left button while the menu is up is a click at the cursor.
    fake.cursorX = 0;
    fake.cursorY = 0;
    keyState[1] = 1;
    gGUI.HandleKeys(keyState);
    EXPECT_EQ(keyState[1], 0);
    EXPECT_TRUE(menu.clicked);
}

TEST_F(MainMenuTest, MenuCommandsWriteOnlyInsideTheWorkingDirectory) {
    std::filesystem::create_directory("inside");
    const std::string outside = dir + "/outside.txt";
    WriteFile(outside, "keep");
    const std::string bad[] = {outside, "../outside.txt", "inside/../../outside.txt", "a\\..\\b", "/etc/x", "\\x", "C:x"};
    for (const std::string& path : bad) {
        gGUI.console.consoleHistory.clear();
        menu.SetPages({Page("p", {Item("Zapisz", 0, 0, "SaveRndInfo " + path)})});
        menu.Show();
        menu.Click(1, 1, 800, 600);
        menu.Step();
        EXPECT_EQ(gGUI.console.consoleHistory, (Lines{"Nieprawidlowa sciezka"})) << path;
        EXPECT_FALSE(gGUI.console.dataCommand);
    }
    EXPECT_EQ(ReadFile(outside), "keep");
    // A link inside that points out, to the file or to its folder.
    std::filesystem::create_directory("elsewhere");
    WriteFile("elsewhere/target.txt", "keep");
    ASSERT_EQ(chdir("inside"), 0);
    std::filesystem::create_symlink("../elsewhere/target.txt", "file-link");
    std::filesystem::create_directory_symlink("../elsewhere", "dir-link");
    for (const char* path : {"file-link", "dir-link/target.txt", "dir-link/new.txt"}) {
        gGUI.console.consoleHistory.clear();
        menu.SetPages({Page("p", {Item("Zapisz", 0, 0, std::string("SaveRndInfo ") + path)})});
        menu.Show();
        menu.Click(1, 1, 800, 600);
        menu.Step();
        EXPECT_EQ(gGUI.console.consoleHistory, (Lines{"Nieprawidlowa sciezka"})) << path;
    }
    EXPECT_EQ(ReadFile(dir + "/elsewhere/target.txt"), "keep");
    EXPECT_FALSE(std::filesystem::exists(dir + "/elsewhere/new.txt"));
    ASSERT_EQ(chdir(dir.c_str()), 0);
    // A relative path inside is written, and logged.
    gGUI.console.consoleHistory.clear();
    menu.SetPages({Page("p", {Item("Zapisz", 0, 0, "SaveRndInfo inside/info.txt")})});
    menu.Click(1, 1, 800, 600);
    menu.Step();
    EXPECT_EQ(gGUI.console.consoleHistory, (Lines{"Informacje zapisane..."}));
    EXPECT_TRUE(std::filesystem::exists("inside/info.txt"));
    EXPECT_EQ(LogTexts().back(), "[R]Zapis inforamcji do pliku: inside/info.txt");
    // What the player types is not restricted.
    gGUI.console.Print("SaveRndInfo " + outside, true, true);
    EXPECT_EQ(gGUI.console.consoleHistory.back(), "Informacje zapisane...");
    EXPECT_EQ(ReadFile(outside), "\n\n\n\n");  // no GL here: four empty strings
}

// Run from a scratch folder: the rule resolves paths against the working
// directory, which must exist.
using IsPathInsideWorkingDir_ = EngineTest;

TEST_F(IsPathInsideWorkingDir_, RelativePathsWithoutGoingUp) {
    const std::pair<std::string, bool> cases[] = {
        {"info.txt", true},     {"a/b/info.txt", true}, {"./x", true},       {"..x", true},
        {"x..", true},          {"a/..b/c", true},      {"", false},         {"/x/y", false},
        {"..", false},          {"../x", false},        {"a/../x", false},   {"a/..", false},
        {"a\\..\\x", false},    {"\\\\server\\x", false}, {"C:\\x", false},  {"c:x", false},
        {std::string("ok\0/../../x", 11), true},  // the C library stops at the NUL
    };
    for (auto& [path, ok] : cases) EXPECT_EQ(IsPathInsideWorkingDir(path), ok) << path;
}

// --- the game's own menu ---

class GameMenuFile : public ::testing::Test {
protected:
    void SetUp() override { data = ParseMenu(ReadFile(SourcePath("Data/menu.mnu"))); }
    MenuData data;
};

TEST_F(GameMenuFile, ReadsCleanlyAndEveryTargetIsAPage) {
    EXPECT_TRUE(data.problems.empty());
    ASSERT_GE(data.pages.size(), 3u);
    for (auto& page : data.pages)
        for (auto& item : page.items) {
            EXPECT_TRUE(item.gotoPage == -1 || (item.gotoPage >= 0 && size_t(item.gotoPage) < data.pages.size()))
                << item.title;
            // The result page's lines only show how a level went.
            const bool shows = item.value.starts_with("Result");
            EXPECT_TRUE(!item.action.empty() || item.gotoPage != -1 || shows) << item.title << " does nothing";
            if (!item.action.empty()) {
                const std::string word = SplitCommandLine(item.action).word;
                const auto& comfort = ComfortCommandNames();
                EXPECT_TRUE(std::find(gCommandNames.begin(), gCommandNames.end(), word) != gCommandNames.end() ||
                            std::find(comfort.begin(), comfort.end(), word) != comfort.end() ||
                            IsSaveCommand(word))
                    << item.action;
            }
        }
}

// The menu lists the campaign; the small levels the tests play (kept as
// files, out of the player's way) are the only ones it may leave out, and
// none of them is listed by mistake.
TEST_F(GameMenuFile, EveryShippedLevelHasAnItem) {
    const std::set<std::string> testLevels = {"Data/Levels/room.lev", "Data/Levels/rooms.lev",
                                              "Data/Levels/arena.lev"};
    std::set<std::string> named;
    for (auto& page : data.pages)
        for (auto& item : page.items) {
            const CommandLine c = SplitCommandLine(item.action);
            if (c.word != "LoadLevel") continue;
            named.insert(c.argument);
            EXPECT_TRUE(std::filesystem::is_regular_file(SourcePath(c.argument))) << c.argument;
            EXPECT_EQ(testLevels.count(c.argument), 0u) << c.argument;
        }
    for (auto& entry : std::filesystem::directory_iterator(SourcePath("Data/Levels")))
        if (entry.path().extension() == ".lev") {
            const std::string path = "Data/Levels/" + entry.path().filename().string();
            EXPECT_TRUE(named.count(path) || testLevels.count(path)) << path;
        }
    EXPECT_GE(named.size(), 5u) << "a campaign";
    // The main page starts a game, offers the options and quits.
    bool quits = false;
    for (auto& item : data.pages[0].items) quits |= item.action == "Quit";
    EXPECT_TRUE(quits);
}

TEST_F(GameMenuFile, TitlesFitTheScreenAndItemsDoNotOverlap) {
    // Code page 1250 has no character at these codes, so the font has no glyph.
    const std::set<int> noGlyph = {127, 0x81, 0x83, 0x88, 0x90, 0x98};
    auto printable = [&](const std::string& s) {
        for (unsigned char c : s)
            if (c < 32 || noGlyph.count(c)) return false;
        return true;
    };
    bool polish = false;
    for (auto& page : data.pages) {
        EXPECT_LE(10 + 14 * 2.5 * page.title.size(), 800) << page.title;
        EXPECT_TRUE(printable(page.title)) << page.title;
        for (size_t i = 0; i < page.items.size(); ++i) {
            const MenuItem& a = page.items[i];
            EXPECT_TRUE(printable(a.title)) << a.title;
            for (unsigned char c : a.title) polish |= c >= 0x80;
            // Drawn 21 units a character, shifted up to 10 while hovered.
            EXPECT_LE(a.posX + 10 + 21 * a.title.size(), 800) << a.title;
            EXPECT_GE(a.posY, 60) << a.title << " under the page title";
            EXPECT_LE(a.posY + 24, 600) << a.title;
            for (size_t j = i + 1; j < page.items.size(); ++j) {
                const MenuItem& b = page.items[j];
                const bool apartY = a.posY + 24 < b.posY || b.posY + 24 < a.posY;
                const bool apartX = a.posX + 24 * a.title.size() < b.posX || b.posX + 24 * b.title.size() < a.posX;
                EXPECT_TRUE(apartX || apartY) << a.title << " / " << b.title;
            }
        }
    }
    EXPECT_TRUE(polish) << "the titles are Polish, with their letters";
}

} // namespace
