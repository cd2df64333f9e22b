// The level file parser on its own: no GL, no textures, no globals. What a
// file gives, where a bad one stops and with which text, and that no input
// (cut, garbled or random) breaks its promises.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "base/line_reader.h"
#include "world/level_data.h"

namespace {

std::string Level(const std::string& header = "ROWS=2\nCOLS=3\n", const std::string& walls = "6\n2\n10\n5\n1\n9\n",
                  const std::string& tail = "END KWRNLEV\n") {
    return "KWRNLEV=7\nHEADER\nNAME=Two rows\n" + header + "END HEADER\nTEXTURES\nWALL=w.tga\nCEILING=c.tga\n" +
           "FLOOR=f=g.tga\nEND TEXTURES\nWALLS\n" + walls + "END WALLS\n" + tail;
}

// The text up to where `mark` begins.
std::string CutAt(const std::string& text, const char* mark) { return text.substr(0, text.find(mark)); }

// A header with every item list, and the lists it promises: comments and
// empty lines among the item lines, an enemy type line with blanks around
// it, a weapon type that makes nothing and a pick-up kind that makes nothing.
const std::string kListsHeader = "ROWS=2\nCOLS=3\nWEAPCOUNT=2\nENEMYTYPECOUNT=2\nENEMYCOUNT=1\nSTATOBJ=1\nBONUSCOUNT=4\n";
const std::string kLists =
    "WEAPLIST\n# a comment\n4=5\n\n0=2\nEND WEAPLIST\n"
    "ENEMYTYPELIST\nData/grunt.def\n  Data/two words.def \nEND ENEMYTYPELIST\n"
    "ENEMYLIST\n  / comment\n5=1,-90\nEND ENEMYLIST\n"
    "STATOBJLIST\n2,45=Data/lamp.def\nEND STATOBJLIST\n"
    "BONUSLIST\n1,1/5,20=Data/ammo.glm\n3,2/25=Data/health.glm\n4,3/50=Data/armour.glm\n0,7/1,1=x\nEND BONUSLIST\n";

// The promises every result keeps, whatever the input.
void CheckConsistent(const LevelData& d) {
    EXPECT_EQ(d.stop == LevelStop::None, d.error == nullptr);
    if (d.stop == LevelStop::None || d.stop >= LevelStop::WeapList) {
        const uint64_t cells = uint64_t(d.header.rows) * d.header.cols;
        EXPECT_LE(cells, kMaxLevelCells);
        EXPECT_EQ(d.wallBits.size(), cells);
        EXPECT_EQ(cells == 0, d.header.rows == 0 && d.header.cols == 0);
    }
    // No list outgrows its count; one not in the file is empty; a file read
    // to the end has every list whole.
    const LevelHeader& h = d.header;
    const uint64_t enemies = h.enemyTypeCount > 0 ? h.enemyCount : 0;
    EXPECT_LE(d.weapons.size(), h.weapCount);
    EXPECT_LE(d.enemyTypes.size(), h.enemyTypeCount);
    EXPECT_LE(d.enemies.size(), enemies);
    EXPECT_LE(d.statObjs.size(), h.statObjCount);
    EXPECT_LE(d.bonuses.size(), h.bonusCount);
    if (d.stop == LevelStop::None) {
        EXPECT_EQ(d.weapons.size(), h.weapCount);
        EXPECT_EQ(d.enemyTypes.size(), h.enemyTypeCount);
        EXPECT_EQ(d.enemies.size(), enemies);
        EXPECT_EQ(d.statObjs.size(), h.statObjCount);
        EXPECT_EQ(d.bonuses.size(), h.bonusCount);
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
        // The item lists: a keyword line missing, or an end line.
        {"no WEAPLIST", Level("ROWS=2\nCOLS=3\nWEAPCOUNT=1\nENEMYTYPECOUNT=1\n"), LevelStop::WeapList,
         "Brak listy broni!"},
        {"WEAPLIST with a blank", Level("WEAPCOUNT=1\n", "", "WEAPLIST \n0=1\nEND WEAPLIST\nEND KWRNLEV\n"),
         LevelStop::WeapList, "Brak listy broni!"},
        {"one weapon line too many", Level("WEAPCOUNT=1\n", "", "WEAPLIST\n0=1\n1=1\nEND WEAPLIST\n"),
         LevelStop::WeapListEnd, "Brak końca listy broni!"},
        {"WEAPCOUNT=0 and a WEAPLIST", Level("WEAPCOUNT=0\nENEMYTYPECOUNT=1\n", "", "WEAPLIST\nEND WEAPLIST\n"),
         LevelStop::EnemyTypeList, "Brak listy typów wroga!"},
        {"enemy type list cut", Level("ENEMYTYPECOUNT=2\n", "", "ENEMYTYPELIST\na.def\n"),
         LevelStop::EnemyTypeListEnd, "Brak końca listy typów wroga!"},
        {"no ENEMYLIST", Level("ENEMYTYPECOUNT=1\nENEMYCOUNT=1\n", "", "ENEMYTYPELIST\na\nEND ENEMYTYPELIST\n"),
         LevelStop::EnemyList, "Brak listy wrogów!"},
        {"enemy list too long", Level("ENEMYTYPECOUNT=1\nENEMYCOUNT=1\n", "",
                                      "ENEMYTYPELIST\na\nEND ENEMYTYPELIST\nENEMYLIST\n0=0,0\n1=0,0\nEND ENEMYLIST\n"),
         LevelStop::EnemyListEnd, "Brak końca listy wrogów!"},
        {"no STATOBJLIST", Level("ROWS=2\nCOLS=3\nSTATOBJ=1\nBONUSCOUNT=1\n"), LevelStop::StatObjList,
         "Brak listy statycznych objektów!"},
        {"static object list end with a blank", Level("STATOBJ=1\n", "", "STATOBJLIST\n0,0=a\nEND STATOBJLIST \n"),
         LevelStop::StatObjListEnd, "Brak końca listy statycznych objektów!"},
        {"no BONUSLIST", Level("ROWS=2\nCOLS=3\nBONUSCOUNT=1\n"), LevelStop::BonusList, "Brak listy bonusów!"},
        {"pick-up list cut", Level("BONUSCOUNT=3\n", "", "BONUSLIST\n0,2/5=h\n"), LevelStop::BonusListEnd,
         "Brak końca listy bonusów!"},
        {"pick-up list cut after its lines", CutAt(Level(kListsHeader, "1\n2\n3\n4\n5\n6\n", kLists), "END BONUSLIST"),
         LevelStop::BonusListEnd, "Brak końca listy bonusów!"},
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

TEST(LevelData, ItemListsAreReadInFileOrder) {
    const LevelData d = ParseLevel(Level(kListsHeader, "1\n2\n3\n4\n5\n6\n", kLists + "END KWRNLEV\n"));
    ASSERT_EQ(d.stop, LevelStop::None);
    EXPECT_FALSE(d.endMissing);
    // Type 2 and kind 7 make nothing, but are lines of their lists all the same.
    EXPECT_EQ(d.weapons, (std::vector<LevelWeapon>{{4, 5}, {0, 2}}));
    EXPECT_EQ(d.enemyTypes, (std::vector<std::string>{"Data/grunt.def", "  Data/two words.def "}));
    EXPECT_EQ(d.enemies, (std::vector<LevelEnemy>{{5, 1, -90}}));
    EXPECT_EQ(d.statObjs, (std::vector<LevelStatObj>{{2, 45, "Data/lamp.def"}}));
    EXPECT_EQ(d.bonuses, (std::vector<LevelBonus>{{1, 1, 5, 20, "Data/ammo.glm"},
                                                  {3, 2, 0, 25, "Data/health.glm"},
                                                  {4, 3, 0, 50, "Data/armour.glm"},
                                                  {0, 7, 0, 0, ""}}));
    CheckConsistent(d);
}

// Item lines are read by their patterns as scanf reads them: blanks before
// a number are skipped, any other character must match, reading ends at the
// first mismatch and the numbers not reached are 0. The path is the text
// after the first "=", whatever came before it.
TEST(LevelData, ItemLinesAreReadByTheirPatterns) {
    struct WeaponCase { const char* line; LevelWeapon want; } weapons[] = {
        {"12=5", {12, 5}},         {" 12= 5 junk", {12, 5}},  {"12 =5", {12, 0}},
        {"-3=+7", {-3, 7}},        {"x=5", {0, 0}},           {"   ", {0, 0}},
        {"END WEAPLIST", {0, 0}},  {"4294967297=-4294967297", {1, -1}},
    };
    for (const WeaponCase& c : weapons) {
        SCOPED_TRACE(c.line);
        const LevelData d = ParseLevel(Level("WEAPCOUNT=1\n", "", "WEAPLIST\n" + std::string(c.line) + "\nEND WEAPLIST\n"));
        EXPECT_EQ(d.stop, LevelStop::None);
        EXPECT_EQ(d.weapons, std::vector<LevelWeapon>{c.want});
    }
    struct EnemyCase { const char* line; LevelEnemy want; } enemies[] = {
        {"7=1,-90", {7, 1, -90}}, {"7=1", {7, 1, 0}}, {"7,1,2", {7, 0, 0}}, {"7=-1,5", {7, -1, 5}},
        {"7=99,0", {7, 99, 0}},  // a type past the type list is read as it is
    };
    for (const EnemyCase& c : enemies) {
        SCOPED_TRACE(c.line);
        const LevelData d = ParseLevel(Level("ENEMYTYPECOUNT=1\nENEMYCOUNT=1\n", "",
                                             "ENEMYTYPELIST\na\nEND ENEMYTYPELIST\nENEMYLIST\n" + std::string(c.line) +
                                                 "\nEND ENEMYLIST\n"));
        EXPECT_EQ(d.stop, LevelStop::None);
        EXPECT_EQ(d.enemies, std::vector<LevelEnemy>{c.want});
    }
    struct StatObjCase { const char* line; LevelStatObj want; } statObjs[] = {
        {"3,45=Data/tree.def", {3, 45, "Data/tree.def"}}, {"3,-400=a=b", {3, -400, "a=b"}},
        {"3=Data/x.def", {3, 0, "Data/x.def"}},           {"3,45", {3, 45, ""}},
        {"tree=t.def", {0, 0, "t.def"}},
    };
    for (const StatObjCase& c : statObjs) {
        SCOPED_TRACE(c.line);
        const LevelData d =
            ParseLevel(Level("STATOBJ=1\n", "", "STATOBJLIST\n" + std::string(c.line) + "\nEND STATOBJLIST\n"));
        EXPECT_EQ(d.stop, LevelStop::None);
        EXPECT_EQ(d.statObjs, std::vector<LevelStatObj>{c.want});
    }
    struct BonusCase { const char* line; LevelBonus want; } bonuses[] = {
        {"4,1/5,20=Data/ammo.glm", {4, 1, 5, 20, "Data/ammo.glm"}},
        {"4,1/5=a.glm", {4, 1, 5, 0, "a.glm"}},
        {"4,1/5,20", {4, 1, 5, 20, ""}},
        {"4,2/25=h.glm", {4, 2, 0, 25, "h.glm"}},
        {"4,2/25,9=h.glm", {4, 2, 0, 25, "h.glm"}},
        {"4,3/-5=a.glm", {4, 3, 0, -5, "a.glm"}},
        {"4,3/=a.glm", {4, 3, 0, 0, "a.glm"}},
        {"4,7/1,2=x.glm", {4, 7, 0, 0, ""}},  // no such kind: only cell and kind
        {"4,2", {4, 2, 0, 0, ""}},
        {"4;2/25=h.glm", {4, 0, 0, 0, ""}},
    };
    for (const BonusCase& c : bonuses) {
        SCOPED_TRACE(c.line);
        const LevelData d =
            ParseLevel(Level("BONUSCOUNT=1\n", "", "BONUSLIST\n" + std::string(c.line) + "\nEND BONUSLIST\n"));
        EXPECT_EQ(d.stop, LevelStop::None);
        EXPECT_EQ(d.bonuses, std::vector<LevelBonus>{c.want});
    }
}

// Which lists a file holds follows from the counts alone: enemies without
// enemy types are not listed (a list there is taken for the next keyword),
// and a count of 0 leaves its list out.
TEST(LevelData, TheCountsSayWhichListsAreThere) {
    struct Case {
        const char* what;
        std::string header, lists;
        LevelStop stop;
        size_t weapons, enemies, bonuses;
    } cases[] = {
        {"enemies without types, no list", "ENEMYCOUNT=3\nENEMYTYPECOUNT=0\nBONUSCOUNT=1\n",
         "BONUSLIST\n0,2/5=h\nEND BONUSLIST\n", LevelStop::None, 0, 0, 1},
        {"enemies without types, a list", "ENEMYCOUNT=3\nENEMYTYPECOUNT=0\nBONUSCOUNT=1\n",
         "ENEMYLIST\n0=0,0\nEND ENEMYLIST\nBONUSLIST\n0,2/5=h\nEND BONUSLIST\n", LevelStop::BonusList, 0, 0, 0},
        {"types without enemies", "ENEMYCOUNT=0\nENEMYTYPECOUNT=1\n", "ENEMYTYPELIST\na\nEND ENEMYTYPELIST\n",
         LevelStop::None, 0, 0, 0},
        {"weapon types 2 and 10 count", "WEAPCOUNT=3\n", "WEAPLIST\n0=2\n1=10\n2=1\nEND WEAPLIST\n",
         LevelStop::None, 3, 0, 0},
        {"pick-up kind 7 counts", "BONUSCOUNT=2\n", "BONUSLIST\n0,7/1=x\n1,2/5=h\nEND BONUSLIST\n",
         LevelStop::None, 0, 0, 2},
        {"a weapon list short of its count", "WEAPCOUNT=3\nBONUSCOUNT=1\n",
         "WEAPLIST\n0=1\nEND WEAPLIST\nBONUSLIST\n0,2/5=h\nEND BONUSLIST\n", LevelStop::WeapListEnd, 3, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LevelData d = ParseLevel(Level(c.header, "", c.lists + "END KWRNLEV\n"));
        EXPECT_EQ(d.stop, c.stop);
        EXPECT_EQ(d.weapons.size(), c.weapons);
        EXPECT_EQ(d.enemies.size(), c.enemies);
        EXPECT_EQ(d.bonuses.size(), c.bonuses);
        EXPECT_FALSE(d.endMissing);
        CheckConsistent(d);
    }
}

// A count of four billion lines costs what the file holds: the lists grow
// with the lines read, and the end of the file ends the list.
TEST(LevelData, HugeCountsCostOnlyTheLinesThere) {
    const std::string huge = "4294967295\n";
    struct Case {
        std::string header, lists;
        LevelStop stop;
    } cases[] = {
        {"WEAPCOUNT=" + huge, "WEAPLIST\n1=1\n2=1\n", LevelStop::WeapListEnd},
        {"ENEMYTYPECOUNT=" + huge, "ENEMYTYPELIST\na\nb\n", LevelStop::EnemyTypeListEnd},
        {"ENEMYTYPECOUNT=1\nENEMYCOUNT=" + huge, "ENEMYTYPELIST\na\nEND ENEMYTYPELIST\nENEMYLIST\n1=0,0\n2=0,0\n",
         LevelStop::EnemyListEnd},
        {"STATOBJ=" + huge, "STATOBJLIST\n1,0=a\n2,0=b\n", LevelStop::StatObjListEnd},
        {"BONUSCOUNT=" + huge, "BONUSLIST\n1,2/5=h\n2,2/5=h\n", LevelStop::BonusListEnd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        const LevelData d = ParseLevel(Level(c.header, "", c.lists));
        EXPECT_EQ(d.stop, c.stop);
        const size_t read = d.weapons.size() + d.enemies.size() + d.statObjs.size() + d.bonuses.size() +
                            (c.stop == LevelStop::EnemyTypeListEnd ? d.enemyTypes.size() : 0);
        EXPECT_EQ(read, 2u);
        for (size_t capacity : {d.weapons.capacity(), d.enemyTypes.capacity(), d.enemies.capacity(),
                                d.statObjs.capacity(), d.bonuses.capacity()})
            EXPECT_LT(capacity, 1000u);
        CheckConsistent(d);
    }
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

// Every prefix of a valid file: cut before its last list's end line is
// whole it stops, cut after it loads (without END KWRNLEV until that is
// whole too).
TEST(LevelData, EveryPrefix) {
    const std::string full = Level(kListsHeader, "1\n2\n3\n4\n5\n6\n", kLists + "END KWRNLEV\n");
    const size_t listsEnd = full.find("END BONUSLIST") + 13;
    const size_t fileEnd = full.find("END KWRNLEV") + 11;
    for (size_t n = 0; n <= full.size(); ++n) {
        SCOPED_TRACE(n);
        const LevelData d = ParseLevel(full.substr(0, n));
        CheckConsistent(d);
        if (n < listsEnd) {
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
    const std::string fulls[] = {Level("ROWS=2\nCOLS=3\nWINFLAGS=2\n"),
                                 Level(kListsHeader, "1\n2\n3\n4\n5\n6\n", kLists + "END KWRNLEV\n")};
    for (int i = 0; i < 600; ++i) {
        std::string g = fulls[i % 2];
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
