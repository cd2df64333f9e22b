// The editor's operations on level data, its history and its file writer,
// without a window: each is a plain function, checked on small grids, and
// the writer checked against the game's own reader and the data checker
// over every shipped level.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "base/log_file.h"
#include "base/text.h"
#include "check/check.h"
#include "edit/edit_history.h"
#include "edit/level_edit.h"
#include "edit/level_writer.h"
#include "support/fixtures.h"
#include "world/level.h"

namespace {

std::vector<std::string> ShippedLevels() {
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(SourcePath("Data/Levels")))
        if (e.path().extension() == ".lev") files.push_back(e.path().filename().generic_string());
    std::sort(files.begin(), files.end());
    return files;
}

// --- walls ---

TEST(LevelEditWalls, ANewLevelIsClosedRoundTheOutsideAndOpenInside) {
    const LevelData d = NewLevel(2, 3);
    // 6 10 ... as a room closed on all sides: row 0 has its +z wall, row 1
    // its -z wall, column 0 its -x wall, column 2 its +x wall.
    EXPECT_EQ(d.wallBits, (std::vector<int32_t>{6, 2, 10, 5, 1, 9}));
    EXPECT_EQ(d.header.rows, 2u);
    EXPECT_EQ(d.header.cols, 3u);
}

// Every side of a middle cell, set and cleared: the neighbour's matching
// wall follows, and no other cell changes.
TEST(LevelEditWalls, SettingASideSetsTheNeighboursMatchingSide) {
    struct Case {
        Side side;
        uint32_t neighbour;
        int32_t cellBit, neighbourBit;
    };
    const Case cases[] = {
        {Side::Down, 7, 1, 2},   // toward row + 1
        {Side::Up, 1, 2, 1},     // toward row - 1
        {Side::Left, 3, 4, 8},   // toward column - 1
        {Side::Right, 5, 8, 4},  // toward column + 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.side));
        LevelData d = NewLevel(3, 3);
        const std::vector<int32_t> before = d.wallBits;
        ASSERT_TRUE(SetWall(d, 4, c.side, true));
        EXPECT_EQ(d.wallBits[4], c.cellBit);
        EXPECT_EQ(d.wallBits[c.neighbour], before[c.neighbour] | c.neighbourBit);
        for (uint32_t n = 0; n < 9; ++n)
            if (n != 4 && n != c.neighbour) {
                EXPECT_EQ(d.wallBits[n], before[n]) << n;
            }
        EXPECT_TRUE(HasWall(d, c.neighbour, Opposite(c.side)));
        ASSERT_TRUE(SetWall(d, 4, c.side, false));
        EXPECT_EQ(d.wallBits, before);
    }
}

TEST(LevelEditWalls, EdgesAndCellsOutsideTheGrid) {
    LevelData d = NewLevel(2, 2);
    // The outer wall has no neighbour: only the cell's own bit goes.
    ASSERT_TRUE(SetWall(d, 0, Side::Up, false));
    EXPECT_EQ(d.wallBits, (std::vector<int32_t>{4, 10, 5, 9}));
    const LevelData before = d;
    EXPECT_FALSE(SetWall(d, 4, Side::Up, true));
    EXPECT_FALSE(HasWall(d, 4, Side::Up));
    EXPECT_EQ(d, before);
    EXPECT_FALSE(Neighbour(d, 1, Side::Right));  // no wrap into the next row
    EXPECT_FALSE(Neighbour(d, 2, Side::Left));
}

// --- resize ---

