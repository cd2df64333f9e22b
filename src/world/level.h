// The loaded level: a grid of 10 x 10 cells with walls, a floor at y = -5
// and a ceiling at y = +5, three shared textures, and the win and lose
// goals. Cell (row r, column c) covers x in [10c, 10c + 10] and z in
// [-10r - 10, -10r]; rows run toward -z, columns toward +x.
//
// Lifecycle: empty -> loaded (Load) -> built (Build: display lists and the
// collision geometry) -> empty again (Free, also done by the next Load).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "base/math_vector.h"
#include "world/level_data.h"
#include "world/visibility.h"

class ioTexture;
class gameThing;

struct GLevelPlane {
    mathVector normal;  // points into the cell
    float offset = 0;   // p is inside when normal . p + offset >= 0
};

struct GLevelCell {
    mathVector corners[4];   // on y = 0: [0] (10c, -10r-10) ... [3] (10c, -10r)
    mathVector posts[4];     // wall ends of neighbours at this cell's corners
    GLevelPlane planes[4];   // sides 0 -z, 1 +x, 2 +z, 3 -x
    int32_t wallBits = 0;    // 1 -z, 2 +z, 4 -x, 8 +x
    int32_t postCount = 0;
};

// Wall bits.
constexpr int32_t kWallMinusZ = 1, kWallPlusZ = 2, kWallMinusX = 4, kWallPlusX = 8;
// Goal condition bits.
constexpr uint32_t kGoalNoneNear = 1, kGoalInBlock = 2, kGoalWeapon = 4, kGoalPlayerDead = 8,
                   kGoalActorDead = 16;

struct GLevelGoal {
    uint32_t flags = 0;
    uint32_t block = 0;
    GLevelCell* blockCell = nullptr;  // resolved by Build; null past the grid
    std::string actorName;
    gameThing* actor = nullptr;  // found among the actors when the play builds the level
    int32_t weaponSlot = 0;
};

class GLevel {
public:
    // At exit the window, GL context and platform are gone: the level is
    // released without the console line Free prints (the console would try
    // to draw it).
    ~GLevel() { loaded = false; }

    // Reads a level file; false on every error (logged). Defined in
    // level_file.cpp.
    bool Load(std::string path);
    // The next significant line (comments and empty lines skipped); "" at
    // the end of the file.
    std::string ReadLine(FILE* f);
    // The text after the first "=", or "".
    std::string ValueOf(std::string line);

    void Build();
    void BuildVisual();
    void BuildPhysical();
    void Draw();
    void DrawFloorOverlay();
    // The glowing marking of the win goal's cell (win_mark.cpp), made with
    // the visual part when the level is won on a cell; drawn with depth
    // writes off, after the effects.
    void BuildWinMark();
    void DrawWinMark();
    void FreeWinMark();
    void Free();
    // Back to the level of a program that has not loaded one: the display
    // lists are deleted in the current GL context, and unlike Free it also
    // forgets the header values and the file name a later load would
    // inherit, and prints nothing. The game itself never needs this; it is
    // for an engine started again in the same process.
    void Reset();

    // Centre of cell n; no bounds check (an index past the grid gives a
    // point outside it).
    mathVector CellPosition(uint32_t n) const;
    // The cell holding p, or null for every position outside the grid.
    GLevelCell* CellAt(const mathVector& p);
    // The cell of index n, unchecked: past the grid the pointer matches no
    // real cell and is never dereferenced (the goals only compare it).
    GLevelCell* CellByIndex(uint32_t n);
    std::string GetName() const { return name; }

    bool IsLoaded() const { return loaded; }

    ioTexture* wallTexture = nullptr;
    ioTexture* ceilingTexture = nullptr;
    ioTexture* floorTexture = nullptr;
    uint32_t rows = 0;
    uint32_t cols = 0;
    uint32_t playerStartPos = 0;
    uint32_t playerStartAngle = 0;
    uint32_t weapCount = 0;
    uint32_t bonusCount = 0;
    uint32_t statObjCount = 0;
    uint32_t enemyCount = 0;
    uint32_t enemyTypeCount = 0;
    // The enemy definition files of the enemy type list, by type number.
    std::vector<std::string> enemyTypes;
    uint32_t version = 0;
    std::vector<GLevelCell> cells;
    int32_t winAll = 0;
    int32_t loseAll = 0;
    unsigned floorList = 0;
    unsigned ceilingList = 0;
    unsigned wallList = 0;
    unsigned winMarkList = 0, winMarkTexture = 0;
    // The same faces again, one list per cell (cell n is list first + n), so
    // that only the cells in view are drawn; 0 while there are none.
    unsigned floorCells = 0, ceilingCells = 0, wallCells = 0;
    size_t cellListCount = 0;
    static constexpr size_t kMostCellLists = 4096;
    // The cells the eye sees in the world being drawn; outside a drawn
    // world every cell counts as seen.
    LevelVisibility visibility;
    bool loaded = false;
    GLevelGoal winGoal;
    GLevelGoal loseGoal;
    std::string name = "UNKNOWN LEVEL";
    std::string fileName = "-";

private:
    // Logs the error, releases what a failed load built and leaves the
    // empty state.
    bool FailLoad(const char* text);
    // Back to the state of a fresh level (GL lists are the caller's business).
    void MakeEmpty();
    // Calls a whole-level list, or the lists of the seen cells only.
    void CallSeen(unsigned whole, unsigned firstCell, bool mirrored);
    void DeleteCellLists();
    // The whole-level lists and the cells' lists, deleted and named 0.
    void DeleteLists();
    std::vector<unsigned> drawNames;  // the cell lists of one call, kept between frames
    void LogError(const std::string& text);
    // The header fields, as a parse starts from them and as it left them.
    LevelHeader Header() const;
    void SetHeader(const LevelHeader& h);
    // Makes the level of a parsed file: header, textures, cells, player.
    bool Apply(const LevelData& data, const std::string& path);
    // One enemy of the enemy list, handed to the spawner unless its type
    // names no definition.
    void AddEnemy(const LevelEnemy& line);
};

extern GLevel& gLevel;  // the play's (gPlay.level)
// Where the loading lines of a level go on screen besides the log: the
// application hands in its console (which draws them while the game is not
// running, as a loading screen). Never null.
extern void (*levelPrint)(std::string text);
