// The main menu: pages of clickable text items read from a menu file
// (Data/menu.mnu). A click runs the item's console command and/or slides
// over to another page; while the menu is up the game is paused. It lives
// inside the GUI object and draws with the GUI font.
//
// A menu file is lines of KEY=value. MENU begins a page, MENUITEM an item
// of the current page, MENUITEMPOSX / MENUITEMPOSY / MENUITEMACTION /
// MENUITEMGOTO set the current item's position, command and target page.
// MENUITEMVALUE (ours, optional) names a value the item shows after its
// title, "Odbicia podłogi: wł." (ui/option_values.h); a file without it
// reads and draws as it always did.
// Menu files may come with a level pack someone downloaded, so their
// commands run as data commands (Console::dataCommand): they cannot write
// outside the game's working directory.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class GUIFont;

struct MenuItem {
    bool hover = false;
    float glowOffset = 0;  // rightward shift while hovered, 0 to 10
    std::string title;
    float posX = 0, posY = 0;  // top-left corner in the 800 x 600 screen
    float glow = 0;            // extra brightness while hovered, 0 to 0.6
    int32_t gotoPage = -1;     // -1: none
    std::string action;        // console command line; empty: none
    std::string value;         // the setting shown after the title; empty: none

    bool operator==(const MenuItem&) const = default;
};

struct MenuPage {
    std::vector<MenuItem> items;
    float pointerX = 0, pointerY = 0;  // the menu's pointer as of the last step
    std::string title;
    float slide = 0;                   // the menu's slide as of the last step

    bool operator==(const MenuPage&) const = default;
};

// What a menu file says, read without touching the log, GL or any global:
// the pages, and each line that could not be used with the reason, in file
// order. A line without "=" gives two problems (NoEquals, then
// Unrecognised), as it also has no key.
enum class MenuProblem { NoEquals, Unrecognised, NoPage, NoItem };

// What the menu's log line says of a problem, between the file's name and
// the line quoted: " ): Nierozpoznano typu: " and the like (code page 1250).
std::string MenuProblemText(MenuProblem kind);

struct MenuFileProblem {
    MenuProblem kind;
    std::string line;  // as read: with its line feed, if it had one
    uint32_t lineNumber = 0;  // 1-based, in the file
};

// The lines (1-based) that began an item and last set its action and its
// target page (0: none), for tools that point at a line.
struct MenuItemLines {
    uint32_t item = 0, action = 0, gotoPage = 0, value = 0;
};

struct MenuData {
    std::vector<MenuPage> pages;
    std::vector<MenuFileProblem> problems;
    // Parallel to pages and their items.
    std::vector<uint32_t> pageLines;
    std::vector<std::vector<MenuItemLines>> itemLines;
};

// Lines are read as fgets reads them with a 512-byte buffer: up to 511
// bytes, or up to and including the next line feed; a longer line comes in
// several pieces, each taken as a line. A line ends at a NUL byte. A CR
// right before the line feed belongs to the line end, so CR LF files read
// as LF files. A line that is only a line end is skipped.
MenuData ParseMenu(std::string_view bytes);

class MainMenu {
public:
    // Reads the menu file. An empty path or a file that cannot be opened is
    // logged and leaves the menu as it was; otherwise the menu is replaced
    // by the file's pages (also when that is none) and every line it could
    // not use is logged. True when the file was read.
    bool Load(const std::string& path);
    // Replaces the pages (Load does this after reading the file).
    void SetPages(std::vector<MenuPage> newPages);

    void Show() { visible = true; }
    // Hiding returns to page 0 but keeps a slide under way: shown again,
    // the menu finishes it towards its target.
    void Hide() {
        visible = false;
        currentPage = 0;
    }
    bool IsVisible() const { return visible; }
    void SetFont(GUIFont* f) { font = f; }

    // The pointer in the 800 x 600 virtual screen, from window pixels of a
    // window `width` x `height` (the configured size).
    void TrackPointer(int screenX, int screenY, int width, int height);
    // A left click at that pixel; acted on by the next step.
    void Click(int screenX, int screenY, int width, int height);
    // Starts sliding to page n (only while a page is shown).
    void GoToPage(int32_t n);

    // One GUI step: the slide (10 units a step, 80 steps out and 80 in),
    // the hover and glow of the shown page's items, and a pending click,
    // which runs the command of each item under the pointer through the
    // console and then starts the slide to its page. A target that names
    // no page slides the current page out and back in again.
    void Step();
    // The cursor image at the pointer, then the page's title and items.
    void Draw();

    // The page shown, or null when there is none.
    const MenuPage* ShownPage() const;

    GUIFont* font = nullptr;
    std::vector<MenuPage> pages;
    bool visible = false;
    bool clicked = false;
    bool sliding = false;
    float pointerX = 0, pointerY = 0;
    float slide = 0;
    uint32_t currentPage = 0;
    int32_t targetPage = 0;
    std::string fileName = "-";

private:
    void UpdateItems(MenuPage& page, bool click);
};