TEST(LevelEditResize, CellsKeepTheirRowAndColumnAndCutOffItemsGo) {
    LevelData d = NewLevel(3, 3);
    SetWall(d, 4, Side::Right, true);  // cell (1,1), and (1,2) across it
    PlaceWeapon(d, 4, 4);              // stays at (1,1)
    PlaceWeapon(d, 8, 5);              // (2,2): cut off
    PlaceEnemy(d, 2, "Data/Enemies/grunt.def", 0);   // (0,2): cut off, and its type with it
    PlaceEnemy(d, 3, "Data/Enemies/sentry.def", 90);  // (1,0)
    SetPlayerStart(d, 8);
    SetGoalCell(d, true, 4);
    ASSERT_TRUE(Resize(d, 2, 2));
    EXPECT_EQ(d.header.rows, 2u);
    EXPECT_EQ(d.header.cols, 2u);
    ASSERT_EQ(d.wallBits.size(), 4u);
    EXPECT_EQ(d.wallBits[3], 8);  // the old cell 4
    EXPECT_EQ(d.weapons, (std::vector<LevelWeapon>{{3, 4}}));
    EXPECT_EQ(d.enemyTypes, (std::vector<std::string>{"Data/Enemies/sentry.def"}));
    EXPECT_EQ(d.enemies, (std::vector<LevelEnemy>{{2, 0, 90}}));
    EXPECT_EQ(d.header.weapCount, 1u);
    EXPECT_EQ(d.header.enemyTypeCount, 1u);
    EXPECT_EQ(d.header.enemyCount, 1u);
    EXPECT_EQ(d.header.playerStartPos, 0u);  // cut off: back to cell 0
    EXPECT_EQ(d.header.winBlock, 3u);
    // Growing adds open cells and keeps the indices of the old ones by row
    // and column.
    ASSERT_TRUE(Resize(d, 2, 4));
    EXPECT_EQ(d.wallBits[5], 8);
    EXPECT_EQ(d.wallBits[6], 0);
    EXPECT_EQ(d.weapons[0].cell, 5);
}

TEST(LevelEditResize, SizesOutsideTheLimitsAreRefused) {
    for (auto [rows, cols] : {std::pair{0u, 3u}, {3u, 0u}, {kMaxEditSide + 1, 3u}, {3u, kMaxEditSide + 1}}) {
        LevelData d = NewLevel(3, 3);
        const LevelData before = d;
        EXPECT_FALSE(Resize(d, rows, cols)) << rows << " x " << cols;
        EXPECT_EQ(d, before);
    }
}

// --- header: names, textures, goals, start ---

TEST(LevelEditHeader, TextsThatWouldBreakTheFileAreRefused) {
    struct Case {
        std::string text;
        bool header, ok;
    };
    const Case cases[] = {
        {"Hala", true, true},
        {"Zbrojownia nr 2", true, true},
        {"Big ROWS", true, false},  // the game would read ROWS from the name line
        {"STATOBJ hall", true, false},
        {"two\nlines", true, false},
        {"cr\r", false, false},
        {std::string(1001, 'a'), false, false},
        {"Data/Textures/ROWS.tga", false, true},  // texture lines are not searched for keys
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        EXPECT_EQ(TextProblem(c.text, c.header).empty(), c.ok);
        LevelData d = NewLevel(2, 2);
        if (c.header) {
            EXPECT_EQ(SetName(d, c.text), c.ok);
            EXPECT_EQ(d.header.name, c.ok ? c.text : "Nowy poziom");
        } else {
            EXPECT_EQ(SetTexture(d, 1, c.text), c.ok);
        }
    }
    LevelData d = NewLevel(2, 2);
    EXPECT_FALSE(SetTexture(d, 3, "a.tga"));
    EXPECT_FALSE(SetTexture(d, -1, "a.tga"));
}

TEST(LevelEditHeader, GoalsStartAndHeading) {
    LevelData d = NewLevel(3, 3);
    ASSERT_TRUE(SetGoalCell(d, true, 8));
    EXPECT_EQ(d.header.winBlock, 8u);
    EXPECT_EQ(d.header.winFlags, kGoalInBlock);
    EXPECT_FALSE(SetGoalCell(d, false, 9));
    EXPECT_EQ(d.header.loseFlags, kGoalPlayerDead);
    SetGoalFlags(d, true, kGoalInBlock | kGoalNoneNear);
    SetGoalAll(d, true, true);
    EXPECT_EQ(d.header.winFlags, 3u);
    EXPECT_EQ(d.header.winAll, 1);
    EXPECT_TRUE(SetPlayerStart(d, 4));
    EXPECT_FALSE(SetPlayerStart(d, 9));
    EXPECT_EQ(d.header.playerStartPos, 4u);
    for (auto [turn, heading] : {std::pair{90, 90u}, {-90, 270u}, {360, 0u}, {765, 45u}}) {
        SetPlayerHeading(d, turn);
        EXPECT_EQ(d.header.playerStartAngle, heading) << turn;
    }
}

// --- items ---

