// Menu items that show the value they change: the menu file's value key,
// the texts, and the commands the Options items run.
#include <cmath>
#include <functional>

#include "app/gl_window.h"
#include "audio/sound.h"
#include "base/comfort_settings.h"
#include "base/frame_clock.h"
#include "base/settings.h"
#include "base/text.h"
#include "support/fixtures.h"
#include "ui/gui.h"
#include "ui/main_menu.h"
#include "ui/option_values.h"

namespace {

// Checks the text a menu item shows for a setting, and the console commands and menu clicks that
// change that setting. The tests read and write the game's globals directly: a setting is put in
// place by assignment, by a command through Reply or by a click, and MenuItemText then has to
// build the matching text from the same globals. The fixture puts gSettings, gComfort and the
// frame clock's steadyRate back to their defaults before and after each test that uses it.
// Expected texts with Polish letters are given in code page 1250, the form in which MenuItemText
// returns them.
class OptionValuesTest : public GLTest {
protected:
    void SetUp() override {
        // The base set-up runs first, so the defaults assigned below replace whatever it may have
        // left in these globals.
        GLTest::SetUp();
        gSettings = GameSettings();
        gComfort = ComfortSettings();
        gFrameClock.steadyRate = false;
    }
    void TearDown() override {
        // The globals are put back before the base tear-down, the reverse of SetUp, so a value set
        // by one test does not reach the next one in the same process.
        gSettings = GameSettings();
        gComfort = ComfortSettings();
        gFrameClock.steadyRate = false;
        GLTest::TearDown();
    }
    // Runs one console line and returns the newest history line as its answer. This works only for
    // commands that print their answer last: a silent command would give back the line printed
    // before it, and an empty history has no back() to read.
    std::string Reply(const std::string& line) {
        gGUI.console.Execute(line);
        return gGUI.console.consoleHistory.back();
    }
};

TEST(MenuValueKey, IsReadForTheCurrentItemAndOldFilesReadAsBefore) {
    // The second item has no value key, which shows that a value stays with the item it follows
    // and does not carry over to the next.
    const MenuData d = ParseMenu("MENU=Opcje\nMENUITEM=Dym\nMENUITEMACTION=Smoke\nMENUITEMVALUE=Smoke\n"
                                 "MENUITEMVALUE=Reflection\nMENUITEM=Bez\n");
    // ASSERT rather than EXPECT, because the checks below index pages[0] and must not run on an
    // empty list.
    ASSERT_EQ(d.pages.size(), 1u);
    EXPECT_TRUE(d.problems.empty());
    EXPECT_EQ(d.pages[0].items[0].value, "Reflection");  // a later line overwrites
    EXPECT_EQ(d.itemLines[0][0].value, 5u);
    EXPECT_EQ(d.pages[0].items[1].value, "");
    // Before any item, as every item key.
    const MenuData early = ParseMenu("MENU=A\nMENUITEMVALUE=Smoke\n");
    ASSERT_EQ(early.problems.size(), 1u);
    EXPECT_EQ(early.problems[0].kind, MenuProblem::NoItem);

    // The menu the game shipped before values reads with none, and every
    // item draws as its bare title.
    const MenuData old = ParseMenu(ReadFile(SourcePath("tests/ui/data/menu_before_values.mnu")));
    EXPECT_TRUE(old.problems.empty());
    // The page count also guards the loops below, which would pass without checking anything if
    // the file parsed to no pages.
    ASSERT_EQ(old.pages.size(), 3u);
    for (const MenuPage& p : old.pages)
        for (const MenuItem& item : p.items) {
            EXPECT_EQ(item.value, "");
            // With an empty value the title must come back unchanged, without the colon and space
            // that join a title to its value.
            EXPECT_EQ(MenuItemText(item.title, item.value, item.action), item.title);
        }
    // And the game's menu has every value the game knows by name.
    const MenuData now = ParseMenu(ReadFile(SourcePath("Data/menu.mnu")));
    EXPECT_TRUE(now.problems.empty());
    // The check runs one way: a value named in the menu file must be in this list, while a listed
    // name that no item uses does not fail here.
    const auto& names = OptionValueNames();
    for (const MenuPage& p : now.pages)
        for (const MenuItem& item : p.items)
            if (!item.value.empty())
                EXPECT_NE(std::find(names.begin(), names.end(), item.value), names.end()) << item.value;
}

TEST_F(OptionValuesTest, ItemsShowTheirValueInCodePage1250) {
    struct Case {
        const char* value;
        std::function<void()> set;
        std::string text;
    } cases[] = {
        {"Reflection", [] { gSettings.reflections = false; }, CP("Odbicia: wył.")},
        {"Reflection", [] { gSettings.reflections = true; }, CP("Odbicia: wł.")},
        {"MotionBlur", [] { gSettings.motionBlur = true; }, CP("Odbicia: wł.")},
        {"Smoke", [] { gSettings.smoke = false; }, CP("Odbicia: wył.")},
        {"TexDLevel", [] { gSettings.texDetail = 0; }, CP("Odbicia: niskie")},
        {"TexDLevel", [] { gSettings.texDetail = 1; }, CP("Odbicia: średnie")},
        {"TexDLevel", [] { gSettings.texDetail = 2; }, CP("Odbicia: wysokie")},
        {"Vsync", [] { gComfort.vsync = -1; }, CP("Odbicia: wł.")},  // the driver's default
        {"Vsync", [] { gComfort.vsync = 0; }, CP("Odbicia: wył.")},
        {"Pacing", [] { gFrameClock.steadyRate = true; }, CP("Odbicia: wł.")},
        {"Panorama", [] { gComfort.widescreen = true; }, CP("Odbicia: wł.")},
        {"Volume", [] { gSound.SetVolumes(40, 70); }, "Odbicia: 40"},
        {"VolumeEffects", [] { gSound.SetVolumes(40, 70); }, "Odbicia: 70"},
        {"Yaw", [] { gComfort.mouseSensitivity = 0.15f; }, "Odbicia: 0.15"},
        {"VideoMode", [] {}, "Odbicia: 64x64"},
        {"VideoFull", [] {}, CP("Odbicia: wył.")},
        {"NoSuchValue", [] {}, "Odbicia"},
        {"Level", [] {}, "Odbicia"},  // not won (and no level)
        {"Hardness", [] { gSettings.difficulty = 0; }, CP("Odbicia: łatwy")},
        {"Hardness", [] { gSettings.difficulty = 1; }, CP("Odbicia: normalny")},
        {"Hardness", [] { gSettings.difficulty = 2; }, CP("Odbicia: trudny")},
        {"Hints", [] {}, CP("Odbicia: wył.")},  // off unless the player turns it on
        {"Hints", [] { gSettings.feedback = true; }, CP("Odbicia: wł.")},
        {"ResultLevel", [] { gGUI.result.levelName = CP("Wielka arena"); }, CP("Odbicia: Wielka arena")},
        {"ResultTime", [] { gGUI.result.timeMs = 83999; }, "Odbicia: 1:23"},
        {"ResultKills", [] { gGUI.result.killed = 3, gGUI.result.enemies = 7; }, "Odbicia: 3 z 7"},
        {"ResultHealth", [] { gGUI.result.health = 57.9f; }, "Odbicia: 57"},
        // Below 0 or not a number after a last hit: none left.
        {"ResultHealth", [] { gGUI.result.health = -12; }, "Odbicia: 0"},
        {"ResultHealth", [] { gGUI.result.health = std::nanf(""); }, "Odbicia: 0"},
    };
    // The rows share one state and nothing is reset between them. A row with an empty set function
    // therefore relies on the defaults and on the rows above it: the first Hints row needs
    // feedback still off, and the row after it turns it on.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        c.set();
        // The title is the same in each row and the action is empty, so the value key alone
        // decides what follows the colon. Numbers are cut, not rounded: 83999 ms is 83 whole
        // seconds and shows as 1:23, and a health of 57.9 shows as 57. An unknown key leaves the
        // bare title.
        EXPECT_EQ(MenuItemText("Odbicia", c.value, ""), c.text);
    }
}

