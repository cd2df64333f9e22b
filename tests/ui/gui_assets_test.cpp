// The GUI's own images as the engine will read them: the font sheet's
// layout, the crosshair's symmetry and the pointer's hot spot.
#include <algorithm>
#include <cstdint>

#include "base/text.h"
#include "support/fixtures.h"

namespace {

// An uncompressed TGA read into rows top-down (the file keeps them
// bottom-up), 4 bytes a pixel (r, g, b, a).
struct Picture {
    int w = 0, h = 0, bits = 0;
    std::vector<uint8_t> px;
    const uint8_t* At(int x, int y) const { return &px[(size_t(y) * w + x) * 4]; }
    int Grey(int x, int y) const { return std::max({At(x, y)[0], At(x, y)[1], At(x, y)[2]}); }
};

Picture ReadTga(const std::string& path) {
    Picture p;
    std::string d = ReadFile(path);
    if (d.size() < 18 || d[2] != 2) return p;
    auto u16 = [&](size_t i) { return int(uint8_t(d[i])) | int(uint8_t(d[i + 1])) << 8; };
    p.w = u16(12);
    p.h = u16(14);
    p.bits = uint8_t(d[16]);
    const int bpp = p.bits / 8;
    if ((bpp != 3 && bpp != 4) || d.size() < 18 + size_t(p.w) * p.h * bpp) return Picture{};
    p.px.resize(size_t(p.w) * p.h * 4);
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            const char* s = &d[18 + (size_t(p.h - 1 - y) * p.w + x) * bpp];
            uint8_t* o = &p.px[(size_t(y) * p.w + x) * 4];
            o[0] = uint8_t(s[2]);
            o[1] = uint8_t(s[1]);
            o[2] = uint8_t(s[0]);
            o[3] = bpp == 4 ? uint8_t(s[3]) : 255;
        }
    return p;
}

class FontSheet : public ::testing::Test {
protected:
    void SetUp() override {
        sheet = ReadTga(SourcePath("Data/Font.tga"));
        ASSERT_GT(sheet.w, 0);
        cell = sheet.w / 16;
    }
    // Lit pixel rows of a character's cell, relative to the cell's top:
    // first and last, or -1 when the cell is black.
    std::pair<int, int> LitRows(int code, int threshold = 64) const {
        int cx = ((code - 32) % 16) * cell, cy = ((code - 32) / 16) * cell;
        int first = -1, last = -1;
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < cell; ++x)
                if (sheet.Grey(cx + x, cy + y) >= threshold) {
                    if (first < 0) first = y;
                    last = y;
                }
        return {first, last};
    }
    Picture sheet;
    int cell = 0;
};

TEST_F(FontSheet, SquarePowerOfTwoWithSixteenCellsASide) {
    EXPECT_EQ(sheet.w, sheet.h);
    EXPECT_TRUE(sheet.w == 256 || sheet.w == 512) << sheet.w;
}

TEST_F(FontSheet, EveryPrintableCharacterHasItsGlyph) {
    // 127 is the delete control. Code page 1250 leaves 0x81, 0x83, 0x88, 0x90 and 0x98 undefined; 0xA0
    // is the no-break space.
    for (int code = 33; code < 256; ++code) {
        if (code == 127 || code == 0x81 || code == 0x83 || code == 0x88 || code == 0x90 || code == 0x98 || code == 0xA0) continue;
        EXPECT_GE(LitRows(code, 128).first, 0) << "code " << code;
    }
    EXPECT_EQ(LitRows(' ', 1).first, -1);
    for (const char* polish : {"ĄĆĘŁŃÓŚŹŻ", "ąćęłńóśźż"})
        for (unsigned char c : cp1250(polish)) EXPECT_GE(LitRows(c, 128).first, 0) << int(c);
}

// The engine draws 16 units and advances 14, and samples a cell from just
// below its top edge.
TEST_F(FontSheet, GlyphsStayInsideTheirDrawnPart) {
    const int usable = cell * 14 / 16;
    for (int code = 32; code < 256; ++code) {
        int cx = ((code - 32) % 16) * cell, cy = ((code - 32) / 16) * cell;
        for (int y = 0; y < cell; ++y)
            for (int x = usable; x < cell; ++x) ASSERT_EQ(sheet.Grey(cx + x, cy + y), 0) << "code " << code;
        for (int x = 0; x < cell; ++x) ASSERT_EQ(sheet.Grey(cx + x, cy), 0) << "top row of code " << code;
    }
}

// Catches a sheet laid out upside down or shifted by a cell: where in its
// cell each shape sits.
TEST_F(FontSheet, CharactersSitOnOneBaseline) {
    const int base = LitRows('H').second;
    ASSERT_GT(base, cell / 2);
    for (unsigned char c : std::string("ABXZhx") + cp1250("ŁŚŻ")) EXPECT_EQ(LitRows(c).second, base) << c;
    EXPECT_GT(LitRows('.').first, cell / 2);           // a dot low in the cell
    EXPECT_LT(LitRows('\'').second, cell / 2);         // an apostrophe high
    EXPECT_GT(LitRows('g').second, base);              // a descender below the line
    EXPECT_LT(LitRows(static_cast<unsigned char>(cp1250("Ż")[0])).first, LitRows('Z').first);  // the dot above the capital
}

TEST(GuiImages, CrosshairIsSymmetricAndBrightOnBlack) {
    Picture p = ReadTga(SourcePath("Data/cel.tga"));
    ASSERT_GT(p.w, 0);
    EXPECT_EQ(p.w, p.h);
    EXPECT_EQ(p.w & (p.w - 1), 0);
    int brightest = 0;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            for (int c = 0; c < 3; ++c) ASSERT_EQ(p.At(x, y)[c], p.At(p.w - 1 - x, y)[c]) << x << "," << y;
            brightest = std::max(brightest, p.Grey(x, y));
        }
    EXPECT_GT(brightest, 200);
    for (auto [x, y] : {std::pair{0, 0}, {p.w - 1, 0}, {0, p.h - 1}, {p.w - 1, p.h - 1}}) EXPECT_EQ(p.Grey(x, y), 0);
}

TEST(GuiImages, PointerHasItsTipTopLeftOnATransparentGround) {
    Picture p = ReadTga(SourcePath("Data/Kursor.tga"));
    ASSERT_GT(p.w, 0);
    EXPECT_EQ(p.bits, 32);
    EXPECT_EQ(p.w & (p.w - 1), 0);
    EXPECT_GT(p.At(0, 0)[3], 128);               // the hot spot is part of the arrow
    EXPECT_EQ(p.At(p.w - 1, p.h - 1)[3], 0);     // the far corner is clear
    EXPECT_EQ(p.At(p.w - 1, 0)[3], 0);
}

} // namespace
