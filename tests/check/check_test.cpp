// The data checker: a small clean data set, the same set with one fault
// each, the command line's exit statuses, the built tool, and files cut
// short or made of random bytes.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "actors/definition_file.h"
#include "actors/player.h"
#include "base/text.h"
#include "check/check.h"
#include "check/check_util.h"
#include "play/play_state.h"
#include "play/save_game.h"
#include "res/glm_reader.h"
#include "base/line_reader.h"
#include "ui/main_menu.h"
#include "weapons/bonus.h"
#include "weapons/weapon.h"
#include "res/gl_model.h"
#include "support/fixtures.h"
#include "world/level.h"

namespace {

std::string Tga(int type, int width, int height, int bits, size_t dropBytes = 0) {
    std::string t(18, '\0');
    t[2] = char(type);
    t[12] = char(width & 0xFF);
    t[13] = char(width >> 8);
    t[14] = char(height & 0xFF);
    t[15] = char(height >> 8);
    t[16] = char(bits);
    t.append(size_t(width) * height * (bits / 8) - dropBytes, '\x40');
    return t;
}

const std::string kModel =
    "GLM 1\nHEADER\nTEXCOUNT 1\nLISTCOUNT 2\nANIMATION 0\nEND HEADER\n"  // 1-6
    "TEXLIST\nData/t.tga\nEND TEXLIST\n"                                 // 7-9
    "MODEL 0\nglBindTexture(0)\nglPushMatrix\nglBegin(GL_QUADS)\n"       // 10-13
    "glVertex3(0,0,0)\nglVertex3(1,0,0)\nglVertex3(1,1,0)\nglVertex3(0,1,0)\n"  // 14-17
    "glEnd\nglPopMatrix\nEND MODEL\n"                                    // 18-20
    "MODEL 1\nglCallList(0)\nEND MODEL\nEND GLM\n";                      // 21-24

const std::string kEnemy = "Grunt\n-\n1\n2.5\n1\n1.0\n0.05\n0\n100\n0\n42\nData/m.glm\n40\n";
const std::string kStatObj = "Data/m.glm\n-\n2.5\n";

const std::string kLevel =
    "KWRNLEV=1\nHEADER\nNAME=Test\nROWS=2\nCOLS=2\n"                          // 1-5
    "WEAPCOUNT=1\nBONUSCOUNT=1\nENEMYTYPECOUNT=1\nENEMYCOUNT=1\nSTATOBJ=1\n"  // 6-10
    "PLAYERSTARTPOS=0\nPLAYERSTARTANGLE=0\nWINALL=0\nWINFLAGS=2\nWINBLOCK=3\n"  // 11-15
    "LOSEALL=0\nLOSEFLAGS=8\nLOSEBLOCK=0\nEND HEADER\n"                       // 16-19
    "TEXTURES\nWALL=Data/t.tga\nCEILING=Data/t.tga\nFLOOR=Data/t.tga\nEND TEXTURES\n"  // 20-24
    "WALLS\n6\n10\n5\n9\nEND WALLS\n"                                          // 25-30
    "WEAPLIST\n1=1\nEND WEAPLIST\n"                                            // 31-33
    "ENEMYTYPELIST\nData/e.def\nEND ENEMYTYPELIST\n"                           // 34-36
    "ENEMYLIST\n3=0,180\nEND ENEMYLIST\n"                                      // 37-39
    "STATOBJLIST\n2,0=Data/s.def\nEND STATOBJLIST\n"                           // 40-42
    "BONUSLIST\n1,2/25=Data/m.glm\nEND BONUSLIST\n"                            // 43-45
    "END KWRNLEV\n";                                                           // 46

const std::string kMenu =
    "MENU=Main\nMENUITEM=Play\nMENUITEMPOSX=100\nMENUITEMPOSY=200\n"  // 1-4
    "MENUITEMACTION=LoadLevel Data/l.lev\n"                           // 5
    "MENUITEM=Quit\nMENUITEMACTION=Quit\nMENUITEMGOTO=0\n";           // 6-8

// `text` with its one occurrence of `from` replaced.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Writes the clean data set into the working directory.
void WriteCleanSet() {
    std::filesystem::create_directories("Data");
    WriteFile("Data/t.tga", Tga(2, 2, 2, 24));
    WriteFile("Data/m.glm", kModel);
    WriteFile("Data/e.def", kEnemy);
    WriteFile("Data/s.def", kStatObj);
    WriteFile("Data/l.lev", kLevel);
    WriteFile("Data/menu.mnu", kMenu);
}

struct ToolRun {
    int status;
    std::string out, err;
};

ToolRun RunTool(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = RunCheckTool(args, out, err);
    return {status, out.str(), err.str()};
}

class CheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        MakeScratchDir();
        WriteCleanSet();
    }
};

