/*
 * Turns the text of a menu file into pages of items, then animates, clicks and draws them. Load
 * reads the file, ParseMenu sorts its lines into pages and problems, and SetPages swaps the pages
 * in. TrackPointer, Click and GoToPage only record the pointer, a pending click or a target page.
 * Step acts on these: it moves the slide, copies slide and pointer into the shown page and has
 * UpdateItems run the clicked commands. Draw changes no menu state and shows what the last step
 * left in the page.
 */
#include "ui/main_menu.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <utility>

#include "base/screen.h"
#include "base/log_file.h"
#include "base/text.h"
#include "base/translation.h"
#include "audio/sound.h"
#include "base/line_reader.h"
#include "base/number_scanner.h"
#include "res/texture.h"
#include "ui/gui.h"
#include "ui/gui_font.h"
#include "ui/option_values.h"

namespace {

constexpr size_t kMaxPiece = 511;  // a 512-byte fgets buffer

// The next line as fgets gives it, cut at a NUL as a C string is; `pos`
// moves past the bytes read.
std::string_view NextPiece(std::string_view bytes, size_t& pos) {
    // `pos` must lie before the end of the bytes: at the end the piece is empty and `pos` stays
    // put, which would keep a caller's loop going. A line of 600 bytes and a line feed comes as
    // 511 bytes, then 90.
    const size_t left = bytes.size() - pos;
    const size_t want = left < kMaxPiece ? left : kMaxPiece;
    std::string_view piece = bytes.substr(pos, want);
    const size_t lf = piece.find('\n');
    if (lf != std::string_view::npos) piece = piece.substr(0, lf + 1);
    // Moves on before the NUL cut, so the bytes between a NUL and the line feed are used up and
    // dropped: "ab", NUL, "cd", line feed moves 6 bytes and gives "ab".
    pos += piece.size();
    const size_t nul = piece.find('\0');
    if (nul != std::string_view::npos) piece = piece.substr(0, nul);
    return piece;
}

// "MENUITEMGOTO=1.9" names page 1; a value past what a page number can
// hold names no page.
int32_t PageNumber(std::string_view value) {
    const double v = std::trunc(AtoF(value));
    // Written as a negated range so that NaN fails it too; converting NaN or a value out of range
    // to int32_t would be undefined. -1 is also what MenuItem uses for no target, so a click on
    // such an item starts no slide.
    if (!(v >= -2147483648.0 && v <= 2147483647.0)) return -1;
    return static_cast<int32_t>(v);
}

// One step of the hover effect: full glow takes about 60 steps, the full shift about 100. The
// limit is tested before the change, so rounding can leave a value slightly past either end.
void Animate(MenuItem& item) {
    if (item.hover) {
        if (item.glow < 0.6f) item.glow += 0.01f;
        if (item.glowOffset < 10) item.glowOffset += 0.1f;
    } else {
        if (item.glow > 0) item.glow -= 0.01f;
        if (item.glowOffset > 0) item.glowOffset -= 0.1f;
    }
}

// While a menu item's command runs, the console treats it as a command
// from a data file.
struct DataCommandScope {
    Console& console;
    bool before;
    explicit DataCommandScope(Console& c) : console(c), before(c.dataCommand) { c.dataCommand = true; }
    // Puts back the earlier value instead of false, so a scope opened inside another one leaves
    // the outer one in force.
    ~DataCommandScope() { console.dataCommand = before; }
};

} // namespace

// Each text opens with " ): " because Load writes "MAINMENU( " and the file's name before it and
// the line itself after it.
std::string MenuProblemText(MenuProblem kind) {
    switch (kind) {
    case MenuProblem::NoEquals: return CP(" ): Błąd: nie można znaleść znaku = w łańcuchu: ");
    case MenuProblem::Unrecognised: return " ): Nierozpoznano typu: ";
    case MenuProblem::NoPage: return CP(" ): Błąd: nie ma menu, by dodać pozycje, łańcuch: ");
    case MenuProblem::NoItem: return CP(" ): Błąd: nie ma pozycji, by dodać właściwość, łańcuch: ");
    }
    return {};
}