TEST(LevelEditItems, PlaceMoveTurnAndDeleteEveryKind) {
    LevelData d = NewLevel(3, 3);
    const auto weapon = PlaceWeapon(d, 1, 5);
    const auto enemy = PlaceEnemy(d, 4, "Data/Enemies/grunt.def", 180);
    const auto object = PlaceStatObj(d, 4, "Data/Objects/crate.def", 0);
    const auto ammo = PlaceAmmo(d, 2, 4, 1000, "Data/Models/ammo.glm");
    const auto health = PlaceSupply(d, 3, kBonusHealth, 25, "Data/Models/health.glm");
    ASSERT_TRUE(weapon && enemy && object && ammo && health);
    EXPECT_EQ(d.header.weapCount, 1u);
    EXPECT_EQ(d.header.enemyTypeCount, 1u);
    EXPECT_EQ(d.header.enemyCount, 1u);
    EXPECT_EQ(d.header.statObjCount, 1u);
    EXPECT_EQ(d.header.bonusCount, 2u);
    EXPECT_EQ(ItemsAt(d, 4), (std::vector<ItemRef>{*enemy, *object}));
    EXPECT_EQ(d.bonuses[1], (LevelBonus{3, kBonusHealth, 0, 25, "Data/Models/health.glm"}));

    EXPECT_TRUE(MoveItem(d, *enemy, 8));
    EXPECT_FALSE(MoveItem(d, *enemy, 9));
    EXPECT_EQ(ItemCell(d, *enemy), 8);
    EXPECT_TRUE(TurnItem(d, *enemy, 270));
    EXPECT_EQ(d.enemies[0].heading, 90);  // 180 + 270, kept below a full turn
    EXPECT_TRUE(TurnItem(d, *object, -45));
    EXPECT_EQ(d.statObjs[0].heading, -45);
    EXPECT_FALSE(TurnItem(d, *weapon, 90));  // weapons lie without a heading

    EXPECT_TRUE(DeleteItem(d, *ammo));
    EXPECT_EQ(d.bonuses.size(), 1u);
    EXPECT_EQ(d.header.bonusCount, 1u);
    EXPECT_FALSE(DeleteItem(d, ItemRef{ItemKind::Bonus, 1}));
    // Every place outside the grid is refused.
    EXPECT_FALSE(PlaceWeapon(d, 9, 1));
    EXPECT_FALSE(PlaceEnemy(d, 9, "Data/Enemies/grunt.def", 0));
    EXPECT_FALSE(PlaceStatObj(d, 9, "Data/Objects/crate.def", 0));
    EXPECT_FALSE(PlaceAmmo(d, 9, 1, 5, "Data/Models/ammo.glm"));
    EXPECT_FALSE(PlaceSupply(d, 9, kBonusArmour, 5, "Data/Models/armour.glm"));
    EXPECT_FALSE(PlaceSupply(d, 0, kBonusAmmo, 5, "Data/Models/ammo.glm"));  // not a supply kind
}

TEST(LevelEditItems, EnemyTypesAreSharedAndGoWithTheirLastEnemy) {
    LevelData d = NewLevel(3, 3);
    PlaceEnemy(d, 0, "Data/Enemies/grunt.def", 0);
    PlaceEnemy(d, 1, "Data/Enemies/sentry.def", 0);
    PlaceEnemy(d, 2, "Data/Enemies/grunt.def", 0);
    EXPECT_EQ(d.enemyTypes, (std::vector<std::string>{"Data/Enemies/grunt.def", "Data/Enemies/sentry.def"}));
    EXPECT_EQ(d.enemies[2].type, 0);
    ASSERT_TRUE(DeleteItem(d, ItemRef{ItemKind::Enemy, 0}));
    EXPECT_EQ(d.enemyTypes.size(), 2u);  // the other grunt still uses it
    ASSERT_TRUE(DeleteItem(d, ItemRef{ItemKind::Enemy, 1}));
    // The grunt type went, and the sentry moved up to type 0.
    EXPECT_EQ(d.enemyTypes, (std::vector<std::string>{"Data/Enemies/sentry.def"}));
    EXPECT_EQ(d.enemies, (std::vector<LevelEnemy>{{1, 0, 0}}));
    EXPECT_EQ(d.header.enemyTypeCount, 1u);
    // A type line is the whole line: no comment, no blank path.
    for (const char* bad : {"", "   ", "# grunt.def", " /grunt.def"})
        EXPECT_FALSE(PlaceEnemy(d, 0, bad, 0)) << '"' << bad << '"';
}