TEST_F(CheckTest, TheCleanSetPasses) {
    const ToolRun r = RunTool({"Data"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    // Each file on its own, with a report of its own.
    for (const char* file : {"Data/t.tga", "Data/m.glm", "Data/e.def", "Data/s.def", "Data/l.lev", "Data/menu.mnu"}) {
        CheckReport report;
        const CheckVerdict v = CheckFile(file, report);
        EXPECT_TRUE(v.loads && v.clean) << file;
        EXPECT_TRUE(report.problems.empty()) << file << ": " << FormatProblem(report.problems.front());
    }
}

// Menu items may run the comfort commands too: the console knows them after
// the classic ones.
TEST_F(CheckTest, MenuActionsMayBeComfortAndSaveCommands) {
    for (const char* command : {"Yaw 0.2", "Vsync", "Pacing", "Panorama", "SaveGame 1", "LoadGame 0"}) {
        SCOPED_TRACE(command);
        WriteCleanSet();
        WriteFile("Data/menu.mnu", Replace(kMenu, "MENUITEMACTION=Quit", std::string("MENUITEMACTION=") + command));
        const ToolRun r = RunTool({"Data/menu.mnu"});
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.status, 0);
    }
}

// Section 0 is a quad and sections 1 .. n-1 each call the one before;
// section n calls every 50th of them in rising order and then n-1, so the
// deepest path under it is met last, through sections already walked;
// section n+1 calls n inside a primitive. The tree under that call is
// n + 1 levels deep. Gives the text and the line of that call.
std::pair<std::string, int> DeepPathModel(unsigned n) {
    std::string s = "GLM 1\nHEADER\nTEXCOUNT 1\nLISTCOUNT " + std::to_string(n + 2) +
                    "\nANIMATION 0\nEND HEADER\nTEXLIST\nData/t.tga\nEND TEXLIST\n"
                    "MODEL 0\nglBindTexture(0)\nglBegin(GL_QUADS)\n"
                    "glVertex3(0,0,0)\nglVertex3(1,0,0)\nglVertex3(1,1,0)\nglVertex3(0,1,0)\nglEnd\nEND MODEL\n";
    for (unsigned i = 1; i < n; ++i)
        s += "MODEL " + std::to_string(i) + "\nglCallList(" + std::to_string(i - 1) + ")\nEND MODEL\n";
    s += "MODEL " + std::to_string(n) + "\n";
    for (unsigned i = 0; i < n; i += 50) s += "glCallList(" + std::to_string(i) + ")\n";
    s += "glCallList(" + std::to_string(n - 1) + ")\nEND MODEL\n";
    s += "MODEL " + std::to_string(n + 1) + "\nglBegin(GL_POINTS)\n";
    const int line = int(std::count(s.begin(), s.end(), '\n')) + 1;
    s += "glCallList(" + std::to_string(n) + ")\nglEnd\nEND MODEL\nEND GLM\n";
    return {s, line};
}

struct FaultCase {
    const char* name;
    const char* file;     // written with `content`, then checked
    std::string content;
    std::vector<std::string> expected;  // stdout lines, in order
};

std::vector<FaultCase> FaultCases() {
    return {
        // Images.
        {"RleImage", "Data/t.tga", Tga(10, 2, 2, 24), {"Data/t.tga:1: TGATEX( - ): Błąd z nagłówkiem pliku!"}},
        {"SixteenBits", "Data/t.tga", Tga(2, 2, 2, 16),
         {"Data/t.tga:1: TGATEX( Data/t.tga ): Nieprawidłowy obraz w pliku TGA!"}},
        {"PixelsCut", "Data/t.tga", Tga(2, 2, 2, 24, 1), {"Data/t.tga:1: TGATEX( Data/t.tga ): Błąd pamięci!"}},
        {"NotPowerOfTwo", "Data/t.tga", Tga(2, 3, 2, 32),
         {"Data/t.tga:1: the image is 3 x 2: OpenGL 1.1 needs sizes that are powers of two"}},
        // Models.
        {"ModelWithoutEnd", "Data/m.glm", Replace(kModel, "END GLM\n", ""),
         {"Data/m.glm:23: GLMODEL( Data/m.glm ): Brak końca pliku!"}},
        {"ModelCountUnreadable", "Data/m.glm", Replace(kModel, "LISTCOUNT 2", "LISTCOUNT x"),
         {"Data/m.glm:4: GLMODEL( Data/m.glm ): Nie można odczytać liczby obiektów!",
          "Data/m.glm:4: GLMODEL( Data/m.glm ): Błąd w nagłówku!"}},
        {"ModelsOutOfOrder", "Data/m.glm", Replace(kModel, "MODEL 1", "MODEL 2"),
         {"Data/m.glm:21: GLMODEL( Data/m.glm ): Błąd, zła kolejność modeli!"}},
        {"ModelTextureMissing", "Data/m.glm", Replace(kModel, "Data/t.tga", "Data/n.tga"),
         {"Data/n.tga:0: TGATEX( - ): Nieprawidłowa ścieżka lub plik nie istnieje!",
          "Data/m.glm:8: TEXMANAGER(): Nieudane załadowanie tekstury: Data/n.tga",
          "Data/m.glm:8: GLMODEL( Data/m.glm ): Błąd przy ładowaniu tekstury!"}},
        {"BeginWithoutEnd", "Data/m.glm", Replace(kModel, "glCallList(0)", "glBegin(GL_LINES)"),
         {"Data/m.glm:22: glBegin without a glEnd in MODEL 1"}},
        {"EndWithoutBegin", "Data/m.glm", Replace(kModel, "glCallList(0)", "glEnd"),
         {"Data/m.glm:22: glEnd without a glBegin in MODEL 1"}},
        {"BeginInsideBegin", "Data/m.glm", Replace(kModel, "glVertex3(1,1,0)", "glBegin(GL_QUADS)"),
         {"Data/m.glm:16: glBegin before the glEnd of the glBegin on line 13"}},
        {"PushWithoutPop", "Data/m.glm", Replace(kModel, "glCallList(0)", "glPushMatrix"),
         {"Data/m.glm:22: glPushMatrix without a glPopMatrix in MODEL 1"}},
        {"PopWithoutPush", "Data/m.glm", Replace(kModel, "glCallList(0)", "glPopMatrix"),
         {"Data/m.glm:22: glPopMatrix without a glPushMatrix in MODEL 1"}},
        {"TranslateInsideBegin", "Data/m.glm", Replace(kModel, "glVertex3(1,0,0)", "glTranslate(1,0,0)"),
         {"Data/m.glm:15: glTranslate between glBegin (line 13) and glEnd, where OpenGL refuses it"}},
        {"CallOfNoSection", "Data/m.glm", Replace(kModel, "glCallList(0)", "glCallList(5)"),
         {"Data/m.glm:22: GLMODEL( Data/m.glm ): Błędny parametr polecenia: glCallList"}},
        {"SelfCallWithoutBound", "Data/m.glm", Replace(kModel, "glCallList(0)", "glCallList(1)\nglCallList(1)"),
         {"Data/m.glm:24: GLMODEL( Data/m.glm ): Błędny parametr polecenia: glCallList"}},
        {"CallOfACycleInsideBegin", "Data/m.glm",
         Replace(kModel, "glCallList(0)", "glCallList(1)\nglBegin(GL_POINTS)\nglCallList(1)\nglEnd"),
         {"Data/m.glm:24: GLMODEL( Data/m.glm ): Błędny parametr polecenia: glCallList"}},
        {"SelfCallInsideItsOwnBegin", "Data/m.glm",
         Replace(kModel, "glCallList(0)", "glBegin(GL_POINTS)\nglCallList(1)\nglEnd"),
         {"Data/m.glm:23: GLMODEL( Data/m.glm ): Błędny parametr polecenia: glCallList"}},
        // Harmless inside the primitive, but the list's earlier call reaches
        // 101 levels, more than a list with a call inside a primitive may.
        {"CallInsideBeginAfterACallOfADeepTree", "Data/m.glm",
         Replace(DeepPathModel(100).first, "MODEL 101\nglBegin(GL_POINTS)\nglCallList(100)\nglEnd",
                 "MODEL 101\nglCallList(100)\nglBegin(GL_POINTS)\nglCallList(0)\nglEnd"),
         {"Data/m.glm:" + std::to_string(DeepPathModel(100).second + 1) +
          ": GLMODEL( Data/m.glm ): Błędny parametr polecenia: glCallList"}},
        // A count of 41 sections in a file that can hold about 22: the
        // loader reserves no more lists than that, and a call past them is
        // refused before the file ends short of its sections.
        {"CallPastTheListsReserved", "Data/m.glm",
         Replace(Replace(kModel, "LISTCOUNT 2", "LISTCOUNT 41"), "MODEL 1\nglCallList(0)", "MODEL 1\nglCallList(40)"),
         {"Data/m.glm:22: GLMODEL( Data/m.glm ): Błędny parametr polecenia: glCallList",
          "Data/m.glm:24: GLMODEL( Data/m.glm ): Błąd, zła kolejność modeli!"}},
        // Section 0 also calls itself (GL runs it 64 levels deep); section 1's
        // call of it is refused, as Mesa may walk it without end (here, as
        // section 1 ends, for its primitive's first colour after a vertex).
        {"CallOfACycleBeforeAColourAfterAVertex", "Data/m.glm",
         Replace(Replace(kModel, "glPopMatrix\nEND MODEL", "glPopMatrix\nglCallList(0)\nEND MODEL"), "MODEL 1\nglCallList(0)",
                 "MODEL 1\nglCallList(0)\nglBegin(GL_TRIANGLES)\nglVertex3(0,0,0)\nglColor3(1,0,0)\n"
                 "glVertex3(1,0,0)\nglVertex3(0,1,0)\nglEnd"),
         {"Data/m.glm:23: GLMODEL( Data/m.glm ): Błędny parametr polecenia: glCallList"}},
        // Section 0 draws a quad of its own: GL's error inside a glBegin.
        {"CallOfAPrimitiveInsideBegin", "Data/m.glm",
         Replace(kModel, "MODEL 1\nglCallList(0)", "MODEL 1\nglBegin(GL_POINTS)\nglCallList(0)\nglEnd"),
         {"Data/m.glm:23: GLMODEL( Data/m.glm ): Błędny parametr polecenia: glCallList"}},
        {"ShapeInsideBegin", "Data/m.glm", Replace(kModel, "glVertex3(1,1,0)", "gluSphere(1,4,4)"),
         {"Data/m.glm:16: GLMODEL( Data/m.glm ): Błędny parametr polecenia: gluSphere"}},
        // The tree is 201 levels deep, though no path from a section met
        // for the first time is longer than 50.
        {"DeepTreeInsideBeginThroughSectionsWalkedBefore", "Data/m.glm", DeepPathModel(200).first,
         {"Data/m.glm:" + std::to_string(DeepPathModel(200).second) +
          ": GLMODEL( Data/m.glm ): Błędny parametr polecenia: glCallList"}},
        {"UnknownCommand", "Data/m.glm", Replace(kModel, "glCallList(0)", "glvertex3(1, 2, 3)"),
         {"Data/m.glm:22: GLMODEL( Data/m.glm ): Błędne, lub z niewłaściwymi parametrami polecenie: glvertex3, "
          "oryginalny ciąg: glvertex3(1,2,3)"}},
        {"UnknownConstant", "Data/m.glm", Replace(kModel, "GL_QUADS", "GL_QUAD"),
         {"Data/m.glm:13: GLMODEL( Data/m.glm ): Nieznana stała ( GL_QUAD ) w poleceniu: glBegin"}},
        {"BodyCutOff", "Data/m.glm", Replace(kModel, "glCallList(0)\nEND MODEL\nEND GLM\n", "glCallList(0)\n"),
         {"Data/m.glm:22: GLMODEL( Data/m.glm ): Brak końca pliku!"}},
        // Definitions.
        {"EnemyLineMissing", "Data/e.def", Replace(kEnemy, "\n40\n", "\n"),
         {"Data/e.def:12: the file ends after 12 of the 13 lines the loader reads: the missing lines read as empty texts and as 0"}},
        {"EnemyNumberIsAWord", "Data/e.def", Replace(kEnemy, "\n42\n", "\nhunt\n"),
         {"Data/e.def:11: the behaviour holds no number: it reads as 0"}},
        {"EnemyModelMissing", "Data/e.def", Replace(kEnemy, "Data/m.glm", "Data/n.glm"),
         {"Data/n.glm:0: GLMODEL( - ): plik Data/n.glm nie istnieje lub ścieżka niewłaściwa.",
          "Data/e.def:12: MODELMANAGER(): Nieudane załadowanie modelu: Data/n.glm"}},
        {"EnemyLineTooMany", "Data/e.def", kEnemy + "extra\n",
         {"Data/e.def:14: this line and those after it are never read (the loader reads 13 lines)"}},
        {"StatObjModelMissing", "Data/s.def", Replace(kStatObj, "Data/m.glm", "Data/n.glm"),
         {"Data/n.glm:0: GLMODEL( - ): plik Data/n.glm nie istnieje lub ścieżka niewłaściwa.",
          "Data/s.def:1: STATOBJ( - ): Nieudane wczytanie modelu: Data/n.glm"}},
        {"StatObjRadiusIsAWord", "Data/s.def", Replace(kStatObj, "2.5", "big"),
         {"Data/s.def:3: the radius holds no number: it reads as 0"}},
        // Lines too long for their reader, which reads the rest as a line of
        // its own: the cause first, at its own line, then what the shift does.
        {"EnemyLineTooLong", "Data/e.def", Replace(kEnemy, "Grunt", std::string(255, 'N')),
         {"Data/e.def:1: the line is 255 bytes long, but the reader takes 254 at most (before the line feed): the rest is "
          "read as a line of its own",
          "Data/e.def:13: this line and those after it are never read (the loader reads 13 lines)",
          "Data/e.def:2: the rotating part holds no number: it reads as 0",
          "Data/e.def:12: the fire interval holds no number: it reads as 0",
          "42:0: GLMODEL( - ): plik 42 nie istnieje lub ścieżka niewłaściwa.",
          "Data/e.def:11: MODELMANAGER(): Nieudane załadowanie modelu: 42"}},
        {"StatObjLineTooLong", "Data/s.def", Replace(kStatObj, "-", std::string(511, 'u')),
         {"Data/s.def:2: the line is 511 bytes long, but the reader takes 510 at most (before the line feed): the rest is "
          "read as a line of its own",
          "Data/s.def:3: this line and those after it are never read (the loader reads 3 lines)",
          "Data/s.def:2: the radius holds no number: it reads as 0"}},
        {"MenuLineTooLong", "Data/menu.mnu", Replace(kMenu, "MENU=Main", "MENU=" + std::string(507, 'M')),
         {"Data/menu.mnu:1: the line is 512 bytes long, but the reader takes 511 at most (before the line feed): the rest "
          "is read as a line of its own",
          "Data/menu.mnu:1: MAINMENU( Data/menu.mnu ): Błąd: nie można znaleść znaku = w łańcuchu: M",
          "Data/menu.mnu:1: MAINMENU( Data/menu.mnu ): Nierozpoznano typu: M"}},
        {"ModelLineTooLong", "Data/m.glm", Replace(kModel, "GLM 1\n", "GLM 1\n#" + std::string(1023, 'c') + "\n"),
         {"Data/m.glm:2: the line is 1024 bytes long, but the reader takes 1023 at most (before the line feed): the rest "
          "is read as a line of its own",
          "Data/m.glm:2: GLMODEL( Data/m.glm ): Brak nagłówka!"}},
        {"LevelLineTooLong", "Data/l.lev", Replace(kLevel, "NAME=Test", "NAME=" + std::string(1019, 'T')),
         {"Data/l.lev:3: the line is 1024 bytes long, but the reader takes 1023 at most (before the line feed): the rest "
          "is read as a line of its own"}},
        // The menu.
        {"GotoNoPage", "Data/menu.mnu", Replace(kMenu, "MENUITEMGOTO=0", "MENUITEMGOTO=3"),
         {"Data/menu.mnu:8: MENUITEMGOTO names page 3, but the pages are 0 to 0"}},
        {"ValueUnknown", "Data/menu.mnu", Replace(kMenu, "MENUITEMGOTO=0", "MENUITEMGOTO=0\nMENUITEMVALUE=Reflections"),
         {"Data/menu.mnu:9: MENUITEMVALUE 'Reflections' is no value the game shows (Reflection, MotionBlur, Smoke, "
          "WireFrame, TexDLevel, Vsync, Pacing, Panorama, Volume, VolumeEffects, Yaw, VideoMode, VideoFull, Level, "
          "Language, Hardness, Hints, ResultLevel, ResultTime, ResultKills, ResultHealth, Slot)"}},
        {"LevelValueWithoutLevel", "Data/menu.mnu", Replace(kMenu, "MENUITEMGOTO=0", "MENUITEMGOTO=0\nMENUITEMVALUE=Level"),
         {"Data/menu.mnu:9: MENUITEMVALUE Level on an item that loads no level: it would show nothing"}},
        {"SlotValueWithoutSave", "Data/menu.mnu", Replace(kMenu, "MENUITEMGOTO=0", "MENUITEMGOTO=0\nMENUITEMVALUE=Slot"),
         {"Data/menu.mnu:9: MENUITEMVALUE Slot on an item that neither saves nor loads a game: it would show nothing"}},
        {"ActionNoCommand", "Data/menu.mnu", Replace(kMenu, "MENUITEMACTION=Quit", "MENUITEMACTION=quit"),
         {"Data/menu.mnu:7: MENUITEMACTION 'quit' is no console command"}},
        {"MenuLevelMissing", "Data/menu.mnu", Replace(kMenu, "Data/l.lev", "Data/n.lev"),
         {"Data/n.lev:0: GLEVEL( - ): Plik nie istnieje, lub podana ścieżka jest błędna: Data/n.lev",
          "Data/menu.mnu:5: level 'Data/n.lev' does not load"}},
        {"MenuLineWithoutEquals", "Data/menu.mnu", Replace(kMenu, "MENUITEMPOSY=200", "MENUITEMPOSY 200"),
         {"Data/menu.mnu:4: MAINMENU( Data/menu.mnu ): Błąd: nie można znaleść znaku = w łańcuchu: MENUITEMPOSY 200",
          "Data/menu.mnu:4: MAINMENU( Data/menu.mnu ): Nierozpoznano typu: MENUITEMPOSY 200"}},
        // Levels.
        {"LevelVersion", "Data/l.lev", Replace(kLevel, "KWRNLEV=1", "KWRNLEV=101"),
         {"Data/l.lev:1: GLEVEL( - ): Zbyt wysoka wersja pliku!"}},
        {"WeaponCountAboveLines", "Data/l.lev", Replace(kLevel, "WEAPCOUNT=1", "WEAPCOUNT=2"),
         {"Data/l.lev:34: GLEVEL( Data/l.lev ): Brak końca listy broni!",
          "Data/l.lev:6: WEAPCOUNT is 2, but WEAPLIST holds 1 line"}},
        {"WallLineMissing", "Data/l.lev", Replace(kLevel, "9\nEND WALLS", "END WALLS"),
         {"Data/l.lev:30: GLEVEL( Data/l.lev ): Brak końca listy ścian!",
          "Data/l.lev:4: ROWS x COLS is 4, but WALLS holds 3 lines"}},
        {"ListWithCountZero", "Data/l.lev", Replace(kLevel, "WEAPCOUNT=1", "WEAPCOUNT=0"),
         {"Data/l.lev:31: GLEVEL( Data/l.lev ): Brak listy typów wroga!",
          "Data/l.lev:31: WEAPLIST is in the file, but WEAPCOUNT is 0, so the list is not read"}},
        {"KeyLeftOut", "Data/l.lev", Replace(kLevel, "PLAYERSTARTANGLE=0\n", ""),
         {"Data/l.lev:18: the header does not set PLAYERSTARTANGLE: the value of the level played before stays"}},
        {"OneSidedWall", "Data/l.lev", Replace(kLevel, "WALLS\n6\n", "WALLS\n14\n"),
         {"Data/l.lev:26: cell 0 has a wall on its +x side, but cell 1 has none on its -x side"}},
        {"OpenToTheOutside", "Data/l.lev", Replace(kLevel, "WALLS\n6\n", "WALLS\n4\n"),
         {"Data/l.lev:26: cell 0 is open on its +z side to the outside of the grid, and the player can walk there"}},
        {"StartOutsideGrid", "Data/l.lev", Replace(kLevel, "PLAYERSTARTPOS=0", "PLAYERSTARTPOS=4"),
         {"Data/l.lev:11: PLAYERSTARTPOS 4 is outside the grid of 2 x 2 cells"}},
        {"GoalWalledIn", "Data/l.lev", Replace(kLevel, "6\n10\n5\n9\n", "6\n11\n13\n15\n"),
         {"Data/l.lev:15: WINBLOCK 3 cannot be reached from the start",
          "Data/l.lev:38: the enemy's cell 3 cannot be reached from the start"}},
        // Items in a cell the player cannot walk to: the weapon and the
        // pick-up are never taken, the enemy never met. Scenery may stand
        // there; and a line skipped for its kind places nothing to reach.
        {"WeaponAndPickUpWalledIn", "Data/l.lev", Replace(kLevel, "6\n10\n5\n9\n", "14\n15\n5\n11\n"),
         {"Data/l.lev:32: the weapon's cell 1 cannot be reached from the start",
          "Data/l.lev:44: the pick-up's cell 1 cannot be reached from the start"}},
        {"EnemyWalledInBesideScenery", "Data/l.lev",
         Replace(Replace(Replace(kLevel, "WINBLOCK=3", "WINBLOCK=2"), "6\n10\n5\n9\n", "6\n11\n13\n15\n"),
                 "2,0=Data/s.def", "3,0=Data/s.def"),
         {"Data/l.lev:38: the enemy's cell 3 cannot be reached from the start"}},
        {"SkippedWeaponWalledIn", "Data/l.lev",
         Replace(Replace(Replace(kLevel, "6\n10\n5\n9\n", "14\n15\n5\n11\n"), "1=1\n", "1=2\n"), "1,2/25", "0,2/25"),
         {"Data/l.lev:32: weapon type 2 makes no weapon: the line is skipped"}},
        {"LevelTextureMissing", "Data/l.lev", Replace(kLevel, "FLOOR=Data/t.tga", "FLOOR=Data/f.tga"),
         {"Data/f.tga:0: TGATEX( - ): Nieprawidłowa ścieżka lub plik nie istnieje!",
          "Data/l.lev:23: GLEVEL( Data/l.lev ): Błędny plik graficzny!"}},
        {"EnemyDefinitionMissing", "Data/l.lev", Replace(kLevel, "Data/e.def", "Data/x.def"),
         {"Data/x.def:0: ENEMY( - ): Niewłaściwa ścieżka, lub plik nie istnieje",
          "Data/l.lev:35: enemy definition 'Data/x.def' does not load"}},
        {"EnemyOfNoType", "Data/l.lev", Replace(kLevel, "3=0,180", "3=1,180"),
         {"Data/l.lev:38: GLEVEL( Data/l.lev ): Pominięto wroga nieznanego typu: 1"}},
        {"WeaponOfNoType", "Data/l.lev", Replace(kLevel, "1=1\n", "1=2\n"),
         {"Data/l.lev:32: weapon type 2 makes no weapon: the line is skipped"}},
        {"PickUpOfNoKind", "Data/l.lev", Replace(kLevel, "1,2/25", "1,7/25"),
         {"Data/l.lev:44: pick-up kind 7 makes nothing: the line is skipped"}},
        // Ammunition nobody can take: the saw uses none, and slots 2, 6 and 8
        // hold no weapon.
        {"AmmoForTheSaw", "Data/l.lev", Replace(kLevel, "1,2/25", "1,1/0,25"),
         {"Data/l.lev:44: ammunition for weapon slot 0, the saw, which uses none: it can never be picked up"}},
        {"AmmoForAnEmptySlot", "Data/l.lev", Replace(kLevel, "1,2/25", "1,1/6,25"),
         {"Data/l.lev:44: ammunition for weapon slot 6, which holds no weapon: it can never be picked up"}},
        {"AmmoForNoSlot", "Data/l.lev", Replace(kLevel, "1,2/25", "1,1/10,25"),
         {"Data/l.lev:44: ammunition for weapon slot 10, which is not 0 to 9: it can never be picked up"}},
        {"LevelWithoutEnd", "Data/l.lev", Replace(kLevel, "END KWRNLEV\n", ""),
         {"Data/l.lev:45: GLEVEL( Data/l.lev ): Brak końca pliku!"}},
    };
}

TEST_F(CheckTest, EachFaultIsReportedWhereItIs) {
    for (const FaultCase& c : FaultCases()) {
        SCOPED_TRACE(c.name);
        WriteCleanSet();
        WriteFile(c.file, c.content);
        const ToolRun r = RunTool({c.file});
        std::string expected;
        for (const std::string& line : c.expected) expected += line + "\n";
        EXPECT_EQ(r.out, expected);
        EXPECT_EQ(r.status, 1);
    }
}

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

// The longest line each format's reader takes whole, in bytes before the
// line feed (LF line ends): found with the game's own reader, which must
// give the line back whole and the lines after it where they belong; the
// checker must report one byte more, and not that length.
TEST_F(CheckTest, TheLongestLineEachReaderTakes) {
    const struct {
        const char* format;
        const char* file;
        size_t longest;
        LineRules rules;
        // The file with a line of n bytes, and whether the game read it whole.
        std::string (*make)(size_t n);
        bool (*whole)(const std::string& file, size_t n);
    } formats[] = {
        {"enemy definition", "Data/e.def", 254, kEnemyDefLines,
         [](size_t n) { return Replace(kEnemy, "Grunt", std::string(n, 'N')); },
         [](const std::string& file, size_t n) {
             FILE* f = std::fopen(file.c_str(), "r");
             LineReader in(f, kEnemyDefLines, 4096);
             const EnemyDefinition d = ParseEnemyDefinition(in);
             std::fclose(f);
             return d.name == std::string(n, 'N') && d.modelPath == "Data/m.glm" && d.fireInterval == 40;
         }},
        {"static object definition", "Data/s.def", 510, kStatObjDefLines,
         [](size_t n) { return Replace(kStatObj, "-", std::string(n, 'u')); },
         [](const std::string& file, size_t n) {
             FILE* f = std::fopen(file.c_str(), "r");
             LineReader in(f, kStatObjDefLines, 4096);
             const StatObjDefinition d = ParseStatObjDefinition(in);
             std::fclose(f);
             return d.unused == std::string(n, 'u') && d.radius == 2.5f;
         }},
        {"level", "Data/l.lev", 1023, kLevelLines,
         [](size_t n) { return Replace(kLevel, "NAME=Test", "NAME=" + std::string(n - 5, 'T')); },
         [](const std::string& file, size_t n) {
             const LevelData d = ParseLevel(ReadFile(file));
             return d.stop == LevelStop::None && d.header.name == std::string(n - 5, 'T') && d.bonuses.size() == 1;
         }},
        {"model", "Data/m.glm", 1023, kGlmLines,
         [](size_t n) { return Replace(kModel, "HEADER\n", "HEADER\n#" + std::string(n - 1, 'c') + "\n"); },
         [](const std::string& file, size_t) {
             // A comment read whole is skipped whole: the header goes on.
             FILE* f = std::fopen(file.c_str(), "r");
             GlmLineReader in(f);
             std::string_view line;
             std::vector<std::string> lines;
             for (int i = 0; i < 3 && in.Next(line); ++i) lines.emplace_back(line);
             std::fclose(f);
             return lines == std::vector<std::string>{"GLM 1", "HEADER", "TEXCOUNT 1"};
         }},
        {"menu", "Data/menu.mnu", 511, {511, true, false, true, false, true},
         [](size_t n) { return Replace(kMenu, "MENU=Main", "MENU=" + std::string(n - 5, 'M')); },
         [](const std::string& file, size_t n) {
             const MenuData d = ParseMenu(ReadFile(file));
             return d.problems.empty() && d.pages.size() == 1 && d.pages[0].title == std::string(n - 5, 'M') &&
                    d.pages[0].items.size() == 2;
         }},
    };
    for (const auto& format : formats) {
        SCOPED_TRACE(format.format);
        EXPECT_EQ(check_detail::LongestLine(format.rules, check_detail::LineEnd::Lf), format.longest);
        for (size_t n : {format.longest, format.longest + 1}) {
            SCOPED_TRACE(n);
            WriteCleanSet();
            WriteFile(format.file, format.make(n));
            EXPECT_EQ(format.whole(format.file, n), n == format.longest);
            const ToolRun r = RunTool({format.file});
            const bool reported = r.out.find("the line is " + std::to_string(n) + " bytes long") != std::string::npos;
            EXPECT_EQ(reported, n > format.longest) << r.out;
            if (n == format.longest) {
                EXPECT_EQ(r.out, "");
            }
        }
    }
}

// A CR LF line end: the definitions join a CR and LF the cut falls
// between, the others leave the CR on the line; a last line without a line
// feed is one piece.
TEST_F(CheckTest, TheLongestLineByItsLineEnd) {
    using check_detail::LineEnd;
    using check_detail::LinesTooLong;
    const struct {
        const char* format;
        LineRules rules;
        size_t lf, crlf, none;
    } formats[] = {{"enemy definition", kEnemyDefLines, 254, 255, 255},
                   {"static object definition", kStatObjDefLines, 510, 511, 511},
                   {"level and model", kLevelLines, 1023, 1022, 1023}};
    for (const auto& f : formats) {
        SCOPED_TRACE(f.format);
        for (const auto& [end, longest] :
             {std::pair{LineEnd::Lf, f.lf}, std::pair{LineEnd::CrLf, f.crlf}, std::pair{LineEnd::None, f.none}}) {
            EXPECT_EQ(check_detail::LongestLine(f.rules, end), longest);
            // The game's reader on lines around that length: every line up
            // to it is read whole, one byte more is not, and the checker
            // reports exactly the lines not read whole.
            for (size_t n = longest - 2; n <= longest + 3; ++n) {
                const std::string text = end == LineEnd::CrLf ? std::string(n - 1, 'x') + "\r\n"
                                         : end == LineEnd::Lf ? std::string(n, 'x') + "\n"
                                                              : std::string(n, 'x');
                const std::string file = "a\n" + text + (end == LineEnd::None ? "" : "z\n");
                LineReader in(file, f.rules);
                std::vector<std::string> lines;
                std::string_view line;
                while (in.Next(line)) lines.emplace_back(line);
                const size_t content = end == LineEnd::CrLf ? n - 1 : n;
                std::vector<std::string> expected{"a", std::string(content, 'x')};
                if (end != LineEnd::None) expected.push_back("z");
                const bool whole = lines == expected;
                if (n <= longest) {
                    EXPECT_TRUE(whole) << n;
                }
                if (n == longest + 1) {
                    EXPECT_FALSE(whole) << n;
                }
                const auto found = LinesTooLong(file, f.rules);
                EXPECT_EQ(found.size(), whole ? 0u : 1u) << n;
                if (!found.empty()) {
                    EXPECT_EQ(found[0].line, 2u);
                    // Only what the reader gave back tells whether nothing
                    // but the CR went wrong.
                    const bool crStays = lines.size() == expected.size() && lines[1] == expected[1] + "\r";
                    EXPECT_EQ(found[0].crStays, crStays);
                }
            }
        }
    }
}

// The menu has a reader of its own (ParseMenu); the checker must call a
// menu line too long exactly when ParseMenu does not read it whole, with
// either line end. Whole up to 511 bytes before an LF, 510 before a CR LF
// (the CR counted).
TEST_F(CheckTest, AMenuLineIsTooLongExactlyWhenTheMenuReaderCutsIt) {
    for (const bool crlf : {false, true}) {
        const size_t longest = crlf ? 510 : 511;
        for (size_t n = longest - 2; n <= longest + 3; ++n) {
            SCOPED_TRACE(std::to_string(n) + (crlf ? " CR LF" : " LF"));
            const std::string title((crlf ? n - 1 : n) - 5, 'M');
            std::string menu = Replace(kMenu, "MENU=Main", "MENU=" + title);
            if (crlf) {
                std::string withCr;
                for (char c : menu) withCr += c == '\n' ? std::string("\r\n") : std::string(1, c);
                menu = withCr;
            }
            WriteCleanSet();
            WriteFile("Data/menu.mnu", menu);
            const MenuData d = ParseMenu(menu);
            const bool whole = d.problems.empty() && d.pages.size() == 1 && d.pages[0].title == title;
            if (n <= longest) {
                EXPECT_TRUE(whole);
            }
            if (n == longest + 1) {
                EXPECT_FALSE(whole);
            }
            const ToolRun r = RunTool({"Data/menu.mnu"});
            EXPECT_EQ(r.out.find("bytes long") == std::string::npos, whole) << r.out;
        }
    }
}

// A comment cut into pieces is harmless while every piece is skipped too.
TEST_F(CheckTest, ALongCommentIsTooLongOnlyWhenARestIsRead) {
    EXPECT_TRUE(check_detail::LinesTooLong("a\n" + std::string(3000, '#') + "\nz\n", kLevelLines).empty());
    EXPECT_TRUE(check_detail::LinesTooLong("a\n#" + std::string(1022, 'c') + "\r\nz\n", kLevelLines).empty());
    const auto found = check_detail::LinesTooLong("a\n#" + std::string(1023, 'c') + "\nz\n", kLevelLines);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].line, 2u);
}

