// A level file read into plain values, before anything is made of them.
// ParseLevel touches no GL, no texture and no global: it only reads, so it
// can be tested and fuzzed on its own. GLevel::Load then applies the result
// (textures, cells, the objects of the item lists, the player, the log
// lines) in the order of the file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class LineReader;

// A level larger than this many cells is refused: it could not be drawn in
// any sensible time and a file must not make us allocate without bound.
constexpr uint64_t kMaxLevelCells = 1u << 20;

// The values the header keys set. A key the file leaves out keeps the value
// the parse started from, which is the level's current one: header fields
// carry over from one level to the next unless the new file sets them.
struct LevelHeader {
    std::string name = "UNKNOWN LEVEL";
    uint32_t rows = 0;
    uint32_t cols = 0;
    uint32_t weapCount = 0;
    uint32_t bonusCount = 0;
    uint32_t enemyTypeCount = 0;
    uint32_t enemyCount = 0;
    uint32_t playerStartPos = 0;
    uint32_t playerStartAngle = 0;
    uint32_t statObjCount = 0;
    int32_t winAll = 0;
    int32_t loseAll = 0;
    uint32_t winFlags = 0;
    uint32_t winBlock = 0;
    uint32_t loseFlags = 0;
    uint32_t loseBlock = 0;

    bool operator==(const LevelHeader&) const = default;
};

// Where a parse stopped, in the order of the file. Everything before that
// point was read and is in the result.
enum class LevelStop : uint8_t {
    None,         // read to the end
    Magic,        // the first line is not "KWRNLEV=" and a number
    Version,      // the version is above 100
    Header,       // no "HEADER" line
    HeaderValue,  // a key whose value cannot be read, or no "END HEADER"
    Textures,     // no "TEXTURES" line
    TexturesEnd,  // no "END TEXTURES" line after the three texture lines
    Walls,        // no "WALLS" line, a grid too large, or no "END WALLS" line
    // The item lists: no keyword line (the list is empty), or no end line
    // after its lines (the lines read are in the result, and their objects
    // are made before the load fails).
    WeapList,
    WeapListEnd,
    EnemyTypeList,
    EnemyTypeListEnd,
    EnemyList,
    EnemyListEnd,
    StatObjList,
    StatObjListEnd,
    BonusList,
    BonusListEnd,
};

// The item lines, with their numbers as read (see ParseLevel for lines that
// do not match their pattern). Cells are cell indices as the file writes
// them: an index past the grid, or a negative one, is the loader's to turn
// into a point (GLevel::CellPosition takes it modulo 2^32).

// "cell=type": a weapon lying in the level. The type is the player's weapon
// slot (6 and 8 give the phazer and the atom bomb of slots 7 and 9); 2 and
// numbers outside 0..9 name no weapon, and such a line makes nothing but
// still counts as one of the list's lines.
struct LevelWeapon {
    int32_t cell = 0;
    int32_t type = 0;
    bool operator==(const LevelWeapon&) const = default;
};

// "cell=type,heading": an enemy of enemyTypes[type]. The type is not
// checked against the type list: it may be negative or past its end, and
// whoever makes the enemy must not index enemyTypes with it unchecked.
struct LevelEnemy {
    int32_t cell = 0;
    int32_t type = 0;
    int32_t heading = 0;  // degrees
    bool operator==(const LevelEnemy&) const = default;
};

// "cell,heading=path": a static object and its definition file.
struct LevelStatObj {
    int32_t cell = 0;
    int32_t heading = 0;  // degrees, not yet wrapped
    std::string path;     // the text after the first "="
    bool operator==(const LevelStatObj&) const = default;
};

// Pick-up kinds.
constexpr int32_t kBonusAmmo = 1, kBonusHealth = 2, kBonusArmour = 3;

