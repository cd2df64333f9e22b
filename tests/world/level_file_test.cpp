// The level file reader. Loading needs the textures, hence a GL context.
#include <GL/gl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "base/text.h"
#include "support/fixtures.h"
#include "actors/actor_list.h"
#include "app/entry.h"
#include "actors/player.h"
#include "base/log_file.h"
#include "ui/gui.h"
#include "world/level.h"
#include "world/collision.h"
#include "weapons/bonus_list.h"
#include "weapons/weapon.h"
#include "weapons/weapon_list.h"
#include "play/goals.h"

namespace {

std::string Tex(const char* name) { return SourcePath(std::string("Data/Textures/") + name); }

// A valid 2 x 2 closed room; `header` goes between HEADER and END HEADER.
std::string Level(const std::string& header = "ROWS=2\nCOLS=2\n", const std::string& walls = "6\n10\n5\n9\n",
                  const std::string& tail = "END KWRNLEV\n") {
    return "KWRNLEV=1\nHEADER\nNAME=Test room\n" + header + "END HEADER\nTEXTURES\nWALL=" + Tex("wall.tga") +
           "\nCEILING=" + Tex("ceiling.tga") + "\nFLOOR=" + Tex("floor.tga") + "\nEND TEXTURES\nWALLS\n" + walls +
           "END WALLS\n" + tail;
}

// A valid room whose header sets the five list counts, given as
// "weapons enemy-types enemies static-objects pick-ups", followed by `lists`.
std::string Items(const std::string& counts, const std::string& lists) {
    unsigned n[5] = {};
    std::sscanf(counts.c_str(), "%u %u %u %u %u", &n[0], &n[1], &n[2], &n[3], &n[4]);
    const std::string header = "ROWS=2\nCOLS=2\nWEAPCOUNT=" + std::to_string(n[0]) + "\nENEMYTYPECOUNT=" +
                               std::to_string(n[1]) + "\nENEMYCOUNT=" + std::to_string(n[2]) + "\nSTATOBJ=" +
                               std::to_string(n[3]) + "\nBONUSCOUNT=" + std::to_string(n[4]) + "\n";
    return Level(header, "6\n10\n5\n9\n", lists + "END KWRNLEV\n");
}

class LevelFileTest : public GLTest {
protected:
    // Header fields carry over from one load to the next, so each test
    // starts from a level as the game constructs it, and with no actors
    // left by another test for the goals to find, nor its banner up.
    void SetUp() override {
        GLTest::SetUp();
        gLevel.Free();
        gLevel = GLevel();
        gActorList.RemoveNonPlayers();
        levelOutcome = LevelOutcome::None;
    }
    bool LoadText(const std::string& text, const std::string& name = "test.lev") {
        WriteFile(name, text);
        return gLevel.Load(name);
    }
    // The error lines ("[!]...") of main.log, as UTF-8.
    std::vector<std::string> Errors() {
        std::vector<std::string> out;
        for (auto& t : LogTexts())
            if (t.rfind("[!]", 0) == 0) out.push_back(utf8FromCp1250(t.substr(3)));
        return out;
    }
    bool Logged(const std::string& utf8) {
        for (auto& t : LogTexts())
            if (utf8FromCp1250(t).find(utf8) != std::string::npos) return true;
        return false;
    }
};

TEST_F(LevelFileTest, AValidLevelLoadsWithoutErrors) {
    ASSERT_TRUE(LoadText(Level("ROWS=2\nCOLS=2\nPLAYERSTARTPOS=3\nPLAYERSTARTANGLE=90\n")));
    EXPECT_TRUE(gLevel.loaded);
    EXPECT_EQ(gLevel.GetName(), "Test room");
    ASSERT_EQ(gLevel.cells.size(), 4u);
    EXPECT_EQ(gLevel.cells[1].wallBits, 10);
    EXPECT_NE(gLevel.wallTexture, nullptr);
    EXPECT_NE(gLevel.wallTexture, gLevel.floorTexture);
    EXPECT_TRUE(Errors().empty()) << Errors()[0];
    // The player stands in cell 3 (row 1, column 1) looking along +x.
    EXPECT_FLOAT_EQ(gPlayer.body.position.x, 15);
    EXPECT_FLOAT_EQ(gPlayer.body.position.z, -15);
    EXPECT_FLOAT_EQ(gPlayer.angle, 90);
    EXPECT_TRUE(Logged("GLEVEL( - ): Wczytywanie poziomu: test.lev"));
    EXPECT_TRUE(Logged("GLEVEL( test.lev ): Nazwa poziomu: Test room"));
}

// Every way a file can be wrong, with the error it must log.
TEST_F(LevelFileTest, BrokenFilesFailWithTheirErrorAndLeaveTheLevelEmpty) {
    const std::string walls = "WALL=" + Tex("wall.tga") + "\nCEILING=" + Tex("ceiling.tga") + "\nFLOOR=" +
                              Tex("floor.tga") + "\n";
    struct Case {
        const char* what;
        std::string text;
        const char* error;
    } cases[] = {
        {"no magic line", "HEADER\n", "Nieprawidłowy plik poziomu!"},
        {"magic without a number", "KWRNLEV=x\n", "Nieprawidłowy plik poziomu!"},
        {"empty file", "", "Nieprawidłowy plik poziomu!"},
        {"version 101", "KWRNLEV=101\nHEADER\n", "Zbyt wysoka wersja pliku!"},
        {"negative version wraps high", "KWRNLEV=-1\n", "Zbyt wysoka wersja pliku!"},
        {"no header", "KWRNLEV=1\nHEADR\n", "Brak nagłówka, lub w nieodpowiednim miejscu!"},
        {"header never ends", "KWRNLEV=1\nHEADER\nROWS=1\nCOLS=1\n", "Brak końca nagłówka!"},
        {"name holding ROWS", Level("NAME=ROWS of doom\n"), "Nie można odczytać liczby wierszy!"},
        {"ROWS not a number", Level("ROWS=two\n"), "Nie można odczytać liczby wierszy!"},
        {"key not at line start", Level(" ROWS=2\n"), "Nie można odczytać liczby wierszy!"},
        {"COLS", Level("COLS=\n"), "Nie można odczytać liczby kolumn!"},
        {"WEAPCOUNT", Level("WEAPCOUNT=a\n"), "Nie można odczytać liczby broni!"},
        {"BONUSCOUNT", Level("BONUSCOUNT=a\n"), "Nie można odczytać liczby broni!"},
        {"ENEMYTYPECOUNT", Level("ENEMYTYPECOUNT=a\n"), "Nie można odczytać liczby typów wroga!"},
        {"ENEMYCOUNT", Level("ENEMYCOUNT=a\n"), "Nie można odczytać liczby wrogów!"},
        {"PLAYERSTARTPOS", Level("PLAYERSTARTPOS=a\n"), "Nie można odczytać pozycji startowej gracza!"},
        {"PLAYERSTARTANGLE", Level("PLAYERSTARTANGLE=a\n"), "Nie można odczytać obrotu startowego gracza!"},
        {"STATOBJ", Level("STATOBJ=a\n"), "Nie można odczytać liczby objektów statycznych!"},
        {"WINALL", Level("WINALL=a\n"), "Nie można odczytać flagi!"},
        {"LOSEBLOCK", Level("LOSEBLOCK:3\n"), "Nie można odczytać flagi!"},
        {"no texture list", "KWRNLEV=1\nHEADER\nEND HEADER\nWALLS\n", "Brak listy tekstur!"},
        {"missing texture file", "KWRNLEV=1\nHEADER\nEND HEADER\nTEXTURES\nWALL=nope.tga\n",
         "Błędny plik graficzny!"},
        {"texture line without =", "KWRNLEV=1\nHEADER\nEND HEADER\nTEXTURES\n" + Tex("wall.tga") + "\n",
         "Błędny plik graficzny!"},
        {"texture list cut short", "KWRNLEV=1\nHEADER\nEND HEADER\nTEXTURES\n" + walls.substr(0, walls.find("FLOOR")),
         "Błędny plik graficzny!"},
        {"no texture list end", "KWRNLEV=1\nHEADER\nEND HEADER\nTEXTURES\n" + walls + "WALLS\n",
         "Brak zakończenia liczby tesktur!"},
        {"no walls", "KWRNLEV=1\nHEADER\nEND HEADER\nTEXTURES\n" + walls + "END TEXTURES\n", "Brak listy ścian!"},
        {"too few walls", Level("ROWS=2\nCOLS=2\n", "6\n10\n5\n"), "Brak końca listy ścian!"},
        {"too many walls", Level("ROWS=2\nCOLS=2\n", "6\n10\n5\n9\n0\n"), "Brak końca listy ścian!"},
        {"file cut inside the walls", Level("ROWS=2\nCOLS=2\n", "6\n10\n", ""), "Brak końca listy ścian!"},
        {"huge grid", Level("ROWS=4000000000\nCOLS=4000000000\n"), "Zbyt duży rozmiar poziomu!"},
        {"grid one cell too big", Level("ROWS=1025\nCOLS=1024\n"), "Zbyt duży rozmiar poziomu!"},
        // The item lists; every count is given, as counts carry over.
        {"no weapon list", Items("1 0 0 0 0", ""), "Brak listy broni!"},
        {"weapon list cut", Items("1 0 0 0 0", "WEAPLIST\n0=1\n"), "Brak końca listy broni!"},
        {"no enemy type list", Items("0 1 0 0 0", "WEAPLIST\nEND WEAPLIST\n"), "Brak listy typów wroga!"},
        {"enemy type list cut", Items("0 1 0 0 0", "ENEMYTYPELIST\na.def\n"), "Brak końca listy typów wroga!"},
        {"no enemy list", Items("0 1 1 0 0", "ENEMYTYPELIST\na.def\nEND ENEMYTYPELIST\n"), "Brak listy wrogów!"},
        {"enemy list cut", Items("0 1 1 0 0", "ENEMYTYPELIST\na.def\nEND ENEMYTYPELIST\nENEMYLIST\n0=0,0\n"),
         "Brak końca listy wrogów!"},
        {"no static object list", Items("0 0 0 2 0", ""), "Brak listy statycznych objektów!"},
        {"static object list cut", Items("0 0 0 1 0", "STATOBJLIST\n0,0=a.def\n"),
         "Brak końca listy statycznych objektów!"},
        {"no pick-up list", Items("0 0 0 0 1", ""), "Brak listy bonusów!"},
        {"pick-up list cut", Items("0 0 0 0 1", "BONUSLIST\n0,2/5=h.glm\n"), "Brak końca listy bonusów!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile("main.log", "");
        EXPECT_FALSE(LoadText(c.text));
        auto errors = Errors();
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors.back().find(std::string(" ): ") + c.error), std::string::npos) << errors.back();
        EXPECT_FALSE(gLevel.loaded);
        EXPECT_TRUE(gLevel.cells.empty());
        EXPECT_EQ(gLevel.rows, 0u);
        EXPECT_EQ(gLevel.GetName(), "UNKNOWN LEVEL");
        EXPECT_EQ(gLevel.wallTexture, nullptr);
    }
}

// How a header value is read: blanks after "=" skipped, a sign, digits,
// the rest of the line ignored; a negative number in an unsigned field
// wraps modulo 2^32; a line with no key is ignored.
TEST_F(LevelFileTest, HeaderValuesAreReadByTheirPatterns) {
    struct Case {
        const char* what;
        const char* line;
        std::function<int64_t()> field;
        int64_t want;
    } cases[] = {
        {"blanks after =", "COLS= \t2", [] { return gLevel.cols; }, 2},
        {"plus sign", "PLAYERSTARTPOS=+3", [] { return gLevel.playerStartPos; }, 3},
        {"text after the digits", "WINBLOCK=3 (far corner)", [] { return gLevel.winGoal.block; }, 3},
        {"negative unsigned wraps", "LOSEFLAGS=-1", [] { return gLevel.loseGoal.flags; }, 4294967295},
        {"negative start angle wraps", "PLAYERSTARTANGLE=-90", [] { return gLevel.playerStartAngle; },
         4294967206},
        {"signed keeps its sign", "LOSEALL=-7", [] { return gLevel.loseAll; }, -7},
        {"counts", "ENEMYCOUNT=12", [] { return gLevel.enemyCount; }, 12},
        {"no key: ignored", "LEVEL AUTHOR=me", [] { return gLevel.rows; }, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile("main.log", "");
        gLevel.Free();
        ASSERT_TRUE(LoadText(Level(std::string("ROWS=2\nCOLS=2\n") + c.line + "\n")));
        EXPECT_EQ(c.field(), c.want);
        EXPECT_TRUE(Errors().empty());
    }
    // NAME takes everything after the first "=", blanks and "=" included.
    ASSERT_TRUE(LoadText(Level("ROWS=2\nCOLS=2\nNAME= Lochy = 2 \n")));
    EXPECT_EQ(gLevel.GetName(), " Lochy = 2 ");
}

// Build finds the goals' targets: the block cell by index (none past the
// grid) and the named enemy in the actor list filled by the load.
TEST_F(LevelFileTest, BuildResolvesTheGoals) {
    ASSERT_TRUE(LoadText(Level("ROWS=2\nCOLS=2\nWINFLAGS=2\nWINBLOCK=3\nLOSEFLAGS=18\nLOSEBLOCK=4\n")));
    auto* enemy = new gameThing;
    enemy->kind = kKindEnemy;  // the goal's name is empty, as no key sets it
    gActorList.Add(enemy);
    BuildLevel();
    EXPECT_EQ(gLevel.winGoal.blockCell, &gLevel.cells[3]);
    EXPECT_EQ(gLevel.loseGoal.blockCell, nullptr) << "cell 4 is past the 2 x 2 grid";
    EXPECT_EQ(gLevel.loseGoal.actor, enemy);
    EXPECT_EQ(gLevel.winGoal.actor, nullptr) << "bit 16 not set";
    // The lose goal (any mode) now holds once that enemy is dead.
    levelOutcomePending = true;
    gPlayer.body.position = {5, 0, -5};
    CheckGoals();
    EXPECT_NE(levelOutcome, LevelOutcome::Lost);
    enemy->dead = true;
    CheckGoals();
    EXPECT_EQ(levelOutcome, LevelOutcome::Lost);
}

TEST_F(LevelFileTest, EmptyOrMissingPathFailsNamingThePreviousFile) {
    EXPECT_FALSE(gLevel.Load(""));
    EXPECT_TRUE(Logged("GLEVEL( - ): Łańcuch znaków jest pusty!"));
    EXPECT_FALSE(gLevel.Load("no/such.lev"));
    EXPECT_TRUE(Logged("GLEVEL( - ): Plik nie istnieje, lub podana ścieżka jest błędna: no/such.lev"));
}

// A folder is no level: the loader refuses it as a missing file, and the
// level start, whether from the menu or typed as LoadLevel, answers that it
// cannot find it and changes nothing, in the menu or in a running game.
TEST_F(LevelFileTest, AFolderIsNoLevelFile) {
    ASSERT_EQ(mkdir("levels", 0755), 0);
    ASSERT_TRUE(LoadText(Level(), "room.lev"));
    BuildLevel();
    for (const char* folder : {"levels", "levels/", "."}) {
        SCOPED_TRACE(folder);
        WriteFile("main.log", "");
        EXPECT_FALSE(gLevel.Load(folder));
        EXPECT_EQ(Errors(), std::vector<std::string>{"GLEVEL( room.lev ): Plik nie istnieje, lub podana ścieżka jest błędna: " +
                                                     std::string(folder)});
        EXPECT_TRUE(gLevel.loaded);
        EXPECT_EQ(gLevel.cells.size(), 4u);

        struct Start {
            const char* how;
            bool running;
        } starts[] = {{"menu", false}, {"game", true}};
        for (const Start& st : starts) {
            SCOPED_TRACE(st.how);
            if (st.running) gGUI.StartGame();
            else gGUI.StopGame();
            gGUI.levelStarter = StartLevel;
            const size_t before = gGUI.console.consoleHistory.size();
            gGUI.console.Execute(std::string("LoadLevel ") + folder);
            const auto& h = gGUI.console.consoleHistory;
            EXPECT_EQ(std::vector<std::string>(h.begin() + std::ptrdiff_t(before), h.end()),
                      std::vector<std::string>{"Nie mozna znalesc pliku"});
            StartLevel(folder);
            EXPECT_EQ(h.back(), "Nie mozna znalesc pliku");
            EXPECT_EQ(gGUI.gameRunning, st.running);
            EXPECT_EQ(gGUI.menu.IsVisible(), !st.running);
            EXPECT_TRUE(gLevel.loaded);
            EXPECT_EQ(gLevel.fileName, "room.lev");
            EXPECT_NE(gLevel.wallList, 0u);
        }
    }
}

// The header fields a replacement resets (the grid, the name, the goal
// flags) are read from the reset values, not from the replaced level's.
TEST_F(LevelFileTest, AReloadReadsTheHeaderFromTheResetFields) {
    ASSERT_TRUE(LoadText(Level("ROWS=2\nCOLS=2\nWINFLAGS=2\nLOSEALL=3\n"), "first.lev"));
    const std::string noGrid = "KWRNLEV=1\nHEADER\nEND HEADER\nTEXTURES\nW=" + Tex("wall.tga") + "\nC=" +
                               Tex("ceiling.tga") + "\nF=" + Tex("floor.tga") + "\nEND TEXTURES\nWALLS\nEND WALLS\n";
    ASSERT_TRUE(LoadText(noGrid, "second.lev"));
    EXPECT_EQ(gLevel.rows, 0u);
    EXPECT_TRUE(gLevel.cells.empty());
    EXPECT_EQ(gLevel.GetName(), "UNKNOWN LEVEL");
    EXPECT_EQ(gLevel.winGoal.flags, 0u);
    EXPECT_EQ(gLevel.loseAll, 3);
}

TEST_F(LevelFileTest, MissingEndLineIsLoggedButTheLevelLoads) {
    EXPECT_TRUE(LoadText(Level("ROWS=2\nCOLS=2\n", "6\n10\n5\n9\n", "")));
    EXPECT_TRUE(gLevel.loaded);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0], "GLEVEL( test.lev ): Brak końca pliku!");
}