// What the player does with ammunition of each slot, holding every weapon
// with room for more: the checker calls exactly the pick-ups the player
// never takes.
class CheckAmmunition : public EngineTest {};

TEST_F(CheckAmmunition, IsReportedExactlyWhenThePlayerNeverTakesIt) {
    MakeScratchDir();
    WriteCleanSet();
    gPlayer.body.position = {0, 0, 0};
    gPlayer.body.nextPosition = {50, 0, -50};
    for (int32_t slot = 0; slot < gamePlayer::kSlots; ++slot)
        if (weWeapon* w = gPlayer.WeaponAt(slot)) {
            w->PickUp(*w, gPlayer);
            if (w->ammo != -1) w->ammo = 0;
        }
    for (int32_t slot = -1; slot <= gamePlayer::kSlots; ++slot) {
        SCOPED_TRACE(slot);
        weAmmo ammo;
        ammo.Setup(slot, 5, "");
        ammo.body.position = gPlayer.body.nextPosition;
        gPlayer.TakeBonus(ammo);
        WriteFile("Data/l.lev", Replace(kLevel, "1,2/25", "1,1/" + std::to_string(slot) + ",25"));
        const ToolRun r = RunTool({"Data/l.lev"});
        EXPECT_EQ(r.out.find("can never be picked up") == std::string::npos, ammo.taken) << r.out;
        EXPECT_EQ(r.status, ammo.taken ? 0 : 1);
    }
}