// "cell,kind/..." : a pick-up. Kind 1 (ammunition) "cell,1/slot,rounds=model",
// kinds 2 (health) and 3 (armour) "cell,k/amount=model". Any other kind
// makes nothing but still counts as one of the list's lines.
struct LevelBonus {
    int32_t cell = 0;
    int32_t kind = 0;
    int32_t weaponSlot = 0;  // kind 1 only
    int32_t amount = 0;      // kind 1: rounds; kinds 2 and 3: health or armour
    std::string model;       // the text after the first "="
    bool operator==(const LevelBonus&) const = default;
};

// Where a parse found things: 1-based line numbers of the file (see
// LineReader::LineNumber), 0 for what it did not read. Only tools that
// point at a line use them; the game does not.
struct LevelLines {
    // The header keys: the last line that set each.
    uint32_t name = 0, rows = 0, cols = 0, weapCount = 0, bonusCount = 0, enemyTypeCount = 0, enemyCount = 0,
             playerStartPos = 0, playerStartAngle = 0, statObjCount = 0, winAll = 0, loseAll = 0, winFlags = 0,
             winBlock = 0, loseFlags = 0, loseBlock = 0;
    uint32_t textures[3] = {};
    std::vector<uint32_t> walls;  // one per entry of wallBits
    // The keyword line of each item list, and one line per item.
    uint32_t weapList = 0, enemyTypeList = 0, enemyList = 0, statObjList = 0, bonusList = 0;
    std::vector<uint32_t> weapons, enemyTypes, enemies, statObjs, bonuses;
    // The line where the parse stopped (the one that failed, or the last
    // line of the file when it ended early), or, read to the end, the last
    // line read.
    uint32_t last = 0;

    bool operator==(const LevelLines&) const = default;
};

struct LevelData {
    uint32_t version = 0;        // read when the first line holds one
    LevelHeader header;          // as the header left it; rows and cols are
                                 // both 0 when the grid has no cells
    std::string textures[3];     // wall, ceiling, floor: the text after "="
    std::vector<int32_t> wallBits;  // one per cell in index order, rows x cols
                                    // of them when the walls were read
    // The item lists, one entry per item line read, in file order. A list
    // whose count is 0 is not in the file and stays empty, and so does the
    // enemy list while there are no enemy types.
    std::vector<LevelWeapon> weapons;
    std::vector<std::string> enemyTypes;  // definition file paths, whole lines
    std::vector<LevelEnemy> enemies;
    std::vector<LevelStatObj> statObjs;
    std::vector<LevelBonus> bonuses;
    bool endMissing = false;     // no "END KWRNLEV": the level still loads
    LevelStop stop = LevelStop::None;
    const char* error = nullptr;  // why it stopped (UTF-8), the text after " ): "
    LevelLines lines;

    bool operator==(const LevelData&) const = default;
};

// Reads a level file from `in`, which must follow kLevelLines, starting from
// the header values `start`. Never fails as such: a bad file gives the point
// where reading stopped and its error text.
//
// Item lines are not validated. A line that does not match its pattern
// gives the numbers it matches up to the first mismatch, 0 for the rest,
// and still makes its object (so a weapon line without numbers is a saw in
// cell 0): the count of a list is a count of lines, whatever they hold.
// A file that ends inside a list has no more item lines: the list holds the
// lines that are there and the parse stops at its end line, whatever count
// the header promised. No list is allocated from its count.
LevelData ParseLevel(LineReader& in, const LevelHeader& start = {});
LevelData ParseLevel(std::string_view text, const LevelHeader& start = {});

// ParseLevel in two steps, for a loader whose starting header depends on
// whether the file is accepted at all: the first line (the version, or a
// stop at Magic or Version), then, when it passed, the rest of the file.
LevelData ParseLevelStart(LineReader& in);
void ParseLevelBody(LineReader& in, const LevelHeader& start, LevelData& data);

// The text after the first "=" of a line, or "" when it has none.
std::string_view LevelValueOf(std::string_view line);
