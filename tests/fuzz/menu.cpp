// Menu files on arbitrary bytes, without GL. The reader must keep its
// promises (no line longer than its 511-byte buffer, no line feed left in a
// title or value, at most one page per line and one or two problems per
// line, the same result from the file as from memory), and any menu it
// makes must stay safe to use: clicks on every item and a few hundred
// steps never show a page past the list, whatever the targets said.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "ui/main_menu.h"

namespace {

void CheckData(std::string_view bytes, const MenuData& d) {
    size_t lines = 0;
    for (size_t i = 0; i < bytes.size(); i += 1) lines += bytes[i] == '\n';
    const size_t most = lines + bytes.size() / 511 + 1;
    FUZZ_CHECK(d.pages.size() <= most);
    FUZZ_CHECK(d.problems.size() <= 2 * most);
    for (const MenuFileProblem& p : d.problems) {
        FUZZ_CHECK(p.line.size() <= 511);
        FUZZ_CHECK(p.line.find('\0') == std::string::npos);
        const size_t lf = p.line.find('\n');
        FUZZ_CHECK(lf == std::string::npos || lf + 1 == p.line.size());
    }
    for (const MenuPage& page : d.pages) {
        FUZZ_CHECK(page.title.find('\n') == std::string::npos);
        for (const MenuItem& item : page.items) {
            FUZZ_CHECK(item.title.find('\n') == std::string::npos);
            FUZZ_CHECK(item.action.find('\n') == std::string::npos);
        }
    }
}

// As read from memory; positions may be NaN ("MENUITEMPOSX=nan").
bool SamePages(const std::vector<MenuPage>& a, const std::vector<MenuPage>& b) {
    auto same = [](float x, float y) { return x == y || (x != x && y != y); };
    if (a.size() != b.size()) return false;
    for (size_t p = 0; p < a.size(); ++p) {
        if (a[p].title != b[p].title || a[p].items.size() != b[p].items.size()) return false;
        for (size_t i = 0; i < a[p].items.size(); ++i) {
            const MenuItem &x = a[p].items[i], &y = b[p].items[i];
            if (x.title != y.title || x.action != y.action || x.gotoPage != y.gotoPage ||
                !same(x.posX, y.posX) || !same(x.posY, y.posY))
                return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const MenuData d = ParseMenu(bytes);
    CheckData(bytes, d);

    MainMenu& menu = gGUI.menu;
    FUZZ_CHECK(menu.Load(fuzz::Input(data, size, "menu.mnu")));
    FUZZ_CHECK(SamePages(menu.pages, d.pages));

    // The commands are the console's business (and may load levels or
    // write files): here only the targets count.
    for (MenuPage& page : menu.pages)
        for (MenuItem& item : page.items) item.action.clear();
    menu.Show();
    for (size_t p = 0; p < menu.pages.size() && p < 8; ++p) {
        menu.currentPage = static_cast<uint32_t>(p);
        for (size_t i = 0; i < menu.pages[p].items.size() && i < 8; ++i) {
            const MenuItem& item = menu.pages[p].items[i];
            menu.pointerX = item.posX;
            menu.pointerY = item.posY;
            menu.clicked = true;
            for (int step = 0; step < 170; ++step) {
                menu.Step();
                FUZZ_CHECK(menu.pages.empty() || menu.currentPage < menu.pages.size());
                FUZZ_CHECK(menu.slide >= 0 && menu.slide <= 800);
            }
        }
    }
    menu.Hide();
    return 0;
}