// --- undo and redo ---

TEST(EditHistoryTest, UndoAndRedoWalkTheChangesBothWays) {
    LevelData d = NewLevel(2, 2);
    const LevelData start = d;
    EditHistory h;
    EXPECT_FALSE(h.Undo(d));
    h.Record(d);
    SetWall(d, 0, Side::Right, true);
    const LevelData walled = d;
    h.Record(d);
    PlaceWeapon(d, 3, 1);
    const LevelData armed = d;
    ASSERT_TRUE(h.Undo(d));
    EXPECT_EQ(d, walled);
    ASSERT_TRUE(h.Undo(d));
    EXPECT_EQ(d, start);
    EXPECT_FALSE(h.Undo(d));
    ASSERT_TRUE(h.Redo(d));
    EXPECT_EQ(d, walled);
    // A new change after an undo drops what could be redone.
    h.Record(d);
    SetPlayerStart(d, 2);
    EXPECT_FALSE(h.Redo(d));
    ASSERT_TRUE(h.Undo(d));
    EXPECT_EQ(d, walled);
    ASSERT_TRUE(h.Redo(d));
    EXPECT_EQ(d.header.playerStartPos, 2u);
}

TEST(EditHistoryTest, TheOldestStatesGoPastTheLimit) {
    LevelData d = NewLevel(2, 2);
    EditHistory h;
    h.limit = 3;
    for (uint32_t cell = 0; cell < 4; ++cell) {
        h.Record(d);
        SetPlayerStart(d, cell);
    }
    int undone = 0;
    while (h.Undo(d)) ++undone;
    EXPECT_EQ(undone, 3);
    EXPECT_EQ(d.header.playerStartPos, 0u);  // the state after the first change
}

// --- the file ---

class LevelWriterTest : public EngineTest {};

// A level with something in every list, written and read back by the
// game's own parser: the same values, no error, and the same bytes when
// written again.
TEST_F(LevelWriterTest, AWrittenLevelReadsBackToTheSameValues) {
    LevelData d = NewLevel(3, 4);
    ASSERT_TRUE(SetName(d, cp1250("Próba")));
    SetWall(d, 5, Side::Down, true);
    SetPlayerStart(d, 5);
    SetPlayerHeading(d, 270);
    SetGoalCell(d, true, 11);
    SetGoalCell(d, false, 0);
    SetGoalAll(d, false, true);
    PlaceWeapon(d, 1, 7);
    PlaceWeapon(d, 2, 2);  // a type the game skips still keeps its line
    PlaceEnemy(d, 6, "Data/Enemies/grunt.def", -90);
    PlaceStatObj(d, 7, "Data/Objects/barrel.def", 45);
    PlaceAmmo(d, 8, 4, 1000, "Data/Models/ammo.glm");
    PlaceSupply(d, 9, kBonusArmour, 100, "Data/Models/armour.glm");
    d.bonuses.push_back({10, 7, 0, 0, ""});  // a kind the game skips
    Normalize(d);
    const std::string text = WriteLevelText(d);
    const LevelData back = ParseLevel(text);
    EXPECT_EQ(back.stop, LevelStop::None) << back.error;
    EXPECT_FALSE(back.endMissing);
    EXPECT_TRUE(SameLevel(back, d));
    EXPECT_EQ(WriteLevelText(back), text);

    ASSERT_TRUE([&] { std::string why; return SaveLevelFile("out.lev", d, why); }());
    EXPECT_EQ(ReadFile("out.lev"), text);
    EXPECT_FALSE(std::filesystem::exists("out.lev.tmp"));
    LevelData loaded;
    std::string why;
    ASSERT_TRUE(LoadLevelFile("out.lev", loaded, why)) << why;
    EXPECT_TRUE(SameLevel(loaded, d));
}