MenuData ParseMenu(std::string_view bytes) {
    MenuData d;
    // These point into vectors inside `d`, which may move their elements when they grow, so each
    // is set again or cleared right after the vector it points into has grown. `lines` is set
    // together with `item` and used only while `item` is not null.
    MenuPage* page = nullptr;
    MenuItem* item = nullptr;
    MenuItemLines* lines = nullptr;
    size_t pos = 0;
    uint32_t linesEnded = 0;
    while (pos < bytes.size()) {
        // Counts line feeds, not pieces, so all pieces of one overlong line report the same
        // number.
        const uint32_t number = linesEnded + 1;
        std::string line(NextPiece(bytes, pos));
        // Looks at the raw bytes because a NUL may have cut the line feed out of `line`. The index
        // is valid: inside this loop NextPiece takes at least one byte.
        if (bytes[pos - 1] == '\n') ++linesEnded;
        // CR LF reads as LF (the text mode of the system the menus were
        // first written on).
        if (line.size() >= 2 && line.ends_with("\r\n")) line.erase(line.size() - 2, 1);
        if (!line.empty() && line[0] == '\n') continue;
        const size_t eq = line.find('=');
        if (eq == std::string::npos) {
            d.problems.push_back({MenuProblem::NoEquals, line, number});
            d.problems.push_back({MenuProblem::Unrecognised, line, number});
            continue;
        }
        // Splits at the first "=", so a value may hold more of them: "MENUITEMACTION=a=b" gives
        // the value "a=b". Keys must match exactly, including case and blanks.
        const std::string_view key = std::string_view(line).substr(0, eq);
        std::string value = line.substr(eq + 1);
        std::erase(value, '\n');
        if (key == "MENU") {
            d.pages.emplace_back();
            page = &d.pages.back();
            page->title = std::move(value);
            // A new page has no current item yet: a property line before its first MENUITEM is
            // reported as NoItem instead of changing an item of the page before.
            item = nullptr;
            d.pageLines.push_back(number);
            // Grows together with `pages`, empty pages included, so that itemLines.back() belongs
            // to the current page.
            d.itemLines.emplace_back();
        } else if (key == "MENUITEM") {
            if (!page) {
                d.problems.push_back({MenuProblem::NoPage, line, number});
                continue;
            }
            page->items.emplace_back();
            item = &page->items.back();
            item->title = std::move(value);
            d.itemLines.back().push_back({number, 0, 0});
            lines = &d.itemLines.back().back();
        } else if (key == "MENUITEMPOSX" || key == "MENUITEMPOSY" || key == "MENUITEMACTION" ||
                   key == "MENUITEMGOTO" || key == "MENUITEMVALUE") {
            if (!item) {
                d.problems.push_back({MenuProblem::NoItem, line, number});
                continue;
            }
            if (key == "MENUITEMPOSX") item->posX = static_cast<float>(AtoF(value));
            else if (key == "MENUITEMPOSY") item->posY = static_cast<float>(AtoF(value));
            else if (key == "MENUITEMACTION") {
                item->action = std::move(value);
                lines->action = number;
            } else if (key == "MENUITEMVALUE") {
                item->value = std::move(value);
                lines->value = number;
            } else {
                item->gotoPage = PageNumber(value);
                lines->gotoPage = number;
            }
        } else {
            d.problems.push_back({MenuProblem::Unrecognised, line, number});
        }
    }
    return d;
}

bool MainMenu::Load(const std::string& path) {
    const std::string tag = "MAINMENU( ";
    if (path.empty()) {
        gLogFile.Error(tag + fileName + CP(" ): Pusty ciąg znaków w ścieżce do pliku"));
        return false;
    }
    const FileHandle f = OpenForReading(path, "rb");
    if (!f) {
        gLogFile.Error(tag + fileName + CP(" ): Błędna ścieżka"));
        return false;
    }
    std::string bytes;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f.get())) > 0) bytes.append(buffer, n);

    // Set only once the file is open, so a failed Load keeps the old name along with the old
    // pages.
    fileName = path;
    MenuData d = ParseMenu(bytes);
    for (const MenuFileProblem& p : d.problems) {
        gLogFile.Error(tag + fileName + MenuProblemText(p.kind) + p.line);
    }
    SetPages(std::move(d.pages));
    return true;
}

// Leaves currentPage and a slide under way alone. If the new list is too short for currentPage,
// ShownPage gives null and Step does nothing until Hide has set the page back to 0.
void MainMenu::SetPages(std::vector<MenuPage> newPages) { pages = std::move(newPages); }

void MainMenu::TrackPointer(int screenX, int screenY, int width, int height) {
    // The units the window shows (800 x 600 unless widescreen fits them).
    const OverlayView v = CurrentOverlayView();
    // Scales pixels to the units shown: with 800 units from 0 across a 1600 pixel window, pixel
    // 400 becomes 200. A width of 0 or less counts as 1 to avoid dividing by zero.
    pointerX = v.left + static_cast<float>(screenX) * (v.width / static_cast<float>(width > 0 ? width : 1));
    pointerY = v.top + static_cast<float>(screenY) * (v.height / static_cast<float>(height > 0 ? height : 1));
}

void MainMenu::Click(int screenX, int screenY, int width, int height) {
    TrackPointer(screenX, screenY, width, height);
    // A flag, not a counter: two clicks between steps act as one, at the latest pointer position.
    clicked = true;
}

void MainMenu::GoToPage(int32_t n) {
    if (pages.empty() || currentPage >= pages.size()) return;
    // `n` is not checked here but by Step, once the page has slid out. A call during a slide only
    // changes the target; the slide goes on from where it is.
    targetPage = n;
    sliding = true;
}