// A path that is no regular file is reported, never opened: a FIFO would
// block the open and a device would read without end. The built tool runs
// under a time limit, so that a wait fails the test instead of hanging it.
TEST_F(CheckTest, NonRegularFilesAreReportedNotRead) {
    ASSERT_EQ(mkfifo("p.lev", 0600), 0);
    ASSERT_EQ(symlink("/dev/zero", "z.mnu"), 0);
    ASSERT_EQ(mkfifo("Data/f.tga", 0600), 0);
    WriteFile("Data/big.glm", "");
    std::filesystem::resize_file("Data/big.glm", (64u << 20) + 1);  // sparse
    WriteFile("big.def", Replace(kStatObj, "Data/m.glm", "Data/big.glm"));
    WriteFile("fifo.lev", Replace(kLevel, "FLOOR=Data/t.tga", "FLOOR=Data/f.tga"));
    auto run = [](const std::string& args) {
        const int raw = std::system(("timeout 20 '" + std::string(KWARNEL_CHECK_TOOL) + "' " + args + " >out.txt 2>err.txt").c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    };
    const struct {
        const char* args;
        int status;
        std::string out;
    } cases[] = {
        {"p.lev", 1, "p.lev:0: not a regular file\n"},
        {"z.mnu", 1, "z.mnu:0: not a regular file\n"},
        {"fifo.lev", 1, "Data/f.tga:0: not a regular file\nfifo.lev:23: GLEVEL( fifo.lev ): Błędny plik graficzny!\n"},
        {"big.def", 1,
         "Data/big.glm:0: the file is 67108865 bytes: more than a data file may be (64 MiB)\n"
         "big.def:1: STATOBJ( - ): Nieudane wczytanie modelu: Data/big.glm\n"},
        // A folder walk passes them by (and the big model is reported as a file).
        {"Data", 1, "Data/big.glm:0: the file is 67108865 bytes: more than a data file may be (64 MiB)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        EXPECT_EQ(run(c.args), c.status);
        EXPECT_EQ(ReadFile("out.txt"), c.out);
    }
}

// The checker quotes the game's log lines; here the game's loaders read
// the same files under a GL context, and every error line they write of
// the file's own loader (and for models, of its textures) must be what the
// checker reports, in the same order; and a file loads in the game exactly
// when the checker says it does.
std::vector<FaultCase> AgreementCases() {
    std::vector<FaultCase> cases = {{"CleanModel", "Data/m.glm", kModel, {}},
                                    {"CleanLevel", "Data/l.lev", kLevel, {}},
                                    // 61 levels under the call inside the primitive: within GL's 64.
                                    {"ShallowTreeInsideBegin", "Data/m.glm", DeepPathModel(60).first, {}}};
    for (const FaultCase& c : FaultCases())
        if (std::string(c.file) == "Data/m.glm" || std::string(c.file) == "Data/l.lev") cases.push_back(c);
    return cases;
}

class CheckAgreesWithTheGame : public GLTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(CheckAgreesWithTheGame, OnTheLoadersLogLinesAndResult) {
    const FaultCase& c = GetParam();
    WriteCleanSet();
    WriteFile(c.file, c.content);
    const bool model = std::string(c.file).ends_with(".glm");
    const std::vector<std::string> tags =
        model ? std::vector<std::string>{"GLMODEL( ", "TEXMANAGER(", "TGATEX( "} : std::vector<std::string>{"GLEVEL( "};
    auto tagged = [&](const std::string& text) {
        return std::any_of(tags.begin(), tags.end(), [&](const std::string& t) { return text.rfind(t, 0) == 0; });
    };
    GLModel m;
    const bool loaded = model ? m.Load(c.file) : gLevel.Load(c.file);
    std::vector<std::string> game;
    for (const LogLine& line : ReadLog()) {
        if (line.text.rfind("[!]", 0) != 0) continue;
        const std::string text = utf8FromCp1250(line.text.substr(3));
        if (tagged(text)) game.push_back(text);
    }
    CheckReport report;
    const CheckVerdict v = CheckFile(c.file, report);
    std::vector<std::string> checker;
    for (const CheckProblem& p : report.problems)
        if (tagged(p.message)) checker.push_back(p.message);
    EXPECT_EQ(checker, game);
    EXPECT_EQ(v.loads, loaded);
}

INSTANTIATE_TEST_SUITE_P(Files, CheckAgreesWithTheGame, ::testing::ValuesIn(AgreementCases()),
                         [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

// A fault in a file that others name shows under its own name once, and
// at every naming line.
TEST_F(CheckTest, AFaultShowsOnceUnderItsFileAndWhereverItIsNamed) {
    WriteFile("Data/t.tga", Tga(2, 2, 2, 24, 1));
    const ToolRun r = RunTool({"Data"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out,
              "Data/t.tga:1: TGATEX( Data/t.tga ): Błąd pamięci!\n"
              "Data/m.glm:8: TEXMANAGER(): Nieudane załadowanie tekstury: Data/t.tga\n"
              "Data/m.glm:8: GLMODEL( Data/m.glm ): Błąd przy ładowaniu tekstury!\n"
              "Data/e.def:12: model 'Data/m.glm' does not pass its check\n"
              "Data/l.lev:21: GLEVEL( Data/l.lev ): Błędny plik graficzny!\n"
              "Data/l.lev:22: GLEVEL( Data/l.lev ): Błędny plik graficzny!\n"
              "Data/l.lev:23: GLEVEL( Data/l.lev ): Błędny plik graficzny!\n"
              "Data/l.lev:35: enemy definition 'Data/e.def' does not pass its check\n"
              "Data/s.def:1: model 'Data/m.glm' does not pass its check\n"
              "Data/l.lev:41: static object definition 'Data/s.def' does not pass its check\n"
              "Data/l.lev:44: model 'Data/m.glm' does not pass its check\n"
              "Data/menu.mnu:5: level 'Data/l.lev' does not load\n")
        << r.out;
}

TEST_F(CheckTest, UsageErrors) {
    const struct {
        std::vector<std::string> args;
        int status;
    } cases[] = {
        {{}, 2},
        {{"--verbose", "Data"}, 2},
        {{"Data/none.lev"}, 2},
        {{"Data", "nowhere"}, 2},
    };
    for (const auto& c : cases) {
        const ToolRun r = RunTool(c.args);
        EXPECT_EQ(r.status, c.status) << ::testing::PrintToString(c.args);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("usage: kwarnel-check [--help] PATH..."), std::string::npos);
    }
    const ToolRun help = RunTool({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("usage: kwarnel-check [--help] PATH...\n", 0), 0u);
    // A file the checker does not read is left alone, also when named.
    WriteFile("notes.txt", "not data");
    EXPECT_EQ(RunTool({"notes.txt"}).status, 0);
    // After "--" a name is a path, whatever it looks like.
    WriteFile("-odd.lev", "x\n");
    EXPECT_EQ(RunTool({"--", "-odd.lev"}).out, "-odd.lev:1: GLEVEL( - ): Nieprawidłowy plik poziomu!\n");
}

// A saved game of the clean level: clean while the level and what it names
// are as they were; each fault reported with the reason the game refuses
// it for.
TEST_F(CheckTest, ASavedGameIsCheckedAgainstTheFilesPresent) {
    std::string body, why;
    ASSERT_TRUE(WritePlayState(PlayState(), body, why)) << why;
    SaveHeader h;
    h.levelPath = "Data/l.lev";
    h.levelName = "Test";
    h.files = LevelFiles(h.levelPath);
    std::vector<std::string> paths;
    for (const SavedFile& f : h.files) paths.push_back(f.path);
    EXPECT_EQ(paths, (std::vector<std::string>{"Data/l.lev", "Data/e.def", "Data/m.glm", "Data/s.def"}));
    const std::string good = FormatSave(h, body);
    WriteFile("game.sav", good);
    EXPECT_EQ(RunTool({"game.sav"}).out, "");
    EXPECT_EQ(RunTool({"game.sav"}).status, 0);

    // The body damaged under a checksum made to fit.
    std::string forged = good.substr(0, good.size() - 8);
    forged[forged.size() - 5] = '\x7f';  // an effect count past the end
    const uint64_t sum = SaveChecksum(forged);
    for (int i = 0; i < 8; ++i) forged.push_back(char(sum >> (8 * i)));
    const struct {
        const char* what;
        std::string bytes;
        const char* problem;
    } cases[] = {
        {"cut short", good.substr(0, good.size() - 9), "game.sav:1: zapis ucięty lub uszkodzony\n"},
        {"not a save", "KWRNLEV=1\n", "game.sav:1: to nie jest zapis gry\n"},
        {"damaged body", forged, "game.sav:1: the saved play is damaged: bad count\n"},
    };
    for (const auto& c : cases) {
        WriteFile("game.sav", c.bytes);
        const ToolRun r = RunTool({"game.sav"});
        EXPECT_EQ(r.out, c.problem) << c.what;
        EXPECT_EQ(r.status, 1) << c.what;
    }
    WriteFile("game.sav", good);
    WriteFile("Data/e.def", Replace(kEnemy, "Grunt", "Brute"));
    EXPECT_EQ(RunTool({"game.sav"}).out, "game.sav:1: plik zmienił się od zapisu: Data/e.def\n");
    WriteFile("Data/e.def", kEnemy);
    std::filesystem::remove("Data/m.glm");
    EXPECT_EQ(RunTool({"game.sav"}).out, "game.sav:1: brak pliku Data/m.glm\n");
}

// The built tool, as a shell runs it.
TEST_F(CheckTest, TheToolsExitStatus) {
    auto run = [](const std::string& args) {
        const int raw = std::system((std::string("'") + KWARNEL_CHECK_TOOL + "' " + args + " >out.txt 2>err.txt").c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    };
    EXPECT_EQ(run("Data"), 0);
    EXPECT_EQ(ReadFile("out.txt"), "");
    WriteFile("Data/menu.mnu", Replace(kMenu, "MENUITEMGOTO=0", "MENUITEMGOTO=1"));
    EXPECT_EQ(run("Data"), 1);
    EXPECT_EQ(ReadFile("out.txt"), "Data/menu.mnu:8: MENUITEMGOTO names page 1, but the pages are 0 to 0\n");
    EXPECT_EQ(run(""), 2);
    EXPECT_NE(ReadFile("err.txt").find("usage:"), std::string::npos);
    EXPECT_EQ(run("--help"), 0);
    EXPECT_NE(ReadFile("out.txt").find("usage:"), std::string::npos);
}

// Lines the file holds (a last line without its line feed counts).
uint32_t LineCount(const std::string& bytes) {
    uint32_t n = uint32_t(std::count(bytes.begin(), bytes.end(), '\n'));
    return n + (!bytes.empty() && bytes.back() != '\n' ? 1 : 0);
}

// Checks `bytes` as a file named `name` in a fresh report: every problem
// of that file must point at a line it has (1 for an empty file).
CheckVerdict CheckBytes(const std::string& name, const std::string& bytes) {
    WriteFile(name, bytes);
    CheckReport report;
    const CheckVerdict v = CheckFile(name, report);
    const uint32_t lines = std::max<uint32_t>(LineCount(bytes), 1);
    for (const CheckProblem& p : report.problems) {
        if (p.file == name) {
            EXPECT_LE(p.line, lines) << FormatProblem(p);
        }
    }
    return v;
}

std::vector<std::string> ShippedDataFiles() {
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(SourcePath("Data")))
        if (e.is_regular_file() && IsCheckedFile(e.path().string())) files.push_back(e.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

class CheckRobustness : public ::testing::Test {
protected:
    void SetUp() override {
        MakeScratchDir();
        // The shipped data beside the files under test, so that what they
        // name is found and checked as well.
        std::filesystem::copy(SourcePath("Data"), "Data", std::filesystem::copy_options::recursive);
    }
};

// Every shipped file cut short at many lengths. Levels, models and images
// need their last line (or byte), so each shorter piece is a fault.
TEST_F(CheckRobustness, ShippedFilesCutShort) {
    const std::vector<std::string> files = ShippedDataFiles();
    ASSERT_FALSE(files.empty());
    for (const std::string& path : files) {
        const std::string bytes = ReadFile(path);
        const std::string ext = std::filesystem::path(path).extension().string();
        const std::string name = "cut" + ext;
        const size_t step = std::max<size_t>(1, bytes.size() / 64);
        // The whole content but a final line feed still reads whole.
        const size_t whole = bytes.size() - (!bytes.empty() && bytes.back() == '\n' ? 1 : 0);
        for (size_t n = 0; n < bytes.size(); n += (n + 24 < bytes.size() ? step : 1)) {
            SCOPED_TRACE(path + " cut at " + std::to_string(n));
            const CheckVerdict v = CheckBytes(name, bytes.substr(0, n));
            if (n < whole && (ext == ".lev" || ext == ".glm" || ext == ".tga")) {
                EXPECT_FALSE(v.clean);
            }
        }
    }
}

// Random bytes, and random lines of the formats' own words, under every
// extension (fixed seed).
TEST_F(CheckRobustness, RandomFiles) {
    std::mt19937 random(20261215);
    const char* words[] = {"KWRNLEV=1", "HEADER", "END HEADER", "ROWS=3", "COLS=2", "WALLS", "END WALLS",
                           "TEXTURES", "GLM 1", "TEXCOUNT 1", "LISTCOUNT 1", "ANIMATION 1", "MODEL 0",
                           "END MODEL", "glBegin(GL_QUADS)", "glEnd", "glPopMatrix", "glCallList(0)",
                           "MENU=a", "MENUITEM=b", "MENUITEMGOTO=7", "MENUITEMACTION=LoadLevel cut.lev",
                           "Data/Textures/wall.tga", "Data/Models/crate.glm", "Data/Enemies/grunt.def",
                           "WEAPCOUNT=1", "WEAPLIST", "1=1", "END WEAPLIST", "END KWRNLEV", "END GLM", "7", ""};
    for (const char* ext : {".lev", ".glm", ".def", ".mnu", ".tga"}) {
        for (int i = 0; i < 60; ++i) {
            std::string bytes;
            const size_t size = random() % 600;
            if (i % 2 == 0) {
                for (size_t k = 0; k < size; ++k) bytes.push_back(char(random() % 256));
            } else {
                while (bytes.size() < size) bytes += std::string(words[random() % std::size(words)]) + "\n";
            }
            SCOPED_TRACE(std::string(ext) + " #" + std::to_string(i));
            const CheckVerdict v = CheckBytes(std::string("cut") + ext, bytes);
            // Random bytes never make an image of the right size and
            // content, nor a level or model that ends where it should.
            if (i % 2 == 0 && std::string(ext) != ".mnu" && std::string(ext) != ".def") {
                EXPECT_FALSE(v.clean);
            }
        }
    }
}

}  // namespace