TEST_F(LevelFileTest, VersionHundredCommentsBlankLinesAndCarriageReturnsAreAccepted) {
    std::string text = "\n# made by hand\n  // indented comment\nKWRNLEV=100\r\n\n" + Level().substr(10);
    // Comments inside the walls do not count as cells.
    text.replace(text.find("WALLS\n") + 6, 0, "# row 0\n\n");
    EXPECT_TRUE(LoadText(text));
    EXPECT_EQ(gLevel.version, 100u);
    EXPECT_EQ(gLevel.cells[0].wallBits, 6);
    EXPECT_EQ(gLevel.cells[3].wallBits, 9);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(LevelFileTest, WallValuesAndBlankLines) {
    // A line of blanks is not skipped: it is a cell with no number, no walls.
    // A trailing blank on a keyword line breaks the keyword.
    EXPECT_TRUE(LoadText(Level("ROWS=2\nCOLS=2\n", "15\n   \nx\n-1\n")));
    EXPECT_EQ(gLevel.cells[0].wallBits, 15);
    EXPECT_EQ(gLevel.cells[1].wallBits, 0);
    EXPECT_EQ(gLevel.cells[2].wallBits, 0);
    EXPECT_EQ(gLevel.cells[3].wallBits, -1);
    std::string text = Level();
    text.replace(text.find("END WALLS"), 9, "END WALLS ");
    EXPECT_FALSE(LoadText(text));
}

TEST_F(LevelFileTest, ReloadEmptiesTheWorldAndResetsThePlayer) {
    ASSERT_TRUE(LoadText(Level("ROWS=2\nCOLS=2\nWINALL=1\nWINFLAGS=8\nPLAYERSTARTPOS=0\n"), "first.lev"));
    gActorList.Add(new gameThing);
    gPlayer.health = 5;
    gPlayer.notices.score = 12;
    weWeapon* pistol = gPlayer.WeaponAt(1);
    ASSERT_NE(pistol, nullptr);
    pistol->owned = true;
    pistol->ammo = 3;
    // A file that fails before the replacement leaves the level alone.
    EXPECT_FALSE(LoadText("KWRNLEV=200\n", "bad.lev"));
    EXPECT_TRUE(gLevel.loaded);
    EXPECT_EQ(gActorList.Size(), 1u);
    // The second file sets no WINALL: the old value stays; flags reset.
    ASSERT_TRUE(LoadText(Level("ROWS=1\nCOLS=1\n", "15\n"), "second.lev"));
    EXPECT_TRUE(Logged("GLEVEL( first.lev ): Przeładowanie poziomu na : second.lev"));
    EXPECT_TRUE(Logged("[R]"));
    EXPECT_EQ(gActorList.Size(), 0u);
    EXPECT_FLOAT_EQ(gPlayer.health, 100);
    EXPECT_EQ(gPlayer.notices.score, 0);
    ASSERT_NE(gPlayer.WeaponAt(1), nullptr);
    EXPECT_FALSE(gPlayer.WeaponAt(1)->owned) << "the default set again, unowned";
    EXPECT_FALSE(gPlayer.WeaponAt(1)->initialised);
    EXPECT_EQ(gLevel.winAll, 1);
    EXPECT_EQ(gLevel.winGoal.flags, 0u);
    EXPECT_EQ(gLevel.cells.size(), 1u);
    // A load that fails after the replacement has still dropped the old level.
    EXPECT_FALSE(LoadText(Level("ROWS=zz\n"), "third.lev"));
    EXPECT_FALSE(gLevel.loaded);
}

TEST_F(LevelFileTest, CutAnywhereOrGarbledNeverLoadsAnInconsistentLevel) {
    const std::string full = Level("ROWS=2\nCOLS=2\nWINFLAGS=2\nWINBLOCK=3\n");
    // Every prefix of a valid file, and the file with bytes flipped.
    std::vector<std::string> variants;
    for (size_t n = 0; n < full.size(); ++n) variants.push_back(full.substr(0, n));
    uint32_t seed = 12345;
    for (int i = 0; i < 200; ++i) {
        std::string g = full;
        for (int k = 0; k < 3; ++k) {
            seed = seed * 1103515245u + 12345u;
            g[(seed >> 8) % g.size()] = static_cast<char>(seed >> 24);
        }
        variants.push_back(g);
    }
    std::string noise;
    for (int i = 0; i < 5000; ++i) {
        seed = seed * 1103515245u + 12345u;
        noise.push_back(static_cast<char>(seed >> 24));
    }
    variants.push_back(noise);
    variants.push_back("KWRNLEV=1\nHEADER\n" + std::string(5000, 'A'));  // one endless line
    for (size_t i = 0; i < variants.size(); ++i) {
        SCOPED_TRACE(i);
        WriteFile("main.log", "");
        gLevel.Free();  // else an early failure rightly keeps the last level
        bool ok = LoadText(variants[i]);
        ASSERT_EQ(ok, gLevel.loaded);
        if (ok) {
            EXPECT_EQ(gLevel.cells.size(), static_cast<size_t>(gLevel.rows) * gLevel.cols);
            BuildLevel();  // must stay inside the grid
        } else {
            EXPECT_FALSE(Errors().empty());
            EXPECT_TRUE(gLevel.cells.empty());
        }
    }
}

// A grid of no cells loads however large its other side claims to be, as
// an empty grid: building it must not walk billions of empty rows. The
// last case is the file the fuzzer found.
TEST_F(LevelFileTest, AGridWithoutCellsLoadsAsAnEmptyGrid) {
    std::filesystem::copy_file(Tex("wall.tga"), "t.tga");
    struct Case { const char* name; std::string text; } cases[] = {
        {"rows only", Level("ROWS=4294967295\nCOLS=0\n", "")},
        {"columns only", Level("ROWS=0\nCOLS=4294967295\n", "")},
        {"four billion rows", Level("ROWS=4000000000\nCOLS=0\n", "")},
        {"no_columns.lev", ReadFile(SourcePath("tests/res/fuzz_found/no_columns.lev"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gLevel.Free();
        ASSERT_TRUE(LoadText(c.text));
        EXPECT_TRUE(gLevel.cells.empty());
        EXPECT_EQ(gLevel.rows, 0u);
        EXPECT_EQ(gLevel.cols, 0u);
        BuildLevel();
        for (unsigned list : {gLevel.floorList, gLevel.ceilingList, gLevel.wallList}) EXPECT_TRUE(glIsList(list));
        EXPECT_EQ(gLevel.CellAt(gLevel.CellPosition(0)), nullptr);
        PlainView();
        gLevel.Draw();
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
}

// ReadLine's rules, fed through a temporary file.
TEST_F(LevelFileTest, ReadLineSkipsCommentsAndEmptyLinesOnly) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"plain", "a\nb", {"a", "b"}},
        {"empty lines", "\n\na\n\n", {"a"}},
        {"comments after blanks", "  # x\n\t/ y\na#b/c\n", {"a#b/c"}},
        {"blank-only line kept", "   \n", {"   "}},
        {"trailing blank kept", "END WALLS \n", {"END WALLS "}},
        {"CR LF", "HEADER\r\n", {"HEADER"}},
        {"path with slash", "Data/x.tga\n", {"Data/x.tga"}},
        {"long line in pieces", std::string(1030, 'x') + "\n", {std::string(1023, 'x'), "xxxxxxx"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile("lines.txt", c.text);
        FILE* f = std::fopen("lines.txt", "r");
        ASSERT_NE(f, nullptr);
        for (const auto& want : c.lines) EXPECT_EQ(gLevel.ReadLine(f), want);
        EXPECT_EQ(gLevel.ReadLine(f), "");
        std::fclose(f);
    }
    EXPECT_EQ(gLevel.ValueOf("WALL=a=b"), "a=b");
    EXPECT_EQ(gLevel.ValueOf("no value"), "");
}

TEST_F(LevelFileTest, ShippedLevelsLoadWithoutASingleErrorLine) {
    ASSERT_EQ(chdir(SourcePath("").c_str()), 0);
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator("Data/Levels"))
        if (e.path().extension() == ".lev") files.push_back(e.path().generic_string());
    ASSERT_GE(files.size(), 4u);
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        std::string log = dir + "/main.log";
        WriteFile(log, "");
        gLogFile.fileName = log;
        ASSERT_TRUE(gLevel.Load(file));
        BuildLevel();
        for (auto& t : LogTexts(log)) EXPECT_NE(t.rfind("[!]", 0), 0u) << t;
        // The player starts inside the grid, looking into the level: a ray
        // straight ahead runs at least one cell before it meets a wall.
        ASSERT_NE(gLevel.CellAt(gPlayer.body.position), nullptr);
        mathVector ahead = gPlayer.Direction(gPlayer.angle).Normalize();
        mathVector hit = CastRay(gPlayer.body.position, ahead, 0.5f, gLevel);
        EXPECT_GE(Distance(hit, gPlayer.body.position), 10.0f);
        EXPECT_NE(gLevel.winGoal.flags, 0u);
        EXPECT_NE(gLevel.loseGoal.flags, 0u);
        EXPECT_NE(gLevel.winGoal.blockCell, nullptr);
        // Everything the item lists name was made, and every model found.
        EXPECT_EQ(gWeaponList.Size(), gLevel.weapCount);
        EXPECT_EQ(gBonusList.Size(), gLevel.bonusCount);
        EXPECT_EQ(gActorList.Size(), gLevel.enemyCount + gLevel.statObjCount);
        for (size_t i = 0; i < gActorList.Size(); ++i) EXPECT_NE(gActorList[i]->model, nullptr);
        for (size_t i = 0; i < gBonusList.Size(); ++i) EXPECT_NE(gBonusList[i]->model, nullptr);
    }
}

}  // namespace