const MenuPage* MainMenu::ShownPage() const {
    return currentPage < pages.size() ? &pages[currentPage] : nullptr;
}

void MainMenu::Step() {
    if (!visible || pages.empty() || currentPage >= pages.size()) return;
    // From 0, 80 steps bring the slide to 800 and the next one changes the page and clears
    // `sliding`. After that this first branch brings the page in again, 10 units a step.
    if (!sliding) {
        slide = slide > 0 ? slide - 10 : 0;
    } else if (slide < 800) {
        slide += 10;
    } else {
        // A target that names no page keeps the page shown: it slides back
        // in, and the menu stays usable.
        if (targetPage >= 0 && static_cast<uint32_t>(targetPage) < pages.size())
            currentPage = static_cast<uint32_t>(targetPage);
        sliding = false;
        slide = 800;
    }
    // Picked after the possible page change, so a new page gets slide and pointer in the same
    // step; Draw reads these copies.
    MenuPage& p = pages[currentPage];
    p.slide = slide;
    p.pointerX = pointerX;
    p.pointerY = pointerY;
    const bool click = clicked;
    // Cleared before the items run and whether or not one is hit, so a click on empty space does
    // not wait for an item to come under the pointer.
    clicked = false;
    UpdateItems(p, click);
}

void MainMenu::UpdateItems(MenuPage& page, bool click) {
    // A command may hide the menu (a level start) but never replaces the
    // pages, so the page stays where it is while its items run.
    for (MenuItem& item : page.items) {
        // The hover box is 24 units a character, value included: 10 characters make 240 units. It
        // ignores glowOffset, so the hover shift does not move the box under the pointer.
        const float width = 24.0f * static_cast<float>(MenuItemText(item.title, item.value, item.action).size());
        const bool wasHovered = item.hover;
        item.hover = item.posX <= pointerX && pointerX <= item.posX + width && item.posY <= pointerY &&
                     pointerY <= item.posY + 24;
        // Plays only on the step in which the pointer enters the item, not on each step it rests
        // there.
        if (item.hover && !wasHovered) gSound.Play(SoundId::MenuHover);
        if (item.hover && click) {
            gSound.Play(SoundId::MenuClick);
            if (!item.action.empty()) {
                DataCommandScope scope(gGUI.console);
                gGUI.console.Print(item.action, true, false);
            }
            // Runs after the command, even one that hid the menu; the slide then waits, as Step
            // does nothing while hidden. Where items overlap, the last target set counts.
            if (item.gotoPage != -1) GoToPage(item.gotoPage);
        }
        Animate(item);
    }
}

void MainMenu::Draw() {
    if (!visible || !font) return;
    const MenuPage* p = ShownPage();
    if (!p) return;
    font->Begin();
    const float px = p->pointerX, py = p->pointerY;
    glDisable(GL_CULL_FACE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(1, 1, 1, 1);
    if (gGUI.cursorTexture) {
        gGUI.cursorTexture->Bind(2);
        // The pointer's tip sits in the image's left column: repeated, it
        // would bleed a thin line along the right edge.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
        glBegin(GL_TRIANGLE_STRIP);
        glNormal3f(0, 0, 1);
        // The 50 x 50 picture hangs to the right of and below the pointer, so its corner at (0, 1)
        // sits on the very point the hover test uses.
        glTexCoord2f(0, 0);
        glVertex3f(px, py + 50, -0.1f);
        glTexCoord2f(0, 1);
        glVertex3f(px, py, -0.1f);
        glTexCoord2f(1, 0);
        glVertex3f(px + 50, py + 50, -0.1f);
        glTexCoord2f(1, 1);
        glVertex3f(px + 50, py, -0.1f);
        glEnd();
    } else {
        // Without the pointer image a plain white arrow head keeps the
        // menu usable.
        glDisable(GL_TEXTURE_2D);
        glBegin(GL_TRIANGLES);
        glVertex3f(px, py, -0.1f);
        glVertex3f(px, py + 24, -0.1f);
        glVertex3f(px + 17, py + 17, -0.1f);
        glEnd();
        glEnable(GL_TEXTURE_2D);
    }
    font->End();
    font->Begin();
    // Applied after the cursor is drawn, so the slide moves the title and items but not the
    // pointer.
    glTranslatef(p->slide, 0, 0);
    font->SetColour(1, 1, 1, 1);
    font->Print(10, 20, Tr(p->title), 2.5f, 2.5f);
    for (const MenuItem& item : p->items) {
        // An item at rest is drawn at 0.4 grey and reaches full white at a glow of 0.6.
        const float g = item.glow + 0.4f;
        font->SetColour(g, g, g, 1);
        font->Print(item.posX + item.glowOffset, item.posY, MenuItemText(item.title, item.value, item.action), 1.5f, 1.5f);
    }
    font->End();
}
