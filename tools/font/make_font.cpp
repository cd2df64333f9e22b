// Renders the game's font sheet, Data/Font.tga, from a TrueType font with
// FreeType: a 512 x 512 sheet of 16 x 16 cells of 32 pixels, the cell in
// column c and row r (from the top) holding the code page 1250 character
// 32 + 16 r + c, white on black.
//
// The engine draws a cell as a 16-unit square and advances the pen 14 units,
// so every glyph is kept within the left 28 pixels of its cell; all glyphs
// share one baseline, and the top two pixel rows of every cell stay black
// so nothing bleeds from the cell above. The sizes are searched, not
// guessed: the largest that lets every glyph fit is taken, which makes the
// output depend only on the font file.
//
//   make_font DejaVuSansMono-Bold.ttf Data/Font.tga
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <vector>

#include "base/text.h"
#include "tga_write.h"

namespace {

constexpr int kSheet = 512;
constexpr int kCell = kSheet / 16;
constexpr int kUsableWidth = kCell * 14 / 16;  // the pen advance
constexpr int kTopMargin = 2;

// The Unicode character of a code page 1250 byte, or 0 for the five codes
// the code page leaves undefined.
uint32_t CodepointOf(int code) {
    std::string utf8 = utf8FromCp1250(std::string(1, char(code)));
    if (utf8.empty()) return 0;
    const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
    if (s[0] < 0x80) return s[0];
    if ((s[0] & 0xE0) == 0xC0 && utf8.size() >= 2) return ((s[0] & 0x1F) << 6) | (s[1] & 0x3F);
    if ((s[0] & 0xF0) == 0xE0 && utf8.size() >= 3)
        return ((s[0] & 0x0F) << 12) | ((s[1] & 0x3F) << 6) | (s[2] & 0x3F);
    return 0;
}

struct Extent {
    int ascent = 0, descent = 0, width = 0;
};

bool Render(FT_Face face, uint32_t cp) {
    FT_UInt index = FT_Get_Char_Index(face, cp);
    if (index == 0) return false;
    return FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) == 0;
}

// The largest ascent, descent and bitmap width over every character.
Extent Measure(FT_Face face, int pixelW, int pixelH) {
    Extent e;
    FT_Set_Pixel_Sizes(face, pixelW, pixelH);
    for (int code = 33; code < 256; ++code) {
        uint32_t cp = CodepointOf(code);
        if (!cp || !Render(face, cp)) continue;
        FT_GlyphSlot g = face->glyph;
        e.ascent = std::max(e.ascent, g->bitmap_top);
        e.descent = std::max(e.descent, int(g->bitmap.rows) - g->bitmap_top);
        e.width = std::max(e.width, int(g->bitmap.width));
    }
    return e;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s font.ttf Font.tga\n", argv[0]);
        return 2;
    }
    FT_Library lib;
    FT_Face face;
    if (FT_Init_FreeType(&lib) || FT_New_Face(lib, argv[1], 0, &face)) {
        std::fprintf(stderr, "cannot open the font %s\n", argv[1]);
        return 1;
    }
    // Height first (accented capitals above, descenders below), then the
    // width at that height.
    int pixelH = kCell;
    while (pixelH > 8) {
        Extent e = Measure(face, 0, pixelH);
        if (e.ascent + e.descent <= kCell - kTopMargin) break;
        --pixelH;
    }
    // The monospaced advance fills the pen advance less a pixel each side;
    // the few glyphs wider than their advance (per mille, trade mark) are
    // clipped at the edges rather than shrinking every letter for them.
    int pixelW = pixelH * 2;
    while (pixelW > 8) {
        FT_Set_Pixel_Sizes(face, pixelW, pixelH);
        if ((face->size->metrics.max_advance >> 6) <= kUsableWidth - 2) break;
        --pixelW;
    }
    Extent e = Measure(face, pixelW, pixelH);
    const int baseline = kTopMargin + e.ascent;  // rows from the cell's top
    std::fprintf(stderr, "pixel size %d x %d, baseline %d\n", pixelW, pixelH, baseline);

    // Built top-down, flipped into the bottom-up TGA order at the end.
    std::vector<uint8_t> grey(size_t(kSheet) * kSheet, 0);
    const int advance = int(face->size->metrics.max_advance >> 6);
    for (int code = 33; code < 256; ++code) {
        uint32_t cp = CodepointOf(code);
        if (!cp || !Render(face, cp)) continue;
        FT_GlyphSlot g = face->glyph;
        const int cellX = ((code - 32) % 16) * kCell, cellY = ((code - 32) / 16) * kCell;
        // The font's own placement, centred in the pen advance, and then held
        // inside it.
        int x0 = (kUsableWidth - advance) / 2 + g->bitmap_left;
        if (int(g->bitmap.width) <= kUsableWidth) x0 = std::clamp(x0, 0, kUsableWidth - int(g->bitmap.width));
        else x0 = (kUsableWidth - int(g->bitmap.width)) / 2;
        const int y0 = baseline - g->bitmap_top;
        for (int y = 0; y < int(g->bitmap.rows); ++y) {
            for (int x = 0; x < int(g->bitmap.width); ++x) {
                int px = x0 + x, py = y0 + y;
                if (px < 0 || px >= kUsableWidth || py < kTopMargin || py >= kCell) continue;
                grey[size_t(cellY + py) * kSheet + cellX + px] = g->bitmap.buffer[y * g->bitmap.pitch + x];
            }
        }
    }
    std::vector<uint8_t> rgba(size_t(kSheet) * kSheet * 4);
    for (int y = 0; y < kSheet; ++y)
        for (int x = 0; x < kSheet; ++x) {
            uint8_t v = grey[size_t(kSheet - 1 - y) * kSheet + x];
            uint8_t* p = &rgba[(size_t(y) * kSheet + x) * 4];
            p[0] = p[1] = p[2] = v;
            p[3] = 255;
        }
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    if (!WriteTGA(argv[2], kSheet, kSheet, rgba, false)) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