TEST_F(OptionValuesTest, AClickOnAnItemChangesItsValueAndTheTextFollows) {
    MenuPage page;
    MenuItem item;
    item.title = "Odbicia";
    item.posX = 100;
    item.posY = 100;
    item.action = "Reflection";
    item.value = "Reflection";
    page.items.push_back(item);
    gGUI.menu.SetPages({page});
    gGUI.menu.Show();
    // The hit box covers the value too: "Odbicia: wył." is 13 characters.
    const int x = 100 + 24 * 12, y = 110;
    // Click takes window pixels and the window's size, while items are placed on an 800x600
    // layout. Integer division turns (388, 110) into pixel (31, 11) of the 64x64 window.
    gGUI.menu.Click(x * 64 / 800, y * 64 / 600, 64, 64);
    gGUI.menu.Step();
    EXPECT_TRUE(gSettings.reflections);
    const MenuItem& shown = gGUI.menu.pages[0].items[0];
    // The text is built again from the item held by the menu, so it must follow the changed
    // setting without the page being set anew.
    EXPECT_EQ(MenuItemText(shown.title, shown.value, shown.action), CP("Odbicia: wł."));
}

// The level page's difficulty item, as the game's menu file has it: each
// click moves to the next level and the item shows it.
TEST_F(OptionValuesTest, TheLevelPagesDifficultyItemCyclesAndShowsTheLevel) {
    const MenuData menu = ParseMenu(ReadFile(SourcePath("Data/menu.mnu")));
    // The item is copied alone into a page of its own, so it is items[0] in the menu whatever else
    // the file's level page holds.
    MenuPage page;
    for (const MenuPage& p : menu.pages)
        if (p.title == "Wybierz poziom")
            for (const MenuItem& item : p.items)
                if (item.value == "Hardness") page.items.push_back(item);
    // Fails if the page title or the value key is renamed in the menu file, and also if the page
    // has two such items.
    ASSERT_EQ(page.items.size(), 1u);
    const MenuItem& item = page.items[0];
    EXPECT_EQ(item.action, "Hardness");
    gGUI.menu.SetPages({page});
    gGUI.menu.Show();
    // This reference into the menu's own pages is used after each click below, so it holds only
    // while clicks do not rebuild or replace the pages.
    const MenuItem& shown = gGUI.menu.pages[0].items[0];
    // SetUp left the difficulty at its default of 1, which shows as normalny.
    EXPECT_EQ(MenuItemText(shown.title, shown.value, shown.action), CP("Poziom trudności: normalny"));
    // Three clicks go once round, 1 to 2 to 0 and back to 1, so both the step up and the wrap are
    // covered.
    for (const char* next : {"trudny", "łatwy", "normalny"}) {
        // On the value's last character: the hit box covers it.
        const float x = item.posX + 24 * (MenuItemText(shown.title, shown.value, shown.action).size() - 1) + 2;
        // The position is worked out anew on each pass because the text changes length: 26
        // characters with normalny, 24 with trudny, 23 with łatwy. size() counts bytes, which
        // equals characters only because code page 1250 uses one byte a letter.
        gGUI.menu.Click(static_cast<int>(x * 64 / 800), static_cast<int>((item.posY + 10) * 64 / 600), 64, 64);
        gGUI.menu.Step();
        EXPECT_EQ(MenuItemText(shown.title, shown.value, shown.action), CP("Poziom trudności: ") + cp1250(next));
    }
}

