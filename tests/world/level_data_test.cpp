// The level file parser on its own: no GL, no textures, no globals. What a
// file gives, where a bad one stops and with which text, and that no input
// (cut, garbled or random) breaks its promises.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "res/line_reader.h"
#include "world/level_data.h"

namespace {

std::string Level(const std::string& header = "ROWS=2\nCOLS=3\n", const std::string& walls = "6\n2\n10\n5\n1\n9\n",
                  const std::string& tail = "END KWRNLEV\n") {
    return "KWRNLEV=7\nHEADER\nNAME=Two rows\n" + header + "END HEADER\nTEXTURES\nWALL=w.tga\nCEILING=c.tga\n" +
           "FLOOR=f=g.tga\nEND TEXTURES\nWALLS\n" + walls + "END WALLS\n" + tail;
}

// The text up to where `mark` begins.
std::string CutAt(const std::string& text, const char* mark) { return text.substr(0, text.find(mark)); }

// The promises every result keeps, whatever the input.
void CheckConsistent(const LevelData& d) {
    EXPECT_EQ(d.stop == LevelStop::None, d.error == nullptr);
    if (d.stop == LevelStop::None || d.stop == LevelStop::ItemLists) {
        const uint64_t cells = uint64_t(d.header.rows) * d.header.cols;
        EXPECT_LE(cells, kMaxLevelCells);
        EXPECT_EQ(d.wallBits.size(), cells);
        EXPECT_EQ(cells == 0, d.header.rows == 0 && d.header.cols == 0);
    }
    if (d.stop == LevelStop::None) {
        const LevelHeader& h = d.header;
        EXPECT_TRUE(h.weapCount == 0 && h.enemyTypeCount == 0 && h.statObjCount == 0 && h.bonusCount == 0);
    }
}

TEST(LevelData, AValidFile) {
    const LevelData d = ParseLevel(Level("ROWS=2\nCOLS=3\nPLAYERSTARTPOS=4\nPLAYERSTARTANGLE=-90\nWINALL=-2\n"
                                         "WINFLAGS=2\nWINBLOCK=5\nLOSEFLAGS=8\nLOSEBLOCK=1\nENEMYCOUNT=3\n"));
    EXPECT_EQ(d.stop, LevelStop::None);
    EXPECT_EQ(d.version, 7u);
    EXPECT_EQ(d.header.name, "Two rows");
    EXPECT_EQ(d.header.rows, 2u);
    EXPECT_EQ(d.header.cols, 3u);
    EXPECT_EQ(d.header.playerStartPos, 4u);
    EXPECT_EQ(d.header.playerStartAngle, 4294967206u);
    EXPECT_EQ(d.header.winAll, -2);
    EXPECT_EQ(d.header.winFlags, 2u);
    EXPECT_EQ(d.header.winBlock, 5u);
    EXPECT_EQ(d.header.loseFlags, 8u);
    EXPECT_EQ(d.header.loseBlock, 1u);
    // Enemies without enemy types are never read.
    EXPECT_EQ(d.header.enemyCount, 3u);
    EXPECT_EQ(d.textures[0], "w.tga");
    EXPECT_EQ(d.textures[1], "c.tga");
    EXPECT_EQ(d.textures[2], "f=g.tga");
    EXPECT_EQ(d.wallBits, (std::vector<int32_t>{6, 2, 10, 5, 1, 9}));
    EXPECT_FALSE(d.endMissing);
    CheckConsistent(d);
}

TEST(LevelData, WhereABadFileStops) {
    const std::string texturesOnly = "KWRNLEV=1\nHEADER\nEND HEADER\nTEXTURES\nA=a\nB=b\nC=c\n";
    struct Case {
        const char* what;
        std::string text;
        LevelStop stop;
        const char* error;
    } cases[] = {
        {"empty file", "", LevelStop::Magic, "Nieprawidłowy plik poziomu!"},
        {"no magic line", "HEADER\n", LevelStop::Magic, "Nieprawidłowy plik poziomu!"},
        {"magic without a number", "KWRNLEV=\n", LevelStop::Magic, "Nieprawidłowy plik poziomu!"},
        {"magic not at the line start", " KWRNLEV=1\n", LevelStop::Magic, "Nieprawidłowy plik poziomu!"},
        {"version 101", "KWRNLEV=101\n", LevelStop::Version, "Zbyt wysoka wersja pliku!"},
        {"negative version wraps high", "KWRNLEV=-1\n", LevelStop::Version, "Zbyt wysoka wersja pliku!"},
        {"no header", "KWRNLEV=1\nHEADER \n", LevelStop::Header, "Brak nagłówka, lub w nieodpowiednim miejscu!"},
        {"end of file for the header", "KWRNLEV=1\n", LevelStop::Header, "Brak nagłówka, lub w nieodpowiednim miejscu!"},
        {"header never ends", "KWRNLEV=1\nHEADER\nROWS=1\n", LevelStop::HeaderValue, "Brak końca nagłówka!"},
        {"name holding ROWS", Level("NAME=ROWS of doom\n"), LevelStop::HeaderValue, "Nie można odczytać liczby wierszy!"},
        {"key after the line start", Level("X ROWS=2\n"), LevelStop::HeaderValue, "Nie można odczytać liczby wierszy!"},
        {"BONUSCOUNT shares the weapons' text", Level("BONUSCOUNT=\n"), LevelStop::HeaderValue,
         "Nie można odczytać liczby broni!"},
        {"ENEMYTYPECOUNT", Level("ENEMYTYPECOUNT=x\n"), LevelStop::HeaderValue,
         "Nie można odczytać liczby typów wroga!"},
        {"LOSEALL", Level("LOSEALL=-\n"), LevelStop::HeaderValue, "Nie można odczytać flagi!"},
        {"no texture list", "KWRNLEV=1\nHEADER\nEND HEADER\nWALLS\n", LevelStop::Textures, "Brak listy tekstur!"},
        {"texture list cut", "KWRNLEV=1\nHEADER\nEND HEADER\nTEXTURES\nA=a\n", LevelStop::TexturesEnd,
         "Brak zakończenia liczby tesktur!"},
        {"four textures", texturesOnly + "D=d\nEND TEXTURES\n", LevelStop::TexturesEnd, "Brak zakończenia liczby tesktur!"},
        {"no walls", texturesOnly + "END TEXTURES\n", LevelStop::Walls, "Brak listy ścian!"},
        {"too few walls", Level("ROWS=2\nCOLS=3\n", "1\n2\n"), LevelStop::Walls, "Brak końca listy ścian!"},
        {"too many walls", Level("ROWS=1\nCOLS=1\n", "1\n2\n"), LevelStop::Walls, "Brak końca listy ścian!"},
        {"cut inside the walls", CutAt(Level("ROWS=2\nCOLS=3\n", "1\n2\n"), "END WALLS"), LevelStop::Walls,
         "Brak końca listy ścian!"},
        {"grid one cell too big", Level("ROWS=1025\nCOLS=1024\n"), LevelStop::Walls, "Zbyt duży rozmiar poziomu!"},
        {"grid past 32 bits", Level("ROWS=4000000000\nCOLS=4000000000\n"), LevelStop::Walls, "Zbyt duży rozmiar poziomu!"},
        {"weapons", Level("ROWS=2\nCOLS=3\nWEAPCOUNT=1\nENEMYTYPECOUNT=1\n"), LevelStop::ItemLists, "Brak listy broni!"},
        {"enemy types", Level("ROWS=2\nCOLS=3\nENEMYTYPECOUNT=1\nSTATOBJ=1\n"), LevelStop::ItemLists, "Brak listy typów wroga!"},
        {"static objects", Level("ROWS=2\nCOLS=3\nSTATOBJ=1\nBONUSCOUNT=1\n"), LevelStop::ItemLists, "Brak listy statycznych objektów!"},
        {"pick-ups", Level("ROWS=2\nCOLS=3\nBONUSCOUNT=1\n"), LevelStop::ItemLists, "Brak listy bonusów!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LevelData d = ParseLevel(c.text);
        EXPECT_EQ(d.stop, c.stop);
        ASSERT_NE(d.error, nullptr);
        EXPECT_STREQ(d.error, c.error);
        CheckConsistent(d);
    }
    // The version is read even when it is refused.
    EXPECT_EQ(ParseLevel("KWRNLEV=101\n").version, 101u);
}

TEST(LevelData, WhatStillLoads) {
    struct Case {
        const char* what;
        std::string text;
        bool endMissing;
        std::vector<int32_t> walls;
    } cases[] = {
        {"no END KWRNLEV", Level("ROWS=1\nCOLS=2\n", "3\n4\n", ""), true, {3, 4}},
        {"END KWRNLEV with a blank", Level("ROWS=1\nCOLS=2\n", "3\n4\n", "END KWRNLEV \n"), true, {3, 4}},
        {"no line end at all", Level("ROWS=1\nCOLS=2\n", "3\n4\n", "END KWRNLEV"), false, {3, 4}},
        {"wall lines without numbers", Level("ROWS=1\nCOLS=4\n", "x\n   \n-1\n 15 walls\n"), false, {0, 0, -1, 15}},
        {"comments and empty lines among the walls", Level("ROWS=1\nCOLS=2\n", "# a\n3\n\n  / b\n4\n"), false, {3, 4}},
        {"a grid without cells", Level("ROWS=4294967295\nCOLS=0\n", ""), false, {}},
        {"version 100, comments first", "\n# x\n" + Level().replace(0, 9, "KWRNLEV=100"), false, {6, 2, 10, 5, 1, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LevelData d = ParseLevel(c.text);
        EXPECT_EQ(d.stop, LevelStop::None);
        EXPECT_EQ(d.endMissing, c.endMissing);
        EXPECT_EQ(d.wallBits, c.walls);
        CheckConsistent(d);
    }
    // CR LF line ends read as LF ones.
    std::string crlf = Level();
    for (size_t at = crlf.find('\n'); at != std::string::npos; at = crlf.find('\n', at + 2)) crlf.insert(at, "\r");
    EXPECT_EQ(ParseLevel(crlf), ParseLevel(Level()));
}

// Keys the file leaves out keep the values the parse starts from; the grid
// size among them decides how many wall lines are due.
TEST(LevelData, HeaderValuesCarryOver) {
    LevelHeader start;
    start.name = "Old";
    start.rows = 1;
    start.cols = 2;
    start.winAll = 5;
    start.weapCount = 0;
    start.loseBlock = 9;
    const std::string file = "KWRNLEV=1\nHEADER\nCOLS=1\nEND HEADER\nTEXTURES\nA=a\nB=b\nC=c\nEND TEXTURES\n"
                             "WALLS\n12\nEND WALLS\nEND KWRNLEV\n";
    const LevelData d = ParseLevel(file, start);
    EXPECT_EQ(d.stop, LevelStop::None);
    LevelHeader want = start;
    want.cols = 1;
    EXPECT_EQ(d.header, want);
    EXPECT_EQ(d.wallBits, std::vector<int32_t>{12});
    // From a fresh level the same file has a grid of no cells, and its one
    // wall line is where END WALLS is due.
    EXPECT_EQ(ParseLevel(file).stop, LevelStop::Walls);
}

// A file that promises a large grid and holds a few lines costs no more
// than those lines.
TEST(LevelData, WallsGrowAsTheyAreRead) {
    const LevelData d = ParseLevel(Level("ROWS=1024\nCOLS=1024\n", "1\n2\n3\n"));
    EXPECT_EQ(d.stop, LevelStop::Walls);
    EXPECT_LT(d.wallBits.capacity(), 1000u);
}

// Every prefix of a valid file: cut before its END WALLS line is whole it
// stops, cut after it loads (without END KWRNLEV until that is whole too).
TEST(LevelData, EveryPrefix) {
    const std::string full = Level();
    const size_t wallsEnd = full.find("END WALLS") + 9;
    const size_t fileEnd = full.find("END KWRNLEV") + 11;
    for (size_t n = 0; n <= full.size(); ++n) {
        SCOPED_TRACE(n);
        const LevelData d = ParseLevel(full.substr(0, n));
        CheckConsistent(d);
        if (n < wallsEnd) {
            EXPECT_NE(d.stop, LevelStop::None);
        } else {
            EXPECT_EQ(d.stop, LevelStop::None);
            EXPECT_EQ(d.endMissing, n < fileEnd);
        }
    }
}

// Garbled and random inputs keep the promises, and a file read through a
// buffer of any size parses as the same text in memory does.
TEST(LevelData, GarbledAndRandomInputs) {
    std::mt19937 rng(2024);
    std::vector<std::string> inputs;
    const std::string full = Level("ROWS=2\nCOLS=3\nWINFLAGS=2\n");
    for (int i = 0; i < 300; ++i) {
        std::string g = full;
        for (int k = 0; k < 1 + i % 4; ++k) g[rng() % g.size()] = char(rng());
        inputs.push_back(g);
    }
    for (int i = 0; i < 50; ++i) {
        std::string noise(rng() % 4000, '\0');
        for (char& c : noise) c = char(rng() % 4 ? 'A' + rng() % 60 : "\n\r=#/ 0123456789"[rng() % 16]);
        inputs.push_back(i % 2 ? "KWRNLEV=1\nHEADER\n" + noise : noise);
    }
    inputs.push_back("KWRNLEV=1\nHEADER\n" + std::string(5000, 'A'));  // one endless line
    for (size_t i = 0; i < inputs.size(); ++i) {
        SCOPED_TRACE(i);
        const LevelData d = ParseLevel(inputs[i]);
        CheckConsistent(d);
        FILE* f = std::tmpfile();
        std::fwrite(inputs[i].data(), 1, inputs[i].size(), f);
        std::rewind(f);
        LineReader in(f, kLevelLines, 1 + i % 50);
        EXPECT_EQ(ParseLevel(in), d);
        std::fclose(f);
    }
}

}  // namespace