TEST_F(LevelWriterTest, AnEmptyListIsLeftOutOfTheFile) {
    LevelData d = NewLevel(2, 2);
    PlaceStatObj(d, 0, "Data/Objects/crate.def", 0);
    const std::string text = WriteLevelText(d);
    for (const char* absent : {"WEAPLIST", "ENEMYTYPELIST", "ENEMYLIST", "BONUSLIST"})
        EXPECT_EQ(text.find(absent), std::string::npos) << absent;
    EXPECT_NE(text.find("STATOBJ=1\n"), std::string::npos);
    EXPECT_NE(text.find("STATOBJLIST\n0,0=Data/Objects/crate.def\nEND STATOBJLIST\n"), std::string::npos);
}

// Something already at the scratch file's name, planted or left by a save
// that failed: the save goes through a new file of its own and writes
// through no link, leaving what was there as it was.
TEST_F(LevelWriterTest, ASaveNeverWritesThroughWhatIsAtTheScratchName) {
    struct Case {
        const char* name;
        bool link;          // a link to "target", else a plain file
        bool targetExists;  // for a link: whether it points at a file
    };
    const Case cases[] = {
        {"a link to a file", true, true},
        {"a link to nothing yet", true, false},
        {"a stale scratch file", false, false},
    };
    const LevelData d = NewLevel(2, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove("target");
        std::filesystem::remove("out.lev");
        std::filesystem::remove("out.lev.tmp");
        if (c.targetExists) WriteFile("target", "keep");
        if (c.link) std::filesystem::create_symlink("target", "out.lev.tmp");
        else WriteFile("out.lev.tmp", "stale");
        std::string why;
        ASSERT_TRUE(SaveLevelFile("out.lev", d, why)) << why;
        EXPECT_EQ(ReadFile("out.lev"), WriteLevelText(d));
        EXPECT_FALSE(std::filesystem::is_symlink("out.lev"));
        EXPECT_EQ(std::filesystem::exists("target"), c.targetExists);
        if (c.targetExists) {
            EXPECT_EQ(ReadFile("target"), "keep");
        }
        if (c.link) {
            EXPECT_TRUE(std::filesystem::is_symlink("out.lev.tmp"));
        } else {
            EXPECT_EQ(ReadFile("out.lev.tmp"), "stale");
        }
        // Nothing else is left beside the level.
        size_t files = 0;
        for (const auto& entry : std::filesystem::directory_iterator("."))
            if (entry.path().filename().string().rfind("out.lev.tmp-", 0) == 0) ++files;
        EXPECT_EQ(files, 0u);
    }
}

// Files the editor cannot read: the loader's own line, and nothing opened.
// Each is loaded by the game's loader as well, which needs a GL context,
// and the last error line it logs must be the editor's.
class BadLevelFileTest : public GLTest {};

TEST_F(BadLevelFileTest, AFileThatCannotBeReadIsReportedWithTheLoadersLine) {
    struct Case {
        const char* name;
        std::string text;
        std::string line;
    };
    const std::string head = "KWRNLEV=1\nHEADER\nROWS=1\nCOLS=1\nEND HEADER\n";
    const Case cases[] = {
        {"magic.lev", "LEVEL=1\n", "GLEVEL( - ): Nieprawidłowy plik poziomu!"},
        {"version.lev", "KWRNLEV=101\n", "GLEVEL( - ): Zbyt wysoka wersja pliku!"},
        {"header.lev", "KWRNLEV=1\nHEAD\n", "GLEVEL( header.lev ): Brak nagłówka, lub w nieodpowiednim miejscu!"},
        {"name.lev", "KWRNLEV=1\nHEADER\nNAME=ROWS\n", "GLEVEL( name.lev ): Nie można odczytać liczby wierszy!"},
        // Textures the game's loader can load, so that it reaches the walls.
        {"walls.lev", head + "TEXTURES\nA=wall.tga\nB=ceiling.tga\nC=floor.tga\nEND TEXTURES\nWALLS\n0\n",
         "GLEVEL( walls.lev ): Brak końca listy ścian!"},
        {"", "", "GLEVEL( - ): Łańcuch znaków jest pusty!"},
        {"missing.lev", "", "GLEVEL( - ): Plik nie istnieje, lub podana ścieżka jest błędna: missing.lev"},
        {"folder.lev", "", "GLEVEL( - ): Plik nie istnieje, lub podana ścieżka jest błędna: folder.lev"},
    };
    std::filesystem::create_directory("folder.lev");
    for (const char* t : {"wall.tga", "ceiling.tga", "floor.tga"})
        std::filesystem::copy_file(SourcePath(std::string("Data/Textures/") + t), t);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.text.empty()) WriteFile(c.name, c.text);
        LevelData d = NewLevel(2, 2);
        const LevelData before = d;
        std::string why;
        EXPECT_FALSE(LoadLevelFile(c.name, d, why));
        EXPECT_EQ(why, c.line);
        EXPECT_EQ(d, before);
        // The game's loader on the same file, as a game that has loaded no
        // level yet (a failed load keeps the last file's name for its lines).
        gLevel.Reset();
        WriteFile("main.log", "");
        EXPECT_FALSE(gLevel.Load(c.name));
        std::string lastError;
        for (const std::string& t : LogTexts())
            if (t.rfind("[!]", 0) == 0) lastError = utf8FromCp1250(t.substr(3));
        EXPECT_EQ(lastError, why);
    }
}