// The table is a script: each row starts from what the row before left, so moving or removing one
// changes the answers after it. Without an argument a command steps up like "+", as Volume goes
// from 50 to 60. Going up past the top wraps to the bottom (100 to 0, sensitivity 1 to 0.05), but
// "-" stops at the bottom. VideoMode walks down the offered sizes and returns to the largest after
// the smallest.
TEST_F(OptionValuesTest, TheOptionsCommandsStepCycleAndRefuse) {
    struct Case {
        const char* line;
        std::string reply;
        std::function<bool()> holds;
    } cases[] = {
        {"Volume 50", "Glosnosc ustawiona na 50", [] { return gSound.MasterVolume() == 50; }},
        {"Volume", "Glosnosc ustawiona na 60", [] { return gSound.MasterVolume() == 60; }},
        {"Volume -", "Glosnosc ustawiona na 50", [] { return gSound.MasterVolume() == 50; }},
        {"Volume 100", "Glosnosc ustawiona na 100", [] { return gSound.MasterVolume() == 100; }},
        {"Volume +", "Glosnosc ustawiona na 0", [] { return gSound.MasterVolume() == 0; }},  // round again
        {"Volume -", "Glosnosc ustawiona na 0", [] { return gSound.MasterVolume() == 0; }},
        {"Volume 101", "Glosnosc musi byc liczba od 0 do 100", [] { return gSound.MasterVolume() == 0; }},
        {"Volume 5x", "Glosnosc musi byc liczba od 0 do 100", [] { return gSound.MasterVolume() == 0; }},
        {"VolumeEffects 30", "Glosnosc efektow ustawiona na 30",
         [] { return gSound.EffectsVolume() == 30 && gSound.MasterVolume() == 0; }},
        {"Yaw +", "Czulosc myszy ustawiona na 0.15", [] { return gComfort.mouseSensitivity == 0.15f; }},
        {"Yaw -", "Czulosc myszy ustawiona na 0.1", [] { return gComfort.mouseSensitivity == 0.1f; }},
        {"Yaw 1", "Czulosc myszy ustawiona na 1", [] { return true; }},
        {"Yaw +", "Czulosc myszy ustawiona na 0.05", [] { return gComfort.mouseSensitivity == 0.05f; }},
        {"Yaw -", "Czulosc myszy ustawiona na 0.05", [] { return gComfort.mouseSensitivity == 0.05f; }},
        // The fake display offers 1024x768, 800x600 and 640x480; the
        // window is 64x64, a size it does not offer: the largest comes next.
        {"VideoMode", "Rozmiar obrazu ustawiony na 1024x768", [] { return gScreen.GetWidth() == 1024; }},
        {"VideoMode", "Rozmiar obrazu ustawiony na 800x600", [] { return gScreen.GetHeight() == 600; }},
        {"VideoMode", "Rozmiar obrazu ustawiony na 640x480", [] { return gScreen.GetWidth() == 640; }},
        {"VideoMode", "Rozmiar obrazu ustawiony na 1024x768", [] { return gScreen.GetWidth() == 1024; }},
        {"VideoMode 700x500", "Rozmiar obrazu ustawiony na 700x500", [] { return gScreen.GetWidth() == 700; }},
        {"VideoMode 10x10", "Nie mozna ustawic rozmiaru 10x10", [] { return gScreen.GetWidth() == 700; }},
        {"VideoMode abc", "Nie mozna ustawic rozmiaru abc", [] { return gScreen.GetWidth() == 700; }},
        {"VideoFull", "Pelny ekran wlaczony", [] { return gScreen.IsFullScreen(); }},
        {"VideoFull", "Pelny ekran wylaczony", [] { return !gScreen.IsFullScreen(); }},
        {"VideoFull 1", "Pelny ekran wlaczony", [] { return gScreen.IsFullScreen(); }},
        {"VideoFull 0", "Pelny ekran wylaczony", [] { return !gScreen.IsFullScreen(); }},
        // The difficulty: from the classic one up, round from hard to easy.
        {"Hardness", CP("Poziom trudnosci ustawiony na trudny"), [] { return gSettings.difficulty == 2; }},
        {"Hardness +", CP("Poziom trudnosci ustawiony na łatwy"), [] { return gSettings.difficulty == 0; }},
        {"Hardness", CP("Poziom trudnosci ustawiony na normalny"), [] { return gSettings.difficulty == 1; }},
        {"Hardness 0", CP("Poziom trudnosci ustawiony na łatwy"), [] { return gSettings.difficulty == 0; }},
        {"Hardness 2", CP("Poziom trudnosci ustawiony na trudny"), [] { return gSettings.difficulty == 2; }},
        {"Hardness 3", "Poziom trudnosci musi byc liczba od 0 do 2", [] { return gSettings.difficulty == 2; }},
        {"Hardness -1", "Poziom trudnosci musi byc liczba od 0 do 2", [] { return gSettings.difficulty == 2; }},
        {"Hardness 1x", "Poziom trudnosci musi byc liczba od 0 do 2", [] { return gSettings.difficulty == 2; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Reply(c.line), c.reply);
        // Runs after Reply, since it looks at the state the command left. For a refused line it
        // shows that the old value stayed, as the width of 700 does after 10x10. Sensitivity is
        // compared with ==, so a step has to land on exactly the float nearest 0.15 or 0.1, with
        // no rounding error added up.
        EXPECT_TRUE(c.holds());
    }
}

TEST_F(OptionValuesTest, ARefusedSizeLeavesTheWindowAsItWas) {
    // The size asked for is one the fake display offers, so the refused resize is the only reason
    // for the failure answer.
    fake.refuseResize = true;
    EXPECT_EQ(Reply("VideoMode 800x600"), "Nie mozna ustawic rozmiaru 800x600");
    EXPECT_EQ(gScreen.GetWidth(), 64);
    fake.displaySizes.clear();
    // refuseResize is still on, yet the answer speaks of missing sizes: with no argument and an
    // empty list there is no next size to try.
    EXPECT_EQ(Reply("VideoMode"), "Ekran nie podaje dostepnych rozmiarow");
}

} // namespace