// Every shipped level: load, save, load gives the same level; the saved
// file passes the data checker; and saved again it is the same bytes.
class ShippedRoundTrip : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_EQ(chdir(SourcePath("").c_str()), 0);
    }
    void TearDown() override {
        ASSERT_EQ(chdir(dir.c_str()), 0);
        EngineTest::TearDown();
    }
};

TEST_F(ShippedRoundTrip, EveryShippedLevelSurvivesLoadSaveLoad) {
    const std::vector<std::string> levels = ShippedLevels();
    ASSERT_GE(levels.size(), 4u);
    for (const std::string& name : levels) {
        SCOPED_TRACE(name);
        const std::string source = "Data/Levels/" + name;
        LevelData original;
        std::string why;
        ASSERT_TRUE(LoadLevelFile(source, original, why)) << why;
        // What the game reads of the file, before the editor normalised it.
        const LevelData asRead = ParseLevel(ReadFile(source));
        EXPECT_TRUE(SameLevel(asRead, original)) << "the shipped file's counts do not match its lists";

        const std::string saved = dir + "/" + name;
        ASSERT_TRUE(SaveLevelFile(saved, original, why)) << why;
        LevelData again;
        ASSERT_TRUE(LoadLevelFile(saved, again, why)) << why;
        EXPECT_TRUE(SameLevel(again, original));
        CheckReport report;
        const CheckVerdict verdict = CheckLevel(saved, report);
        EXPECT_TRUE(verdict.loads);
        EXPECT_TRUE(verdict.clean);
        for (const CheckProblem& p : report.problems) ADD_FAILURE() << FormatProblem(p);

        const std::string bytes = ReadFile(saved);
        ASSERT_TRUE(SaveLevelFile(saved, again, why)) << why;
        EXPECT_EQ(ReadFile(saved), bytes);
    }
}

// The game's own loader, on a level the editor made from nothing: no
// error line in the log, and the level it builds is the one drawn.
class EditedLevelLoads : public GLTest {};

TEST_F(EditedLevelLoads, TheGamesLoaderReadsANewLevelWithoutAnErrorLine) {
    ASSERT_EQ(chdir(SourcePath("").c_str()), 0);
    LevelData d = NewLevel(3, 3);
    SetWall(d, 3, Side::Right, true);
    SetPlayerStart(d, 0);
    SetGoalCell(d, true, 8);
    PlaceEnemy(d, 6, "Data/Enemies/grunt.def", 180);
    PlaceSupply(d, 2, kBonusHealth, 25, "Data/Models/health.glm");
    const std::string path = dir + "/new.lev";
    std::string why;
    ASSERT_TRUE(SaveLevelFile(path, d, why)) << why;
    const std::string log = dir + "/main.log";
    WriteFile(log, "");
    gLogFile.fileName = log;
    const bool loaded = gLevel.Load(path);
    ASSERT_EQ(chdir(dir.c_str()), 0);
    ASSERT_TRUE(loaded);
    for (const std::string& t : LogTexts(log)) EXPECT_NE(t.rfind("[!]", 0), 0u) << utf8FromCp1250(t);
    ASSERT_EQ(gLevel.cells.size(), 9u);
    EXPECT_EQ(gLevel.cells[3].wallBits, 4 | 8);
    EXPECT_EQ(gLevel.cells[4].wallBits, 4);
}

}  // namespace
